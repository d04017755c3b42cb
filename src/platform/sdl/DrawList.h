#pragma once
// One command of the draw list: a quad in window pixels with its texture (by
// cache key) or its solid colours, its fill and its clip. Two lists are
// compared command by command to find what changed between frames.
#include <SDL.h>

#include <cstdint>

namespace hellhand::platform::sdl {

struct DrawCmd {
    std::uint64_t texKey = 0;   // 0: untextured (solid)
    SDL_FPoint p[4]{};          // window pixels: lower-left, lower-right, upper-right, upper-left
    SDL_Color top{}, bottom{};  // vertex colours (upper and lower edge)
    std::uint8_t fill = 0;      // FillMethod
    std::uint8_t origin = 0;    // FillOrigin
    float amount = 1;
    std::uint8_t hasClip = 0;
    // Texture pixels inset from every edge that are hidden under an opaque
    // shape drawn next, so never blended (a shadow's middle).
    std::uint16_t hollow = 0;
    SDL_Rect clip{};
    // What drew it (a graphic and which of its parts): the same thing from
    // frame to frame. Not part of the comparison.
    std::uint64_t id = 0;
    bool operator==(const DrawCmd& o) const;
};

}  // namespace hellhand::platform::sdl
