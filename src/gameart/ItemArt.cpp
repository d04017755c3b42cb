// Item icons (design space 256 x 256): rings, necklaces, bracelets, the twelve
// legendaries, the nine charms and the empty-slot silhouettes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "gameart/GameArtKit.h"

namespace hellhand::gameart {
namespace {
// Paints item icons straight onto a Raster in 256 x 256 coordinates, with y growing downwards. The
// public Draw functions at the end turn an index into a metal, a stone, a cut and a style, then
// hand these to shared builders for ring bands, chains and bracelets, which legendary items reuse
// with a motif on top. Painting runs back to front, so the order of calls decides what hides what.
// The helpers share no mutable state beyond the Raster itself, so each PushClip or Save must be
// paired with its PopClip or Restore before the helper returns. Table lookups by index are
// unchecked, which makes the valid index ranges a duty of the caller.
constexpr float kPi = 3.14159265f;

// Two nested ellipses in one path; the inner one becomes a hole only when the path is filled with
// the EvenOdd rule. The vertical thickness is 0.8 of t, so a band of 76 x 60 with t = 17 has an
// opening of 59 x 46.4.
Path Ring(float cx, float cy, float rx, float ry, float t) {
    Path p;
    p.Ellipse(cx, cy, rx, ry).Ellipse(cx, cy, rx - t, ry - t * 0.8f);
    return p;
}

// Must be called before the item is painted, since the half-transparent ellipse would otherwise
// lie over it.
void GroundShadow(Raster& c, float cx, float cy, float rx, float ry) {
    Path p;
    p.Ellipse(cx, cy, rx, ry);
    c.FillSoft(p, Paint::Solid(WithAlpha(Hex(0x000000), 0.5f)), 8);
}

// ------------------------------------------------------------------ rings

enum class Band { Plain, Twisted, Thorned };

// Paints shadow, outline, metal, shading and style details in that order. With the defaults the
// top of the band lies at y = 152 - 60 = 92, and callers place stones and motifs around y 80 to 86
// to sit on it, so moving cy means moving those as well.
void RingBand(Raster& c, const Metal& m, Band style, float cx = 128, float cy = 152) {
    const float rx = 76, ry = 60, t = 17;
    GroundShadow(c, cx, cy + 58, 70, 12);
    const Path band = Ring(cx, cy, rx, ry, t);
    // The outline goes down before the metal, which then covers the inner half of the stroke and
    // leaves a thin dark rim.
    c.Stroke(band, 4, Paint::Solid(pal::kInk));
    c.Fill(band, MetalPaint(m, cx, cy - ry, cx, cy + ry), FillRule::EvenOdd);
    c.PushClip(band);
    // Far side of the band in shade.
    Path far;
    // The rectangle runs from y 90 to 162, but the shade has already faded to zero alpha at y 146,
    // so its lower edge does not show as a line across the band.
    far.Rect(cx - rx - 2, cy - ry - 2, 2 * rx + 4, ry * 1.2f);
    c.Fill(far, Paint::Linear({cx, cy - ry}, {cx, cy - ry * 0.1f}, WithAlpha(m.dark, 0.6f),
                              WithAlpha(m.dark, 0)));
    // Grooves run from the inner ellipse to the outer one, with the outer end 0.16 radians ahead.
    // Steps are 2 pi / 28, about 0.224 radians, so each slant covers roughly 70 per cent of a step
    // and neighbours never cross. The inner radii repeat the formula in Ring and have to change
    // with it.
    if (style == Band::Twisted) {
        Path grooves;
        for (int i = 0; i < 28; ++i) {
            const float a = static_cast<float>(i) / 28.0f * 2 * kPi;
            const float x0 = cx + std::cos(a) * (rx - t), y0 = cy + std::sin(a) * (ry - t * 0.8f);
            const float x1 = cx + std::cos(a + 0.16f) * rx, y1 = cy + std::sin(a + 0.16f) * ry;
            grooves.MoveTo(x0, y0).LineTo(x1, y1);
        }
        c.Stroke(grooves, 2.2f, Paint::Solid(WithAlpha(m.dark, 0.7f)));
    }
    // Highlight along the near edge.
    Path hl;
    hl.Ellipse(cx, cy + 3, rx - t * 0.45f, ry - t * 0.4f);
    c.Stroke(hl, 2.5f, Paint::Solid(WithAlpha(m.shine, 0.35f)));
    c.PopClip();
    // Thorns wait until the clip is gone because they reach 14 units past the outer edge and would
    // be cut off. Their angles run from 0.15 pi to 0.85 pi, 27 to 153 degrees, which is the lower
    // half of the band and leaves the top free for a stone. Roots start 2 units inside the edge so
    // that no gap opens between thorn and band.
    if (style == Band::Thorned) {
        for (int i = 0; i < 9; ++i) {
            const float a = kPi * (0.15f + 0.7f * static_cast<float>(i) / 8.0f);
            const float bx = cx + std::cos(a) * (rx - 2), by = cy + std::sin(a) * (ry - 2);
            const float tx = cx + std::cos(a) * (rx + 14), ty = cy + std::sin(a) * (ry + 14);
            const Path th = HornPath(bx, by, tx, ty, 10, 3);
            FillOutlined(c, th, MetalPaint(m, bx, by - 8, bx, by + 8), 2.5f);
        }
    }
}

// Everything scales with s, the same size the callers pass to DrawGem. The stone has to be drawn
// afterwards so that it rests on the cup instead of being covered by it. For s = 60 the cup is 66
// wide at the top, 36 at the bottom and 45 deep.
void Setting(Raster& c, const Metal& m, float cx, float cy, float s) {
    // A cup with four claws holding the stone.
    Path cup;
    cup.MoveTo(cx - s * 0.55f, cy)
        .LineTo(cx + s * 0.55f, cy)
        .LineTo(cx + s * 0.3f, cy + s * 0.75f)
        .LineTo(cx - s * 0.3f, cy + s * 0.75f)
        .Close();
    FillOutlined(c, cup, MetalPaint(m, cx - s, cy, cx + s, cy + s), 3);
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees puts the claws on the diagonals, half of s away from the centre.
        const float a = kPi * 0.25f + static_cast<float>(i) * kPi * 0.5f;
        Path claw;
        claw.Circle(cx + std::cos(a) * s * 0.5f, cy + std::sin(a) * s * 0.5f, s * 0.09f);
        FillOutlined(c, claw, Paint::Solid(m.light), 2);
    }
}

// Derives a whole ring from one number by taking different remainders of it. For i = 5 that gives
// Silver (5 % 4 = 1), an Oval cut (5 / 4 = 1), the Thorned band (5 / 2 = 2), gem number 36 %
// kGemCount and size 58 + 2 * 6 = 70. The index must not be negative, because a negative remainder
// would read before the start of the tables.
void GemRing(Raster& c, int i) {
    static const MetalKind metals[4] = {MetalKind::Gold, MetalKind::Silver, MetalKind::Bronze,
                                        MetalKind::Iron};
    static const GemCut cuts[6] = {GemCut::Round,    GemCut::Oval, GemCut::Cushion,
                                   GemCut::Marquise, GemCut::Pear, GemCut::Hexagon};
    const Metal m = GetMetal(metals[i % 4]);
    const GemCut cut = cuts[(i / 4) % 6];
    // Metal, cut, band and size together repeat after 24 indices, while the gem number has by then
    // moved on by 7 * 24 + 6 = 174. Rings 24 apart therefore differ in their stone unless
    // kGemCount divides 174.
    const GemColor gem = GetGem((i * 7 + i / 4) % kGemCount);
    // The cast depends on Band having exactly three values numbered from zero; a new style needs a
    // new divisor here to be reached.
    const Band band = static_cast<Band>((i / 2) % 3);
    RingBand(c, m, band);
    const float s = 58 + static_cast<float>(i % 3) * 6;
    Setting(c, m, 128, 84, s);
    DrawGem(c, 128, 78, s, cut, gem);
    c.Glow(128, 78, s, WithAlpha(gem.mid, 0.25f));
}

// ------------------------------------------------------------------ necklaces

void Chain(Raster& c, const Metal& m, float sag, float bottom) {
    // Links along a hanging curve from the two upper corners.
    auto at = [&](float t) {
        const float u = 1 - t;
        const float x = u * u * u * 30 + 3 * u * u * t * 40 + 3 * u * t * t * 216 + t * t * t * 226;
        const float y = u * u * u * 20 + 3 * u * u * t * (bottom + sag) +
                        3 * u * t * t * (bottom + sag) + t * t * t * 20;
        return Vec2{x, y};
    };
    const int links = 30;
    for (int k = 0; k < links; ++k) {
        const float t = (static_cast<float>(k) + 0.5f) / links;
        // Sampling at half steps makes the gap symmetric. Links 14 and 15, at t = 0.483 and 0.517,
        // are skipped, while 13 and 16, at 0.45 and 0.55, are drawn, so 28 of the 30 links remain.
        if (std::fabs(t - 0.5f) < 0.04f) continue;  // the bail sits here
        // The second sample lies slightly further along the curve and gives the direction of the
        // link. The last link sits at t = 0.983, so even its second sample stays below 1, on the
        // curve.
        const Vec2 p = at(t), q = at(t + 0.01f);
        const float ang = std::atan2(q.y - p.y, q.x - p.x);
        Path link;
        // Odd links are flatter than even ones, which reads as a chain whose links alternate
        // between edge-on and face-on. The ellipse is built around the origin so that the rotation
        // turns it about its own centre before it is moved into place.
        link.Ellipse(0, 0, 6.5f, k % 2 ? 2.2f : 4.0f);
        const Path lp = link.Transformed(Affine::Translate(p.x, p.y) * Affine::RotateRadians(ang));
        c.Stroke(lp, 4.5f, Paint::Solid(pal::kInk));
        c.Stroke(lp, 2.4f, MetalPaint(m, p.x, p.y - 6, p.x, p.y + 6));
    }
}

// The wide ink stroke under the narrower metal one leaves a dark border of 1.5 units on both sides
// of the loop.
void Bail(Raster& c, const Metal& m, float cx, float cy) {
    Path b;
    b.Ellipse(cx, cy, 7, 10);
    c.Stroke(b, 7, Paint::Solid(pal::kInk));
    c.Stroke(b, 4, MetalPaint(m, cx, cy - 10, cx, cy + 10));
}

// Styles 0 to 4 have their own shape and any other value gets the skull. The offsets are fixed
// numbers, not multiples of a size, so a pendant can be moved through cx and cy but not scaled.
void Pendant(Raster& c, int style, const Metal& m, const GemColor& gem, float cx, float cy) {
    switch (style) {
        case 0: {  // teardrop stone in a bezel
            const Path bezel = GemPath(GemCut::Pear, cx, cy, 88);
            FillOutlined(c, bezel, MetalPaint(m, cx - 40, cy - 40, cx + 40, cy + 40), 3);
            // The stone is smaller than the bezel, 70 against 88, and sits 3 units lower, so a
            // metal border stays visible around it.
            DrawGem(c, cx, cy + 3, 70, GemCut::Pear, gem);
            break;
        }
        case 1: {  // medallion with a central stone and a ring of dots
            Path disc;
            disc.Circle(cx, cy, 44);
            FillOutlined(c, disc, MetalPaint(m, cx - 44, cy - 44, cx + 44, cy + 44), 3);
            Path inner;
            inner.Circle(cx, cy, 34);
            c.Stroke(inner, 2, Paint::Solid(WithAlpha(m.dark, 0.8f)));
            for (int k = 0; k < 12; ++k) {
                const float a = static_cast<float>(k) * kPi / 6;
                Path d;
                // Radius 39 is halfway between the engraved circle at 34 and the edge of the disc
                // at 44.
                d.Circle(cx + std::cos(a) * 39, cy + std::sin(a) * 39, 2.4f);
                c.Fill(d, Paint::Solid(m.shine));
            }
            DrawGem(c, cx, cy, 42, GemCut::Round, gem);
            break;
        }
        case 2: {  // a fang capped in metal
            Path fang;
            fang.MoveTo(cx - 20, cy - 28)
                .CubicTo(cx - 22, cy + 10, cx - 6, cy + 40, cx + 10, cy + 58);
            fang.CubicTo(cx + 6, cy + 30, cx + 22, cy + 0, cx + 20, cy - 28).Close();
            FillOutlined(c, fang,
                         Paint::Linear({cx - 20, cy}, {cx + 20, cy}, pal::kBone, pal::kBoneDark)
                             .Grain(0.1f, 4, 3),
                         3);
            // Painted after the fang so that it hides the flat cut at the top: the cap spans cy -
            // 38 to cy - 22 and the fang starts at cy - 28.
            Path cap;
            cap.RoundRect(cx - 24, cy - 38, 48, 16, 5);
            FillOutlined(c, cap, MetalPaint(m, cx, cy - 38, cx, cy - 22), 3);
            DrawGem(c, cx, cy - 30, 12, GemCut::Round, gem);
            break;
        }
        // The outline is made of two arcs that meet at the horns: one along the big disc of radius
        // 46, one along a disc of radius 38 whose centre lies 20 units higher. The tips are
        // searched for numerically, so R, r and oy can be tuned without working out the
        // intersection again, as long as the two circles still cross.
        case 3: {  // crescent with a stone in its horns
            // Lower arc of the big disc outside the small one, back along the small one.
            const float R = 46, r = 38, oy = -20;
            // Tells whether a point on the big circle lies outside the small disc. At the bottom,
            // angle pi / 2, the distance is 46 + 20 = 66, well above 38, so the search starts on
            // the crescent.
            auto outside = [&](float a) {
                return std::hypot(std::cos(a) * R, cy + std::sin(a) * R - (cy + oy)) >= r;
            };
            // Whole steps of 0.01 up to pi: a count, not a float sum, ends the search.
            constexpr int kSteps = 315;
            int step = 0;
            while (step < kSteps && outside(kPi * 0.5f + static_cast<float>(step) * 0.01f)) ++step;
            // Half the opening angle of the outer arc, measured from the bottom. The shape is
            // symmetric about the vertical, so searching one side is enough. With these radii the
            // circles cross at about 2.193 radians, the loop stops at step 220 and phi becomes
            // 2.20, which is within one step of the exact crossing.
            const float phi = static_cast<float>(step) * 0.01f;
            std::vector<Vec2> all;
            for (int k = 0; k <= 48; ++k) {
                // Runs from pi / 2 + phi down to pi / 2 - phi, that is from the left horn through
                // the bottom to the right horn. The inner arc has to travel the other way, or the
                // polygon would cross itself.
                const float a = kPi * 0.5f + phi - 2 * phi * static_cast<float>(k) / 48;
                all.push_back({cx + std::cos(a) * R, cy + std::sin(a) * R});
            }
            // These are copies, not references, because the push_back calls below may reallocate
            // the vector. The outer arc ended at the right horn, so the return journey starts
            // there.
            const Vec2 e0 = all.back(), e1 = all.front();
            const float b0 = std::atan2(e0.y - (cy + oy), e0.x - cx);
            float b1 = std::atan2(e1.y - (cy + oy), e1.x - cx);
            // Here b0 is about -0.19 and b1 about -2.95, so going straight from one to the other
            // would pass over the top of the small disc. Adding a full turn makes b1 about 3.33,
            // and the sweep then passes pi / 2, the bottom.
            if (b1 < b0) b1 += 2 * kPi;  // round the bottom of the small disc
            // Counts from 1 to 47 because the two end points are the horn tips, which the polygon
            // already holds.
            for (int k = 1; k < 48; ++k) {
                const float a = b0 + (b1 - b0) * static_cast<float>(k) / 48;
                all.push_back({cx + std::cos(a) * r, cy + oy + std::sin(a) * r});
            }
            const Path moon = Path().Polygon(all);
            FillOutlined(c, moon, MetalPaint(m, cx - 44, cy, cx + 44, cy + 44), 3);
            // The three stones go on after the metal, with the large one in the thick middle and
            // the small ones mirrored 30 units to either side.
            DrawGem(c, cx, cy + 2, 22, GemCut::Round, gem);
            DrawGem(c, cx - 30, cy + 4, 10, GemCut::Round, gem);
            DrawGem(c, cx + 30, cy + 4, 10, GemCut::Round, gem);
            break;
        }
        case 4: {  // eight-pointed sigil
            const Path star = Path().Star(cx, cy, 48, 22, 8);
            FillOutlined(c, star, MetalPaint(m, cx - 48, cy - 48, cx + 48, cy + 48), 3);
            DrawGem(c, cx, cy, 34, GemCut::Hexagon, gem);
            break;
        }
        default: {  // skull medallion
            // Cranium and jaw share one path, so they get a single gradient and are outlined in
            // one call.
            Path skull;
            skull.Ellipse(cx, cy - 4, 34, 32);
            skull.RoundRect(cx - 20, cy + 14, 40, 26, 8);
            FillOutlined(c, skull,
                         Paint::Linear({cx, cy - 36}, {cx, cy + 40}, pal::kBone, pal::kBoneDark)
                             .Grain(0.08f, 4, 9),
                         3);
            Path eyes;
            eyes.Ellipse(cx - 13, cy, 9, 10).Ellipse(cx + 13, cy, 9, 10);
            c.Fill(eyes, Paint::Solid(pal::kInk));
            // This style carries no stone; the gem colour appears only as the light in the eye
            // sockets, which is why the glow has to follow the ink.
            c.Glow(cx - 13, cy, 9, WithAlpha(gem.light, 0.9f));
            c.Glow(cx + 13, cy, 9, WithAlpha(gem.light, 0.9f));
            Path nose;
            nose.MoveTo(cx, cy + 10).LineTo(cx + 5, cy + 19).LineTo(cx - 5, cy + 19).Close();
            c.Fill(nose, Paint::Solid(pal::kInk));
            Path teeth;
            for (int k = -2; k <= 2; ++k)
                teeth.MoveTo(cx + static_cast<float>(k) * 7, cy + 26)
                    .LineTo(cx + static_cast<float>(k) * 7, cy + 38);
            c.Stroke(teeth, 2, Paint::Solid(pal::kInk));
            break;
        }
    }
}

// Paints chain, bail and pendant from back to front. The callback is invoked without a check, so
// an empty function would throw std::bad_function_call. It also brings its own coordinates:
// changing bottom moves the chain and bail but leaves the pendant where the caller put it.
void Necklace(Raster& c, const Metal& m, std::function<void()> pendant, float bottom = 118) {
    Chain(c, m, 18, bottom);
    Bail(c, m, 128, bottom + 14);
    pendant();
}

// ------------------------------------------------------------------ bracelets

void BangleBack(Raster& c, const Metal& m, float cx, float cy, float rx, float ry) {
    Path back;
    back.Ellipse(cx, cy, rx, ry).Ellipse(cx, cy, rx - 12, ry - 9);
    c.Stroke(back, 3, Paint::Solid(pal::kInk));
    c.Fill(back, Paint::Solid(m.dark), FillRule::EvenOdd);
}

// Builds the visible front as a closed strip: along the lower half of the ellipse from right to
// left, then back from left to right at t units lower. The strip is therefore equally tall at any
// x, and the two passes must run in opposite directions to keep the outline from crossing itself.
Path BangleFront(float cx, float cy, float rx, float ry, float t) {
    Path p;
    const int n = 40;
    for (int k = 0; k <= n; ++k) {
        const float a = kPi * static_cast<float>(k) / n;
        const float x = cx + std::cos(a) * rx, y = cy + std::sin(a) * ry;
        if (k == 0)
            p.MoveTo(x, y);
        else
            p.LineTo(x, y);
    }
    for (int k = n; k >= 0; --k) {
        const float a = kPi * static_cast<float>(k) / n;
        p.LineTo(cx + std::cos(a) * rx, cy + t + std::sin(a) * ry);
    }
    return p.Close();
}

// Point on the centre line of the strip made by BangleFront for the same measurements. Angles from
// 0 at the right end through pi / 2 at the bottom to pi at the left end lie on the strip; others
// fall on the hidden side.
Vec2 OnBand(float cx, float cy, float rx, float ry, float t, float a) {
    return {cx + std::cos(a) * rx, cy + t * 0.5f + std::sin(a) * ry};
}

// Styles 0 to 3 pick a decoration and any other value leaves the band plain. Flat patterns are
// painted while the clip is set, raised ones after it is removed. The optional callback runs last,
// on top of the finished bracelet, and receives the measurements of the band so that a motif can
// follow it.
void Bracelet(Raster& c, const Metal& m, int style, const GemColor& gem,
              std::function<void(float, float, float, float, float)> extra = nullptr) {
    const float cx = 128, cy = 112, rx = 96, ry = 50, t = 40;
    // The lowest point of the band is at 112 + 50 + 40 = 202, so the shadow is centred just below
    // it at 206.
    GroundShadow(c, cx, cy + ry + t + 4, 92, 12);
    BangleBack(c, m, cx, cy, rx, ry);
    const Path front = BangleFront(cx, cy, rx, ry, t);
    c.Stroke(front, 4, Paint::Solid(pal::kInk));
    c.Fill(front, Paint::Linear({cx - rx, 0}, {cx + rx, 0}, m.dark, m.dark)
                      .Stop(0.3f, m.light)
                      .Stop(0.55f, m.mid));
    c.PushClip(front);
    Path rim;
    for (int k = 0; k <= 40; ++k) {
        const float a = kPi * static_cast<float>(k) / 40;
        if (k == 0)
            rim.MoveTo(cx + std::cos(a) * rx, cy + std::sin(a) * ry + 4);
        else
            rim.LineTo(cx + std::cos(a) * rx, cy + std::sin(a) * ry + 4);
    }
    c.Stroke(rim, 2, Paint::Solid(WithAlpha(m.shine, 0.5f)), false);
    // The bright line lies 4 units below the upper edge; shifting it by t - 8 = 32 puts the dark
    // one at 36, 4 units above the lower edge. Both are open strokes, since closing them would
    // draw a straight line across the opening.
    Path rim2 = rim.Transformed(Affine::Translate(0, t - 8));
    c.Stroke(rim2, 2, Paint::Solid(WithAlpha(m.dark, 0.8f)), false);
    if (style == 2) {  // engraved runes
        // The end positions 0 and 8 are left out because the band turns edge-on there. Widths
        // shrink with the sine of the angle to suggest the curve: 9 units in the middle, but only
        // about 3.4 at k = 1.
        for (int k = 1; k < 8; ++k) {
            const float a = kPi * static_cast<float>(k) / 8;
            const Vec2 p = OnBand(cx, cy, rx, ry, t, a);
            const float w = 9 * std::sin(a);
            Path r;
            r.MoveTo(p.x - w * 0.5f, p.y - 9)
                .LineTo(p.x + w * 0.5f, p.y)
                .LineTo(p.x - w * 0.5f, p.y + 9);
            r.MoveTo(p.x + w * 0.5f, p.y - 9).LineTo(p.x + w * 0.5f, p.y + 9);
            c.Stroke(r, 2.2f, Paint::Solid(WithAlpha(m.dark, 0.9f)), false);
            c.Glow(p.x, p.y, 10, WithAlpha(gem.mid, 0.35f));
        }
    } else if (style == 3) {  // braided
        for (int k = 0; k < 22; ++k) {
            const float a = kPi * (static_cast<float>(k) + 0.5f) / 22;
            const Vec2 p = OnBand(cx, cy, rx, ry, t, a);
            Path strand;
            // The added 1 keeps the strands near the ends from collapsing to nothing, as the sine
            // is only about 0.07 there. Alternating tilts of plus and minus half a radian make
            // neighbours cross like plaits.
            strand.Ellipse(0, 0, 7 * std::sin(a) + 1, 14);
            const Path sp = strand.Transformed(Affine::Translate(p.x, p.y) *
                                               Affine::RotateRadians(k % 2 ? 0.5f : -0.5f));
            c.Stroke(sp, 2, Paint::Solid(WithAlpha(m.dark, 0.9f)));
        }
    }
    c.PopClip();
    // Stones and spikes stand out from the band, so they are painted without the clip.
    if (style == 0) {  // studded with stones
        for (int k = 1; k < 6; ++k) {
            const float a = kPi * static_cast<float>(k) / 6;
            const Vec2 p = OnBand(cx, cy, rx, ry, t, a);
            // The middle stone at k = 3 gets the full 30 units, while those next to the ends
            // shrink to 20 * (0.55 + 0.225) = 15.5, again to suggest the curve.
            const float s = (k == 3 ? 30 : 20) * (0.55f + 0.45f * std::sin(a));
            Path cup;
            cup.Circle(p.x, p.y, s * 0.62f);
            FillOutlined(c, cup, Paint::Solid(m.light), 2);
            DrawGem(c, p.x, p.y, s, k == 3 ? GemCut::Oval : GemCut::Round, gem);
        }
    } else if (style == 1) {  // spiked
        for (int k = 1; k < 8; ++k) {
            const float a = kPi * static_cast<float>(k) / 8;
            const Vec2 p = OnBand(cx, cy, rx, ry, t, a);
            const float s = 0.5f + 0.5f * std::sin(a);
            const Path sp =
                HornPath(p.x, p.y + 8, p.x + std::cos(a) * 12, p.y + 34 * s + 8, 18 * s, 0);
            const Path up = Path().Star(p.x, p.y, 13 * s, 5 * s, 4, 0.785f);
            (void)sp;
            FillOutlined(c, up,
                         Paint::Linear({p.x - 8, p.y - 8}, {p.x + 8, p.y + 8}, m.shine, m.dark), 2);
        }
        // Centred at y = 182, exactly where the middle spike at k = 4 stands, so it must come
        // after the loop to cover that spike.
        DrawGem(c, cx, cy + ry + t * 0.5f, 22, GemCut::Trillion, gem);
    }
    // The default argument is an empty function, and calling one would throw, hence the test.
    if (extra) extra(cx, cy, rx, ry, t);
}

// ------------------------------------------------------------------ motifs

void Aura(Raster& c, Color col, float cx = 128, float cy = 128) {
    c.Glow(cx, cy, 124, WithAlpha(col, 0.5f));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6 + 0.13f;
        Path ray;
        // Wedges of 0.12 radians, about 7 degrees, repeat at 30 degree intervals. They fade to
        // zero alpha at their outer end, so the straight outer edges do not show, and they add
        // light instead of covering the glow.
        ray.MoveTo(cx, cy)
            .LineTo(cx + std::cos(a - 0.06f) * 124, cy + std::sin(a - 0.06f) * 124)
            .LineTo(cx + std::cos(a + 0.06f) * 124, cy + std::sin(a + 0.06f) * 124)
            .Close();
        c.Fill(ray, Paint::Radial({cx, cy}, 124, WithAlpha(col, 0.22f), WithAlpha(col, 0))
                        .With(Blend::Add));
    }
}

void ShieldCrest(Raster& c, float cx, float cy, float s) {
    Path sh;
    sh.MoveTo(cx - s * 0.45f, cy - s * 0.45f)
        .LineTo(cx + s * 0.45f, cy - s * 0.45f)
        .LineTo(cx + s * 0.45f, cy);
    sh.CubicTo(cx + s * 0.45f, cy + s * 0.3f, cx + s * 0.15f, cy + s * 0.45f, cx, cy + s * 0.58f);
    sh.CubicTo(cx - s * 0.15f, cy + s * 0.45f, cx - s * 0.45f, cy + s * 0.3f, cx - s * 0.45f, cy)
        .Close();
    FillOutlined(c, sh,
                 MetalPaint(GetMetal(MetalKind::Gold), cx - s * 0.5f, cy - s * 0.5f, cx + s * 0.5f,
                            cy + s * 0.5f),
                 3);
    // Shrinks the outline to 78 per cent about (cx, cy), leaving the gold visible as a border. The
    // rightmost transform applies first, so the shape moves to the origin, shrinks and moves back.
    // As the tip is further from that centre than the top edge, the border is wider there: for s =
    // 90 about 11.5 units against 8.9.
    const Path field = sh.Transformed(Affine::Translate(cx, cy) * Affine::Scale(0.78f, 0.78f) *
                                      Affine::Translate(-cx, -cy));
    c.Fill(field,
           Paint::Linear({cx, cy - s * 0.4f}, {cx, cy + s * 0.5f}, Hex(0xc0202c), Hex(0x5a0810)));
    Path cross;
    cross.Rect(cx - s * 0.05f, cy - s * 0.32f, s * 0.1f, s * 0.7f)
        .Rect(cx - s * 0.28f, cy - s * 0.1f, s * 0.56f, s * 0.1f);
    c.Fill(cross, Paint::Solid(pal::kGoldLight));
}

// Horns are painted first so that the skull hides their roots, which start at 0.25 s from the
// centre while the cranium reaches 0.36 s. The last HornPath argument changes sign between the two
// calls to mirror the bend.
void HornedSkull(Raster& c, float cx, float cy, float s) {
    const Path hl = HornPath(cx - s * 0.25f, cy - s * 0.15f, cx - s * 0.7f, cy - s * 0.55f,
                             s * 0.22f, -s * 0.2f);
    const Path hr = HornPath(cx + s * 0.25f, cy - s * 0.15f, cx + s * 0.7f, cy - s * 0.55f,
                             s * 0.22f, s * 0.2f);
    FillOutlined(
        c, hl,
        Paint::Linear({cx - s * 0.7f, cy - s * 0.5f}, {cx, cy}, Hex(0x2a2220), pal::kBoneDark), 3);
    FillOutlined(
        c, hr,
        Paint::Linear({cx + s * 0.7f, cy - s * 0.5f}, {cx, cy}, Hex(0x2a2220), pal::kBoneDark), 3);
    Path skull;
    skull.Ellipse(cx, cy - s * 0.04f, s * 0.36f, s * 0.32f)
        .RoundRect(cx - s * 0.2f, cy + s * 0.14f, s * 0.4f, s * 0.2f, s * 0.06f);
    FillOutlined(
        c, skull,
        Paint::Linear({cx, cy - s * 0.35f}, {cx, cy + s * 0.35f}, pal::kBone, pal::kBoneDark)
            .Grain(0.1f, 4, 5),
        3);
    Path eyes;
    eyes.Ellipse(cx - s * 0.13f, cy, s * 0.09f, s * 0.08f)
        .Ellipse(cx + s * 0.13f, cy, s * 0.09f, s * 0.08f);
    c.Fill(eyes, Paint::Solid(pal::kInk));
    c.Glow(cx - s * 0.13f, cy, s * 0.1f, Hex(0xff4020));
    c.Glow(cx + s * 0.13f, cy, s * 0.1f, Hex(0xff4020));
}

// The lids are quadratic curves, which rise only half as far as their control points: 0.25 s from
// the centre, just enough for the iris of radius 0.2 s. The clip trims the iris if either
// proportion is changed.
void SeerEye(Raster& c, float cx, float cy, float s) {
    Path eye;
    eye.MoveTo(cx - s * 0.55f, cy)
        .QuadTo(cx, cy - s * 0.5f, cx + s * 0.55f, cy)
        .QuadTo(cx, cy + s * 0.5f, cx - s * 0.55f, cy)
        .Close();
    FillOutlined(c, eye, Paint::Radial({cx, cy}, s * 0.5f, pal::kBone, pal::kBoneDark), 3);
    c.PushClip(eye);
    Path iris;
    iris.Circle(cx, cy, s * 0.2f);
    c.Fill(iris, Paint::Radial({cx, cy}, s * 0.2f, Hex(0xa8f0ff), Hex(0x1a6a9a)));
    Path pupil;
    pupil.Ellipse(cx, cy, s * 0.05f, s * 0.16f);
    c.Fill(pupil, Paint::Solid(pal::kInk));
    c.PopClip();
    // Comes after PopClip so that the light can spread past the lids, to 0.4 s.
    c.Glow(cx, cy, s * 0.4f, WithAlpha(Hex(0x7fd8ff), 0.5f));
    Sparkle(c, cx - s * 0.08f, cy - s * 0.08f, s * 0.08f, Hex(0xffffff));
}

void Mirror(Raster& c, float cx, float cy, float s) {
    Path frame;
    frame.Circle(cx, cy, s * 0.5f);
    FillOutlined(c, frame,
                 MetalPaint(GetMetal(MetalKind::Silver), cx - s * 0.5f, cy - s * 0.5f,
                            cx + s * 0.5f, cy + s * 0.5f),
                 3);
    Path glass;
    glass.Circle(cx, cy, s * 0.4f);
    c.Fill(glass, Paint::Linear({cx - s * 0.4f, cy - s * 0.4f}, {cx + s * 0.4f, cy + s * 0.4f},
                                Hex(0xeaf4ff), Hex(0x50607a)));
    c.PushClip(glass);
    Path streak;
    // The corners of the streak lie outside the glass on purpose; the clip gives it rounded ends
    // that follow the edge.
    streak.MoveTo(cx - s * 0.5f, cy - s * 0.1f)
        .LineTo(cx - s * 0.1f, cy - s * 0.5f)
        .LineTo(cx + s * 0.02f, cy - s * 0.5f)
        .LineTo(cx - s * 0.5f, cy + s * 0.02f)
        .Close();
    c.Fill(streak, Paint::Solid(WithAlpha(Hex(0xffffff), 0.7f)));
    c.PopClip();
    Sparkle(c, cx + s * 0.18f, cy + s * 0.16f, s * 0.14f, Hex(0xffffff));
}

// Layers a glow, gold rays and a stone. The stone is drawn last and covers the middle of the star,
// so only the rays show around it.
void Sun(Raster& c, float cx, float cy, float s) {
    c.Glow(cx, cy, s * 0.9f, WithAlpha(pal::kFlame, 0.6f));
    const Path rays = Path().Star(cx, cy, s * 0.62f, s * 0.34f, 12);
    FillOutlined(c, rays,
                 MetalPaint(GetMetal(MetalKind::Gold), cx - s * 0.6f, cy - s * 0.6f, cx + s * 0.6f,
                            cy + s * 0.6f),
                 3);
    DrawGem(c, cx, cy, s * 0.5f, GemCut::Round, GetGem(9));
}

void Fangs(Raster& c, float cx, float cy) {
    // The step of 2 visits just -1 and 1, the left and right fang. The same sign moves the root 16
    // units from the centre and leans the tip outwards by 2.
    for (int k = -1; k <= 1; k += 2) {
        Path f;
        const float x = cx + static_cast<float>(k) * 16;
        f.MoveTo(x - 10, cy)
            .QuadTo(x - 6, cy + 26, x + static_cast<float>(k) * 2, cy + 42)
            .QuadTo(x + 8, cy + 18, x + 10, cy)
            .Close();
        FillOutlined(c, f, Paint::Linear({x - 10, cy}, {x + 10, cy}, pal::kBone, pal::kBoneDark),
                     2.5f);
    }
    // The middle drop hangs 10 units lower than its neighbours: y is cy + 56, cy + 66 and cy + 56.
    for (int k = 0; k < 3; ++k) {
        Path drop;
        const float x = cx - 20 + static_cast<float>(k) * 20,
                    y = cy + 56 + static_cast<float>(k % 2) * 10;
        drop.MoveTo(x, y - 9)
            .CubicTo(x + 6, y - 2, x + 6, y + 5, x, y + 5)
            .CubicTo(x - 6, y + 5, x - 6, y - 2, x, y - 9)
            .Close();
        FillOutlined(c, drop, Paint::Linear({x, y - 9}, {x, y + 5}, Hex(0xe02030), Hex(0x6a0810)),
                     2);
    }
}

// The glass is translucent and lies underneath; the blood keeps a margin of 4 units to the sides
// and bottom of the vial. The cap follows to hide the top of the glass, and the highlight comes
// last because it has to run over both glass and blood.
void BloodVial(Raster& c, float cx, float cy) {
    Path vial;
    vial.RoundRect(cx - 16, cy - 30, 32, 62, 14);
    FillOutlined(c, vial, Paint::Solid(WithAlpha(Hex(0xd8e0e8), 0.35f)), 3);
    Path blood;
    blood.RoundRect(cx - 12, cy - 10, 24, 38, 11);
    c.Fill(blood, Paint::Linear({cx, cy - 10}, {cx, cy + 28}, Hex(0xe01828), Hex(0x4a0408)));
    c.Glow(cx, cy + 8, 26, WithAlpha(Hex(0xff2030), 0.4f));
    Path cap;
    cap.RoundRect(cx - 18, cy - 40, 36, 14, 4);
    FillOutlined(c, cap, MetalPaint(GetMetal(MetalKind::Gold), cx, cy - 40, cx, cy - 26), 2.5f);
    Path shine;
    shine.RoundRect(cx - 10, cy - 24, 5, 40, 2.5f);
    c.Fill(shine, Paint::Solid(WithAlpha(Hex(0xffffff), 0.45f)));
}

// One continuous outline, starting at the lower left, climbing to three battlements and coming
// down on the right. The calls append to the same path, so their order is the order of the
// corners.
void Tower(Raster& c, float cx, float cy) {
    Path t;
    t.MoveTo(cx - 26, cy + 34)
        .LineTo(cx - 22, cy - 18)
        .LineTo(cx - 30, cy - 18)
        .LineTo(cx - 30, cy - 36)
        .LineTo(cx - 18, cy - 36);
    t.LineTo(cx - 18, cy - 28)
        .LineTo(cx - 6, cy - 28)
        .LineTo(cx - 6, cy - 36)
        .LineTo(cx + 6, cy - 36)
        .LineTo(cx + 6, cy - 28);
    t.LineTo(cx + 18, cy - 28)
        .LineTo(cx + 18, cy - 36)
        .LineTo(cx + 30, cy - 36)
        .LineTo(cx + 30, cy - 18)
        .LineTo(cx + 22, cy - 18);
    t.LineTo(cx + 26, cy + 34).Close();
    FillOutlined(
        c, t,
        Paint::Linear({cx - 30, 0}, {cx + 30, 0}, Hex(0xb8ada0), Hex(0x4a4440)).Grain(0.15f, 4, 13),
        3);
    Path gate;
    gate.MoveTo(cx - 10, cy + 34)
        .LineTo(cx - 10, cy + 10)
        .QuadTo(cx, cy - 2, cx + 10, cy + 10)
        .LineTo(cx + 10, cy + 34)
        .Close();
    c.Fill(gate, Paint::Solid(pal::kInk));
    // Laid over the ink so that the gateway looks lit from within.
    c.Glow(cx, cy + 22, 14, WithAlpha(pal::kEmber, 0.8f));
    Path window;
    window.RoundRect(cx - 4, cy - 14, 8, 12, 4);
    c.Fill(window, Paint::Solid(pal::kFlame));
}

void CrossedSwords(Raster& c, float cx, float cy, float s) {
    for (int k = -1; k <= 1; k += 2) {
        // Each sword is drawn upright and tilted by the canvas, 0.65 radians to either side.
        // Without Save and Restore the second rotation would add to the first, and since -0.65 +
        // 0.65 is zero the second sword would stand upright.
        c.Save();
        c.Transform(Affine::RotateRadiansAbout(static_cast<float>(k) * 0.65f, cx, cy));
        Path blade;
        blade.MoveTo(cx - s * 0.06f, cy + s * 0.2f)
            .LineTo(cx - s * 0.06f, cy - s * 0.45f)
            .LineTo(cx, cy - s * 0.58f)
            .LineTo(cx + s * 0.06f, cy - s * 0.45f)
            .LineTo(cx + s * 0.06f, cy + s * 0.2f)
            .Close();
        FillOutlined(
            c, blade,
            MetalPaint(GetMetal(MetalKind::Silver), cx - s * 0.06f, cy, cx + s * 0.06f, cy), 2.5f);
        Path guard;
        guard.RoundRect(cx - s * 0.2f, cy + s * 0.18f, s * 0.4f, s * 0.07f, s * 0.03f);
        FillOutlined(c, guard, Paint::Solid(pal::kGold), 2);
        Path grip;
        grip.RoundRect(cx - s * 0.04f, cy + s * 0.25f, s * 0.08f, s * 0.2f, s * 0.03f);
        FillOutlined(c, grip, Paint::Solid(pal::kCrimson), 2);
        c.Restore();
    }
}

void Hourglass(Raster& c, float cx, float cy, float s) {
    Path glass;
    // Both bulbs form one closed path that narrows to 0.05 s on either side of the centre. It
    // serves as glass and as the clip for the sand.
    glass.MoveTo(cx - s * 0.3f, cy - s * 0.45f)
        .LineTo(cx + s * 0.3f, cy - s * 0.45f)
        .CubicTo(cx + s * 0.3f, cy - s * 0.15f, cx + s * 0.05f, cy - s * 0.08f, cx + s * 0.05f, cy);
    glass
        .CubicTo(cx + s * 0.05f, cy + s * 0.08f, cx + s * 0.3f, cy + s * 0.15f, cx + s * 0.3f,
                 cy + s * 0.45f)
        .LineTo(cx - s * 0.3f, cy + s * 0.45f);
    glass.CubicTo(cx - s * 0.3f, cy + s * 0.15f, cx - s * 0.05f, cy + s * 0.08f, cx - s * 0.05f, cy)
        .CubicTo(cx - s * 0.05f, cy - s * 0.08f, cx - s * 0.3f, cy - s * 0.15f, cx - s * 0.3f,
                 cy - s * 0.45f)
        .Close();
    FillOutlined(c, glass, Paint::Solid(WithAlpha(Hex(0xdde6ee), 0.3f)), 3);
    c.PushClip(glass);
    Path sand;
    // The upper slab is a plain rectangle wider than the glass at that height and gets its shape
    // from the clip. The triangle below it is the heap.
    sand.Rect(cx - s * 0.3f, cy - s * 0.2f, s * 0.6f, s * 0.16f)
        .MoveTo(cx - s * 0.3f, cy + s * 0.45f)
        .LineTo(cx, cy + s * 0.2f)
        .LineTo(cx + s * 0.3f, cy + s * 0.45f)
        .Close();
    // The stream starts 0.01 s above the lower edge of the slab and ends 0.05 s below the top of
    // the heap, so small overlaps join the three pieces without gaps.
    sand.Rect(cx - s * 0.015f, cy - s * 0.05f, s * 0.03f, s * 0.3f);
    c.Fill(sand, Paint::Solid(pal::kFlame));
    c.PopClip();
    const Metal g = GetMetal(MetalKind::Gold);
    Path caps;
    caps.RoundRect(cx - s * 0.4f, cy - s * 0.55f, s * 0.8f, s * 0.1f, s * 0.03f)
        .RoundRect(cx - s * 0.4f, cy + s * 0.45f, s * 0.8f, s * 0.1f, s * 0.03f);
    FillOutlined(c, caps, MetalPaint(g, cx, cy - s * 0.55f, cx, cy + s * 0.55f), 2.5f);
}

// Draws a single coin, face on, as disc, engraved rim, clover and stone.
void CoinStack(Raster& c, float cx, float cy, float s) {
    const Metal g = GetMetal(MetalKind::Gold);
    Path coin;
    coin.Circle(cx, cy, s * 0.45f);
    FillOutlined(c, coin,
                 MetalPaint(g, cx - s * 0.45f, cy - s * 0.45f, cx + s * 0.45f, cy + s * 0.45f), 3);
    Path rim;
    rim.Circle(cx, cy, s * 0.36f);
    c.Stroke(rim, 2, Paint::Solid(WithAlpha(g.dark, 0.8f)));
    // Four-leaf luck sign struck on the coin.
    Path clover;
    for (int k = 0; k < 4; ++k) {
        const float a = static_cast<float>(k) * kPi * 0.5f + kPi * 0.25f;
        // Neighbouring leaves have centres about 0.17 s apart and a radius of 0.11 s, so they
        // overlap into one sign. The stone painted afterwards covers the point where they meet.
        clover.Circle(cx + std::cos(a) * s * 0.12f, cy + std::sin(a) * s * 0.12f, s * 0.11f);
    }
    c.Fill(clover, Paint::Solid(WithAlpha(g.dark, 0.85f)));
    DrawGem(c, cx, cy, s * 0.14f, GemCut::Round, GetGem(1));
}

}  // namespace

// ------------------------------------------------------------------ sets

void DrawRing(Raster& c, int index) {
    GemRing(c, index);
}

// Indices 0 to 5 show the six pendant styles in gold, and higher ones repeat them in silver. Index
// 8, for example, is style 2, the fang, in silver with gem number 25 % kGemCount.
void DrawNecklace(Raster& c, int index) {
    const int style = index % 6;
    const Metal m = GetMetal(index / 6 ? MetalKind::Silver : MetalKind::Gold);
    const GemColor gem = GetGem((index * 3 + 1) % kGemCount);
    // Capturing by reference is sound because Necklace calls the function before it returns, while
    // these locals still exist.
    Necklace(c, m, [&] { Pendant(c, style, m, gem, 128, 186); });
}

// Styles change with each index and the metal after every fourth: 0 to 3 are iron, 4 to 7 gold, 8
// to 11 silver, then iron again. Index 6 gives gold with runes and gem number (18 + 1) %
// kGemCount.
void DrawBracelet(Raster& c, int index) {
    static const MetalKind metals[3] = {MetalKind::Iron, MetalKind::Gold, MetalKind::Silver};
    const Metal m = GetMetal(metals[(index / 4) % 3]);
    Bracelet(c, m, index % 4, GetGem((index * 3 + index / 4) % kGemCount));
}

// The index must be 0 to 11, since it reads the aura table without a check. The cases count from
// 1, one above the index, so index 11 arrives at the default branch. A new item needs an aura
// entry as well as a case.
void DrawLegendary(Raster& c, int index) {
    const int id = index + 1;
    static const Color auras[12] = {Hex(0x70ffb0), Hex(0xffb040), Hex(0xff5030), Hex(0x70c8ff),
                                    Hex(0xc0e0ff), Hex(0xffd040), Hex(0xff2030), Hex(0xd01020),
                                    Hex(0xffa040), Hex(0xff7020), Hex(0xe0c080), Hex(0xffe060)};
    // Goes first so that the light stays behind the item.
    Aura(c, auras[index]);
    const Metal gold = GetMetal(MetalKind::Gold);
    const Metal silver = GetMetal(MetalKind::Silver);
    switch (id) {
        case 1:
            RingBand(c, silver, Band::Twisted);
            Setting(c, silver, 128, 84, 60);
            // The stone follows its setting, as in GemRing, and the extra glow comes after both to
            // tint them.
            DrawGem(c, 128, 80, 60, GemCut::Pear, GetGem(1));
            c.Glow(128, 80, 60, WithAlpha(Hex(0x9affc0), 0.5f));
            break;
        case 2:
            RingBand(c, gold, Band::Plain);
            ShieldCrest(c, 128, 80, 90);
            break;
        case 3:
            RingBand(c, GetMetal(MetalKind::Iron), Band::Thorned);
            HornedSkull(c, 128, 86, 96);
            break;
        case 4:
            RingBand(c, GetMetal(MetalKind::Obsidian), Band::Plain);
            SeerEye(c, 128, 82, 100);
            break;
        case 5:
            RingBand(c, silver, Band::Plain);
            Mirror(c, 128, 80, 92);
            break;
        case 6:
            RingBand(c, gold, Band::Twisted);
            Sun(c, 128, 80, 96);
            break;
        case 7:
            // The motif takes its place from the measurements Bracelet passes in: 112 + 50 + 0.2 *
            // 40 = 170 for the top of the fangs. It therefore stays on the front of the band if
            // those numbers change.
            Bracelet(c, GetMetal(MetalKind::Blood), 1, GetGem(0),
                     [&](float cx, float cy, float, float ry, float t) {
                         Fangs(c, cx, cy + ry + t * 0.2f);
                     });
            break;
        case 8:
            Bracelet(c, GetMetal(MetalKind::Obsidian), 2, GetGem(0),
                     [&](float cx, float cy, float, float ry, float t) {
                         BloodVial(c, cx, cy + ry + t * 0.5f);
                     });
            break;
        case 9:
            Bracelet(c, GetMetal(MetalKind::Iron), 3, GetGem(4),
                     [&](float cx, float cy, float, float ry, float t) {
                         Tower(c, cx, cy + ry + t * 0.3f);
                     });
            break;
        case 10:
            // Reuses the chain and bail of the ordinary necklaces and replaces only the pendant,
            // placed by hand at the same (128, 186).
            Necklace(c, GetMetal(MetalKind::Iron), [&] { CrossedSwords(c, 128, 186, 110); });
            break;
        case 11:
            Necklace(c, gold, [&] { Hourglass(c, 128, 188, 96); });
            break;
        default:
            Necklace(c, gold, [&] { CoinStack(c, 128, 186, 100); });
            break;
    }
    (void)id;
}

namespace {
void Crown(Raster& c) {
    const Metal g = GetMetal(MetalKind::Gold);
    Path p;
    p.MoveTo(44, 190)
        .LineTo(34, 92)
        .LineTo(80, 138)
        .LineTo(104, 70)
        .LineTo(128, 128)
        .LineTo(152, 70)
        .LineTo(176, 138)
        .LineTo(222, 92)
        .LineTo(212, 190)
        .Close();
    Shadow(c, p, 0, 6, 6, 0.6f);
    FillOutlined(c, p, MetalPaint(g, 128, 70, 128, 190).Grain(0.12f, 5, 2), 5);
    // Bent, cruel spikes: each point ends in a thorn.
    for (float x : {34.f, 104.f, 152.f, 222.f}) {
        // Comparing floats for equality works here because x comes unchanged from the same
        // literals in the list. These heights repeat the tips of the crown's outline, 92 for the
        // outer spikes and 70 for the inner ones, and must follow any change there.
        const float y = x == 34.f || x == 222.f ? 92.f : 70.f;
        Path orb;
        orb.Circle(x, y - 4, 8);
        FillOutlined(c, orb, Paint::Solid(g.light), 3);
    }
    Path band;
    // The band reaches from y 168 to 198 and so covers the straight lower edge of the crown at
    // 190.
    band.RoundRect(40, 168, 176, 30, 8);
    FillOutlined(c, band, MetalPaint(g, 128, 168, 128, 198), 4);
    for (int k = 0; k < 3; ++k)
        DrawGem(c, 80 + static_cast<float>(k) * 48, 183, k == 1 ? 30 : 22,
                k == 1 ? GemCut::Oval : GemCut::Round, GetGem(0), k == 1 ? 1.5708f : 0);
    // Blood on the rim.
    Path drip;
    drip.MoveTo(160, 196)
        .CubicTo(162, 210, 166, 218, 162, 224)
        .CubicTo(158, 226, 156, 220, 156, 212)
        .Close();
    c.Fill(drip, Paint::Solid(Hex(0x9a0a16)));
}

// Uses two passes over the same seven strands. With the ink of all strands laid first, no outline
// can cut across the colour of a neighbour, as it would if each strand were finished in turn.
void HairLock(Raster& c) {
    for (int k = 0; k < 7; ++k) {
        const float o = static_cast<float>(k) * 7 - 21;
        Path strand;
        strand.MoveTo(118 + o * 0.3f, 60).CubicTo(80 + o, 110, 170 + o, 150, 112 + o * 1.2f, 226);
        c.Stroke(strand, 10, Paint::Solid(pal::kInk), false);
    }
    for (int k = 0; k < 7; ++k) {
        const float o = static_cast<float>(k) * 7 - 21;
        Path strand;
        // Must stay identical to the path in the first loop, or the colour slides off its outline.
        // The strands spread from 2.1 units apart at the top to 8.4 at the bottom, where the 6
        // unit strokes leave dark gaps between them.
        strand.MoveTo(118 + o * 0.3f, 60).CubicTo(80 + o, 110, 170 + o, 150, 112 + o * 1.2f, 226);
        c.Stroke(strand, 6,
                 Paint::Linear({90, 60}, {150, 226}, Hex(0x8a2a1a), Hex(0x2a0a08))
                     .Stop(0.4f, Hex(0xc0502a)),
                 false);
    }
    Path ribbon;
    ribbon.MoveTo(90, 76).QuadTo(118, 96, 146, 76).LineTo(150, 96).QuadTo(118, 112, 86, 96).Close();
    FillOutlined(c, ribbon, Paint::Linear({86, 76}, {150, 110}, Hex(0xd02040), Hex(0x600818)), 3);
    Path bow;
    // Both loops of the bow start and end at the knot (118, 90), and the stone drawn last hides
    // the place where they meet.
    bow.MoveTo(118, 90)
        .CubicTo(84, 50, 70, 90, 100, 100)
        .Close()
        .MoveTo(118, 90)
        .CubicTo(152, 50, 166, 90, 136, 100)
        .Close();
    FillOutlined(c, bow, Paint::Linear({80, 60}, {160, 100}, Hex(0xe03050), Hex(0x700a1c)), 3);
    DrawGem(c, 118, 92, 16, GemCut::Round, GetGem(6));
}

void Fang(Raster& c) {
    Path f;
    f.MoveTo(86, 46)
        .CubicTo(70, 120, 110, 190, 168, 226)
        .CubicTo(150, 170, 156, 100, 170, 46)
        .Close();
    Shadow(c, f, 4, 6, 6, 0.6f);
    FillOutlined(
        c, f, Paint::Linear({80, 46}, {170, 226}, Hex(0xf4ead2), Hex(0x8a7a5a)).Grain(0.12f, 5, 4),
        5);
    Path root;
    // The metal cap spans y 36 to 62 and hides the flat root of the tooth at 46. The cord is
    // stroked afterwards and meets the top of the cap at both ends.
    root.RoundRect(78, 36, 100, 26, 10);
    FillOutlined(c, root, MetalPaint(GetMetal(MetalKind::Bronze), 128, 36, 128, 62), 4);
    Path cord;
    cord.MoveTo(100, 36).CubicTo(100, 10, 156, 10, 156, 36);
    c.Stroke(cord, 7, Paint::Solid(pal::kInk), false);
    c.Stroke(cord, 4, Paint::Solid(Hex(0x6a4028)), false);
    Path blood;
    // Shares the tip (168, 226) with the tooth. No clip is set here, so these points have to be
    // adjusted by hand if the tooth changes shape.
    blood.MoveTo(150, 180)
        .CubicTo(160, 200, 166, 214, 168, 226)
        .CubicTo(152, 214, 140, 200, 150, 180)
        .Close();
    c.Fill(blood, Paint::Solid(WithAlpha(Hex(0xa00818), 0.85f)));
    Path crack;
    crack.MoveTo(112, 80).LineTo(120, 100).LineTo(114, 120);
    c.Stroke(crack, 2, Paint::Solid(WithAlpha(Hex(0x5a4a30), 0.8f)), false);
}

void Goblet(Raster& c) {
    const Metal g = GetMetal(MetalKind::Gold);
    Path cup;
    cup.MoveTo(60, 50)
        .LineTo(196, 50)
        .CubicTo(196, 110, 170, 140, 138, 146)
        .LineTo(138, 186)
        .CubicTo(138, 196, 176, 200, 180, 218);
    cup.LineTo(76, 218)
        .CubicTo(80, 200, 118, 196, 118, 186)
        .LineTo(118, 146)
        .CubicTo(86, 140, 60, 110, 60, 50)
        .Close();
    Shadow(c, cup, 0, 6, 6, 0.6f);
    // Dark at both sides with the brightest stop at 0.3, around x = 101, which makes the flat
    // outline look round and lit from the left.
    FillOutlined(
        c, cup,
        Paint::Linear({60, 0}, {196, 0}, g.dark, g.dark).Stop(0.3f, g.light).Stop(0.55f, g.mid), 5);
    Path wine;
    // The wine is 66 units wide to either side and the cup 68, which leaves a narrow lip of gold.
    wine.Ellipse(128, 52, 66, 12);
    c.Fill(wine, Paint::Radial({128, 52}, 66, Hex(0xa0101c), Hex(0x3a0408)));
    Path overflow;
    overflow.MoveTo(70, 56)
        .CubicTo(64, 80, 74, 90, 66, 110)
        .CubicTo(62, 94, 56, 76, 70, 56)
        .Close();
    c.Fill(overflow, Paint::Solid(Hex(0x8a0a16)));
    for (int k = 0; k < 3; ++k)
        DrawGem(c, 92 + static_cast<float>(k) * 36, 92, 20, GemCut::Round, GetGem(k * 3 + 1));
    // Coins spilling at the foot.
    for (int k = 0; k < 4; ++k) {
        Path coin;
        // Even coins sit at y 224 and odd ones at 218, so the row looks scattered. They come after
        // the cup and therefore lie in front of its foot.
        const float x = 50 + static_cast<float>(k) * 50, y = 224 - static_cast<float>(k % 2) * 6;
        coin.Ellipse(x, y, 18, 8);
        FillOutlined(c, coin, MetalPaint(g, x, y - 8, x, y + 8), 3);
    }
}

void MoltenHeart(Raster& c) {
    const Path heart = SuitPath(0, 128, 134, 190);
    Shadow(c, heart, 0, 6, 8, 0.6f);
    c.Glow(128, 134, 120, WithAlpha(pal::kEmber, 0.6f));
    FillOutlined(c, heart,
                 Paint::Radial({128, 140}, 100, Hex(0x4a3a34), Hex(0x161010)).Grain(0.35f, 10, 6),
                 5);
    c.PushClip(heart);
    // The fixed seed makes the cracks come out the same each time the icon is drawn. They depend
    // on the order of the Range calls, so adding or removing one changes the cracks that follow.
    Rng r(55);
    for (int k = 0; k < 9; ++k) {
        Path crack;
        float x = 128 + r.Range(-20, 20), y = 134 + r.Range(-20, 20);
        crack.MoveTo(x, y);
        for (int s = 0; s < 5; ++s) {
            // Cracks start near the centre and head outwards, 0.7 radians apart. Each of the five
            // steps is 20 units long with its own deviation of up to half a radian, so a crack
            // wanders but keeps its general direction.
            const float a = static_cast<float>(k) * 0.7f + r.Range(-0.5f, 0.5f);
            x += std::cos(a) * 20;
            y += std::sin(a) * 20;
            crack.LineTo(x, y);
        }
        // The wide additive stroke forms the glow and has to lie under the narrow bright line.
        c.Stroke(crack, 7, Paint::Solid(WithAlpha(pal::kEmber, 0.35f)).With(Blend::Add), false);
        c.Stroke(crack, 3, Paint::Solid(Hex(0xffc060)), false);
    }
    c.PopClip();
    c.Glow(128, 140, 40, WithAlpha(Hex(0xffd080), 0.7f));
}

void BloodFlask(Raster& c) {
    Path flask;
    flask.MoveTo(112, 40)
        .LineTo(144, 40)
        .LineTo(144, 90)
        .CubicTo(196, 104, 206, 200, 128, 222)
        .CubicTo(50, 200, 60, 104, 112, 90)
        .Close();
    Shadow(c, flask, 0, 6, 6, 0.6f);
    FillOutlined(c, flask, Paint::Solid(WithAlpha(Hex(0xd0d8e0), 0.3f)), 5);
    c.PushClip(flask);
    Path blood;
    // A rectangle larger than the flask: the clip fits it to the glass, and only its top edge at y
    // 118 stays visible as the level of the liquid.
    blood.Rect(40, 118, 180, 120);
    c.Fill(
        blood,
        Paint::Linear({0, 118}, {0, 222}, Hex(0x6a1858), Hex(0x2a0418)).Stop(0.2f, Hex(0xb01040)));
    c.Glow(110, 170, 50, WithAlpha(Hex(0xe02050), 0.35f));
    c.PopClip();
    // A small crown: the queen's.
    const Metal g = GetMetal(MetalKind::Gold);
    Path crown;
    // The base at y 46 overlaps the neck of the flask, which starts at 40, so the crown closes the
    // opening like a stopper.
    crown.MoveTo(104, 46)
        .LineTo(100, 20)
        .LineTo(114, 32)
        .LineTo(128, 14)
        .LineTo(142, 32)
        .LineTo(156, 20)
        .LineTo(152, 46)
        .Close();
    FillOutlined(c, crown, MetalPaint(g, 128, 14, 128, 46), 3);
    Path shine;
    shine.MoveTo(86, 130).QuadTo(80, 170, 96, 196);
    c.Stroke(shine, 5, Paint::Solid(WithAlpha(Hex(0xffffff), 0.5f)), false);
}

void BattleHorn(Raster& c) {
    Path horn;
    horn.MoveTo(40, 70)
        .CubicTo(70, 60, 200, 120, 214, 200)
        .LineTo(176, 214)
        .CubicTo(160, 160, 90, 110, 44, 96)
        .Close();
    Shadow(c, horn, 0, 6, 6, 0.6f);
    FillOutlined(c, horn,
                 Paint::Linear({40, 70}, {214, 214}, Hex(0x3a2a20), pal::kBone).Grain(0.15f, 6, 8),
                 5);
    c.PushClip(horn);
    for (int k = 1; k < 7; ++k) {
        const float t = static_cast<float>(k) / 7;
        Path ringBand;
        // The positions follow a straight line that only approximates the curved horn. The strokes
        // are made too long for that reason, and the clip trims them to its edges.
        const float x = 40 + t * 160, y = 80 + t * 120;
        ringBand.MoveTo(x - 20, y + 30).LineTo(x + 30, y - 26);
        c.Stroke(ringBand, 3, Paint::Solid(WithAlpha(pal::kInk, 0.5f)), false);
    }
    c.PopClip();
    const Metal iron = GetMetal(MetalKind::Iron);
    Path bell;
    // Covers the straight cut at the wide end, whose middle is at (195, 207). The iron mouthpiece
    // hides the narrow end in the same way, so both have to follow the horn's outline.
    bell.Ellipse(196, 208, 24, 14);
    FillOutlined(c, bell, MetalPaint(iron, 176, 200, 216, 216), 4);
    Path mouth;
    mouth.RoundRect(30, 66, 22, 34, 6);
    FillOutlined(c, mouth, MetalPaint(iron, 30, 66, 52, 100), 3);
    Path strap;
    strap.MoveTo(70, 86).CubicTo(100, 170, 160, 200, 190, 170);
    c.Stroke(strap, 8, Paint::Solid(pal::kInk), false);
    c.Stroke(strap, 5, Paint::Solid(Hex(0x5a3018)), false);
    for (int k = 0; k < 3; ++k) {
        Path tooth;
        // Teeth move 22 units right and 6 down at a time, and are painted after the strap so that
        // they hang in front of it.
        const float x = 110 + static_cast<float>(k) * 22;
        tooth.MoveTo(x, 170 + static_cast<float>(k) * 6)
            .LineTo(x + 6, 190 + static_cast<float>(k) * 6)
            .LineTo(x + 12, 170 + static_cast<float>(k) * 6)
            .Close();
        FillOutlined(c, tooth, Paint::Solid(pal::kBone), 2);
    }
}

void Phylactery(Raster& c) {
    Path box;
    box.MoveTo(128, 30)
        .LineTo(200, 80)
        .LineTo(200, 176)
        .LineTo(128, 226)
        .LineTo(56, 176)
        .LineTo(56, 80)
        .Close();
    Shadow(c, box, 0, 6, 6, 0.6f);
    const Metal m = GetMetal(MetalKind::Obsidian);
    FillOutlined(c, box, MetalPaint(m, 56, 30, 200, 226), 5);
    Path crystal;
    crystal.MoveTo(128, 64).LineTo(166, 110).LineTo(128, 192).LineTo(90, 110).Close();
    // Falls between box and crystal on purpose: the light spreads over the dark faces while the
    // crystal keeps its clean edges.
    c.Glow(128, 124, 90, WithAlpha(Hex(0x60ffd0), 0.5f));
    c.Fill(crystal, Paint::Linear({90, 64}, {166, 192}, Hex(0xc0fff0), Hex(0x10806a)));
    Path facet;
    facet.MoveTo(128, 64).LineTo(128, 192).MoveTo(90, 110).LineTo(166, 110);
    c.Stroke(facet, 2, Paint::Solid(WithAlpha(Hex(0x043a30), 0.7f)), false);
    // The break.
    Path crack;
    // Painted over box, crystal and facets, so one break runs through them all. Ink at width 7
    // under a line of 2.5 leaves a dark edge of 2.25 units on both sides.
    crack.MoveTo(100, 40).LineTo(118, 80).LineTo(108, 104).LineTo(134, 140).LineTo(120, 170).LineTo(
        146, 220);
    c.Stroke(crack, 7, Paint::Solid(pal::kInk), false);
    c.Stroke(crack, 2.5f, Paint::Solid(Hex(0x9affe0)), false);
    for (int k = 0; k < 6; ++k) {
        const float a = static_cast<float>(k) * 1.047f;
        Path rune;
        // Six dots about 60 degrees apart on an ellipse of 60 x 66, slightly taller than wide like
        // the box around them.
        rune.Circle(128 + std::cos(a) * 60, 128 + std::sin(a) * 66, 4);
        c.Fill(rune, Paint::Solid(Hex(0x70ffd8)));
    }
}

void FrozenTear(Raster& c) {
    Path tear;
    tear.MoveTo(128, 28)
        .CubicTo(150, 80, 196, 120, 196, 160)
        .CubicTo(196, 200, 166, 226, 128, 226)
        .CubicTo(90, 226, 60, 200, 60, 160)
        .CubicTo(60, 120, 106, 80, 128, 28)
        .Close();
    Shadow(c, tear, 0, 6, 6, 0.6f);
    c.Glow(128, 160, 110, WithAlpha(Hex(0x80c8ff), 0.55f));
    FillOutlined(
        c, tear,
        Paint::Radial({110, 140}, 110, Hex(0xf0faff), Hex(0x1a4a8a)).Stop(0.45f, Hex(0x7ab8f0)), 5);
    c.PushClip(tear);
    Path facets;
    // The facets are separate polylines in one path; MoveTo goes back to an inner corner to start
    // a branch without drawing a line there.
    facets.MoveTo(128, 28)
        .LineTo(110, 150)
        .LineTo(60, 170)
        .MoveTo(110, 150)
        .LineTo(150, 200)
        .LineTo(196, 150)
        .MoveTo(150, 200)
        .LineTo(128, 226);
    facets.MoveTo(128, 28).LineTo(170, 130).LineTo(196, 150).MoveTo(170, 130).LineTo(110, 150);
    c.Stroke(facets, 2, Paint::Solid(WithAlpha(Hex(0xffffff), 0.55f)), false);
    c.PopClip();
    Sparkle(c, 104, 118, 20, Hex(0xffffff));
    Sparkle(c, 166, 186, 10, Hex(0xffffff));
    // Frost crystals at the tip.
    for (int k = 0; k < 3; ++k) {
        const float x = 100 + static_cast<float>(k) * 28;
        const Path flake = Path().Star(x, 222 + static_cast<float>(k % 2) * 8, 10, 3, 6);
        c.Fill(flake, Paint::Solid(Hex(0xe0f4ff)));
    }
}
}  // namespace

// The index must be 0 to 8 because the aura table is read without a check, so within that range
// the default branch serves index 8 alone. The glow is painted before the charm to stay behind it.
void DrawCharm(Raster& c, int index) {
    static const Color auras[9] = {Hex(0xffc040), Hex(0xff4070), Hex(0xff6030),
                                   Hex(0xffd060), Hex(0xff6a1a), Hex(0xd02050),
                                   Hex(0xd0a070), Hex(0x60ffd0), Hex(0x80c8ff)};
    c.Glow(128, 128, 124, WithAlpha(auras[index], 0.35f));
    switch (index) {
        case 0:
            Crown(c);
            break;
        case 1:
            HairLock(c);
            break;
        case 2:
            Fang(c);
            break;
        case 3:
            Goblet(c);
            break;
        case 4:
            MoltenHeart(c);
            break;
        case 5:
            BloodFlask(c);
            break;
        case 6:
            BattleHorn(c);
            break;
        case 7:
            Phylactery(c);
            break;
        default:
            FrozenTear(c);
            break;
    }
}

void DrawEmptyItem(Raster& c, int index) {
    // Flat ghosts of the slot's item: a dim bone fill with a faint edge.
    const Paint fill = Paint::Solid(WithAlpha(pal::kBone, 0.16f));
    const Paint edge = Paint::Solid(WithAlpha(pal::kBone, 0.38f));
    // The parts of a silhouette are gathered in one path and painted in a single fill and a single
    // stroke, so the translucent fill is not laid twice where they overlap. Under EvenOdd, doubly
    // covered areas are left open instead.
    Path p;
    switch (index) {
        case 0:  // ring
            // Same centre and outer radii as the band in RingBand, with the opening rounded to 59
            // x 46, so the ghost matches the real ring.
            p.Ellipse(128, 152, 76, 60).Ellipse(128, 152, 59, 46);
            p.Append(GemPath(GemCut::Round, 128, 82, 62));
            break;
        case 1:  // charm: a talisman on a cord
            p.MoveTo(128, 60)
                .LineTo(186, 110)
                .LineTo(166, 200)
                .LineTo(90, 200)
                .LineTo(70, 110)
                .Close();
            // Lies entirely inside the talisman, so EvenOdd turns it into a hole.
            p.Circle(128, 138, 22);
            break;
        case 2: {  // necklace
            for (int k = 0; k < 20; ++k) {
                // The same curve as in Chain, with 136 standing for the default bottom 118 plus
                // sag 18. Twenty samples are taken, and the two nearest the middle, at t = 0.475
                // and 0.525, are dropped, which leaves 18 dots.
                const float t = (static_cast<float>(k) + 0.5f) / 20;
                const float u = 1 - t;
                const float x =
                    u * u * u * 30 + 3 * u * u * t * 40 + 3 * u * t * t * 216 + t * t * t * 226;
                const float y =
                    u * u * u * 20 + 3 * u * u * t * 136 + 3 * u * t * t * 136 + t * t * t * 20;
                if (std::fabs(t - 0.5f) > 0.05f) p.Circle(x, y, 4);
            }
            p.Append(GemPath(GemCut::Pear, 128, 180, 84));
            break;
        }
        // Any index other than 0, 1 or 2 ends up here. The shape reuses BangleFront but is centred
        // at y 128 with a strip of 34, so it does not coincide with a drawn bracelet.
        default:  // bracelet
            p.Ellipse(128, 128, 96, 50).Ellipse(128, 128, 82, 40);
            p.Append(BangleFront(128, 128, 96, 50, 34));
            break;
    }
    c.Fill(p, fill, FillRule::EvenOdd);
    c.Stroke(p, 3, edge);
}

}  // namespace hellhand::gameart
