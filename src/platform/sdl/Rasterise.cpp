#include "platform/sdl/Rasterise.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/art/PictureSets.h"
#include "platform/sdl/RendererParts.h"
#include "platform/services/Log.h"
#include "platform/text/Fonts.h"

namespace hellhand::platform::sdl {

SurfacePtr NewSurface(int w, int h) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * static_cast<size_t>(h));
    return s;
}

namespace {

// Signed distance from a pixel centre to a rounded rectangle centred in w x h.
float RoundRectDist(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// std::lround for the colour arithmetic here, without the library call: for
// v >= 0 the double sum is exact enough never to cross a whole number that
// lround would not, and below zero both give a value the callers clamp to 0.
inline long RoundHalfUp(float v) {
    return v >= 0 ? static_cast<long>(static_cast<double>(v) + 0.5) : std::lround(v);
}

SurfacePtr RasterShape(const SdlRenderer::Recipe& rc) {
    using Kind = SdlRenderer::Recipe::Kind;
    int pad = rc.kind == Kind::Shadow ? static_cast<int>(rc.blur) : 0;
    int W = rc.w + 2 * pad, H = rc.h + 2 * pad;
    if (W <= 0 || H <= 0 || W > 8192 || H > 8192) return nullptr;
    SurfacePtr s = NewSurface(W, H);
    if (!s) return nullptr;
    float cx = W / 2.f, cy = H / 2.f, hw = rc.w / 2.f, hh = rc.h / 2.f;
    float r = std::max(0.f, rc.radius);
    auto u8 = [](float f) { return static_cast<Uint32>(std::clamp(RoundHalfUp(f), 0L, 255L)); };
    // Coverage at a distance from the edge (negative inside).
    auto alphaAt = [&](float d) {
        if (rc.kind == Kind::Shadow) {
            float t = std::clamp((d + rc.blur * 0.5f) / (rc.blur * 1.5f), 0.f, 1.f);
            return 1 - t * t * (3 - 2 * t);
        }
        if (rc.kind == Kind::Outline) {
            float outer = std::clamp(0.5f - d, 0.f, 1.f);
            float inner = std::clamp(0.5f - (d + rc.outline), 0.f, 1.f);
            return outer - inner;
        }
        return r > 0.5f ? std::clamp(0.5f - d, 0.f, 1.f) : 1.f;
    };
    // Deep inside, the coverage is exactly that of the middle (1, or 0 for an
    // outline): a box where no distance needs working out. `depth` is how far
    // inside the edge that holds.
    const float depth = rc.kind == Kind::Shadow    ? rc.blur * 0.5f + 1
                        : rc.kind == Kind::Outline ? rc.outline + 1.5f
                                                   : 1.5f;
    const float boxX = hw - r - depth, boxY = hh - r - depth;
    const float inside = alphaAt(-1e6f);
    // The row's span inside the box (empty when x0 > x1), the same for every row that has one.
    int spanX0 = W, spanX1 = -1;
    if (boxX > 0 && boxY > 0) {
        spanX0 = static_cast<int>(std::ceil(cx - boxX - 0.5f));
        spanX1 = static_cast<int>(std::floor(cx + boxX - 0.5f));
        while (spanX0 <= spanX1 && std::fabs(spanX0 + 0.5f - cx) > boxX) ++spanX0;
        while (spanX1 >= spanX0 && std::fabs(spanX1 + 0.5f - cx) > boxX) --spanX1;
    }
    // The coverage of a row, pixel by pixel. The shape is symmetric: pixel x
    // and W - 1 - x (and rows y and H - 1 - y) lie at exactly the same
    // distances from the centre (half-integers less a half-integer), so half
    // a row is worked out and mirrored, and a row below the middle takes the
    // one above it. Rows inside the box differ only in how far they are from
    // the top and bottom edges, which the pixels beside the box do not feel
    // once that is more than their own distance from the side edges: those
    // rows share one coverage row.
    // Only the rows above and below the box are kept (a few corner radii high).
    std::vector<float> shared, rowsAbove;
    std::vector<int> slotOf(static_cast<size_t>((H + 1) / 2), -1);
    const float sideQ = hw - r, endQ = hh - r;
    auto coverRow = [&](int y, float* out) {
        const float py = y + 0.5f;
        const bool boxed = boxX > 0 && boxY > 0 && std::fabs(py - cy) <= boxY;
        const int x0 = boxed ? spanX0 : W, x1 = boxed ? spanX1 : -1;
        for (int x = 0; x < (W + 1) / 2; ++x) {
            const float a = x >= x0 && x <= x1
                                ? inside
                                : alphaAt(RoundRectDist(x + 0.5f, py, cx, cy, hw, hh, r));
            out[x] = a;
            out[W - 1 - x] = a;
        }
        if (x0 <= x1) std::fill(out + x0, out + x1 + 1, inside);
    };
    // The nearest pixel beside the box: no pixel beside it is closer to a side edge.
    float sideMin = 1e30f;
    if (spanX0 <= spanX1) {
        if (spanX0 > 0) sideMin = std::min(sideMin, std::fabs(spanX0 - 1 + 0.5f - cx) - sideQ);
        if (spanX1 < W - 1) sideMin = std::min(sideMin, std::fabs(spanX1 + 1 + 0.5f - cx) - sideQ);
    }
    std::vector<Uint32> line(static_cast<size_t>(W));
    for (int y = 0; y < H; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        const int mirror = y < (H + 1) / 2 ? y : H - 1 - y;
        const float py = y + 0.5f;
        const float qy = std::fabs(py - cy) - endQ;
        const bool boxed = boxX > 0 && boxY > 0 && std::fabs(py - cy) <= boxY;
        const float* cover;
        if (boxed && qy <= 0 && qy <= sideMin) {
            if (shared.empty()) {
                shared.resize(static_cast<size_t>(W));
                coverRow(y, shared.data());
            }
            cover = shared.data();
        } else {
            int& slot = slotOf[static_cast<size_t>(mirror)];
            if (slot < 0) {  // the row above the middle comes first
                slot = static_cast<int>(rowsAbove.size() / static_cast<size_t>(W));
                rowsAbove.resize(rowsAbove.size() + static_cast<size_t>(W));
                coverRow(y, rowsAbove.data() + static_cast<size_t>(slot) * static_cast<size_t>(W));
            }
            cover = rowsAbove.data() + static_cast<size_t>(slot) * static_cast<size_t>(W);
        }
        float v = H > 1 ? static_cast<float>(y) / static_cast<float>(H - 1) : 0;
        float cr = 0, cg = 0, cb = 0, ca = 0;
        if (rc.baked) {
            cr = rc.top.r + (rc.bottom.r - rc.top.r) * v,
            cg = rc.top.g + (rc.bottom.g - rc.top.g) * v,
            cb = rc.top.b + (rc.bottom.b - rc.top.b) * v,
            ca = rc.top.a + (rc.bottom.a - rc.top.a) * v;
        }
        if (!rc.baked) {
            for (int x = 0; x < W; ++x)
                row[x] = (static_cast<Uint32>(RoundHalfUp(cover[x] * 255)) << 24) | 0x00FFFFFFu;
            continue;
        }
        const Uint32 rgb = (u8(cr) << 16) | (u8(cg) << 8) | u8(cb);
        for (int x = 0; x < W; ++x) line[static_cast<size_t>(x)] = rgb;
        if (rc.glow.a) {
            // Falls off with the distance from a point just below the bottom
            // edge: nothing above half the height, and within a row less
            // towards the sides (so from the middle out until it is nothing).
            const float dy = (H * 1.05f - y) / (H * 0.55f);
            for (int x = W / 2; x < W; ++x) {
                float dx = (x + 0.5f - W / 2.f) / (W * 0.8f);
                float k = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                if (k <= 0) break;
                k = k * k * (rc.glow.a / 255.f);
                float pr = cr, pg = cg, pb = cb;
                pr += (rc.glow.r - pr) * k;
                pg += (rc.glow.g - pg) * k;
                pb += (rc.glow.b - pb) * k;
                const Uint32 lit = (u8(pr) << 16) | (u8(pg) << 8) | u8(pb);
                line[static_cast<size_t>(x)] = lit;
                line[static_cast<size_t>(W - 1 - x)] = lit;
            }
        }
        // Inside the box every pixel has the same coverage: one alpha for the span.
        const int in0 = boxed ? spanX0 : W, in1 = boxed ? spanX1 : -1;
        const Uint32 inAlpha = u8(inside * ca) << 24;
        for (int x = 0; x < W; ++x) {
            if (x == in0 && in0 <= in1) {
                if (!rc.glow.a)
                    std::fill(row + in0, row + in1 + 1, inAlpha | rgb);
                else
                    for (int k = in0; k <= in1; ++k)
                        row[k] = inAlpha | line[static_cast<size_t>(k)];
                x = in1;
                continue;
            }
            row[x] = (u8(cover[x] * ca) << 24) | line[static_cast<size_t>(x)];
        }
    }
    return s;
}

// Straight-alpha "over" of a glyph surface onto the target.
void Composite(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alpha,
               const SDL_Color* force) {
    SurfacePtr converted;
    SDL_Surface* conv = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0));
        conv = converted.get();
    }
    if (!conv) return;
    for (int y = 0; y < conv->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) +
                                                     static_cast<size_t>(y) *
                                                         static_cast<size_t>(conv->pitch));
        auto* drow =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                      static_cast<size_t>(ty) * static_cast<size_t>(dst->pitch));
        for (int x = 0; x < conv->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 sp = srow[x];
            float sa = ((sp >> 24) & 0xFF) / 255.f * alpha;
            if (sa <= 0) continue;
            float sr = force ? force->r : ((sp >> 16) & 0xFF),
                  sg = force ? force->g : ((sp >> 8) & 0xFF), sb = force ? force->b : (sp & 0xFF);
            Uint32 dp = drow[tx];
            float da = ((dp >> 24) & 0xFF) / 255.f;
            float oa = sa + da * (1 - sa);
            auto ch = [&](float s, float d) { return (s * sa + d * da * (1 - sa)) / oa; };
            float orr = ch(sr, (dp >> 16) & 0xFF), og = ch(sg, (dp >> 8) & 0xFF),
                  ob = ch(sb, dp & 0xFF);
            drow[tx] = (static_cast<Uint32>(std::lround(oa * 255)) << 24) |
                       (static_cast<Uint32>(std::lround(orr)) << 16) |
                       (static_cast<Uint32>(std::lround(og)) << 8) |
                       static_cast<Uint32>(std::lround(ob));
        }
    }
}

SurfacePtr RasterText(const SdlRenderer::Recipe& rc) {
    if (rc.w <= 0 || rc.h <= 0 || rc.w > 8192 || rc.h > 8192)
        return nullptr;  // nothing sensible to draw
    int innerW = rc.w - 2 * rc.margin, innerH = rc.h - 2 * rc.margin;
    std::vector<TextLine> lines;
    float factor = 1;
    bool fits = true;
    for (int attempt = 0; attempt < 24; ++attempt) {
        bool broke = false;
        lines = LayOutText(rc.runs, rc.px, factor, innerW, rc.wrap, rc.lineSpacing, &broke);
        if (!rc.bestFit) break;
        int total = 0, widest = 0;
        for (auto& l : lines) {
            total += l.height;
            widest = std::max(widest, l.width);
        }
        fits = total <= innerH && widest <= innerW && !broke;  // shrinking beats breaking a word
        float smallest = rc.runs.empty() ? 10 : rc.runs.front().size;
        for (auto& r : rc.runs) smallest = std::min(smallest, r.size);
        if (fits || smallest * factor * 0.92f < rc.minSize) break;
        factor *= 0.92f;
    }
    // At its smallest size a text that still does not fit ends with an
    // ellipsis rather than shrinking past what a player can read.
    if (rc.bestFit && !fits) EllipsizeLines(lines, innerW, innerH);
    SurfacePtr s = NewSurface(rc.w, rc.h);
    if (!s) return nullptr;
    int total = 0;
    for (auto& l : lines) total += l.height;
    int y;
    switch (rc.align) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            y = rc.margin;
            break;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight:
            y = rc.margin + innerH - total;
            break;
        default:
            y = rc.margin + (innerH - total) / 2;
            break;
    }
    int col = static_cast<int>(rc.align) % 3;  // 0 left, 1 centre, 2 right
    for (auto& l : lines) {
        int x = rc.margin + (col == 0 ? 0 : col == 1 ? (innerW - l.width) / 2 : innerW - l.width);
        for (auto& p : l.pieces) {
            if (!p.text.empty()) {
                SurfacePtr g(TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color));
                if (g) {
                    int gy = y + l.ascent - TTF_FontAscent(p.font);
                    if (rc.shadow) {
                        SDL_Color black{0, 0, 0, 255};
                        int off = std::max(1, TTF_FontHeight(p.font) / 18);
                        Composite(s.get(), g.get(), x + off / 2, gy + off, 0.7f * p.alpha, &black);
                    }
                    Composite(s.get(), g.get(), x, gy, p.alpha, nullptr);
                }
            }
            x += p.w;
        }
        y += l.height;
    }
    return s;
}

}  // namespace

// The pixels of a recipe, on any thread but for texts (SDL_ttf is not
// thread-safe; the art's few glyphs take a lock of their own).
SurfacePtr Rasterise(const SdlRenderer::Recipe& rc) {
    using Kind = SdlRenderer::Recipe::Kind;
    switch (rc.kind) {
        case Kind::Picture:
            if (rc.w <= art::kMaxPictureSide && rc.h <= art::kMaxPictureSide)
                return art::DrawPicture(rc.path, rc.index, rc.w, rc.h);
            return nullptr;
        case Kind::Text:
            return RasterText(rc);
        case Kind::Backdrop: {
            SurfacePtr surf;
            if (!rc.path.empty()) {
                surf = art::DrawPicture(rc.path, rc.index, rc.w, rc.h);
            } else {
                SdlRenderer::Recipe shape = rc;
                shape.kind = Kind::Fill;
                surf = RasterShape(shape);
            }
            if (surf && surf->format->format == SDL_PIXELFORMAT_ARGB8888) {
                // A tinted picture keeps its tint (the duel dims its art).
                const float tint =
                    rc.path.empty() ? 1.f : (rc.top.r + rc.top.g + rc.top.b) / (3 * 255.f);
                BlurAndDim(surf.get(), 2, 0.6f * tint);
            }
            return surf;
        }
        default:
            return RasterShape(rc);
    }
}

// Two passes of a box blur over a small ARGB surface, dimmed: the backdrop's look.
void BlurAndDim(SDL_Surface* s, int radius, float dim) {
    const int w = s->w, h = s->h;
    std::vector<float> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 3), tmp(px.size());
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                            static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                px[(static_cast<size_t>(y) * w + x) * 3 + c] =
                    static_cast<float>((row[x] >> (16 - 8 * c)) & 0xFF);
    }
    auto pass = [&](std::vector<float>& from, std::vector<float>& to, bool horizontal) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    float sum = 0;
                    for (int k = -radius; k <= radius; ++k) {
                        int xx = horizontal ? std::clamp(x + k, 0, w - 1) : x,
                            yy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                        sum += from[(static_cast<size_t>(yy) * w + xx) * 3 + c];
                    }
                    to[(static_cast<size_t>(y) * w + x) * 3 + c] =
                        sum / static_cast<float>(2 * radius + 1);
                }
    };
    for (int i = 0; i < 2; ++i) {
        pass(px, tmp, true);
        pass(tmp, px, false);
    }
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        for (int x = 0; x < w; ++x) {
            Uint32 out = 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                out |=
                    static_cast<Uint32>(std::clamp(
                        std::lround(px[(static_cast<size_t>(y) * w + x) * 3 + c] * dim), 0L, 255L))
                    << (16 - 8 * c);
            row[x] = out;
        }
    }
}

}  // namespace hellhand::platform::sdl
