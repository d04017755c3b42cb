#pragma once
// The keyboard focus on a screen that just opened.
#include "platform/scene/Node.h"

namespace hellhand {

// The engine places the focus ring of a screen or overlay that just opened
// before its controller has started, while the controls the controller
// enables or builds are not there yet. A controller calls this at the end of
// its Start: when a ring shows, it moves to `startOn`, the control the
// screen starts on (nothing happens without a ring: the first arrow shows it).
void FocusStartControl(platform::Node* startOn);

}  // namespace hellhand
