#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "harness/ExpectError.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "world/DgKeyData.h"
#include "world/DungeonGenerator.h"
#include "world/EnemyData.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {
using List = DungeonGenerator::EnemyList;

class DungeonGeneration : public ::testing::Test {
  protected:
    void SetUp() override { Rng().ClearScript(); }
    void TearDown() override {
        Rng().ClearScript();
        Log::StopCapture();
    }

    // Every enemy a balancing pull can return: scripted picks 0, 1, 2 ... reach
    // each candidate (a pick past the end is clamped to the last one).
    static std::set<std::shared_ptr<Enemy>> Reachable(const List& pool, float weight, int avg,
                                                      int precision) {
        std::set<std::shared_ptr<Enemy>> out;
        for (int pick = 0; pick < static_cast<int>(pool.size()) + 1; ++pick) {
            Rng().ScriptInts({pick});
            out.insert(DungeonGenerator::PullBalancingEnemy(pool, weight, avg, precision));
        }
        return out;
    }
    static std::multiset<int> Weights(const std::set<std::shared_ptr<Enemy>>& s) {
        std::multiset<int> w;
        for (const auto& e : s) w.insert(static_cast<int>(e->weight));
        return w;
    }
    static bool InPool(const List& pool, const std::shared_ptr<Enemy>& e) {
        return std::find(pool.begin(), pool.end(), e) != pool.end();
    }
};
}  // namespace

TEST_F(DungeonGeneration, PoolsHoldOnlyDungeonEntriesInCatalogueOrder) {
    auto s = DungeonGenerator::BuildPool(EnemyType::Standart);
    auto m = DungeonGenerator::BuildPool(EnemyType::MiniBoss);
    auto b = DungeonGenerator::BuildPool(EnemyType::Boss);
    EXPECT_EQ(s.size(), 43u);
    EXPECT_EQ(m.size(), 19u);
    EXPECT_EQ(b.size(), 8u);
    EXPECT_EQ(m[16]->name, "Mirror Nhuk'vyr");  // elite 17
    EXPECT_EQ(m[17]->damage, 115);              // elite 20 follows: 18 and 19 are left out
    EXPECT_EQ(b.back()->name, "Nhuk'vyr");
}

TEST_F(DungeonGeneration, BalancingWindows) {
    auto s = DungeonGenerator::BuildPool(EnemyType::Standart);
    auto m = DungeonGenerator::BuildPool(EnemyType::MiniBoss);
    auto b = DungeonGenerator::BuildPool(EnemyType::Boss);
    struct Case {
        const char* what;
        const List* pool;
        float weight;
        std::multiset<int> weights;
    };
    const Case cases[] = {
        // After 50 the target is 50 and the window 36 to 64.
        {"elite after 50", &m, 50, {39, 41, 45, 45, 48, 48, 48, 51, 57, 64}},
        // Bounds are strict: Hreidar (65) lies on the excluded edge...
        {"boss after 50", &b, 50, {44, 52, 55}},
        // ... and comes in when the target moves up by one.
        {"boss after 49", &b, 49, {44, 52, 55, 65}},
        // After 83, 3 to 31.
        {"ordinary after 83", &s, 83, {31, 22, 28, 27}},
        // After the lightest boss only the heaviest one is left.
        {"boss after 4", &b, 4, {90}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto got = Reachable(*c.pool, c.weight, 50, 15);
        EXPECT_EQ(Weights(got), c.weights);
        for (const auto& e : got)
            EXPECT_TRUE(InPool(*c.pool, e)) << "a balancing pick is the pool's own record";
    }

    // Ordinary enemies after 50: every one of weight 36 to 64 and nothing else.
    auto got = Weights(Reachable(s, 50, 50, 15));
    EXPECT_EQ(*got.begin(), 36);
    EXPECT_EQ(*got.rbegin(), 53);
    EXPECT_EQ(static_cast<long>(got.size()), std::count_if(s.begin(), s.end(), [](const auto& e) {
                  return e->weight >= 36 && e->weight <= 64;
              }));
}

TEST_F(DungeonGeneration, CandidatesAreChosenUniformlyInPoolOrder) {
    auto s = DungeonGenerator::BuildPool(EnemyType::Standart);
    // After 83 the candidates in pool order are ordinary enemies 1, 3, 5 and 9.
    const int expectedIds[] = {1, 3, 5, 9};
    for (int pick = 0; pick < 4; ++pick) {
        Rng().ScriptInts({pick});
        const int drawsBefore = Rng().intDraws;
        auto e = DungeonGenerator::PullBalancingEnemy(s, 83, 50, 15);
        EXPECT_EQ(Rng().intDraws - drawsBefore, 1);
        EXPECT_EQ(e, s[static_cast<size_t>(expectedIds[pick] - 1)]);
    }
}

TEST_F(DungeonGeneration, EveryPoolWeightLeavesACandidateWithTheGameArguments) {
    Log::StartCapture();
    for (auto type : {EnemyType::Standart, EnemyType::MiniBoss, EnemyType::Boss}) {
        auto pool = DungeonGenerator::BuildPool(type);
        for (const auto& e : pool) {
            auto pick = DungeonGenerator::PullBalancingEnemy(pool, e->weight, 50, 15);
            ASSERT_TRUE(pick);
            EXPECT_LT(
                std::abs(static_cast<int>(pick->weight) - (100 - static_cast<int>(e->weight))), 15)
                << e->name;
        }
    }
    EXPECT_FALSE(Log::CapturedContains("PullBalancingEnemy", true));
}

TEST_F(DungeonGeneration, BossPoolPullsLogTheirInputsAndCandidates) {
    auto b = DungeonGenerator::BuildPool(EnemyType::Boss);
    auto s = DungeonGenerator::BuildPool(EnemyType::Standart);
    Log::StartCapture();
    DungeonGenerator::PullBalancingEnemy(b, 4, 50, 15);
    EXPECT_TRUE(
        Log::CapturedContains("PullBalancingEnemy boss pool: weight 4, averageWeight 50, precision "
                              "15, target 96; candidates: Nhuk'vyr (90)"));
    Log::StopCapture();
    Log::StartCapture();
    DungeonGenerator::PullBalancingEnemy(s, 50, 50, 15);
    EXPECT_FALSE(Log::CapturedContains("PullBalancingEnemy"));  // only the boss pool is traced
}

TEST_F(DungeonGeneration, NoCandidateTakesTheNearestAndLogsAnError) {
    auto s = DungeonGenerator::BuildPool(EnemyType::Standart);
    hellhand::test::ExpectError far("no enemy of the pool weighs within 15 of 350");
    hellhand::test::ExpectError narrow("no enemy of the pool weighs within 0 of 50");
    hellhand::test::ExpectError empty("the pool is empty");
    // Target 350: far above every ordinary enemy; the heaviest (83) is nearest.
    auto e = DungeonGenerator::PullBalancingEnemy(s, 50, 200, 15);
    ASSERT_TRUE(e);
    EXPECT_EQ(e, s[42]);
    // A window of width zero: the first of the nearest (weight 50, Succubus 17).
    e = DungeonGenerator::PullBalancingEnemy(s, 50, 50, 0);
    EXPECT_EQ(e, s[16]);
    // An empty pool gives nothing rather than reading past it.
    EXPECT_FALSE(DungeonGenerator::PullBalancingEnemy({}, 50, 50, 15));
}

TEST_F(DungeonGeneration, TrashRunAlternatesRandomAndBalancingEnemies) {
    auto key = DgKeyData::GetKey(DgKey::Type::Trash);
    // Random 43 (83), then pick 1 of the window 3..31 (ordinary 1, 3, 5, 9);
    // random 2 (39), then pick 0 of 47..75 (first is 15, weight 53);
    // random 41 (82), then pick 3 of 4..32 (ordinary 1, 3, 5, 9 again).
    Rng().ScriptInts({43, 1, 2, 0, 41, 3});
    auto run = DungeonGenerator::GenerateEnemies(*key, 50, 15);
    ASSERT_EQ(run.size(), 6u);
    EXPECT_EQ(Rng().ScriptedIntsLeft(), 0u);
    for (const auto& e : run) {
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, EnemyType::Standart);
    }
    EXPECT_EQ(*run[0], *EnemyData::GetEnemy(43, EnemyType::Standart));
    EXPECT_EQ(*run[1], *EnemyData::GetEnemy(3, EnemyType::Standart));  // 22 balances 83
    EXPECT_EQ(*run[2], *EnemyData::GetEnemy(2, EnemyType::Standart));
    EXPECT_EQ(*run[3], *EnemyData::GetEnemy(15, EnemyType::Standart));
    EXPECT_EQ(*run[4], *EnemyData::GetEnemy(41, EnemyType::Standart));
    EXPECT_EQ(*run[5], *EnemyData::GetEnemy(9, EnemyType::Standart));
    // Each even level balances the level just before it.
    for (int i : {1, 3, 5})
        EXPECT_LT(std::abs(static_cast<int>(run[i]->weight) -
                           (100 - static_cast<int>(run[i - 1]->weight))),
                  15);
}

TEST_F(DungeonGeneration, BossKeyRunDrawsAndBalancesTypeByType) {
    auto key = DgKeyData::GetKey(DgKey::Type::Boss);  // M M B, three times
    Rng().ScriptInts({
        18, 16,  // level 1, random elite: 18 is story-only and drawn again; 16 (74)
        2,       // level 2 balances 74: window 12..40 -> elites 1, 2, 3, 4, 5, 6 in order; pick 2 =
                 // elite 3
        9, 1,    // level 3, random boss: Lucifer is drawn again; King Minos (4)
        21,      // level 4, random elite: 21 (100)
        0,       // level 5 balances 100: window -14..14 -> elite 1 (13) only
        0,       // level 6 balances King Minos: only Nhuk'vyr (90)
        19, 7,   // level 7, random elite: 19 drawn again; 7 (48)
        0,       // level 8 balances 48: first candidate of 38..66
        8,       // level 9, random boss: 8 (90)
    });
    const int drawsBefore = Rng().intDraws;
    auto run = DungeonGenerator::GenerateEnemies(*key, 50, 15);
    EXPECT_EQ(Rng().ScriptedIntsLeft(), 0u);
    EXPECT_EQ(Rng().intDraws - drawsBefore, 12);
    ASSERT_EQ(run.size(), 9u);
    const char* names[] = {"Mirror Nhuk'vyr", "Incubus Lord",    "King Minos",
                           "Symbol of Greed", "Satyr Commander", "Nhuk'vyr",
                           "Fire Dragon",     "Incubus Lord",    "Nhuk'vyr"};
    const float weights[] = {74, 23, 4, 100, 13, 90, 48, 39, 90};
    for (size_t i = 0; i < run.size(); ++i) {
        ASSERT_TRUE(run[i]);
        EXPECT_EQ(run[i]->name, names[i]) << "level " << i + 1;
        EXPECT_EQ(run[i]->weight, weights[i]) << "level " << i + 1;
        EXPECT_EQ(run[i]->type, key->enemyTypes[i]);
    }
}

TEST_F(DungeonGeneration, StoryOnlyEnemiesNeverAppearInARun) {
    Rng().Seed(7);
    for (int n = 0; n < 300; ++n) {
        for (auto t : {DgKey::Type::Boss, DgKey::Type::Long}) {
            auto run = DungeonGenerator::GenerateEnemies(*DgKeyData::GetKey(t), 50, 15);
            for (const auto& e : run) {
                ASSERT_TRUE(e);
                EXPECT_NE(e->name, "Lucifer");
                EXPECT_NE(e->weight, 164.0f) << e->name;
            }
        }
    }
}

TEST_F(DungeonGeneration, HandMadeKeyWithAnUnknownTypeLeavesThatLevelEmpty) {
    DgKey key;
    key.enemyTypes = {EnemyType::Standart, static_cast<EnemyType>(5), EnemyType::Standart};
    hellhand::test::ExpectError planted("level 2 asks for enemy type 5");
    auto run = DungeonGenerator::GenerateEnemies(key, 50, 15);
    ASSERT_EQ(run.size(), 3u);
    EXPECT_TRUE(run[0]);
    EXPECT_FALSE(run[1]);
    ASSERT_TRUE(run[2]);
    // The unknown level counts for no type: level 3 is the second ordinary enemy and balances
    // level 1.
    EXPECT_LT(std::abs(static_cast<int>(run[2]->weight) - (100 - static_cast<int>(run[0]->weight))),
              15);
}
