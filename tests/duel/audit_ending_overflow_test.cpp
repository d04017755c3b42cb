// The ending's sums on amounts an imported save may hold: run earnings near the
// integer limit, and a dungeon run whose stored enemies carry huge gold.
#include <climits>

#include "DuelFixture.h"

namespace hellhand {
namespace {

using RT = RoundInfo::ResultType;

// Each test stores a run, opens the scene and then forces the ending through WinWith. The results
// are read back from the stored text, so a sum that is right only in memory does not pass.
class EndingOverflowTest : public DuelTest {
protected:
    // Ends the duel as won without playing a hand. It needs an open scene, since it edits the live
    // game: the log is replaced, the health is zeroed and GameEnding is called directly.
    void WinWith(std::initializer_list<RT> results, int gold) {
        InnerGame& g = Game();
        InnerGameProbe::CurrentEnemy(g).gold = gold;
        // Keeps an item roll out of the result.
        InnerGameProbe::CurrentEnemy(g).itemDropChance = 0;
        auto& log = InnerGameProbe::RoundsLog(g);
        log.clear();
        int order = 0;
        for (RT r : results) {
            RoundInfo info;
            info.order = ++order;
            info.resultType = r;
            log.push_back(info);
        }
        InnerGameProbe::EnemyHp(g) = 0;
        g.GameEnding();
    }
    // Must run before Open, which starts from the stored run. The soul of 1000 is far above the
    // room of 5 that the limit test leaves.
    void DungeonRun(int gold, EnemyType type, int rewardPercent, int earnedGold, int earnedSoul) {
        auto enemy = std::make_shared<Enemy>();
        enemy->name = "Test Imp";
        enemy->gold = gold;
        enemy->soul = 1000;
        enemy->hp = 50;
        enemy->damage = 10;
        enemy->type = type;
        enemy->charPrefab = "Enemies/Imp";
        auto d = DungeonSave::Instance();
        d->currentKeyId = DgKey::Type::Normal;
        // The second enemy is a copy, so a change to one entry leaves the other as it was.
        d->enemies = {enemy, std::make_shared<Enemy>(*enemy)};
        d->currentLevelId = 1;
        d->currentRewardPercent = rewardPercent;
        d->earnedGold = earnedGold;
        d->earnedSoul = earnedSoul;
        d->ongoingRunExists = true;
        d->ApplySaveToStore();
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Dungeon;
    }
    std::shared_ptr<CampaignSave> StoredCampaign() {
        return CampaignSave::TryParse(platform::Preferences().GetString("CampaignSave", ""));
    }
    std::shared_ptr<DungeonSave> StoredDungeon() {
        return DungeonSave::TryParse(platform::Preferences().GetString("DungeonSave", ""));
    }
};

// Only 10 gold are left below the limit and the enemy alone is worth 100, so a plain int sum would
// wrap.
TEST_F(EndingOverflowTest, CampaignEarningsAtTheLimitStayAtTheLimit) {
    CampaignRun(2, 3, 2);
    auto c = CampaignSave::Instance();
    c->earnedGold = INT_MAX - 10;
    c->earnedSoul = INT_MAX - 1;
    c->ApplySaveToStore();
    ASSERT_TRUE(Open());
    WinWith({RT::Hit}, 100);
    auto s = StoredCampaign();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->earnedGold, INT_MAX);
    EXPECT_EQ(s->earnedSoul, INT_MAX);
    EXPECT_EQ(Text("GoldFloorTxt"), std::to_string(INT_MAX));
    EXPECT_EQ(s->lastLevelState, LevelState::Won);
}

TEST_F(EndingOverflowTest, HugeEnemyGoldGivesExactStreakAndBlackjackBonuses) {
    DungeonRun(1000000000, EnemyType::Standart, 100, 0, 0);
    ASSERT_TRUE(Open());
    // The bonuses below assume a gold drop of exactly 100 percent.
    ASSERT_FLOAT_EQ(InnerGameProbe::GoldDrop(Game()), 100.0f);
    WinWith({RT::Blackjack, RT::Hit, RT::Hit}, 1000000000);
    // B = 10% of the gold; S = 1% + 2% + 3% of it.
    EXPECT_EQ(Text("BlackjackBonusTxt"), "+100000000 (1x)");
    EXPECT_EQ(Text("MaxStreakBonusTxt"), "+60000000 (3x)");
    auto s = StoredDungeon();
    ASSERT_TRUE(s);
    // 1000000000 + 100000000 + 60000000, which still fits an int.
    EXPECT_EQ(s->earnedGold, 1160000000);
}

TEST_F(EndingOverflowTest, DungeonEarningsAndPercentAtTheLimitStayAtTheLimit) {
    DungeonRun(100, EnemyType::Boss, INT_MAX, INT_MAX - 5, INT_MAX - 5);
    ASSERT_TRUE(Open());
    WinWith({RT::Hit}, 100);
    auto s = StoredDungeon();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->earnedGold, INT_MAX);
    EXPECT_EQ(s->earnedSoul, INT_MAX);
    EXPECT_EQ(s->currentRewardPercent, INT_MAX);
    EXPECT_EQ(s->currentLevelId, 2);
}

}  // namespace
}  // namespace hellhand
