// The crafting bench's rules without a screen: which panel an item opens,
// the reroll's range list, prices and the enabled states, on catalogue items
// and on stored items that break the rules.
#include "items/Crafting.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "items/CharmData.h"
#include "items/LegendaryData.h"
#include "platform/services/Random.h"

using namespace hellhand;
using ST = Item::StatType;

namespace {

// Adds nothing to the shared fixture. The name groups the tests, and those that need fixed draws
// script the generator themselves through platform::Rng().
class CraftingTest : public testing_items::ItemsFixture {};

// The constructor supplies the format, label and sort order of the type and also takes one float
// draw, whose result is then overwritten. Lines must therefore be built before a test scripts its
// floats, or they would use up the scripted values.
Stat Line(ST type, float value) {
    Stat s(type, 1);
    s.value = value;
    return s;
}

// Builds an item by hand, so the tests know its figures: 50 shards for disenchanting and 100 for a
// reroll. The tier keeps the default of a fresh Item. The weight goes into statWeight alone and
// does not scale the given lines, whose values are already fixed.
Item::Ptr Regular(Item::ItemType type, std::vector<Stat> lines, float weight = 1) {
    auto item = std::make_shared<Item>();
    item->name = "Iron Band";
    item->type = type;
    item->shardValue = 50;
    item->rerollCost = 100;
    item->statWeight = weight;
    item->stats = std::move(lines);
    return item;
}

// The charm type decides before the tier does, while a number outside the known types or tiers
// leads to no panel at all. Disenchanting follows the variant: of these six items, the one that
// opens the Regular panel can be taken apart.
TEST_F(CraftingTest, EachItemOpensItsVariantAndOnlyRegularItemsAreDisenchanted) {
    auto ring = Regular(Item::ItemType::Ring, {});
    auto charm = CharmData::GetCharm(3);
    auto legendaryCharm =
        CharmData::GetCharm(3);  // a charm marked legendary still upgrades as a charm
    legendaryCharm->tier = Item::TierType::Legendary;
    auto legendary = LegendaryData::GetLegendary(5);
    // Stored data can hold a number that no enumerator has, and the cast reproduces that. Such an
    // item must end up as None and not fall into a neighbouring variant.
    auto unknownType = Regular(static_cast<Item::ItemType>(7), {});
    auto unknownTier = Regular(Item::ItemType::Bracelet, {});
    unknownTier->tier = static_cast<Item::TierType>(4);
    struct Case {
        const char* what;
        Item::Ptr item;
        Crafting::Variant variant;
        bool disenchant;
    } cases[] = {
        {"ring", ring, Crafting::Variant::Regular, true},
        {"charm", charm, Crafting::Variant::Charm, false},
        {"legendary-tier charm", legendaryCharm, Crafting::Variant::Charm, false},
        {"legendary", legendary, Crafting::Variant::Legendary, false},
        {"unknown type", unknownType, Crafting::Variant::None, false},
        {"unknown tier", unknownTier, Crafting::Variant::None, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crafting::VariantOf(*c.item), c.variant) << c.what;
        EXPECT_EQ(Crafting::CanDisenchant(*c.item), c.disenchant) << c.what;
    }
}

TEST_F(CraftingTest, DisenchantPaysTheShardValueButNeverTakesShards) {
    auto ring = Regular(Item::ItemType::Ring, {});
    EXPECT_EQ(Crafting::DisenchantShards(*ring), 50);
    // A negative value paid out as it stands would take 300 shards from the player, so the result
    // stops at 0.
    ring->shardValue = -300;  // imported
    EXPECT_EQ(Crafting::DisenchantShards(*ring), 0);
}

TEST_F(CraftingTest, RangeListHoldsTheMissingTypesAndTheChosenLinesOwn) {
    // Four of the fourteen stat types are on the ring, so ten remain for the list. The order of
    // the lines on the item does not matter to the result, which follows the enumeration.
    auto ring = Regular(Item::ItemType::Ring, {Line(ST::Mastery, 7), Line(ST::Stamina, 60),
                                               Line(ST::HitChance, 2), Line(ST::GoldDrop, 4)});
    const auto none = Crafting::PossibleStats(*ring);
    const std::vector<ST> lacking = {ST::CritDamage,    ST::ReflectChance,   ST::DodgeChance,
                                     ST::ItemDrop,      ST::LifeSteal,       ST::ColdResist,
                                     ST::FireResist,    ST::LightningResist, ST::PoisonResist,
                                     ST::PhysicalResist};
    EXPECT_EQ(none, lacking);

    // Once Hit Chance is chosen it may come again, in its place in the enumeration.
    auto withChosen = lacking;
    // Position 1 lies between Crit Damage and Reflect Chance, which is where Hit Chance stands in
    // the enumeration. Appending it at the end would make the comparison fail, because vector
    // equality checks the order too.
    withChosen.insert(withChosen.begin() + 1, ST::HitChance);
    EXPECT_EQ(Crafting::PossibleStats(*ring, ST::HitChance), withChosen);
    // A chosen type the item lacks adds nothing twice.
    EXPECT_EQ(Crafting::PossibleStats(*ring, ST::FireResist), lacking);
}

// Each end is the display factor times the weight, raised to at least 1 and then cut to a whole
// number. Stamina at 0.8 gives 50 x 0.8 = 40 and 100 x 0.8 = 80. When both ends print the same
// number, the row shows it once, as Hit Chance does at 0.6, where 0.6 is raised to 1 and 1.8 is
// cut to 1.
TEST_F(CraftingTest, RangeRowsShowTheWeightedDisplayRangeInWholeNumbers) {
    struct Case {
        ST type;
        float weight;
        const char* text;
    } cases[] = {
        {ST::Mastery, 1, "5 - 10"},  // the display range, not the roll range (4-10)
        {ST::Stamina, 0.8f, "40 - 80"}, {ST::CritDamage, 1, "5 - 10%"},
        {ST::HitChance, 0.6f, "1%"},     // 1.8 shown as 1: both ends meet, one value
        {ST::GoldDrop, 0.6f, "1 - 4%"},  // 1.8 and 4.8, toward zero
        {static_cast<ST>(20), 1, "0"},   // a stored type outside the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(Crafting::RangeText(c.type, c.weight), c.text)
            << static_cast<int>(c.type) << " at " << c.weight;
    // A caller may pass its own pattern: X becomes the low end, Y the high end and Z the percent
    // sign of a percentage type. Fire Resist at weight 1 gives 2, 5 and the sign.
    EXPECT_EQ(Crafting::RangeText(ST::FireResist, 1, "from X to YZ"), "from 2 to 5%");
}

TEST_F(CraftingTest, CaptionsOfLinesAndOfTheRerollButton) {
    EXPECT_EQ(Crafting::StatCaption(Line(ST::Mastery, 7)), "+7  Mastery");
    // The value is cut and not rounded, so 3.9 reads as 3. Two spaces separate value and label,
    // one more than the stat's format ends with.
    EXPECT_EQ(Crafting::StatCaption(Line(ST::DodgeChance, 3.9f)), "+3%  Dodge Chance");
    EXPECT_EQ(Crafting::RerollCaption(*Regular(Item::ItemType::Ring, {})), "Enchant 100");
}

TEST_F(CraftingTest, ARerollIsOfferedForRegularItemsTheShardsCover) {
    auto ring = Regular(Item::ItemType::Ring, {});
    auto freeButBroken = Regular(Item::ItemType::Ring, {});
    // Comparing the purse with the cost alone would let this through, since 1000 is more than -40.
    // The sign of the cost has to be checked as well.
    freeButBroken->rerollCost = -40;  // paying it would add shards
    // The cases stand on both sides of the limit: a purse equal to the cost is enough and one
    // shard less is not. The charm and the legendary come with 1000 shards, so that their kind,
    // and not a thin purse, is what the refusal is meant to show.
    struct Case {
        const char* what;
        Item::Ptr item;
        int shards;
        bool offered;
    } cases[] = {
        {"150 for 100", ring, 150, true},
        {"exactly 100", ring, 100, true},
        {"99 for 100", ring, 99, false},
        {"a cost below zero", freeButBroken, 1000, false},
        {"a charm", CharmData::GetCharm(1), 1000, false},
        {"a legendary", LegendaryData::GetLegendary(1), 1000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Crafting::CanReroll(*c.item, c.shards), c.offered) << c.what;
}

TEST_F(CraftingTest, ARerollDrawsItsTypeFromTheListAndRollsAtTheItemsWeight) {
    auto bracelet = Regular(Item::ItemType::Bracelet, {Line(ST::Mastery, 5)}, 0.8f);
    const std::vector<ST> possible = {ST::Stamina, ST::FireResist, ST::LifeSteal};
    // The scripted integer is used as an index into the list of possible types, so 1 picks the
    // second entry, Fire Resist. The type is drawn from the list the caller passes, not worked out
    // again from the item.
    platform::Rng().ScriptInts({1});
    platform::Rng().ScriptFloats({100});  // clamped to the top of [2, 6 x 0.8 = 4.8]
    const auto line = Crafting::RollReroll(*bracelet, possible);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->type, ST::FireResist);
    // The clamped 4.8 is cut to 4. At weight 1 the same draw would be clamped to 6, so this value
    // also shows that the bracelet's own weight was used.
    EXPECT_EQ(line->value, 4);
    EXPECT_EQ(line->uiText, "Fire Resist");

    // The counter runs on through the test, so it is noted just before the call and compared after
    // it. An empty list has no valid index to draw, and the result is an empty optional.
    const auto before = platform::Rng().intDraws;
    EXPECT_FALSE(Crafting::RollReroll(*bracelet, {}));
    EXPECT_EQ(platform::Rng().intDraws, before);  // nothing drawn for nothing
}

TEST_F(CraftingTest, AcceptedLineTakesThePlaceOfTheChosenOneAndTheLinesAreSorted) {
    auto ring = Regular(Item::ItemType::Ring,
                        {Line(ST::Mastery, 7), Line(ST::HitChance, 2), Line(ST::GoldDrop, 4)});
    // Index 1 is Hit Chance. Putting Fire Resist there would leave the orders 1, 12, 7, and the
    // sort then moves Gold Drop in front of it.
    ASSERT_TRUE(Crafting::ApplyReroll(*ring, 1, Line(ST::FireResist, 3)));
    ASSERT_EQ(ring->stats.size(), 3u);
    EXPECT_EQ(ring->stats[0].type, ST::Mastery);
    EXPECT_EQ(ring->stats[1].type, ST::GoldDrop);
    EXPECT_EQ(ring->stats[2].type, ST::FireResist);  // order 12 sorts after 7

    // Keeping the old line changes nothing.
    const auto kept = ring->stats;
    // The line comes from the copy and not from the ring's own vector, so the call does not read
    // from the storage it is changing. Keeping the old line counts as success and returns true.
    ASSERT_TRUE(Crafting::ApplyReroll(*ring, 1, kept[1]));
    EXPECT_EQ(ring->stats, kept);

    // The ring has three lines, so 3 is the first index past the end. A refused index must return
    // false and leave the lines as they were.
    EXPECT_FALSE(Crafting::ApplyReroll(*ring, 3, Line(ST::Stamina, 50)));
    EXPECT_FALSE(Crafting::ApplyReroll(*ring, -1, Line(ST::Stamina, 50)));
    EXPECT_EQ(ring->stats, kept);
}

TEST_F(CraftingTest, CharmUpgradeByStageAndPurse) {
    // Hair of the Seductress: x1 = 4, 7, 10; shards 150, 500; souls 100, 300.
    struct Case {
        const char* what;
        int stage;
        int shards, souls;
        // The three flags answer different questions. Maxed means the last stage is reached,
        // offered means there is a next stage with usable prices, and enabled adds that the purse
        // covers both shards and souls. A short purse therefore keeps the upgrade offered but
        // disabled.
        bool maxed, offered, enabled;
        int shardCost, soulCost;
        // The first text describes the present stage and the second the next one. On a maxed charm
        // the first is empty and the second describes the present stage. A stage outside the
        // arrays prints 0, so -1 reads as 0 now and as 4, the entry of stage 0, next.
        const char* from;
        const char* to;
    } cases[] = {
        {"stage 0, paid", 0, 150, 100, false, true, true, 150, 100, "Increases stamina by %4",
         "Increases stamina by %7"},
        {"stage 0, a soul short", 0, 1000, 99, false, true, false, 150, 100,
         "Increases stamina by %4", "Increases stamina by %7"},
        {"stage 1, a shard short", 1, 499, 300, false, true, false, 500, 300,
         "Increases stamina by %7", "Increases stamina by %10"},
        {"stage 2", 2, 9999, 9999, true, false, false, 0, 0, "", "Increases stamina by %10"},
        {"stage 7 (stored)", 7, 9999, 9999, true, false, false, 0, 0, "",
         "Increases stamina by %0"},
        {"stage -1 (stored)", -1, 9999, 9999, false, false, false, 0, 0, "Increases stamina by %0",
         "Increases stamina by %4"},
    };
    for (const auto& c : cases) {
        auto charm = CharmData::GetCharm(2);
        charm->stage = c.stage;
        const auto v = Crafting::CharmUpgrade(*charm, c.shards, c.souls);
        EXPECT_EQ(v.maxed, c.maxed) << c.what;
        EXPECT_EQ(v.offered, c.offered) << c.what;
        EXPECT_EQ(v.enabled, c.enabled) << c.what;
        EXPECT_EQ(v.shardCost, c.shardCost) << c.what;
        EXPECT_EQ(v.soulCost, c.soulCost) << c.what;
        EXPECT_EQ(v.fromText, c.from) << c.what;
        EXPECT_EQ(v.toText, c.to) << c.what;
    }
    EXPECT_FALSE(Crafting::CharmUpgradeReports(1));
    EXPECT_TRUE(Crafting::CharmUpgradeReports(2));
}

TEST_F(CraftingTest, TheNextCharmStageIsNeverAddedPastTheArrays) {
    // A stored charm may carry any stage: nothing adds to one without a next stage.
    struct Case {
        int stage;
        // Empty means there is no next stage. That holds from stage 2 upwards and also for
        // negative stages, although adding one to -1 would give a valid index. INT_MAX is included
        // because adding one to it overflows a signed integer, which is undefined behaviour.
        std::optional<int> next;
        // The caption counts from 1 and keeps to the three stages there are: stage 1 reads as 2 of
        // 3, larger stored numbers stay at 3 and negative ones at 1.
        const char* caption;
    } cases[] = {
        {0, 1, "Charm upgrade - stage 1 of 3"},
        {1, 2, "Charm upgrade - stage 2 of 3"},
        {2, std::nullopt, "Charm upgrade - stage 3 of 3"},
        {INT_MAX, std::nullopt, "Charm upgrade - stage 3 of 3"},
        {-1, std::nullopt, "Charm upgrade - stage 1 of 3"},
        {INT_MIN, std::nullopt, "Charm upgrade - stage 1 of 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        EXPECT_EQ(Crafting::NextCharmStage(c.stage), c.next);
        EXPECT_EQ(Crafting::CharmStageCaption(c.stage), c.caption);
        // Its bench reads without adding to the stage either.
        auto charm = CharmData::GetCharm(2);
        charm->stage = c.stage;
        // With the largest possible purse, the stage alone decides what is offered. Negative
        // stages are neither maxed nor offered, so the two flags are not opposites.
        const auto v = Crafting::CharmUpgrade(*charm, INT_MAX, INT_MAX);
        EXPECT_EQ(v.maxed, c.stage >= 2);
        EXPECT_EQ(v.offered, c.next.has_value());
    }
}

TEST_F(CraftingTest, ACharmWithoutAReadablePriceIsNotOffered) {
    auto noPrices = CharmData::GetCharm(4);
    noPrices->upgradeShardCost.clear();  // an empty array is an absent one
    // Any purse would cover a price of -100, and paying it would add souls. It is treated like a
    // missing price.
    auto negative = CharmData::GetCharm(4);
    negative->upgradeSoulCost = {-100, -300};
    for (const auto& charm : {noPrices, negative}) {
        const auto v = Crafting::CharmUpgrade(*charm, 100000, 100000);
        EXPECT_FALSE(v.offered);
        EXPECT_FALSE(v.enabled);
        // The refusal has to carry a reason in its problem text, not just switched-off flags.
        EXPECT_FALSE(v.problem.empty());
    }
}

TEST_F(CraftingTest, LegendaryUnlockWaitsForItsAchievement) {
    // The values stand for: achievement found, completed, count so far, goal and description. The
    // cases and the progress text in the next test depend on this order.
    Crafting::AchievementProgress done{true, true, 10, 10, "Defeat bosses or elites"};
    Crafting::AchievementProgress halfway{true, false, 3, 10, "Defeat bosses or elites"};
    // Value initialisation leaves both flags false and the counts at zero, which stands for an
    // achievement that could not be found.
    Crafting::AchievementProgress missing{};
    struct Case {
        const char* what;
        int stage;
        int shards, gold;
        Crafting::AchievementProgress achi;
        // An unfinished achievement or a short purse disables the button but leaves the unlock on
        // offer. Stage 1 counts as unlocked, whereas a negative stage is neither unlocked nor
        // offered, even with everything paid and completed.
        bool unlocked, offered, enabled;
    } cases[] = {
        {"completed and paid", 0, 250, 1000, done, false, true, true},
        {"completed, a gold short", 0, 250, 999, done, false, true, false},
        {"not completed, rich", 0, 1000000, 1000000, halfway, false, true, false},
        {"achievement missing", 0, 1000000, 1000000, missing, false, true, false},
        {"unlocked", 1, 1000000, 1000000, done, true, false, false},
        {"stage -3 (stored)", -3, 1000000, 1000000, done, false, false, false},
    };
    for (const auto& c : cases) {
        auto legendary = LegendaryData::GetLegendary(3);
        legendary->stage = c.stage;
        const auto v = Crafting::LegendaryUnlock(*legendary, c.shards, c.gold, c.achi);
        EXPECT_EQ(v.unlocked, c.unlocked) << c.what;
        EXPECT_EQ(v.offered, c.offered) << c.what;
        EXPECT_EQ(v.enabled, c.enabled) << c.what;
        // Costs are compared just for the cases on offer. The test makes no statement about what
        // the cost fields hold for an unlocked legendary or a broken stage.
        if (c.offered) {
            EXPECT_EQ(v.goldCost, 1000) << c.what;
            EXPECT_EQ(v.shardCost, 250) << c.what;
        }
    }
}

TEST_F(CraftingTest, LegendaryProgressBarAndText) {
    auto legendary = LegendaryData::GetLegendary(3);
    // The purse is empty in all these calls, since the bar depends on the achievement and not on
    // money. A count of 3 towards 10 fills 0.3, 50 towards 10 stops at a full bar, and a goal of 0
    // gives an empty one.
    auto v = Crafting::LegendaryUnlock(*legendary, 0, 0,
                                       {true, false, 3, 10, "Defeat bosses or elites"});
    EXPECT_FLOAT_EQ(v.progressFill, 0.3f);
    EXPECT_EQ(v.progressText, "Defeat bosses or elites: 3/10");
    v = Crafting::LegendaryUnlock(*legendary, 0, 0,
                                  {true, false, 50, 10, "x"});  // stored past the goal
    EXPECT_FLOAT_EQ(v.progressFill, 1.0f);
    v = Crafting::LegendaryUnlock(*legendary, 0, 0,
                                  {true, false, 5, 0, "x"});  // no goal: no division
    EXPECT_FLOAT_EQ(v.progressFill, 0.0f);
    v = Crafting::LegendaryUnlock(*legendary, 0, 0, {});
    // An achievement that was not found gives no text at all, instead of a line that reads 0/0.
    EXPECT_EQ(v.progressText, "");
}

}  // namespace

namespace {

// What the bench says under a button the purse cannot pay.
TEST(CraftingShortfall, SaysWhatIsMissingInThePlayersWords) {
    using P = Crafting::Price;
    struct Case {
        // Each price holds the cost, what the purse has, and the words for one and for several. In
        // the two-price case 150 - 20 gives 130 shards in the plural, and 100 - 99 gives 1 soul in
        // the singular.
        std::vector<P> prices;
        const char* said;
    };
    // A price that is covered is left out of the sentence, and if all are covered the text is
    // empty. A purse below zero counts as empty, so the gold case asks for 1000 and not 1005. A
    // negative price replaces the sentence altogether.
    const Case cases[] = {
        {{{100, 40, "shard", "shards"}}, "Needs 60 more shards"},
        {{{100, 100, "shard", "shards"}}, ""},
        {{{150, 20, "shard", "shards"}, {100, 99, "soul", "souls"}},
         "Needs 130 more shards and 1 more soul"},
        {{{150, 500, "shard", "shards"}, {100, 0, "soul", "souls"}}, "Needs 100 more souls"},
        {{{1000, -5, "gold", "gold"}}, "Needs 1000 more gold"},  // a purse below 0
        {{{-1, 50, "shard", "shards"}}, "Cannot be paid"},       // a price that would mint
    };
    for (const Case& c : cases) EXPECT_EQ(Crafting::Shortfall(c.prices), c.said);
}

}  // namespace
