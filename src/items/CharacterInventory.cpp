/*
 * Holds the unequipped items in four lists and routes each change through ListOf, which turns an
 * item type into its list. Adding and removing end in a write of the store, while sorting touches
 * only memory. Entries are shared pointers compared by identity, and the null checks on reading
 * and adding keep those paths from leaving empty entries.
 */
#include "items/CharacterInventory.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/services/Log.h"

namespace hellhand {

void CharacterInventory::AfterRead(CharacterInventory& fresh) {
    for (auto* list : {&fresh.rings, &fresh.necklaces, &fresh.bracelets, &fresh.charms}) {
        const auto before = list->size();
        // remove shifts the real items forward in their old order and erase cuts the leftover
        // tail, so five entries with two nulls become three and the log reports 2.
        list->erase(std::remove(list->begin(), list->end(), nullptr), list->end());
        if (list->size() != before)
            platform::Log::Error("inventory: dropped " + std::to_string(before - list->size()) +
                                 " empty entries of a stored list");
    }
}

const std::vector<Item::Ptr>* CharacterInventory::ListOf(Item::ItemType itemType) const {
    switch (itemType) {
        case Item::ItemType::Ring:
            return &rings;
        case Item::ItemType::Necklace:
            return &necklaces;
        case Item::ItemType::Bracelet:
            return &bracelets;
        case Item::ItemType::Charm:
            return &charms;
    }
    // Reached when the value matches none of the four types; callers must test for null before
    // using the list.
    return nullptr;
}

std::vector<Item::Ptr>* CharacterInventory::ListOf(Item::ItemType itemType) {
    // The cast only takes back the const that as_const added, so one switch serves both overloads.
    return const_cast<std::vector<Item::Ptr>*>(std::as_const(*this).ListOf(itemType));
}

void CharacterInventory::AddItem(Item::ItemType itemType, Item::Ptr item) {
    auto* list = ListOf(itemType);
    if (!item) {
        // Stored, a null entry would come back as nothing; keep the lists all real items.
        platform::Log::Error("inventory: no item given to add; nothing added");
    } else if (!list) {
        platform::Log::Error("inventory: unknown item type " +
                             std::to_string(static_cast<int>(itemType)) + "; nothing added");
    } else {
        list->push_back(std::move(item));
    }
    ApplySaveToStore();
}

void CharacterInventory::SortCharmsByFloor() {
    std::stable_sort(charms.begin(), charms.end(), [](const Item::Ptr& a, const Item::Ptr& b) {
        // A null sorts after a real item and two nulls count as equal, which keeps the ordering
        // consistent as stable_sort requires.
        if (!a || !b) return a && !b;
        return a->relatedFloor < b->relatedFloor;
    });
}

void CharacterInventory::RemoveItem(Item::ItemType itemType, const Item::Ptr& item) {
    if (auto* list = ListOf(itemType)) {
        auto it = std::find(list->begin(), list->end(), item);
        // Without the test of item, a null argument could match and erase a null entry.
        if (it != list->end() && item) list->erase(it);
    }
    ApplySaveToStore();
}

}  // namespace hellhand
