#pragma once
// The unequipped items, one list per item type, in insertion order. The store
// has no capacity: the 20-item limit belongs to loot.
#include <memory>
#include <vector>

#include "items/Item.h"
#include "save/SaveStore.h"

namespace hellhand {

class CharacterInventory : public SaveKind<CharacterInventory> {
  public:
    std::vector<Item::Ptr> rings, necklaces, bracelets, charms;

    template <class V>
    void Reflect(V& v) {
        v("rings", rings);
        v("necklaces", necklaces);
        v("bracelets", bracelets);
        v("charms", charms);
    }

    static constexpr const char* kKey = "CharacterInventory";
    // A null entry in a stored list holds no item; it is dropped (and logged)
    // so every list entry is a real item.
    static void AfterRead(CharacterInventory& fresh);

    // Appends `item` to the list of `itemType` and writes; a null item or an
    // unknown type only writes.
    void AddItem(Item::ItemType itemType, Item::Ptr item);
    // Removes the first entry that is this very object (not an equal one) and writes.
    void RemoveItem(Item::ItemType itemType, const Item::Ptr& item);

    // Orders the charms by the floor they come from, keeping the order of
    // charms of one floor (null entries, which only code can make, go last).
    // Does not write.
    void SortCharmsByFloor();

    // The list of `itemType`, nullptr for an unknown type.
    std::vector<Item::Ptr>* ListOf(Item::ItemType itemType);
    const std::vector<Item::Ptr>* ListOf(Item::ItemType itemType) const;
};

}  // namespace hellhand
