#pragma once
// A button: click handlers run after the release handlers of a press, and
// only if the button is enabled at that moment. A key can be bound to it;
// the key clicks it only while the button is enabled and visible.
#include <functional>
#include <vector>

#include "platform/scene/Input.h"
#include "platform/widgets/Selectable.h"

namespace hellhand::platform {

class Button : public Selectable {
  public:
    std::vector<std::function<void()>> onClick;
    Button& OnClick(std::function<void()> fn) {
        onClick.push_back(std::move(fn));
        return *this;
    }
    Button& BindKey(Key key) {
        shortcuts.push_back(key);
        return *this;
    }
    std::vector<Key> shortcuts;
    // Runs the click handlers if the button is enabled (as a finished press would).
    void Click();

    void Activate() override { Click(); }
    bool BoundTo(Key key) const override;
};

}  // namespace hellhand::platform
