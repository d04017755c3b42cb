#pragma once
// Whether a drop still finds room: a run keeps a ring, necklace or bracelet
// only while the inventory list of its type holds fewer than
// Item::kLootListLimit (charms never come through loot). The campaign and
// dungeon screens warn before a run while any list is full.
#include "items/Item.h"

namespace hellhand {

class CharacterInventory;

struct LootRoom {
    static bool HasRoomFor(const CharacterInventory& inventory, Item::ItemType type);
    // Some loot list is full: drops of its type would be discarded.
    static bool AnyListFull(const CharacterInventory& inventory);
};

}  // namespace hellhand
