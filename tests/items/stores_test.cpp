/*
 * Checks how the equipment and inventory stores load, change and save themselves through the
 * fixture's storage `mem`. GetSave reads a stored text into a new instance, or returns the current
 * one when nothing is stored, and the calls that equip, add or remove write the store back at
 * once. The tests therefore get a store, change it, look at the written text or the write count,
 * and often load it again. Items are shared pointers matched by object, and a stored item without
 * a name stands for an empty slot.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "harness/ExpectError.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharacterStats.h"
#include "items/CharmData.h"
#include "items/LegendaryData.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"

using namespace hellhand;
using Slot = CharacterEquipment::Slot;
using IT = Item::ItemType;

namespace {

class StoresTest : public testing_items::ItemsFixture {
  protected:
    static Item::Ptr Ring(const std::string& name) {
        auto r = std::make_shared<Item>();
        r->name = name;
        r->type = IT::Ring;
        // Gives the ring a nested list entry, so written texts and reloads cover more than plain
        // fields.
        r->stats.push_back(Stat(Item::StatType::Mastery, 1));
        return r;
    }
    // An item with equal content but its own identity.
    static Item::Ptr Twin(const Item& item) {
        // Writing the item and reading the text back gives equal stored content behind a different
        // pointer, which is what the tests of matching by object need.
        auto t = std::make_shared<Item>();
        EXPECT_TRUE(platform::ReadRecord(platform::WriteRecord(item), *t));
        return t;
    }
};

// The exact text of a default Item, with its members in written order. Adding, removing or
// reordering a stored field of Item changes this text.
const std::string kDefaultItem =
    R"({"name":"","shardValue":0,"rerollCost":0,"statWeight":0.0,"type":0,"tier":0,)"
    R"("objPath":"","spriteSheetPath":"","spriteIndex":0,"stats":[],"description":"",)"
    R"("x1":[],"x2":[],"x3":[],"stage":0,"upgradeGoldCost":[],"upgradeSoulCost":[],)"
    R"("upgradeShardCost":[],"flavorText":"","relatedFloor":0,"legendaryId":0})";

}  // namespace

// GetSave on empty storage writes nothing; the one write comes from UnequipItem. An empty slot is
// neither left out nor written as null but becomes a full default item, so the loader has to
// recognise it by its empty name.
TEST_F(StoresTest, EmptyEquipmentIsWrittenWithFiveDefaultItems) {
    auto eq = CharacterEquipment::GetSave();
    EXPECT_FALSE(mem->HasKey("CharacterEquipment"));
    eq->UnequipItem(Slot::Bracelet);  // empty slot: nothing back, still written
    EXPECT_EQ(mem->GetString("CharacterEquipment"),
              R"({"leftRing":)" + kDefaultItem + R"(,"rightRing":)" + kDefaultItem +
                  R"(,"necklace":)" + kDefaultItem + R"(,"bracelet":)" + kDefaultItem +
                  R"(,"charm":)" + kDefaultItem + "}");
    EXPECT_EQ(mem->writeCount, 1);
}

// Fills all five slots, then edits the stored text so that one of them reads as empty. Loading
// must clear that slot and leave the other four alone.
TEST_F(StoresTest, StoredEmptyNecklaceLoadsAsAnEmptySlotAndTheOthersStay) {
    auto eq = CharacterEquipment::GetSave();
    eq->EquipItem(Slot::LeftRing, LegendaryData::GetLegendary(1));
    eq->EquipItem(Slot::RightRing, Ring("Gold Ring of Sun"));
    eq->EquipItem(Slot::Necklace, LegendaryData::GetLegendary(10));
    eq->EquipItem(Slot::Bracelet, LegendaryData::GetLegendary(7));
    eq->EquipItem(Slot::Charm, CharmData::GetCharm(3));
    // The necklace member as a nameless object, as written for an empty slot.
    auto j = *platform::ParseJson(mem->GetString("CharacterEquipment"));
    // The legendary's stats and other fields stay in the text, so the name alone decides whether
    // the slot is empty.
    j["necklace"]["name"] = "";
    mem->SetString("CharacterEquipment", platform::Dump(j));

    auto loaded = CharacterEquipment::GetSave();
    // Loading puts a new object in place of the old instance. A pointer kept from an earlier
    // GetSave, such as `eq`, no longer refers to the current store.
    EXPECT_NE(loaded, eq);
    EXPECT_EQ(loaded, CharacterEquipment::Instance());
    EXPECT_EQ(loaded->GetItem(Slot::Necklace), nullptr);
    ASSERT_TRUE(loaded->GetItem(Slot::LeftRing));
    EXPECT_EQ(loaded->GetItem(Slot::LeftRing)->name, "Cleansing Band");
    EXPECT_EQ(loaded->GetItem(Slot::RightRing)->name, "Gold Ring of Sun");
    EXPECT_EQ(loaded->GetItem(Slot::Bracelet)->name, "Vampiric Frenzy");
    EXPECT_EQ(loaded->GetItem(Slot::Charm)->name, "Fang of the Hound");
    EXPECT_EQ(platform::WriteRecord(*loaded->GetItem(Slot::Bracelet)),
              platform::WriteRecord(*LegendaryData::GetLegendary(7)));

    // A name absent altogether is an empty slot too.
    j["necklace"].erase("name");
    // A second slot shows that the rule is not special to the necklace.
    j["charm"].erase("name");
    mem->SetString("CharacterEquipment", platform::Dump(j));
    auto again = CharacterEquipment::GetSave();
    EXPECT_EQ(again->GetItem(Slot::Necklace), nullptr);
    EXPECT_EQ(again->GetItem(Slot::Charm), nullptr);
    EXPECT_TRUE(again->GetItem(Slot::Bracelet));
}

// UnequipItem is called here just to make the store write itself. The default items written for
// the empty slots must come back as null and leave the calculated stats at the base values.
TEST_F(StoresTest, EmptyEquipmentRoundTripsToTheBaseStats) {
    CharacterEquipment::GetSave()->UnequipItem(Slot::Charm);
    auto loaded = CharacterEquipment::GetSave();
    for (int s = 0; s < 5; ++s) EXPECT_EQ(loaded->GetItem(static_cast<Slot>(s)), nullptr);
    auto calc = CharacterStats::GetCalculatedStats(*loaded);
    for (const auto& [type, stat] : CharacterStats::GetBaseStats())
        EXPECT_EQ(calc[type].value, stat.value);
}

// The nameless necklace even carries a stat line, and it counts as a worn item until GetSave reads
// the same text. Code that uses the result of SetSave directly has to expect such items.
TEST_F(StoresTest, SetSaveKeepsNamelessItemsUntilTheNextGetSave) {
    const std::string text = R"({"necklace":{"name":"","stats":[{"type":1,"value":5}]}})";
    auto set = CharacterEquipment::SetSave(text);
    ASSERT_TRUE(set->GetItem(Slot::Necklace));  // SetSave does no clean-up
    EXPECT_TRUE(mem->HasKey("CharacterEquipment"));
    EXPECT_EQ(CharacterEquipment::GetSave()->GetItem(Slot::Necklace), nullptr);
}

// Clearing nameless items belongs to reading a stored text. With none stored, GetSave hands back
// the current instance with its slots as they are.
TEST_F(StoresTest, NothingStoredReturnsTheInstanceUnchanged) {
    auto inst = CharacterEquipment::Instance();
    inst->necklace = std::make_shared<Item>();  // nameless, but not from a stored text
    EXPECT_EQ(CharacterEquipment::GetSave(), inst);
    EXPECT_TRUE(inst->necklace);
}

// Two equips, one update and one unequip make 4 writes, while GetItem makes none. Four more calls,
// three of them with unknown slots, bring the count to 8. Since EquipItem does not hand back what
// it replaces, a caller that wants to keep the worn item has to unequip it first.
TEST_F(StoresTest, EquipmentSlotsMoveItemsByIdentity) {
    auto eq = CharacterEquipment::GetSave();
    auto first = CharmData::GetCharm(1);
    auto second = CharmData::GetCharm(2);
    eq->EquipItem(Slot::Charm, first);
    EXPECT_EQ(eq->GetItem(Slot::Charm), first);
    eq->EquipItem(Slot::Charm, second);  // the first is dropped, not returned
    EXPECT_EQ(eq->GetItem(Slot::Charm), second);
    eq->UpdateItem(Slot::Charm, first);
    EXPECT_EQ(eq->UnequipItem(Slot::Charm), first);
    EXPECT_EQ(eq->GetItem(Slot::Charm), nullptr);
    EXPECT_EQ(mem->writeCount, 4);

    // Unknown slots change nothing but still write.
    eq->EquipItem(Slot::LeftRing, first);
    eq->EquipItem(static_cast<Slot>(5), second);
    eq->UpdateItem(static_cast<Slot>(-1), second);
    EXPECT_EQ(eq->UnequipItem(static_cast<Slot>(9)), nullptr);
    EXPECT_EQ(eq->GetItem(static_cast<Slot>(5)), nullptr);
    EXPECT_EQ(mem->writeCount, 8);
    // The item in this ring slot is a charm: EquipItem does not hold the item's type against the
    // slot.
    EXPECT_EQ(eq->GetItem(Slot::LeftRing), first);
    EXPECT_EQ(eq->GetItem(Slot::RightRing), nullptr);
}

TEST_F(StoresTest, InventoryStoresAndReloadsEveryFieldAndLine) {
    auto inv = CharacterInventory::GetSave();
    EXPECT_FALSE(mem->HasKey("CharacterInventory"));
    auto legendary = LegendaryData::GetLegendary(11);
    // A stage other than 0 on the legendary, and on the charm below, keeps a lost field from
    // hiding behind its default.
    legendary->stage = 1;
    auto charm = CharmData::GetCharm(8);
    charm->UpgradeCharmStage();
    inv->AddItem(IT::Ring, Ring("Black Ring of Fire"));
    inv->AddItem(IT::Ring, Ring("White Ring of Snow"));
    inv->AddItem(IT::Necklace, legendary);
    inv->AddItem(IT::Charm, charm);
    const std::string stored = mem->GetString("CharacterInventory");
    // rfind with position 0 can match at the very start alone, so this is a starts-with check: the
    // rings come first, led by the first one added.
    EXPECT_EQ(stored.rfind(R"({"rings":[{"name":"Black Ring of Fire",)", 0), 0u);
    EXPECT_NE(stored.find(R"(],"necklaces":[)"), std::string::npos);
    EXPECT_NE(stored.find(R"(],"bracelets":[],"charms":[)"), std::string::npos);

    auto loaded = CharacterInventory::GetSave();
    ASSERT_EQ(loaded->rings.size(), 2u);
    EXPECT_EQ(loaded->rings[0]->name, "Black Ring of Fire");
    EXPECT_EQ(loaded->rings[1]->name, "White Ring of Snow");
    ASSERT_EQ(loaded->necklaces.size(), 1u);
    EXPECT_EQ(platform::WriteRecord(*loaded->necklaces[0]), platform::WriteRecord(*legendary));
    EXPECT_EQ(loaded->necklaces[0]->stats, legendary->stats);
    ASSERT_EQ(loaded->charms.size(), 1u);
    EXPECT_EQ(loaded->charms[0]->stage, 1);
    EXPECT_EQ(loaded->charms[0]->description, charm->description);
    // Writing the loaded store again must give the same text byte for byte, which covers the
    // fields not compared one by one.
    EXPECT_EQ(platform::WriteRecord(*loaded), stored);
}

// Matching by content would remove a ring on the first RemoveItem call, since both entries equal
// the argument. Matching by object, that call removes nothing, and passing `twin` later removes
// just that entry although `ring` stands before it.
TEST_F(StoresTest, RemoveItemMatchesTheObjectNotItsContent) {
    auto inv = CharacterInventory::GetSave();
    auto ring = Ring("Copper Ring of Serpent");
    inv->AddItem(IT::Ring, ring);
    auto twin = Twin(*ring);
    ASSERT_EQ(platform::WriteRecord(*twin), platform::WriteRecord(*ring));
    inv->AddItem(IT::Ring, twin);

    inv->RemoveItem(IT::Ring, Twin(*ring));  // equal content, other object
    ASSERT_EQ(inv->rings.size(), 2u);
    inv->RemoveItem(IT::Necklace, ring);  // wrong list
    ASSERT_EQ(inv->rings.size(), 2u);
    inv->RemoveItem(IT::Ring, twin);
    ASSERT_EQ(inv->rings.size(), 1u);
    EXPECT_EQ(inv->rings[0], ring);
    inv->RemoveItem(static_cast<IT>(4), ring);
    inv->RemoveItem(IT::Ring, nullptr);
    EXPECT_EQ(inv->rings.size(), 1u);
    // Two adds and five removes make 7, including the removes that found nothing.
    EXPECT_EQ(mem->writeCount, 7);  // every call writes
}

// A name holds the starting index and the floor, so c3@1 began at index 3 with floor 1. Floors 3,
// 1, 3, 1 must give the indexes 1, 3, 0, 2. The sort has to rank null entries behind the charms
// consistently; otherwise a null in the middle could leave the charms on either side of it out of
// order.
TEST_F(StoresTest, CharmsSortByFloorKeepingTheirOrderWithinAFloor) {
    // The floors of the stored charms (-1: a null entry) and the names after sorting.
    const std::vector<std::pair<std::vector<int>, std::vector<std::string>>> table = {
        {{7, 2, 5}, {"c1@2", "c2@5", "c0@7"}},
        {{3, 1, 3, 1}, {"c1@1", "c3@1", "c0@3", "c2@3"}},
        {{3, -1, 1}, {"c2@1", "c0@3", "null"}},  // a null between two charms ends last
        {{-1, 5, -1, 2}, {"c3@2", "c1@5", "null", "null"}},
        {{}, {}},
    };
    for (const auto& [floors, sorted] : table) {
        // A local inventory instead of the saved instance, so the check after the loop fails only
        // if sorting itself writes.
        CharacterInventory inv;
        for (std::size_t i = 0; i < floors.size(); ++i) {
            if (floors[i] < 0) {
                inv.charms.push_back(nullptr);
                continue;
            }
            auto c = std::make_shared<Item>();
            c->type = IT::Charm;
            c->relatedFloor = floors[i];
            c->name = fmt::format("c{}@{}", i, floors[i]);
            inv.charms.push_back(c);
        }
        inv.SortCharmsByFloor();
        std::vector<std::string> got;
        for (const auto& c : inv.charms) got.push_back(c ? c->name : "null");
        EXPECT_EQ(got, sorted) << floors.size();
    }
    EXPECT_FALSE(mem->HasKey(CharacterInventory::kKey));  // sorting writes nothing
}

// All 21 rings must also come back from the stored text, so neither adding nor loading may cut a
// list short.
TEST_F(StoresTest, InventoryHasNoCapacity) {
    auto inv = CharacterInventory::GetSave();
    for (int i = 0; i < 21; ++i) inv->AddItem(IT::Ring, Ring("Ring " + std::to_string(i)));
    EXPECT_EQ(inv->rings.size(), 21u);
    EXPECT_EQ(CharacterInventory::GetSave()->rings.size(), 21u);
}

// The type argument picks the list, not the item's own type: the first item is a proper Ring and
// is still not kept. Both calls report an error and write the unchanged store.
TEST_F(StoresTest, InventoryAddOfAnUnknownTypeOrNoItemOnlyWrites) {
    auto inv = CharacterInventory::GetSave();
    // Both expectations stand before the calls, so they are in place when the errors come.
    hellhand::test::ExpectError planted("unknown item type -1");
    hellhand::test::ExpectError planted2("no item given");
    inv->AddItem(static_cast<IT>(-1), Ring("lost"));
    inv->AddItem(IT::Ring, nullptr);
    EXPECT_EQ(mem->writeCount, 2);
    EXPECT_TRUE(inv->rings.empty() && inv->necklaces.empty() && inv->bracelets.empty() &&
                inv->charms.empty());
}

// Null entries are dropped with an error while the items between them stay. Charms stored as an
// object with number keys are read as a list: "0" gives B, and the null under "2" falls out.
TEST_F(StoresTest, StoredInventoryWithNullEntriesKeepsTheItems) {
    mem->SetString("CharacterInventory",
                   R"({"rings":[null,{"name":"A"},null],"charms":{"0":{"name":"B"},"2":null}})");
    hellhand::test::ExpectError planted("empty entries of a stored list");
    auto inv = CharacterInventory::GetSave();
    ASSERT_EQ(inv->rings.size(), 1u);
    EXPECT_EQ(inv->rings[0]->name, "A");
    ASSERT_EQ(inv->charms.size(), 1u);
    EXPECT_EQ(inv->charms[0]->name, "B");
}

TEST_F(StoresTest, UnreadableStoredTextsStartFromDefaultsAndAreKept) {
    // Each text fails in its own way: broken JSON, a word where a number belongs, a list given as
    // an object with a key that is not a number, and a stage written as a word.
    const std::vector<std::string> badInventory = {
        "{not json",
        R"({"rings":[{"stats":[{"value":"x"}]}]})",
        R"({"rings":{"first":{}}})",
        R"({"charms":[{"stage":"two"}]})",
    };
    for (const auto& text : badInventory) {
        SCOPED_TRACE(text);
        mem->SetString("CharacterInventory", text);
        // Made anew for each text, so an error from one round cannot stand in for the next.
        hellhand::test::ExpectError planted("CharacterInventory");
        auto inv = CharacterInventory::GetSave();
        ASSERT_TRUE(inv);
        EXPECT_TRUE(inv->rings.empty() && inv->charms.empty());
        // The text itself must survive under a separate key, unchanged. Earlier rounds may have
        // left texts there too, so the last one is compared.
        EXPECT_EQ(mem->TextsUnder("CharacterInventory.unreadable").back(), text);
    }
    // The last text has a readable left ring, yet all five slots must end up empty. One bad
    // member, here a number far beyond the range of a float or a 64-bit integer, makes the whole
    // text unreadable instead of letting half of it load.
    const std::vector<std::string> badEquipment = {
        "[]",
        R"({"necklace":[1,2]})",
        R"({"leftRing":{"name":"A"},"charm":{"x1":[1.5e300]}})",
    };
    for (const auto& text : badEquipment) {
        SCOPED_TRACE(text);
        mem->SetString("CharacterEquipment", text);
        hellhand::test::ExpectError planted("CharacterEquipment");
        auto eq = CharacterEquipment::GetSave();
        ASSERT_TRUE(eq);
        for (int s = 0; s < 5; ++s) EXPECT_EQ(eq->GetItem(static_cast<Slot>(s)), nullptr);
        EXPECT_EQ(mem->TextsUnder("CharacterEquipment.unreadable").back(), text);
    }
}

// DeleteObj drops the object in memory and leaves the stored text alone. The checks go through
// Instance, because GetSave would read the stored items back in.
TEST_F(StoresTest, DeleteObjGivesFreshStoresWithoutWriting) {
    CharacterInventory::GetSave()->AddItem(IT::Bracelet, Ring("x"));
    CharacterEquipment::GetSave()->EquipItem(Slot::Bracelet, Ring("y"));
    // Taken after both stores have written, so a write by DeleteObj or by making the fresh
    // instances would show.
    const int writes = mem->writeCount;
    CharacterInventory::DeleteObj();
    CharacterEquipment::DeleteObj();
    EXPECT_TRUE(CharacterInventory::Instance()->bracelets.empty());
    EXPECT_EQ(CharacterEquipment::Instance()->GetItem(Slot::Bracelet), nullptr);
    EXPECT_EQ(mem->writeCount, writes);
}
