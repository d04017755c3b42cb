/*
 * Checks the items built by LegendaryData::GetLegendary and CharmData::GetCharm against tables
 * written out here, field by field. Ids and acts count from 1, while the tables and sprite indices
 * count from 0. A legendary holds one value per parameter and a finished description; a charm
 * holds three values, picked by its stage, and a description with markers still in it. The number
 * of random draws is checked too, because building an item uses up draws even though the catalogue
 * fixes its values. The fixture gives each test a seeded generator with no script left over.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "ItemsFixture.h"
#include "items/CharmData.h"
#include "items/LegendaryData.h"
#include "platform/services/Random.h"

using namespace hellhand;
using hellhand::platform::Rng;
using ST = Item::StatType;
using Lines = std::vector<std::pair<ST, float>>;

namespace {

class CatalogueTest : public testing_items::ItemsFixture {};

// Keeps the order of the stat lines, so the comparisons below fail on a reordering as well as on a
// wrong value. Exact float comparison works here because the catalogue values are small whole
// numbers.
Lines LinesOf(const Item& item) {
    Lines out;
    for (const auto& s : item.stats) out.emplace_back(s.type, s.value);
    return out;
}

// What differs from one legendary to the next; fields they share are checked directly in the test.
// A 0 in x1 to x3 stands in the item as well, as a vector with the single entry 0.
struct LegendaryCase {
    int id;
    const char* name;
    Item::ItemType type;
    int x1, x2, x3;
    Lines lines;
};

// Must stay in id order without gaps, since another test picks entries by position:
// kLegendaries[9] is id 10 and kLegendaries[6] is id 7.
const std::vector<LegendaryCase> kLegendaries = {
    {1,
     "Cleansing Band",
     Item::ItemType::Ring,
     20,
     0,
     0,
     {{ST::Stamina, 100}, {ST::CritDamage, 10}, {ST::PoisonResist, 5}}},
    {2,
     "Heroic Resolve",
     Item::ItemType::Ring,
     15,
     75,
     0,
     {{ST::Mastery, 10}, {ST::DodgeChance, 5}, {ST::PhysicalResist, 5}}},
    {3,
     "Behemoth's Weakness",
     Item::ItemType::Ring,
     2,
     0,
     0,
     {{ST::Stamina, 100}, {ST::CritDamage, 10}, {ST::ItemDrop, 8}}},
    {4,
     "Vision of the Seer",
     Item::ItemType::Ring,
     0,
     0,
     0,
     {{ST::Mastery, 10}, {ST::HitChance, 3}, {ST::LifeSteal, 5}}},
    {5,
     "Flawless Mirror",
     Item::ItemType::Ring,
     0,
     0,
     0,
     {{ST::Stamina, 100}, {ST::ReflectChance, 5}, {ST::ColdResist, 5}}},
    {6,
     "Ring of Radiance",
     Item::ItemType::Ring,
     25,
     0,
     0,
     {{ST::Mastery, 10}, {ST::HitChance, 3}, {ST::GoldDrop, 8}}},
    {7,
     "Vampiric Frenzy",
     Item::ItemType::Bracelet,
     2,
     15,
     10,
     {{ST::Mastery, 8}, {ST::ReflectChance, 4}, {ST::LifeSteal, 4}, {ST::FireResist, 4}}},
    {8,
     "Reservoir of Blood",
     Item::ItemType::Bracelet,
     200,
     30,
     0,
     {{ST::Stamina, 80}, {ST::CritDamage, 8}, {ST::DodgeChance, 4}, {ST::LightningResist, 4}}},
    {9,
     "Valiant Fortress",
     Item::ItemType::Bracelet,
     2,
     5,
     5,
     {{ST::Mastery, 8}, {ST::Stamina, 80}, {ST::HitChance, 2}, {ST::ItemDrop, 6}}},
    {10,
     "Momentum of Battle",
     Item::ItemType::Necklace,
     2,
     150,
     0,
     {{ST::Mastery, 6},
      {ST::Stamina, 60},
      {ST::CritDamage, 6},
      {ST::HitChance, 1},
      {ST::PoisonResist, 3}}},
    {11,
     "Amulet of Patience",
     Item::ItemType::Necklace,
     10,
     250,
     0,
     {{ST::Mastery, 6},
      {ST::Stamina, 60},
      {ST::HitChance, 1},
      {ST::DodgeChance, 3},
      {ST::FireResist, 3}}},
    {12,
     "Hoarder's Luck",
     Item::ItemType::Necklace,
     0,
     0,
     0,
     {{ST::Mastery, 6},
      {ST::Stamina, 60},
      {ST::ReflectChance, 3},
      {ST::GoldDrop, 4},
      {ST::ItemDrop, 4}}},
};

}  // namespace

TEST_F(CatalogueTest, EveryLegendaryHasItsLinesValuesAndCommonFields) {
    EXPECT_EQ(LegendaryData::GetLegendaryCount(), 12);
    for (const auto& c : kLegendaries) {
        SCOPED_TRACE(c.name);
        // The counter runs on across calls, so the draws of one item are the difference: 3 for id
        // 1, 5 for id 10. Another number of draws would shift the values a seeded run gets
        // afterwards.
        const int before = Rng().floatDraws;
        auto item = LegendaryData::GetLegendary(c.id);
        ASSERT_TRUE(item);
        // Each line is built as a rolled line whose value is then overwritten.
        EXPECT_EQ(Rng().floatDraws - before, static_cast<int>(c.lines.size()));
        EXPECT_EQ(item->name, c.name);
        EXPECT_EQ(item->type, c.type);
        EXPECT_EQ(LinesOf(*item), c.lines);
        EXPECT_EQ(item->x1, std::vector<int>{c.x1});
        EXPECT_EQ(item->x2, std::vector<int>{c.x2});
        EXPECT_EQ(item->x3, std::vector<int>{c.x3});
        EXPECT_EQ(static_cast<int>(item->legendaryId), c.id);
        EXPECT_EQ(item->tier, Item::TierType::Legendary);
        EXPECT_EQ(item->stage, 0);
        EXPECT_EQ(item->spriteSheetPath, "Items/Legendaries");
        // Id 1 uses sprite 0 and id 12 uses sprite 11, so the pictures on the sheet have to follow
        // the order of the ids.
        EXPECT_EQ(item->spriteIndex, c.id - 1);
        EXPECT_EQ(item->objPath, "ItemPrefab");
        EXPECT_EQ(item->upgradeGoldCost, std::vector<int>{1000});
        EXPECT_EQ(item->upgradeSoulCost, std::vector<int>{0});
        EXPECT_EQ(item->upgradeShardCost, std::vector<int>{250});
        EXPECT_EQ(item->statWeight, 0);
        EXPECT_EQ(item->shardValue, 0);
        EXPECT_EQ(item->rerollCost, 0);
        EXPECT_EQ(item->relatedFloor, 0);
        EXPECT_EQ(item->flavorText, "");
        EXPECT_EQ(item->description.find('{'), std::string::npos);  // formatted once
        EXPECT_TRUE(Item::GetSprite(item->spriteSheetPath, item->spriteIndex).has_value());
    }
}

// Shows where the parameters land in the text: id 2 puts x1 = 15 and x2 = 75 into its sentence, id
// 7 uses 2, 15 and 10. Id 5 has zeros only, and its sentence contains no number.
TEST_F(CatalogueTest, LegendaryDescriptionsCarryTheirNumbers) {
    EXPECT_EQ(LegendaryData::GetLegendary(2)->description,
              "Increases mastery by 15% while enemy health is above 75%");
    EXPECT_EQ(LegendaryData::GetLegendary(7)->description,
              "2x streaks increase lifesteal by 15%, following hits increases this bonus by 10%. "
              "Ending the streak resets the buff");
    EXPECT_EQ(LegendaryData::GetLegendary(11)->description,
              "Critical damage increases by 10% every round up to +250%. Dealing critical damage "
              "resets this effect");
    EXPECT_EQ(LegendaryData::GetLegendary(5)->description,
              "Reflecting an attack reflects all the damage");
}

TEST_F(CatalogueTest, LegendaryLinesIgnoreTheRolledValue) {
    // Whatever the draws give, the lines hold the catalogue values.
    Rng().ScriptFloats({-1e9f, -1e9f, -1e9f, -1e9f, -1e9f});
    // The script holds one value for each of the five lines of id 10, and the next one four for id
    // 7, so neither call leaves scripted draws for the other. Both signs are tried, as a limit on
    // one side only could hide a roll that gets through.
    EXPECT_EQ(LinesOf(*LegendaryData::GetLegendary(10)), kLegendaries[9].lines);
    Rng().ScriptFloats({1e9f, 1e9f, 1e9f, 1e9f});
    EXPECT_EQ(LinesOf(*LegendaryData::GetLegendary(7)), kLegendaries[6].lines);
}

TEST_F(CatalogueTest, UnknownLegendaryIdGivesOnlyTheCommonValues) {
    // 0 and 13 lie directly outside the valid ids 1 to 12. INT_MIN is an edge of its own, because
    // id - 1 does not fit in an int there.
    for (int id : {0, 13, -5, INT_MIN, INT_MAX}) {
        auto item = LegendaryData::GetLegendary(id);
        ASSERT_TRUE(item);
        // An unknown id still yields an item and not null, so callers recognise it by its empty
        // name and missing lines, not by a null check.
        EXPECT_EQ(item->name, "");
        EXPECT_TRUE(item->stats.empty());
        EXPECT_EQ(item->description, "");
        EXPECT_EQ(item->tier, Item::TierType::Legendary);
        EXPECT_EQ(item->upgradeShardCost, std::vector<int>{250});
        EXPECT_FALSE(Item::GetSprite(item->spriteSheetPath, item->spriteIndex).has_value());
    }
}

TEST_F(CatalogueTest, EveryCharmHasItsParametersLinesAndMarkers) {
    // x1 and x2 hold one entry for each of the stages 0, 1 and 2. x3 has no column because it is
    // three zeros for each charm.
    struct CharmCase {
        const char* name;
        std::vector<int> x1, x2;
        Lines lines;
    };
    const std::vector<CharmCase> charms = {
        {"Crown of the Cruel King",
         {5, 10, 15},
         {0, 0, 0},
         {{ST::Mastery, 10}, {ST::DodgeChance, 5}}},
        {"Hair of the Seductress", {4, 7, 10}, {0, 0, 0}, {{ST::Stamina, 100}, {ST::GoldDrop, 8}}},
        {"Fang of the Hound",
         {50, 75, 100},
         {0, 0, 0},
         {{ST::Mastery, 10}, {ST::ReflectChance, 5}}},
        {"Prize of the Insatiable",
         {50, 75, 100},
         {0, 0, 0},
         {{ST::Mastery, 10}, {ST::HitChance, 3}}},
        {"Molten Heart of the Golem",
         {6, 12, 25},
         {12, 25, 50},
         {{ST::Stamina, 100}, {ST::LifeSteal, 5}}},
        {"Blood of the Tainted Queen",
         {50, 75, 100},
         {0, 0, 0},
         {{ST::Mastery, 10}, {ST::DodgeChance, 5}}},
        {"Battle Horn of the Cannibal",
         {50, 75, 100},
         {0, 0, 0},
         {{ST::CritDamage, 10}, {ST::ItemDrop, 8}}},
        {"Broken Phylactery of the Lich",
         {10, 15, 20},
         {0, 0, 0},
         {{ST::CritDamage, 10}, {ST::HitChance, 3}}},
        {"Frozen Tear of the Betrayer",
         {12, 25, 50},
         {9, 17, 35},
         {{ST::Mastery, 10}, {ST::CritDamage, 10}}},
    };
    for (int act = 1; act <= 9; ++act) {
        // The table is in act order, so act 9 reads entry 8; a charm put in the middle would shift
        // the ones after it.
        const auto& c = charms[act - 1];
        SCOPED_TRACE(c.name);
        const int before = Rng().floatDraws;
        auto charm = CharmData::GetCharm(act);
        // Each charm has two stat lines, and each line costs one draw, as with the legendaries.
        EXPECT_EQ(Rng().floatDraws - before, 2);
        EXPECT_EQ(charm->name, c.name);
        EXPECT_EQ(charm->x1, c.x1);
        EXPECT_EQ(charm->x2, c.x2);
        EXPECT_EQ(charm->x3, (std::vector<int>{0, 0, 0}));
        EXPECT_EQ(LinesOf(*charm), c.lines);
        EXPECT_EQ(charm->type, Item::ItemType::Charm);
        EXPECT_EQ(charm->tier, Item::TierType::Regular);
        // The act is stored unchanged as the floor, while the sprite index below is one less.
        EXPECT_EQ(charm->relatedFloor, act);
        EXPECT_EQ(charm->stage, 0);
        EXPECT_EQ(charm->spriteSheetPath, "Items/Charms");
        EXPECT_EQ(charm->spriteIndex, act - 1);
        // The cost lists have two entries against three in x1, because two upgrades lead from
        // stage 0 to stage 2.
        EXPECT_EQ(charm->upgradeGoldCost, (std::vector<int>{0, 0}));
        EXPECT_EQ(charm->upgradeSoulCost, (std::vector<int>{100, 300}));
        EXPECT_EQ(charm->upgradeShardCost, (std::vector<int>{150, 500}));
        EXPECT_EQ(static_cast<int>(charm->legendaryId), 0);
        EXPECT_NE(charm->description.find("{x1}"), std::string::npos);  // filled in when shown
    }
    // The percent sign before the marker is ordinary text and has to survive; only the part in
    // braces is a placeholder.
    EXPECT_EQ(CharmData::GetCharm(2)->description, "Increases stamina by %{x1}");
    EXPECT_EQ(CharmData::GetCharm(9)->description,
              "Increases mastery by {x1} but reduces resistances by {x2}");
}

TEST_F(CatalogueTest, EachCharmCallIsANewIndependentItem) {
    auto a = CharmData::GetCharm(5);
    auto b = CharmData::GetCharm(5);
    // Compares the pointers, not the contents: two calls must not hand out the same object.
    ASSERT_NE(a, b);
    a->UpgradeCharmStage();
    // Writes to a vector entry and to a stat line as well as the stage, as these would show up in
    // b if the two charms shared their lists. The last check asks for act 5 once more, to show
    // that the catalogue itself still gives 6 after the change.
    a->x1[0] = 99;
    a->stats[0].value = 1;
    EXPECT_EQ(b->stage, 0);
    EXPECT_EQ(b->x1[0], 6);
    EXPECT_EQ(b->stats[0].value, 100);
    EXPECT_EQ(CharmData::GetCharm(5)->x1[0], 6);
}

TEST_F(CatalogueTest, FrozenTearAtStageTwoReadsItsLastEntries) {
    auto charm = CharmData::GetCharm(9);
    charm->UpgradeCharmStage();
    charm->UpgradeCharmStage();
    // The third call must have no effect, since the charm is at stage 2 after the second. At stage
    // 3 the index would be past the end of the three-entry lists, whose last entries here are
    // x1[2] = 50 and x2[2] = 35.
    charm->UpgradeCharmStage();
    EXPECT_EQ(charm->stage, 2);
    EXPECT_EQ(Item::EntryAt(charm->x1, charm->stage), 50);
    EXPECT_EQ(Item::EntryAt(charm->x2, charm->stage), 35);
}

TEST_F(CatalogueTest, UnknownActGivesANamelessCharmWithoutLines) {
    // 0 and 10 are the neighbours of the valid acts 1 to 9.
    for (int act : {0, 10, -1, INT_MIN}) {
        auto charm = CharmData::GetCharm(act);
        ASSERT_TRUE(charm);
        EXPECT_EQ(charm->name, "");
        EXPECT_TRUE(charm->stats.empty());
        EXPECT_EQ(charm->description, "");
        // The act is kept even when no charm belongs to it, so relatedFloor can hold 0, a negative
        // number or INT_MIN and is no proof of a real charm.
        EXPECT_EQ(charm->relatedFloor, act);
        EXPECT_EQ(charm->type, Item::ItemType::Charm);
        // The sprite lookup answers with an empty optional for such an item, so code that shows it
        // has to check before using the picture.
        EXPECT_FALSE(Item::GetSprite(charm->spriteSheetPath, charm->spriteIndex).has_value());
    }
}
