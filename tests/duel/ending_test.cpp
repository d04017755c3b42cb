// The end of a duel by the rules, without a scene: the bonuses of the rounds
// log, the victory's rewards into the campaign or dungeon run, the drops, the
// level's state and the next level, the defeat, the order of the run's
// writes, and sums on amounts a stored save may hold at the integer limits.
#include <climits>

#include "DuelRules.h"
#include "RunWrites.h"
#include "duel/DuelEnding.h"
#include "harness/ExpectError.h"
#include "items/CharmData.h"

namespace hellhand {
namespace {

using duel_test::BossVictoryWrites;
using duel_test::Changes;
using duel_test::DuelRulesTest;
using duel_test::Log;
using duel_test::RecordingPreferences;
using RT = RoundInfo::ResultType;

// Runs the end of a duel on a campaign or dungeon run and checks the texts it returns against the
// save it wrote. WinWith plays the whole victory path: it opens the duel, marks the level as
// ongoing, works out the bonuses from the rounds log, reports the level's end and then pays the
// rewards. Defeats go straight to DuelEnding::Defeat. Expected results are mostly read through
// StoredCampaign and StoredDungeon, so a change has to reach the store to count.
class EndingTest : public DuelRulesTest {
  protected:
    // The duel against the run's enemy, ended as a victory with this rounds log.
    DuelEnding WinWith(DuelRun& run, std::vector<RoundInfo> log, int gold = 150) {
        std::string why;
        s = Opened(run.LevelEnemy(&why));
        run.MarkOnGoing();
        // Gold and drop chance are set after the opening, on the enemy the duel holds, so the
        // amounts do not depend on the floor data.
        s.currentEnemy->gold = gold;
        s.currentEnemy->itemDropChance = 0;  // no random drop unless forced
        s.roundsLog = std::move(log);
        s.enemyHp = 0;
        // The bonuses are worked out before the victory, which takes them as an argument to pay
        // them.
        const EndingBonuses bonuses = DuelEnding::Bonuses(s);
        DuelEnding::ReportLevelEnd(s, run);
        return DuelEnding::Victory(s, bonuses, run);
    }
    static int Count(const std::vector<Item::Ptr>& items, Item::ItemType type) {
        int n = 0;
        // An empty slot in the list counts as 0: the null test comes before the type is read.
        for (const auto& i : items) n += i && i->type == type;
        return n;
    }
    // Kept as a member so that a test can look at the rounds log after WinWith has returned.
    DuelState s;
};

struct StreakCase {
    const char* what;
    std::vector<RT> results;
    std::string streakTxt, blackjackTxt;
    int bonus;
};

class Streaks : public EndingTest, public ::testing::WithParamInterface<StreakCase> {};

// The log is filled backwards, last round first, with matching order numbers. A streak is only
// found correctly once the rounds are sorted by order, and the loop at the end checks that the log
// is left as 1, 2, 3 and so on.
TEST_P(Streaks, BonusGoldFromTheRoundsLog) {
    const StreakCase& c = GetParam();
    DuelRun run = CampaignRun(2, 3, 2);
    std::vector<RoundInfo> log;
    for (size_t i = 0; i < c.results.size(); ++i) {
        RoundInfo r;
        r.order = static_cast<int>(c.results.size() - i);  // given out of order: the ending sorts
        r.resultType = c.results[c.results.size() - 1 - i];
        log.push_back(r);
    }
    const DuelEnding e = WinWith(run, log);
    EXPECT_EQ(e.maxStreakBonusTxt, c.streakTxt) << c.what;
    EXPECT_EQ(e.blackjackBonusTxt, c.blackjackTxt) << c.what;
    EXPECT_EQ(e.baseGoldTxt, "+150") << c.what;
    EXPECT_EQ(e.endGameTxt, "You Won: Level 3");
    EXPECT_EQ(StoredCampaign()->earnedGold, 150 + c.bonus) << c.what;
    EXPECT_EQ(e.goldFloorTxt, std::to_string(150 + c.bonus));
    for (size_t i = 0; i < s.roundsLog.size(); ++i)
        EXPECT_EQ(s.roundsLog[i].order, static_cast<int>(i) + 1);
}

// With 150 gold a streak pays 1 percent for its first round, 2 for its second and so on, each cut
// to whole coins. Four rounds give 1, 3, 4 and 6, which is 14 and not the 15 that 10 percent of
// the sum would give; three give 8. A blackjack pays 10 percent, 15, and also counts as a win in
// the streak, as a reflected round does. Only the best streak is paid, and only from three rounds
// on.
INSTANTIATE_TEST_SUITE_P(Duel, Streaks,
                         ::testing::Values(StreakCase{"the worked example",
                                                      {RT::Hit, RT::Hit, RT::Blackjack, RT::GotHit,
                                                       RT::Hit, RT::Hit, RT::Hit, RT::Hit},
                                                      "+14 (4x)",
                                                      "+15 (1x)",
                                                      29},
                                           StreakCase{"a best streak of two pays nothing",
                                                      {RT::Hit, RT::Hit, RT::GotHit, RT::Reflected},
                                                      "+0 (0x)",
                                                      "+0 (0x)",
                                                      0},
                                           StreakCase{
                                               "dodged and missed rounds neither break nor extend",
                                               {RT::Hit, RT::Dodged, RT::Reflected, RT::Missed,
                                                RT::Hit, RT::Draw},
                                               "+8 (3x)",
                                               "+0 (0x)",
                                               8}),
                         duel_test::CaseName());

TEST_F(EndingTest, VictoryMidFloorMovesToTheNextLevel) {
    DuelRun run = CampaignRun(2, 3, 2);
    run.MarkOnGoing();
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::OnGoing);
    // The expected soul comes from the floor data, since WinWith overrides only the gold and the
    // drop chance.
    const int soul = LevelEnemy(2, 3)->soul;
    const DuelEnding e = WinWith(run, Log({RT::Hit}), 100);
    auto c = StoredCampaign();
    EXPECT_EQ(c->lastLevelState, LevelState::Won);
    EXPECT_TRUE(c->ongoingRunExists);
    EXPECT_EQ(c->selectedLevelId, 4);
    EXPECT_EQ(c->earnedGold, 100);
    EXPECT_EQ(c->earnedSoul, soul);
    EXPECT_EQ(e.baseSoulTxt, "+" + std::to_string(soul));
    EXPECT_TRUE(e.victory);
    EXPECT_TRUE(e.runGoesOn);
}

TEST_F(EndingTest, DefeatEndsTheRunWithoutRewards) {
    DuelRun run = CampaignRun(2, 3, 2);
    // Gold earned on earlier levels; the defeat must leave it in the save and show it, and the
    // selected level stays at 3.
    run.campaignSave->earnedGold = 77;
    run.campaignSave->ApplySaveToStore();
    const DuelEnding e = DuelEnding::Defeat(run);
    auto c = StoredCampaign();
    EXPECT_EQ(c->lastLevelState, LevelState::Lost);
    EXPECT_FALSE(c->ongoingRunExists);
    EXPECT_EQ(c->earnedGold, 77);
    EXPECT_EQ(c->selectedLevelId, 3);
    EXPECT_EQ(e.endGameTxt, "You Lost: Level 3");
    EXPECT_EQ(e.goldFloorTxt, "77");
    EXPECT_FALSE(e.victory);
    EXPECT_FALSE(e.runGoesOn);
    EXPECT_FALSE(e.droppedItem);
}

// The percent applies to what is added to the run, not to the base texts: 100 gold shows as +100
// but adds 150, and 7 soul shows as +7 but adds 10.
TEST_F(EndingTest, DungeonRewardsScaleWithTheRunsPercent) {
    DuelRun run = DungeonRun(*TestImp(100), 150);
    run.MarkOnGoing();
    EXPECT_EQ(StoredDungeon()->lastLevelState, LevelState::OnGoing);
    const DuelEnding e = WinWith(run, Log({RT::Hit}), 100);
    auto d = StoredDungeon();
    EXPECT_EQ(d->earnedGold, 150);
    EXPECT_EQ(d->earnedSoul, 10);  // 1.5 x 7, truncated
    EXPECT_EQ(e.baseGoldTxt, "+100");
    EXPECT_EQ(e.baseSoulTxt, "+7");
    EXPECT_EQ(e.goldFloorTxt, "150");
    EXPECT_EQ(e.soulFloorTxt, "10");
    EXPECT_EQ(e.endGameTxt, "You Won: Level 1");
    EXPECT_EQ(d->lastLevelState, LevelState::Won);
    EXPECT_TRUE(d->ongoingRunExists);
    EXPECT_EQ(d->currentLevelId, 2);
    EXPECT_TRUE(e.runGoesOn);
}

TEST_F(EndingTest, TheLastLevelOfADungeonEndsTheRun) {
    DuelRun run = DungeonRun(*TestImp(100), 100);
    // The second level is the last one here, so a win closes the run and leaves the level number
    // at 2 instead of moving on to 3.
    run.dungeonSave->currentLevelId = 2;
    const DuelEnding e = WinWith(run, Log({RT::Hit}), 100);
    EXPECT_FALSE(e.runGoesOn);
    EXPECT_FALSE(StoredDungeon()->ongoingRunExists);
    EXPECT_EQ(StoredDungeon()->currentLevelId, 2);
    EXPECT_EQ(StoredDungeon()->lastLevelState, LevelState::Won);
}

// The forced legendary depends on the furthest floor reached being 7 itself; with 8 reached, the
// same boss drops only its charm. As WinWith sets the random drop chance to 0, an item that
// appears was forced. The missing profile is reported once over both passes, which fits the single
// forced item.
TEST_F(EndingTest, FloorSevenBossForcesALegendaryOnlyAtTheFurthestFloor) {
    hellhand::test::ExpectError noProfile("loot: no profile stored", 1);  // the fixture stores none
    for (int lastFloor : {7, 8}) {
        SCOPED_TRACE(lastFloor);
        // Drops the save object of the previous pass, so that its items are not counted again.
        CampaignSave::DeleteObj();
        DuelRun run = CampaignRun(7, 9, lastFloor);
        const DuelEnding e = WinWith(run, Log({RT::Hit}));
        auto c = StoredCampaign();
        int legendaries = 0;
        for (const auto& i : c->earnedItems)
            legendaries +=
                i && i->tier == Item::TierType::Legendary && i->type != Item::ItemType::Charm;
        EXPECT_EQ(legendaries, lastFloor == 7 ? 1 : 0);
        EXPECT_EQ(Count(c->earnedItems, Item::ItemType::Charm), 1);
        EXPECT_FALSE(c->ongoingRunExists);
        EXPECT_EQ(c->lastLevelState, LevelState::Won);
        EXPECT_FALSE(e.runGoesOn);
        EXPECT_EQ(e.droppedItem != nullptr, lastFloor == 7);
        ASSERT_TRUE(e.droppedCharm);
        EXPECT_EQ(e.droppedCharm->relatedFloor, 7);
    }
}

TEST_F(EndingTest, NoSecondCharmWhenWornOrOwned) {
    for (bool worn : {true, false}) {
        SCOPED_TRACE(worn);
        // Both the objects and their stored texts are removed, so that the charm worn in the first
        // pass cannot be the reason for the result of the second, where it lies in the inventory.
        CharacterEquipment::DeleteObj();
        CharacterInventory::DeleteObj();
        platform::Preferences().DeleteKey("CharacterEquipment");
        platform::Preferences().DeleteKey("CharacterInventory");
        if (worn)
            CharacterEquipment::Instance()->EquipItem(CharacterEquipment::Slot::Charm,
                                                      CharmData::GetCharm(2));
        else
            CharacterInventory::Instance()->AddItem(Item::ItemType::Charm, CharmData::GetCharm(2));
        CampaignSave::DeleteObj();
        DuelRun run = CampaignRun(2, 9, 2);
        const DuelEnding e = WinWith(run, Log({RT::Hit}));
        EXPECT_EQ(Count(StoredCampaign()->earnedItems, Item::ItemType::Charm), 0);
        EXPECT_FALSE(e.droppedCharm);
        EXPECT_FALSE(StoredCampaign()->ongoingRunExists);
    }
    // Another floor's charm does not count.
    CharacterInventory::DeleteObj();
    platform::Preferences().DeleteKey("CharacterInventory");
    CharacterEquipment::Instance()->EquipItem(CharacterEquipment::Slot::Charm,
                                              CharmData::GetCharm(1));
    CampaignSave::DeleteObj();
    DuelRun run = CampaignRun(2, 9, 2);
    WinWith(run, Log({RT::Hit}));
    // With only floor 1's charm worn, floor 2's boss gives its own, so the check compares the
    // particular charm and not just whether one is worn.
    EXPECT_EQ(Count(StoredCampaign()->earnedItems, Item::ItemType::Charm), 1);
}

TEST_F(EndingTest, EachActionWritesTheRunSaveOnce) {
    // The store now owns the recorder and `rec` only looks into it, so it must not be used once
    // the fixture's store is put back. Only EXPECT checks stand in between: a failing ASSERT would
    // leave the test before that last step and keep the recorder in place.
    auto* rec = new RecordingPreferences;
    auto fixtureStore = platform::SetPreferences(std::unique_ptr<platform::PreferencesStore>(rec));
    // Level 9 of floor 2, the charm not yet owned: opening, rewards, charm, Won, run over.
    DuelRun run = CampaignRun(2, 9, 2);  // also the baseline write
    WinWith(run, Log({RT::Hit}));
    // The list of enemies starts at index 0, so level 9 is entry 8.
    EXPECT_EQ(Changes(rec->writes), BossVictoryWrites(FloorData::GetFloor(2).enemies[8]->soul));

    // Defeat: run over and Lost in one write. Giving up: run over and Retired.
    rec->writes.clear();
    CampaignSave::DeleteObj();
    run = CampaignRun(2, 3, 2);
    run.MarkOnGoing();
    DuelEnding::Defeat(run);
    EXPECT_EQ(Changes(rec->writes), (std::vector<std::string>{"state1", "state2 norun"}));

    rec->writes.clear();
    CampaignSave::DeleteObj();
    run = CampaignRun(2, 3, 2);
    run.MarkOnGoing();
    run.Retire();
    EXPECT_EQ(Changes(rec->writes), (std::vector<std::string>{"state1", "state4 norun"}));
    platform::SetPreferences(std::move(fixtureStore));
}

// Sums on amounts an imported save may hold: run earnings near the integer
// limit, and a dungeon run whose stored enemies carry huge gold.
TEST_F(EndingTest, CampaignEarningsAtTheLimitStayAtTheLimit) {
    DuelRun run = CampaignRun(2, 3, 2);
    // 10 below the limit, so the 100 gold won would pass it; the soul has room for a single point.
    run.campaignSave->earnedGold = INT_MAX - 10;
    run.campaignSave->earnedSoul = INT_MAX - 1;
    run.campaignSave->ApplySaveToStore();
    const DuelEnding e = WinWith(run, Log({RT::Hit}), 100);
    auto c = StoredCampaign();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->earnedGold, INT_MAX);
    EXPECT_EQ(c->earnedSoul, INT_MAX);
    EXPECT_EQ(e.goldFloorTxt, std::to_string(INT_MAX));
    EXPECT_EQ(c->lastLevelState, LevelState::Won);
}

TEST_F(EndingTest, HugeEnemyGoldGivesExactStreakAndBlackjackBonuses) {
    auto imp = TestImp(1000000000, 1000);
    DuelRun run = DungeonRun(*imp, 100);
    std::string why;
    // Makes sure the player's gold drop is a plain 100 percent, as the exact sums below leave no
    // room for another factor.
    ASSERT_FLOAT_EQ(Opened(run.LevelEnemy(&why)).goldDrop, 100.0f);
    // The figures are large enough that even 3 percent, multiplied out before dividing by 100,
    // gives 3000000000 and no longer fits an int. The run's percent is 100, so the total is
    // 1000000000 + 100000000 + 60000000.
    const DuelEnding e = WinWith(run, Log({RT::Blackjack, RT::Hit, RT::Hit}), 1000000000);
    // B = 10% of the gold; S = 1% + 2% + 3% of it.
    EXPECT_EQ(e.blackjackBonusTxt, "+100000000 (1x)");
    EXPECT_EQ(e.maxStreakBonusTxt, "+60000000 (3x)");
    auto d = StoredDungeon();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->earnedGold, 1160000000);
}

TEST_F(EndingTest, DungeonEarningsAndPercentAtTheLimitStayAtTheLimit) {
    auto boss = TestImp(100, 1000);
    boss->type = EnemyType::Boss;
    // The percent stands at the limit and the earnings 5 below it, so scaling 100 gold by that
    // percent is already far beyond an int before the sum is taken.
    DuelRun run = DungeonRun(*boss, INT_MAX, INT_MAX - 5, INT_MAX - 5);
    WinWith(run, Log({RT::Hit}), 100);
    auto d = StoredDungeon();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->earnedGold, INT_MAX);
    EXPECT_EQ(d->earnedSoul, INT_MAX);
    EXPECT_EQ(d->currentRewardPercent, INT_MAX);
    // The level still moves on from 1 to 2, so capping the amounts does not stop the rest of the
    // victory.
    EXPECT_EQ(d->currentLevelId, 2);
}

}  // namespace
}  // namespace hellhand
