#pragma once
// One opponent of a duel. Records come from the enemy catalogue
// (world/EnemyData.h) and are held by shared_ptr: a floor, a dungeon run or a
// duel owns its enemies, and a balancing pick is the pool's own record. The
// record sits with the saves because a dungeon run stores its enemies and the
// achievements read the enemy a duel was won against.
#include <optional>
#include <string>
#include <string_view>

#include "platform/art/Resources.h"

namespace hellhand {

enum class EnemyType { Standart = 0, MiniBoss = 1, Boss = 2 };

struct Enemy {
    // Element of the enemy's attacks; the player's resistance of the same
    // element weakens them. Also the index of the enemy's picture.
    enum class DamageType { Cold = 0, Fire = 1, Lightning = 2, Poison = 3, Physical = 4 };

    std::string name;
    int gold = 0;
    int soul = 0;
    int damage = 0;
    int hp = 0;
    int itemDropChance = 0;
    float weight = 0.0f;  // whole number, from EnemyData::CalculateEnemyWeight
    EnemyType type = EnemyType::Standart;
    DamageType damageType = DamageType::Cold;
    // Resource name of the enemy's visual template ("Enemies/Imp",
    // "Enemies/Boss1", ...): a name, not a loaded object, so a stored run
    // finds its template again after a restart. Empty when unknown.
    std::string charPrefab;

    template <class V>
    void Reflect(V& v) {
        v("name", name);
        v("gold", gold);
        v("soul", soul);
        v("damage", damage);
        v("hp", hp);
        v("itemDropChance", itemDropChance);
        v("weight", weight);
        v("type", type);
        v("damageType", damageType);
        v("charPrefab", charPrefab);
    }
    bool operator==(const Enemy&) const = default;

    // What the duel shows: picture `damageType` of the template's picture set;
    // nothing when the template is unknown or the element is out of range.
    std::optional<platform::Picture> Portrait() const;

    // Whether `name` names an enemy template the game has: a stored run whose
    // enemy names anything else loads with an empty charPrefab.
    static bool IsKnownTemplate(std::string_view name);
};

}  // namespace hellhand
