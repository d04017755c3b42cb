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

bool SdlRenderer::DrawTurned(const DrawCmd& c) {
    float minX = c.p[0].x, maxX = c.p[0].x, minY = c.p[0].y, maxY = c.p[0].y;
    for (const auto& p : c.p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    const int W = static_cast<int>(std::ceil(maxX)) - x0,
              H = static_cast<int>(std::ceil(maxY)) - y0;
    auto q = [](float v) { return std::round(v * 8) / 8; };
    const float ox = q(c.p[3].x - x0), oy = q(c.p[3].y - y0);
    const float ux = q(c.p[2].x - c.p[3].x), uy = q(c.p[2].y - c.p[3].y);
    const float vx = q(c.p[0].x - c.p[3].x), vy = q(c.p[0].y - c.p[3].y);
    Hasher hs;
    hs.Str("turned");
    hs.Int(static_cast<long long>(c.texKey));
    for (float v : {ox, oy, ux, uy, vx, vy}) hs.Int(std::lround(v * 8));
    const std::uint64_t key = hs.Done();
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
    SDL_Rect dst{x0, y0, W, H};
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

void SdlRenderer::DrawList(const SDL_Rect* region, size_t from, size_t to) {
    bool clipOn = false;
    SDL_Rect curClip{};
    to = std::min(to, cmds_.size());
    for (size_t i = from; i < to; ++i) {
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

// Copies the base layer to the output when it holds this frame's first
// commands, composing it anew when most of the list stands still; returns
// how many commands it holds (0: none, draw from the start).
size_t SdlRenderer::BaseLayer(SDL_Texture* out) {
    const size_t still = stillPrefix_;
    bool valid = base_ && baseW_ == w_ && baseH_ == h_ && baseCmds_.size() <= cmds_.size() &&
                 !baseCmds_.empty() && baseBackdrop_ == backdropKey_ &&
                 std::equal(baseCmds_.begin(), baseCmds_.end(), cmds_.begin());
    if (!valid) {
        // Only worth it when most of the screen lies under what moves.
        if (still < 8 || still * 2 < cmds_.size() || !SDL_RenderTargetSupported(r_)) return 0;
        if (!base_ || baseW_ != w_ || baseH_ != h_) {
            base_.reset(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          std::max(1, w_), std::max(1, h_)));
            baseW_ = w_;
            baseH_ = h_;
        }
        if (!base_ || SDL_SetRenderTarget(r_, base_.get()) != 0) return 0;
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
        SDL_RenderClear(r_);
        DrawBackdrop();
        DrawList(nullptr, 0, still);
        baseCmds_.assign(cmds_.begin(), cmds_.begin() + static_cast<long>(still));
        baseBackdrop_ = backdropKey_;
        SDL_SetRenderTarget(r_, out);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetTextureBlendMode(base_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r_, base_.get(), nullptr, nullptr);
    return baseCmds_.size();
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
    frame_watch::Step("drawing: rasterising texts, shapes and pictures");
    RasteriseAhead(full);
    frame_watch::Step("drawing: compositing (and rasterising what is new)");
    if (full) {
        // Everything under what changed may come from the base layer: the
        // screen's unchanged lower layers, composed once (a full-screen flash
        // over a still table then costs a copy and the flash).
        SDL_Texture* out = SDL_GetRenderTarget(r_);
        const size_t from = alwaysFull ? 0 : BaseLayer(out);
        if (from == 0) {
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
            SDL_RenderClear(r_);
            DrawBackdrop();
        }
        DrawList(nullptr, from, cmds_.size());
        drawnShare_ = 1;
    } else {
        long long area = 0;
        for (const SDL_Rect& r : dirty_) {
            SDL_RenderSetClipRect(r_, &r);
            SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(r_, &r);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
            DrawList(&r, 0, cmds_.size());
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
