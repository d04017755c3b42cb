// The catalogue: ids in order, the table's content, and fresh objects per call.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "items/LegendaryData.h"
#include "progress/AchievementBaseData.h"

using namespace hellhand;

namespace {

// Four blocks with gaps between them: 26 + 27 + 18 + 12 = 83 ids. Only the first pair spells out
// its type, and the others in the list take it over.
std::vector<int> ExpectedIds() {
    std::vector<int> ids;
    for (auto [first, last] : {std::pair{1, 26}, {1001, 1027}, {2001, 2018}, {3001, 3012}})
        for (int id = first; id <= last; ++id) ids.push_back(id);
    return ids;
}

// The category follows from the thousands of the id. Working it out here, apart from the
// catalogue, lets the tests catch a row filed under the wrong one.
AchievementCategories CategoryOf(int id) {
    if (id < 1000) return AchievementCategories::Combat;
    if (id < 2000) return AchievementCategories::ItemConsumable;
    if (id < 3000) return AchievementCategories::General;
    return AchievementCategories::Legendary;
}

// Walks the whole catalogue for what every entry must satisfy, and collects the ids on the way.
// Comparing them as a vector checks the order, and also finds a missing, extra or repeated id.
TEST(AchievementCatalogue, HoldsThe83IdsInOrderWithFreshProgress) {
    const auto list = AchievementBaseData::GetAchievements();
    std::vector<int> ids;
    for (const auto& a : list) {
        // Stops the test at a null entry, since the lines below read through the pointer.
        ASSERT_TRUE(a);
        ids.push_back(a->id);
        SCOPED_TRACE(a->id);
        EXPECT_EQ(a->category, CategoryOf(a->id));
        EXPECT_EQ(a->progress, 0);
        EXPECT_FALSE(a->completed);
        EXPECT_FALSE(a->claimed);
        EXPECT_EQ(a->completionDate, "01/01/2000 +3");
        EXPECT_GT(a->maxProgress, 0);
        EXPECT_FALSE(a->title.empty());
        EXPECT_FALSE(a->description.empty());
        const bool legendary = a->category == AchievementCategories::Legendary;
        // Legendary entries start locked, with their prerequisite unmet. All the others are open
        // from the beginning.
        EXPECT_EQ(a->prerequisiteOk, !legendary);
        if (legendary) {
            EXPECT_EQ(a->rewardGold + a->rewardSoul + a->rewardShard, 0);
        }
    }
    EXPECT_EQ(ids, ExpectedIds());
    EXPECT_EQ(list.size(), 83u);
}

// Compares chosen rows from all four blocks in full, so a change to one of these texts, goals or
// rewards in the catalogue has to be made here too.
TEST(AchievementCatalogue, RowsCarryTheirTextsGoalsAndRewards) {
    struct Row {
        int id;
        const char* title;
        const char* description;
        int maxProgress, gold, soul, shard;
    };
    // clang-format off
    const Row rows[] = {
        {1, "Vanquisher I", "Defeat enemies", 10, 250, 0, 0},
        {6, "Assassin III", "Defeat bosses and elites", 500, 0, 500, 0},
        {8, "Bane of Thunder", "Defeat lightning type enemies", 200, 500, 0, 0},
        {20, "Blackjack III", "Deal critical damage", 1500, 0, 500, 0},
        {1003, "Looter III", "Acquire items", 1000, 0, 0, 500},
        {1018, "Charmer III", "Upgrade Charms to level 3", 9, 1000, 0, 0},
        {1024, "Legendary III", "Acquire legendary items", 12, 1000, 0, 0},
        {2009, "Perfidiae", "Clear floor 9", 1, 0, 50, 0},
        {2012, "Herald of Greed III", "Collect gold", 1000000, 1000, 0, 0},
        {2018, "Scavenger III", "Collect shard", 100000, 0, 0, 500},
        {3003, "Behemoth's Weakness", "Defeat bosses or elites", 10, 0, 0, 0},
        {3007, "Vampiric Frenzy", "Win 3 consecutive rounds with a lifestealing equipment", 5, 0, 0, 0},
        {3012, "Hoarder's Luck", "Collect bonus gold", 750, 0, 0, 0},
    };
    // clang-format on
    const auto list = AchievementBaseData::GetAchievements();
    for (const Row& r : rows) {
        // Fields not set below keep what the constructor gives them. The comparison of whole
        // objects thus also expects the catalogue to leave those at their defaults.
        Achievement want(r.id);
        want.title = r.title;
        want.description = r.description;
        want.maxProgress = r.maxProgress;
        want.rewardGold = r.gold;
        want.rewardSoul = r.soul;
        want.rewardShard = r.shard;
        want.category = CategoryOf(r.id);
        want.prerequisiteOk = want.category != AchievementCategories::Legendary;
        auto it =
            std::find_if(list.begin(), list.end(), [&](const auto& a) { return a->id == r.id; });
        ASSERT_NE(it, list.end()) << r.id;
        // The first star gives the shared pointer in the list, the second the achievement, so
        // contents are compared and not addresses.
        EXPECT_EQ(**it, want) << r.id;
    }
}

TEST(AchievementCatalogue, FloorAndLegendaryIdsFollowTheirConventions) {
    const auto list = AchievementBaseData::GetAchievements();
    auto byId = [&](int id) {
        for (const auto& a : list)
            if (a->id == id) return a;
        // A missing id gives a null pointer, which the callers assert on. The type is written out
        // because both returns of the lambda must agree.
        return std::shared_ptr<Achievement>();
    };
    // The floor number is the offset from the base id, and the description has to name the same
    // floor. Clearing it once is the whole goal.
    for (int floor = 1; floor <= 9; ++floor) {
        auto a = byId(Achievement::kFloorClearBase + floor);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->description, "Clear floor " + std::to_string(floor));
        EXPECT_EQ(a->maxProgress, 1);
    }
    // The legendary achievement of item n carries that item's name.
    for (int n = 1; n <= 12; ++n) {
        // Ties two separate tables together: renaming a legendary item without its achievement, or
        // shifting the numbers in one of them, fails here.
        auto item = LegendaryData::GetLegendary(n);
        ASSERT_TRUE(item) << n;
        auto a = byId(Achievement::kLegendaryBase + n);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->title, item->name) << n;
    }
}

TEST(AchievementCatalogue, EveryCallGivesNewObjects) {
    auto first = AchievementBaseData::GetAchievements();
    auto second = AchievementBaseData::GetAchievements();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // The pointers must differ while the objects they lead to are equal.
        EXPECT_NE(first[i], second[i]);
        EXPECT_EQ(*first[i], *second[i]);
    }
    // Changes one list, then looks at the other and at a third, newly made one. If calls shared
    // objects, one player's progress or an edited title would show up in later lists.
    first[0]->progress = 5;
    first[0]->title = "changed";
    EXPECT_EQ(second[0]->progress, 0);
    EXPECT_EQ(AchievementBaseData::GetAchievements()[0]->title, "Vanquisher I");
}

}  // namespace
