#pragma once
// A scroll view: child "Viewport" clips, its child "Content" (or, without one,
// its first child) moves. Drag
// (mouse or touch) and the wheel scroll it; it glides on after a drag and
// stops at the edges. Content taller/wider than the viewport scrolls.
#include "platform/scene/Node.h"

namespace hellhand::platform {

class ScrollView : public Component {
  public:
    bool vertical = true;
    bool horizontal = false;
    float wheelStep = 120;            // canvas units per wheel step
    float decelerationRate = 0.135f;  // velocity kept after one second
    float dragThreshold = 12;         // canvas units before a press becomes a drag

    Node* Viewport() const;
    Node* Content() const;
    // 1 = top, 0 = bottom (like the usual scroll bars); 0 when nothing scrolls.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float HorizontalNormalizedPosition() const;  // 0 = left
    void SetHorizontalNormalizedPosition(float v);
    void StopMovement() { velocity = {0, 0}; }
    void ScrollToTop();  // and stops movement
    Vec2 velocity;

    // Engine.
    void BeginDrag(Vec2 p);
    void Drag(Vec2 p, float dt);
    void EndDrag();
    void Wheel(Vec2 steps);
    void Step(float dt);
    bool Dragging() const { return dragging_; }
    // Moves the "Scrollbar/Handle" children (made by ui::MakeScrollView) to
    // the position; the bar hides while nothing scrolls.
    void RefreshScrollbar();
    bool Moving() const;

    bool Scrolls() const override { return true; }
    float DragThreshold() const override { return dragThreshold; }
    void DragBegan(Vec2 p) override { BeginDrag(p); }
    void Dragged(Vec2 p, float dt) override { Drag(p, dt); }
    void DragEnded() override { EndDrag(); }
    void Wheeled(Vec2 steps) override { Wheel(steps); }
    void StopGlide() override { StopMovement(); }
    void WidgetStep(float dt) override { Step(dt); }
    bool MovesOnItsOwn() const override { return Moving(); }
    void Reveal(const Node& child) override;
    bool ScrollKey(Key key) override;

  private:
    void Clamp();
    Vec2 last_;
    bool dragging_ = false;
};

// Marks a node whose descendants are clipped to its rectangle.
class RectMask : public Component {
  public:
    bool ClipsChildren() const override { return true; }
};

}  // namespace hellhand::platform
