// Renders each state of the duel screen to PNG (build dir, "screens/") so
// people can look at them; checks that every state renders and shows what
// it should.
#include <filesystem>

#include "DuelScene.h"

namespace hellhand {
namespace {

using duel_test::Id;
using duel_test::ScriptRolls;
using duel_test::StackDeck;

// Drives whole duels through the on-screen buttons and captures the table at chosen moments. Each
// test queues decks and rolls or raises damage, opens the scene, then alternates presses with
// waits on what the screen shows, so a capture is taken only once its state has been reached.
// ShotPath names the PNG, creating the folder when needed, and Shot writes it at the default size
// and again at 540 by 960.
std::string ShotPath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(HELLHAND_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    return (dir / ("duel_" + name + ".png")).string();
}

class DuelScreens : public DuelTest {
  protected:
    // The ASSERTs return from this helper only, so a failed capture marks the test as failed while
    // the calling test carries on to its next state.
    void Shot(const std::string& name) {
        const std::string path = ShotPath(name);
        ASSERT_TRUE(Run().Screenshot(path)) << name;
        EXPECT_GT(std::filesystem::file_size(path), 10000u) << name;
        const std::string small = ShotPath(name + "_540");
        ASSERT_TRUE(Run().Screenshot(small, 540, 960)) << name;
    }
};

TEST_F(DuelScreens, EveryStateRenders) {
    CampaignRun(2, 4, 2);
    // Round 1: player 10+7 against the dealer's 9+8, then a hit (3) and stand: 20 beats 17.
    // Round 2: the next blow kills (K+9 stands against 10+7).
    StackDeck(
        {Id("maca", "10"), Id("kupa", "7"), Id("sinek", "9"), Id("karo", "8"), Id("kupa", "3")});
    StackDeck({Id("maca", "K"), Id("kupa", "9"), Id("sinek", "10"), Id("karo", "7")});
    ScriptRolls({0});
    StackDeck({});
    ScriptRolls({0});
    ASSERT_TRUE(Open());
    Run().Wait(0.3f);
    EXPECT_TRUE(Enabled("BetBtn"));
    Shot("awaiting_bet");

    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    Run().Wait(0.5f);
    EXPECT_EQ(Text("PlayerPointsTxt"), "17 Points");
    Shot("player_turn");

    ASSERT_TRUE(Run().Press("HitBtn"));
    // The hit must finish before standing: StandBtn is enabled again once the 3 has made the total
    // 20.
    ASSERT_TRUE(Until([this] { return Enabled("StandBtn"); }));
    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(Until([this] { return !Text("LeftCombatTxt").empty(); }));
    Run().Wait(0.2f);
    EXPECT_EQ(Text("LeftCombatTxt"), "100");
    Shot("result_hit");
    ASSERT_TRUE(UntilRoundOver());

    // Raised only after round 1 has shown its ordinary 100, so the second win, 19 against 17, ends
    // the duel.
    State().mastery = 100000;
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(UntilEnding());
    Run().Wait(0.4f);
    EXPECT_TRUE(Run().IsVisible("VictoryBanner"));
    Shot("victory");
}

TEST_F(DuelScreens, LostHandAndBlackjackRender) {
    CampaignRun(3, 2, 3);
    // Round 1 lost (16 against 19), round 2 a blackjack.
    StackDeck({Id("maca", "10"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "9")});
    // Cards go player, player, dealer, dealer: A+K is 21 on the deal, so round 2 needs no StandBtn
    // press.
    StackDeck({Id("maca", "A"), Id("kupa", "K"), Id("sinek", "7"), Id("karo", "8")});
    ScriptRolls({99, 99});
    StackDeck({});
    ScriptRolls({0});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(Until([this] { return !Text("LeftCombatTxt").empty(); }));
    Run().Wait(0.15f);
    // The blow's text appears before the round is logged, so an empty log shows the capture falls
    // within that gap.
    EXPECT_EQ(State().roundsLog.size(), 0u);
    Shot("result_lost");
    ASSERT_TRUE(UntilRoundOver());
    ASSERT_TRUE(Run().Press("BetBtn"));
    // Round 1 has already written to this text, so the wait looks for a '!' instead of any text.
    ASSERT_TRUE(Until([this] { return Text("LeftCombatTxt").find('!') != std::string::npos; }));
    Run().Wait(0.15f);
    Shot("result_blackjack");
    ASSERT_TRUE(UntilRoundOver());
    EXPECT_EQ(LogRows().size(), 2u);
    Shot("after_two_rounds");
}

TEST_F(DuelScreens, DefeatPanelRenders) {
    CampaignRun(1, 5);
    ASSERT_TRUE(Open());
    // No deck is stacked here, so hands may be won or tied first; this damage makes a single
    // unavoided loss fatal.
    State().currentEnemy->damage = 100000;
    State().enemyDmg = 100000;
    // Keep standing until a lost hand ends the duel.
    ASSERT_TRUE(Until(
        [this] {
            // Runs on each poll and presses at most one button, whichever the current phase
            // offers, until the end panel shows.
            if (Enabled("StandBtn"))
                Run().Press("StandBtn");
            else if (Enabled("BetBtn"))
                Run().Press("BetBtn");
            else if (Run().IsVisible("TableContinueBtn"))
                Run().Press("TableContinueBtn");  // the last hand, kept until a tap
            return Run().IsVisible("endGamePanel");
        },
        120));
    ASSERT_TRUE(UntilEnding());
    Run().Wait(0.4f);
    Shot("defeat");
}

}  // namespace
}  // namespace hellhand
