/*
 * Draws paths, soft shapes, glows and text in software on a float canvas and turns the canvas into
 * an SDL surface. A path is flattened into pixel-space polygons through base_ * xf_, scanned into
 * coverage row by row, and blended by Composite, which applies opacity, clip and paint colour in
 * one place. Text takes its coverage from SDL_ttf but ends in Composite too. Colours are found by
 * mapping each pixel back through the inverse transform, so gradients move with the shape. The
 * transform and clip in force at the moment of a call are the ones used, so set them before
 * drawing.
 */
#include "platform/art/Raster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

namespace hellhand::platform::art {

// ---------------------------------------------------------------- Path

Path& Path::MoveTo(float x, float y) {
    cmds_.push_back({Op::Move, {{x, y}, {}, {}}});
    return *this;
}
Path& Path::LineTo(float x, float y) {
    cmds_.push_back({Op::Line, {{x, y}, {}, {}}});
    return *this;
}
Path& Path::QuadTo(float cx, float cy, float x, float y) {
    cmds_.push_back({Op::Quad, {{cx, cy}, {x, y}, {}}});
    return *this;
}
Path& Path::CubicTo(float c1x, float c1y, float c2x, float c2y, float x, float y) {
    cmds_.push_back({Op::Cubic, {{c1x, c1y}, {c2x, c2y}, {x, y}}});
    return *this;
}
Path& Path::Close() {
    // Close carries no point of its own; FlattenInto goes back to the first point of the contour.
    cmds_.push_back({Op::Close, {}});
    return *this;
}
Path& Path::Rect(float x, float y, float w, float h) {
    return MoveTo(x, y).LineTo(x + w, y).LineTo(x + w, y + h).LineTo(x, y + h).Close();
}
Path& Path::RoundRect(float x, float y, float w, float h, float r) {
    // The radius is held to half the shorter side so that opposite corners can't overlap: a 10 x 4
    // box asked for radius 5 gets min(5, 5, 2) = 2.
    r = std::min({r, w * 0.5f, h * 0.5f});
    // A cubic whose handles are 0.5523 of the radius long follows a quarter circle closely, so
    // each corner needs just one curve.
    const float k = 0.5523f * r;
    MoveTo(x + r, y).LineTo(x + w - r, y).CubicTo(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
    LineTo(x + w, y + h - r).CubicTo(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
    LineTo(x + r, y + h).CubicTo(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
    LineTo(x, y + r).CubicTo(x, y + r - k, x + r - k, y, x + r, y);
    return Close();
}
Path& Path::Ellipse(float cx, float cy, float rx, float ry) {
    // Four quarter arcs, each with its own handle length per axis. They start at the rightmost
    // point and go towards larger y first, which fixes the winding direction for non-zero fills.
    const float kx = 0.5523f * rx, ky = 0.5523f * ry;
    MoveTo(cx + rx, cy);
    CubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    CubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    CubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    CubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    return Close();
}
Path& Path::Polygon(const std::vector<Vec2>& pts) {
    // An empty list adds nothing, not even a Close, so pts[0] below is there to read.
    if (pts.empty()) return *this;
    MoveTo(pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) LineTo(pts[i].x, pts[i].y);
    return Close();
}
Path& Path::Star(float cx, float cy, float outer, float inner, int n, float rotation) {
    std::vector<Vec2> pts;
    // Equal radii give a plain regular polygon with n corners. Otherwise outer and inner points
    // alternate, so a five-pointed star has 10 corners, 36 degrees apart.
    const int m = inner == outer ? n : 2 * n;
    for (int i = 0; i < m; ++i) {
        // The quarter turn taken off at the end puts the first corner straight above the centre,
        // as y grows downwards; rotation is in radians on top of that.
        const float ang =
            rotation + static_cast<float>(i) * 6.2831853f / static_cast<float>(m) - 1.5707963f;
        const float r = (inner == outer || i % 2 == 0) ? outer : inner;
        pts.push_back({cx + std::cos(ang) * r, cy + std::sin(ang) * r});
    }
    return Polygon(pts);
}
Path& Path::Append(const Path& other, const Affine& t) {
    for (Cmd c : other.cmds_) {
        // Each command is a copy, so the other path stays as it was. The unused points of short
        // commands are transformed as well, which does no harm because FlattenInto reads only the
        // points its operation needs.
        for (Vec2& p : c.p) p = t.Apply(p);
        cmds_.push_back(c);
    }
    return *this;
}
Path Path::Transformed(const Affine& t) const {
    Path p;
    p.Append(*this, t);
    return p;
}

// ---------------------------------------------------------------- Paint

Paint Paint::Solid(Color c) {
    Paint p;
    p.colors[0] = c;
    return p;
}
Paint Paint::Linear(Vec2 from, Vec2 to, Color a, Color b) {
    Paint p;
    p.kind = Kind::Linear;
    p.p0 = from;
    p.p1 = to;
    // The slots beyond count repeat the end colour and position; Resolved::At reads only the first
    // count stops.
    p.colors = {a, b, b, b};
    p.stops = {0, 1, 1, 1};
    p.count = 2;
    return p;
}
Paint Paint::Linear3(Vec2 from, Vec2 to, Color a, Color m, Color b, float mid) {
    // Takes the kind and end points from the two-stop version, then replaces the stops. mid is the
    // place of the middle colour along the line, from 0 to 1.
    Paint p = Linear(from, to, a, b);
    p.colors = {a, m, b, b};
    p.stops = {0, mid, 1, 1};
    p.count = 3;
    return p;
}
Paint Paint::Radial(Vec2 centre, float r, Color inner, Color outer) {
    return RadialXY(centre, r, r, inner, outer);
}
Paint Paint::RadialXY(Vec2 centre, float rx, float ry, Color inner, Color outer) {
    Paint p;
    p.kind = Kind::Radial;
    p.p0 = centre;
    // Resolved::At divides by both radii, so they are kept above zero.
    p.radius = {std::max(rx, 1e-3f), std::max(ry, 1e-3f)};
    p.colors = {inner, outer, outer, outer};
    p.stops = {0, 1, 1, 1};
    p.count = 2;
    return p;
}
Paint& Paint::Grain(float amount, float scale, uint32_t s) {
    grain = amount;
    // The scale is a divisor when the noise is sampled; larger values give coarser grain.
    grainScale = std::max(scale, 1e-3f);
    seed = s;
    return *this;
}
Paint& Paint::With(Blend b) {
    blend = b;
    return *this;
}
Paint& Paint::Alpha(float a) {
    opacity = a;
    return *this;
}
Paint& Paint::Stop(float at, Color c) {
    // There is room for four stops, and a further one is dropped without notice.
    if (count >= 4) return *this;
    // Keep stops ordered: insert before the first later one.
    int i = count;
    // Shifts later stops up by one to open a gap: adding 0.3 to stops 0 and 1 moves the 1 up and
    // gives 0, 0.3, 1. A stop at a position already taken goes after the existing one, which makes
    // a hard colour edge there.
    while (i > 0 && stops[static_cast<size_t>(i - 1)] > at) {
        stops[static_cast<size_t>(i)] = stops[static_cast<size_t>(i - 1)];
        colors[static_cast<size_t>(i)] = colors[static_cast<size_t>(i - 1)];
        --i;
    }
    stops[static_cast<size_t>(i)] = at;
    colors[static_cast<size_t>(i)] = c;
    ++count;
    return *this;
}

// ---------------------------------------------------------------- noise

namespace {
// Mixes the cell coordinates and seed into 32 bits. The casts to unsigned make negative
// coordinates and overflow wrap in a defined way, so the same input gives the same bits.
inline uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
// Keeps 24 bits, which a float holds exactly, and maps them to 0 to 1 with both ends included.
inline float H01(int32_t x, int32_t y, uint32_t seed) {
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFF) / 16777215.0f;
}
}  // namespace

// Lattice values come from a fixed 256 x 256 table (built once from the hash):
// a lookup is far cheaper than hashing per corner, and the seed shifts the window.
namespace {
const float* NoiseTable() {
    // A function-local static is built once even when several threads arrive together, and it is
    // only read afterwards, so drawing threads can share it without a lock.
    static const std::vector<float> table = [] {
        std::vector<float> t(256 * 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                t[static_cast<size_t>(y * 256 + x)] = H01(x, y, 0x51ed27u);
        return t;
    }();
    return table.data();
}
}  // namespace

// Value noise: the four lattice values around the point are blended into a result from 0 to 1. The
// pattern repeats every 256 units on each axis, because the table indices wrap.
float Raster::Noise(float x, float y, uint32_t seed) {
    const float* t = NoiseTable();
    // Rounding down rather than towards zero keeps the fractions below within 0 to 1 for negative
    // coordinates too.
    const float fx = std::floor(x), fy = std::floor(y);
    // The seed moves the window over the table by 37 columns and 101 rows per step, so seed 1 at
    // the origin reads column 37 of row 101.
    const uint32_t ix = static_cast<uint32_t>(static_cast<int32_t>(fx)) + seed * 37u;
    const uint32_t iy = static_cast<uint32_t>(static_cast<int32_t>(fy)) + seed * 101u;
    float tx = x - fx, ty = y - fy;
    // The smooth curve has zero slope at both ends, so no creases show along the cell borders.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // The masks wrap at the table edge, and the row is shifted by 8 to become an offset of whole
    // rows of 256 values.
    const uint32_t x0 = ix & 255u, x1 = (ix + 1) & 255u, y0 = (iy & 255u) << 8,
                   y1 = ((iy + 1) & 255u) << 8;
    const float a = t[y0 + x0], b = t[y0 + x1], c = t[y1 + x0], d = t[y1 + x1];
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Sums noise layers, each at about twice the frequency and half the weight of the one before. It
// needs at least one octave, as the sum is divided by the total weight.
float Raster::Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
        norm += amp;
        // The uneven factor and the offsets keep the lattices of the layers from lining up at the
        // origin, where their cell corners would otherwise coincide.
        x = x * 2.03f + 17.1f;
        y = y * 2.03f + 5.3f;
        amp *= 0.5f;
    }
    // Dividing by the total weight keeps the result within 0 to 1: two octaves weigh 0.5 + 0.25 =
    // 0.75.
    return sum / norm;
}

// ---------------------------------------------------------------- canvas

struct Raster::Resolved {
    Paint p;
    Affine inv;  // pixels -> paint space
    bool solidFast = false;
    Color solid{};

    // Takes a position in canvas pixels and gives the unpremultiplied colour there. Opacity and
    // blend mode are left to Composite.
    Color At(float px, float py) const {
        if (solidFast) return solid;
        const Vec2 q = inv.Apply({px, py});
        float t = 0;
        if (p.kind == Paint::Kind::Linear) {
            const float dx = p.p1.x - p.p0.x, dy = p.p1.y - p.p0.y;
            const float l2 = dx * dx + dy * dy;
            // Projects the point onto the gradient line. From (0, 0) to (10, 0), the point (5, 3)
            // gives 50 / 100 = 0.5; its distance from the line plays no part. When both ends
            // coincide, t stays 0 instead of dividing by zero.
            t = l2 > 0 ? ((q.x - p.p0.x) * dx + (q.y - p.p0.y) * dy) / l2 : 0;
        } else if (p.kind == Paint::Kind::Radial) {
            const float dx = (q.x - p.p0.x) / p.radius.x, dy = (q.y - p.p0.y) / p.radius.y;
            // The distance is measured in radii, so t is 1 on the edge of the ellipse.
            t = std::sqrt(dx * dx + dy * dy);
        }
        Color c = p.colors[0];
        if (p.kind != Paint::Kind::Solid) {
            // Positions before the start or past the end take the colour of the nearer end.
            t = std::clamp(t, 0.0f, 1.0f);
            // Starts from the last colour, which remains when t lies beyond the last stop, for
            // example when that stop sits at 0.8.
            c = p.colors[static_cast<size_t>(p.count - 1)];
            for (int i = 1; i < p.count; ++i) {
                const size_t u = static_cast<size_t>(i);
                if (t <= p.stops[u]) {
                    const float span = p.stops[u] - p.stops[u - 1];
                    // Two stops at the same place have no span to divide by, so the later colour
                    // is taken in full.
                    const float k = span > 0 ? (t - p.stops[u - 1]) / span : 1.0f;
                    c = Mix(p.colors[u - 1], p.colors[u], k);
                    break;
                }
            }
        }
        if (p.grain > 0) {
            // The noise is sampled in paint space, so the grain moves and scales with the shape
            // rather than sticking to the screen.
            const float n = Fbm(q.x / p.grainScale, q.y / p.grainScale, p.seed, 2);
            // Turns noise from 0 to 1 into a brightness factor of 1 plus or minus grain: with
            // grain 0.2, noise of 0.75 gives 1.1. Alpha is left alone, and values above 1 are
            // clamped only in ToSurface.
            const float f = 1.0f + p.grain * (n - 0.5f) * 2.0f;
            c.r *= f;
            c.g *= f;
            c.b *= f;
        }
        return c;
    }
};

// The canvas is at least 1 x 1 pixel, so later code can count on one row and one column. dw and dh
// are the design size and must be above zero, as both are divisors. ppu_ is the geometric mean of
// the two axis scales. The pixels start as zeros, four floats each, which means fully transparent.
Raster::Raster(int w, int h, float dw, float dh)
    : w_(std::max(w, 1)),
      h_(std::max(h, 1)),
      ppu_(std::sqrt((static_cast<float>(w_) / dw) * (static_cast<float>(h_) / dh))),
      base_(Affine::Scale(static_cast<float>(w_) / dw, static_cast<float>(h_) / dh)),
      px_(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4, 0.0f) {}

// Keeps the transform only; the clip has its own stack in PushClip and PopClip.
void Raster::Save() {
    saved_.push_back(xf_);
}
void Raster::Restore() {
    // A Restore without a matching Save leaves the transform as it is.
    if (saved_.empty()) return;
    xf_ = saved_.back();
    saved_.pop_back();
}
void Raster::Transform(const Affine& t) {
    // Multiplying on the right makes the new step act on shape coordinates first, before the
    // transforms already set.
    xf_ = xf_ * t;
}

// Inverts the whole design-to-pixel transform so that At can go from a pixel back to paint
// coordinates. With a scale of 2 and an offset of 10, the inverse has scale 0.5 and offset -5, so
// pixel 14 maps back to 2.
Raster::Resolved Raster::Resolve(const Paint& p) const {
    Resolved r;
    r.p = p;
    const Affine m = base_ * xf_;
    const float det = m.a * m.d - m.c * m.b;
    // A transform that squashes the shape to a line or a point has no inverse, so the division is
    // skipped.
    if (std::fabs(det) > 1e-12f) {
        const float id = 1.0f / det;
        r.inv = {m.d * id,
                 -m.b * id,
                 -m.c * id,
                 m.a * id,
                 (m.c * m.ty - m.d * m.tx) * id,
                 (m.b * m.tx - m.a * m.ty) * id};
    }
    // A plain colour without grain is the same at every pixel, so At can return it without any
    // mapping.
    r.solidFast = p.kind == Paint::Kind::Solid && p.grain <= 0;
    r.solid = p.colors[0];
    return r;
}

namespace {
// One run of points in pixel space. The closed flag matters to Stroke; fills join the last point
// to the first in either case.
struct Contour {
    std::vector<Vec2> pts;
    bool closed = false;
};

// Control points are transformed before the curves are split, which gives the same curve as
// transforming afterwards and lets the number of steps follow the size on the canvas. last is the
// current point and outlives a flush, so drawing can go on after a Close.
void FlattenInto(const Path& path, const Affine& m, std::vector<Contour>& out) {
    Contour cur;
    Vec2 last{};
    auto flush = [&](bool closed) {
        // A lone point has no segment and is dropped, so each contour handed on has at least two
        // points. Stroke relies on this.
        if (cur.pts.size() >= 2) {
            cur.closed = closed;
            out.push_back(std::move(cur));
        }
        cur = Contour{};
    };
    auto segs = [](float len) {
        // The step count grows with the square root of the control polygon's length in pixels: 50
        // pixels give 10 steps. It stays within 2 to 100, a limit reached at 5000 pixels.
        return std::clamp(static_cast<int>(std::ceil(std::sqrt(len * 2.0f))), 2, 100);
    };
    auto dist = [](Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); };
    for (const Path::Cmd& c : path.Cmds()) {
        switch (c.op) {
            case Path::Op::Move:
                flush(false);
                last = m.Apply(c.p[0]);
                cur.pts.push_back(last);
                break;
            case Path::Op::Line:
                // After a Close, or with no MoveTo at all, the new contour begins at the current
                // point.
                if (cur.pts.empty()) cur.pts.push_back(last);
                last = m.Apply(c.p[0]);
                cur.pts.push_back(last);
                break;
            case Path::Op::Quad: {
                if (cur.pts.empty()) cur.pts.push_back(last);
                const Vec2 p0 = last, p1 = m.Apply(c.p[0]), p2 = m.Apply(c.p[1]);
                const int n = segs(dist(p0, p1) + dist(p1, p2));
                // Starts at 1 because the start point is already in the contour; at i = n the
                // curve lands on its end point.
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
                    cur.pts.push_back({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                                       u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
                }
                last = p2;
                break;
            }
            case Path::Op::Cubic: {
                if (cur.pts.empty()) cur.pts.push_back(last);
                const Vec2 p0 = last, p1 = m.Apply(c.p[0]), p2 = m.Apply(c.p[1]),
                           p3 = m.Apply(c.p[2]);
                const int n = segs(dist(p0, p1) + dist(p1, p2) + dist(p2, p3));
                for (int i = 1; i <= n; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(n), u = 1 - t;
                    const float a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
                    cur.pts.push_back({a * p0.x + b * p1.x + cc * p2.x + d * p3.x,
                                       a * p0.y + b * p1.y + cc * p2.y + d * p3.y});
                }
                last = p3;
                break;
            }
            case Path::Op::Close:
                // The current point returns to the start of the contour, so a LineTo right after a
                // Close leaves from there.
                if (!cur.pts.empty()) last = cur.pts.front();
                flush(true);
                break;
        }
    }
    // Keeps a last contour that was never closed.
    flush(false);
}

// Sample lines per pixel row. Coverage moves in steps of a fifth vertically, while horizontally it
// is measured exactly.
constexpr int kSub = 5;

// Scanline coverage of polygons (pixel space). sink(y, x0, x1, cov) gets the
// coverage of pixels x0..x1 (inclusive) of row y.
template <class Sink>
void RasterPolys(const std::vector<std::vector<Vec2>>& polys, int W, int H, bool evenOdd,
                 Sink&& sink) {
    // An edge is stored running downwards, with y0 < y1, and dir remembers which way the path
    // went: 1 for down, -1 for up. The winding count is built from it.
    struct Edge {
        float x0, y0, x1, y1, slope;
        int dir;
    };
    std::vector<Edge> edges;
    float minY = 1e30f, maxY = -1e30f;
    for (const auto& poly : polys) {
        const size_t n = poly.size();
        // Fewer than three points enclose no area.
        if (n < 3) continue;
        for (size_t i = 0; i < n; ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % n];
            // Infinite or NaN coordinates would upset the sort and the conversions to int, so such
            // an edge is left out.
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
                !std::isfinite(b.y))
                continue;
            // A level edge never crosses a sample line, and its slope would divide by zero.
            if (a.y == b.y) continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.x, b.y, (b.x - a.x) / (b.y - a.y), dir});
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, b.y);
        }
    }
    if (edges.empty()) return;
    // Sorting by top lets one forward-moving index feed edges into the active list.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    const int yStart = std::max(0, static_cast<int>(std::floor(minY)));
    const int yEnd = std::min(H - 1, static_cast<int>(std::ceil(maxY)));
    if (yStart > yEnd) return;
    // acc holds partly covered pixels, delta the starts and ends of fully covered runs. An end at
    // the right border writes to index W, so the arrays are longer than a row.
    std::vector<float> acc(static_cast<size_t>(W) + 2, 0.0f),
        delta(static_cast<size_t>(W) + 2, 0.0f);
    std::vector<float> cov(static_cast<size_t>(W) + 2, 0.0f);
    std::vector<const Edge*> active;
    std::vector<std::pair<float, int>> xs;
    size_t next = 0;
    const float s = 1.0f / kSub;
    const float fW = static_cast<float>(W);
    for (int y = yStart; y <= yEnd; ++y) {
        const float top = static_cast<float>(y), bottom = top + 1.0f;
        while (next < edges.size() && edges[next].y0 < bottom) active.push_back(&edges[next++]);
        // Edges that ended at or above this row are removed here, which also clears those lying
        // wholly above the canvas on the first row.
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [&](const Edge* e) { return e->y1 <= top; }),
                     active.end());
        if (active.empty()) continue;
        int lo = W + 1, hi = -1;
        for (int k = 0; k < kSub; ++k) {
            // Samples lie in the middle of each fifth: 0.1, 0.3, 0.5, 0.7 and 0.9 below the top of
            // the row.
            const float sy = top + (static_cast<float>(k) + 0.5f) * s;
            xs.clear();
            // The top of an edge counts and its bottom does not, so a vertex shared by two edges
            // that continue downwards gives one crossing, not two. Counting it twice would upset
            // the winding.
            for (const Edge* e : active)
                if (e->y0 <= sy && sy < e->y1)
                    xs.push_back({e->x0 + (sy - e->y0) * e->slope, e->dir});
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
            int wind = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                // After adding crossing i, wind describes the stretch between crossings i and i +
                // 1, which is why the crossings had to be sorted by x.
                wind += xs[i].second;
                const bool inside = evenOdd ? (wind & 1) != 0 : wind != 0;
                if (!inside) continue;
                // Clamping keeps the indices within the row; a stretch wholly outside collapses to
                // zero width and is skipped.
                float xa = std::clamp(xs[i].first, 0.0f, fW),
                      xb = std::clamp(xs[i + 1].first, 0.0f, fW);
                if (xb <= xa) continue;
                const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                if (ia == ib) {
                    acc[static_cast<size_t>(ia)] += (xb - xa) * s;
                } else {
                    // For a span from 2.25 to 5.5 with s = 0.2, acc[2] gains 0.15 and acc[5] gains
                    // 0.1, while delta turns 0.2 on at 3 and off at 5, so pixels 3 and 4 are fully
                    // covered for this line. Wide spans therefore cost no more than narrow ones.
                    acc[static_cast<size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * s;
                    delta[static_cast<size_t>(ia + 1)] += s;
                    delta[static_cast<size_t>(ib)] -= s;
                    acc[static_cast<size_t>(ib)] += (xb - static_cast<float>(ib)) * s;
                }
                lo = std::min(lo, ia);
                hi = std::max(hi, ib);
            }
        }
        if (hi < 0) continue;
        // The unclamped end is kept because index W may have been written and has to be cleared as
        // well.
        const int hiRaw = hi;
        hi = std::min(hi, W - 1);
        float run = 0;
        for (int x = lo; x <= hi; ++x) {
            // The running sum turns the starts and ends in delta back into a value per pixel.
            run += delta[static_cast<size_t>(x)];
            cov[static_cast<size_t>(x)] = std::min(1.0f, acc[static_cast<size_t>(x)] + run);
        }
        // cov is indexed by canvas x and is reused for the next row, so a sink has to use it
        // during the call and read only lo to hi.
        sink(y, lo, hi, cov.data());
        // The next row must start from zeros. Clearing only the touched stretch is much cheaper
        // than clearing the full width for small shapes.
        std::fill(acc.begin() + lo, acc.begin() + std::min(W + 2, hiRaw + 2), 0.0f);
        std::fill(delta.begin() + lo, delta.begin() + std::min(W + 2, hiRaw + 2), 0.0f);
    }
}

std::vector<std::vector<Vec2>> ToPolys(std::vector<Contour>&& cs) {
    std::vector<std::vector<Vec2>> out;
    out.reserve(cs.size());
    for (auto& c : cs) out.push_back(std::move(c.pts));
    return out;
}

// Half the sum of cross products of neighbouring points. The square (0,0), (1,0), (1,1), (0,1)
// gives +1, and the same points in reverse give -1.
float SignedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// Gives the pieces of a stroke the same winding direction, so that overlaps add up under the
// non-zero rule. Opposite directions would cancel to zero and leave holes.
void Orient(std::vector<Vec2>& p) {
    if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
}
}  // namespace

std::vector<std::vector<Vec2>> Raster::Flatten(const Path& path) const {
    std::vector<Contour> cs;
    FlattenInto(path, base_ * xf_, cs);
    return ToPolys(std::move(cs));
}

// Blends one row of coverage into the canvas, for x0 to x1 inclusive. cov and the clip row are
// indexed by canvas x, and the caller must keep y and both ends inside the canvas.
void Raster::Composite(int y, int x0, int x1, const float* cov, const Resolved& r) {
    float* row = px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_) * 4;
    const float* clip =
        clip_.empty() ? nullptr : clip_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
    const float op = r.p.opacity;
    const float fy = static_cast<float>(y) + 0.5f;
    for (int x = x0; x <= x1; ++x) {
        float c = cov[x] * op;
        // Clip values are coverage too, so a soft clip edge fades the drawing instead of cutting
        // it.
        if (clip) c *= clip[x];
        if (c <= 1e-4f) continue;
        // The paint is sampled at the pixel centre, and only after the cheap test above has ruled
        // out pixels with almost no coverage.
        const Color col = r.At(static_cast<float>(x) + 0.5f, fy);
        const float a = std::clamp(col.a, 0.0f, 1.0f) * c;
        if (a <= 0) continue;
        float* d = row + static_cast<size_t>(x) * 4;
        switch (r.p.blend) {
            case Blend::Normal:
                // The canvas holds colour already multiplied by alpha. Red at half coverage on an
                // empty pixel stores (0.5, 0, 0, 0.5).
                d[0] = col.r * a + d[0] * (1 - a);
                d[1] = col.g * a + d[1] * (1 - a);
                d[2] = col.b * a + d[2] * (1 - a);
                d[3] = a + d[3] * (1 - a);
                break;
            case Blend::Add:
                // Light adds up without a limit here, so sums can pass 1 until ToSurface clamps
                // them. Alpha grows as in Normal, which makes a glow visible on an empty canvas.
                d[0] += col.r * a;
                d[1] += col.g * a;
                d[2] += col.b * a;
                d[3] = d[3] + a * (1 - d[3]);
                break;
            case Blend::Multiply:
                // Fades between leaving the pixel alone at a = 0 and multiplying it by the paint
                // at a = 1. Alpha is untouched, so empty pixels stay empty.
                d[0] *= 1 - a + a * col.r;
                d[1] *= 1 - a + a * col.g;
                d[2] *= 1 - a + a * col.b;
                break;
            case Blend::Erase:
                // Colour and alpha shrink together, as premultiplied pixels require. The paint's
                // colour has no effect, only its alpha.
                d[0] *= 1 - a;
                d[1] *= 1 - a;
                d[2] *= 1 - a;
                d[3] *= 1 - a;
                break;
        }
    }
}

// Open contours are filled as if closed. The paint is resolved once, and each pixel gets a single
// blend per call even where contours overlap.
void Raster::Fill(const Path& path, const Paint& paint, FillRule rule) {
    const Resolved r = Resolve(paint);
    RasterPolys(Flatten(path), w_, h_, rule == FillRule::EvenOdd,
                [&](int y, int x0, int x1, const float* cov) { Composite(y, x0, x1, cov, r); });
}

void Raster::FillAll(const Paint& paint) {
    const Resolved r = Resolve(paint);
    // Full coverage for each pixel, whatever the transform; the transform still places the paint,
    // and the clip still applies.
    std::vector<float> full(static_cast<size_t>(w_), 1.0f);
    for (int y = 0; y < h_; ++y) Composite(y, 0, w_ - 1, full.data(), r);
}

// Builds the line from one rectangle per segment plus discs at ends and turns, then fills them all
// in one pass. Filling them one by one would darken a translucent line where the pieces overlap.
void Raster::Stroke(const Path& path, float width, const Paint& paint, bool closedJoins) {
    std::vector<Contour> cs;
    FlattenInto(path, base_ * xf_, cs);
    // Half the width in pixels, from one average scale, so the line is equally thick in all
    // directions. The floor of 0.35 keeps thin lines about 0.7 pixels wide instead of letting them
    // vanish.
    const float hw = std::max(0.35f, width * (base_ * xf_).MeanScale() * 0.5f);
    std::vector<std::vector<Vec2>> polys;
    // Larger discs get more corners, from 8 up to 32: a half width of 10 pixels gives 15.
    const int joinSegs = std::clamp(static_cast<int>(hw * 1.5f), 8, 32);
    auto disc = [&](Vec2 c) {
        std::vector<Vec2> d;
        for (int i = 0; i < joinSegs; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(joinSegs);
            d.push_back({c.x + std::cos(a) * hw, c.y + std::sin(a) * hw});
        }
        Orient(d);
        polys.push_back(std::move(d));
    };
    for (const Contour& c : cs) {
        const size_t n = c.pts.size();
        const bool closed = c.closed && closedJoins;
        // A closed contour has one more segment, from the last point back to the first.
        const size_t segCount = closed ? n : n - 1;
        for (size_t i = 0; i < segCount; ++i) {
            const Vec2 a = c.pts[i], b = c.pts[(i + 1) % n];
            const float dx = b.x - a.x, dy = b.y - a.y;
            const float len = std::hypot(dx, dy);
            // Such a short segment has no reliable direction to divide by; the discs still cover
            // the spot.
            if (len < 1e-4f) continue;
            // The normal of the segment, scaled to half the line width, gives the offset to either
            // side.
            const float nx = -dy / len * hw, ny = dx / len * hw;
            std::vector<Vec2> q{{a.x + nx, a.y + ny},
                                {b.x + nx, b.y + ny},
                                {b.x - nx, b.y - ny},
                                {a.x - nx, a.y - ny}};
            Orient(q);
            polys.push_back(std::move(q));
        }
        // Round joins only where the direction turns noticeably (and at the ends).
        for (size_t i = 0; i < n; ++i) {
            const bool end = !closed && (i == 0 || i == n - 1);
            if (!end) {
                const Vec2 p = c.pts[(i + n - 1) % n], q = c.pts[i], r = c.pts[(i + 1) % n];
                const float ax = q.x - p.x, ay = q.y - p.y, bx = r.x - q.x, by = r.y - q.y;
                const float la = std::hypot(ax, ay), lb = std::hypot(bx, by);
                // The cosine of the turn is above 0.995 for turns under about 5.7 degrees. The gap
                // there is tiny, so a finely split curve doesn't need a disc at each point.
                if (la > 0 && lb > 0 && (ax * bx + ay * by) / (la * lb) > 0.995f) continue;
            }
            disc(c.pts[i]);
        }
    }
    const Resolved r = Resolve(paint);
    RasterPolys(polys, w_, h_, false,
                [&](int y, int x0, int x1, const float* cov) { Composite(y, x0, x1, cov, r); });
}

// Writes the coverage of a shape into a small mask covering its bounding box, grown by pad and cut
// to the canvas. bx0 and by0 give the mask's place on the canvas. The clip is left out, because
// Composite applies it later.
void Raster::CoverageMask(const Path& path, FillRule rule, std::vector<float>& mask, int& bx0,
                          int& by0, int& bw, int& bh, int pad) const {
    auto polys = Flatten(path);
    float minx = 1e30f, miny = 1e30f, maxx = -1e30f, maxy = -1e30f;
    for (const auto& p : polys)
        for (const Vec2& v : p) {
            minx = std::min(minx, v.x);
            maxx = std::max(maxx, v.x);
            miny = std::min(miny, v.y);
            maxy = std::max(maxy, v.y);
        }
    // A zero size tells the caller there is nothing to draw; on these early returns the mask isn't
    // filled.
    bw = bh = 0;
    if (polys.empty() || !(minx <= maxx)) return;
    bx0 = std::max(0, static_cast<int>(std::floor(minx)) - pad);
    by0 = std::max(0, static_cast<int>(std::floor(miny)) - pad);
    const int bx1 = std::min(w_ - 1, static_cast<int>(std::ceil(maxx)) + pad);
    const int by1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxy)) + pad);
    if (bx1 < bx0 || by1 < by0) return;
    bw = bx1 - bx0 + 1;
    bh = by1 - by0 + 1;
    mask.assign(static_cast<size_t>(bw) * static_cast<size_t>(bh), 0.0f);
    const int ox = bx0, oy = by0, mw = bw, mh = bh;
    RasterPolys(polys, w_, h_, rule == FillRule::EvenOdd,
                [&](int y, int x0, int x1, const float* cov) {
                    // The scan reports canvas rows, so each one is checked against the box and
                    // shifted into mask coordinates.
                    if (y < oy || y >= oy + mh) return;
                    for (int x = std::max(x0, ox); x <= std::min(x1, ox + mw - 1); ++x)
                        mask[static_cast<size_t>(y - oy) * static_cast<size_t>(mw) +
                             static_cast<size_t>(x - ox)] = cov[x];
                });
}

namespace {
// Three box blurs in a row come close to a Gaussian. Running sums make the cost independent of r,
// and values outside the mask count as zero. The reach is r per pass, 3r in total.
void BoxBlur(std::vector<float>& m, int w, int h, int r) {
    if (r <= 0) return;
    std::vector<float> tmp(m.size());
    const float inv = 1.0f / static_cast<float>(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            const float* src = m.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            float* dst = tmp.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
            float sum = 0;
            // Fills the window for x = 0, from -r to r.
            for (int x = -r; x <= r; ++x) sum += (x >= 0 && x < w) ? src[x] : 0.0f;
            for (int x = 0; x < w; ++x) {
                dst[x] = sum * inv;
                // Slides the window by one: with r = 1 at x = 4 it covers 3 to 5, then gains 6 and
                // loses 3.
                const int add = x + r + 1, sub = x - r;
                if (add < w) sum += src[add];
                if (sub >= 0) sum -= src[sub];
            }
        }
        // The columns read tmp and write m, so the finished pass is back in m for the next round.
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int y = -r; y <= r; ++y)
                sum += (y >= 0 && y < h) ? tmp[static_cast<size_t>(y) * static_cast<size_t>(w) +
                                               static_cast<size_t>(x)]
                                         : 0.0f;
            for (int y = 0; y < h; ++y) {
                m[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    sum * inv;
                const int add = y + r + 1, sub = y - r;
                if (add < h)
                    sum += tmp[static_cast<size_t>(add) * static_cast<size_t>(w) +
                               static_cast<size_t>(x)];
                if (sub >= 0)
                    sum -= tmp[static_cast<size_t>(sub) * static_cast<size_t>(w) +
                               static_cast<size_t>(x)];
            }
        }
    }
}
}  // namespace

void Raster::FillSoft(const Path& path, const Paint& paint, float softness) {
    const float sigma = softness * (base_ * xf_).MeanScale();
    // Turns the softness in pixels into a box radius: 10 gives 9. Below about half a pixel the
    // radius is 0 and a plain fill does the job.
    const int r = std::max(0, static_cast<int>(std::lround(sigma * 0.9f)));
    if (r == 0) {
        Fill(path, paint);
        return;
    }
    std::vector<float> mask;
    int bx0 = 0, by0 = 0, bw = 0, bh = 0;
    // The blur spreads up to 3r pixels outwards, so the mask needs that margin or the soft edge
    // would be cut off. A radius of 9 gives a margin of 28.
    CoverageMask(path, FillRule::NonZero, mask, bx0, by0, bw, bh, r * 3 + 1);
    if (bw == 0) return;
    BoxBlur(mask, bw, bh, r);
    const Resolved res = Resolve(paint);
    // Composite reads coverage by canvas x, so each mask row is copied to its place in a
    // full-width row.
    std::vector<float> cov(static_cast<size_t>(w_), 0.0f);
    for (int y = 0; y < bh; ++y) {
        for (int x = 0; x < bw; ++x)
            cov[static_cast<size_t>(bx0 + x)] =
                mask[static_cast<size_t>(y) * static_cast<size_t>(bw) + static_cast<size_t>(x)];
        Composite(by0 + y, bx0, bx0 + bw - 1, cov.data(), res);
    }
}

void Raster::Glow(float cx, float cy, float r, Color c, float strength) {
    Paint p =
        Paint::Radial({cx, cy}, r, WithAlpha(c, std::min(1.0f, c.a * strength)), WithAlpha(c, 0));
    // Radial above supplies the kind, centre and radius; its stops are replaced with a steeper
    // fall. Alpha is highest in the centre, 35% of c.a * strength at 0.3 of the radius and zero at
    // the rim, so the circle shows no edge.
    p.colors = {WithAlpha(c, std::min(1.0f, c.a * strength)), WithAlpha(c, 0.35f * c.a * strength),
                WithAlpha(c, 0), WithAlpha(c, 0)};
    p.stops = {0, 0.3f, 1, 1};
    p.count = 3;
    p.blend = Blend::Add;
    Path circle;
    circle.Circle(cx, cy, r);
    Fill(circle, p);
}

void Raster::PushClip(const Path& path) {
    // Saves the current mask even when it is empty, since an empty mask means no clipping and
    // PopClip has to be able to bring that back.
    clips_.push_back(clip_);
    std::vector<float> full(static_cast<size_t>(w_) * static_cast<size_t>(h_), 0.0f);
    // The path is flattened with the present transform, so later transforms don't move the clip.
    // Pixels outside the path keep 0, and a path wholly off the canvas blocks all drawing.
    RasterPolys(Flatten(path), w_, h_, false, [&](int y, int x0, int x1, const float* cov) {
        float* row = full.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
        for (int x = x0; x <= x1; ++x) row[x] = cov[x];
    });
    if (!clip_.empty())
        for (size_t i = 0; i < full.size(); ++i) full[i] *= clip_[i];
    clip_ = std::move(full);
}

void Raster::PopClip() {
    // A PopClip without a matching PushClip leaves the clip as it is.
    if (clips_.empty()) return;
    clip_ = std::move(clips_.back());
    clips_.pop_back();
}

// ---------------------------------------------------------------- text

namespace {

// Text rendered as alpha from 0 to 1, row by row, with the measures that Text needs to scale and
// centre it.
struct GlyphMask {
    std::vector<float> a;
    int w = 0, h = 0;
    int capTop = 0, capBottom = 0;  // rows of the cap band, from "H"
    // First and last columns with visible ink, both inclusive.
    int inkL = 0, inkR = 0;
};

// Renders the text and measures it. The capital H sets the height band, so strings of the same
// size line up whether or not they have descenders.
bool RenderMask(FontFace face, int pt, std::string_view text, GlyphMask& out) {
    // Pictures may be drawn on several threads at once; SDL_ttf is not thread-safe.
    static std::mutex ttf;
    // Held from the font lookup to the end, as both renders use the shared font.
    std::lock_guard<std::mutex> lock(ttf);
    TTF_Font* font = Fonts::Get(face, pt);
    if (!font) return false;
    auto render = [&](const std::string& s, std::vector<float>& a, int& w, int& h) {
        SurfacePtr raw(TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!raw) return false;
        // The fixed format puts alpha in the top 8 bits, which is where the loop below reads it.
        SurfacePtr owner(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_Surface* surf = owner.get();
        if (!surf) return false;
        w = surf->w;
        h = surf->h;
        a.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
        SDL_LockSurface(surf);
        for (int y = 0; y < h; ++y) {
            // Rows are stepped by pitch, in bytes, because a surface row can be longer than its
            // pixels.
            const Uint32* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
            for (int x = 0; x < w; ++x)
                a[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    static_cast<float>(row[x] >> 24) / 255.0f;
        }
        SDL_UnlockSurface(surf);
        return true;
    };
    std::vector<float> hm;
    int hw = 0, hh = 0;
    if (!render("H", hm, hw, hh)) return false;
    if (!render(std::string(text), out.a, out.w, out.h)) return false;
    // The band starts out inverted, so the first solid pixel sets both ends.
    out.capTop = hh;
    out.capBottom = 0;
    for (int y = 0; y < hh; ++y)
        for (int x = 0; x < hw; ++x)
            if (hm[static_cast<size_t>(y) * static_cast<size_t>(hw) + static_cast<size_t>(x)] >
                0.5f) {
                out.capTop = std::min(out.capTop, y);
                out.capBottom = std::max(out.capBottom, y);
            }
    out.inkL = out.w;
    out.inkR = -1;
    // The limit is much lower than for the cap band, so faint edge pixels count towards the width.
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            if (out.a[static_cast<size_t>(y) * static_cast<size_t>(out.w) +
                      static_cast<size_t>(x)] > 0.02f) {
                out.inkL = std::min(out.inkL, x);
                out.inkR = std::max(out.inkR, x);
            }
    // Text without ink, such as a single space, leaves inkR at -1 and fails here. The second test
    // also keeps the cap band from being empty when Text divides by its height.
    return out.inkR >= out.inkL && out.capBottom > out.capTop;
}
}  // namespace

// Draws text with its capitals centred on (cx, cy); height is the height of a capital in design
// units. The transform moves the centre and scales the letters but doesn't turn them; upsideDown
// is the one turn offered. The result is false when the text can't be rendered.
bool Raster::Text(std::string_view utf8, float cx, float cy, float height, const Paint& paint,
                  FontFace face, float maxWidth, bool upsideDown) {
    if (utf8.empty() || height <= 0) return false;
    const Affine m = base_ * xf_;
    const float scale = m.MeanScale();
    const float capPx = height * scale;
    // Sizes outside 2 to 2000 pixels are refused before a font of that size is requested.
    if (capPx < 2.0f || capPx > 2000.0f) return false;
    // DejaVu's cap height is about 0.73 em; render near the wanted size, then
    // resample to the exact size.
    const int pt = std::max(4, static_cast<int>(std::lround(capPx / 0.73f)));
    GlyphMask g;
    if (!RenderMask(face, pt, utf8, g)) return false;
    // Corrects the rendered cap height to the exact one: 70 rows for a wanted 73.5 pixels gives k
    // = 1.05.
    float k = capPx / static_cast<float>(g.capBottom - g.capTop + 1);
    const float inkW = static_cast<float>(g.inkR - g.inkL + 1);
    // Text that is too wide shrinks evenly in both directions: 200 pixels of ink in a room of 150
    // gives k = 0.75. It is never widened to fill the room.
    if (maxWidth > 0 && inkW * k > maxWidth * scale) k = maxWidth * scale / inkW;
    const Vec2 c = m.Apply({cx, cy});
    // Source point that lands on the centre.
    const float sx0 = (static_cast<float>(g.inkL) + static_cast<float>(g.inkR + 1)) * 0.5f;
    const float sy0 = (static_cast<float>(g.capTop) + static_cast<float>(g.capBottom + 1)) * 0.5f;
    // The whole scaled size is allowed on each side, not half, because the centre of the ink
    // needn't be the centre of the mask.
    const float halfW = static_cast<float>(g.w) * k, halfH = static_cast<float>(g.h) * k;
    const int x0 = std::max(0, static_cast<int>(std::floor(c.x - halfW)));
    const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(c.x + halfW)));
    const int y0 = std::max(0, static_cast<int>(std::floor(c.y - halfH)));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(c.y + halfH)));
    // Text that lies off the canvas still counts as drawn.
    if (x0 > x1 || y0 > y1) return true;
    const Resolved r = Resolve(paint);
    std::vector<float> cov(static_cast<size_t>(w_), 0.0f);
    auto sample = [&](float sx, float sy) {
        // Bilinear on pixel centres.
        sx -= 0.5f;
        sy -= 0.5f;
        // Pixel i has its centre at i + 0.5, so a position of 3.5 becomes 3 with a fraction of 0
        // and reads column 3 alone.
        const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
        const float fx = sx - static_cast<float>(ix), fy = sy - static_cast<float>(iy);
        auto at = [&](int x, int y) {
            // Reading zero outside the mask lets the border fade out and keeps the index valid.
            if (x < 0 || y < 0 || x >= g.w || y >= g.h) return 0.0f;
            return g.a[static_cast<size_t>(y) * static_cast<size_t>(g.w) + static_cast<size_t>(x)];
        };
        const float a = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * fx;
        const float b = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * fx;
        return a + (b - a) * fy;
    };
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Works backwards from the canvas pixel to an offset in the mask, so that no canvas
            // pixel is missed when the text is enlarged.
            float dx = (static_cast<float>(x) + 0.5f - c.x) / k,
                  dy = (static_cast<float>(y) + 0.5f - c.y) / k;
            if (upsideDown) {
                // Negating both offsets turns the text half a circle about its centre; negating
                // one would mirror it.
                dx = -dx;
                dy = -dy;
            }
            // Shrinking a lot: average a few samples so thin strokes stay even.
            float v = 0;
            if (k < 0.8f) {
                // A quarter of a canvas pixel measured in mask pixels: at k = 0.5 the four samples
                // lie 0.5 mask pixels from the middle on each axis.
                const float o = 0.25f / k;
                v = (sample(sx0 + dx - o, sy0 + dy - o) + sample(sx0 + dx + o, sy0 + dy - o) +
                     sample(sx0 + dx - o, sy0 + dy + o) + sample(sx0 + dx + o, sy0 + dy + o)) *
                    0.25f;
            } else {
                v = sample(sx0 + dx, sy0 + dy);
            }
            cov[static_cast<size_t>(x)] = v;
        }
        Composite(y, x0, x1, cov.data(), r);
    }
    return true;
}

// Gives a new surface and leaves the canvas unchanged; the result is null if SDL can't create it.
SurfacePtr Raster::ToSurface() const {
    SurfacePtr owner(SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Surface* s = owner.get();
    if (!s) return nullptr;
    // SDL's blend mode expects colour that is not multiplied by alpha, which is why the loop
    // divides it out.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    SDL_LockSurface(s);
    for (int y = 0; y < h_; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        const float* src = px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_) * 4;
        for (int x = 0; x < w_; ++x) {
            const float* p = src + x * 4;
            const float a = std::clamp(p[3], 0.0f, 1.0f);
            Uint32 A = static_cast<Uint32>(a * 255.0f + 0.5f);
            Uint32 R = 0, G = 0, B = 0;
            // A pixel whose alpha rounds to 0 is written as all zeros, so the division below never
            // meets a zero alpha.
            if (A > 0) {
                const float inv = 1.0f / a;
                // A stored 0.25 at alpha 0.5 becomes 0.5 and is written as 128. The clamp catches
                // sums above 1 left by Add and by grain.
                R = static_cast<Uint32>(std::clamp(p[0] * inv, 0.0f, 1.0f) * 255.0f + 0.5f);
                G = static_cast<Uint32>(std::clamp(p[1] * inv, 0.0f, 1.0f) * 255.0f + 0.5f);
                B = static_cast<Uint32>(std::clamp(p[2] * inv, 0.0f, 1.0f) * 255.0f + 0.5f);
            }
            row[x] = (A << 24) | (R << 16) | (G << 8) | B;
        }
    }
    SDL_UnlockSurface(s);
    return owner;
}

}  // namespace hellhand::platform::art
