#pragma once
// The character's stats: a fixed base table plus whatever the five equipped
// items add. Every call builds a fresh table that the caller owns.
#include <map>
#include <string>

#include "items/Item.h"

namespace hellhand {

class CharacterEquipment;

class CharacterStats {
  public:
    // The stat table is keyed by the items' own stat enumeration: the two
    // are one and the same, so a line's type is a table key as it stands.
    using StatType = Item::StatType;

    struct Stat {
        float value = 0;
        std::string uiText;
        std::string format;  // X stands for the value
        Stat() = default;
        Stat(float value, std::string uiText, std::string format)
            : value(value), uiText(std::move(uiText)), format(std::move(format)) {}
    };

    // All fourteen types; a std::map iterates in key order, the display order.
    using StatTable = std::map<StatType, Stat>;

    static StatTable GetBaseStats();
    // The base table with every occupied slot applied: left ring, right ring,
    // bracelet, necklace, then the charm so its percentages see every other item.
    static StatTable GetCalculatedStats(const CharacterEquipment& items);
    // Applies one item to `calculated` in place and returns it.
    static StatTable& CalculateItemDifference(StatTable& calculated, const Item& item,
                                              const CharacterEquipment& charEquipment);

    // Range display of a line of `type` on an item of `weight` (informational).
    static float GetMinValue(StatType type, float weight = 1.0f);
    static float GetMaxValue(StatType type, float weight = 1.0f);

  private:
    // True when none of the four non-charm slots carries a positive line of `type`.
    static bool NoOtherItemCarries(const CharacterEquipment& equipment, Item::StatType type);
};

}  // namespace hellhand
