// The rows every item panel lists: stat values, labels, and the effect row of
// charms and legendaries.
#include <gtest/gtest.h>

#include "items/CharmData.h"
#include "items/ItemRows.h"
#include "items/LegendaryData.h"

using namespace hellhand;

namespace {

// Fills a default Stat by hand, which takes no random draw, so these tests need no fixture. Types
// other than Mastery get the Dodge Chance label and the percent format.
Stat Line(Item::StatType type, float value) {
    Stat s;
    s.type = type;
    s.value = value;
    s.format = type == Item::StatType::Mastery ? "+X " : "+X% ";
    s.uiText = type == Item::StatType::Mastery ? "Mastery" : "Dodge Chance";
    return s;
}

// The number replaces the X in the line's format and the rest is kept, trailing space included.
// The plus sign belongs to the format, which is why a negative value reads +-2.
TEST(ItemRows, StatValuesAreWholeNumbersInTheLinesFormat) {
    struct Case {
        Item::StatType type;
        float value;
        const char* shown;
    } cases[] = {
        {Item::StatType::Mastery, 7, "+7 "},
        {Item::StatType::DodgeChance, 3, "+3% "},
        {Item::StatType::Mastery, 7.9f, "+7 "},    // truncated, not rounded
        {Item::StatType::Mastery, -2.5f, "+-2 "},  // toward zero
    };
    for (const auto& c : cases) EXPECT_EQ(StatValueText(Line(c.type, c.value)), c.shown) << c.value;
}

TEST(ItemRows, CharmEffectUsesTheEntriesOfItsStage) {
    auto charm = CharmData::GetCharm(2);  // "Increases stamina by %{x1}", x1 = 4, 7, 10
    ASSERT_TRUE(charm);
    struct Case {
        int stage;
        const char* text;
    } cases[] = {
        {0, "Increases stamina by %4"},
        {1, "Increases stamina by %7"},
        {2, "Increases stamina by %10"},
        {7, "Increases stamina by %0"},  // a stored stage outside the arrays
        {-1, "Increases stamina by %0"},
    };
    for (const auto& c : cases) {
        // One charm serves all the cases, so the text must be worked out from the stage at each
        // call.
        charm->stage = c.stage;
        EXPECT_EQ(ItemEffectText(*charm), c.text) << c.stage;
    }
    auto golem = CharmData::GetCharm(5);  // two markers
    ASSERT_TRUE(golem);
    // Stage 1 selects the second entry of each marker's own array, here 12 and 25.
    golem->stage = 1;
    EXPECT_EQ(ItemEffectText(*golem),
              "Decreases your chance to hit by %12 but increases mastery by 25");
}

TEST(ItemRows, StatRowsInListOrderThenOneEffectRowForCharmsAndLegendaries) {
    Item ring;
    ring.type = Item::ItemType::Ring;
    ring.stats = {Line(Item::StatType::Mastery, 5), Line(Item::StatType::DodgeChance, 2)};
    auto rows = ItemRows(ring);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value, "+5 ");
    EXPECT_EQ(rows[0].label, "Mastery");
    // The index points back into the item's stats, so a panel can find the line behind a row. The
    // effect row belongs to no line and carries -1.
    EXPECT_EQ(rows[1].statIndex, 1);
    EXPECT_FALSE(rows[1].isEffect);

    auto legendary = LegendaryData::GetLegendary(1);
    ASSERT_TRUE(legendary);
    rows = ItemRows(*legendary);
    ASSERT_EQ(rows.size(), legendary->stats.size() + 1);
    EXPECT_TRUE(rows.back().isEffect);
    EXPECT_EQ(rows.back().label, legendary->description);  // unchanged
    EXPECT_EQ(rows.back().statIndex, -1);
}

}  // namespace
