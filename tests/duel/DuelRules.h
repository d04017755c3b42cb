#pragma once
// Shared set-up of the duel's rule tests: no scene, an in-memory store, fresh
// saves, a duel's state at the equipment's base stats against a chosen
// enemy, and the run saves a duel writes into.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DuelShared.h"
#include "duel/ConsumableEffects.h"
#include "duel/ConsumableLogic.h"
#include "duel/Deste.h"
#include "duel/DuelRound.h"
#include "duel/DuelRun.h"
#include "duel/DuelState.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DungeonSave.h"
#include "world/FloorData.h"

namespace hellhand::duel_test {

class DuelRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        oldStore_ = platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        ResetSaves();
        platform::Rng().ClearScript();
        platform::Rng().Seed(1234);
        Deste::ClearStackedDecks();
    }
    void TearDown() override {
        platform::Rng().ClearScript();
        Deste::ClearStackedDecks();
        ResetSaves();
        platform::SetPreferences(std::move(oldStore_));
    }
    static void ResetSaves() {
        CampaignSave::DeleteObj();
        DungeonSave::DeleteObj();
        CharacterEquipment::DeleteObj();
        CharacterInventory::DeleteObj();
        CharacterConsInventory::DeleteObj();
        AchievementSave::DeleteObj();
        UserSave::DeleteObj();
    }

    // The duel as it opens: base stats (mastery 100, health 1000), the enemy at full health.
    static DuelState Opened(std::shared_ptr<Enemy> enemy) {
        DuelState s;
        s.TakeStats(CharacterStats::GetCalculatedStats(CharacterEquipment{}));
        s.Face(std::move(enemy));
        return s;
    }
    // The enemy of a campaign level (a fresh record).
    static std::shared_ptr<Enemy> LevelEnemy(int floor, int level) {
        return FloorData::GetFloor(floor).enemies[static_cast<size_t>(level - 1)];
    }
    // A campaign run standing at `floor`/`level`, stored as the campaign screen leaves it.
    static DuelRun CampaignRun(int floor, int level, int lastFloor = 1) {
        StoreCampaignRun(floor, level, lastFloor);
        return DuelRun::Load(false);
    }
    // A dungeon run of two copies of `enemy`, at level 1.
    static DuelRun DungeonRun(const Enemy& enemy, int rewardPercent, int earnedGold = 0,
                              int earnedSoul = 0) {
        auto d = DungeonSave::Instance();
        d->currentKeyId = DgKey::Type::Normal;
        d->enemies = {std::make_shared<Enemy>(enemy), std::make_shared<Enemy>(enemy)};
        d->currentLevelId = 1;
        d->currentRewardPercent = rewardPercent;
        d->earnedGold = earnedGold;
        d->earnedSoul = earnedSoul;
        d->ongoingRunExists = true;
        d->ApplySaveToStore();
        return DuelRun::Load(true);
    }
    static std::shared_ptr<Enemy> TestImp(int gold, int soul = 7) {
        auto enemy = std::make_shared<Enemy>();
        enemy->name = "Test Imp";
        enemy->gold = gold;
        enemy->soul = soul;
        enemy->hp = 50;
        enemy->damage = 10;
        enemy->charPrefab = "Enemies/Imp";
        return enemy;
    }
    static std::shared_ptr<CampaignSave> StoredCampaign() {
        return CampaignSave::TryParse(platform::Preferences().GetString("CampaignSave", ""));
    }
    static std::shared_ptr<DungeonSave> StoredDungeon() {
        return DungeonSave::TryParse(platform::Preferences().GetString("DungeonSave", ""));
    }

    // A round with this result run through the step after it, as the duel
    // does: `hpLoss` comes off the player's health first and is the round's
    // damage taken (negative: healed by life steal). A rescue heals, and the
    // buff ticks when the duel goes on.
    struct Finished {
        DuelRound::RoundEnd end;
        ConsumableChange rescue;  // a revive's or the undying buff's health
        std::optional<BuffTick> tick;
    };
    static Finished Finish(DuelState& s, RoundInfo::ResultType result, float hpLoss = 0) {
        s.roundInfo = RoundInfo{};
        s.roundInfo.order = static_cast<int>(s.roundsLog.size()) + 1;
        s.roundInfo.resultType = result;
        s.stamina -= hpLoss;
        s.roundInfo.damageTaken = hpLoss;
        if (hpLoss < 0) s.roundInfo.lifeStolen = -hpLoss;
        Finished f;
        f.end = DuelRound::EndOfRound(s);
        using D = DuelRound::Decision;
        if (f.end.decision == D::Revived || f.end.decision == D::Survived)
            f.rescue = ConsumableEffects::Controller(
                s, static_cast<int>(f.end.decision == D::Revived ? Consumable::Type::ExtraLife
                                                                 : Consumable::Type::OneHealth));
        if (f.end.decision != D::Over) {
            f.tick = ConsumableEffects::Tick(s);
            DuelRound::NextRound(s);
        }
        return f;
    }

    std::unique_ptr<platform::PreferencesStore> oldStore_;
};

}  // namespace hellhand::duel_test
