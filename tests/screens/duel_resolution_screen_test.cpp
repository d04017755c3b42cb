// A resolved hand on screen: the combat text, the two floating texts, the
// combat log's row, the vengeance flag and, after the result animation, the
// health texts. The maths are rule tests (tests/duel/resolution_test.cpp).
#include "DuelScene.h"

namespace hellhand {
namespace {

using duel_test::Id;
using duel_test::ScriptRolls;
using duel_test::StackDeck;
using RT = RoundInfo::ResultType;

// One row of the table behind ResolutionShown: how the hand is dealt and bet, what is changed in
// the duel's state, and what the screen and the round log must then show.
struct ShownCase {
    const char* what;
    bool lost;  // K+6 against 19, or K+Q against 17
    bool vengeance;
    // Scripted in the order they are drawn: a lost hand below takes two, a won hand one.
    std::vector<int> rolls;
    // Runs after the duel is open, on its live state, so it overrides whatever the opening put
    // there.
    std::function<void(DuelState&)> setup;
    // combatTxt and row word the same outcome separately: for one fire hit the first says "(-4.4
    // cus resist)", the second "(4 resisted)".
    std::string combatTxt, leftTxt, rightTxt, row, playerHp;
    // Taken off 100000; a reflected blow counts here too, though the hand was lost.
    int enemyHpLoss;
    RT result;
};

class ResolutionShown : public DuelTest, public ::testing::WithParamInterface<ShownCase> {};

// Plays one hand by the buttons and reads the screen twice: the combat texts once the log has its
// row, the health when the round is over.
TEST_P(ResolutionShown, TextsFlagAndHealth) {
    const ShownCase& c = GetParam();
    CampaignRun(2, 3, 2);
    // The player's two cards come first, then the dealer's: 16 against 19 loses, 20 against 17
    // wins. The dealer stands on both of its hands, so four cards are enough.
    if (c.lost)
        StackDeck({Id("kupa", "K"), Id("kupa", "6"), Id("maca", "K"), Id("maca", "9")});
    else
        StackDeck({Id("kupa", "K"), Id("kupa", "Q"), Id("maca", "K"), Id("maca", "7")});
    // A second, empty stack is for the table being cleared after the hand.
    StackDeck({});
    for (int r : c.rolls) ScriptRolls({r});
    ASSERT_TRUE(Open());
    // Both values are raised so that the largest blow in the table, 200, cannot end the duel
    // before the round is checked.
    State().currentEnemy->hp = 100000;
    State().enemyHp = 100000;
    c.setup(State());

    ASSERT_TRUE(Run().Press(c.vengeance ? "VengeanceBtn" : "BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    // The row's arrival is the sign that the hand is resolved; reading the texts earlier would
    // find those from before the result.
    ASSERT_TRUE(Until([this] { return !LogRows().empty(); }));
    EXPECT_EQ(Text("CombatLogTxt"), c.combatTxt) << c.what;
    EXPECT_EQ(Text("LeftCombatTxt"), c.leftTxt) << c.what;
    EXPECT_EQ(Text("RightCombatTxt"), c.rightTxt) << c.what;
    EXPECT_EQ(LogRows(), std::vector<std::string>{c.row}) << c.what;
    auto* left = Run().Find("LeftPanel")->GetComponent<platform::Animator>();
    // The flag follows the lost hand, not the damage: it is set even when the blow was dodged, and
    // stays off after a won vengeance bet.
    EXPECT_EQ(left->GetBool("VengeanceFlag"), c.lost) << c.what;

    ASSERT_TRUE(UntilRoundOver());
    // Stops the test here if the round was not logged, since the next line indexes the first
    // entry.
    ASSERT_EQ(State().roundsLog.size(), 1u);
    EXPECT_EQ(State().roundsLog[0].resultType, c.result) << c.what;
    EXPECT_EQ(Text("PlayerHpTxt"), c.playerHp) << c.what;
    EXPECT_EQ(Text("EnemyHpTxt"), EnemyHpShown(100000 - c.enemyHpLoss)) << c.what;
    // A leftover roll would mean that the resolution drew fewer than the case expects.
    EXPECT_EQ(platform::Rng().ScriptedIntsLeft(), 0u) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Duel, ResolutionShown,
                         ::testing::Values(
                             // A reflect leaves the combat text as it was: the screen's first hint.
                             ShownCase{"half reflect of 25",
                                       true,
                                       false,
                                       {99, 0},
                                       [](DuelState& s) {
                                           // Half of 25 is 12.5, shown as 12 on both sides: the
                                           // player ends at 988 and the enemy loses 12.
                                           s.reflectChance = 100;
                                           s.enemyDmg = 25;
                                       },
                                       "Beat the dealer's hand to strike",
                                       "12",
                                       "12",
                                       "Amount of damage received and reflected: 12",
                                       "988/1000",
                                       12,
                                       RT::Reflected},
                             ShownCase{"reflect 0 never reflects; dodge 100 dodges",
                                       true,
                                       false,
                                       {0, 99},
                                       [](DuelState& s) {
                                           // The two chances sit at their limits, so the rolls 0
                                           // and 99 test both edges: 0 must not pass a chance of
                                           // 0, and 99 must pass a chance of 100.
                                           s.reflectChance = 0;
                                           s.dodgeChance = 100;
                                       },
                                       "You dodged",
                                       "Dodge",
                                       "",
                                       "You dodged",
                                       "1000/1000",
                                       0,
                                       RT::Dodged},
                             ShownCase{"40 Fire against 11 resist",
                                       true,
                                       false,
                                       {99, 99},
                                       [](DuelState& s) {
                                           // The resist has to match the damage type to count: 11
                                           // % of 40 is 4.4, which leaves 35.6. The floating text
                                           // cuts these to 35 and 4, while health falls from 1000
                                           // to 964.4 and shows 964, so the shown numbers need not
                                           // add up.
                                           s.currentEnemy->damageType = Enemy::DamageType::Fire;
                                           s.enemyDmg = 40;
                                           s.fireResist = 11;
                                       },
                                       "Damage received: 40 (-4.4 cus resist)",
                                       "35 (-4)",
                                       "",
                                       "Damage received: 40 (4 resisted)",
                                       "964/1000",
                                       0,
                                       RT::GotHit},
                             ShownCase{"hit chance 0 misses on a roll of 1",
                                       false,
                                       false,
                                       {1},
                                       [](DuelState& s) { s.hitChance = 0; },
                                       "You missed",
                                       "Miss",
                                       "",
                                       "You missed",
                                       "1000/1000",
                                       0,
                                       RT::Missed},
                             ShownCase{"vengeance with 10 life steal at half health",
                                       false,
                                       true,
                                       {0},
                                       [](DuelState& s) {
                                           // Vengeance doubles the 100 damage to 200, and 10 % of
                                           // that is 20.
                                           s.lifeSteal = 10;
                                           // Half health leaves room for the whole 20, giving 520;
                                           // at full health nothing could be gained.
                                           s.stamina = 500;
                                       },
                                       "Damage dealt: 200 Life stolen: 20",
                                       "200",
                                       "+20",
                                       "Damage dealt: 200 Life stolen: 20",
                                       "520/1000",
                                       200,
                                       RT::Hit},
                             // Half a point short of full health is not full health: +0 shows.
                             ShownCase{"life steal a fraction below full health",
                                       false,
                                       false,
                                       {0},
                                       [](DuelState& s) {
                                           // 10 % of 100 would heal 10, but there is room for just
                                           // 0.5, which the texts cut to 0.
                                           s.lifeSteal = 10;
                                           s.stamina = s.maxStamina - 0.5f;
                                       },
                                       "Damage dealt: 100 Life stolen(You are now at full hp): 0",
                                       "100",
                                       "+0",
                                       "Damage dealt: 100 Life stolen: 0",
                                       "1000/1000",
                                       100,
                                       RT::Hit}));

}  // namespace
}  // namespace hellhand
