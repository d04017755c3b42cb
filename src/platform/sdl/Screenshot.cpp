/*
 * Draws the active scene into a surface in memory with SDL's software renderer and reads the
 * result back as a PNG or as pixels. Construction builds the surface, the renderer on it and the
 * drawer on both, and stops at the first failure, which Ok() then reports. RenderFrame lays out,
 * prepares and draws; SavePng, PixelAt and Pixels read what the last frame left on the surface.
 * RenderActiveSceneToPng runs the whole path, with a small pool of renderers kept by size.
 */
#include "platform/headless/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/FrameWatch.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Log.h"

namespace hellhand::platform {

struct OffscreenRenderer::Impl {
    // Members go in reverse order: the drawing, then the renderer, then its surface.
    SurfacePtr surface;
    RendererPtr renderer;
    // Set last in construction, so non-null means the surface and the renderer exist too.
    std::unique_ptr<sdl::SdlRenderer> draw;
    int w = 0, h = 0;
};

OffscreenRenderer::OffscreenRenderer(int width, int height) : impl_(std::make_unique<Impl>()) {
    // A refused size throws nothing: the object exists with Ok() false. 8192 passes, 8193 does
    // not.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log::Error("screenshot: bad size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    impl_->w = width;
    impl_->h = height;
    impl_->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    // Skipped when the surface failed, so the one null check below covers both failures.
    if (impl_->surface) impl_->renderer.reset(SDL_CreateSoftwareRenderer(impl_->surface.get()));
    if (!impl_->renderer) {
        Log::Error(std::string("screenshot: no software renderer: ") + SDL_GetError());
        return;
    }
    impl_->draw = std::make_unique<sdl::SdlRenderer>(impl_->renderer.get(), /*keepsPixels*/ true,
                                                     impl_->surface.get());
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::Ok() const {
    return impl_->draw != nullptr;
}

bool OffscreenRenderer::RenderFrame(bool everything) {
    Scene* s = Engine::Get().ActiveScene();
    if (!Ok() || !s) return false;
    frame_watch::Drawing watched("drawing: a screenshot");
    Engine::Get().LayoutPass();  // what was changed since the last frame shows
    // The result is only recorded for the caller; drawing goes on even when the list is unchanged.
    changed_ = impl_->draw->Prepare(*s, impl_->w, impl_->h);
    if (everything) impl_->draw->RedrawAll();
    impl_->draw->Draw();
    // SDL may queue render commands; without the flush, code that reads the surface directly could
    // miss the last ones.
    SDL_RenderFlush(impl_->renderer.get());
    return true;
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!Ok()) return false;
    frame_watch::Drawing watched("drawing: writing a screenshot's PNG");
    if (IMG_SavePNG(impl_->surface.get(), path.c_str()) != 0) {
        Log::Error("screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

Color OffscreenRenderer::PixelAt(int x, int y) const {
    SDL_Surface* s = impl_->surface.get();
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
    // The pitch is in bytes and a pixel takes four: with a pitch of 400, a row is 100 pixels and
    // (3, 2) is at index 203.
    Uint32 p = static_cast<const Uint32*>(
        s->pixels)[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 4) +
                   static_cast<size_t>(x)];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

size_t OffscreenRenderer::Rasterised() const {
    return impl_->draw ? impl_->draw->Rasterised() : 0;
}

void OffscreenRenderer::SetAlwaysFull(bool on) {
    if (impl_->draw) impl_->draw->alwaysFull = on;
}

size_t OffscreenRenderer::CacheBytes() const {
    return impl_->draw ? impl_->draw->CacheBytes() : 0;
}

float OffscreenRenderer::LastDrawnShare() const {
    return impl_->draw ? impl_->draw->LastDrawnShare() : 1;
}

// The pointer belongs to the surface and lives no longer than this object.
const void* OffscreenRenderer::Pixels(int& pitch) const {
    pitch = impl_->surface ? impl_->surface->pitch : 0;
    return impl_->surface ? impl_->surface->pixels : nullptr;
}

bool RenderActiveSceneToPng(const std::string& path, int width, int height) {
    if (!Engine::Get().ActiveScene()) {
        Log::Error("screenshot: no scene is loaded");
        return false;
    }
    // One renderer per size stays alive, so a script's screenshots share the
    // rasterised texts and pictures (a few sizes are ever used).
    static std::vector<std::unique_ptr<OffscreenRenderer>> renderers;
    // Parallel to renderers: sizes[i] belongs to renderers[i], so both must be added to and erased
    // from together.
    static std::vector<std::pair<int, int>> sizes;
    OffscreenRenderer* r = nullptr;
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == std::make_pair(width, height)) r = renderers[i].get();
    if (!r) {
        // Drops the renderer made first, not the one least recently used, before adding, so at
        // most four stay alive.
        if (renderers.size() >= 4) {
            renderers.erase(renderers.begin());
            sizes.erase(sizes.begin());
        }
        renderers.push_back(std::make_unique<OffscreenRenderer>(width, height));
        sizes.emplace_back(width, height);
        r = renderers.back().get();
    }
    // Every pixel drawn anew: a screenshot never depends on what came before it.
    if (!r->RenderFrame(/*everything*/ true)) return false;
    return r->SavePng(path);
}

}  // namespace hellhand::platform
