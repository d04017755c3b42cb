// The hooks: which achievements each event advances, the advance rule, the
// round rules, the floor-clear rule and one write per event.
#include <climits>
#include <functional>

#include "achievement_fixture.h"
#include "harness/ExpectError.h"

namespace hh_test {
namespace {

using R = RoundInfo::ResultType;
using Moves = std::map<int, int>;

// The zero defaults matter to the hook: a Hit or Blackjack with lifeStolen 0 is read as a
// full-health steal when life steal is worn. Pass the amounts a case depends on, in the order
// given, life stolen, resisted.
RoundInfo Round(R type, float damageGiven = 0, float lifeStolen = 0, float resisted = 0) {
    RoundInfo r;
    r.resultType = type;
    r.damageGiven = damageGiven;
    r.lifeStolen = lifeStolen;
    r.resistedDamage = resisted;
    return r;
}

// ---- Killing

TEST_F(AchievementTest, KillingABossByReflectAdvancesTheLegendaryOnesOnlyOnceActive) {
    // A boss brings in the elite achievements 4 to 6 and Physical brings in 11, so one kill
    // touches four groups: 1 to 3 for the kill itself, 4 to 6, 11, and 12 to 14 for the reflect.
    const Enemy boss = MakeEnemy(EnemyType::Boss, Enemy::DamageType::Physical);
    for (bool acquired : {false, true}) {
        SCOPED_TRACE(acquired ? "legendaries acquired" : "legendaries inactive");
        // Both the instance and the store are emptied, so the second pass starts from the
        // catalogue again. Otherwise 12, completed by the first pass, would not move a second
        // time.
        AchievementSave::DeleteObj();
        mem->values.clear();
        auto save = Save();
        // Activation changes records of the process-wide list in memory, so it has to come after
        // Save(), which may put a new list in place.
        if (acquired) Activate({3002, 3003});
        const auto before = Progress();
        // Clearing the stored values does not reset this counter, so without this line the second
        // pass would also count the write of the first.
        mem->writeCount = 0;
        AchievementEventSystem::Killing(save, boss, KillingEffect::Reflect);
        Moves expected{{1, 1}, {2, 1},  {3, 1},  {4, 1},  {5, 1},
                       {6, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}};
        // The same kill with the same effect moves 3002 and 3003 too once they are active. While
        // inactive they are skipped, and their missed kills are not made up later.
        if (acquired) expected.insert({{3002, 1}, {3003, 1}});
        EXPECT_EQ(Moved(before, Progress()), expected);
        EXPECT_EQ(mem->writeCount, 1);
        EXPECT_EQ(Moved(before, StoredProgress()), expected);  // the one write carries it all
        // 12 (Steel Mirror I) has a goal of 1: completed by this kill.
        auto mirror = save->GetAchievement(12);
        EXPECT_TRUE(mirror->completed);
        EXPECT_EQ(mirror->completionDate, kNowStamp);
    }
}

// Compares the whole map of moved ids, so an achievement that advances by mistake fails a case
// just as a missing one does.
TEST_F(AchievementTest, KillingAdvancesTheEnemysElementAndEliteOnlyForElitesAndBosses) {
    struct Case {
        EnemyType type;
        Enemy::DamageType element;
        KillingEffect effect;
        Moves expected;
    };
    // Each element has one id: Cold 7, Lightning 8, Fire 9, Poison 10, Physical 11. The Blackjack
    // kill moves nothing beyond the kill and element ids, and the MiniBoss adds 4 to 6 as a boss
    // does.
    const Case cases[] = {
        {EnemyType::Standart,
         Enemy::DamageType::Cold,
         KillingEffect::Normal,
         {{1, 1}, {2, 1}, {3, 1}, {7, 1}}},
        {EnemyType::Standart,
         Enemy::DamageType::Fire,
         KillingEffect::Blackjack,
         {{1, 1}, {2, 1}, {3, 1}, {9, 1}}},
        {EnemyType::Standart,
         Enemy::DamageType::Lightning,
         KillingEffect::Normal,
         {{1, 1}, {2, 1}, {3, 1}, {8, 1}}},
        {EnemyType::MiniBoss,
         Enemy::DamageType::Poison,
         KillingEffect::Normal,
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {10, 1}}},
        {EnemyType::Standart,
         Enemy::DamageType::Physical,
         KillingEffect::Normal,
         {{1, 1}, {2, 1}, {3, 1}, {11, 1}}},
        // An element or type that no member names (stored runs may hold anything).
        {static_cast<EnemyType>(7),
         static_cast<Enemy::DamageType>(9),
         KillingEffect::Normal,
         {{1, 1}, {2, 1}, {3, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.element));
        // The store is not cleared between cases, so progress builds up: id 1 stands at 5 before
        // the sixth kill. The snapshot is therefore taken after this reload and the check is on
        // differences. A new case must not push a shared id past its goal, since a completed
        // record stops moving.
        auto save = Save();
        const auto before = Progress();
        AchievementEventSystem::Killing(save, MakeEnemy(c.type, c.element), c.effect);
        EXPECT_EQ(Moved(before, Progress()), c.expected);
    }
}

// ---- the advance rule

TEST_F(AchievementTest, AdvancingNineOfTenByFiveCompletesAtTheGoalAndCompletionIsFinal) {
    auto save = Save();
    auto gold1 = save->GetAchievement(2010);
    // The goal is lowered by hand so that a small payment crosses it: 9 + 5 would be 14, but
    // progress stops at 10 and the surplus is dropped.
    gold1->maxProgress = 10;
    gold1->progress = 9;
    AchievementEventSystem::CurrencyCollected(save, Currency::Gold, 5);
    EXPECT_EQ(gold1->progress, 10);
    EXPECT_TRUE(gold1->completed);
    EXPECT_EQ(gold1->completionDate, kNowStamp);

    // Later advances leave it alone, date included, while the others go on.
    static_cast<FixedClock&>(GetClock()).now = DateTime::FromParts(2022, 1, 1, 0, 0, 0);
    // The clock now reads 2022, so a hook that stamped the record again would show up as a changed
    // date.
    AchievementEventSystem::CurrencyCollected(save, Currency::Gold, 5);
    EXPECT_EQ(gold1->progress, 10);
    EXPECT_EQ(gold1->completionDate, kNowStamp);
    // 2011 received both payments, 5 + 5, and is still short of its own goal. One completed record
    // does not stop the rest of its group.
    EXPECT_EQ(save->GetAchievement(2011)->progress, 10);
    EXPECT_FALSE(save->GetAchievement(2011)->completed);
}

// Progress has an upper stop at the goal but no lower stop at zero: 30 - 50 leaves -20.
TEST_F(AchievementTest, ANegativeAmountLowersProgressAndHugeAmountsSaturate) {
    auto save = Save();
    Activate({3001});
    auto band = save->GetAchievement(3001);
    AchievementEventSystem::ToxicityIncreased(save, 30);
    AchievementEventSystem::ToxicityIncreased(save, -50);
    EXPECT_EQ(band->progress, -20);
    EXPECT_FALSE(band->completed);

    // Progress near the top of the range (imported data) must not overflow.
    auto greed = save->GetAchievement(2012);
    // With the goal at INT_MAX, the saturated sum of INT_MAX - 10 and INT_MAX lands exactly on the
    // goal, so the record also completes.
    greed->maxProgress = INT_MAX;
    greed->progress = INT_MAX - 10;
    AchievementEventSystem::CurrencyCollected(save, Currency::Gold, INT_MAX);
    EXPECT_EQ(greed->progress, INT_MAX);
    EXPECT_TRUE(greed->completed);
    // The other end of the range: INT_MIN + 5 plus INT_MIN would wrap to a positive number if
    // added as plain int. It has to stay at INT_MIN. The record can still move because it never
    // completed.
    band->progress = INT_MIN + 5;
    AchievementEventSystem::ToxicityIncreased(save, INT_MIN);
    EXPECT_EQ(band->progress, INT_MIN);
}

TEST_F(AchievementTest, SeveralAdvancesOfOneIdInOneEventAddUpAndAreWrittenOnce) {
    auto save = Save();
    Activate({3005, 3011});
    const auto before = Progress();
    mem->writeCount = 0;
    // Reflected damage is cut to a whole number per round, before adding: 10.5 gives 10 and 20.99
    // gives 20, so 3005 moves by 30. Cutting the sum, 31.49, would give 31. The two reflects are
    // one win short of a streak, so 15 to 17 stay put.
    AchievementEventSystem::LevelEndingGeneral(
        save, {Round(R::Reflected, 10.5f), Round(R::Missed), Round(R::Reflected, 20.99f)},
        MakeEnemy(EnemyType::Standart, Enemy::DamageType::Fire));
    EXPECT_EQ(mem->writeCount, 1);
    EXPECT_EQ(Moved(before, Progress()), (Moves{{24, 2}, {25, 2}, {26, 2}, {3005, 30}, {3011, 1}}));
    // Compares the stored list with the one in memory, so the single write must come after the
    // last of the added advances.
    EXPECT_EQ(Moved(before, StoredProgress()), Moved(before, Progress()));
}

// ---- the round rules

TEST_F(AchievementTest, RoundLogsCountStreaksAsTheRulesSay) {
    // A streak is three rounds, after which counting starts again, so six wins give 2. Hit,
    // Blackjack and Reflected are wins and GotHit breaks them; Dodged, Missed and Draw neither add
    // nor break.
    struct Case {
        const char* name;
        std::vector<R> log;
        int winStreaks;   // advances of 15, 16, 17
        // Here Dodged and GotHit both add, Missed and Draw are passed over, and a Hit starts the
        // count again. Dodged Hit GotHit Dodged therefore reaches only 2 after the Hit and gives
        // 0.
        int lossStreaks;  // advances of 3009
    };
    const Case cases[] = {
        {"Hit Hit Dodged Hit", {R::Hit, R::Hit, R::Dodged, R::Hit}, 1, 0},
        {"Hit Hit GotHit Hit", {R::Hit, R::Hit, R::GotHit, R::Hit}, 0, 0},
        {"Reflected Blackjack Hit", {R::Reflected, R::Blackjack, R::Hit}, 1, 0},
        {"Hit Missed Draw Hit Hit", {R::Hit, R::Missed, R::Draw, R::Hit, R::Hit}, 1, 0},
        {"six wins", {R::Hit, R::Hit, R::Hit, R::Hit, R::Hit, R::Hit}, 2, 0},
        {"Dodged GotHit Dodged", {R::Dodged, R::GotHit, R::Dodged}, 0, 1},
        {"Dodged Missed GotHit Dodged", {R::Dodged, R::Missed, R::GotHit, R::Dodged}, 0, 1},
        {"Dodged Hit GotHit Dodged", {R::Dodged, R::Hit, R::GotHit, R::Dodged}, 0, 0},
        {"Draw Dodged Draw GotHit GotHit",
         {R::Draw, R::Dodged, R::Draw, R::GotHit, R::GotHit},
         0,
         1},
        {"empty", {}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto save = Save();
        // Needed in each case, after the reload: 3009 starts inactive and would stay at 0 whatever
        // the log holds.
        Activate({3009});
        std::vector<RoundInfo> log;
        for (R t : c.log) log.push_back(Round(t));
        const auto before = Progress();
        AchievementEventSystem::LevelEndingGeneral(
            save, log, MakeEnemy(EnemyType::Standart, Enemy::DamageType::Cold));
        // Kept non-const because operator[] adds a missing id with value 0, which is how an
        // achievement that did not move reads as 0 below.
        auto moved = Moved(before, Progress());
        EXPECT_EQ(moved[15], c.winStreaks);
        EXPECT_EQ(moved[17], c.winStreaks);
        EXPECT_EQ(moved[3009], c.lossStreaks);
    }
}

TEST_F(AchievementTest, RoundAmountsAreTruncatedAndACriticalBlowSpendsPatience) {
    auto save = Save();
    // 3005, 3006, 3010 and 3011 are inactive in the catalogue. Without this line their amounts
    // would be dropped and the maps below would lack them.
    Activate({3005, 3006, 3010, 3011});
    auto before = Progress();
    // Amounts lose their fraction: 12.9 reflected gives 3005 an advance of 12, and 4.0 resisted
    // gives 3006 an advance of 4. No round is a Blackjack, so 3011 gets its 1 for the level.
    AchievementEventSystem::LevelEndingGeneral(
        save, {Round(R::Reflected, 12.9f), Round(R::GotHit, 0, 0, 4.0f), Round(R::Dodged)},
        MakeEnemy(EnemyType::Standart, Enemy::DamageType::Cold));
    EXPECT_EQ(Moved(before, Progress()), (Moves{{24, 1},
                                                {25, 1},
                                                {26, 1},
                                                {3005, 12},
                                                {3006, 4},
                                                {21, 1},
                                                {22, 1},
                                                {23, 1},
                                                {3011, 1}}));

    // A new snapshot, so that the second level is measured alone. In it 30.7 becomes 30 for 3010,
    // and the missed round adds nothing.
    before = Progress();
    AchievementEventSystem::LevelEndingGeneral(
        save, {Round(R::Missed), Round(R::Blackjack, 30.7f)},
        MakeEnemy(EnemyType::Standart, Enemy::DamageType::Cold));
    // With a critical blow the patience achievement does not move.
    EXPECT_EQ(Moved(before, Progress()), (Moves{{3010, 30}, {18, 1}, {19, 1}, {20, 1}}));
}

TEST_F(AchievementTest, LifeStealRoundsCountOnlyWithLifeStealGear) {
    // Three wins in a row, so 15 advances with or without the gear. The second Hit did restore
    // life, 3, and so must not count towards 3008.
    const std::vector<RoundInfo> log = {Round(R::Hit, 10, 0), Round(R::Hit, 10, 3),
                                        Round(R::Blackjack, 20, 0)};
    const Enemy foe = MakeEnemy(EnemyType::Standart, Enemy::DamageType::Cold);
    for (bool gear : {false, true}) {
        SCOPED_TRACE(gear ? "wearing life steal" : "no life steal");
        mem->values.clear();
        AchievementSave::DeleteObj();
        CharacterEquipment::DeleteObj();
        // The ring goes in after the store is cleared, since the hook finds the equipment there.
        // Clearing afterwards would take the ring away again.
        if (gear) WearLifeSteal(5);
        auto save = Save();
        Activate({3007, 3008});
        const auto before = Progress();
        AchievementEventSystem::LevelEndingGeneral(save, log, foe);
        auto moved = Moved(before, Progress());
        // Full-health steals (lifeStolen 0): the first Hit and the Blackjack.
        EXPECT_EQ(moved[3008], gear ? 2 : 0);
        // Three wins in a row with life steal worn.
        EXPECT_EQ(moved[3007], gear ? 1 : 0);
        EXPECT_EQ(moved[15], 1);
    }
}

// ---- the other hooks

TEST_F(AchievementTest, ToxicityOfZeroWritesNothing) {
    auto save = Save();
    Activate({3001});
    // Zero is turned away before the save is written, unlike an unknown currency or enchantment,
    // which moves nothing but still writes the list.
    AchievementEventSystem::ToxicityIncreased(save, 0);
    EXPECT_FALSE(mem->HasKey(AchievementSave::kKey));
    EXPECT_EQ(mem->writeCount, 0);
    AchievementEventSystem::ToxicityIncreased(save, 7);
    EXPECT_EQ(mem->writeCount, 1);
    EXPECT_EQ(StoredProgress()[3001], 7);
}

TEST_F(AchievementTest, AcquiringALegendaryActivatesItsAchievementWithoutAdvancingIt) {
    auto save = Save();
    auto item = std::make_shared<Item>();
    item->name = "Flawless Mirror";
    item->tier = Item::TierType::Legendary;
    item->legendaryId = Item::LegendaryName::FlawlessMirror;
    auto before = Progress();
    // Two things happen in one call: the looter ids 1001 to 1003 and the legendary ids 1022 to
    // 1024 advance, and the item's own achievement, 3005, is only switched on. Its progress stays
    // 0 until a later event advances it.
    AchievementEventSystem::ItemAcquired(save, *item);
    EXPECT_EQ(Moved(before, Progress()),
              (Moves{{1001, 1}, {1002, 1}, {1003, 1}, {1022, 1}, {1023, 1}, {1024, 1}}));
    EXPECT_TRUE(save->GetAchievement(3005)->prerequisiteOk);
    EXPECT_EQ(save->GetAchievement(3005)->progress, 0);
    EXPECT_FALSE(save->GetAchievement(3004)->prerequisiteOk);
    // Stored active: a fresh read still has it.
    EXPECT_TRUE(AchievementSave::GetSave()->GetAchievement(3005)->prerequisiteOk);
    // 1022 (goal 1) completed by the first legendary.
    EXPECT_TRUE(AchievementSave::Instance()->GetAchievement(1022)->completed);

    // A regular item counts for the looter achievements only.
    auto regular = std::make_shared<Item>();
    regular->name = "Plain Band";
    // The stored read above put a new list in place, so `save` is stale from here on. The snapshot
    // and the call both use the current instance.
    before = Progress();
    AchievementEventSystem::ItemAcquired(AchievementSave::Instance(), *regular);
    EXPECT_EQ(Moved(before, Progress()), (Moves{{1001, 1}, {1002, 1}, {1003, 1}}));
}

TEST_F(AchievementTest, ALegendaryIdWithoutAnAchievementActivatesNothingAndIsLogged) {
    // Values just outside 1 to 12, plus extremes. Added to 3000, -999 would land on 2001, a floor
    // achievement, and INT_MAX would overflow, so the range has to be checked before any id is
    // worked out.
    for (int bad : {0, 13, -5, -999, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(bad);
        auto save = Save();
        auto item = std::make_shared<Item>();
        item->tier = Item::TierType::Legendary;
        item->legendaryId = static_cast<Item::LegendaryName>(bad);
        hellhand::test::ExpectError planted("legendary " + std::to_string(bad) +
                                            " has no achievement");
        const auto before = Progress();
        mem->writeCount = 0;
        AchievementEventSystem::ItemAcquired(save, *item);
        EXPECT_EQ(Moved(before, Progress()),
                  (Moves{{1001, 1}, {1002, 1}, {1003, 1}, {1022, 1}, {1023, 1}, {1024, 1}}));
        // The item still counts as acquired, so the advances are written even though no
        // achievement was switched on.
        EXPECT_EQ(mem->writeCount, 1);
        for (const auto& a : save->achievements) {
            if (a->category == AchievementCategories::Legendary) {
                EXPECT_FALSE(a->prerequisiteOk) << a->id;
            }
        }
        // Makes the next Save() start from the catalogue. Otherwise 1022, with its goal of 1,
        // would already be complete and missing from the next map.
        mem->values.clear();
    }
}

TEST_F(AchievementTest, PotionsEnchantingDispelsAndCurrenciesAdvanceTheirOwnAchievements) {
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<AchievementSave>&)> event;
        Moves expected;
    };
    using E = AchievementEventSystem;
    using T = AchievementEventSystem::ItemEnchantmentType;
    // The bonus flag matters for gold alone: bonus gold goes to 3012 instead of 2010 to 2012,
    // while soul with the flag moves its usual ids. Flask and potion have separate groups but
    // share 3004.
    const Case cases[] = {
        {"flask",
         [](auto& s) { E::PotionConsumed(s, true); },
         {{1004, 1}, {1005, 1}, {1006, 1}, {3004, 1}}},
        {"potion",
         [](auto& s) { E::PotionConsumed(s, false); },
         {{1007, 1}, {1008, 1}, {1009, 1}, {3004, 1}}},
        {"reroll",
         [](auto& s) { E::ItemEnchanted(s, T::StatReroll); },
         {{1019, 1}, {1020, 1}, {1021, 1}}},
        {"charm",
         [](auto& s) { E::ItemEnchanted(s, T::CharmUpgrade); },
         {{1016, 1}, {1017, 1}, {1018, 1}}},
        {"unlock",
         [](auto& s) { E::ItemEnchanted(s, T::LegendaryUnlock); },
         {{1025, 1}, {1026, 1}, {1027, 1}}},
        {"disenchant",
         [](auto& s) { E::ItemEnchanted(s, T::Disenchant); },
         {{1010, 1}, {1011, 1}, {1012, 1}}},
        {"unknown enchantment", [](auto& s) { E::ItemEnchanted(s, static_cast<T>(9)); }, {}},
        {"dispel", [](auto& s) { E::DispelConsumable(s); }, {{1013, 1}, {1014, 1}, {1015, 1}}},
        {"gold",
         [](auto& s) { E::CurrencyCollected(s, Currency::Gold, 40); },
         {{2010, 40}, {2011, 40}, {2012, 40}}},
        {"bonus gold",
         [](auto& s) { E::CurrencyCollected(s, Currency::Gold, 40, true); },
         {{3012, 40}}},
        {"soul, bonus flag",
         [](auto& s) { E::CurrencyCollected(s, Currency::Soul, 7, true); },
         {{2013, 7}, {2014, 7}, {2015, 7}}},
        {"shard",
         [](auto& s) { E::CurrencyCollected(s, Currency::Shard, 3); },
         {{2016, 3}, {2017, 3}, {2018, 3}}},
        {"unknown currency",
         [](auto& s) { E::CurrencyCollected(s, static_cast<Currency>(5), 3); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mem->values.clear();
        AchievementSave::DeleteObj();
        auto save = Save();
        // Both start inactive. With 3012 active in the plain gold case too, its absence there
        // shows that ordinary gold does not reach it.
        Activate({3004, 3012});
        const auto before = Progress();
        mem->writeCount = 0;
        c.event(save);
        EXPECT_EQ(Moved(before, Progress()), c.expected);
        // One write, also when nothing moved (then the unchanged list).
        EXPECT_EQ(mem->writeCount, 1);
        // The stored text must equal the list in memory exactly, so no change is left waiting for
        // a later event to save it.
        EXPECT_EQ(mem->GetString(AchievementSave::kKey), AchievementSave::InstanceText());
    }
}

TEST_F(AchievementTest, FloorClearedCompletesOnceAndIgnoresActivation) {
    auto save = Save();
    auto limbo = save->GetAchievement(2001);
    limbo->prerequisiteOk = false;  // the floor rule does not look at it
    AchievementEventSystem::FloorCleared(save, 1);
    EXPECT_EQ(mem->writeCount, 1);
    EXPECT_TRUE(limbo->completed);
    EXPECT_EQ(limbo->progress, 1);
    EXPECT_EQ(limbo->completionDate, kNowStamp);
    // This read replaces the instance, so `save` and `limbo` are stale afterwards. The next call
    // takes the current one, whose completed flag came from the store.
    EXPECT_TRUE(AchievementSave::GetSave()->GetAchievement(2001)->completed);

    AchievementEventSystem::FloorCleared(AchievementSave::Instance(), 1);
    EXPECT_EQ(mem->writeCount, 1);  // cleared before: no second write

    // 10 would be 2010, a gold achievement: only floors 1 to 9 have one.
    for (int bad : {0, 10, 12, -1999, INT_MAX, INT_MIN}) {
        // The floor number is an offset from 2000, so -1999 would reach id 1, a kill achievement,
        // and 12 would reach 2012. Both are refused by the range check, as are the extremes that
        // would overflow.
        hellhand::test::ExpectError planted("floor " + std::to_string(bad) +
                                            " has no floor-clear achievement");
        AchievementEventSystem::FloorCleared(AchievementSave::Instance(), bad);
    }
    EXPECT_EQ(mem->writeCount, 1);
}

TEST_F(AchievementTest, HooksWorkOnTheProcessWideInstanceWhateverSaveTheyAreGiven) {
    auto old = Save();
    // Storing the current text gives the next read something to parse, and that is what makes it
    // build a separate instance.
    mem->SetString(AchievementSave::kKey, AchievementSave::InstanceText());
    auto current = AchievementSave::GetSave();  // a new instance; `old` is stale now
    ASSERT_NE(old, current);
    // Neither argument is the current list, one being stale and the other null, yet both advances
    // arrive there: 1013 ends at 2 in memory and in the store. A caller may keep an old pointer
    // across a reload without losing progress.
    AchievementEventSystem::DispelConsumable(old);
    AchievementEventSystem::DispelConsumable(nullptr);
    EXPECT_EQ(current->GetAchievement(1013)->progress, 2);
    EXPECT_EQ(StoredProgress()[1013], 2);
}

}  // namespace
}  // namespace hh_test
