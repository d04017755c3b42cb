#pragma once
// The dialog overlay's node tree: background, portrait holder, speech box
// and narrator panel with its animation. DialogMain finds them by name.
#include <memory>

#include "platform/animation/Animator.h"
#include "platform/scene/Node.h"

namespace hellhand {

// Fills the overlay's root (stretched over the canvas).
void BuildDialogScreenLayout(platform::Node& root);

// The narrator panel's animation: flags "Show" and "GelEnded", trigger
// "Interrupt". Shared by every overlay.
std::shared_ptr<const platform::AnimatorController> NarratorController();

}  // namespace hellhand
