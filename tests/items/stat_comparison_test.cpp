// What wearing an item would change, as the stat list would show it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "items/CharmData.h"
#include "items/StatComparison.h"

using namespace hellhand;
using ST = Item::StatType;
using Slot = CharacterEquipment::Slot;

namespace {

class StatComparisonTest : public testing_items::ItemsFixture {
  protected:
    // Fixes the values after construction, so the random roll has no influence on the sums below.
    // The type is Ring even where a test puts the item into another slot.
    static Item::Ptr Ring(std::vector<std::pair<ST, float>> lines) {
        auto item = std::make_shared<Item>();
        item->name = "ring";
        item->type = Item::ItemType::Ring;
        for (auto [t, v] : lines) {
            Stat s(t, 1);
            s.value = v;
            item->stats.push_back(s);
        }
        return item;
    }
    // Before and after are the whole numbers the player sees, and the delta is the signed text
    // between them.
    struct Shown {
        ST type;
        int before, after;
        std::string delta;
        bool better;
    };
    // The size check returns from this helper on a mismatch, so the loop never indexes past the
    // shorter list. The calling test carries on after that.
    static void ExpectChanges(const std::vector<StatChange>& got, const std::vector<Shown>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].type, want[i].type) << i;
            EXPECT_EQ(got[i].before, want[i].before) << i;
            EXPECT_EQ(got[i].after, want[i].after) << i;
            EXPECT_EQ(StatComparison::DeltaText(got[i]), want[i].delta) << i;
            EXPECT_EQ(got[i].Better(), want[i].better) << i;
        }
    }
    // The test framework builds a new fixture object for each test, so what one test equips does
    // not reach the next.
    CharacterEquipment equipment;
};

TEST_F(StatComparisonTest, ARingSwapShowsTheDifferenceOfTheirLines) {
    equipment.leftRing = Ring({{ST::Mastery, 7}, {ST::DodgeChance, 3}});
    equipment.rightRing = Ring({{ST::Mastery, 4}});
    // Mastery starts from a base of 100: 100 + 7 + 4 = 111 before, and 100 + 5 + 4 = 109 with the
    // candidate on the left hand. Dodge Chance goes from 3 to 0 because the replaced ring was its
    // one source.
    const auto candidate = Ring({{ST::Mastery, 5}, {ST::Stamina, 60}});
    const auto changes = StatComparison::CompareEquip(equipment, Slot::LeftRing, candidate);
    ExpectChanges(changes, {
                               {ST::Mastery, 111, 109, "-2", false},
                               {ST::Stamina, 1000, 1060, "+60", true},
                               {ST::DodgeChance, 3, 0, "-3%", false},
                           });
    EXPECT_EQ(StatComparison::AfterText(changes[1]), "1060");
    EXPECT_EQ(StatComparison::AfterText(changes[2]), "0%");
    // The other ring slot compares against the other ring.
    ExpectChanges(StatComparison::CompareEquip(equipment, Slot::RightRing, candidate),
                  {{ST::Mastery, 111, 112, "+1", true}, {ST::Stamina, 1000, 1060, "+60", true}});
}

TEST_F(StatComparisonTest, ACharmsEffectCountsOnTopOfEveryOtherItem) {
    equipment.bracelet = Ring({{ST::Stamina, 100}});
    auto hair = CharmData::GetCharm(2);  // its own Stamina +100, then stamina x 1.04
    ASSERT_TRUE(hair);
    // Drops the lines the charm came with, so that the one Stamina line of 100 is all it adds.
    // Before, the total is 1000 + 100 = 1100; after, it is (1000 + 100 + 100) x 1.04 = 1248.
    hair->stats = {};
    Stat s(ST::Stamina, 1);
    s.value = 100;
    hair->stats.push_back(s);
    ExpectChanges(StatComparison::CompareEquip(equipment, Slot::Charm, hair),
                  {{ST::Stamina, 1100, 1248, "+148", true}});
}

TEST_F(StatComparisonTest, NothingChangesForAnEqualItemAndTheEquipmentIsLeftAlone) {
    // The pointer is kept so that the check at the end can tell that the slot still holds this
    // very item, and not an equal copy.
    const auto worn = Ring({{ST::Mastery, 7}});
    equipment.leftRing = worn;
    EXPECT_TRUE(
        StatComparison::CompareEquip(equipment, Slot::LeftRing, Ring({{ST::Mastery, 7}})).empty());
    // Showing what an empty slot would do: the worn ring's lines go.
    ExpectChanges(StatComparison::CompareEquip(equipment, Slot::LeftRing, nullptr),
                  {{ST::Mastery, 107, 100, "-7", false}});
    EXPECT_EQ(equipment.leftRing, worn);
    EXPECT_EQ(mem->GetString(CharacterEquipment::kKey, ""), "");  // nothing written
}

TEST_F(StatComparisonTest, ShownValuesAreTruncatedSoFractionsBelowAWholeShowNoChange) {
    equipment.charm = CharmData::GetCharm(4);  // resists become the largest x 50%
    equipment.leftRing = Ring({{ST::FireResist, 3}});
    // Fire 3 -> 1.5 shown as 1; a ring of Fire 4 gives 2: one whole point more.
    ExpectChanges(
        StatComparison::CompareEquip(equipment, Slot::LeftRing, Ring({{ST::FireResist, 4}})),
        {{ST::ColdResist, 1, 2, "+1%", true},
         {ST::FireResist, 1, 2, "+1%", true},
         {ST::LightningResist, 1, 2, "+1%", true},
         {ST::PoisonResist, 1, 2, "+1%", true},
         {ST::PhysicalResist, 1, 2, "+1%", true}});
    // The step from 3 to 3.5 lifts each resist from 1.5 to 1.75. Both are shown as 1, so the list
    // stays empty although the real values differ.
    EXPECT_TRUE(
        StatComparison::CompareEquip(equipment, Slot::LeftRing, Ring({{ST::FireResist, 3.5f}}))
            .empty());
}

}  // namespace
