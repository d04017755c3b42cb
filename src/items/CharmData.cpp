/*
 * Builds charm items from a fixed table with one row per act. GetCharm first fills the values
 * common to all charms, then copies in the row's name, effect numbers, description and two stat
 * lines. The act is also stored as relatedFloor, which CharacterStats uses to choose the charm's
 * effect, so the table and that switch must stay in step.
 */
#include "items/CharmData.h"

#include <array>

namespace hellhand {

namespace {

using ST = Item::StatType;

struct CharmRow {
    const char* name;
    // One entry per stage, 0 to 2, read at the item's current stage when the effect is applied.
    std::array<int, 3> x1, x2;
    ST line1, line2;
    const char* description;  // markers {x1} {x2} {x3} are filled in when shown
};

// Row order is the rule here: act n takes row n - 1. Moving a row would pair its name and numbers
// with the effect of another floor.
constexpr CharmRow kRows[CharmData::kCharmCount] = {
    {"Crown of the Cruel King",
     {5, 10, 15},
     {0, 0, 0},
     ST::Mastery,
     ST::DodgeChance,
     "Increases lifesteal by %{x1} if no items equipped with lifesteal"},
    {"Hair of the Seductress",
     {4, 7, 10},
     {0, 0, 0},
     ST::Stamina,
     ST::GoldDrop,
     "Increases stamina by %{x1}"},
    {"Fang of the Hound",
     {50, 75, 100},
     {0, 0, 0},
     ST::Mastery,
     ST::ReflectChance,
     "Adds %{x1} of your gold find chance to item find chance while decreasing the gold find "
     "chance"},
    {"Prize of the Insatiable",
     {50, 75, 100},
     {0, 0, 0},
     ST::Mastery,
     ST::HitChance,
     "Sets all resists to %{x1} of your highest resist stat"},
    {"Molten Heart of the Golem",
     {6, 12, 25},
     {12, 25, 50},
     ST::Stamina,
     ST::LifeSteal,
     "Decreases your chance to hit by %{x1} but increases mastery by {x2}"},
    {"Blood of the Tainted Queen",
     {50, 75, 100},
     {0, 0, 0},
     ST::Mastery,
     ST::DodgeChance,
     "Adds %{x1} of your item find chance to gold find chance while decreasing the item find "
     "chance"},
    {"Battle Horn of the Cannibal",
     {50, 75, 100},
     {0, 0, 0},
     ST::CritDamage,
     ST::ItemDrop,
     "Increases reflect chance by %{x1} if no items equipped with dodge chance"},
    {"Broken Phylactery of the Lich",
     {10, 15, 20},
     {0, 0, 0},
     ST::CritDamage,
     ST::HitChance,
     "Increases stamina by %{x1} but sets the dodge and reflect chance to {x2}"},
    {"Frozen Tear of the Betrayer",
     {12, 25, 50},
     {9, 17, 35},
     ST::Mastery,
     ST::CritDamage,
     "Increases mastery by {x1} but reduces resistances by {x2}"},
};

// Gives a line at the top of its unweighted range, such as 10 for Mastery. The constructor still
// rolls a value, which is then overwritten, so each call advances the random sequence.
Stat MaxLine(ST type) {
    Stat line(type, 1);  // takes its draw like any new line
    line.value = line.maxValue;
    return line;
}

}  // namespace

Item::Ptr CharmData::GetCharm(int act) {
    auto item = std::make_shared<Item>();
    item->relatedFloor = act;
    item->type = Item::ItemType::Charm;
    item->tier = Item::TierType::Regular;
    item->stage = 0;
    item->spriteSheetPath = "Items/Charms";
    item->spriteIndex = Item::IndexBelow(act);
    item->objPath = "ItemPrefab";
    item->x1 = {0, 0, 0};
    item->x2 = {0, 0, 0};
    item->x3 = {0, 0, 0};
    item->upgradeGoldCost = {0, 0};
    // Two prices, since three stages have two steps between them; the index is the stage being
    // left. Going from 0 to 1 costs 100 souls and 150 shards, from 1 to 2 costs 300 and 500.
    item->upgradeSoulCost = {100, 300};
    item->upgradeShardCost = {150, 500};
    // Must come before the row lookup, as act - 1 would otherwise index outside the table.
    if (act < 1 || act > kCharmCount) return item;

    const CharmRow& row = kRows[act - 1];
    item->name = row.name;
    // Copies the row into the item's own arrays, so later changes to one charm leave the table as
    // it is.
    item->x1.assign(row.x1.begin(), row.x1.end());
    item->x2.assign(row.x2.begin(), row.x2.end());
    item->description = row.description;
    item->stats.push_back(MaxLine(row.line1));
    item->stats.push_back(MaxLine(row.line2));
    return item;
}

}  // namespace hellhand
