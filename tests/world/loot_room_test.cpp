// The full-inventory warning and the drop rule read the same limit: the
// warning shows exactly while some drop would be discarded.
#include <gtest/gtest.h>

#include <memory>

#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "world/LootRoom.h"

namespace {

using namespace hellhand;
using T = Item::ItemType;

// Each case fills one list of a fresh inventory and asks LootRoom two questions about it: whether
// the warning shows and whether another item of that type fits. Both answers must flip at the same
// count, Item::kLootListLimit, so that one below it still has room and one at or above it has
// none.
TEST(LootRoom, AListAtTheLimitTakesNoMoreAndRaisesTheWarning) {
    struct Case {
        const char* what;
        T filled;
        int count;
        bool warning;
    };
    const Case cases[] = {
        {"an empty inventory", T::Ring, 0, false},
        {"one ring short of the limit", T::Ring, Item::kLootListLimit - 1, false},
        {"rings at the limit", T::Ring, Item::kLootListLimit, true},
        {"necklaces at the limit", T::Necklace, Item::kLootListLimit, true},
        {"bracelets past the limit (an imported save)", T::Bracelet, Item::kLootListLimit + 3,
         true},
        {"charms never come through loot, so many of them warn of nothing", T::Charm,
         Item::kLootListLimit + 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterInventory inv;
        for (int i = 0; i < c.count; ++i) inv.ListOf(c.filled)->push_back(std::make_shared<Item>());
        EXPECT_EQ(LootRoom::AnyListFull(inv), c.warning);
        // Charms are left out because HasRoomFor refuses them at every count while the warning
        // stays off, so the two answers are not opposites there.
        if (c.filled != T::Charm) {
            EXPECT_EQ(LootRoom::HasRoomFor(inv, c.filled), !c.warning);
        }
        EXPECT_FALSE(LootRoom::HasRoomFor(inv, T::Charm));
        EXPECT_FALSE(LootRoom::HasRoomFor(inv, static_cast<T>(8)));
    }
}

}  // namespace
