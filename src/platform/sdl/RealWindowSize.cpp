#include "platform/sdl/RealWindowSize.h"

// The X headers come with SDL's window-system header; they define names
// (None, Status, ...) the engine's own headers use, so this file is alone.
#include <SDL_syswm.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace hellhand::platform {

// libX11 is opened by name (SDL has it loaded already): the build needs no
// X library of its own.
std::optional<std::pair<int, int>> RealWindowSize(SDL_Window* w) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(__linux__)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    using GetGeometry = int (*)(Display*, ::Window, ::Window*, int*, int*, unsigned*, unsigned*,
                                unsigned*, unsigned*);
    using Sync = int (*)(Display*, int);
    static void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return std::nullopt;
    static auto geometry = reinterpret_cast<GetGeometry>(dlsym(lib, "XGetGeometry"));
    static auto sync = reinterpret_cast<Sync>(dlsym(lib, "XSync"));
    if (!geometry || !sync) return std::nullopt;
    sync(info.info.x11.display, 0);
    ::Window root;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (!geometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width, &height,
                  &border, &depth))
        return std::nullopt;
    return std::pair<int, int>{static_cast<int>(width), static_cast<int>(height)};
#else
    (void)w;
    return std::nullopt;
#endif
}

}  // namespace hellhand::platform
