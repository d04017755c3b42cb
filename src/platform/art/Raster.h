#pragma once
// A small vector canvas for the generated art: anti-aliased polygon fill
// (exact horizontal coverage, five sub-scanlines), cubic and quadratic curves,
// strokes, solid/linear/radial paints with value-noise grain, clip masks, soft
// (blurred) fills and text from DejaVu when it is installed. Drawing happens in
// premultiplied float RGBA; ToSurface() converts to an ARGB8888 surface.
// Everything is deterministic: no clocks, no global random state.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/geometry/Math.h"
#include "platform/services/SdlHandles.h"
#include "platform/text/Fonts.h"

namespace hellhand::platform::art {

using platform::FontFace;

// The art draws in the engine's colours (straight alpha, 0..1), points and
// transforms (platform/geometry/Math.h); these helpers keep its recipes short.
inline Color Hex(uint32_t rgb, float a = 1.0f) {
    return Color::Hex(rgb, a);
}
inline Color Mix(Color x, Color y, float t) {
    return Lerp(x, y, t);
}
inline Color Scale(Color c, float f) {  // multiplies the colour, keeps alpha
    return {c.r * f, c.g * f, c.b * f, c.a};
}
inline Color WithAlpha(Color c, float a) {
    return c.WithAlpha(a);
}

class Path {
  public:
    Path& MoveTo(float x, float y);
    Path& LineTo(float x, float y);
    Path& QuadTo(float cx, float cy, float x, float y);
    Path& CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y);
    Path& Close();

    Path& Rect(float x, float y, float w, float h);
    Path& RoundRect(float x, float y, float w, float h, float r);
    Path& Ellipse(float cx, float cy, float rx, float ry);
    Path& Circle(float cx, float cy, float r) { return Ellipse(cx, cy, r, r); }
    Path& Polygon(const std::vector<Vec2>& pts);
    // n-pointed star; inner == outer gives a regular polygon.
    Path& Star(float cx, float cy, float outer, float inner, int n, float rotation = 0);
    Path& Append(const Path& other, const Affine& t = {});

    Path Transformed(const Affine& t) const;
    bool Empty() const { return cmds_.empty(); }

    enum class Op : uint8_t { Move, Line, Quad, Cubic, Close };
    struct Cmd {
        Op op;
        Vec2 p[3];
    };
    const std::vector<Cmd>& Cmds() const { return cmds_; }

  private:
    std::vector<Cmd> cmds_;
};

enum class Blend { Normal, Add, Multiply, Erase };

struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    std::array<Color, 4> colors{};
    std::array<float, 4> stops{0, 1, 1, 1};
    int count = 1;
    Vec2 p0{}, p1{};       // linear: from p0 to p1; radial: centre p0
    Vec2 radius{1, 1};     // radial radii
    float grain = 0;       // value-noise modulation of brightness, 0..1
    float grainScale = 8;  // grain feature size in design units
    uint32_t seed = 1;
    Blend blend = Blend::Normal;
    float opacity = 1;

    static Paint Solid(Color c);
    static Paint Linear(Vec2 from, Vec2 to, Color a, Color b);
    static Paint Linear3(Vec2 from, Vec2 to, Color a, Color m, Color b, float mid = 0.5f);
    static Paint Radial(Vec2 centre, float r, Color inner, Color outer);
    static Paint RadialXY(Vec2 centre, float rx, float ry, Color inner, Color outer);
    Paint& Grain(float amount, float scale, uint32_t s = 1);
    Paint& With(Blend b);
    Paint& Alpha(float a);
    Paint& Stop(float at, Color c);  // adds a stop (up to four)
};

enum class FillRule { NonZero, EvenOdd };

class Raster {
  public:
    // Pixel size w x h; the art is described in a design space of dw x dh units.
    Raster(int w, int h, float dw, float dh);

    int Width() const { return w_; }
    int Height() const { return h_; }
    float PixelsPerUnit() const { return ppu_; }

    void Fill(const Path& path, const Paint& paint, FillRule rule = FillRule::NonZero);
    void Stroke(const Path& path, float width, const Paint& paint, bool closedJoins = true);
    // A fill blurred by `softness` design units: shadows and glows.
    void FillSoft(const Path& path, const Paint& paint, float softness);
    // Additive radial light.
    void Glow(float cx, float cy, float r, Color c, float strength = 1);
    void FillAll(const Paint& paint);

    // Clips multiply: every later drawing is limited to all pushed shapes.
    void PushClip(const Path& path);
    void PopClip();

    // Transform stack (design space -> design space, applied before the scale).
    void Save();
    void Restore();
    void Transform(const Affine& t);
    const Affine& Current() const { return xf_; }

    // Draws text with its inked box centred on (cx, cy); `height` is the cap
    // height wanted in design units, `maxWidth` squeezes it to fit. False when
    // no font is available (nothing is drawn then).
    bool Text(std::string_view utf8, float cx, float cy, float height, const Paint& paint,
              FontFace face = FontFace::SerifBold, float maxWidth = 0, bool upsideDown = false);

    // Deterministic hash noise in [0, 1].
    static float Noise(float x, float y, uint32_t seed);
    static float Fbm(float x, float y, uint32_t seed, int octaves = 3);

    SurfacePtr ToSurface() const;  // new ARGB8888 surface, straight alpha

    const std::vector<float>& Pixels() const { return px_; }

  private:
    struct Resolved;
    void Rasterize(const Path& path, FillRule rule, const Resolved& paint);
    void Composite(int y, int x0, int x1, const float* cov, const Resolved& paint);
    std::vector<std::vector<Vec2>> Flatten(const Path& path) const;
    Resolved Resolve(const Paint& p) const;
    void CoverageMask(const Path& path, FillRule rule, std::vector<float>& mask, int& bx0, int& by0,
                      int& bw, int& bh, int pad) const;

    int w_, h_;
    float ppu_;
    Affine base_;  // design -> pixels
    Affine xf_;    // current design transform
    std::vector<Affine> saved_;
    std::vector<float> px_;  // premultiplied RGBA
    std::vector<std::vector<float>> clips_;
    std::vector<float> clip_;  // product of clips_, empty when none
};

}  // namespace hellhand::platform::art
