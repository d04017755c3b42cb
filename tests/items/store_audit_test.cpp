// The look over imported equipment and inventory before the character screen
// shows them: what is reported, what is repaired, and that nothing is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "harness/ExpectError.h"
#include "items/CharmData.h"
#include "items/StoreAudit.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

using namespace hellhand;

namespace {

// Gives each test an empty equipment and inventory of its own, passed to the audit directly
// instead of being loaded from storage. The log capture starts after the base set-up and stops
// before the base tear-down, so it lies inside the life of the fixture.
class StoreAuditTest : public testing_items::ItemsFixture {
  protected:
    void SetUp() override {
        ItemsFixture::SetUp();
        platform::Log::StartCapture();
    }
    void TearDown() override {
        platform::Log::StopCapture();
        ItemsFixture::TearDown();
    }
    // Leaves tier, stage and stats at their defaults, so a test adds just the flaw it is about.
    static Item::Ptr Make(Item::ItemType type, const std::string& name) {
        auto item = std::make_shared<Item>();
        item->name = name;
        item->type = type;
        return item;
    }
    // Counts list entries and filled slots together, to show that moving an item neither loses nor
    // doubles it. An object held in two places counts twice, and a null list entry counts too.
    int ItemCount() const {
        int n = 0;
        for (auto* l :
             {&inventory.rings, &inventory.necklaces, &inventory.bracelets, &inventory.charms})
            n += static_cast<int>(l->size());
        for (const auto* s : {&equipment.leftRing, &equipment.rightRing, &equipment.necklace,
                              &equipment.bracelet, &equipment.charm})
            n += *s ? 1 : 0;
        return n;
    }
    // One problem holding the words is enough, so tests depend on the telling phrase and not on
    // the full wording.
    static bool Mentions(const StoreAuditResult& r, const std::string& words) {
        for (const auto& p : r.problems)
            if (p.find(words) != std::string::npos) return true;
        return false;
    }
    CharacterEquipment equipment;
    CharacterInventory inventory;
    // Each problem the audit returns is also its error line; the cases read the returned ones.
    hellhand::test::ExpectError problems_{"character screen: ",
                                          hellhand::test::ExpectError::MayCome};
};

// Ordinary data must raise nothing: two plain rings, a charm straight from CharmData and a
// necklace in its own slot.
TEST_F(StoreAuditTest, CleanStoresPassUntouched) {
    inventory.rings = {Make(Item::ItemType::Ring, "a"), Make(Item::ItemType::Ring, "b")};
    inventory.charms = {CharmData::GetCharm(1)};
    equipment.necklace = Make(Item::ItemType::Necklace, "n");
    const auto r = StoreAudit::Check(equipment, inventory);
    EXPECT_TRUE(r.problems.empty());
    EXPECT_FALSE(r.inventoryChanged);
}

// The rings start as a, misfiled, unknown, b and end as a, unknown, b, so the entries that stay
// keep their order. Four rings and one necklace make five items before and three plus two after.
TEST_F(StoreAuditTest, AnItemFiledUnderAnotherListGoesHomeAndUnknownOnesStay) {
    auto misfiled = Make(Item::ItemType::Necklace, "Bone Necklace");
    auto unknown = Make(static_cast<Item::ItemType>(9), "Odd Thing");
    inventory.rings = {Make(Item::ItemType::Ring, "a"), misfiled, unknown,
                       Make(Item::ItemType::Ring, "b")};
    inventory.necklaces = {Make(Item::ItemType::Necklace, "first")};
    const int before = ItemCount();
    const auto r = StoreAudit::Check(equipment, inventory);
    EXPECT_TRUE(r.inventoryChanged);
    EXPECT_EQ(ItemCount(), before);
    ASSERT_EQ(inventory.necklaces.size(), 2u);
    EXPECT_EQ(inventory.necklaces[1], misfiled);  // the very object, at the end
    ASSERT_EQ(inventory.rings.size(), 3u);
    EXPECT_EQ(inventory.rings[1], unknown);  // nowhere better to go
    EXPECT_TRUE(Mentions(r, "filed under rings"));
    EXPECT_TRUE(Mentions(r, "unknown type 9"));
}

// The three bad values sit in two lists and one slot, which shows that the audit looks inside both
// stores. A charm left at stage 5 still reaches the stat calculation, which has to cope with such
// a stage itself.
TEST_F(StoreAuditTest, BadTiersStagesAndStatTypesAreReported) {
    auto tier = Make(Item::ItemType::Bracelet, "Strange Bracelet");
    tier->tier = static_cast<Item::TierType>(3);
    auto charm = CharmData::GetCharm(2);
    charm->stage = 5;
    auto line = Make(Item::ItemType::Ring, "Lined Ring");
    Stat s;
    s.type = static_cast<Item::StatType>(40);
    line->stats.push_back(s);
    inventory.bracelets = {tier};
    inventory.charms = {charm};
    equipment.leftRing = line;
    const auto r = StoreAudit::Check(equipment, inventory);
    EXPECT_TRUE(Mentions(r, "unknown tier 3"));
    EXPECT_TRUE(Mentions(r, "stage 5"));
    EXPECT_TRUE(Mentions(r, "unknown type 40"));
    EXPECT_FALSE(r.inventoryChanged);  // reported, not changed
    EXPECT_EQ(charm->stage, 5);
}

// While two places share an object, a change through one shows up in the other. The equipment
// comes before the inventory, so the left ring keeps the original and both list entries get
// copies: three references, two copies, two problems. The copies must also differ from each other,
// or the list entries would still share.
TEST_F(StoreAuditTest, OneObjectInTwoPlacesIsSplitIntoTwo) {
    auto ring = Make(Item::ItemType::Ring, "Shared Ring");
    ring->stats.push_back(Stat(Item::StatType::Mastery, 1));
    equipment.leftRing = ring;
    inventory.rings = {ring, ring};
    const auto r = StoreAudit::Check(equipment, inventory);
    EXPECT_TRUE(r.inventoryChanged);
    EXPECT_EQ(equipment.leftRing, ring);  // the first place keeps the object
    ASSERT_EQ(inventory.rings.size(), 2u);
    EXPECT_NE(inventory.rings[0], ring);
    EXPECT_NE(inventory.rings[1], ring);
    EXPECT_NE(inventory.rings[0], inventory.rings[1]);
    // Comparing the written texts covers the stored fields at once, including the added stat line.
    EXPECT_EQ(platform::WriteRecord(*inventory.rings[0]),
              platform::WriteRecord(*ring));  // same content
    EXPECT_EQ(r.problems.size(), 2u);
}

// inventoryChanged speaks for the inventory alone. A caller cannot learn from it that a slot was
// repaired; that shows in the problems. The left slot is looked at before the right one, so the
// right one gets the copy.
TEST_F(StoreAuditTest, OneObjectInBothRingSlotsIsSplitWithoutAnInventoryWrite) {
    auto ring = Make(Item::ItemType::Ring, "Twice Worn");
    equipment.leftRing = ring;
    equipment.rightRing = ring;
    const auto r = StoreAudit::Check(equipment, inventory);
    EXPECT_FALSE(r.inventoryChanged);  // only the equipment changed
    EXPECT_EQ(equipment.leftRing, ring);
    // Has to stop the test on an empty slot, because the slot is dereferenced below.
    ASSERT_TRUE(equipment.rightRing);
    EXPECT_NE(equipment.rightRing, ring);
    EXPECT_EQ(platform::WriteRecord(*equipment.rightRing), platform::WriteRecord(*ring));
    EXPECT_TRUE(Mentions(r, "the rightRing slot now holds its own copy"));
}

// Sharing is judged by object and likeness by content. Two separate objects with equal content are
// reported but neither merged nor removed.
TEST_F(StoreAuditTest, EqualCopiesInTwoPlacesAreBothKept) {
    equipment.bracelet = Make(Item::ItemType::Bracelet, "Twin");
    inventory.bracelets = {Make(Item::ItemType::Bracelet, "Twin")};
    const auto r = StoreAudit::Check(equipment, inventory);
    EXPECT_FALSE(r.inventoryChanged);
    EXPECT_EQ(inventory.bracelets.size(), 1u);
    EXPECT_TRUE(Mentions(r, "exact copy of the item in the bracelet slot"));
}

// Unlike an entry in the wrong list, a wrongly worn item is not moved. Code that reads a slot
// after the audit can therefore still meet an item of another type.
TEST_F(StoreAuditTest, AnItemWornInASlotOfAnotherTypeIsReported) {
    equipment.bracelet = Make(Item::ItemType::Necklace, "Worn Wrong");
    const auto r = StoreAudit::Check(equipment, inventory);
    EXPECT_TRUE(Mentions(r, "worn in the bracelet slot"));
    EXPECT_NE(equipment.bracelet, nullptr);
}

}  // namespace
