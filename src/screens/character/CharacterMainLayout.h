#pragma once
// The character screen's node tree (1080 x 1920 portrait), top to bottom:
// the control bar with the way back, the five slots, the stat list beside
// the inventory grid, and the two item panels side by side; the crafting
// panel covers the upper part while it is open (the item panel in use stays
// pressable below it), and the press-and-hold preview lies over everything.
// CharacterMain finds these nodes by name.
#include "platform/scene/Node.h"

namespace hellhand {

// Sizes the controller needs to place and scroll what it creates.
namespace character_layout {
inline constexpr float kTile = 164;          // inventory grid cell
inline constexpr float kTileGap = 18;
inline constexpr int kGridColumns = 3;
inline constexpr float kGridPadding = 12;
inline constexpr float kStatRowHeight = 32;
inline constexpr float kRangeRowHeight = 50;
inline constexpr float kCompareRowHeight = 42;
}  // namespace character_layout

void BuildCharacterMenuLayout(platform::Node& canvas);

// One inventory tile: a framed square (a button) with the picture in "ItemImg".
platform::Node& BuildInventoryTile(platform::Node& parent, const std::string& name);

}  // namespace hellhand
