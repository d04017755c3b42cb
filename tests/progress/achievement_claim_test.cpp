// The achievements screen's rules without a scene: tile counts, the rows of
// a category, claim states, and the claim that pays through the profile.
#include <climits>

#include "achievement_fixture.h"
#include "harness/ExpectError.h"
#include "progress/AchievementClaim.h"

namespace {

using namespace hh_test;
using State = AchievementClaim::ClaimState;
using Cat = AchievementCategories;

class ClaimTest : public AchievementTest {
  protected:
    void SetUp() override {
        AchievementTest::SetUp();
        UserSave::GetFreshSave("Beatrice");
        Save();
    }
    static std::shared_ptr<Achievement> Get(int id) {
        return AchievementSave::Instance()->GetAchievement(id);
    }
    // The list in use (a read of the store would replace it by the catalogue until a write).
    static const AchievementList& List() { return AchievementSave::Instance()->achievements; }
    // The process-wide profile, the one the setters write (a stored read would replace it).
    static UserSave& Profile() { return *UserSave::Instance(); }
    static void Complete(int id) {
        auto a = Get(id);
        a->progress = a->maxProgress;
        a->completed = true;
        a->completionDate = "2021/05/01 10:00:00 +3";
    }
};

TEST_F(ClaimTest, FreshTilesReadZeroOfEachCategoryInCatalogueOrder) {
    const auto counts = AchievementClaim::CountCategories(List());
    ASSERT_EQ(counts.size(), 4u);
    const std::pair<const char*, int> want[] = {
        {"Combat", 26}, {"Items & Consumables", 27}, {"General", 18}, {"Legendaries", 12}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(counts[i].title, want[i].first);
        EXPECT_EQ(AchievementClaim::ProgressText(counts[i].progress, counts[i].maxProgress),
                  "0/" + std::to_string(want[i].second));
        EXPECT_EQ(counts[i].unclaimedCount, 0);
    }
}

TEST_F(ClaimTest, CountsFollowCompletionAndClaimsButNeverMarkLegendaries) {
    Complete(1);
    Complete(2);
    Get(2)->claimed = true;
    Complete(3001);  // a completed legendary (still inactive): counted, never waiting
    const auto counts = AchievementClaim::CountCategories(List());
    EXPECT_EQ(counts[0].progress, 2);
    EXPECT_EQ(counts[0].unclaimedCount, 1);
    EXPECT_EQ(counts[3].progress, 1);
    EXPECT_EQ(counts[3].maxProgress, 12);
    EXPECT_EQ(counts[3].unclaimedCount, 0);
    // The category order is the list's: a list that starts with General shows it first.
    AchievementList reordered = {Get(2001), Get(1)};
    const auto two = AchievementClaim::CountCategories(reordered);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].category, Cat::General);
}

TEST_F(ClaimTest, RowsAreTheActiveRecordsOfTheCategory) {
    EXPECT_EQ(AchievementClaim::RowsOf(List(), Cat::Combat).size(), 26u);
    // The twelve legendaries start inactive: counted in the tile, no row.
    EXPECT_TRUE(AchievementClaim::RowsOf(List(), Cat::Legendary).empty());
    Get(3005)->prerequisiteOk = true;
    const auto rows = AchievementClaim::RowsOf(List(), Cat::Legendary);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->id, 3005);
}

TEST_F(ClaimTest, ClaimStateDateAndFill) {
    struct Case {
        Cat category;
        bool completed, claimed;
        State state;
    };
    const Case cases[] = {
        {Cat::Combat, false, false, State::None},
        {Cat::Combat, true, false, State::Claimable},
        {Cat::Combat, true, true, State::Claimed},
        {Cat::General, true, false, State::Claimable},
        {Cat::Legendary, true, false, State::None},
        {Cat::Legendary, true, true, State::None},
        {Cat::ItemConsumable, false, true, State::None},
    };
    for (const Case& c : cases) {
        Achievement a(7);
        a.category = c.category;
        a.completed = c.completed;
        a.claimed = c.claimed;
        EXPECT_EQ(AchievementClaim::StateOf(a), c.state)
            << static_cast<int>(c.category) << c.completed << c.claimed;
    }
    Achievement done(1);
    done.completionDate = "2021/05/14 21:03:07 +3";
    EXPECT_EQ(AchievementClaim::DateText(done), "");
    done.completed = true;
    EXPECT_EQ(AchievementClaim::DateText(done), "2021/05/14");
    done.completionDate = "short";
    EXPECT_EQ(AchievementClaim::DateText(done), "short");

    EXPECT_FLOAT_EQ(AchievementClaim::Fill(5, 10), 0.5f);
    EXPECT_FLOAT_EQ(AchievementClaim::Fill(-3, 10), 0.0f);
    EXPECT_FLOAT_EQ(AchievementClaim::Fill(30, 10), 1.0f);
    EXPECT_FLOAT_EQ(AchievementClaim::Fill(0, 0),
                    1.0f);  // a stored goal of 0 cannot divide by zero
    EXPECT_FLOAT_EQ(AchievementClaim::Fill(INT_MAX, INT_MIN), 1.0f);
}

TEST_F(ClaimTest, HeraldOfGreedPaysGoldAndTheGoldCountsAsCollected) {
    Complete(2010);
    const auto before = Progress();
    const auto paid = AchievementClaim::Claim(Profile(), Get(2010));
    EXPECT_TRUE(paid.claimed);
    EXPECT_EQ(paid.gold, 250);
    EXPECT_EQ(Profile().gold, 1250);
    EXPECT_EQ(UserSave::TryParse(mem->GetString(UserSave::kKey))->gold, 1250);
    // Stored: claimed, and the two gold goals still open advanced by 250.
    auto stored = AchievementSave::GetSave();
    EXPECT_TRUE(stored->GetAchievement(2010)->claimed);
    EXPECT_EQ(Moved(before, Progress()), (std::map<int, int>{{2011, 250}, {2012, 250}}));
    EXPECT_EQ(StoredProgress().at(2011), 250);
}

TEST_F(ClaimTest, LooterPaysShardAndTheShardCountsAsCollected) {
    Complete(1001);
    const auto before = Progress();
    EXPECT_EQ(AchievementClaim::Claim(Profile(), Get(1001)).shard, 150);
    EXPECT_EQ(Profile().shard, 150);
    EXPECT_EQ(Profile().gold, 1000);
    EXPECT_EQ(Moved(before, Progress()),
              (std::map<int, int>{{2016, 150}, {2017, 150}, {2018, 150}}));
    EXPECT_TRUE(AchievementSave::GetSave()->GetAchievement(1001)->claimed);
}

TEST_F(ClaimTest, WhatIsNotClaimableIsRefusedAndPaysNothing) {
    Complete(3001);
    Get(3001)->rewardGold = 500;  // a stored legendary with a reward still never pays
    Complete(4);
    Get(4)->claimed = true;
    const int writes = mem->writeCount;
    for (int id : {3001, 4, 5}) {
        SCOPED_TRACE(id);
        hellhand::test::ExpectError refused("achievement " + std::to_string(id) +
                                            " is not claimable");
        EXPECT_FALSE(AchievementClaim::Claim(Profile(), Get(id)).claimed);
    }
    {
        hellhand::test::ExpectError refused("achievement 0 is not claimable");
        EXPECT_FALSE(AchievementClaim::Claim(Profile(), nullptr).claimed);
    }
    EXPECT_EQ(mem->writeCount, writes);
    EXPECT_EQ(Profile().gold, 1000);
    EXPECT_EQ(Profile().soul, 0);

    // A second claim of the same record pays nothing more.
    Complete(1);
    EXPECT_TRUE(AchievementClaim::Claim(Profile(), Get(1)).claimed);
    hellhand::test::ExpectError refused("achievement 1 is not claimable");
    EXPECT_FALSE(AchievementClaim::Claim(Profile(), Get(1)).claimed);
    EXPECT_EQ(Profile().gold, 1250);
}

TEST_F(ClaimTest, PaymentStopsAtTheIntegerLimit) {
    Profile().SetGold(INT_MAX - 10);
    Complete(3);
    EXPECT_TRUE(AchievementClaim::Claim(Profile(), Get(3)).claimed);
    EXPECT_EQ(Profile().gold, INT_MAX);
    // Negative stored rewards are not "above 0": nothing is taken away.
    Complete(15);
    Get(15)->rewardGold = -500;
    Get(15)->rewardSoul = 40;
    EXPECT_TRUE(AchievementClaim::Claim(Profile(), Get(15)).claimed);
    EXPECT_EQ(Profile().gold, INT_MAX);
    EXPECT_EQ(Profile().soul, 40);
}

TEST_F(ClaimTest, RepeatedIdsAndUnknownCategoriesAreLeftOutOnce) {
    // A damaged list: id 1 twice (a second claim of the same reward), a record of category 9.
    auto again = std::make_shared<Achievement>(*Get(1));
    again->completed = true;
    auto odd = std::make_shared<Achievement>(5000);
    odd->category = static_cast<Cat>(9);
    odd->prerequisiteOk = true;
    AchievementList list = List();
    list.push_back(again);
    list.push_back(odd);

    {
        hellhand::test::ExpectError again("achievement 1 is listed again");
        hellhand::test::ExpectError unknown("achievement 5000 has the unknown category 9");
        const auto usable = AchievementClaim::Usable(list, true);
        EXPECT_EQ(usable.size(), 83u);
    }
    const auto counts = AchievementClaim::CountCategories(list);
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0].maxProgress, 26);
    EXPECT_EQ(counts[0].progress, 0);  // the repeat's completion does not count
    EXPECT_EQ(AchievementClaim::RowsOf(list, Cat::Combat).size(), 26u);
}

TEST_F(ClaimTest, FinishForTestCompletesAtOnceAndMakesItClaimable) {
    Complete(2);
    Get(2)->claimed = true;
    ASSERT_TRUE(AchievementClaim::FinishForTest(2));
    auto stored = AchievementSave::GetSave()->GetAchievement(2);
    EXPECT_TRUE(stored->completed);
    EXPECT_FALSE(stored->claimed);
    EXPECT_EQ(stored->progress, stored->maxProgress);
    EXPECT_EQ(stored->completionDate, kNowStamp);
    EXPECT_FALSE(AchievementClaim::FinishForTest(99));
}

}  // namespace
