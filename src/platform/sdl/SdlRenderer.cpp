#include "platform/sdl/SdlRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/art/PictureSets.h"
#include "platform/art/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/text/Fonts.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

namespace hellhand::platform::sdl {

// ------------------------------------------------------------------ hashing

namespace {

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

SDL_Color ToSdl(Color c) {
    auto ch = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

bool operator==(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Scales rasterised pictures at steps, so a scale animation re-rasterises a few times, not every
// frame.
float QuantScale(float s) {
    return std::clamp(std::round(s * 4) / 4, 0.25f, 4.f);
}

}  // namespace

bool DrawCmd::operator==(const DrawCmd& o) const {
    if (texKey != o.texKey || fill != o.fill || origin != o.origin || amount != o.amount ||
        hasClip != o.hasClip || hollow != o.hollow)
        return false;
    for (int i = 0; i < 4; ++i)
        if (p[i].x != o.p[i].x || p[i].y != o.p[i].y) return false;
    auto same = [](SDL_Color a, SDL_Color b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if (!same(top, o.top) || !same(bottom, o.bottom)) return false;
    if (hasClip &&
        (clip.x != o.clip.x || clip.y != o.clip.y || clip.w != o.clip.w || clip.h != o.clip.h))
        return false;
    return true;
}

struct SdlRenderer::Recipe {
    enum class Kind { Fill, Outline, Shadow, Picture, Text, Backdrop } kind = Kind::Fill;
    int w = 0, h = 0;  // texture size in pixels
    float radius = 0, outline = 0, blur = 0;
    bool baked = false;  // fill colours baked in (top to bottom), not a white mask
    SDL_Color top{255, 255, 255, 255}, bottom{255, 255, 255, 255};
    SDL_Color glow{0, 0, 0, 0};  // light from the bottom edge
    std::string path;
    int index = 0;
    // text
    std::vector<TextRun> runs;
    float px = 1;    // pixels per canvas unit
    int margin = 0;  // extra pixels around the rectangle
    TextAlign align = TextAlign::Center;
    bool wrap = true, shadow = false, bestFit = false;
    float minSize = 10, lineSpacing = 1;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool keepsPixels, SDL_Surface* surface)
    : r_(renderer) {
    keepsPixels_ = keepsPixels;
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(r_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    SetSurface(surface);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, e] : cache_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    if (target_) SDL_DestroyTexture(target_);
    if (base_) SDL_DestroyTexture(base_);
    for (auto& [key, surf] : sources_) SDL_FreeSurface(surf);
}

void SdlRenderer::CanvasPlacement(int w, int h, float& scale, float& ox, float& oy) {
    scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    if (!(scale > 0)) scale = 1;
    ox = (w - kCanvasWidth * scale) / 2;
    oy = (h - kCanvasHeight * scale) / 2;
}

SDL_FPoint SdlRenderer::ToWindow(Vec2 c) const {
    return {ox_ + c.x * scale_, oy_ + (kCanvasHeight - c.y) * scale_};
}

bool SdlRenderer::Prepare(const Scene& scene, int w, int h) {
    bool resized = w != w_ || h != h_;
    if (&scene != scene_) {
        scene_ = &scene;
        newScene_ = true;
    }
    w_ = w;
    h_ = h;
    CanvasPlacement(w, h, scale_, ox_, oy_);
    prev_.swap(cmds_);
    cmds_.clear();
    const std::vector<Node*> canvases = scene.CanvasesInDrawOrder();
    focus_ = Engine::Get().KeyboardFocus();
    // Everything outside the canvas (letterbox bars) is cut off.
    SDL_Rect canvasClip{static_cast<int>(std::floor(ox_)), static_cast<int>(std::floor(oy_)),
                        static_cast<int>(std::ceil(kCanvasWidth * scale_)),
                        static_cast<int>(std::ceil(kCanvasHeight * scale_))};
    canvasClip_ = canvasClip;
    backdrop_ = {};
    leadingFull_ = 0;
    for (const Node* c : canvases) Visit(*c, 1, &canvasClip_);
    // The background beside the canvas changed: everything is drawn again.
    Hasher hb;
    hb.Int(backdrop_.set);
    hb.Str(backdrop_.path);
    hb.Int(backdrop_.index);
    for (const SDL_Color& c : {backdrop_.top, backdrop_.bottom, backdrop_.glow, backdrop_.tint})
        hb.Bytes(&c, sizeof c);
    if (hb.Done() != backdropKey_) {
        backdropKey_ = hb.Done();
        fullNext_ = true;
    }
    if (resized) fullNext_ = true;
    // How many commands open this frame's list as they opened the last one.
    stillPrefix_ = 0;
    while (stillPrefix_ < cmds_.size() && stillPrefix_ < prev_.size() &&
           cmds_[stillPrefix_] == prev_[stillPrefix_])
        ++stillPrefix_;
    const bool changed = resized || cmds_ != prev_;
    dirty_.clear();
    if (changed && !fullNext_) FindDirty();
    return changed;
}

namespace {

// The box around a command's quad, in window coordinates.
struct QuadBox {
    float x0, y0, x1, y1;
};

QuadBox BoxOf(const DrawCmd& c) {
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
SDL_Rect CommandBounds(const DrawCmd& c) {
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

bool Touch(const SDL_Rect& a, const SDL_Rect& b, int slack) {
    return a.x - slack < b.x + b.w && b.x - slack < a.x + a.w && a.y - slack < b.y + b.h &&
           b.y - slack < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Where this frame differs from the last: the boxes of commands that
// appeared, went or changed, merged into a few rectangles. Anything it
// cannot follow (a reordering, most of the screen) draws everything.
void SdlRenderer::FindDirty() {
    std::unordered_map<std::uint64_t, size_t> before;
    before.reserve(prev_.size());
    for (size_t i = 0; i < prev_.size(); ++i)
        if (!prev_[i].id || !before.emplace(prev_[i].id, i).second) {
            fullNext_ = true;  // a command of unknown or shared identity
            return;
        }
    std::vector<bool> seen(prev_.size(), false);
    std::vector<SDL_Rect> boxes;
    size_t lastIndex = 0;
    bool first = true;
    for (const DrawCmd& c : cmds_) {
        auto it = c.id ? before.find(c.id) : before.end();
        if (!c.id) {
            fullNext_ = true;
            return;
        }
        if (it == before.end()) {
            boxes.push_back(CommandBounds(c));
            continue;
        }
        const size_t j = it->second;
        if (seen[j]) {
            fullNext_ = true;
            return;
        }
        seen[j] = true;
        // Things that stay but change places in the order: what overlaps may now show differently.
        if (!first && j < lastIndex) {
            fullNext_ = true;
            return;
        }
        first = false;
        lastIndex = j;
        if (!(c == prev_[j])) {
            boxes.push_back(CommandBounds(c));
            boxes.push_back(CommandBounds(prev_[j]));
        }
    }
    for (size_t j = 0; j < prev_.size(); ++j)
        if (!seen[j]) boxes.push_back(CommandBounds(prev_[j]));
    std::erase_if(boxes, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    // Merge what touches, so no pixel is drawn twice and the list stays short.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < boxes.size() && !merged; ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
                if (Touch(boxes[a], boxes[b], 8)) {
                    boxes[a] = Union(boxes[a], boxes[b]);
                    boxes.erase(boxes.begin() + static_cast<long>(b));
                    merged = true;
                    break;
                }
    }
    long long area = 0;
    for (const SDL_Rect& r : boxes) area += static_cast<long long>(r.w) * r.h;
    const long long canvas = static_cast<long long>(canvasClip_.w) * canvasClip_.h;
    if (boxes.size() > 12 || area * 10 > canvas * 7) {
        fullNext_ = true;
        return;
    }
    dirty_ = std::move(boxes);
}

static bool Intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

void SdlRenderer::Visit(const Node& n, float alpha, const SDL_Rect* clip) {
    if (!n.Active() || n.IsDestroyed()) return;
    alpha *= n.alpha;
    if (alpha <= 0.002f) return;
    Color selTint = Color::White();
    if (auto* s = n.GetComponent<Selectable>()) selTint = s->CurrentTint();
    for (const auto& comp : n.Components()) {
        if (comp->IsRemoved()) continue;
        if (auto* img = dynamic_cast<const Image*>(comp.get())) {
            const size_t before = cmds_.size();
            EmitImage(n, *img, selTint, alpha, clip);
            // Layers that open the list and each cover the canvas: the last is the screen's
            // background.
            if (before == leadingFull_ && cmds_.size() > before && alpha >= 0.999f)
                NoteBackdrop(*img, selTint, n.WorldTransform(), n.Size());
        } else if (auto* t = dynamic_cast<const Text*>(comp.get()))
            EmitText(n, *t, alpha, clip);
    }
    SDL_Rect own;
    const SDL_Rect* childClip = clip;
    bool clips = false;
    for (const auto& comp : n.Components())
        clips = clips || (!comp->IsRemoved() && comp->ClipsChildren());
    if (clips) {
        Rect b = n.WorldBounds();
        SDL_FPoint a = ToWindow({b.x, b.y + b.h}), z = ToWindow({b.x + b.w, b.y});
        SDL_Rect r{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                   static_cast<int>(std::ceil(z.x - a.x)), static_cast<int>(std::ceil(z.y - a.y))};
        if (clip) {
            if (!Intersect(*clip, r, own)) return;  // nothing below can show
        } else {
            own = r;
        }
        childClip = &own;
    }
    for (const auto& c : n.Children()) Visit(*c, alpha, childClip);
    if (&n == focus_) EmitFocusRing(n, clip);
}

// A texture drawn upright, evenly coloured and whole at its own pixel size
// lands on whole pixels (see Geometry): the quad is put exactly there, so a
// move smaller than a pixel leaves the command, and the picture, unchanged.
static void SnapToPixels(DrawCmd& c, int tw, int th) {
    if (tw <= 0 || th <= 0) return;
    bool upright = c.p[0].y == c.p[1].y && c.p[2].y == c.p[3].y && c.p[0].x == c.p[3].x &&
                   c.p[1].x == c.p[2].x && c.p[1].x > c.p[0].x && c.p[0].y > c.p[3].y;
    bool even = std::memcmp(&c.top, &c.bottom, sizeof c.top) == 0;
    bool whole = static_cast<FillMethod>(c.fill) == FillMethod::None || c.amount >= 1;
    if (!upright || !even || !whole) return;
    const float w = c.p[1].x - c.p[0].x, h = c.p[0].y - c.p[3].y;
    if (std::fabs(w - static_cast<float>(tw)) > 2.f || std::fabs(h - static_cast<float>(th)) > 2.f)
        return;
    const float x = static_cast<float>(std::lround(c.p[3].x + (w - static_cast<float>(tw)) / 2));
    const float y = static_cast<float>(std::lround(c.p[3].y + (h - static_cast<float>(th)) / 2));
    c.p[3] = {x, y};
    c.p[2] = {x + static_cast<float>(tw), y};
    c.p[1] = {x + static_cast<float>(tw), y + static_cast<float>(th)};
    c.p[0] = {x, y + static_cast<float>(th)};
}

// True when the command's quad lies wholly outside its clip rectangle.
static bool Outside(const DrawCmd& c) {
    const auto [x0, y0, x1, y1] = BoxOf(c);
    return x1 < c.clip.x || y1 < c.clip.y || x0 > c.clip.x + c.clip.w || y0 > c.clip.y + c.clip.h;
}

static void Corners(const Affine& W, float x, float y, float w, float h, Vec2 out[4]) {
    out[0] = W.Apply({x, y});
    out[1] = W.Apply({x + w, y});
    out[2] = W.Apply({x + w, y + h});
    out[3] = W.Apply({x, y + h});
}

// Sizes and transforms a screen may have got wrong (NaN, infinite, absurd)
// are not drawn rather than handed to float-to-int conversions.
static bool Drawable(Vec2 size, const Affine& W) {
    auto ok = [](float v) { return std::isfinite(v) && std::fabs(v) < 1e6f; };
    return ok(size.x) && ok(size.y) && ok(W.a) && ok(W.b) && ok(W.c) && ok(W.d) && ok(W.tx) &&
           ok(W.ty);
}

std::uint64_t SdlRenderer::ShapeKey(int kindValue, int w, int h, float rad, float outline,
                                    float blur, Color top, Color bottom, Color glow) {
    const auto kind = static_cast<Recipe::Kind>(kindValue);
    SDL_Color t = ToSdl(top), b = ToSdl(bottom), g = ToSdl(glow);
    Hasher hs;
    hs.Str("shape");
    hs.Int(static_cast<int>(kind));
    hs.Int(w);
    hs.Int(h);
    hs.Real(rad);
    hs.Real(outline);
    hs.Real(blur);
    hs.Bytes(&t, sizeof t);
    hs.Bytes(&b, sizeof b);
    hs.Bytes(&g, sizeof g);
    std::uint64_t key = hs.Done();
    if (!cache_.count(key) && !recipes_.count(key)) {
        auto r = std::make_shared<Recipe>();
        r->glow = g;
        r->kind = kind;
        r->w = w;
        r->h = h;
        r->radius = rad;
        r->outline = outline;
        r->blur = blur;
        r->baked = true;
        r->top = t;
        r->bottom = b;
        recipes_[key] = r;
    }
    return key;
}

// The keyboard focus: a gold ring just outside the control, over a dark one
// so it reads on gold edges and on dark panels alike.
void SdlRenderer::EmitFocusRing(const Node& n, const SDL_Rect* clip) {
    Vec2 size = n.Size();
    const Affine& W = n.WorldTransform();
    if (size.x <= 1 || size.y <= 1 || !Drawable(size, W)) return;
    // Canvas units outside the control; inside its edge where a clip (a
    // list's viewport) would cut the ring.
    float m = 12;
    if (clip && std::memcmp(clip, &canvasClip_, sizeof canvasClip_) != 0) {
        Rect b = n.WorldBounds();
        SDL_FPoint a = ToWindow({b.x - m, b.y + b.h + m}), z = ToWindow({b.x + b.w + m, b.y - m});
        if (a.x < clip->x || a.y < clip->y || z.x > clip->x + clip->w || z.y > clip->y + clip->h)
            m = -2;
    }
    float ps = scale_ * QuantScale(std::max(W.ScaleX(), W.ScaleY()));
    int pw = std::max(1, static_cast<int>(std::lround((size.x + 2 * m) * ps)));
    int ph = std::max(1, static_cast<int>(std::lround((size.y + 2 * m) * ps)));
    float radius = 14 * ps;
    if (auto* img = n.GetComponent<Image>()) {
        if (img->shape == Shape::Circle)
            radius = std::min(pw, ph) / 2.f;
        else if (img->shape == Shape::Rounded)
            radius = (img->cornerRadius + m) * ps;
    }
    radius = std::min(radius, std::min(pw, ph) / 2.f);
    Vec2 q[4];
    Corners(W, -m, -m, size.x + 2 * m, size.y + 2 * m, q);
    auto ring = [&](float width, Color c) {
        DrawCmd cmd;
        cmd.texKey = ShapeKey(static_cast<int>(Recipe::Kind::Outline), pw, ph, radius,
                              std::max(1.f, width * ps), 0, c, c, Color::Clear());
        cmd.id = width > 8 ? 1 : 2;  // no graphic's id is this small
        for (int i = 0; i < 4; ++i) cmd.p[i] = ToWindow(q[i]);
        cmd.top = cmd.bottom = SDL_Color{255, 255, 255, 255};
        SnapToPixels(cmd, pw, ph);
        if (clip) {
            cmd.hasClip = 1;
            cmd.clip = *clip;
            if (Outside(cmd)) return;
        }
        cmds_.push_back(cmd);
    };
    ring(10, Color(0.05f, 0.02f, 0.02f, 0.85f));
    ring(6, Color::Hex(0xF2CF78));
}

void SdlRenderer::NoteBackdrop(const Image& img, Color tint, const Affine& W, Vec2 size) {
    Vec2 a = W.Apply({0, 0}), b = W.Apply({size.x, size.y});
    bool covers = std::fabs(W.b) < 1e-4f && std::fabs(W.c) < 1e-4f && std::min(a.x, b.x) <= 1 &&
                  std::max(a.x, b.x) >= kCanvasWidth - 1 && std::min(a.y, b.y) <= 1 &&
                  std::max(a.y, b.y) >= kCanvasHeight - 1;
    if (!covers || img.fillMethod != FillMethod::None ||
        (!img.HasPicture() && img.shape == Shape::None))
        return;
    Color c = img.color * tint;
    if (c.a < 0.99f) return;
    BackdropSource s;
    s.set = true;
    s.picture = img.HasPicture();
    if (s.picture) {
        s.path = img.picture.path;
        s.index = img.picture.index;
        s.tint = ToSdl(c);
    } else {
        s.top = ToSdl(c);
        s.bottom = ToSdl(img.gradientBottom ? *img.gradientBottom * tint : c);
        s.glow = ToSdl(img.bottomGlow ? *img.bottomGlow : Color::Clear());
    }
    backdrop_ = s;
    leadingFull_ = cmds_.size();
}

void SdlRenderer::EmitImage(const Node& n, const Image& img, Color tint, float alpha,
                            const SDL_Rect* clip) {
    Vec2 size = n.Size();
    if (size.x <= 0.5f || size.y <= 0.5f) return;
    const Affine& W = n.WorldTransform();
    if (!Drawable(size, W)) return;
    float psx = scale_ * QuantScale(W.ScaleX()), psy = scale_ * QuantScale(W.ScaleY());
    Color base = img.color * tint;
    base.a *= alpha;
    if (base.a <= 0.002f && img.outlineWidth <= 0) return;

    // tw x th: the texture's pixel size (0 without a texture); part tells the
    // commands of one image apart (their identity between frames).
    auto push = [&](std::uint64_t key, float x, float y, float w, float h, Color top, Color bottom,
                    bool filled, int tw, int th, int part) {
        DrawCmd c;
        c.texKey = key;
        c.id = img.Id() * 8 + static_cast<std::uint64_t>(part);
        Vec2 q[4];
        Corners(W, x, y, w, h, q);
        for (int i = 0; i < 4; ++i) c.p[i] = ToWindow(q[i]);
        c.top = ToSdl(top);
        c.bottom = ToSdl(bottom);
        if (filled) {
            c.fill = static_cast<std::uint8_t>(img.fillMethod);
            c.origin = static_cast<std::uint8_t>(img.fillOrigin);
            c.amount = std::clamp(img.fillAmount, 0.f, 1.f);
            if (img.fillMethod != FillMethod::None && c.amount <= 0) return;
        }
        if (key) SnapToPixels(c, tw, th);
        if (clip) {
            c.hasClip = 1;
            c.clip = *clip;
            if (Outside(c)) return;  // scrolled away or off the canvas: never rasterised
        }
        cmds_.push_back(c);
    };

    if (img.HasPicture()) {
        float x = 0, y = 0, w = size.x, h = size.y;
        if (img.preserveAspect) {
            auto [nw, nh] = Resources::NaturalSize(img.picture.path);
            if (nw > 0 && nh > 0) {
                float s = std::min(size.x / nw, size.y / nh);
                w = nw * s;
                h = nh * s;
                x = (size.x - w) / 2;
                y = (size.y - h) / 2;
            }
        }
        int pw = std::max(1, static_cast<int>(std::lround(w * psx)));
        int ph = std::max(1, static_cast<int>(std::lround(h * psy)));
        Hasher hs;
        hs.Str("pic");
        hs.Str(img.picture.path);
        hs.Int(img.picture.index);
        hs.Int(pw);
        hs.Int(ph);
        std::uint64_t key = hs.Done();
        if (!cache_.count(key) && !recipes_.count(key)) {
            auto r = std::make_shared<Recipe>();
            r->kind = Recipe::Kind::Picture;
            r->w = pw;
            r->h = ph;
            r->path = img.picture.path;
            r->index = img.picture.index;
            recipes_[key] = r;
        }
        push(key, x, y, w, h, base, base, true, pw, ph, 1);
        return;
    }
    if (img.shape == Shape::None) return;

    int pw = std::max(1, static_cast<int>(std::lround(size.x * psx)));
    int ph = std::max(1, static_cast<int>(std::lround(size.y * psy)));
    float ps = std::min(psx, psy);
    float radius = img.shape == Shape::Circle ? std::min(pw, ph) / 2.f
                   : img.shape == Shape::Rounded
                       ? std::min(img.cornerRadius * ps, std::min(pw, ph) / 2.f)
                       : 0.f;

    bool whole = img.fillMethod == FillMethod::None || img.fillAmount >= 1;
    // Colours are baked into the shape textures: a plain, unmodulated copy is
    // the software renderer's fast path. Only group alpha modulates.
    auto baked = [&](Recipe::Kind kind, int w, int h, float rad, float outline, float blur,
                     Color top, Color bottom, Color glow = Color::Clear()) {
        return ShapeKey(static_cast<int>(kind), w, h, rad, outline, blur, top, bottom, glow);
    };
    Color top = img.color * tint;  // without the group alpha
    Color bottom = img.gradientBottom ? *img.gradientBottom * tint : top;
    Color groupAlpha(1, 1, 1, alpha);

    if (img.shadow > 0 && whole && base.a > 0.05f) {
        float b = img.shadow;
        int bp = std::max(1, static_cast<int>(std::lround(b * ps)));
        std::uint64_t key = baked(Recipe::Kind::Shadow, pw, ph, radius, 0, static_cast<float>(bp),
                                  Color(0, 0, 0, 0.6f), Color(0, 0, 0, 0.6f));
        Color sc(1, 1, 1, base.a);
        float ex = bp / psx, ey = bp / psy;
        push(key, -ex, -ey - b * 0.35f, size.x + 2 * ex, size.y + 2 * ey, sc, sc, false,
             pw + 2 * bp, ph + 2 * bp, 0);
        // Under an opaque shape the shadow's middle never shows.
        bool opaqueFill = top.a >= 0.999f && bottom.a >= 0.999f && alpha >= 0.999f &&
                          img.softEdge <= 0 && !cmds_.empty() && cmds_.back().texKey == key;
        if (opaqueFill)
            cmds_.back().hollow = static_cast<std::uint16_t>(std::max(0.f, 2.f * bp + radius));
    }
    if (top.a > 0.002f || bottom.a > 0.002f) {
        if (img.softEdge > 0) {
            // A glow: the shape blurred outwards by softEdge.
            int bp = std::max(1, static_cast<int>(std::lround(img.softEdge * ps)));
            std::uint64_t key =
                baked(Recipe::Kind::Shadow, pw, ph, radius, 0, static_cast<float>(bp), top, bottom);
            float ex = bp / psx, ey = bp / psy;
            push(key, -ex, -ey, size.x + 2 * ex, size.y + 2 * ey, groupAlpha, groupAlpha, true,
                 pw + 2 * bp, ph + 2 * bp, 1);
        } else if (radius <= 0.5f && ToSdl(top) == ToSdl(bottom) && !img.bottomGlow) {
            Color c = top;
            c.a *= alpha;
            push(0, 0, 0, size.x, size.y, c, c, true, 0, 0,
                 1);  // a plain rectangle needs no texture
        } else {
            std::uint64_t key = baked(Recipe::Kind::Fill, pw, ph, radius, 0, 0, top, bottom,
                                      img.bottomGlow ? *img.bottomGlow : Color::Clear());
            push(key, 0, 0, size.x, size.y, groupAlpha, groupAlpha, true, pw, ph, 1);
        }
    }
    if (img.outlineWidth > 0) {
        float op = std::max(1.f, img.outlineWidth * ps);
        Color oc = img.outlineColor * tint;
        std::uint64_t key = baked(Recipe::Kind::Outline, pw, ph, radius, op, 0, oc, oc);
        push(key, 0, 0, size.x, size.y, groupAlpha, groupAlpha, true, pw, ph, 2);
    }
}

void SdlRenderer::EmitText(const Node& n, const Text& t, float alpha, const SDL_Rect* clip) {
    if (t.GetText().empty() || !Fonts::Available()) return;
    Vec2 size = n.Size();
    if (size.x <= 1 || size.y <= 1) return;
    const Affine& W = n.WorldTransform();
    if (!Drawable(size, W)) return;
    float ps = scale_ * QuantScale(std::max(W.ScaleX(), W.ScaleY()));
    int pw = std::max(1, static_cast<int>(std::lround(size.x * ps)));
    int ph = std::max(1, static_cast<int>(std::lround(size.y * ps)));
    // Room for glyphs that overhang the rectangle (descenders, a line too many).
    int margin = std::clamp(ph / 4, 8, 48);
    Hasher hs;
    hs.Str("text");
    hs.Str(t.GetText());
    hs.Real(t.fontSize);
    hs.Real(ps);
    hs.Int(pw);
    hs.Int(ph);
    hs.Int(t.bold);
    hs.Int(t.richText);
    hs.Int(t.wrap);
    hs.Int(t.bestFit);
    hs.Real(t.minFontSize);
    hs.Real(t.lineSpacing);
    hs.Int(static_cast<int>(t.alignment));
    hs.Int(t.shadow);
    SDL_Color rgb = ToSdl(t.color.WithAlpha(1));
    hs.Bytes(&rgb, sizeof rgb);
    std::uint64_t key = hs.Done();
    if (!cache_.count(key) && !recipes_.count(key)) {
        auto r = std::make_shared<Recipe>();
        r->kind = Recipe::Kind::Text;
        r->w = pw + 2 * margin;
        r->h = ph + 2 * margin;
        r->margin = margin;
        r->runs = ParseRichText(t.GetText(), t.color.WithAlpha(1), t.fontSize, t.bold, t.richText);
        r->px = ps;
        r->align = t.alignment;
        r->wrap = t.wrap;
        r->shadow = t.shadow;
        r->bestFit = t.bestFit;
        r->minSize = t.minFontSize;
        r->lineSpacing = t.lineSpacing;
        recipes_[key] = r;
    }
    DrawCmd c;
    c.texKey = key;
    c.id = t.Id() * 8 + 4;
    float m = margin / ps;
    Vec2 q[4];
    Corners(W, -m, -m, size.x + 2 * m, size.y + 2 * m, q);
    for (int i = 0; i < 4; ++i) c.p[i] = ToWindow(q[i]);
    Color col(1, 1, 1, t.color.a * alpha);
    c.top = c.bottom = ToSdl(col);
    SnapToPixels(c, pw + 2 * margin, ph + 2 * margin);
    if (clip) {
        c.hasClip = 1;
        c.clip = *clip;
        if (Outside(c)) return;
    }
    cmds_.push_back(c);
}

// ------------------------------------------------------------------ rasterising

namespace {

SDL_Surface* NewSurface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * static_cast<size_t>(h));
    return s;
}

// Signed distance from a pixel centre to a rounded rectangle centred in w x h.
float RoundRectDist(float px, float py, float cx, float cy, float hw, float hh, float r) {
    float qx = std::fabs(px - cx) - (hw - r), qy = std::fabs(py - cy) - (hh - r);
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

SDL_Surface* RasterShape(const SdlRenderer::Recipe& rc) {
    using Kind = SdlRenderer::Recipe::Kind;
    int pad = rc.kind == Kind::Shadow ? static_cast<int>(rc.blur) : 0;
    int W = rc.w + 2 * pad, H = rc.h + 2 * pad;
    if (W <= 0 || H <= 0 || W > 8192 || H > 8192) return nullptr;
    SDL_Surface* s = NewSurface(W, H);
    if (!s) return nullptr;
    float cx = W / 2.f, cy = H / 2.f, hw = rc.w / 2.f, hh = rc.h / 2.f;
    float r = std::max(0.f, rc.radius);
    auto u8 = [](float f) { return static_cast<Uint32>(std::clamp(std::lround(f), 0L, 255L)); };
    // Coverage at a distance from the edge (negative inside).
    auto alphaAt = [&](float d) {
        if (rc.kind == Kind::Shadow) {
            float t = std::clamp((d + rc.blur * 0.5f) / (rc.blur * 1.5f), 0.f, 1.f);
            return 1 - t * t * (3 - 2 * t);
        }
        if (rc.kind == Kind::Outline) {
            float outer = std::clamp(0.5f - d, 0.f, 1.f);
            float inner = std::clamp(0.5f - (d + rc.outline), 0.f, 1.f);
            return outer - inner;
        }
        return r > 0.5f ? std::clamp(0.5f - d, 0.f, 1.f) : 1.f;
    };
    // Deep inside, the coverage is exactly that of the middle (1, or 0 for an
    // outline): a box where no distance needs working out. `depth` is how far
    // inside the edge that holds.
    const float depth = rc.kind == Kind::Shadow    ? rc.blur * 0.5f + 1
                        : rc.kind == Kind::Outline ? rc.outline + 1.5f
                                                   : 1.5f;
    const float boxX = hw - r - depth, boxY = hh - r - depth;
    const float inside = alphaAt(-1e6f);
    for (int y = 0; y < H; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        float v = H > 1 ? static_cast<float>(y) / static_cast<float>(H - 1) : 0;
        float cr = 0, cg = 0, cb = 0, ca = 0;
        if (rc.baked) {
            cr = rc.top.r + (rc.bottom.r - rc.top.r) * v,
            cg = rc.top.g + (rc.bottom.g - rc.top.g) * v,
            cb = rc.top.b + (rc.bottom.b - rc.top.b) * v,
            ca = rc.top.a + (rc.bottom.a - rc.top.a) * v;
        }
        auto pixel = [&](int x, float a) -> Uint32 {
            if (!rc.baked) return (static_cast<Uint32>(std::lround(a * 255)) << 24) | 0x00FFFFFFu;
            float pr = cr, pg = cg, pb = cb;
            if (rc.glow.a) {
                // Falls off with the distance from a point just below the bottom edge.
                float dx = (x + 0.5f - W / 2.f) / (W * 0.8f), dy = (H * 1.05f - y) / (H * 0.55f);
                float k = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
                k = k * k * (rc.glow.a / 255.f);
                pr += (rc.glow.r - pr) * k;
                pg += (rc.glow.g - pg) * k;
                pb += (rc.glow.b - pb) * k;
            }
            return (u8(a * ca) << 24) | (u8(pr) << 16) | (u8(pg) << 8) | u8(pb);
        };
        int x0 = W, x1 = -1;  // the row's span inside the box
        if (boxX > 0 && boxY > 0 && std::fabs(y + 0.5f - cy) <= boxY) {
            x0 = static_cast<int>(std::ceil(cx - boxX - 0.5f));
            x1 = static_cast<int>(std::floor(cx + boxX - 0.5f));
            while (x0 <= x1 && std::fabs(x0 + 0.5f - cx) > boxX) ++x0;
            while (x1 >= x0 && std::fabs(x1 + 0.5f - cx) > boxX) --x1;
        }
        for (int x = 0; x < W; ++x) {
            if (x == x0 && x0 <= x1) {
                if (!rc.baked || !rc.glow.a) {
                    const Uint32 p = pixel(x, inside);
                    if (p != 0) std::fill(row + x0, row + x1 + 1, p);  // the surface starts cleared
                } else {
                    for (int k = x0; k <= x1; ++k) row[k] = pixel(k, inside);
                }
                x = x1;
                continue;
            }
            float d = RoundRectDist(x + 0.5f, y + 0.5f, cx, cy, hw, hh, r);
            row[x] = pixel(x, alphaAt(d));
        }
    }
    return s;
}

// Straight-alpha "over" of a glyph surface onto the target.
void Composite(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alpha,
               const SDL_Color* force) {
    SDL_Surface* conv = src;
    if (src->format->format != SDL_PIXELFORMAT_ARGB8888)
        conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!conv) return;
    for (int y = 0; y < conv->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) +
                                                     static_cast<size_t>(y) *
                                                         static_cast<size_t>(conv->pitch));
        auto* drow =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) +
                                      static_cast<size_t>(ty) * static_cast<size_t>(dst->pitch));
        for (int x = 0; x < conv->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 sp = srow[x];
            float sa = ((sp >> 24) & 0xFF) / 255.f * alpha;
            if (sa <= 0) continue;
            float sr = force ? force->r : ((sp >> 16) & 0xFF),
                  sg = force ? force->g : ((sp >> 8) & 0xFF), sb = force ? force->b : (sp & 0xFF);
            Uint32 dp = drow[tx];
            float da = ((dp >> 24) & 0xFF) / 255.f;
            float oa = sa + da * (1 - sa);
            auto ch = [&](float s, float d) { return (s * sa + d * da * (1 - sa)) / oa; };
            float orr = ch(sr, (dp >> 16) & 0xFF), og = ch(sg, (dp >> 8) & 0xFF),
                  ob = ch(sb, dp & 0xFF);
            drow[tx] = (static_cast<Uint32>(std::lround(oa * 255)) << 24) |
                       (static_cast<Uint32>(std::lround(orr)) << 16) |
                       (static_cast<Uint32>(std::lround(og)) << 8) |
                       static_cast<Uint32>(std::lround(ob));
        }
    }
    if (conv != src) SDL_FreeSurface(conv);
}

SDL_Surface* RasterText(const SdlRenderer::Recipe& rc) {
    if (rc.w <= 0 || rc.h <= 0 || rc.w > 8192 || rc.h > 8192)
        return nullptr;  // nothing sensible to draw
    int innerW = rc.w - 2 * rc.margin, innerH = rc.h - 2 * rc.margin;
    std::vector<TextLine> lines;
    float factor = 1;
    for (int attempt = 0; attempt < 24; ++attempt) {
        bool broke = false;
        lines = LayOutText(rc.runs, rc.px, factor, innerW, rc.wrap, rc.lineSpacing, &broke);
        if (!rc.bestFit) break;
        int total = 0, widest = 0;
        for (auto& l : lines) {
            total += l.height;
            widest = std::max(widest, l.width);
        }
        bool fits =
            total <= innerH && widest <= innerW && !broke;  // shrinking beats breaking a word
        float smallest = rc.runs.empty() ? 10 : rc.runs.front().size;
        for (auto& r : rc.runs) smallest = std::min(smallest, r.size);
        if (fits || smallest * factor * 0.92f < rc.minSize) break;
        factor *= 0.92f;
    }
    SDL_Surface* s = NewSurface(rc.w, rc.h);
    if (!s) return nullptr;
    int total = 0;
    for (auto& l : lines) total += l.height;
    int y;
    switch (rc.align) {
        case TextAlign::TopLeft:
        case TextAlign::Top:
        case TextAlign::TopRight:
            y = rc.margin;
            break;
        case TextAlign::BottomLeft:
        case TextAlign::Bottom:
        case TextAlign::BottomRight:
            y = rc.margin + innerH - total;
            break;
        default:
            y = rc.margin + (innerH - total) / 2;
            break;
    }
    int col = static_cast<int>(rc.align) % 3;  // 0 left, 1 centre, 2 right
    for (auto& l : lines) {
        int x = rc.margin + (col == 0 ? 0 : col == 1 ? (innerW - l.width) / 2 : innerW - l.width);
        for (auto& p : l.pieces) {
            if (!p.text.empty()) {
                SDL_Surface* g = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), p.color);
                if (g) {
                    int gy = y + l.ascent - TTF_FontAscent(p.font);
                    if (rc.shadow) {
                        SDL_Color black{0, 0, 0, 255};
                        int off = std::max(1, TTF_FontHeight(p.font) / 18);
                        Composite(s, g, x + off / 2, gy + off, 0.7f * p.alpha, &black);
                    }
                    Composite(s, g, x, gy, p.alpha, nullptr);
                    SDL_FreeSurface(g);
                }
            }
            x += p.w;
        }
        y += l.height;
    }
    return s;
}

}  // namespace

namespace {
void BlurAndDim(SDL_Surface* s, int radius, float dim);

// The pixels of a recipe, on any thread but for texts (SDL_ttf is not
// thread-safe; the art's few glyphs take a lock of their own).
SDL_Surface* Rasterise(const SdlRenderer::Recipe& rc) {
    using Kind = SdlRenderer::Recipe::Kind;
    switch (rc.kind) {
        case Kind::Picture:
            if (rc.w <= art::kMaxPictureSide && rc.h <= art::kMaxPictureSide)
                return art::DrawPicture(rc.path, rc.index, rc.w, rc.h);
            return nullptr;
        case Kind::Text:
            return RasterText(rc);
        case Kind::Backdrop: {
            SDL_Surface* surf = nullptr;
            if (!rc.path.empty()) {
                surf = art::DrawPicture(rc.path, rc.index, rc.w, rc.h);
            } else {
                SdlRenderer::Recipe shape = rc;
                shape.kind = Kind::Fill;
                surf = RasterShape(shape);
            }
            if (surf && surf->format->format == SDL_PIXELFORMAT_ARGB8888) {
                // A tinted picture keeps its tint (the duel dims its art).
                const float tint =
                    rc.path.empty() ? 1.f : (rc.top.r + rc.top.g + rc.top.b) / (3 * 255.f);
                BlurAndDim(surf, 2, 0.6f * tint);
            }
            return surf;
        }
        default:
            return RasterShape(rc);
    }
}
}  // namespace

// A frame that brings many new pictures and shapes (a screen's first) draws
// them on several threads at once; texts stay on this one.
void SdlRenderer::RasteriseAhead(bool full) {
    std::vector<std::pair<std::uint64_t, const Recipe*>> jobs;
    size_t pixels = 0;
    for (const DrawCmd& c : cmds_) {
        if (!c.texKey || cache_.count(c.texKey)) continue;
        // Only what this frame draws: the rest waits until it is in a changed part.
        if (!full && std::none_of(dirty_.begin(), dirty_.end(), [&](const SDL_Rect& r) {
                SDL_Rect out;
                return Intersect(CommandBounds(c), r, out);
            }))
            continue;
        auto it = recipes_.find(c.texKey);
        if (it == recipes_.end() || it->second->kind == Recipe::Kind::Text) continue;
        if (std::any_of(jobs.begin(), jobs.end(),
                        [&](const auto& j) { return j.first == c.texKey; }))
            continue;
        jobs.emplace_back(c.texKey, it->second.get());
        pixels += static_cast<size_t>(it->second->w) * static_cast<size_t>(it->second->h);
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({jobs.size(), cores, 8});
    if (threads < 2 || pixels < 200000) return;  // not worth a thread
    // Largest first, so no thread is left with a big one at the end.
    std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
        return static_cast<long long>(a.second->w) * a.second->h >
               static_cast<long long>(b.second->w) * b.second->h;
    });
    std::vector<SDL_Surface*> out(jobs.size(), nullptr);
    std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[jobs.size()]);
    for (size_t i = 0; i < jobs.size(); ++i) done[i] = false;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < jobs.size();) {
            out[i] = Rasterise(*jobs[i].second);
            done[i].store(true, std::memory_order_release);
        }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back([&] {
            work();
            SDL_TLSCleanup();  // SDL keeps an error text per thread; this thread is not SDL's
        });
    // Each picture becomes a texture as soon as it is drawn and its pixels go,
    // so a new screen never holds all its pixels twice (and the last screen's too).
    size_t adopted = 0;
    auto adopt = [&] {
        for (; adopted < jobs.size() && done[adopted].load(std::memory_order_acquire); ++adopted) {
            auto it = recipes_.find(jobs[adopted].first);
            if (it == recipes_.end()) {
                SDL_FreeSurface(out[adopted]);
                continue;
            }
            std::shared_ptr<Recipe> rc = it->second;
            recipes_.erase(it);
            Adopt(jobs[adopted].first, std::move(rc), out[adopted]);
        }
    };
    for (size_t i; (i = next++) < jobs.size();) {
        out[i] = Rasterise(*jobs[i].second);
        done[i].store(true, std::memory_order_release);
        adopt();
    }
    for (auto& t : pool) t.join();
    adopt();
}

SDL_Texture* SdlRenderer::Texture(std::uint64_t key) {
    const Entry* e = Lookup(key);
    lastEntry_ = e;
    return e ? e->tex : nullptr;
}

const SdlRenderer::Entry* SdlRenderer::Lookup(std::uint64_t key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    auto rit = recipes_.find(key);
    if (rit == recipes_.end()) return nullptr;
    std::shared_ptr<Recipe> rc = rit->second;
    recipes_.erase(rit);
    SDL_Surface* surf = Rasterise(*rc);
    return Adopt(key, std::move(rc), surf);
}

// The texture of a rasterised recipe, into the cache (surf is taken).
const SdlRenderer::Entry* SdlRenderer::Adopt(std::uint64_t key, std::shared_ptr<Recipe> rc,
                                             SDL_Surface* surf) {
    ++rasterised_;
    Entry e;
    e.lastUsed = frame_;
    e.recipe = rc;
    if (surf) {
        // On the software renderer a streaming texture's pixels can be read
        // in place: they are the source of its tinted and turned copies, so
        // no copy of them is kept beside it.
        if (software_ && surf->format->format == SDL_PIXELFORMAT_ARGB8888) {
            e.tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      surf->w, surf->h);
            if (e.tex && SDL_UpdateTexture(e.tex, nullptr, surf->pixels, surf->pitch) != 0) {
                SDL_DestroyTexture(e.tex);
                e.tex = nullptr;
            }
            e.readable = e.tex != nullptr;
        }
        if (!e.tex) e.tex = SDL_CreateTextureFromSurface(r_, surf);
        if (e.tex) {
            SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
        }
        e.bytes = static_cast<size_t>(surf->w) * static_cast<size_t>(surf->h) * 4;
        e.w = surf->w;
        e.h = surf->h;
        e.opaque = surf->format->format == SDL_PIXELFORMAT_ARGB8888;
        e.scanned = e.opaque;
        if (e.opaque) {
            // Which tiles are clear, solid or neither; then runs of equal tiles, row after row.
            const int cols = (surf->w + kTile - 1) / kTile, rows = (surf->h + kTile - 1) / kTile;
            std::vector<std::uint8_t> any(static_cast<size_t>(cols) * rows, 0),
                all(static_cast<size_t>(cols) * rows, 1);
            for (int y = 0; y < surf->h; ++y) {
                auto* row = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(surf->pixels) +
                    static_cast<size_t>(y) * static_cast<size_t>(surf->pitch));
                const size_t base = static_cast<size_t>(y / kTile) * cols;
                for (int x = 0; x < surf->w; ++x) {
                    const Uint32 a = row[x] >> 24;
                    if (a) any[base + static_cast<size_t>(x / kTile)] = 1;
                    if (a != 0xFF) all[base + static_cast<size_t>(x / kTile)] = 0;
                }
            }
            e.opaque = std::all_of(all.begin(), all.end(), [](std::uint8_t v) { return v == 1; });
            std::vector<Entry::Run> prev;
            for (int ty = 0; ty < rows; ++ty) {
                std::vector<Entry::Run> line;
                for (int tx = 0; tx < cols;) {
                    const size_t i = static_cast<size_t>(ty) * cols + static_cast<size_t>(tx);
                    if (!any[i]) {
                        ++tx;
                        continue;
                    }
                    const bool solid = all[i] != 0;
                    int end = tx + 1;
                    while (end < cols &&
                           any[static_cast<size_t>(ty) * cols + static_cast<size_t>(end)] &&
                           (all[static_cast<size_t>(ty) * cols + static_cast<size_t>(end)] != 0) ==
                               solid)
                        ++end;
                    const int x0 = tx * kTile, x1 = std::min(surf->w, end * kTile);
                    const int y0 = ty * kTile, y1 = std::min(surf->h, (ty + 1) * kTile);
                    line.push_back({{x0, y0, x1 - x0, y1 - y0}, solid});
                    tx = end;
                }
                // A row like the one above it lengthens its runs.
                bool same = line.size() == prev.size();
                for (size_t k = 0; same && k < line.size(); ++k)
                    same = line[k].r.x == prev[k].r.x && line[k].r.w == prev[k].r.w &&
                           line[k].opaque == prev[k].opaque;
                if (same && !line.empty()) {
                    for (size_t k = 0; k < line.size(); ++k)
                        e.runs[e.runs.size() - line.size() + k].r.h += line[k].r.h;
                } else {
                    e.runs.insert(e.runs.end(), line.begin(), line.end());
                }
                prev = std::move(line);
            }
        }
        // An opaque picture may be drawn tinted (a dimmed backdrop): its pixels
        // are kept to make the tinted copy from, without drawing it again.
        // A GPU tints and turns as it draws, so needs no copies.
        if (software_ && !e.readable && e.opaque && rc->kind == Recipe::Kind::Picture) {
            KeepSource(key, surf);
        } else {
            SDL_FreeSurface(surf);
        }
    }
    cacheBytes_ += e.bytes;
    // A failed picture is remembered as nothing, not retried every frame.
    return &(cache_[key] = e);
}

namespace {

// The quad (a parallelogram: an affine image of the texture) drawn into a
// surface of its bounding box: o is where the texture's top-left lands, U
// its top edge and V its left edge, in the box's pixels. Bilinear, in
// premultiplied alpha so edges fade cleanly.
SDL_Surface* Turn(SDL_Surface* src, float ox, float oy, float ux, float uy, float vx, float vy,
                  int W, int H) {
    const float det = ux * vy - uy * vx;
    if (std::fabs(det) < 1e-6f || W <= 0 || H <= 0 || W > 4096 || H > 4096) return nullptr;
    SDL_Surface* out = NewSurface(W, H);
    if (!out) return nullptr;
    const int sw = src->w, sh = src->h;
    auto at = [&](int x, int y, float px[4]) {
        if (x < 0 || y < 0 || x >= sw || y >= sh) {
            px[0] = px[1] = px[2] = px[3] = 0;
            return;
        }
        Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                   static_cast<size_t>(y) *
                                                       static_cast<size_t>(src->pitch))[x];
        float a = static_cast<float>(p >> 24) / 255.f;
        px[0] = a;
        px[1] = static_cast<float>((p >> 16) & 0xFF) * a;
        px[2] = static_cast<float>((p >> 8) & 0xFF) * a;
        px[3] = static_cast<float>(p & 0xFF) * a;
    };
    for (int y = 0; y < H; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(out->pitch));
        for (int x = 0; x < W; ++x) {
            const float px = x + 0.5f - ox, py = y + 0.5f - oy;
            const float u = (px * vy - py * vx) / det, t = (ux * py - uy * px) / det;
            const float sx = u * sw - 0.5f, sy = t * sh - 0.5f;
            if (sx < -1 || sy < -1 || sx > sw || sy > sh) continue;
            const int ix = static_cast<int>(std::floor(sx)), iy = static_cast<int>(std::floor(sy));
            const float fx = sx - ix, fy = sy - iy;
            float a[4], b[4], c[4], d[4];
            at(ix, iy, a);
            at(ix + 1, iy, b);
            at(ix, iy + 1, c);
            at(ix + 1, iy + 1, d);
            float v[4];
            for (int k = 0; k < 4; ++k) {
                const float top = a[k] + (b[k] - a[k]) * fx, bottom = c[k] + (d[k] - c[k]) * fx;
                v[k] = top + (bottom - top) * fy;
            }
            if (v[0] <= 0.002f) continue;
            auto ch = [&](float pre) {
                return static_cast<Uint32>(std::clamp(std::lround(pre / v[0]), 0L, 255L));
            };
            row[x] = (static_cast<Uint32>(std::clamp(std::lround(v[0] * 255), 0L, 255L)) << 24) |
                     (ch(v[1]) << 16) | (ch(v[2]) << 8) | ch(v[3]);
        }
    }
    return out;
}

}  // namespace

// Kept pixels, the oldest dropped first: at most 24, and at most two
// screens' worth of bytes (they can be drawn again from their recipe).
void SdlRenderer::KeepSource(std::uint64_t key, SDL_Surface* s) {
    const size_t limit =
        static_cast<size_t>(std::max(1, w_)) * static_cast<size_t>(std::max(1, h_)) * 4 * 2;
    auto bytes = [](SDL_Surface* x) {
        return static_cast<size_t>(x->pitch) * static_cast<size_t>(x->h);
    };
    size_t total = bytes(s);
    for (auto& [k, src] : sources_) total += bytes(src);
    while (!sources_.empty() && (sources_.size() >= 24 || total > limit)) {
        total -= bytes(sources_.front().second);
        SDL_FreeSurface(sources_.front().second);
        sources_.erase(sources_.begin());
    }
    sources_.emplace_back(key, s);
}

SDL_Surface* SdlRenderer::SourceOf(std::uint64_t key) {
    if (auto it = cache_.find(key); it != cache_.end() && it->second.readable && !locked_) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(it->second.tex, nullptr, &pixels, &pitch) == 0) {
            if (SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
                    pixels, it->second.w, it->second.h, 32, pitch, SDL_PIXELFORMAT_ARGB8888)) {
                locked_ = it->second.tex;
                return s;
            }
            SDL_UnlockTexture(it->second.tex);
        }
    }
    for (auto& [k, s] : sources_)
        if (k == key) return s;
    auto it = cache_.find(key);
    if (it == cache_.end() || !it->second.recipe) return nullptr;
    SDL_Surface* s = Rasterise(*it->second.recipe);
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = conv;
    }
    if (!s) return nullptr;
    KeepSource(key, s);
    return s;
}

// A source read from a texture in place is given back (kept ones stay kept).
void SdlRenderer::DoneWithSource(SDL_Surface* s) {
    if (!locked_) return;
    SDL_FreeSurface(s);
    SDL_UnlockTexture(locked_);
    locked_ = nullptr;
}

// A turned texture (a card in the fanned hand, a tilted slash) is turned once
// into a texture of its own and then copied upright: the software renderer's
// per-pixel triangles are its slowest path. Positions and edges are rounded
// to an eighth of a pixel, so a card at rest is turned once.
// An opaque texture drawn tinted, with the tint worked into a copy of its
// own: a plain copy then, not a per-pixel modulation (the software renderer
// modulates a full-screen backdrop in several milliseconds). The same
// arithmetic as SDL's modulation, so the pixels are the same.
SDL_Texture* SdlRenderer::Tinted(std::uint64_t key, SDL_Color tint) {
    Hasher hs;
    hs.Str("tinted");
    hs.Int(static_cast<long long>(key));
    hs.Bytes(&tint, sizeof tint);
    const std::uint64_t tk = hs.Done();
    if (auto it = cache_.find(tk); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.tex;
    }
    SDL_Surface* src = SourceOf(key);
    if (!src) return nullptr;
    SDL_Surface* out = NewSurface(src->w, src->h);
    if (!out) {
        DoneWithSource(src);
        return nullptr;
    }
    for (int y = 0; y < src->h; ++y) {
        auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) +
                                                  static_cast<size_t>(y) *
                                                      static_cast<size_t>(src->pitch));
        auto* d =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(out->pitch));
        for (int x = 0; x < src->w; ++x) {
            const Uint32 p = s[x];
            const Uint32 r = ((p >> 16) & 0xFF) * tint.r / 255,
                         g = ((p >> 8) & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
            d[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
    DoneWithSource(src);
    Entry e;
    e.lastUsed = frame_;
    e.tex = SDL_CreateTextureFromSurface(r_, out);
    e.w = out->w;
    e.h = out->h;
    e.opaque = true;
    e.bytes = static_cast<size_t>(out->w) * static_cast<size_t>(out->h) * 4;
    SDL_FreeSurface(out);
    if (!e.tex) return nullptr;
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_NONE);
    cacheBytes_ += e.bytes;
    cache_.emplace(tk, e);
    return e.tex;
}

// One band of a wash: a plain blended fill. On a surface of our own it is
// blended straight into the pixels through tables (one colour and alpha for
// the whole band), several times faster than the software renderer's fill.
void SdlRenderer::BlendBand(const SDL_Rect& band, SDL_Color col) {
    if (!surface_ || SDL_GetRenderTarget(r_) != nullptr) {
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRect(r_, &band);
        return;
    }
    SDL_Rect area = band, clip{0, 0, surface_->w, surface_->h}, c;
    if (SDL_RenderIsClipEnabled(r_)) {
        SDL_RenderGetClipRect(r_, &c);
        if (!Intersect(clip, c, clip)) return;
    }
    if (!Intersect(area, clip, area)) return;
    SDL_RenderFlush(r_);  // what was drawn before lies under the band
    const unsigned a = col.a, keep = 255 - a;
    Uint8 lut[256];
    for (unsigned v = 0; v < 256; ++v) lut[v] = static_cast<Uint8>((v * keep + 127) / 255);
    const Uint32 add = (((col.r * a + 127) / 255) << 16) | (((col.g * a + 127) / 255) << 8) |
                       ((col.b * a + 127) / 255);
    for (int y = area.y; y < area.y + area.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface_->pixels) +
                                              static_cast<size_t>(y) *
                                                  static_cast<size_t>(surface_->pitch));
        for (int x = area.x; x < area.x + area.w; ++x) {
            const Uint32 d = row[x];
            const Uint32 da = d >> 24;
            const Uint32 rgb = (static_cast<Uint32>(lut[(d >> 16) & 0xFF]) << 16) |
                               (static_cast<Uint32>(lut[(d >> 8) & 0xFF]) << 8) | lut[d & 0xFF];
            row[x] =
                ((a + lut[da]) << 24) | (rgb + add);  // no channel carries: each stays within 255
        }
    }
}

bool SdlRenderer::DrawTurned(const DrawCmd& c) {
    float minX = c.p[0].x, maxX = c.p[0].x, minY = c.p[0].y, maxY = c.p[0].y;
    for (const auto& p : c.p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
    const int W = static_cast<int>(std::ceil(maxX)) - x0,
              H = static_cast<int>(std::ceil(maxY)) - y0;
    auto q = [](float v) { return std::round(v * 8) / 8; };
    const float ox = q(c.p[3].x - x0), oy = q(c.p[3].y - y0);
    const float ux = q(c.p[2].x - c.p[3].x), uy = q(c.p[2].y - c.p[3].y);
    const float vx = q(c.p[0].x - c.p[3].x), vy = q(c.p[0].y - c.p[3].y);
    Hasher hs;
    hs.Str("turned");
    hs.Int(static_cast<long long>(c.texKey));
    for (float v : {ox, oy, ux, uy, vx, vy}) hs.Int(std::lround(v * 8));
    const std::uint64_t key = hs.Done();
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        SDL_Surface* src = SourceOf(c.texKey);
        if (!src) return false;
        SDL_Surface* surf = Turn(src, ox, oy, ux, uy, vx, vy, W, H);
        DoneWithSource(src);
        if (!surf) return false;
        ++rasterised_;
        Entry e;
        e.lastUsed = frame_;
        e.tex = SDL_CreateTextureFromSurface(r_, surf);
        e.w = surf->w;
        e.h = surf->h;
        e.bytes = static_cast<size_t>(surf->w) * static_cast<size_t>(surf->h) * 4;
        SDL_FreeSurface(surf);
        if (!e.tex) return false;
        SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
        cacheBytes_ += e.bytes;
        it = cache_.emplace(key, e).first;
    }
    it->second.lastUsed = frame_;
    SDL_Texture* tex = it->second.tex;
    SDL_SetTextureColorMod(tex, c.top.r, c.top.g, c.top.b);
    SDL_SetTextureAlphaMod(tex, c.top.a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_Rect dst{x0, y0, W, H};
    SDL_RenderCopy(r_, tex, nullptr, &dst);
    return true;
}

// A bar or gauge partly filled: the filled part of the texture copied as it
// is (a clip of the picture, not triangles); untextured, a plain rectangle.
void SdlRenderer::DrawPart(const DrawCmd& c, SDL_Texture* tex) {
    const auto fill = static_cast<FillMethod>(c.fill);
    const auto origin = static_cast<FillOrigin>(c.origin);
    const float a = std::clamp(c.amount, 0.f, 1.f);
    SDL_FRect dst{c.p[3].x, c.p[3].y, c.p[1].x - c.p[0].x, c.p[0].y - c.p[3].y};
    // The part of a w x h box that shows, as x, y, width, height in that box.
    auto part = [&](float w, float h, float& px, float& py, float& pw, float& ph) {
        px = 0, py = 0, pw = w, ph = h;
        if (fill == FillMethod::Horizontal) {
            pw = std::round(w * a);
            if (origin == FillOrigin::Right) px = w - pw;
        } else {
            ph = std::round(h * a);
            if (origin != FillOrigin::Top) py = h - ph;  // from the bottom
        }
    };
    if (!tex) {
        float px, py, pw, ph;
        part(dst.w, dst.h, px, py, pw, ph);
        SDL_FRect r{dst.x + px, dst.y + py, pw, ph};
        SDL_SetRenderDrawColor(r_, c.top.r, c.top.g, c.top.b, c.top.a);
        SDL_RenderFillRectF(r_, &r);
        return;
    }
    const Entry* e = lastEntry_;
    if (!e) return;
    SDL_SetTextureColorMod(tex, c.top.r, c.top.g, c.top.b);
    SDL_SetTextureAlphaMod(tex, c.top.a);
    SDL_SetTextureBlendMode(tex,
                            e->opaque && c.top.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    float sx, sy, sw, sh;
    part(static_cast<float>(e->w), static_cast<float>(e->h), sx, sy, sw, sh);
    if (sw < 1 || sh < 1) return;
    SDL_Rect src{static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(sw),
                 static_cast<int>(sh)};
    if (std::fabs(dst.w - static_cast<float>(e->w)) <= 2.f &&
        std::fabs(dst.h - static_cast<float>(e->h)) <= 2.f) {
        // At its own size: on whole pixels, as a whole texture would land.
        const int x = static_cast<int>(std::lround(dst.x + (dst.w - static_cast<float>(e->w)) / 2));
        const int y = static_cast<int>(std::lround(dst.y + (dst.h - static_cast<float>(e->h)) / 2));
        SDL_Rect d{x + src.x, y + src.y, src.w, src.h};
        SDL_RenderCopy(r_, tex, &src, &d);
        return;
    }
    const float kx = dst.w / static_cast<float>(e->w), ky = dst.h / static_cast<float>(e->h);
    SDL_FRect d{dst.x + sx * kx, dst.y + sy * ky, sw * kx, sh * ky};
    SDL_RenderCopyF(r_, tex, &src, &d);
}

void SdlRenderer::Geometry(const DrawCmd& c, SDL_Texture* tex) {
    // An upright, evenly coloured, whole quad is a plain copy: exact on every
    // renderer (the software one's triangles are slower and less exact).
    bool upright = c.p[0].y == c.p[1].y && c.p[2].y == c.p[3].y && c.p[0].x == c.p[3].x &&
                   c.p[1].x == c.p[2].x && c.p[1].x > c.p[0].x && c.p[0].y > c.p[3].y;
    bool even = std::memcmp(&c.top, &c.bottom, sizeof c.top) == 0;
    bool whole = static_cast<FillMethod>(c.fill) == FillMethod::None || c.amount >= 1;
    const auto fill = static_cast<FillMethod>(c.fill);
    if (upright && even && !whole &&
        (fill == FillMethod::Horizontal || fill == FillMethod::Vertical)) {
        DrawPart(c, tex);
        return;
    }
    if (software_ && !upright && even && whole && tex && DrawTurned(c)) return;
    if (upright && even && whole) {
        SDL_FRect dst{c.p[3].x, c.p[3].y, c.p[1].x - c.p[0].x, c.p[0].y - c.p[3].y};
        if (tex) {
            SDL_SetTextureColorMod(tex, c.top.r, c.top.g, c.top.b);
            SDL_SetTextureAlphaMod(tex, c.top.a);
            const Entry* e = lastEntry_;
            bool opaque = e && e->opaque && c.top.a == 255;
            SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            // Textures are rasterised at their pixel size: land them on whole
            // pixels, unscaled (the software renderer's fast path, and crisp).
            if (e && std::fabs(dst.w - static_cast<float>(e->w)) <= 2.f &&
                std::fabs(dst.h - static_cast<float>(e->h)) <= 2.f) {
                SDL_Rect px{
                    static_cast<int>(std::lround(dst.x + (dst.w - static_cast<float>(e->w)) / 2)),
                    static_cast<int>(std::lround(dst.y + (dst.h - static_cast<float>(e->h)) / 2)),
                    e->w, e->h};
                const int in = c.hollow;
                const Recipe* rc = e->recipe.get();
                if (rc && rc->kind == Recipe::Kind::Fill && rc->baked && rc->radius <= 0.5f &&
                    !rc->glow.a && !e->opaque && rc->h == e->h) {
                    // A sharp rectangle with a gradient (a wash over the screen)
                    // is rows of one colour each: bands of plain blended fills,
                    // not a modulated copy, which is the software renderer's
                    // slowest (a full-screen wash costs it several milliseconds).
                    const int H = e->h;
                    auto rowColour = [&](int y) {
                        const float v =
                            H > 1 ? static_cast<float>(y) / static_cast<float>(H - 1) : 0;
                        auto u8 = [](float f) {
                            return static_cast<int>(std::clamp(std::lround(f), 0L, 255L));
                        };
                        const int a = u8(rc->top.a + (rc->bottom.a - rc->top.a) * v);
                        const int r = u8(rc->top.r + (rc->bottom.r - rc->top.r) * v);
                        const int g = u8(rc->top.g + (rc->bottom.g - rc->top.g) * v);
                        const int b = u8(rc->top.b + (rc->bottom.b - rc->top.b) * v);
                        return SDL_Color{static_cast<Uint8>(r * c.top.r / 255),
                                         static_cast<Uint8>(g * c.top.g / 255),
                                         static_cast<Uint8>(b * c.top.b / 255),
                                         static_cast<Uint8>(a * c.top.a / 255)};
                    };
                    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
                    for (int y = 0; y < H;) {
                        const SDL_Color col = rowColour(y);
                        int end = y + 1;
                        for (SDL_Color next; end < H && (next = rowColour(end),
                                                        std::memcmp(&col, &next, sizeof col) == 0);)
                            ++end;
                        if (col.a) BlendBand(SDL_Rect{px.x, px.y + y, e->w, end - y}, col);
                        y = end;
                    }
                } else if (in > 0 && 2 * in < e->w && 2 * in < e->h) {
                    // The frame around the hidden middle: top, bottom, left, right.
                    const SDL_Rect parts[4] = {{0, 0, e->w, in},
                                               {0, e->h - in, e->w, in},
                                               {0, in, in, e->h - 2 * in},
                                               {e->w - in, in, in, e->h - 2 * in}};
                    for (const auto& sr : parts) {
                        SDL_Rect dr{px.x + sr.x, px.y + sr.y, sr.w, sr.h};
                        SDL_RenderCopy(r_, tex, &sr, &dr);
                    }
                } else if (e->scanned && !e->runs.empty() && !opaque) {
                    // Clear parts are skipped, solid ones copied without blending
                    // (a panel's outline is mostly clear inside, a text's margin is).
                    for (const auto& run : e->runs) {
                        SDL_SetTextureBlendMode(tex, run.opaque && c.top.a == 255
                                                         ? SDL_BLENDMODE_NONE
                                                         : SDL_BLENDMODE_BLEND);
                        SDL_Rect dr{px.x + run.r.x, px.y + run.r.y, run.r.w, run.r.h};
                        SDL_RenderCopy(r_, tex, &run.r, &dr);
                    }
                } else if (e->scanned && e->runs.empty()) {
                    // Nothing but clear pixels: nothing to draw.
                } else if (SDL_Texture* t =
                               software_ && opaque &&
                                       (c.top.r != 255 || c.top.g != 255 || c.top.b != 255)
                                   ? Tinted(c.texKey, c.top)
                                   : nullptr) {
                    SDL_SetTextureColorMod(t, 255, 255, 255);
                    SDL_SetTextureAlphaMod(t, 255);
                    SDL_RenderCopy(r_, t, nullptr, &px);
                } else {
                    SDL_RenderCopy(r_, tex, nullptr, &px);
                }
            } else {
                SDL_RenderCopyF(r_, tex, nullptr, &dst);
            }
        } else {
            SDL_SetRenderDrawColor(r_, c.top.r, c.top.g, c.top.b, c.top.a);
            SDL_RenderFillRectF(r_, &dst);
        }
        return;
    }
    auto at = [&](float u, float v) {  // v: 0 bottom .. 1 top
        SDL_Vertex vx;
        SDL_FPoint lo{c.p[0].x + (c.p[1].x - c.p[0].x) * u, c.p[0].y + (c.p[1].y - c.p[0].y) * u};
        SDL_FPoint hi{c.p[3].x + (c.p[2].x - c.p[3].x) * u, c.p[3].y + (c.p[2].y - c.p[3].y) * u};
        vx.position = {lo.x + (hi.x - lo.x) * v, lo.y + (hi.y - lo.y) * v};
        auto mix = [&](Uint8 b, Uint8 t) {
            return static_cast<Uint8>(std::lround(b + (t - b) * v));
        };
        vx.color = {mix(c.bottom.r, c.top.r), mix(c.bottom.g, c.top.g), mix(c.bottom.b, c.top.b),
                    mix(c.bottom.a, c.top.a)};
        vx.tex_coord = {u, 1 - v};
        return vx;
    };
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    auto quad = [&](float u0, float v0, float u1, float v1) {
        v = {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)};
        idx = {0, 1, 2, 0, 2, 3};
    };
    auto origin = static_cast<FillOrigin>(c.origin);
    float a = c.amount;
    if (fill == FillMethod::None || a >= 1)
        quad(0, 0, 1, 1);
    else if (fill == FillMethod::Horizontal)
        origin == FillOrigin::Right ? quad(1 - a, 0, 1, 1) : quad(0, 0, a, 1);
    else if (fill == FillMethod::Vertical)
        origin == FillOrigin::Top ? quad(0, 1 - a, 1, 1) : quad(0, 0, 1, a);
    else {
        // Clockwise sweep from the origin; points on the square's edge, with its corners.
        float start = origin == FillOrigin::Top      ? 0
                      : origin == FillOrigin::Right  ? 90
                      : origin == FillOrigin::Bottom ? 180
                                                     : 270;
        float sweep = a * 360;
        std::vector<float> angles;
        for (float t = 0; t < sweep; t += 15) angles.push_back(t);
        for (float corner = 45; corner < 720; corner += 90) {
            float rel = std::fmod(corner - start + 720, 360.f);
            if (rel > 0 && rel < sweep) angles.push_back(rel);
        }
        angles.push_back(sweep);
        std::sort(angles.begin(), angles.end());
        v.push_back(at(0.5f, 0.5f));
        for (float t : angles) {
            float th = (start + t) * 3.14159265f / 180;
            float dx = std::sin(th), dy = std::cos(th);
            float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
            v.push_back(at(0.5f + dx * k, 0.5f + dy * k));
        }
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            idx.push_back(0);
            idx.push_back(static_cast<int>(i));
            idx.push_back(static_cast<int>(i + 1));
        }
    }
    if (tex) {
        // Vertex colours do the tinting here; the texture's own modulation stays neutral.
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(r_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SdlRenderer::DrawList(const SDL_Rect* region, size_t from, size_t to) {
    bool clipOn = false;
    SDL_Rect curClip{};
    to = std::min(to, cmds_.size());
    for (size_t i = from; i < to; ++i) {
        const DrawCmd& c = cmds_[i];
        SDL_Rect clip{};
        bool hasClip = c.hasClip != 0;
        if (hasClip) clip = c.clip;
        if (region) {
            if (!Intersect(CommandBounds(c), *region, clip)) continue;
            if (hasClip && !Intersect(c.clip, clip, clip)) continue;
            hasClip = true;
        }
        if (hasClip) {
            if (!clipOn || std::memcmp(&curClip, &clip, sizeof curClip) != 0) {
                SDL_RenderSetClipRect(r_, &clip);
                curClip = clip;
                clipOn = true;
            }
        } else if (clipOn) {
            SDL_RenderSetClipRect(r_, nullptr);
            clipOn = false;
        }
        SDL_Texture* tex = nullptr;
        lastEntry_ = nullptr;
        if (c.texKey) {
            tex = Texture(c.texKey);
            if (!tex) continue;
        }
        Geometry(c, tex);
    }
    SDL_RenderSetClipRect(r_, nullptr);
}

// Copies the base layer to the output when it holds this frame's first
// commands, composing it anew when most of the list stands still; returns
// how many commands it holds (0: none, draw from the start).
size_t SdlRenderer::BaseLayer(SDL_Texture* out) {
    const size_t still = stillPrefix_;
    bool valid = base_ && baseW_ == w_ && baseH_ == h_ && baseCmds_.size() <= cmds_.size() &&
                 !baseCmds_.empty() && baseBackdrop_ == backdropKey_ &&
                 std::equal(baseCmds_.begin(), baseCmds_.end(), cmds_.begin());
    if (!valid) {
        // Only worth it when most of the screen lies under what moves.
        if (still < 8 || still * 2 < cmds_.size() || !SDL_RenderTargetSupported(r_)) return 0;
        if (!base_ || baseW_ != w_ || baseH_ != h_) {
            if (base_) SDL_DestroyTexture(base_);
            base_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      std::max(1, w_), std::max(1, h_));
            baseW_ = w_;
            baseH_ = h_;
        }
        if (!base_ || SDL_SetRenderTarget(r_, base_) != 0) return 0;
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
        SDL_RenderClear(r_);
        DrawBackdrop();
        DrawList(nullptr, 0, still);
        baseCmds_.assign(cmds_.begin(), cmds_.begin() + static_cast<long>(still));
        baseBackdrop_ = backdropKey_;
        SDL_SetRenderTarget(r_, out);
    }
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetTextureBlendMode(base_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(r_, base_, nullptr, nullptr);
    return baseCmds_.size();
}

void SdlRenderer::Draw() {
    ++frame_;
    if (newScene_) {
        newScene_ = false;
        DropUnused();
    }
    // Where the last frame's pixels are kept: the output itself, or a target texture.
    bool canKeep = keepsPixels_;
    if (!keepsPixels_ && !alwaysFull && SDL_RenderTargetSupported(r_)) {
        if (!target_ || targetW_ != w_ || targetH_ != h_) {
            if (target_) SDL_DestroyTexture(target_);
            target_ = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        std::max(1, w_), std::max(1, h_));
            targetW_ = w_;
            targetH_ = h_;
            fullNext_ = true;
        }
        canKeep = target_ != nullptr && SDL_SetRenderTarget(r_, target_) == 0;
    }
    const bool full = fullNext_ || alwaysFull || !canKeep;
    RasteriseAhead(full);
    if (full) {
        // Everything under what changed may come from the base layer: the
        // screen's unchanged lower layers, composed once (a full-screen flash
        // over a still table then costs a copy and the flash).
        SDL_Texture* out = SDL_GetRenderTarget(r_);
        const size_t from = alwaysFull ? 0 : BaseLayer(out);
        if (from == 0) {
            SDL_RenderSetClipRect(r_, nullptr);
            SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
            SDL_RenderClear(r_);
            DrawBackdrop();
        }
        DrawList(nullptr, from, cmds_.size());
        drawnShare_ = 1;
    } else {
        long long area = 0;
        for (const SDL_Rect& r : dirty_) {
            SDL_RenderSetClipRect(r_, &r);
            SDL_SetRenderDrawColor(r_, 7, 4, 5, 255);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(r_, &r);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
            DrawList(&r, 0, cmds_.size());
            area += static_cast<long long>(r.w) * r.h;
        }
        const long long canvas =
            std::max(1LL, static_cast<long long>(canvasClip_.w) * canvasClip_.h);
        drawnShare_ = static_cast<float>(area) / static_cast<float>(canvas);
    }
    if (target_ && canKeep && !keepsPixels_) {
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r_, target_, nullptr, nullptr);
    }
    fullNext_ = !canKeep;
    dirty_.clear();
    recipes_.clear();
    Evict();
}

namespace {

// Two passes of a box blur over a small ARGB surface, dimmed: the backdrop's look.
void BlurAndDim(SDL_Surface* s, int radius, float dim) {
    const int w = s->w, h = s->h;
    std::vector<float> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 3), tmp(px.size());
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                            static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                px[(static_cast<size_t>(y) * w + x) * 3 + c] =
                    static_cast<float>((row[x] >> (16 - 8 * c)) & 0xFF);
    }
    auto pass = [&](std::vector<float>& from, std::vector<float>& to, bool horizontal) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    float sum = 0;
                    for (int k = -radius; k <= radius; ++k) {
                        int xx = horizontal ? std::clamp(x + k, 0, w - 1) : x,
                            yy = horizontal ? y : std::clamp(y + k, 0, h - 1);
                        sum += from[(static_cast<size_t>(yy) * w + xx) * 3 + c];
                    }
                    to[(static_cast<size_t>(y) * w + x) * 3 + c] =
                        sum / static_cast<float>(2 * radius + 1);
                }
    };
    for (int i = 0; i < 2; ++i) {
        pass(px, tmp, true);
        pass(tmp, px, false);
    }
    for (int y = 0; y < h; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                      static_cast<size_t>(y) * static_cast<size_t>(s->pitch));
        for (int x = 0; x < w; ++x) {
            Uint32 out = 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                out |=
                    static_cast<Uint32>(std::clamp(
                        std::lround(px[(static_cast<size_t>(y) * w + x) * 3 + c] * dim), 0L, 255L))
                    << (16 - 8 * c);
            row[x] = out;
        }
    }
}

}  // namespace

// Beside a letterboxed canvas (a desktop window is wider than a phone): the
// screen's background again, much larger, blurred and dimmed, with a soft
// shadow where the canvas begins. Without a background, a dim warm gradient.
void SdlRenderer::DrawBackdrop() {
    const float cw = kCanvasWidth * scale_, ch = kCanvasHeight * scale_;
    const int x0 = static_cast<int>(std::floor(ox_)), x1 = static_cast<int>(std::ceil(ox_ + cw));
    const int y0 = static_cast<int>(std::floor(oy_)), y1 = static_cast<int>(std::ceil(oy_ + ch));
    std::vector<SDL_Rect> sides;
    if (x0 >= 1) sides.push_back({0, 0, x0, h_});
    if (x1 <= w_ - 1) sides.push_back({x1, 0, w_ - x1, h_});
    if (y0 >= 1) sides.push_back({0, 0, w_, y0});
    if (y1 <= h_ - 1) sides.push_back({0, y1, w_, h_ - y1});
    if (sides.empty()) return;
    auto gradient = [&](float ax, float ay, float bx, float by, SDL_Color from, SDL_Color to,
                        bool alongX) {
        SDL_Vertex v[4] = {{{ax, ay}, from, {0, 0}},
                           {{bx, ay}, alongX ? to : from, {0, 0}},
                           {{bx, by}, to, {0, 0}},
                           {{ax, by}, alongX ? from : to, {0, 0}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
    };
    SDL_Texture* tex = nullptr;
    if (backdrop_.set) {
        const int lw = 54,
                  lh = 96;  // a sixtieth of the canvas's pixels: the blur is in the scaling up
        Hasher hs;
        hs.Str("backdrop");
        hs.Int(backdrop_.picture);
        hs.Str(backdrop_.path);
        hs.Int(backdrop_.index);
        for (const SDL_Color& c : {backdrop_.top, backdrop_.bottom, backdrop_.glow, backdrop_.tint})
            hs.Bytes(&c, sizeof c);
        const std::uint64_t key = hs.Done();
        backdropTex_ = key;
        if (!cache_.count(key)) {
            auto r = std::make_shared<Recipe>();
            r->kind = Recipe::Kind::Backdrop;
            r->w = lw;
            r->h = lh;
            r->path = backdrop_.picture ? backdrop_.path : std::string();
            r->index = backdrop_.index;
            r->baked = true;
            r->top = backdrop_.picture ? backdrop_.tint : backdrop_.top;
            r->bottom = backdrop_.bottom;
            r->glow = backdrop_.glow;
            recipes_[key] = r;
        }
        tex = Texture(key);
    }
    for (const SDL_Rect& side : sides) {
        SDL_RenderSetClipRect(r_, &side);
        if (tex) {
            // Centred on the canvas and large enough to cover the whole window.
            const float s = std::max(static_cast<float>(w_) / kCanvasWidth,
                                     static_cast<float>(h_) / kCanvasHeight) *
                            1.15f;
            SDL_FRect dst{ox_ + cw / 2 - kCanvasWidth * s / 2, oy_ + ch / 2 - kCanvasHeight * s / 2,
                          kCanvasWidth * s, kCanvasHeight * s};
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
            SDL_RenderCopyF(r_, tex, nullptr, &dst);
        } else {
            gradient(static_cast<float>(side.x), static_cast<float>(side.y),
                     static_cast<float>(side.x + side.w), static_cast<float>(side.y + side.h),
                     SDL_Color{30, 11, 12, 255}, SDL_Color{8, 4, 5, 255}, false);
        }
    }
    SDL_RenderSetClipRect(r_, nullptr);
    // The canvas casts a soft shadow on what lies beside it.
    const float fall = std::max(8.f, 36 * scale_);
    const SDL_Color dark{0, 0, 0, 150}, none{0, 0, 0, 0};
    if (x0 >= 1)
        gradient(x0 - fall, 0, static_cast<float>(x0), static_cast<float>(h_), none, dark, true);
    if (x1 <= w_ - 1)
        gradient(static_cast<float>(x1), 0, x1 + fall, static_cast<float>(h_), dark, none, true);
    if (y0 >= 1)
        gradient(0, y0 - fall, static_cast<float>(w_), static_cast<float>(y0), none, dark, false);
    if (y1 <= h_ - 1)
        gradient(0, static_cast<float>(y1), static_cast<float>(w_), y1 + fall, dark, none, false);
}

void SdlRenderer::DropTextures() {
    for (auto& [k, e] : cache_)
        if (e.tex) SDL_DestroyTexture(e.tex);
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    if (base_) SDL_DestroyTexture(base_);
    base_ = nullptr;
    baseCmds_.clear();
    fullNext_ = true;
    cache_.clear();
    cacheBytes_ = 0;
    prev_.clear();  // so the next frame counts as changed and is presented
}

// A new screen: the last one's textures and kept pixels go before its own
// are drawn, so the two screens' pictures are never held at once.
void SdlRenderer::DropUnused() {
    std::unordered_set<std::uint64_t> used{backdropTex_};
    for (const DrawCmd& c : cmds_)
        if (c.texKey) used.insert(c.texKey);
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (used.count(it->first)) {
            ++it;
            continue;
        }
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        cacheBytes_ -= it->second.bytes;
        it = cache_.erase(it);
    }
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (used.count(it->first)) {
            ++it;
            continue;
        }
        SDL_FreeSurface(it->second);
        it = sources_.erase(it);
    }
    lastEntry_ = nullptr;
}

// The cache is bounded by the window's size: eight screens' worth of pixels
// (a screen's working set is one or two), at least 16 MiB. What was not drawn
// for a while goes first; over the budget the least recently drawn go.
void SdlRenderer::Evict() {
    const size_t budget =
        std::max<size_t>(8u << 20, static_cast<size_t>(std::max(1, w_)) *
                                       static_cast<size_t>(std::max(1, h_)) * 4 * 4);
    Fonts::Trim(48);  // no font is held between frames
    if (cacheBytes_ <= budget && frame_ % 120 != 0) return;
    std::vector<std::pair<long long, std::uint64_t>> old;
    for (auto& [k, e] : cache_)
        if (e.lastUsed < frame_ && (cacheBytes_ > budget || frame_ - e.lastUsed > 600))
            old.push_back({e.lastUsed, k});
    std::sort(old.begin(), old.end());
    for (auto& [t, k] : old) {
        if (cacheBytes_ <= budget && frame_ - t <= 600) break;
        auto it = cache_.find(k);
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        cacheBytes_ -= it->second.bytes;
        cache_.erase(it);
    }
}

}  // namespace hellhand::platform::sdl
