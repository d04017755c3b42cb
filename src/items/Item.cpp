/*
 * Builds stat lines with rolled values and holds the small operations on items: replacing a line,
 * raising a charm's stage, loading its picture and reading a per-stage array. A line takes its
 * text, sort order and range from a constant table indexed by stat type, so the type is checked
 * before the lookup. Bounds checks here let items with odd stored numbers be read.
 */
#include "items/Item.h"

#include <string>

#include "platform/art/Resources.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

namespace hellhand {

namespace {

struct StatConstants {
    const char* uiText;
    int order;
    float minValue;
    float maxValue;
    const char* format;
};

// Indexed by Item::StatType. Order skips 10 on purpose: the sort keys are stored.
constexpr StatConstants kStatConstants[Item::kStatTypeCount] = {
    {"Mastery", 1, 4, 10, "+X "},          {"Stamina", 2, 40, 100, "+X "},
    {"Critical Damage", 3, 5, 10, "+X% "}, {"Hit Chance", 4, 1, 3, "+X% "},
    {"Reflect Chance", 5, 2, 5, "+X% "},   {"Dodge Chance", 6, 2, 5, "+X% "},
    {"Gold Drops", 7, 3, 8, "+X% "},       {"Item Drops", 8, 3, 8, "+X% "},
    {"Life Steal", 9, 2, 5, "+X% "},       {"Cold Resist", 11, 2, 5, "+X% "},
    {"Fire Resist", 12, 2, 5, "+X% "},     {"Lightning Resist", 13, 2, 5, "+X% "},
    {"Poison Resist", 14, 2, 5, "+X% "},   {"Physical Resist", 15, 2, 5, "+X% "},
};

}  // namespace

// The bound matches the size of kStatConstants, so a type that passes can index it.
bool Stat::KnownType(Item::StatType type) {
    const int t = static_cast<int>(type);
    return t >= 0 && t < Item::kStatTypeCount;
}

Stat::Stat(Item::StatType statType, float statWeight) : type(statType) {
    if (KnownType(statType)) {
        const StatConstants& c = kStatConstants[static_cast<int>(statType)];
        uiText = c.uiText;
        order = c.order;
        minValue = c.minValue;
        maxValue = c.maxValue;
        format = c.format;
    } else {
        // Only a stored line can name such a type (a reroll rolls the item's own
        // types); it keeps empty constants and still takes its one draw.
        platform::Log::Error("item: stat line of unknown type " +
                             std::to_string(static_cast<int>(statType)));
    }
    // Only the upper end scales with the weight.
    const float drawn = platform::Rng().Range(minValue, (maxValue + 1) * statWeight);
    // Truncation is why the upper end above has + 1: Mastery at weight 1 draws from 4 to 11, and
    // all draws from 10 up to 11 become 10.
    const int whole = platform::TruncToInt(drawn);
    // A low weight can pull the draw below 1, such as 0.8; it becomes 1 so that a new line never
    // starts at 0.
    value = static_cast<float>(whole == 0 ? 1 : whole);
}

Item::Item() = default;
Item::~Item() = default;
Item::Item(Item&&) noexcept = default;
Item& Item::operator=(Item&&) noexcept = default;

// Replaces the first line of the type. The returned pointer points into stats, so it holds only
// until that vector is changed.
Stat* Item::UpdateStat(StatType statType, Stat newStat) {
    for (auto& line : stats) {
        if (line.type != statType) continue;
        // The new line takes the old one's position even if its type differs; no sorting happens
        // here, unlike in ApplyReroll.
        line = std::move(newStat);
        return &line;
    }
    platform::Log::Error("item: " + name + " has no stat line of type " +
                         std::to_string(static_cast<int>(statType)) + "; nothing replaced");
    return nullptr;
}

void Item::UpgradeCharmStage() {
    // Stops at stage 2, the last one; further calls change nothing.
    if (stage <= 1) ++stage;
}

std::optional<platform::Picture> Item::GetSprite(const std::string& sheetPath, int sheetIndex) {
    return platform::Resources::LoadPicture(sheetPath, sheetIndex);
}

// An entry that does not exist reads as 0, so a percentage effect such as the stamina bonus of
// floor 2 then multiplies by 100/100 and changes nothing.
int Item::EntryAt(const std::vector<int>& values, int index) {
    if (index < 0 || static_cast<size_t>(index) >= values.size()) return 0;
    return values[static_cast<size_t>(index)];
}

}  // namespace hellhand
