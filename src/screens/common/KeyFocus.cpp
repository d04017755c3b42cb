/*
 * Moves an existing keyboard focus to a given control; null leaves it alone.
 */
#include "screens/common/KeyFocus.h"

#include "platform/scene/Engine.h"

namespace hellhand {

void FocusStartControl(platform::Node* startOn) {
    auto& engine = platform::Engine::Get();
    if (startOn && engine.KeyboardFocus()) engine.SetKeyboardFocus(startOn);
}

}  // namespace hellhand
