#pragma once
// Shared set-up of the duel's scene tests: an in-memory store, fresh saves, a
// campaign run to open the duel on, decks stacked in a chosen order, scripted
// rolls, and the buttons, texts and rows the screen shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "duel/ConsumableLogic.h"
#include "duel/Deste.h"
#include "duel/DuelShared.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/animation/Animator.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/duel/InnerGame.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DungeonSave.h"
#include "world/FloorData.h"
#include "world/KeyInventory.h"
#include "world/TestSaves.h"

namespace hellhand {

namespace duel_test {

// The next deck the duel builds deals these cards first, in this order.
inline void StackDeck(const std::vector<int>& draws) {
    Deste::StackNextDecks({draws});
}

}  // namespace duel_test

class DuelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::DeleteEverySave();
        platform::Rng().ClearScript();
        platform::Rng().Seed(1234);
        Deste::ClearStackedDecks();
        platform::Device::ResetOverride();
        platform::Engine::Get().timeScale = 1;
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
        RegisterScenes();
        runner_ = std::make_unique<platform::HeadlessRunner>();
    }
    void TearDown() override {
        runner_.reset();
        platform::Rng().ClearScript();
        Deste::ClearStackedDecks();
        platform::Device::ResetOverride();
        platform::SetAds(nullptr);
    }

    // A campaign run standing at `floor`/`level`, as the campaign screen leaves it.
    void CampaignRun(int floor, int level, int lastFloor = 1) {
        duel_test::StoreCampaignRun(floor, level, lastFloor);
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
    }

    bool Open() {
        if (!runner_->Load(scenes::kGameScene)) return false;
        auto* canvas = platform::Engine::Get().Find("GUICanvas");
        game_ = canvas ? canvas->GetComponent<InnerGame>() : nullptr;
        return game_ != nullptr;
    }

    platform::HeadlessRunner& Run() { return *runner_; }
    InnerGame& Game() { return *game_; }
    // The duel's numbers (to set a scene up, or to read what the screen does not show).
    DuelState& State() { return game_->State(); }

    bool Enabled(const char* name) {
        auto* n = runner_->Find(name);
        auto* b = n ? n->GetComponent<platform::Button>() : nullptr;
        return b && b->interactable && n->ActiveInHierarchy();
    }
    // Advances frames until `done` holds (false after `seconds` of game time).
    bool Until(const std::function<bool()>& done, float seconds = 5) {
        for (float t = 0; t < seconds; t += runner_->frameTime) {
            if (done()) return true;
            runner_->Frame();
        }
        return done();
    }
    // Until the round is back at the bet, or the ending panel shows.
    bool UntilRoundOver() {
        return Until([this] { return Enabled("BetBtn") || runner_->IsVisible("endGamePanel"); });
    }
    bool UntilPlayerTurn() {
        return Until([this] { return Enabled("StandBtn") || Enabled("BetBtn"); });
    }
    // Until the ending panel shows: the last hand stays on the table until
    // the player taps on (TableContinueBtn), as a player would.
    // The duel opened on Violentia's boss while it is the furthest floor (a
    // legendary always drops), its words taken away, and won at once: the
    // victory panel shows the drop. (The fixture stores no profile: the loot
    // says so, and the caller plants that line.)
    bool WinTheBossWithADrop() {
        CampaignRun(7, 9, 7);
        if (!Open()) return false;
        if (platform::Node* top = runner_->Find("MainCanvas"))
            for (int i = 0; i < top->ChildCount(); ++i) platform::Destroy(top->Child(i));
        runner_->Frame();
        State().currentEnemy->itemDropChance = 0;
        State().enemyHp = 0;
        game_->GameEnding();
        return runner_->IsVisible("DroppedItemImage");
    }
    bool UntilEnding() {
        return Until(
            [this] {
                if (runner_->IsVisible("TableContinueBtn")) runner_->Press("TableContinueBtn");
                return runner_->IsVisible("endGamePanel");
            },
            10);
    }

    std::string Text(const char* name) { return runner_->TextOf(name); }
    // The enemy's health as the screen shows it.
    std::string EnemyHpShown(int hp) {
        return State().currentEnemy->name + " - " + std::to_string(hp) + "/" +
               std::to_string(State().currentEnemy->hp);
    }
    std::vector<std::string> LogRows() {
        std::vector<std::string> rows;
        if (auto* list = runner_->Find("CombatLogPanel"))
            for (int i = 0; i < list->ChildCount(); ++i)
                if (auto* t = list->Child(i)->FindDescendant("RowTxt"))
                    rows.push_back(platform::ShownText(*t));
        return rows;
    }

    testkit::MemoryStore store_;
    std::unique_ptr<platform::HeadlessRunner> runner_;
    InnerGame* game_ = nullptr;
};

}  // namespace hellhand
