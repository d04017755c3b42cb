/*
 * Checks the enemy catalogue against a full table of expected figures, and the weight formula
 * apart from it. The table drives two of the tests: one compares each record and its weight, the
 * other its template and portrait. Lookups go through EnemyData::GetEnemy with an id and a type,
 * since ids start again at 1 for each type; a third argument of false leaves out the entries meant
 * for the story only. The remaining tests cover counts, ids and types out of range, ownership of
 * the returned records, and the weight at its reference points and integer limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "save/Enemy.h"
#include "world/EnemyData.h"

using namespace hellhand;

namespace {
using DT = Enemy::DamageType;

// One expected catalogue entry. Type and id together identify it; the name doesn't, as several
// entries are called Black Imp or Drake.
struct Expected {
    EnemyType type;
    int id;
    const char* name;
    // The drop chance follows the type in this table: 1 for Standart, 25 for MiniBoss and 70 for
    // Boss.
    int gold, soul, damage, hp, itemDropChance;
    DT damageType;
    // Computed from type, damage and hp, so a change to either figure needs a new weight here too.
    // It is whole because the formula truncates, although the record keeps it as a float.
    int weight;
    // True for elites 18 and 19 and boss 9, which a lookup with false as its third argument must
    // not return.
    bool storyOnly;
};

// Every entry of the catalogue with its published figures, weight included.
const Expected kAll[] = {
    {EnemyType::Standart, 1, "Flame Imp", 150, 0, 50, 500, 1, DT::Fire, 31, false},
    {EnemyType::Standart, 2, "Poison Imp", 150, 0, 75, 300, 1, DT::Poison, 39, false},
    {EnemyType::Standart, 3, "Black Imp", 150, 0, 25, 700, 1, DT::Physical, 22, false},
    {EnemyType::Standart, 4, "Lightning Imp", 150, 0, 65, 400, 1, DT::Lightning, 37, false},
    {EnemyType::Standart, 5, "Frozen Imp", 150, 0, 40, 600, 1, DT::Cold, 28, false},
    {EnemyType::Standart, 6, "Spear Satyr", 160, 0, 40, 750, 1, DT::Physical, 37, false},
    {EnemyType::Standart, 7, "Freeze Shaman Satyr", 160, 0, 75, 400, 1, DT::Cold, 45, false},
    {EnemyType::Standart, 8, "Fire Shaman Satyr", 160, 0, 75, 400, 1, DT::Fire, 45, false},
    {EnemyType::Standart, 9, "Black Imp", 150, 0, 45, 515, 1, DT::Physical, 27, false},
    {EnemyType::Standart, 10, "Black Imp", 155, 0, 55, 550, 1, DT::Physical, 38, false},
    {EnemyType::Standart, 11, "Black Imp", 155, 0, 65, 425, 1, DT::Fire, 38, false},
    {EnemyType::Standart, 12, "Black Imp", 155, 0, 65, 425, 1, DT::Cold, 38, false},
    {EnemyType::Standart, 13, "Black Imp", 155, 0, 65, 425, 1, DT::Lightning, 38, false},
    {EnemyType::Standart, 14, "Black Imp", 155, 0, 60, 450, 1, DT::Poison, 36, false},
    {EnemyType::Standart, 15, "Succubus", 170, 0, 80, 475, 1, DT::Poison, 53, false},
    {EnemyType::Standart, 16, "Succubus", 170, 0, 65, 550, 1, DT::Fire, 45, false},
    {EnemyType::Standart, 17, "Succubus", 170, 0, 75, 485, 1, DT::Cold, 50, false},
    {EnemyType::Standart, 18, "Orc Footman", 180, 0, 35, 800, 1, DT::Physical, 36, false},
    {EnemyType::Standart, 19, "Orc Footman", 180, 0, 45, 700, 1, DT::Physical, 38, false},
    {EnemyType::Standart, 20, "Orc Footman", 180, 0, 45, 700, 1, DT::Physical, 38, false},
    {EnemyType::Standart, 21, "Drake", 190, 0, 45, 725, 1, DT::Poison, 39, false},
    {EnemyType::Standart, 22, "Fire Drake", 190, 0, 55, 625, 1, DT::Fire, 42, false},
    {EnemyType::Standart, 23, "Drake", 190, 0, 55, 625, 1, DT::Cold, 42, false},
    {EnemyType::Standart, 24, "Drake", 190, 0, 55, 625, 1, DT::Lightning, 42, false},
    {EnemyType::Standart, 25, "Fire Drake", 190, 0, 65, 600, 1, DT::Fire, 48, false},
    {EnemyType::Standart, 26, "Drake", 190, 0, 65, 600, 1, DT::Cold, 48, false},
    {EnemyType::Standart, 27, "Drake", 190, 0, 65, 600, 1, DT::Lightning, 48, false},
    {EnemyType::Standart, 28, "Lesser Fire Golem", 200, 0, 40, 825, 1, DT::Fire, 42, false},
    {EnemyType::Standart, 29, "Lesser Frost Golem", 200, 0, 40, 825, 1, DT::Cold, 42, false},
    {EnemyType::Standart, 30, "Lesser Thunder Golem", 200, 0, 40, 825, 1, DT::Lightning, 42, false},
    {EnemyType::Standart, 31, "Lesser Golem", 200, 0, 40, 825, 1, DT::Physical, 42, false},
    {EnemyType::Standart, 32, "Blood Worm", 210, 0, 60, 600, 1, DT::Physical, 44, false},
    {EnemyType::Standart, 33, "Blood Worm", 210, 0, 60, 575, 1, DT::Poison, 43, false},
    {EnemyType::Standart, 34, "Blood Worm", 210, 0, 60, 575, 1, DT::Physical, 43, false},
    {EnemyType::Standart, 35, "Raider", 220, 0, 65, 600, 1, DT::Physical, 48, false},
    {EnemyType::Standart, 36, "Raider", 220, 0, 65, 600, 1, DT::Lightning, 48, false},
    {EnemyType::Standart, 37, "Raider", 220, 0, 65, 600, 1, DT::Fire, 48, false},
    {EnemyType::Standart, 38, "Deceiver", 230, 0, 60, 600, 1, DT::Poison, 44, false},
    {EnemyType::Standart, 39, "Deceiver", 230, 0, 60, 600, 1, DT::Lightning, 44, false},
    {EnemyType::Standart, 40, "Deceiver", 230, 0, 60, 600, 1, DT::Physical, 44, false},
    {EnemyType::Standart, 41, "Archdemon", 250, 0, 90, 850, 1, DT::Fire, 82, false},
    {EnemyType::Standart, 42, "Archdemon", 250, 0, 100, 600, 1, DT::Cold, 76, false},
    {EnemyType::Standart, 43, "Archdemon", 250, 0, 80, 1000, 1, DT::Cold, 83, false},
    {EnemyType::MiniBoss, 1, "Satyr Commander", 300, 10, 75, 800, 25, DT::Physical, 13, false},
    {EnemyType::MiniBoss, 2, "Satyr Commander", 300, 10, 85, 700, 25, DT::Lightning, 19, false},
    {EnemyType::MiniBoss, 3, "Incubus Lord", 315, 10, 85, 750, 25, DT::Physical, 23, false},
    {EnemyType::MiniBoss, 4, "Incubus Lord", 315, 10, 100, 700, 25, DT::Cold, 39, false},
    {EnemyType::MiniBoss, 5, "Orc Commander", 330, 10, 80, 900, 25, DT::Physical, 27, false},
    {EnemyType::MiniBoss, 6, "Orc Commander", 330, 10, 70, 1100, 25, DT::Physical, 28, false},
    {EnemyType::MiniBoss, 7, "Fire Dragon", 345, 10, 90, 1000, 25, DT::Fire, 48, false},
    {EnemyType::MiniBoss, 8, "Dragon", 345, 10, 90, 1000, 25, DT::Cold, 48, false},
    {EnemyType::MiniBoss, 9, "Dragon", 345, 10, 90, 1000, 25, DT::Lightning, 48, false},
    {EnemyType::MiniBoss, 10, "Greater Golem", 360, 10, 80, 1150, 25, DT::Physical, 45, false},
    {EnemyType::MiniBoss, 11, "Greater Fire Golem", 360, 10, 80, 1150, 25, DT::Fire, 45, false},
    {EnemyType::MiniBoss, 12, "Vampire Lord", 375, 10, 95, 950, 25, DT::Physical, 51, false},
    {EnemyType::MiniBoss, 13, "Hellworm", 375, 10, 85, 1000, 25, DT::Fire, 41, false},
    {EnemyType::MiniBoss, 14, "Raider Captain", 390, 10, 100, 950, 25, DT::Physical, 57, false},
    {EnemyType::MiniBoss, 15, "Raider Captain", 390, 10, 100, 1050, 25, DT::Cold, 64, false},
    {EnemyType::MiniBoss, 16, "Mirror Nhuk'vyr", 405, 10, 110, 1000, 25, DT::Fire, 74, false},
    {EnemyType::MiniBoss, 17, "Mirror Nhuk'vyr", 405, 10, 110, 1000, 25, DT::Lightning, 74, false},
    {EnemyType::MiniBoss, 18, "Symbol of Violence", 435, 20, 150, 1500, 25, DT::Fire, 164, true},
    {EnemyType::MiniBoss, 19, "Symbol of Greed", 435, 20, 150, 1500, 25, DT::Cold, 164, true},
    {EnemyType::MiniBoss, 20, "Symbol of Violence", 435, 20, 115, 1250, 25, DT::Fire, 100, false},
    {EnemyType::MiniBoss, 21, "Symbol of Greed", 435, 20, 115, 1250, 25, DT::Cold, 100, false},
    {EnemyType::Boss, 1, "King Minos", 500, 100, 100, 900, 70, DT::Lightning, 4, false},
    {EnemyType::Boss, 2, "Vhesoria", 530, 100, 120, 950, 70, DT::Physical, 22, false},
    {EnemyType::Boss, 3, "Cerberus", 560, 100, 150, 850, 70, DT::Fire, 30, false},
    {EnemyType::Boss, 4, "Condreos", 590, 100, 150, 1000, 70, DT::Fire, 44, false},
    {EnemyType::Boss, 5, "Thrargreth", 620, 100, 120, 1250, 70, DT::Fire, 52, false},
    {EnemyType::Boss, 6, "Radella", 650, 100, 175, 950, 70, DT::Physical, 55, false},
    {EnemyType::Boss, 7, "Hreidar", 680, 100, 185, 1000, 70, DT::Lightning, 65, false},
    {EnemyType::Boss, 8, "Nhuk'vyr", 680, 100, 200, 1150, 70, DT::Cold, 90, false},
    {EnemyType::Boss, 9, "Lucifer", 750, 150, 250, 2000, 70, DT::Cold, 204, true},
};
}  // namespace

// Compares each record field by field, then computes its weight anew. The weight is thus checked
// twice: as kept in the record and as it follows from damage and hp.
TEST(EnemyCatalogue, EveryEntryHasItsFiguresAndWeight) {
    // 43 ordinary enemies, 21 elites and 9 bosses make 73. The count guards against a row lost
    // from the table, which the loop alone would not notice.
    ASSERT_EQ(std::size(kAll), 73u);
    for (const auto& x : kAll) {
        // Id and type are part of the trace because the name alone would not tell which row
        // failed.
        SCOPED_TRACE(std::string(x.name) + " #" + std::to_string(x.id) + " type " +
                     std::to_string(static_cast<int>(x.type)));
        // Without a third argument the lookup includes the story-only entries, so each row must be
        // found.
        auto e = EnemyData::GetEnemy(x.id, x.type);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->name, x.name);
        EXPECT_EQ(e->gold, x.gold);
        EXPECT_EQ(e->soul, x.soul);
        EXPECT_EQ(e->damage, x.damage);
        EXPECT_EQ(e->hp, x.hp);
        EXPECT_EQ(e->itemDropChance, x.itemDropChance);
        EXPECT_EQ(e->damageType, x.damageType);
        EXPECT_EQ(e->type, x.type);
        // Small whole numbers are exact in a float, so plain equality is enough here.
        EXPECT_EQ(e->weight, static_cast<float>(x.weight));
        EXPECT_EQ(EnemyData::CalculateEnemyWeight(*e), x.weight);

        // The same entry looked up for a dungeon: either it is withheld, or it equals the first
        // record in value. The flag filters entries and never alters their figures.
        auto dungeon = EnemyData::GetEnemy(x.id, x.type, false);
        if (x.storyOnly) {
            EXPECT_FALSE(dungeon);
        } else {
            ASSERT_TRUE(dungeon);
            EXPECT_EQ(*dungeon, *e);
        }
    }
}

// Ids run from 1 to the count without gaps, which code that loops up to CountOf relies on. The
// last id must therefore exist and the next one must not.
TEST(EnemyCatalogue, CountsAreTheHighestIdPerType) {
    EXPECT_EQ(EnemyData::standartEnemyCount, 43);
    EXPECT_EQ(EnemyData::minibossEnemyCount, 21);
    EXPECT_EQ(EnemyData::bossEnemyCount, 9);
    const std::pair<EnemyType, int> types[] = {{EnemyType::Standart, EnemyData::standartEnemyCount},
                                               {EnemyType::MiniBoss, EnemyData::minibossEnemyCount},
                                               {EnemyType::Boss, EnemyData::bossEnemyCount}};
    for (auto [type, count] : types) {
        EXPECT_EQ(EnemyData::CountOf(type), count);
        EXPECT_TRUE(EnemyData::GetEnemy(count, type));
        EXPECT_FALSE(EnemyData::GetEnemy(count + 1, type));
    }
    // Type 3 lies just past Boss. A count of 0 makes a loop over its ids end at once.
    EXPECT_EQ(EnemyData::CountOf(static_cast<EnemyType>(3)), 0);
}

// A lookup with an unknown id or type yields an empty result. The pairs take the values just
// outside each range, such as 44 for Standart, 22 for MiniBoss and 10 for Boss, together with the
// ends of int.
TEST(EnemyCatalogue, LookupsOutsideTheTableYieldNothing) {
    // Id first, then the type as a plain int, so that types outside the enumeration can be written
    // as well.
    const std::pair<int, int> cases[] = {
        {0, 0},
        {-1, 0},
        {44, 0},
        {22, 1},
        {0, 1},
        {10, 2},
        {0, 2},
        {1, 3},
        {1, -1},
        {std::numeric_limits<int>::min(), 0},
        {std::numeric_limits<int>::max(), 2},
    };
    for (auto [id, type] : cases) {
        EXPECT_FALSE(EnemyData::GetEnemy(id, static_cast<EnemyType>(type)))
            << id << " of type " << type;
        // Repeated with the dungeon flag, since the range checks must hold for both kinds of
        // lookup.
        EXPECT_FALSE(EnemyData::GetEnemy(id, static_cast<EnemyType>(type), false))
            << id << " of type " << type;
    }
}

// Elites 18 and 19 exist a second time as 20 and 21, with the same names but weaker figures: 115
// damage and 1250 hp instead of 150 and 1500. The story gets the strong pair and the dungeon the
// weak one. Lucifer has no such twin and is simply absent from the dungeon.
TEST(EnemyCatalogue, StoryOnlyEntriesAndTheirDungeonTwins) {
    auto violence = EnemyData::GetEnemy(18, EnemyType::MiniBoss);
    ASSERT_TRUE(violence);
    EXPECT_EQ(violence->name, "Symbol of Violence");
    EXPECT_EQ(violence->damage, 150);
    EXPECT_EQ(violence->hp, 1500);
    EXPECT_FALSE(EnemyData::GetEnemy(18, EnemyType::MiniBoss, false));
    EXPECT_FALSE(EnemyData::GetEnemy(19, EnemyType::MiniBoss, false));

    // The twin is found by its own id. Asking for 18 with false gives nothing; it isn't redirected
    // to 20.
    auto twin = EnemyData::GetEnemy(20, EnemyType::MiniBoss, false);
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->name, "Symbol of Violence");
    EXPECT_EQ(twin->damage, 115);
    EXPECT_EQ(twin->hp, 1250);

    EXPECT_FALSE(EnemyData::GetEnemy(9, EnemyType::Boss, false));
    auto lucifer = EnemyData::GetEnemy(9, EnemyType::Boss);
    ASSERT_TRUE(lucifer);
    EXPECT_EQ(lucifer->name, "Lucifer");
}

// Gathers the weights a dungeon can choose from and checks their number and limits. Of 21 elites
// two are story-only, which leaves 19; of 9 bosses one is, which leaves 8.
TEST(EnemyCatalogue, DungeonPoolsHoldTheNonStoryEntries) {
    struct Pool {
        EnemyType type;
        // The limits would show a story-only entry slipping in: the heaviest elite would become
        // 164 instead of 100, and the heaviest boss 204 instead of 90.
        int size, lightest, heaviest;
    };
    const Pool pools[] = {{EnemyType::Standart, 43, 22, 83},
                          {EnemyType::MiniBoss, 19, 13, 100},
                          {EnemyType::Boss, 8, 4, 90}};
    for (const auto& p : pools) {
        std::vector<float> weights;
        // Ids withheld from the dungeon give an empty result and are skipped, so the pool can be
        // smaller than CountOf.
        for (int id = 1; id <= EnemyData::CountOf(p.type); ++id)
            if (auto e = EnemyData::GetEnemy(id, p.type, false)) weights.push_back(e->weight);
        EXPECT_EQ(static_cast<int>(weights.size()), p.size);
        EXPECT_EQ(*std::min_element(weights.begin(), weights.end()), p.lightest);
        EXPECT_EQ(*std::max_element(weights.begin(), weights.end()), p.heaviest);
    }
}

// Two lookups of one entry give separate objects with equal values. Callers may change their
// record, for example its hp during a fight, without affecting the next lookup.
TEST(EnemyCatalogue, EachCallReturnsANewRecordTheCallerOwns) {
    auto a = EnemyData::GetEnemy(5, EnemyType::Standart);
    auto b = EnemyData::GetEnemy(5, EnemyType::Standart);
    ASSERT_TRUE(a && b);
    // Compares the pointers, while the next line compares the records they point to.
    EXPECT_NE(a, b);
    EXPECT_EQ(*a, *b);
    a->hp = 1;  // the catalogue keeps nothing a caller could spoil
    EXPECT_EQ(EnemyData::GetEnemy(5, EnemyType::Standart)->hp, 600);
}

// The weight is 60 percent damage share and 40 percent health share, each share truncated first
// and the sum truncated again. For Standart the figures fit (damage - 25) * 100 / 75 and (hp -
// 300) * 100 / 700. With 50 and 500 that is 2500 / 75 = 33 and 20000 / 700 = 28, so 19.8 + 11.2 =
// 31.
TEST(EnemyWeight, FormulaAtItsReferencePoints) {
    struct Case {
        EnemyType type;
        int damage, hp, weight;
    };
    const Case cases[] = {
        {EnemyType::Standart, 25, 300, 0},  // both parts at their offsets
        {EnemyType::Standart, 100, 1000, 100},
        {EnemyType::Standart, 50, 500, 31},  // 33 * 0.6 + 28 * 0.4
        {EnemyType::Boss, 100, 900, 4},      // health share 12.5 truncates to 12, 4.8 to 4
        {EnemyType::Standart, 0, 0,
         -36},  // parts below the offsets: -33 and -42, -36.6 toward zero
        {EnemyType::MiniBoss, 70, 700, 0},
        {EnemyType::Boss, 0, 0, -144},  // -100 * 0.6 + -212 * 0.4 = -144.8
    };
    for (const auto& c : cases) {
        // Only type, damage and hp are set, as these are the inputs of the formula.
        Enemy e;
        e.type = c.type;
        e.damage = c.damage;
        e.hp = c.hp;
        EXPECT_EQ(EnemyData::CalculateEnemyWeight(e), c.weight) << c.damage << "/" << c.hp;
    }
}

// Covers input that no catalogue entry has but a stored record might: an unknown type, and damage
// and hp at both ends of int.
TEST(EnemyWeight, TypeOutsideTheEnumerationWeighsOneAndExtremesDoNotOverflow) {
    Enemy e;
    e.damage = 100;
    e.hp = 1000;
    // As a Standart enemy 100 damage and 1000 hp weigh 100, so a result of 1 shows that the
    // unknown type was recognised and not run through one of the formulas.
    for (int t : {3, -1, 99}) {
        e.type = static_cast<EnemyType>(t);
        EXPECT_EQ(EnemyData::CalculateEnemyWeight(e), 1);
    }
    e.type = EnemyType::Standart;
    // Imported records may hold anything: the damage part saturates, the
    // health part (divisor 700) still fits, and nothing overflows.
    const double big = std::numeric_limits<int>::max();
    // The damage share would be about a third larger than an int can hold, so it stops at the
    // maximum and gives 0.6 * big. The health share is about 306783335 and needs no limit.
    // Together they come to roughly 1411203522.
    const double expected = 0.6 * big + 0.4 * std::trunc((big - 300) * 100 / 700);
    e.damage = e.hp = std::numeric_limits<int>::max();
    // Neighbouring floats of this size are 128 apart, so the tolerance leaves room for rounding in
    // single precision.
    EXPECT_NEAR(EnemyData::CalculateEnemyWeight(e), expected, 256.0);
    e.damage = e.hp = std::numeric_limits<int>::min();
    // The negative end isn't an exact mirror. The offset of 300 now adds to the distance from
    // zero, which moves the health share by about 86 and the weight by about 34, well inside the
    // tolerance.
    EXPECT_NEAR(EnemyData::CalculateEnemyWeight(e), -expected, 256.0);
}

// Each entry must name a template that exists, and its portrait must come from that template with
// the damage type's number as the index. The order of the DamageType values therefore has to match
// the order of the pictures.
TEST(EnemyTemplates, EveryEntryNamesAKnownTemplateAndShowsItsElement) {
    // A set, so templates shared by several enemies count once when the total is checked at the
    // end.
    std::set<std::string> templates;
    for (const auto& x : kAll) {
        auto e = EnemyData::GetEnemy(x.id, x.type);
        ASSERT_TRUE(e);
        EXPECT_TRUE(Enemy::IsKnownTemplate(e->charPrefab))
            << x.name << " -> '" << e->charPrefab << "'";
        auto pic = e->Portrait();
        ASSERT_TRUE(pic) << x.name;
        EXPECT_EQ(pic->path, e->charPrefab);
        EXPECT_EQ(pic->index, static_cast<int>(x.damageType));
        templates.insert(e->charPrefab);
    }
    // Twelve kinds shared by the ordinary enemies and elites, one per boss.
    EXPECT_EQ(templates.size(), 12u + 9u);
    EXPECT_EQ(EnemyData::GetEnemy(1, EnemyType::Standart)->charPrefab, "Enemies/Imp");
    EXPECT_EQ(EnemyData::GetEnemy(1, EnemyType::Boss)->charPrefab, "Enemies/Boss1");
    EXPECT_EQ(EnemyData::GetEnemy(9, EnemyType::Boss)->charPrefab, "Enemies/Boss9");
}

// A template name must match exactly: the bare prefix, another case, a longer path or a name from
// a different folder are all refused. A portrait needs both a known template and a known element,
// and is empty when either is wrong.
TEST(EnemyTemplates, UnknownNamesAreNotTemplates) {
    for (const char* name : {"", "Enemies/", "Enemies/Nobody", "Deck", "Keys", "enemies/Imp",
                             "Enemies/Imp/x", "Portraits/Virgil"})
        EXPECT_FALSE(Enemy::IsKnownTemplate(name)) << name;
    Enemy e;
    e.charPrefab = "Enemies/Nobody";
    EXPECT_FALSE(e.Portrait());
    e.charPrefab = "Enemies/Imp";
    e.damageType = static_cast<DT>(7);  // an element a stored record may carry
    EXPECT_FALSE(e.Portrait());
}
