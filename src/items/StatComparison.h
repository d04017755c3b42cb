#pragma once
// What wearing an item would do to the character's stats: the calculated
// table now and with the item in the slot instead of what the slot holds,
// compared as the stat list shows them (whole numbers, toward zero).
#include <string>
#include <vector>

#include "items/CharacterEquipment.h"
#include "items/CharacterStats.h"

namespace hellhand {

struct StatChange {
    Item::StatType type = Item::StatType::Mastery;
    std::string uiText;
    std::string format;  // the stat list's pattern, X for the value
    int before = 0, after = 0;
    int Delta() const;
    bool Better() const { return Delta() > 0; }  // every stat is better higher
};

class StatComparison {
  public:
    // Every stat whose shown value would change, in display order. The
    // equipment itself is not touched (nothing is written).
    static std::vector<StatChange> CompareEquip(const CharacterEquipment& equipment,
                                                CharacterEquipment::Slot slot,
                                                const Item::Ptr& candidate);
    // The stat list's text of the new value ("1144", "155%").
    static std::string AfterText(const StatChange& change);
    // The change with its sign and the stat's unit: "+3", "-2%".
    static std::string DeltaText(const StatChange& change);
};

}  // namespace hellhand
