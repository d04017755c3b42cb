// Enemy, boss and story portraits (design space 600 x 800): a bust in a dark
// frame, tinted by the element of its attacks.
#include <cmath>

#include "gameart/GameArtKit.h"

namespace hellhand::gameart {
namespace {
// Paints one portrait per call onto a Raster from hard-coded shapes. DrawFigure picks the element
// colours, Backdrop fills the frame, one figure function paints the character, and Finish lays the
// vignette and gold rim on top. The figure functions combine shared part painters such as Bust,
// FaceAt, Horns and Eyes with shapes of their own, and two of them start from another whole
// figure. Nothing here has depth, so the order of calls is the layering: whatever must be hidden
// is painted first. A Look carries the colours through, and random details come from seeds fixed
// by kind and element or by the figure itself.
constexpr float kPi = 3.14159265f;
// The figures below are placed with literal coordinates in this space, so changing these two
// values would move the backdrop, rim and torso bottoms but leave the faces and limbs where they
// are.
constexpr float kW = 600, kH = 800;

// Wraps the element colours and turns them into the two body paints. Figures that need another
// skin, such as the pale face in Lord, build a second Look rather than changing this one.
struct Look {
    ElementLook e;
    // Ball-like shading: the highlight centre is shifted up and to the left by part of r, and the
    // radius is 1.5 r so that the dark end reaches the far side. For r = 100 around (300, 380) the
    // light starts at (265, 335).
    Paint Skin(float cx, float cy, float r) const {
        Paint p =
            Paint::Radial({cx - r * 0.35f, cy - r * 0.45f}, r * 1.5f, e.skinLight, e.skinDark);
        // Radial sets up a two-colour ramp, which is replaced here by light, mid and dark at 0,
        // 0.45 and 1. The fourth entries only repeat the dark end, and count = 3 keeps them out of
        // the ramp.
        p.colors = {e.skinLight, e.skinMid, e.skinDark, e.skinDark};
        p.stops = {0, 0.45f, 1, 1};
        p.count = 3;
        return p.Grain(0.12f, 10, 3);
    }
    // Vertical ramp for clothing, necks and torsos. Both end points have x = 0, so the shade
    // depends on y alone and is given in canvas coordinates, not relative to the shape being
    // filled.
    Paint Dark(float y0, float y1) const {
        return Paint::Linear({0, y0}, {0, y1}, Scale(e.skinMid, 0.6f), Scale(e.skinDark, 0.5f))
            .Grain(0.1f, 12, 5);
    }
};

// Reads just glow, bgTop and bgBottom from the Look, so callers may leave the skin colours empty.
// The seed drives both the grain of the fill and the scattered details, which makes a given seed
// and element repeat the same pattern.
void Backdrop(Raster& c, const Look& l, int element, uint32_t seed) {
    Path frame;
    frame.RoundRect(0, 0, kW, kH, 28);
    c.Fill(frame, Paint::Linear({0, 0}, {0, kH}, l.e.bgTop, l.e.bgBottom).Grain(0.25f, 60, seed));
    // Flames and rings may start at the very edge of the canvas, and the clip keeps them inside
    // the rounded frame. It has to be matched by the PopClip after the switch, whichever case
    // runs.
    c.PushClip(frame);
    c.Glow(kW / 2, kH * 0.45f, 360, WithAlpha(l.e.glow, 0.35f));
    Rng r(seed);
    switch (element) {
        // Pale six-pointed flakes; the inner radius is a quarter of the outer one, which makes the
        // arms thin.
        case 0:
            for (int k = 0; k < 26; ++k) {
                const float x = r.Range(20, kW - 20), y = r.Range(20, kH - 20), s = r.Range(5, 14);
                c.Fill(Path().Star(x, y, s, s * 0.25f, 6),
                       Paint::Solid(WithAlpha(Hex(0xe8f6ff), r.Range(0.3f, 0.8f))));
            }
            break;
        // Tongues of flame 80 units wide at the base and 80 to 220 high. They are blended with
        // Add, so places where they overlap grow brighter, and sparks are scattered over them
        // afterwards.
        case 1:
            for (int k = 0; k < 12; ++k) {
                const float x = r.Range(0, kW), h = r.Range(80, 220);
                Path f;
                f.MoveTo(x - 40, kH)
                    .CubicTo(x - 40, kH - h * 0.5f, x - 5, kH - h * 0.6f, x, kH - h)
                    .CubicTo(x + 10, kH - h * 0.6f, x + 40, kH - h * 0.5f, x + 40, kH)
                    .Close();
                c.Fill(f, Paint::Linear({0, kH - h}, {0, kH}, WithAlpha(Hex(0xffc060), 0.7f),
                                        WithAlpha(Hex(0xc02008), 0.2f))
                              .With(Blend::Add));
            }
            for (int k = 0; k < 30; ++k)
                c.Glow(r.Range(0, kW), r.Range(100, kH), r.Range(4, 10), Hex(0xff9040));
            break;
        // Jagged bolts falling from the top edge.
        case 2:
            for (int k = 0; k < 4; ++k) {
                Path bolt;
                float x = r.Range(40, kW - 40), y = 0;
                bolt.MoveTo(x, y);
                // Steps down 40 to 90 units at a time until 70% of the height, y = 560, is passed.
                // That takes between 7 and 14 segments, and the last point can lie somewhat below
                // 560.
                while (y < kH * 0.7f) {
                    x += r.Range(-50, 50);
                    y += r.Range(40, 90);
                    bolt.LineTo(x, y);
                }
                // A wide, faint additive stroke makes the halo and the thin bright one on top
                // makes the core. Strokes along open lines in this file pass false as the last
                // argument, while outlines of closed shapes leave it out.
                c.Stroke(bolt, 12, Paint::Solid(WithAlpha(Hex(0xb080ff), 0.25f)).With(Blend::Add),
                         false);
                c.Stroke(bolt, 3, Paint::Solid(WithAlpha(Hex(0xfff6b0), 0.8f)), false);
            }
            break;
        case 3:
            for (int k = 0; k < 24; ++k) {
                Path b;
                b.Circle(r.Range(20, kW - 20), r.Range(200, kH), r.Range(5, 18));
                c.Stroke(b, 2.5f, Paint::Solid(WithAlpha(Hex(0xb0ff60), 0.5f)));
            }
            break;
        // Element 4, and whatever else is not 0 to 3, gets faint bone-coloured dust. The Virgil
        // portrait uses this case as well.
        default:
            for (int k = 0; k < 40; ++k) {
                Path d;
                d.Circle(r.Range(0, kW), r.Range(0, kH), r.Range(1, 3));
                c.Fill(d, Paint::Solid(WithAlpha(pal::kBone, r.Range(0.1f, 0.4f))));
            }
            break;
    }
    c.PopClip();
}

// Must run after the figure, because the vignette has to darken the figure as well as the backdrop
// and the rim has to cover whatever reaches the border.
void Finish(Raster& c) {
    Path frame;
    frame.RoundRect(0, 0, kW, kH, 28);
    c.PushClip(frame);
    // An ellipse of radii 480 by 560 around (300, 360). The extra stop keeps it fully transparent
    // out to 60% of the radius, so the face stays clear. A top corner lies at about 0.9 of the
    // radius and gets roughly 0.5 black; a bottom corner lies at about 1.0 and gets the full 0.7.
    c.Fill(frame, Paint::RadialXY({kW / 2, kH * 0.45f}, kW * 0.8f, kH * 0.7f,
                                  WithAlpha(Hex(0x000000), 0), WithAlpha(Hex(0x000000), 0.7f))
                      .Stop(0.6f, WithAlpha(Hex(0x000000), 0)));
    c.PopClip();
    Path rim;
    rim.RoundRect(6, 6, kW - 12, kH - 12, 24);
    c.Stroke(rim, 8, Paint::Solid(pal::kInk));
    c.Stroke(rim, 4, MetalPaint(GetMetal(MetalKind::Gold), 0, 0, kW, kH));
}

// Neck and shoulders as one closed outline, left side first. neckW and shoulderW are half-widths:
// 50 and 150 around x = 300 give a neck from 250 to 350 and shoulders from 150 to 450, reached 20
// units below shoulderY.
Path Torso(float cx, float neckY, float neckW, float shoulderW, float shoulderY) {
    Path p;
    p.MoveTo(cx - neckW, neckY)
        .CubicTo(cx - neckW, shoulderY - 30, cx - shoulderW * 0.6f, shoulderY - 20, cx - shoulderW,
                 shoulderY + 20);
    // The sides flare by 20 more units and end 10 below the canvas, so the bottom edge of the
    // outline falls out of view and the body seems to continue.
    p.LineTo(cx - shoulderW - 20, kH + 10)
        .LineTo(cx + shoulderW + 20, kH + 10)
        .LineTo(cx + shoulderW, shoulderY + 20);
    p.CubicTo(cx + shoulderW * 0.6f, shoulderY - 20, cx + neckW, shoulderY - 30, cx + neckW, neckY)
        .Close();
    return p;
}

// Unlike in Torso, w and h are full sizes. The outline runs from the crown down the right side to
// the chin and back up the left with mirrored numbers, so a change to one side needs the same
// change on the other. The top is at cy - 0.5 h and the chin at cy + 0.52 h.
Path Head(float cx, float cy, float w, float h, float jaw) {
    Path p;
    // jaw sets the half-width at 0.3 h below the centre, as 0.5 w jaw + 0.1 w. The orc's w = 230
    // and jaw = 0.95 give about 132, a square jaw; the succubus's 150 and 0.35 give about 41, a
    // pointed one.
    p.MoveTo(cx, cy - h * 0.5f)
        .CubicTo(cx + w * 0.55f, cy - h * 0.5f, cx + w * 0.55f, cy + h * 0.05f,
                 cx + w * 0.5f * jaw + w * 0.1f, cy + h * 0.3f);
    p.CubicTo(cx + w * 0.3f * jaw, cy + h * 0.5f, cx + w * 0.1f, cy + h * 0.52f, cx,
              cy + h * 0.52f);
    p.CubicTo(cx - w * 0.1f, cy + h * 0.52f, cx - w * 0.3f * jaw, cy + h * 0.5f,
              cx - w * 0.5f * jaw - w * 0.1f, cy + h * 0.3f);
    p.CubicTo(cx - w * 0.55f, cy + h * 0.05f, cx - w * 0.55f, cy - h * 0.5f, cx, cy - h * 0.5f)
        .Close();
    return p;
}

// Paints a matching pair, with gap measured from cx to the middle of an eye, so the eyes are two
// gaps apart. In each pass the dark socket comes first, then the almond, then the glow that spills
// over both.
void Eyes(Raster& c, const Look& l, float cx, float cy, float gap, float size,
          float slant = 0.25f) {
    for (int k = -1; k <= 1; k += 2) {
        const float x = cx + static_cast<float>(k) * gap;
        Path socket;
        socket.Ellipse(x, cy, size * 1.3f, size * 0.8f);
        // The angle changes sign with k, and the turn is about the eye's own centre, so the two
        // eyes tilt as mirror images without moving. Socket and almond must use the same angle to
        // stay aligned.
        c.Fill(socket.Transformed(Affine::RotateRadiansAbout(static_cast<float>(k) * slant, x, cy)),
               Paint::Solid(WithAlpha(pal::kInk, 0.8f)));
        Path eye;
        eye.MoveTo(x - size, cy)
            .QuadTo(x, cy - size * 0.7f, x + size, cy)
            .QuadTo(x, cy + size * 0.5f, x - size, cy)
            .Close();
        c.Fill(eye.Transformed(Affine::RotateRadiansAbout(static_cast<float>(k) * slant, x, cy)),
               Paint::Solid(l.e.eye));
        c.Glow(x, cy, size * 2.2f, WithAlpha(l.e.eye, 0.6f));
    }
}

// A single bar across both eyes that dips in the middle. Its two edges are the same curve shifted
// by 8 units, so the thickness is even: at the centre it covers cy + 2 to cy + 10, and at the ends
// cy - 10 to cy - 2.
void Brow(Raster& c, float cx, float cy, float w) {
    Path b;
    b.MoveTo(cx - w, cy - 10)
        .QuadTo(cx, cy + 14, cx + w, cy - 10)
        .LineTo(cx + w, cy - 2)
        .QuadTo(cx, cy + 22, cx - w, cy - 2)
        .Close();
    c.Fill(b, Paint::Solid(WithAlpha(pal::kInk, 0.6f)));
}

// Two curves between the same corners, with the lower one sagging more. The gap at the middle is
// 0.7 of open, so the default of 10 gives 7 units and 0 would close the mouth.
void Mouth(Raster& c, float cx, float cy, float w, bool fangs, float open = 10) {
    Path m;
    m.MoveTo(cx - w, cy - 4)
        .QuadTo(cx, cy + open * 2, cx + w, cy - 4)
        .QuadTo(cx, cy + open * 0.6f, cx - w, cy - 4)
        .Close();
    c.Fill(m, Paint::Solid(Hex(0x1a0406)));
    if (fangs) {
        // Fangs stand at 55% of the half-width on either side and reach down to cy + 26, below the
        // lower lip, so they stay visible even when the mouth is nearly shut.
        for (int k = -1; k <= 1; k += 2) {
            Path f;
            const float x = cx + static_cast<float>(k) * w * 0.55f;
            f.MoveTo(x - 6, cy + 2).LineTo(x, cy + 26).LineTo(x + 6, cy + 2).Close();
            c.Fill(f, Paint::Solid(pal::kBone));
        }
    }
}

// Mirrored horns that start spread away from cx and reach 0.6 len further out and len times rise
// upward. The archdemon's spread of 60 and len of 220 put the tips at x = 108 and 492, 220 above
// the base. Whether the roots show depends on calling this before or after the head.
void Horns(Raster& c, const Look& l, float cx, float cy, float spread, float len, float w,
           float bend, float rise = 1) {
    for (int k = -1; k <= 1; k += 2) {
        const float s = static_cast<float>(k);
        // bend takes the sign of the side, so that both horns curve as mirror images; a negative
        // bend curves both the other way.
        const Path h = HornPath(cx + s * spread, cy, cx + s * (spread + len * 0.6f),
                                cy - len * rise, w, s * bend);
        FillOutlined(
            c, h,
            Paint::Linear({cx + s * spread, cy}, {cx + s * (spread + len * 0.6f), cy - len},
                          Mix(l.e.skinLight, pal::kBone, 0.5f), pal::kInk2),
            5);
    }
}

// Bat wings, painted first by the figures that have them so that body and head cover the roots.
// Further pairs hang lower and are smaller, and each is painted over the pair above.
void Wings(Raster& c, const Look& l, float cx, float y, float span, float height, int pairs = 1) {
    for (int pr = 0; pr < pairs; ++pr) {
        // Each further pair loses 15% of the span and sits 90 units lower. With span 300, y = 360
        // and three pairs, the spans are 300, 255 and 210 and the roots lie at 360, 450 and 540.
        const float sp = span * (1 - static_cast<float>(pr) * 0.15f),
                    hy = y + static_cast<float>(pr) * 90;
        for (int k = -1; k <= 1; k += 2) {
            const float s = static_cast<float>(k);
            const Vec2 root{cx + s * 80, hy};
            // The ends of the four wing fingers, from the inner top one round to the lower outer
            // one. The membrane and the bones both use these points, which keeps the bones ending
            // at the corners of the skin.
            const Vec2 tips[4] = {{cx + s * sp * 0.55f, hy - height},
                                  {cx + s * sp, hy - height * 0.7f},
                                  {cx + s * sp * 1.02f, hy - height * 0.15f},
                                  {cx + s * sp * 0.8f, hy + height * 0.35f}};
            Path m;
            m.MoveTo(root.x, root.y).LineTo(tips[0].x, tips[0].y);
            for (int t = 1; t < 4; ++t) {
                const Vec2 a = tips[t - 1], b = tips[t];
                const float mx = (a.x + b.x) * 0.5f, my = (a.y + b.y) * 0.5f;
                // The control point is the middle of two tips pulled 30% toward the root, which
                // makes the edge sag inward between the fingers. At its middle the curve is
                // displaced by half of that, 15%.
                m.QuadTo(mx + (root.x - mx) * 0.3f, my + (root.y - my) * 0.3f, b.x, b.y);
            }
            m.QuadTo((tips[3].x + root.x) * 0.5f, (tips[3].y + root.y) * 0.5f + 40, root.x,
                     root.y + 60)
                .Close();
            // Stroked before the fill, so that the membrane covers the inner half of the ink and
            // leaves a thin outer line.
            c.Stroke(m, 6, Paint::Solid(pal::kInk));
            c.Fill(m, Paint::Linear({root.x, root.y}, {tips[1].x, tips[1].y},
                                    Scale(l.e.skinMid, 0.55f), Scale(l.e.skinDark, 0.6f))
                          .Grain(0.15f, 14, 7));
            Path bones;
            // Going back to the root before each finger makes four separate spokes in one path, so
            // they are stroked in a single call.
            for (const Vec2& t : tips) bones.MoveTo(root.x, root.y).LineTo(t.x, t.y);
            c.Stroke(bones, 6, Paint::Solid(Scale(l.e.skinDark, 0.7f)), false);
        }
    }
}

// Triangles with a base 50 units high. droop is subtracted from cy and y grows downward, so a
// larger value lifts the tip: the imp's 70 at cy = 370 puts it at y = 300, while the satyr's 10
// leaves it almost level.
void Ears(Raster& c, const Look& l, float cx, float cy, float spread, float len, float droop) {
    for (int k = -1; k <= 1; k += 2) {
        const float s = static_cast<float>(k);
        Path e;
        e.MoveTo(cx + s * spread, cy - 24)
            .LineTo(cx + s * (spread + len), cy - droop)
            .LineTo(cx + s * spread, cy + 26)
            .Close();
        FillOutlined(c, e, l.Skin(cx + s * spread, cy, 80), 5);
    }
}

// Paints the torso in the dark clothing paint. The measures go straight to Torso, so neckW and sw
// are half-widths.
void Bust(Raster& c, const Look& l, float cx, float neckY, float neckW, float sw, float sy) {
    const Path t = Torso(cx, neckY, neckW, sw, sy);
    FillOutlined(c, t, l.Dark(sy - 40, kH), 6);
    // Rim light from the element glow.
    c.PushClip(t);
    // The glow is strongest at the left shoulder and fades to nothing by the middle of the chest,
    // so the right half stays dark, in keeping with the light from the upper left in Skin.
    c.Fill(t, Paint::Linear({cx - sw, sy}, {cx, sy + 80}, WithAlpha(l.e.glow, 0.35f),
                            WithAlpha(l.e.glow, 0)));
    c.PopClip();
}

// Paints the bare head; eyes, brow and mouth are separate calls that must come after it or be
// covered.
void FaceAt(Raster& c, const Look& l, float cx, float cy, float w, float h, float jaw) {
    const Path hd = Head(cx, cy, w, h, jaw);
    FillOutlined(c, hd, l.Skin(cx, cy, w * 0.6f), 6);
    c.PushClip(hd);
    // Shade starts at the centre of the face with zero alpha and grows toward the lower right,
    // opposite the highlight in Skin, so the left side keeps its colour.
    c.Fill(hd, Paint::Linear({cx, cy}, {cx + w * 0.5f, cy + h * 0.5f}, WithAlpha(l.e.skinDark, 0),
                             WithAlpha(l.e.skinDark, 0.55f)));
    c.PopClip();
}

// y is the lower edge and w a half-width. The outer points rise to h and the middle one to 1.2 h,
// with dips at 0.45 h. For Minos, w = 90, h = 80 and y = 290 put the middle point at y = 194 and
// the stone at y = 258. gem selects the stone through GetGem.
void Crown(Raster& c, float cx, float y, float w, float h, int gem) {
    const Metal g = GetMetal(MetalKind::Gold);
    Path p;
    p.MoveTo(cx - w, y)
        .LineTo(cx - w * 1.05f, y - h)
        .LineTo(cx - w * 0.5f, y - h * 0.45f)
        .LineTo(cx, y - h * 1.2f);
    p.LineTo(cx + w * 0.5f, y - h * 0.45f).LineTo(cx + w * 1.05f, y - h).LineTo(cx + w, y).Close();
    FillOutlined(c, p, MetalPaint(g, cx, y - h, cx, y), 5);
    DrawGem(c, cx, y - h * 0.4f, h * 0.45f, GemCut::Oval, GetGem(gem));
}

// ------------------------------------------------------------------ kinds

void Imp(Raster& c, const Look& l) {
    Wings(c, l, 300, 470, 280, 260);
    Bust(c, l, 300, 500, 50, 150, 600);
    Ears(c, l, 300, 370, 70, 110, 70);
    FaceAt(c, l, 300, 380, 200, 220, 0.6f);
    Horns(c, l, 300, 290, 40, 70, 24, 14);
    Brow(c, 300, 350, 70);
    Eyes(c, l, 300, 370, 42, 20, 0.35f);
    Path grin;
    // Both curves share their corners, which gives a thin crescent about 9 units high in the
    // middle, wider and sharper than Mouth would draw.
    grin.MoveTo(240, 430).QuadTo(300, 480, 360, 430).QuadTo(300, 462, 240, 430).Close();
    c.Fill(grin, Paint::Solid(Hex(0x1a0406)));
    Path teeth;
    for (int k = 0; k < 6; ++k) {
        // Six teeth, 18 units apart and 12 wide, cover x = 254 to 356, which stays inside the
        // grin's corners at 240 and 360.
        const float x = 254 + static_cast<float>(k) * 18;
        teeth.MoveTo(x, 438).LineTo(x + 6, 452).LineTo(x + 12, 440).Close();
    }
    c.Fill(teeth, Paint::Solid(pal::kBone));
}

// The spear is painted before the bust so that it passes behind the shoulder. The ink stroke under
// the thinner wood stroke supplies the outline, since an open line has no area to outline.
void Satyr(Raster& c, const Look& l) {
    // Spear behind the shoulder.
    Path shaft;
    shaft.MoveTo(470, 800).LineTo(520, 120);
    c.Stroke(shaft, 16, Paint::Solid(pal::kInk), false);
    c.Stroke(shaft, 9, Paint::Solid(Hex(0x5a3a20)), false);
    Path tip;
    tip.MoveTo(506, 150).LineTo(524, 60).LineTo(542, 152).Close();
    FillOutlined(c, tip, MetalPaint(GetMetal(MetalKind::Iron), 506, 60, 542, 150), 4);
    Bust(c, l, 300, 520, 55, 200, 610);
    Ears(c, l, 300, 350, 78, 80, 10);
    FaceAt(c, l, 300, 370, 170, 250, 0.45f);
    // Curled ram horns.
    for (int k = -1; k <= 1; k += 2) {
        const float s = static_cast<float>(k);
        Path horn;
        const float bx = 300 + s * 50, by = 270;
        horn.MoveTo(bx, by);
        // Samples a spiral of 31 points around a centre 60 units out from and 60 below the root.
        // The angle covers 1.6 pi, or 288 degrees, while the radius shrinks from 70 to 28, which
        // tightens the curl toward the tip.
        for (int t = 0; t <= 30; ++t) {
            const float a = -kPi * 0.5f + s * static_cast<float>(t) / 30 * kPi * 1.6f;
            const float rr = 70 - static_cast<float>(t) * 1.4f;
            horn.LineTo(bx + s * 60 + std::cos(a) * rr * s, by + 60 + std::sin(a) * rr);
        }
        // The spiral is an open line, so its body is just a thick stroke: ink 40 wide under colour
        // 30 wide leaves a border of 5 on either side.
        c.Stroke(horn, 40, Paint::Solid(pal::kInk), false);
        c.Stroke(horn, 30,
                 Paint::Linear({bx, by}, {bx + s * 120, by + 100},
                               Mix(l.e.skinLight, pal::kBone, 0.6f), Scale(l.e.skinMid, 0.6f)),
                 false);
    }
    Eyes(c, l, 300, 350, 40, 16, 0.2f);
    Path beard;
    beard.MoveTo(250, 450).QuadTo(300, 480, 350, 450).LineTo(300, 580).Close();
    FillOutlined(c, beard, Paint::Solid(Scale(l.e.skinDark, 0.8f)), 4);
    Path snout;
    snout.Ellipse(300, 420, 36, 26);
    c.Fill(snout, Paint::Solid(WithAlpha(l.e.skinDark, 0.6f)));
}

// The long hair goes behind the body and face and the fringe is added last over the forehead, so
// the head appears to sit inside the hair.
void Succubus(Raster& c, const Look& l) {
    Wings(c, l, 300, 480, 290, 300);
    Path hair;
    hair.MoveTo(300, 230)
        .CubicTo(450, 230, 460, 420, 430, 640)
        .CubicTo(380, 620, 360, 560, 350, 500)
        .LineTo(250, 500)
        .CubicTo(240, 560, 220, 620, 170, 640)
        .CubicTo(140, 420, 150, 230, 300, 230)
        .Close();
    FillOutlined(c, hair,
                 Paint::Linear({200, 230}, {400, 640}, Scale(l.e.skinDark, 1.4f), pal::kInk2)
                     .Grain(0.2f, 8, 2),
                 5);
    Bust(c, l, 300, 500, 34, 150, 600);
    FaceAt(c, l, 300, 380, 150, 210, 0.35f);
    for (int k = -1; k <= 1; k += 2) {
        const float s = static_cast<float>(k);
        // Built directly from HornPath because these horns sweep mostly sideways, 110 out and only
        // 50 up. The gradient is also turned round from the one in Horns: dark near the head and
        // bone at the tip.
        const Path h = HornPath(300 + s * 40, 300, 300 + s * 150, 250, 26, s * -40);
        FillOutlined(c, h,
                     Paint::Linear({300, 300}, {300 + s * 150, 250}, pal::kInk2,
                                   Mix(l.e.skinLight, pal::kBone, 0.5f)),
                     5);
    }
    Eyes(c, l, 300, 370, 34, 15, 0.25f);
    Path lips;
    lips.MoveTo(276, 440).QuadTo(300, 430, 324, 440).QuadTo(300, 458, 276, 440).Close();
    c.Fill(lips, Paint::Solid(Hex(0x8a0a24)));
    Path fringe;
    fringe.MoveTo(226, 330)
        .CubicTo(240, 260, 360, 250, 376, 330)
        .CubicTo(340, 290, 300, 290, 226, 330)
        .Close();
    c.Fill(fringe, Paint::Solid(pal::kInk2));
}

// The shoulder armour is painted before the head, so the wide jaw overlaps it where they meet.
void Orc(Raster& c, const Look& l) {
    Bust(c, l, 300, 470, 90, 270, 560);
    for (int k = -1; k <= 1; k += 2) {
        const float s = static_cast<float>(k);
        Path pad;
        pad.Ellipse(300 + s * 200, 580, 110, 70);
        FillOutlined(c, pad,
                     MetalPaint(GetMetal(MetalKind::Iron), 300 + s * 200, 510, 300 + s * 200, 650),
                     6);
        for (int t = 0; t < 3; ++t) {
            // Three spikes per pad at 150, 195 and 240 from the centre. The middle one is 20
            // taller, with its tip at y = 430 instead of 450, because t % 2 is 1 only for it.
            const float x = 300 + s * (150 + static_cast<float>(t) * 45);
            const Path sp =
                HornPath(x, 520, x + s * 10, 450 - static_cast<float>(t % 2) * 20, 22, 0);
            FillOutlined(c, sp, MetalPaint(GetMetal(MetalKind::Iron), x - 10, 450, x + 10, 520), 4);
        }
    }
    FaceAt(c, l, 300, 390, 230, 210, 0.95f);
    Brow(c, 300, 350, 100);
    Eyes(c, l, 300, 370, 50, 14, 0.15f);
    Mouth(c, 300, 440, 60, false, 8);
    for (int k = -1; k <= 1; k += 2) {
        const float s = static_cast<float>(k);
        // Tusks rise from the mouth at y = 448 to 390, so they must follow Mouth to lie over the
        // dark opening. Mouth is called without fangs to leave room for them.
        const Path t = HornPath(300 + s * 46, 448, 300 + s * 60, 390, 20, s * 6);
        FillOutlined(c, t, Paint::Solid(pal::kBone), 4);
    }
    Ears(c, l, 300, 380, 108, 50, 20);
}

// The one figure with its head in profile, so it draws its own head outline instead of calling
// FaceAt.
void Drake(Raster& c, const Look& l) {
    Wings(c, l, 300, 520, 250, 220);
    Path neck;
    neck.MoveTo(200, 800)
        .CubicTo(180, 620, 360, 560, 330, 420)
        .LineTo(420, 400)
        .CubicTo(460, 580, 320, 640, 400, 800)
        .Close();
    // The neck's open top between (330, 420) and (420, 400) is covered by the head painted later.
    FillOutlined(c, neck, l.Dark(400, 800), 6);
    Path belly;
    belly.MoveTo(260, 800).CubicTo(250, 660, 380, 600, 360, 440);
    c.Stroke(belly, 30, Paint::Solid(WithAlpha(l.e.skinLight, 0.35f)), false);
    // Head in profile, snout to the left.
    Path head;
    head.MoveTo(420, 330)
        .CubicTo(470, 360, 460, 440, 400, 450)
        .LineTo(200, 420)
        .CubicTo(170, 414, 160, 380, 190, 370)
        .LineTo(330, 320)
        .Close();
    FillOutlined(c, head, l.Skin(340, 380, 150), 6);
    for (int k = 0; k < 5; ++k) {
        // Five crest spines step right and downward along the back of the head, and the tips lean
        // 30 units to the right, away from the snout.
        const float x = 340 + static_cast<float>(k) * 22;
        const Path sp = HornPath(x, 336 + static_cast<float>(k) * 6, x + 30,
                                 280 + static_cast<float>(k) * 10, 18, 6);
        FillOutlined(c, sp, Paint::Solid(Scale(l.e.skinDark, 1.2f)), 4);
    }
    Path jaw;
    jaw.MoveTo(200, 420).LineTo(380, 440);
    c.Stroke(jaw, 5, Paint::Solid(pal::kInk), false);
    // A profile shows one eye, but Eyes paints a pair. A gap of 0.1 puts the two 0.2 units apart,
    // so they merge into one at x = 340.
    Eyes(c, l, 300 + 40, 364, 0.1f, 16, -0.3f);
    Path nostril;
    nostril.Ellipse(200, 386, 8, 5);
    c.Fill(nostril, Paint::Solid(pal::kInk));
    for (int k = 0; k < 4; ++k) {
        Path tooth;
        const float x = 220 + static_cast<float>(k) * 34;
        tooth.MoveTo(x, 420).LineTo(x + 6, 440).LineTo(x + 12, 422).Close();
        c.Fill(tooth, Paint::Solid(pal::kBone));
    }
}

// Built from flat-sided polygons with a stone paint in place of skin. Thrargreth calls this first
// and adds to it, so moving the body, head or core here affects that figure too.
void Golem(Raster& c, const Look& l) {
    // The fixed seed gives the same cracks on each drawing.
    Rng r(77);
    Path body;
    body.Polygon({{60, 800},
                  {80, 560},
                  {170, 480},
                  {230, 500},
                  {370, 500},
                  {430, 480},
                  {520, 560},
                  {540, 800}});
    // One gradient in canvas coordinates is shared by body, boulders and head, so the tone darkens
    // evenly down the whole figure instead of starting again with each stone. Parts above y = 400
    // take the top colour.
    const Paint stone = Paint::Linear({0, 400}, {0, 800}, Mix(l.e.skinMid, Hex(0x5a544e), 0.5f),
                                      Mix(l.e.skinDark, Hex(0x141210), 0.5f))
                            .Grain(0.4f, 16, 9);
    FillOutlined(c, body, stone, 6);
    for (int k = -1; k <= 1; k += 2) {
        Path boulder;
        const float s = static_cast<float>(k);
        boulder.Polygon({{300 + s * 120, 470},
                         {300 + s * 230, 450},
                         {300 + s * 290, 540},
                         {300 + s * 250, 630},
                         {300 + s * 140, 610}});
        FillOutlined(c, boulder, stone, 6);
    }
    Path head;
    head.Polygon({{230, 300}, {370, 290}, {390, 400}, {360, 490}, {240, 490}, {210, 400}});
    FillOutlined(c, head, stone, 6);
    // Glowing seams.
    Path cracks;
    // Eight broken lines of five points each. A step moves up by as much as 40 but down by no more
    // than 20, so the cracks tend to climb from where they start.
    for (int k = 0; k < 8; ++k) {
        float x = r.Range(120, 480), y = r.Range(520, 780);
        cracks.MoveTo(x, y);
        for (int s = 0; s < 4; ++s) {
            x += r.Range(-40, 40);
            y += r.Range(-40, 20);
            cracks.LineTo(x, y);
        }
    }
    // A wide additive glow first, then the narrow bright line over it, as with the bolts in
    // Backdrop.
    c.Stroke(cracks, 10, Paint::Solid(WithAlpha(l.e.glow, 0.35f)).With(Blend::Add), false);
    c.Stroke(cracks, 3.5f, Paint::Solid(l.e.eye), false);
    c.Glow(300, 620, 60, WithAlpha(l.e.glow, 0.7f));
    Path eyes;
    eyes.Rect(248, 380, 40, 14).Rect(312, 380, 40, 14);
    c.Fill(eyes, Paint::Solid(l.e.eye));
    c.Glow(268, 387, 30, l.e.eye);
    c.Glow(332, 387, 30, l.e.eye);
}

void Worm(Raster& c, const Look& l) {
    // Segments rising in a curve toward the viewer, the maw on top.
    for (int k = 9; k >= 0; --k) {
        const float t = static_cast<float>(k) / 9;
        // The sine swings the body to the right by up to 90 units around the middle and back to
        // almost the centre line at the bottom, since sin(3.2) is about -0.06.
        const float x = 300 + std::sin(t * 3.2f) * 90, y = 330 + t * 500, r = 150 - t * 40;
        Path seg;
        seg.Ellipse(x, y, r, r * 0.62f);
        FillOutlined(
            c, seg,
            Paint::Radial({x - r * 0.3f, y - r * 0.3f}, r * 1.4f, l.e.skinLight, l.e.skinDark)
                .Grain(0.15f, 8, static_cast<uint32_t>(k)),
            6);
        Path ridge;
        ridge.Ellipse(x, y + r * 0.15f, r * 0.9f, r * 0.45f);
        c.Stroke(ridge, 3, Paint::Solid(WithAlpha(pal::kInk, 0.4f)));
    }
    Path maw;
    maw.Ellipse(300, 330, 130, 84);
    c.Fill(maw, Paint::Radial({300, 340}, 130, Hex(0x3a0406), Hex(0x0a0102)));
    for (int ring = 0; ring < 2; ++ring) {
        for (int k = 0; k < 16; ++k) {
            // Sixteen teeth lie 22.5 degrees apart. The second ring is turned by 0.2 radians,
            // about 11.5 degrees or half a step, so its teeth fall between those of the first.
            const float a = static_cast<float>(k) * 2 * kPi / 16 + static_cast<float>(ring) * 0.2f;
            const float rx = 124 - static_cast<float>(ring) * 40,
                        ry = 78 - static_cast<float>(ring) * 26;
            const float bx = 300 + std::cos(a) * rx, by = 330 + std::sin(a) * ry;
            // Tips lie at 60% of the way out from the centre, so the teeth point inward. The
            // second ring has smaller radii and narrower teeth, which gives depth to the throat.
            const float tx = 300 + std::cos(a) * rx * 0.6f, ty = 330 + std::sin(a) * ry * 0.6f;
            FillOutlined(c, HornPath(bx, by, tx, ty, 16 - static_cast<float>(ring) * 4, 0),
                         Paint::Solid(pal::kBone), 2);
        }
    }
    c.Glow(300, 336, 40, WithAlpha(l.e.glow, 0.8f));
}

// No face is painted: the helm stands in for the head, and two glows in its slit serve as eyes.
// Hreidar starts from this figure and places extras by its coordinates.
void Raider(Raster& c, const Look& l) {
    // Axe over the shoulder.
    Path haft;
    haft.MoveTo(120, 800).LineTo(150, 200);
    c.Stroke(haft, 18, Paint::Solid(pal::kInk), false);
    c.Stroke(haft, 10, Paint::Solid(Hex(0x4a2a18)), false);
    Path blade;
    blade.MoveTo(150, 200)
        .CubicTo(40, 190, 30, 300, 60, 340)
        .CubicTo(90, 300, 120, 280, 152, 280)
        .Close();
    FillOutlined(c, blade, MetalPaint(GetMetal(MetalKind::Iron), 40, 200, 150, 340), 5);
    Bust(c, l, 300, 500, 70, 220, 580);
    Path cloak;
    cloak.MoveTo(80, 800)
        .CubicTo(100, 620, 200, 560, 300, 560)
        .CubicTo(400, 560, 500, 620, 520, 800)
        .Close();
    // Cloak over bust, fur over cloak and helm over fur: each layer covers the upper edge of the
    // one before.
    FillOutlined(c, cloak,
                 Paint::Linear({0, 560}, {0, 800}, Hex(0x3a1a14), Hex(0x100606)).Grain(0.2f, 10, 4),
                 5);
    Path fur;
    fur.Ellipse(300, 570, 190, 44);
    FillOutlined(c, fur, Paint::Solid(Mix(Hex(0x6a5a4a), l.e.skinMid, 0.3f)).Grain(0.5f, 5, 8), 4);
    Path helm;
    helm.MoveTo(200, 480)
        .LineTo(196, 340)
        .CubicTo(200, 250, 400, 250, 404, 340)
        .LineTo(400, 480)
        .LineTo(340, 500)
        .LineTo(300, 470)
        .LineTo(260, 500)
        .Close();
    FillOutlined(c, helm,
                 MetalPaint(GetMetal(MetalKind::Iron), 200, 260, 400, 500).Grain(0.2f, 6, 2), 6);
    Horns(c, l, 300, 320, 95, 150, 34, 40, 0.8f);
    Path slit;
    // A cross-shaped opening. The horizontal bar covers y = 370 to 386, and the eye glows below
    // sit on its middle line at 378.
    slit.Rect(236, 370, 128, 16).Rect(292, 370, 16, 90);
    c.Fill(slit, Paint::Solid(pal::kInk));
    c.Glow(266, 378, 20, l.e.eye);
    c.Glow(334, 378, 20, l.e.eye);
}

// The robe takes the place of Bust, and the mask that of FaceAt. Painting the robe after the
// tentacles leaves visible just the parts that reach beyond it.
void Deceiver(Raster& c, const Look& l) {
    for (int k = 0; k < 6; ++k) {
        Path t;
        const float x = 120 + static_cast<float>(k) * 72;
        // Neighbouring tips lean 30 units left and right in turn, and the widths run 20, 16, 12
        // and repeat, so the row does not look uniform.
        t.MoveTo(x, 800).CubicTo(x - 40, 700, x + 60, 640, x + static_cast<float>(k % 2 ? 30 : -30),
                                 560);
        c.Stroke(t, 20 - static_cast<float>(k % 3) * 4, Paint::Solid(Scale(l.e.skinDark, 1.3f)),
                 false);
    }
    Path robe;
    robe.MoveTo(300, 180)
        .CubicTo(420, 200, 440, 380, 520, 800)
        .LineTo(80, 800)
        .CubicTo(160, 380, 180, 200, 300, 180)
        .Close();
    FillOutlined(
        c, robe,
        Paint::Linear({0, 180}, {0, 800}, Scale(l.e.skinMid, 0.7f), pal::kInk).Grain(0.2f, 10, 6),
        6);
    Path hood;
    hood.Ellipse(300, 390, 110, 150);
    // The near-black oval is larger than the mask on all sides and leaves a rim of shadow around
    // it.
    c.Fill(hood, Paint::Solid(Hex(0x050304)));
    // The mask, split down the middle: one half smiling, one weeping.
    Path mask;
    mask.MoveTo(300, 290)
        .CubicTo(370, 290, 380, 380, 370, 420)
        .CubicTo(360, 470, 330, 500, 300, 500)
        .CubicTo(270, 500, 240, 470, 230, 420)
        .CubicTo(220, 380, 230, 290, 300, 290)
        .Close();
    FillOutlined(c, mask, Paint::Linear({230, 290}, {370, 500}, Hex(0xf4ece0), Hex(0x9a9080)), 4);
    Path split;
    split.MoveTo(300, 290).LineTo(300, 500);
    c.Stroke(split, 2, Paint::Solid(WithAlpha(pal::kInk, 0.6f)), false);
    Path holes;
    holes.Ellipse(268, 380, 18, 10).Ellipse(332, 380, 18, 10);
    c.Fill(holes, Paint::Solid(pal::kInk));
    c.Glow(268, 380, 14, l.e.eye);
    c.Glow(332, 380, 14, l.e.eye);
    Path smile;
    smile.MoveTo(262, 440).QuadTo(300, 470, 338, 440);
    c.Stroke(smile, 5, Paint::Solid(pal::kInk), false);
    for (int k = 0; k < 4; ++k) {
        // Further eyes on the robe in a zigzag: x = 220, 274, 328 and 382, with y switching
        // between 560 and 620.
        const float x = 220 + static_cast<float>(k) * 54, y = 560 + static_cast<float>(k % 2) * 60;
        Path e;
        e.Ellipse(x, y, 12, 7);
        c.Fill(e, Paint::Solid(l.e.eye));
        c.Glow(x, y, 16, WithAlpha(l.e.eye, 0.7f));
    }
}

// The horns come before the head here, so the skull hides their roots, while the flames come last
// and burn in front of the forehead.
void Archdemon(Raster& c, const Look& l) {
    Wings(c, l, 300, 440, 310, 340);
    Bust(c, l, 300, 480, 80, 250, 560);
    Path chest;
    chest.MoveTo(300, 560)
        .LineTo(300, 760)
        .MoveTo(200, 620)
        .QuadTo(250, 660, 300, 640)
        .QuadTo(350, 660, 400, 620);
    c.Stroke(chest, 5, Paint::Solid(WithAlpha(pal::kInk, 0.5f)), false);
    Horns(c, l, 300, 290, 60, 220, 50, 70, 1.0f);
    FaceAt(c, l, 300, 380, 190, 230, 0.7f);
    Brow(c, 300, 350, 80);
    Eyes(c, l, 300, 366, 42, 17, 0.35f);
    Mouth(c, 300, 440, 46, true, 12);
    for (int k = 0; k < 5; ++k) {
        const float x = 230 + static_cast<float>(k) * 35;
        Path f;
        // The control point is not reached by the curve. With the base at 280 and the control at
        // 220 or 190, the flames peak at 250 or 235, in turn.
        f.MoveTo(x - 16, 280).QuadTo(x, 220 - static_cast<float>(k % 2) * 30, x + 16, 280).Close();
        c.Fill(f, Paint::Linear({0, 200}, {0, 280}, WithAlpha(Hex(0xffe080), 0.9f),
                                WithAlpha(l.e.glow, 0.6f))
                      .With(Blend::Add));
    }
}

// Front view with a head outline of its own. The head covers the top of the neck and the upper
// throat bands, so neck and bands must be painted before it.
void Dragon(Raster& c, const Look& l) {
    Wings(c, l, 300, 420, 300, 320);
    Path neck;
    neck.MoveTo(180, 800)
        .CubicTo(190, 620, 220, 520, 240, 460)
        .LineTo(360, 460)
        .CubicTo(380, 520, 410, 620, 420, 800)
        .Close();
    FillOutlined(c, neck, l.Dark(460, 800), 6);
    for (int k = 0; k < 6; ++k) {
        Path scale;
        // Throat bands widen with the neck, from a half-width of 60 at y = 500 to 100 at y = 750.
        scale.Ellipse(300, 500 + static_cast<float>(k) * 50, 60 + static_cast<float>(k) * 8, 18);
        c.Stroke(scale, 4, Paint::Solid(WithAlpha(l.e.skinLight, 0.35f)));
    }
    Path head;
    head.MoveTo(300, 240)
        .CubicTo(400, 240, 420, 340, 400, 400)
        .LineTo(370, 520)
        .CubicTo(340, 560, 260, 560, 230, 520)
        .LineTo(200, 400)
        .CubicTo(180, 340, 200, 240, 300, 240)
        .Close();
    FillOutlined(c, head, l.Skin(300, 380, 160), 6);
    Horns(c, l, 300, 280, 60, 170, 36, 30, 1.1f);
    // A second pair, low on the sides of the head: rise 0.3 lifts the tips just 33 units over a
    // len of 110, and the negative bend curves them opposite to the pair above.
    Horns(c, l, 300, 360, 100, 110, 24, -20, 0.3f);
    Eyes(c, l, 300, 350, 52, 18, 0.4f);
    Path jaw;
    jaw.MoveTo(244, 470)
        .QuadTo(300, 500, 356, 470)
        .LineTo(350, 520)
        .QuadTo(300, 540, 250, 520)
        .Close();
    c.Fill(jaw, Paint::Solid(Hex(0x1a0406)));
    // The glow goes between the dark mouth and the teeth, so it lights the throat without tinting
    // the teeth.
    c.Glow(300, 500, 50, WithAlpha(l.e.glow, 0.8f));
    for (int k = 0; k < 5; ++k) {
        Path tooth;
        const float x = 254 + static_cast<float>(k) * 22;
        tooth.MoveTo(x, 478).LineTo(x + 7, 500).LineTo(x + 14, 480).Close();
        c.Fill(tooth, Paint::Solid(pal::kBone));
    }
    Path nostrils;
    nostrils.Ellipse(280, 440, 7, 4).Ellipse(320, 440, 7, 4);
    c.Fill(nostrils, Paint::Solid(pal::kInk));
}

// Draws two figures that share cape, collar, body, face and fangs; queen changes the hair, the
// crown and the horns. A change to the shared parts shows in both portraits.
void Lord(Raster& c, const Look& l, bool queen = false) {
    Path cape;
    cape.MoveTo(60, 800)
        .LineTo(110, 420)
        .LineTo(200, 500)
        .LineTo(300, 520)
        .LineTo(400, 500)
        .LineTo(490, 420)
        .LineTo(540, 800)
        .Close();
    FillOutlined(
        c, cape,
        Paint::Linear({0, 420}, {0, 800}, Hex(0x5a0a14), Hex(0x140204)).Grain(0.15f, 10, 3), 6);
    Path collar;
    collar.MoveTo(140, 560)
        .LineTo(100, 300)
        .LineTo(220, 450)
        .Close()
        .MoveTo(460, 560)
        .LineTo(500, 300)
        .LineTo(380, 450)
        .Close();
    FillOutlined(c, collar, Paint::Linear({100, 300}, {220, 560}, Hex(0x3a0a10), Hex(0x0e0204)), 5);
    Bust(c, l, 300, 500, 44, 170, 590);
    Path shirt;
    shirt.MoveTo(260, 560).LineTo(300, 700).LineTo(340, 560).Close();
    c.Fill(shirt, Paint::Solid(Hex(0xd8d0c0)));
    // The queen's long hair is painted before the face and so hangs behind it. The lord's short
    // hair, further down, comes after the face because it lies over the forehead.
    if (queen) {
        Path hair;
        hair.MoveTo(300, 250)
            .CubicTo(430, 250, 440, 420, 420, 600)
            .LineTo(180, 600)
            .CubicTo(160, 420, 170, 250, 300, 250)
            .Close();
        FillOutlined(c, hair, Paint::Linear({0, 250}, {0, 600}, Hex(0x2a1010), Hex(0x050202)), 5);
    }
    // The values are positional and must follow the field order of ElementLook: glow, dark, mid
    // and light skin, eye, accent, then the two background colours. The lighter the tone, the more
    // strongly it is mixed toward grey-white. Just the face uses this Look; horns and eyes keep
    // the element's own colours.
    const Look pale{{l.e.glow, Mix(l.e.skinDark, Hex(0x6a6470), 0.5f),
                     Mix(l.e.skinMid, Hex(0xc8c4cc), 0.6f), Mix(l.e.skinLight, Hex(0xf4f0f4), 0.7f),
                     l.e.eye, l.e.accent, l.e.bgTop, l.e.bgBottom}};
    FaceAt(c, pale, 300, 390, 160, 230, 0.4f);
    if (!queen) {
        Path hair;
        hair.MoveTo(222, 360)
            .CubicTo(210, 250, 390, 250, 378, 360)
            .LineTo(360, 320)
            .LineTo(300, 350)
            .LineTo(240, 320)
            .Close();
        FillOutlined(c, hair, Paint::Solid(pal::kInk2), 4);
        Horns(c, l, 300, 300, 50, 50, 16, 10);
        // A low circlet 26 high, painted after the small horns so that it covers their roots. The
        // queen gets no horns and a crown 70 high with a different stone.
        Crown(c, 300, 300, 60, 26, 0);
    } else {
        Crown(c, 300, 290, 80, 70, 3);
    }
    Eyes(c, l, 300, 380, 34, 14, 0.2f);
    Path lips;
    lips.MoveTo(276, 450).QuadTo(300, 444, 324, 450).QuadTo(300, 462, 276, 450).Close();
    c.Fill(lips, Paint::Solid(Hex(0x6a0a18)));
    for (int k = -1; k <= 1; k += 2) {
        Path f;
        const float x = 300 + static_cast<float>(k) * 12;
        f.MoveTo(x - 4, 454).LineTo(x, 468).LineTo(x + 4, 454).Close();
        c.Fill(f, Paint::Solid(pal::kBone));
    }
}

// ------------------------------------------------------------------ bosses

void Minos(Raster& c, const Look& l) {
    Bust(c, l, 300, 500, 60, 220, 590);
    Path robe;
    robe.MoveTo(80, 800).LineTo(120, 600).QuadTo(300, 540, 480, 600).LineTo(520, 800).Close();
    FillOutlined(
        c, robe,
        Paint::Linear({0, 560}, {0, 800}, Hex(0x4a1a40), Hex(0x100410)).Grain(0.15f, 10, 2), 5);
    // The tail he coils round himself.
    Path tail;
    tail.MoveTo(40, 760)
        .CubicTo(200, 560, 420, 820, 560, 600)
        .CubicTo(600, 540, 560, 480, 520, 470);
    c.Stroke(tail, 60, Paint::Solid(pal::kInk), false);
    c.Stroke(tail, 48,
             Paint::Linear({40, 600}, {560, 600}, l.e.skinDark, l.e.skinLight).Grain(0.3f, 6, 5),
             false);
    FaceAt(c, l, 300, 380, 170, 220, 0.55f);
    Path beard;
    // The beard covers the lower face and the join to the neck, so no mouth is painted.
    beard.MoveTo(222, 410)
        .QuadTo(300, 450, 378, 410)
        .CubicTo(380, 500, 340, 600, 300, 640)
        .CubicTo(260, 600, 220, 500, 222, 410)
        .Close();
    FillOutlined(c, beard,
                 Paint::Linear({0, 400}, {0, 640}, pal::kBone, pal::kBoneDark).Grain(0.3f, 4, 6),
                 5);
    Eyes(c, l, 300, 368, 36, 14, 0.15f);
    // Painted after the eyes, unlike in the other figures, so the bar darkens the upper part of
    // their glow.
    Brow(c, 300, 346, 70);
    Crown(c, 300, 290, 90, 80, 0);
}

// Streaks of wind fill the space behind the figure, and the hair spreads to both edges as if
// blown. Face, eye size and lips use the same measures as Succubus.
void Vhesoria(Raster& c, const Look& l) {
    for (int k = 0; k < 7; ++k) {
        Path w;
        const float y = 180 + static_cast<float>(k) * 80;
        w.MoveTo(20, y).CubicTo(200, y - 80, 400, y + 80, 580, y - 20);
        c.Stroke(w, 6, Paint::Solid(WithAlpha(Mix(l.e.glow, Hex(0xffb0c8), 0.5f), 0.35f)), false);
    }
    Path hair;
    hair.MoveTo(300, 230)
        .CubicTo(520, 180, 600, 380, 560, 520)
        .CubicTo(500, 420, 440, 420, 400, 520)
        .LineTo(220, 520)
        .CubicTo(160, 420, 60, 420, 40, 540)
        .CubicTo(0, 380, 80, 180, 300, 230)
        .Close();
    FillOutlined(
        c, hair,
        Paint::Linear({0, 200}, {600, 540}, Hex(0x8a1a3a), Hex(0x1a0408)).Grain(0.2f, 8, 3), 5);
    Bust(c, l, 300, 500, 34, 150, 600);
    FaceAt(c, l, 300, 380, 150, 210, 0.35f);
    Crown(c, 300, 300, 60, 40, 6);
    Eyes(c, l, 300, 372, 34, 15, 0.25f);
    Path lips;
    lips.MoveTo(276, 440).QuadTo(300, 430, 324, 440).QuadTo(300, 458, 276, 440).Close();
    c.Fill(lips, Paint::Solid(Hex(0xa00a30)));
}

void Cerberus(Raster& c, const Look& l) {
    Bust(c, l, 300, 520, 160, 280, 580);
    const float xs[3] = {150, 300, 450}, ys[3] = {420, 340, 420};
    // Paints each head completely, neck to eyes, before the next one, so later heads overlap
    // earlier ones where they touch. The middle head is 80 units higher than the outer two.
    for (int h = 0; h < 3; ++h) {
        const float x = xs[h], y = ys[h];
        Path neck;
        neck.MoveTo(x - 60, 620).LineTo(x - 50, y).LineTo(x + 50, y).LineTo(x + 60, 620).Close();
        // The necks run down to y = 620, past the top of the collar at 600, so that the collar
        // hides their lower ends across its width.
        FillOutlined(c, neck, l.Dark(y, 620), 5);
        for (int k = -1; k <= 1; k += 2) {
            Path ear;
            const float s = static_cast<float>(k);
            ear.MoveTo(x + s * 30, y - 50)
                .LineTo(x + s * 60, y - 130)
                .LineTo(x + s * 70, y - 30)
                .Close();
            FillOutlined(c, ear, l.Skin(x, y, 80), 4);
        }
        Path head;
        head.Ellipse(x, y - 20, 70, 64);
        FillOutlined(c, head, l.Skin(x, y - 20, 70), 5);
        Path snout;
        // The snout begins at the height of the head's lower half and is painted over it, then
        // nose, mouth and fangs go on top of the snout.
        snout.RoundRect(x - 34, y, 68, 70, 26);
        FillOutlined(c, snout, l.Skin(x, y + 30, 60), 5);
        Path nose;
        nose.Ellipse(x, y + 14, 16, 10);
        c.Fill(nose, Paint::Solid(pal::kInk));
        Path mouth;
        mouth.MoveTo(x - 30, y + 50).QuadTo(x, y + 80, x + 30, y + 50);
        c.Stroke(mouth, 5, Paint::Solid(pal::kInk), false);
        for (int k = -1; k <= 1; k += 2) {
            Path f;
            const float fx = x + static_cast<float>(k) * 18;
            f.MoveTo(fx - 5, y + 56).LineTo(fx, y + 76).LineTo(fx + 5, y + 56).Close();
            c.Fill(f, Paint::Solid(pal::kBone));
        }
        Eyes(c, l, x, y - 34, 26, 10, 0.3f);
    }
    Path collar;
    collar.RoundRect(110, 600, 380, 30, 10);
    FillOutlined(c, collar, Paint::Solid(Hex(0x3a2a20)), 4);
    for (int k = 0; k < 7; ++k) {
        const float x = 130 + static_cast<float>(k) * 57;
        // Spike bases at y = 604 lie inside the collar, which starts at 600, so no gap shows.
        // Seven of them 57 apart run from x = 130 to 472.
        const Path sp = HornPath(x - 2, 604, x, 570, 14, 0);
        FillOutlined(c, sp, MetalPaint(GetMetal(MetalKind::Iron), x - 8, 570, x + 8, 604), 3);
    }
}

// A huge belly replaces Bust; its ellipse reaches from y = 500 to 900, so the canvas cuts off the
// lower half.
void Condreos(Raster& c, const Look& l) {
    Path belly;
    belly.Ellipse(300, 700, 260, 200);
    FillOutlined(c, belly, l.Skin(300, 660, 240), 6);
    Path chain;
    for (int k = 0; k < 14; ++k) {
        const float t = static_cast<float>(k) / 13;
        // Links hang along half a sine wave: y = 600 at both ends, x = 90 and 510, and close to
        // 690 in the middle. Dividing by 13 for 14 links makes the last one land exactly on t = 1.
        chain.Ellipse(90 + t * 420, 600 + std::sin(t * kPi) * 90, 14, 9);
    }
    c.Stroke(chain, 6, MetalPaint(GetMetal(MetalKind::Gold), 0, 580, 0, 700));
    for (int k = 0; k < 3; ++k) {
        Path coin;
        coin.Circle(210 + static_cast<float>(k) * 90, 700 + static_cast<float>(k % 2) * 20, 26);
        FillOutlined(c, coin, MetalPaint(GetMetal(MetalKind::Gold), 0, 670, 0, 730), 4);
    }
    FaceAt(c, l, 300, 420, 170, 170, 1.0f);
    Horns(c, l, 300, 360, 60, 120, 30, -30, 0.6f);
    Path mask;
    mask.MoveTo(220, 380).LineTo(380, 380).LineTo(360, 430).LineTo(240, 430).Close();
    FillOutlined(c, mask, MetalPaint(GetMetal(MetalKind::Gold), 220, 380, 380, 430), 4);
    Path holes;
    // The golden mask covers the place where Eyes would paint, so the eyes are dark holes with a
    // glow added after them.
    holes.Ellipse(266, 404, 16, 9).Ellipse(334, 404, 16, 9);
    c.Fill(holes, Paint::Solid(pal::kInk));
    c.Glow(266, 404, 14, l.e.eye);
    c.Glow(334, 404, 14, l.e.eye);
    Mouth(c, 300, 470, 50, true, 10);
}

// The heart sits at (300, 620), over the core glow that Golem paints at the same point, so the two
// positions must move together. The horns follow the head and rest on its top edge.
void Thrargreth(Raster& c, const Look& l) {
    Golem(c, l);
    const Path heart = SuitPath(0, 300, 620, 120);
    c.Glow(300, 620, 140, WithAlpha(Hex(0xffa040), 0.8f));
    c.Fill(heart, Paint::Radial({300, 610}, 70, Hex(0xfff0b0), Hex(0xe04a10)));
    Horns(c, l, 300, 310, 70, 120, 30, 20);
}

// The trophies, horn and war paint are placed by Raider's shoulders and helm. The stripe at y =
// 420 crosses the helm below the eye slit and has to be painted after it.
void Hreidar(Raster& c, const Look& l) {
    Raider(c, l);
    for (int k = -1; k <= 1; k += 2) {
        const float x = 300 + static_cast<float>(k) * 190;
        Path skull;
        skull.Ellipse(x, 560, 40, 36).RoundRect(x - 22, 580, 44, 26, 8);
        FillOutlined(c, skull, Paint::Solid(pal::kBone).Grain(0.1f, 4, 3), 4);
        Path eyes;
        eyes.Ellipse(x - 14, 560, 9, 10).Ellipse(x + 14, 560, 9, 10);
        c.Fill(eyes, Paint::Solid(pal::kInk));
    }
    // The battle horn on a strap.
    const Path horn = HornPath(380, 700, 520, 620, 40, 30);
    FillOutlined(c, horn, Paint::Linear({380, 700}, {520, 620}, pal::kBone, Hex(0x3a2a20)), 4);
    Path paint;
    paint.MoveTo(230, 420).LineTo(370, 420);
    c.Stroke(paint, 10, Paint::Solid(WithAlpha(Hex(0xa00a14), 0.8f)), false);
}

// Robe, dark hood opening and skull are stacked from back to front, as in Deceiver, and the eyes
// are glows in painted sockets rather than a call to Eyes.
void Lich(Raster& c, const Look& l) {
    Path robe;
    robe.MoveTo(300, 200)
        .CubicTo(440, 200, 460, 400, 540, 800)
        .LineTo(60, 800)
        .CubicTo(140, 400, 160, 200, 300, 200)
        .Close();
    FillOutlined(c, robe,
                 Paint::Linear({0, 200}, {0, 800}, Hex(0x2a2a3a), pal::kInk).Grain(0.2f, 10, 4), 6);
    Path hood;
    hood.Ellipse(300, 390, 112, 150);
    c.Fill(hood, Paint::Solid(Hex(0x050406)));
    Path skull;
    skull.Ellipse(300, 380, 78, 86).RoundRect(262, 430, 76, 50, 14);
    FillOutlined(c, skull,
                 Paint::Linear({0, 300}, {0, 480}, pal::kBone, pal::kBoneDark).Grain(0.12f, 4, 8),
                 4);
    Path sockets;
    sockets.Ellipse(272, 380, 20, 22).Ellipse(328, 380, 20, 22);
    c.Fill(sockets, Paint::Solid(pal::kInk));
    c.Glow(272, 380, 22, l.e.eye);
    c.Glow(328, 380, 22, l.e.eye);
    Path teeth;
    for (int k = -3; k <= 3; ++k)
        teeth.MoveTo(300 + static_cast<float>(k) * 9, 448)
            .LineTo(300 + static_cast<float>(k) * 9, 472);
    c.Stroke(teeth, 3, Paint::Solid(pal::kInk), false);
    Crown(c, 300, 310, 70, 40, 7);
    // Phylactery at the chest, cracked.
    Path gem;
    gem.MoveTo(300, 560).LineTo(340, 610).LineTo(300, 680).LineTo(260, 610).Close();
    // The halo is painted before the stone so that its edges stay sharp, and the crack comes last.
    c.Glow(300, 615, 90, WithAlpha(Hex(0x60ffd0), 0.7f));
    c.Fill(gem, Paint::Linear({260, 560}, {340, 680}, Hex(0xc0fff0), Hex(0x10806a)));
    Path crack;
    crack.MoveTo(290, 570).LineTo(306, 610).LineTo(294, 640).LineTo(308, 675);
    c.Stroke(crack, 3, Paint::Solid(pal::kInk), false);
}

// Three pairs of wings, then body and horns, so that the heads cover the horn roots. The side
// faces come before the main one, which wins where they meet, and the ice comes last to bury the
// lower body.
void LuciferFigure(Raster& c, const Look& l) {
    Wings(c, l, 300, 360, 300, 300, 3);
    Bust(c, l, 300, 470, 100, 270, 540);
    Horns(c, l, 300, 270, 70, 260, 60, 90, 1.0f);
    // Side faces, as the poem has it.
    for (int k = -1; k <= 1; k += 2) {
        const float x = 300 + static_cast<float>(k) * 150;
        FaceAt(c, l, x, 420, 110, 140, 0.6f);
        Eyes(c, l, x, 410, 22, 9, 0.3f);
    }
    FaceAt(c, l, 300, 380, 200, 240, 0.65f);
    Brow(c, 300, 350, 84);
    Eyes(c, l, 300, 366, 44, 18, 0.35f);
    Mouth(c, 300, 446, 52, true, 14);
    Crown(c, 300, 280, 70, 40, 0);
    // Frozen to the chest in the lake.
    Path ice;
    ice.MoveTo(0, 640);
    Rng r(9);
    for (int k = 0; k <= 12; ++k)
        ice.LineTo(static_cast<float>(k) * 50, 620 - (k % 2 ? r.Range(30, 90) : 0));
    ice.LineTo(600, 800).LineTo(0, 800).Close();
    // Alpha above 0.9 lets just a trace of the body show through the ice.
    c.Fill(ice, Paint::Linear({0, 560}, {0, 800}, WithAlpha(Hex(0xe8f6ff), 0.92f),
                              WithAlpha(Hex(0x3a6a9a), 0.96f)));
    Path glints;
    glints.MoveTo(80, 660).LineTo(140, 720).MoveTo(380, 650).LineTo(460, 740);
    c.Stroke(glints, 3, Paint::Solid(WithAlpha(Hex(0xffffff), 0.7f)), false);
}

// Takes no Look, since this figure has one fixed set of warm colours. The values follow the field
// order of ElementLook, as in Lord.
void Virgil(Raster& c) {
    const Look l{{Hex(0xf0c060), Hex(0x5a4030), Hex(0xb08a6a), Hex(0xf0d8b8), Hex(0x3a2a1a),
                  pal::kGold, Hex(0x1a1008), Hex(0x4a2c14)}};
    Path toga;
    toga.MoveTo(60, 800)
        .CubicTo(80, 600, 180, 540, 300, 540)
        .CubicTo(420, 540, 520, 600, 540, 800)
        .Close();
    FillOutlined(c, toga,
                 Paint::Linear({60, 540}, {540, 800}, pal::kBone, Hex(0x8a7a60)).Grain(0.1f, 10, 3),
                 6);
    Path fold;
    fold.MoveTo(120, 800).CubicTo(200, 660, 360, 600, 470, 560);
    c.Stroke(fold, 6, Paint::Solid(WithAlpha(Hex(0x5a4a38), 0.6f)), false);
    Path sash;
    sash.MoveTo(160, 600).LineTo(460, 800).LineTo(400, 800).LineTo(130, 630).Close();
    c.Fill(sash, Paint::Solid(pal::kCrimson));
    Path neck;
    neck.Rect(262, 460, 76, 100);
    FillOutlined(c, neck, l.Skin(300, 500, 60), 5);
    FaceAt(c, l, 300, 390, 160, 220, 0.5f);
    Path hair;
    hair.MoveTo(222, 380)
        .CubicTo(210, 260, 390, 260, 378, 380)
        .CubicTo(370, 320, 330, 300, 300, 300)
        .CubicTo(270, 300, 230, 320, 222, 380)
        .Close();
    FillOutlined(c, hair, Paint::Solid(Hex(0x4a3424)), 4);
    // Calm, lidded eyes.
    for (int k = -1; k <= 1; k += 2) {
        Path e;
        const float x = 300 + static_cast<float>(k) * 34;
        e.MoveTo(x - 16, 380).QuadTo(x, 372, x + 16, 380).QuadTo(x, 386, x - 16, 380).Close();
        c.Fill(e, Paint::Solid(Hex(0x2a1a10)));
    }
    Path mouth;
    mouth.MoveTo(284, 448).QuadTo(300, 452, 316, 448);
    c.Stroke(mouth, 3, Paint::Solid(Hex(0x6a3a2a)), false);
    Path nose;
    nose.MoveTo(300, 384).LineTo(292, 424).LineTo(306, 426);
    c.Stroke(nose, 3, Paint::Solid(WithAlpha(Hex(0x6a4a3a), 0.7f)), false);
    // Laurel wreath.
    for (int k = -1; k <= 1; k += 2) {
        for (int t = 0; t < 7; ++t) {
            // From the brow round each side of the head, leaves along the band.
            const float a =
                -kPi * 0.5f + static_cast<float>(k) * (0.35f + static_cast<float>(t) * 0.2f);
            const float x = 300 + std::cos(a) * 88, y = 360 + std::sin(a) * 70;
            Path leaf;
            leaf.Ellipse(0, 0, 18, 8);
            // The leaf is modelled around the origin, so it must be rotated first and moved
            // second; the right-hand factor is applied first. The angle follows the band, plus
            // half a radian of tilt that changes sign with the side.
            const Path lp = leaf.Transformed(
                Affine::Translate(x, y) *
                Affine::RotateRadians(a + kPi * 0.5f + static_cast<float>(k) * 0.5f));
            FillOutlined(c, lp,
                         Paint::Linear({x - 18, y}, {x + 18, y}, Hex(0x8ac050), Hex(0x2a5a1a)), 3);
        }
    }
    c.Glow(300, 330, 160, WithAlpha(pal::kGoldLight, 0.15f));
}
}  // namespace

// Entry point: backdrop, figure, then finish, always in that order. Unknown kinds do not fail but
// fall through to LuciferFigure.
void DrawFigure(Raster& c, int kind, int element) {
    // Values outside 0 to 4 become 4, so GetElement and the backdrop seed get a number in range;
    // -1 and 7, for example, both draw as element 4.
    const int e = element < 0 || element > 4 ? 4 : element;
    const Look l{GetElement(e)};
    if (kind == 21) {  // Virgil: warm lamplight, no element
        // Backdrop reads just the glow and the two background colours, so the skin, eye and accent
        // entries can be zero. Element 4 selects the dust, and the early return means this branch
        // needs its own Finish.
        Backdrop(c,
                 Look{{Hex(0xf0c060), Hex(0), Hex(0), Hex(0), Hex(0), Hex(0), Hex(0x140c06),
                       Hex(0x3a2410)}},
                 4, 99);
        Virgil(c);
        Finish(c);
        return;
    }
    // Since e + 1 runs from 1 to 5 and kinds are 11 apart, two different pairs of kind and element
    // do not share a seed: kind 3 with element 2 gives 36, kind 4 with element 0 gives 45.
    Backdrop(c, l, e, static_cast<uint32_t>(kind * 11 + e + 1));
    switch (kind) {
        case 0:
            Imp(c, l);
            break;
        case 1:
            Satyr(c, l);
            break;
        case 2:
            Succubus(c, l);
            break;
        case 3:
            Orc(c, l);
            break;
        case 4:
            Drake(c, l);
            break;
        case 5:
            Golem(c, l);
            break;
        case 6:
            Worm(c, l);
            break;
        case 7:
            Raider(c, l);
            break;
        case 8:
            Deceiver(c, l);
            break;
        case 9:
            Archdemon(c, l);
            break;
        case 10:
            Dragon(c, l);
            break;
        case 11:
            Lord(c, l);
            break;
        case 12:
            Minos(c, l);
            break;
        case 13:
            Vhesoria(c, l);
            break;
        case 14:
            Cerberus(c, l);
            break;
        case 15:
            Condreos(c, l);
            break;
        case 16:
            Thrargreth(c, l);
            break;
        case 17:
            // Same painter as kind 11, with the queen flag set.
            Lord(c, l, true);
            break;  // Radella, the tainted queen
        case 18:
            Hreidar(c, l);
            break;
        case 19:
            Lich(c, l);
            break;  // Nhuk'vyr
        default:
            LuciferFigure(c, l);
            break;  // boss 9 and the portrait
    }
    Finish(c);
}

}  // namespace hellhand::gameart
