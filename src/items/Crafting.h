#pragma once
// The rules of the crafting bench, apart from any screen: which panel an item
// opens, what a reroll may produce and what it costs, when a charm can be
// upgraded or a legendary unlocked, and what disenchanting pays. The
// character screen asks these and applies the answers to its nodes and saves.
//
// Stored items may come from an imported copy, so every rule here treats a
// cost below zero, a stage outside the item's arrays or an unknown type or
// tier as "not offered" rather than as a price or an index.
#include <optional>
#include <string>
#include <vector>

#include "items/Item.h"

namespace hellhand {

class Crafting {
  public:
    enum class Variant { None, Regular, Charm, Legendary };

    // A charm (of any tier) opens the charm upgrade, a legendary the unlock, a
    // regular ring, necklace or bracelet the reroll; an item of an unknown
    // type or tier opens nothing.
    static Variant VariantOf(const Item& item);

    // ---- disenchanting ----
    // Only regular rings, necklaces and bracelets are taken apart.
    static bool CanDisenchant(const Item& item);
    // What disenchanting pays: the item's shard value, never below 0.
    static int DisenchantShards(const Item& item);
    static constexpr float kDisenchantHoldSeconds = 2.0f;

    // ---- stat reroll ----
    // The types a reroll may produce, in enumeration order: every type the
    // item carries no line of, plus the chosen line's own type once a line is
    // chosen.
    static std::vector<Item::StatType> PossibleStats(
        const Item& item, std::optional<Item::StatType> selectedStat = std::nullopt);
    // The range row text: X and Y become the display range of the type at the
    // weight (whole numbers, toward zero), Z becomes "%" for a percent stat;
    // with the default template a range whose ends meet is its one value ("1%").
    static constexpr const char* kRangeTemplate = "X - YZ";
    static std::string RangeText(Item::StatType type, float statWeight,
                                 const std::string& rowTemplate = kRangeTemplate);
    // A line as the stat buttons show it: "+7 " then a blank then "Mastery".
    static std::string StatCaption(const Stat& line);
    // "Enchant 100".
    static std::string RerollCaption(const Item& item);
    // Offered for regular items, with a cost the shards cover (a cost below 0
    // is refused: paying it would mint shards).
    static bool CanReroll(const Item& item, int shards);
    // The new line: a type drawn uniformly from `possible`, rolled at the
    // item's weight. Nothing when the list is empty (no draw is taken).
    static std::optional<Stat> RollReroll(const Item& item,
                                          const std::vector<Item::StatType>& possible);
    // Puts `decided` in place of the line at `lineIndex` and sorts the lines
    // by their order. False (nothing changed) when there is no such line.
    static bool ApplyReroll(Item& item, int lineIndex, const Stat& decided);

    // Why a price cannot be paid, in the player's words: "Needs 60 more
    // shards", "Needs 60 more shards and 1 more soul"; empty when every
    // amount covers its cost (a cost below 0 is never covered).
    struct Price {
        int cost = 0, have = 0;
        const char* one;   // "shard"
        const char* many;  // "shards"
    };
    static std::string Shortfall(const std::vector<Price>& prices);

    // ---- charm upgrade ----
    struct CharmUpgradeView {
        bool maxed = false;    // stage 2 or beyond: nothing more to buy
        bool offered = false;  // the stage and its price can be read from the item
        bool enabled = false;  // offered and affordable
        int shardCost = 0, soulCost = 0;
        std::string fromText, toText;  // effect at this stage and at the next (maxed: toText only)
        std::string problem;           // why a charm that is not maxed is not offered
    };
    static CharmUpgradeView CharmUpgrade(const Item& charm, int shards, int souls);
    // Charms have three stages, 0 to kLastCharmStage.
    static constexpr int kLastCharmStage = 2;
    // The stage an upgrade leads to: one more for a stage that has a next one;
    // nothing for the last stage or one outside the arrays (a stored charm may
    // carry any number), so nobody adds to such a stage.
    static std::optional<int> NextCharmStage(int stage);
    // The bench's subtitle, "Charm upgrade - stage N of 3" with N counted from
    // 1; a stored stage outside the arrays shows as the nearest real one.
    static std::string CharmStageCaption(int stage);
    // Only the upgrade that reaches the last stage reports to the achievements.
    static bool CharmUpgradeReports(int newStage) { return newStage == 2; }

    // ---- legendary unlock ----
    // The achievement of the legendary as the rules need it.
    struct AchievementProgress {
        bool found = false;
        bool completed = false;
        int progress = 0, maxProgress = 0;
        std::string description;
    };
    struct LegendaryUnlockView {
        bool unlocked = false;  // stage 1 or beyond
        bool offered = false;   // stage 0 with a readable price
        bool enabled = false;   // offered, affordable and the achievement completed
        int goldCost = 0, shardCost = 0;
        float progressFill = 0;    // 0..1
        std::string progressText;  // "<description>: <progress>/<maxProgress>"
        std::string problem;
    };
    static LegendaryUnlockView LegendaryUnlock(const Item& legendary, int shards, int gold,
                                               const AchievementProgress& achievement);
};

}  // namespace hellhand
