/*
 * Maps the five equipment slots to their control names, item types and empty pictures through one
 * constant table. Lookups scan that table by name or by slot, and HomeListOf uses it to find a
 * list for an item whose own type is unusable.
 */
#include "items/EquipmentSlots.h"

namespace hellhand {

namespace {

using S = CharacterEquipment::Slot;
using T = Item::ItemType;

constexpr std::array<EquipmentSlotInfo, 5> kSlots = {{
    {"leftRing", S::LeftRing, T::Ring, 0},
    {"rightRing", S::RightRing, T::Ring, 0},
    {"necklace", S::Necklace, T::Necklace, 2},
    {"bracelet", S::Bracelet, T::Bracelet, 3},
    {"charm", S::Charm, T::Charm, 1},
}};

}  // namespace

const std::array<EquipmentSlotInfo, 5>& EquipmentSlots::All() {
    return kSlots;
}

std::optional<EquipmentSlotInfo> EquipmentSlots::ByName(std::string_view slotName) {
    for (const auto& s : kSlots)
        if (slotName == s.name) return s;
    return std::nullopt;
}

const EquipmentSlotInfo& EquipmentSlots::Of(CharacterEquipment::Slot slot) {
    for (const auto& s : kSlots)
        if (s.slot == slot) return s;
    // A slot value outside the table falls back to the left ring, so the returned reference is
    // always valid.
    return kSlots[0];
}

Item::ItemType EquipmentSlots::HomeListOf(const Item& item, CharacterEquipment::Slot cameFrom) {
    return Item::KnownType(item.type) ? item.type : Of(cameFrom).itemType;
}

}  // namespace hellhand
