/*
 * Runs the duel's real scene without a display and makes its outcome predictable. The fixture
 * swaps in an in-memory store, clears the saves and seeds the random numbers; a test then stores a
 * run, queues card draws and rolls, and only after that opens the scene. From there it presses
 * buttons and advances frames until a condition holds, reading results from the widgets or,
 * through the probe, from the controller's state. Store, random script, device override and engine
 * are global, so set-up and tear-down have to bracket each test.
 */
#pragma once
// Shared set-up of the duel's scene tests: an in-memory store, fresh saves, a
// campaign or dungeon run to open the duel on, scripted decks and a probe
// into the controller's combat numbers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "duel/ConsumableLogic.h"
#include "screens/duel/InnerGame.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/animation/Animator.h"
#include "platform/services/Ads.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/services/Device.h"
#include "platform/scene/Engine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/AchievementSave.h"
#include "screens/common/CustomSceneManager.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DungeonSave.h"
#include "world/FloorData.h"
#include "world/KeyInventory.h"

namespace hellhand {

// Reaches into the controller the way only tests may.
struct InnerGameProbe {
    // Gives null when the canvas or its controller is missing, which Open turns into a false
    // result.
    static InnerGame* Get() {
        auto* canvas = platform::Engine::Get().Find("GUICanvas");
        return canvas ? canvas->GetComponent<InnerGame>() : nullptr;
    }
    // The accessors that return a plain reference hand out the controller's live state, so a test
    // can set a number as well as read it, and the duel goes on with the new value.
    static float& Stamina(InnerGame& g) { return g.State().stamina; }
    static float& MaxStamina(InnerGame& g) { return g.State().maxStamina; }
    static int& EnemyHp(InnerGame& g) { return g.State().enemyHp; }
    static int& EnemyDmg(InnerGame& g) { return g.State().enemyDmg; }
    static float& Mastery(InnerGame& g) { return g.State().mastery; }
    static float& HitChance(InnerGame& g) { return g.State().hitChance; }
    static float& ReflectChance(InnerGame& g) { return g.State().reflectChance; }
    static float& DodgeChance(InnerGame& g) { return g.State().dodgeChance; }
    static float& LifeSteal(InnerGame& g) { return g.State().lifeSteal; }
    static float& FireResist(InnerGame& g) { return g.State().fireResist; }
    static float& GoldDrop(InnerGame& g) { return g.State().goldDrop; }
    static float& ItemDrop(InnerGame& g) { return g.State().itemDrop; }
    // Dereferences the state's enemy pointer, so it may be called only while the duel has an
    // enemy.
    static Enemy& CurrentEnemy(InnerGame& g) { return *g.State().currentEnemy; }
    static std::vector<RoundInfo>& RoundsLog(InnerGame& g) { return g.State().roundsLog; }
    static int PlayerPoints(InnerGame& g) { return g.State().playerPoints; }
    static int EnemyPoints(InnerGame& g) { return g.State().enemyPoints; }
    static size_t PlayerCards(InnerGame& g) { return g.State().playerHand.size(); }
    static size_t DealerCards(InnerGame& g) { return g.State().enemyHand.size(); }
    static const std::vector<Kart>& DealerHand(InnerGame& g) { return g.State().enemyHand; }
};

namespace duel_test {

// Card id in the deck's construction order, e.g. Id("kupa", "A") == 13.
inline int Id(const std::string& suit, const std::string& rank) {
    static const char* suits[] = {"kupa", "maca", "sinek", "karo"};
    static const char* ranks[] = {"K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2", "A"};
    // A name that matches nothing leaves its index at 0 and so counts as "kupa" or "K"; the
    // spelling has to be exact.
    int s = 0, r = 0;
    for (int i = 0; i < 4; ++i)
        if (suit == suits[i]) s = i;
    for (int i = 0; i < 13; ++i)
        if (rank == ranks[i]) r = i;
    // Each suit takes a block of 13 ids starting at 1: maca K is 1 * 13 + 0 + 1 = 14, and karo A
    // is 3 * 13 + 12 + 1 = 52.
    return s * 13 + r + 1;
}

// Queues the 520 draws of one deck so that its cards come off the top in
// `draws` order (card ids; the rest follow in any order). Drawing takes the
// deck's last card, so the wanted cards end the final shuffle's list.
inline void ScriptDeck(const std::vector<int>& draws) {
    // Mirrors the deck while it is shuffled: ten passes of 52 picks make the 520 draws. The list
    // starts in construction order, the same order Id counts in.
    std::vector<int> list(52);
    for (int i = 0; i < 52; ++i) list[i] = i + 1;
    // One pass: queues the picked index, moves that card to the result and fills the gap with the
    // last card still in play. This has to copy the deck's own shuffle step for step, or the
    // queued indices would pick other cards. Picking 0 throughout turns 1, 2, ..., 52 into 1, 52,
    // 51, ..., 2.
    auto shuffle = [&list](const std::function<int(int, const std::vector<int>&)>& pick) {
        std::vector<int> result;
        for (int n = 52; n > 0; --n) {
            const int i = pick(n, list);
            platform::Rng().ScriptInts({i});
            result.push_back(list[i]);
            list[i] = list[n - 1];
        }
        list = result;
    };
    // The first nine passes may pick anything as long as the list follows them; only the tenth
    // decides the order.
    for (int k = 0; k < 9; ++k) shuffle([](int, const std::vector<int>&) { return 0; });
    // The final order: everything else first, then the wanted cards reversed.
    std::vector<int> want;
    for (int id = 1; id <= 52; ++id)
        if (std::find(draws.begin(), draws.end(), id) == draws.end()) want.push_back(id);
    // For draws 1, 8, 14, 18 the list ends in 18, 14, 8, 1, so card 1 is last and is drawn first.
    // The draws must be distinct ids from 1 to 52: a repeated one makes the list longer than the
    // 52 picks, and its end is never reached.
    for (auto it = draws.rbegin(); it != draws.rend(); ++it) want.push_back(*it);
    size_t next = 0;
    shuffle([&want, &next](int n, const std::vector<int>& l) {
        const int target = want[next++];
        for (int i = 0; i < n; ++i)
            if (l[i] == target) return i;
        // Not reached while the wanted order holds each card once, since the target is then still
        // among the first n.
        return 0;
    });
}

// Rolls are served in the order queued, so they belong after the decks whose draws come before
// them.
inline void ScriptRolls(std::initializer_list<int> rolls) {
    for (int r : rolls) platform::Rng().ScriptInts({r});
}

}  // namespace duel_test

class DuelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that whatever the later steps and the test store lands in memory and not
        // in the store that was set before.
        oldStore_ = platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        // The plus turns each lambda into a plain function pointer; without it every lambda has
        // its own type and the braced list has no common one.
        for (auto reset : {+[] { CampaignSave::DeleteObj(); }, +[] { DungeonSave::DeleteObj(); },
                           +[] { CharacterEquipment::DeleteObj(); }, +[] { CharacterInventory::DeleteObj(); },
                           +[] { CharacterConsInventory::DeleteObj(); }, +[] { AchievementSave::DeleteObj(); },
                           +[] { UserSave::DeleteObj(); }, +[] { KeyInventory::DeleteObj(); }})
            reset();
        platform::Rng().ClearScript();
        // The fixed seed makes draws beyond the script the same in each run.
        platform::Rng().Seed(1234);
        platform::Device::ResetOverride();
        platform::Engine::Get().timeScale = 1;
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
        RegisterScenes();
        runner_ = std::make_unique<platform::HeadlessRunner>();
    }
    void TearDown() override {
        // The runner, and the scene with it, is destroyed while the in-memory store is still in
        // place; the old store returns last.
        runner_.reset();
        platform::Rng().ClearScript();
        platform::Device::ResetOverride();
        platform::SetAds(nullptr);
        platform::SetPreferences(std::move(oldStore_));
    }

    // A campaign run standing at `floor`/`level`, as the campaign screen leaves it.
    void CampaignRun(int floor, int level, int lastFloor = 1) {
        // Has to run before Open, so that the scene finds the run in the store when it loads.
        auto c = CampaignSave::Instance();
        c->lastFloorId = lastFloor;
        c->selectedFloorId = floor;
        c->selectedLevelId = level;
        c->ongoingRunExists = true;
        c->lastLevelState = LevelState::Fresh;
        c->ApplySaveToStore();
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
    }

    // Game may be used only after this has returned true; until then its pointer is null.
    bool Open() {
        if (!runner_->Load(kGameSceneName)) return false;
        game_ = InnerGameProbe::Get();
        return game_ != nullptr;
    }

    platform::HeadlessRunner& Run() { return *runner_; }
    InnerGame& Game() { return *game_; }

    // A missing object, one without a button and a button hidden by a parent all count as not
    // enabled.
    bool Enabled(const char* name) {
        auto* n = runner_->Find(name);
        auto* b = n ? n->GetComponent<platform::Button>() : nullptr;
        return b && b->interactable && n->ActiveInHierarchy();
    }
    // Advances frames until `done` holds (false after `seconds` of game time).
    bool Until(const std::function<bool()>& done, float seconds = 5) {
        // The condition is asked before each frame and once more after the last. With a frameTime
        // of 0.5 and a limit of 1 second, that is two frames and three checks.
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
    // BetBtn counts as well, so a hand that is over before the player can act ends the wait
    // instead of running out the time.
    bool UntilPlayerTurn() { return Until([this] { return Enabled("StandBtn") || Enabled("BetBtn"); }); }
    bool UntilEnding() { return Until([this] { return runner_->IsVisible("endGamePanel"); }, 10); }

    std::string Text(const char* name) { return runner_->TextOf(name); }
    // Rows come in the panel's child order. A missing panel gives an empty list, the same as a log
    // without rows.
    std::vector<std::string> LogRows() {
        std::vector<std::string> rows;
        if (auto* list = runner_->Find("CombatLogPanel"))
            for (int i = 0; i < list->ChildCount(); ++i)
                if (auto* t = list->Child(i)->FindDescendant("RowTxt")) rows.push_back(platform::ShownText(*t));
        return rows;
    }

    std::unique_ptr<platform::PreferencesStore> oldStore_;
    std::unique_ptr<platform::HeadlessRunner> runner_;
    InnerGame* game_ = nullptr;
};

// One scripted hand: K+Q against K+7 (won on stand) or K+6 against K+9 (lost
// on stand), with the reset deck and `rolls` queued.
class OneHandDuel : public DuelTest {
protected:
    // The first two cards are the player's and the next two the dealer's: 20 against 17 wins, 16
    // against 19 loses.
    void OpenWith(bool lost, std::initializer_list<int> rolls) {
        CampaignRun(2, 3, 2);
        if (lost)
            duel_test::ScriptDeck({duel_test::Id("kupa", "K"), duel_test::Id("kupa", "6"),
                                   duel_test::Id("maca", "K"), duel_test::Id("maca", "9")});
        else
            duel_test::ScriptDeck({duel_test::Id("kupa", "K"), duel_test::Id("kupa", "Q"),
                                   duel_test::Id("maca", "K"), duel_test::Id("maca", "7")});
        // The queue now holds 520 draws for the hand's deck and 520 for the reset deck; the rolls
        // follow behind them, so another order would feed rolls into a shuffle.
        duel_test::ScriptDeck({});
        duel_test::ScriptRolls(rolls);
        ASSERT_TRUE(Open());
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Returns once the
    // combat log has its first row, so it suits the first round of a duel.
    void BetAndStand(const char* bet) {
        ASSERT_TRUE(Run().Press(bet));
        ASSERT_TRUE(UntilPlayerTurn());
        ASSERT_TRUE(Run().Press("StandBtn"));
        ASSERT_TRUE(Until([this] { return !LogRows().empty(); }));
    }
};

}  // namespace hellhand
