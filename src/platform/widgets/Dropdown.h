#pragma once
// A drop-down list of text options. A press opens the list (a "Dropdown
// List" node on the top canvas with one button per option, named
// "Item <index>: <label>", and a full-screen "Blocker" that closes it);
// picking an option sets the value and notifies. The node's child "Label"
// (a Text) shows the chosen option.
#include <functional>
#include <string>
#include <vector>

#include "platform/widgets/Selectable.h"

namespace hellhand::platform {

class Dropdown : public Selectable {
  public:
    std::vector<std::string> options;
    void AddOption(std::string label) { options.push_back(std::move(label)); }
    void ClearOptions() {
        options.clear();
        value_ = 0;
    }
    int Value() const { return value_; }
    // Clamped into range; notifies when the value changes.
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    std::string SelectedText() const;
    std::vector<std::function<void(int)>> onValueChanged;
    Dropdown& OnValueChanged(std::function<void(int)> fn) {
        onValueChanged.push_back(std::move(fn));
        return *this;
    }

    bool IsOpen() const { return static_cast<bool>(layer_); }
    void Open();
    void Close();
    // Engine: keeps the "Label" child in step with the value.
    void RefreshLabel();

    void Activate() override;

    void WidgetStep(float) override { RefreshLabel(); }

  private:
    int value_ = 0;
    NodeHandle layer_;  // the open list's layer: its blocker and the list
};

}  // namespace hellhand::platform
