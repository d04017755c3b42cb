#pragma once
// The enemy catalogue: a fixed table in code. Every call builds a new record
// that the caller owns; nothing is cached.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/Enemy.h"

namespace hellhand {

class EnemyData {
  public:
    // Highest valid number per type; they bound the dungeon's random draws.
    static constexpr int standartEnemyCount = 43;
    static constexpr int minibossEnemyCount = 21;
    static constexpr int bossEnemyCount = 9;

    // A new record for (type, enemyId), ids from 1; nothing for a pair outside
    // the table. With storySpec false the campaign-only entries (elites 18 and
    // 19, boss 9) give nothing too.
    static std::shared_ptr<Enemy> GetEnemy(int enemyId, EnemyType type, bool storySpec = true);

    // Difficulty from damage and health with the constants of the enemy's
    // type; 1 for a type outside the enumeration.
    static int CalculateEnemyWeight(const Enemy& enemy);

    // The count of a type (0 for a type outside the enumeration).
    static int CountOf(EnemyType type);
};

}  // namespace hellhand
