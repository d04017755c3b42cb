/*
 * Holds three constant tables of enemies, one per type, and builds records from them. GetEnemy has
 * FindRow turn a type and a number from 1 into a row, copies the row into a new Enemy and only
 * then asks CalculateEnemyWeight for the difficulty, which reads the type, damage and health just
 * copied. A row's position is its number, so the order within a table is part of the data: the
 * campaign floors name their enemies by it.
 */
#include "world/EnemyData.h"

#include <array>

#include "platform/art/Resources.h"
#include "platform/services/Format.h"

namespace hellhand {
namespace {

using DT = Enemy::DamageType;

// One table entry. The rows below fill it by position, and the five integers in the middle share a
// type, so swapping two of them still compiles and yields a wrong enemy.
struct Row {
    const char* name;
    int gold, soul, damage, hp, itemDropChance;
    DT damageType;
    const char* charPrefab;  // template resource name; entries of one kind share it
    // True for entries that GetEnemy withholds when its caller passes storySpec false; the number
    // stays taken, so later entries keep theirs.
    bool storyOnly;
};

constexpr const char* kImp = "Enemies/Imp";
constexpr const char* kSatyr = "Enemies/Satyr";
constexpr const char* kSuccubus = "Enemies/Succubus";
constexpr const char* kOrc = "Enemies/Orc";
constexpr const char* kDrake = "Enemies/Drake";
constexpr const char* kGolem = "Enemies/Golem";
constexpr const char* kWorm = "Enemies/Worm";
constexpr const char* kRaider = "Enemies/Raider";
constexpr const char* kDeceiver = "Enemies/Deceiver";
constexpr const char* kArchdemon = "Enemies/Archdemon";
constexpr const char* kDragon = "Enemies/Dragon";
constexpr const char* kLord = "Enemies/Lord";

// New entries belong at the end, together with a higher count in the header: an insertion would
// renumber all rows after it and change which enemies the floors fight. A row too many fails to
// compile, but a row too few leaves a zeroed entry whose null name GetEnemy would copy into a
// string.
constexpr std::array<Row, EnemyData::standartEnemyCount> kStandart = {{
    {"Flame Imp", 150, 0, 50, 500, 1, DT::Fire, kImp, false},
    {"Poison Imp", 150, 0, 75, 300, 1, DT::Poison, kImp, false},
    {"Black Imp", 150, 0, 25, 700, 1, DT::Physical, kImp, false},
    {"Lightning Imp", 150, 0, 65, 400, 1, DT::Lightning, kImp, false},
    {"Frozen Imp", 150, 0, 40, 600, 1, DT::Cold, kImp, false},
    {"Spear Satyr", 160, 0, 40, 750, 1, DT::Physical, kSatyr, false},
    {"Freeze Shaman Satyr", 160, 0, 75, 400, 1, DT::Cold, kSatyr, false},
    {"Fire Shaman Satyr", 160, 0, 75, 400, 1, DT::Fire, kSatyr, false},
    {"Black Imp", 150, 0, 45, 515, 1, DT::Physical, kImp, false},
    {"Black Imp", 155, 0, 55, 550, 1, DT::Physical, kImp, false},
    {"Black Imp", 155, 0, 65, 425, 1, DT::Fire, kImp, false},
    {"Black Imp", 155, 0, 65, 425, 1, DT::Cold, kImp, false},
    {"Black Imp", 155, 0, 65, 425, 1, DT::Lightning, kImp, false},
    {"Black Imp", 155, 0, 60, 450, 1, DT::Poison, kImp, false},
    {"Succubus", 170, 0, 80, 475, 1, DT::Poison, kSuccubus, false},
    {"Succubus", 170, 0, 65, 550, 1, DT::Fire, kSuccubus, false},
    {"Succubus", 170, 0, 75, 485, 1, DT::Cold, kSuccubus, false},
    {"Orc Footman", 180, 0, 35, 800, 1, DT::Physical, kOrc, false},
    {"Orc Footman", 180, 0, 45, 700, 1, DT::Physical, kOrc, false},
    {"Orc Footman", 180, 0, 45, 700, 1, DT::Physical, kOrc, false},
    {"Drake", 190, 0, 45, 725, 1, DT::Poison, kDrake, false},
    {"Fire Drake", 190, 0, 55, 625, 1, DT::Fire, kDrake, false},
    {"Drake", 190, 0, 55, 625, 1, DT::Cold, kDrake, false},
    {"Drake", 190, 0, 55, 625, 1, DT::Lightning, kDrake, false},
    {"Fire Drake", 190, 0, 65, 600, 1, DT::Fire, kDrake, false},
    {"Drake", 190, 0, 65, 600, 1, DT::Cold, kDrake, false},
    {"Drake", 190, 0, 65, 600, 1, DT::Lightning, kDrake, false},
    {"Lesser Fire Golem", 200, 0, 40, 825, 1, DT::Fire, kGolem, false},
    {"Lesser Frost Golem", 200, 0, 40, 825, 1, DT::Cold, kGolem, false},
    {"Lesser Thunder Golem", 200, 0, 40, 825, 1, DT::Lightning, kGolem, false},
    {"Lesser Golem", 200, 0, 40, 825, 1, DT::Physical, kGolem, false},
    {"Blood Worm", 210, 0, 60, 600, 1, DT::Physical, kWorm, false},
    {"Blood Worm", 210, 0, 60, 575, 1, DT::Poison, kWorm, false},
    {"Blood Worm", 210, 0, 60, 575, 1, DT::Physical, kWorm, false},
    {"Raider", 220, 0, 65, 600, 1, DT::Physical, kRaider, false},
    {"Raider", 220, 0, 65, 600, 1, DT::Lightning, kRaider, false},
    {"Raider", 220, 0, 65, 600, 1, DT::Fire, kRaider, false},
    {"Deceiver", 230, 0, 60, 600, 1, DT::Poison, kDeceiver, false},
    {"Deceiver", 230, 0, 60, 600, 1, DT::Lightning, kDeceiver, false},
    {"Deceiver", 230, 0, 60, 600, 1, DT::Physical, kDeceiver, false},
    {"Archdemon", 250, 0, 90, 850, 1, DT::Fire, kArchdemon, false},
    {"Archdemon", 250, 0, 100, 600, 1, DT::Cold, kArchdemon, false},
    {"Archdemon", 250, 0, 80, 1000, 1, DT::Cold, kArchdemon, false},
}};

// Entries 18 and 19 are the stronger story forms of 20 and 21: Symbol of Violence has damage 150
// and health 1500 as number 18, but 115 and 1250 as number 20.
constexpr std::array<Row, EnemyData::minibossEnemyCount> kMiniBoss = {{
    {"Satyr Commander", 300, 10, 75, 800, 25, DT::Physical, kSatyr, false},
    {"Satyr Commander", 300, 10, 85, 700, 25, DT::Lightning, kSatyr, false},
    {"Incubus Lord", 315, 10, 85, 750, 25, DT::Physical, kLord, false},
    {"Incubus Lord", 315, 10, 100, 700, 25, DT::Cold, kLord, false},
    {"Orc Commander", 330, 10, 80, 900, 25, DT::Physical, kOrc, false},
    {"Orc Commander", 330, 10, 70, 1100, 25, DT::Physical, kOrc, false},
    {"Fire Dragon", 345, 10, 90, 1000, 25, DT::Fire, kDragon, false},
    {"Dragon", 345, 10, 90, 1000, 25, DT::Cold, kDragon, false},
    {"Dragon", 345, 10, 90, 1000, 25, DT::Lightning, kDragon, false},
    {"Greater Golem", 360, 10, 80, 1150, 25, DT::Physical, kGolem, false},
    {"Greater Fire Golem", 360, 10, 80, 1150, 25, DT::Fire, kGolem, false},
    {"Vampire Lord", 375, 10, 95, 950, 25, DT::Physical, kLord, false},
    {"Hellworm", 375, 10, 85, 1000, 25, DT::Fire, kWorm, false},
    {"Raider Captain", 390, 10, 100, 950, 25, DT::Physical, kRaider, false},
    {"Raider Captain", 390, 10, 100, 1050, 25, DT::Cold, kRaider, false},
    {"Mirror Nhuk'vyr", 405, 10, 110, 1000, 25, DT::Fire, kDeceiver, false},
    {"Mirror Nhuk'vyr", 405, 10, 110, 1000, 25, DT::Lightning, kDeceiver, false},
    {"Symbol of Violence", 435, 20, 150, 1500, 25, DT::Fire, kArchdemon, true},
    {"Symbol of Greed", 435, 20, 150, 1500, 25, DT::Cold, kArchdemon, true},
    {"Symbol of Violence", 435, 20, 115, 1250, 25, DT::Fire, kArchdemon, false},
    {"Symbol of Greed", 435, 20, 115, 1250, 25, DT::Cold, kArchdemon, false},
}};

constexpr std::array<Row, EnemyData::bossEnemyCount> kBoss = {{
    {"King Minos", 500, 100, 100, 900, 70, DT::Lightning, "Enemies/Boss1", false},
    {"Vhesoria", 530, 100, 120, 950, 70, DT::Physical, "Enemies/Boss2", false},
    {"Cerberus", 560, 100, 150, 850, 70, DT::Fire, "Enemies/Boss3", false},
    {"Condreos", 590, 100, 150, 1000, 70, DT::Fire, "Enemies/Boss4", false},
    {"Thrargreth", 620, 100, 120, 1250, 70, DT::Fire, "Enemies/Boss5", false},
    {"Radella", 650, 100, 175, 950, 70, DT::Physical, "Enemies/Boss6", false},
    {"Hreidar", 680, 100, 185, 1000, 70, DT::Lightning, "Enemies/Boss7", false},
    {"Nhuk'vyr", 680, 100, 200, 1150, 70, DT::Cold, "Enemies/Boss8", false},
    {"Lucifer", 750, 150, 250, 2000, 70, DT::Cold, "Enemies/Boss9", true},
}};

const Row* FindRow(int enemyId, EnemyType type) {
    // A generic lambda, because tables of different lengths are different types. The range is
    // checked before 1 is subtracted, so 0 and negative numbers never become an index; number 1
    // reads index 0.
    auto pick = [enemyId](const auto& table) -> const Row* {
        if (enemyId < 1 || enemyId > static_cast<int>(table.size())) return nullptr;
        return &table[static_cast<size_t>(enemyId - 1)];
    };
    switch (type) {
        case EnemyType::Standart:
            return pick(kStandart);
        case EnemyType::MiniBoss:
            return pick(kMiniBoss);
        case EnemyType::Boss:
            return pick(kBoss);
    }
    return nullptr;
}

// (value + offset) * 100 / divisor in single precision, truncated toward zero.
int Part(int value, float offset, float divisor) {
    // The value turns into a float before the offset is added, so an extreme integer from a stored
    // record cannot overflow in the sum. Damage 75 with offset -25 and divisor 75 gives 66.67, cut
    // to 66.
    const float f = (static_cast<float>(value) + offset) * 100.0f / divisor;
    return platform::TruncToInt(static_cast<double>(f));  // clamps what an imported record may hold
}

}  // namespace

std::shared_ptr<Enemy> EnemyData::GetEnemy(int enemyId, EnemyType type, bool storySpec) {
    const Row* row = FindRow(enemyId, type);
    // An unknown number and a withheld story entry look the same to the caller: both give null, so
    // a draw with storySpec false must be ready for it.
    if (!row || (row->storyOnly && !storySpec)) return nullptr;
    auto e = std::make_shared<Enemy>();
    e->name = row->name;
    e->gold = row->gold;
    e->soul = row->soul;
    e->damage = row->damage;
    e->hp = row->hp;
    e->itemDropChance = row->itemDropChance;
    e->type = type;
    e->damageType = row->damageType;
    // A template the resources lack leaves the record without one.
    e->charPrefab = Enemy::IsKnownTemplate(row->charPrefab) ? row->charPrefab : "";
    // Must come after type, damage and hp are set, since the weight is computed from the record
    // and not from the row.
    e->weight = static_cast<float>(CalculateEnemyWeight(*e));
    return e;
}

int EnemyData::CalculateEnemyWeight(const Enemy& enemy) {
    float dmgOffset, dmgDivisor, hpOffset, hpDivisor;
    switch (enemy.type) {
        case EnemyType::Standart:
            // The constants span the values of the type's table without its story-only rows: here
            // damage 25 to 100 and health 300 to 1000 both map to 0 to 100. Story entries exceed
            // the span, so elite 18 gets parts 177 and 145 and a weight of 164. Changing a table's
            // extremes means changing these too, or the scale shifts.
            dmgOffset = -25, dmgDivisor = 75, hpOffset = -300, hpDivisor = 700;
            break;
        case EnemyType::MiniBoss:
            dmgOffset = -70, dmgDivisor = 45, hpOffset = -700, hpDivisor = 550;
            break;
        case EnemyType::Boss:
            dmgOffset = -100, dmgDivisor = 100, hpOffset = -850, hpDivisor = 400;
            break;
        default:
            // Leaves before the four numbers are read, as no case has set them.
            return 1;
    }
    const int damagePart = Part(enemy.damage, dmgOffset, dmgDivisor);
    const int healthPart = Part(enemy.hp, hpOffset, hpDivisor);
    // Damage counts for 60 percent and health for 40, and each part was already cut to a whole
    // number. Poison Imp: parts 66 and 0 give 39.6, so the weight is 39.
    const float w = static_cast<float>(damagePart) * 0.6f + static_cast<float>(healthPart) * 0.4f;
    return platform::TruncToInt(static_cast<double>(w));
}

// Numbers 1 to this count are the ones FindRow accepts for the type, as the same constants size
// the tables.
int EnemyData::CountOf(EnemyType type) {
    switch (type) {
        case EnemyType::Standart:
            return standartEnemyCount;
        case EnemyType::MiniBoss:
            return minibossEnemyCount;
        case EnemyType::Boss:
            return bossEnemyCount;
    }
    return 0;
}

}  // namespace hellhand
