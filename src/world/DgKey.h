#pragma once
// A dungeon key: which dungeon it opens, what it costs, how rewards grow and
// the enemy type of each level. Records come from DgKeyData::GetKey.
#include <optional>
#include <string>
#include <vector>

#include "platform/art/Resources.h"
#include "save/Enemy.h"

namespace hellhand {

struct DgKey {
    enum class Type { Trash = 0, Short = 1, Normal = 2, Long = 3, Boss = 4, Endless = 5 };
    static constexpr int kTypeCount = 6;

    std::string name;
    std::string dungeonName;
    std::string description;
    Type type = Type::Trash;
    int goldCost = 0;                          // 0 when not sold for gold
    int soulCost = 0;                          // 0 when not sold for soul
    int rewardIncrement = 0;                   // percentage points added after each won boss level
    std::optional<platform::Picture> iconObj;  // picture `type` of "Keys"
    std::vector<EnemyType> enemyTypes;         // level 1 first; its length is the level count

    // True for the six keys; stored runs may name anything.
    static bool KnownType(Type type) {
        return static_cast<int>(type) >= 0 && static_cast<int>(type) < kTypeCount;
    }
};

}  // namespace hellhand
