// The dungeon screen, driven headless: press the named buttons and keys,
// advance frames, and check the texts, visibility and the stored saves.
//
// HELLHAND_DUNGEON_SHOTS=DIR also writes screenshots of the screen's states
// at 540x960 and 1080x1920 into DIR (off by default: rendering is slow).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "gameart/GameArt.h"
#include "harness/ExpectError.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/animation/Animator.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/SceneNames.h"
#include "screens/dungeon/DungeonMenuMain.h"
#include "world/DgKeyData.h"
#include "world/DungeonGenerator.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"
#include "world/SavesFixture.h"

namespace {

using namespace hellhand;
using namespace hellhand::platform;

// Gives the item one Mastery stat on top of the plain one, so it carries data of its own when a
// test stores it as loot or bag content. Each call makes a separate item.
Item::Ptr MakeItem(Item::ItemType type, const std::string& name) {
    auto item = testkit::PlainItem(type, name, 4);
    item->stats.push_back(Stat(Item::StatType::Mastery, 3));
    return item;
}

// The tests share one pattern: write the saves with the Store helpers, call Open to build the
// screen from them, drive it through the runner, then compare what is on screen with what Stored
// reads back. Saves have to be written before Open, because the screen decides while opening which
// panels to show and whether an ended run must be settled.
class DungeonMenuTest : public testkit::SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        Rng().Seed(3);
        gameart::RegisterArtTemplates();
        RegisterDungeonMenuScene();
        StandInScenes({scenes::kGameScene, scenes::kMainMenu});
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
    }

    // The object in memory is dropped after the write, so the menu takes its figures from the
    // store and not from an object that the test set up.
    static void StoreProfile(int gold, int soul = 0) {
        testkit::StoreProfile(gold, soul);
        UserSave::DeleteObj();
    }
    // Changes one key type and leaves the others at what the save holds. The type doubles as the
    // index into the key list, so it must lie within that list.
    void StoreKeys(int type, int amount) {
        auto keys = KeyInventory::GetSave();
        keys->keys[static_cast<size_t>(type)].amount = amount;
        keys->ApplySaveToStore();
        KeyInventory::DeleteObj();
    }
    // Stores a run shaped by `edit`, as the duel would have left it.
    template <class F>
    void StoreRun(DgKey::Type key, F edit) {
        // A fatal assertion returns from the function it stands in, here this helper, and needs
        // that function to return void. The calling test goes on after a failure, so a failed
        // store shows up first in the log and then in the checks that follow.
        ASSERT_TRUE(testkit::StoreSave<DungeonSave>([&](DungeonSave& run) {
            run.currentKeyId = key;
            if (auto k = DgKeyData::GetKey(key))
                run.enemies = DungeonGenerator::GenerateEnemies(*k, 50, 15);
            // The edit runs after the enemies are generated, so it can read, extend or replace
            // them. For a key type without data, such as 9, no enemies are generated and the edit
            // still runs.
            edit(run);
        }));
    }
    void Open() {
        ASSERT_TRUE(runner.Load(scenes::kDungeonMenu)) << runner.Error();
        runner.Wait(0.6f);  // pops, and the strips' fitting
    }

    // Several panels use the same node names: KeyNameTxt is on each key card and in NewKeyPanel,
    // and GoldDgTxt is in both the run and the result panel. Searching below a named panel picks
    // the intended one. Gives null when either the panel or the node is missing.
    Node* In(const char* panel, const char* name) const {
        Node* p = runner.Find(panel);
        return p ? p->FindDescendant(name) : nullptr;
    }
    // A missing node yields a text that names it, so a comparison fails with a readable message
    // instead of crashing on a null pointer.
    std::string TextIn(const char* panel, const char* name) const {
        Node* n = In(panel, name);
        return n ? ShownText(*n) : "<missing " + std::string(name) + ">";
    }
    // All three conditions count: the node and its parents are active, it has a Button, and that
    // button is interactable. A hidden button is therefore not pressable even when it is enabled.
    bool Pressable(Node* n) const {
        return n && n->ActiveInHierarchy() && n->GetComponent<Button>() &&
               n->GetComponent<Button>()->interactable;
    }
    bool Pressable(const std::string& name) const { return Pressable(runner.Find(name)); }
    bool Shown(const std::string& name) const { return runner.IsVisible(name); }
    // Null reads as not shown, so a false result does not tell a hidden node from an absent one.
    bool ShownNode(Node* n) const { return n && n->ActiveInHierarchy(); }

    // Checks on saves read the store rather than the screen's own objects, so a change that the
    // screen made in memory but did not write is not mistaken for a stored one.
    template <class Kind>
    std::shared_ptr<Kind> Stored() const {
        return store.Stored<Kind>();
    }
    // The parent of the level markers, or null when the map is missing. The counting helpers
    // accept null and then return 0.
    Node* Markers() const {
        Node* map = runner.Find("EnemyMap");
        return map ? map->Find("Scroll View/Viewport/EnemiesPanel") : nullptr;
    }
    // Counts the markers whose overlay of that kind ("Crossed", "Highlighter") is on.
    int MarkersWith(const std::string& overlay, int* firstAt = nullptr) const {
        Node* list = Markers();
        int n = 0;
        for (int i = 0; list && i < list->ChildCount(); ++i) {
            Node* m = list->Child(i);
            // Destroyed and inactive markers can still be in the child list, so they are passed
            // over here just as in LiveChildren.
            if (m->IsDestroyed() || !m->Active()) continue;
            // The overlay name is built from the marker style: "Crossed" is looked up as
            // StandartCrossed, MinibossCrossed and BossCrossed. A marker with two of them on would
            // count twice, so an exact expected count also catches overlays that are on together.
            for (const char* p : {"Standart", "Miniboss", "Boss"})
                if (Node* o = m->FindChild(std::string(p) + overlay); o && o->Active()) {
                    // Tested before the count goes up, so the index of the first match is kept. It
                    // is a child index from zero, and it stays as the caller set it when nothing
                    // matches.
                    if (firstAt && n == 0) *firstAt = i;
                    ++n;
                }
        }
        return n;
    }
    int LiveChildren(Node* list) const {
        int n = 0;
        for (int i = 0; list && i < list->ChildCount(); ++i)
            n += list->Child(i)->IsDestroyed() || !list->Child(i)->Active() ? 0 : 1;
        return n;
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("HELLHAND_DUNGEON_SHOTS");
        if (!dir || !*dir) return;
        // This frame runs only when screenshots are asked for, so the screen is then one frame
        // further on than in a normal run. Checks placed after a shot must hold either way.
        runner.Frames(1);
        runner.Screenshot(std::string(dir) + "/" + name + "-1080x1920.png", 1080, 1920);
        runner.Screenshot(std::string(dir) + "/" + name + "-540x960.png", 540, 960);
    }

    // Members are built in order and destroyed in reverse, so the store is in place before the
    // runner exists and outlives it. Keep this order.
    testkit::MemoryStore store;
    HeadlessRunner runner;
};

// Nothing is stored before opening, so the name, the 1000 gold and the zero key amounts are the
// defaults of the saves themselves.
TEST_F(DungeonMenuTest, AFreshDeviceShowsTheKeysAndTheFreeDungeon) {
    Open();
    EXPECT_EQ(runner.TextOf("CBUsernameTxt"), "John Doe");
    EXPECT_EQ(runner.TextOf("CBGoldTxt"), "1000");
    for (int t = 0; t < 6; ++t) {
        const std::string card = "Key" + std::to_string(t) + "Panel";
        SCOPED_TRACE(card);
        auto key = DgKeyData::GetKey(static_cast<DgKey::Type>(t));
        EXPECT_EQ(TextIn(card.c_str(), "KeyNameTxt"), key->name);
        EXPECT_EQ(ShownNode(In(card.c_str(), "KeyAmountTxt")),
                  t > 0);  // the free key shows no amount
        if (t > 0) {
            EXPECT_EQ(TextIn(card.c_str(), "KeyAmountTxt"), "x0");
        }
        // A card can be pressed with no key owned, because choosing only shows the dungeon.
        // Ownership is checked at StartBtn, as the Short key below shows.
        EXPECT_TRUE(Pressable(card));
        EXPECT_TRUE(In(card.c_str(), "KeyImage")->GetComponent<Image>()->HasPicture());
    }
    EXPECT_TRUE(Shown("NewKeyPanel"));
    EXPECT_FALSE(Shown("OngoingRunPanel"));
    EXPECT_FALSE(Shown("DungeonResultPanel"));
    EXPECT_EQ(TextIn("NewKeyPanel", "KeyNameTxt"), "Depths Entrance");
    // Trash: six ordinary enemies, the elite and boss groups hidden.
    EXPECT_EQ(TextIn("NewKeyPanel", "Normal"), "6");
    EXPECT_FALSE(ShownNode(In("NewKeyPanel", "Elite")));
    EXPECT_FALSE(ShownNode(In("NewKeyPanel", "Boss")));
    EXPECT_TRUE(Pressable("StartBtn"));
    EXPECT_FALSE(Shown("KeyBuyBtn"));
    EXPECT_FALSE(Shown("InventoryControlTxt"));
    Shot("key-list");

    // Keys 1-6 pick a key: 2 is the Short key, 6 the endless one.
    runner.KeyPress(Key::Num2);
    runner.Frames(1);
    EXPECT_EQ(TextIn("NewKeyPanel", "KeyNameTxt"), "Key of Pain");
    EXPECT_EQ(TextIn("NewKeyPanel", "Normal"), "3");
    EXPECT_EQ(TextIn("NewKeyPanel", "Elite"), "2");
    EXPECT_EQ(TextIn("NewKeyPanel", "Boss"), "1");
    EXPECT_EQ(TextIn("NewKeyPanel", "KeyOwnedTxt"), "You own 0 keys");
    EXPECT_FALSE(Pressable("StartBtn")) << "no Short key owned";
    // The number keys count from one and the cards from zero, so pressing 2 selects type 1 and
    // moves the frame from Key0Panel to Key1Panel.
    EXPECT_TRUE(ShownNode(In("Key1Panel", "KeySelectedFrame")));
    EXPECT_FALSE(ShownNode(In("Key0Panel", "KeySelectedFrame")));
    runner.KeyPress(Key::Num6);
    runner.Frames(1);
    // An endless run has no fixed set of enemies, so all three groups show question marks in place
    // of a count.
    for (const char* g : {"Normal", "Elite", "Boss"})
        EXPECT_EQ(TextIn("NewKeyPanel", g), "???") << g;
}

TEST_F(DungeonMenuTest, TheBuyPopupFollowsTheFundsAndBuyingStoresBothSaves) {
    // With 1200 gold and a Short key at 500, two keys are the most that can be bought: 2 x 500 =
    // 1000, and the 200 left do not pay for a third. That is why the plus button goes dead at 2,
    // while the minus button is dead at 1.
    StoreProfile(1200, 100);
    Open();
    ASSERT_TRUE(runner.Press("Key1BuyBtn"));
    runner.Wait(0.4f);
    EXPECT_TRUE(Shown("BuyPanel"));
    EXPECT_EQ(runner.TextOf("BuyKeyNameTxt"), "Key of Pain");
    EXPECT_EQ(runner.TextOf("BuyAmountTxt"), "1");
    EXPECT_EQ(runner.TextOf("TotalPriceTxt"), "500");
    EXPECT_TRUE(Shown("CostGoldIcon"));
    EXPECT_FALSE(Shown("CostSoulIcon"));
    EXPECT_TRUE(Pressable("BuyAmountIncreaseBtn"));
    EXPECT_FALSE(Pressable("BuyAmountDecreaseBtn"));
    // Keys under the popup stay there: 3 does not pick another key behind it.
    runner.KeyPress(Key::Num3);
    runner.Frames(1);
    EXPECT_EQ(TextIn("NewKeyPanel", "KeyNameTxt"), "Depths Entrance");
    runner.KeyPress(Key::Right);  // the plus button
    runner.Frames(1);
    EXPECT_EQ(runner.TextOf("BuyAmountTxt"), "2");
    EXPECT_EQ(runner.TextOf("TotalPriceTxt"), "1000");
    EXPECT_FALSE(Pressable("BuyAmountIncreaseBtn"));
    EXPECT_TRUE(Pressable("BuyAmountDecreaseBtn"));
    // The amount is also read from the component, so the figure that buying works with is known to
    // agree with the text shown.
    auto& screen = *runner.Find("MainCanvas")->GetComponent<DungeonMenuMain>();
    EXPECT_EQ(screen.buyAmount, 2);
    Shot("buy-popup");

    runner.KeyPress(Key::Return);  // buy
    runner.Frames(1);
    EXPECT_FALSE(Shown("BuyPanel"));
    // 1200 - 2 x 500 = 200. Gold and keys lie in two separate saves, so both are read back: a
    // purchase that wrote just one would lose the gold or give the keys for nothing.
    EXPECT_EQ(Stored<UserSave>()->gold, 200);
    EXPECT_EQ(Stored<KeyInventory>()->GetAmount(1), 2);
    EXPECT_EQ(runner.TextOf("CBGoldTxt"), "200");
    EXPECT_EQ(TextIn("Key1Panel", "KeyAmountTxt"), "x2");
    // The bought key's dungeon is shown, ready to enter.
    EXPECT_EQ(TextIn("NewKeyPanel", "KeyNameTxt"), "Key of Pain");
    EXPECT_EQ(TextIn("NewKeyPanel", "KeyOwnedTxt"), "You own 2 keys");
    EXPECT_TRUE(Pressable("StartBtn"));

    // 200 gold and the Normal key: nothing can be bought, and the total is red.
    ASSERT_TRUE(runner.Press("Key2BuyBtn"));
    runner.Wait(0.4f);
    // The amount drops to 0 when not even one key can be paid for, yet the total still shows the
    // price of one, 1000, so the player sees what is lacking.
    EXPECT_EQ(runner.TextOf("BuyAmountTxt"), "0");
    EXPECT_EQ(runner.TextOf("TotalPriceTxt"), "1000");
    const Color red = runner.Find("TotalPriceTxt")->GetComponent<Text>()->color;
    // The colour channel is a float made from 180 of 255, so it is compared with a small
    // tolerance.
    EXPECT_NEAR(red.r, 180 / 255.f, 1e-3);
    EXPECT_EQ(red.g, 0);
    EXPECT_FALSE(Pressable("BuyButton"));
    EXPECT_FALSE(Pressable("BuyAmountIncreaseBtn"));
    EXPECT_EQ(runner.TextOf("BuyFundsTxt"), "You have 200 gold: not enough for one key");
    Shot("buy-popup-short-of-gold");
    runner.KeyPress(
        Key::Return);  // the disabled buy button; the popup takes the key and nothing happens
    runner.Frames(1);
    EXPECT_TRUE(Shown("BuyPanel"));
    EXPECT_EQ(Stored<UserSave>()->gold, 200);
    // Escape acts on the topmost thing open. Here that is the popup, so the menu stays; with
    // nothing open the same key leaves for the main menu.
    runner.KeyPress(Key::Escape);
    runner.Frames(1);
    EXPECT_FALSE(Shown("BuyPanel"));
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kDungeonMenu)
        << "Escape closed the popup only";

    // The Boss key is priced in soul.
    ASSERT_TRUE(runner.Press("Key4BuyBtn"));
    runner.Wait(0.4f);
    EXPECT_TRUE(Shown("CostSoulIcon"));
    EXPECT_FALSE(Shown("CostGoldIcon"));
    EXPECT_EQ(runner.TextOf("TotalPriceTxt"), "250");
    EXPECT_EQ(runner.TextOf("BuyAmountTxt"), "0");
    const Color short_ = runner.Find("TotalPriceTxt")->GetComponent<Text>()->color;
    EXPECT_NEAR(short_.r, 180 / 255.f, 1e-3) << "100 soul does not cover 250";
}

TEST_F(DungeonMenuTest, StartingSpendsTheRightKeyAndLeadsIntoTheDuel) {
    struct Case {
        const char* what;
        int keyNumber, owned;
        int ownedAfter;
    };
    // Trash is the free dungeon, so it starts with 0 keys and stays at 0 instead of falling to -1.
    // Short takes exactly one key of the two.
    const Case cases[] = {{"Trash spends no key", 0, 0, 0},
                          {"Short with 2 keys leaves 1", 1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the objects in memory and the store are cleared between cases. Without this the run
        // started by the first case would still be in progress, and no key card could be pressed
        // in the second.
        ResetSaves();
        store->DeleteAll();
        StoreKeys(c.keyNumber, c.owned);
        Open();
        ASSERT_TRUE(runner.Press("Key" + std::to_string(c.keyNumber) + "Panel"));
        ASSERT_TRUE(Pressable("StartBtn"));
        runner.KeyPress(Key::Return);
        runner.Frames(2);
        EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kGameScene);
        EXPECT_EQ(CustomSceneManager::ongoingGameType,
                  CustomSceneManager::OngoingGameType::Dungeon);
        auto run = Stored<DungeonSave>();
        ASSERT_TRUE(run);
        EXPECT_TRUE(run->ongoingRunExists);
        EXPECT_EQ(static_cast<int>(run->currentKeyId), c.keyNumber);
        // Both dungeons have six enemies: Trash has six ordinary ones, Short has 3 + 2 + 1. The
        // full list is stored at the start, before any duel is fought.
        EXPECT_EQ(run->enemies.size(), 6u);
        EXPECT_EQ(Stored<KeyInventory>()->GetAmount(c.keyNumber), c.ownedAfter);
    }
}

TEST_F(DungeonMenuTest, TheRunPanelShowsTheRunAndContinuingSpendsNothing) {
    // One Long key is in stock, so a key wrongly spent on continuing would show as 0 at the end.
    StoreKeys(3, 1);
    auto ring = MakeItem(Item::ItemType::Ring, "Ember Band");
    StoreRun(DgKey::Type::Long, [&](DungeonSave& r) {
        r.ongoingRunExists = true;
        // A won duel with the run still ongoing is the state between two levels. Level 4 is the
        // next to play, so levels 1 to 3 are the beaten ones.
        r.lastLevelState = LevelState::Won;
        r.currentLevelId = 4;
        // The percentage is shown as a factor with two decimals: 150 becomes x1.50.
        r.currentRewardPercent = 150;
        r.earnedGold = 640;
        r.earnedSoul = 12;
        r.earnedItems = {ring, MakeItem(Item::ItemType::Necklace, "Ash Chain")};
    });
    // Taken from the store before the screen opens, to compare with what is stored after
    // continuing.
    const auto enemiesBefore = Stored<DungeonSave>()->enemies;
    Open();
    EXPECT_FALSE(Shown("DungeonResultPanel")) << "a run between levels is not settled";
    EXPECT_TRUE(Shown("OngoingRunPanel"));
    EXPECT_FALSE(Shown("NewKeyPanel"));
    EXPECT_EQ(TextIn("OngoingRunPanel", "DgNameTxt"), "Key of Agony");
    EXPECT_EQ(TextIn("OngoingRunPanel", "DgDescTxt"),
              DgKeyData::GetKey(DgKey::Type::Long)->description);
    EXPECT_EQ(TextIn("OngoingRunPanel", "DgLevelTxt"), "Level 4 of 18");
    EXPECT_EQ(TextIn("OngoingRunPanel", "GoldDgTxt"), "640");
    EXPECT_EQ(TextIn("OngoingRunPanel", "SoulDgTxt"), "12");
    EXPECT_EQ(TextIn("OngoingRunPanel", "DgRewardMultiplierTxt"),
              "Current Reward Multiplier is <color=#ffff00ff>x1.50</color>");
    Node* strip = runner.Find("ItemStrip")->Find("Scroll View/Viewport/DroppedItemsPanel");
    ASSERT_TRUE(strip);
    ASSERT_EQ(LiveChildren(strip), 2);
    EXPECT_EQ(strip->Child(0)->Width(), 125);
    EXPECT_EQ(strip->Child(0)->Height(), 125);
    EXPECT_FALSE(Shown("NoItemsTxt"));
    // 18 markers: levels 1 to 3 crossed out, level 4 highlighted, each by its enemy type.
    EXPECT_EQ(LiveChildren(Markers()), 18);
    int firstHighlight = -1;
    EXPECT_EQ(MarkersWith("Crossed"), 3);
    EXPECT_EQ(MarkersWith("Highlighter", &firstHighlight), 1);
    // The index counts from zero, so level 4 is child 3.
    EXPECT_EQ(firstHighlight, 3);
    // Child 5 is level 6, a boss level. Its boss picture must be on and the ordinary one off,
    // which shows that a marker switches between styles rather than stacking them.
    EXPECT_TRUE(Markers()->Child(5)->FindChild("BossMainImage")->Active());
    EXPECT_FALSE(Markers()->Child(5)->FindChild("StandartMainImage")->Active());
    EXPECT_EQ(Markers()->Child(0)->Width(), 100);
    EXPECT_EQ(Markers()->Child(0)->Height(), 150);
    // No key can be chosen while the run lasts.
    for (int t = 0; t < 6; ++t) EXPECT_FALSE(Pressable("Key" + std::to_string(t) + "Panel")) << t;
    // The shortcut must be as dead as the cards. If it still worked, the free dungeon would
    // replace the run panel.
    runner.KeyPress(Key::Num1);
    runner.Frames(1);
    EXPECT_TRUE(Shown("OngoingRunPanel"));
    Shot("run-panel");

    // Press and hold an earned item: its preview, gone on release.
    Node* tile = strip->Child(0);
    // The press is held over several frames and released separately, because the preview lives
    // only as long as the finger is down.
    ASSERT_TRUE(runner.Down(*tile));
    runner.Frames(10);
    EXPECT_TRUE(Shown("itemPreviewPanel"));
    EXPECT_EQ(runner.TextOf(kItemPreviewNameTxt), "Ember Band");
    Shot("run-panel-item-preview");
    ASSERT_TRUE(runner.Up(*tile));
    runner.Frames(1);
    EXPECT_FALSE(Shown("itemPreviewPanel"));

    // Continue: the same run, no key spent, the enemies kept.
    runner.KeyPress(Key::Return);
    runner.Frames(2);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kGameScene);
    auto run = Stored<DungeonSave>();
    EXPECT_EQ(Stored<KeyInventory>()->GetAmount(3), 1);
    EXPECT_EQ(run->currentLevelId, 4);
    // The sizes are asserted first, so the loop below cannot index past the shorter list. The
    // enemies are compared by value, since each read of the store builds its own objects.
    ASSERT_EQ(run->enemies.size(), enemiesBefore.size());
    for (size_t i = 0; i < run->enemies.size(); ++i)
        EXPECT_EQ(*run->enemies[i], *enemiesBefore[i]) << i;
}

TEST_F(DungeonMenuTest, EndlessRunAfterThreeWinsShowsTwentyFourMarkers) {
    StoreRun(DgKey::Type::Endless, [](DungeonSave& r) {
        r.ongoingRunExists = true;
        r.lastLevelState = LevelState::Won;
        r.currentRewardPercent = 100;
        for (int win = 0; win < 3; ++win) {
            // StoreRun has already generated the first six enemies. Three wins add a block of six
            // each, so the map must show 6 + 3 x 6 = 24 markers.
            auto block =
                DungeonGenerator::GenerateEnemies(*DgKeyData::GetKey(DgKey::Type::Endless), 50, 15);
            r.enemies.insert(r.enemies.end(), block.begin(), block.end());
        }
        r.currentLevelId = 4;
    });
    Open();
    EXPECT_EQ(LiveChildren(Markers()), 24);
    int firstHighlight = -1;
    EXPECT_EQ(MarkersWith("Crossed"), 3);
    EXPECT_EQ(MarkersWith("Highlighter", &firstHighlight), 1);
    EXPECT_EQ(firstHighlight, 3);
    // The two bytes are the UTF-8 middle dot. The space after them also ends the hex escape, which
    // would otherwise take in the "e" of "endless" as a further digit.
    EXPECT_EQ(TextIn("OngoingRunPanel", "DgLevelTxt"), "Level 4  \xC2\xB7  endless");
    EXPECT_EQ(TextIn("OngoingRunPanel", "DgRewardMultiplierTxt"),
              "Current Reward Multiplier is <color=#ffff00ff>x1.00</color>");
    EXPECT_TRUE(Shown("NoItemsTxt"));
    Shot("run-panel-endless");
}

TEST_F(DungeonMenuTest, AnEndlessRunOfThousandsOfLevelsOpensScrolledToItsLevel) {
    StoreRun(DgKey::Type::Endless, [](DungeonSave& r) {
        r.ongoingRunExists = true;
        r.lastLevelState = LevelState::Won;
        // A copy is needed: growing the list can move its storage, so it cannot be extended from
        // its own range. Blocks of six reach exactly 3000 after 500 rounds.
        auto block = r.enemies;
        while (r.enemies.size() < 3000)
            r.enemies.insert(r.enemies.end(), block.begin(), block.end());
        r.currentLevelId = 2990;
        r.currentRewardPercent = 49900;
    });
    Open();
    EXPECT_EQ(TextIn("OngoingRunPanel", "DgRewardMultiplierTxt"),
              "Current Reward Multiplier is <color=#ffff00ff>x499.00</color>");
    // Only the rows in sight are built, whatever the run's length.
    const int built = LiveChildren(Markers());
    // Markers come nine to a row, so the bounds stand for three to six built rows out of 334.
    EXPECT_GE(built, 27);
    EXPECT_LE(built, 54);
    // The map is as tall as 334 rows, and opens on the current level's row.
    EXPECT_EQ(Markers()->Height(), 2 * 10 + 334 * 150 + 333 * 12);
    int at = -1;
    EXPECT_EQ(MarkersWith("Highlighter", &at), 1);
    ASSERT_GE(at, 0);
    Node* marker = Markers()->Child(at);
    // With only some rows built, the child index no longer gives the level as it does on a short
    // map, so the level is read from the marker's own text.
    EXPECT_EQ(ShownText(*marker->FindChild("LevelTxt")), "2990");
    Node* viewport = runner.Find("EnemyMap")->Find("Scroll View/Viewport");
    Rect m = marker->WorldBounds(), v = viewport->WorldBounds();
    // The marker's whole height must lie inside the viewport, with one unit allowed for rounding.
    EXPECT_GE(m.y, v.y - 1);
    EXPECT_LE(m.y + m.h, v.y + v.h + 1);
    Shot("run-panel-endless-thousands");

    // Scrolled back to the top, the markers show the first levels, crossed out.
    Markers()->rect.anchoredPosition.y = 0;
    runner.Frames(2);
    EXPECT_EQ(MarkersWith("Highlighter"), 0);
    // Each level near the top lies below 2990, so every marker in sight must be crossed out and
    // none highlighted.
    EXPECT_EQ(MarkersWith("Crossed"), LiveChildren(Markers()));
    // Level 1 is searched by its text among the active markers, because its place in the child
    // list is not fixed once the map has scrolled.
    Node* first = nullptr;
    for (int i = 0; i < Markers()->ChildCount(); ++i) {
        Node* c = Markers()->Child(i);
        if (c->Active() && ShownText(*c->FindChild("LevelTxt")) == "1") first = c;
    }
    ASSERT_TRUE(first) << "level 1 is on the map again";
    // The viewport bounds taken earlier still apply, since scrolling moves the content and not the
    // viewport.
    m = first->WorldBounds();
    EXPECT_GE(m.y, v.y - 1);
    EXPECT_LE(m.y + m.h, v.y + v.h + 1);
}

TEST_F(DungeonMenuTest, RetiringAsksFirstThenSettles) {
    StoreProfile(300);
    StoreRun(DgKey::Type::Long, [](DungeonSave& r) {
        r.ongoingRunExists = true;
        r.lastLevelState = LevelState::Won;
        r.currentLevelId = 4;
        r.earnedGold = 450;
        r.earnedSoul = 9;
    });
    Open();
    ASSERT_TRUE(runner.Press("RetireBtn"));
    EXPECT_TRUE(Shown("RetireConfirmPanel"));
    EXPECT_TRUE(Stored<DungeonSave>()->ongoingRunExists) << "nothing happens before the answer";
    Shot("retire-confirm");
    // In the confirm panel Return is bound to the harmless answer. Retiring takes the
    // RetireConfirmBtn itself, so a key pressed by habit cannot end a run.
    runner.KeyPress(Key::Return);  // a stray Return keeps the run going
    runner.Frames(1);
    EXPECT_FALSE(Shown("RetireConfirmPanel"));
    EXPECT_TRUE(Stored<DungeonSave>()->ongoingRunExists);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kDungeonMenu);

    runner.KeyPress(Key::R);
    runner.Frames(1);
    ASSERT_TRUE(Shown("RetireConfirmPanel"));
    ASSERT_TRUE(runner.Press("RetireConfirmBtn"));
    runner.Wait(0.4f);
    EXPECT_TRUE(Shown("DungeonResultPanel"));
    EXPECT_EQ(TextIn("DungeonResultPanel", "ResultTitleLbl"),
              "Retired at Level 4 of Dungeon of Agony");
    EXPECT_EQ(TextIn("DungeonResultPanel", "GoldDgTxt"), "+450");
    // 300 + 450 = 750: a retired run still pays out what it earned.
    EXPECT_EQ(Stored<UserSave>()->gold, 750);
    EXPECT_FALSE(Stored<DungeonSave>()->ongoingRunExists);
    // Settling frees the key list at once, even with the result panel still open.
    EXPECT_TRUE(Shown("NewKeyPanel"));
    EXPECT_TRUE(Pressable("Key0Panel"));
}

TEST_F(DungeonMenuTest, ALostRunIsSettledWhenTheMenuOpens) {
    StoreProfile(1000);
    auto ring = MakeItem(Item::ItemType::Ring, "Ember Band");
    StoreRun(DgKey::Type::Long, [&](DungeonSave& r) {
        r.ongoingRunExists = false;
        r.lastLevelState = LevelState::Lost;
        r.currentLevelId = 4;
        // The percentage is not applied again at settlement: at 200 percent the 900 earned gold is
        // paid as 900, giving 1000 + 900 = 1900, and not as 1800.
        r.currentRewardPercent = 200;
        r.earnedGold = 900;
        r.earnedSoul = 30;
        r.earnedItems = {ring, MakeItem(Item::ItemType::Necklace, "Ash Chain")};
    });
    Open();
    ASSERT_TRUE(Shown("DungeonResultPanel"));
    EXPECT_EQ(TextIn("DungeonResultPanel", "ResultTitleLbl"),
              "You Lost at Level 4 of Dungeon of Agony");
    EXPECT_EQ(TextIn("DungeonResultPanel", "GoldDgTxt"), "+900");
    EXPECT_EQ(TextIn("DungeonResultPanel", "SoulDgTxt"), "+30");
    EXPECT_EQ(runner.TextOf("CBGoldTxt"), "1900");
    Node* strip = runner.Find("ResultItems")->Find("Scroll View/Viewport/EndingDroppedItemsPanel");
    ASSERT_EQ(LiveChildren(strip), 2);
    EXPECT_EQ(strip->Child(0)->Width(), 180);
    EXPECT_FALSE(Shown("ResultNoItemsTxt"));
    Shot("settlement-lost");
    // The saves, as the next start finds them.
    EXPECT_EQ(Stored<UserSave>()->gold, 1900);
    EXPECT_EQ(Stored<UserSave>()->soul, 30);
    auto inv = Stored<CharacterInventory>();
    ASSERT_EQ(inv->rings.size(), 1u);
    EXPECT_EQ(inv->rings[0]->name, "Ember Band");
    EXPECT_EQ(inv->necklaces.size(), 1u);
    EXPECT_EQ(Stored<AchievementSave>()->GetAchievement(1001)->progress, 2);
    auto run = Stored<DungeonSave>();
    EXPECT_FALSE(run->ongoingRunExists);
    // Settling resets the state to Fresh and empties the loot. A run left as Lost would be paid
    // out again the next time the menu opens.
    EXPECT_EQ(run->lastLevelState, LevelState::Fresh);
    EXPECT_TRUE(run->earnedItems.empty());
    EXPECT_TRUE(Shown("NewKeyPanel"));

    // The earned items can be looked at from the result panel too.
    ASSERT_TRUE(runner.Down(*strip->Child(1)));
    EXPECT_EQ(runner.TextOf(kItemPreviewNameTxt), "Ash Chain");
    ASSERT_TRUE(runner.Up(*strip->Child(1)));

    // Collecting just closes the panel, as the rewards are already in the saves.
    runner.KeyPress(Key::Return);  // collect
    runner.Frames(1);
    EXPECT_FALSE(Shown("DungeonResultPanel"));
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kDungeonMenu);
}

TEST_F(DungeonMenuTest, WhatOpeningDoesWithEveryEndOfARun) {
    struct Case {
        const char* what;
        DgKey::Type key;
        bool ongoing;
        LevelState state;
        int level;
        const char* title;  // nullptr: no result panel
        const char* logged;
    };
    // A run that is over, was left in the middle of a duel or cannot be played is settled, and its
    // title tells cleared from retired. The last case is the counterpart: Fresh with the run
    // ongoing means the first duel is still to come, so the run must stay open.
    const Case cases[] = {
        {"cleared", DgKey::Type::Short, false, LevelState::Won, 6, "Dungeon of Pain Cleared",
         nullptr},
        {"a duel left without an ending", DgKey::Type::Normal, true, LevelState::OnGoing, 7,
         "Retired at Level 7 of Dungeon of Sorrow", nullptr},
        {"a key that is no key", static_cast<DgKey::Type>(9), true, LevelState::Won, 2,
         "Retired at Level 2 of Unknown Dungeon", "its key 9 is no dungeon key"},
        {"a level past its enemies", DgKey::Type::Trash, true, LevelState::Won, 40,
         "Retired at Level 40 of Depths Entrance", "its level 40 lies outside its 6 enemies"},
        {"started, before its first duel", DgKey::Type::Boss, true, LevelState::Fresh, 1, nullptr,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetSaves();
        store->DeleteAll();
        StoreProfile(100);
        StoreRun(c.key, [&](DungeonSave& r) {
            r.ongoingRunExists = c.ongoing;
            r.lastLevelState = c.state;
            r.currentLevelId = c.level;
            r.earnedGold = 60;
        });
        // The menu says what it settles, and so does reading the save.
        hellhand::test::ExpectError planted(
            c.logged ? std::string("the run in progress cannot be played (") + c.logged +
                           "); it is settled as retired"
                     : std::string());
        // Both expectations are made before Open, which is when the messages are logged. They
        // belong to one pass of the loop, so each case answers for its own messages.
        hellhand::test::ExpectError read(c.logged ? "DungeonSave: stored " : nullptr);
        Open();
        EXPECT_EQ(Shown("DungeonResultPanel"), c.title != nullptr);
        if (c.title) {
            EXPECT_EQ(TextIn("DungeonResultPanel", "ResultTitleLbl"), c.title);
            // Each settled case pays the same: 100 + 60 = 160. Even a run with an unknown key or
            // an impossible level keeps its earned gold.
            EXPECT_EQ(Stored<UserSave>()->gold, 160);
            EXPECT_TRUE(Shown("NewKeyPanel"));
            if (std::string(c.what) == "cleared") Shot("settlement-cleared");
        } else {
            EXPECT_TRUE(Shown("OngoingRunPanel"));
            // The run goes on, so the 60 earned gold stays in the run and the profile keeps its
            // 100.
            EXPECT_EQ(Stored<UserSave>()->gold, 100);
        }
    }
}

TEST_F(DungeonMenuTest, NegativeKeyAmountsReadAsNoneAndFullBagsWarn) {
    // The save is written as raw text to plant a negative amount the way a damaged store would
    // hold it. The adjacent literals join into one JSON string.
    store->SetString("KeyInventory",
                     R"({"keys":[{"id":0,"amount":0},{"id":1,"amount":-5},{"id":2,"amount":1},)"
                     R"({"id":3,"amount":0},{"id":4,"amount":0},{"id":5,"amount":0}]})");
    auto inv = CharacterInventory::GetSave();
    // Twenty rings fill the ring bag, which brings up the warning that a fresh device does not
    // show.
    for (int i = 0; i < 20; ++i)
        inv->rings.push_back(MakeItem(Item::ItemType::Ring, platform::Fmt("R{0}", i)));
    inv->ApplySaveToStore();
    CharacterInventory::DeleteObj();
    hellhand::test::ExpectError planted("stored amount -5 of key type 1 is negative; read as 0");
    Open();
    EXPECT_EQ(TextIn("Key1Panel", "KeyAmountTxt"), "x0");
    EXPECT_EQ(TextIn("Key2Panel", "KeyAmountTxt"), "x1");
    ASSERT_TRUE(runner.Press("Key1Panel"));
    EXPECT_FALSE(Pressable("StartBtn"));
    EXPECT_TRUE(Shown("InventoryControlTxt"));
    // The full bag is still there, but one Normal key is owned and the start button works: the
    // warning informs and does not block.
    ASSERT_TRUE(runner.Press("Key2Panel"));
    EXPECT_TRUE(Pressable("StartBtn"));
}

TEST_F(DungeonMenuTest, TheBackButtonReturnsToTheMainMenu) {
    Open();
    runner.KeyPress(Key::Escape);  // no panel open: Escape leaves
    runner.Frames(2);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);
}

}  // namespace
