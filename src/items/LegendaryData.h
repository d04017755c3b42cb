#pragma once
// The twelve legendaries. Every call builds a new item that the caller owns.
#include "items/Item.h"

namespace hellhand {

class LegendaryData {
  public:
    static int GetLegendaryCount();
    // A new locked legendary for ids 1..12; any other id gives an item with
    // only the common values (no name, no lines, empty description).
    static Item::Ptr GetLegendary(int id);
};

}  // namespace hellhand
