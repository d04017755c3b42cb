/*
 * Checks how a stat line rolls its value, how an item's lines and charm stage change, which sprite
 * indexes exist, and how items pass through their stored form. Constructing a Stat takes one float
 * from the shared generator, so tests script the floats first and the order of construction
 * decides which line gets which value. Rolls and displayed ranges use different figures: Mastery
 * rolls from 4 but is displayed from 5. Tests that provoke a logged error plant the expected text
 * before the call.
 */
#include "items/Item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "harness/ExpectError.h"
#include "items/CharacterStats.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"

using namespace hellhand;
using hellhand::platform::Rng;
using ST = Item::StatType;

namespace {

class ItemTest : public testing_items::ItemsFixture {};

// The weight scales the upper end alone: the draw runs from the minimum to (maximum + 1) x weight
// and is then cut to a whole number. Mastery at 0.8 draws from 4 to 11 x 0.8 = 8.8, so its highest
// value is 8.
struct RollCase {
    ST type;
    float weight;
    int low;   // lowest value the roll can give
    int high;  // highest value short of the weight-1 top end
};

// The value ranges per weight of the item sheet (rings 1, bracelets 0.8, necklaces 0.6).
const std::vector<RollCase> kRollCases = {
    {ST::Mastery, 1, 4, 10},       {ST::Mastery, 0.8f, 4, 8},    {ST::Mastery, 0.6f, 4, 6},
    {ST::Stamina, 1, 40, 100},     {ST::Stamina, 0.8f, 40, 80},  {ST::Stamina, 0.6f, 40, 60},
    {ST::CritDamage, 1, 5, 10},    {ST::CritDamage, 0.8f, 5, 8}, {ST::CritDamage, 0.6f, 5, 6},
    {ST::HitChance, 1, 1, 3},      {ST::HitChance, 0.8f, 1, 3},  {ST::HitChance, 0.6f, 1, 2},
    {ST::GoldDrop, 1, 3, 8},       {ST::ItemDrop, 0.8f, 3, 7},   {ST::GoldDrop, 0.6f, 3, 5},
    {ST::ReflectChance, 1, 2, 5},  {ST::LifeSteal, 0.8f, 2, 4},  {ST::PhysicalResist, 0.6f, 2, 3},
    {ST::DodgeChance, 0.6f, 2, 3}, {ST::ColdResist, 1, 2, 5},    {ST::PoisonResist, 0.8f, 2, 4},
};

}  // namespace

TEST_F(ItemTest, RollStaysInsideTheRangeOfItsWeight) {
    for (const auto& c : kRollCases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " weight " +
                     std::to_string(c.weight));
        // The ends of the draw: far below clamps to the low end, just under the
        // next whole number gives the high end.
        Rng().ScriptFloats({-1e9f, static_cast<float>(c.high) + 0.999f});
        // The two scripted floats are used up in order, so the low check has to come first. In the
        // second, a bracelet's Mastery gets 8.999, which is clamped to 8.8 and cut to 8.
        EXPECT_EQ(Stat(c.type, c.weight).value, c.low);
        EXPECT_EQ(Stat(c.type, c.weight).value, c.high);
        // Unscripted draws never leave the range (the weight-1 top end can add one).
        const int top = c.weight == 1 ? c.high + 1 : c.high;
        // Runs after both scripted values are spent, so these rolls come from the generator
        // itself.
        for (int i = 0; i < 500; ++i) {
            const float v = Stat(c.type, c.weight).value;
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, top);
            ASSERT_EQ(v, static_cast<float>(static_cast<int>(v)));  // always whole
        }
    }
}

TEST_F(ItemTest, HitChanceOnANecklaceIsOneOrTwoNeverZeroOrThree) {
    // The range check alone would also pass if each roll gave 1. The flags make sure both values
    // occur; a 2 needs a draw in the top 0.4 of a range 1.4 wide, which 2000 rolls should hit
    // easily.
    bool sawOne = false, sawTwo = false;
    for (int i = 0; i < 2000; ++i) {
        const float v = Stat(ST::HitChance, 0.6f).value;
        ASSERT_TRUE(v == 1 || v == 2) << v;
        sawOne |= v == 1;
        sawTwo |= v == 2;
    }
    EXPECT_TRUE(sawOne && sawTwo);
    // The very top of [1, 2.4] still truncates to 2.
    Rng().ScriptFloats({1e9f});
    EXPECT_EQ(Stat(ST::HitChance, 0.6f).value, 2);
}

// The upper end at weight 1 is (10 + 1) x 1 = 11, already a whole number, so cutting does not
// lower it. At 0.8 the end is 8.8 and falls back to 8, which is why the extra point appears at
// weight 1 alone.
TEST_F(ItemTest, RingLineReachesMaxPlusOneOnlyAtTheExactTopOfTheDraw) {
    Rng().ScriptFloats({1e9f});  // clamped to the closed upper end, 11
    EXPECT_EQ(Stat(ST::Mastery, 1).value, 11);
}

TEST_F(ItemTest, ConstructorSetsTheConstantsOfItsTypeAndDrawsOnce) {
    struct Row {
        ST type;
        const char* uiText;
        // The sort position is separate from the enumeration value: Hit Chance has type 3 but
        // order 4, and the positions go from 9 to 11 without a 10. Sorting by type number would
        // rely on a different figure.
        int order;
        float min, max;
        const char* format;
    };
    const Row rows[] = {
        {ST::Mastery, "Mastery", 1, 4, 10, "+X "},
        {ST::Stamina, "Stamina", 2, 40, 100, "+X "},
        {ST::CritDamage, "Critical Damage", 3, 5, 10, "+X% "},
        {ST::HitChance, "Hit Chance", 4, 1, 3, "+X% "},
        {ST::ReflectChance, "Reflect Chance", 5, 2, 5, "+X% "},
        {ST::DodgeChance, "Dodge Chance", 6, 2, 5, "+X% "},
        {ST::GoldDrop, "Gold Drops", 7, 3, 8, "+X% "},
        {ST::ItemDrop, "Item Drops", 8, 3, 8, "+X% "},
        {ST::LifeSteal, "Life Steal", 9, 2, 5, "+X% "},
        {ST::ColdResist, "Cold Resist", 11, 2, 5, "+X% "},
        {ST::FireResist, "Fire Resist", 12, 2, 5, "+X% "},
        {ST::LightningResist, "Lightning Resist", 13, 2, 5, "+X% "},
        {ST::PoisonResist, "Poison Resist", 14, 2, 5, "+X% "},
        {ST::PhysicalResist, "Physical Resist", 15, 2, 5, "+X% "},
    };
    for (const auto& r : rows) {
        // The counter is never reset inside the loop, so each pass compares against its own
        // starting point.
        const int before = Rng().floatDraws;
        Stat s(r.type, 1);
        EXPECT_EQ(Rng().floatDraws - before, 1);
        EXPECT_EQ(s.type, r.type);
        EXPECT_EQ(s.uiText, r.uiText);
        EXPECT_EQ(s.order, r.order);
        EXPECT_EQ(s.minValue, r.min);
        EXPECT_EQ(s.maxValue, r.max);
        EXPECT_EQ(s.format, r.format);
    }
}

TEST_F(ItemTest, UpdateStatReplacesInPlaceAndKeepsThePosition) {
    Item item;
    item.stats = {Stat(ST::Mastery, 1), Stat(ST::HitChance, 1), Stat(ST::GoldDrop, 1)};
    Stat fire(ST::FireResist, 1);
    fire.value = 4;
    // The result points at the line inside the item's vector, not at the argument. Adding lines
    // later can move the vector's storage, so the pointer should not be used after the push_back
    // below.
    Stat* now = item.UpdateStat(ST::HitChance, fire);
    ASSERT_EQ(now, &item.stats[1]);
    ASSERT_EQ(item.stats.size(), 3u);
    EXPECT_EQ(item.stats[0].type, ST::Mastery);
    EXPECT_EQ(item.stats[1].type, ST::FireResist);
    // The given line is stored with its value of 4 and is not rolled again.
    EXPECT_EQ(item.stats[1].value, 4);
    EXPECT_EQ(item.stats[2].type, ST::GoldDrop);

    // Only the first line of the type is replaced.
    item.stats.push_back(Stat(ST::Mastery, 1));
    // By now the item already has a Fire Resist line at index 1, and a second one is still
    // accepted. UpdateStat looks for the old type and does not check the new one for duplicates.
    item.UpdateStat(ST::Mastery, fire);
    EXPECT_EQ(item.stats[0].type, ST::FireResist);
    EXPECT_EQ(item.stats[3].type, ST::Mastery);
}

TEST_F(ItemTest, UpdateStatOfATypeTheItemLacksChangesNothingAndLogs) {
    Item item;
    item.stats = {Stat(ST::Mastery, 1)};
    // Type 8 is Life Steal, the type asked for and not the one offered as a replacement. The
    // expectation must exist before the call that logs.
    hellhand::test::ExpectError planted("no stat line of type 8");
    EXPECT_EQ(item.UpdateStat(ST::LifeSteal, Stat(ST::FireResist, 1)), nullptr);
    ASSERT_EQ(item.stats.size(), 1u);
    EXPECT_EQ(item.stats[0].type, ST::Mastery);
}

TEST_F(ItemTest, CharmStageGoesUpToTwoAndStops) {
    Item item;
    // One is added while the stage is below 2, and nothing is pulled into range: 5 stays 5 and -3
    // becomes -2. The bench's NextCharmStage is stricter and gives no next stage for negative
    // numbers.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 2}, {2, 2}, {5, 5}, {-3, -2}};
    for (auto [from, to] : cases) {
        item.stage = from;
        item.UpgradeCharmStage();
        EXPECT_EQ(item.stage, to) << "from " << from;
    }
}

TEST_F(ItemTest, GetSpriteGivesNothingOutsideTheSheet) {
    struct Case {
        const char* path;
        // The number of sprites on the sheet. Indexes start at 0, so 24 rings end at 23, and 24
        // itself must give nothing.
        int length;
    };
    for (Case c :
         {Case{"Items/Rings", 24}, Case{"Items/Necklaces", 12}, Case{"Items/Bracelets", 12},
          Case{"Items/Legendaries", 12}, Case{"Items/Charms", 9}, Case{"Items/EmptyItems", 4}}) {
        SCOPED_TRACE(c.path);
        auto last = Item::GetSprite(c.path, c.length - 1);
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->path, c.path);
        EXPECT_EQ(last->index, c.length - 1);
        EXPECT_TRUE(Item::GetSprite(c.path, 0).has_value());
        EXPECT_FALSE(Item::GetSprite(c.path, c.length).has_value());
        EXPECT_FALSE(Item::GetSprite(c.path, -1).has_value());
    }
    EXPECT_FALSE(Item::GetSprite("", 0).has_value());
    EXPECT_FALSE(Item::GetSprite("Items/Nothing", 0).has_value());
}

// Hit Chance at 0.6 would start at 1 x 0.6 = 0.6 and is raised to 1, while its top of 1.8 stays a
// fraction. Cutting to whole numbers is left to whoever shows the range. Without a weight argument
// the range is that of weight 1.
TEST_F(ItemTest, DisplayRangesAreWeightTimesFactorAtLeastOne) {
    using CS = CharacterStats;
    EXPECT_FLOAT_EQ(CS::GetMinValue(ST::HitChance, 0.6f), 1);
    EXPECT_FLOAT_EQ(CS::GetMaxValue(ST::HitChance, 0.6f), 1.8f);
    EXPECT_FLOAT_EQ(CS::GetMinValue(ST::Mastery), 5);
    EXPECT_FLOAT_EQ(CS::GetMaxValue(ST::Mastery), 10);
    EXPECT_FLOAT_EQ(CS::GetMinValue(ST::Stamina, 0.8f), 40);
    EXPECT_FLOAT_EQ(CS::GetMaxValue(ST::Stamina, 0.6f), 60);
    EXPECT_FLOAT_EQ(CS::GetMinValue(ST::GoldDrop, 0.6f), 1.8f);
    EXPECT_FLOAT_EQ(CS::GetMaxValue(ST::ItemDrop, 0.8f), 6.4f);
    EXPECT_FLOAT_EQ(CS::GetMinValue(ST::FireResist, 0.6f), 1.2f);
    EXPECT_FLOAT_EQ(CS::GetMaxValue(ST::LifeSteal, 0.6f), 3);
    EXPECT_FLOAT_EQ(CS::GetMinValue(ST::CritDamage, 0.1f), 1);  // raised to one
    // The same lookup also accepts the character's own stat enumeration: 50 x 0.6 = 30.
    EXPECT_FLOAT_EQ(CS::GetMinValue(CS::StatType::Stamina, 0.6f), 30);
    // The fourteen types are numbered 0 to 13, so 14 and -1 lie just outside. They give 0 and are
    // not raised to the usual minimum of 1.
    EXPECT_EQ(CS::GetMinValue(static_cast<ST>(14)), 0);
    EXPECT_EQ(CS::GetMaxValue(static_cast<ST>(-1)), 0);
}

TEST_F(ItemTest, FreshItemIsEmptyAndItsStoredFormFollowsTheFieldOrder) {
    Item item;
    EXPECT_EQ(platform::WriteRecord(item),
              R"({"name":"","shardValue":0,"rerollCost":0,"statWeight":0.0,"type":0,"tier":0,)"
              R"("objPath":"","spriteSheetPath":"","spriteIndex":0,"stats":[],"description":"",)"
              R"("x1":[],"x2":[],"x3":[],"stage":0,"upgradeGoldCost":[],"upgradeSoulCost":[],)"
              R"("upgradeShardCost":[],"flavorText":"","relatedFloor":0,"legendaryId":0})");
    // The draw of 2.5 lies above the necklace's end of 2.4, so it is clamped and cut to 2. The
    // stored minimum and maximum remain 1 and 3, the figures without the weight.
    Rng().ScriptFloats({2.5f});
    Stat s(ST::HitChance, 0.6f);
    EXPECT_EQ(platform::WriteRecord(s),
              R"({"format":"+X% ","type":3,"minValue":1.0,"maxValue":3.0,"value":2.0,"order":4,)"
              R"("uiText":"Hit Chance"})");
}

TEST_F(ItemTest, StoredItemReadsBackWithEveryFieldAndNoNewDraw) {
    Item item;
    item.name = "Copper Ring of Serpent";
    item.shardValue = 50;
    item.rerollCost = 100;
    item.statWeight = 0.6f;
    item.type = Item::ItemType::Necklace;
    item.tier = Item::TierType::Legendary;
    item.objPath = "ItemPrefab";
    item.spriteSheetPath = "Items/Necklaces";
    item.spriteIndex = 7;
    // Building these lines takes two draws, so the counter below is read after the item is
    // complete.
    item.stats = {Stat(ST::Mastery, 0.6f), Stat(ST::PhysicalResist, 0.6f)};
    item.description = "Sets all resists to %{x1}";
    item.x1 = {1, 2, 3};
    item.x2 = {4};
    item.x3 = {0, 0};
    item.stage = 2;
    item.upgradeGoldCost = {10, 20};
    item.upgradeSoulCost = {30};
    item.upgradeShardCost = {40, 50};
    item.flavorText = "old";
    item.relatedFloor = 4;
    item.legendaryId = Item::LegendaryName::HoardersLuck;
    const std::string text = platform::WriteRecord(item);

    // Reading must restore the stored values without rolling. A draw here would mean that loading
    // a save shifts later rolls.
    const int before = Rng().floatDraws;
    Item back;
    std::string err;
    ASSERT_TRUE(platform::ReadRecord(text, back, &err)) << err;
    EXPECT_EQ(Rng().floatDraws, before);
    // Writing the copy again compares all stored fields at once, including those not checked one
    // by one below.
    EXPECT_EQ(platform::WriteRecord(back), text);
    EXPECT_EQ(back.stats, item.stats);
    EXPECT_EQ(back.legendaryId, Item::LegendaryName::HoardersLuck);
    // Exact equality is intended: 0.6f has to survive the way through text without losing a bit.
    EXPECT_EQ(back.statWeight, 0.6f);
}

TEST_F(ItemTest, StoredItemWithWrongTypesIsAnErrorNotACrash) {
    // Each text is valid JSON with a value that does not fit its field: a number for a string, a
    // string for a number, an array or an enum, an object for an array, and 1e40, which is too
    // large for an int.
    const std::vector<std::string> bad = {
        R"({"name":5})",     R"({"stats":[{"value":"high"}]})", R"({"x1":"abc"})",
        R"({"stage":1e40})", R"({"stats":{"a":{}}})",           R"({"type":"Ring"})",
    };
    for (const auto& text : bad) {
        Item item;
        std::string err;
        EXPECT_FALSE(platform::ReadRecord(text, item, &err)) << text;
        EXPECT_FALSE(err.empty());
    }
}

TEST_F(ItemTest, LineOfAnUnknownTypeHasNoConstantsButStillTakesItsDraw) {
    hellhand::test::ExpectError planted("unknown type 42");
    const int before = Rng().floatDraws;
    Stat s(static_cast<ST>(42), 1);
    // The draw is taken although there is no range to roll, so lines built afterwards get the same
    // draws as they would behind a known type.
    EXPECT_EQ(Rng().floatDraws - before, 1);
    EXPECT_EQ(s.uiText, "");
    EXPECT_EQ(s.order, 0);
    EXPECT_EQ(s.value, 1);  // a zero roll becomes 1
}
