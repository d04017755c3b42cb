// The draw list: built from the scene tree every frame (one command per
// drawn rectangle, text or shape, in window pixels), and its difference from
// the last frame's list, the rectangles to draw again.
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/art/Resources.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FrameWatch.h"
#include "platform/sdl/Rasterise.h"
#include "platform/sdl/RendererParts.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/Log.h"
#include "platform/text/Fonts.h"
#include "platform/text/RichText.h"
#include "platform/text/TextLayout.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

namespace hellhand::platform::sdl {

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

bool SdlRenderer::Prepare(const Scene& scene, int w, int h) {
    frame_watch::Step("drawing: building the draw list");
    bool resized = w != w_ || h != h_;
    if (&scene != scene_) {
        scene_ = &scene;
        newScene_ = true;
    }
    w_ = w;
    h_ = h;
    const Vec2 canvas = scene.CanvasSize();
    if (canvas.x != canvasW_ || canvas.y != canvasH_) resized = true;  // the window turned
    canvasW_ = canvas.x;
    canvasH_ = canvas.y;
    CanvasPlacement(canvas, w, h, scale_, ox_, oy_);
    prev_.swap(cmds_);
    cmds_.clear();
    const std::vector<Node*> canvases = scene.CanvasesInDrawOrder();
    focus_ = Engine::Get().KeyboardFocus();
    // Everything outside the canvas (letterbox bars) is cut off.
    SDL_Rect canvasClip{static_cast<int>(std::floor(ox_)), static_cast<int>(std::floor(oy_)),
                        static_cast<int>(std::ceil(canvasW_ * scale_)),
                        static_cast<int>(std::ceil(canvasH_ * scale_))};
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
    NoteChanges();
    const bool changed = resized || cmds_ != prev_;
    dirty_.clear();
    if (changed && !fullNext_) FindDirty();
    return changed;
}

// When each command last changed (appeared, moved, changed its look), in
// frames drawn: the base layer keeps what has stood still for a while.
void SdlRenderer::NoteChanges() {
    std::unordered_map<std::uint64_t, size_t> before;
    before.reserve(prev_.size());
    for (size_t i = 0; i < prev_.size(); ++i) before.emplace(prev_[i].id, i);
    std::unordered_map<std::uint64_t, long long> now;
    now.reserve(cmds_.size());
    for (const DrawCmd& c : cmds_) {
        auto it = c.id ? before.find(c.id) : before.end();
        auto was = changedAt_.find(c.id);
        const bool same = it != before.end() && prev_[it->second] == c && was != changedAt_.end();
        now[c.id] = same ? was->second : frame_ + 1;  // the frame Draw draws next
    }
    changedAt_ = std::move(now);
}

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
    // What changed, each with where it lies in the order: in this list (now)
    // or in the last one (was); -1 where it is not.
    struct Change {
        SDL_Rect r;
        long now, was;
    };
    std::vector<Change> changes;
    // The commands that stay, by their place in the last list.
    std::vector<size_t> at, was;
    for (size_t i = 0; i < cmds_.size(); ++i) {
        const DrawCmd& c = cmds_[i];
        if (!c.id) {
            fullNext_ = true;
            return;
        }
        auto it = before.find(c.id);
        if (it == before.end()) {
            changes.push_back({CommandBounds(c), static_cast<long>(i), -1});
            continue;
        }
        const size_t j = it->second;
        if (seen[j]) {
            fullNext_ = true;
            return;
        }
        seen[j] = true;
        at.push_back(i);
        was.push_back(j);
    }
    // Things that stay but change places in the order: what overlaps may now
    // show differently. The longest run that kept its order stands; the rest
    // count as moved (where they were and where they are are drawn again).
    std::vector<bool> keeps(at.size(), false);
    {
        std::vector<size_t> tails, tailAt, from(at.size(), SIZE_MAX);
        for (size_t k = 0; k < at.size(); ++k) {
            const size_t pos = static_cast<size_t>(
                std::lower_bound(tails.begin(), tails.end(), was[k]) - tails.begin());
            if (pos == tails.size()) {
                tails.push_back(was[k]);
                tailAt.push_back(k);
            } else {
                tails[pos] = was[k];
                tailAt[pos] = k;
            }
            from[k] = pos > 0 ? tailAt[pos - 1] : SIZE_MAX;
        }
        for (size_t k = tailAt.empty() ? SIZE_MAX : tailAt.back(); k != SIZE_MAX; k = from[k])
            keeps[k] = true;
    }
    // Opaque parts of what stays as it was hide what changes below them: the
    // pixels there stay as they are.
    struct Cover {
        SDL_Rect r;
        long now, was;
    };
    std::vector<Cover> covers;
    std::vector<SDL_Rect> parts;
    for (size_t k = 0; k < at.size(); ++k) {
        const DrawCmd& c = cmds_[at[k]];
        const DrawCmd& old = prev_[was[k]];
        if (!keeps[k] || !(c == old)) {
            changes.push_back({CommandBounds(c), static_cast<long>(at[k]), -1});
            changes.push_back({CommandBounds(old), -1, static_cast<long>(was[k])});
            continue;
        }
        parts.clear();
        OpaqueParts(c, parts);
        for (const SDL_Rect& r : parts)
            covers.push_back({r, static_cast<long>(at[k]), static_cast<long>(was[k])});
    }
    for (size_t j = 0; j < prev_.size(); ++j)
        if (!seen[j]) changes.push_back({CommandBounds(prev_[j]), -1, static_cast<long>(j)});
    std::vector<SDL_Rect> boxes;
    for (const Change& ch : changes) {
        if (ch.r.w <= 0 || ch.r.h <= 0) continue;
        std::vector<SDL_Rect> left{ch.r};
        for (size_t k = 0; k < covers.size() && left.size() <= 16; ++k) {
            const Cover& cv = covers[k];
            if ((ch.now >= 0 && cv.now > ch.now) || (ch.was >= 0 && cv.was > ch.was))
                left = Subtract(left, cv.r);
        }
        boxes.insert(boxes.end(), left.begin(), left.end());
    }
    // Merge what touches where little is drawn in vain, then while there are
    // many, the pair that wastes least: the list stays short.
    auto area = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
    auto waste = [&](const SDL_Rect& a, const SDL_Rect& b) {
        return area(Union(a, b)) - area(a) - area(b);
    };
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < boxes.size() && !merged; ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
                if (Touch(boxes[a], boxes[b], 8) &&
                    waste(boxes[a], boxes[b]) * 4 <= area(boxes[a]) + area(boxes[b]) + 16384) {
                    boxes[a] = Union(boxes[a], boxes[b]);
                    boxes.erase(boxes.begin() + static_cast<long>(b));
                    merged = true;
                    break;
                }
    }
    if (boxes.size() > 48) {  // a great many: one box around them all
        SDL_Rect around = boxes[0];
        for (const SDL_Rect& b : boxes) around = Union(around, b);
        boxes.assign(1, around);
    }
    while (boxes.size() > 12) {
        size_t ba = 0, bb = 1;
        long long best = LLONG_MAX;
        for (size_t a = 0; a < boxes.size(); ++a)
            for (size_t b = a + 1; b < boxes.size(); ++b)
                if (const long long w = waste(boxes[a], boxes[b]); w < best) {
                    best = w;
                    ba = a;
                    bb = b;
                }
        boxes[ba] = Union(boxes[ba], boxes[bb]);
        boxes.erase(boxes.begin() + static_cast<long>(bb));
    }
    long long total = 0;
    for (const SDL_Rect& r : boxes) total += area(r);
    const long long canvas = static_cast<long long>(canvasClip_.w) * canvasClip_.h;
    if (total * 10 > canvas * 7) {
        fullNext_ = true;
        return;
    }
    dirty_ = std::move(boxes);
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
                  std::max(a.x, b.x) >= canvasW_ - 1 && std::min(a.y, b.y) <= 1 &&
                  std::max(a.y, b.y) >= canvasH_ - 1;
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
}  // namespace hellhand::platform::sdl
