// Dungeons through hellhand-driver on a fresh data folder with a fixed seed:
// a new profile spends all its gold on two Short keys, earns gold again in
// the free dungeon (one won duel, then retired after the confirmation), and
// plays a Short run to its end; each settlement is checked against the saves.
//
// The opening part (purchase, the free run, its settlement) is replayed at
// 540x960 for the phone-size screenshots; everything sent is written to
// e2e/dungeon/dungeon_playthrough.hhs in the build tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "e2e/DriverSession.h"
#include "items/CharacterInventory.h"
#include "progress/UserSave.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"

namespace {

using namespace hh_e2e;
using hellhand::CharacterInventory;
using hellhand::DungeonSave;
using hellhand::KeyInventory;
using hellhand::LevelState;
using hellhand::UserSave;

constexpr unsigned kSeed = 4;
constexpr const char* kBig = "1080x1920";
constexpr const char* kPhone = "540x960";

unsigned Seed() {
    const char* env = std::getenv("HELLHAND_E2E_SEED");
    return env && *env ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : kSeed;
}

size_t Items(const std::shared_ptr<CharacterInventory>& inv) {
    return inv ? inv->rings.size() + inv->necklaces.size() + inv->bracelets.size() +
                     inv->charms.size()
               : 0;
}

TEST(DungeonPlayThrough, BuyKeysEarnInTheFreeDungeonAndPlayAShortRunToItsEnd) {
    const unsigned seed = Seed();
    const fs::path dir = FreshDir(seed == kSeed ? "dungeon" : "dungeon-" + std::to_string(seed));
    const auto shot = [&](const std::string& name) {
        return "screenshot " + (dir / (name + "-" + kBig + ".png")).string();
    };
    DriverSession d(dir, seed);
    ASSERT_TRUE(d.Started()) << DriverPath();

    // A new profile: the key list and the free dungeon.
    d.Send("scene DungeonMenu");
    d.Send("wait 0.6");
    d.Send("expect-text CBGoldTxt 1000");
    d.Send(shot("key-list"));
    // Two Short keys take all of it.
    d.Send("press Key1BuyBtn");
    d.Send("wait 0.4");
    d.Send("press BuyAmountIncreaseBtn");
    d.Send("expect-text TotalPriceTxt 1000");
    d.Send(shot("buy-popup"));
    d.Send("press BuyButton");
    d.Send("wait 0.3");
    d.Send("expect-text CBGoldTxt 0");
    auto s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_EQ(s->Text("KeyOwnedTxt"), "You own 2 keys");
    ASSERT_EQ(StoredSave<UserSave>(dir)->gold, 0);
    ASSERT_EQ(StoredSave<KeyInventory>(dir)->GetAmount(1), 2);

    // The free dungeon from zero gold: one won duel, then back to the menu.
    d.Send("press Key0Panel");
    d.Send("press StartBtn");
    d.Send("frames 2");
    d.Send("wait 0.5");
    Player player(d);
    auto end = player.PlayDuel();
    ASSERT_TRUE(end) << d.Log();
    ASSERT_EQ(end->Text("EndGameTxt"), "You Won: Level 1")
        << "seed " << seed << " lost the first free duel";
    auto run = StoredSave<DungeonSave>(dir);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->ongoingRunExists);
    EXPECT_EQ(run->currentLevelId, 2);
    EXPECT_EQ(StoredSave<KeyInventory>(dir)->GetAmount(1), 2) << "the free dungeon takes no key";
    const int trashGold = run->earnedGold;
    EXPECT_GT(trashGold, 0);
    d.Send("press BackToMenuBtn");
    d.Send("frames 2");
    d.Send("wait 0.6");
    d.Send("expect-hidden DungeonResultPanel");
    d.Send("expect-visible OngoingRunPanel");
    d.Send("expect-text DgLevelTxt \"Level 2 of 6\"");
    d.Send(shot("run-panel"));
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_EQ(s->Text("GoldDgTxt"), std::to_string(trashGold));

    // Retire, after the question.
    d.Send("press RetireBtn");
    d.Send("expect-visible RetireConfirmPanel");
    d.Send(shot("retire-confirm"));
    d.Send("press RetireConfirmBtn");
    d.Send("wait 0.5");
    d.Send(shot("settlement-retired"));
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_EQ(s->Text("ResultTitleLbl"), "Retired at Level 2 of Depths Entrance");
    EXPECT_EQ(s->Text("GoldDgTxt"), "+" + std::to_string(trashGold));
    EXPECT_EQ(s->Text("CBGoldTxt"), std::to_string(trashGold));
    EXPECT_EQ(StoredSave<UserSave>(dir)->gold, trashGold)
        << "from zero gold, the free dungeon paid";
    EXPECT_FALSE(StoredSave<DungeonSave>(dir)->ongoingRunExists);
    d.Send("press ResultOkBtn");
    const std::string opening = d.Script();

    // The Short run, to its end: odd levels go on by the ending's button,
    // even ones by the menu and its continue button.
    d.Send("press Key1Panel");
    d.Send("expect-text NewKeyPanel/KeyNameTxt \"Key of Pain\"");
    d.Send("press StartBtn");
    d.Send("frames 2");
    d.Send("wait 0.5");
    ASSERT_TRUE(d.Look()) << d.Log();
    ASSERT_EQ(StoredSave<KeyInventory>(dir)->GetAmount(1), 1);
    int level = 1;
    bool won = false;
    for (;; ++level) {
        end = player.PlayDuel();
        ASSERT_TRUE(end) << "level " << level << "\n" << d.Log();
        run = StoredSave<DungeonSave>(dir);
        ASSERT_TRUE(run);
        won = end->Text("EndGameTxt") == "You Won: Level " + std::to_string(level);
        EXPECT_EQ(end->Text("GoldFloorTxt"), std::to_string(run->earnedGold)) << level;
        if (!won) {
            EXPECT_EQ(end->Text("EndGameTxt"), "You Lost: Level " + std::to_string(level));
            EXPECT_EQ(run->lastLevelState, LevelState::Lost);
            break;
        }
        if (level == 6) {
            EXPECT_FALSE(end->Has("NextLvlBtn"));
            EXPECT_FALSE(run->ongoingRunExists);
            break;
        }
        EXPECT_TRUE(run->ongoingRunExists);
        EXPECT_EQ(run->currentLevelId, level + 1);
        if (level % 2 == 1) {
            d.Send("press NextLvlBtn");
        } else {
            d.Send("press BackToMenuBtn");
            d.Send("frames 2");
            d.Send("wait 0.6");
            d.Send("expect-text DgLevelTxt \"Level " + std::to_string(level + 1) + " of 6\"");
            d.Send("press ContinueBtn");
        }
        d.Send("frames 2");
        d.Send("wait 0.5");
    }
    EXPECT_FALSE(run->ongoingRunExists);

    // The settlement against the saves the duel left.
    const auto before = StoredSave<UserSave>(dir);
    const auto invBefore = StoredSave<CharacterInventory>(dir);
    ASSERT_TRUE(before);
    d.Send("press BackToMenuBtn");
    d.Send("frames 2");
    d.Send("wait 0.8");
    d.Send(shot("settlement-short"));
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_EQ(s->scene, "DungeonMenu");
    EXPECT_EQ(s->Text("ResultTitleLbl"),
              won ? std::string("Dungeon of Pain Cleared")
                  : "You Lost at Level " + std::to_string(level) + " of Dungeon of Pain");
    EXPECT_EQ(s->Text("GoldDgTxt"), "+" + std::to_string(run->earnedGold));
    EXPECT_EQ(s->Text("SoulDgTxt"), "+" + std::to_string(run->earnedSoul));
    const auto after = StoredSave<UserSave>(dir);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->gold, before->gold + run->earnedGold);
    EXPECT_EQ(after->soul, before->soul + run->earnedSoul);
    EXPECT_EQ(Items(StoredSave<CharacterInventory>(dir)),
              Items(invBefore) + run->earnedItems.size());
    const auto cleared = StoredSave<DungeonSave>(dir);
    EXPECT_FALSE(cleared->ongoingRunExists);
    EXPECT_EQ(cleared->lastLevelState, LevelState::Fresh);
    EXPECT_TRUE(cleared->enemies.empty());
    EXPECT_EQ(StoredSave<KeyInventory>(dir)->GetAmount(1), 1);
    std::ofstream(dir / "dungeon_playthrough.hhs") << d.Script();
    EXPECT_EQ(d.Finish(), 0) << d.Log();

    // The opening again at phone size, for its screenshots: same seed, same presses.
    std::string phone;
    {
        std::istringstream lines(opening);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("dump ", 0) == 0) continue;  // the first session's looks
            for (std::size_t at; (at = line.find(kBig)) != std::string::npos;)
                line.replace(at, std::string(kBig).size(), kPhone);
            phone += line + "\n";
        }
    }
    const fs::path replay = dir / "phone";
    fs::create_directories(replay / "data");
    std::ofstream(replay / "opening.hhs") << phone;
    const std::string cmd = DriverPath() + " --size " + kPhone + " --seed " + std::to_string(seed) +
                            " --data " + (replay / "data").string() + " " +
                            (replay / "opening.hhs").string() + " > " +
                            (replay / "driver.log").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << (replay / "driver.log");
    EXPECT_TRUE(fs::exists(dir / (std::string("settlement-retired-") + kPhone + ".png")));
    std::cout << "dungeon: free run paid " << trashGold << " gold; the Short run "
              << (won ? "was cleared" : "ended at level " + std::to_string(level)) << " after "
              << player.rounds << " rounds; replay: " << (dir / "dungeon_playthrough.hhs") << "\n";
}

}  // namespace
