#include "platform/widgets/Button.h"

namespace hellhand::platform {

void Button::Click() {
    if (!interactable || IsRemoved()) return;
    // A handler may add handlers or free this button (by loading a scene at
    // the end of the frame, never at once), so run a copy.
    auto handlers = onClick;
    for (auto& fn : handlers)
        if (fn) fn();
}

}  // namespace hellhand::platform
