#pragma once
// A look over the equipment and the inventory before the character screen
// shows them. Stored saves may come from an imported copy: items of an
// unknown type or tier, items filed under another type's list, charm or
// legendary stages outside their arrays, the same item in two places. The
// screen must open on all of that, say what it found and lose nothing.
//
// What is repaired (nothing is ever dropped):
//  - an item of a known type filed in another type's list moves to the end
//    of its own list;
//  - one object held in two places (only code can do that, never a parsed
//    text) is split: the later place gets its own copy, so moving one never
//    moves the other.
// Everything else is only reported: unknown types stay in the list they are
// in (the screen shows them but offers no action on them), equal copies in two
// places stay both, stages outside the arrays read their entries as 0.
#include <string>
#include <vector>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"

namespace hellhand {

struct StoreAuditResult {
    std::vector<std::string> problems;  // one line each, already logged as errors
    bool inventoryChanged = false;      // the caller writes the inventory
};

class StoreAudit {
  public:
    static StoreAuditResult Check(CharacterEquipment& equipment, CharacterInventory& inventory);
};

}  // namespace hellhand
