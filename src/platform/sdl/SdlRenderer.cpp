/*
 * Sets up drawing over an SDL_Renderer it does not own, and maps canvas units to window pixels.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/scene/Canvas.h"
#include "platform/sdl/Rasterise.h"

namespace hellhand::platform::sdl {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool keepsPixels, SDL_Surface* surface)
    : r_(renderer) {
    keepsPixels_ = keepsPixels;
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(r_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    // May keep no surface, if the pixel format does not suit, and makes the first Draw a full one.
    SetSurface(surface);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// Every texture and kept surface is held by its handle.
SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::CanvasPlacement(Vec2 canvas, int w, int h, float& scale, float& ox, float& oy) {
    const platform::CanvasPlacement p = PlaceCanvas(canvas, w, h);
    scale = p.scale;
    ox = p.ox;
    oy = p.oy;
}

SDL_FPoint SdlRenderer::ToWindow(Vec2 c) const {
    // Canvas y grows upward, window y downward: at scale 0.5, height 1920 and oy_ 0, y 1920 gives
    // 0 and y 0 gives 960.
    return {ox_ + c.x * scale_, oy_ + (canvasH_ - c.y) * scale_};
}
}  // namespace hellhand::platform::sdl
