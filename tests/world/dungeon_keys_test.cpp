/*
 * Holds the dungeon keys to their expected names, costs, level patterns and icons, and checks how
 * GetKey answers numbers that belong to no key. Each expected row is compared with a key fetched
 * by its type, and a helper turns the key's enemy list into a string of letters so that order and
 * length are compared in one step. A second test shows that callers get separate keys which they
 * can change without affecting one another.
 */
#include <gtest/gtest.h>

#include <string>

#include "world/DgKeyData.h"

using namespace hellhand;

namespace {
// S, M and B for ordinary, elite and boss levels.
std::string Pattern(const DgKey& k) {
    std::string s;
    // A type outside the three becomes '?', which no expected pattern contains, so it fails the
    // comparison. One letter per level also makes the string's length the number of levels.
    for (auto t : k.enemyTypes)
        s += t == EnemyType::Standart   ? 'S'
             : t == EnemyType::MiniBoss ? 'M'
             : t == EnemyType::Boss     ? 'B'
                                        : '?';
    return s;
}
}  // namespace

TEST(DungeonKeys, TheSixKeys) {
    struct Case {
        DgKey::Type type;
        const char* name;
        const char* dungeonName;
        int goldCost, soulCost, rewardIncrement;
        std::string levels;
        const char* description;
    };
    const Case cases[] = {
        {DgKey::Type::Trash, "Depths Entrance", "Depths Entrance", 0, 0, 0, "SSSSSS",
         "An open entrance to gladiatorial grounds of hell. Lowest level of demons combat against "
         "each other here"},
        {DgKey::Type::Short, "Key of Pain", "Dungeon of Pain", 500, 0, 0, "SMSMSB",
         "A short dungeon with 6 levels, filled with terrors from every floor"},
        {DgKey::Type::Normal, "Key of Sorrow", "Dungeon of Sorrow", 1000, 0, 100, "SMSMSBSMSMSB",
         "A medium dungeon with 12 levels, rewards increases after each boss"},
        {DgKey::Type::Long, "Key of Agony", "Dungeon of Agony", 2000, 0, 100, "SMSMSBSMSMSBSMSMSB",
         "A long dungeon with 18 levels, rewards increases after each boss"},
        {DgKey::Type::Boss, "Key of Titan", "Dungeon of Titan", 0, 250, 50, "MMBMMBMMB",
         "Fraught with difficult enemies, this dungeon contains only upper cadre of hell denizens"},
        {DgKey::Type::Endless, "Key of Vorlan", "Vorlan of Despair", 5000, 0, 100, "SMSMSB",
         "An endless pit of despair, filled with untold horrors. Rewards increases after each "
         "boss"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto k = DgKeyData::GetKey(c.type);
        // ASSERT leaves the whole test, not just this row, so nothing below dereferences an empty
        // pointer.
        ASSERT_TRUE(k);
        EXPECT_EQ(k->type, c.type);
        EXPECT_EQ(k->name, c.name);
        EXPECT_EQ(k->dungeonName, c.dungeonName);
        EXPECT_EQ(k->description, c.description);
        EXPECT_EQ(k->goldCost, c.goldCost);
        EXPECT_EQ(k->soulCost, c.soulCost);
        EXPECT_EQ(k->rewardIncrement, c.rewardIncrement);
        EXPECT_EQ(Pattern(*k), c.levels);
        // The icon is the key's own picture of the "Keys" set.
        ASSERT_TRUE(k->iconObj);
        EXPECT_EQ(k->iconObj->path, "Keys");
        EXPECT_EQ(k->iconObj->index, static_cast<int>(c.type));
    }
}

TEST(DungeonKeys, ValuesOutsideTheSixGiveNothingAndEachCallIsNew) {
    // -1 and 6 lie directly beside the valid numbers 0 to 5, which catches a range check that is
    // off by one.
    for (int t : {-1, 6, 100}) EXPECT_FALSE(DgKeyData::GetKey(static_cast<DgKey::Type>(t))) << t;
    auto a = DgKeyData::GetKey(DgKey::Type::Long);
    auto b = DgKeyData::GetKey(DgKey::Type::Long);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    a->enemyTypes.clear();
    // If the level list were shared between keys, the clear() above would leave 0 levels here.
    EXPECT_EQ(DgKeyData::GetKey(DgKey::Type::Long)->enemyTypes.size(), 18u);
}
