#pragma once
// The size a window really has on its display, asked of the display itself.
#include <SDL.h>

#include <optional>
#include <utility>

namespace hellhand::platform {

// The size the window really has on an X display, which SDL does not always
// know: without a window manager a full-screen request changes only SDL's
// idea of the size, and a frame drawn at the screen's size into the old
// window shows a dark slice. Nothing where it cannot be asked (another
// window system).
std::optional<std::pair<int, int>> RealWindowSize(SDL_Window* window);

}  // namespace hellhand::platform
