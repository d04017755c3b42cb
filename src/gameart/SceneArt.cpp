// The duel/dialog backdrop (1080 x 1920) and the nine floor emblems (512 x 512).
#include <cmath>
#include <string>
#include <vector>

#include "gameart/GameArtKit.h"

namespace hellhand::gameart {
namespace {
constexpr float kPi = 3.14159265f;

// A jagged ridge across the width, closed down to `bottom`.
Path Ridge(Rng& r, float y, float amp, float step, float width, float bottom, float spikiness) {
    // Starts 20 units left of the picture and ends 20 right of it, so the upright sides of the
    // closed shape, and a stroke along them, fall out of view.
    Path p;
    p.MoveTo(-20, bottom);
    float x = -20;
    // Each peak moves on by at least 0.8 step; the count bounds a step of
    // nothing (or a width of everything) all the same.
    for (int peaks = 0; x < width + 20 && peaks < 4096; ++peaks) {
        // Smaller y is higher. A peak rises by up to amp, and with chance `spikiness` by another
        // 0.8 amp: amp 220 reaches at most 220 + 176 = 396 above y. The valley after it stays
        // within 0.35 amp, here 77, and no point falls below y.
        const float peak = y - r.F() * amp - (r.F() < spikiness ? amp * 0.8f : 0);
        p.LineTo(x, peak);
        x += step * (0.5f + r.F());
        p.LineTo(x, y - r.F() * amp * 0.35f);
        x += step * (0.3f + r.F() * 0.6f);
    }
    p.LineTo(width + 20, bottom).Close();
    return p;
}

// Gathers all towers into one path and fills it once. Windows are kept in a list meanwhile,
// because a window painted during the loop would be covered by that later fill. The last tower
// starts before x1 but may be up to 52 wide, so the row can run past x1.
void Towers(Raster& c, Rng& r, float baseY, float x0, float x1, Color col) {
    Path city;
    std::vector<Vec2> windows;
    float x = x0;
    while (x < x1) {
        const float w = 18 + r.F() * 34, h = 60 + r.F() * 200;
        // The body goes 40 below baseY, which sinks the foot into the ground the towers stand on.
        city.Rect(x, baseY - h, w, h + 40);
        // Spired or crenellated tops.
        if (r.F() < 0.5f)
            city.MoveTo(x - 4, baseY - h)
                .LineTo(x + w * 0.5f, baseY - h - 30 - r.F() * 60)
                .LineTo(x + w + 4, baseY - h)
                .Close();
        else
            for (int k = 0; k < 3; ++k)
                city.Rect(x + static_cast<float>(k) * w / 3, baseY - h - 10, w / 5, 12);
        // Up to three lit windows, each kept with chance 0.6. The quarter margins hold them inside
        // the wall: on the narrowest tower, 18 wide, a centre lies between 4.5 and 13.5, so the 5
        // wide pane spans 2 to 16 at the extremes.
        for (int k = 0; k < 3; ++k)
            if (r.F() < 0.6f)
                windows.push_back(
                    {x + w * r.Range(0.25f, 0.75f), baseY - h * r.Range(0.2f, 0.85f)});
        x += w + r.F() * 10;
    }
    c.Fill(city, Paint::Solid(col));
    for (const Vec2& w : windows) {
        Path win;
        win.Rect(w.x - 2.5f, w.y - 5, 5, 9);
        c.Fill(win, Paint::Solid(pal::kFlame));
        c.Glow(w.x, w.y, 14, WithAlpha(pal::kEmber, 0.5f));
    }
}
}  // namespace

// Paints from back to front, since each layer covers part of the one before; moving a block
// changes what hides what. One generator with a fixed seed serves smoke, ridges, towers, ground
// and embers in turn, so an added or removed draw shifts every random shape after it.
void DrawBackground(Raster& c, int) {
    const float W = 1080, H = 1920, horizon = 1180;
    // Sky: smoke over a burning horizon.
    Paint sky = Paint::Linear({0, 0}, {0, horizon + 80}, Hex(0x060406), Hex(0x8a2410));
    // Replaces the two end colours with four. The three fields belong together: count must match
    // the entries filled in. Over the 1260 unit gradient the stops fall at y 0, 567, about 1033
    // and 1260, which keeps the bright part near the horizon.
    sky.colors = {Hex(0x060406), Hex(0x1e070a), Hex(0x5a140e), Hex(0x9a3412)};
    sky.stops = {0, 0.45f, 0.82f, 1};
    sky.count = 4;
    Path skyRect;
    // Ends at y 1280, short of the picture's foot. That leaves no gap, because the farthest ridge
    // covers everything below y 1060.
    skyRect.Rect(0, 0, W, horizon + 100);
    c.Fill(skyRect, sky.Grain(0.35f, 140, 5));
    c.Glow(W * 0.5f, horizon, 700, WithAlpha(Hex(0xff5a1a), 0.35f));
    // Smoke bands.
    Rng r(1234);
    // Band centres lie 130 apart from y 200 to 980, each shifted by up to 30, so neighbours keep
    // their order but not an even spacing.
    for (int k = 0; k < 7; ++k) {
        Path band;
        const float y = 200 + static_cast<float>(k) * 130 + r.Range(-30, 30);
        band.Ellipse(r.Range(100, 980), y, r.Range(400, 700), r.Range(30, 60));
        c.FillSoft(band, Paint::Solid(WithAlpha(Hex(0x0a0406), 0.35f)), 24);
    }
    // Three ridges, far to near, each rim-lit by the fire below.
    const Color ridgeCols[3] = {Hex(0x3a1210), Hex(0x22090a), Hex(0x120506)};
    // Nearer layers sit lower, with smaller and wider peaks: base y 1060, 1130, 1200, amp 220,
    // 180, 140 and step 60, 80, 100.
    for (int layer = 0; layer < 3; ++layer) {
        const float y = horizon - 120 + static_cast<float>(layer) * 70;
        Path ridge = Ridge(r, y, 220 - static_cast<float>(layer) * 40,
                           60 + static_cast<float>(layer) * 20, W, H, 0.2f);
        // The stroke must come before the fill. The fill then hides its inner half, and about 2 of
        // the 4 units stay visible as a thin rim of light, fainter on each nearer ridge (0.35,
        // 0.27, 0.19).
        c.Stroke(ridge, 4,
                 Paint::Solid(WithAlpha(pal::kEmber, 0.35f - static_cast<float>(layer) * 0.08f)));
        c.Fill(ridge, Paint::Linear({0, y - 200}, {0, y + 200}, ridgeCols[layer],
                                    Scale(ridgeCols[layer], 0.5f)));
        // Drawn between the middle and the nearest ridge, so the towers stand on the one and the
        // other can overlap their feet.
        if (layer == 1) Towers(c, r, y + 20, 560, 860, Hex(0x100406));
    }
    // Lava river winding from the foreground to the horizon.
    Path river;
    // The left bank runs up to (545, 1220) and the right bank comes back down from that same
    // point, so the river narrows to nothing in the distance. It is 80 wide at y 1460 and 320 at
    // the foot.
    river.MoveTo(380, H + 10)
        .CubicTo(420, 1700, 760, 1600, 640, 1460)
        .CubicTo(560, 1380, 500, 1330, 545, horizon + 40);
    river.CubicTo(530, 1330, 640, 1380, 720, 1460)
        .CubicTo(860, 1620, 560, 1720, 700, H + 10)
        .Close();
    // The wide additive halo goes first; the sharp lava on top then keeps its own colours and only
    // the light beyond the banks shows.
    c.FillSoft(river, Paint::Solid(WithAlpha(Hex(0xff6a1a), 0.6f)).With(Blend::Add), 30);
    c.Fill(river,
           Paint::Linear({0, horizon}, {0, H}, Hex(0xffb040), Hex(0xd8400e)).Grain(0.4f, 30, 9));
    // Near ground and rocks.
    Path ground = Ridge(r, 1640, 120, 90, W, H + 10, 0.3f);
    // Painted over the lava. The ground's outline lies between y 1424 and 1640, so the river is
    // hidden from y 1640 down at the latest. Stroke and fill keep the same order as on the ridges.
    c.Stroke(ground, 5, Paint::Solid(WithAlpha(pal::kEmber, 0.25f)));
    c.Fill(ground,
           Paint::Linear({0, 1500}, {0, H}, Hex(0x140607), Hex(0x050203)).Grain(0.2f, 20, 4));
    // Embers drifting up.
    for (int k = 0; k < 90; ++k) {
        // One size s drives both parts of an ember: a halo of 4s, 6 to 20 units, around a core of
        // 0.6s, 0.9 to 3 units.
        const float x = r.Range(0, W), y = r.Range(300, H - 100), s = r.Range(1.5f, 5);
        c.Glow(x, y, s * 4, WithAlpha(Hex(0xff8030), r.Range(0.3f, 0.8f)));
        Path e;
        e.Circle(x, y, s * 0.6f);
        c.Fill(e, Paint::Solid(Hex(0xffd080)));
    }
    // Vignette keeps the middle calm for the cards.
    Path all;
    all.Rect(0, 0, W, H);
    // The ellipse is centred at about (540, 998) with radii 1026 and 1190. It stays clear up to
    // 0.55 of them, some 564 across and 655 up or down, so at mid height even the side edges are
    // not darkened; the corners, top and bottom are.
    Paint vig = Paint::RadialXY({W / 2, H * 0.52f}, W * 0.95f, H * 0.62f,
                                WithAlpha(Hex(0x000000), 0), WithAlpha(Hex(0x000000), 0.75f));
    vig.Stop(0.55f, WithAlpha(Hex(0x000000), 0));
    c.Fill(all, vig);
}

namespace {
// Takes the floor counted from 1 and draws around (cx, cy). Shapes may run past the disc, as the
// caller has set a clip. The seed depends on the floor alone, so each emblem has its own scatter,
// the same on each call.
void FloorMotif(Raster& c, int floor, float cx, float cy) {
    Rng r(static_cast<uint32_t>(floor) * 977u);
    const Paint ink = Paint::Solid(WithAlpha(pal::kInk, 0.92f));
    switch (floor) {
        case 1: {  // Limbo: the castle of seven gates in mist
            Path castle;
            castle.Rect(cx - 130, cy - 10, 260, 120);
            for (int k = 0; k < 5; ++k) {
                const float x = cx - 130 + static_cast<float>(k) * 60;
                // The k % 2 term lifts every second tower by 30. The roof below repeats the term
                // and must change with it, or it would part from its tower.
                castle.Rect(x, cy - 70 - static_cast<float>(k % 2) * 30, 28, 100);
                castle.MoveTo(x - 6, cy - 70 - static_cast<float>(k % 2) * 30)
                    .LineTo(x + 14, cy - 110 - static_cast<float>(k % 2) * 30)
                    .LineTo(x + 34, cy - 70 - static_cast<float>(k % 2) * 30)
                    .Close();
            }
            c.Fill(castle, ink);
            for (int k = 0; k < 7; ++k) {
                Path gate;
                // Seven gates 37 apart are centred on cx, since the first lies 3 * 37 = 111 to the
                // left. Their feet at cy + 110 match the bottom of the castle wall.
                const float x = cx - 111 + static_cast<float>(k) * 37;
                gate.MoveTo(x - 9, cy + 110)
                    .LineTo(x - 9, cy + 70)
                    .QuadTo(x, cy + 56, x + 9, cy + 70)
                    .LineTo(x + 9, cy + 110)
                    .Close();
                c.Fill(gate, Paint::Solid(Hex(0xd8e0c0)));
                c.Glow(x, cy + 90, 22, WithAlpha(Hex(0xe0f0c0), 0.35f));
            }
            Path mist;
            // Comes last so that it veils the feet of the walls and gates.
            mist.Ellipse(cx, cy + 120, 220, 40);
            c.FillSoft(mist, Paint::Solid(WithAlpha(Hex(0xb8c0b0), 0.4f)), 20);
            break;
        }
        case 2: {  // Lust: the whirlwind
            for (int k = 0; k < 6; ++k) {
                Path s;
                const float rr = 40 + static_cast<float>(k) * 26;
                s.MoveTo(cx + rr, cy);
                for (int t = 1; t <= 40; ++t) {
                    // Forty short lines follow 1.4 pi, or 0.7 of a turn, while the radius shrinks
                    // to 55 percent: the inner arm goes from 40 to 22. Adding k radians turns each
                    // arm against the last, and the 0.8 on y flattens the whirl.
                    const float a = static_cast<float>(t) / 40 * kPi * 1.4f + static_cast<float>(k);
                    const float rad = rr * (1 - static_cast<float>(t) / 40 * 0.45f);
                    s.LineTo(cx + std::cos(a) * rad, cy + std::sin(a) * rad * 0.8f);
                }
                c.Stroke(s, 10 - static_cast<float>(k),
                         Paint::Solid(WithAlpha(Hex(0xffb0c0), 0.75f)), false);
            }
            // Steps of 0.8 radian put the eighth soul at 5.6, just short of a full turn (about
            // 6.28), so none lands on the first.
            for (int k = 0; k < 8; ++k) {
                Path soul;
                const float a = static_cast<float>(k) * 0.8f;
                soul.Ellipse(cx + std::cos(a) * 120, cy + std::sin(a) * 90, 8, 16);
                c.Fill(soul, Paint::Solid(WithAlpha(Hex(0x2a0010), 0.85f)));
            }
            break;
        }
        case 3: {  // Gluttony: icy rain on slush, Cerberus' eyes watching
            Path rain;
            for (int k = 0; k < 40; ++k) {
                const float x = cx + r.Range(-180, 180), y = cy + r.Range(-180, 80);
                rain.MoveTo(x, y).LineTo(x - 12, y + 40);
            }
            c.Stroke(rain, 3, Paint::Solid(WithAlpha(Hex(0xc0d8ff), 0.6f)), false);
            Path slush;
            // The slush is filled after the rain and hides the drops that reach below its surface.
            // Eleven points 44 apart span the full 440, each up to 16 above or below cy + 80.
            slush.MoveTo(cx - 220, cy + 90);
            for (int k = 0; k <= 10; ++k)
                slush.LineTo(cx - 220 + static_cast<float>(k) * 44, cy + 80 + r.Range(-16, 16));
            slush.LineTo(cx + 220, cy + 240).LineTo(cx - 220, cy + 240).Close();
            c.Fill(slush, Paint::Linear({0, cy + 80}, {0, cy + 200}, Hex(0x4a4030), Hex(0x1a140e)));
            for (int k = -1; k <= 1; ++k) {
                // k * k is 1 for both outer heads and 0 for the middle one, which therefore sits
                // 20 higher.
                const float x = cx + static_cast<float>(k) * 90,
                            y = cy - 40 + static_cast<float>(k * k) * 20;
                c.Glow(x - 14, y, 16, Hex(0xff4020));
                c.Glow(x + 14, y, 16, Hex(0xff4020));
            }
            break;
        }
        case 4: {  // Greed: a pile of gold and the great weight
            Path boulder;
            boulder.Circle(cx + 40, cy - 30, 90);
            c.Fill(boulder, Paint::Radial({cx + 10, cy - 60}, 120, Hex(0x6a6058), Hex(0x1a1614))
                                .Grain(0.3f, 12, 4));
            const Metal g = GetMetal(MetalKind::Gold);
            for (int k = 0; k < 22; ++k) {
                Path coin;
                // The last term heaps the coins: it lifts one at cx by 160 * 0.25 = 40 and one at
                // the edge by nothing. x stays within 160 of cx, so the term never turns negative.
                const float x = cx + r.Range(-160, 160),
                            y = cy + 90 + r.Range(-20, 50) - (160 - std::fabs(x - cx)) * 0.25f;
                coin.Ellipse(x, y, 22, 9);
                FillOutlined(c, coin, MetalPaint(g, x, y - 9, x, y + 9), 3);
            }
            break;
        }
        case 5: {  // Anger: the Styx and Phlegyas' boat
            for (int k = 0; k < 5; ++k) {
                Path wave;
                const float y = cy + static_cast<float>(k) * 34;
                wave.MoveTo(cx - 230, y);
                // Twelve humps of 40 run from cx - 230 to cx + 250. A control point 16 above the
                // line lifts the curve by half of that, 8.
                for (int t = 0; t < 12; ++t)
                    wave.QuadTo(cx - 230 + static_cast<float>(t) * 40 + 20, y - 16,
                                cx - 230 + static_cast<float>(t + 1) * 40, y);
                c.Stroke(
                    wave, 5,
                    Paint::Solid(WithAlpha(Hex(0x60a090), 0.7f - static_cast<float>(k) * 0.1f)),
                    false);
            }
            Path boat;
            boat.MoveTo(cx - 120, cy - 30)
                .QuadTo(cx, cy + 40, cx + 120, cy - 30)
                .LineTo(cx + 90, cy - 10)
                .QuadTo(cx, cy + 20, cx - 90, cy - 10)
                .Close();
            c.Fill(boat, ink);
            Path rower;
            rower.Ellipse(cx + 10, cy - 70, 18, 40).Circle(cx + 10, cy - 118, 14);
            rower.MoveTo(cx + 20, cy - 80)
                .LineTo(cx + 110, cy + 30)
                .LineTo(cx + 104, cy + 36)
                .LineTo(cx + 14, cy - 74)
                .Close();
            c.Fill(rower, ink);
            break;
        }
        case 6: {  // Heresy: burning tombs
            for (int k = 0; k < 3; ++k) {
                // The middle tomb stands 30 lower than its neighbours. Flame, tomb and lid are
                // painted in that order, so the box hides the foot of the fire and the lid lies
                // across both.
                const float x = cx - 130 + static_cast<float>(k) * 130,
                            y = cy + 40 + static_cast<float>(k % 2) * 30;
                Path f;
                f.MoveTo(x - 40, y)
                    .CubicTo(x - 40, y - 60, x - 10, y - 70, x, y - 130)
                    .CubicTo(x + 20, y - 80, x + 40, y - 60, x + 40, y)
                    .Close();
                c.Fill(f, Paint::Linear({0, y - 130}, {0, y}, Hex(0xffe080), pal::kEmber));
                c.Glow(x, y - 40, 70, WithAlpha(pal::kEmber, 0.5f));
                Path tomb;
                tomb.RoundRect(x - 56, y - 6, 112, 60, 6);
                c.Fill(tomb, Paint::Linear({0, y}, {0, y + 60}, Hex(0x5a5048), Hex(0x1a1614)));
                Path lid;
                lid.MoveTo(x - 60, y - 10)
                    .LineTo(x + 50, y - 34)
                    .LineTo(x + 54, y - 22)
                    .LineTo(x - 56, y + 2)
                    .Close();
                c.Fill(lid, Paint::Solid(Hex(0x3a342e)));
            }
            break;
        }
        case 7: {  // Violence: the river of blood and the wood of suicides
            Path river;
            river.MoveTo(cx - 240, cy + 70)
                .QuadTo(cx, cy + 30, cx + 240, cy + 80)
                .LineTo(cx + 240, cy + 240)
                .LineTo(cx - 240, cy + 240)
                .Close();
            c.Fill(river, Paint::Linear({0, cy + 40}, {0, cy + 200}, Hex(0xc0101c), Hex(0x3a0206)));
            Path tree;
            // One outline goes up the left side, around the three branches and down the right. Its
            // foot lies below the river's surface, which is at about cy + 52 there, so the tree
            // stands in the blood.
            tree.MoveTo(cx - 12, cy + 70)
                .LineTo(cx - 6, cy - 40)
                .LineTo(cx - 70, cy - 110)
                .LineTo(cx - 60, cy - 118)
                .LineTo(cx, cy - 60);
            tree.LineTo(cx + 10, cy - 150)
                .LineTo(cx + 20, cy - 148)
                .LineTo(cx + 14, cy - 70)
                .LineTo(cx + 80, cy - 120)
                .LineTo(cx + 86, cy - 110)
                .LineTo(cx + 14, cy - 40)
                .LineTo(cx + 12, cy + 70)
                .Close();
            c.Fill(tree, ink);
            break;
        }
        case 8: {  // Fraud: Geryon's coils over the ditches
            for (int k = 0; k < 5; ++k) {
                Path ditch;
                ditch.Ellipse(cx, cy + 120, 60 + static_cast<float>(k) * 36,
                              16 + static_cast<float>(k) * 9);
                c.Stroke(ditch, 4, Paint::Solid(WithAlpha(Hex(0x8a7a5a), 0.6f)));
            }
            Path serpent;
            serpent.MoveTo(cx - 150, cy + 60)
                .CubicTo(cx - 120, cy - 120, cx + 40, cy + 60, cx + 60, cy - 60)
                .CubicTo(cx + 70, cy - 120, cx + 120, cy - 140, cx + 150, cy - 110);
            // The same curve is stroked twice: 34 wide in ink, then 22 wide in scales, which
            // leaves an ink edge of 6 on either side. The head is drawn afterwards over the end of
            // the curve.
            c.Stroke(serpent, 34, ink, false);
            c.Stroke(serpent, 22,
                     Paint::Linear({cx - 150, 0}, {cx + 150, 0}, Hex(0x3a5a2a), Hex(0x8a7a30))
                         .Grain(0.3f, 5, 3),
                     false);
            Path head;
            head.Ellipse(cx + 160, cy - 110, 26, 18);
            c.Fill(head, ink);
            c.Glow(cx + 168, cy - 114, 8, Hex(0xffe040));
            break;
        }
        // Takes floor 9 and any number without a case of its own. The ice is painted last and
        // slightly see-through, so the lower part of the head shows faintly beneath it.
        default: {  // Treachery: the frozen lake and the horned shape beneath
            const Path hl = HornPath(cx - 40, cy - 20, cx - 120, cy - 150, 40, -30);
            const Path hr = HornPath(cx + 40, cy - 20, cx + 120, cy - 150, 40, 30);
            c.Fill(hl, ink);
            c.Fill(hr, ink);
            Path head;
            head.Ellipse(cx, cy + 10, 70, 60);
            c.Fill(head, ink);
            c.Glow(cx - 26, cy, 14, Hex(0x9ad8ff));
            c.Glow(cx + 26, cy, 14, Hex(0x9ad8ff));
            Path ice;
            ice.MoveTo(cx - 240, cy + 50);
            // Even points stay at cy + 40 and odd ones rise 20 to 60 above that, which gives the
            // jagged edge. The outer points meet the sides of the shape at cx - 240 and cx + 240.
            for (int k = 0; k <= 12; ++k)
                ice.LineTo(cx - 240 + static_cast<float>(k) * 40,
                           cy + 40 - (k % 2 ? 40 : 0) * r.Range(0.5f, 1.5f));
            ice.LineTo(cx + 240, cy + 240).LineTo(cx - 240, cy + 240).Close();
            c.Fill(ice, Paint::Linear({0, cy}, {0, cy + 220}, WithAlpha(Hex(0xe0f4ff), 0.9f),
                                      WithAlpha(Hex(0x3a6a9a), 0.95f)));
            break;
        }
    }
}
}  // namespace

// Paints one emblem centred in a 512 square. `index` must be 0 to 8, because it picks straight
// from the colour and numeral tables; the motif and the grain seed use the number counted from 1.
void DrawFloor(Raster& c, int index) {
    const int floor = index + 1;
    static const uint32_t tops[9] = {0x5a6050, 0x7a2040, 0x2a3a4a, 0x6a5020, 0x1a4a44,
                                     0x7a2a10, 0x6a0a10, 0x3a3a20, 0x3a6a9a};
    static const uint32_t bottoms[9] = {0x1a1c18, 0x200610, 0x0a1016, 0x1e1406, 0x061412,
                                        0x200604, 0x1a0204, 0x10100a, 0x0a1a2a};
    const float cx = 256, cy = 256;
    Path disc;
    disc.Circle(cx, cy, 236);
    Shadow(c, disc, 0, 8, 10, 0.6f);
    c.Fill(disc, Paint::Linear({0, 20}, {0, 492}, Hex(tops[index]), Hex(bottoms[index]))
                     .Grain(0.2f, 30, static_cast<uint32_t>(floor)));
    // The motifs reach 240 from the centre while the disc's radius is 236, so they need the clip.
    // It must be popped before the rim, which extends to 246.
    c.PushClip(disc);
    FloorMotif(c, floor, cx, cy);
    Path inner;
    inner.Circle(cx, cy, 236);
    // Shades the motif too, as it is painted over it: clear up to 0.6 * 236, about 142, then
    // darker towards the edge.
    c.Fill(inner,
           Paint::Radial({cx, cy}, 236, WithAlpha(Hex(0x000000), 0), WithAlpha(Hex(0x000000), 0.6f))
               .Stop(0.6f, WithAlpha(Hex(0x000000), 0)));
    c.PopClip();
    // Gilded rim with nine studs, the floor's one lit.
    const Metal g = GetMetal(MetalKind::Gold);
    Path rim;
    // Two circles with the even-odd rule make a ring 20 wide and leave the motif in the middle
    // uncovered. The ring is centred on radius 236, so it also hides the clipped edge of the disc.
    rim.Circle(cx, cy, 246).Circle(cx, cy, 226);
    c.Stroke(rim, 5, Paint::Solid(pal::kInk));
    c.Fill(rim, MetalPaint(g, 40, 10, 470, 500), FillRule::EvenOdd);
    for (int k = 0; k < 9; ++k) {
        // Starts at the top, as y grows downwards, and goes clockwise in steps of 40 degrees. Stud
        // 0 is at (256, 20) and stud 2, at -10 degrees, near (488, 215).
        const float a = -kPi * 0.5f + static_cast<float>(k) * 2 * kPi / 9;
        const float x = cx + std::cos(a) * 236, y = cy + std::sin(a) * 236;
        Path stud;
        stud.Circle(x, y, 9);
        FillOutlined(c, stud, Paint::Solid(k == index ? Hex(0xffe080) : g.dark), 3);
        if (k == index) c.Glow(x, y, 22, WithAlpha(pal::kFlame, 0.8f));
    }
    static const char* numerals[9] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    Path plaque;
    // Spans y 402 to 458, so its middle is the 430 given to the numeral; move both together.
    plaque.RoundRect(cx - 70, 402, 140, 56, 12);
    FillOutlined(c, plaque, Paint::Linear({0, 402}, {0, 458}, Hex(0x2a1014), Hex(0x0e0506)), 4);
    c.Stroke(plaque, 2, Paint::Solid(pal::kGold));
    c.Text(numerals[index], cx, 430, 30, Paint::Solid(pal::kGoldLight), FontFace::SerifBold, 120);
}

}  // namespace hellhand::gameart
