#pragma once
// The five items the character wears. Every number a duel uses comes from them.
#include <memory>

#include "items/Item.h"
#include "save/SaveStore.h"

namespace hellhand {

class CharacterEquipment : public SaveKind<CharacterEquipment> {
  public:
    enum class Slot { LeftRing = 0, RightRing = 1, Necklace = 2, Bracelet = 3, Charm = 4 };

    // nullptr is an empty slot (stored as a default item object).
    Item::Ptr leftRing, rightRing, necklace, bracelet, charm;

    template <class V>
    void Reflect(V& v) {
        v("leftRing", leftRing);
        v("rightRing", rightRing);
        v("necklace", necklace);
        v("bracelet", bracelet);
        v("charm", charm);
    }

    static constexpr const char* kKey = "CharacterEquipment";

    // As the common read, and a stored text's nameless items (how empty slots
    // are written) become empty slots again. SetSave does not do this.
    static Ptr GetSave();

    // Puts `item` into the slot (the previous item is dropped) and writes.
    void EquipItem(Slot slot, Item::Ptr item);
    // Empties the slot and returns what was there (nullptr if empty); writes.
    Item::Ptr UnequipItem(Slot slot);
    // The slot's item, nullptr when empty or for an unknown slot.
    Item::Ptr GetItem(Slot slot) const;
    // Stores an item changed in place by enchanting; same as EquipItem.
    void UpdateItem(Slot slot, Item::Ptr item);

  private:
    // nullptr for a slot outside 0..4.
    Item::Ptr* SlotField(Slot slot);
    const Item::Ptr* SlotField(Slot slot) const;
};

}  // namespace hellhand
