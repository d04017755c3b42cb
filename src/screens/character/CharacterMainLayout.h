#pragma once
// The character screen's node tree (1080 x 1920 portrait), top to bottom:
// the control bar with the way back, the five slots, the stat list beside
// the inventory grid, and the two item panels side by side; the crafting
// panel covers the upper part while it is open (the item panel in use stays
// pressable below it), and the press-and-hold preview lies over everything.
// CharacterMain finds these nodes by name.
#include <functional>

#include "platform/scene/Node.h"
#include "platform/widgets/Button.h"

namespace hellhand {

// Sizes the controller needs to place and scroll what it creates.
namespace character_layout {
inline constexpr float kTile = 164;  // inventory grid cell
inline constexpr float kTileGap = 18;
inline constexpr int kGridColumns = 3;
inline constexpr float kGridPadding = 12;
inline constexpr float kStatRowHeight = 32;
inline constexpr float kRangeRowHeight = 50;
inline constexpr float kCompareRowHeight = 42;
// An item panel beside the other, and one alone over the whole width.
inline constexpr float kPanelWidth = 517, kWidePanelWidth = 1044;
}  // namespace character_layout

void BuildCharacterMenuLayout(platform::Node& canvas);

// A key of the screen's own ("KeyNav"): bound only while `when` says the
// screen answers it (the grid's moves while the focus is in the grid), else
// the key goes on to the engine's focus.
class ScreenKey : public platform::Button {
  public:
    std::function<bool()> when;
    bool BoundTo(platform::Key key) const override {
        return platform::Button::BoundTo(key) && (!when || when());
    }
};

// The node holding the item panels and the crafting bench: a modal layer
// while the bench shows (the bench and the item it works on take the keys,
// taps and focus; the grid and the slots it covers do not).
class BenchLayer : public platform::Component {
  public:
    platform::NodeHandle bench;
    bool IsModalLayer() const override {
        const platform::Node* b = bench.Get();
        return b && b->ActiveInHierarchy();
    }
    bool Back() override;  // closes the bench, as its close control does
};

// One inventory tile: a framed square (a button) with the picture in "ItemImg".
platform::Node& BuildInventoryTile(platform::Node& parent, const std::string& name);

}  // namespace hellhand
