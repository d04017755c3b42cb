// Floor 1 from its first level to the boss, played through hellhand-driver
// on a fresh data folder with a fixed seed and a simple strategy, then the
// settlement on the campaign screen checked against the run save.
//
// The strategy is Player's (DriverSession.h).
//
// Every command sent is written to e2e/floor1/floor1_playthrough.hhs in the
// build tree: `hellhand-driver --seed 8 --data NEWDIR` replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "e2e/DriverSession.h"
#include "items/CharacterInventory.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/DialogData.h"
#include "world/FloorData.h"

namespace {

using namespace hh_e2e;
using hellhand::CampaignSave;
using hellhand::CharacterInventory;
using hellhand::LevelState;
using hellhand::UserSave;

constexpr unsigned kSeed = 8;

// HELLHAND_E2E_SEED tries another seed (in its own folder), e.g. after a
// change to what the duel draws.
unsigned Seed() {
    const char* env = std::getenv("HELLHAND_E2E_SEED");
    return env && *env ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : kSeed;
}

void TapThrough(DriverSession& d, int lines) {
    for (int i = 0; i < lines; ++i) {
        d.Send("press DialogScreen");
        d.Send("wait 0.3");
    }
}

TEST(Floor1PlayThrough, FromLevelOneToTheBossAndTheSettlement) {
    const unsigned seed = Seed();
    const fs::path dir = FreshDir(seed == kSeed ? "floor1" : "floor1-" + std::to_string(seed));
    DriverSession d(dir, seed);
    ASSERT_TRUE(d.Started()) << DriverPath();

    // The opening is a plain driver script (floor1_open.hhs beside this test).
    std::ifstream opening(std::string(HELLHAND_SOURCE_DIR) + "/tests/e2e/floor1_open.hhs");
    ASSERT_TRUE(opening);
    for (std::string line; std::getline(opening, line);) {
        for (std::size_t at; (at = line.find("$OUT")) != std::string::npos;)
            line.replace(at, 4, dir.string());
        d.Send(line);
    }
    auto s = d.Look();
    ASSERT_TRUE(s) << "the opening script stopped:\n" << d.Log();
    EXPECT_EQ(s->scene, "GameScene");
    EXPECT_FALSE(s->Has("DialogScreen"));  // the prologue lifted off the duel
    auto profile = StoredSave<UserSave>(dir);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->userName, "John Doe");
    EXPECT_EQ(profile->gold, 500);  // the fee of Limbo
    auto started = StoredSave<CampaignSave>(dir);
    ASSERT_TRUE(started);
    EXPECT_TRUE(started->ongoingRunExists);
    EXPECT_EQ(started->selectedFloorId, 1);
    EXPECT_EQ(started->lastLevelState, LevelState::OnGoing);

    Player player(d);
    int reached = 0;
    bool won = false;
    std::optional<Screen> end;
    for (int level = 1; level <= 9; ++level) {
        end = player.PlayDuel();
        ASSERT_TRUE(end) << "level " << level << "\n" << d.Log();
        ASSERT_EQ(end->scene, "GameScene");
        reached = level;
        auto run = StoredSave<CampaignSave>(dir);
        ASSERT_TRUE(run);
        won = end->Text("EndGameTxt") == "You Won: Level " + std::to_string(level);
        if (!won) {
            EXPECT_EQ(end->Text("EndGameTxt"), "You Lost: Level " + std::to_string(level));
            EXPECT_EQ(run->lastLevelState, LevelState::Lost);
            EXPECT_FALSE(run->ongoingRunExists);
            break;
        }
        // What the ending shows is what the run holds.
        EXPECT_EQ(end->Text("GoldFloorTxt"), std::to_string(run->earnedGold)) << level;
        EXPECT_EQ(end->Text("SoulFloorTxt"), std::to_string(run->earnedSoul)) << level;
        EXPECT_EQ(run->lastLevelState, LevelState::Won);
        if (level == 9) {
            EXPECT_FALSE(run->ongoingRunExists);
            EXPECT_FALSE(end->Has("NextLvlBtn"));
            break;
        }
        EXPECT_TRUE(run->ongoingRunExists);
        EXPECT_EQ(run->selectedLevelId, level + 1);
        // Both ways on: the ending's next-level button, and back to the map to continue.
        if (level % 2 == 1) {
            d.Send("press NextLvlBtn");
        } else {
            d.Send("press BackToMenuBtn");
            d.Send("frames 2");
            d.Send("wait 0.6");
            d.Send("expect-visible PlayTxt");
            d.Send("expect-visible mapF1Red");
            d.Send("expect-hidden FloorResultPanel");
            if (level == 2) d.Send("screenshot " + (dir / "campaign-run-in-progress.png").string());
            d.Send("press FloorStartBtn");
        }
        d.Send("frames 2");
        d.Send("wait 0.5");
        // The boss is announced over the duel.
        if (level + 1 == 9) {
            d.Send("wait 0.6");
            d.Send("expect-visible DialogScreen");
            d.Send("screenshot " + (dir / "dialog-preboss.png").string());
        }
    }
    std::ofstream(dir / "floor1_playthrough.hhs") << d.Script();
    ASSERT_EQ(reached, 9) << "with seed " << seed << " the simple strategy lost at level "
                          << reached;
    ASSERT_TRUE(won) << "the boss of Limbo won with seed " << seed;

    // The run save as the boss left it, and the profile before the payout.
    auto run = StoredSave<CampaignSave>(dir);
    auto before = StoredSave<UserSave>(dir);
    auto invBefore = StoredSave<CharacterInventory>(dir);
    ASSERT_TRUE(run && before);
    const std::size_t itemsBefore = invBefore
                                        ? invBefore->rings.size() + invBefore->necklaces.size() +
                                              invBefore->bracelets.size() + invBefore->charms.size()
                                        : 0;
    EXPECT_GT(run->earnedGold, 0);
    // The boss's charm is always among the run's items on a first clear.
    EXPECT_TRUE(std::any_of(run->earnedItems.begin(), run->earnedItems.end(),
                            [](const auto& i) { return i && i->relatedFloor == 1; }));

    // Leaving after the boss: the epilogue, then the campaign screen settles the run.
    d.Send("press BackToMenuBtn");
    d.Send("frames 2");
    d.Send("wait 0.8");
    TapThrough(d, hellhand::DialogData::SequenceLength(1, hellhand::DialogData::DialogType::Outro));
    d.Send("frames 2");
    d.Send("wait 0.8");
    d.Send("screenshot " + (dir / "settlement.png").string());
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_EQ(s->scene, "StoryMenu");
    EXPECT_EQ(s->Text("ResultTitleLbl"), "Limbo Cleared");
    EXPECT_EQ(s->Text("GoldFloorTxt"), "+" + std::to_string(run->earnedGold));
    EXPECT_EQ(s->Text("SoulFloorTxt"), "+" + std::to_string(run->earnedSoul));
    EXPECT_EQ(s->Text("CBGoldTxt"), std::to_string(before->gold + run->earnedGold));
    EXPECT_TRUE(s->Enabled("Floor2Btn"));

    auto after = StoredSave<UserSave>(dir);
    auto campaign = StoredSave<CampaignSave>(dir);
    auto inv = StoredSave<CharacterInventory>(dir);
    ASSERT_TRUE(after && campaign && inv);
    EXPECT_EQ(after->gold, before->gold + run->earnedGold);
    EXPECT_EQ(after->soul, before->soul + run->earnedSoul);
    EXPECT_EQ(
        inv->rings.size() + inv->necklaces.size() + inv->bracelets.size() + inv->charms.size(),
        itemsBefore + run->earnedItems.size());
    EXPECT_EQ(campaign->lastFloorId, 2);
    EXPECT_FALSE(campaign->ongoingRunExists);
    EXPECT_EQ(campaign->lastLevelState, LevelState::Fresh);
    EXPECT_EQ(campaign->earnedGold, 0);
    EXPECT_TRUE(campaign->earnedItems.empty());

    std::ofstream(dir / "floor1_playthrough.hhs") << d.Script();
    EXPECT_EQ(d.Finish(), 0) << d.Log();
    std::cout << "floor 1 cleared in " << player.rounds
              << " rounds; replay: " << (dir / "floor1_playthrough.hhs") << "\n";
}

}  // namespace
