/*
 * Runs the stored campaign run through an in-memory preference store: tests plant text under the
 * CampaignSave key or call the setters, then compare the returned object, the stored text and the
 * number of writes. GetSave builds a new object from the stored text, while SetSave takes text
 * from outside and makes it the current run. The fixture swaps the store in and drops the cached
 * instance, so a test starts with nothing stored. Where an error line is expected, an ExpectError
 * with part of its text is declared before the call that logs it.
 */
#include <gtest/gtest.h>

#include <string>

#include "harness/ExpectError.h"
#include "items/Item.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "world/CampaignSave.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {

class CampaignSaveTest : public ::testing::Test {
  protected:
    // mem is taken before the move because the unique_ptr is empty afterwards. SetPreferences
    // returns the store that was in use, which is held in old until TearDown puts it back.
    void SetUp() override {
        auto m = std::make_unique<MemoryPreferences>();
        mem = m.get();
        old = SetPreferences(std::move(m));
        CampaignSave::DeleteObj();
    }
    void TearDown() override {
        // Putting the old store back gives up the memory store, so mem must not be used after this
        // line.
        SetPreferences(std::move(old));
        CampaignSave::DeleteObj();
    }
    std::string Stored() { return mem->GetString("CampaignSave"); }
    MemoryPreferences* mem = nullptr;
    std::unique_ptr<PreferencesStore> old;
};

// Builds an item with one stat so that a reload has nested data to compare. The mastery passed
// should be a fraction that a float holds exactly, such as 14.5, since the reloaded stat is
// compared with ==.
std::shared_ptr<Item> MakeRing(const std::string& name, float mastery) {
    auto item = std::make_shared<Item>();
    item->name = name;
    item->type = Item::ItemType::Ring;
    item->spriteSheetPath = "Items/Rings";
    item->spriteIndex = 3;
    Stat s;
    s.format = "+X Mastery";
    s.type = Item::StatType::Mastery;
    s.minValue = 10;
    s.maxValue = 20;
    s.value = mastery;
    item->stats.push_back(s);
    return item;
}

// The whole text of a run with default values, compared character by character, so the order of
// the fields counts as well as their values. The digit of lastFloorId stands at index 15, which
// the ClearCurrentRun test relies on.
const char* kFreshText =
    R"({"lastFloorId":1,"lastLevelState":0,"ongoingRunExists":false,"selectedFloorId":0,)"
    R"("selectedLevelId":1,"earnedGold":0,"earnedSoul":0,"earnedItems":[]})";

}  // namespace

// Reading must not write: the defaults exist only in memory until the first operation stores them.
TEST_F(CampaignSaveTest, NothingStoredGivesTheFreshDefaultsWithoutWriting) {
    auto save = CampaignSave::GetSave();
    ASSERT_TRUE(save);
    EXPECT_EQ(save, CampaignSave::Instance());
    EXPECT_EQ(WriteRecord(*save), kFreshText);
    EXPECT_FALSE(mem->HasKey("CampaignSave"));
}

TEST_F(CampaignSaveTest, EveryOperationWritesAtOnceAndTheRunReloadsEqual) {
    auto save = CampaignSave::GetSave();
    auto ring = MakeRing("Ring of Ash", 14.5f);
    // The address is noted now because ring is empty once it has been moved into the run.
    const Item* ringAddress = ring.get();

    save->SetSelectedFloorId(3);
    EXPECT_EQ(mem->writeCount, 1);
    save->SetOngoingRunExist(true);
    save->SetLastLevelState(LevelState::OnGoing);
    save->SetEarnedGold(700);
    save->SetEarnedSoul(20);
    save->AddEarnedItem(std::move(ring));
    save->SetLastLevelState(LevelState::Won);
    save->SetSelectedLevelId(6);
    save->SetLastFloorId(4);
    EXPECT_EQ(mem->writeCount, 9);  // one write per operation, nothing batched
    ASSERT_EQ(save->earnedItems.size(), 1u);
    EXPECT_EQ(save->earnedItems[0].get(), ringAddress);  // the run holds the item itself

    const std::string text = Stored();
    // rfind with position 0 can match only at the very start, so this is a prefix test. The text
    // is left open after the item's name, which keeps the item's other fields out of the
    // comparison. Won is stored as 3.
    EXPECT_EQ(
        text.rfind(
            R"({"lastFloorId":4,"lastLevelState":3,"ongoingRunExists":true,"selectedFloorId":3,)"
            R"("selectedLevelId":6,"earnedGold":700,"earnedSoul":20,"earnedItems":[{"name":"Ring of Ash",)",
            0),
        0u)
        << text;

    // The second read replaces the current instance, but save still holds the earlier object, so
    // the two can be compared side by side.
    auto back = CampaignSave::GetSave();
    EXPECT_NE(back, save);
    EXPECT_EQ(back, CampaignSave::Instance());
    EXPECT_EQ(WriteRecord(*back), text);
    ASSERT_EQ(back->earnedItems.size(), 1u);
    EXPECT_NE(back->earnedItems[0], save->earnedItems[0]);  // new objects on every read
    EXPECT_EQ(back->earnedItems[0]->name, "Ring of Ash");
    ASSERT_EQ(back->earnedItems[0]->stats.size(), 1u);
    EXPECT_EQ(back->earnedItems[0]->stats[0], save->earnedItems[0]->stats[0]);
    EXPECT_TRUE(back->RunInRange());
}

TEST_F(CampaignSaveTest, ClearCurrentRunKeepsOnlyTheUnlockedFloorInOneWrite) {
    auto save = CampaignSave::SetSave(
        R"({"lastFloorId":5,"lastLevelState":2,"ongoingRunExists":true,"selectedFloorId":5,)"
        R"("selectedLevelId":5,"earnedGold":700,"earnedSoul":30,"earnedItems":[{"name":"a"},{"name":"b"}]})");
    ASSERT_EQ(save->earnedItems.size(), 2u);
    auto heldByCaller = save->earnedItems;  // the settlement moves them to the inventory
    // Counted from here because SetSave above may have written too; only the clearing is measured.
    const int before = mem->writeCount;
    save->ClearCurrentRun();
    EXPECT_EQ(mem->writeCount, before + 1);
    EXPECT_EQ(save->lastFloorId, 5);
    // Replacing the one character at index 15 turns lastFloorId 1 into 5, so the expected text is
    // the fresh run with just the unlocked floor kept.
    EXPECT_EQ(Stored(), std::string(kFreshText).replace(15, 1, "5"));
    EXPECT_EQ(heldByCaller[1]->name, "b");  // items the caller took are untouched
}

TEST_F(CampaignSaveTest, AnEmptyItemIsRefusedAndNothingIsWritten) {
    auto save = CampaignSave::GetSave();
    hellhand::test::ExpectError planted("campaign: an empty item");
    save->AddEarnedItem(nullptr);
    EXPECT_TRUE(save->earnedItems.empty());
    EXPECT_EQ(mem->writeCount, 0);
}

// A value that can be read but names nothing in the campaign is logged and kept, unlike text that
// cannot be read, which is put aside.
TEST_F(CampaignSaveTest, StoredRunsOutsideTheCampaignLoadLoggedAndKept) {
    struct Case {
        const char* text;
        const char* logged;
        bool inRange;
    };
    // inRange follows the selected floor and level alone: a lastFloorId of 2147483647 with floor
    // 9, level 9 is still in range. The rows that leave the selection out are out of range because
    // the default floor is 0.
    const Case cases[] = {
        {R"({"selectedFloorId":12,"selectedLevelId":3,"ongoingRunExists":true})",
         "floor 12, level 3", false},
        {R"({"selectedFloorId":2,"selectedLevelId":0,"ongoingRunExists":true})", "floor 2, level 0",
         false},
        {R"({"selectedFloorId":2,"selectedLevelId":-2147483648})", "level -2147483648", false},
        {R"({"selectedFloorId":-1,"selectedLevelId":10})", "floor -1, level 10", false},
        {R"({"lastFloorId":0})", "lastFloorId 0", false},
        {R"({"lastFloorId":2147483647,"selectedFloorId":9,"selectedLevelId":9})",
         "lastFloorId 2147483647", true},
        {R"({"lastLevelState":9,"selectedFloorId":1,"selectedLevelId":1})", "lastLevelState 9",
         true},
        {R"({"lastLevelState":-3})", "lastLevelState -3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        mem->SetString("CampaignSave", c.text);
        hellhand::test::ExpectError planted(c.logged);
        auto save = CampaignSave::GetSave();
        ASSERT_TRUE(save);
        EXPECT_EQ(save->RunInRange(), c.inRange);
        // Nothing is lost: the values are kept as stored, written back unchanged.
        auto j = *ParseJson(c.text);
        // Only the keys named in the case are compared; fields it leaves out take their defaults.
        for (auto it = j.begin(); it != j.end(); ++it)
            EXPECT_EQ(ToJson(*save)[it.key()], it.value()) << it.key();
        EXPECT_TRUE(mem->TextsUnder("CampaignSave.unreadable").empty());
    }
}

TEST_F(CampaignSaveTest, EmptyItemSlotsInAStoredRunAreDroppedWithAnErrorLine) {
    mem->SetString("CampaignSave", R"({"earnedGold":5,"earnedItems":[null,{"name":"kept"},null]})");
    hellhand::test::ExpectError planted("2 empty earned item slot(s)");
    auto save = CampaignSave::GetSave();
    ASSERT_EQ(save->earnedItems.size(), 1u);
    EXPECT_EQ(save->earnedItems[0]->name, "kept");
    EXPECT_EQ(save->earnedGold, 5);
}

TEST_F(CampaignSaveTest, UnreadableStoredTextIsKeptAsideAndTheDefaultsServe) {
    // One kind of damage per text: cut off, a string for a number, a number for a bool, a string
    // for a list, a number too large for an int, and a list where an object belongs.
    for (const char* text :
         {"{\"lastFloorId\":", R"({"lastFloorId":"two"})", R"({"ongoingRunExists":1})",
          R"({"earnedItems":[{"stats":"none"}]})", R"({"earnedGold":1e40})", "[1,2]"}) {
        SCOPED_TRACE(text);
        mem->SetString("CampaignSave", text);
        hellhand::test::ExpectError planted("CampaignSave cannot be read");
        auto save = CampaignSave::GetSave();
        ASSERT_TRUE(save);
        EXPECT_EQ(WriteRecord(*save), kFreshText);
        // The store is shared by the whole loop, so the texts put aside pile up and the newest is
        // the last one.
        EXPECT_EQ(mem->TextsUnder("CampaignSave.unreadable").back(), text);
    }
}

TEST_F(CampaignSaveTest, SetSaveReplacesTheRunAndAnEmptyTextChangesNothing) {
    auto first = CampaignSave::GetSave();
    first->SetEarnedGold(40);
    const std::string stored = Stored();
    EXPECT_EQ(CampaignSave::SetSave(""), first);
    EXPECT_EQ(Stored(), stored);

    // The items come as an object keyed by "0" instead of a list, and are still read as one item.
    auto replaced =
        CampaignSave::SetSave(R"({"lastFloorId":7,"earnedItems":{"0":{"name":"from the cloud"}}})");
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced->lastFloorId, 7);
    ASSERT_EQ(replaced->earnedItems.size(), 1u);
    // GetSave reads the stored text again, which shows that SetSave stored the run and did not
    // just return it.
    EXPECT_EQ(CampaignSave::GetSave()->earnedItems.at(0)->name, "from the cloud");
}
