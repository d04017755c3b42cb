// The achievement save: the catalogue when nothing is stored, round trips,
// the list operations, and stored lists that are not what they should be.
#include <climits>

#include "achievement_fixture.h"
#include "harness/ExpectError.h"

namespace hh_test {
namespace {

TEST_F(AchievementTest, NothingStoredGivesTheCatalogueWithoutWritingUntilAHookRuns) {
    auto save = AchievementSave::GetSave();
    ASSERT_TRUE(save);
    EXPECT_EQ(save, AchievementSave::Instance());
    ASSERT_EQ(save->achievements.size(), 83u);
    EXPECT_FALSE(mem->HasKey(AchievementSave::kKey));
    AchievementEventSystem::DispelConsumable(save);
    EXPECT_EQ(mem->writeCount, 1);
    EXPECT_EQ(StoredProgress().size(), 83u);
}

TEST_F(AchievementTest, AStoredSaveReloadsEqualAsNewObjects) {
    auto save = Save();
    Activate({3005});
    AchievementEventSystem::FloorCleared(save, 3);
    AchievementEventSystem::CurrencyCollected(save, Currency::Soul, 1500);
    save->GetAchievement(2013)->claimed = true;
    AchievementEventSystem::ToxicityIncreased(save, 2);  // writes the claim too

    auto a = AchievementSave::GetSave();
    auto b = AchievementSave::GetSave();
    ASSERT_NE(a, b);
    EXPECT_EQ(b, AchievementSave::Instance());
    ASSERT_EQ(a->achievements.size(), save->achievements.size());
    for (size_t i = 0; i < a->achievements.size(); ++i) {
        EXPECT_EQ(*a->achievements[i], *save->achievements[i]);
        EXPECT_NE(a->achievements[i], b->achievements[i]);
    }
    auto soul = b->GetAchievement(2013);
    EXPECT_TRUE(soul->completed && soul->claimed);
    EXPECT_EQ(soul->completionDate, kNowStamp);
    EXPECT_TRUE(b->GetAchievement(3005)->prerequisiteOk);
    EXPECT_EQ(b->GetAchievement(2014)->progress, 1500);
}

TEST_F(AchievementTest, AnUnreadableStoredTextIsKeptAndTheCatalogueUsed) {
    const std::string bad = R"({"achievements":[{"id":"one"}]})";
    mem->SetString(AchievementSave::kKey, bad);
    hellhand::test::ExpectError planted("AchievementSave cannot be read");
    auto save = AchievementSave::GetSave();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->achievements.size(), 83u);
    EXPECT_EQ(mem->TextsUnder(std::string(AchievementSave::kKey) + kUnreadableSuffix),
              std::vector<std::string>{bad});
    EXPECT_FALSE(mem->HasKey(AchievementSave::kKey));  // moved aside, so never kept twice
}

TEST_F(AchievementTest, GetAchievementGivesTheListsOwnRecordOfTheProcessWideInstance) {
    auto old = Save();
    mem->SetString(AchievementSave::kKey, AchievementSave::InstanceText());
    auto current = AchievementSave::GetSave();
    auto viaOld = old->GetAchievement(5);
    EXPECT_EQ(viaOld, current->achievements[4]);
    viaOld->progress = 3;
    EXPECT_EQ(current->achievements[4]->progress, 3);
    EXPECT_EQ(current->GetAchievement(4242), nullptr);
}

TEST_F(AchievementTest, UpdateReplacesTheFirstMatchAndWritesOnlyWhenOneExists) {
    auto save = Save();
    auto replacement = std::make_shared<Achievement>(7);
    replacement->title = "Frostbane";
    replacement->progress = 42;
    save->UpdateAchievement(replacement);
    EXPECT_EQ(mem->writeCount, 1);
    EXPECT_EQ(save->GetAchievement(7), replacement);
    EXPECT_EQ(save->achievements[6], replacement);  // same place in the list

    save->UpdateAchievement(std::make_shared<Achievement>(4242));
    save->UpdateAchievement(nullptr);
    EXPECT_EQ(mem->writeCount, 1);

    // Bulk: unmatched records are dropped, and it writes even with nothing to do.
    auto other = std::make_shared<Achievement>(8);
    other->progress = 9;
    save->BulkUpdateAchievements({std::make_shared<Achievement>(4242), other, nullptr});
    EXPECT_EQ(mem->writeCount, 2);
    EXPECT_EQ(save->achievements.size(), 83u);
    EXPECT_EQ(StoredProgress()[8], 9);
    save->BulkUpdateAchievements({});
    EXPECT_EQ(mem->writeCount, 3);
}

// A stored list (say, from the cloud) lacking ids, holding unknown or repeated
// ids and empty entries loads; the hooks skip what is missing and keep the rest.
TEST_F(AchievementTest, AStoredListWithGapsUnknownRepeatedAndEmptyEntriesLoadsAndHooksSkipTheGaps) {
    mem->SetString(
        AchievementSave::kKey,
        R"({"achievements":[)"
        R"({"id":1,"title":"My own title","maxProgress":10,"prerequisiteOk":true,"progress":2},)"
        R"(null,)"
        R"({"id":9999,"title":"From the future","maxProgress":3,"prerequisiteOk":true,"progress":1},)"
        R"({"id":3,"maxProgress":1000,"prerequisiteOk":true,"category":77,"progress":5},)"
        R"({"id":1,"maxProgress":10,"prerequisiteOk":true,"progress":7}]})");
    hellhand::test::ExpectError empty("stored list had 1 empty entries");
    // Said at each read of the list.
    hellhand::test::ExpectError lacks("stored list lacks 81 ids (2, 4, 5", 2);
    hellhand::test::ExpectError unknown("stored list holds 1 unknown ids (9999)", 2);
    hellhand::test::ExpectError repeats("stored list repeats ids (1)", 2);
    hellhand::test::ExpectError noFloor("floor 2 has no floor-clear achievement");
    auto save = AchievementSave::GetSave();
    ASSERT_TRUE(save);
    ASSERT_EQ(save->achievements.size(), 4u);  // the empty entry dropped

    // Killing names 1, 2, 3 (and more): only the present ones move, the first 1 of two.
    mem->writeCount = 0;
    AchievementEventSystem::Killing(save, MakeEnemy(EnemyType::Boss, Enemy::DamageType::Fire),
                                    KillingEffect::Reflect);
    EXPECT_EQ(mem->writeCount, 1);
    EXPECT_EQ(save->achievements[0]->progress, 3);
    EXPECT_EQ(save->achievements[3]->progress, 7);
    EXPECT_EQ(save->achievements[2]->progress, 6);
    EXPECT_EQ(save->achievements[1]->progress, 1);  // the unknown id is left alone
    // Hooks whose ids are all missing still write once; floor clears write nothing.
    AchievementEventSystem::PotionConsumed(save, true);
    AchievementEventSystem::FloorCleared(save, 2);
    EXPECT_EQ(mem->writeCount, 2);

    // Stored titles win; unknown ids and odd categories survive the round trip.
    auto again = AchievementSave::GetSave();
    ASSERT_EQ(again->achievements.size(), 4u);
    EXPECT_EQ(again->GetAchievement(1)->title, "My own title");
    EXPECT_EQ(again->GetAchievement(9999)->title, "From the future");
    EXPECT_EQ(static_cast<int>(again->GetAchievement(3)->category), 77);
}

TEST_F(AchievementTest, AnEmptyStoredListLoadsAndEveryHookFindsNothing) {
    mem->SetString(AchievementSave::kKey, R"({"achievements":[]})");
    hellhand::test::ExpectError lacks("lacks 83 ids");
    hellhand::test::ExpectError noLegendary("legendary 12 has no achievement in the list");
    auto save = AchievementSave::GetSave();
    EXPECT_TRUE(save->achievements.empty());
    AchievementEventSystem::LevelEndingGeneral(save, {RoundInfo{}},
                                               MakeEnemy(EnemyType::Boss, Enemy::DamageType::Cold));
    auto item = std::make_shared<Item>();
    item->tier = Item::TierType::Legendary;
    item->legendaryId = Item::LegendaryName::HoardersLuck;
    AchievementEventSystem::ItemAcquired(save, *item);
    EXPECT_EQ(mem->GetString(AchievementSave::kKey), R"({"achievements":[]})");
}

}  // namespace
}  // namespace hh_test
