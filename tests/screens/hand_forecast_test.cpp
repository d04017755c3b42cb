// What the duel says in words beside the table, checked against the rules it
// explains: the bet buttons' forecast must be what a hand then deals or costs
// when its blow lands (HandResolution on the same numbers), the blow's line
// says what happened, and a soft total shows both its values.
#include <gtest/gtest.h>

#include "duel/DuelRound.h"
#include "duel/HandResolution.h"
#include "platform/services/Random.h"
#include "screens/duel/HandForecast.h"

namespace hellhand {
namespace {

using RT = RoundInfo::ResultType;

// One table row of the forecast tests. The text in what is printed when an expectation fails, so
// it has to tell the cases apart.
struct StakeCase {
    const char* what;
    float mastery, critDamage;
    int enemyDamage;
    Enemy::DamageType element;
    float fire, cold;  // the two resistances the cases use
};

// Turns a row into a duel state and plays single hands on it. Dealt and Taken receive the state by
// value, so each bet changes its own copy and every hand starts from the same numbers the forecast
// was made from.
class Forecast : public ::testing::TestWithParam<StakeCase> {
  protected:
    // The generator outlives the test, so a scripted roll that a hand left unused must not reach
    // the next one.
    void TearDown() override { platform::Rng().ClearScript(); }
    DuelState Between(const StakeCase& c) {
        DuelState s;
        auto enemy = std::make_shared<Enemy>();
        enemy->name = "Flame Imp";
        // Far more than any blow in the table takes, as is the stamina below, so no hand ends the
        // duel.
        enemy->hp = 100000;
        enemy->damage = c.enemyDamage;
        enemy->damageType = c.element;
        s.Face(enemy);
        s.maxStamina = s.stamina = 100000;
        // The player's numbers are written after Face, so nothing it sets up can replace them.
        s.mastery = c.mastery;
        s.critDamage = c.critDamage;
        s.hitChance = 100;
        s.fireResist = c.fire;
        s.coldResist = c.cold;
        return s;
    }
    // The blow a hand lands when it is won (r1 0: it hits) or lost (reflect
    // and dodge fail), after a plain or a vengeance bet.
    static int Dealt(DuelState s, bool vengeance, bool blackjack) {
        // The bet comes first because it sets the stakes: vengeance doubles both blows before the
        // hand is resolved.
        DuelRound::Bet(s, vengeance);
        if (blackjack) DuelRound::Blackjack(s);
        platform::Rng().ScriptInts({0});
        HandResolution::Resolve(s, false);
        return static_cast<int>(s.roundInfo.damageGiven);
    }
    static int Taken(DuelState s, bool vengeance) {
        DuelRound::Bet(s, vengeance);
        // Read after the bet, so that only what the blow itself takes is measured.
        const float before = s.stamina;
        // Rolls run from 0 to 99, so 99 is the one least likely to succeed.
        platform::Rng().ScriptInts({99});
        platform::Rng().ScriptInts({99});
        HandResolution::Resolve(s, true);
        // A reflected or dodged blow would return a cost that looks like a wrong forecast. It is
        // an EXPECT because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_EQ(s.roundInfo.resultType, RT::GotHit);
        // Measured on the stamina itself, not on the round's own record. The cast drops the
        // fraction, so a loss of 35.6 counts as 35.
        return static_cast<int>(before - s.stamina);
    }
};

TEST_P(Forecast, IsWhatTheHandThenDealsOrCosts) {
    const StakeCase& c = GetParam();
    const DuelState s = Between(c);
    const HandForecast f = HandForecast::Between(s);
    // With the base stats the wins deal 100, 200 with vengeance and 150 with a blackjack; the
    // losses cost 50 and 100.
    EXPECT_EQ(f.winDeals, Dealt(s, false, false)) << c.what;
    EXPECT_EQ(f.vengeanceDeals, Dealt(s, true, false)) << c.what;
    EXPECT_EQ(f.blackjackDeals, Dealt(s, false, true)) << c.what;
    EXPECT_EQ(f.loseCosts, Taken(s, false)) << c.what;
    EXPECT_EQ(f.vengeanceCosts, Taken(s, true)) << c.what;
    EXPECT_EQ(f.element, c.element) << c.what;
    EXPECT_EQ(f.hitPercent, 100) << c.what;
}

// The fractions tell cutting from rounding: 11% off 40 leaves 35.6, which must read 35 and not 36.
// With vengeance the blow is 80 and 71.2 is left, so doubling the already cut 35 would give 70
// instead of 71.
INSTANTIATE_TEST_SUITE_P(
    Stakes, Forecast,
    ::testing::Values(StakeCase{"the base stats", 100, 150, 50, Enemy::DamageType::Fire, 0, 0},
                      StakeCase{"fire resisted 11% (40 takes 35.6)", 100, 150, 40,
                                Enemy::DamageType::Fire, 11, 0},
                      StakeCase{"another element's resistance does nothing", 100, 150, 40,
                                Enemy::DamageType::Cold, 11, 0},
                      StakeCase{"fractional mastery and critical damage", 112.6f, 187.5f, 73,
                                Enemy::DamageType::Cold, 0, 4.5f},
                      StakeCase{"a resistance past 100 heals", 100, 150, 60,
                                Enemy::DamageType::Fire, 120, 0},
                      StakeCase{"a negative resistance hurts more", 100, 150, 60,
                                Enemy::DamageType::Fire, -9, 0}));

TEST(ForecastWords, TheBetLinesAndTheHitChance) {
    DuelState s;
    s.mastery = 100;
    s.critDamage = 150;
    // No enemy is faced here: the forecast takes the loss from the state's own enemyDmg.
    s.enemyDmg = 46;
    s.hitChance = 90;
    HandForecast f = HandForecast::Between(s);
    // The escapes are the UTF-8 bytes of a middle dot. The space after them also ends the second
    // escape, which would otherwise swallow any hex digit that followed.
    EXPECT_EQ(f.BetLine(), "Win 100 \xC2\xB7 Loss 46");
    EXPECT_EQ(f.VengeanceLine(), "Win 200 \xC2\xB7 Loss 92");
    EXPECT_EQ(f.hitPercent, 91);  // a roll of 0..90 of 0..99
    s.hitChance = 150;
    // A forecast is a snapshot, so a changed chance needs a new one. The percentage is held within
    // 0 and 100: 150 does not give 151, nor -5 give -4.
    EXPECT_EQ(HandForecast::Between(s).hitPercent, 100);
    s.hitChance = -5;
    EXPECT_EQ(HandForecast::Between(s).hitPercent, 0);
}

// The fields of a finished round that the line is made from, and the exact words expected.
struct LineCase {
    RT result;
    float given, taken, stolen, resisted;
    const char* line;
};

class OutcomeLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(OutcomeLine, SaysWhatTheBlowDid) {
    const LineCase& c = GetParam();
    RoundInfo r;
    r.resultType = c.result;
    r.damageGiven = c.given;
    r.damageTaken = c.taken;
    r.lifeStolen = c.stolen;
    r.resistedDamage = c.resisted;
    EXPECT_EQ(HandOutcomeLine(r, "Flame Imp"), c.line);
}

// Optional parts appear only when they have something to say: "(4 resisted)" goes when nothing was
// resisted, and "you 12" when a reflect cost the player nothing. A negative taken beside stolen
// life reads as healing, without a minus sign.
INSTANTIATE_TEST_SUITE_P(
    Blows, OutcomeLine,
    ::testing::Values(LineCase{RT::Hit, 100, 0, 0, 0, "Flame Imp takes 100"},
                      LineCase{RT::Hit, 200, -20, 20, 0, "Flame Imp takes 200, you heal 20"},
                      LineCase{RT::Blackjack, 150, 0, 0, 0, "Critical hit: Flame Imp takes 150"},
                      LineCase{RT::Missed, 0, 0, 0, 0, "Your blow missed"},
                      LineCase{RT::GotHit, 0, 35.6f, 0, 4, "You take 35 (4 resisted)"},
                      LineCase{RT::GotHit, 0, 50, 0, 0, "You take 50"},
                      LineCase{RT::Dodged, 0, 0, 0, 0, "You dodged the blow"},
                      LineCase{RT::Reflected, 12, 12, 0, 0,
                               "Reflected: Flame Imp takes 12, you 12"},
                      LineCase{RT::Reflected, 50, 0, 0, 0, "Reflected: Flame Imp takes 50"},
                      LineCase{RT::Draw, 0, 0, 0, 0, "Nobody is struck"}));

TEST(OutcomeLineName, AStoredNameIsOneBoundedLine) {
    RoundInfo r;
    r.resultType = RT::Hit;
    r.damageGiven = 7;
    const std::string line = HandOutcomeLine(r, std::string(500, 'x') + "\nline two");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_LT(line.size(), 80u);
    // The shortening must fall on the name, not on the end of the line, or the damage would be
    // lost.
    EXPECT_NE(line.find("takes 7"), std::string::npos);
}

// The total passed in is the higher value and the lower is ten less, the ace counted as one: 14
// gives 4/14. A hard total gives an empty text.
TEST(SoftTotal, ShowsBothValuesOnlyWhileAnAceCountsEleven) {
    EXPECT_EQ(SoftTotalText(14, true), "4/14");  // an ace and a three
    EXPECT_EQ(SoftTotalText(21, true), "11/21");
    EXPECT_EQ(SoftTotalText(12, true), "2/12");  // two aces
    EXPECT_EQ(SoftTotalText(14, false), "");
    EXPECT_EQ(SoftTotalText(0, false), "");
}

TEST(EnemyWords, ElementsAndRanks) {
    // STREQ compares the characters; EXPECT_EQ on C strings would compare addresses.
    EXPECT_STREQ(ElementName(Enemy::DamageType::Lightning), "Lightning");
    EXPECT_STREQ(ElementName(Enemy::DamageType::Physical), "Physical");
    EXPECT_STREQ(EnemyTag(EnemyType::MiniBoss), "ELITE");
    EXPECT_STREQ(EnemyTag(EnemyType::Boss), "BOSS");
    EXPECT_STREQ(EnemyTag(EnemyType::Standart), "");
}

}  // namespace
}  // namespace hellhand
