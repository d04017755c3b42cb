#include <SDL.h>

#include "platform/sdl/App.h"

namespace hellhand::platform {

bool ShowStartProblem(const std::string& text) {
    // Works before SDL is started; without a display it fails at once and the
    // line on stderr is all there is.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hellhand", text.c_str(), nullptr) == 0;
}

}  // namespace hellhand::platform
