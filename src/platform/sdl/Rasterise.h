#pragma once
// Rasterising: what a cached texture is made from (a recipe: a drawn shape,
// a picture of a registered set, a text, a blurred backdrop) and the pixels
// it gives. Pictures and shapes may be rasterised on any thread; texts only
// on the frame's (SDL_ttf is not thread-safe).
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/sdl/SdlRenderer.h"
#include "platform/services/SdlHandles.h"
#include "platform/text/TextLayout.h"

namespace hellhand::platform::sdl {

struct SdlRenderer::Recipe {
    enum class Kind { Fill, Outline, Shadow, Picture, Text, Backdrop } kind = Kind::Fill;
    int w = 0, h = 0;  // texture size in pixels
    float radius = 0, outline = 0, blur = 0;
    bool baked = false;  // fill colours baked in (top to bottom), not a white mask
    SDL_Color top{255, 255, 255, 255}, bottom{255, 255, 255, 255};
    SDL_Color glow{0, 0, 0, 0};  // light from the bottom edge
    std::string path;
    int index = 0;
    // text
    std::vector<TextRun> runs;
    float px = 1;    // pixels per canvas unit
    int margin = 0;  // extra pixels around the rectangle
    TextAlign align = TextAlign::Center;
    bool wrap = true, shadow = false, bestFit = false;
    float minSize = 10, lineSpacing = 1;
};

// A new ARGB8888 surface, every pixel clear.
SurfacePtr NewSurface(int w, int h);
// The pixels of a recipe (an ARGB8888 surface), nothing when it cannot be drawn.
SurfacePtr Rasterise(const SdlRenderer::Recipe& rc);
// Blurs a backdrop's pixels by `radius` and darkens them by `dim`, in place.
void BlurAndDim(SDL_Surface* s, int radius, float dim);

}  // namespace hellhand::platform::sdl
