// Potions, keys and the interface icons (design space 256 x 256).
#include <cmath>

#include "gameart/GameArtKit.h"

namespace hellhand::gameart {
namespace {
constexpr float kPi = 3.14159265f;

// The drop is not centred on cy: it reaches s * 0.55 above it and s * 0.5 below, and is widest, s
// * 0.8 across, a little under the middle. Toxicity's 220 at y 136 therefore spans y 15 to 246,
// which just fits the 256 canvas.
Path Drop(float cx, float cy, float s) {
    Path p;
    p.MoveTo(cx, cy - s * 0.55f)
        .CubicTo(cx + s * 0.15f, cy - s * 0.3f, cx + s * 0.4f, cy - s * 0.05f, cx + s * 0.4f,
                 cy + s * 0.18f);
    p.CubicTo(cx + s * 0.4f, cy + s * 0.4f, cx + s * 0.22f, cy + s * 0.5f, cx, cy + s * 0.5f);
    p.CubicTo(cx - s * 0.22f, cy + s * 0.5f, cx - s * 0.4f, cy + s * 0.4f, cx - s * 0.4f,
              cy + s * 0.18f);
    p.CubicTo(cx - s * 0.4f, cy - s * 0.05f, cx - s * 0.15f, cy - s * 0.3f, cx, cy - s * 0.55f)
        .Close();
    return p;
}

// Cranium and jaw are two shapes that overlap between cy + s * 0.16 and cy + s * 0.3. Filling this
// path even-odd would cut a hole there, so callers leave the fill rule at its default.
Path SkullPath(float cx, float cy, float s) {
    Path p;
    p.Ellipse(cx, cy - s * 0.08f, s * 0.42f, s * 0.38f);
    p.RoundRect(cx - s * 0.24f, cy + s * 0.16f, s * 0.48f, s * 0.26f, s * 0.08f);
    return p;
}

void Skull(Raster& c, float cx, float cy, float s, Color bone, Color eyeGlow) {
    const Path p = SkullPath(cx, cy, s);
    FillOutlined(c, p,
                 Paint::Linear({cx, cy - s * 0.45f}, {cx, cy + s * 0.45f}, bone, Scale(bone, 0.7f))
                     .Grain(0.08f, s * 0.05f, 3),
                 s * 0.05f);
    Path eyes;
    eyes.Ellipse(cx - s * 0.16f, cy, s * 0.11f, s * 0.12f)
        .Ellipse(cx + s * 0.16f, cy, s * 0.11f, s * 0.12f);
    c.Fill(eyes, Paint::Solid(pal::kInk));
    // A colour with zero alpha is how a caller asks for dark, empty sockets; Toxicity does so,
    // while the boss key and the skull icon pass an opaque glow.
    if (eyeGlow.a > 0) {
        c.Glow(cx - s * 0.16f, cy, s * 0.12f, eyeGlow);
        c.Glow(cx + s * 0.16f, cy, s * 0.12f, eyeGlow);
    }
    Path nose;
    nose.MoveTo(cx, cy + s * 0.1f)
        .LineTo(cx + s * 0.06f, cy + s * 0.21f)
        .LineTo(cx - s * 0.06f, cy + s * 0.21f)
        .Close();
    c.Fill(nose, Paint::Solid(pal::kInk));
    Path teeth;
    // Five lines from -0.16 to 0.16 of s keep inside the jaw, which is 0.24 of s to each side, and
    // end on its lower edge at 0.42.
    for (int k = -2; k <= 2; ++k)
        teeth.MoveTo(cx + static_cast<float>(k) * s * 0.08f, cy + s * 0.3f)
            .LineTo(cx + static_cast<float>(k) * s * 0.08f, cy + s * 0.42f);
    c.Stroke(teeth, s * 0.025f, Paint::Solid(pal::kInk));
}

// Only the blade, pointing up, with no guard or grip. Emblem fills it as a plain silhouette, while
// Sword adds the other parts around it, so its proportions and theirs have to change together.
Path SwordPath(float cx, float cy, float s) {
    Path p;
    p.MoveTo(cx - s * 0.07f, cy + s * 0.22f)
        .LineTo(cx - s * 0.07f, cy - s * 0.42f)
        .LineTo(cx, cy - s * 0.56f);
    p.LineTo(cx + s * 0.07f, cy - s * 0.42f).LineTo(cx + s * 0.07f, cy + s * 0.22f).Close();
    return p;
}

void Sword(Raster& c, float cx, float cy, float s) {
    c.Save();
    // The sword is laid out upright and the canvas is turned by about 45 degrees around (cx, cy),
    // so all the coordinates below can stay axis-aligned. The turn acts on everything drawn until
    // the Restore at the end, without which it would carry over into the caller's later drawing.
    c.Transform(Affine::RotateRadiansAbout(0.785f, cx, cy));
    const Path blade = SwordPath(cx, cy, s);
    FillOutlined(
        c, blade,
        Paint::Linear({cx - s * 0.07f, 0}, {cx + s * 0.07f, 0}, Hex(0xf4f4f0), Hex(0x6a6e74)),
        s * 0.035f);
    Path fuller;
    fuller.MoveTo(cx, cy + s * 0.18f).LineTo(cx, cy - s * 0.4f);
    c.Stroke(fuller, s * 0.015f, Paint::Solid(WithAlpha(Hex(0x404448), 0.7f)), false);
    Path guard;
    guard.MoveTo(cx - s * 0.26f, cy + s * 0.2f)
        .QuadTo(cx, cy + s * 0.28f, cx + s * 0.26f, cy + s * 0.2f)
        .LineTo(cx + s * 0.24f, cy + s * 0.29f);
    guard.QuadTo(cx, cy + s * 0.34f, cx - s * 0.24f, cy + s * 0.29f).Close();
    FillOutlined(c, guard,
                 MetalPaint(GetMetal(MetalKind::Gold), cx, cy + s * 0.2f, cx, cy + s * 0.34f),
                 s * 0.03f);
    Path grip;
    grip.RoundRect(cx - s * 0.05f, cy + s * 0.3f, s * 0.1f, s * 0.2f, s * 0.03f);
    FillOutlined(c, grip, Paint::Solid(pal::kCrimson), s * 0.03f);
    Path pommel;
    pommel.Circle(cx, cy + s * 0.53f, s * 0.055f);
    FillOutlined(c, pommel, Paint::Solid(pal::kGold), s * 0.03f);
    c.Restore();
}

// Built as a mirror image about cx, starting and ending at the notch in the middle of the top
// edge. Changing a point on the right means changing its twin on the left.
Path ShieldPath(float cx, float cy, float s) {
    Path p;
    p.MoveTo(cx, cy - s * 0.48f)
        .QuadTo(cx + s * 0.22f, cy - s * 0.36f, cx + s * 0.42f, cy - s * 0.38f)
        .LineTo(cx + s * 0.42f, cy);
    p.CubicTo(cx + s * 0.42f, cy + s * 0.28f, cx + s * 0.18f, cy + s * 0.44f, cx, cy + s * 0.54f);
    p.CubicTo(cx - s * 0.18f, cy + s * 0.44f, cx - s * 0.42f, cy + s * 0.28f, cx - s * 0.42f, cy);
    p.LineTo(cx - s * 0.42f, cy - s * 0.38f)
        .QuadTo(cx - s * 0.22f, cy - s * 0.36f, cx, cy - s * 0.48f)
        .Close();
    return p;
}

// ------------------------------------------------------------------ potions

void Emblem(Raster& c, int id, float cx, float cy, float s) {
    // id is the 1-based number that Potion works out from its index. Ids 1 to 11 have cases of
    // their own; 12 takes the default and gets the blade. Each shape is flat ink sized from s, to
    // stay legible on the small label.
    const Paint ink = Paint::Solid(pal::kInk2);
    switch (id) {
        case 1:
            c.Fill(Path().Star(cx, cy, s * 0.5f, s * 0.2f, 8), ink);
            break;
        case 2:
            c.Fill(SkullPath(cx, cy, s * 0.9f), ink);
            break;
        case 3:
            c.Fill(Drop(cx, cy, s), ink);
            break;
        case 4: {
            Path x;
            x.MoveTo(cx - s * 0.35f, cy - s * 0.35f)
                .LineTo(cx + s * 0.35f, cy + s * 0.35f)
                .MoveTo(cx + s * 0.35f, cy - s * 0.35f)
                .LineTo(cx - s * 0.35f, cy + s * 0.35f);
            c.Stroke(x, s * 0.16f, ink, false);
            break;
        }
        case 5:
            c.Fill(SuitPath(0, cx, cy, s), ink);
            break;
        case 6: {
            Path leaf;
            leaf.MoveTo(cx - s * 0.4f, cy + s * 0.4f)
                .CubicTo(cx - s * 0.4f, cy - s * 0.3f, cx + s * 0.1f, cy - s * 0.45f,
                         cx + s * 0.45f, cy - s * 0.45f);
            leaf.CubicTo(cx + s * 0.45f, cy, cx + s * 0.2f, cy + s * 0.4f, cx - s * 0.4f,
                         cy + s * 0.4f)
                .Close();
            c.Fill(leaf, ink);
            break;
        }
        case 7:
            c.Fill(ShieldPath(cx, cy, s * 0.9f), ink);
            break;
        case 8: {
            Path t;
            t.Circle(cx, cy, s * 0.42f).Circle(cx, cy, s * 0.28f).Circle(cx, cy, s * 0.12f);
            // Even-odd turns the three nested circles into a target: ink between 0.42 and 0.28 of
            // s, a gap down to 0.12, then a solid dot. At s = 30 the radii are 12.6, 8.4 and 3.6.
            c.Fill(t, ink, FillRule::EvenOdd);
            break;
        }
        case 9: {
            Path f;
            f.MoveTo(cx, cy - s * 0.5f)
                .CubicTo(cx + s * 0.5f, cy - s * 0.1f, cx + s * 0.4f, cy + s * 0.45f, cx,
                         cy + s * 0.45f);
            f.CubicTo(cx - s * 0.4f, cy + s * 0.45f, cx - s * 0.4f, cy, cx - s * 0.1f,
                      cy - s * 0.2f)
                .CubicTo(cx - s * 0.05f, cy, cx + s * 0.05f, cy - s * 0.3f, cx, cy - s * 0.5f)
                .Close();
            c.Fill(f, ink);
            break;
        }
        case 10: {
            Path m;
            m.Circle(cx, cy, s * 0.42f).Circle(cx + s * 0.18f, cy - s * 0.1f, s * 0.36f);
            c.Fill(m, ink, FillRule::EvenOdd);
            break;
        }
        case 11: {
            Path f;
            // The step of 2 visits just -1 and 1, giving one fang on each side of cx.
            for (int k = -1; k <= 1; k += 2)
                f.MoveTo(cx + static_cast<float>(k) * s * 0.2f - s * 0.12f, cy - s * 0.35f)
                    .LineTo(cx + static_cast<float>(k) * s * 0.2f + s * 0.12f, cy - s * 0.35f)
                    .LineTo(cx + static_cast<float>(k) * s * 0.2f, cy + s * 0.45f)
                    .Close();
            c.Fill(f, ink);
            break;
        }
        default:
            c.Fill(SwordPath(cx, cy, s * 0.9f), ink);
            break;
    }
}

// index must be 0 to 11, as it picks straight from the twelve liquids. The id made from it selects
// the bottle in groups of four: index 3 is id 4, the last round flask, and index 4 is id 5, the
// first shouldered bottle. The groups also decide the stopper below.
void Potion(Raster& c, int index) {
    const int id = index + 1;
    static const uint32_t liquids[12] = {0xf0c040, 0xe8e0d0, 0x70e030, 0xe04a20,
                                         0xd01828, 0xe05070, 0x3070e0, 0xf0e040,
                                         0xff7a1a, 0x7a40c0, 0x8a0a20, 0x40b0b0};
    const Color liquid = Hex(liquids[index]);
    Path bottle, neck;
    float liquidTop = 130;
    if (id <= 4) {  // flask: round belly, long neck
        bottle.Circle(128, 160, 72);
        neck.RoundRect(108, 40, 40, 70, 6);
        liquidTop = 126;
    } else if (id <= 8) {  // potion: shouldered bottle
        bottle.MoveTo(96, 86)
            .LineTo(160, 86)
            .CubicTo(196, 96, 200, 120, 200, 150)
            .LineTo(200, 200)
            .CubicTo(200, 222, 186, 232, 166, 232);
        bottle.LineTo(90, 232)
            .CubicTo(70, 232, 56, 222, 56, 200)
            .LineTo(56, 150)
            .CubicTo(56, 120, 60, 96, 96, 86)
            .Close();
        neck.RoundRect(106, 44, 44, 50, 6);
        liquidTop = 140;
    } else {  // elixir: tall cut vial
        bottle.MoveTo(128, 64)
            .LineTo(176, 96)
            .LineTo(172, 210)
            .LineTo(128, 236)
            .LineTo(84, 210)
            .LineTo(80, 96)
            .Close();
        neck.RoundRect(112, 40, 32, 34, 5);
        liquidTop = 120;
    }
    Path whole;
    // The neck reaches down into the bottle, for the flask to y 110 where the belly starts at 88,
    // so the two read as one vessel. They stay separate paths because the liquid is clipped to the
    // bottle alone.
    whole.Append(bottle).Append(neck);
    Shadow(c, whole, 0, 6, 6, 0.6f);
    c.Glow(128, 170, 110, WithAlpha(liquid, 0.35f));
    c.Stroke(whole, 6, Paint::Solid(pal::kInk));
    c.Fill(whole, Paint::Solid(WithAlpha(Hex(0x9aa6b0), 0.28f)));
    // The liquid is drawn as a plain rectangle and a wide ellipse, both broader than the glass;
    // this clip is what gives them the shape of the bottle and keeps them out of the neck.
    c.PushClip(bottle);
    Path fill;
    // The height of 120 has to carry the liquid past the bottom of each bottle. The vial is the
    // tightest case: 120 + 120 = 240 against its lowest point at 236.
    fill.Rect(40, liquidTop, 180, 120);
    c.Fill(fill, Paint::Linear({0, liquidTop}, {0, 236}, Mix(liquid, Hex(0xffffff), 0.3f),
                               Scale(liquid, 0.35f)));
    Path surface;
    surface.Ellipse(128, liquidTop, 80, 7);
    c.Fill(surface, Paint::Solid(WithAlpha(Mix(liquid, Hex(0xffffff), 0.5f), 0.8f)));
    c.Glow(128, 190, 60, WithAlpha(liquid, 0.35f));
    // The seed depends on id alone, so a potion's bubbles do not jump about between draws. Id 4,
    // for example, seeds with 124.
    Rng r(static_cast<uint32_t>(id) * 31u);
    for (int k = 0; k < 6; ++k) {
        Path b;
        // Centres start 16 below the surface and radii end at 6, so a bubble stays at least 10
        // below the surface line and clear of the ellipse, which dips 7.
        b.Circle(r.Range(92, 164), r.Range(liquidTop + 16, 220), r.Range(2.5f, 6));
        c.Stroke(b, 1.6f, Paint::Solid(WithAlpha(Hex(0xffffff), 0.55f)));
    }
    // The clip has to end here: the stopper sits above the bottle, whose highest point is y 64 for
    // the vial, and would vanish if still clipped.
    c.PopClip();
    // Glass shine.
    Path shine;
    shine.MoveTo(84, id <= 4 ? 130 : 120).QuadTo(72, 170, 86, 206);
    c.Stroke(shine, 7, Paint::Solid(WithAlpha(Hex(0xffffff), 0.45f)), false);
    // Stopper and label.
    Path cork;
    if (id <= 8)
        cork.RoundRect(104, 26, 48, 26, 6);
    else
        cork.MoveTo(110, 42).LineTo(146, 42).LineTo(128, 10).Close();
    // Shape and material split differently: flasks and potions share the rounded block, in gold
    // and in grained wood, while the elixirs have a pointed obsidian stopper.
    FillOutlined(
        c, cork,
        id <= 4   ? MetalPaint(GetMetal(MetalKind::Gold), 104, 26, 152, 52)
        : id <= 8 ? Paint::Linear({0, 26}, {0, 52}, Hex(0xa07850), Hex(0x5a3a20)).Grain(0.2f, 3, 7)
                  : MetalPaint(GetMetal(MetalKind::Obsidian), 110, 10, 146, 42),
        4);
    // The same spot lies inside all three bottle shapes, so one label position serves them all.
    // The label must come before the emblem, which is inked on top of it.
    Path label;
    label.Circle(128, 182, 26);
    FillOutlined(c, label,
                 Paint::Linear({0, 156}, {0, 208}, pal::kBone, pal::kBoneDark).Grain(0.12f, 3, 5),
                 3);
    Emblem(c, id, 128, 182, 30);
}

// ------------------------------------------------------------------ keys

void Key(Raster& c, int type) {
    // Both tables are indexed by type, which must be 0 to 5; a new key type needs an entry in
    // each.
    static const MetalKind metals[6] = {MetalKind::Iron, MetalKind::Bronze, MetalKind::Silver,
                                        MetalKind::Gold, MetalKind::Blood,  MetalKind::Obsidian};
    static const uint32_t glows[6] = {0x000000, 0xe86a2a, 0x9ab8ff, 0xffc040, 0xff2030, 0xb060ff};
    const Metal m = GetMetal(metals[type]);
    // The shaft grows by 12 for each type, from 96 to 156. bx below moves left by half of that
    // growth to keep the key roughly centred: it is 79 for type 0 and 49 for type 5.
    const float shaftLen = 96 + static_cast<float>(type) * 12;
    c.Save();
    // Read right to left: the key is enlarged by 1.3 around the canvas centre and then turned by
    // about 45 degrees around the same point, so the centre stays put. Everything up to the
    // Restore is drawn in the unturned layout.
    c.Transform(Affine::RotateRadiansAbout(-0.785f, 128, 128) * Affine::Translate(128, 128) *
                Affine::Scale(1.3f, 1.3f) * Affine::Translate(-128, -128));
    // Laid out horizontally: bow at the left, bit at the right.
    const float bx = 128 - (shaftLen + 70) * 0.5f + 34, by = 128;
    // Type 0 has no glow; its entry in glows just keeps the table lined up with type.
    if (type > 0) c.Glow(bx, by, 70, WithAlpha(Hex(glows[type]), 0.45f));
    Path shaft;
    shaft.RoundRect(bx + 26, by - 8, shaftLen, 16, 6);
    Path bit;
    const float ex = bx + 26 + shaftLen;
    // Integer division gives 1, 1, 2, 2, 3 and 3 teeth for types 0 to 5. Teeth are placed
    // backwards from the shaft's end, 14 wide with gaps of 6, and alternate between 20 and 30
    // long. Adding type to k swaps that pattern, so two keys with the same count still differ:
    // type 4 has 20, 30, 20 and type 5 has 30, 20, 30.
    const int teeth = 1 + type / 2;
    for (int k = 0; k < teeth; ++k)
        bit.Rect(ex - 14 - static_cast<float>(k) * 20, by + 6, 14,
                 20 + static_cast<float>((k + type) % 2) * 10);
    Path bow;
    // The smaller circles and ellipses inside a bow are its holes. They open up because the bow is
    // filled even-odd further down; in the plain ring, radius 30 around radius 17 leaves a band 13
    // wide.
    switch (type) {
        case 0:
            bow.Circle(bx, by, 30).Circle(bx, by, 17);
            break;
        case 1:
            bow.Circle(bx - 12, by, 18)
                .Circle(bx + 4, by - 16, 18)
                .Circle(bx + 4, by + 16, 18)
                .Circle(bx - 2, by, 8);
            break;
        case 2:
            for (int k = 0; k < 4; ++k)
                bow.Circle(bx + std::cos(static_cast<float>(k) * kPi * 0.5f) * 17,
                           by + std::sin(static_cast<float>(k) * kPi * 0.5f) * 17, 15);
            bow.Circle(bx, by, 8);
            break;
        case 3:
            bow.Star(bx, by, 38, 24, 10).Circle(bx, by, 14);
            break;
        case 4:
            // Serves the ink outline only: this type skips the metal bow fill and has Skull paint
            // the face instead. Position and size must match the Skull call below, or the outline
            // will not fit it.
            bow.Append(SkullPath(bx, by, 64));
            break;
        default:
            bow.Ellipse(bx - 16, by, 20, 16)
                .Ellipse(bx + 16, by, 20, 16)
                .Ellipse(bx - 16, by, 9, 7)
                .Ellipse(bx + 16, by, 9, 7);
            break;
    }
    Path all;
    all.Append(shaft).Append(bit);
    Path outline;
    outline.Append(all).Append(bow);
    // All parts are outlined before any metal goes on. The fills then cover the ink that falls
    // inside the joins, so shaft, bit and bow look like one piece.
    c.Stroke(outline, 6, Paint::Solid(pal::kInk));
    // The gradient runs from the top of the plain ring at by - 30 to the tip of the longest tooth,
    // 6 + 30 = 36 below by. Type 0 gets much stronger grain for a rough surface.
    const Paint metal =
        MetalPaint(m, 0, by - 30, 0, by + 36).Grain(type == 0 ? 0.35f : 0.08f, 4, 17);
    c.Fill(all, metal);
    if (type == 4) {
        Skull(c, bx, by, 64, Hex(0xd04050), Hex(0xff3020));
        // The right horn mirrors the left about bx, which is why the last argument changes sign
        // along with the offsets.
        const Path hl = HornPath(bx - 14, by - 20, bx - 30, by - 52, 12, -8);
        const Path hr = HornPath(bx + 14, by - 20, bx + 30, by - 52, 12, 8);
        FillOutlined(c, hl, Paint::Solid(pal::kInk2), 3);
        FillOutlined(c, hr, Paint::Solid(pal::kInk2), 3);
    } else {
        c.Fill(bow, metal, FillRule::EvenOdd);
    }
    if (type == 0) {  // rust spots on the free key
        Rng r(3);
        for (int k = 0; k < 10; ++k) {
            Path spot;
            spot.Circle(r.Range(bx - 20, ex), by + r.Range(-6, 6), r.Range(2, 5));
            c.Fill(spot, Paint::Solid(WithAlpha(Hex(0x7a3a14), 0.7f)));
        }
    }
    if (type == 5) {
        c.Glow(bx - 16, by, 12, Hex(0xd090ff));
        c.Glow(bx + 16, by, 12, Hex(0xd090ff));
    }
    // Types 2, 3 and 5 carry a gem 8 units past the start of the shaft, over its joint with the
    // bow. The skull bow of type 4 goes without.
    if (type >= 2 && type != 4)
        DrawGem(c, bx + 34, by, 16, GemCut::Round, GetGem(type == 2 ? 2 : type == 3 ? 0 : 3));
    Path shine;
    shine.MoveTo(bx + 34, by - 4).LineTo(ex - 6, by - 4);
    c.Stroke(shine, 2, Paint::Solid(WithAlpha(m.shine, 0.6f)), false);
    c.Restore();
}

// ------------------------------------------------------------------ icons

void Coin(Raster& c) {
    const Metal g = GetMetal(MetalKind::Gold);
    Path edge;
    // Same radius as the face but 10 lower, so once the face is drawn over it a dark crescent
    // remains at the bottom and reads as the coin's thickness.
    edge.Ellipse(128, 138, 92, 92);
    Shadow(c, edge, 0, 6, 6, 0.6f);
    FillOutlined(c, edge, Paint::Solid(g.dark), 6);
    Path face;
    face.Circle(128, 128, 92);
    FillOutlined(c, face, MetalPaint(g, 60, 40, 196, 216), 6);
    Path rim;
    rim.Circle(128, 128, 74);
    c.Stroke(rim, 4, Paint::Solid(WithAlpha(g.dark, 0.8f)));
    // A horned head struck on the face.
    const Path hl = HornPath(104, 100, 80, 64, 14, -10), hr = HornPath(152, 100, 176, 64, 14, 10);
    c.Fill(hl, Paint::Solid(WithAlpha(g.dark, 0.85f)));
    c.Fill(hr, Paint::Solid(WithAlpha(g.dark, 0.85f)));
    Path head;
    head.MoveTo(98, 96)
        .QuadTo(128, 80, 158, 96)
        .QuadTo(164, 140, 128, 170)
        .QuadTo(92, 140, 98, 96)
        .Close();
    c.Fill(head, Paint::Solid(WithAlpha(g.dark, 0.85f)));
    Sparkle(c, 80, 80, 16, Hex(0xffffff));
}

void Soul(Raster& c) {
    c.Glow(128, 140, 120, WithAlpha(Hex(0x70b8ff), 0.55f));
    Path wisp;
    // Starts and ends at the main tip (128, 24). On the way back up the left side it rises to a
    // second, lower tip at (96, 72) and dips to (120, 100), which makes the small side flame.
    wisp.MoveTo(128, 24).CubicTo(150, 70, 200, 100, 196, 160).CubicTo(192, 206, 160, 232, 128, 232);
    wisp.CubicTo(96, 232, 64, 206, 60, 160)
        .CubicTo(58, 124, 84, 108, 96, 72)
        .CubicTo(104, 96, 112, 104, 120, 100)
        .CubicTo(112, 70, 120, 50, 128, 24)
        .Close();
    FillOutlined(
        c, wisp,
        Paint::Radial({128, 170}, 110, Hex(0xf0fbff), Hex(0x2a5ab0)).Stop(0.4f, Hex(0x8ad0ff)), 5);
    Path eyes;
    eyes.Ellipse(108, 162, 10, 14).Ellipse(148, 162, 10, 14);
    c.Fill(eyes, Paint::Solid(Hex(0x10204a)));
    Path mouth;
    mouth.Ellipse(128, 200, 10, 12);
    c.Fill(mouth, Paint::Solid(Hex(0x10204a)));
}

void Shard(Raster& c) {
    c.Glow(128, 136, 110, WithAlpha(Hex(0xd040ff), 0.45f));
    struct S {
        float x, y, h, w, rot;
    };
    // Drawn in this order, so the tall middle shard ends up behind the two shorter ones, which
    // lean outwards.
    const S shards[] = {
        {128, 128, 190, 56, 0}, {84, 160, 120, 42, -0.5f}, {174, 162, 110, 40, 0.55f}};
    for (const S& s : shards) {
        Path p;
        p.MoveTo(0, -s.h * 0.5f)
            .LineTo(s.w * 0.5f, -s.h * 0.15f)
            .LineTo(s.w * 0.35f, s.h * 0.5f)
            .LineTo(-s.w * 0.35f, s.h * 0.5f)
            .LineTo(-s.w * 0.5f, -s.h * 0.15f)
            .Close();
        // The shard is modelled around the origin and moved by t. The gradient's end points go
        // through the same t, so the shading runs across the shard's own width however it leans;
        // untransformed points would leave it near the canvas corner.
        const Affine t = Affine::Translate(s.x, s.y) * Affine::RotateRadians(s.rot);
        const Path tp = p.Transformed(t);
        FillOutlined(c, tp,
                     Paint::Linear(t.Apply({-s.w * 0.5f, 0}), t.Apply({s.w * 0.5f, 0}),
                                   Hex(0xf0b0ff), Hex(0x4a0a7a))
                         .Stop(0.5f, Hex(0xa040e0)),
                     5);
        Path facet;
        facet.MoveTo(0, -s.h * 0.5f).LineTo(0, s.h * 0.5f);
        c.Stroke(facet.Transformed(t), 2, Paint::Solid(WithAlpha(Hex(0xffffff), 0.5f)), false);
    }
    Sparkle(c, 116, 70, 18, Hex(0xffffff));
}

void Heart(Raster& c) {
    const Path h = SuitPath(0, 128, 132, 210);
    Shadow(c, h, 0, 6, 6, 0.6f);
    FillOutlined(
        c, h, Paint::Radial({100, 96}, 150, Hex(0xff6a6a), Hex(0x5a0610)).Stop(0.4f, Hex(0xc8141e)),
        6);
    Path shine;
    shine.Ellipse(86, 84, 22, 14);
    // Turning the ellipse about its own centre tilts the highlight without moving it.
    c.Fill(shine.Transformed(Affine::RotateRadiansAbout(-0.6f, 86, 84)),
           Paint::Solid(WithAlpha(Hex(0xffffff), 0.55f)));
}

void Toxicity(Raster& c) {
    c.Glow(128, 140, 116, WithAlpha(Hex(0x7cff4a), 0.4f));
    const Path d = Drop(128, 136, 220);
    FillOutlined(
        c, d,
        Paint::Radial({110, 150}, 130, Hex(0xd0ff80), Hex(0x1a5010)).Stop(0.45f, Hex(0x60c020)), 6);
    Skull(c, 128, 160, 90, Hex(0x10300a), WithAlpha(Hex(0x000000), 0));
    Path b;
    b.Circle(96, 96, 8).Circle(150, 80, 5);
    c.Stroke(b, 2.5f, Paint::Solid(WithAlpha(Hex(0xffffff), 0.6f)));
}

void ShieldIcon(Raster& c) {
    const Path s = ShieldPath(128, 124, 220);
    Shadow(c, s, 0, 6, 6, 0.6f);
    FillOutlined(c, s, MetalPaint(GetMetal(MetalKind::Iron), 40, 20, 216, 240), 6);
    // A smaller copy of the outline leaves the iron visible as a rim, about 18 wide at the sides
    // and 22 to 23 at the top and bottom.
    const Path inner = ShieldPath(128, 126, 176);
    c.Fill(inner, Paint::Linear({0, 30}, {0, 230}, Hex(0xb0202a), Hex(0x3a0408)));
    Path boss;
    boss.Circle(128, 120, 26);
    FillOutlined(c, boss, MetalPaint(GetMetal(MetalKind::Gold), 102, 94, 154, 146), 4);
    for (int k = 0; k < 4; ++k) {
        Path rivet;
        // Quarter turns put the rivets at (190, 122), (128, 184), (66, 122) and (128, 60), around
        // the boss.
        rivet.Circle(128 + std::cos(static_cast<float>(k) * kPi * 0.5f) * 62,
                     122 + std::sin(static_cast<float>(k) * kPi * 0.5f) * 62, 6);
        c.Fill(rivet, Paint::Solid(pal::kGold));
    }
}

void Lock(Raster& c) {
    Path shackle;
    shackle.MoveTo(82, 120).LineTo(82, 86).CubicTo(82, 30, 174, 30, 174, 86).LineTo(174, 120);
    // The wide ink stroke goes under a narrower silver one, leaving 5 units of ink on each side.
    // The shackle comes before the body, which starts at y 112 and so hides its ends at y 120.
    c.Stroke(shackle, 30, Paint::Solid(pal::kInk), false);
    c.Stroke(shackle, 20, MetalPaint(GetMetal(MetalKind::Silver), 60, 30, 196, 120), false);
    Path body;
    body.RoundRect(52, 112, 152, 120, 18);
    Shadow(c, body, 0, 6, 6, 0.6f);
    FillOutlined(c, body, MetalPaint(GetMetal(MetalKind::Gold), 52, 112, 204, 232), 6);
    Path hole;
    hole.Circle(128, 160, 16)
        .MoveTo(120, 166)
        .LineTo(136, 166)
        .LineTo(142, 206)
        .LineTo(114, 206)
        .Close();
    c.Fill(hole, Paint::Solid(pal::kInk));
}

void StarIcon(Raster& c) {
    c.Glow(128, 128, 120, WithAlpha(pal::kFlame, 0.4f));
    const Path s = Path().Star(128, 134, 112, 46, 5);
    Shadow(c, s, 0, 6, 6, 0.6f);
    FillOutlined(
        c, s,
        Paint::Radial({110, 100}, 130, Hex(0xfff0a0), Hex(0x8a5a10)).Stop(0.4f, Hex(0xf0b030)), 6);
    Path facets;
    for (int k = 0; k < 5; ++k) {
        // Subtracting a quarter turn makes the first line point straight up, to (128, 30); the
        // others follow every 72 degrees. At 104 long they stop 8 short of the star's outer
        // radius.
        const float a = static_cast<float>(k) * 2 * kPi / 5 - kPi * 0.5f;
        facets.MoveTo(128, 134).LineTo(128 + std::cos(a) * 104, 134 + std::sin(a) * 104);
    }
    c.Stroke(facets, 2, Paint::Solid(WithAlpha(Hex(0x8a5a10), 0.6f)), false);
}

void CloseIcon(Raster& c) {
    Path x;
    x.MoveTo(62, 62).LineTo(194, 194).MoveTo(194, 62).LineTo(62, 194);
    // Ink first, colour second: 50 under 36 leaves a 7-unit border. Swapping the strokes would
    // bury the red. CheckIcon uses the same pair of widths.
    c.Stroke(x, 50, Paint::Solid(pal::kInk), false);
    c.Stroke(x, 36, Paint::Linear({62, 62}, {194, 194}, Hex(0xe0303a), Hex(0x7a0a14)), false);
}

// A dark ledger with three rising bars and the line they trace.
void ChartIcon(Raster& c) {
    Path page;
    page.RoundRect(38, 40, 180, 184, 22);
    Shadow(c, page, 0, 8, 8, 0.6f);
    FillOutlined(c, page, Paint::Linear({0, 40}, {0, 224}, Hex(0x3a2428), Hex(0x1c1214)), 6);
    Path rim;
    rim.RoundRect(50, 52, 156, 160, 14);
    c.Stroke(rim, 4, Paint::Solid(WithAlpha(pal::kGold, 0.7f)));
    struct B {
        float x, top;
        Color hi, lo;
    };
    const B bars[] = {{68, 150, Hex(0xe0303a), Hex(0x7a0a14)},
                      {110, 118, pal::kFlame, pal::kEmber},
                      {152, 78, pal::kGoldLight, pal::kGoldDark}};
    for (const B& b : bars) {
        Path bar;
        // Bars hang from their top but share the base line at y 192, so a smaller top means a
        // taller bar: 150, 118 and 78 give heights of 42, 74 and 114. With a width of 34 they
        // stand 8 apart.
        bar.RoundRect(b.x, b.top, 34, 192 - b.top, 6);
        FillOutlined(c, bar, Paint::Linear({0, b.top}, {0, 192}, b.hi, b.lo), 4);
    }
    Path trend;
    // These points are set by hand, each 18 to 20 above the top of its bar, so moving a bar means
    // moving its point too.
    trend.MoveTo(72, 132).LineTo(118, 100).LineTo(176, 58);
    c.Stroke(trend, 12, Paint::Solid(pal::kInk), false);
    c.Stroke(trend, 6, Paint::Solid(pal::kBone), false);
    Sparkle(c, 180, 56, 18, Hex(0xffffff));
}

void CheckIcon(Raster& c) {
    Path v;
    v.MoveTo(52, 134).LineTo(104, 190).LineTo(206, 70);
    c.Stroke(v, 50, Paint::Solid(pal::kInk), false);
    c.Stroke(v, 36, Paint::Linear({52, 70}, {206, 190}, pal::kGoldLight, Hex(0x8a6a20)), false);
}
}  // namespace

void DrawPotion(Raster& c, int index) {
    Potion(c, index);
}

// The Flask of Retaliation once its second stage runs: the flask ablaze, a blade over it.
void DrawPotionStage2(Raster& c, int) {
    c.Glow(128, 138, 140, WithAlpha(Hex(0xff3a10), 0.7f));
    Path ring;
    // Filled even-odd, the two circles leave a fiery band 13 wide around the flask.
    ring.Circle(128, 136, 116).Circle(128, 136, 103);
    c.Fill(ring,
           Paint::Linear({0, 20}, {0, 252}, WithAlpha(Hex(0xffd060), 0.95f),
                         WithAlpha(Hex(0xa01808), 0.95f)),
           FillRule::EvenOdd);
    // Index 3 is id 4, the last of the round flasks. It covers the glow and ring drawn before it,
    // and the sword has to follow so that the blade lies on top.
    Potion(c, 3);
    Sword(c, 184, 188, 120);
}
void DrawKey(Raster& c, int index) {
    Key(c, index);
}

void DrawIcon(Raster& c, int index) {
    // The numbers are the Icon constants of GameArt.h, and the two must stay in step. kIconCheck
    // (11) has no case and relies on the default, so an index outside the list also shows a check
    // mark.
    switch (index) {
        case 0:
            Coin(c);
            break;
        case 1:
            Soul(c);
            break;
        case 2:
            Shard(c);
            break;
        case 3:
            Heart(c);
            break;
        case 4:
            Toxicity(c);
            break;
        case 5:
            Sword(c, 128, 128, 230);
            break;
        case 6:
            ShieldIcon(c);
            break;
        case 7:
            Lock(c);
            break;
        case 8:
            StarIcon(c);
            break;
        case 9:
            Skull(c, 128, 128, 210, pal::kBone, WithAlpha(Hex(0xff3a20), 1));
            break;
        case 10:
            CloseIcon(c);
            break;
        case 12:
            ChartIcon(c);
            break;
        default:
            CheckIcon(c);
            break;
    }
}

}  // namespace hellhand::gameart
