// The compositor: draws the list into the window (or its target texture)
// where it changed, the still lower layers composed once, turned and tinted
// copies on software renderers, the letterbox's backdrop, and a screen's new
// pictures rasterised ahead on worker threads.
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
#include "platform/scene/FrameWatch.h"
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

// A frame that brings many new pictures and shapes (a screen's first) draws
// them on several threads at once; texts stay on this one.
void SdlRenderer::RasteriseAhead(bool full) {
    std::vector<std::pair<std::uint64_t, const Recipe*>> jobs;
    size_t pixels = 0;
    for (const DrawCmd& c : cmds_) {
        if (!c.texKey || cache_.count(c.texKey)) continue;
        // Only what this frame draws: the rest waits until it is in a changed part.
        if (!full && std::none_of(dirty_.begin(), dirty_.end(), [&](const SDL_Rect& r) {
                SDL_Rect out;
                return Intersect(CommandBounds(c), r, out);
            }))
            continue;
        auto it = recipes_.find(c.texKey);
        if (it == recipes_.end() || it->second->kind == Recipe::Kind::Text) continue;
        if (std::any_of(jobs.begin(), jobs.end(),
                        [&](const auto& j) { return j.first == c.texKey; }))
            continue;
        jobs.emplace_back(c.texKey, it->second.get());
        pixels += static_cast<size_t>(it->second->w) * static_cast<size_t>(it->second->h);
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({jobs.size(), cores, 8});
    if (threads < 2 || pixels < 200000) return;  // not worth a thread
    // Largest first, so no thread is left with a big one at the end.
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return static_cast<long long>(a.second->w) * a.second->h >
               static_cast<long long>(b.second->w) * b.second->h;
    });
    std::vector<SurfacePtr> out(jobs.size());
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[jobs.size()]);
    for (size_t i = 0; i < jobs.size(); ++i) done[i] = false;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            out[i] = Rasterise(*jobs[i].second);
            done[i].store(true, std::memory_order_release);
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back([&] {
            work();
            SDL_TLSCleanup();  // SDL keeps an error text per thread; this thread is not SDL's
        });
    // Each picture becomes a texture as soon as it is drawn and its pixels go,
    // so a new screen never holds all its pixels twice (and the last screen's too).
    size_t adopted = 0;
    auto adopt = [&] {
        for (; adopted < jobs.size() && done[adopted].load(std::memory_order_acquire); ++adopted) {
            auto it = recipes_.find(jobs[adopted].first);
            if (it == recipes_.end()) {
                out[adopted].reset();
                continue;
            }
            std::shared_ptr<Recipe> rc = it->second;
            recipes_.erase(it);
            Adopt(jobs[adopted].first, std::move(rc), std::move(out[adopted]));
        }
    };
    for (size_t i; (i = next++) < jobs.size();) {
        out[i] = Rasterise(*jobs[i].second);
        done[i].store(true, std::memory_order_release);
        adopt();
    }
    for (auto& t : pool) t.join();
    adopt();
}

namespace {

// The quad (a parallelogram: an affine image of the texture) drawn into a
// surface of its bounding box: o is where the texture's top-left lands, U
// its top edge and V its left edge, in the box's pixels. Bilinear, in
// premultiplied alpha so edges fade cleanly.
SurfacePtr Turn(SDL_Surface* src, float ox, float oy, float ux, float uy, float vx, float vy, int W,
                int H) {
    const float det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-6f || W <= 0 || H <= 0 || W > 4096 || H > 4096) return nullptr;
    SurfacePtr out = NewSurface(W, H);
    if (!out) return nullptr;
    const int sw = src->w, sh = src->h;
    auto at = [&](int x, int y, float px[4]) {
        if (x < 0 || y < 0 || x >= sw || y >= sh) {
            px[0] = px[1] = px[2] = px[3] = 0;
            return;
        }
        Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                   static_cast<size_t>(y) *
                                                       static_cast<size_t>(src->pitch))[x];
        float a = static_cast<float>(p >> 24) / 255.f;
        px[0] = a;
        px[1] = static_cast<float>((p >> 16) & 0xFF) * a;
        px[2] = static_cast<float>((p >> 8) & 0xFF) * a;
        px[3] = static_cast<float>(p & 0xFF) * a;
    };
    for (int y = 0; y < H; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(out->pitch));
        for (int x = 0; x < W; ++x) {
            const float px = x + 0.5f - ox, py = y + 0.5f - oy;
            const float u = (px * vy - py * vx) / det, t = (ux * py - uy * px) / det;
            const float sx = u * sw - 0.5f, sy = t * sh - 0.5f;
            if (sx < -1 || sy < -1 || sx > sw || sy > sh) continue;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            const float fx = sx - ix, fy = sy - iy;
            float a[4], b[4], c[4], d[4];
            at(ix, iy, a);
            at(ix + 1, iy, b);
            at(ix, iy + 1, c);
            at(ix + 1, iy + 1, d);
            float v[4];
            for (int k = 0; k < 4; ++k) {
                const float top = a[k] + (b[k] - a[k]) * fx, bottom = c[k] + (d[k] - c[k]) * fx;
                v[k] = top + (bottom - top) * fy;
            }
            if (v[0] <= 0.002f) continue;
            auto ch = [&](float pre) {
                return static_cast<Uint32>(std::clamp(std::lround(pre / v[0]), 0L, 255L));
            };
            row[x] = (static_cast<Uint32>(std::clamp(std::lround(v[0] * 255), 0L, 255L)) << 24) |
                     (ch(v[1]) << 16) | (ch(v[2]) << 8) | ch(v[3]);
        }
    }
    return out;
}

}  // namespace

// One band of a wash: a plain blended fill. On a surface of our own it is
// blended straight into the pixels through tables (one colour and alpha for
// the whole band), several times faster than the software renderer's fill.
void SdlRenderer::BlendBand(const SDL_Rect& band, SDL_Color col) {
    if (!surface_ || SDL_GetRenderTarget(r_) != nullptr) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(r_, &band);
        return;
    }
    SDL_Rect area = band, clip{0, 0, surface_->w, surface_->h}, c;
    if (SDL_RenderIsClipEnabled(r_)) {
        SDL_RenderGetClipRect(r_, &c);
        if (!Intersect(clip, c, clip)) return;
    }
    if (!Intersect(area, clip, area)) return;
    SDL_RenderFlush(r_);  // what was drawn before lies under the band
    const unsigned a = col.a, keep = 255 - a;
    Uint8 lut[256];
    for (unsigned v = 0; v < 256; ++v) lut[v] = static_cast<Uint8>((v * keep + 127) / 255);
    const Uint32 add = (((col.r * a + 127) / 255) << 16) | (((col.g * a + 127) / 255) << 8) |
                       ((col.b * a + 127) / 255);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                              static_cast<size_t>(y) *
                                                  static_cast<size_t>(surface_->pitch));
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 d = row[x];
            const Uint32 da = d >> 24;
            const Uint32 rgb = (static_cast<Uint32>(lut[(d >> 16) & 0xFF]) << 16) |
                               (static_cast<Uint32>(lut[(d >> 8) & 0xFF]) << 8) | lut[d & 0xFF];
            row[x] =
                ((a + lut[da]) << 24) | (rgb + add);  // no channel carries: each stays within 255
        }
    }
}

// Where a turned copy lands and what it is keyed on: its edges (rounded to an
// eighth of a pixel), never its place in the window. It lands on whole pixels
// (as upright textures do), so a turned card that moves is turned once, not
// again at every fraction of a pixel it passes.
SdlRenderer::TurnPlacement SdlRenderer::PlaceTurned(const DrawCmd& c) {
    float minX = c.p[0].x, maxX = c.p[0].x, minY = c.p[0].y, maxY = c.p[0].y;
    for (const auto& p : c.p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    TurnPlacement t;
    auto q = [](float v) { return std::round(v * 8) / 8; };
    t.ox = q(c.p[3].x - minX);
    t.oy = q(c.p[3].y - minY);
    t.ux = q(c.p[2].x - c.p[3].x);
    t.uy = q(c.p[2].y - c.p[3].y);
    t.vx = q(c.p[0].x - c.p[3].x);
    t.vy = q(c.p[0].y - c.p[3].y);
    // A pixel more right and below: the bilinear edge fades out there.
    t.w = static_cast<int>(std::ceil(q(maxX - minX))) + 1;
    t.h = static_cast<int>(std::ceil(q(maxY - minY))) + 1;
    t.x = static_cast<int>(std::lround(minX));
    t.y = static_cast<int>(std::lround(minY));
    Hasher hs;
    hs.Str("turned");
    hs.Int(static_cast<long long>(c.texKey));
    for (float v : {t.ox, t.oy, t.ux, t.uy, t.vx, t.vy}) hs.Int(std::lround(v * 8));
    t.key = hs.Done();
    return t;
}

bool SdlRenderer::DrawTurned(const DrawCmd& c) {
    const TurnPlacement t = PlaceTurned(c);
    const std::uint64_t key = t.key;
    const int W = t.w, H = t.h;
    const float ox = t.ox, oy = t.oy, ux = t.ux, uy = t.uy, vx = t.vx, vy = t.vy;
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        SDL_Surface* src = SourceOf(c.texKey);
        if (!src) return false;
        SurfacePtr surf = Turn(src, ox, oy, ux, uy, vx, vy, W, H);
        DoneWithSource();
        if (!surf) return false;
        ++rasterised_;
        Entry e;
        e.lastUsed = frame_;
        e.tex.reset(SDL_CreateTextureFromSurface(r_, surf.get()));
        e.w = surf->w;
        e.h = surf->h;
        e.bytes = static_cast<size_t>(surf->w) * static_cast<size_t>(surf->h) * 4;
        if (!e.tex) return false;
        SDL_SetTextureBlendMode(e.tex.get(), SDL_BLENDMODE_BLEND);
        cacheBytes_ += e.bytes;
        it = cache_.emplace(key, std::move(e)).first;
    }
    it->second.lastUsed = frame_;
    SDL_Texture* tex = it->second.tex.get();
    SDL_SetTextureColorMod(tex, c.top.r, c.top.g, c.top.b);
    SDL_SetTextureAlphaMod(tex, c.top.a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_Rect dst{t.x, t.y, W, H};
    SDL_RenderCopy(r_, tex, nullptr, &dst);
    return true;
}

// A bar or gauge partly filled: the filled part of the texture copied as it
// is (a clip of the picture, not triangles); untextured, a plain rectangle.
void SdlRenderer::DrawPart(const DrawCmd& c, SDL_Texture* tex) {
    const auto fill = static_cast<FillMethod>(c.fill);
    const auto origin = static_cast<FillOrigin>(c.origin);
    const float a = std::clamp(c.amount, 0.f, 1.f);
    SDL_FRect dst{c.p[3].x, c.p[3].y, c.p[1].x - c.p[0].x, c.p[0].y - c.p[3].y};
    // The part of a w x h box that shows, as x, y, width, height in that box.
    auto part = [&](float w, float h, float& px, float& py, float& pw, float& ph) {
        px = 0, py = 0, pw = w, ph = h;
        if (fill == FillMethod::Horizontal) {
            pw = std::round(w * a);
            if (origin == FillOrigin::Right) px = w - pw;
        } else {
            ph = std::round(h * a);
            if (origin != FillOrigin::Top) py = h - ph;  // from the bottom
        }
    };
    if (!tex) {
        float px, py, pw, ph;
        part(dst.w, dst.h, px, py, pw, ph);
        SDL_FRect r{dst.x + px, dst.y + py, pw, ph};
        SDL_SetRenderDrawColor(r_, c.top.r, c.top.g, c.top.b, c.top.a);
        SDL_RenderFillRectF(r_, &r);
        return;
    }
    const Entry* e = lastEntry_;
    if (!e) return;
    SDL_SetTextureColorMod(tex, c.top.r, c.top.g, c.top.b);
    SDL_SetTextureAlphaMod(tex, c.top.a);
    SDL_SetTextureBlendMode(tex,
                            e->opaque && c.top.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    float sx, sy, sw, sh;
    part(static_cast<float>(e->w), static_cast<float>(e->h), sx, sy, sw, sh);
    if (sw < 1 || sh < 1) return;
    SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw),
                 static_cast<int>(sh)};
    if (std::fabs(dst.w - static_cast<float>(e->w)) <= 2.f &&
        std::fabs(dst.h - static_cast<float>(e->h)) <= 2.f) {
        // At its own size: on whole pixels, as a whole texture would land.
        const int x = static_cast<int>(std::lround(dst.x + (dst.w - static_cast<float>(e->w)) / 2));
        const int y = static_cast<int>(std::lround(dst.y + (dst.h - static_cast<float>(e->h)) / 2));
        SDL_Rect d{x + src.x, y + src.y, src.w, src.h};
        SDL_RenderCopy(r_, tex, &src, &d);
        return;
    }
    const float kx = dst.w / static_cast<float>(e->w), ky = dst.h / static_cast<float>(e->h);
    SDL_FRect d{dst.x + sx * kx, dst.y + sy * ky, sw * kx, sh * ky};
    SDL_RenderCopyF(r_, tex, &src, &d);
}

// The window pixels a command surely covers with opaque pixels, as Geometry
// draws it: an opaque texture (or its opaque runs) copied at its own size,
// or a solid rectangle of full alpha. Nothing for anything else.
void SdlRenderer::OpaqueParts(const DrawCmd& c, std::vector<SDL_Rect>& out) const {
    const bool upright = c.p[0].y == c.p[1].y && c.p[2].y == c.p[3].y && c.p[0].x == c.p[3].x &&
                         c.p[1].x == c.p[2].x && c.p[1].x > c.p[0].x && c.p[0].y > c.p[3].y;
    const bool even = std::memcmp(&c.top, &c.bottom, sizeof c.top) == 0;
    const bool whole = static_cast<FillMethod>(c.fill) == FillMethod::None || c.amount >= 1;
    if (!upright || !even || !whole || c.top.a != 255) return;
    const SDL_FRect dst{c.p[3].x, c.p[3].y, c.p[1].x - c.p[0].x, c.p[0].y - c.p[3].y};
    const size_t first = out.size();
    if (!c.texKey) {
        // A filled rectangle: the pixels well inside its edges.
        const int x0 = static_cast<int>(std::ceil(dst.x)) + 1,
                  y0 = static_cast<int>(std::ceil(dst.y)) + 1;
        const int x1 = static_cast<int>(std::floor(dst.x + dst.w)) - 1,
                  y1 = static_cast<int>(std::floor(dst.y + dst.h)) - 1;
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    } else {
        auto it = cache_.find(c.texKey);
        if (it == cache_.end() || !it->second.tex) return;
        const Entry& e = it->second;
        if (std::fabs(dst.w - static_cast<float>(e.w)) > 2.f ||
            std::fabs(dst.h - static_cast<float>(e.h)) > 2.f)
            return;
        const Recipe* rc = e.recipe.get();
        if (rc && rc->kind == Recipe::Kind::Fill && rc->baked && rc->radius <= 0.5f &&
            !rc->glow.a && !e.opaque && rc->h == e.h)
            return;  // drawn as blended bands
        if (c.hollow > 0 && 2 * c.hollow < e.w && 2 * c.hollow < e.h) return;
        const int px = static_cast<int>(std::lround(dst.x + (dst.w - static_cast<float>(e.w)) / 2));
        const int py = static_cast<int>(std::lround(dst.y + (dst.h - static_cast<float>(e.h)) / 2));
        if (e.opaque) {
            out.push_back({px, py, e.w, e.h});
        } else if (e.scanned) {
            for (const auto& run : e.runs)
                if (run.opaque) out.push_back({px + run.r.x, py + run.r.y, run.r.w, run.r.h});
        }
    }
    if (c.hasClip)
        for (size_t k = first; k < out.size(); ++k) Intersect(out[k], c.clip, out[k]);
    out.erase(std::remove_if(out.begin() + static_cast<long>(first), out.end(),
                             [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }),
              out.end());
}

void SdlRenderer::Geometry(const DrawCmd& c, SDL_Texture* tex) {
    // An upright, evenly coloured, whole quad is a plain copy: exact on every
    // renderer (the software one's triangles are slower and less exact).
    bool upright = c.p[0].y == c.p[1].y && c.p[2].y == c.p[3].y && c.p[0].x == c.p[3].x &&
                   c.p[1].x == c.p[2].x && c.p[1].x > c.p[0].x && c.p[0].y > c.p[3].y;
    bool even = std::memcmp(&c.top, &c.bottom, sizeof c.top) == 0;
    bool whole = static_cast<FillMethod>(c.fill) == FillMethod::None || c.amount >= 1;
    const auto fill = static_cast<FillMethod>(c.fill);
    if (upright && even && !whole &&
        (fill == FillMethod::Horizontal || fill == FillMethod::Vertical)) {
        DrawPart(c, tex);
        return;
    }
    if (software_ && !upright && even && whole && tex && DrawTurned(c)) return;
    if (upright && even && whole) {
        SDL_FRect dst{c.p[3].x, c.p[3].y, c.p[1].x - c.p[0].x, c.p[0].y - c.p[3].y};
        if (tex) {
            SDL_SetTextureColorMod(tex, c.top.r, c.top.g, c.top.b);
            SDL_SetTextureAlphaMod(tex, c.top.a);
            const Entry* e = lastEntry_;
            bool opaque = e && e->opaque && c.top.a == 255;
            SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            // Textures are rasterised at their pixel size: land them on whole
            // pixels, unscaled (the software renderer's fast path, and crisp).
            if (e && std::fabs(dst.w - static_cast<float>(e->w)) <= 2.f &&
                std::fabs(dst.h - static_cast<float>(e->h)) <= 2.f) {
                SDL_Rect px{
                    static_cast<int>(std::lround(dst.x + (dst.w - static_cast<float>(e->w)) / 2)),
                    static_cast<int>(std::lround(dst.y + (dst.h - static_cast<float>(e->h)) / 2)),
                    e->w, e->h};
                const int in = c.hollow;
                const Recipe* rc = e->recipe.get();
                if (rc && rc->kind == Recipe::Kind::Fill && rc->baked && rc->radius <= 0.5f &&
                    !rc->glow.a && !e->opaque && rc->h == e->h) {
                    // A sharp rectangle with a gradient (a wash over the screen)
                    // is rows of one colour each: bands of plain blended fills,
                    // not a modulated copy, which is the software renderer's
                    // slowest (a full-screen wash costs it several milliseconds).
                    const int H = e->h;
                    auto rowColour = [&](int y) {
                        const float v =
                            H > 1 ? static_cast<float>(y) / static_cast<float>(H - 1) : 0;
                        auto u8 = [](float f) {
                            return static_cast<int>(std::clamp(std::lround(f), 0L, 255L));
                        };
                        const int a = u8(rc->top.a + (rc->bottom.a - rc->top.a) * v);
                        const int r = u8(rc->top.r + (rc->bottom.r - rc->top.r) * v);
                        const int g = u8(rc->top.g + (rc->bottom.g - rc->top.g) * v);
                        const int b = u8(rc->top.b + (rc->bottom.b - rc->top.b) * v);
                        return SDL_Color{static_cast<Uint8>(r * c.top.r / 255),
                                         static_cast<Uint8>(g * c.top.g / 255),
                                         static_cast<Uint8>(b * c.top.b / 255),
                                         static_cast<Uint8>(a * c.top.a / 255)};
                    };
                    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                    for (int y = 0; y < H;) {
                        const SDL_Color col = rowColour(y);
                        int end = y + 1;
                        for (SDL_Color next; end < H && (next = rowColour(end),
                                                        std::memcmp(&col, &next, sizeof col) == 0);)
                            ++end;
                        if (col.a) BlendBand(SDL_Rect{px.x, px.y + y, e->w, end - y}, col);
                        y = end;
                    }
                } else if (in > 0 && 2 * in < e->w && 2 * in < e->h) {
                    // The frame around the hidden middle: top, bottom, left, right.
                    const SDL_Rect parts[4] = {{0, 0, e->w, in},
                                               {0, e->h - in, e->w, in},
                                               {0, in, in, e->h - 2 * in},
                                               {e->w - in, in, in, e->h - 2 * in}};
                    for (const auto& sr : parts) {
                        SDL_Rect dr{px.x + sr.x, px.y + sr.y, sr.w, sr.h};
                        SDL_RenderCopy(r_, tex, &sr, &dr);
                    }
                } else if (e->scanned && !e->runs.empty() && !opaque) {
                    // Clear parts are skipped, solid ones copied without blending
                    // (a panel's outline is mostly clear inside, a text's margin is).
                    for (const auto& run : e->runs) {
                        SDL_SetTextureBlendMode(tex, run.opaque && c.top.a == 255
                                                         ? SDL_BLENDMODE_NONE
                                                         : SDL_BLENDMODE_BLEND);
                        SDL_Rect dr{px.x + run.r.x, px.y + run.r.y, run.r.w, run.r.h};
                        SDL_RenderCopy(r_, tex, &run.r, &dr);
                    }
                } else if (e->scanned && e->runs.empty()) {
                    // Nothing but clear pixels: nothing to draw.
                } else if (SDL_Texture* t =
                               software_ && opaque &&
                                       (c.top.r != 255 || c.top.g != 255 || c.top.b != 255)
                                   ? Tinted(c.texKey, c.top)
                                   : nullptr) {
                    SDL_SetTextureColorMod(t, 255, 255, 255);
                    SDL_SetTextureAlphaMod(t, 255);
                    SDL_RenderCopy(r_, t, nullptr, &px);
                } else {
                    SDL_RenderCopy(r_, tex, nullptr, &px);
                }
            } else {
                SDL_RenderCopyF(r_, tex, nullptr, &dst);
            }
        } else {
            SDL_SetRenderDrawColor(r_, c.top.r, c.top.g, c.top.b, c.top.a);
            SDL_RenderFillRectF(r_, &dst);
        }
        return;
    }
    auto at = [&](float u, float v) {  // v: 0 bottom .. 1 top
        SDL_Vertex vx;
        SDL_FPoint lo{c.p[0].x + (c.p[1].x - c.p[0].x) * u, c.p[0].y + (c.p[1].y - c.p[0].y) * u};
        SDL_FPoint hi{c.p[3].x + (c.p[2].x - c.p[3].x) * u, c.p[3].y + (c.p[2].y - c.p[3].y) * u};
        vx.position = {lo.x + (hi.x - lo.x) * v, lo.y + (hi.y - lo.y) * v};
        auto mix = [&](Uint8 b, Uint8 t) {
            return static_cast<Uint8>(std::lround(b + (t - b) * v));
        };
        vx.color = {mix(c.bottom.r, c.top.r), mix(c.bottom.g, c.top.g), mix(c.bottom.b, c.top.b),
                    mix(c.bottom.a, c.top.a)};
        vx.tex_coord = {u, 1 - v};
        return vx;
    };
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto quad = [&](float u0, float v0, float u1, float v1) {
        v = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
        idx = {0, 1, 2, 0, 2, 3};
    };
    auto origin = static_cast<FillOrigin>(c.origin);
    float a = c.amount;
    if (fill == FillMethod::None || a >= 1)
        quad(0, 0, 1, 1);
    else if (fill == FillMethod::Horizontal)
        origin == FillOrigin::Right ? quad(1 - a, 0, 1, 1) : quad(0, 0, a, 1);
    else if (fill == FillMethod::Vertical)
        origin == FillOrigin::Top ? quad(0, 1 - a, 1, 1) : quad(0, 0, 1, a);
    else {
        // Clockwise sweep from the origin; points on the square's edge, with its corners.
        float start = origin == FillOrigin::Top      ? 0
                      : origin == FillOrigin::Right  ? 90
                      : origin == FillOrigin::Bottom ? 180
                                                     : 270;
        float sweep = a * 360;
        std::vector<float> angles;
        for (float t = 0; t < sweep; t += 15) angles.push_back(t);
        for (float corner = 45; corner < 720; corner += 90) {
            float rel = std::fmod(corner - start + 720, 360.f);
            if (rel > 0 && rel < sweep) angles.push_back(rel);
        }
        angles.push_back(sweep);
        std::sort(angles.begin(), angles.end());
        v.push_back(at(0.5f, 0.5f));
        for (float t : angles) {
            float th = (start + t) * 3.14159265f / 180;
            float dx = std::sin(th), dy = std::cos(th);
            float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            v.push_back(at(0.5f + dx * k, 0.5f + dy * k));
        }
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            idx.push_back(0);
            idx.push_back(static_cast<int>(i));
            idx.push_back(static_cast<int>(i + 1));
        }
    }
    if (tex) {
        // Vertex colours do the tinting here; the texture's own modulation stays neutral.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SdlRenderer::DrawList(const SDL_Rect* region, size_t from, size_t to,
                           const std::uint8_t* skip) {
    bool clipOn = false;
    SDL_Rect curClip{};
    to = std::min(to, cmds_.size());
    for (size_t i = from; i < to; ++i) {
        if (skip && skip[i]) continue;
        const DrawCmd& c = cmds_[i];
        SDL_Rect clip{};
        bool hasClip = c.hasClip != 0;
        if (hasClip) clip = c.clip;
        if (region) {
            if (!Intersect(CommandBounds(c), *region, clip)) continue;
            if (hasClip && !Intersect(c.clip, clip, clip)) continue;
            hasClip = true;
        }
        if (hasClip) {
            if (!clipOn || std::memcmp(&curClip, &clip, sizeof curClip) != 0) {
                SDL_RenderSetClipRect(r_, &clip);
                curClip = clip;
                clipOn = true;
            }
        } else if (clipOn) {
            SDL_RenderSetClipRect(r_, nullptr);
            clipOn = false;
        }
        SDL_Texture* tex = nullptr;
        lastEntry_ = nullptr;
        if (c.texKey) {
            tex = Texture(c.texKey);
            if (!tex) continue;
        }
        Geometry(c, tex);
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

// The base layer: the screen's layers composed once into a texture of the
// window's size, so that a frame copies it (opaquely, no blending) under what
// changed instead of drawing every layer there again. It is composed from the
// commands that stood still for a dozen frames drawn; where anything else
// lies (what moves, what changed, what came or went since) it has holes,
// rectangles that never overlap. In a hole it holds only the layers below
// the lowest command there that it does not hold (the hole's `boundary`),
// and every frame draws the rest there in order: the order of the layers,
// and so every pixel, is as if all were drawn. A command it holds that
// changes or goes, or one it does not hold that lies outside the holes or
// below a hole's boundary, or that came in another order, makes new holes
// or lowers a boundary (that part of the base is composed again); a new size
// or background, many holes, or holes over most of the screen where more
// now stands still compose it again whole, at most twice a second.
//
// Returns whether this frame can draw over it (baseSkip_ then says, per
// hole, which commands the base holds there).
bool SdlRenderer::BaseLayer(SDL_Texture* out, bool partial, bool composed) {
    const size_t n = cmds_.size();
    bool whole = !(base_ || baseSurf_) || baseW_ != w_ || baseH_ != h_ ||
                 baseBackdrop_ != backdropKey_ || baseCmds_.empty() ||
                 (baseSurf_ != nullptr) != BaseOnSurface();
    std::vector<int> ordOf(n, -1);               // the base's entry of each command it holds
    std::vector<int> belowOrd(n, -1);            // the last entry it holds before each command
    std::vector<SDL_Rect> needHole;              // must lie in holes
    std::vector<std::pair<SDL_Rect, int>> lost;  // entries that went: where, and which
    if (!whole) {
        int lastSeen = -1, lastHeld = -1;
        auto gone = [&](int from, int to) {
            for (int o = from; o < to; ++o) {
                BaseEntry& e = baseCmds_[static_cast<size_t>(o)];
                if (!e.live) continue;
                e.live = false;
                needHole.push_back(e.bounds);
                lost.emplace_back(e.bounds, o);
            }
        };
        for (size_t i = 0; i < n && !whole; ++i) {
            const DrawCmd& c = cmds_[i];
            belowOrd[i] = lastHeld;
            auto it = c.id ? baseOrd_.find(c.id) : baseOrd_.end();
            if (it == baseOrd_.end() || !baseCmds_[static_cast<size_t>(it->second)].live) continue;
            const int ord = it->second;
            if (ord <= lastSeen) {
                gone(ord, ord + 1);  // it came in another order: drawn over the base from now on
                continue;
            }
            gone(lastSeen + 1, ord);
            lastSeen = ord;
            if (c == baseCmds_[static_cast<size_t>(ord)].cmd) {
                ordOf[i] = ord;
                lastHeld = ord;
            } else {
                gone(ord, ord + 1);  // it changed: drawn over the base from now on
            }
        }
        if (!whole) gone(lastSeen + 1, static_cast<int>(baseCmds_.size()));
    }
    if (!whole) {
        // What it does not hold must lie in holes whose boundaries are below it.
        for (size_t i = 0; i < n; ++i) {
            if (ordOf[i] >= 0) continue;
            const SDL_Rect b = CommandBounds(cmds_[i]);
            if (b.w <= 0 || b.h <= 0) continue;
            std::vector<SDL_Rect> left{b};
            for (const Hole& h : holes_)
                if (h.boundary <= belowOrd[i]) left = Subtract(left, h.r);
            if (!left.empty()) needHole.push_back(b);
        }
        if (!needHole.empty()) Repair(out, needHole, lost, ordOf, belowOrd);
        long long area = 0;
        for (const Hole& h : holes_) area += static_cast<long long>(h.r.w) * h.r.h;
        const long long canvas = static_cast<long long>(canvasClip_.w) * canvasClip_.h;
        // Many holes, or holes over most of the screen where more now stands still than
        // the base holds: composed again whole (when it may be).
        size_t held = 0, still = 0;
        for (size_t i = 0; i < n; ++i) {
            held += ordOf[i] >= 0 ? 1 : 0;
            still += Stable(cmds_[i]) ? 1 : 0;
        }
        if (!composed && frame_ - baseFrame_ >= 30 &&
            (holes_.size() > 24 || (area * 10 > canvas * 6 && still > held + 8)))
            whole = true;
    }
    if (whole) {
        // At most twice a second: what keeps changing would compose it every frame.
        if (composed || frame_ - baseFrame_ < 30 || !ComposeBase(out)) {
            baseCmds_.clear();
            return false;
        }
        return BaseLayer(out, partial, true);  // its holes and boundaries, as any frame's
    }
    baseSkip_.assign(holes_.size() * n, 0);
    for (size_t h = 0; h < holes_.size(); ++h)
        for (size_t i = 0; i < n; ++i)
            baseSkip_[h * n + i] = ordOf[i] >= 0 && ordOf[i] <= holes_[h].boundary;
    if (!partial) CopyBase(nullptr);
    return true;
}

// Where the base is composed: a texture of its own, or, where the output is
// our own surface (the software renderer, which draws washes straight into
// it), the output itself, whose pixels are then kept aside: the same pixels
// whichever way a layer is drawn.
bool SdlRenderer::BaseOnSurface() const {
    return surface_ && SDL_GetRenderTarget(r_) == nullptr;
}

bool SdlRenderer::EnsureBase() {
    if (baseW_ == w_ && baseH_ == h_ && (base_ || baseSurf_)) return true;
    base_.reset();
    baseSurf_.reset();
    baseW_ = w_;
    baseH_ = h_;
    if (BaseOnSurface())
        baseSurf_ = NewSurface(std::max(1, w_), std::max(1, h_));
    else if (SDL_RenderTargetSupported(r_))
        base_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      std::max(1, w_), std::max(1, h_)));
    return base_ || baseSurf_;
}

// Starts and ends drawing into the base (on a texture, its own target).
bool SdlRenderer::BaseTarget(bool on, SDL_Texture* out) {
    if (baseSurf_) return true;
    return SDL_SetRenderTarget(r_, on ? base_.get() : out) == 0;
}

// Rows of one ARGB surface into another (the same size), inside `r` (all when null).
static void CopyRows(SDL_Surface* from, SDL_Surface* to, const SDL_Rect* r) {
    SDL_Rect a{0, 0, std::min(from->w, to->w), std::min(from->h, to->h)};
    if (r && !Intersect(a, *r, a)) return;
    for (int y = a.y; y < a.y + a.h; ++y)
        std::memcpy(static_cast<Uint8*>(to->pixels) + static_cast<size_t>(y) * to->pitch +
                        static_cast<size_t>(a.x) * 4,
                    static_cast<const Uint8*>(from->pixels) + static_cast<size_t>(y) * from->pitch +
                        static_cast<size_t>(a.x) * 4,
                    static_cast<size_t>(a.w) * 4);
}

// What was just drawn into the output, kept as the base (a surface base only).
void SdlRenderer::KeepBase(const SDL_Rect* r) {
    if (!baseSurf_) return;
    SDL_RenderFlush(r_);
    CopyRows(surface_, baseSurf_.get(), r);
}

// The base onto the output, inside `r` (all when null): an opaque copy.
void SdlRenderer::CopyBase(const SDL_Rect* r) {
    if (baseSurf_) {
        SDL_RenderFlush(r_);
        CopyRows(baseSurf_.get(), surface_, r);
        return;
    }
    SDL_SetTextureBlendMode(base_.get(), SDL_BLENDMODE_NONE);
    if (r) {
        SDL_RenderSetClipRect(r_, r);
        SDL_RenderCopy(r_, base_.get(), r, r);
    } else {
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_RenderCopy(r_, base_.get(), nullptr, nullptr);
    }
}

// The parts of the rectangles outside `cut` (at most four for each).
std::vector<SDL_Rect> SdlRenderer::Subtract(const std::vector<SDL_Rect>& from,
                                            const SDL_Rect& cut) {
    std::vector<SDL_Rect> out;
    for (const SDL_Rect& r : from) {
        SDL_Rect in;
        if (!Intersect(r, cut, in)) {
            out.push_back(r);
            continue;
        }
        if (in.y > r.y) out.push_back({r.x, r.y, r.w, in.y - r.y});
        if (in.y + in.h < r.y + r.h)
            out.push_back({r.x, in.y + in.h, r.w, r.y + r.h - in.y - in.h});
        if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.h});
        if (in.x + in.w < r.x + r.w)
            out.push_back({in.x + in.w, in.y, r.x + r.w - in.x - in.w, in.h});
    }
    return out;
}

// Holes for what must lie in one: each rectangle joins the holes it touches
// (the box around them becomes the hole, so there stay few), whose boundary
// is the lowest of theirs and of what now lies there. Composed again: the
// new parts of each hole, and the holes whose boundary came down or that
// held an entry that went.
void SdlRenderer::Repair(SDL_Texture* out, const std::vector<SDL_Rect>& rects,
                         const std::vector<std::pair<SDL_Rect, int>>& lost,
                         const std::vector<int>& ordOf, const std::vector<int>& belowOrd) {
    const size_t n = cmds_.size();
    int lastLive = -1;
    for (size_t o = 0; o < baseCmds_.size(); ++o)
        if (baseCmds_[o].live) lastLive = static_cast<int>(o);
    // The boundary a rectangle needs: the last entry held before the first
    // command there that the base does not hold.
    auto needed = [&](const SDL_Rect& r) {
        for (size_t i = 0; i < n; ++i)
            if (ordOf[i] < 0 && Touch(CommandBounds(cmds_[i]), r, 0)) return belowOrd[i];
        return lastLive;
    };
    auto stale = [&](const Hole& h) {
        return std::any_of(lost.begin(), lost.end(), [&](const auto& l) {
            return l.second <= h.boundary && Touch(l.first, h.r, 0);
        });
    };
    struct Grown {
        SDL_Rect r;
        std::vector<Hole> old;  // the holes it took in
    };
    std::vector<Grown> grown;
    for (SDL_Rect r : rects)
        if (Intersect(r, canvasClip_, r)) grown.push_back({r, {}});
    // Merge what touches, the new rectangles and the holes, until nothing does.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < grown.size() && !merged; ++a) {
            for (size_t b = a + 1; b < grown.size() && !merged; ++b)
                if (Touch(grown[a].r, grown[b].r, 8)) {
                    grown[a].r = Union(grown[a].r, grown[b].r);
                    grown[a].old.insert(grown[a].old.end(), grown[b].old.begin(),
                                        grown[b].old.end());
                    grown.erase(grown.begin() + static_cast<long>(b));
                    merged = true;
                }
            for (size_t h = 0; h < holes_.size() && !merged; ++h)
                if (Touch(grown[a].r, holes_[h].r, 8)) {
                    grown[a].r = Union(grown[a].r, holes_[h].r);
                    grown[a].old.push_back(holes_[h]);
                    holes_.erase(holes_.begin() + static_cast<long>(h));
                    merged = true;
                }
        }
    }
    struct Part {
        SDL_Rect r;
        int boundary;
    };
    std::vector<Part> compose;
    // The holes left as they were: composed again only where they must be.
    for (Hole& h : holes_) {
        const int required = needed(h.r);
        if (required < h.boundary || stale(h)) {
            h.boundary = std::min(required, h.boundary);
            compose.push_back({h.r, h.boundary});
        }
    }
    for (const Grown& g : grown) {
        int boundary = needed(g.r);
        for (const Hole& h : g.old) boundary = std::min(boundary, h.boundary);
        std::vector<SDL_Rect> fresh{g.r};
        for (const Hole& h : g.old) {
            fresh = Subtract(fresh, h.r);
            if (h.boundary != boundary || stale(h)) compose.push_back({h.r, boundary});
        }
        for (const SDL_Rect& f : fresh) compose.push_back({f, boundary});
        holes_.push_back({g.r, boundary});
    }
    if (compose.empty() || !BaseTarget(true, out)) return;
    std::vector<std::uint8_t> skip(n), over(n);
    for (const Part& p : compose) {
        for (size_t i = 0; i < n; ++i) {
            skip[i] = !(ordOf[i] >= 0 && ordOf[i] <= p.boundary);
            over[i] = !skip[i];
        }
        SDL_RenderSetClipRect(r_, &p.r);
        SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(r_, &p.r);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        DrawList(&p.r, 0, n, skip.data());
        if (baseSurf_) {
            // Drawn on the output: kept, then the output there finished again.
            KeepBase(&p.r);
            DrawList(&p.r, 0, n, over.data());
        }
    }
    SDL_RenderSetClipRect(r_, nullptr);
    BaseTarget(false, out);
}

// The base composed whole from what has stood still; false when too little does.
bool SdlRenderer::ComposeBase(SDL_Texture* out) {
    baseCmds_.clear();
    baseOrd_.clear();
    holes_.clear();
    size_t still = 0;
    for (const DrawCmd& c : cmds_) still += Stable(c) ? 1 : 0;
    // Only worth it when most of the screen stands still.
    if (still < 8 || still * 2 < cmds_.size()) return false;
    if (!EnsureBase() || !BaseTarget(true, out)) return false;
    std::vector<std::uint8_t> skip(cmds_.size());
    for (size_t i = 0; i < cmds_.size(); ++i) {
        const DrawCmd& c = cmds_[i];
        skip[i] = !Stable(c) || !baseOrd_.emplace(c.id, static_cast<int>(baseCmds_.size())).second;
        if (!skip[i]) baseCmds_.push_back({c, CommandBounds(c), true});
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
    SDL_RenderClear(r_);
    DrawBackdrop();
    DrawList(nullptr, 0, cmds_.size(), skip.data());
    KeepBase(nullptr);
    BaseTarget(false, out);
    baseBackdrop_ = backdropKey_;
    baseFrame_ = frame_;
    return !baseCmds_.empty();
}

// Draws this frame's commands the base does not hold where `region` (the
// window when null) meets its holes.
void SdlRenderer::DrawOverBase(const SDL_Rect* region) {
    const size_t n = cmds_.size();
    for (size_t h = 0; h < holes_.size(); ++h) {
        SDL_Rect r = holes_[h].r;
        if (region && !Intersect(r, *region, r)) continue;
        DrawList(&r, 0, n, baseSkip_.data() + h * n);
    }
}

bool SdlRenderer::Stable(const DrawCmd& c) const {
    auto it = changedAt_.find(c.id);
    return c.id && it != changedAt_.end() && frame_ - it->second >= kStillFrames;
}

void SdlRenderer::Draw() {
    ++frame_;
    if (newScene_) {
        newScene_ = false;
        DropUnused();
    }
    // Where the last frame's pixels are kept: the output itself, or a target texture.
    bool canKeep = keepsPixels_;
    if (!keepsPixels_ && !alwaysFull && SDL_RenderTargetSupported(r_)) {
        if (!target_ || targetW_ != w_ || targetH_ != h_) {
            target_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            std::max(1, w_), std::max(1, h_)));
            targetW_ = w_;
            targetH_ = h_;
            fullNext_ = true;
        }
        canKeep = target_ != nullptr && SDL_SetRenderTarget(r_, target_.get()) == 0;
    }
    const bool full = fullNext_ || alwaysFull || !canKeep;
    KeepListed();
    frame_watch::Step("drawing: rasterising texts, shapes and pictures");
    RasteriseAhead(full);
    frame_watch::Step("drawing: compositing (and rasterising what is new)");
    if (full) {
        // Everything under what changed may come from the base layer: the
        // screen's unchanged lower layers, composed once (a full-screen flash
        // over a still table then costs a copy and the flash).
        SDL_Texture* out = SDL_GetRenderTarget(r_);
        if (!alwaysFull && BaseLayer(out, false)) {
            DrawOverBase(nullptr);
        } else {
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
            SDL_RenderClear(r_);
            DrawBackdrop();
            DrawList(nullptr, 0, cmds_.size());
        }
        drawnShare_ = 1;
    } else {
        long long area = 0;
        const bool based = BaseLayer(SDL_GetRenderTarget(r_), true);
        for (const SDL_Rect& r : dirty_) {
            SDL_RenderSetClipRect(r_, &r);
            if (based) {
                CopyBase(&r);
                SDL_RenderSetClipRect(r_, &r);
                DrawOverBase(&r);
            } else {
                SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
                SDL_RenderFillRect(r_, &r);
                SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                DrawList(&r, 0, cmds_.size());
            }
            area += static_cast<long long>(r.w) * r.h;
        }
        const long long canvas =
            std::max(1LL, static_cast<long long>(canvasClip_.w) * canvasClip_.h);
        drawnShare_ = static_cast<float>(area) / static_cast<float>(canvas);
    }
    if (target_ && canKeep && !keepsPixels_) {
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetTextureBlendMode(target_.get(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r_, target_.get(), nullptr, nullptr);
    }
    fullNext_ = !canKeep;
    dirty_.clear();
    recipes_.clear();
    Evict();
}

// Beside a letterboxed canvas (a desktop window is wider than a phone): the
// screen's background again, much larger, blurred and dimmed, with a soft
// shadow where the canvas begins. Without a background, a dim warm gradient.
void SdlRenderer::DrawBackdrop() {
    const float cw = canvasW_ * scale_, ch = canvasH_ * scale_;
    const int x0 = static_cast<int>(std::floor(ox_)), x1 = static_cast<int>(std::ceil(ox_ + cw));
    const int y0 = static_cast<int>(std::floor(oy_)), y1 = static_cast<int>(std::ceil(oy_ + ch));
    std::vector<SDL_Rect> sides;
    if (x0 >= 1) sides.push_back({0, 0, x0, h_});
    if (x1 <= w_ - 1) sides.push_back({x1, 0, w_ - x1, h_});
    if (y0 >= 1) sides.push_back({0, 0, w_, y0});
    if (y1 <= h_ - 1) sides.push_back({0, y1, w_, h_ - y1});
    if (sides.empty()) return;
    auto gradient = [&](float ax, float ay, float bx, float by, SDL_Color from, SDL_Color to,
                        bool alongX) {
        SDL_Vertex v[4] = {{{ax, ay}, from, {0, 0}},
                           {{bx, ay}, alongX ? to : from, {0, 0}},
                           {{bx, by}, to, {0, 0}},
                           {{ax, by}, alongX ? from : to, {0, 0}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
    };
    SDL_Texture* tex = nullptr;
    if (backdrop_.set) {
        // A sixtieth of the canvas's pixels: the blur is in the scaling up.
        const bool wide = canvasW_ > canvasH_;
        const int lw = wide ? 96 : 54, lh = wide ? 54 : 96;
        Hasher hs;
        hs.Str("backdrop");
        hs.Int(lw);
        hs.Int(backdrop_.picture);
        hs.Str(backdrop_.path);
        hs.Int(backdrop_.index);
        for (const SDL_Color& c : {backdrop_.top, backdrop_.bottom, backdrop_.glow, backdrop_.tint})
            hs.Bytes(&c, sizeof c);
        const std::uint64_t key = hs.Done();
        backdropTex_ = key;
        if (!cache_.count(key)) {
            auto r = std::make_shared<Recipe>();
            r->kind = Recipe::Kind::Backdrop;
            r->w = lw;
            r->h = lh;
            r->path = backdrop_.picture ? backdrop_.path : std::string();
            r->index = backdrop_.index;
            r->baked = true;
            r->top = backdrop_.picture ? backdrop_.tint : backdrop_.top;
            r->bottom = backdrop_.bottom;
            r->glow = backdrop_.glow;
            recipes_[key] = r;
        }
        tex = Texture(key);
    }
    for (const SDL_Rect& side : sides) {
        SDL_RenderSetClipRect(r_, &side);
        if (tex) {
            // Centred on the canvas and large enough to cover the whole window.
            const float s =
                std::max(static_cast<float>(w_) / canvasW_, static_cast<float>(h_) / canvasH_) *
                1.15f;
            SDL_FRect dst{ox_ + cw / 2 - canvasW_ * s / 2, oy_ + ch / 2 - canvasH_ * s / 2,
                          canvasW_ * s, canvasH_ * s};
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(r_, tex, nullptr, &dst);
        } else {
            gradient(static_cast<float>(side.x), static_cast<float>(side.y),
                     static_cast<float>(side.x + side.w), static_cast<float>(side.y + side.h),
                     SDL_Color{30, 11, 12, 255}, SDL_Color{8, 4, 5, 255}, false);
        }
    }
    SDL_RenderSetClipRect(r_, nullptr);
    // The canvas casts a soft shadow on what lies beside it.
    const float fall = std::max(8.f, 36 * scale_);
    const SDL_Color dark{0, 0, 0, 150}, none{0, 0, 0, 0};
    if (x0 >= 1)
        gradient(x0 - fall, 0, static_cast<float>(x0), static_cast<float>(h_), none, dark, true);
    if (x1 <= w_ - 1)
        gradient(static_cast<float>(x1), 0, x1 + fall, static_cast<float>(h_), dark, none, true);
    if (y0 >= 1)
        gradient(0, y0 - fall, static_cast<float>(w_), static_cast<float>(y0), none, dark, false);
    if (y1 <= h_ - 1)
        gradient(0, static_cast<float>(y1), static_cast<float>(w_), y1 + fall, dark, none, false);
}
}  // namespace hellhand::platform::sdl
