// The engine's keys: modal layers, the keyboard focus, shortcuts, back.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/scene/Engine.h"

namespace hellhand::platform {

namespace {

bool Has(const Node& n, bool (Component::*hook)() const) {
    for (const auto& c : n.Components())
        if (!c->IsRemoved() && ((*c).*hook)()) return true;
    return false;
}

void FindTopLayer(Node& n, Node*& top) {
    if (!n.Active() || n.IsDestroyed()) return;
    if (Has(n, &Component::IsModalLayer)) top = &n;
    for (const auto& c : n.Children()) FindTopLayer(*c, top);
}

bool IsBelow(const Node& n, const Node& ancestor) {
    for (const Node* p = &n; p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

// Seen by a player: shown, not faded out, catching the pointer.
bool Visible(const Node& n) {
    if (!n.ActiveInHierarchy()) return false;
    float alpha = 1;
    for (const Node* p = &n; p; p = p->Parent()) {
        alpha *= p->alpha;
        if (!p->blocksRaycasts) return false;
    }
    return alpha > 0.02f;
}

bool Clips(const Node& n) {
    return Has(n, &Component::ClipsChildren);
}

// Not scrolled or clipped wholly out of sight, unless a scroller above it can
// bring it back.
bool InSight(const Node& n) {
    Rect b = n.WorldBounds();
    for (const Node* p = n.Parent(); p; p = p->Parent()) {
        if (Has(*p, &Component::Scrolls)) return true;
        if (!Clips(*p)) continue;
        if (p->Parent() && Has(*p->Parent(), &Component::Scrolls))
            return true;  // a list's viewport
        Rect c = p->WorldBounds();
        if (b.x + b.w <= c.x || b.x >= c.x + c.w || b.y + b.h <= c.y || b.y >= c.y + c.h)
            return false;
    }
    return b.x + b.w > 0 && b.x < 1080 && b.y + b.h > 0 && b.y < 1920;
}

bool IsFocusable(const Node& n) {
    return Has(n, &Component::Focusable) && Visible(n) && InSight(n);
}

void CollectFocusable(Node& n, std::vector<Node*>& out) {
    if (!n.Active() || n.IsDestroyed() || !n.blocksRaycasts) return;
    if (IsFocusable(n)) out.push_back(&n);
    for (const auto& c : n.Children()) CollectFocusable(*c, out);
}

// Top to bottom, then left to right; controls whose middles are within half
// a height of each other share a row.
bool ReadsBefore(Node* a, Node* b) {
    Rect ra = a->WorldBounds(), rb = b->WorldBounds();
    float ya = ra.y + ra.h / 2, yb = rb.y + rb.h / 2;
    if (std::fabs(ya - yb) > 0.5f * std::min(ra.h, rb.h)) return ya > yb;
    return ra.x < rb.x;
}

Component* Bound(Node& n, Key k) {
    for (const auto& c : n.Components())
        if (!c->IsRemoved() && c->BoundTo(k)) return c.get();
    return nullptr;
}

void CollectBound(Node& n, Key k, Component*& last) {
    if (!n.Active() || n.IsDestroyed()) return;
    if (Component* c = Bound(n, k)) last = c;
    for (const auto& c : n.Children()) CollectBound(*c, k, last);
}

Component* ScrollerAbove(Node* n) {
    for (; n; n = n->Parent())
        for (const auto& c : n->Components())
            if (!c->IsRemoved() && c->Scrolls()) return c.get();
    return nullptr;
}

// The largest visible scroller below the node.
void LargestScroller(Node& n, Component*& best, float& area) {
    if (!n.Active() || n.IsDestroyed()) return;
    for (const auto& c : n.Components())
        if (!c->IsRemoved() && c->Scrolls()) {
            Rect b = n.WorldBounds();
            if (b.w * b.h > area) {
                area = b.w * b.h;
                best = c.get();
            }
        }
    for (const auto& c : n.Children()) LargestScroller(*c, best, area);
}

// The control a layer focuses first: one that asks for it, else the one bound
// to Return (the layer's main action), else the first in reading order.
Node* DefaultFocus(std::vector<Node*>& all) {
    if (all.empty()) return nullptr;
    std::stable_sort(all.begin(), all.end(), ReadsBefore);
    for (Node* n : all)
        if (Has(*n, &Component::FocusFirst)) return n;
    for (Node* n : all)
        if (Bound(*n, Key::Return)) return n;
    return all.front();
}

// The nearest control in a direction from a rectangle: distance along the
// direction, with a heavy cost for lying off to the side.
Node* Nearest(const std::vector<Node*>& all, Node* from, Vec2 dir) {
    Rect f = from->WorldBounds();
    Vec2 fc = f.Center();
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* n : all) {
        if (n == from) continue;
        Rect r = n->WorldBounds();
        Vec2 d = r.Center() - fc;
        float along = d.x * dir.x + d.y * dir.y;
        // Ahead by a good part of its own size, not a hair (a neighbour in the same row).
        if (along <= std::max(1.f, 0.25f * (dir.x != 0 ? f.w : f.h))) continue;
        // Gap between the two rectangles across the direction (0 when they overlap).
        float gap = dir.x != 0 ? std::max({0.f, r.y - (f.y + f.h), f.y - (r.y + r.h)})
                               : std::max({0.f, r.x - (f.x + f.w), f.x - (r.x + r.w)});
        // Off to the side, it must lie wholly beyond the edge it is reached
        // across (a wide control in the next row whose middle is only just
        // past that edge is not "to the right").
        if (gap > 0) {
            const bool beyond = dir.x > 0   ? r.x >= f.x + f.w - 1
                                : dir.x < 0 ? r.x + r.w <= f.x + 1
                                : dir.y > 0 ? r.y >= f.y + f.h - 1
                                            : r.y + r.h <= f.y + 1;
            if (!beyond) continue;
        }
        float side = std::fabs(d.x * dir.y - d.y * dir.x);
        float score = along + 3 * gap + 0.25f * side;
        if (score < bestScore) {
            bestScore = score;
            best = n;
        }
    }
    return best;
}

void Activate(Node& n) {
    std::vector<Component*> comps;
    for (const auto& c : n.Components())
        if (!c->IsRemoved()) comps.push_back(c.get());
    for (Component* c : comps) c->Activate();
}

bool NavigationKey(Key k) {
    return k == Key::Up || k == Key::Down || k == Key::Left || k == Key::Right || k == Key::Tab;
}
bool ScrollingKey(Key k) {
    return k == Key::PageUp || k == Key::PageDown || k == Key::Home || k == Key::End;
}

}  // namespace

Node* Engine::TopLayer() const {
    if (!scene_) return nullptr;
    Node* top = nullptr;
    for (Node* c : scene_->CanvasesInDrawOrder()) FindTopLayer(*c, top);
    return top;
}

Node* Engine::InputRoot() const {
    if (Node* top = TopLayer()) return top;
    return scene_ ? &scene_->Root() : nullptr;
}

bool Engine::Reachable(const Node& node) const {
    Node* top = TopLayer();
    return !top || IsBelow(node, *top);
}

Node* Engine::KeyboardFocus() const {
    if (!focusShown_) return nullptr;
    Node* n = navFocus_.Get();
    return n && n->ActiveInHierarchy() ? n : nullptr;
}

void Engine::ShowFocusAt(Node* n) {
    Node* old = navFocus_.Get();
    if (old && (old != n || !focusShown_))
        for (const auto& c : old->Components()) c->ShowFocused(false);
    navFocus_ = n ? n->Handle() : NodeHandle();
    focusShown_ = n != nullptr;
    if (n) {
        for (const auto& c : n->Components()) c->ShowFocused(true);
        RevealInScroller(*n);
    }
}

void Engine::SetKeyboardFocus(Node* node) {
    ShowFocusAt(node && IsFocusable(*node) && Reachable(*node) ? node : nullptr);
    keyboardMode_ = focusShown_;
}

void Engine::RevealInScroller(Node& n) {
    if (Component* s = ScrollerAbove(n.Parent())) {
        s->Reveal(n);
        LayoutPass();  // the ring is drawn where the control now is
    }
}

// Once a frame and before every input event: a layer that opened or closed
// restarts the grace for held keys and moves the focus into the new layer.
void Engine::TrackLayer() {
    Node* top = TopLayer();
    // (A layer that was freed reads as no layer: that is a change too.)
    if (top == layer_.Get() && (top || !layerWasModal_) && sceneSerial_ == layerSerial_) {
        // The focused control was hidden or disabled: the layer's default takes over.
        Node* f = navFocus_.Get();
        if (focusShown_ && (!f || !IsFocusable(*f) || !Reachable(*f))) {
            std::vector<Node*> all;
            if (Node* root = InputRoot(); root && keyboardMode_) CollectFocusable(*root, all);
            ShowFocusAt(DefaultFocus(all));
        }
        return;
    }
    // Each layer keeps where its focus was, so closing a drop-down or a
    // panel puts the focus back on what opened it.
    Node* oldRoot = nullptr;
    if (sceneSerial_ == layerSerial_)
        oldRoot = layerWasModal_ ? layer_.Get() : (scene_ ? &scene_->Root() : nullptr);
    // The layer that was on top closed (not covered by a new one): what was under it shows again.
    // The key that dismissed it (pressed in the last second, the story's last
    // line then fading out) is held back for a moment on what shows now.
    if (sceneSerial_ == layerSerial_ && layerWasModal_ &&
        (!layer_ || !layer_->ActiveInHierarchy())) {
        liftedAt_ = unscaledTime_;
        liftKey_ = unscaledTime_ - lastKeyAt_ <= 1.0f ? lastKey_ : Key::Unknown;
    }
    if (sceneSerial_ != layerSerial_) focusMemory_.clear();
    std::erase_if(focusMemory_, [](const auto& m) { return !m.first || !m.second; });
    if (oldRoot && navFocus_) focusMemory_.emplace_back(oldRoot->Handle(), navFocus_);
    layer_ = top ? top->Handle() : NodeHandle();
    layerWasModal_ = top != nullptr;
    layerSerial_ = sceneSerial_;
    layerChangedAt_ = unscaledTime_;
    ShowFocusAt(nullptr);
    // A question shows where Return goes, however it was opened.
    if (top && Has(*top, &Component::FocusesAtOnce)) keyboardMode_ = true;
    if (keyboardMode_ && scene_) {
        Node* root = InputRoot();
        Node* back = nullptr;
        for (auto it = focusMemory_.rbegin(); it != focusMemory_.rend(); ++it)
            if (it->first.Get() == root) {
                back = it->second.Get();
                focusMemory_.erase(std::next(it).base());
                break;
            }
        if (back && IsFocusable(*back) && IsBelow(*back, *root)) {
            ShowFocusAt(back);
        } else {
            std::vector<Node*> all;
            CollectFocusable(*root, all);
            ShowFocusAt(DefaultFocus(all));
        }
    }
}

bool Engine::MoveFocus(Key k, bool backwards) {
    Node* root = InputRoot();
    if (!root) return false;
    std::vector<Node*> all;
    CollectFocusable(*root, all);
    keyboardMode_ = true;
    Node* cur = KeyboardFocus();
    if (cur && std::find(all.begin(), all.end(), cur) == all.end()) cur = nullptr;
    if (!cur) {
        // The first move shows where the focus is.
        if (Node* first = DefaultFocus(all)) {
            ShowFocusAt(first);
            return true;
        }
        return ScrollByKey(k);
    }
    Node* next = nullptr;
    if (k == Key::Tab) {
        // In the order the screen built its controls (a list scrolled away
        // keeps its place); Shift+Tab walks it the other way.
        auto it = std::find(all.begin(), all.end(), cur);
        if (backwards)
            next = it == all.begin() ? all.back() : *(it - 1);
        else
            next = (it + 1 == all.end()) ? all.front() : *(it + 1);
    } else {
        Vec2 dir = k == Key::Up     ? Vec2{0, 1}
                   : k == Key::Down ? Vec2{0, -1}
                   : k == Key::Left ? Vec2{-1, 0}
                                    : Vec2{1, 0};
        next = Nearest(all, cur, dir);
        // At the end of a list: the list scrolls on (a log with more rows).
        if (!next) {
            if (Component* s = ScrollerAbove(cur->Parent())) return s->ScrollKey(k);
            return false;
        }
    }
    if (next) ShowFocusAt(next);
    return next != nullptr;
}

// Page and arrow keys scroll the list under the mouse, else the one holding
// the focus, else the largest list of the top layer.
bool Engine::ScrollByKey(Key k) {
    Node* root = InputRoot();
    if (!root) return false;
    Component* s = nullptr;
    if (mouseSeen_) {
        Node* under = HitTest(mouse_);
        if (under && Reachable(*under)) s = ScrollerAbove(under);
    }
    if (!s)
        if (Node* f = KeyboardFocus()) s = ScrollerAbove(f->Parent());
    if (!s) {
        float area = 0;
        LargestScroller(*root, s, area);
    }
    return s && s->ScrollKey(k);
}

void Engine::KeyDown(Key k, bool repeat, bool shift) {
    TrackLayer();
    if (!repeat) {
        lastKey_ = k;
        lastKeyAt_ = unscaledTime_;
    }
    // A key held down from the screen before keeps repeating; it is not meant here.
    const bool fresh = unscaledTime_ - layerChangedAt_ < kLayerGrace;
    if (repeat && fresh) return;
    if (Component* f = TextFocus()) {
        if (repeat && k != Key::Backspace) return;
        if (!f->EditKey(k)) f->StopEditing();
        return;  // typing never triggers shortcuts
    }
    if (!scene_) return;
    // Held keys repeat only to move the focus and scroll; a held Return
    // never presses again and again.
    if (repeat && !NavigationKey(k) && !ScrollingKey(k)) return;
    Node* root = InputRoot();
    // Return presses the control the player moved the focus to.
    if (k == Key::Return)
        if (Node* f = KeyboardFocus(); f && IsFocusable(*f) && Reachable(*f)) {
            Activate(*f);
            return;
        }
    // Nor is the key that just dismissed a layer, pressed again in the same
    // rhythm: a player tapping Return through a story must not bet on the
    // table it uncovers. Other keys, the focus ring the player moved, and
    // backing out answer at once.
    if (k == liftKey_ && unscaledTime_ - liftedAt_ < kLayerGrace && !NavigationKey(k) &&
        k != Key::Escape && k != Key::Back)
        return;
    // A control bound to the key; the one drawn on top wins when several share it.
    Component* bound = nullptr;
    if (!repeat) {
        auto collect = [&](Key key) {
            if (root != &scene_->Root()) return CollectBound(*root, key, bound);
            for (Node* c : scene_->CanvasesInDrawOrder()) CollectBound(*c, key, bound);
        };
        collect(k);
        // A phone's back button (a controller's B) does what Escape does unless a screen bound it.
        if (!bound && k == Key::Back) collect(Key::Escape);
    }
    if (bound) {
        // A shortcut acts for itself: the focus ring goes, so a later Return
        // reaches the screen's own Return key again.
        if (!NavigationKey(k)) {
            ShowFocusAt(nullptr);
            keyboardMode_ = false;
        }
        bound->Activate();
        return;
    }
    if (NavigationKey(k)) {
        MoveFocus(k, shift && k == Key::Tab);
        return;
    }
    if (ScrollingKey(k)) {
        ScrollByKey(k);
        return;
    }
    if (k == Key::Escape || k == Key::Back) {
        if (root != &scene_->Root()) {
            for (const auto& c : root->Components())
                if (!c->IsRemoved() && c->Back()) return;
        } else {
            scene_->Back();
        }
    }
}

}  // namespace hellhand::platform
