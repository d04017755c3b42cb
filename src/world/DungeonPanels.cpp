/*
 * Turns a dungeon key, a reward percent and a run's level into the values a screen draws, with no
 * state kept between calls.
 */
#include "world/DungeonPanels.h"

#include "platform/services/Format.h"

namespace hellhand {

EnemyGroups DungeonPanels::GroupsOf(const DgKey& key) {
    EnemyGroups g;
    // The endless key returns before the count, so its three counts stay 0 and only `unknown`
    // marks it.
    if (key.type == DgKey::Type::Endless) {
        g.unknown = true;
        return g;
    }
    for (EnemyType t : key.enemyTypes) {
        switch (t) {
            case EnemyType::Standart:
                ++g.normal;
                break;
            case EnemyType::MiniBoss:
                ++g.elite;
                break;
            case EnemyType::Boss:
                ++g.boss;
                break;
        }
    }
    return g;
}

std::string DungeonPanels::RewardMultiplierText(int currentRewardPercent) {
    // The division is done in double; as int, 150 / 100 would lose the half.
    return "Current Reward Multiplier is <color=#ffff00ff>x" +
           platform::N2(static_cast<double>(currentRewardPercent) / 100.0) + "</color>";
}

DungeonPanels::Marker DungeonPanels::MarkerAt(long long position, int currentLevelId) {
    // Position 2 is level 3: crossed at current level 4, highlighted at 3, ahead at 2.
    const long long level = position + 1;
    if (level < currentLevelId) return Marker::Crossed;
    if (level == currentLevelId) return Marker::Highlighted;
    return Marker::Ahead;
}

}  // namespace hellhand
