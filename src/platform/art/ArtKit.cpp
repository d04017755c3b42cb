/*
 * Supplies shared building blocks for drawn pictures: metal and gem colours, outlines for gems,
 * hearts and horns, and helpers that paint shadows, outlines, gems and sparkles. The path
 * functions only build geometry, while the painting helpers put it on the Raster they are given.
 * Sizes are in the Raster's drawing coordinates, and effects are layered by call order, later ones
 * over earlier ones.
 */
#include "platform/art/ArtKit.h"

#include <cmath>

namespace hellhand::platform::art {

Metal GetMetal(MetalKind k) {
    switch (k) {
        case MetalKind::Gold:
            return {Hex(0x4a3412), Hex(0xb08a3a), Hex(0xf3d98f), Hex(0xfff4d0)};
        case MetalKind::Silver:
            return {Hex(0x2e3236), Hex(0x8e9499), Hex(0xd9dde0), Hex(0xffffff)};
        case MetalKind::Bronze:
            return {Hex(0x3a200f), Hex(0x9a5a2c), Hex(0xd99a62), Hex(0xffe0c0)};
        case MetalKind::Iron:
            return {Hex(0x141414), Hex(0x4a4745), Hex(0x8c8680), Hex(0xd8d0c8)};
        case MetalKind::Obsidian:
            return {Hex(0x050405), Hex(0x241c22), Hex(0x5a4658), Hex(0xc0a0c0)};
        case MetalKind::Blood:
            return {Hex(0x2a0508), Hex(0x7a1420), Hex(0xc8404a), Hex(0xffb0a0)};
    }
    // Reached only by a value outside the enumerators; Gold has its own case, so the call does not
    // recurse further.
    return GetMetal(MetalKind::Gold);
}

Paint MetalPaint(const Metal& m, float x0, float y0, float x1, float y1) {
    // Linear sets the two end points; its two colours are then replaced by four stops. Ending on
    // mid after the dark band makes the far edge look lit again, as on a rounded bar.
    Paint p = Paint::Linear({x0, y0}, {x1, y1}, m.light, m.dark);
    p.colors = {m.light, m.mid, m.dark, m.mid};
    p.stops = {0.0f, 0.35f, 0.7f, 1.0f};
    p.count = 4;
    return p;
}

GemColor GetGem(int index) {
    static const GemColor gems[kGemCount] = {
        {Hex(0x3a0208), Hex(0xb0101e), Hex(0xff6a70)},  // ruby
        {Hex(0x02240f), Hex(0x128a3c), Hex(0x7cf0a0)},  // emerald
        {Hex(0x040c36), Hex(0x1c3cc0), Hex(0x86b4ff)},  // sapphire
        {Hex(0x1e0630), Hex(0x7a2ab0), Hex(0xd49cff)},  // amethyst
        {Hex(0x3a1a02), Hex(0xd8781a), Hex(0xffd080)},  // topaz
        {Hex(0x050405), Hex(0x2a2028), Hex(0x9a7a90)},  // onyx
        {Hex(0x2a0210), Hex(0x8a1040), Hex(0xf070a0)},  // garnet
        {Hex(0x022a2e), Hex(0x1aa0a8), Hex(0x9af6f0)},  // aquamarine
        {Hex(0x3a3026), Hex(0xcfc2a8), Hex(0xffffff)},  // moonstone
        {Hex(0x2e2a02), Hex(0xc8b412), Hex(0xfff890)},  // citrine
    };
    // Wraps any index into the table. In C++ the remainder of a negative number is negative, so -1
    // stays -1, and adding the count turns it into the last entry.
    const int i = ((index % kGemCount) + kGemCount) % kGemCount;
    return gems[i];
}

// Each cut is built around the origin at about unit size, so s is roughly the gem's full height
// and (cx, cy) its middle.
Path GemPath(GemCut cut, float cx, float cy, float s, float rotation) {
    Path p;
    switch (cut) {
        case GemCut::Round:
            p.Circle(0, 0, 0.5f);
            break;
        case GemCut::Oval:
            p.Ellipse(0, 0, 0.38f, 0.5f);
            break;
        case GemCut::Cushion:
            p.RoundRect(-0.45f, -0.45f, 0.9f, 0.9f, 0.18f);
            break;
        case GemCut::Marquise:
            p.MoveTo(0, -0.55f).QuadTo(0.42f, 0, 0, 0.55f).QuadTo(-0.42f, 0, 0, -0.55f).Close();
            break;
        case GemCut::Pear:
            p.MoveTo(0, -0.55f).CubicTo(0.15f, -0.3f, 0.42f, -0.05f, 0.42f, 0.18f);
            p.CubicTo(0.42f, 0.42f, 0.22f, 0.52f, 0, 0.52f)
                .CubicTo(-0.22f, 0.52f, -0.42f, 0.42f, -0.42f, 0.18f);
            p.CubicTo(-0.42f, -0.05f, -0.15f, -0.3f, 0, -0.55f).Close();
            break;
        case GemCut::Hexagon:
            p.Star(0, 0, 0.5f, 0.5f, 6, 0.5236f);
            break;
        case GemCut::Heart:
            p.Append(HeartPath(0, 0, 1.0f));
            break;
        case GemCut::Trillion:
            p.MoveTo(0, -0.52f)
                .QuadTo(0.18f, -0.05f, 0.5f, 0.4f)
                .QuadTo(0, 0.5f, -0.5f, 0.4f)
                .QuadTo(-0.18f, -0.05f, 0, -0.52f)
                .Close();
            break;
    }
    // Scaling and turning have to act before the move; otherwise the gem would swing around the
    // origin instead of its own centre.
    return p.Transformed(Affine::Translate(cx, cy) * Affine::RotateRadians(rotation) *
                         Affine::Scale(s, s));
}

// Paints from back to front: rim, body, facets, shade, highlight. The offsets are fractions of s
// and do not turn with rotation, so the light stays at the upper left for a turned gem.
void DrawGem(Raster& c, float cx, float cy, float s, GemCut cut, const GemColor& g,
             float rotation) {
    const Path outer = GemPath(cut, cx, cy, s, rotation);
    // Dark rim, then the body lit from the upper left.
    c.Fill(GemPath(cut, cx, cy, s * 1.12f, rotation), Paint::Solid(WithAlpha(pal::kInk, 0.9f)));
    Paint body = Paint::Radial({cx - s * 0.18f, cy - s * 0.22f}, s * 0.75f, g.light, g.deep);
    // Three stops are in use; the fourth entry repeats the third.
    body.colors = {g.light, g.mid, g.deep, g.deep};
    body.stops = {0.0f, 0.45f, 1.0f, 1.0f};
    body.count = 3;
    c.Fill(outer, body);
    // Facets: a table and spokes to the rim.
    c.PushClip(outer);
    const Path table = GemPath(cut, cx - s * 0.04f, cy - s * 0.05f, s * 0.52f, rotation);
    c.Fill(table, Paint::Linear({cx - s * 0.3f, cy - s * 0.3f}, {cx + s * 0.3f, cy + s * 0.3f},
                                WithAlpha(g.light, 0.75f), WithAlpha(g.mid, 0.2f)));
    Path spokes;
    for (int i = 0; i < 8; ++i) {
        // Steps of 0.7854 radians are 45 degrees, so eight spokes go once round.
        const float a = rotation + static_cast<float>(i) * 0.7854f + 0.39f;
        spokes.MoveTo(cx + std::cos(a) * s * 0.22f, cy + std::sin(a) * s * 0.22f)
            .LineTo(cx + std::cos(a) * s * 0.8f, cy + std::sin(a) * s * 0.8f);
    }
    c.Stroke(spokes, s * 0.025f, Paint::Solid(WithAlpha(g.deep, 0.45f)));
    c.Stroke(table, s * 0.03f, Paint::Solid(WithAlpha(g.light, 0.5f)));
    // Lower-right shade.
    c.Fill(outer, Paint::Linear({cx - s * 0.1f, cy - s * 0.1f}, {cx + s * 0.5f, cy + s * 0.5f},
                                WithAlpha(g.deep, 0), WithAlpha(g.deep, 0.6f)));
    c.PopClip();
    // Drawn after PopClip, so the glow may spill over the edge: on a round gem it reaches about
    // 0.54 s from the centre.
    c.Glow(cx - s * 0.16f, cy - s * 0.2f, s * 0.28f, WithAlpha(Hex(0xffffff), 0.8f));
    Sparkle(c, cx - s * 0.17f, cy - s * 0.21f, s * 0.2f, Hex(0xffffff));
}

// At size 1 the lower tip is at y = 0.46 and the notch at y = -0.26. The right half mirrors the
// left, so keep their control points paired.
Path HeartPath(float cx, float cy, float size, float rotation) {
    Path p;
    p.MoveTo(0, 0.46f).CubicTo(-0.12f, 0.3f, -0.5f, 0.1f, -0.5f, -0.15f);
    p.CubicTo(-0.5f, -0.42f, -0.17f, -0.52f, 0, -0.26f)
        .CubicTo(0.17f, -0.52f, 0.5f, -0.42f, 0.5f, -0.15f);
    p.CubicTo(0.5f, 0.1f, 0.12f, 0.3f, 0, 0.46f).Close();
    return p.Transformed(Affine::Translate(cx, cy) * Affine::RotateRadians(rotation) *
                         Affine::Scale(size, size));
}

void Shadow(Raster& c, const Path& p, float dx, float dy, float soft, float alpha) {
    // Save and Restore keep the offset from moving whatever is drawn next.
    c.Save();
    c.Transform(Affine::Translate(dx, dy));
    c.FillSoft(p, Paint::Solid(WithAlpha(Hex(0x000000), alpha)), soft);
    c.Restore();
}

void FillOutlined(Raster& c, const Path& p, const Paint& fill, float outline, Color ink) {
    // The stroke goes first so that the fill covers the part of it inside the shape; with an
    // opaque fill only the outer part stays visible.
    c.Stroke(p, outline, Paint::Solid(ink));
    c.Fill(p, fill);
}

// Two curves run from a base of width w to a point at the tip. A positive bend pushes the middle
// along the normal (nx, ny), a negative one the other way.
Path HornPath(float bx, float by, float tx, float ty, float w, float bend) {
    const float dx = tx - bx, dy = ty - by;
    const float len = std::hypot(dx, dy);
    // A zero length would divide by zero, so the normal becomes zero and the path collapses to a
    // point.
    const float nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
    // From (0, 0) to (0, -100) the normal is (1, 0), so bend 20 puts the control point at (20,
    // -50). The curve's middle moves only about half as far, to x = 10.
    const float mx = bx + dx * 0.5f + nx * bend, my = by + dy * 0.5f + ny * bend;
    Path p;
    p.MoveTo(bx + nx * w * 0.5f, by + ny * w * 0.5f);
    p.QuadTo(mx + nx * w * 0.3f, my + ny * w * 0.3f, tx, ty);
    p.QuadTo(mx - nx * w * 0.3f, my - ny * w * 0.3f, bx - nx * w * 0.5f, by - ny * w * 0.5f);
    p.Close();
    return p;
}

void Sparkle(Raster& c, float x, float y, float r, Color col) {
    Path p;
    // Using the centre as each control point pulls the sides inward into a thin four-pointed star:
    // with r = 8 a side passes 2 units from the centre on each axis.
    p.MoveTo(x, y - r)
        .QuadTo(x, y, x + r, y)
        .QuadTo(x, y, x, y + r)
        .QuadTo(x, y, x - r, y)
        .QuadTo(x, y, x, y - r)
        .Close();
    // Additive blending brightens what lies beneath, so the sparkle has to be drawn after it.
    c.Fill(p, Paint::Solid(WithAlpha(col, 0.9f)).With(Blend::Add));
}

}  // namespace hellhand::platform::art
