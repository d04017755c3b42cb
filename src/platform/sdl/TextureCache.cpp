// The texture cache: rasterised textures by key, made from their recipes when
// first drawn, their opaque and clear parts, the kept pixels of textures
// drawn turned and their tinted copies, and eviction by age and size.
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/art/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/Rasterise.h"
#include "platform/sdl/RendererParts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Log.h"
#include "platform/text/Fonts.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

namespace hellhand::platform::sdl {

SDL_Texture* SdlRenderer::Texture(std::uint64_t key) {
    const Entry* e = Lookup(key);
    lastEntry_ = e;
    return e ? e->tex.get() : nullptr;
}

const SdlRenderer::Entry* SdlRenderer::Lookup(std::uint64_t key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    auto rit = recipes_.find(key);
    if (rit == recipes_.end()) return nullptr;
    std::shared_ptr<Recipe> rc = rit->second;
    recipes_.erase(rit);
    return Adopt(key, std::move(rc), Rasterise(*rc));
}

// The texture of a rasterised recipe, into the cache.
const SdlRenderer::Entry* SdlRenderer::Adopt(std::uint64_t key, std::shared_ptr<Recipe> rc,
                                             SurfacePtr pixels) {
    SDL_Surface* surf = pixels.get();
    ++rasterised_;
    Entry e;
    e.lastUsed = frame_;
    e.recipe = rc;
    if (surf) {
        // On the software renderer a streaming texture's pixels can be read
        // in place: they are the source of its tinted and turned copies, so
        // no copy of them is kept beside it.
        if (software_ && surf->format->format == SDL_PIXELFORMAT_ARGB8888) {
            e.tex.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          surf->w, surf->h));
            if (e.tex && SDL_UpdateTexture(e.tex.get(), nullptr, surf->pixels, surf->pitch) != 0)
                e.tex.reset();
            e.readable = e.tex != nullptr;
        }
        if (!e.tex) e.tex.reset(SDL_CreateTextureFromSurface(r_, surf));
        if (e.tex) {
            SDL_SetTextureBlendMode(e.tex.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.tex.get(), SDL_ScaleModeLinear);
        }
        e.bytes = static_cast<size_t>(surf->w) * static_cast<size_t>(surf->h) * 4;
        e.w = surf->w;
        e.h = surf->h;
        e.opaque = surf->format->format == SDL_PIXELFORMAT_ARGB8888;
        e.scanned = e.opaque;
        if (e.opaque) {
            // Which tiles are clear, solid or neither; then runs of equal tiles, row after row.
            const int cols = (surf->w + kTile - 1) / kTile, rows = (surf->h + kTile - 1) / kTile;
            std::vector<std::uint8_t> any(static_cast<size_t>(cols) * rows, 0),
                all(static_cast<size_t>(cols) * rows, 1);
            for (int y = 0; y < surf->h; ++y) {
                auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(surf->pixels) +
                    static_cast<size_t>(y) * static_cast<size_t>(surf->pitch));
                const size_t base = static_cast<size_t>(y / kTile) * cols;
                for (int x = 0; x < surf->w; ++x) {
                    const Uint32 a = row[x] >> 24;
                    if (a) any[base + static_cast<size_t>(x / kTile)] = 1;
                    if (a != 0xFF) all[base + static_cast<size_t>(x / kTile)] = 0;
                }
            }
            e.opaque = std::all_of(all.begin(), all.end(), [](std::uint8_t v) { return v == 1; });
            std::vector<Entry::Run> prev;
            for (int ty = 0; ty < rows; ++ty) {
                std::vector<Entry::Run> line;
                for (int tx = 0; tx < cols;) {
                    const size_t i = static_cast<size_t>(ty) * cols + static_cast<size_t>(tx);
                    if (!any[i]) {
                        ++tx;
                        continue;
                    }
                    const bool solid = all[i] != 0;
                    int end = tx + 1;
                    while (end < cols &&
                           any[static_cast<size_t>(ty) * cols + static_cast<size_t>(end)] &&
                           (all[static_cast<size_t>(ty) * cols + static_cast<size_t>(end)] != 0) ==
                               solid)
                        ++end;
                    const int x0 = tx * kTile, x1 = std::min(surf->w, end * kTile);
                    const int y0 = ty * kTile, y1 = std::min(surf->h, (ty + 1) * kTile);
                    line.push_back({{x0, y0, x1 - x0, y1 - y0}, solid});
                    tx = end;
                }
                // A row like the one above it lengthens its runs.
                bool same = line.size() == prev.size();
                for (size_t k = 0; same && k < line.size(); ++k)
                    same = line[k].r.x == prev[k].r.x && line[k].r.w == prev[k].r.w &&
                           line[k].opaque == prev[k].opaque;
                if (same && !line.empty()) {
                    for (size_t k = 0; k < line.size(); ++k)
                        e.runs[e.runs.size() - line.size() + k].r.h += line[k].r.h;
                } else {
                    e.runs.insert(e.runs.end(), line.begin(), line.end());
                }
                prev = std::move(line);
            }
        }
        // An opaque picture may be drawn tinted (a dimmed backdrop): its pixels
        // are kept to make the tinted copy from, without drawing it again.
        // A GPU tints and turns as it draws, so needs no copies.
        if (software_ && !e.readable && e.opaque && rc->kind == Recipe::Kind::Picture)
            KeepSource(key, std::move(pixels));
    }
    cacheBytes_ += e.bytes;
    // A failed picture is remembered as nothing, not retried every frame.
    return &(cache_[key] = std::move(e));
}

// Kept pixels, the oldest dropped first: at most 24, and at most two
// screens' worth of bytes (they can be drawn again from their recipe).
SDL_Surface* SdlRenderer::KeepSource(std::uint64_t key, SurfacePtr s) {
    const size_t limit =
        static_cast<size_t>(std::max(1, w_)) * static_cast<size_t>(std::max(1, h_)) * 4 * 2;
    auto bytes = [](const SDL_Surface* x) {
        return static_cast<size_t>(x->pitch) * static_cast<size_t>(x->h);
    };
    size_t total = bytes(s.get());
    for (auto& [k, src] : sources_) total += bytes(src.get());
    while (!sources_.empty() && (sources_.size() >= 24 || total > limit)) {
        total -= bytes(sources_.front().second.get());
        sources_.erase(sources_.begin());
    }
    return sources_.emplace_back(key, std::move(s)).second.get();
}

SDL_Surface* SdlRenderer::SourceOf(std::uint64_t key) {
    if (auto it = cache_.find(key); it != cache_.end() && it->second.readable && !locked_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(it->second.tex.get(), nullptr, &pixels, &pitch) == 0) {
            lockedView_.reset(SDL_CreateRGBSurfaceWithFormatFrom(
                pixels, it->second.w, it->second.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
            if (lockedView_) {
                locked_ = it->second.tex.get();
                return lockedView_.get();
            }
            SDL_UnlockTexture(it->second.tex.get());
        }
    }
    for (auto& [k, s] : sources_)
        if (k == key) return s.get();
    auto it = cache_.find(key);
    if (it == cache_.end() || !it->second.recipe) return nullptr;
    SurfacePtr s = Rasterise(*it->second.recipe);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!s) return nullptr;
    return KeepSource(key, std::move(s));
}

// A source read from a texture in place is given back (kept ones stay kept).
void SdlRenderer::DoneWithSource() {
    if (!locked_) return;
    lockedView_.reset();
    SDL_UnlockTexture(locked_);
    locked_ = nullptr;
}

// A turned texture (a card in the fanned hand, a tilted slash) is turned once
// into a texture of its own and then copied upright: the software renderer's
// per-pixel triangles are its slowest path. Positions and edges are rounded
// to an eighth of a pixel, so a card at rest is turned once.
// An opaque texture drawn tinted, with the tint worked into a copy of its
// own: a plain copy then, not a per-pixel modulation (the software renderer
// modulates a full-screen backdrop in several milliseconds). The same
// arithmetic as SDL's modulation, so the pixels are the same.
std::uint64_t SdlRenderer::TintedKey(std::uint64_t key, SDL_Color tint) {
    Hasher hs;
    hs.Str("tinted");
    hs.Int(static_cast<long long>(key));
    hs.Bytes(&tint, sizeof tint);
    return hs.Done();
}

SDL_Texture* SdlRenderer::Tinted(std::uint64_t key, SDL_Color tint) {
    const std::uint64_t tk = TintedKey(key, tint);
    if (auto it = cache_.find(tk); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex.get();
    }
    SDL_Surface* src = SourceOf(key);
    if (!src) return nullptr;
    SurfacePtr out = NewSurface(src->w, src->h);
    if (!out) {
        DoneWithSource();
        return nullptr;
    }
    for (int y = 0; y < src->h; ++y) {
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                  static_cast<size_t>(y) *
                                                      static_cast<size_t>(src->pitch));
        auto* d =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(out->pitch));
        for (int x = 0; x < src->w; ++x) {
            const Uint32 p = s[x];
            const Uint32 r = ((p >> 16) & 0xFF) * tint.r / 255,
                         g = ((p >> 8) & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
            d[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    DoneWithSource();
    Entry e;
    e.lastUsed = frame_;
    e.tex.reset(SDL_CreateTextureFromSurface(r_, out.get()));
    e.w = out->w;
    e.h = out->h;
    e.opaque = true;
    e.bytes = static_cast<size_t>(out->w) * static_cast<size_t>(out->h) * 4;
    if (!e.tex) return nullptr;
    SDL_SetTextureBlendMode(e.tex.get(), SDL_BLENDMODE_NONE);
    cacheBytes_ += e.bytes;
    return cache_.emplace(tk, std::move(e)).first->second.tex.get();
}

void SdlRenderer::DropTextures() {
    target_.reset();
    base_.reset();
    baseSurf_.reset();
    baseCmds_.clear();
    baseOrd_.clear();
    holes_.clear();
    fullNext_ = true;
    cache_.clear();
    cacheBytes_ = 0;
    prev_.clear();  // so the next frame counts as changed and is presented
}

// A new screen: the last one's textures and kept pixels go before its own
// are drawn, so the two screens' pictures are never held at once.
void SdlRenderer::DropUnused() {
    std::unordered_set<std::uint64_t> used{backdropTex_};
    for (const DrawCmd& c : cmds_)
        if (c.texKey) used.insert(c.texKey);
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (used.count(it->first)) {
            ++it;
            continue;
        }
        cacheBytes_ -= it->second.bytes;
        it = cache_.erase(it);
    }
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (used.count(it->first)) {
            ++it;
            continue;
        }
        it = sources_.erase(it);
    }
    lastEntry_ = nullptr;
}

// A frame that draws only a part of the screen still needs the rest of its
// list's textures in the next: what the list holds counts as used, with the
// turned and tinted copies it draws, so eviction never takes a texture of the
// screen that shows (it would be rasterised again as soon as its part changes).
void SdlRenderer::KeepListed() {
    auto keep = [&](std::uint64_t key) {
        if (auto it = cache_.find(key); it != cache_.end()) it->second.lastUsed = frame_;
    };
    for (const DrawCmd& c : cmds_) {
        if (!c.texKey) continue;
        keep(c.texKey);
        if (!software_) continue;
        const bool upright = c.p[0].y == c.p[1].y && c.p[2].y == c.p[3].y && c.p[0].x == c.p[3].x &&
                             c.p[1].x == c.p[2].x;
        const bool even = std::memcmp(&c.top, &c.bottom, sizeof c.top) == 0;
        if (!upright && even) keep(PlaceTurned(c).key);
        if (upright && (c.top.r != 255 || c.top.g != 255 || c.top.b != 255))
            keep(TintedKey(c.texKey, c.top));
    }
    if (backdropTex_) keep(backdropTex_);
}

// The cache is bounded by the window's size: eight screens' worth of pixels
// (a screen's working set is one or two), at least 16 MiB. What was not drawn
// for a while goes first; over the budget the least recently drawn go.
void SdlRenderer::Evict() {
    const size_t budget =
        std::max<size_t>(8u << 20, static_cast<size_t>(std::max(1, w_)) *
                                       static_cast<size_t>(std::max(1, h_)) * 4 * 4);
    Fonts::Trim(48);  // no font is held between frames
    if (cacheBytes_ <= budget && frame_ % 120 != 0) return;
    std::vector<std::pair<long long, std::uint64_t>> old;
    for (auto& [k, e] : cache_)
        if (e.lastUsed < frame_ && (cacheBytes_ > budget || frame_ - e.lastUsed > 600))
            old.push_back({e.lastUsed, k});
    std::sort(old.begin(), old.end());
    for (auto& [t, k] : old) {
        if (cacheBytes_ <= budget && frame_ - t <= 600) break;
        auto it = cache_.find(k);
        cacheBytes_ -= it->second.bytes;
        cache_.erase(it);
    }
}
}  // namespace hellhand::platform::sdl
