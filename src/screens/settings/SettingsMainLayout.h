#pragma once
// The nodes of the settings overlay: "SettingsCloseBtn", the list
// "SettingsScroll/Viewport/Content" with "ScreenSettingsRow"
// ("ResolutionDropdown", "WindowedToggle"), "GameSpeedRow"
// ("GameSpeed1xBtn", "GameSpeed2xBtn", "GameSpeed4xBtn"), "MusicVolumeRow" and
// "EffectsVolumeRow" ("...VolumeDownBtn", "...VolumeTxt", "...VolumeUpBtn"),
// "ReducedMotionToggle", "LargerTextToggle", the empty "CloudSection", and the
// "NotConnectedPanel".
#include "platform/scene/Node.h"

namespace hellhand {

void BuildSettingsLayout(platform::Node& root);

}  // namespace hellhand
