/*
 * Checks how items drop: when a legendary is tried, which one is offered, how a regular item is
 * rolled, and whether a run may keep it. The random source can be scripted, so a test fixes the
 * first draws and then checks how many were used and in what order. A counter in the stored
 * profile rises with each regular drop and forces a legendary attempt at 20; the attempt sets it
 * back to 0. Which legendaries can still drop depends on the saved inventory and equipment, so
 * tests prepare those saves before generating.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "harness/ExpectError.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharmData.h"
#include "items/Item.h"
#include "items/ItemsFixture.h"
#include "items/LegendaryData.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/DungeonSave.h"

using namespace hellhand;
using hellhand::platform::Rng;
using IT = Item::ItemType;
using ST = Item::StatType;
using Slot = CharacterEquipment::Slot;

namespace {

// Provides a profile with a chosen counter and a player who holds a chosen set of legendaries.
class GenerationTest : public testing_items::ItemsFixture {
  protected:
    // The save classes hold objects beyond a single test, so these are dropped once the base
    // fixture is ready. TearDown drops them again before the base is taken down.
    void SetUp() override {
        ItemsFixture::SetUp();
        UserSave::DeleteObj();
        DungeonSave::DeleteObj();
        CampaignSave::DeleteObj();
    }
    void TearDown() override {
        UserSave::DeleteObj();
        DungeonSave::DeleteObj();
        CampaignSave::DeleteObj();
        ItemsFixture::TearDown();
    }
    // A stored profile with the given counter.
    void StoreProfile(int pity) {
        // Written to the store as text and not through GetSave, so generation finds the profile as
        // a saved game would provide it.
        auto user = std::make_shared<UserSave>();
        user->legendaryPityDropTimer = pity;
        mem->SetString("UserSave", platform::WriteRecord(*user));
    }
    // Reads through GetSave on each call, so it shows the counter as the game would see it after a
    // drop.
    int StoredPity() { return UserSave::GetSave()->legendaryPityDropTimer; }

    // Every legendary held, spread over the inventory and the equipment,
    // except the ids in `missing`.
    void HoldLegendaries(std::set<int> missing = {}) {
        // Puts ids 3, 6, 9 and 12 into equipment slots and the others into the inventory list of
        // their type. A search for held legendaries that skipped either place would offer some of
        // them again.
        auto inv = CharacterInventory::GetSave();
        auto eq = CharacterEquipment::GetSave();
        for (int id = 1; id <= 12; ++id) {
            if (missing.count(id)) continue;
            auto l = LegendaryData::GetLegendary(id);
            if (id == 6)
                eq->EquipItem(Slot::RightRing, l);
            else if (id == 3)
                eq->EquipItem(Slot::LeftRing, l);
            else if (id == 9)
                eq->EquipItem(Slot::Bracelet, l);
            else if (id == 12)
                eq->EquipItem(Slot::Necklace, l);
            else
                inv->AddItem(l->type, l);
        }
    }
};

// Whether the lines stand in strictly rising order. Because equal neighbours fail too, this also
// rules out a stat appearing twice.
bool Sorted(const Item& item) {
    for (size_t i = 1; i < item.stats.size(); ++i)
        if (item.stats[i - 1].order >= item.stats[i].order) return false;  // strict: no repeats
    return true;
}

}  // namespace

// At 20 the attempt happens although the roll is only 3. Nothing is held, so the candidates are
// ids 1 to 12 in order and index 4 picks id 5.
TEST_F(GenerationTest, PityAtTwentyGivesALockedLegendaryAndResetsTheCounter) {
    StoreProfile(20);
    Rng().ScriptInts({3, 4});  // the 1-20 roll (no luck), then the pick among twelve
    // The counters keep running, so the test remembers their values and compares differences.
    const int ints = Rng().intDraws, floats = Rng().floatDraws;
    auto item = Item::GenerateItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(Rng().ScriptedIntsLeft(), 0u);
    // Only the roll and the pick: a legendary has a fixed type, name and picture, and needs no
    // further whole-number draws.
    EXPECT_EQ(Rng().intDraws - ints, 2);
    EXPECT_EQ(item->tier, Item::TierType::Legendary);
    EXPECT_EQ(static_cast<int>(item->legendaryId), 5);
    EXPECT_EQ(item->name, "Flawless Mirror");
    EXPECT_EQ(item->stage, 0);
    EXPECT_EQ(Rng().floatDraws - floats, 3);  // the catalogue's three lines
    EXPECT_EQ(StoredPity(), 0);
}

// An attempt needs a roll of 20, a counter of 20 or more, or force. Otherwise the counter goes up
// by one, so 19 with a roll of 1 gives a regular item and leaves 20 for the next drop. A negative
// counter simply counts up, from -3 to -2.
TEST_F(GenerationTest, LegendaryIsAttemptedOnTheRollOfTwentyOrWhenForced) {
    struct Case {
        int pity;
        int roll;
        bool force;
        bool legendary;
        int pityAfter;
    };
    const std::vector<Case> cases = {
        {0, 20, false, true, 0},   {7, 20, false, true, 0}, {7, 19, false, false, 8},
        {19, 1, false, false, 20}, {0, 1, true, true, 0},   {25, 1, false, true, 0},
        {-3, 2, false, false, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("pity " + std::to_string(c.pity) + " roll " + std::to_string(c.roll));
        StoreProfile(c.pity);
        // Only the first draw is fixed. The later ones may take any value, since the case checks
        // just the tier and the counter.
        Rng().ScriptInts({c.roll});
        auto item = Item::GenerateItem(c.force);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->tier == Item::TierType::Legendary, c.legendary);
        EXPECT_EQ(StoredPity(), c.pityAfter);
        // Removes scripted values that were not used, so they can't reach the next case.
        Rng().ClearScript();
    }
}

// With no candidate left, a forced attempt falls back to a regular item. The counter still returns
// to 0 and isn't raised to 1 by the regular item.
TEST_F(GenerationTest, AllTwelveHeldAndForcedGivesARegularItemAndLeavesZero) {
    HoldLegendaries();
    StoreProfile(9);
    for (int i = 0; i < 20; ++i) {
        auto item = Item::GenerateItem(true);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->tier, Item::TierType::Regular);
        EXPECT_NE(item->type, IT::Charm);
        EXPECT_EQ(StoredPity(), 0);  // reset by the attempt, not counted again
    }
}

// Only legendaries in the equipment or in the inventory list of their own type count as held. Here
// 7 and 10 are missing, and 7 must stay available although a copy lies in the charm list.
TEST_F(GenerationTest, PickOnlyOffersLegendariesNotHeld) {
    HoldLegendaries({7, 10});
    // A legendary waiting in a run's earned items or lying in the charm list is
    // not held, so it still drops.
    auto run = DungeonSave::GetSave();
    run->AddEarnedItem(LegendaryData::GetLegendary(2));
    CharacterInventory::GetSave()->AddItem(IT::Charm, LegendaryData::GetLegendary(7));
    StoreProfile(0);
    std::set<int> seen;
    // The drops aren't added to the inventory, so both candidates stay open throughout and 60
    // draws are ample to see each of them.
    for (int i = 0; i < 60; ++i) {
        auto item = Item::GenerateItem(true);
        ASSERT_EQ(item->tier, Item::TierType::Legendary);
        seen.insert(static_cast<int>(item->legendaryId));
    }
    EXPECT_EQ(seen, (std::set<int>{7, 10}));

    // Held only in the run: still a candidate.
    CharacterInventory::DeleteObj();
    CharacterEquipment::DeleteObj();
    mem->DeleteKey("CharacterInventory");
    mem->DeleteKey("CharacterEquipment");
    HoldLegendaries({2});
    // Roll 1, then index 0, which is the only candidate left.
    Rng().ScriptInts({1, 0});
    auto again = Item::GenerateItem(true);
    EXPECT_EQ(static_cast<int>(again->legendaryId), 2);
}

// Fixes the order of the draws, because scripted tests depend on it. Values are truncated as they
// are rolled, so 5.5 becomes Mastery 5. The lines are sorted only afterwards: the first pool index
// takes 2.1, yet its PhysicalResist 2 ends up last.
TEST_F(GenerationTest, DrawsComeInTheDocumentedOrder) {
    StoreProfile(0);
    // roll, type necklace, four pool indexes, colour, noun, sprite
    Rng().ScriptInts({3, 1, 11, 0, 4, 2, 4, 10, 11});
    // Mastery and Stamina first, then each random line as its index is taken.
    Rng().ScriptFloats({5.5f, 41.f, 2.1f, 6.9f, 4.2f, 3.3f});
    auto item = Item::GenerateItem();
    EXPECT_EQ(Rng().ScriptedIntsLeft(), 0u);
    EXPECT_EQ(Rng().ScriptedFloatsLeft(), 0u);
    EXPECT_EQ(item->name, "Gold Necklace of Plague");
    EXPECT_EQ(item->type, IT::Necklace);
    EXPECT_EQ(item->spriteIndex, 11);
    EXPECT_EQ(item->spriteSheetPath, "Items/Necklaces");
    std::vector<std::pair<ST, float>> lines;
    for (const auto& s : item->stats) lines.emplace_back(s.type, s.value);
    EXPECT_EQ(lines, (std::vector<std::pair<ST, float>>{{ST::Mastery, 5},
                                                        {ST::Stamina, 41},
                                                        {ST::CritDamage, 6},
                                                        {ST::DodgeChance, 3},
                                                        {ST::ItemDrop, 4},
                                                        {ST::PhysicalResist, 2}}));

    // Roll, type ring, four pool indexes, colour, noun, sprite. Index 0 four times still gives
    // four different lines, from Mastery to HitChance, because a line that was taken leaves the
    // pool.
    Rng().ScriptInts({1, 0, 0, 0, 0, 0, 2, 5, 23});
    auto ring = Item::GenerateItem();
    EXPECT_EQ(ring->name, "Copper Ring of Serpent");
    EXPECT_EQ(ring->spriteSheetPath, "Items/Rings");
    EXPECT_EQ(ring->spriteIndex, 23);
    ASSERT_EQ(ring->stats.size(), 4u);
    EXPECT_EQ(ring->stats[0].type, ST::Mastery);
    EXPECT_EQ(ring->stats[3].type, ST::HitChance);
    EXPECT_EQ(Rng().ScriptedIntsLeft(), 0u);
}

// Checks the fixed properties of each item type over many random drops. The small tables below are
// indexed by type: 0 ring, 1 necklace, 2 bracelet.
TEST_F(GenerationTest, EveryRandomItemFollowsItsType) {
    StoreProfile(0);
    // With no legendary to offer, rolls of 20 and a full counter also end in a regular item.
    HoldLegendaries();  // keeps every drop regular
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 600; ++i) {
        auto item = Item::GenerateItem();
        ASSERT_EQ(item->tier, Item::TierType::Regular);
        const int t = static_cast<int>(item->type);
        ASSERT_TRUE(t >= 0 && t <= 2);
        ++seen[t];
        const size_t lines[] = {4, 6, 5};
        // Items with more lines get a lower weight, which scales down the values: a ring has 4
        // lines at full weight, a necklace 6 at 0.6.
        const float weights[] = {1.0f, 0.6f, 0.8f};
        const char* words[] = {" Ring of ", " Necklace of ", " Bracelet of "};
        const char* sheets[] = {"Items/Rings", "Items/Necklaces", "Items/Bracelets"};
        ASSERT_EQ(item->stats.size(), lines[t]);
        EXPECT_EQ(item->statWeight, weights[t]);
        EXPECT_NE(item->name.find(words[t]), std::string::npos) << item->name;
        EXPECT_EQ(item->spriteSheetPath, sheets[t]);
        EXPECT_TRUE(Item::GetSprite(item->spriteSheetPath, item->spriteIndex).has_value());
        EXPECT_TRUE(Sorted(*item)) << item->name;
        EXPECT_EQ(item->shardValue, 50);
        EXPECT_EQ(item->rerollCost, 100);
        EXPECT_EQ(item->objPath, "ItemPrefab");
        EXPECT_EQ(item->stage, 0);
        EXPECT_TRUE(item->x1.empty() && item->upgradeShardCost.empty() &&
                    item->description.empty());
        EXPECT_EQ(static_cast<int>(item->legendaryId), 0);
        for (const auto& s : item->stats) {
            // Rolled at the item's weight: never above the weighted top end.
            EXPECT_GE(s.value, s.minValue);
            // For a line with a maxValue of 9 on a necklace the bound is (9 + 1) * 0.6 = 6.
            EXPECT_LE(s.value, (s.maxValue + 1) * weights[t]);
        }
        if (item->type == IT::Necklace) {
            EXPECT_EQ(item->stats[0].type, ST::Mastery);
            EXPECT_EQ(item->stats[1].type, ST::Stamina);
            EXPECT_LE(item->stats[0].value, 6);
            EXPECT_LE(item->stats[1].value, 60);
        }
    }
    // An even spread would give about 200 of each type, so 100 leaves a wide margin for chance.
    for (int n : seen) EXPECT_GT(n, 100);
}

// From a counter of 0 at most 20 regular items can follow each other; the 21st drop is then a
// legendary. Twelve legendaries need at most 12 * 21 = 252 drops, so 400 are enough whatever the
// random values are.
TEST_F(GenerationTest, NoMoreThanTwentyRandomItemsInARow) {
    StoreProfile(0);
    int sinceLegendary = 0, legendaries = 0;
    for (int i = 0; i < 400; ++i) {
        auto item = Item::GenerateItem();
        if (item->tier == Item::TierType::Legendary) {
            sinceLegendary = 0;
            ++legendaries;
            // Adding the item makes it held, so the next legendary must be a different one and
            // twelve of them complete the set.
            CharacterInventory::GetSave()->AddItem(item->type, item);
            // Once the twelfth is held only regular items drop, and the limit on their streak
            // would no longer apply.
            if (legendaries == 12) break;
        } else {
            ASSERT_LT(++sinceLegendary, 21);
        }
        ASSERT_LE(StoredPity(), 20);
    }
    EXPECT_EQ(legendaries, 12);
}

// A missing profile is reported but doesn't prevent the drop. Generation must not store a new
// profile just to keep the counter.
TEST_F(GenerationTest, WithoutAProfileGenerationStillWorksAndWritesNoProfile) {
    hellhand::test::ExpectError planted("no profile");
    auto item = Item::GenerateItem();
    ASSERT_TRUE(item);
    EXPECT_FALSE(mem->HasKey("UserSave"));
}

// A drop is kept only if the inventory list of its type has room. Twenty rings fill the ring list,
// so a ring is refused while a bracelet is still accepted. Charms, unknown types and null are
// refused as well.
TEST_F(GenerationTest, DungeonKeepsADropOnlyWhileItsInventoryListHasRoom) {
    auto inv = CharacterInventory::GetSave();
    for (int i = 0; i < 20; ++i) {
        auto r = std::make_shared<Item>();
        r->name = "ring";
        inv->AddItem(IT::Ring, r);
    }
    auto run = DungeonSave::GetSave();
    auto ring = std::make_shared<Item>();
    ring->type = IT::Ring;
    EXPECT_FALSE(Item::SaveItemToDungeon(ring, *run));
    EXPECT_TRUE(run->earnedItems.empty());
    auto bracelet = std::make_shared<Item>();
    bracelet->type = IT::Bracelet;
    EXPECT_TRUE(Item::SaveItemToDungeon(bracelet, *run));
    ASSERT_EQ(DungeonSave::GetSave()->earnedItems.size(), 1u);
    EXPECT_EQ(run->earnedItems[0], bracelet);
    EXPECT_FALSE(Item::SaveItemToDungeon(CharmData::GetCharm(1), *run));
    auto odd = std::make_shared<Item>();
    odd->type = static_cast<IT>(9);
    EXPECT_FALSE(Item::SaveItemToDungeon(odd, *run));
    EXPECT_FALSE(Item::SaveItemToDungeon(nullptr, *run));
    EXPECT_EQ(run->earnedItems.size(), 1u);

    // Items already earned in the run do not count toward the 20.
    auto fresh = DungeonSave::GetSave();
    // Twenty-five necklaces are accepted because the inventory's own necklace list is empty; the
    // limit looks there and not at the run.
    for (int i = 0; i < 25; ++i) {
        auto n = std::make_shared<Item>();
        n->type = IT::Necklace;
        ASSERT_TRUE(Item::SaveItemToDungeon(n, *fresh));
    }
}

// The campaign follows the same rule as the dungeon, here with generated items. A refusal must
// also leave the stored campaign text unchanged.
TEST_F(GenerationTest, CampaignRefusesARingWhileTheRingListIsFullAndKeepsABracelet) {
    auto inv = CharacterInventory::GetSave();
    for (int i = 0; i < 20; ++i) {
        auto r = std::make_shared<Item>();
        r->name = "ring";
        inv->AddItem(IT::Ring, r);
    }
    auto run = CampaignSave::GetSave();
    const std::string before = mem->GetString("CampaignSave");
    // Two items are generated below, and each one reports the missing profile once.
    hellhand::test::ExpectError noProfile("loot: no profile stored", 2);  // the fixture stores none
    Rng().ScriptInts({1, 0});                                             // no legendary; a ring
    auto ring = Item::GenerateItem();
    ASSERT_EQ(ring->type, IT::Ring);
    EXPECT_FALSE(Item::SaveItemToCampaign(ring, *run));
    EXPECT_TRUE(run->earnedItems.empty());
    EXPECT_EQ(mem->GetString("CampaignSave"), before);
    Rng().ScriptInts({1, 2});  // a bracelet
    auto bracelet = Item::GenerateItem();
    ASSERT_EQ(bracelet->type, IT::Bracelet);
    EXPECT_TRUE(Item::SaveItemToCampaign(bracelet, *run));
    // Fetched through GetSave, to see the bracelet in the save and not only in the object that was
    // passed in.
    auto stored = CampaignSave::GetSave();
    ASSERT_EQ(stored->earnedItems.size(), 1u);
    EXPECT_EQ(stored->earnedItems[0]->name, bracelet->name);
    EXPECT_FALSE(Item::SaveItemToCampaign(CharmData::GetCharm(4), *run));
    EXPECT_FALSE(Item::SaveItemToCampaign(nullptr, *run));
    EXPECT_EQ(run->earnedItems.size(), 1u);
}
