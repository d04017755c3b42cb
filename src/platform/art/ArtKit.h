#pragma once
// The art kit: the inks, metals, gems and small shape helpers that pictures drawn
// by code share.
#include <cstdint>

#include "platform/art/Raster.h"

namespace hellhand::platform::art {

namespace pal {
inline const Color kInk = Hex(0x0d0a0b);  // near-black
inline const Color kInk2 = Hex(0x1c1214);
inline const Color kCrimson = Hex(0x7a0f1c);  // deep crimson
inline const Color kBlood = Hex(0xa3121f);
inline const Color kEmber = Hex(0xe8641e);  // ember orange
inline const Color kFlame = Hex(0xffb347);
inline const Color kBone = Hex(0xe8dcc4);
inline const Color kBoneDark = Hex(0xb9a887);
inline const Color kGold = Hex(0xc29a45);  // tarnished gold
inline const Color kGoldLight = Hex(0xf0d488);
inline const Color kGoldDark = Hex(0x6e5322);
inline const Color kClear = {0, 0, 0, 0};
}  // namespace pal

struct Metal {
    Color dark, mid, light, shine;
};
enum class MetalKind { Gold, Silver, Bronze, Iron, Obsidian, Blood };
Metal GetMetal(MetalKind k);
// A shiny horizontal-band metal paint across the box (design units).
Paint MetalPaint(const Metal& m, float x0, float y0, float x1, float y1);

enum class GemCut { Round, Oval, Cushion, Marquise, Pear, Hexagon, Heart, Trillion };
struct GemColor {
    Color deep, mid, light;
};
GemColor GetGem(int index);  // a fixed list of stones, wraps around
constexpr int kGemCount = 10;
void DrawGem(Raster& c, float cx, float cy, float size, GemCut cut, const GemColor& g,
             float rotation = 0);
Path GemPath(GemCut cut, float cx, float cy, float size, float rotation = 0);

// A heart of `size` across, centred on (cx, cy).
Path HeartPath(float cx, float cy, float size, float rotation = 0);
// A soft drop shadow under a shape.
void Shadow(Raster& c, const Path& p, float dx, float dy, float soft, float alpha);
// Fill with an ink outline for contrast on dark screens.
void FillOutlined(Raster& c, const Path& p, const Paint& fill, float outline,
                  Color ink = pal::kInk);
// A tapered curved horn from base (bx,by) to tip, bending by `bend` (signed).
Path HornPath(float bx, float by, float tx, float ty, float baseWidth, float bend);
// Four-pointed sparkle.
void Sparkle(Raster& c, float x, float y, float r, Color col);

// Small deterministic random stream.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float F() { return static_cast<float>(Next() & 0xFFFFFF) / 16777216.0f; }
    float Range(float a, float b) { return a + (b - a) * F(); }
    int Int(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<uint32_t>(n)) : 0; }
};

}  // namespace hellhand::platform::art
