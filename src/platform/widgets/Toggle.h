#pragma once
// An on/off switch. A press flips it and notifies; SetIsOnWithoutNotify
// changes it silently (for screens restoring a state).
#include <functional>
#include <vector>

#include "platform/widgets/Selectable.h"

namespace hellhand::platform {

class Toggle : public Selectable {
  public:
    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies when the value changes
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    std::vector<std::function<void(bool)>> onValueChanged;
    Toggle& OnValueChanged(std::function<void(bool)> fn) {
        onValueChanged.push_back(std::move(fn));
        return *this;
    }
    Color onColor = Color::Hex(0xB3261E);
    Color offColor = Color::Hex(0x3A2A2A);
    // Engine: moves the "Track/Knob" children (made by ui::MakeToggle) to the state.
    void RefreshLook();

    void Activate() override {
        if (interactable) SetIsOn(!IsOn());
    }
    void WidgetStep(float) override { RefreshLook(); }

  private:
    bool isOn_ = false;
};

}  // namespace hellhand::platform
