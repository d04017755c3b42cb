// The Records screen driven headless over stored histories: a full one of
// 500 runs (paging, the chart, a run's levels), the keys, what a stored name
// may not do, readable sizes, and a history that cannot be read.
#include <set>

#include "MenuFixture.h"
#include "harness/ExpectError.h"
#include "platform/scene/Keys.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/SaveNotice.h"
#include "screens/common/SceneNames.h"
#include "screens/records/RecordsMain.h"
#include "world/RunRecords.h"

namespace {

using namespace hh_menus;

// Plays made-up runs into the run history, opens the Records scene on them and reads the result
// back from the scene's nodes by name. History must come before Open, because the tests expect the
// loaded screen to show what is already recorded. The expected texts all follow from History's
// arithmetic, so a change to its formulas changes the numbers in the tests. Lifetime records are
// dropped from memory around each test, so that one test's counts do not reach the next.
class RecordsScreenTest : public MenuTest {
  protected:
    // The base fixture is set up first here and taken down last in TearDown, so the steps between
    // run while it still stands.
    void SetUp() override {
        MenuTest::SetUp();
        UserSave::GetFreshSave("Virgil");
        LifetimeRecords::DeleteObj();
    }
    void TearDown() override {
        KeptAsideNewsSeen();
        LifetimeRecords::DeleteObj();
        CampaignRunLog::DeleteObj();
        DungeonRunLog::DeleteObj();
        MenuTest::TearDown();
    }
    // True only if the scene loads and a RecordsMain is found on its canvas, so a test that
    // asserts it may use Screen() without a null check while that scene is open.
    bool Open() { return run->Load(scenes::kRecordsMenu) && Screen(); }
    RecordsMain* Screen() { return Engine::Get().Find<RecordsMain>("MainCanvas"); }

    // `count` runs: every fourth a cleared Limbo, the others lost somewhere
    // deeper, each with `levels` levels; the enemy of the last level named `last`.
    static void History(int count, int levels = 9, const std::string& last = "King Minos") {
        for (int n = 1; n <= count; ++n) {
            // Run 4 is a win on floor 1; run 5 is a loss on floor 2 + 5 = 7. A loss never lands on
            // floor 1, which keeps that floor's success rate at 100%.
            const bool won = n % 4 == 0;
            const int floor = won ? 1 : 2 + n % 8;
            RunHistory::BeginRun(RunRecord::Kind::Campaign, floor, DgKey::Type::Trash);
            // Taken by reference, so the levels and figures below go into the run that BeginRun
            // has just opened. They have to be in place before WriteUnderWay and Finish.
            RunUnderWay& u = RunHistory::UnderWay(RunRecord::Kind::Campaign);
            for (int l = 1; l <= levels; ++l) {
                // Health falls by 60 a level and gold grows by 150: level 9 ends with 1000 - 540 =
                // 460 health and 1,350 gold. A lost run loses its last level only, though the
                // health written there is still above zero.
                LevelRecord lv{
                    l,
                    l == levels ? last : "Satyr Commander",
                    EnemyType::Standart,
                    l == levels && !won ? LevelRecord::Result::Lost : LevelRecord::Result::Won,
                    1000 - 60 * l,
                    1000,
                    150 * l};
                u.levels.push_back(lv);
            }
            u.figures.hands = 20;
            u.figures.handsWon = 14;
            u.figures.handsLost = 6;
            // Agrees with the levels above: nine levels give 9 won and 0 lost for a cleared run, 8
            // and 1 for a lost one.
            u.figures.duelsWon = won ? levels : levels - 1;
            u.figures.duelsLost = won ? 0 : 1;
            RunHistory::WriteUnderWay(RunRecord::Kind::Campaign);
            RunEnd end;
            end.floorId = floor;
            end.place = won ? "Limbo" : "Greed";
            end.state = won ? LevelState::Won : LevelState::Lost;
            end.level = levels;
            end.levelsTotal = 9;
            // Gold tells the runs apart: run 32 ends with 3,200.
            end.gold = 100 * n;
            RunHistory::Finish(end);
        }
    }
    Node* Tab(const char* name) { return run->Find(name); }
};

// Every shown text at its smallest, in canvas units, below `n`.
void SmallTexts(Node& n, std::set<std::string>& out) {
    // An inactive node ends the walk for its whole subtree, so hidden panels and closed tables are
    // not measured.
    if (!n.Active() || n.IsDestroyed()) return;
    if (auto* t = n.GetComponent<Text>(); t && !t->GetText().empty()) {
        // A best-fit text may shrink to its minimum size, so that minimum is what counts, not the
        // size it was given.
        const float smallest = t->bestFit ? std::min(t->fontSize, t->minFontSize) : t->fontSize;
        if (smallest < 24)
            out.insert(n.Name() + " \"" + t->GetText() + "\" at " + std::to_string(smallest));
    }
    for (const auto& c : n.Children()) SmallTexts(*c, out);
}

TEST_F(RecordsScreenTest, AFullHistoryPagesNewestFirstAndOpensARunToItsLevels) {
    // Thirty runs more than the history keeps. The lifetime count still says 530, while the list
    // holds 500, from run 530 down to run 31.
    History(RunHistory::kHistoryRuns + 30);
    ASSERT_TRUE(Open());
    run->Frames(2);
    EXPECT_FALSE(run->IsVisible("EmptyHistoryPanel"));
    EXPECT_EQ(run->TextOf("RunsTile/ValueTxt"), "530");
    EXPECT_EQ(run->TextOf("LastRunsTitleTxt"), "THE LAST 20 RUNS");
    // Twenty bars, the newest at the right, coloured by how each ended.
    Node* bars = run->Find("LastRunsBars");
    ASSERT_EQ(bars->ChildCount(), RecordsMain::kChartRuns);
    // 530 leaves 2 when divided by 4, so that run was lost; 528 divides evenly, so it was cleared.
    Node* newest = run->Find("Bar530");
    Node* cleared = run->Find("Bar528");
    ASSERT_TRUE(newest && cleared);
    EXPECT_GT(newest->rect.anchoredPosition.x, cleared->rect.anchoredPosition.x);
    EXPECT_EQ(newest->GetComponent<Image>()->color, ui::color::kCrimson);
    EXPECT_EQ(cleared->GetComponent<Image>()->color, ui::color::kGold);
    EXPECT_GT(cleared->Height(), newest->Height());  // 9 of 9 against 8 of 9

    EXPECT_EQ(run->TextOf("RunPageTxt"), "1-10 of 500");
    EXPECT_EQ(run->Find("RunList")->ChildCount(), RecordsMain::kRunsPerPage);
    EXPECT_EQ(run->TextOf("Run530Row/TitleTxt"), "#530  Greed");
    EXPECT_EQ(run->TextOf("Run528Row/ResultTxt"), "Cleared \u00b7 9 of 9");
    EXPECT_FALSE(Enabled("NewerBtn"));
    ASSERT_TRUE(run->Press("OlderBtn"));
    run->Frames(2);
    EXPECT_EQ(run->TextOf("RunPageTxt"), "11-20 of 500");
    EXPECT_TRUE(run->IsVisible("Run520Row"));
    EXPECT_FALSE(run->IsVisible("Run530Row"));
    // The last page: beyond the chart's runs, read when asked for.
    for (int i = 0; i < 60 && Enabled("OlderBtn"); ++i) ASSERT_TRUE(run->Press("OlderBtn"));
    // Fifty pages of ten: one press has been made and 48 more reach the last. The limit of 60 ends
    // the loop even if the button never goes disabled.
    run->Frames(2);
    EXPECT_EQ(run->TextOf("RunPageTxt"), "491-500 of 500");
    EXPECT_TRUE(run->IsVisible("Run31Row"));
    EXPECT_EQ(run->Find("RunList")->ChildCount(), 10);
    EXPECT_FALSE(Enabled("OlderBtn"));
    EXPECT_TRUE(Enabled("NewerBtn"));

    // Run 32 is on this last page, which holds runs 40 to 31, and was cleared since 32 divides by
    // 4.
    ASSERT_TRUE(run->Press("Run32Row"));
    run->Frames(2);
    EXPECT_TRUE(run->IsVisible("RunDetailPanel"));
    EXPECT_EQ(run->TextOf("RunDetailTitleTxt"), "#32  Limbo");
    EXPECT_EQ(run->TextOf("RunDetailStoryTxt"), "Cleared Limbo.");
    EXPECT_EQ(run->TextOf("Figure9Row/ValueTxt"), "3,200 / 0 / 0");
    EXPECT_EQ(run->Find("LevelList")->ChildCount(), 9);
    EXPECT_EQ(run->TextOf("Level9Row/NoteTxt"), "Won \u00b7 460/1,000 health \u00b7 1,350 gold");
    // Nine dots of each line, eight lines between them; the health falls.
    EXPECT_TRUE(run->IsVisible("HealthDot9"));
    EXPECT_TRUE(run->IsVisible("GoldLine8"));
    // Health goes from 940 at level 1 to 460 at level 9 and gold from 150 to 1,350, so the two
    // lines must slope in opposite directions.
    EXPECT_GT(run->Find("HealthDot1")->rect.anchoredPosition.y,
              run->Find("HealthDot9")->rect.anchoredPosition.y);
    EXPECT_LT(run->Find("GoldDot1")->rect.anchoredPosition.y,
              run->Find("GoldDot9")->rect.anchoredPosition.y);
    EXPECT_EQ(run->TextOf("LevelChartGoldTxt"), "GOLD, 0 TO 1,350");

    // Every text of the screen's own, figures included (the control bar is the menus' own).
    std::set<std::string> small;
    SmallTexts(*run->Find("RecordsScroll"), small);
    SmallTexts(*run->Find("RunDetailPanel"), small);
    // The message is evaluated only when the check fails, so begin() is not dereferenced on an
    // empty set.
    EXPECT_TRUE(small.empty()) << *small.begin();
}

TEST_F(RecordsScreenTest, KeysChooseTheTablesAndEscapeClosesOnlyTheTopmost) {
    // Runs 4, 8 and 12 are cleared: 3 runs on floor 1 with 9 levels each give the 27 won below.
    // The other nine each lose to King Minos.
    History(12);
    ASSERT_TRUE(Open());
    run->Frames(2);
    run->KeyPress(Key::Num2);
    run->Frames(2);
    EXPECT_TRUE(run->IsVisible("FloorsSection"));
    EXPECT_FALSE(run->IsVisible("RunsSection"));
    EXPECT_EQ(run->TextOf("Floor1Row/NameTxt"), "Limbo");
    EXPECT_EQ(run->TextOf("Floor1Row/RunsTxt"), "3");
    EXPECT_EQ(run->TextOf("Floor1Row/WonTxt"), "27");
    EXPECT_EQ(run->TextOf("Floor1Row/RateTxt"), "100%");
    run->KeyPress(Key::Num3);
    run->Frames(2);
    EXPECT_TRUE(run->IsVisible("EnemiesSection"));
    // Satyr Commander is met 12 x 8 = 96 times and King Minos 12 times. The first has no wins over
    // the player yet stands on top, so the rows are not ordered by losses.
    EXPECT_EQ(run->TextOf("Enemy1Row/NameTxt"), "Satyr Commander");
    EXPECT_EQ(run->TextOf("Enemy2Row/NameTxt"), "King Minos");
    EXPECT_EQ(run->TextOf("Enemy2Row/LostTxt"), "9");
    run->KeyPress(Key::Num1);
    run->Frames(2);
    EXPECT_TRUE(run->IsVisible("RunsSection"));

    // The focus ring walks to a run; Return opens it; Escape closes it and
    // the screen stays; Escape again leaves for the menu.
    run->KeyPress(Key::Down);
    // Stops the test here when nothing has focus, since the next line dereferences the pointer.
    ASSERT_NE(Engine::Get().KeyboardFocus(), nullptr);
    EXPECT_EQ(Engine::Get().KeyboardFocus()->Name(), "Run12Row");
    run->KeyPress(Key::Return);
    run->Frames(2);
    EXPECT_TRUE(run->IsVisible("RunDetailPanel"));
    // openRun holds the run's own number, not its place in the list.
    EXPECT_EQ(Screen()->openRun, 12);
    EXPECT_FALSE(run->Press("Run11Row"));  // under the panel: no tap reaches it
    run->KeyPress(Key::Escape);
    run->Frames(2);
    EXPECT_FALSE(run->IsVisible("RunDetailPanel"));
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kRecordsMenu);
    run->Wait(0.3f);
    run->KeyPress(Key::Escape);
    run->Frames(3);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);
}

TEST_F(RecordsScreenTest, NamesFromAStoredRecordAreShownAsTheyStand) {
    const std::string hostile = "<color=#ff0000><size=200>Boss</size></color>";
    // Neither run 1 nor run 2 is cleared, so both end at level 3 against this name, which makes it
    // the enemy with the most kills.
    History(2, 3, hostile);
    ASSERT_TRUE(Open());
    run->Frames(2);
    EXPECT_EQ(run->TextOf("DeathsTile/NoteTxt"), "most to " + hostile);
    ASSERT_TRUE(run->Press("Run1Row"));
    run->Frames(2);
    Node* level = run->Find("Level3Row/TitleTxt");
    ASSERT_NE(level, nullptr);
    auto* t = level->GetComponent<Text>();
    // With rich text off the tags are drawn as plain characters. The check of the text alone would
    // not show this, as GetText would hold the same string either way.
    EXPECT_FALSE(t->richText);
    // rfind from position 0 can match only at the start, so this tests the prefix: the level
    // label, then the name with its first tag intact.
    EXPECT_EQ(t->GetText().rfind("L3  <color=#ff0000>", 0), 0u) << t->GetText();
    // The tables' keys do not reach under the open run.
    run->KeyPress(Key::Num3);
    run->Frames(2);
    EXPECT_FALSE(run->IsVisible("EnemiesSection"));
    run->KeyPress(Key::Escape);
    run->Wait(0.3f);
    run->KeyPress(Key::Num3);
    run->Frames(2);
    // Second row again: Satyr Commander is met four times in these two runs, the stored name
    // twice.
    Node* enemy = run->Find("Enemy2Row/NameTxt");
    ASSERT_NE(enemy, nullptr);
    auto* name = enemy->GetComponent<Text>();
    EXPECT_FALSE(name->richText);
    EXPECT_NE(name->GetText().find("<size=200>"), std::string::npos);
}

TEST_F(RecordsScreenTest, AHistoryThatCannotBeReadIsKeptAsideAndTheScreenSaysHowToStart) {
    History(3);
    // JSON cut off after a key. The object in memory must be dropped as well, or the records would
    // be served from there and the stored text not read.
    mem->SetString(LifetimeRecords::kKey, "{\"runCount\":");
    LifetimeRecords::DeleteObj();
    // Set up before Open, because the error is raised while the records are being read.
    test::ExpectError planted("stored RunRecords cannot be read");
    ASSERT_TRUE(Open());
    run->Frames(2);
    EXPECT_TRUE(run->IsVisible("EmptyHistoryPanel"));
    EXPECT_FALSE(run->IsVisible("TilesGrid"));
    EXPECT_EQ(run->TextOf("EmptyTitleTxt"), "No runs recorded yet");
    // The unreadable text is kept character for character under a key of its own, made from the
    // records' key and a stamp.
    EXPECT_EQ(
        mem->GetString(std::string(LifetimeRecords::kKey) + ".unreadable-" + KeepAsideStamp()),
        "{\"runCount\":");
    // The player is told where the old copy is, over the screen, until OK.
    EXPECT_TRUE(run->IsVisible(kKeptAsideText));
    EXPECT_NE(run->TextOf(kKeptAsideText).find("run records"), std::string::npos);
    // The button is on the screen but the notice lies over it, so the press fails until OK has
    // closed the notice; the same press then works.
    EXPECT_FALSE(run->Press("EmptyDungeonBtn"));
    ASSERT_TRUE(run->Press(kKeptAsideOkBtn));
    run->Frames(2);
    ASSERT_TRUE(run->Press("EmptyDungeonBtn"));
    run->Frames(3);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kDungeonMenu);
}

}  // namespace
