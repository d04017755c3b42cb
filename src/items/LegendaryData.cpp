/*
 * Builds legendary items from a constant table with one row per id. GetLegendary sets the values
 * that every id shares, returns early for an id outside the table, and then fills in the name,
 * type, effect numbers, description and stat lines from the row. Each line is constructed like an
 * ordinary one, but its value is then replaced by one derived from its maximum, so the rolled
 * value is not kept. Row does no range check of its own and relies on the early return before it.
 */
#include "items/LegendaryData.h"

#include <algorithm>
#include <initializer_list>

#include "platform/services/Format.h"

namespace hellhand {

namespace {

using ST = Item::StatType;

// The weight goes with the item type: rings have 1 and three lines, bracelets 0.8 and four lines,
// necklaces 0.6 and five lines.
struct LegendaryRow {
    const char* name;
    Item::ItemType type;
    float weight;
    int x1, x2, x3;
    // An initializer_list only refers to its elements. They stay alive here because the rows are
    // initialised in place inside a static table; a row built from a temporary list elsewhere
    // would be left dangling.
    std::initializer_list<ST> lines;
    const char* description;  // {0}, {1}, {2} = x1, x2, x3
};

// Ids start at 1, so id 1 reads kRows[0] and id 12 reads kRows[11]. The rows must stay in the
// order of Item::LegendaryName, because GetLegendary casts the same id to that enum.
const LegendaryRow& Row(int id) {
    static const LegendaryRow kRows[12] = {
        {"Cleansing Band",
         Item::ItemType::Ring,
         1,
         20,
         0,
         0,
         {ST::Stamina, ST::CritDamage, ST::PoisonResist},
         "Critical damage reduces Toxicity by {0}"},
        {"Heroic Resolve",
         Item::ItemType::Ring,
         1,
         15,
         75,
         0,
         {ST::Mastery, ST::DodgeChance, ST::PhysicalResist},
         "Increases mastery by {0}% while enemy health is above {1}%"},
        {"Behemoth's Weakness",
         Item::ItemType::Ring,
         1,
         2,
         0,
         0,
         {ST::Stamina, ST::CritDamage, ST::ItemDrop},
         "Increases mastery by {0}% of maximum health of the enemy"},
        {"Vision of the Seer",
         Item::ItemType::Ring,
         1,
         0,
         0,
         0,
         {ST::Mastery, ST::HitChance, ST::LifeSteal},
         "Increases critical damage by the amount of the toxicity"},
        {"Flawless Mirror",
         Item::ItemType::Ring,
         1,
         0,
         0,
         0,
         {ST::Stamina, ST::ReflectChance, ST::ColdResist},
         "Reflecting an attack reflects all the damage"},
        {"Ring of Radiance",
         Item::ItemType::Ring,
         1,
         25,
         0,
         0,
         {ST::Mastery, ST::HitChance, ST::GoldDrop},
         "Enemy takes as much damage as your resistance of the type of enemy damage every turn "
         "while enemy health is above {0}%"},
        {"Vampiric Frenzy",
         Item::ItemType::Bracelet,
         0.8f,
         2,
         15,
         10,
         {ST::Mastery, ST::ReflectChance, ST::LifeSteal, ST::FireResist},
         "{0}x streaks increase lifesteal by {1}%, following hits increases this bonus by {2}%. "
         "Ending the streak resets the buff"},
        {"Reservoir of Blood",
         Item::ItemType::Bracelet,
         0.8f,
         200,
         30,
         0,
         {ST::Stamina, ST::CritDamage, ST::DodgeChance, ST::LightningResist},
         "Increases lifesteal by {0}% of the lifesteal but keeps the healing from it until your "
         "health falls below {1}%. This effect works only once"},
        {"Valiant Fortress",
         Item::ItemType::Bracelet,
         0.8f,
         2,
         5,
         5,
         {ST::Mastery, ST::Stamina, ST::HitChance, ST::ItemDrop},
         "{0}x losing streaks increase all resistances by {1}%, following losses increases this "
         "bonus by {2}%. Ending the streak resets the buff"},
        {"Momentum of Battle",
         Item::ItemType::Necklace,
         0.6f,
         2,
         150,
         0,
         {ST::Mastery, ST::Stamina, ST::CritDamage, ST::HitChance, ST::PoisonResist},
         "{0}x streaks increases next critical damage by {1}%, this buff does not stack"},
        {"Amulet of Patience",
         Item::ItemType::Necklace,
         0.6f,
         10,
         250,
         0,
         {ST::Mastery, ST::Stamina, ST::HitChance, ST::DodgeChance, ST::FireResist},
         "Critical damage increases by {0}% every round up to +{1}%. Dealing critical damage "
         "resets this effect"},
        {"Hoarder's Luck",
         Item::ItemType::Necklace,
         0.6f,
         0,
         0,
         0,
         {ST::Mastery, ST::Stamina, ST::ReflectChance, ST::GoldDrop, ST::ItemDrop},
         "Increases gold find chance by round count and item find chance by half of it"},
    };
    return kRows[id - 1];
}

}  // namespace

int LegendaryData::GetLegendaryCount() {
    // Must equal the number of rows in kRows, since GetLegendary uses it as the upper bound before
    // calling Row.
    return 12;
}

Item::Ptr LegendaryData::GetLegendary(int id) {
    auto item = std::make_shared<Item>();
    item->legendaryId = static_cast<Item::LegendaryName>(id);
    item->tier = Item::TierType::Legendary;
    item->stage = 0;
    item->spriteSheetPath = "Items/Legendaries";
    // The pictures follow the id order too: id 7 takes picture 6 of the sheet.
    item->spriteIndex = Item::IndexBelow(id);
    item->objPath = "ItemPrefab";
    // Each array has a single entry, so only stage 0 finds a number; Item::EntryAt gives 0 for
    // later stages.
    item->x1 = {0};
    item->x2 = {0};
    item->x3 = {0};
    item->upgradeGoldCost = {1000};
    item->upgradeSoulCost = {0};
    item->upgradeShardCost = {250};
    if (id < 1 || id > GetLegendaryCount()) return item;

    const LegendaryRow& row = Row(id);
    item->name = row.name;
    item->type = row.type;
    item->x1 = {row.x1};
    item->x2 = {row.x2};
    item->x3 = {row.x3};
    // The numbers are written into the text here, which is why ItemEffectText can return a
    // legendary's description unchanged. Heroic Resolve has x1 = 15 and x2 = 75 and reads
    // "Increases mastery by 15% while enemy health is above 75%".
    item->description = platform::Fmt(row.description, row.x1, row.x2, row.x3);
    for (ST t : row.lines) {
        Stat line(t, row.weight);  // takes its draw like any new line
        // At weight 1 the line gets its maximum as it is; otherwise the scaled maximum is cut to a
        // whole number. A maximum of 12 at weight 0.8 gives 9.6 and is stored as 9.
        line.value = row.weight == 1
                         ? line.maxValue
                         : static_cast<float>(platform::TruncToInt(line.maxValue * row.weight));
        item->stats.push_back(std::move(line));
    }
    // The sort is stable, so lines with the same order value keep the sequence of the table row.
    std::stable_sort(item->stats.begin(), item->stats.end(),
                     [](const Stat& a, const Stat& b) { return a.order < b.order; });
    return item;
}

}  // namespace hellhand
