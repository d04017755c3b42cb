// Life steal when the player is a fraction below full health.
#include "DuelFixture.h"

namespace hellhand {
namespace {

using duel_test::Id;
using duel_test::ScriptDeck;
using duel_test::ScriptRolls;
using RT = RoundInfo::ResultType;

using LifeStealCorner = OneHandDuel;

// Half a point short of full health is not full health: the heal shows as +0
// and the row still names the life stolen.
TEST_F(LifeStealCorner, LifeStealJustBelowFullHealth) {
    OpenWith(false, {0});
    InnerGame& g = Game();
    InnerGameProbe::CurrentEnemy(g).hp = 100000;
    InnerGameProbe::EnemyHp(g) = 100000;
    InnerGameProbe::LifeSteal(g) = 10;
    InnerGameProbe::Stamina(g) = InnerGameProbe::MaxStamina(g) - 0.5f;
    const float max = InnerGameProbe::MaxStamina(g);
    BetAndStand("BetBtn");

    EXPECT_EQ(Text("CombatLogTxt"), "Damage dealt: 100 Life stolen(You are now at full hp): 0");
    EXPECT_EQ(Text("RightCombatTxt"), "+0");
    EXPECT_EQ(LogRows(), std::vector<std::string>{"Damage dealt: 100 Life stolen: 0"});
    EXPECT_FLOAT_EQ(InnerGameProbe::Stamina(g), max);
    ASSERT_TRUE(UntilRoundOver());
    ASSERT_EQ(InnerGameProbe::RoundsLog(g).size(), 1u);
    EXPECT_FLOAT_EQ(InnerGameProbe::RoundsLog(g)[0].lifeStolen, 0);
}

}  // namespace
}  // namespace hellhand
