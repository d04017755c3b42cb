#pragma once
// The nine charms, one per campaign floor. Every call builds a new item.
#include "items/Item.h"

namespace hellhand {

class CharmData {
  public:
    static constexpr int kCharmCount = 9;
    // A new charm at stage 0 for acts 1..9; any other act gives an item with
    // only the common values (no name, no lines, no description).
    static Item::Ptr GetCharm(int act);
};

}  // namespace hellhand
