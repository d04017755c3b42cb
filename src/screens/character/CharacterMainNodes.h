#pragma once
// Node helpers and colours shared by the character screen's two source files
// (the screen and its crafting bench). Every helper accepts a missing node.
#include "platform/scene/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"

namespace hellhand::character_nodes {

// A stat that would drop, and a price the purse cannot pay.
inline constexpr platform::Color kWorse = platform::Color::Hex(0xF05A4A);
// The frame of the chosen slot, tile or stat button.
inline constexpr platform::Color kFocusEdge = platform::Color::Hex(0xF3D27E);

inline void SetActive(platform::Node* n, bool on) {
    if (n) n->SetActive(on);
}

inline void SetInteractable(platform::Node* n, bool on) {
    if (auto* b = n ? n->GetComponent<platform::Button>() : nullptr) b->interactable = on;
}

inline void DestroyChildren(platform::Node* n) {
    if (!n) return;
    for (int i = 0; i < n->ChildCount(); ++i) platform::Destroy(n->Child(i));
}

}  // namespace hellhand::character_nodes
