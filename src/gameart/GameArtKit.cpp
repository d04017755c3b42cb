/*
 * Supplies the colour schemes and suit outlines that the drawing code builds on. Both lookups
 * switch on a plain int and send a value without a case of its own to the default, so an unknown
 * element looks Physical and an unknown suit is a diamond. No state is kept between calls.
 */
#include "gameart/GameArtKit.h"

namespace hellhand::gameart {

ElementLook GetElement(int element) {
    switch (element) {
        case 0:  // Cold
            // The eight colours fill ElementLook by position, from glow to bgBottom, so reordering
            // its fields would silently swap colours here.
            return {Hex(0x7fc8ff), Hex(0x0e2438), Hex(0x3f7aa6), Hex(0xcfe9ff),
                    Hex(0xe6f6ff), Hex(0xbfe6ff), Hex(0x06101c), Hex(0x12324e)};
        case 1:  // Fire
            return {Hex(0xff6a1a), Hex(0x3a0904), Hex(0xa8260e), Hex(0xff8a3a),
                    Hex(0xffe070), Hex(0xffb347), Hex(0x140504), Hex(0x5a1408)};
        case 2:  // Lightning
            return {Hex(0xb07cff), Hex(0x1c0c34), Hex(0x5a2e9a), Hex(0xc6a0ff),
                    Hex(0xfff27a), Hex(0xffe94a), Hex(0x0c0618), Hex(0x2e1656)};
        case 3:  // Poison
            return {Hex(0x7cff4a), Hex(0x0c2208), Hex(0x2f6e1e), Hex(0x9ee070),
                    Hex(0xd8ff6a), Hex(0xa8ff3a), Hex(0x060e05), Hex(0x173a10)};
        default:  // Physical
            return {Hex(0xd8cdb8), Hex(0x1e1b19), Hex(0x6e665e), Hex(0xc9bfae),
                    Hex(0xff4a3a), Hex(0xe8dcc4), Hex(0x0e0c0c), Hex(0x38302c)};
    }
}

Path SuitPath(int suit, float cx, float cy, float size, float rotation) {
    Path p;
    switch (suit) {
        case 0:  // hearts
            return HeartPath(cx, cy, size, rotation);
        case 1:  // spades
            p.MoveTo(0, -0.5f).CubicTo(0.12f, -0.32f, 0.48f, -0.14f, 0.48f, 0.1f);
            p.CubicTo(0.48f, 0.32f, 0.22f, 0.38f, 0.06f, 0.22f)
                .QuadTo(0.08f, 0.4f, 0.22f, 0.5f)
                .LineTo(-0.22f, 0.5f);
            p.QuadTo(-0.08f, 0.4f, -0.06f, 0.22f)
                .CubicTo(-0.22f, 0.38f, -0.48f, 0.32f, -0.48f, 0.1f);
            p.CubicTo(-0.48f, -0.14f, -0.12f, -0.32f, 0, -0.5f).Close();
            break;
        case 2:  // clubs
            p.Circle(0, -0.24f, 0.22f).Circle(-0.25f, 0.1f, 0.22f).Circle(0.25f, 0.1f, 0.22f);
            // Covers the gap between the lobes: the origin is 0.24 from the top lobe's centre,
            // just outside its radius of 0.22.
            p.MoveTo(0, -0.1f).LineTo(0.12f, 0.1f).LineTo(0, 0.2f).LineTo(-0.12f, 0.1f).Close();
            p.MoveTo(0.05f, 0.1f)
                .QuadTo(0.07f, 0.4f, 0.22f, 0.5f)
                .LineTo(-0.22f, 0.5f)
                .QuadTo(-0.07f, 0.4f, -0.05f, 0.1f)
                .Close();
            break;
        default:  // diamonds
            p.MoveTo(0, -0.5f).QuadTo(0.16f, -0.2f, 0.38f, 0).QuadTo(0.16f, 0.2f, 0, 0.5f);
            p.QuadTo(-0.16f, 0.2f, -0.38f, 0).QuadTo(-0.16f, -0.2f, 0, -0.5f).Close();
            break;
    }
    // Applied right to left: scale, turn, then move. With size 100 at (128, 128) and no turn, the
    // spade's tip (0, -0.5) lands on (128, 78). Hearts returned earlier because HeartPath takes
    // the placement itself.
    return p.Transformed(Affine::Translate(cx, cy) * Affine::RotateRadians(rotation) *
                         Affine::Scale(size, size));
}

bool SuitIsRed(int suit) {
    return suit == 0 || suit == 3;
}

}  // namespace hellhand::gameart
