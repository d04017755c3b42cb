#pragma once
// The duel's press-and-hold panels. The dealer-cards button shows the
// dealer's cards while held; a consumable button shows its details after
// half a second (a long press is not a tap); a legendary effect icon shows
// its live details while held (InnerGame's per-frame step fills the panel).
//
// On a desktop a right click, or the mouse resting half a second over the
// element, opens the same panel beside the element, without dimming the
// table or covering it; it closes when the mouse leaves, or with Escape.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

namespace hellhand {

class InnerGame;

// Hover and right click, shared by the three handlers: `Peek` is asked to
// show or hide the element's panel.
class HoldPeek : public platform::Behaviour {
  public:
    static constexpr float kHoverSeconds = 0.5f;
    // Registers the hover and right-click handlers on the node (a PointerHandler).
    void OnAttached() override;
    void Update(float dt) override;
    void OnPointerDown() override;
    // Escape or Back over a panel opened by hover or right click closes it
    // (and not what lies under it). True when one was open.
    bool Dismiss();

  protected:
    virtual void Peek(bool show) = 0;
    bool peeking = false;  // the panel is open by hover or right click

  private:
    void OnHover(bool over);
    bool hovered_ = false;
    float hoverTime_ = 0;
};

class InnerGameOnHoldCards : public HoldPeek {
  public:
    InnerGameOnHoldCards() { receivesPointer = true; }
    InnerGame* game = nullptr;
    platform::NodeHandle enemyCardsPanel;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void ShowEnemyCardsPanel(bool active);

  protected:
    void Peek(bool show) override;
};

class InnerGameOnHoldCons : public HoldPeek {
  public:
    static constexpr float kFillStartSeconds = 0.25f;
    static constexpr float kPanelSeconds = 0.5f;

    InnerGameOnHoldCons() { receivesPointer = true; }
    InnerGame* game = nullptr;
    platform::NodeHandle consDetailsPanel;
    int consId = 0;
    bool mouseDown = false;
    float timeMouseDown = 0;
    platform::NodeHandle obj;
    platform::NodeHandle gameConsIconFill;
    bool buttonPassiveChanged = false;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void Update(float dt) override;
    void ShowConsDescPanel(bool active);

  protected:
    void Peek(bool show) override;

  private:
    void SetFill(float amount);
    bool restoreButton_ = false;  // after a long press: the button's state comes back next frame
};

class InnerGameOnHoldLegs : public HoldPeek {
  public:
    InnerGameOnHoldLegs() { receivesPointer = true; }
    InnerGame* game = nullptr;
    int descKind = 0;  // 1 left ring, 2 right ring, 3 bracelet, 4 necklace

    void OnPointerDown() override;
    void OnPointerUp() override;

  protected:
    void Peek(bool show) override;
};

}  // namespace hellhand
