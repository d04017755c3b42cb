// Resolving a hand: reflect, dodge, resistance, hit chance and life steal,
// with the screen's texts and the round record.
#include "DuelFixture.h"

namespace hellhand {
namespace {

using duel_test::Id;
using duel_test::ScriptDeck;
using duel_test::ScriptRolls;
using RT = RoundInfo::ResultType;

struct ResolutionCase {
    const char* what;
    bool lost;                      // K+6 against 19, or K+Q against 17
    bool vengeance;
    std::vector<int> rolls;         // r1 (and r2 on a lost hand)
    std::function<void(InnerGame&)> setup;
    RT result;
    std::string combatTxt, leftTxt, rightTxt, row;
    float stamina;                  // after the round
    int enemyHpLoss;
    RoundInfo expect;               // damageTaken, damageGiven, lifeStolen, resistedDamage
};

class Resolution : public DuelTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(Resolution, TextsNumbersAndRecord) {
    const ResolutionCase& c = GetParam();
    CampaignRun(2, 3, 2);
    if (c.lost)
        ScriptDeck({Id("kupa", "K"), Id("kupa", "6"), Id("maca", "K"), Id("maca", "9")});
    else
        ScriptDeck({Id("kupa", "K"), Id("kupa", "Q"), Id("maca", "K"), Id("maca", "7")});
    ScriptDeck({});
    for (int r : c.rolls) ScriptRolls({r});
    ASSERT_TRUE(Open());
    InnerGame& g = Game();
    InnerGameProbe::CurrentEnemy(g).hp = 100000;
    InnerGameProbe::EnemyHp(g) = 100000;
    c.setup(g);

    ASSERT_TRUE(Run().Press(c.vengeance ? "VengeanceBtn" : "BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(Until([this] { return !LogRows().empty(); }));
    EXPECT_EQ(Text("CombatLogTxt"), c.combatTxt) << c.what;
    EXPECT_EQ(Text("LeftCombatTxt"), c.leftTxt) << c.what;
    EXPECT_EQ(Text("RightCombatTxt"), c.rightTxt) << c.what;
    EXPECT_EQ(LogRows(), std::vector<std::string>{c.row}) << c.what;
    auto* left = Run().Find("LeftPanel")->GetComponent<platform::Animator>();
    EXPECT_EQ(left->GetBool("VengeanceFlag"), c.lost) << c.what;

    ASSERT_TRUE(UntilRoundOver());
    const auto& log = InnerGameProbe::RoundsLog(g);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].resultType, c.result) << c.what;
    EXPECT_FLOAT_EQ(InnerGameProbe::Stamina(g), c.stamina) << c.what;
    EXPECT_EQ(100000 - InnerGameProbe::EnemyHp(g), c.enemyHpLoss) << c.what;
    EXPECT_FLOAT_EQ(log[0].damageTaken, c.expect.damageTaken) << c.what;
    EXPECT_FLOAT_EQ(log[0].damageGiven, c.expect.damageGiven) << c.what;
    EXPECT_FLOAT_EQ(log[0].lifeStolen, c.expect.lifeStolen) << c.what;
    EXPECT_FLOAT_EQ(log[0].resistedDamage, c.expect.resistedDamage) << c.what;
    EXPECT_EQ(platform::Rng().ScriptedIntsLeft(), 0u) << c.what;
}

RoundInfo Rec(float taken, float given, float stolen, float resisted) {
    RoundInfo r;
    r.damageTaken = taken;
    r.damageGiven = given;
    r.lifeStolen = stolen;
    r.resistedDamage = resisted;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Duel, Resolution,
    ::testing::Values(
        ResolutionCase{"half reflect of 25",
                       true, false, {99, 0},
                       [](InnerGame& g) {
                           InnerGameProbe::ReflectChance(g) = 100;
                           InnerGameProbe::EnemyDmg(g) = 25;
                       },
                       RT::Reflected, "Beat the dealer's hand to strike", "12", "12",
                       "Amount of damage received and reflected: 12", 988, 12, Rec(12, 12, 0, 0)},
        ResolutionCase{"reflect 0 never reflects; dodge 100 dodges",
                       true, false, {0, 99},
                       [](InnerGame& g) {
                           InnerGameProbe::ReflectChance(g) = 0;
                           InnerGameProbe::DodgeChance(g) = 100;
                       },
                       RT::Dodged, "You dodged", "Dodge", "", "You dodged", 1000, 0, Rec(0, 0, 0, 0)},
        ResolutionCase{"40 Fire against 11 resist",
                       true, false, {99, 99},
                       [](InnerGame& g) {
                           InnerGameProbe::CurrentEnemy(g).damageType = Enemy::DamageType::Fire;
                           InnerGameProbe::EnemyDmg(g) = 40;
                           InnerGameProbe::FireResist(g) = 11;
                       },
                       RT::GotHit, "Damage received: 40 (-4.4 cus resist)", "35 (-4)", "",
                       "Damage received: 40 (4 resisted)", 964.4f, 0, Rec(35.6f, 0, 0, 4)},
        ResolutionCase{"no resistance: the taken number alone",
                       true, false, {99, 99},
                       [](InnerGame& g) {
                           InnerGameProbe::CurrentEnemy(g).damageType = Enemy::DamageType::Cold;
                           InnerGameProbe::EnemyDmg(g) = 40;
                       },
                       RT::GotHit, "Damage received: 40 (-0 cus resist)", "40", "",
                       "Damage received: 40 (0 resisted)", 960, 0, Rec(40, 0, 0, 0)},
        ResolutionCase{"hit chance 0 still hits on a roll of 0",
                       false, false, {0},
                       [](InnerGame& g) { InnerGameProbe::HitChance(g) = 0; },
                       RT::Hit, "Damage dealt: 100 Life stolen: 0", "100", "", "Damage dealt: 100", 1000, 100,
                       Rec(0, 100, 0, 0)},
        ResolutionCase{"hit chance 0 misses on a roll of 1",
                       false, false, {1},
                       [](InnerGame& g) { InnerGameProbe::HitChance(g) = 0; },
                       RT::Missed, "You missed", "Miss", "", "You missed", 1000, 0, Rec(0, 0, 0, 0)},
        ResolutionCase{"vengeance with 10 life steal at half health",
                       false, true, {0},
                       [](InnerGame& g) {
                           InnerGameProbe::LifeSteal(g) = 10;
                           InnerGameProbe::Stamina(g) = 500;
                       },
                       RT::Hit, "Damage dealt: 200 Life stolen: 20", "200", "+20", "Damage dealt: 200 Life stolen: 20",
                       520, 200, Rec(-20, 200, 20, 0)},
        ResolutionCase{"life steal at full health heals nothing",
                       false, false, {0},
                       [](InnerGame& g) { InnerGameProbe::LifeSteal(g) = 10; },
                       RT::Hit, "Damage dealt: 100 Life stolen(You are now at full hp): 0", "100", "",
                       "Damage dealt: 100", 1000, 100, Rec(0, 100, 0, 0)},
        ResolutionCase{"life steal up to the maximum",
                       false, false, {0},
                       [](InnerGame& g) {
                           InnerGameProbe::LifeSteal(g) = 50;
                           InnerGameProbe::Stamina(g) = 980;
                       },
                       RT::Hit, "Damage dealt: 100 Life stolen(You are now at full hp): 20", "100", "+20",
                       "Damage dealt: 100 Life stolen: 20", 1000, 100, Rec(-20, 100, 20, 0)}));

}  // namespace
}  // namespace hellhand
