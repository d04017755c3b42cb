/*
 * Scrolls by moving the content node: its anchoredPosition is the scroll state, with y from 0
 * (top) to the range and x from minus the range to 0 (left). Drags, wheel steps, keys and Reveal
 * change that position and then call Clamp, which holds it to those limits. A drag also builds up
 * velocity, which Step uses to glide once the drag has ended. The range is measured anew on each
 * use, so size changes in the viewport or content count at once.
 */
#include "platform/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace hellhand::platform {

Node* ScrollView::Viewport() const {
    return GetNode().FindChild("Viewport");
}

Node* ScrollView::Content() const {
    Node* vp = Viewport();
    if (!vp) return nullptr;
    // Screens may name their list after what it holds ("Viewport/EnemiesPanel").
    if (Node* c = vp->FindChild("Content")) return c;
    return vp->ChildCount() > 0 ? vp->Child(0) : nullptr;
}

namespace {
// How far the content can move: along y (down from the top) and x (left).
Vec2 Range(const ScrollView& sv) {
    Node* vp = sv.Viewport();
    Node* c = sv.Content();
    if (!vp || !c) return {0, 0};
    Vec2 vs = vp->Size(), cs = c->Size();
    // Content 1000 tall in a viewport of 600 can move 400; content that fits gives 0, not a
    // negative range.
    return {std::max(0.f, cs.x - vs.x), std::max(0.f, cs.y - vs.y)};
}
}  // namespace

float ScrollView::VerticalNormalizedPosition() const {
    Node* c = Content();
    Vec2 r = Range(*this);
    // With no content or nothing to scroll the view counts as being at the top. Otherwise an
    // offset of 100 in a range of 400 gives 1 - 0.25 = 0.75.
    if (!c || r.y <= 0) return 1;
    return 1 - std::clamp(c->rect.anchoredPosition.y / r.y, 0.f, 1.f);
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
    Node* c = Content();
    if (!c) return;
    v = std::clamp(v, 0.f, 1.f);
    // Inverse of the getter: 0.75 with a range of 400 gives an offset of 100. Velocity is left
    // alone, so a running glide carries on from here.
    c->rect.anchoredPosition.y = (1 - v) * Range(*this).y;
}

float ScrollView::HorizontalNormalizedPosition() const {
    Node* c = Content();
    Vec2 r = Range(*this);
    if (!c || r.x <= 0) return 0;
    return std::clamp(-c->rect.anchoredPosition.x / r.x, 0.f, 1.f);
}

void ScrollView::SetHorizontalNormalizedPosition(float v) {
    Node* c = Content();
    if (!c) return;
    v = std::clamp(v, 0.f, 1.f);
    c->rect.anchoredPosition.x = -v * Range(*this).x;
}

void ScrollView::ScrollToTop() {
    StopMovement();
    if (Node* c = Content()) {
        c->rect.anchoredPosition.y = 0;
        c->rect.anchoredPosition.x = 0;
    }
}

void ScrollView::Clamp() {
    Node* c = Content();
    if (!c) return;
    Vec2 r = Range(*this);
    auto& p = c->rect.anchoredPosition;
    float ny = std::clamp(p.y, 0.f, r.y);
    float nx = std::clamp(p.x, -r.x, 0.f);
    // Compares with the old position before it is overwritten: only the axis that hit an edge
    // loses its velocity, the other glides on.
    if (ny != p.y) velocity.y = 0;
    if (nx != p.x) velocity.x = 0;
    p = {nx, ny};
}

void ScrollView::BeginDrag(Vec2 p) {
    dragging_ = true;
    last_ = p;
    velocity = {0, 0};
}

void ScrollView::Drag(Vec2 p, float dt) {
    Node* c = Content();
    if (!c || !dragging_) return;
    Vec2 d = p - last_;
    last_ = p;
    // A locked axis is removed from the delta before use, so it gains neither movement nor
    // velocity.
    if (!vertical) d.y = 0;
    if (!horizontal) d.x = 0;
    c->rect.anchoredPosition = c->rect.anchoredPosition + d;
    Clamp();
    // Averages the old velocity with this frame's speed, which smooths out jitter: from rest, 10
    // units in 0.02 s is 500 per second and stores 250. A zero dt would divide by zero.
    if (dt > 0) velocity = Lerp(velocity, d * (1 / dt), 0.5f);
}

void ScrollView::EndDrag() {
    // Velocity is kept on purpose; Step turns it into the glide.
    dragging_ = false;
}

void ScrollView::Wheel(Vec2 steps) {
    Node* c = Content();
    if (!c) return;
    StopMovement();
    // A view that scrolls only sideways takes the ordinary vertical wheel for its x axis. When
    // both axes are on, steps.x moves x separately.
    if (vertical)
        c->rect.anchoredPosition.y -= steps.y * wheelStep;
    else if (horizontal)
        c->rect.anchoredPosition.x += steps.y * wheelStep;
    if (horizontal && vertical) c->rect.anchoredPosition.x -= steps.x * wheelStep;
    Clamp();
}

void ScrollView::Step(float dt) {
    RefreshScrollbar();
    if (dragging_) return;
    Node* c = Content();
    if (!c) return;
    if (Moving() && dt > 0) {
        c->rect.anchoredPosition = c->rect.anchoredPosition + velocity * dt;
        // Raising the rate to dt makes the slowdown independent of frame rate: two steps of 0.5 s
        // keep as much as one step of 1 s.
        float keep = std::pow(decelerationRate, dt);
        velocity = velocity * keep;
        // The decay alone would only approach zero, so a slow glide is cut off and Moving() turns
        // false.
        if (std::hypot(velocity.x, velocity.y) < 5) velocity = {0, 0};
    }
    Clamp();
}

void ScrollView::RefreshScrollbar() {
    Node* bar = GetNode().FindChild("Scrollbar");
    Node* handle = bar ? bar->FindChild("Handle") : nullptr;
    Node* vp = Viewport();
    Node* c = Content();
    // A handle is found only through the bar, so this test covers a missing bar too.
    if (!handle || !vp || !c) return;
    float view = vertical ? vp->Height() : vp->Width();
    float full = vertical ? c->Height() : c->Width();
    bool scrolls = full > view + 0.5f;
    bar->SetActive(scrolls);
    if (!scrolls) return;
    float track = vertical ? bar->Height() : bar->Width();
    // The handle takes the visible share of the track: view 600 of 1200 on a track of 600 gives
    // 300, but never less than 40.
    float len = std::max(40.f, track * view / full);
    // 0 at the start of the list, 1 at its end. The handle travels over track - len, so it stays
    // inside the track.
    float pos = vertical ? 1 - VerticalNormalizedPosition() : HorizontalNormalizedPosition();
    if (vertical) {
        handle->SetAnchor(Anchor::StretchTop).SetSize(0, len).SetPosition(0, -(track - len) * pos);
    } else {
        handle->SetAnchor(Anchor::StretchLeft).SetSize(len, 0).SetPosition((track - len) * pos, 0);
    }
}

void ScrollView::Reveal(const Node& child) {
    Node* vp = Viewport();
    Node* c = Content();
    if (!vp || !c) return;
    Rect v = vp->WorldBounds(), b = child.WorldBounds();
    auto& p = c->rect.anchoredPosition;
    // Content moves up (y grows) to show what is below, left (x shrinks) for the right.
    if (vertical) {
        // The top edge is tested first, so a child that sticks out at both ends is aligned by its
        // top.
        if (b.y + b.h > v.y + v.h)
            p.y -= (b.y + b.h) - (v.y + v.h);
        else if (b.y < v.y)
            p.y += v.y - b.y;
    }
    if (horizontal) {
        if (b.x + b.w > v.x + v.w)
            p.x -= (b.x + b.w) - (v.x + v.w);
        else if (b.x < v.x)
            p.x += v.x - b.x;
    }
    StopMovement();
    Clamp();
}

bool ScrollView::ScrollKey(Key key) {
    Node* vp = Viewport();
    Node* c = Content();
    if (!vp || !c) return false;
    const Vec2 r = Range(*this);
    if ((vertical ? r.y : r.x) <= 0) return false;  // nothing to scroll
    // A page is nine tenths of the view, which leaves some of the old content visible: 540 for a
    // view of 600. It is at least one wheel step.
    const float page = std::max(wheelStep, (vertical ? vp->Height() : vp->Width()) * 0.9f);
    auto& p = c->rect.anchoredPosition;
    // A reference into the content's position, so the cases below scroll directly. They may
    // overshoot; the Clamp after the switch pulls the result back.
    float& along = vertical ? p.y : p.x;
    // Along the list: forward is down (y grows) or right (x shrinks).
    const float sign = vertical ? 1.f : -1.f;
    const float end = vertical ? r.y : -r.x;
    switch (key) {
        case Key::PageDown:
            along += sign * page;
            break;
        case Key::PageUp:
            along -= sign * page;
            break;
        case Key::Home:
            along = 0;
            break;
        case Key::End:
            along = end;
            break;
        case Key::Down:
            // Arrows across the scrolling axis are declined, and returning false tells the caller
            // that the key was not used.
            if (!vertical) return false;
            along += wheelStep;
            break;
        case Key::Up:
            if (!vertical) return false;
            along -= wheelStep;
            break;
        case Key::Right:
            if (vertical) return false;
            along -= wheelStep;
            break;
        case Key::Left:
            if (vertical) return false;
            along += wheelStep;
            break;
        default:
            return false;
    }
    // Without this a glide still running would carry the view away from where the key put it.
    StopMovement();
    Clamp();
    return true;
}

bool ScrollView::Moving() const {
    return velocity.x != 0 || velocity.y != 0;
}

}  // namespace hellhand::platform
