/*
 * Reads, changes and stores the worn items. Both SlotField forms turn a slot into its member, and
 * the other slot methods go through them; each change is followed at once by a write to the store.
 */
#include "items/CharacterEquipment.h"

#include <string>
#include <utility>

#include "platform/services/Preferences.h"

namespace hellhand {

CharacterEquipment::Ptr CharacterEquipment::GetSave() {
    const bool stored = !platform::Preferences().GetString(kKey, "").empty();
    Ptr save = SaveKind<CharacterEquipment>::GetSave();
    // With nothing stored, the common read's result goes back untouched, nameless items included.
    if (!stored || !save) return save;
    for (Item::Ptr* slot :
         {&save->leftRing, &save->rightRing, &save->necklace, &save->bracelet, &save->charm}) {
        if (*slot && (*slot)->name.empty()) slot->reset();
    }
    return save;
}

const Item::Ptr* CharacterEquipment::SlotField(Slot slot) const {
    switch (slot) {
        case Slot::LeftRing:
            return &leftRing;
        case Slot::RightRing:
            return &rightRing;
        case Slot::Necklace:
            return &necklace;
        case Slot::Bracelet:
            return &bracelet;
        case Slot::Charm:
            return &charm;
    }
    return nullptr;
}

Item::Ptr* CharacterEquipment::SlotField(Slot slot) {
    // The cast is valid because this object is not const here; one switch thus serves both forms.
    return const_cast<Item::Ptr*>(std::as_const(*this).SlotField(slot));
}

void CharacterEquipment::EquipItem(Slot slot, Item::Ptr item) {
    // An unknown slot changes no item, but the write below still happens.
    if (Item::Ptr* field = SlotField(slot)) *field = std::move(item);
    ApplySaveToStore();
}

Item::Ptr CharacterEquipment::UnequipItem(Slot slot) {
    Item::Ptr taken;
    if (Item::Ptr* field = SlotField(slot)) taken = std::move(*field), field->reset();
    ApplySaveToStore();
    return taken;
}

Item::Ptr CharacterEquipment::GetItem(Slot slot) const {
    const Item::Ptr* field = SlotField(slot);
    return field ? *field : nullptr;
}

void CharacterEquipment::UpdateItem(Slot slot, Item::Ptr item) {
    EquipItem(slot, std::move(item));
}

}  // namespace hellhand
