// The twelve legendary effects in the duel, without a scene: what is
// collected from the equipment (and what stored data is refused), each
// effect at its moments with the sequences that switch it on and off, and
// the texts of the effect detail panel.
#include <string>
#include <vector>

#include "DuelRules.h"
#include "harness/ExpectError.h"
#include "items/LegendaryData.h"
#include "platform/services/Log.h"

namespace hellhand::duel_test {
namespace {

using RT = RoundInfo::ResultType;
using LN = Item::LegendaryName;

// Gives a legendary ready to take effect. It comes from the catalogue by the enum's number, and
// stage 1 makes it count as unlocked; at stage 0 Collect gives it neither effect nor icon.
Item::Ptr Unlocked(LN id) {
    Item::Ptr item = LegendaryData::GetLegendary(static_cast<int>(id));
    item->stage = 1;
    return item;
}

// The usual path of a test: Wearing builds a duel state and collects the worn legendaries into it,
// Open or OpenAll runs the effects of the opening, then Finish plays round ends one by one and Of
// picks a single legendary's outcome from what a round returned. The effects change the state in
// place, so the order of the calls is part of each test.
class LegendaryTest : public DuelRulesTest {
  protected:
    // The base stats (mastery 100, health 1000, crit 150, hit 90) against an
    // enemy of `hp`, with `worn` collected as if equipped: the legendaries'
    // own stat lines are left out so the numbers stay the base ones.
    DuelState Wearing(std::vector<LN> worn, int hp = 1000,
                      Enemy::DamageType element = Enemy::DamageType::Physical) {
        // Health and element are set before Opened, so that the state is built from the enemy as
        // the test wants it.
        auto e = TestImp(100);
        e->hp = hp;
        e->damageType = element;
        DuelState s = Opened(e);
        CharacterEquipment eq;
        for (LN id : worn) {
            Item::Ptr item = Unlocked(id);
            // The first ring goes left and the second right. A third ring would replace the one on
            // the right, so a list should hold at most two rings, one bracelet and one necklace.
            switch (item->type) {
                case Item::ItemType::Ring:
                    (eq.leftRing ? eq.rightRing : eq.leftRing) = item;
                    break;
                case Item::ItemType::Bracelet:
                    eq.bracelet = item;
                    break;
                default:
                    eq.necklace = item;
                    break;
            }
        }
        // Collect does two things at once: it enters the effects into the state, where Evaluate
        // finds them, and it returns the four icon slots.
        slots = LegendaryEffects::Collect(s, eq);
        return s;
    }
    static LegendaryOutcome Open(DuelState& s, LN id) { return LegendaryEffects::Evaluate(s, id); }
    // Goes through the whole opening list whether or not an effect is worn, and drops the
    // outcomes. A test that checks the float text or icon of the opening uses Open instead.
    static void OpenAll(DuelState& s) {
        for (LN id : LegendaryEffects::kAtOpening) LegendaryEffects::Evaluate(s, id);
    }
    // The outcome of `id` among the step's outcomes.
    static LegendaryOutcome Of(const Finished& f, LN id) {
        // The first match wins. An id with no outcome in this step gives an empty outcome, so a
        // missing effect shows up in the caller's expectations and not here.
        for (const LegendaryOutcome& o : f.end.legendary)
            if (o.id == id) return o;
        return {};
    }
    std::array<LegendarySlot, 4> slots;
};

// ---- collecting ----

TEST_F(LegendaryTest, OnlyUnlockedLegendariesOfTheFourSlotsCountAndAlwaysOnOnesShowAtOnce) {
    CharacterEquipment eq;
    eq.leftRing = Unlocked(LN::CleansingBand);
    eq.rightRing = Unlocked(LN::HeroicResolve);
    eq.bracelet = Unlocked(LN::VampiricFrenzy);
    eq.necklace = Unlocked(LN::HoardersLuck);
    eq.charm = Unlocked(LN::FlawlessMirror);  // not an effect slot
    DuelState s = Opened(TestImp(100));
    const auto got = LegendaryEffects::Collect(s, eq);
    // Five legendaries are worn but four are collected: the charm is left out although it is
    // unlocked.
    ASSERT_EQ(s.equippedLegEffects.size(), 4u);
    EXPECT_EQ(s.equippedLegEffects.count(LN::FlawlessMirror), 0u);
    // The slots come back in a fixed order: left ring, right ring, bracelet, necklace, with
    // descKind 1 to 4 in that order.
    const int kinds[] = {got[0].descKind, got[1].descKind, got[2].descKind, got[3].descKind};
    EXPECT_EQ(std::vector<int>(std::begin(kinds), std::end(kinds)), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(got[0].item, eq.leftRing);
    EXPECT_EQ(got[2].item, eq.bracelet);
    EXPECT_TRUE(got[0].iconShown);   // Cleansing Band is always on
    EXPECT_FALSE(got[1].iconShown);  // Heroic Resolve shows when it switches on
    EXPECT_FALSE(got[2].iconShown);
    EXPECT_TRUE(got[3].iconShown);  // Hoarder's Luck
}

TEST_F(LegendaryTest, LockedOrBrokenStoredLegendariesHaveNoEffectAndNoIcon) {
    struct Case {
        const char* what;
        int id;
        int stage;
        bool legendary;
    };
    // Declared outside the loop so that they are in place while the cases run. The five cover the
    // unknown ids and the impossible stages; being plainly locked or of regular tier is an
    // ordinary state and has no message here.
    hellhand::test::ExpectError id13("has the unknown id 13; it has no effect");
    hellhand::test::ExpectError id0("has the unknown id 0; it has no effect");
    hellhand::test::ExpectError idNegative("has the unknown id -3; it has no effect");
    hellhand::test::ExpectError stage7("has stage 7; it counts as locked");
    hellhand::test::ExpectError stageNegative("has stage -1; it counts as locked");
    // Each case differs from a working ring (id 5, stage 1, legendary) in exactly one field, so a
    // failure points at the check for that field.
    for (const Case& c :
         {Case{"locked", 5, 0, true}, Case{"an id past 12", 13, 1, true}, Case{"id 0", 0, 1, true},
          Case{"a negative id", -3, 1, true}, Case{"a stage past its arrays", 5, 7, true},
          Case{"a negative stage", 5, -1, true}, Case{"a regular ring", 5, 1, false}}) {
        SCOPED_TRACE(c.what);
        Item::Ptr ring = Unlocked(LN::FlawlessMirror);
        ring->legendaryId = static_cast<LN>(c.id);
        ring->stage = c.stage;
        if (!c.legendary) ring->tier = Item::TierType::Regular;
        CharacterEquipment eq;
        eq.leftRing = ring;
        DuelState s = Opened(TestImp(100));
        const auto got = LegendaryEffects::Collect(s, eq);
        EXPECT_TRUE(s.equippedLegEffects.empty());
        EXPECT_EQ(got[0].item, nullptr);
        EXPECT_FALSE(got[0].iconShown);
        // Runs past both ends of the valid range 1 to 12, so Evaluate must also cope with ids that
        // no legendary has, and give no answer when nothing is worn.
        for (int id = -1; id <= 14; ++id)
            EXPECT_FALSE(LegendaryEffects::Evaluate(s, static_cast<LN>(id)).answer);
    }
}

TEST_F(LegendaryTest, ParameterArraysThatAreEmptyReadAsZero) {
    DuelState s = Wearing({LN::HeroicResolve, LN::VampiricFrenzy});
    // The arrays are emptied after Collect, on the very items the state holds, so the effects meet
    // them empty when they are evaluated.
    for (auto& [id, item] : s.equippedLegEffects)
        item->x1.clear(), item->x2.clear(), item->x3.clear();
    OpenAll(s);
    // Two hits would normally switch Vampiric Frenzy on and a miss ends it, so its steps are
    // walked through with nothing to read.
    for (RT r : {RT::Hit, RT::Hit, RT::Missed}) Finish(s, r);
    EXPECT_FLOAT_EQ(s.mastery, 100);  // +0% of mastery
    EXPECT_FLOAT_EQ(s.lifeSteal, 0);
}

TEST_F(LegendaryTest, TwoCopiesOfOneLegendaryGiveOneEffectOnTheLaterSlot) {
    CharacterEquipment eq;
    eq.leftRing = Unlocked(LN::BehemothsWeakness);
    eq.rightRing = Unlocked(LN::BehemothsWeakness);
    DuelState s = Opened(TestImp(100));
    // The state keeps effects by id, so the second copy takes the place of the first, and the left
    // slot is cleared rather than showing an icon with no effect of its own.
    const auto got = LegendaryEffects::Collect(s, eq);
    EXPECT_EQ(got[0].item, nullptr);
    EXPECT_EQ(got[1].item, eq.rightRing);
    s.currentEnemy->hp = 700;
    OpenAll(s);
    // 2% of 700 is 14, added once. Two working copies would have given 128.
    EXPECT_FLOAT_EQ(s.mastery, 114);
}

// ---- the opening ----

TEST_F(LegendaryTest, HeroicResolveEndsAt75PercentOfTheEnemyAndNeverComesBack) {
    DuelState s = Wearing({LN::HeroicResolve});
    const LegendaryOutcome on = Open(s, LN::HeroicResolve);
    EXPECT_FLOAT_EQ(s.mastery, 115);
    EXPECT_EQ(on.iconShown, true);
    EXPECT_EQ(on.floatText, "+15 mastery");
    // Health is set directly to either side of the limit. 75% of 1000 is 750: at 751 the bonus
    // holds, at exactly 750 it ends, so the enemy must be strictly above the limit.
    s.enemyHp = 751;
    // A round reports an outcome for the effect even while its bonus stays unchanged, so a
    // non-empty list doesn't mean that something switched.
    EXPECT_FALSE(Finish(s, RT::Hit).end.legendary.empty());
    EXPECT_FLOAT_EQ(s.mastery, 115);
    s.enemyHp = 750;
    const LegendaryOutcome off = Of(Finish(s, RT::Hit), LN::HeroicResolve);
    EXPECT_FLOAT_EQ(s.mastery, 100);
    EXPECT_EQ(off.iconShown, false);
    EXPECT_EQ(off.floatText, "-15 mastery");
    EXPECT_TRUE(off.fired);
    // The bets after it and the rounds after it leave it off.
    for (int i = 0; i < 3; ++i) {
        // The effect is evaluated at the bet as well as at the round's end. Once ended, neither
        // moment may take the 15 off a second time.
        EXPECT_FALSE(LegendaryEffects::Evaluate(s, LegendaryEffects::kAtBet).fired);
        Finish(s, RT::GotHit, 10);
    }
    EXPECT_FLOAT_EQ(s.mastery, 100);
}

TEST_F(LegendaryTest, HeroicResolveTakesOffWhatItAddedWhenMasteryMovedMeanwhile) {
    DuelState s = Wearing({LN::HeroicResolve});
    Open(s, LN::HeroicResolve);
    // Mastery goes 100, 115, 165 and ends at 150. The effect has to remember the 15 it gave:
    // taking 15% of the current 165 would leave 140.25, and restoring the mastery of the opening
    // would lose the buff.
    s.mastery += 50;  // a buff
    s.enemyHp = 100;
    Finish(s, RT::Hit);
    EXPECT_FLOAT_EQ(s.mastery, 150);
}

TEST_F(LegendaryTest, BehemothsWeaknessAdds2PercentOfTheEnemysHealthForTheWholeDuel) {
    DuelState s = Wearing({LN::BehemothsWeakness}, 700);
    EXPECT_EQ(Open(s, LN::BehemothsWeakness).floatText, "+14 mastery");
    EXPECT_FLOAT_EQ(s.mastery, 114);
    // A win, a loss, a blackjack and a draw: no kind of round here takes the bonus away or adds it
    // again.
    for (RT r : {RT::Hit, RT::GotHit, RT::Blackjack, RT::Draw}) Finish(s, r);
    EXPECT_FLOAT_EQ(s.mastery, 114);
}

TEST_F(LegendaryTest, ReservoirHoldsTheStolenLifeAndPaysItOutOnceBelow30Percent) {
    // The enemy's health is far above anything dealt here, so the duel can't end before the
    // reservoir is paid out.
    DuelState s = Wearing({LN::ReservoirOfBlood}, 100000);
    s.lifeSteal = 10;
    const LegendaryOutcome on = Open(s, LN::ReservoirOfBlood);
    EXPECT_FLOAT_EQ(s.lifeSteal, 30);
    EXPECT_EQ(on.floatText, "+20 life steal");
    s.stamina = 600;
    // The last argument is what the round takes from the player's health, so a negative number is
    // life stolen. While the effect is on, the 45 goes into the reservoir and health stays at 600.
    Finish(s, RT::Hit, -45);  // stole 45: held back
    EXPECT_FLOAT_EQ(s.stamina, 600);
    EXPECT_EQ(s.healingReservoir, 45);
    Finish(s, RT::Hit, -30);
    EXPECT_EQ(s.healingReservoir, 75);
    EXPECT_EQ(LegendaryEffects::Description(s, *s.equippedLegEffects[LN::ReservoirOfBlood]),
              "Lifesteal increased by 20% and health reservoir is at 75");
    // The damage lands before the effect looks at health: 600 - 350 = 250, under the limit of 300.
    // Then the 75 held back is paid, giving 325, and the 20 life steal is taken off again.
    const Finished payout = Finish(s, RT::GotHit, 350);  // 250 of 1000: below 30%
    const LegendaryOutcome paid = Of(payout, LN::ReservoirOfBlood);
    EXPECT_FLOAT_EQ(s.stamina, 325);
    EXPECT_EQ(s.healingReservoir, 0);
    EXPECT_FLOAT_EQ(s.lifeSteal, 10);
    EXPECT_EQ(paid.iconShown, false);
    EXPECT_EQ(paid.floatText, "+75 health");
    // It never switches on again: stolen life heals as usual from now on.
    Finish(s, RT::Hit, -20);
    EXPECT_FLOAT_EQ(s.stamina, 345);
    EXPECT_FLOAT_EQ(s.lifeSteal, 10);
}

TEST_F(LegendaryTest, ReservoirPaysOutNoMoreThanTheMaximum) {
    DuelState s = Wearing({LN::ReservoirOfBlood}, 100000);
    s.lifeSteal = 10;
    Open(s, LN::ReservoirOfBlood);
    // Filled by hand to far more than the player can hold. The hit leaves 90 of 1000 health, which
    // triggers the payout, and 90 + 5000 is cut to the maximum of 1000.
    s.healingReservoir = 5000;
    s.stamina = 100;
    Finish(s, RT::GotHit, 10);
    EXPECT_FLOAT_EQ(s.stamina, 1000);
}

// ---- after every round ----

TEST_F(LegendaryTest, VisionAddsOneCritPerToxicityAndCleansingBandTakesItBackAfterABlackjack) {
    DuelState s = Wearing({LN::CleansingBand, LN::VisionOfTheSeer});
    auto inventory = CharacterConsInventory::GetSave();
    inventory->ChangeAmount(9, 1);  // an elixir: 30 toxicity
    inventory->ChangeAmount(5, 1);  // healing: 20
    const DrinkResult first = ConsumableEffects::Drink(s, 9, *inventory, nullptr);
    // Drinking evaluates Vision by itself, without waiting for a round to end. Cleansing Band is
    // worn too but has nothing to report here, hence one outcome.
    ASSERT_EQ(first.legendary.size(), 1u);
    EXPECT_EQ(first.legendary[0].floatText, "+30 crit damage");
    ConsumableEffects::Drink(s, 5, *inventory, nullptr);
    EXPECT_FLOAT_EQ(s.toxicity, 50);
    // The base 150 plus one for each of the 50 toxicity.
    EXPECT_FLOAT_EQ(s.critDamage, 200);
    Finish(s, RT::Hit);
    EXPECT_FLOAT_EQ(s.toxicity, 50);  // only a blackjack cleanses
    // Two effects chain here: the band lowers toxicity from 50 to 30, and Vision must then follow
    // from 200 to 180. That second change is reported inside the band's outcome, in its then list,
    // so both texts can be shown in order.
    const Finished bj = Finish(s, RT::Blackjack);
    const LegendaryOutcome cleansed = Of(bj, LN::CleansingBand);
    EXPECT_FLOAT_EQ(s.toxicity, 30);
    EXPECT_FLOAT_EQ(s.critDamage, 180);
    EXPECT_TRUE(cleansed.toxicityChanged);
    EXPECT_EQ(cleansed.floatText, "-20 toxicity");
    ASSERT_EQ(cleansed.then.size(), 1u);
    EXPECT_EQ(cleansed.then[0].floatText, "-20 crit damage");
    // 30 falls to 10 and then to 0, not to -10. Crit damage follows the toxicity really removed,
    // so it lands on its base of 150 and not below.
    Finish(s, RT::Blackjack);
    Finish(s, RT::Blackjack);
    EXPECT_FLOAT_EQ(s.toxicity, 0);  // never below 0
    EXPECT_FLOAT_EQ(s.critDamage, 150);
}

TEST_F(LegendaryTest, RingOfRadianceBurnsTheEnemysElementAbove25Percent) {
    DuelState s = Wearing({LN::RingOfRadiance}, 1000, Enemy::DamageType::Fire);
    s.fireResist = 12;
    s.coldResist = 40;  // not the enemy's element
    // The burn equals the resistance to the enemy's own element, here 12 for fire, and it works on
    // a draw too, so nothing else touches the enemy's health in these rounds.
    s.enemyHp = 300;
    const LegendaryOutcome burn = Of(Finish(s, RT::Draw), LN::RingOfRadiance);
    EXPECT_EQ(s.enemyHp, 288);
    EXPECT_EQ(burn.floatText, "-12 enemy health");
    EXPECT_TRUE(burn.enemyHpChanged);
    EXPECT_EQ(s.roundsLog.back().damageGiven, 0);  // recorded in no round
    // 288, 276, 264, 252, still above the limit of 250.
    for (int i = 0; i < 3; ++i) Finish(s, RT::Draw);
    EXPECT_EQ(s.enemyHp, 252);
    Finish(s, RT::Draw);  // 252 > 250: one more
    EXPECT_EQ(s.enemyHp, 240);
    // At 240 the enemy is under 25%, so this round does no burn and takes the icon away.
    const LegendaryOutcome stop = Of(Finish(s, RT::Draw), LN::RingOfRadiance);
    EXPECT_EQ(s.enemyHp, 240);
    EXPECT_EQ(stop.iconShown, false);
}

TEST_F(LegendaryTest, RingOfRadianceWithANegativeResistanceNeverHealsTheEnemy) {
    DuelState s = Wearing({LN::RingOfRadiance}, 1000, Enemy::DamageType::Cold);
    s.coldResist = -20;  // the Frozen Tear lowers resistances
    s.enemyHp = 900;
    Finish(s, RT::Draw);
    // Taking off a burn of -20 would raise the enemy to 920, so a negative resistance has to count
    // as no burn.
    EXPECT_EQ(s.enemyHp, 900);
}

// The two lists run side by side: values needs one entry for each round, because the test compares
// the whole list at once.
struct StreakCase {
    const char* what;
    LN id;
    std::vector<RT> rounds;
    std::vector<float> values;  // the probed number after each round
};

// LegendaryTest already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class Streak : public LegendaryTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(Streak, SwitchesOnGrowsAndEndsAsTheRoundsGo) {
    const StreakCase& c = GetParam();
    DuelState s = Wearing({c.id}, 100000);
    OpenAll(s);
    std::vector<float> seen;
    for (RT r : c.rounds) {
        Finish(s, r);
        // Picks the stat that the effect changes. Poison resistance stands for all the resistances
        // of Valiant Fortress, and both Momentum and Patience land in the default. A case for an
        // effect on another stat needs its own branch here, or it would silently probe crit
        // damage.
        switch (c.id) {
            case LN::VampiricFrenzy:
                seen.push_back(s.lifeSteal);
                break;
            case LN::ValiantFortress:
                seen.push_back(s.poisonResist);
                break;
            default:
                seen.push_back(s.critDamage);
                break;
        }
    }
    EXPECT_EQ(seen, c.values);
}

// The values are whole stats, not bonuses: life steal and poison resistance start at 0, crit
// damage at 150. For Frenzy the second winning round in a row gives 15 and the next one 10 more.
// Being hit keeps a Frenzy that is already on, at 25 in the first case, but breaks a streak that
// hasn't started it yet, as the third case shows.
INSTANTIATE_TEST_SUITE_P(
    Effects, Streak,
    ::testing::Values(
        StreakCase{"Frenzy on after two hits grows holds and ends",
                   LN::VampiricFrenzy,
                   {RT::Hit, RT::Hit, RT::Hit, RT::GotHit, RT::Missed},
                   {0, 15, 25, 25, 0}},
        StreakCase{"Frenzy counts reflects and blackjacks and ends on a draw",
                   LN::VampiricFrenzy,
                   {RT::Reflected, RT::Blackjack, RT::Dodged, RT::Hit, RT::Hit, RT::Draw},
                   {0, 15, 0, 0, 15, 0}},
        StreakCase{"Frenzy is not started by a broken streak",
                   LN::VampiricFrenzy,
                   {RT::Hit, RT::GotHit, RT::Hit, RT::Missed, RT::Hit},
                   {0, 0, 0, 0, 0}},
        StreakCase{"Fortress on after two losses grows and ends on a hit",
                   LN::ValiantFortress,
                   {RT::GotHit, RT::Dodged, RT::Reflected, RT::Hit},
                   {0, 5, 10, 0}},
        StreakCase{"Fortress ends on a miss",
                   LN::ValiantFortress,
                   {RT::Dodged, RT::Dodged, RT::Missed, RT::GotHit},
                   {0, 5, 0, 0}},
        StreakCase{"Momentum holds until a blackjack uses it and a new streak starts it again",
                   LN::MomentumOfBattle,
                   {RT::Hit, RT::Hit, RT::GotHit, RT::Hit, RT::Blackjack, RT::GotHit, RT::Hit,
                    RT::Reflected},
                   {150, 300, 300, 300, 150, 150, 150, 300}},
        StreakCase{"Momentum switched on by a blackjack waits for the next one",
                   LN::MomentumOfBattle,
                   {RT::Hit, RT::Blackjack, RT::Blackjack},
                   {150, 300, 150}},
        StreakCase{"Patience grows every round and a blackjack resets it",
                   LN::AmuletOfPatience,
                   {RT::Hit, RT::GotHit, RT::Draw, RT::Blackjack, RT::Missed},
                   {160, 170, 180, 150, 160}}),
    CaseName{});

TEST_F(LegendaryTest, MomentumsBonusIsInTheBlackjacksDamageAndGoneAfterIt) {
    // Nothing is opened here: Momentum needs no step at the opening and starts from the rounds
    // alone.
    DuelState s = Wearing({LN::MomentumOfBattle}, 100000);
    Finish(s, RT::Hit);
    Finish(s, RT::Hit);
    ASSERT_FLOAT_EQ(s.critDamage, 300);
    // The blackjack of the next hand deals (mastery) x 300%.
    DuelRound::Bet(s, false);
    // The hand is set to 21 directly instead of being dealt, which is enough for the blackjack
    // step.
    s.playerPoints = 21;
    DuelRound::Blackjack(s);
    // 100 mastery at 300% is 300, held as mastery plus a separate bonus. It is worked out before
    // Finish, and Finish then uses Momentum up, so the blackjack that spends the bonus still
    // profits from it.
    EXPECT_FLOAT_EQ(s.mastery + s.primeMasteryBonus, 300);
    Finish(s, RT::Blackjack);
    EXPECT_FLOAT_EQ(s.critDamage, 150);
}

TEST_F(LegendaryTest, PatienceStopsGrowingAt250) {
    DuelState s = Wearing({LN::AmuletOfPatience}, 100000);
    std::vector<float> crit;
    // Two rounds more than the 25 needed to reach the cap at 10 a round. The list counts from 0,
    // so crit[23] is the value after round 24.
    for (int i = 1; i <= 27; ++i) {
        Finish(s, RT::Hit);
        crit.push_back(s.critDamage);
    }
    EXPECT_FLOAT_EQ(crit[23], 390);  // 24 rounds
    EXPECT_FLOAT_EQ(crit[24], 400);  // 25: +250
    EXPECT_FLOAT_EQ(crit[26], 400);  // and no further
    EXPECT_EQ(LegendaryEffects::Description(s, *s.equippedLegEffects[LN::AmuletOfPatience]),
              "Critical damage increased by 250");
    // The blackjack takes off the whole 250 in one step, and the text names the amount really
    // held, not the 270 that 27 uncapped rounds would have given.
    const LegendaryOutcome used = Of(Finish(s, RT::Blackjack), LN::AmuletOfPatience);
    EXPECT_FLOAT_EQ(s.critDamage, 150);
    EXPECT_EQ(used.floatText, "-250 crit damage");
    EXPECT_EQ(used.iconShown, false);
}

TEST_F(LegendaryTest, HoardersLuckAddsTheRoundsToGoldAndHalfToItemFindAtVictory) {
    DuelState s = Wearing({LN::HoardersLuck});
    for (int i = 0; i < 7; ++i) Finish(s, RT::Draw);
    EXPECT_FLOAT_EQ(s.goldDrop, 100);  // nothing until the victory
    const LegendaryOutcome luck = LegendaryEffects::Evaluate(s, LegendaryEffects::kAtVictory);
    EXPECT_FLOAT_EQ(s.goldDrop, 107);
    // Half of 7 rounds is 3.5, rounded down to 3, in the stat as well as in the text.
    EXPECT_FLOAT_EQ(s.itemDrop, 103);
    EXPECT_EQ(luck.floatText, "+7 gold find, +3 item find");
}

TEST_F(LegendaryTest, FlawlessMirrorAnswersOnlyWhenWorn) {
    DuelState with = Wearing({LN::FlawlessMirror});
    DuelState without = Wearing({LN::HeroicResolve});
    EXPECT_TRUE(LegendaryEffects::Evaluate(with, LegendaryEffects::kOnReflect).answer);
    EXPECT_FALSE(LegendaryEffects::Evaluate(without, LegendaryEffects::kOnReflect).answer);
    // Wearing one legendary must not make the others answer.
    for (LN id : {LN::CleansingBand, LN::HeroicResolve, LN::HoardersLuck})
        EXPECT_FALSE(LegendaryEffects::Evaluate(with, id).answer);
}

TEST_F(LegendaryTest, AllTwelveTogetherAtEveryMomentStayWithinTheirBounds) {
    // Two rings at a time: every pair of rings with the three others.
    const LN rings[] = {LN::CleansingBand,   LN::HeroicResolve,  LN::BehemothsWeakness,
                        LN::VisionOfTheSeer, LN::FlawlessMirror, LN::RingOfRadiance};
    // The inner loop starts after a, so each of the 15 pairs comes once and no ring is paired with
    // itself.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) {
            DuelState s =
                Wearing({rings[a], rings[b], LN::ReservoirOfBlood, LN::AmuletOfPatience}, 5000);
            s.lifeSteal = 10;
            OpenAll(s);
            // Copied after the opening, so the bound below starts from the crit damage that the
            // opening left.
            const DuelState start = s;
            for (RT r : {RT::Hit, RT::Hit, RT::Blackjack, RT::GotHit, RT::Dodged, RT::Reflected,
                         RT::Missed})
                Finish(s, r);
            // The reservoir adds 20 and may take it off again, but the 10 the player had before
            // must survive either way.
            EXPECT_GE(s.lifeSteal, 10.0f);
            // 250 is the most that Patience can add.
            EXPECT_LE(s.critDamage, start.critDamage + 250 + 100);
            EXPECT_GE(s.toxicity, 0.0f);
        }
}

// ---- the detail panel ----

struct TextCase {
    const char* what;
    LN id;
    std::vector<RT> rounds;
    std::string text;
};

class DetailText : public LegendaryTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(DetailText, ShowsTheEffectsLiveNumbers) {
    const TextCase& c = GetParam();
    // The numbers are chosen so the effects give different texts: 2% of 700 health is Behemoth's
    // 14, and the lightning resistance of 9 below is the burn of the Ring of Radiance.
    DuelState s = Wearing({c.id}, 700, Enemy::DamageType::Lightning);
    s.lightningResist = 9;
    s.lifeSteal = 10;
    OpenAll(s);
    // Toxicity is written straight into the state, without a drink to make Vision follow, so
    // Vision is evaluated by hand on the next line. For the other cases that call finds nothing
    // worn.
    s.toxicity = 20;
    LegendaryEffects::Evaluate(s, LN::VisionOfTheSeer);
    for (RT r : c.rounds) Finish(s, r);
    // at() throws if the legendary wasn't collected, where [] would add an empty entry and the
    // test would then read through a null pointer.
    EXPECT_EQ(LegendaryEffects::Description(s, *s.equippedLegEffects.at(c.id)), c.text);
}

// An effect that needs a streak gets the rounds to switch it on first, such as three hits for
// Frenzy's 15 + 10 = 25. Hoarder's Luck counts rounds of any result, so the draw between two hits
// still makes 3.
INSTANTIATE_TEST_SUITE_P(
    Panel, DetailText,
    ::testing::Values(
        TextCase{
            "heroic", LN::HeroicResolve, {}, "Mastery increased by 15 (Enemy health is above 75%)"},
        TextCase{"behemoth", LN::BehemothsWeakness, {}, "Mastery increased by 14"},
        TextCase{"vision", LN::VisionOfTheSeer, {}, "Critical damage increased by 20"},
        TextCase{"radiance",
                 LN::RingOfRadiance,
                 {},
                 "Enemy takes 9 damage every turn (Enemy health is above 25%)"},
        TextCase{
            "frenzy", LN::VampiricFrenzy, {RT::Hit, RT::Hit, RT::Hit}, "Lifesteal increased by 25"},
        TextCase{"reservoir",
                 LN::ReservoirOfBlood,
                 {},
                 "Lifesteal increased by 20% and health reservoir is at 0"},
        TextCase{"fortress",
                 LN::ValiantFortress,
                 {RT::GotHit, RT::GotHit},
                 "All resistances increased by 5"},
        TextCase{"momentum",
                 LN::MomentumOfBattle,
                 {RT::Hit, RT::Hit},
                 "Critical damage increased by 150%"},
        TextCase{"patience", LN::AmuletOfPatience, {RT::Hit}, "Critical damage increased by 10"},
        TextCase{"hoarder", LN::HoardersLuck, {RT::Hit, RT::Draw, RT::Hit}, "Rounds passed 3"},
        TextCase{"cleansing", LN::CleansingBand, {}, "Critical damage reduces Toxicity by 20"},
        TextCase{"mirror", LN::FlawlessMirror, {}, "Reflecting an attack reflects all the damage"}),
    CaseName{});

TEST_F(LegendaryTest, TheDetailTextOfAnIdOutside1To12IsEmpty) {
    DuelState s = Wearing({});
    // Description takes the item itself, so an item that Collect would refuse can still be handed
    // to it while nothing is worn. 0 and 13 are the nearest ids outside the range.
    Item::Ptr odd = Unlocked(LN::HeroicResolve);
    for (int id : {0, 13, -1}) {
        odd->legendaryId = static_cast<LN>(id);
        EXPECT_EQ(LegendaryEffects::Description(s, *odd), "") << id;
    }
}

}  // namespace
}  // namespace hellhand::duel_test
