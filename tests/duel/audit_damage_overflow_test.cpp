// The round's damage sums on enemy numbers a stored dungeon run may hold near
// the integer limits.
#include <climits>

#include "DuelFixture.h"

namespace hellhand {
namespace {

using duel_test::Id;
using duel_test::ScriptDeck;
using duel_test::ScriptRolls;
using RT = RoundInfo::ResultType;

using DamageOverflow = OneHandDuel;

// A vengeance bet and a double on a stored enemy's huge damage stay at the
// integer limit instead of wrapping into a heal.
TEST_F(DamageOverflow, DoubledHugeEnemyDamageStaysAtTheLimit) {
    for (const char* bet : {"BetBtn", "VengeanceBtn"}) {
        SCOPED_TRACE(bet);
        TearDown();
        SetUp();
        CampaignRun(2, 3, 2);
        // K+2 doubles into a 5: 17 against the dealer's 19.
        ScriptDeck({Id("kupa", "K"), Id("kupa", "2"), Id("maca", "K"), Id("maca", "9"), Id("karo", "5")});
        ScriptDeck({});
        ScriptRolls({99, 99});
        ASSERT_TRUE(Open());
        InnerGame& g = Game();
        InnerGameProbe::EnemyDmg(g) = INT_MAX / 2 + 10;
        const float before = InnerGameProbe::Stamina(g);
        ASSERT_TRUE(Run().Press(bet));
        ASSERT_TRUE(UntilPlayerTurn());
        ASSERT_TRUE(Run().Press("DoubleBtn"));
        ASSERT_TRUE(Until([this] { return !LogRows().empty(); }));
        EXPECT_EQ(InnerGameProbe::EnemyDmg(g), INT_MAX);
        EXPECT_EQ(LogRows(), std::vector<std::string>{"Damage received: 2147483647 (0 resisted)"});
        EXPECT_LT(InnerGameProbe::Stamina(g), before);
    }
}

// Blows on an enemy whose stored health already sits at the lowest integer,
// or by a stored negative mastery, end at the limit instead of wrapping.
TEST_F(DamageOverflow, EnemyHealthSumsStayInRange) {
    struct Case {
        const char* what;
        bool lost;
        std::initializer_list<int> rolls;
        float mastery;
        int hpBefore, hpAfter;
    };
    const Case cases[] = {
        {"hit on the lowest health", false, {0}, 100, INT_MIN + 10, INT_MIN},
        {"reflect on the lowest health", true, {0, 99}, 100, INT_MIN + 3, INT_MIN},
        {"negative mastery on high health", false, {0}, -1e12f, INT_MAX - 5, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        OpenWith(c.lost, c.rolls);
        InnerGame& g = Game();
        InnerGameProbe::Mastery(g) = c.mastery;
        InnerGameProbe::ReflectChance(g) = 100;
        InnerGameProbe::EnemyDmg(g) = 40;
        InnerGameProbe::EnemyHp(g) = c.hpBefore;
        BetAndStand("BetBtn");
        EXPECT_EQ(InnerGameProbe::EnemyHp(g), c.hpAfter);
    }
}

}  // namespace
}  // namespace hellhand
