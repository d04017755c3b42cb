/*
 * Decides what the crafting bench offers for an item and words the texts that go with it.
 * VariantOf sorts items into panels, and the reroll and disenchant rules build on its answer. A
 * reroll runs from PossibleStats through RollReroll, which draws a new line, to ApplyReroll, which
 * puts it on the item. The charm and legendary functions only fill view structs from the item and
 * the purse amounts. No function here takes payment or writes a save, so the caller must do both.
 */
#include "items/Crafting.h"

#include <algorithm>

#include "items/CharacterStats.h"
#include "items/ItemRows.h"
#include "platform/services/Format.h"
#include "platform/services/Random.h"

namespace hellhand {

namespace {

// The entry at `index`, if the array has one.
std::optional<int> CostAt(const std::vector<int>& costs, int index) {
    // The index is an item's stage, which stored data can set to any number; a missing entry is
    // told apart from a price of 0.
    if (index < 0 || static_cast<std::size_t>(index) >= costs.size()) return std::nullopt;
    return costs[static_cast<std::size_t>(index)];
}

}  // namespace

// The charm test precedes the tier test, so a charm of legendary tier still opens the charm
// upgrade.
Crafting::Variant Crafting::VariantOf(const Item& item) {
    if (!Item::KnownType(item.type) || !Item::KnownTier(item.tier)) return Variant::None;
    if (item.type == Item::ItemType::Charm) return Variant::Charm;
    if (item.tier == Item::TierType::Legendary) return Variant::Legendary;
    return Variant::Regular;
}

bool Crafting::CanDisenchant(const Item& item) {
    return VariantOf(item) == Variant::Regular;
}

int Crafting::DisenchantShards(const Item& item) {
    return std::max(0, item.shardValue);
}

std::vector<Item::StatType> Crafting::PossibleStats(const Item& item,
                                                    std::optional<Item::StatType> selectedStat) {
    std::vector<Item::StatType> possible;
    // Walks the base table for its keys alone; the map's key order gives the list the same order
    // on every call.
    for (const auto& [type, base] : CharacterStats::GetBaseStats()) {
        (void)base;
        const bool carried = std::any_of(item.stats.begin(), item.stats.end(),
                                         [type = type](const Stat& s) { return s.type == type; });
        // With Mastery and Stamina carried and Stamina chosen, Stamina stays possible and Mastery
        // does not, leaving 13 of the 14 types.
        if (carried && !(selectedStat && *selectedStat == type)) continue;
        possible.push_back(type);
    }
    return possible;
}

std::string Crafting::RangeText(Item::StatType type, float statWeight,
                                const std::string& rowTemplate) {
    const auto base = CharacterStats::GetBaseStats();
    const auto it = base.find(type);
    // Whether a stat is a percentage is read from its base format, so "X%" there is what puts the
    // sign in the row.
    const bool percent = it != base.end() && it->second.format.find('%') != std::string::npos;
    const int low = platform::TruncToInt(CharacterStats::GetMinValue(type, statWeight));
    const int high = platform::TruncToInt(CharacterStats::GetMaxValue(type, statWeight));
    // A range whose ends meet reads as its one value ("1%", not "1 - 1%").
    std::string text = rowTemplate;
    // Only the default template is shortened; a caller's own template keeps its shape even when
    // both ends meet.
    if (low == high && rowTemplate == kRangeTemplate) text = "XZ";
    // The inserted numbers hold no letters, so a later replacement cannot hit text put in by an
    // earlier one. Hit chance at weight 1 gives "1 - 3%", Mastery "5 - 10".
    ReplaceAll(text, "X", std::to_string(low));
    ReplaceAll(text, "Y", std::to_string(high));
    ReplaceAll(text, "Z", percent ? "%" : "");
    return text;
}

std::string Crafting::StatCaption(const Stat& line) {
    return StatValueText(line) + " " + line.uiText;
}

std::string Crafting::RerollCaption(const Item& item) {
    return "Enchant " + std::to_string(item.rerollCost);
}

// Joins the uncovered prices in list order, skipping covered ones. Cost 5 with 4 in the purse
// gives "Needs 1 more" and the singular word.
std::string Crafting::Shortfall(const std::vector<Price>& prices) {
    std::string out;
    for (const Price& p : prices) {
        if (p.cost >= 0 && p.have >= p.cost) continue;
        // A cost below 0 or a purse below 0 is told as the whole cost.
        const long long missing = p.cost < 0   ? 0
                                  : p.have < 0 ? p.cost
                                               : static_cast<long long>(p.cost) - p.have;
        if (p.cost < 0) {
            // Written only when nothing stands in the text yet, so several unpayable prices give
            // the phrase once.
            out += out.empty() ? "Cannot be paid" : "";
            continue;
        }
        out += out.empty() ? "Needs " : " and ";
        out += std::to_string(missing) + " more " + (missing == 1 ? p.one : p.many);
    }
    return out;
}

// The shards may equal the cost exactly, and a cost of 0 can be paid with an empty purse.
bool Crafting::CanReroll(const Item& item, int shards) {
    return VariantOf(item) == Variant::Regular && item.rerollCost >= 0 && shards >= item.rerollCost;
}

std::optional<Stat> Crafting::RollReroll(const Item& item,
                                         const std::vector<Item::StatType>& possible) {
    if (possible.empty()) return std::nullopt;
    const int at = platform::Rng().Range(0, static_cast<int>(possible.size()));
    // Holds the index between 0 and size - 1 for any number drawn; the empty list was ruled out
    // above, so that range is valid.
    const auto index =
        static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(possible.size()) - 1));
    // The constructor makes a second draw for the value, after the one for the type, so a reroll
    // takes two draws in that order.
    return Stat(possible[index], item.statWeight);
}

bool Crafting::ApplyReroll(Item& item, int lineIndex, const Stat& decided) {
    if (lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= item.stats.size()) return false;
    item.stats[static_cast<std::size_t>(lineIndex)] = decided;
    // The new line may move, so lineIndex can name another line afterwards. If lines of order 2
    // and 5 have the first replaced by one of order 7, the new line ends up second.
    std::stable_sort(item.stats.begin(), item.stats.end(),
                     [](const Stat& a, const Stat& b) { return a.order < b.order; });
    return true;
}

// Reads the charm without changing it; affordability is judged against the shards and souls passed
// in, so the view must be rebuilt when those change.
Crafting::CharmUpgradeView Crafting::CharmUpgrade(const Item& charm, int shards, int souls) {
    CharmUpgradeView v;
    // Returns before the price lookup, because a charm at its last stage has no next price and
    // would otherwise be reported as a problem.
    if (charm.stage >= 2) {
        v.maxed = true;
        v.toText = EffectTextAt(charm, charm.stage);
        return v;
    }
    v.fromText = EffectTextAt(charm, charm.stage);
    // Below the first stage (a stored charm) the next one shown is the first.
    v.toText = EffectTextAt(charm, NextCharmStage(charm.stage).value_or(0));
    const auto shard = CostAt(charm.upgradeShardCost, charm.stage);
    const auto soul = CostAt(charm.upgradeSoulCost, charm.stage);
    // Tested first because a negative stage also finds no price, and this message names the real
    // cause.
    if (charm.stage < 0) {
        v.problem = "stage " + std::to_string(charm.stage) + " is below the first";
    } else if (!shard || !soul) {
        v.problem = "no upgrade price for stage " + std::to_string(charm.stage);
    } else if (*shard < 0 || *soul < 0) {
        v.problem = "a price below zero";
    } else {
        v.offered = true;
        v.shardCost = *shard;
        v.soulCost = *soul;
        // A charm that is too dear stays offered with its costs filled in; only enabled turns
        // false.
        v.enabled = shards >= v.shardCost && souls >= v.soulCost;
    }
    return v;
}

std::optional<int> Crafting::NextCharmStage(int stage) {
    if (stage < 0 || stage >= kLastCharmStage) return std::nullopt;
    return stage + 1;
}

std::string Crafting::CharmStageCaption(int stage) {
    // Clamps before counting from 1, so stage 5 reads "3 of 3" and stage -1 reads "1 of 3".
    const int shown = std::clamp(stage, 0, kLastCharmStage) + 1;
    return "Charm upgrade - stage " + std::to_string(shown) + " of " +
           std::to_string(kLastCharmStage + 1);
}

Crafting::LegendaryUnlockView Crafting::LegendaryUnlock(const Item& legendary, int shards, int gold,
                                                        const AchievementProgress& achievement) {
    LegendaryUnlockView v;
    // Filled before the unlocked return, so a legendary already unlocked still carries its
    // progress text and bar.
    if (achievement.found) {
        v.progressText = achievement.description + ": " + std::to_string(achievement.progress) +
                         "/" + std::to_string(achievement.maxProgress);
        // A maximum of 0 or less cannot be divided by, so the bar then follows the completed flag.
        // Otherwise progress 12 of 10 is held at a full bar.
        if (achievement.maxProgress > 0)
            v.progressFill = std::clamp(static_cast<float>(achievement.progress) /
                                            static_cast<float>(achievement.maxProgress),
                                        0.0f, 1.0f);
        else
            v.progressFill = achievement.completed ? 1.0f : 0.0f;
    }
    if (legendary.stage >= 1) {
        v.unlocked = true;
        return v;
    }
    const auto shard = CostAt(legendary.upgradeShardCost, legendary.stage);
    const auto goldCost = CostAt(legendary.upgradeGoldCost, legendary.stage);
    if (legendary.stage < 0) {
        v.problem = "stage " + std::to_string(legendary.stage) + " is below the first";
    } else if (!shard || !goldCost) {
        v.problem = "no unlock price";
    } else if (*shard < 0 || *goldCost < 0) {
        v.problem = "a price below zero";
    } else {
        v.offered = true;
        v.shardCost = *shard;
        v.goldCost = *goldCost;
        // The price is readable, so the offer stands, but enabled stays false below because it
        // needs a found achievement.
        if (!achievement.found) v.problem = "its achievement is missing from the achievement save";
        v.enabled = achievement.found && achievement.completed && shards >= v.shardCost &&
                    gold >= v.goldCost;
    }
    return v;
}

}  // namespace hellhand
