// The result strip builds an earned item's tile from the item's stored
// template name; an imported save may name any template of the game there.
#include <gtest/gtest.h>

#include <memory>

#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/scene/Engine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/demo/DemoScenes.h"
#include "progress/AchievementSave.h"
#include "screens/common/CustomSceneManager.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "screens/dialog/DialogMain.h"
#include "screens/campaign/StoryMain.h"

namespace {

using namespace hellhand;
using namespace hellhand::platform;

// Each run stores a lost campaign run holding one ring whose template name comes from the test
// parameter, then loads the campaign screen and inspects the tile it builds. SetUp swaps in an
// in-memory preferences store and registers the scenes before anything loads; TearDown undoes the
// swap.
class StoryMenuItemTemplateTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        oldPrefs = SetPreferences(std::make_unique<MemoryPreferences>());
        ResetSaves();
        demo::RegisterArtTemplates();
        RegisterStoryMenuScene();
        RegisterDialogScreen();
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Dungeon;
    }
    void TearDown() override {
        // Saves are dropped while the test's store is still installed, so no instance made from it
        // is left once the previous store returns.
        ResetSaves();
        SetPreferences(std::move(oldPrefs));
    }
    static void ResetSaves() {
        UserSave::DeleteObj();
        CampaignSave::DeleteObj();
        AchievementSave::DeleteObj();
        CharacterInventory::DeleteObj();
    }
    // Holds the store that was active before SetUp, owned here until TearDown hands it back.
    std::unique_ptr<PreferencesStore> oldPrefs;
    HeadlessRunner runner;
};

TEST_P(StoryMenuItemTemplateTest, OnlyTheItemTileTemplateIsBuiltInTheStrip) {
    UserSave::GetFreshSave("Dante");
    auto item = std::make_shared<Item>();
    item->name = "Odd Ring";
    item->type = Item::ItemType::Ring;
    item->objPath = GetParam();
    item->spriteSheetPath = "Items/Rings";
    item->spriteIndex = 2;
    auto run = std::make_shared<CampaignSave>();
    // A lost level makes the screen settle the run on opening, which fills the strip from
    // earnedItems.
    run->lastLevelState = LevelState::Lost;
    run->selectedFloorId = 1;
    run->selectedLevelId = 2;
    run->earnedItems = {item};
    CampaignSave::Instance() = run;
    ASSERT_TRUE(run->ApplySaveToStore());
    // With the in-memory run gone, the screen has to load the stored copy, so objPath goes through
    // saving and loading as an imported save's would.
    CampaignSave::DeleteObj();

    ASSERT_TRUE(runner.Load(StoryMain::kSceneName)) << runner.Error();
    runner.Wait(0.6f);
    Node* strip = runner.Find("DroppedItemsPanel");
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->ChildCount(), 1);
    Node* tile = strip->Child(0);
    // One tile exists, yet it must carry no dialog component and no node of a foreign template.
    EXPECT_EQ(tile->GetComponentInChildren<DialogMain>(), nullptr);
    EXPECT_EQ(tile->FindDescendant("DialogOwnerPanel"), nullptr);
    EXPECT_EQ(tile->FindDescendant("MonsterImg"), nullptr);
    // The odd template name must not cost the player the item: the ring is still paid into the
    // inventory, exactly once.
    EXPECT_EQ(CharacterInventory::GetSave()->rings.size(), 1u);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), StoryMain::kSceneName);
}

// GetParam() returns one of these names per run, each with a fresh fixture.
INSTANTIATE_TEST_SUITE_P(ForeignTemplates, StoryMenuItemTemplateTest,
                         ::testing::Values("DialogScreen", "Enemies/Imp"));

}  // namespace
