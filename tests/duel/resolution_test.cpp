// Resolving a hand by the rules, without a scene: reflect, dodge, resistance,
// hit chance, critical damage and life steal, with the texts, the enemy's
// animation and the round record.
#include <climits>
#include <functional>
#include <optional>

#include "DuelRules.h"
#include "duel/DuelRound.h"
#include "duel/HandResolution.h"

namespace hellhand {
namespace {

using duel_test::DuelRulesTest;
using duel_test::ScriptRolls;
using RT = RoundInfo::ResultType;

// One row of the table: how to prepare a hand and what resolving it must leave behind. The rows
// are filled by position, so a field added or moved here shifts the meaning of each row below. The
// rolls sit in a vector because the table keeps copies of its rows, and a vector owns its numbers.
struct ResolutionCase {
    const char* what;
    bool lost;  // 16 against 19, or 20 against 17
    bool vengeance;
    // Used up in order, on a scale where 99 is still below a chance of 100. A lost hand needs both
    // numbers even when it ends in a reflect or a dodge, a won hand needs one.
    std::vector<int> rolls;  // r1 (and r2 on a lost hand)
    std::function<void(DuelState&)> setup;
    // Not just an expectation: the Blackjack value also makes the test play the blackjack step
    // before resolving.
    RT result;
    const char* trigger;
    std::optional<std::string> combatTxt;  // nothing: the combat text keeps what it showed
    // The left text carries the main number or word of the hand, such as damage taken, damage
    // dealt or "Miss". The right one adds the heal, or the second 12 of a half reflect, and is
    // empty when there is nothing to add.
    std::string leftTxt, rightTxt, row;
    float stamina;  // after the round
    int enemyHpLoss;
    // Damage taken can be negative: a heal of 20 is recorded as -20 taken and 20 stolen. Other
    // fields of the record are not compared through this one.
    RoundInfo expect;  // damageTaken, damageGiven, lifeStolen, resistedDamage
};

// The shared fixture already brings the test base class, so only the parameter interface is added.
// Deriving from TestWithParam as well would bring that base in twice.
class Resolution : public DuelRulesTest, public ::testing::WithParamInterface<ResolutionCase> {};

// Plays one row as a single round: opening, setup, bet, points, record, rolls, then the
// resolution. The outcome is read from two places, the returned texts and the state that Resolve
// changes in place. The row's name is added to each check, since the same lines serve the whole
// table.
TEST_P(Resolution, TextsNumbersAndRecord) {
    const ResolutionCase& c = GetParam();
    DuelState s = Opened(LevelEnemy(2, 3));
    // Far more health than a row takes away (200 at most), so no blow here finishes the enemy and
    // the loss can be read as 100000 minus what remains.
    s.currentEnemy->hp = 100000;
    s.enemyHp = 100000;
    // Runs once the duel is open, because some rows write through currentEnemy, and before the
    // bet, so the whole round sees the changed values.
    c.setup(s);
    DuelRound::Bet(s, c.vengeance);
    if (c.result == RT::Blackjack) DuelRound::Blackjack(s);
    // Set after the bet and the blackjack step, so the totals of the row stand whatever those
    // calls do, and before the round is recorded, because the record is later checked against
    // these points.
    s.playerPoints = c.lost ? 16 : 20;
    s.enemyPoints = c.lost ? 19 : 17;
    DuelRound::RecordRound(s);
    // One call per number, so the rows rely on successive calls queuing their rolls in order
    // rather than replacing the earlier ones.
    for (int r : c.rolls) ScriptRolls({r});

    const HandResolution res = HandResolution::Resolve(s, c.lost);
    // An absent text equals only another absent one. An empty string from Resolve would fail the
    // half reflect row, since it would wipe the combat text instead of keeping it.
    EXPECT_EQ(res.combatTxt, c.combatTxt) << c.what;
    EXPECT_EQ(res.leftTxt, c.leftTxt) << c.what;
    EXPECT_EQ(res.rightTxt, c.rightTxt) << c.what;
    EXPECT_EQ(res.rowTxt, c.row) << c.what;
    // Compares the characters, not the pointers, so the trigger may come from a different literal.
    EXPECT_STREQ(res.trigger, c.trigger) << c.what;
    // Follows the outcome of the hand alone: a lost hand raises it even when the blow was dodged
    // or fully reflected, and a won hand leaves it down, also when vengeance was spent on it.
    EXPECT_EQ(res.vengeanceFlag, c.lost) << c.what;
    EXPECT_EQ(s.roundInfo.resultType, c.result) << c.what;
    EXPECT_EQ(s.roundInfo.order, 1) << c.what;
    EXPECT_EQ(s.roundInfo.playerPoints, s.playerPoints) << c.what;
    EXPECT_FLOAT_EQ(s.stamina, c.stamina) << c.what;
    EXPECT_EQ(100000 - s.enemyHp, c.enemyHpLoss) << c.what;
    EXPECT_FLOAT_EQ(s.roundInfo.damageTaken, c.expect.damageTaken) << c.what;
    EXPECT_FLOAT_EQ(s.roundInfo.damageGiven, c.expect.damageGiven) << c.what;
    EXPECT_FLOAT_EQ(s.roundInfo.lifeStolen, c.expect.lifeStolen) << c.what;
    EXPECT_FLOAT_EQ(s.roundInfo.resistedDamage, c.expect.resistedDamage) << c.what;
    // A roll left over means the resolution drew fewer numbers than the row lists, which would
    // shift the rolls of whatever is decided next.
    EXPECT_EQ(platform::Rng().ScriptedIntsLeft(), 0u) << c.what;
}

// Builds the expected record from the four compared numbers and leaves the rest at their defaults.
RoundInfo Rec(float taken, float given, float stolen, float resisted) {
    RoundInfo r;
    r.damageTaken = taken;
    r.damageGiven = given;
    r.lifeStolen = stolen;
    r.resistedDamage = resisted;
    return r;
}

// A plain won hand deals 100 here, and the other won rows follow from it: 150 for a blackjack, 200
// with vengeance. The two rows with hit chance 0 fix the boundary: a roll of 0 still hits and a
// roll of 1 misses, so the roll may equal the chance. The blackjack row scripts a 99, which would
// miss at that chance, and the roll is still drawn although it cannot change the result.
INSTANTIATE_TEST_SUITE_P(
    Duel, Resolution,
    ::testing::Values(ResolutionCase{"half reflect of 25",
                                     true,
                                     false,
                                     {99, 0},
                                     [](DuelState& s) {
                                         s.reflectChance = 100;
                                         // An odd blow shows the rounding: half of 25 is 12.5, cut
                                         // to 12 for both sides, so stamina goes from 1000 to 988
                                         // and one point of the blow is lost.
                                         s.enemyDmg = 25;
                                     },
                                     RT::Reflected,
                                     "Reflect",
                                     std::nullopt,
                                     "12",
                                     "12",
                                     "Amount of damage received and reflected: 12",
                                     988,
                                     12,
                                     Rec(12, 12, 0, 0)},
                      ResolutionCase{"Flawless Mirror reflects the whole blow",
                                     true,
                                     false,
                                     {99, 0},
                                     [](DuelState& s) {
                                         s.reflectChance = 100;
                                         s.enemyDmg = 25;
                                         // A bare item under this key is enough to send back the
                                         // whole 25. The player then takes nothing, stamina stays
                                         // at 1000 and the right text is empty.
                                         s.equippedLegEffects[Item::LegendaryName::FlawlessMirror] =
                                             std::make_shared<Item>();
                                     },
                                     RT::Reflected,
                                     "Reflect",
                                     std::nullopt,
                                     "25",
                                     "",
                                     "Amount of damage reflected: 25",
                                     1000,
                                     25,
                                     Rec(0, 25, 0, 0)},
                      ResolutionCase{"reflect 0 never reflects; dodge 100 dodges",
                                     true,
                                     false,
                                     {0, 99},
                                     [](DuelState& s) {
                                         // A scripted roll of 0 would let a hit chance of 0
                                         // succeed, yet the blow must not be reflected here: a
                                         // reflect chance of 0 means never.
                                         s.reflectChance = 0;
                                         s.dodgeChance = 100;
                                     },
                                     RT::Dodged,
                                     "Dodge",
                                     "You dodged",
                                     "Dodge",
                                     "",
                                     "You dodged",
                                     1000,
                                     0,
                                     Rec(0, 0, 0, 0)},
                      ResolutionCase{"40 Fire against 11 resist",
                                     true,
                                     false,
                                     {99, 99},
                                     [](DuelState& s) {
                                         s.currentEnemy->damageType = Enemy::DamageType::Fire;
                                         s.enemyDmg = 40;
                                         // 11 percent of 40 is 4.4, leaving 35.6 taken and 964.4
                                         // stamina. The precision differs by place: the combat
                                         // text shows 4.4, the left text cuts to 35 and 4, and the
                                         // record keeps 35.6 taken but a whole 4 resisted.
                                         s.fireResist = 11;
                                     },
                                     RT::GotHit,
                                     "TakeDamage",
                                     "Damage received: 40 (-4.4 cus resist)",
                                     "35 (-4)",
                                     "",
                                     "Damage received: 40 (4 resisted)",
                                     964.4f,
                                     0,
                                     Rec(35.6f, 0, 0, 4)},
                      ResolutionCase{"no resistance: the taken number alone",
                                     true,
                                     false,
                                     {99, 99},
                                     [](DuelState& s) {
                                         // No cold resistance is set, so the full 40 lands. The
                                         // left text drops its bracket at zero, while the combat
                                         // text and the row still spell the zero out.
                                         s.currentEnemy->damageType = Enemy::DamageType::Cold;
                                         s.enemyDmg = 40;
                                     },
                                     RT::GotHit,
                                     "TakeDamage",
                                     "Damage received: 40 (-0 cus resist)",
                                     "40",
                                     "",
                                     "Damage received: 40 (0 resisted)",
                                     960,
                                     0,
                                     Rec(40, 0, 0, 0)},
                      ResolutionCase{"hit chance 0 still hits on a roll of 0",
                                     false,
                                     false,
                                     {0},
                                     [](DuelState& s) { s.hitChance = 0; },
                                     RT::Hit,
                                     "GiveDamage",
                                     "Damage dealt: 100 Life stolen: 0",
                                     "100",
                                     "",
                                     "Damage dealt: 100",
                                     1000,
                                     100,
                                     Rec(0, 100, 0, 0)},
                      ResolutionCase{"hit chance 0 misses on a roll of 1",
                                     false,
                                     false,
                                     {1},
                                     [](DuelState& s) { s.hitChance = 0; },
                                     RT::Missed,
                                     "Miss",
                                     "You missed",
                                     "Miss",
                                     "",
                                     "You missed",
                                     1000,
                                     0,
                                     Rec(0, 0, 0, 0)},
                      ResolutionCase{"a blackjack never misses: critical damage",
                                     false,
                                     false,
                                     {99},
                                     [](DuelState& s) { s.hitChance = 0; },
                                     RT::Blackjack,
                                     "Critical",
                                     "Damage dealt: 150 Life stolen: 0",
                                     "150!",
                                     "",
                                     "Critical damage dealt: 150",
                                     1000,
                                     150,
                                     Rec(0, 150, 0, 0)},
                      ResolutionCase{"vengeance with 10 life steal at half health",
                                     false,
                                     true,
                                     {0},
                                     [](DuelState& s) {
                                         s.lifeSteal = 10;
                                         // Low enough that the heal fits: 10 percent of the 200
                                         // dealt is 20, so stamina ends at 520 and the combat text
                                         // has no note about full health.
                                         s.stamina = 500;
                                     },
                                     RT::Hit,
                                     "GiveDamage",
                                     "Damage dealt: 200 Life stolen: 20",
                                     "200",
                                     "+20",
                                     "Damage dealt: 200 Life stolen: 20",
                                     520,
                                     200,
                                     Rec(-20, 200, 20, 0)},
                      ResolutionCase{"life steal at full health heals nothing",
                                     false,
                                     false,
                                     {0},
                                     [](DuelState& s) { s.lifeSteal = 10; },
                                     RT::Hit,
                                     "GiveDamage",
                                     "Damage dealt: 100 Life stolen(You are now at full hp): 0",
                                     "100",
                                     "",
                                     "Damage dealt: 100",
                                     1000,
                                     100,
                                     Rec(0, 100, 0, 0)},
                      // Half a point short of full health is not full health: the heal
                      // shows as +0 and the row still names the life stolen.
                      ResolutionCase{"life steal a fraction below full health",
                                     false,
                                     false,
                                     {0},
                                     [](DuelState& s) {
                                         s.lifeSteal = 10;
                                         // Only 0.5 of the 10 stolen points fits. Stamina still
                                         // rises to exactly 1000, but the heal is cut to a whole
                                         // number for the texts and the record, so both give 0.
                                         s.stamina = s.maxStamina - 0.5f;
                                     },
                                     RT::Hit,
                                     "GiveDamage",
                                     "Damage dealt: 100 Life stolen(You are now at full hp): 0",
                                     "100",
                                     "+0",
                                     "Damage dealt: 100 Life stolen: 0",
                                     1000,
                                     100,
                                     Rec(0, 100, 0, 0)},
                      ResolutionCase{"life steal up to the maximum",
                                     false,
                                     false,
                                     {0},
                                     [](DuelState& s) {
                                         s.lifeSteal = 50;
                                         // 50 percent of 100 would be 50, but there is room for
                                         // 20. The texts and the record name the 20 really gained,
                                         // not the 50.
                                         s.stamina = 980;
                                     },
                                     RT::Hit,
                                     "GiveDamage",
                                     "Damage dealt: 100 Life stolen(You are now at full hp): 20",
                                     "100",
                                     "+20",
                                     "Damage dealt: 100 Life stolen: 20",
                                     1000,
                                     100,
                                     Rec(-20, 100, 20, 0)}),
    duel_test::CaseName());

// Blows on an enemy whose stored health already sits at the lowest integer,
// or by a stored negative mastery, end at the limit instead of wrapping.
TEST_F(DuelRulesTest, EnemyHealthSumsStayInRange) {
    struct Case {
        const char* what;
        bool lost;
        // Only a view of the numbers: the braces in the array below keep them alive as long as the
        // array itself, so a case must not be copied somewhere that outlives it.
        std::initializer_list<int> rolls;
        float mastery;
        int hpBefore, hpAfter;
    };
    // Each start lies closer to the limit than the blow is large. Half of a 40 blow reflects 20,
    // with only 3 points left above INT_MIN. With negative mastery the damage turns negative, so
    // taking it away raises the health, and the upper limit has to hold as well.
    const Case cases[] = {
        {"hit on the lowest health", false, {0}, 100, INT_MIN + 10, INT_MIN},
        {"reflect on the lowest health", true, {0, 99}, 100, INT_MIN + 3, INT_MIN},
        {"negative mastery on high health", false, {0}, -1e12f, INT_MAX - 5, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DuelState s = Opened(LevelEnemy(2, 3));
        s.mastery = c.mastery;
        // Matters for the lost case alone: the won hands also run with a reflect chance of 100 and
        // still land their own blow.
        s.reflectChance = 100;
        s.enemyDmg = 40;
        s.enemyHp = c.hpBefore;
        DuelRound::Bet(s, false);
        DuelRound::RecordRound(s);
        ScriptRolls(c.rolls);
        HandResolution::Resolve(s, c.lost);
        // Signed overflow is undefined in C++, so the limit has to be applied before the result is
        // put into an int; checking afterwards for a wrapped value would come too late.
        EXPECT_EQ(s.enemyHp, c.hpAfter);
    }
}

}  // namespace
}  // namespace hellhand
