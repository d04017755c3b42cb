/*
 * Builds the achievement catalogue from four constant tables, one per category. GetAchievements
 * passes one list through the four Add functions in turn, and each hands its table to Append,
 * which turns the rows into new records at the end of the list. Category and starting active flag
 * hold for a whole table, so they are arguments and not columns. The ids are a contract with
 * AchievementEventSystem, which names them as literals or computes them from a base, so a row
 * can't be renumbered here alone. Nothing is kept between calls, so changing the returned records
 * doesn't affect a later catalogue.
 */
#include "progress/AchievementBaseData.h"

#include <cstddef>

namespace hellhand {

namespace {

// One table line in plain constant types, so that the tables can be constexpr; Append copies the
// texts into the std::string fields of Achievement. Rows are filled by position, so the field
// order here is the column order of all four tables.
struct Row {
    int id;
    const char* title;
    const char* description;
    // The goal comes before the rewards here, while Achievement declares it after them. All four
    // are int, so swapped columns compile silently: the row of id 4 ends in 5, 0, 50, 0, which is
    // a goal of 5 that pays 0 gold, 50 soul and 0 shard.
    int maxProgress, rewardGold, rewardSoul, rewardShard;
};

// Adds one record per row behind whatever the list already holds and returns that same list. N is
// deduced from the array, so a new row is picked up without a count to adjust here.
template <std::size_t N>
AchievementList& Append(AchievementList& list, const Row (&rows)[N], AchievementCategories category,
                        bool active) {
    for (const Row& r : rows) {
        // Fields not set below keep their defaults: progress 0, not completed, not claimed, and
        // kNeverCompletedDate as the date.
        auto a = std::make_shared<Achievement>(r.id);
        a->title = r.title;
        a->description = r.description;
        a->maxProgress = r.maxProgress;
        a->rewardGold = r.rewardGold;
        a->rewardSoul = r.rewardSoul;
        a->rewardShard = r.rewardShard;
        a->category = category;
        // False keeps AchiProgresser from advancing the record and RowsOf from listing it, until
        // CheckLegendaryAchiPrereq sets the flag.
        a->prerequisiteOk = active;
        list.push_back(std::move(a));
    }
    return list;
}

}  // namespace

// The call order fixes the list order, and AchievementClaim preserves it in its category counts
// and rows. Moving a call therefore moves a category on the screen.
AchievementList AchievementBaseData::GetAchievements() {
    AchievementList list;
    // The tables hold 26 + 27 + 18 + 12 = 83 rows, so the appends don't reallocate. kCount has to
    // follow when a row is added or removed; in this function a wrong count would only cost a
    // reallocation or spare capacity.
    list.reserve(kCount);
    AddCombat(list);
    AddItemConsumable(list);
    AddGeneral(list);
    AddLegendary(list);
    return list;
}

// Ids 1 to 26 come from duels: Killing advances 1 to 14, and LevelEndingGeneral advances 15 to 26.
AchievementList& AchievementBaseData::AddCombat(AchievementList& list) {
    // The steps of a series are separate records that advance side by side, each from 0. After the
    // tenth enemy, id 1 is completed at 10/10 while id 2 stands at 10/100 and id 3 at 10/1000; no
    // step waits for the one before it.
    static constexpr Row rows[] = {
        {1, "Vanquisher I", "Defeat enemies", 10, 250, 0, 0},
        {2, "Vanquisher II", "Defeat enemies", 100, 500, 0, 0},
        {3, "Vanquisher III", "Defeat enemies", 1000, 1000, 0, 0},
        {4, "Assassin I", "Defeat bosses and elites", 5, 0, 50, 0},
        {5, "Assassin II", "Defeat bosses and elites", 50, 0, 100, 0},
        {6, "Assassin III", "Defeat bosses and elites", 500, 0, 500, 0},
        {7, "Bane of Frost", "Defeat cold type enemies", 200, 500, 0, 0},
        {8, "Bane of Thunder", "Defeat lightning type enemies", 200, 500, 0, 0},
        {9, "Bane of Flames", "Defeat fire type enemies", 200, 500, 0, 0},
        {10, "Bane of Venom", "Defeat poison type enemies", 200, 500, 0, 0},
        {11, "Bane of Brutes", "Defeat physical type enemies", 200, 500, 0, 0},
        {12, "Steel Mirror I", "Defeat enemies with reflected damage", 1, 250, 0, 0},
        {13, "Steel Mirror II", "Defeat enemies with reflected damage", 10, 500, 0, 0},
        {14, "Steel Mirror III", "Defeat enemies with reflected damage", 50, 1000, 0, 0},
        {15, "Battle Momentum I", "Win 3 consecutive rounds", 10, 250, 0, 0},
        {16, "Battle Momentum II", "Win 3 consecutive rounds", 100, 500, 0, 0},
        {17, "Battle Momentum III", "Win 3 consecutive rounds", 1000, 1000, 0, 0},
        {18, "Blackjack I", "Deal critical damage", 15, 0, 50, 0},
        {19, "Blackjack II", "Deal critical damage", 150, 0, 100, 0},
        {20, "Blackjack III", "Deal critical damage", 1500, 0, 500, 0},
        {21, "Bellydancer I", "Dodge attacks", 10, 250, 0, 0},
        {22, "Bellydancer II", "Dodge attacks", 100, 500, 0, 0},
        {23, "Bellydancer III", "Dodge attacks", 1000, 1000, 0, 0},
        {24, "Vindicator I", "Reflect attacks", 10, 250, 0, 0},
        {25, "Vindicator II", "Reflect attacks", 100, 500, 0, 0},
        {26, "Vindicator III", "Reflect attacks", 1000, 1000, 0, 0},
    };
    return Append(list, rows, AchievementCategories::Combat, true);
}

// Ids 1001 to 1027 advance by one per event from the item and consumable hooks. A legendary item
// counts in two series at once, 1001 to 1003 and 1022 to 1024.
AchievementList& AchievementBaseData::AddItemConsumable(AchievementList& list) {
    static constexpr Row rows[] = {
        {1001, "Looter I", "Acquire items", 10, 0, 0, 150},
        {1002, "Looter II", "Acquire items", 100, 0, 0, 300},
        {1003, "Looter III", "Acquire items", 1000, 0, 0, 500},
        {1004, "Soul Drinker I", "Consume Flasks", 5, 0, 50, 0},
        {1005, "Soul Drinker II", "Consume Flasks", 50, 0, 100, 0},
        {1006, "Soul Drinker III", "Consume Flasks", 500, 0, 500, 0},
        {1007, "Imbiber I", "Consume Elixirs or Potions", 10, 250, 0, 0},
        {1008, "Imbiber II", "Consume Elixirs or Potions", 100, 500, 0, 0},
        {1009, "Imbiber III", "Consume Elixirs or Potions", 1000, 1000, 0, 0},
        {1010, "Salvager I", "Disenchant items", 10, 0, 0, 150},
        {1011, "Salvager II", "Disenchant items", 100, 0, 0, 300},
        {1012, "Salvager III", "Disenchant items", 1000, 0, 0, 500},
        {1013, "Waster I", "Dispel consumable effects", 10, 250, 0, 0},
        {1014, "Waster II", "Dispel consumable effects", 100, 500, 0, 0},
        {1015, "Waster III", "Dispel consumable effects", 1000, 1000, 0, 0},
        {1016, "Charmer I", "Upgrade Charms to level 3", 1, 250, 0, 0},
        {1017, "Charmer II", "Upgrade Charms to level 3", 3, 500, 0, 0},
        {1018, "Charmer III", "Upgrade Charms to level 3", 9, 1000, 0, 0},
        {1019, "Crafter I", "Reroll item stats", 10, 250, 0, 0},
        {1020, "Crafter II", "Reroll item stats", 100, 500, 0, 0},
        {1021, "Crafter III", "Reroll item stats", 1000, 1000, 0, 0},
        {1022, "Legendary I", "Acquire legendary items", 1, 250, 0, 0},
        {1023, "Legendary II", "Acquire legendary items", 3, 500, 0, 0},
        {1024, "Legendary III", "Acquire legendary items", 12, 1000, 0, 0},
        {1025, "Unleashed I", "Unlock legendary properties", 1, 250, 0, 0},
        {1026, "Unleashed II", "Unlock legendary properties", 3, 500, 0, 0},
        {1027, "Unleashed III", "Unlock legendary properties", 12, 1000, 0, 0},
    };
    return Append(list, rows, AchievementCategories::ItemConsumable, true);
}

// Floor clears come first, then currency totals. The floor ids must stay kFloorClearBase + n,
// since FloorCleared computes them: floor 4 gives 2004.
AchievementList& AchievementBaseData::AddGeneral(AchievementList& list) {
    // Floor rows need a goal of 1, because FloorCleared writes progress 1 without looking at
    // maxProgress. In the currency rows the goal is an amount, not a number of events: a first
    // gain of 12000 gold completes 2010 and leaves 2011 at 12000/100000.
    static constexpr Row rows[] = {
        {2001, "Limbo", "Clear floor 1", 1, 0, 50, 0},
        {2002, "Luxuria", "Clear floor 2", 1, 0, 50, 0},
        {2003, "Gula", "Clear floor 3", 1, 0, 50, 0},
        {2004, "Avaritia", "Clear floor 4", 1, 0, 50, 0},
        {2005, "Ira", "Clear floor 5", 1, 0, 50, 0},
        {2006, "Haeresis", "Clear floor 6", 1, 0, 50, 0},
        {2007, "Violentia", "Clear floor 7", 1, 0, 50, 0},
        {2008, "Fraudatio", "Clear floor 8", 1, 0, 50, 0},
        {2009, "Perfidiae", "Clear floor 9", 1, 0, 50, 0},
        {2010, "Herald of Greed I", "Collect gold", 10000, 250, 0, 0},
        {2011, "Herald of Greed II", "Collect gold", 100000, 500, 0, 0},
        {2012, "Herald of Greed III", "Collect gold", 1000000, 1000, 0, 0},
        {2013, "Soul Harvester I", "Collect soul", 1000, 0, 50, 0},
        {2014, "Soul Harvester II", "Collect soul", 10000, 0, 100, 0},
        {2015, "Soul Harvester III", "Collect soul", 100000, 0, 500, 0},
        {2016, "Scavenger I", "Collect shard", 1000, 0, 0, 150},
        {2017, "Scavenger II", "Collect shard", 10000, 0, 0, 300},
        {2018, "Scavenger III", "Collect shard", 100000, 0, 0, 500},
    };
    return Append(list, rows, AchievementCategories::General, true);
}

// Each id is kLegendaryBase plus the legendaryId of its item, so legendaryId 5 activates 3005. The
// goals mix units: 3005 counts damage, while 3008 counts rounds.
AchievementList& AchievementBaseData::AddLegendary(AchievementList& list) {
    // No currency reward; each starts inactive until an item of its legendary is acquired.
    static constexpr Row rows[] = {
        {3001, "Cleansing Band", "Increase toxicity", 500, 0, 0, 0},
        {3002, "Heroic Resolve", "Defeat physical damage dealing enemies", 20, 0, 0, 0},
        {3003, "Behemoth's Weakness", "Defeat bosses or elites", 10, 0, 0, 0},
        {3004, "Vision of the Seer", "Consume Flasks, Elixirs or Potions", 20, 0, 0, 0},
        {3005, "Flawless Mirror", "Deal damage with reflection effect", 200, 0, 0, 0},
        {3006, "Ring of Radiance", "Resist damage", 100, 0, 0, 0},
        {3007, "Vampiric Frenzy", "Win 3 consecutive rounds with a lifestealing equipment", 5, 0, 0,
         0},
        {3008, "Reservoir of Blood", "Steal life while your health is full", 5, 0, 0, 0},
        {3009, "Valiant Fortress", "Lose 3 consecutive rounds", 10, 0, 0, 0},
        {3010, "Momentum of Battle", "Deal critical damage", 750, 0, 0, 0},
        {3011, "Amulet of Patience", "Finish a game without dealing critical damage", 5, 0, 0, 0},
        {3012, "Hoarder's Luck", "Collect bonus gold", 750, 0, 0, 0},
    };
    return Append(list, rows, AchievementCategories::Legendary, false);
}

}  // namespace hellhand
