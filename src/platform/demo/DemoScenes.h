#pragma once
// The engine's own scenes and templates: the gallery of generated art
// ("Gallery"), the widget demo ("WidgetDemo") and the enemy and portrait
// templates ("Enemies/<Kind>", "Portraits/<Name>").

namespace hellhand::platform::demo {

void RegisterArtTemplates();
void RegisterGallery();
void RegisterWidgetDemo();

}  // namespace hellhand::platform::demo
