// Consumables in the duel, without a scene: drinking with its toxicity and
// health cost, the twelve effects while their buff runs and after it ends,
// the Retaliation's second stage, the rescues, dispel, and stored stock
// that is out of bounds.
#include <functional>
#include <string>
#include <vector>

#include "DuelRules.h"
#include "harness/ExpectError.h"
#include "progress/AchievementEventSystem.h"
#include "world/ConsumableData.h"

namespace hellhand::duel_test {
namespace {

using RT = RoundInfo::ResultType;
using CT = Consumable::Type;
using D = DuelRound::Decision;

// Checks the consumable rules directly on a DuelState. A test opens a duel, drinks through Drink,
// plays rounds with Finish, whose tick moves the running buff on, and then reads the state, the
// tick and the stored saves. Stock and achievements live in two save objects fetched in SetUp,
// while the duel state is local to a test. One timed buff can run at a time, so it has to end, be
// dispelled or be reset before the next timed drink.
class BuffTest : public DuelRulesTest {
  protected:
    void SetUp() override {
        DuelRulesTest::SetUp();
        // Both saves are fetched once per test and the same objects are handed to the drink and
        // dispel calls, so what a test changes here is what those calls see.
        inventory = CharacterConsInventory::GetSave();
        achi = AchievementSave::GetSave();
        // The toxicity and potion achievements are legendaries': active once those were found.
        for (int id : {3001, 3004})
            if (auto a = achi->GetAchievement(id)) a->prerequisiteOk = true;
    }
    // A duel against an enemy of `hp` health (damage 10).
    static DuelState Duel(int hp = 1000, Enemy::DamageType element = Enemy::DamageType::Physical) {
        // Health and element are set before Opened, so the opening already works with the values a
        // case asks for.
        auto e = TestImp(100);
        e->hp = hp;
        e->damageType = element;
        return Opened(e);
    }
    // ChangeAmount takes a difference, so the current amount is subtracted first: with 1 in stock
    // and 3 wanted it adds 2. The result does not depend on what an earlier drink left behind.
    void Own(CT id, int amount) {
        inventory->ChangeAmount(static_cast<int>(id),
                                amount - inventory->GetAmount(static_cast<int>(id)));
    }
    // Sets the stock to `own` before drinking, so each call starts from that amount. A refused
    // drink therefore leaves exactly `own` units, and an accepted one leaves one less.
    DrinkResult Drink(DuelState& s, CT id, int own = 1) {
        Own(id, own);
        return ConsumableEffects::Drink(s, static_cast<int>(id), *inventory, achi);
    }
    // Reads the achievement save back from the preferences instead of from `achi`, so a step that
    // changed only the object in memory would not count. A negative answer from StoredProgress
    // reads as 0.
    int Progress(int achiId) {
        const int p = StoredProgress(
            AchievementSave::TryParse(platform::Preferences().GetString("AchievementSave", "")),
            achiId);
        return p < 0 ? 0 : p;
    }
    // Parses the stored text, not the object in memory. The -999 for a save that does not parse
    // cannot be mistaken for a count used in these tests, not even the negative one.
    int StoredAmount(CT id) {
        auto stored = CharacterConsInventory::TryParse(
            platform::Preferences().GetString("CharacterConsInventory", ""));
        return stored ? stored->GetAmount(static_cast<int>(id)) : -999;
    }

    std::shared_ptr<CharacterConsInventory> inventory;
    std::shared_ptr<AchievementSave> achi;
};

// ---- drinking: stock, achievements, toxicity ----

struct ToxicityCase {
    const char* what;
    // Toxicity and stamina as they stand before the drink; the want fields hold the state after
    // it.
    float toxicity;
    CT drink;
    float stamina;
    float wantStamina, wantMaxStamina, wantToxicity;
    int reported;  // ToxicityIncreased, seen on achievement 3001
};

class Toxicity : public BuffTest, public ::testing::WithParamInterface<ToxicityCase> {};

// Toxicity stops at 100 and the part above it is paid in health, 10 points for each point over.
// From 90 an elixir of 30 would reach 120, so 20 over costs 200 and 1000 health becomes 800. The
// achievement gets the rise that really took place, here 10 and not 30.
TEST_P(Toxicity, IsPaidInHealthAbove100) {
    const ToxicityCase& c = GetParam();
    DuelState s = Duel();
    s.toxicity = c.toxicity;
    s.stamina = c.stamina;
    const DrinkResult r = Drink(s, c.drink);
    ASSERT_TRUE(r.drunk);
    EXPECT_FLOAT_EQ(s.stamina, c.wantStamina);
    EXPECT_FLOAT_EQ(s.maxStamina, c.wantMaxStamina);
    EXPECT_FLOAT_EQ(s.toxicity, c.wantToxicity);
    // The result flags toxicity even in the cases that start at 100, where the value does not
    // move.
    EXPECT_TRUE(r.toxicity);
    EXPECT_EQ(Progress(3001), c.reported);
}

// The two low health cases differ on purpose: a cost larger than the health left is cut so that 1
// remains, while a cost equal to it goes through and leaves 0. Toxic Life turns the toxicity still
// free into health instead of charging for it: from 40 there are 60 points left, so 60 percent of
// 1000 is added to both values, 900 to 1500 and 1000 to 1600.
INSTANTIATE_TEST_SUITE_P(
    Drinking, Toxicity,
    ::testing::Values(ToxicityCase{"toxicity 90 and an elixir of 30 costs 200 health", 90,
                                   CT::MasteryBoost, 1000, 800, 1000, 100, 10},
                      ToxicityCase{"reaching exactly 100 costs nothing", 80, CT::AllResist, 1000,
                                   1000, 1000, 100, 20},
                      ToxicityCase{"a cost below zero health leaves 1", 100, CT::PercentDamage, 100,
                                   1, 1000, 100, 0},
                      ToxicityCase{"a cost to exactly zero leaves 0", 90, CT::HitChance, 100, 0,
                                   1000, 100, 10},
                      ToxicityCase{"Toxic Life from 0 doubles the health", 0, CT::ToxicHealth, 1000,
                                   2000, 2000, 100, 100},
                      ToxicityCase{"Toxic Life from 40 adds 60 percent", 40, CT::ToxicHealth, 900,
                                   1500, 1600, 100, 60},
                      ToxicityCase{"Toxic Life at 100 adds nothing", 100, CT::ToxicHealth, 500, 500,
                                   1000, 100, 0}),
    CaseName{});

// A flask and a potion count on separate achievements, 1004 and 1007, while 3004 counts both and
// so stands at 2 in the end.
TEST_F(BuffTest, ADrinkTakesOneFromTheStoredStockAndCountsForItsTier) {
    DuelState s = Duel();
    ASSERT_TRUE(Drink(s, CT::OneHealth).drunk);  // a flask
    EXPECT_EQ(StoredAmount(CT::OneHealth), 0);
    EXPECT_EQ(Progress(1004), 1);
    EXPECT_EQ(Progress(1007), 0);
    // The flask's buff is still running here, and a second timed drink would be refused until it
    // is cleared.
    ConsumableLogic::ResetLogic(s);
    const DrinkResult r = Drink(s, CT::RegenHealth, 3);  // a potion
    EXPECT_EQ(r.stockLeft, 2);
    EXPECT_EQ(StoredAmount(CT::RegenHealth), 2);
    EXPECT_EQ(Progress(1007), 1);
    EXPECT_EQ(Progress(3004), 2);
}

// The valid ids are 1 to 12, so 0 and 13 test both edges. A count of zero and a negative one are
// refused alike.
TEST_F(BuffTest, NothingHappensWithoutStockOrForAnUnknownId) {
    struct Case {
        const char* what;
        int id;
        int owned;
    };
    for (const Case& c : {Case{"none owned", 6, 0}, Case{"a negative stored count", 6, -4},
                          Case{"id 0", 0, 1}, Case{"id 13", 13, 1}, Case{"a negative id", -7, 1}}) {
        SCOPED_TRACE(c.what);
        DuelState s = Duel();
        // Only a valid id can be given stock; the unknown ones go to Drink with the inventory as
        // it is.
        if (c.id >= 1 && c.id <= 12) Own(static_cast<CT>(c.id), c.owned);
        // Taken after Own, so the comparison at the end sees only what Drink itself wrote.
        const std::string before = platform::Preferences().GetString("CharacterConsInventory", "");
        hellhand::test::ExpectError unknown(c.id >= 1 && c.id <= 12
                                                ? std::string()
                                                : "no consumable with id " + std::to_string(c.id) +
                                                      " to drink");
        const DrinkResult r = ConsumableEffects::Drink(s, c.id, *inventory, achi);
        EXPECT_FALSE(r.drunk);
        EXPECT_FLOAT_EQ(s.toxicity, 0);
        EXPECT_EQ(s.buff.buffDuration, 0);
        EXPECT_EQ(platform::Preferences().GetString("CharacterConsInventory", ""), before);
    }
}

// Drinking takes one unit from the amount found and does not first cut it to the capacity: 9
// becomes 8, not 4.
TEST_F(BuffTest, AStockAboveCapacityIsDrunkAsItStands) {
    DuelState s = Duel();
    const DrinkResult r = Drink(s, CT::RestoreHealth, 9);  // capacity 5
    EXPECT_TRUE(r.drunk);
    EXPECT_EQ(r.stockLeft, 8);
}

// The refusal depends on whether the new drink is timed, not on whether it is a drink at all.
// Restoring health has no duration, so it passes while the resistance buff runs and leaves that
// buff in place.
TEST_F(BuffTest, HealingWorksWhileABuffRunsButASecondTimedBuffIsRefused) {
    DuelState s = Duel();
    ASSERT_TRUE(Drink(s, CT::AllResist).timed);
    s.stamina = 950;
    const DrinkResult heal = Drink(s, CT::RestoreHealth);
    EXPECT_TRUE(heal.drunk);
    EXPECT_FALSE(heal.timed);
    EXPECT_FLOAT_EQ(s.stamina, 1000);  // capped at the maximum
    hellhand::test::ExpectError refused(
        "\"Potion of Truestrike\" asked for while a buff runs; not drunk");
    const DrinkResult second = Drink(s, CT::HitChance);
    EXPECT_FALSE(second.drunk);
    EXPECT_FALSE(second.refusal.empty());
    // The refusal comes before the stock is touched, so the one unit set by Drink is still there,
    // and the stat and the running buff are unchanged as well.
    EXPECT_EQ(inventory->GetAmount(static_cast<int>(CT::HitChance)), 1);
    EXPECT_FLOAT_EQ(s.hitChance, 90);
    EXPECT_EQ(s.buff.buffType, CT::AllResist);
}

// ---- timed buffs: on while they run, off exactly when they end ----

struct BuffCase {
    const char* what;
    // The drink, the enemy's health and an optional setUp make the starting state; setUp may be
    // null. The probe picks the stats to compare, and `before` and `during` must list them in the
    // probe's order.
    CT drink;
    int enemyHp;
    std::function<void(DuelState&)> setUp;
    std::function<std::vector<float>(const DuelState&)> probe;
    std::vector<float> before, during;
};

class TimedBuff : public BuffTest, public ::testing::WithParamInterface<BuffCase> {};

// Plays exactly the duration from the consumable data. The bonus has to show right after drinking
// and after each round but the last, and be gone at the tick of the last one. The vectors are
// compared without tolerance, so a bonus that is undone only roughly fails.
TEST_P(TimedBuff, ActsForItsDurationAndIsTakenBackExactly) {
    const BuffCase& c = GetParam();
    DuelState s = Duel(c.enemyHp);
    if (c.setUp) c.setUp(s);
    EXPECT_EQ(c.probe(s), c.before);
    const DrinkResult r = Drink(s, c.drink);
    ASSERT_TRUE(r.drunk && r.timed);
    EXPECT_EQ(c.probe(s), c.during) << "just drunk";
    const int duration = ConsumableData::GetConsumable(c.drink).duration;
    for (int round = 1; round <= duration; ++round) {
        const Finished f = Finish(s, RT::Draw);
        ASSERT_TRUE(f.tick);
        if (round < duration) {
            EXPECT_EQ(c.probe(s), c.during) << "after round " << round;
            EXPECT_FALSE(f.tick->unlockConsumables);
            // The fill is the share of rounds already played: after the first of three it is one
            // third.
            EXPECT_FLOAT_EQ(*f.tick->fill,
                            static_cast<float>(round) / static_cast<float>(duration));
        } else {
            EXPECT_EQ(c.probe(s), c.before) << "ended";
            EXPECT_TRUE(f.tick->unlockConsumables);
            EXPECT_TRUE(f.tick->hideBuffPanel);
        }
    }
    EXPECT_FALSE(ConsumableEffects::BuffRunning(s));
    EXPECT_EQ(c.probe(s), c.before) << "a round later";
}

std::vector<float> HitAndCrit(const DuelState& s) {
    return {s.hitChance, s.critDamage};
}
std::vector<float> Reckless(const DuelState& s) {
    return {s.mastery, s.reflectChance, s.dodgeChance};
}
std::vector<float> MasteryAndHit(const DuelState& s) {
    return {s.mastery, s.hitChance};
}
// The order is cold, fire, lightning, poison, physical; the expected lists rely on it.
std::vector<float> Resists(const DuelState& s) {
    return {s.coldResist, s.fireResist, s.lightningResist, s.poisonResist, s.physicalResist};
}
std::vector<float> Steal(const DuelState& s) {
    return {s.lifeSteal};
}

// Starting values other than zero show how a buff works on a stat. Recklessness sets 12 and 7 to
// 0, so it has to remember them to bring them back, and a fire resistance of 7 becoming 17 shows
// that the 10 is added and not set. Giant Slaying moves two stats in opposite directions, mastery
// from 100 up to 175 and hit chance from 90 down to 30.
INSTANTIATE_TEST_SUITE_P(
    Buffs, TimedBuff,
    ::testing::Values(
        BuffCase{"Truestrike 90 to 100 and back",
                 CT::HitChance,
                 1000,
                 nullptr,
                 HitAndCrit,
                 {90, 150},
                 {100, 160}},
        BuffCase{"Recklessness 12 and 7 to 0 and back",
                 CT::MasteryBoost,
                 1000,
                 [](DuelState& s) {
                     s.reflectChance = 12;
                     s.dodgeChance = 7;
                 },
                 Reckless,
                 {100, 12, 7},
                 {150, 0, 0}},
        BuffCase{"Giant Slaying against 700",
                 CT::PercentDamage,
                 700,
                 nullptr,
                 MasteryAndHit,
                 {100, 90},
                 {175, 30}},
        BuffCase{"Resistance to every element",
                 CT::AllResist,
                 1000,
                 [](DuelState& s) { s.fireResist = 7; },
                 Resists,
                 {0, 7, 0, 0, 0},
                 {10, 17, 10, 10, 10}},
        BuffCase{"Vampirism adds life steal", CT::LifeSteal, 1000, nullptr, Steal, {0}, {25}}),
    CaseName{});

TEST_F(BuffTest, TruestrikeRestoresWhatItFoundEvenAfterFractionsElsewhere) {
    // A fraction that the stat had is dropped on restoring (90.5 comes back as 90).
    DuelState s = Duel();
    s.hitChance = 90.5f;
    ASSERT_TRUE(Drink(s, CT::HitChance).drunk);
    for (int i = 0; i < 3; ++i) Finish(s, RT::Draw);
    EXPECT_FLOAT_EQ(s.hitChance, 90);
}

// The maximum falls back to 1000 when the buff ends, and health is only cut to it, not reduced by
// the amount once added. A loss of 300 leaves 1700, which is capped at 1000; a loss of 1500 leaves
// 500, which stays.
TEST_F(BuffTest, ToxicLifeDoublesHealthForFiveRoundsThenCapsItAtTheCalculatedMaximum) {
    for (float hpLoss : {300.0f, 1500.0f}) {
        SCOPED_TRACE(hpLoss);
        DuelState s = Duel(100000);
        ASSERT_TRUE(Drink(s, CT::ToxicHealth).drunk);
        EXPECT_FLOAT_EQ(s.stamina, 2000);
        EXPECT_FLOAT_EQ(s.maxStamina, 2000);
        // The hit is the first of the five rounds; the three draws and the last one below complete
        // them.
        Finish(s, RT::GotHit, hpLoss);
        for (int i = 0; i < 3; ++i) {
            Finish(s, RT::Draw);
            EXPECT_FLOAT_EQ(s.maxStamina, 2000);
        }
        const Finished last = Finish(s, RT::Draw);
        EXPECT_TRUE(last.tick->unlockConsumables);
        EXPECT_TRUE(last.tick->health);
        EXPECT_FLOAT_EQ(s.maxStamina, 1000);
        EXPECT_FLOAT_EQ(s.stamina, std::min(2000 - hpLoss, 1000.0f));
    }
}

// The price is taken from current health when drinking: 1000 becomes 850, while 100 cannot pay 150
// and stops at 1.
TEST_F(BuffTest, VampirismCosts150HealthButNeverTheLastPoint) {
    for (auto [hp, want] : {std::pair{1000.0f, 850.0f}, std::pair{100.0f, 1.0f}}) {
        DuelState s = Duel();
        s.stamina = hp;
        const DrinkResult r = Drink(s, CT::LifeSteal);
        EXPECT_TRUE(r.health);
        EXPECT_FLOAT_EQ(s.stamina, want) << hp;
    }
}

// Heals 75 at the end of a round, so 700 reaches 1000 after four rounds, and the fifth heal is
// lost to the cap.
TEST_F(BuffTest, RegenerationHealsAfterEachOfItsRoundsUpToTheMaximum) {
    DuelState s = Duel();
    s.stamina = 700;
    ASSERT_TRUE(Drink(s, CT::RegenHealth).drunk);
    std::vector<float> seen;
    for (int i = 0; i < 5; ++i) {
        Finish(s, RT::Draw);
        seen.push_back(s.stamina);
    }
    EXPECT_EQ(seen, (std::vector<float>{775, 850, 925, 1000, 1000}));
}

// The threshold is 250 of 1000 and is tested again at each tick, so the bonus of 75 can come and
// go within one buff: off at 300, on at 200, off at 260, on again at 250.
TEST_F(BuffTest, DespairAddsMasteryOnlyWhileHealthIsAtOrBelowAQuarter) {
    DuelState s = Duel(100000);
    s.stamina = 300;  // 30%: no bonus
    ASSERT_TRUE(Drink(s, CT::HalfLifeMastery).drunk);
    EXPECT_FLOAT_EQ(s.mastery, 100);
    Finish(s, RT::GotHit, 100);  // 20%
    EXPECT_FLOAT_EQ(s.mastery, 175);
    // A negative loss is health gained, as from life steal.
    Finish(s, RT::Hit, -60);  // 26%: taken off at this tick
    EXPECT_FLOAT_EQ(s.mastery, 100);
    Finish(s, RT::GotHit, 10);  // 25% exactly counts
    EXPECT_FLOAT_EQ(s.mastery, 175);
    Finish(s, RT::Draw);
    const Finished end = Finish(s, RT::Draw);  // the fifth round: the buff ends with the bonus on
    EXPECT_TRUE(end.tick->hideBuffPanel);
    EXPECT_FLOAT_EQ(s.mastery, 100);
    // This flag tells whether the bonus is in the mastery right now; clearing it keeps the 75 from
    // being taken off twice.
    EXPECT_FALSE(s.buff.buffEffectActive);
}

// ---- the Flask of Retaliation ----

TEST_F(BuffTest, RetaliationWatchesTwoRoundsThenAddsMasteryForThree) {
    // The first stage adds up the health lost over two rounds, 150 and 120 here. That is 270 of
    // 1000, at least a quarter, so the second stage opens with 100 mastery for three rounds of its
    // own.
    DuelState s = Duel(100000);
    ASSERT_TRUE(Drink(s, CT::PercentLifeProt).drunk);
    EXPECT_EQ(ConsumableEffects::RoundsLeft(s), 2);
    const Finished first = Finish(s, RT::GotHit, 150);  // 15%
    EXPECT_EQ(s.buff.buffStage, 1);
    EXPECT_FLOAT_EQ(*first.tick->fill, 0.5f);
    const Finished second = Finish(s, RT::GotHit, 120);  // 27% within two rounds
    EXPECT_EQ(s.buff.buffStage, 2);
    EXPECT_TRUE(second.tick->stage2Begins);
    // The fill starts again at 0 because it now measures the second stage; consumables stay locked
    // since the buff goes on.
    EXPECT_FLOAT_EQ(*second.tick->fill, 0);
    EXPECT_FALSE(second.tick->unlockConsumables);
    EXPECT_FLOAT_EQ(s.mastery, 200);
    EXPECT_EQ(ConsumableEffects::RoundsLeft(s), 3);
    EXPECT_EQ(ConsumableEffects::BuffDialogTexts(s),
              (std::pair<std::string, std::string>{"Retaliation Flask Buff",
                                                   "3 out of 3 turns remaining"}));

    std::vector<float> fills;
    for (int i = 0; i < 2; ++i) {
        const Finished f = Finish(s, RT::Draw);
        fills.push_back(*f.tick->fill);
        EXPECT_FLOAT_EQ(s.mastery, 200);
        EXPECT_FALSE(f.tick->unlockConsumables);
    }
    EXPECT_NEAR(fills[0], 1.0f / 3, 1e-6);
    EXPECT_NEAR(fills[1], 2.0f / 3, 1e-6);
    const Finished end = Finish(s, RT::Draw);
    EXPECT_TRUE(end.tick->unlockConsumables);
    EXPECT_TRUE(end.tick->hideBuffPanel);
    EXPECT_FLOAT_EQ(s.mastery, 100);
    // The stage is back at 1 once the buff is over, not left at 2.
    EXPECT_EQ(s.buff.buffStage, 1);
    EXPECT_FALSE(ConsumableEffects::BuffRunning(s));
}

// The sum over both rounds decides, not the worse round. 130 and 120 make exactly 250, which is
// enough; 200 less 60 healed makes 140; 100 and 100 make 200.
TEST_F(BuffTest, RetaliationCountsLifeStolenAgainstTheLossAndEndsWithoutASecondStage) {
    struct Case {
        const char* what;
        float first, second;
        int wantStage;
    };
    for (const Case& c :
         {Case{"a quarter exactly", 130, 120, 2}, Case{"healed back below a quarter", 200, -60, 1},
          Case{"too little", 100, 100, 1}}) {
        SCOPED_TRACE(c.what);
        DuelState s = Duel(100000);
        ASSERT_TRUE(Drink(s, CT::PercentLifeProt).drunk);
        // The sign picks the result type: a loss comes from a hit taken, a gain from life stolen
        // with a hit dealt.
        Finish(s, c.first > 0 ? RT::GotHit : RT::Hit, c.first);
        const Finished f = Finish(s, c.second > 0 ? RT::GotHit : RT::Hit, c.second);
        EXPECT_EQ(s.buff.buffStage, c.wantStage);
        EXPECT_FLOAT_EQ(s.mastery, c.wantStage == 2 ? 200 : 100);
        // Without a second stage the buff ends here, so consumables unlock in just those cases.
        EXPECT_EQ(f.tick->unlockConsumables, c.wantStage == 1);
    }
}

TEST_F(BuffTest, DispelInTheSecondStageRemovesTheBonusAtOnceAndKeepsTheUnitSpent) {
    DuelState s = Duel(100000);
    ASSERT_TRUE(Drink(s, CT::PercentLifeProt).drunk);
    // 200 and 100 lost make 300, above the 250 needed, so the second stage is on when the dispel
    // comes.
    Finish(s, RT::GotHit, 200);
    Finish(s, RT::GotHit, 100);
    ASSERT_FLOAT_EQ(s.mastery, 200);
    ConsumableChange change;
    EXPECT_TRUE(ConsumableEffects::Dispel(s, achi, &change));
    EXPECT_FLOAT_EQ(s.mastery, 100);
    EXPECT_FALSE(ConsumableEffects::BuffRunning(s));
    EXPECT_EQ(s.buff.buffStage, 1);
    // Dispelling gives no unit back: the one that Drink put in stock stays used.
    EXPECT_EQ(inventory->GetAmount(static_cast<int>(CT::PercentLifeProt)), 0);
    EXPECT_EQ(Progress(1013), 1);
    // The next tick has nothing to take back.
    Finish(s, RT::Draw);
    EXPECT_FLOAT_EQ(s.mastery, 100);
}

// After four draws the resistance has run out on its own. Dispel then has to return false, and the
// refused call must not count for achievement 1013.
TEST_F(BuffTest, DispelWithNoBuffRunningChangesNothing) {
    DuelState s = Duel();
    ASSERT_TRUE(Drink(s, CT::AllResist).drunk);
    for (int i = 0; i < 4; ++i) Finish(s, RT::Draw);
    ASSERT_FLOAT_EQ(s.coldResist, 0);
    EXPECT_FALSE(ConsumableEffects::Dispel(s, achi));
    EXPECT_FLOAT_EQ(s.coldResist, 0);  // not taken off a second time
    EXPECT_EQ(Progress(1013), 0);
}

// One round is played before the dispel, so the buff is removed in the middle of its run and not
// at the tick that would end it anyway.
TEST_F(BuffTest, DispelTakesBackEachKindOfBuff) {
    for (CT id : {CT::HitChance, CT::MasteryBoost, CT::PercentDamage, CT::AllResist, CT::LifeSteal,
                  CT::ToxicHealth}) {
        SCOPED_TRACE(static_cast<int>(id));
        DuelState s = Duel(700);
        // Recklessness sets this to 0; a starting value of 0 would hide a dispel that failed to
        // restore it.
        s.reflectChance = 12;
        // Current health is left out, because Vampirism takes its 150 when it is drunk.
        const std::vector<float> before = {s.mastery,    s.hitChance, s.critDamage, s.reflectChance,
                                           s.coldResist, s.lifeSteal, s.maxStamina};
        ASSERT_TRUE(Drink(s, id).drunk);
        Finish(s, RT::Draw);
        ASSERT_TRUE(ConsumableEffects::Dispel(s, achi));
        EXPECT_EQ((std::vector<float>{s.mastery, s.hitChance, s.critDamage, s.reflectChance,
                                      s.coldResist, s.lifeSteal, s.maxStamina}),
                  before);
    }
}

// ---- the rescues ----

TEST_F(BuffTest, RevivalSavesOncePerDuel) {
    DuelState s = Duel(100000);
    ASSERT_TRUE(Drink(s, CT::ExtraLife).drunk);
    // 1010 lost from 1000 would leave -10; the rescue sets health to 200 and uses up the buff in
    // the same round.
    const Finished death = Finish(s, RT::GotHit, 1010);
    EXPECT_EQ(death.end.decision, D::Revived);
    EXPECT_FLOAT_EQ(s.stamina, 200);
    EXPECT_TRUE(death.rescue.health);
    EXPECT_FALSE(ConsumableEffects::BuffRunning(s));  // used up
    EXPECT_TRUE(death.tick->unlockConsumables);

    // Another flask (bought meanwhile) is not drunk: the stock stays.
    const DrinkResult again = Drink(s, CT::ExtraLife);
    EXPECT_FALSE(again.drunk);
    EXPECT_EQ(again.refusal, "Revival works once per duel");
    EXPECT_EQ(inventory->GetAmount(static_cast<int>(CT::ExtraLife)), 1);

    // 200 health minus 300 ends the duel, since the second flask was refused and no buff is
    // running.
    EXPECT_EQ(Finish(s, RT::GotHit, 300).end.decision, D::Over);
}

TEST_F(BuffTest, RevivalThatIsNotNeededRunsOutAfterTwoRounds) {
    DuelState s = Duel(100000);
    ASSERT_TRUE(Drink(s, CT::ExtraLife).drunk);
    Finish(s, RT::Draw);
    EXPECT_TRUE(Finish(s, RT::Draw).tick->unlockConsumables);
    // The same kind of fatal hit that the flask would have caught one round earlier now ends the
    // duel.
    EXPECT_EQ(Finish(s, RT::GotHit, 1100).end.decision, D::Over);
}

// Unlike Revival, this rescue is not used up by saving: three fatal hits in a row each leave 1
// health. The fourth hit of 10 comes after the buff has ended and is final.
TEST_F(BuffTest, UndyingKeepsOneHealthEveryRoundWhileItLasts) {
    DuelState s = Duel(100000);
    ASSERT_TRUE(Drink(s, CT::OneHealth).drunk);
    for (int round = 1; round <= 3; ++round) {
        const Finished f = Finish(s, RT::GotHit, 1500);
        EXPECT_EQ(f.end.decision, D::Survived) << round;
        EXPECT_FLOAT_EQ(s.stamina, 1);
    }
    EXPECT_EQ(Finish(s, RT::GotHit, 10).end.decision, D::Over);
}

TEST_F(BuffTest, TheEnemyFallingFirstIsAVictoryEvenWithARescueRunning) {
    DuelState s = Duel(50);
    ASSERT_TRUE(Drink(s, CT::OneHealth).drunk);
    // Both sides fall in the same round: the enemy stands at 0 and the reflected 1200 takes the
    // player from 1000 to -200.
    s.enemyHp = 0;
    EXPECT_EQ(Finish(s, RT::Reflected, 1200).end.decision, D::Over);
    EXPECT_LE(s.stamina, 0);  // no rescue: the ending tests the enemy first
}

}  // namespace
}  // namespace hellhand::duel_test
