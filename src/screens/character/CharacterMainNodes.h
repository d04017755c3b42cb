#pragma once
// Colours shared by the character screen's two source files (the screen and
// its crafting bench).
#include "platform/geometry/Math.h"

namespace hellhand::character_nodes {

// A stat that would drop, and a price the purse cannot pay.
inline constexpr platform::Color kWorse = platform::Color::Hex(0xF05A4A);
// The frame of the chosen slot, tile or stat button.
inline constexpr platform::Color kFocusEdge = platform::Color::Hex(0xF3D27E);

}  // namespace hellhand::character_nodes
