/*
 * Settles a finished duel: it turns the rounds log into bonus gold, writes rewards, drops and
 * progress into the dungeon or campaign save, and collects the texts and totals to show. Bonuses
 * comes first, since Victory takes its result and the kill report relies on the log order it
 * leaves. Victory then pays the rewards, reports the kill, and handles drops and the next level,
 * with one pair of helpers for each kind of run. Defeat pays nothing and closes the run.
 */
#include "duel/DuelEnding.h"

#include <algorithm>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharmData.h"
#include "platform/services/Format.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/services/Saturating.h"
#include "progress/AchievementEventSystem.h"
#include "progress/AchievementSave.h"
#include "world/CampaignSave.h"
#include "world/DgKeyData.h"
#include "world/DungeonSave.h"

namespace hellhand {

using platform::SaturateToInt;
using platform::TruncToInt;
using RT = RoundInfo::ResultType;

namespace {

// The random item drop: 0..100 against the drop bonus times the enemy's chance.
bool DropRoll(const DuelState& s) {
    // The comparison is strict: with a drop bonus of 100 and a chance of 20, rolls 0 to 19 give an
    // item and 20 does not. A chance of 0 never drops, and a product above 100 always does.
    const int r = platform::Rng().Range(0, 101);
    return s.itemDrop * static_cast<float>(s.currentEnemy->itemDropChance) / 100.0f >
           static_cast<float>(r);
}

// The floor's charm, unless it is worn or already owned.
Item::Ptr CharmDue(int floor, const DuelRun& run) {
    // Ownership is decided by the related floor, not by pointer, so another instance of the same
    // floor's charm counts. A run without equipment or inventory simply skips that check.
    Item::Ptr charm = CharmData::GetCharm(floor);
    const Item::Ptr& worn = run.charEquipment ? run.charEquipment->charm : nullptr;
    bool owned = worn && worn->relatedFloor == charm->relatedFloor;
    if (run.charInventory)
        for (const Item::Ptr& c : run.charInventory->charms)
            if (c && c->relatedFloor == charm->relatedFloor) owned = true;
    return owned ? nullptr : charm;
}

void DungeonVictory(const DuelState& s, const EndingBonuses& b, DuelRun& run, DuelEnding& out) {
    DungeonSave& d = *run.dungeonSave;
    const Enemy& enemy = *s.currentEnemy;
    const float gold = static_cast<float>(enemy.gold);
    out.endGameTxt = "You Won: Level " + std::to_string(d.currentLevelId);
    // The reward percent scales the whole dungeon payout, bonuses and soul included; a campaign
    // victory has no such factor.
    const float p = static_cast<float>(d.currentRewardPercent) / 100.0f;
    const float baseF = s.goldDrop * gold / 100.0f;
    // Summed left to right, as float: the order of the additions shows in the last digit.
    const float withBonuses =
        baseF + static_cast<float>(b.streakBonus) + static_cast<float>(b.blackjackBonus);
    // The fraction is cut once, at the end. With 50 gold, a gold drop of 120, bonuses of 2 and 5
    // and a reward percent of 150, the sum is 60 + 2 + 5 = 67, and 1.5 * 67 = 100.5 pays 100.
    const int goldAdded = TruncToInt(p * withBonuses);
    const int soulAdded = TruncToInt(p * static_cast<float>(enemy.soul));
    // Added as long long, so the sum cannot overflow before it is clamped to int.
    const int goldTotal = SaturateToInt(static_cast<long long>(d.earnedGold) + goldAdded);
    const int soulTotal = SaturateToInt(static_cast<long long>(d.earnedSoul) + soulAdded);
    out.goldFloorTxt = std::to_string(goldTotal);
    out.soulFloorTxt = std::to_string(soulTotal);
    out.goldTotal = goldTotal;
    out.soulTotal = soulTotal;
    out.goldAdded = goldAdded;
    out.soulAdded = soulAdded;
    d.SetEarnedGold(goldTotal);
    d.SetEarnedSoul(soulTotal);
    // Reports just the gold beyond the enemy's plain amount, scaled by the percent: in the example
    // above 1.5 * (67 - 50) = 25.5, so 25.
    AchievementEventSystem::CurrencyCollected(run.achiSave, Currency::Gold,
                                              TruncToInt(p * (withBonuses - gold)), true);
}

void CampaignVictory(const DuelState& s, const EndingBonuses& b, int baseGold, DuelRun& run,
                     DuelEnding& out) {
    CampaignSave& c = *run.campaignSave;
    const Enemy& enemy = *s.currentEnemy;
    out.endGameTxt = "You Won: Level " + std::to_string(c.selectedLevelId);
    // Kept from before the setters run, so that the added amounts below are the real change in the
    // save, even when a total was clamped.
    const int goldBefore = c.earnedGold, soulBefore = c.earnedSoul;
    c.SetEarnedGold(SaturateToInt(static_cast<long long>(c.earnedGold) + b.streakBonus +
                                  b.blackjackBonus + baseGold));
    c.SetEarnedSoul(SaturateToInt(static_cast<long long>(c.earnedSoul) + enemy.soul));
    out.goldFloorTxt = std::to_string(c.earnedGold);
    out.soulFloorTxt = std::to_string(c.earnedSoul);
    out.goldTotal = c.earnedGold;
    out.soulTotal = c.earnedSoul;
    out.goldAdded = SaturateToInt(static_cast<long long>(c.earnedGold) - goldBefore);
    out.soulAdded = SaturateToInt(static_cast<long long>(c.earnedSoul) - soulBefore);
    // As in the dungeon, the enemy's plain gold is left out: a base of 60 with bonuses of 2 and 5
    // against 50 gold reports 17.
    AchievementEventSystem::CurrencyCollected(
        run.achiSave, Currency::Gold,
        SaturateToInt(static_cast<long long>(b.streakBonus) + b.blackjackBonus + baseGold -
                      enemy.gold),
        true);
}

void ReportKill(const DuelState& s, DuelRun& run) {
    // The last entry is the deciding round only once Bonuses has sorted the log. An empty log
    // reports no kill.
    if (s.roundsLog.empty()) return;
    switch (s.roundsLog.back().resultType) {
        case RT::Blackjack:
            AchievementEventSystem::Killing(run.achiSave, *s.currentEnemy,
                                            KillingEffect::Blackjack);
            break;
        case RT::Reflected:
            AchievementEventSystem::Killing(run.achiSave, *s.currentEnemy, KillingEffect::Reflect);
            break;
        case RT::Hit:
            AchievementEventSystem::Killing(run.achiSave, *s.currentEnemy, KillingEffect::Normal);
            break;
        default:
            break;  // felled by an effect after a round without a blow
    }
}

void DungeonDropsAndNextLevel(const DuelState& s, DuelRun& run, DuelEnding& out) {
    DungeonSave& d = *run.dungeonSave;
    if (DropRoll(s)) {
        Item::Ptr item = Item::GenerateItem(false);
        // The panel gets the item only if the save accepted it, so it does not show a drop the run
        // lacks.
        if (item && Item::SaveItemToDungeon(item, d)) out.droppedItem = item;
    }
    d.SetLastLevelState(LevelState::Won);
    auto key = DgKeyData::GetKey(d.currentKeyId);
    const bool endless = d.currentKeyId == DgKey::Type::Endless;
    // The level id is compared with the number of enemies: beating the last one ends the run,
    // except with the endless key.
    out.runGoesOn = d.currentLevelId != static_cast<int>(d.enemies.size()) || endless;
    if (!out.runGoesOn) {
        d.SetOngoingRunExist(false);
        return;
    }
    d.SetOngoingRunExist(true);
    d.SetCurrentLevelId(d.currentLevelId + 1);
    // This duel's reward was already paid at the old percent, so a boss's increment counts from
    // the next level on. Without key data the percent stays as it is.
    if (s.currentEnemy->type == EnemyType::Boss && key)
        d.SetCurrentRewardPercent(
            SaturateToInt(static_cast<long long>(d.currentRewardPercent) + key->rewardIncrement));
    if (endless) {
        auto endlessKey = DgKeyData::GetKey(DgKey::Type::Endless);
        d.ExpandEnemies(endlessKey ? static_cast<int>(endlessKey->enemyTypes.size()) : 0, 50, 15);
    }
}

void CampaignDropsAndNextLevel(const DuelState& s, DuelRun& run, DuelEnding& out) {
    CampaignSave& c = *run.campaignSave;
    const int floor = c.selectedFloorId;
    const int level = c.selectedLevelId;
    // The boss of floor 3 or 7, beaten while it is the furthest floor reached.
    const bool forced =
        level == 9 && ((floor == 7 && c.lastFloorId == 7) || (floor == 3 && c.lastFloorId == 3));
    Item::Ptr item;
    // A forced drop skips DropRoll, so no roll is drawn from the random source for it.
    if (forced)
        item = Item::GenerateItem(true);
    else if (DropRoll(s))
        item = Item::GenerateItem(false);
    if (item && Item::SaveItemToCampaign(item, c)) out.droppedItem = item;
    // The floor's charm is a drop too: stored before the level counts as won,
    // so a cut in between still leaves it in the run.
    if (level == 9) {
        // Independent of the item above: a level 9 victory can yield both an item and a charm.
        if (Item::Ptr charm = CharmDue(floor, run)) {
            c.AddEarnedItem(charm);
            out.droppedCharm = charm;
        }
    }
    c.SetLastLevelState(LevelState::Won);
    // Level 9 is the last of a floor; after it the selected level stays where it is and the run is
    // closed.
    out.runGoesOn = level != 9;
    if (out.runGoesOn) {
        c.SetOngoingRunExist(true);
        c.SetSelectedLevelId(level + 1);
    } else {
        c.SetOngoingRunExist(false);
    }
}

}  // namespace

EndingBonuses DuelEnding::Bonuses(DuelState& s) {
    // The sort changes the duel's own log. Being stable, it keeps entries with the same round
    // number in the order they were recorded.
    std::stable_sort(s.roundsLog.begin(), s.roundsLog.end(),
                     [](const RoundInfo& a, const RoundInfo& b) { return a.order < b.order; });
    const long long gold = s.currentEnemy ? s.currentEnemy->gold : 0;
    int streak = 0, best = 0, blackjacks = 0;
    long long blackjackSum = 0;
    for (const RoundInfo& r : s.roundsLog) {
        switch (r.resultType) {
            case RT::Blackjack:
                // Integer division cuts each blackjack's share separately: 50 gold gives 5, and 19
                // gold gives 1. The case then falls through, because a blackjack also extends the
                // streak.
                blackjackSum += gold * 10 / 100;
                ++blackjacks;
                [[fallthrough]];
            case RT::Hit:
            case RT::Reflected:
                ++streak;
                best = std::max(best, streak);
                break;
            case RT::GotHit:
                streak = 0;
                break;
            // These rounds neither extend nor break a streak: hit, draw, hit counts as 2.
            case RT::Dodged:
            case RT::Missed:
            case RT::Draw:
                break;
        }
    }
    long long streakSum = 0;
    if (best >= 3) {
        // Each step is cut on its own: a streak of 3 against 50 gold adds 0 + 1 + 1 = 2, while a
        // streak of 4 against 200 gold adds 2 + 4 + 6 + 8 = 20.
        for (int j = 1; j <= best; ++j) streakSum += gold * j / 100;
    } else {
        // Cleared so that the reward row reads 0x when no streak bonus was earned.
        best = 0;
    }
    return EndingBonuses{SaturateToInt(streakSum), best, SaturateToInt(blackjackSum), blackjacks};
}

void DuelEnding::ReportLevelEnd(const DuelState& s, DuelRun& run) {
    if (s.currentEnemy)
        AchievementEventSystem::LevelEndingGeneral(run.achiSave, s.roundsLog, *s.currentEnemy);
}

DuelEnding DuelEnding::Victory(DuelState& s, const EndingBonuses& b, DuelRun& run) {
    // Lives until the function returns, so it spans all the save writes made by the helpers.
    platform::WriteScope scope;
    DuelEnding out;
    out.victory = true;
    const Enemy& enemy = *s.currentEnemy;
    // The reward rows show amounts before the dungeon's reward percent, so in a dungeon they need
    // not add up to the gold actually paid.
    const int baseGold = TruncToInt(s.goldDrop * static_cast<float>(enemy.gold) / 100.0f);
    out.maxStreakBonusTxt = platform::Fmt("+{0} ({1}x)", b.streakBonus, b.bestStreak);
    out.blackjackBonusTxt = platform::Fmt("+{0} ({1}x)", b.blackjackBonus, b.blackjacks);
    out.baseGoldTxt = platform::Fmt("+{0}", baseGold);
    out.baseSoulTxt = platform::Fmt("+{0}", enemy.soul);
    if (run.dungeon)
        DungeonVictory(s, b, run, out);
    else
        CampaignVictory(s, b, baseGold, run, out);
    // Reported after the rewards are stored but before any drop or level change.
    ReportKill(s, run);
    if (run.dungeon)
        DungeonDropsAndNextLevel(s, run, out);
    else
        CampaignDropsAndNextLevel(s, run, out);
    return out;
}

DuelEnding DuelEnding::Defeat(DuelRun& run) {
    platform::WriteScope scope;
    DuelEnding out;
    // The same writes in either run: its end, then Lost.
    auto lose = [&out](auto& save, int level) {
        out.endGameTxt = "You Lost: Level " + std::to_string(level);
        // Earnings are read here and not changed: a defeat shows what the run had already
        // collected. The added amounts and runGoesOn keep their defaults of 0 and false.
        out.goldFloorTxt = std::to_string(save.earnedGold);
        out.soulFloorTxt = std::to_string(save.earnedSoul);
        out.goldTotal = save.earnedGold;
        out.soulTotal = save.earnedSoul;
        save.SetOngoingRunExist(false);
        save.SetLastLevelState(LevelState::Lost);
    };
    if (run.dungeon)
        lose(*run.dungeonSave, run.dungeonSave->currentLevelId);
    else
        lose(*run.campaignSave, run.campaignSave->selectedLevelId);
    return out;
}

}  // namespace hellhand
