/*
 * Builds a dungeon key record on request from figures written into one switch. Each call allocates
 * its own record, fills in the texts, cost and reward growth of the type, lays out its levels
 * through Repeat, and last attaches a picture from a list that is loaded once and shared by later
 * calls. Fields a case doesn't set keep the defaults of DgKey, which is how a key comes to have no
 * price or no reward growth.
 */
#include "world/DgKeyData.h"

namespace hellhand {
namespace {

constexpr EnemyType S = EnemyType::Standart;
constexpr EnemyType M = EnemyType::MiniBoss;
constexpr EnemyType B = EnemyType::Boss;

// Appends the whole block the given number of times, so {S, M, S, M, S, B} with 2 gives 12 levels
// with a boss at levels 6 and 12. A count of 0 or less gives an empty list.
std::vector<EnemyType> Repeat(std::initializer_list<EnemyType> block, int times) {
    std::vector<EnemyType> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), block);
    return out;
}

}  // namespace

const std::vector<platform::Picture>& DgKeyData::Icons() {
    static const std::vector<platform::Picture> icons = platform::Resources::LoadAll("Keys");
    return icons;
}

std::shared_ptr<DgKey> DgKeyData::GetKey(DgKey::Type type) {
    // Unknown numbers are turned away before anything is built, so the switch below needs no
    // default.
    if (!DgKey::KnownType(type)) return nullptr;
    auto k = std::make_shared<DgKey>();
    k->type = type;
    switch (type) {
        case DgKey::Type::Trash:
            k->name = "Depths Entrance";
            k->dungeonName = "Depths Entrance";
            k->description =
                "An open entrance to gladiatorial grounds of hell. Lowest level of demons combat "
                "against each other here";
            k->enemyTypes = Repeat({S, S, S, S, S, S}, 1);
            break;
        case DgKey::Type::Short:
            k->name = "Key of Pain";
            k->dungeonName = "Dungeon of Pain";
            k->description = "A short dungeon with 6 levels, filled with terrors from every floor";
            k->goldCost = 500;
            k->enemyTypes = Repeat({S, M, S, M, S, B}, 1);
            break;
        case DgKey::Type::Normal:
            k->name = "Key of Sorrow";
            k->dungeonName = "Dungeon of Sorrow";
            k->description = "A medium dungeon with 12 levels, rewards increases after each boss";
            k->goldCost = 1000;
            k->rewardIncrement = 100;
            k->enemyTypes = Repeat({S, M, S, M, S, B}, 2);
            break;
        case DgKey::Type::Long:
            k->name = "Key of Agony";
            k->dungeonName = "Dungeon of Agony";
            k->description = "A long dungeon with 18 levels, rewards increases after each boss";
            k->goldCost = 2000;
            k->rewardIncrement = 100;
            k->enemyTypes = Repeat({S, M, S, M, S, B}, 3);
            break;
        case DgKey::Type::Boss:
            k->name = "Key of Titan";
            k->dungeonName = "Dungeon of Titan";
            k->description =
                "Fraught with difficult enemies, this dungeon contains only upper cadre of hell "
                "denizens";
            k->soulCost = 250;
            k->rewardIncrement = 50;
            // Nine levels, with a boss at 3, 6 and 9.
            k->enemyTypes = Repeat({M, M, B}, 3);
            break;
        case DgKey::Type::Endless:
            k->name = "Key of Vorlan";
            k->dungeonName = "Vorlan of Despair";
            k->description =
                "An endless pit of despair, filled with untold horrors. Rewards increases after "
                "each boss";
            k->goldCost = 5000;
            k->rewardIncrement = 100;
            // One block; the run appends a freshly generated one after every win.
            k->enemyTypes = Repeat({S, M, S, M, S, B}, 1);
            break;
    }
    const auto& icons = Icons();
    // The numeric type is the position in the picture list, so renumbering the enum or reordering
    // the pictures would mismatch them. With fewer pictures than types the key is still returned,
    // without an icon.
    const auto index = static_cast<size_t>(type);
    if (index < icons.size()) k->iconObj = icons[index];
    return k;
}

}  // namespace hellhand
