#pragma once
// The campaign screen's node tree: the control bar, the map of the nine
// floors, the sliding floor information panel, the settlement result panel
// and the retire confirmation. StoryMain finds these nodes by name.
#include "platform/scene/Node.h"

namespace hellhand {

// Builds the screen under the canvas (1080 x 1920).
void BuildStoryMenuLayout(platform::Node& canvas);

// A tile for an item in the result strip, used when the item's own visual
// template is not registered: a framed square with the item's picture.
platform::Node& BuildItemTile(platform::Node& parent, const char* name);

}  // namespace hellhand
