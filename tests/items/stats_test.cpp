/*
 * Checks the numbers that CharacterStats works out from worn items: a base table of fourteen
 * stats, the lines of the worn items added to it, and the effect of the charm. The tests fill a
 * CharacterEquipment with hand-made items or charms from CharmData, ask for the calculated table
 * and compare entries. Order shapes the expected values: the lines are summed first and the charm
 * effect then works on those sums. Several cases use stored values outside their range, which must
 * read as zero or be ignored.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterStats.h"
#include "items/CharmData.h"
#include "items/Item.h"

using namespace hellhand;
using CT = CharacterStats::StatType;
using ST = Item::StatType;

namespace {

class StatsTest : public testing_items::ItemsFixture {
  protected:
    // A plain item of `type` with fixed lines.
    static Item::Ptr Plain(Item::ItemType type, std::vector<std::pair<ST, float>> lines) {
        auto item = std::make_shared<Item>();
        item->name = "test item";
        item->type = type;
        for (auto [t, v] : lines) {
            // The value is replaced after construction, so the expected sums depend on the given
            // number alone and not on what the constructor works out. The lines keep the given
            // order, which matters where the first line of a type decides.
            Stat s(t, 1);
            s.value = v;
            item->stats.push_back(s);
        }
        return item;
    }
    // Recalculates from the shared `equipment` on each call, so slots changed just before are
    // seen. The float is copied out before the temporary table goes away.
    float Calc(CT type) const { return CharacterStats::GetCalculatedStats(equipment)[type].value; }
    CharacterEquipment equipment;
};

}  // namespace

// Walks the table and the rows side by side, so a changed order fails as well as a changed value.
// The cast to the item stat type relies on both enumerations numbering the same stats alike; the
// label check fails if they drift apart.
TEST_F(StatsTest, BaseTableHoldsAllFourteenInEnumerationOrder) {
    struct Row {
        CT type;
        float value;
        const char* uiText;
        const char* format;
    };
    const std::vector<Row> rows = {
        {CT::Mastery, 100, "Mastery", "X"},
        {CT::Stamina, 1000, "Stamina", "X"},
        {CT::CritDamage, 150, "Critical Damage", "X%"},
        {CT::HitChance, 90, "Hit Chance", "X%"},
        {CT::ReflectChance, 0, "Reflect Chance", "X%"},
        {CT::DodgeChance, 0, "Dodge Chance", "X%"},
        {CT::GoldDrop, 100, "Gold Drops", "X%"},
        {CT::ItemDrop, 100, "Item Drops", "X%"},
        {CT::LifeSteal, 0, "Life Steal", "X%"},
        {CT::ColdResist, 0, "Cold Resist", "X%"},
        {CT::FireResist, 0, "Fire Resist", "X%"},
        {CT::LightningResist, 0, "Lightning Resist", "X%"},
        {CT::PoisonResist, 0, "Poison Resist", "X%"},
        {CT::PhysicalResist, 0, "Physical Resist", "X%"},
    };
    auto table = CharacterStats::GetBaseStats();
    // Has to stop the test on a size mismatch, since the loop below indexes rows with i unchecked.
    ASSERT_EQ(table.size(), rows.size());
    size_t i = 0;
    for (const auto& [type, stat] : table) {
        EXPECT_EQ(type, rows[i].type);
        EXPECT_EQ(stat.value, rows[i].value);
        EXPECT_EQ(stat.uiText, rows[i].uiText);
        EXPECT_EQ(stat.format, rows[i].format);
        // Labels match the item line labels of the same type.
        EXPECT_EQ(stat.uiText, Stat(static_cast<ST>(type), 1).uiText);
        ++i;
    }
}

TEST_F(StatsTest, EmptyEquipmentGivesTheBaseTable) {
    auto calc = CharacterStats::GetCalculatedStats(equipment);
    auto base = CharacterStats::GetBaseStats();
    ASSERT_EQ(calc.size(), base.size());
    for (const auto& [type, stat] : base) EXPECT_EQ(calc[type].value, stat.value);
}

// Mastery is 100 + 7 + 5 = 112, with lines from two slots. Fire resist goes from 0 to -3, so there
// is no lower limit at zero either.
TEST_F(StatsTest, LinesAddFlatAcrossSlotsWithoutClamping) {
    equipment.leftRing = Plain(Item::ItemType::Ring, {{ST::Mastery, 7}});
    equipment.bracelet = Plain(Item::ItemType::Bracelet, {{ST::Mastery, 5}, {ST::HitChance, 20}});
    equipment.necklace = Plain(Item::ItemType::Necklace, {{ST::FireResist, -3}});
    auto calc = CharacterStats::GetCalculatedStats(equipment);
    EXPECT_EQ(calc[CT::Mastery].value, 112);
    EXPECT_EQ(calc[CT::HitChance].value, 110);  // above 100: no cap
    EXPECT_EQ(calc[CT::FireResist].value, -3);
}

// A legendary at stage 0 still gives its line: 1000 + 100 = 1100. Neither tier nor stage holds a
// plain line back.
TEST_F(StatsTest, LockedLegendaryLinesCountToo) {
    auto legendary = Plain(Item::ItemType::Ring, {{ST::Stamina, 100}});
    legendary->tier = Item::TierType::Legendary;
    legendary->stage = 0;
    equipment.rightRing = legendary;
    EXPECT_EQ(Calc(CT::Stamina), 1100);
}

namespace {
// The charm effects on worked tables: each case fills the other slots, then equips the charm.
struct CharmCase {
    const char* what;
    int act;
    // Index into the charm's value arrays; a stage without an entry there reads as zero.
    int stage;
    std::vector<std::pair<ST, float>> otherLines;  // on a bracelet
    // Just the stats to compare; a stat left out of this list is not checked.
    std::vector<std::pair<CT, float>> expected;
};
}  // namespace

// The expected values hold the charm's own lines as well as its effect. Hair brings Stamina 100
// and multiplies by 1.04 at stage 0: (1000 + 100) * 1.04 = 1144. Frozen Tear brings Mastery 10 and
// adds 12, so 100 + 10 + 12 = 122, while 9 comes off each resist. Prize turns fire 9 and cold 4
// into 4.5 for all five resists, which is half of 9.
TEST_F(StatsTest, EveryCharmEffectOnAWorkedTable) {
    const std::vector<CharmCase> cases = {
        {"Crown applies without other life steal",
         1,
         0,
         {},
         {{CT::LifeSteal, 5}, {CT::Mastery, 110}}},
        {"Crown at stage 2", 1, 2, {{ST::Mastery, 1}}, {{CT::LifeSteal, 15}}},
        {"Crown ignores a zero life steal line", 1, 0, {{ST::LifeSteal, 0}}, {{CT::LifeSteal, 5}}},
        {"Hair of the Seductress", 2, 0, {}, {{CT::Stamina, 1144}, {CT::GoldDrop, 108}}},
        {"Fang of the Hound",
         3,
         0,
         {{ST::GoldDrop, 16}},
         {{CT::ItemDrop, 108}, {CT::GoldDrop, 108}}},
        {"Prize of the Insatiable",
         4,
         0,
         {{ST::FireResist, 9}, {ST::ColdResist, 4}},
         {{CT::ColdResist, 4.5f},
          {CT::FireResist, 4.5f},
          {CT::LightningResist, 4.5f},
          {CT::PoisonResist, 4.5f},
          {CT::PhysicalResist, 4.5f}}},
        {"Molten Heart of the Golem",
         5,
         1,
         {},
         {{CT::HitChance, 78}, {CT::Mastery, 125}, {CT::LifeSteal, 5}}},
        {"Blood of the Tainted Queen",
         6,
         0,
         {{ST::ItemDrop, 20}},
         {{CT::GoldDrop, 110}, {CT::ItemDrop, 110}}},
        {"Battle Horn applies without dodge",
         7,
         0,
         {{ST::ReflectChance, 4}},
         {{CT::ReflectChance, 6}}},
        {"Battle Horn blocked by dodge",
         7,
         0,
         {{ST::ReflectChance, 4}, {ST::DodgeChance, 2}},
         {{CT::ReflectChance, 4}}},
        {"Broken Phylactery of the Lich",
         8,
         0,
         {{ST::DodgeChance, 5}, {ST::ReflectChance, 5}},
         {{CT::Stamina, 1100},
          {CT::DodgeChance, 0},
          {CT::ReflectChance, 0},
          {CT::CritDamage, 160}}},
        {"Frozen Tear of the Betrayer",
         9,
         0,
         {},
         {{CT::ColdResist, -9},
          {CT::FireResist, -9},
          {CT::LightningResist, -9},
          {CT::PoisonResist, -9},
          {CT::PhysicalResist, -9},
          {CT::Mastery, 122}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterEquipment eq;
        // With no other lines the bracelet stays null, so those cases also cover a charm worn
        // alone.
        if (!c.otherLines.empty()) eq.bracelet = Plain(Item::ItemType::Bracelet, c.otherLines);
        eq.charm = CharmData::GetCharm(c.act);
        eq.charm->stage = c.stage;
        auto calc = CharacterStats::GetCalculatedStats(eq);
        // Compared with a float tolerance, because products such as 1100 * 1.04 are not exact in
        // binary.
        for (auto [type, value] : c.expected)
            EXPECT_FLOAT_EQ(calc[type].value, value) << "stat " << static_cast<int>(type);
    }
}

// Another life steal line switches the Crown's effect off: with 3 on the necklace the result stays
// 3, not 5 or 8.
TEST_F(StatsTest, CrownDoesNotApplyWhileANecklaceCarriesLifeSteal) {
    equipment.necklace = Plain(Item::ItemType::Necklace, {{ST::LifeSteal, 3}});
    equipment.charm = CharmData::GetCharm(1);
    EXPECT_EQ(Calc(CT::LifeSteal), 3);
    // Any of the four other slots blocks it; the first line of the type decides.
    for (Item::Ptr CharacterEquipment::*slot :
         {&CharacterEquipment::leftRing, &CharacterEquipment::rightRing,
          &CharacterEquipment::bracelet}) {
        CharacterEquipment eq;
        // A Ring goes into the bracelet slot as well: the line found there blocks the Crown,
        // whether or not the item's type fits the slot.
        eq.*slot = Plain(Item::ItemType::Ring, {{ST::LifeSteal, 2}});
        eq.charm = CharmData::GetCharm(1);
        EXPECT_EQ(CharacterStats::GetCalculatedStats(eq)[CT::LifeSteal].value, 2);
    }
    // The first life steal line is 0, so the Crown applies although a 4 follows. The result is 5
    // and not 9, because the effect sets the stat instead of adding to the sum.
    CharacterEquipment firstIsZero;
    firstIsZero.leftRing = Plain(Item::ItemType::Ring, {{ST::LifeSteal, 0}, {ST::LifeSteal, 4}});
    firstIsZero.charm = CharmData::GetCharm(1);
    EXPECT_EQ(CharacterStats::GetCalculatedStats(firstIsZero)[CT::LifeSteal].value, 5);
}

// Applied before the necklace, the charm would give 1100 * 1.04 + 400 = 1544. Applied last it
// gives (1000 + 400 + 100) * 1.04 = 1560.
TEST_F(StatsTest, CharmAppliesLastWhateverTheSlotOrder) {
    // Hair multiplies a stamina that already holds every other item.
    equipment.charm = CharmData::GetCharm(2);
    equipment.necklace = Plain(Item::ItemType::Necklace, {{ST::Stamina, 400}});
    EXPECT_FLOAT_EQ(Calc(CT::Stamina), 1500 * 1.04f);
}

// relatedFloor picks the effect, so a floor that belongs to no charm leaves 1000 + 100 = 1100,
// without Hair's factor of 1.04.
TEST_F(StatsTest, CharmOfAnotherFloorAddsOnlyItsLines) {
    for (int floor : {0, 10, -1, INT_MAX}) {
        CharacterEquipment eq;
        eq.charm = CharmData::GetCharm(2);  // Stamina 100, Gold Drops 8
        eq.charm->relatedFloor = floor;
        auto calc = CharacterStats::GetCalculatedStats(eq);
        EXPECT_EQ(calc[CT::Stamina].value, 1100);
        EXPECT_EQ(calc[CT::GoldDrop].value, 108);
    }
}

TEST_F(StatsTest, StoredCharmWithAStageOutsideItsArraysReadsZero) {
    // Frozen Tear: p adds to mastery, q subtracts from resists; both read 0 here.
    for (int stage : {3, -1, INT_MIN, INT_MAX}) {
        CharacterEquipment eq;
        eq.charm = CharmData::GetCharm(9);
        eq.charm->stage = stage;
        auto calc = CharacterStats::GetCalculatedStats(eq);
        // 100 plus 10 from the charm's own line. The 12 that belongs to stage 0 must not slip in.
        EXPECT_EQ(calc[CT::Mastery].value, 110) << stage;
        EXPECT_EQ(calc[CT::FireResist].value, 0) << stage;
    }
    // Arrays shorter than the stage: the missing entry is 0, the present one is used.
    CharacterEquipment eq;
    eq.charm = CharmData::GetCharm(9);
    eq.charm->stage = 1;
    // x1 has an entry for stage 1, so mastery becomes 100 + 10 + 25 = 135. x2 ends at index 0, so
    // nothing comes off the resists.
    eq.charm->x1 = {12, 25};
    eq.charm->x2 = {9};
    auto calc = CharacterStats::GetCalculatedStats(eq);
    EXPECT_EQ(calc[CT::Mastery].value, 135);
    EXPECT_EQ(calc[CT::ColdResist].value, 0);
    // No arrays at all.
    eq.charm->x1.clear();
    eq.charm->x2.clear();
    eq.charm->relatedFloor = 2;  // Hair's multiplier with p = 0 leaves stamina as it is
    EXPECT_EQ(CharacterStats::GetCalculatedStats(eq)[CT::Stamina].value, 1000);
}

// 14 is one past the last stat and -7 lies below the first. The size check would show an entry
// added for either, and PhysicalResist, the last stat, would show a type clamped to the end.
TEST_F(StatsTest, LineOfAnUnknownTypeIsIgnored) {
    auto ring = Plain(Item::ItemType::Ring, {{ST::Mastery, 3}});
    Stat odd;
    odd.type = static_cast<ST>(14);
    odd.value = 50;
    ring->stats.push_back(odd);
    odd.type = static_cast<ST>(-7);
    ring->stats.push_back(odd);
    equipment.leftRing = ring;
    auto calc = CharacterStats::GetCalculatedStats(equipment);
    EXPECT_EQ(calc.size(), 14u);
    EXPECT_EQ(calc[CT::Mastery].value, 103);
    EXPECT_EQ(calc[CT::PhysicalResist].value, 0);
}

// If the floor and x1 were used as for Hair, the result would be 1010 * 1.5 = 1515.
TEST_F(StatsTest, ItemOfAnUnknownTypeAddsOnlyItsLines) {
    auto odd = Plain(static_cast<Item::ItemType>(7), {{ST::Stamina, 10}});
    odd->relatedFloor = 2;  // would be Hair of the Seductress on a charm
    odd->x1 = {50, 50, 50};
    equipment.bracelet = odd;
    EXPECT_EQ(Calc(CT::Stamina), 1010);
}

// The ring is not worn: its lines go straight into the caller's table, 150 + 10 = 160, and the
// returned reference is that same table. A caller that still needs the old numbers has to copy
// them first.
TEST_F(StatsTest, CalculateItemDifferenceChangesTheGivenTableInPlace) {
    auto table = CharacterStats::GetBaseStats();
    auto ring = Plain(Item::ItemType::Ring, {{ST::CritDamage, 10}});
    auto& same = CharacterStats::CalculateItemDifference(table, *ring, equipment);
    EXPECT_EQ(&same, &table);
    EXPECT_EQ(table[CT::CritDamage].value, 160);
}
