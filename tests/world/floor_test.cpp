/*
 * Checks the nine campaign floors: name, entry fee, modifiers, lore text and the nine enemies of
 * each in order. The expected enemies are written as short codes, which ParseLevels turns into
 * type and id pairs; each pair is looked up in EnemyData and compared with the floor's record.
 * Other tests cover numbers outside 1 to 9 and make sure that changing one floor's enemies leaves
 * other floors as they were.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "world/EnemyData.h"
#include "world/FloorData.h"

using namespace hellhand;

namespace {

// The expected content of one floor. The enemies are given twice, by code and by name, so a
// catalogue entry that moves to another id is noticed even though floor and lookup would still
// agree.
struct Expected {
    const char* name;
    int fee;
    // S is an ordinary enemy, M an elite and B a boss, with one space between codes. "S1 S7 M1"
    // means Standart 1, Standart 7, MiniBoss 1.
    const char* levels;  // type letter and catalogue number per level
    std::vector<const char*> enemyNames;
};

// In floor order, so floor n is at index n - 1.
const Expected kFloors[] = {
    {"Limbo",
     500,
     "S1 S7 M1 S8 S9 M2 S6 S7 B1",
     {"Flame Imp", "Freeze Shaman Satyr", "Satyr Commander", "Fire Shaman Satyr", "Black Imp",
      "Satyr Commander", "Spear Satyr", "Freeze Shaman Satyr", "King Minos"}},
    {"Lust",
     750,
     "S9 S13 M3 S15 S16 M4 S17 S16 B2",
     {"Black Imp", "Black Imp", "Incubus Lord", "Succubus", "Succubus", "Incubus Lord", "Succubus",
      "Succubus", "Vhesoria"}},
    {"Gluttony",
     1000,
     "S5 S20 M5 S18 S14 M6 S19 S18 B3",
     {"Frozen Imp", "Orc Footman", "Orc Commander", "Orc Footman", "Black Imp", "Orc Commander",
      "Orc Footman", "Orc Footman", "Cerberus"}},
    {"Greed",
     1250,
     "S21 S11 M7 S22 S23 M8 S25 S27 B4",
     {"Drake", "Black Imp", "Fire Dragon", "Fire Drake", "Drake", "Dragon", "Fire Drake", "Drake",
      "Condreos"}},
    {"Anger",
     1500,
     "S31 S2 M10 S28 S3 M11 S30 S29 B5",
     {"Lesser Golem", "Poison Imp", "Greater Golem", "Lesser Fire Golem", "Black Imp",
      "Greater Fire Golem", "Lesser Thunder Golem", "Lesser Frost Golem", "Thrargreth"}},
    {"Heresy",
     1750,
     "S1 S34 M12 S33 S32 M13 S34 S32 B6",
     {"Flame Imp", "Blood Worm", "Vampire Lord", "Blood Worm", "Blood Worm", "Hellworm",
      "Blood Worm", "Blood Worm", "Radella"}},
    {"Violence",
     2000,
     "S10 S36 M14 S36 S37 M15 S35 S37 B7",
     {"Black Imp", "Raider", "Raider Captain", "Raider", "Raider", "Raider Captain", "Raider",
      "Raider", "Hreidar"}},
    {"Fraud",
     2250,
     "S38 S39 M16 S40 S39 M17 S40 S38 B8",
     {"Deceiver", "Deceiver", "Mirror Nhuk'vyr", "Deceiver", "Deceiver", "Mirror Nhuk'vyr",
      "Deceiver", "Deceiver", "Nhuk'vyr"}},
    {"Treachery",
     3000,
     "S43 S41 M18 S42 S41 M19 S41 S41 B9",
     {"Archdemon", "Archdemon", "Symbol of Violence", "Archdemon", "Archdemon", "Symbol of Greed",
      "Archdemon", "Archdemon", "Lucifer"}},
};

// Splits the codes at spaces. For "S13 M3" it reads S, finds the space at 3, converts "13" and
// goes on at 4. A letter other than S or M counts as a boss, and std::stoi throws when no number
// follows the letter.
std::vector<std::pair<EnemyType, int>> ParseLevels(const std::string& text) {
    std::vector<std::pair<EnemyType, int>> out;
    size_t i = 0;
    while (i < text.size()) {
        const char t = text[i++];
        size_t end = text.find(' ', i);
        // The last code has no space after it, so the end of the text closes it. The index then
        // ends up one past the size, which stops the loop.
        if (end == std::string::npos) end = text.size();
        const int id = std::stoi(text.substr(i, end - i));
        out.emplace_back(t == 'S'   ? EnemyType::Standart
                         : t == 'M' ? EnemyType::MiniBoss
                                    : EnemyType::Boss,
                         id);
        i = end + 1;
    }
    return out;
}

}  // namespace

// Compares each floor with its row. Only the name and the gold fee differ from floor to floor
// among the plain fields; the soul fee is 0 and both modifiers are 1.5 throughout.
TEST(FloorCatalogue, EachFloorHasItsNameFeeAndNineEnemiesInOrder) {
    for (int n = 1; n <= 9; ++n) {
        const Expected& e = kFloors[n - 1];
        SCOPED_TRACE(e.name);
        const Floor f = FloorData::GetFloor(n);
        EXPECT_EQ(f.name, e.name);
        EXPECT_EQ(f.number, n);
        EXPECT_EQ(f.entryFeeGold, e.fee);
        EXPECT_EQ(f.entryFeeSoul, 0);
        EXPECT_FLOAT_EQ(f.goldModifier, 1.5f);
        EXPECT_FLOAT_EQ(f.soulModifier, 1.5f);

        const auto levels = ParseLevels(e.levels);
        // Fatal, because the loop and the checks after it index up to 8.
        ASSERT_EQ(f.enemies.size(), 9u);
        for (size_t i = 0; i < 9; ++i) {
            ASSERT_TRUE(f.enemies[i]) << "level " << i + 1;
            const auto& [type, id] = levels[i];
            // The third argument is true because floor 9 uses story-only entries. The records are
            // compared by value, as each lookup returns a new one.
            EXPECT_EQ(*f.enemies[i], *EnemyData::GetEnemy(id, type, true)) << "level " << i + 1;
            EXPECT_EQ(f.enemies[i]->name, e.enemyNames[i]) << "level " << i + 1;
        }
        // Elites on levels 3 and 6, the boss last.
        EXPECT_EQ(f.enemies[2]->type, EnemyType::MiniBoss);
        EXPECT_EQ(f.enemies[5]->type, EnemyType::MiniBoss);
        EXPECT_EQ(f.enemies[8]->type, EnemyType::Boss);
    }
}

// Floor 9 must take the strong story versions of its elites: 150 damage instead of the twin's 115,
// and 1500 hp instead of 1250. The last check shows why the floor can't be built with the dungeon
// lookup, which doesn't return Lucifer.
TEST(FloorCatalogue, TheLastFloorFightsTheCampaignOnlyEnemies) {
    const Floor f = FloorData::GetFloor(9);
    ASSERT_EQ(f.enemies.size(), 9u);
    EXPECT_EQ(f.enemies[2]->damage, 150);  // elite 18, not its dungeon twin 20
    EXPECT_EQ(f.enemies[5]->hp, 1500);     // elite 19
    EXPECT_EQ(f.enemies[8]->hp, 2000);     // Lucifer
    EXPECT_FALSE(EnemyData::GetEnemy(9, EnemyType::Boss, false));
}

// An unknown number gives a Floor with empty or zero fields and throws nothing. Its number is 0
// and not the one asked for, so a caller can tell it from a real floor.
TEST(FloorCatalogue, NumbersOutsideOneToNineGiveAnEmptyFloor) {
    for (int n : {0, 10, -1, 1 << 30}) {
        const Floor f = FloorData::GetFloor(n);
        EXPECT_TRUE(f.enemies.empty()) << n;
        EXPECT_TRUE(f.name.empty()) << n;
        EXPECT_TRUE(f.description.empty()) << n;
        EXPECT_EQ(f.number, 0) << n;
        EXPECT_EQ(f.entryFeeGold, 0) << n;
        EXPECT_EQ(f.goldModifier, 0.0f) << n;
    }
}

// Floor 4 opens with Standart 21, a Drake with 725 hp. Changing it in one copy must affect neither
// a floor fetched before nor one fetched later, so a fight can't alter the next visit.
TEST(FloorCatalogue, EveryCallOwnsNewEnemyRecords) {
    Floor a = FloorData::GetFloor(4);
    Floor b = FloorData::GetFloor(4);
    ASSERT_EQ(a.enemies.size(), 9u);
    EXPECT_NE(a.enemies[0], b.enemies[0]);
    a.enemies[0]->hp = 1;
    EXPECT_EQ(b.enemies[0]->hp, 725);
    EXPECT_EQ(FloorData::GetFloor(4).enemies[0]->hp, 725);
}

// Looks for one fixed phrase in each text, which shows that the paragraphs are in floor order. The
// search is case-sensitive, and the set shows that no text is used twice.
TEST(FloorCatalogue, EveryFloorHasItsOwnLoreParagraph) {
    // The circle each text must speak of, by the name or figure it is known for.
    const char* mustName[] = {"seven virtues", "wind",          "Cerberus", "chests", "Phlegyas",
                              "tombs",         "boiling blood", "Geryon",   "Lucifer"};
    std::set<std::string> seen;
    for (int n = 1; n <= 9; ++n) {
        const std::string d = FloorData::GetFloor(n).description;
        EXPECT_GT(d.size(), 250u) << n;
        EXPECT_NE(d.find(mustName[n - 1]), std::string::npos) << n << ": " << d;
        seen.insert(d);
    }
    EXPECT_EQ(seen.size(), 9u);
}
