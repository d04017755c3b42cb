/*
 * Compares one inventory list's length with the loot limit; AnyListFull repeats the test for the
 * three loot types.
 */
#include "world/LootRoom.h"

#include "items/CharacterInventory.h"

namespace hellhand {

bool LootRoom::HasRoomFor(const CharacterInventory& inventory, Item::ItemType type) {
    if (type == Item::ItemType::Charm) return false;
    const std::vector<Item::Ptr>* list = inventory.ListOf(type);
    // A list exactly at the limit is full, and a type without a list has no room.
    return list && list->size() < static_cast<size_t>(Item::kLootListLimit);
}

bool LootRoom::AnyListFull(const CharacterInventory& inventory) {
    for (Item::ItemType t :
         {Item::ItemType::Ring, Item::ItemType::Necklace, Item::ItemType::Bracelet})
        if (!HasRoomFor(inventory, t)) return true;
    return false;
}

}  // namespace hellhand
