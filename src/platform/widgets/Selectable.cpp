/*
 * Picks the tint for a control's state: disabled beats pressed, pressed beats hovered.
 */
#include "platform/widgets/Selectable.h"

namespace hellhand::platform {

Color Selectable::CurrentTint() const {
    if (!interactable) return disabledTint;
    if (pressed) return pressedTint;
    if (hovered) return hoverTint;
    return normalTint;
}

}  // namespace hellhand::platform
