#pragma once
// The five slots as the character screen names them: the slot's control
// name, the item type it takes, the inventory list it draws from and its
// empty-slot picture ("Items/EmptyItems").
#include <array>
#include <optional>
#include <string_view>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"

namespace hellhand {

struct EquipmentSlotInfo {
    const char* name;  // "leftRing", ...
    CharacterEquipment::Slot slot;
    Item::ItemType itemType;
    int emptyPicture;
};

class EquipmentSlots {
  public:
    // In the order the screen shows them.
    static const std::array<EquipmentSlotInfo, 5>& All();
    static std::optional<EquipmentSlotInfo> ByName(std::string_view slotName);
    static const EquipmentSlotInfo& Of(CharacterEquipment::Slot slot);
    // The inventory list an item goes back to: that of its own type, or, for
    // an item of an unknown type (bad stored data), that of the slot it came
    // from, so it is never dropped.
    static Item::ItemType HomeListOf(const Item& item, CharacterEquipment::Slot cameFrom);
};

}  // namespace hellhand
