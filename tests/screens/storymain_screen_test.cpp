// The campaign screen, driven headless: press the named buttons, advance
// frames, and check the texts, buttons and panels. What a settlement pays and
// stores is a rule test (tests/world/campaign_settlement_test.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameart/GameArt.h"
#include "harness/ExpectError.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/widgets/Button.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/campaign/StoryMain.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/SceneNames.h"
#include "screens/dialog/DialogMain.h"
#include "world/CampaignSave.h"
#include "world/FloorData.h"
#include "world/SavesFixture.h"

namespace {

using namespace hellhand;
using namespace hellhand::platform;

std::shared_ptr<Item> MakeItem(Item::ItemType type, const std::string& name) {
    return testkit::PlainItem(type, name, 2);
}

class StoryMenuTest : public testkit::SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        gameart::RegisterArtTemplates();
        RegisterStoryMenuScene();
        RegisterDialogScreen();
        // The real duel may not be linked into this program's registrations.
        StandInScenes({"GameScene"});
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Dungeon;
    }
    // Each case of a table starts with nothing stored and no save loaded.
    void StartOver() {
        ResetSaves();
        store->values.clear();
    }

    // A stored profile with that much gold, as a player who has played a while has.
    static void StoreProfile(int gold, int soul = 0) { testkit::StoreProfile(gold, soul); }
    // Stores a campaign save shaped by `edit`, as the duel would have left it.
    template <class F>
    void StoreRun(F edit) {
        ASSERT_TRUE(testkit::StoreSave<CampaignSave>(edit));
    }
    void Open() {
        ASSERT_TRUE(runner.Load(scenes::kStoryMenu)) << runner.Error();
        runner.Wait(0.6f);  // the panel's slide and the result panel's pop
    }
    // Floors 1 to 5 open, a run under way on the third (Gluttony) after its first level won.
    void OpenDuringARunOnGluttony() {
        StoreProfile(5000);
        StoreRun([](CampaignSave& r) {
            r.lastFloorId = 5;
            r.ongoingRunExists = true;
            r.lastLevelState = LevelState::Won;
            r.selectedFloorId = 3;
            r.selectedLevelId = 2;
        });
        Open();
    }
    StoryMain& Screen() const {
        return *Engine::Get().ActiveScene()->Find("MainCanvas")->GetComponent<StoryMain>();
    }
    bool Pressable(const std::string& name) const {
        Node* n = runner.Find(name);
        return n && n->GetComponent<Button>() && n->GetComponent<Button>()->interactable;
    }
    bool Shown(const std::string& name) const { return runner.IsVisible(name); }
    std::shared_ptr<CampaignSave> StoredRun() const { return store.Stored<CampaignSave>(); }
    std::shared_ptr<UserSave> StoredProfile() const { return store.Stored<UserSave>(); }

    testkit::MemoryStore store;
    HeadlessRunner runner;
};

TEST_F(StoryMenuTest, FreshDeviceGetsADefaultProfileAndOnlyLimboIsOpen) {
    Open();
    auto profile = StoredProfile();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userName, "John Doe");
    EXPECT_EQ(profile->gold, 1000);
    EXPECT_EQ(runner.TextOf("CBUsernameTxt"), "John Doe");
    EXPECT_EQ(runner.TextOf("CBGoldTxt"), "1000");

    EXPECT_TRUE(Pressable("Floor1Btn"));
    EXPECT_FALSE(Shown("mapF1Shadow"));
    for (int n = 2; n <= 9; ++n) {
        const std::string num = std::to_string(n);
        EXPECT_FALSE(Pressable("Floor" + num + "Btn")) << n;
        EXPECT_TRUE(Shown("mapF" + num + "Shadow")) << n;
        EXPECT_FALSE(Shown("mapF" + num + "Red")) << n;
    }
    // Captions are the floors' names, on the buttons' first child.
    EXPECT_EQ(ShownText(*runner.Find("Floor1Btn")->Child(0)), FloorData::GetFloor(1).name);
    EXPECT_EQ(ShownText(*runner.Find("Floor9Btn")->Child(0)), FloorData::GetFloor(9).name);
    // Nothing to settle, so no panel is in the way.
    EXPECT_FALSE(Shown("FloorResultPanel"));

    ASSERT_TRUE(runner.Press("Floor1Btn"));
    runner.Wait(0.5f);
    EXPECT_EQ(runner.TextOf("Text2"), "<color=#CCAE4A>(500</color>");
    EXPECT_EQ(runner.TextOf("FloorLoreSummary"), FloorData::GetFloor(1).description);
    EXPECT_TRUE(Shown("FloorFreshStartPanel"));
    EXPECT_FALSE(Shown("PlayTxt"));
    EXPECT_FALSE(Shown("RetireBtn"));
    EXPECT_TRUE(Pressable("FloorStartBtn"));
    EXPECT_TRUE(runner.Find("FloorInfoPanel")->GetComponent<Animator>()->GetBool("FloorInfoFlag"));
    // A locked floor's button does nothing.
    ASSERT_TRUE(runner.Press("Floor5Btn"));
    EXPECT_EQ(Screen().currentFloor, 1);
}

TEST_F(StoryMenuTest, StartChargesTheFeeOnceAndContinuingChargesNothing) {
    StoreProfile(1000);
    Open();
    ASSERT_TRUE(runner.Press("Floor1Btn"));
    ASSERT_TRUE(runner.Press("FloorStartBtn"));
    runner.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "GameScene");
    EXPECT_EQ(CustomSceneManager::ongoingGameType, CustomSceneManager::OngoingGameType::Story);

    // Back on the map between levels: the panel opens on its own and offers to continue.
    StoreRun([](CampaignSave& r) {
        r.ongoingRunExists = true;
        r.selectedFloorId = 1;
        r.selectedLevelId = 3;
        r.lastLevelState = LevelState::Won;
        r.earnedGold = 120;
    });
    UserSave::DeleteObj();
    Open();
    EXPECT_FALSE(Shown("FloorResultPanel"));
    EXPECT_TRUE(Shown("PlayTxt"));
    EXPECT_FALSE(Shown("FloorFreshStartPanel"));
    EXPECT_TRUE(Shown("RetireBtn"));
    EXPECT_TRUE(Shown("mapF1Red"));
    ASSERT_TRUE(runner.Press("FloorStartBtn"));
    runner.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "GameScene");
}

TEST_F(StoryMenuTest, StartIsPressableOnlyWithTheFee) {
    struct Case {
        int gold;
        bool pressable;
    };
    for (const Case c : {Case{499, false}, Case{500, true}, Case{0, false}}) {
        StartOver();
        StoreProfile(c.gold);
        Open();
        ASSERT_TRUE(runner.Press("Floor1Btn"));
        EXPECT_EQ(Pressable("FloorStartBtn"), c.pressable) << c.gold;
        runner.Press("FloorStartBtn");
        runner.Frame();
        EXPECT_EQ(Engine::Get().ActiveSceneName() == "GameScene", c.pressable) << c.gold;
        EXPECT_EQ(StoredProfile()->gold, c.pressable ? c.gold - 500 : c.gold);
    }
}

TEST_F(StoryMenuTest, ClosingThePanelPutsTheStartKeyAway) {
    StoreProfile(1000);
    Open();
    ASSERT_TRUE(runner.Press("Floor1Btn"));
    ASSERT_TRUE(runner.Press("FloorInfoCloseBtn"));
    runner.Wait(0.5f);
    runner.KeyPress(Key::Return);
    runner.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kStoryMenu);
    EXPECT_EQ(StoredProfile()->gold, 1000);
    // The number key picks the floor again, and Return starts it.
    runner.KeyPress(Key::Num1);
    runner.KeyPress(Key::Return);
    runner.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "GameScene");
}

// Winning the boss: the frontier floor opens the next one; a replay opens
// nothing; floor 9 has nothing after it. Every clear is reported.
TEST_F(StoryMenuTest, ClearingAFloorUnlocksOnlyFromTheFrontier) {
    struct Case {
        int floor;
        int lastFloor;
        int expectedLast;
    };
    for (const Case c : {Case{1, 1, 2}, Case{1, 4, 4}, Case{9, 9, 9}}) {
        StartOver();
        StoreProfile(100, 5);
        StoreRun([&](CampaignSave& r) {
            r.lastFloorId = c.lastFloor;
            r.ongoingRunExists = false;
            r.lastLevelState = LevelState::Won;
            r.selectedFloorId = c.floor;
            r.selectedLevelId = 9;
            r.earnedGold = 900;
            r.earnedSoul = 40;
        });
        Open();
        const std::string name = FloorData::GetFloor(c.floor).name;
        EXPECT_TRUE(Shown("FloorResultPanel"));
        EXPECT_EQ(runner.TextOf("ResultTitleLbl"), name + " Cleared");
        EXPECT_EQ(runner.TextOf("GoldFloorTxt"), "+900");
        EXPECT_EQ(runner.TextOf("SoulFloorTxt"), "+40");
        EXPECT_EQ(runner.TextOf("CBGoldTxt"), "1000");
        for (int n = 1; n <= 9; ++n)
            EXPECT_EQ(Pressable("Floor" + std::to_string(n) + "Btn"), n <= c.expectedLast);
    }
}

TEST_F(StoryMenuTest, ALostRunIsTitledAtItsLevelAndStillPaysOut) {
    StoreProfile(300);
    StoreRun([](CampaignSave& r) {
        r.lastFloorId = 2;
        r.ongoingRunExists = false;
        r.lastLevelState = LevelState::Lost;
        r.selectedFloorId = 2;
        r.selectedLevelId = 5;
        r.earnedGold = 700;
        r.earnedSoul = 9;
    });
    Open();
    EXPECT_EQ(runner.TextOf("ResultTitleLbl"),
              "You Lost at Level 5 of " + FloorData::GetFloor(2).name);
    EXPECT_EQ(runner.TextOf("GoldFloorTxt"), "+700");
    // The panel of the lost floor was refreshed after the payout: a new run can start.
    EXPECT_TRUE(Shown("FloorFreshStartPanel"));
    EXPECT_TRUE(Pressable("FloorStartBtn"));
    EXPECT_TRUE(Shown("Level1Highlighter"));
    EXPECT_FALSE(Shown("Level4Crossed"));
    ASSERT_TRUE(runner.Press("ResultOkBtn"));
    EXPECT_FALSE(Shown("FloorResultPanel"));
}

TEST_F(StoryMenuTest, RetiringAfterLevelTwoAsksFirstThenSettles) {
    StoreProfile(500);
    StoreRun([](CampaignSave& r) {
        r.ongoingRunExists = true;
        r.lastLevelState = LevelState::Won;
        r.selectedFloorId = 1;
        r.selectedLevelId = 3;
        r.earnedGold = 250;
        r.earnedSoul = 6;
    });
    Open();
    EXPECT_TRUE(Shown("Level1Crossed"));
    EXPECT_TRUE(Shown("Level2Crossed"));
    EXPECT_TRUE(Shown("Level3Highlighter"));
    EXPECT_FALSE(Shown("Level3Crossed"));
    EXPECT_FALSE(Shown("Level4Highlighter"));

    ASSERT_TRUE(runner.Press("RetireBtn"));
    EXPECT_TRUE(Shown("RetireConfirmPanel"));
    // The start key under the question does not carry the run into the duel.
    runner.KeyPress(Key::Return);
    runner.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kStoryMenu);
    EXPECT_FALSE(Shown("RetireConfirmPanel"));
    ASSERT_TRUE(runner.Press("RetireBtn"));
    ASSERT_TRUE(runner.Press("RetireCancelBtn"));
    EXPECT_FALSE(Shown("RetireConfirmPanel"));
    EXPECT_TRUE(StoredRun()->ongoingRunExists);  // a slip changes nothing

    ASSERT_TRUE(runner.Press("RetireBtn"));
    ASSERT_TRUE(runner.Press("RetireConfirmBtn"));
    EXPECT_EQ(runner.TextOf("ResultTitleLbl"),
              "Retired at Level 3 of " + FloorData::GetFloor(1).name);
    EXPECT_EQ(runner.TextOf("GoldFloorTxt"), "+250");
    // Back to choosing: no marker, the panel offers a fresh start with its fee.
    EXPECT_FALSE(Shown("mapF1Red"));
    EXPECT_FALSE(Shown("RetireBtn"));
    EXPECT_TRUE(Shown("FloorFreshStartPanel"));
    EXPECT_TRUE(Shown("Level1Highlighter"));
    EXPECT_FALSE(Shown("Level3Highlighter"));
    EXPECT_FALSE(Shown("Level1Crossed"));
}

// A duel cut off (the game closed mid-duel) leaves the level OnGoing: the
// run is settled as retired with what it had won, items included.
TEST_F(StoryMenuTest, AnAbandonedDuelIsSettledAsRetiredWithItsEarnings) {
    StoreProfile(500, 2);
    StoreRun([](CampaignSave& r) {
        r.lastFloorId = 3;
        r.ongoingRunExists = true;
        r.lastLevelState = LevelState::OnGoing;
        r.selectedFloorId = 3;
        r.selectedLevelId = 6;
        r.earnedGold = 1310;
        r.earnedSoul = 17;
        r.earnedItems.push_back(MakeItem(Item::ItemType::Ring, "Copper Ring of Serpent"));
        r.earnedItems.push_back(MakeItem(Item::ItemType::Charm, "Charm of Gluttony"));
    });
    Open();
    EXPECT_EQ(runner.TextOf("ResultTitleLbl"),
              "Retired at Level 6 of " + FloorData::GetFloor(3).name);
    EXPECT_EQ(runner.TextOf("GoldFloorTxt"), "+1310");
    EXPECT_EQ(runner.TextOf("SoulFloorTxt"), "+17");
    EXPECT_EQ(runner.Find("DroppedItemsPanel")->ChildCount(), 2);
    EXPECT_FALSE(Shown("ResultNoItemsTxt"));
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(Pressable("Floor" + std::to_string(n) + "Btn"));
    // The strip fits itself to its two tiles after the half-second wait.
    runner.Wait(0.6f);
    EXPECT_FLOAT_EQ(runner.Find("DroppedItemsPanel")->Width(), 2 * 180 + 24);

    // Opening again finds nothing left to pay.
    UserSave::DeleteObj();
    Open();
    EXPECT_FALSE(Shown("FloorResultPanel"));
    EXPECT_EQ(StoredProfile()->gold, 1810);
}

// The duel was cut off between its two defeat writes (no run, level still
// OnGoing): without settling, the earnings would leak into the next run.
TEST_F(StoryMenuTest, AnOnGoingLevelWithoutARunIsSettledToo) {
    StoreProfile(0);
    StoreRun([](CampaignSave& r) {
        r.ongoingRunExists = false;
        r.lastLevelState = LevelState::OnGoing;
        r.selectedFloorId = 1;
        r.selectedLevelId = 4;
        r.earnedGold = 80;
    });
    Open();
    EXPECT_EQ(runner.TextOf("ResultTitleLbl"),
              "Retired at Level 4 of " + FloorData::GetFloor(1).name);
}

TEST_F(StoryMenuTest, DuringARunOnlyItsFloorIsPressableAndMarked) {
    OpenDuringARunOnGluttony();
    for (int n = 1; n <= 9; ++n) {
        const std::string num = std::to_string(n);
        EXPECT_EQ(Pressable("Floor" + num + "Btn"), n == 3) << n;
        EXPECT_EQ(Shown("mapF" + num + "Red"), n == 3) << n;
        EXPECT_EQ(Shown("mapF" + num + "Shadow"), n > 5) << n;
        EXPECT_EQ(Shown("mapF" + num + "Cleared"), n < 5) << n;
    }
    EXPECT_EQ(Screen().currentFloor, 3);
    EXPECT_EQ(runner.TextOf("FloorLoreSummary"), FloorData::GetFloor(3).description);
}

TEST_F(StoryMenuTest, TheInventoryWarningCountsRingsNecklacesAndBraceletsButNotCharms) {
    struct Case {
        int rings, necklaces, bracelets, charms;
        bool warned;
    };
    const Case cases[] = {{20, 0, 0, 0, true},
                          {0, 20, 0, 0, true},
                          {0, 0, 23, 0, true},
                          {19, 19, 19, 40, false},
                          {0, 0, 0, 0, false}};
    for (const Case& c : cases) {
        StartOver();
        StoreProfile(1000);
        auto inv = std::make_shared<CharacterInventory>();
        for (int i = 0; i < c.rings; ++i) inv->rings.push_back(MakeItem(Item::ItemType::Ring, "r"));
        for (int i = 0; i < c.necklaces; ++i)
            inv->necklaces.push_back(MakeItem(Item::ItemType::Necklace, "n"));
        for (int i = 0; i < c.bracelets; ++i)
            inv->bracelets.push_back(MakeItem(Item::ItemType::Bracelet, "b"));
        for (int i = 0; i < c.charms; ++i)
            inv->charms.push_back(MakeItem(Item::ItemType::Charm, "c"));
        CharacterInventory::Instance() = inv;
        inv->ApplySaveToStore();
        Open();
        ASSERT_TRUE(runner.Press("Floor1Btn"));
        EXPECT_EQ(Shown("InventoryControlTxt"), c.warned)
            << c.rings << "/" << c.necklaces << "/" << c.bracelets;
        // The warning never blocks the start.
        EXPECT_TRUE(Pressable("FloorStartBtn"));
    }
}

// Stored data from anywhere: a run that names no enemy must be settled, not
// offered for continuing (the duel would refuse it every time).
TEST_F(StoryMenuTest, ARunOutsideTheCampaignIsSettledAsRetired) {
    struct Case {
        int floor, level, lastFloor;
    };
    for (const Case c : {Case{12, 3, 1}, Case{2, 0, 2}, Case{1, 40, 1}, Case{-5, 1, 50}}) {
        StartOver();
        StoreProfile(100);
        StoreRun([&](CampaignSave& r) {
            r.lastFloorId = c.lastFloor;
            r.ongoingRunExists = true;
            r.lastLevelState = LevelState::Won;
            r.selectedFloorId = c.floor;
            r.selectedLevelId = c.level;
            r.earnedGold = 60;
        });
        const std::string where =
            "floor " + std::to_string(c.floor) + ", level " + std::to_string(c.level);
        hellhand::test::ExpectError settled("StoryMenu: the run in progress is at " + where +
                                            ", which has no enemy; it is settled as retired");
        hellhand::test::ExpectError outside("campaign: stored run at " + where +
                                            " is outside the campaign");
        hellhand::test::ExpectError lastFloor(
            c.lastFloor == 50 ? "stored lastFloorId 50 is not a floor 1 to 9" : nullptr);
        Open();
        EXPECT_TRUE(Shown("FloorResultPanel"));
        EXPECT_TRUE(Pressable("Floor1Btn"));
        // The start key cannot start a floor that does not exist.
        runner.Press("ResultOkBtn");
        runner.KeyPress(Key::Return);
        runner.Frame();
        EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kStoryMenu);
    }
}

// The result strip builds an earned item's tile from the item's stored
// template name; an imported save may name any template of the game there.
TEST_F(StoryMenuTest, OnlyTheItemTileTemplateIsBuiltInTheStrip) {
    for (const char* foreign : {"DialogScreen", "Enemies/Imp"}) {
        SCOPED_TRACE(foreign);
        StartOver();
        StoreProfile(1000);
        StoreRun([&](CampaignSave& r) {
            r.lastLevelState = LevelState::Lost;
            r.selectedFloorId = 1;
            r.selectedLevelId = 2;
            auto item = MakeItem(Item::ItemType::Ring, "Odd Ring");
            item->objPath = foreign;
            r.earnedItems = {item};
        });
        Open();
        Node* strip = runner.Find("DroppedItemsPanel");
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->ChildCount(), 1);
        Node* tile = strip->Child(0);
        EXPECT_EQ(tile->GetComponentInChildren<DialogMain>(), nullptr);
        EXPECT_EQ(tile->FindDescendant("DialogOwnerPanel"), nullptr);
        EXPECT_EQ(tile->FindDescendant("MonsterImg"), nullptr);
        EXPECT_EQ(CharacterInventory::GetSave()->rings.size(), 1u);
        EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kStoryMenu);
    }
}

TEST_F(StoryMenuTest, TheInformationPanelSlidesInAndOut) {
    StoreProfile(1000);
    Open();
    Node* panel = runner.Find("FloorInfoPanel");
    const float hiddenY = panel->rect.anchoredPosition.y;
    EXPECT_LT(hiddenY + panel->Height(), 0);  // entirely below the screen
    ASSERT_TRUE(runner.Press("Floor1Btn"));
    runner.Wait(0.5f);
    EXPECT_GT(panel->rect.anchoredPosition.y + panel->Height(), 1000);
    EXPECT_EQ(panel->GetComponent<Animator>()->CurrentStateName(), "Shown");
    ASSERT_TRUE(runner.Press("FloorInfoCloseBtn"));
    runner.Wait(0.5f);
    EXPECT_FLOAT_EQ(panel->rect.anchoredPosition.y, hiddenY);
}

}  // namespace

namespace {

// A floor that cannot be picked answers a tap and its number key with why;
// a floor that can be picked opens its panel and answers nothing.
TEST_F(StoryMenuTest, AFloorThatCannotBePickedSaysWhy) {
    struct Case {
        const char* what;
        int floor;
        bool tap;  // else its number key
        const char* says;
    };
    StoreProfile(5000);
    StoreRun([](CampaignSave& r) { r.lastFloorId = 2; });
    for (const Case c :
         {Case{"a sealed floor tapped", 3, true,
               "Gluttony is sealed: defeat Vhesoria, the guardian of Lust, to open it."},
          Case{"a sealed floor's number", 9, false,
               "Treachery is sealed: defeat Nhuk'vyr, the guardian of Fraud, to open it."}}) {
        Open();
        EXPECT_FALSE(Shown("MapNoticePanel")) << c.what;
        if (c.tap) {
            ASSERT_TRUE(runner.Press("Floor" + std::to_string(c.floor) + "Btn")) << c.what;
        } else {
            runner.KeyPress(static_cast<Key>(static_cast<int>(Key::Num1) + c.floor - 1));
            runner.Frame();
        }
        EXPECT_TRUE(Shown("MapNoticePanel")) << c.what;
        EXPECT_EQ(runner.TextOf("MapNoticeTxt"), c.says) << c.what;
        EXPECT_EQ(Screen().currentFloor, 0) << c.what;  // no panel opened
        runner.Wait(4);
        EXPECT_FALSE(Shown("MapNoticePanel")) << c.what;  // it goes by itself
    }
    // An open floor's number opens its panel, without a word.
    runner.KeyPress(Key::Num2);
    runner.Frame();
    EXPECT_EQ(Screen().currentFloor, 2);
    EXPECT_FALSE(Shown("MapNoticePanel"));
}

TEST_F(StoryMenuTest, AnotherFloorDuringARunSaysWhichRunIsUnderWay) {
    OpenDuringARunOnGluttony();
    ASSERT_TRUE(runner.Press("Floor4Btn"));
    EXPECT_EQ(runner.TextOf("MapNoticeTxt"),
              "A run on Gluttony is under way: continue it or retire first.");
    EXPECT_EQ(Screen().currentFloor, 3);
}

TEST_F(StoryMenuTest, AFeeThatCannotBePaidSaysSoAndLeadsToTheDungeons) {
    if (!Engine::Get().HasScene("DungeonMenu"))
        Engine::Get().RegisterScene("DungeonMenu", [](Scene& s) { s.AddCanvas("MainCanvas"); });
    for (const int gold : {500, 499}) {
        StartOver();
        StoreProfile(gold);
        Open();
        ASSERT_TRUE(runner.Press("Floor1Btn"));
        EXPECT_EQ(Shown("FeeShortTxt"), gold < 500) << gold;
        EXPECT_EQ(Shown("EarnGoldBtn"), gold < 500) << gold;
    }
    EXPECT_EQ(runner.TextOf("FeeShortTxt"),
              "Not enough gold: Limbo costs 500, you have 499. Win gold in the dungeons.");
    // The dimmed start answers a tap the same way.
    ASSERT_TRUE(runner.Press("FloorStartBtn"));
    EXPECT_EQ(runner.TextOf("MapNoticeTxt"), runner.TextOf("FeeShortTxt"));
    EXPECT_EQ(StoredProfile()->gold, 499);
    ASSERT_TRUE(runner.Press("EarnGoldBtn"));
    runner.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "DungeonMenu");
}

TEST_F(StoryMenuTest, LevelMarksTellReachedCurrentAndNotYetReached) {
    StoreProfile(5000);
    StoreRun([](CampaignSave& r) {
        r.ongoingRunExists = true;
        r.lastLevelState = LevelState::Won;
        r.selectedFloorId = 1;
        r.selectedLevelId = 4;
    });
    Open();
    for (int n = 1; n <= 9; ++n) {
        const std::string num = std::to_string(n);
        const bool reached = n < 4, current = n == 4;
        EXPECT_EQ(Shown("Level" + num + "Crossed"), reached) << n;
        EXPECT_EQ(Shown("Level" + num + "Highlighter"), current) << n;
        EXPECT_EQ(Shown("Level" + num + "HereTxt"), current) << n;
        EXPECT_EQ(runner.Find("Level" + num)->alpha < 1, !reached && !current) << n;
    }
}

}  // namespace
