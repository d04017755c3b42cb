#pragma once
// What the frame loop's animator phase steps: a component that moves what its
// node shows by time (platform/animation's Animator). The loop knows it only
// by this face, so the scene tree needs nothing from the animation code.
#include "platform/scene/Component.h"

namespace hellhand::platform {

class Animated : public Component {
  public:
    // Off: it does not step and moves nothing.
    bool enabled = true;

    // One step of the animator phase.
    virtual void Step(float dt) = 0;
    // True while what it moves still changes what is drawn.
    virtual bool IsAnimating() const = 0;
    // True while it only loops (an idle bob or glow), which draws at a lower rate.
    virtual bool Looping() const = 0;

    long long CreationOrder() const { return order_; }

  private:
    long long order_ = 0;
    friend class Engine;
};

}  // namespace hellhand::platform
