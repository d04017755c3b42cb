// The game killed in the middle of a duel (SIGKILL to hellhand-driver while
// it runs frames), then started again: the campaign screen settles the run
// as retired, paying out what it had won before the cut, and records it once
// as abandoned.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "e2e/DriverSession.h"
#include "harness/ExpectError.h"
#include "platform/services/Json.h"
#include "platform/services/Preferences.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/RunRecords.h"

namespace {

using namespace hh_e2e;
using hellhand::CampaignSave;
using hellhand::LevelState;
using hellhand::UserSave;

TEST(AbandonedDuel, AKilledDuelIsSettledAsRetiredWhenTheCampaignOpensAgain) {
    const fs::path dir = FreshDir("abandoned");
    int earned = 0, goldAtCut = 0;
    int levelAtCut = 0;
    {
        DriverSession d(dir, 5);
        ASSERT_TRUE(d.Started());
        d.Send("scene StoryMenu");
        d.Send("press Floor1Btn");
        d.Send("press FloorStartBtn");
        d.Send("frames 2");
        // A won first duel gives the run something to pay out.
        Player player(d);
        auto end = player.PlayDuel();
        ASSERT_TRUE(end) << d.Log();
        auto run = StoredSave<CampaignSave>(dir);
        ASSERT_TRUE(run);
        ASSERT_EQ(run->lastLevelState, LevelState::Won)
            << "seed 5 lost the first duel: choose another";
        ASSERT_TRUE(run->ongoingRunExists);
        earned = run->earnedGold;
        EXPECT_GT(earned, 0);

        // Into level 2, one hand dealt, and then the plug is pulled while frames run.
        d.Send("press NextLvlBtn");
        d.Send("frames 2");
        d.Send("wait 0.5");
        d.Send("press BetBtn");
        d.Send("wait 0.8");
        auto mid = d.Look();
        ASSERT_TRUE(mid && mid->scene == "GameScene") << d.Log();
        run = StoredSave<CampaignSave>(dir);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->lastLevelState, LevelState::OnGoing);
        EXPECT_TRUE(run->ongoingRunExists);
        levelAtCut = run->selectedLevelId;
        EXPECT_EQ(levelAtCut, 2);
        goldAtCut = StoredSave<UserSave>(dir)->gold;
        d.Send("wait 600");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        ASSERT_TRUE(d.Alive());
        d.Kill();
        EXPECT_TRUE(d.KilledBySignal());
    }

    // The saves are exactly as the cut left them: the level still in progress.
    auto cut = StoredSave<CampaignSave>(dir);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->lastLevelState, LevelState::OnGoing);
    EXPECT_EQ(cut->earnedGold, earned);

    DriverSession again(dir, 6);
    again.Send("scene StoryMenu");
    again.Send("wait 0.8");
    again.Send("screenshot " + (dir / "retired-settlement.png").string());
    auto s = again.Look();
    ASSERT_TRUE(s) << again.Log();
    EXPECT_EQ(s->Text("ResultTitleLbl"),
              "Retired at Level " + std::to_string(levelAtCut) + " of Limbo");
    EXPECT_EQ(s->Text("GoldFloorTxt"), "+" + std::to_string(earned));
    EXPECT_EQ(s->Text("CBGoldTxt"), std::to_string(goldAtCut + earned));
    EXPECT_TRUE(s->Enabled("Floor1Btn"));
    EXPECT_FALSE(s->Has("mapF1Red"));
    auto run = StoredSave<CampaignSave>(dir);
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->ongoingRunExists);
    EXPECT_EQ(run->lastLevelState, LevelState::Fresh);
    EXPECT_EQ(run->earnedGold, 0);
    EXPECT_EQ(StoredSave<UserSave>(dir)->gold, goldAtCut + earned);

    // The run is recorded once, as abandoned: the won level, then the one cut off.
    auto records = [&dir] {
        auto store = OpenStoreFile(dir);
        hellhand::RunPage page;
        if (store)
            hellhand::platform::ReadRecord(store->GetString(hellhand::RunHistory::PageKey(0)),
                                           page);
        return page.runs;
    };
    auto recorded = records();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].outcome, hellhand::RunRecord::Outcome::Abandoned);
    EXPECT_EQ(recorded[0].level, levelAtCut);
    ASSERT_EQ(recorded[0].levels.size(), 2u);
    EXPECT_EQ(recorded[0].levels[0].result, hellhand::LevelRecord::Result::Won);
    EXPECT_EQ(recorded[0].levels[1].result, hellhand::LevelRecord::Result::Abandoned);
    EXPECT_EQ(recorded[0].gold, earned);
    EXPECT_EQ(StoredSave<hellhand::LifetimeRecords>(dir)->runCount, 1);

    // A second start finds nothing left to pay, and nothing more to record.
    again.Send("scene StoryMenu");
    again.Send("wait 0.8");
    s = again.Look();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->Has("FloorResultPanel"));
    EXPECT_EQ(StoredSave<UserSave>(dir)->gold, goldAtCut + earned);
    EXPECT_EQ(records().size(), 1u);
    EXPECT_EQ(StoredSave<hellhand::LifetimeRecords>(dir)->runCount, 1);
    EXPECT_EQ(again.Finish(), 0) << again.Log();
}

}  // namespace

namespace {

// An imported copy names a floor that does not exist, with earnings on it:
// the duel refuses it and goes back to the campaign, which settles it as
// retired and pays what it holds.
TEST(AbandonedDuel, ARunTheDuelCannotPlayIsSettledAsRetired) {
    const fs::path dir = FreshDir("impossible-run");
    {
        auto store = OpenStoreFile(dir);
        ASSERT_TRUE(store);
        auto profile = std::make_shared<UserSave>();
        profile->userName = "Importer";
        ASSERT_TRUE(store->SetString(UserSave::kKey, hellhand::platform::WriteRecord(*profile)));
        CampaignSave run;
        run.lastFloorId = 3;
        run.ongoingRunExists = true;
        run.lastLevelState = LevelState::Won;
        run.selectedFloorId = 12;
        run.selectedLevelId = 4;
        run.earnedGold = 777;
        run.earnedSoul = 5;
        ASSERT_TRUE(store->SetString(CampaignSave::kKey, hellhand::platform::WriteRecord(run)));
    }
    DriverSession d(dir, 3);
    // Reading the run and the duel's opening say what is wrong with it.
    d.Send("expect-error campaign: stored run at floor 12, level 4 is outside the campaign");
    d.Send("expect-error cannot start the duel: campaign floor 12 level 4");
    d.Send("scene GameScene");
    d.Send("frames 3");
    d.Send("wait 0.8");
    auto s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_EQ(s->scene, "StoryMenu");
    EXPECT_EQ(s->Text("ResultTitleLbl"), "Retired at Level 4 of ");
    EXPECT_EQ(s->Text("GoldFloorTxt"), "+777");
    EXPECT_EQ(s->Text("CBGoldTxt"), "1777");
    EXPECT_TRUE(s->Enabled("Floor3Btn"));
    auto after = StoredSave<CampaignSave>(dir);
    ASSERT_TRUE(after);
    EXPECT_FALSE(after->ongoingRunExists);
    EXPECT_EQ(after->lastLevelState, LevelState::Fresh);
    EXPECT_EQ(after->earnedGold, 0);
    EXPECT_EQ(after->lastFloorId, 3);
    EXPECT_EQ(StoredSave<UserSave>(dir)->soul, 5);
    EXPECT_EQ(d.Finish(), 0) << d.Log();
    EXPECT_NE(d.GameLog().find("cannot start the duel"), std::string::npos) << d.GameLog();
}

}  // namespace
