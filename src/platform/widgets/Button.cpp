#include "platform/widgets/Button.h"

#include <algorithm>

namespace hellhand::platform {

void Button::Click() {
    if (!interactable || IsRemoved()) return;
    // A handler may add handlers or free this button (by loading a scene at
    // the end of the frame, never at once), so run a copy.
    auto handlers = onClick;
    for (auto& fn : handlers)
        if (fn) fn();
}

bool Button::BoundTo(Key key) const {
    return interactable && !IsRemoved() &&
           std::find(shortcuts.begin(), shortcuts.end(), key) != shortcuts.end();
}

}  // namespace hellhand::platform
