#pragma once
// A modal layer: a node that covers the screen (an overlay, a confirmation
// panel, a drop-down's list). While it shows, keys, pointer events and the
// keyboard focus reach only it and what is below it in the tree; the
// topmost visible layer wins. Nothing else changes: it draws as before.
//
//   panel.AddComponent<ModalLayer>().OnBack([this] { CloseSettingsPanel(); });
//
// Escape, the phone's Back and a controller's B go first to a control in the
// layer bound to the key (BindKey), then to OnBack. For the screen itself
// (no layer open) the scene's back hook does the same: Scene::OnBack.
//
// A question (`asks = true`) opens with the focus ring on its default
// control, the one marked focusFirst (its safe answer), even when a tap
// opened it: Return then gives that answer.
#include <functional>
#include <utility>

#include "platform/scene/Component.h"

namespace hellhand::platform {

class ModalLayer : public Component {
  public:
    std::function<void()> onBack;
    ModalLayer& OnBack(std::function<void()> fn) {
        onBack = std::move(fn);
        return *this;
    }

    bool asks = false;
    ModalLayer& Asks() {
        asks = true;
        return *this;
    }

    bool IsModalLayer() const override { return true; }
    bool FocusesAtOnce() const override { return asks; }
    bool Back() override {
        if (!onBack) return false;
        auto fn = onBack;  // it may remove this layer
        fn();
        return true;
    }
};

}  // namespace hellhand::platform
