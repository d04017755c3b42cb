#pragma once
// Base of the controls a player can press (Button, Toggle, Dropdown,
// InputField): the enabled state and the look of its states. The control
// tints the node's Image (its target graphic) by state.
#include "platform/geometry/Math.h"
#include "platform/scene/Node.h"

namespace hellhand::platform {

class Selectable : public Component {
  public:
    bool interactable = true;
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }

    // Multiplied into the target graphic's colour by state.
    Color normalTint = Color::White();
    Color hoverTint{1.08f, 1.05f, 1.0f, 1};
    Color pressedTint{0.78f, 0.74f, 0.72f, 1};
    Color disabledTint{0.5f, 0.47f, 0.47f, 0.6f};

    // Arrow keys and Tab may focus it while it is enabled (false: never).
    bool navigable = true;
    // Takes the keyboard focus first when its layer opens.
    bool focusFirst = false;

    // Engine: pointer and focus state for the look.
    bool pressed = false;
    bool hovered = false;
    bool focused = false;
    Color CurrentTint() const;

    bool TakesPress() const override { return true; }
    bool Focusable() const override { return interactable && navigable; }
    void ShowPressed(bool on) override { pressed = on; }
    void ShowHovered(bool on) override { hovered = on; }
    void ShowFocused(bool on) override { focused = on; }
    bool FocusFirst() const override { return focusFirst; }
};

}  // namespace hellhand::platform
