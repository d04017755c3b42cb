#pragma once
// Press, release and hold handlers of a node (a node with one is a press
// target). They run whether or not the node's button is enabled.
#include <functional>
#include <vector>

#include "platform/scene/Node.h"

namespace hellhand::platform {

class PointerHandler : public Component {
  public:
    std::vector<std::function<void()>> onDown;
    std::vector<std::function<void()>> onUp;
    std::vector<std::function<void(float dt)>> onHold;  // every frame while pressed
    // Desktop only: a right click on the node, and the mouse coming over it
    // (true) or leaving it (false). A touch never hovers.
    std::vector<std::function<void()>> onSecondary;
    std::vector<std::function<void(bool over)>> onHover;
    PointerHandler& OnDown(std::function<void()> fn) {
        onDown.push_back(std::move(fn));
        return *this;
    }
    PointerHandler& OnUp(std::function<void()> fn) {
        onUp.push_back(std::move(fn));
        return *this;
    }
    PointerHandler& OnHold(std::function<void(float)> fn) {
        onHold.push_back(std::move(fn));
        return *this;
    }
    PointerHandler& OnSecondary(std::function<void()> fn) {
        onSecondary.push_back(std::move(fn));
        return *this;
    }
    PointerHandler& OnHover(std::function<void(bool)> fn) {
        onHover.push_back(std::move(fn));
        return *this;
    }

    bool TakesPress() const override { return true; }
    // Copies: a handler may add handlers.
    void PressBegan() override {
        auto fns = onDown;
        for (auto& fn : fns)
            if (fn) fn();
    }
    void PressEnded() override {
        auto fns = onUp;
        for (auto& fn : fns)
            if (fn) fn();
    }
    void PressHeld(float dt) override {
        auto fns = onHold;
        for (auto& fn : fns)
            if (fn) fn(dt);
    }
    void SecondaryClick() override {
        auto fns = onSecondary;
        for (auto& fn : fns)
            if (fn) fn();
    }
    void ShowHovered(bool over) override {
        auto fns = onHover;
        for (auto& fn : fns)
            if (fn) fn(over);
    }
};

}  // namespace hellhand::platform
