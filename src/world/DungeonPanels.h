#pragma once
// What the dungeon screen's two right-hand panels show, worked out without
// the screen: the enemy groups of a key's dungeon, the reward multiplier
// line, and the state of each marker of a run's enemy map.
#include <string>

#include "world/DgKey.h"

namespace hellhand {

struct EnemyGroups {
    int normal = 0, elite = 0, boss = 0;
    bool unknown = false;  // the endless dungeon: every count reads "???"
    bool operator==(const EnemyGroups&) const = default;
};

class DungeonPanels {
  public:
    static constexpr const char* kUnknownCount = "???";

    // How many ordinary, elite and boss levels the key's dungeon has.
    static EnemyGroups GroupsOf(const DgKey& key);

    // "Current Reward Multiplier is <color=#ffff00ff>x1.50</color>" for 150.
    static std::string RewardMultiplierText(int currentRewardPercent);

    // A marker of the enemy map: levels below the current one are crossed
    // out, the current one is highlighted.
    enum class Marker { Crossed, Highlighted, Ahead };
    // `position` counts from 0 (level position + 1).
    static Marker MarkerAt(long long position, int currentLevelId);
};

}  // namespace hellhand
