// Card faces and the card back (design space 250 x 350).
#include <cmath>

#include "gameart/GameArtKit.h"

namespace hellhand::gameart {
namespace {
constexpr float kW = 250, kH = 350;
// Indexed by rank, which runs downwards from King at 0 to the two at 11, with the Ace last at 12.
// CornerIndex, Headdress and DrawCard all rely on this order, for instance on the ten being 3.
const char* kRanks[13] = {"K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2", "A"};

Color SuitInk(int suit) {
    return SuitIsRed(suit) ? Hex(0xa8111f) : Hex(0x16100f);
}
Color SuitInkLight(int suit) {
    return SuitIsRed(suit) ? Hex(0xe0303a) : Hex(0x3a302c);
}

// Set in by 3 on all sides, which leaves room inside the 250 x 350 space for the outer half of the
// 2.5 wide outline.
Path CardShape() {
    Path p;
    p.RoundRect(3, 3, kW - 6, kH - 6, 16);
    return p;
}

// Suit symbol with a slight sheen so it reads as printed ink, not flat vector.
void Pip(Raster& c, int suit, float x, float y, float size, float rot = 0) {
    // The rotation goes into the path but not into the gradient, so a pip turned upside down still
    // has its light ink at the upper left.
    const Path p = SuitPath(suit, x, y, size, rot);
    c.Fill(p, Paint::Linear({x - size * 0.4f, y - size * 0.5f}, {x + size * 0.4f, y + size * 0.5f},
                            SuitInkLight(suit), SuitInk(suit)));
}

// Lays down the base of a card front, from the shadow up to the two thin frames. The paper covers
// the whole card shape, so this has to be drawn before pips, panels and corner indices.
void Face(Raster& c) {
    Shadow(c, CardShape(), 0, 2, 3, 0.55f);
    Paint paper = Paint::Linear({0, 0}, {0, kH}, Hex(0xf1e7d0), Hex(0xdccdae)).Grain(0.05f, 5, 7);
    c.Fill(CardShape(), paper);
    // Aged edges.
    Paint edge = Paint::RadialXY({kW / 2, kH / 2}, kW * 0.72f, kH * 0.7f,
                                 WithAlpha(Hex(0x8a6a3a), 0), WithAlpha(Hex(0x7a5a2a), 0.28f));
    // Keeps the middle transparent and lets the brown begin at 0.7 of the ellipse. With radii 180
    // and 245, the middle of a long side lies at about 0.69 and a corner at nearly 1, so the
    // ageing gathers in the corners.
    edge.stops = {0, 1, 1, 1};
    edge.colors[0] = WithAlpha(Hex(0x8a6a3a), 0);
    edge.Stop(0.7f, WithAlpha(Hex(0x8a6a3a), 0));
    c.Fill(CardShape(), edge);
    c.Stroke(CardShape(), 2.5f, Paint::Solid(Hex(0x2a1a12)));
    Path frame;
    frame.RoundRect(11, 11, kW - 22, kH - 22, 10);
    c.Stroke(frame, 1.6f, Paint::Solid(WithAlpha(pal::kGold, 0.9f)));
    Path frame2;
    frame2.RoundRect(15, 15, kW - 30, kH - 30, 7);
    c.Stroke(frame2, 0.8f, Paint::Solid(WithAlpha(pal::kCrimson, 0.45f)));
}

void CornerIndex(Raster& c, int suit, int rank, bool flip) {
    // The flipped index is the first one turned about the card's centre: (34, 48) becomes (216,
    // 302), and the small pip moves from y = 96 to 254.
    const float x = flip ? kW - 34 : 34, y = flip ? kH - 48 : 48;
    const float sy = flip ? kH - 96 : 96;
    // "10" is the one rank with two characters, so it gets a condensed face to fit the narrow
    // corner.
    const bool ten = rank == 3;
    Paint ink = Paint::Solid(SuitInk(suit));
    const bool ok =
        c.Text(kRanks[rank], x, y, 40, ink,
               ten ? FontFace::SerifCondensedBold : FontFace::SerifBold, ten ? 44 : 0, flip);
    (void)ok;  // without a font the pips alone still tell the card
    Pip(c, suit, x, sy, 30, flip ? 3.14159265f : 0);
}

// Places value pips on three columns, 39 apart around the centre line, with heights given as a
// fraction from top to bottom. A fraction of 0.25 lands at 86 + 178 * 0.25 = 130.5. DrawCard
// passes 2 to 10, and the default case serves the ten.
void NumberPips(Raster& c, int suit, int value) {
    const float L = 86, M = 125, R = 164, top = 86, bot = 264;
    auto row = [&](float f) { return top + (bot - top) * f; };
    struct P {
        float x, f;
    };
    std::vector<P> pts;
    switch (value) {
        case 2:
            pts = {{M, 0}, {M, 1}};
            break;
        case 3:
            pts = {{M, 0}, {M, 0.5f}, {M, 1}};
            break;
        case 4:
            pts = {{L, 0}, {R, 0}, {L, 1}, {R, 1}};
            break;
        case 5:
            pts = {{L, 0}, {R, 0}, {M, 0.5f}, {L, 1}, {R, 1}};
            break;
        case 6:
            pts = {{L, 0}, {R, 0}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}};
            break;
        // The one layout that differs when turned over: its odd pip sits in the upper half, with
        // no partner at 0.75.
        case 7:
            pts = {{L, 0}, {R, 0}, {M, 0.25f}, {L, 0.5f}, {R, 0.5f}, {L, 1}, {R, 1}};
            break;
        case 8:
            pts = {{L, 0}, {R, 0}, {M, 0.25f}, {L, 0.5f}, {R, 0.5f}, {M, 0.75f}, {L, 1}, {R, 1}};
            break;
        case 9:
            pts = {{L, 0},       {R, 0},       {L, 1 / 3.f}, {R, 1 / 3.f}, {M, 0.5f},
                   {L, 2 / 3.f}, {R, 2 / 3.f}, {L, 1},       {R, 1}};
            break;
        default:
            pts = {{L, 0},       {R, 0},       {M, 1 / 6.f}, {L, 1 / 3.f}, {R, 1 / 3.f},
                   {L, 2 / 3.f}, {R, 2 / 3.f}, {M, 5 / 6.f}, {L, 1},       {R, 1}};
            break;
    }
    // Nine and ten stack four rows in the side columns, about 59 apart instead of 89 or more, so
    // their pips are a little smaller.
    const float size = value >= 9 ? 42 : 46;
    // Pips in the lower half stand upside down. The limit lies a little above 0.5, so the middle
    // row stays upright.
    for (const P& p : pts) Pip(c, suit, p.x, row(p.f), size, p.f > 0.55f ? 3.14159265f : 0);
}

void Ace(Raster& c, int suit) {
    const float cx = kW / 2, cy = kH / 2;
    // A gilded medallion behind the one big pip.
    Path ring;
    ring.Circle(cx, cy, 78);
    c.Stroke(ring, 2.2f, Paint::Solid(WithAlpha(pal::kGold, 0.85f)));
    Path ring2;
    ring2.Circle(cx, cy, 70);
    c.Stroke(ring2, 0.9f, Paint::Solid(WithAlpha(pal::kGoldDark, 0.7f)));
    for (int i = 0; i < 24; ++i) {
        // 0.2618 radians is 15 degrees, so 24 ticks close the circle. They start at 80, just
        // outside the ring of 78, and alternate between long and short.
        const float a = static_cast<float>(i) * 0.2618f;
        Path tick;
        tick.MoveTo(cx + std::cos(a) * 80, cy + std::sin(a) * 80)
            .LineTo(cx + std::cos(a) * (i % 2 ? 86 : 92), cy + std::sin(a) * (i % 2 ? 86 : 92));
        c.Stroke(tick, i % 2 ? 1.0f : 1.8f, Paint::Solid(WithAlpha(pal::kGold, 0.8f)));
    }
    c.Glow(cx, cy, 70, WithAlpha(SuitIsRed(suit) ? pal::kEmber : pal::kGold, 0.18f));
    const Path big = SuitPath(suit, cx, cy, 100);
    // Stroked before the pip is filled: the fill hides the inner half of the 5 wide line and
    // leaves a gold rim of 2.5.
    c.Stroke(big, 5, Paint::Solid(WithAlpha(pal::kGold, 0.9f)));
    Pip(c, suit, cx, cy, 100);
    // Highlight streak.
    c.PushClip(big);
    // A smaller copy of the suit, shifted up and left, fades out towards the middle. The clip to
    // the big pip stops it from spilling over the gold rim.
    c.Fill(SuitPath(suit, cx - 10, cy - 12, 70),
           Paint::Linear({cx - 40, cy - 40}, {cx + 10, cy + 10}, WithAlpha(Hex(0xffffff), 0.22f),
                         WithAlpha(Hex(0xffffff), 0)));
    c.PopClip();
}

// Crown, tiara or plumed helm above the court pip.
void Headdress(Raster& c, int rank, float cx, float cy, float s, float rot) {
    // All measures are multiples of s around (cx, cy), so the shape scales as a whole. Save and
    // Restore enclose the rotation, which would otherwise carry over to whatever is drawn next.
    c.Save();
    c.Transform(Affine::RotateRadiansAbout(rot, cx, cy));
    Path p;
    if (rank == 0) {  // King: five-pointed crown
        p.MoveTo(cx - 0.5f * s, cy + 0.3f * s)
            .LineTo(cx - 0.55f * s, cy - 0.25f * s)
            .LineTo(cx - 0.28f * s, cy + 0.02f * s);
        p.LineTo(cx - 0.14f * s, cy - 0.4f * s)
            .LineTo(cx, cy - 0.02f * s)
            .LineTo(cx + 0.14f * s, cy - 0.4f * s);
        p.LineTo(cx + 0.28f * s, cy + 0.02f * s)
            .LineTo(cx + 0.55f * s, cy - 0.25f * s)
            .LineTo(cx + 0.5f * s, cy + 0.3f * s)
            .Close();
    } else if (rank == 1) {  // Queen: arched tiara
        p.MoveTo(cx - 0.5f * s, cy + 0.3f * s)
            .CubicTo(cx - 0.5f * s, cy - 0.1f * s, cx - 0.25f * s, cy - 0.42f * s, cx,
                     cy - 0.45f * s);
        p.CubicTo(cx + 0.25f * s, cy - 0.42f * s, cx + 0.5f * s, cy - 0.1f * s, cx + 0.5f * s,
                  cy + 0.3f * s)
            .Close();
    } else {  // Jack: helm with a plume
        p.MoveTo(cx - 0.4f * s, cy + 0.3f * s)
            .CubicTo(cx - 0.42f * s, cy - 0.25f * s, cx + 0.42f * s, cy - 0.25f * s, cx + 0.4f * s,
                     cy + 0.3f * s)
            .Close();
        Path plume;
        plume.MoveTo(cx, cy - 0.12f * s)
            .CubicTo(cx + 0.1f * s, cy - 0.6f * s, cx + 0.55f * s, cy - 0.55f * s, cx + 0.62f * s,
                     cy - 0.32f * s);
        plume
            .CubicTo(cx + 0.4f * s, cy - 0.42f * s, cx + 0.2f * s, cy - 0.3f * s, cx + 0.1f * s,
                     cy - 0.05f * s)
            .Close();
        // Filled before the helm, so the helm's outline and metal overlap the root of the plume.
        c.Fill(plume,
               Paint::Linear({cx, cy - 0.5f * s}, {cx + 0.6f * s, cy}, pal::kEmber, pal::kCrimson));
    }
    const Metal g = GetMetal(MetalKind::Gold);
    // As the fill follows, it covers the inner half of the ink line and leaves a thin dark contour
    // outside the metal.
    c.Stroke(p, 2.0f, Paint::Solid(pal::kInk));
    c.Fill(p, MetalPaint(g, cx, cy - 0.45f * s, cx, cy + 0.3f * s));
    Path band;
    band.RoundRect(cx - 0.52f * s, cy + 0.22f * s, 1.04f * s, 0.16f * s, 0.04f * s);
    c.Stroke(band, 1.5f, Paint::Solid(pal::kInk));
    c.Fill(band, MetalPaint(g, cx, cy + 0.2f * s, cx, cy + 0.4f * s));
    if (rank == 2) {
        Path slit;
        slit.RoundRect(cx - 0.28f * s, cy + 0.05f * s, 0.56f * s, 0.06f * s, 0.03f * s);
        c.Fill(slit, Paint::Solid(pal::kInk));
    }
    const GemColor gem = GetGem(rank == 0 ? 0 : rank == 1 ? 2 : 1);
    // The three gems sit at 0.3 s, the middle height of the band, which spans 0.22 s to 0.38 s.
    // They come after the band, or it would hide them.
    for (int i = -1; i <= 1; ++i)
        DrawGem(c, cx + static_cast<float>(i) * 0.3f * s, cy + 0.3f * s, 0.1f * s, GemCut::Round,
                gem);
    if (rank == 1) DrawGem(c, cx, cy - 0.1f * s, 0.2f * s, GemCut::Pear, gem);
    c.Restore();
}

void Court(Raster& c, int suit, int rank) {
    const float px = 56, py = 66, pw = kW - 112, ph = kH - 132;
    Path panel;
    panel.RoundRect(px, py, pw, ph, 10);
    // Each suit's court panel has its own dark tint, so a glance tells them apart.
    static const uint32_t panelTop[4] = {0x3a1016, 0x1e1626, 0x16201a, 0x3a2210};
    // panelTop has four entries and is read without a check, so suit must be 0 to 3.
    c.Fill(panel, Paint::Linear({0, py}, {0, py + ph}, Hex(panelTop[suit]), Hex(0x0e0a0c))
                      .Grain(0.08f, 6, 11));
    c.PushClip(panel);
    c.Glow(kW / 2, kH / 2, 95, WithAlpha(SuitIsRed(suit) ? pal::kEmber : pal::kGold, 0.22f));
    // Faint rays.
    for (int i = 0; i < 16; ++i) {
        // 0.3927 radians is 22.5 degrees, so 16 rays go once round. They reach 200 from the
        // centre, far past the panel, and the clip trims them.
        const float a = static_cast<float>(i) * 0.3927f;
        Path ray;
        ray.MoveTo(kW / 2, kH / 2)
            .LineTo(kW / 2 + std::cos(a) * 200, kH / 2 + std::sin(a) * 200)
            .LineTo(kW / 2 + std::cos(a + 0.08f) * 200, kH / 2 + std::sin(a + 0.08f) * 200)
            .Close();
        c.Fill(ray, Paint::Solid(WithAlpha(pal::kGold, 0.05f)));
    }
    // The clip ends before the border is stroked; otherwise the outer half of the line along the
    // panel's edge would be cut off.
    c.PopClip();
    c.Stroke(panel, 2.0f, Paint::Solid(pal::kGold));
    Path inner;
    inner.RoundRect(px + 5, py + 5, pw - 10, ph - 10, 7);
    c.Stroke(inner, 0.8f, Paint::Solid(WithAlpha(pal::kGold, 0.6f)));
    // Mirrored like a court card: headdress and pip, then the same turned over.
    for (int half = 0; half < 2; ++half) {
        const float rot = half ? 3.14159265f : 0;
        // Restored after each half, so the half turn doesn't reach the centre line, the gem or the
        // corner indices. In the second pass the headdress centre moves from y = 102 to 248 and
        // the pip from 139 to 211.
        c.Save();
        c.Transform(Affine::RotateRadiansAbout(rot, kW / 2, kH / 2));
        Headdress(c, rank, kW / 2, py + 36, 64, 0);
        const Path pip = SuitPath(suit, kW / 2, kH / 2 - 36, 42);
        c.Stroke(pip, 3, Paint::Solid(pal::kGold));
        c.Fill(pip, Paint::Linear({kW / 2 - 20, kH / 2 - 58}, {kW / 2 + 20, kH / 2 - 14},
                                  SuitIsRed(suit) ? Hex(0xe8343c) : Hex(0xe8dcc4),
                                  SuitIsRed(suit) ? Hex(0x8a0e18) : Hex(0x9a8a70)));
        c.Restore();
    }
    // Drawn after both halves, so the line and its gem lie on top where they meet.
    Path mid;
    mid.MoveTo(px + 14, kH / 2).LineTo(px + pw - 14, kH / 2);
    c.Stroke(mid, 1.2f, Paint::Solid(WithAlpha(pal::kGold, 0.7f)));
    DrawGem(c, kW / 2, kH / 2, 12, GemCut::Marquise, GetGem(SuitIsRed(suit) ? 0 : 5), 1.5708f);
}
}  // namespace

// Expects an index of 0 to 51, thirteen cards to a suit. Index 30 gives suit 2 and rank 4, which
// is labelled "9" and gets 13 - 4 = 9 pips. The face goes first because its paper would cover the
// rest.
void DrawCard(Raster& c, int index) {
    const int suit = index / 13, rank = index % 13;
    Face(c);
    if (rank <= 2) {
        Court(c, suit, rank);
    } else if (rank == 12) {
        Ace(c, suit);
    } else {
        NumberPips(c, suit, rank == 3 ? 10 : 13 - rank);
    }
    CornerIndex(c, suit, rank, false);
    CornerIndex(c, suit, rank, true);
}

// The index is ignored: the back is the same for any card.
void DrawCardBack(Raster& c, int) {
    const Path shape = CardShape();
    Shadow(c, shape, 0, 2, 3, 0.55f);
    c.Fill(shape,
           Paint::Radial({kW / 2, kH / 2}, 220, Hex(0x6a1020), Hex(0x1e0609)).Grain(0.1f, 5, 21));
    c.PushClip(shape);
    // Gold lattice.
    Path lattice;
    for (int i = -12; i <= 12; ++i) {
        // Pairs of diagonals start 26 apart and run 350 across while going 350 down, which makes
        // them 45 degrees steep. Many leave the card at the sides, where the clip cuts them.
        const float o = static_cast<float>(i) * 26.0f;
        lattice.MoveTo(o, 0).LineTo(o + kH, kH);
        lattice.MoveTo(o + kH, 0).LineTo(o, kH);
    }
    c.Stroke(lattice, 0.9f, Paint::Solid(WithAlpha(pal::kGold, 0.28f)));
    c.PopClip();
    c.Stroke(shape, 2.5f, Paint::Solid(pal::kInk));
    Path frame;
    frame.RoundRect(12, 12, kW - 24, kH - 24, 10);
    c.Stroke(frame, 3, Paint::Solid(pal::kGold));
    Path frame2;
    frame2.RoundRect(18, 18, kW - 36, kH - 36, 7);
    c.Stroke(frame2, 1, Paint::Solid(WithAlpha(pal::kGoldLight, 0.6f)));
    // Central sigil: a flame in a double ring with four suit pips around.
    const float cx = kW / 2, cy = kH / 2;
    Path disc;
    disc.Circle(cx, cy, 62);
    c.Fill(disc, Paint::Radial({cx, cy}, 62, Hex(0x2a0a0e), Hex(0x0e0406)));
    c.Glow(cx, cy + 10, 60, WithAlpha(pal::kEmber, 0.35f));
    Path flame;
    flame.MoveTo(cx, cy - 46).CubicTo(cx + 10, cy - 22, cx + 36, cy - 8, cx + 30, cy + 18);
    flame.CubicTo(cx + 26, cy + 38, cx + 10, cy + 44, cx, cy + 44)
        .CubicTo(cx - 10, cy + 44, cx - 26, cy + 38, cx - 30, cy + 18);
    flame.CubicTo(cx - 34, cy - 4, cx - 16, cy - 12, cx - 12, cy - 28)
        .CubicTo(cx - 6, cy - 18, cx - 4, cy - 10, cx, cy - 46)
        .Close();
    c.Fill(flame, Paint::Linear({cx, cy - 46}, {cx, cy + 44}, pal::kFlame, pal::kCrimson));
    Path core;
    core.MoveTo(cx, cy - 6)
        .CubicTo(cx + 8, cy + 6, cx + 14, cy + 18, cx + 8, cy + 30)
        .CubicTo(cx + 4, cy + 36, cx - 4, cy + 36, cx - 8, cy + 30);
    core.CubicTo(cx - 14, cy + 18, cx - 8, cy + 6, cx, cy - 6).Close();
    c.Fill(core, Paint::Linear({cx, cy}, {cx, cy + 36}, Hex(0xfff0b0), pal::kEmber));
    // The rim comes after the glow, which reaches past the disc at the bottom and would otherwise
    // tint the gold.
    c.Stroke(disc, 3, Paint::Solid(pal::kGold));
    Path ring;
    ring.Circle(cx, cy, 70);
    c.Stroke(ring, 1.2f, Paint::Solid(WithAlpha(pal::kGoldLight, 0.7f)));
    for (int s = 0; s < 4; ++s) {
        // Steps of a quarter turn, starting at -90 degrees so that suit 0 stands at the top. At 92
        // from the centre, a pip of 26 clears the ring of 70 and stays within the inner frame.
        const float a = static_cast<float>(s) * 1.5708f - 1.5708f;
        const float x = cx + std::cos(a) * 92, y = cy + std::sin(a) * 92;
        c.Fill(SuitPath(s, x, y, 26), Paint::Solid(pal::kGold));
    }
    for (int k = 0; k < 4; ++k) {
        // The two digits of k pick the corner: k % 2 chooses left or right, k / 2 top or bottom,
        // so k = 2 is the lower left at (36, 314).
        const float x = k % 2 ? kW - 36 : 36, y = k / 2 ? kH - 36 : 36;
        Path d;
        d.Star(x, y, 10, 4, 4);
        c.Fill(d, Paint::Solid(pal::kGold));
    }
}

}  // namespace hellhand::gameart
