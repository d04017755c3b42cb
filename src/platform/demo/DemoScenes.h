#pragma once
// The engine's own scene: the widget demo ("WidgetDemo"), every widget on one
// screen. Its picture is one the program names (a path and an index of a
// registered picture set); without one the demo shows its frame empty.
#include <string>

namespace hellhand::platform::demo {

void RegisterWidgetDemo(std::string picturePath = {}, int pictureIndex = 0);

}  // namespace hellhand::platform::demo
