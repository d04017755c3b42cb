#pragma once
// Components: what is attached to a node (widgets, animators, controllers).
// The engine reaches a component only through the hooks below; each widget
// overrides the ones it handles, so input, focus and layout never ask a
// component what type it is.
#include <string_view>

#include "platform/geometry/Math.h"
#include "platform/scene/Keys.h"
#include "platform/scene/Orientation.h"

namespace hellhand::platform {

class Node;

class Component {
  public:
    bool IsRemoved() const { return removed_; }
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node& GetNode() const { return *node_; }
    // Called once right after the component is attached.
    virtual void OnAttached() {}
    // Called when the node is being destroyed (before the component is freed).
    virtual void OnDestroy() {}

    // ---- frame and layout ----
    // After the frame's steps, tasks and animators, children before parents:
    // a widget keeps its children in step with its value (labels, knobs, a
    // caret) or moves on its own (a scroll glide). dt is scaled time.
    virtual void WidgetStep(float dt) { (void)dt; }
    // The layout pass, children before parents (layout groups).
    virtual void ApplyLayout() {}
    // The scene was laid out for the other orientation (the window turned):
    // a component places again what it made or moved itself. Runs after the
    // layout's own arrangement, for every component of the scene in tree order.
    virtual void OnArrange(Orientation o) { (void)o; }
    // True while it moves on its own (a glide): the window keeps drawing.
    virtual bool MovesOnItsOwn() const { return false; }

    // ---- drawing ----
    // An animation's tint track reached its node: true when it tints what it
    // draws (the first component that does takes the colour).
    virtual bool AnimateTint(Color c) {
        (void)c;
        return false;
    }

    // ---- pointer ----
    // A press target takes presses (controls, pointer handlers); a hit
    // target stops the hit test (drawn widgets that catch the pointer).
    virtual bool TakesPress() const { return false; }
    virtual bool CatchesPointer() const { return TakesPress(); }
    // Hit tests and drawing stop at its node's rectangle for what is below.
    virtual bool ClipsChildren() const { return false; }
    // A press on the node began, ended (also when cancelled), or lasts.
    virtual void PressBegan() {}
    virtual void PressEnded() {}
    virtual void PressHeld(float dt) { (void)dt; }
    // A finished press on the node, or Return on its keyboard focus.
    virtual void Activate() {}
    // A right click on the node (desktop): it asks, it presses nothing.
    virtual void SecondaryClick() {}
    // The pointer's state: pressed down, the mouse over it (or leaving it),
    // the keyboard focus on it.
    virtual void ShowPressed(bool on) { (void)on; }
    virtual void ShowHovered(bool on) { (void)on; }
    virtual void ShowFocused(bool on) { (void)on; }

    // ---- keys and focus ----
    // Arrow keys and Tab may move the keyboard focus to it.
    virtual bool Focusable() const { return false; }
    // Whether the key is bound to it and it would act on it now.
    virtual bool BoundTo(Key key) const {
        (void)key;
        return false;
    }
    // Takes the keyboard focus first when its layer opens (else the control
    // bound to Return, else the first in reading order).
    virtual bool FocusFirst() const { return false; }

    // ---- layers (see ModalLayer.h) ----
    // Its node is a modal layer: while it shows, input reaches only it.
    virtual bool IsModalLayer() const { return false; }
    // A layer that asks a question: when it opens, the focus ring shows at
    // once on its default control (the safe answer), however it was opened,
    // so Return answers it.
    virtual bool FocusesAtOnce() const { return false; }
    // Escape, Back or a controller's B reached its layer with nothing bound
    // to them: true when it did something.
    virtual bool Back() { return false; }

    // ---- text editing (the focused text field) ----
    virtual bool Editing() const { return false; }
    virtual void TextTyped(std::string_view utf8) { (void)utf8; }
    // A key while editing: false lets the key end the edit.
    virtual bool EditKey(Key key) {
        (void)key;
        return false;
    }
    virtual void StopEditing() {}

    // ---- scrolling (a scroll view below which drags and the wheel scroll) ----
    virtual bool Scrolls() const { return false; }
    virtual float DragThreshold() const { return 12; }
    virtual void DragBegan(Vec2 p) { (void)p; }
    virtual void Dragged(Vec2 p, float dt) {
        (void)p;
        (void)dt;
    }
    virtual void DragEnded() {}
    virtual void Wheeled(Vec2 steps) { (void)steps; }
    virtual void StopGlide() {}
    // Scrolls so that the node (below its content) shows.
    virtual void Reveal(const Node& child) { (void)child; }
    // Page Up/Down, Home/End, and an arrow when the focus cannot move further:
    // true when it scrolled (or could have: it is at that end already).
    virtual bool ScrollKey(Key key) {
        (void)key;
        return false;
    }

  private:
    friend class Node;
    Node* node_ = nullptr;
    bool removed_ = false;
};

}  // namespace hellhand::platform
