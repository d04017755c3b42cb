#pragma once
// Drawing and balancing the enemies of a dungeon run. Within each enemy type
// the 1st, 3rd, 5th ... enemy is random and the next one balances it, so that
// each pair averages out near `averageWeight`. The dungeon save uses these;
// they are public so the balancing can be checked and measured on its own.
#include <memory>
#include <vector>

#include "save/Enemy.h"
#include "world/DgKey.h"

namespace hellhand {

class DungeonGenerator {
  public:
    using EnemyList = std::vector<std::shared_ptr<Enemy>>;

    // One enemy per entry of the key's enemyTypes. Rebuilds the three pools
    // from the catalogue on every call (dungeon entries only).
    static EnemyList GenerateEnemies(const DgKey& value, int averageWeight, int weightPrecision);

    // A pool member whose truncated weight lies strictly within `precision` of
    // 2 * averageWeight - weight, chosen uniformly; the pool's own record.
    // When none does (arguments the game never passes) the member nearest to
    // that target, with an error line; nothing only for an empty pool.
    static std::shared_ptr<Enemy> PullBalancingEnemy(const EnemyList& enemyPool, float weight,
                                                     int averageWeight, int precision);

    // The dungeon pool of one type, in catalogue order.
    static EnemyList BuildPool(EnemyType type);
};

}  // namespace hellhand
