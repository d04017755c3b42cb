/*
 * Turns game events into achievement progress. A hook chooses the ids an event touches, Advance
 * fetches their records from the save, and AchiProgresser applies the amount and puts each record
 * in the hook's local list, which is stored at the end. That list is also the event's memory: a
 * later advance of the same id continues from it. FloorCleared is the exception, as it sets and
 * stores its single record directly. The literal ids must match the rows in AchievementBaseData.
 */
#include "progress/AchievementEventSystem.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "items/CharacterEquipment.h"
#include "items/Item.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Saturating.h"
#include "save/Enemy.h"

namespace hellhand {

namespace {

AchievementSave& On(const AchievementEventSystem::SavePtr& save) {
    return save ? *save : *AchievementSave::Instance();
}

// The achievement of floor n (1..9) or legendary n (1..12). Any other n names
// none: 2000 + 10 would otherwise hit a gold achievement, and stored data may
// bring any number.
bool OffsetId(int base, int n, int count, int& id) {
    // Writes id only on success: floor 9 gives 2009, while floor 10 is refused and leaves id as it
    // was.
    if (n < 1 || n > count) return false;
    id = base + n;
    return true;
}

// The results that extend a win streak; LevelEndingGeneral decides what the others do to its two
// streaks.
bool IsWon(RoundInfo::ResultType t) {
    return t == RoundInfo::ResultType::Reflected || t == RoundInfo::ResultType::Hit ||
           t == RoundInfo::ResultType::Blackjack;
}

}  // namespace

// Adds the amount to one record and lists it, provided it may still progress. The goal caps the
// result: 498 + 5 of 500 ends at 500, completed and dated. An amount of 0 still lists the record
// for storing.
AchievementList& AchievementEventSystem::AchiProgresser(AchievementList& updateList,
                                                        const std::shared_ptr<Achievement>& achi,
                                                        int amount) {
    if (!achi || !achi->prerequisiteOk) return updateList;  // inactive ones never progress

    // Several advances of one id in one event add up on the listed record.
    std::shared_ptr<Achievement> record = achi;
    // Suppose two reflected rounds deal 30 and 40 damage. The second call finds 3005 in the list
    // with the 30 already added and goes on to 70, even if the save handed out another copy with
    // the old progress.
    auto pos = std::find_if(updateList.begin(), updateList.end(),
                            [&](const auto& a) { return a && a->id == achi->id; });
    if (pos != updateList.end()) record = *pos;

    // Tested on the listed record, so a goal reached earlier in this event also stops further
    // advances and keeps its first date.
    if (record->completed) return updateList;  // completion is final

    record->progress = platform::SatAdd(record->progress, amount);
    if (record->progress >= record->maxProgress) {
        record->progress = record->maxProgress;
        record->completed = true;
        record->completionDate = FormatOffsetDate();
    }

    if (pos != updateList.end())
        *pos = record;
    else
        updateList.push_back(record);
    return updateList;
}

// Finds the record by number, 3000 + legendaryId, and sets its active flag; progress stays as it
// is. A number without a record leaves the list unchanged, so the caller's other advances are
// still stored. A record that is active already is listed all the same.
AchievementList& AchievementEventSystem::CheckLegendaryAchiPrereq(const SavePtr& save,
                                                                  AchievementList& updateList,
                                                                  int legendaryId) {
    int id = 0;
    std::shared_ptr<Achievement> record;
    if (OffsetId(Achievement::kLegendaryBase, legendaryId, Achievement::kLegendaryCount, id))
        record = On(save).GetAchievement(id);
    if (!record) {
        platform::Log::Error("achievements: legendary " + std::to_string(legendaryId) +
                             " has no achievement in the list; nothing activated");
        return updateList;
    }
    auto pos = std::find_if(updateList.begin(), updateList.end(),
                            [&](const auto& a) { return a && a->id == id; });
    // A listed record may carry advances from this event, so the flag goes onto that one instead
    // of adding a second record with the same id.
    if (pos != updateList.end()) {
        (*pos)->prerequisiteOk = true;
    } else {
        record->prerequisiteOk = true;
        updateList.push_back(record);
    }
    return updateList;
}

// Compares the value calculated from the equipment with the base value. The comparison is strict,
// so an equal value is no increase; without an equipment save, or with the stat missing on either
// side, the answer is false.
bool AchievementEventSystem::CheckIfStatIncreased(CharacterStats::StatType statType) {
    auto equipment = CharacterEquipment::GetSave();
    if (!equipment) return false;
    const auto calculated = CharacterStats::GetCalculatedStats(*equipment);
    const auto base = CharacterStats::GetBaseStats();
    auto c = calculated.find(statType);
    auto b = base.find(statType);
    if (c == calculated.end() || b == base.end()) return false;
    return c->second.value > b->second.value;
}

void AchievementEventSystem::Advance(const SavePtr& save, AchievementList& updateList,
                                     std::initializer_list<int> ids, int amount) {
    // An id the stored list lacks finds no record and is skipped.
    for (int id : ids) AchiProgresser(updateList, On(save).GetAchievement(id), amount);
}

// Collects ids by enemy type, damage type and final blow. A Boss of damage type Cold killed by
// reflection advances 1 to 7, 12 to 14 and 3003: eleven records in one list.
void AchievementEventSystem::Killing(const SavePtr& save, const Enemy& enemyDefeated,
                                     KillingEffect killingEffect) {
    AchievementList updates;
    Advance(save, updates, {1, 2, 3});
    if (enemyDefeated.type == EnemyType::MiniBoss || enemyDefeated.type == EnemyType::Boss)
        Advance(save, updates, {4, 5, 6, 3003});
    switch (enemyDefeated.damageType) {
        case Enemy::DamageType::Cold:
            Advance(save, updates, {7});
            break;
        case Enemy::DamageType::Fire:
            Advance(save, updates, {9});
            break;
        case Enemy::DamageType::Lightning:
            Advance(save, updates, {8});
            break;
        case Enemy::DamageType::Poison:
            Advance(save, updates, {10});
            break;
        case Enemy::DamageType::Physical:
            Advance(save, updates, {11, 3002});
            break;
    }
    // The other two effects add nothing here; critical rounds are counted from the log in
    // LevelEndingGeneral.
    if (killingEffect == KillingEffect::Reflect) Advance(save, updates, {12, 13, 14});
    On(save).BulkUpdateAchievements(updates);
}

// Walks the rounds once, in order. Each round first advances the ids of its own result, then moves
// the two streak counters, which are local and so don't run on from one duel into the next.
void AchievementEventSystem::LevelEndingGeneral(const SavePtr& save,
                                                const std::vector<RoundInfo>& roundsLog,
                                                const Enemy& /*enemy*/) {
    using R = RoundInfo::ResultType;
    AchievementList updates;
    int winStreak = 0;
    int lossStreak = 0;
    bool critDealt = false;
    // The equipment cannot change while the log is walked: ask once, and only
    // when a round needs it (each answer re-reads and recalculates the equipment).
    std::optional<bool> wearsLifeSteal;
    // The empty optional means not asked yet, which a plain bool couldn't tell from a no. A log
    // without a Hit, a Blackjack or a third win in a row never reads the equipment.
    auto lifeSteal = [&] {
        if (!wearsLifeSteal)
            wearsLifeSteal = CheckIfStatIncreased(CharacterStats::StatType::LifeSteal);
        return *wearsLifeSteal;
    };
    for (const RoundInfo& round : roundsLog) {
        switch (round.resultType) {
            case R::Dodged:
                Advance(save, updates, {21, 22, 23});
                break;
            case R::Reflected:
                Advance(save, updates, {24, 25, 26});
                // Advances by the round's damage and not by one, so the goal of 200 is an amount
                // of damage.
                Advance(save, updates, {3005}, platform::TruncToInt(round.damageGiven));
                break;
            case R::Hit:
                // A hit that steals nothing although the equipment raises life steal is what
                // counts as stealing at full health.
                if (lifeSteal() && round.lifeStolen == 0) Advance(save, updates, {3008});
                break;
            case R::GotHit:
                Advance(save, updates, {3006}, platform::TruncToInt(round.resistedDamage));
                break;
            case R::Blackjack:
                if (lifeSteal() && round.lifeStolen == 0) Advance(save, updates, {3008});
                Advance(save, updates, {3010}, platform::TruncToInt(round.damageGiven));
                Advance(save, updates, {18, 19, 20});
                // One critical round is enough to rule out 3011 after the loop.
                critDealt = true;
                break;
            case R::Missed:
            case R::Draw:
                break;
        }

        const bool won = IsWon(round.resultType);
        if (won) {
            // The counter restarts at 3, so streaks don't overlap: seven wins in a row advance 15
            // to 17 twice and leave a streak of 1.
            if (++winStreak == 3) {
                Advance(save, updates, {15, 16, 17});
                if (lifeSteal()) Advance(save, updates, {3007});
                winStreak = 0;
            }
            lossStreak = 0;
        } else if (round.resultType == R::GotHit || round.resultType == R::Dodged) {
            // A dodge adds to the loss streak but keeps the win streak, so Hit, Hit, Dodged, Hit
            // still makes three wins. Missed and Draw enter neither branch and leave both counters
            // alone.
            if (round.resultType == R::GotHit) winStreak = 0;
            if (++lossStreak == 3) {
                Advance(save, updates, {3009});
                lossStreak = 0;
            }
        }
    }
    // At most one advance per duel, which an empty log gets too.
    if (!critDealt) Advance(save, updates, {3011});
    On(save).BulkUpdateAchievements(updates);
}

void AchievementEventSystem::ToxicityIncreased(const SavePtr& save, int amount) {
    if (amount == 0) return;
    AchievementList updates;
    Advance(save, updates, {3001}, amount);
    On(save).BulkUpdateAchievements(updates);
}

void AchievementEventSystem::ItemAcquired(const SavePtr& save, const Item& item) {
    AchievementList updates;
    Advance(save, updates, {1001, 1002, 1003});
    if (item.tier == Item::TierType::Legendary) {
        Advance(save, updates, {1022, 1023, 1024});
        // Activation adds no progress, and an item number outside 1 to 12 only logs an error, so
        // the advances above are stored either way.
        CheckLegendaryAchiPrereq(save, updates, static_cast<int>(item.legendaryId));
    }
    On(save).BulkUpdateAchievements(updates);
}

void AchievementEventSystem::PotionConsumed(const SavePtr& save, bool isFlask) {
    AchievementList updates;
    if (isFlask)
        Advance(save, updates, {1004, 1005, 1006});
    else
        Advance(save, updates, {1007, 1008, 1009});
    // Outside the branch because 3004 counts flasks as well as elixirs and potions.
    Advance(save, updates, {3004});
    On(save).BulkUpdateAchievements(updates);
}

void AchievementEventSystem::ItemEnchanted(const SavePtr& save,
                                           ItemEnchantmentType enchantmentType) {
    AchievementList updates;
    switch (enchantmentType) {
        case ItemEnchantmentType::StatReroll:
            Advance(save, updates, {1019, 1020, 1021});
            break;
        case ItemEnchantmentType::CharmUpgrade:
            Advance(save, updates, {1016, 1017, 1018});
            break;
        case ItemEnchantmentType::LegendaryUnlock:
            Advance(save, updates, {1025, 1026, 1027});
            break;
        case ItemEnchantmentType::Disenchant:
            Advance(save, updates, {1010, 1011, 1012});
            break;
    }
    On(save).BulkUpdateAchievements(updates);
}

void AchievementEventSystem::DispelConsumable(const SavePtr& save) {
    AchievementList updates;
    Advance(save, updates, {1013, 1014, 1015});
    On(save).BulkUpdateAchievements(updates);
}

void AchievementEventSystem::FloorCleared(const SavePtr& save, int floorId) {
    int id = 0;
    std::shared_ptr<Achievement> record;
    if (OffsetId(Achievement::kFloorClearBase, floorId, Achievement::kFloorCount, id))
        record = On(save).GetAchievement(id);
    // Covers both a floor outside 1 to 9 and an id the save lacks, since record stays null in
    // either case.
    if (!record) {
        platform::Log::Error("achievements: floor " + std::to_string(floorId) +
                             " has no floor-clear achievement; nothing written");
        return;
    }
    if (record->completed) return;  // cleared before: nothing to write
    // Set directly instead of through AchiProgresser, so the active flag isn't consulted for
    // floors.
    record->progress = 1;
    record->completed = true;
    record->completionDate = FormatOffsetDate();
    On(save).UpdateAchievement(record);
}

void AchievementEventSystem::CurrencyCollected(const SavePtr& save, Currency currencyType,
                                               int amount, bool isBonusOnly) {
    AchievementList updates;
    // The bonus flag matters for gold only: 100 bonus gold moves 3012 and leaves 2010 to 2012
    // alone, while Soul or Shard with the flag set is counted as usual.
    if (currencyType == Currency::Gold && isBonusOnly) {
        Advance(save, updates, {3012}, amount);
    } else {
        switch (currencyType) {
            case Currency::Gold:
                Advance(save, updates, {2010, 2011, 2012}, amount);
                break;
            case Currency::Soul:
                Advance(save, updates, {2013, 2014, 2015}, amount);
                break;
            case Currency::Shard:
                Advance(save, updates, {2016, 2017, 2018}, amount);
                break;
        }
    }
    On(save).BulkUpdateAchievements(updates);
}

}  // namespace hellhand
