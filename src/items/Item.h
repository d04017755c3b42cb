#pragma once
// One piece of equipment (ring, necklace, bracelet or charm) and its stat lines.
//
// Items have identity: each lives in exactly one place (an equipment slot, an
// inventory list, a run's earned items) and is moved between them, so they are
// held by std::shared_ptr and cannot be copied. Stat lines are plain values.
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/art/Resources.h"

namespace hellhand {

class CampaignSave;
class DungeonSave;
struct Stat;

class Item {
  public:
    enum class ItemType { Ring = 0, Necklace = 1, Bracelet = 2, Charm = 3 };
    enum class TierType { Regular = 0, Legendary = 1 };
    enum class StatType {
        Mastery = 0,
        Stamina = 1,
        CritDamage = 2,
        HitChance = 3,
        ReflectChance = 4,
        DodgeChance = 5,
        GoldDrop = 6,
        ItemDrop = 7,
        LifeSteal = 8,
        ColdResist = 9,
        FireResist = 10,
        LightningResist = 11,
        PoisonResist = 12,
        PhysicalResist = 13,
    };
    static constexpr int kStatTypeCount = 14;
    // Non-legendary items hold 0, which has no member.
    enum class LegendaryName {
        CleansingBand = 1,
        HeroicResolve = 2,
        BehemothsWeakness = 3,
        VisionOfTheSeer = 4,
        FlawlessMirror = 5,
        RingOfRadiance = 6,
        VampiricFrenzy = 7,
        ReservoirOfBlood = 8,
        ValiantFortress = 9,
        MomentumOfBattle = 10,
        AmuletOfPatience = 11,
        HoardersLuck = 12,
    };

    using Ptr = std::shared_ptr<Item>;

    std::string name;
    int shardValue = 0;
    int rerollCost = 0;
    float statWeight = 0;
    ItemType type = ItemType::Ring;
    TierType tier = TierType::Regular;
    std::string objPath;
    std::string spriteSheetPath;
    int spriteIndex = 0;
    std::vector<Stat> stats;
    std::string description;
    std::vector<int> x1, x2, x3;
    int stage = 0;
    std::vector<int> upgradeGoldCost, upgradeSoulCost, upgradeShardCost;
    std::string flavorText;
    int relatedFloor = 0;
    LegendaryName legendaryId = static_cast<LegendaryName>(0);

    template <class V>
    void Reflect(V& v);

    Item();
    ~Item();
    Item(Item&&) noexcept;
    Item& operator=(Item&&) noexcept;
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    // Replaces the first line of `statType` with `newStat` at the same position
    // and returns that line; nullptr (and an error line in the log) when the
    // item carries no such line.
    Stat* UpdateStat(StatType statType, Stat newStat);
    // Charms go up to stage 2 and no further.
    void UpgradeCharmStage();

    // The picture at `sheetIndex` of the sheet at `sheetPath`; nothing for a
    // missing sheet or an index outside it.
    static std::optional<platform::Picture> GetSprite(const std::string& sheetPath, int sheetIndex);

    // Entry `index` of an effect or cost array; 0 where the array has none, so
    // a stored stage outside the arrays reads as 0 instead of out of bounds.
    static int EntryAt(const std::vector<int>& values, int index);
    // n - 1 without overflow (sprite index of a catalogue number; any int may come in).
    static int IndexBelow(int n) { return n == std::numeric_limits<int>::min() ? n : n - 1; }
    // True for the four item types and the two tiers; stored data may carry any number.
    static bool KnownType(ItemType type) {
        return static_cast<int>(type) >= 0 &&
               static_cast<int>(type) <= static_cast<int>(ItemType::Charm);
    }
    static bool KnownTier(TierType tier) {
        return tier == TierType::Regular || tier == TierType::Legendary;
    }

    // Loot (defined in world/ItemDrops.cpp, beside the runs it fills): one
    // drop. A legendary the player does not hold yet comes when
    // forced, on a 1-in-20 roll, or once 20 drops in a row brought none.
    static Ptr GenerateItem(bool forceLegendary = false);
    // Keeps a drop in the run's earned items unless the inventory list of its
    // type already holds 20 (charms are never kept this way). False: discarded.
    static bool SaveItemToCampaign(const Ptr& item, CampaignSave& campaignSave);
    static bool SaveItemToDungeon(const Ptr& item, DungeonSave& dungeonSave);

    static constexpr int kLootListLimit = 20;
    static constexpr int kPityLimit = 20;

  private:
    // A random legendary held neither in the inventory nor equipped; nullptr
    // when all twelve are held.
    static Ptr PickALegendary();
    // True when the inventory list of the drop's type has room.
    static bool InventoryHasRoomFor(const Item& item);
};

// One stat line of an item.
struct Stat {
    std::string format;
    Item::StatType type = Item::StatType::Mastery;
    float minValue = 0;
    float maxValue = 0;
    float value = 0;
    int order = 0;
    std::string uiText;

    template <class V>
    void Reflect(V& v) {
        v("format", format);
        v("type", type);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("value", value);
        v("order", order);
        v("uiText", uiText);
    }

    // An empty line, as the reader fills it; draws nothing.
    Stat() = default;
    // A new line of `type` rolled at `statWeight`: always exactly one random draw.
    Stat(Item::StatType type, float statWeight);

    bool operator==(const Stat&) const = default;

    // True for the fourteen known types; stored data may carry any number.
    static bool KnownType(Item::StatType type);
};

template <class V>
void Item::Reflect(V& v) {
    v("name", name);
    v("shardValue", shardValue);
    v("rerollCost", rerollCost);
    v("statWeight", statWeight);
    v("type", type);
    v("tier", tier);
    v("objPath", objPath);
    v("spriteSheetPath", spriteSheetPath);
    v("spriteIndex", spriteIndex);
    v("stats", stats);
    v("description", description);
    v("x1", x1);
    v("x2", x2);
    v("x3", x3);
    v("stage", stage);
    v("upgradeGoldCost", upgradeGoldCost);
    v("upgradeSoulCost", upgradeSoulCost);
    v("upgradeShardCost", upgradeShardCost);
    v("flavorText", flavorText);
    v("relatedFloor", relatedFloor);
    v("legendaryId", legendaryId);
}

}  // namespace hellhand
