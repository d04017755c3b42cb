// The options against a whole headless duel: a faster game speed takes fewer
// frames, and neither the speed nor reduced motion changes a rule or a save
// for the same seed.
#include <cstdio>
#include <functional>
#include <map>

#include "MenuFixture.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/services/Random.h"
#include "screens/common/SceneNames.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"

namespace {

using namespace hh_menus;

struct Outcome {
    long long frames = 0;
    std::map<std::string, std::string> saves;  // every stored text after the duel
};

class OptionsDuelTest : public MenuTest {
  protected:
    static void ResetSaves() { testkit::DeleteEverySave(); }
    void TearDown() override {
        ResetSaves();
        Rng().ClearScript();
        MenuTest::TearDown();
    }

    // One duel from a fresh store: floor 1, level 2 (no dialog), always standing.
    Outcome PlayDuel(const GameOptions& options, unsigned seed) {
        mem->values.clear();
        ResetSaves();
        Rng().ClearScript();
        Rng().Seed(seed);
        UserSave::GetFreshSave("Virgil");
        auto c = CampaignSave::Instance();
        c->lastFloorId = 1;
        c->selectedFloorId = 1;
        c->selectedLevelId = 2;
        c->ongoingRunExists = true;
        c->lastLevelState = LevelState::Fresh;
        c->ApplySaveToStore();
        CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;

        run = std::make_unique<HeadlessRunner>();  // a fresh engine, then the options in force
        options.Apply();
        Outcome out;
        EXPECT_TRUE(run->Load(scenes::kGameScene));
        const long long start = Engine::Get().FrameCount();
        for (int guard = 0; guard < 200000 && !run->IsVisible("endGamePanel"); ++guard) {
            if (Enabled("BetBtn"))
                run->Press("BetBtn");
            else if (Enabled("StandBtn"))
                run->Press("StandBtn");
            else if (run->IsVisible("TableContinueBtn"))
                run->Press("TableContinueBtn");  // the last hand stays until the player taps on
            else
                run->Frame();
        }
        EXPECT_TRUE(run->IsVisible("endGamePanel"));
        out.frames = Engine::Get().FrameCount() - start;
        for (const auto& [key, value] : mem->values)
            out.saves[key] = value.isInt ? std::to_string(value.i) : value.s;
        out.saves.erase(
            GameOptions::kGameSpeedKey);  // nothing of the options is stored here anyway
        return out;
    }
    // Key by key, so a difference names the save instead of printing them all.
    static void ExpectSameSaves(const Outcome& a, const Outcome& b) {
        EXPECT_EQ(a.saves.size(), b.saves.size());
        for (const auto& [key, text] : a.saves) {
            auto it = b.saves.find(key);
            ASSERT_NE(it, b.saves.end()) << key;
            EXPECT_TRUE(it->second == text) << key << " differs";
        }
    }
};

TEST_F(OptionsDuelTest, FasterSpeedsTakeFewerFramesWithTheSameSaves) {
    // Every animation, wait and hold runs four times as fast, and each step
    // follows its animation in the frame it ends. What does not shrink is the
    // player's own press (held a frame before the release) and the part of a
    // frame by which each animation overshoots its end, so 4x lands near 0.26
    // of the frames and 2x near 0.51.
    for (unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        GameOptions normal, twice, fast;
        twice.gameSpeed = 2;
        fast.gameSpeed = 4;
        const Outcome a = PlayDuel(normal, seed);
        const Outcome b = PlayDuel(twice, seed);
        const Outcome c = PlayDuel(fast, seed);
        std::printf("seed %u: frames at 1x %lld, 2x %lld, 4x %lld (4x/1x %.2f)\n", seed, a.frames,
                    b.frames, c.frames,
                    static_cast<double>(c.frames) / static_cast<double>(a.frames));
        ASSERT_GT(a.frames, 0);
        EXPECT_LT(b.frames, a.frames * 0.54);
        EXPECT_LT(c.frames, b.frames * 0.55);
        EXPECT_LT(c.frames, a.frames * 0.28);
        ExpectSameSaves(a, b);
        ExpectSameSaves(a, c);
        EXPECT_TRUE(a.saves.count("CampaignSave"));
    }
}

TEST_F(OptionsDuelTest, ReducedMotionLeavesEveryRuleAndSaveUnchanged) {
    GameOptions normal, calm;
    calm.reducedMotion = true;
    const Outcome a = PlayDuel(normal, 21);
    const Outcome b = PlayDuel(calm, 21);
    ExpectSameSaves(a, b);
}

}  // namespace
