/*
 * Checks the twelve consumables against a table of literal values, then the saved amounts held of
 * them. The catalogue tests look up one record at a time and share no state. The inventory tests
 * run on a fixture that puts an in-memory preferences store in place of the current one, so a test
 * can plant stored text, load or change the inventory, and then inspect the object, the text and
 * the count of writes. A test that plants damaged or incomplete text declares an ExpectError
 * before the call that reads it, since an unexpected error line fails the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "harness/ExpectError.h"
#include "platform/art/Resources.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"

using namespace hellhand;
using namespace hellhand::platform;
using T = Consumable::Type;
using Tier = Consumable::TierType;

namespace {

// One row of expected values. There is no column for x3 because the test requires it to be 0 for
// every entry.
struct Expected {
    T type;
    const char* name;
    Tier tier;
    int toxicity, gold, soul, capacity, duration, x1, x2;
    const char* description;
};

// Descriptions are compared as finished text, so a changed number must be changed in both places:
// the Flask of Revival has x1 200 and duration 2, and its text says "200 health for 2 turns". Some
// numbers, such as the 25% of the Flask of Retaliation, stand in the text alone.
const Expected kCatalogue[] = {
    {T::ExtraLife, "Flask of Revival", Tier::Flask, 50, 0, 200, 1, 2, 200, 0,
     "Upon dying, revives imbiber with 200 health for 2 turns"},
    {T::OneHealth, "Flask of Undying", Tier::Flask, 50, 0, 200, 1, 3, 0, 0,
     "Health of the Imbiber cannot fall below 1 for 3 turns"},
    {T::ToxicHealth, "Flask of Toxic Life", Tier::Flask, 0, 0, 200, 1, 5, 0, 0,
     "Sets toxicity of the imbiber to 100 but increases max health by up to 100% healing the "
     "amount for 5 turns"},
    {T::PercentLifeProt, "Flask of Retaliation", Tier::Flask, 50, 0, 200, 1, 2, 100, 3,
     "If imbiber life falls by 25% or more in 2 turns gain 100 mastery for 3 turns"},
    {T::RestoreHealth, "Potion of Healing", Tier::Potion, 20, 200, 0, 5, 0, 200, 0,
     "Heals imbiber for 200 health"},
    {T::RegenHealth, "Potion of Regeneration", Tier::Potion, 20, 200, 0, 5, 4, 75, 0,
     "Regenerates health of the imbiber for 75 every turn for 4 turns"},
    {T::AllResist, "Potion of Resistance", Tier::Potion, 20, 200, 0, 5, 4, 10, 0,
     "Increases resistance of the imbiber to every element by 10 for 4 turns"},
    {T::HitChance, "Potion of Truestrike", Tier::Potion, 20, 200, 0, 5, 3, 10, 0,
     "Sets imbiber hit chance to 100% and grants +10 critical damage for 3 turns"},
    {T::MasteryBoost, "Elixir of Recklessness", Tier::Elixir, 30, 500, 0, 5, 3, 50, 0,
     "Increases imbiber mastery by 50 but can't dodge or reflect incoming attacks for 3 turns"},
    {T::HalfLifeMastery, "Elixir of Despair", Tier::Elixir, 30, 500, 0, 5, 5, 75, 25,
     "Increases imbiber mastery by 75 while below 25% health for 5 turns"},
    {T::LifeSteal, "Elixir of Vampirism", Tier::Elixir, 30, 500, 0, 5, 5, 150, 25,
     "Damages imbiber by 150 and grants +25 life steal for 5 turns"},
    {T::PercentDamage, "Elixir of Giant Slaying", Tier::Elixir, 30, 500, 0, 5, 4, 25, 30,
     "Sets imbiber mastery to 25% of the enemy maximum health but reduces hit chance to 30% for 4 "
     "turns"},
};

}  // namespace

TEST(ConsumableCatalogue, EveryEntryHasItsNumbersAndFilledInDescription) {
    for (const auto& e : kCatalogue) {
        const Consumable c = ConsumableData::GetConsumable(e.type);
        SCOPED_TRACE(e.name);
        // The id is the numeric value of the type, which lets the tests below cast plain numbers
        // to T.
        EXPECT_EQ(c.id, static_cast<int>(e.type));
        EXPECT_EQ(c.type, e.type);
        EXPECT_EQ(c.name, e.name);
        EXPECT_EQ(c.tier, e.tier);
        EXPECT_EQ(c.toxicityCost, e.toxicity);
        EXPECT_EQ(c.goldCost, e.gold);
        EXPECT_EQ(c.soulCost, e.soul);
        EXPECT_EQ(c.maxCapacity, e.capacity);
        EXPECT_EQ(c.duration, e.duration);
        EXPECT_EQ(c.x1, e.x1);
        EXPECT_EQ(c.x2, e.x2);
        EXPECT_EQ(c.x3, 0);
        EXPECT_EQ(c.description, e.description);
        // Only the Flask of Retaliation has a second-stage picture.
        EXPECT_EQ(c.iconVar2Obj.Valid(), e.type == T::PercentLifeProt);
    }
}

// Ids start at 1 and picture indices at 0, so id 1 uses picture 0 and id 12 uses picture 11.
TEST(ConsumableCatalogue, IconIsThePotionPictureAtIdMinusOne) {
    ASSERT_EQ(Resources::PictureSetLength(ConsumableData::kIconSet), 12);
    std::vector<Picture> seen;
    for (int id = 1; id <= 12; ++id) {
        const Consumable c = ConsumableData::GetConsumable(static_cast<T>(id));
        // Stops the test here, so that the comparison below is made with a valid picture.
        ASSERT_TRUE(c.iconObj.Valid()) << id;
        EXPECT_EQ(c.iconObj, *Resources::LoadPicture("Potions", id - 1)) << id;
        seen.push_back(c.iconObj);
    }
    // If the loader gave the same picture for every index, the loop above would still pass;
    // differing ends rule that out.
    EXPECT_NE(seen.front(), seen.back());
    // The Retaliation's second stage has a picture of its own, not one of the twelve.
    const Picture stage2 = ConsumableData::GetConsumable(T::PercentLifeProt).iconVar2Obj;
    EXPECT_EQ(stage2, *Resources::LoadPicture("Potions/Stage2", 0));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), stage2), 0);
}

TEST(ConsumableCatalogue, TypesOutsideOneToTwelveGiveAnEmptyRecord) {
    // 0 and 13 are the nearest values on either side of the range. The smallest int matters
    // because computing id - 1 from it would overflow.
    for (int v : {0, 13, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        const Consumable c = ConsumableData::GetConsumable(static_cast<T>(v));
        EXPECT_EQ(c, Consumable{}) << v;
        EXPECT_TRUE(c.name.empty()) << v;
        EXPECT_FALSE(c.iconObj.Valid()) << v;
    }
}

namespace {
// Gives each test an empty store and no live inventory, so nothing carries over from one test to
// the next.
class ConsInventoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto m = std::make_unique<MemoryPreferences>();
        // The raw pointer has to be taken before the move, which leaves m null.
        mem = m.get();
        old = SetPreferences(std::move(m));
        CharacterConsInventory::DeleteObj();
    }
    // The memory store handed back by SetPreferences is dropped here, so mem must not be used
    // afterwards.
    void TearDown() override {
        SetPreferences(std::move(old));
        CharacterConsInventory::DeleteObj();
    }
    // Ids 1 to 12 in ascending order, each with amount 0. Comparing vectors also checks the order
    // of the entries.
    static std::vector<CharacterConsInventory::ConsumableState> TwelveEmpty() {
        std::vector<CharacterConsInventory::ConsumableState> v;
        for (int id = 1; id <= 12; ++id) v.push_back({id, 0});
        return v;
    }
    MemoryPreferences* mem = nullptr;
    std::unique_ptr<PreferencesStore> old;
};
}  // namespace

TEST_F(ConsInventoryTest, NothingStoredGivesTwelveEmptyEntriesOnceAndWritesNothing) {
    auto inv = CharacterConsInventory::GetSave();
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->consumables, TwelveEmpty());
    // Asking again with still nothing stored must not grow the list.
    auto again = CharacterConsInventory::GetSave();
    EXPECT_EQ(again->consumables, TwelveEmpty());
    // Defaults made up on loading stay in memory; the key appears only after a change or a reset.
    EXPECT_FALSE(mem->HasKey("CharacterConsInventory"));
    EXPECT_EQ(mem->writeCount, 0);
}

TEST_F(ConsInventoryTest, ChangeAmountWritesEveryTimeAndReloadsEqual) {
    auto inv = CharacterConsInventory::GetSave();
    inv->ChangeAmount(5, 3);
    inv->ChangeAmount(5, -1);
    inv->ChangeAmount(1, 1);
    inv->ChangeAmount(13, 4);  // not in the inventory: unchanged, still written
    // One write per call, four in all, including the call for the unknown id 13.
    EXPECT_EQ(mem->writeCount, 4);
    EXPECT_EQ(inv->GetAmount(5), 2);
    EXPECT_EQ(inv->GetAmount(1), 1);
    EXPECT_EQ(inv->GetAmount(13), 0);

    const std::string stored = mem->GetString("CharacterConsInventory");
    // rfind with start position 0 can only match at the beginning, so this is a prefix test. It
    // fixes the key order and the absence of spaces in the stored text.
    EXPECT_EQ(stored.rfind(R"({"consumables":[{"id":1,"amount":1},{"id":2,"amount":0},)", 0), 0u)
        << stored;
    auto back = CharacterConsInventory::GetSave();
    // Each load builds a new object: the pointers differ while the contents are equal.
    EXPECT_NE(back, inv);
    EXPECT_EQ(back->consumables, inv->consumables);
    EXPECT_EQ(back->consumables.size(), 12u);
}

TEST_F(ConsInventoryTest, FirstEntryOfAnIdCountsAndAmountsSaturate) {
    // Both stored entries have id 4, so only one of the twelve ids is present and 11 are lacking.
    hellhand::test::ExpectError planted("lacked 11 of the twelve consumables");
    auto inv = CharacterConsInventory::SetSave(
        R"({"consumables":[{"id":4,"amount":2147483647},{"id":4,"amount":7}]})");
    EXPECT_EQ(inv->GetAmount(4), 2147483647);
    // The amount is already the largest int, so adding 1 leaves it there instead of wrapping to a
    // negative number.
    inv->ChangeAmount(4, 1);
    EXPECT_EQ(inv->consumables[0].amount, 2147483647);
    EXPECT_EQ(inv->consumables[1].amount, 7);
    // 2147483647 plus -2147483648 is -1, which fits an int and is therefore not clamped. Amounts
    // are not held at zero.
    inv->ChangeAmount(4, std::numeric_limits<int>::min());
    EXPECT_EQ(inv->GetAmount(4), -1);
}

TEST_F(ConsInventoryTest, SetSaveWithEmptyTextResetsToTwelveEntriesAndWrites) {
    // Stores a nonzero amount first, so that the reset has something to remove.
    CharacterConsInventory::GetSave()->ChangeAmount(9, 5);
    auto reset = CharacterConsInventory::SetSave("");
    EXPECT_EQ(reset, CharacterConsInventory::Instance());
    EXPECT_EQ(reset->consumables, TwelveEmpty());
    // Reads the store again: had the reset changed only the object, id 9 would come back with 5.
    EXPECT_EQ(CharacterConsInventory::GetSave()->consumables, TwelveEmpty());
}

TEST_F(ConsInventoryTest, UnreadableStoredTextIsKeptAsideAndDefaultsServe) {
    // Three ways to fail: broken syntax, a string where a number belongs, and a number too large
    // for an int.
    for (const char* text : {"{not json", R"({"consumables":[{"id":"one","amount":1}]})",
                             R"({"consumables":[{"id":1,"amount":1e12}]})"}) {
        mem->SetString("CharacterConsInventory", text);
        hellhand::test::ExpectError planted("CharacterConsInventory cannot be read");
        auto inv = CharacterConsInventory::GetSave();
        ASSERT_TRUE(inv) << text;
        EXPECT_EQ(inv->consumables, TwelveEmpty()) << text;
        // The store lives through all three rounds, so the newest text set aside is taken from the
        // back.
        EXPECT_EQ(mem->TextsUnder("CharacterConsInventory.unreadable").back(), text);
    }
}

TEST_F(ConsInventoryTest, AStoredListLackingIdsGetsThemBackSoPurchasesArrive) {
    mem->SetString("CharacterConsInventory",
                   R"({"consumables":[{"id":7,"amount":3},{"id":99,"amount":1}]})");
    std::shared_ptr<CharacterConsInventory> inv;
    {
        // The braces end this expectation after the first load, so the later loads in this test
        // must log no error.
        hellhand::test::ExpectError planted("lacked 11 of the twelve consumables");
        inv = CharacterConsInventory::GetSave();
    }
    // Two stored entries plus the 11 missing ids make 13; the unknown id 99 is kept, not dropped.
    ASSERT_EQ(inv->consumables.size(), 13u);
    EXPECT_EQ(inv->consumables[0],
              (CharacterConsInventory::ConsumableState{7, 3}));  // kept, in place
    EXPECT_EQ(inv->consumables[1], (CharacterConsInventory::ConsumableState{99, 1}));
    EXPECT_EQ(inv->GetAmount(7), 3);
    inv->ChangeAmount(2, 1);  // was missing from the stored list
    // ChangeAmount wrote the completed list, so this load finds id 2 in the store.
    EXPECT_EQ(CharacterConsInventory::GetSave()->GetAmount(2), 1);

    // A complete list reads back without a word (an error line would fail the test).
    CharacterConsInventory::GetSave();
}
