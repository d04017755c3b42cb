#pragma once
// Controllers: objects attached to a node of a scene. Every live behaviour's
// Start runs once (before its first Update), then Update runs every frame and
// LateUpdate after the frame's animators, all in creation order, while the
// node is active in the hierarchy and the behaviour is enabled.
#include "platform/scene/Node.h"

namespace hellhand::platform {

class Behaviour : public Component {
  public:
    Behaviour();
    ~Behaviour() override;

    // The opening step.
    virtual void Start() {}
    // The per-frame step; dt is the frame's duration in (time-scaled) seconds.
    virtual void Update(float dt) { (void)dt; }
    // After the frame's animators and tasks: reads what their callbacks
    // raised this frame, so a step can follow an animation in the frame it
    // ends (in Update the signal is only seen a frame later).
    virtual void LateUpdate(float dt) { (void)dt; }

    // Pointer handlers for the node the behaviour sits on. Press and release
    // arrive whether or not the node's button is enabled; Hold arrives every
    // frame while the press lasts, with the frame time.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerHold(float dt) { (void)dt; }

    bool enabled = true;
    // Set true (e.g. in the constructor) to make the node a press target
    // even though it has no button.
    bool receivesPointer = false;

    bool Started() const { return started_; }

    bool TakesPress() const override { return receivesPointer; }
    void PressBegan() override {
        if (enabled) OnPointerDown();
    }
    void PressEnded() override {
        if (enabled) OnPointerUp();
    }
    void PressHeld(float dt) override {
        if (enabled) OnPointerHold(dt);
    }
    long long CreationOrder() const { return order_; }

  private:
    friend class Engine;
    bool started_ = false;
    long long order_ = 0;
};

}  // namespace hellhand::platform
