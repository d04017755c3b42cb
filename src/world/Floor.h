#pragma once
// One campaign floor: a circle of hell with nine fixed levels, the boss last.
#include <memory>
#include <string>
#include <vector>

#include "save/Enemy.h"

namespace hellhand {

struct Floor {
    std::string name;         // on the map button and in result titles
    std::string description;  // lore of the circle, in the information panel
    int number = 0;           // 1 to 9
    float goldModifier = 0;   // 1.5 everywhere; nothing reads them
    float soulModifier = 0;
    // Levels 1 to 9 in order: level n fights enemies[n - 1]. Empty for an unknown floor.
    std::vector<std::shared_ptr<Enemy>> enemies;
    int entryFeeGold = 0;
    int entryFeeSoul = 0;  // never charged
};

}  // namespace hellhand
