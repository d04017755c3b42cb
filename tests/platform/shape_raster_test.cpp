// The shapes the renderer rasterises (fills, outlines, shadows and glows)
// come out pixel for pixel as the plain per-pixel drawing below makes them:
// the renderer's own works out only what the shape's symmetry leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/sdl/Rasterise.h"

using namespace hellhand::platform;
using namespace hellhand::platform::sdl;

namespace {

// Each pixel from its distance to the edge, as the shapes were first drawn.
// Signed distance from a pixel centre to a rounded rectangle centred in w x h.
float RoundRectDist(float px, float py, float cx, float cy, float hw, float hh, float r) {
    // On each axis, the distance past the core rectangle that is left when the corner radius is
    // taken off the half size. It is negative inside that core.
    float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    // The square root handles points beyond the core, the min term those within it. For a 100 x 50
    // box with radius 10, the centre has qx -40 and qy -15, so the result is 0 - 15 - 10 = -25: 25
    // pixels to the nearest edge.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

// Draws a recipe the slow way, as the expected image for Rasterise. Each row gets its colour
// first, then each pixel its coverage from alphaAt. Returns null for an empty or oversized
// surface, or when none can be made.
SurfacePtr ReferenceShape(const SdlRenderer::Recipe& rc) {
    using Kind = SdlRenderer::Recipe::Kind;
    // A shadow spreads beyond its shape, so its surface grows by the blur on every side: 700 x 420
    // with blur 50 becomes 800 x 520.
    int pad = rc.kind == Kind::Shadow ? static_cast<int>(rc.blur) : 0;
    int W = rc.w + 2 * pad, H = rc.h + 2 * pad;
    if (W <= 0 || H <= 0 || W > 8192 || H > 8192) return nullptr;
    SurfacePtr s = NewSurface(W, H);
    if (!s) return nullptr;
    float cx = W / 2.f, cy = H / 2.f, hw = rc.w / 2.f, hh = rc.h / 2.f;
    float r = std::max(0.f, rc.radius);
    // Rounds before clamping. The bounds are long because std::clamp needs all its arguments to
    // have the type lround returns.
    auto u8 = [](float f) { return static_cast<Uint32>(std::clamp(std::lround(f), 0L, 255L)); };
    // Coverage at a distance from the edge (negative inside).
    auto alphaAt = [&](float d) {
        if (rc.kind == Kind::Shadow) {
            // Runs from 0 at half a blur inside the edge to 1 at a full blur outside, where the
            // padding ends. On the edge itself t is 1/3, which the smooth curve below turns into a
            // coverage of 20/27, about 0.74.
            float t = std::clamp((d + rc.blur * 0.5f) / (rc.blur * 1.5f), 0.f, 1.f);
            return 1 - t * t * (3 - 2 * t);
        }
        if (rc.kind == Kind::Outline) {
            // An outline is the shape's coverage minus that of the same shape moved inwards by the
            // outline's width. With width 4, d = -2 gives 1 - 0 = 1, and d = -6 gives 1 - 1 = 0.
            float outer = std::clamp(0.5f - d, 0.f, 1.f);
            float inner = std::clamp(0.5f - (d + rc.outline), 0.f, 1.f);
            return outer - inner;
        }
        // A sharp fill needs no edge ramp: its surface is exactly the size of the shape, so every
        // pixel belongs to it.
        return r > 0.5f ? std::clamp(0.5f - d, 0.f, 1.f) : 1.f;
    };
    // Deep inside, the coverage is exactly that of the middle (1, or 0 for an
    // outline): a box where no distance needs working out. `depth` is how far
    // inside the edge that holds.
    const float depth = rc.kind == Kind::Shadow    ? rc.blur * 0.5f + 1
                        : rc.kind == Kind::Outline ? rc.outline + 1.5f
                                                   : 1.5f;
    // Half sizes of the inner box. Taking off the radius as well keeps the rounded corners out of
    // it. The 701 x 400 panel with radius 32 gets 317 and 166.5, while the 121 pixel circle gets
    // -1.5, which means no box at all.
    const float boxX = hw - r - depth, boxY = hh - r - depth;
    const float inside = alphaAt(-1e6f);
    for (int y = 0; y < H; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        // Goes from 0 on the first row to 1 on the last, padding included. A single row would
        // divide by zero, so it takes the top colour.
        float v = H > 1 ? static_cast<float>(y) / static_cast<float>(H - 1) : 0;
        float cr = 0, cg = 0, cb = 0, ca = 0;
        if (rc.baked) {
            cr = rc.top.r + (rc.bottom.r - rc.top.r) * v,
            cg = rc.top.g + (rc.bottom.g - rc.top.g) * v,
            cb = rc.top.b + (rc.bottom.b - rc.top.b) * v,
            ca = rc.top.a + (rc.bottom.a - rc.top.a) * v;
        }
        auto pixel = [&](int x, float a) -> Uint32 {
            // An unbaked shape is a white mask: only its coverage is stored, and the recipe's
            // colours play no part.
            if (!rc.baked) return (static_cast<Uint32>(std::lround(a * 255)) << 24) | 0x00FFFFFFu;
            float pr = cr, pg = cg, pb = cb;
            if (rc.glow.a) {
                // Falls off with the distance from a point just below the bottom edge.
                float dx = (x + 0.5f - W / 2.f) / (W * 0.8f), dy = (H * 1.05f - y) / (H * 0.55f);
                // The strength is 1 at the glow's centre and 0 on an ellipse around it. For a
                // height of 961 the centre lies at y = 1009.05 and the reach is 528.55, so the
                // glow ends at half height, y = 480.5.
                float k = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                k = k * k * (rc.glow.a / 255.f);
                pr += (rc.glow.r - pr) * k;
                pg += (rc.glow.g - pg) * k;
                pb += (rc.glow.b - pb) * k;
            }
            // The colour is not multiplied by alpha. A baked pixel with no coverage therefore
            // still carries its row's colour, and the comparison in the test includes it.
            return (u8(a * ca) << 24) | (u8(pr) << 16) | (u8(pg) << 8) | u8(pb);
        };
        // These starting values are an empty span: x never reaches W, so a row outside the box
        // takes the distance path throughout.
        int x0 = W, x1 = -1;  // the row's span inside the box
        if (boxX > 0 && boxY > 0 && std::fabs(y + 0.5f - cy) <= boxY) {
            // Solves for the first and last pixel centres within boxX of the middle. The 701 wide
            // panel gets 33 to 667. The loops below then pull in an end that float rounding has
            // put just outside.
            x0 = static_cast<int>(std::ceil(cx - boxX - 0.5f));
            x1 = static_cast<int>(std::floor(cx + boxX - 0.5f));
            while (x0 <= x1 && std::fabs(x0 + 0.5f - cx) > boxX) ++x0;
            while (x1 >= x0 && std::fabs(x1 + 0.5f - cx) > boxX) --x1;
        }
        for (int x = 0; x < W; ++x) {
            if (x == x0 && x0 <= x1) {
                // Without a glow the colour is the same along the row, so one pixel serves for the
                // whole span. A glow changes with x and needs each pixel worked out.
                if (!rc.baked || !rc.glow.a) {
                    const Uint32 p = pixel(x, inside);
                    if (p != 0) std::fill(row + x0, row + x1 + 1, p);  // the surface starts cleared
                } else {
                    for (int k = x0; k <= x1; ++k) row[k] = pixel(k, inside);
                }
                // The loop's own increment then moves on to the first pixel after the span.
                x = x1;
                continue;
            }
            float d = RoundRectDist(x + 0.5f, y + 0.5f, cx, cy, hw, hh, r);
            row[x] = pixel(x, alphaAt(d));
        }
    }
    return s;
}

struct ShapeCase {
    const char* what;
    SdlRenderer::Recipe::Kind kind;
    int w, h;
    float radius, outline, blur;
    bool baked;
    SDL_Color top, bottom, glow;
};

// Runs each recipe through both drawings and asks for equal 32-bit pixels, with no tolerance. A
// change to the arithmetic on either side must therefore round in the same way as the other.
TEST(ShapeRaster, EveryPixelAsDrawnOneByOne) {
    using K = SdlRenderer::Recipe::Kind;
    const SDL_Color red{200, 30, 40, 255}, dim{20, 10, 12, 230}, wash{0, 0, 0, 140},
        gold{240, 210, 120, 255}, none{0, 0, 0, 0}, ember{255, 120, 40, 200};
    const ShapeCase cases[] = {
        {"sharp gradient wash", K::Fill, 1080, 1920, 0, 0, 0, true, wash, dim, none},
        {"backdrop with a glow", K::Fill, 540, 961, 0, 0, 0, true, dim, red, ember},
        {"rounded panel", K::Fill, 701, 400, 32, 0, 0, true, red, red, none},
        {"circle", K::Fill, 121, 121, 60.5f, 0, 0, true, gold, gold, none},
        {"pill taller than wide", K::Fill, 40, 300, 20, 0, 0, true, red, dim, none},
        {"rounded panel with a glow", K::Fill, 300, 180, 24, 0, 0, true, dim, dim, ember},
        {"outline", K::Outline, 640, 220, 28, 4, 0, true, gold, gold, none},
        {"thick outline of a circle", K::Outline, 90, 90, 45, 12, 0, true, gold, gold, none},
        {"sharp outline", K::Outline, 333, 77, 0, 2, 0, true, red, red, none},
        {"shadow", K::Shadow, 700, 420, 40, 0, 50, true, wash, wash, none},
        {"small soft glow", K::Shadow, 31, 17, 6, 0, 9, true, ember, ember, none},
        {"white mask", K::Fill, 257, 129, 30, 0, 0, false, red, red, none},
        {"one pixel", K::Fill, 1, 1, 0.5f, 0, 0, true, red, red, none},
        {"a sliver", K::Fill, 2, 3, 1, 0, 0, true, red, gold, none},
        {"radius larger than the box", K::Fill, 50, 20, 80, 0, 0, true, red, red, none},
    };
    for (const ShapeCase& c : cases) {
        SdlRenderer::Recipe rc;
        rc.kind = c.kind;
        rc.w = c.w;
        rc.h = c.h;
        // Caps the radius at half the shorter side, since a larger one would make the core
        // rectangle negative. The 50 x 20 case asks for 80 and gets 10.
        rc.radius = std::min(c.radius, std::min(c.w, c.h) / 2.f);
        rc.outline = c.outline;
        rc.blur = c.blur;
        rc.baked = c.baked;
        rc.top = c.top;
        rc.bottom = c.bottom;
        rc.glow = c.glow;
        SurfacePtr want = ReferenceShape(rc), got = Rasterise(rc);
        ASSERT_TRUE(want && got) << c.what;
        ASSERT_EQ(want->w, got->w) << c.what;
        ASSERT_EQ(want->h, got->h) << c.what;
        for (int y = 0; y < want->h; ++y) {
            // The pitch is in bytes and may include padding, so each surface steps by its own
            // pitch, divided by the 4 bytes of a pixel.
            const auto* a = static_cast<const Uint32*>(want->pixels) + y * want->pitch / 4;
            const auto* b = static_cast<const Uint32*>(got->pixels) + y * got->pitch / 4;
            for (int x = 0; x < want->w; ++x)
                ASSERT_EQ(a[x], b[x]) << c.what << ": pixel " << x << ", " << y;
        }
    }
}

}  // namespace
