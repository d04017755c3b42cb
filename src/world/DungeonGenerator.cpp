/*
 * Fills the levels of a dungeon key with enemies, pairing those of one type around a wanted
 * average weight. GenerateEnemies builds one pool per type, then walks the levels in order: the
 * first, third and fifth enemy of a type are drawn at random, and the one after each is chosen by
 * PullBalancingEnemy to offset the weight just drawn. The result has one slot per level, and a
 * slot stays null when its type has no enemies.
 */
#include "world/DungeonGenerator.h"

#include <array>
#include <cstdlib>
#include <string>

#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "world/EnemyData.h"

namespace hellhand {
namespace {

using platform::General;
using platform::Log;
using platform::TruncToInt;

// Pools are filled in this order but looked up by the enum's number through TypeIndex, so the
// order has to match the numeric values.
constexpr std::array<EnemyType, 3> kTypes = {EnemyType::Standart, EnemyType::MiniBoss,
                                             EnemyType::Boss};

int TypeIndex(EnemyType t) {
    const int i = static_cast<int>(t);
    return i >= 0 && i < static_cast<int>(kTypes.size()) ? i : -1;
}

std::string Describe(const Enemy& e) {
    return e.name + " (" + General(e.weight) + ")";
}

bool IsBossPool(const DungeonGenerator::EnemyList& pool) {
    return !pool.empty() && pool.front() && pool.front()->type == EnemyType::Boss;
}

}  // namespace

DungeonGenerator::EnemyList DungeonGenerator::BuildPool(EnemyType type) {
    EnemyList pool;
    const int count = EnemyData::CountOf(type);
    pool.reserve(static_cast<size_t>(count > 0 ? count : 0));
    // Ids start at 1. Those for which GetEnemy gives nothing are left out, so a pool can be
    // smaller than CountOf says.
    for (int id = 1; id <= count; ++id)
        if (auto e = EnemyData::GetEnemy(id, type, false)) pool.push_back(std::move(e));
    return pool;
}

DungeonGenerator::EnemyList DungeonGenerator::GenerateEnemies(const DgKey& value, int averageWeight,
                                                              int weightPrecision) {
    EnemyList slots(value.enemyTypes.size());
    std::array<EnemyList, 3> pools;
    for (size_t i = 0; i < kTypes.size(); ++i) pools[i] = BuildPool(kTypes[i]);
    // Counts the enemies placed so far per type; even means draw at random, odd means balance. For
    // the six levels of the Short key, levels 1, 2, 5 and 6 are random, level 3 balances level 1
    // and level 4 balances level 2.
    std::array<int, 3> counters{};

    for (size_t i = 0; i < slots.size(); ++i) {
        const EnemyType t = value.enemyTypes[i];
        const int ti = TypeIndex(t);
        if (ti < 0 || pools[static_cast<size_t>(ti)].empty()) {
            // Only a hand-made key can get here; the level stays empty.
            Log::Error("GenerateEnemies: level " + std::to_string(i + 1) + " asks for enemy type " +
                       std::to_string(static_cast<int>(t)) + ", which has no enemies; left empty");
            continue;
        }
        const auto& pool = pools[static_cast<size_t>(ti)];
        if (counters[static_cast<size_t>(ti)] % 2 == 0) {
            // Random: story-only ids give nothing and are drawn again. The pool
            // is not empty, so some id of the range exists.
            const int count = EnemyData::CountOf(t);
            std::shared_ptr<Enemy> e;
            while (!e) e = EnemyData::GetEnemy(platform::Rng().Range(1, count + 1), t, false);
            slots[i] = std::move(e);
        } else {
            float previous = 0.0f;
            // Walks back to the nearest earlier level of the same type. An odd counter means one
            // was placed, so a partner is found. The decrement inside the condition lets the
            // unsigned index stop after 0 without wrapping into the body.
            for (size_t j = i; j-- > 0;)
                if (slots[j] && slots[j]->type == t) {
                    previous = slots[j]->weight;
                    break;
                }
            slots[i] = PullBalancingEnemy(pool, previous, averageWeight, weightPrecision);
        }
        ++counters[static_cast<size_t>(ti)];
    }
    return slots;
}

std::shared_ptr<Enemy> DungeonGenerator::PullBalancingEnemy(const EnemyList& enemyPool,
                                                            float weight, int averageWeight,
                                                            int precision) {
    // The weight that brings the pair to the average: average 10 and a first weight of 7 give 13.
    const int target =
        TruncToInt(static_cast<double>(2.0f * static_cast<float>(averageWeight) - weight));
    // Wide enough that extreme arguments cannot overflow the window bounds.
    const long long low = static_cast<long long>(target) - precision;
    const long long high = static_cast<long long>(target) + precision;

    std::vector<size_t> candidates;
    for (size_t i = 0; i < enemyPool.size(); ++i) {
        if (!enemyPool[i]) continue;
        const long long w = TruncToInt(static_cast<double>(enemyPool[i]->weight));
        // Both bounds are excluded: target 13 with precision 3 accepts whole weights 11 to 15.
        // Weights are truncated first, so 15.9 counts as 15. A precision of 0 accepts nothing and
        // leads to the nearest-member search.
        if (low < w && w < high) candidates.push_back(i);
    }

    if (IsBossPool(enemyPool)) {
        std::string line = "PullBalancingEnemy boss pool: weight " + General(weight) +
                           ", averageWeight " + std::to_string(averageWeight) + ", precision " +
                           std::to_string(precision) + ", target " + std::to_string(target) +
                           "; candidates:";
        for (size_t i : candidates) {
            line += ' ';
            line += Describe(*enemyPool[i]);
        }
        if (candidates.empty()) line += " none";
        Log::Info(line);
    }

    if (!candidates.empty()) {
        // The upper bound of Range is exclusive, as in the draw by id above, so the last candidate
        // can be picked too.
        const int pick = platform::Rng().Range(0, static_cast<int>(candidates.size()));
        return enemyPool[candidates[static_cast<size_t>(pick)]];
    }

    // No member in the window: the nearest to the target (first of equals).
    std::shared_ptr<Enemy> nearest;
    long long best = 0;
    for (const auto& p : enemyPool) {
        if (!p) continue;
        const long long d =
            std::llabs(static_cast<long long>(TruncToInt(static_cast<double>(p->weight))) - target);
        if (!nearest || d < best) {
            nearest = p;
            best = d;
        }
    }
    Log::Error(
        "PullBalancingEnemy: no enemy of the pool weighs within " + std::to_string(precision) +
        " of " + std::to_string(target) + " (weight " + General(weight) + ", averageWeight " +
        std::to_string(averageWeight) + "); " +
        (nearest ? "taking the nearest, " + Describe(*nearest) : std::string("the pool is empty")));
    // Null only when the pool holds no enemy at all.
    return nearest;
}

}  // namespace hellhand
