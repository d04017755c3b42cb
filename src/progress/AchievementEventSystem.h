#pragma once
// The hooks that game events report to. Each hook gathers the records it
// changes in an update list (each id at most once) and hands it to
// BulkUpdateAchievements at the end: one event, one write.
#include <initializer_list>
#include <memory>
#include <vector>

#include "items/CharacterStats.h"
#include "progress/AchievementSave.h"
#include "save/RoundInfo.h"
#include "save/SaveStore.h"

namespace hellhand {

struct Enemy;
class Item;

// How the fatal blow of a duel was dealt.
enum class KillingEffect { Reflect = 0, Blackjack = 1, Normal = 2 };

class AchievementEventSystem {
  public:
    enum class ItemEnchantmentType {
        StatReroll = 0,
        CharmUpgrade = 1,
        LegendaryUnlock = 2,
        Disenchant = 3
    };

    // Every hook takes the save its caller holds; the work is done on the
    // process-wide instance (a null save stands for it too).
    using SavePtr = std::shared_ptr<AchievementSave>;

    // A duel won, with the effect of its last round.
    static void Killing(const SavePtr& save, const Enemy& enemyDefeated,
                        KillingEffect killingEffect);
    // Every duel ending, won or lost: the round rules over the rounds log.
    static void LevelEndingGeneral(const SavePtr& save, const std::vector<RoundInfo>& roundsLog,
                                   const Enemy& enemy);
    // Toxicity gained from a consumable; 0 does nothing at all (no write).
    static void ToxicityIncreased(const SavePtr& save, int amount);
    // An item taken home from a run; a legendary one also activates its achievement.
    static void ItemAcquired(const SavePtr& save, const Item& item);
    static void PotionConsumed(const SavePtr& save, bool isFlask);
    static void ItemEnchanted(const SavePtr& save, ItemEnchantmentType enchantmentType);
    static void DispelConsumable(const SavePtr& save);
    // A campaign floor won; writes only the first time the floor is cleared.
    static void FloorCleared(const SavePtr& save, int floorId);
    // A currency gain; bonus gold counts for its legendary achievement only.
    static void CurrencyCollected(const SavePtr& save, Currency currencyType, int amount,
                                  bool isBonusOnly = false);

  private:
    // The advance rule for one record (null: nothing); returns the update list.
    static AchievementList& AchiProgresser(AchievementList& updateList,
                                           const std::shared_ptr<Achievement>& achi,
                                           int amount = 1);
    // Activates the achievement of legendary `legendaryId` without advancing it.
    static AchievementList& CheckLegendaryAchiPrereq(const SavePtr& save,
                                                     AchievementList& updateList, int legendaryId);
    // Whether the equipment raises the stat above its base value.
    static bool CheckIfStatIncreased(CharacterStats::StatType statType);

    // Advances each id that the list has, by `amount`.
    static void Advance(const SavePtr& save, AchievementList& updateList,
                        std::initializer_list<int> ids, int amount = 1);
};

}  // namespace hellhand
