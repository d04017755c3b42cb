/*
 * Examines each equipped and stored item, records what is inconsistent and repairs misfiled or
 * doubly held items. Check runs in a fixed sequence: it moves misfiled items to their own lists,
 * gathers a pointer to every occupied place, marks the items that look alike, and finally walks
 * the places to validate items, split shared objects and report equal copies. The moves must be
 * finished before the pointers are gathered, because changing a list afterwards could leave them
 * dangling. An Auditor collects the findings along the way and holds the result that is returned.
 */
#include "items/StoreAudit.h"

#include <set>
#include <unordered_map>

#include "items/EquipmentSlots.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

namespace hellhand {

namespace {

using T = Item::ItemType;

const char* ListName(T type) {
    switch (type) {
        case T::Ring:
            return "rings";
        case T::Necklace:
            return "necklaces";
        case T::Bracelet:
            return "bracelets";
        case T::Charm:
            return "charms";
    }
    // Reached only by a number outside the enum; Check tests KnownType before it passes in an
    // item's own type.
    return "?";
}

std::string Named(const Item& item) {
    return item.name.empty() ? "(nameless)" : "\"" + item.name + "\"";
}

// Item cannot be copied directly, so the copy is made by writing the item as a record and reading
// it back into a new one. Returns null when the reading fails, and Check then leaves the shared
// object in place.
Item::Ptr Copy(const Item& item) {
    auto copy = std::make_shared<Item>();
    if (!platform::ReadRecord(platform::WriteRecord(item), *copy)) return nullptr;
    return copy;
}

struct Auditor {
    StoreAuditResult result;

    void Problem(std::string line) {
        // Logging comes first because the next statement moves the text away.
        platform::Log::Error("character screen: " + line);
        result.problems.push_back(std::move(line));
    }

    // What any single item may carry wrong, wherever it is.
    void CheckItem(const Item& item, const std::string& where) {
        const int type = static_cast<int>(item.type);
        const int tier = static_cast<int>(item.tier);
        if (!Item::KnownType(item.type))
            Problem(Named(item) + " in " + where + " has the unknown type " + std::to_string(type) +
                    "; shown but not equipped, crafted or disenchanted");
        if (!Item::KnownTier(item.tier))
            Problem(Named(item) + " in " + where + " has the unknown tier " + std::to_string(tier) +
                    "; no crafting or disenchanting is offered for it");
        // A stage needs its own entry in x1: stage 2 with an x1 of two entries is reported, since
        // only indexes 0 and 1 exist.
        if (item.type == T::Charm && (item.stage < 0 || item.stage > 2 ||
                                      static_cast<std::size_t>(item.stage) >= item.x1.size()))
            Problem("charm " + Named(item) + " in " + where + " is at stage " +
                    std::to_string(item.stage) +
                    ", outside its arrays; its missing entries read as 0");
        if (item.type != T::Charm && item.tier == Item::TierType::Legendary &&
            (item.stage < 0 || item.stage > 1))
            Problem("legendary " + Named(item) + " in " + where + " is at stage " +
                    std::to_string(item.stage) + " (0 locked, 1 unlocked)");
        for (const Stat& line : item.stats)
            if (!Stat::KnownType(line.type))
                Problem(Named(item) + " in " + where + " has a stat line of the unknown type " +
                        std::to_string(static_cast<int>(line.type)) + "; it adds nothing");
    }
};

}  // namespace

StoreAuditResult StoreAudit::Check(CharacterEquipment& equipment, CharacterInventory& inventory) {
    Auditor a;

    // 1. Items filed under another type's list go home (known types only).
    for (T listType : {T::Ring, T::Necklace, T::Bracelet, T::Charm}) {
        auto& list = *inventory.ListOf(listType);
        for (std::size_t i = 0; i < list.size();) {
            // Held by value, so the item survives the erase below and can be appended to its own
            // list.
            const Item::Ptr item = list[i];
            if (item && Item::KnownType(item->type) && item->type != listType) {
                a.Problem(Named(*item) + " was filed under " + ListName(listType) +
                          "; moved to the end of " + ListName(item->type));
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                inventory.ListOf(item->type)->push_back(item);
                a.result.inventoryChanged = true;
                // The erase has shifted the next item to index i, so i must not advance or that
                // item would be skipped. A moved item that lands in a list visited later matches
                // that list's type and stays there.
                continue;
            }
            ++i;
        }
    }

    // 2. Every place in a fixed order: the slots, then the four lists.
    struct Place {
        // Points at the slot field or list element itself, not at the item, so that the split
        // below can replace what the place holds.
        Item::Ptr* item;
        std::string where;
        bool inSlot;
    };
    std::vector<Place> places;
    for (const auto& s : EquipmentSlots::All()) {
        Item::Ptr* field = nullptr;
        switch (s.slot) {
            case CharacterEquipment::Slot::LeftRing:
                field = &equipment.leftRing;
                break;
            case CharacterEquipment::Slot::RightRing:
                field = &equipment.rightRing;
                break;
            case CharacterEquipment::Slot::Necklace:
                field = &equipment.necklace;
                break;
            case CharacterEquipment::Slot::Bracelet:
                field = &equipment.bracelet;
                break;
            case CharacterEquipment::Slot::Charm:
                field = &equipment.charm;
                break;
        }
        // Empty slots are left out here and null list entries below, so every gathered place can
        // be dereferenced without another test.
        if (field && *field) {
            places.push_back({field, std::string("the ") + s.name + " slot", true});
            const Item& worn = **field;
            // A worn item of unknown type is not reported here, because CheckItem does that for
            // every place.
            if (Item::KnownType(worn.type) && worn.type != s.itemType)
                a.Problem(Named(worn) + " of type " + std::to_string(static_cast<int>(worn.type)) +
                          " is worn in the " + s.name + " slot; unequipping returns it to " +
                          ListName(worn.type));
        }
    }
    for (T listType : {T::Ring, T::Necklace, T::Bracelet, T::Charm}) {
        auto& list = *inventory.ListOf(listType);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i])
                places.push_back({&list[i],
                                  std::string(ListName(listType)) + "[" + std::to_string(i) + "]",
                                  false});
    }

    // Equal copies are found by their stored form, written only for items
    // that share a name, a type and a picture with an earlier one (cheap
    // first look; most items share nothing).
    std::unordered_map<std::string, std::vector<std::size_t>> byLook;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Item& item = **places[i].item;
        // All four parts are also written by Item::Reflect, so items with equal records share a
        // key. A chance match costs only an extra WriteRecord, as the full text decides later.
        byLook[item.name + '\n' + std::to_string(static_cast<int>(item.type)) + '\n' +
               item.spriteSheetPath + '\n' + std::to_string(item.spriteIndex)]
            .push_back(i);
    }
    // The map has no defined order, so it only sets flags; the reports come from the walk over
    // places and keep its order.
    std::vector<bool> mayRepeat(places.size(), false);
    for (const auto& [look, at] : byLook) {
        (void)look;
        if (at.size() > 1)
            for (std::size_t i : at) mayRepeat[i] = true;
    }

    // Compares addresses, which finds one object held twice; equal but separate objects are left
    // to the texts map.
    std::set<const Item*> seen;
    std::unordered_map<std::string, std::string> texts;  // stored form -> first place
    for (std::size_t i = 0; i < places.size(); ++i) {
        Place& p = places[i];
        Item::Ptr& item = *p.item;
        a.CheckItem(*item, p.where);
        // The slots were gathered before the lists, so an item both worn and stored stays the
        // original in its slot and the list entry gets the copy.
        if (!seen.insert(item.get()).second) {
            if (Item::Ptr copy = Copy(*item)) {
                a.Problem(Named(*item) + " is held both in " + p.where +
                          " and in an earlier place; " + p.where + " now holds its own copy");
                // Assigns through the reference into the slot or list element, which ends the
                // sharing.
                item = copy;
                // Copies in the inventory are written; a copy in a slot is
                // written with the next equipment change.
                if (!p.inSlot) a.result.inventoryChanged = true;
                continue;  // an equal copy by construction; said once above
            }
        }
        if (!mayRepeat[i]) continue;
        const std::string text = platform::WriteRecord(*item);
        // emplace keeps an existing entry, so a third equal item is also reported against the
        // first place and not the second.
        auto [at, fresh] = texts.emplace(text, p.where);
        if (!fresh)
            a.Problem(Named(*item) + " in " + p.where + " is an exact copy of the item in " +
                      at->second + "; both are kept");
    }
    return a.result;
}

}  // namespace hellhand
