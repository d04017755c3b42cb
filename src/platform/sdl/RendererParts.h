#pragma once
// Small pieces the renderer's parts share: a hash for cache keys, colour
// conversion, the scale steps of rasterised pictures, and the window
// rectangles a draw command touches. Internal to platform/sdl.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/geometry/Math.h"
#include "platform/sdl/DrawList.h"

namespace hellhand::platform::sdl {

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    void Int(long long v) { Bytes(&v, sizeof v); }
    void Real(float v) { Int(std::lround(v * 64)); }
    void Str(std::string_view s) {
        Int(static_cast<long long>(s.size()));
        Bytes(s.data(), s.size());
    }
    std::uint64_t Done() const { return h ? h : 1; }
};

inline SDL_Color ToSdl(Color c) {
    auto ch = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

inline bool operator==(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Scales rasterised pictures at steps, so a scale animation re-rasterises a few times, not every
// frame.
inline float QuantScale(float s) {
    return std::clamp(std::round(s * 4) / 4, 0.25f, 4.f);
}

// The box around a command's quad, in window coordinates.
struct QuadBox {
    float x0, y0, x1, y1;
};

inline QuadBox BoxOf(const DrawCmd& c) {
    QuadBox b{c.p[0].x, c.p[0].y, c.p[0].x, c.p[0].y};
    for (const auto& p : c.p) {
        b.x0 = std::min(b.x0, p.x);
        b.x1 = std::max(b.x1, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// The window pixels a command can touch: its quad's box (a pixel more for
// the filtering at its edges) inside its clip.
inline SDL_Rect CommandBounds(const DrawCmd& c) {
    const auto [x0, y0, x1, y1] = BoxOf(c);
    int ix0 = static_cast<int>(std::floor(x0)) - 2, iy0 = static_cast<int>(std::floor(y0)) - 2;
    int ix1 = static_cast<int>(std::ceil(x1)) + 2, iy1 = static_cast<int>(std::ceil(y1)) + 2;
    if (c.hasClip) {
        ix0 = std::max(ix0, c.clip.x);
        iy0 = std::max(iy0, c.clip.y);
        ix1 = std::min(ix1, c.clip.x + c.clip.w);
        iy1 = std::min(iy1, c.clip.y + c.clip.h);
    }
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

inline bool Touch(const SDL_Rect& a, const SDL_Rect& b, int slack) {
    return a.x - slack < b.x + b.w && b.x - slack < a.x + a.w && a.y - slack < b.y + b.h &&
           b.y - slack < a.y + a.h;
}

inline SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

inline bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

}  // namespace hellhand::platform::sdl
