// The achievements screen driven headless: tiles, rows, claims through the
// rows' buttons, and what a reopened screen shows.
#include "MenuFixture.h"
#include "harness/ExpectError.h"
#include "platform/widgets/Image.h"
#include "screens/achievements/AchievementMain.h"
#include "screens/achievements/AchievementMainLayout.h"
#include "screens/common/Palette.h"
#include "screens/common/SceneNames.h"

namespace {

using namespace hh_menus;

// Checks the achievements screen from the outside, by loading its scene over a known save and
// reading the nodes it builds. The fixture stores a fresh profile and the catalogue first;
// Complete then edits the live achievement list and writes it to the store, and Open loads the
// scene. Edits to the save therefore come before Open, so that the screen starts with them.
// Results are read from node texts, from the live saves and from the raw stored strings, which
// show that a claim reached the store.
class AchievementScreenTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        UserSave::GetFreshSave("Virgil");
        AchievementSave::GetSave()->ApplySaveToStore();  // the catalogue, stored
    }
    // False either when the load fails or when the loaded scene has no AchievementMain on its
    // canvas; the lookup is skipped after a failed load.
    bool Open() { return run->Load(scenes::kAchievementMenu) && Screen(); }
    AchievementMain* Screen() { return Engine::Get().Find<AchievementMain>("MainCanvas"); }
    // Fills the progress and writes the list to the store, but leaves claimed as it was, so a test
    // that claims the same id again has to clear that flag itself. With active false the
    // achievement still counts on its tile but gets no row, as 3002 shows below. The id must be in
    // the catalogue.
    static void Complete(int id, bool active = true) {
        auto a = AchievementSave::Instance()->GetAchievement(id);
        a->progress = a->maxProgress;
        a->completed = true;
        a->prerequisiteOk = active;
        a->completionDate = "2021/05/01 10:00:00 +3";
        AchievementSave::Instance()->ApplySaveToStore();
    }
    std::string Tile(AchievementCategories c, const char* child) {
        return run->TextOf(AchievementMain::TileName(c) + "/" + child);
    }
    std::string Row(int id, const char* child) {
        return AchievementMain::RowName(id) + "/" + child;
    }
    // Null when the achievement has no row in the open category. Frame and Fill use the result
    // directly, so they need a row that exists.
    Node* RowNode(int id) { return run->Find(AchievementMain::RowName(id)); }
    Color Frame(int id) { return RowNode(id)->GetComponent<Image>()->outlineColor; }
    float Fill(int id) {
        return run->Find(Row(id, "ProgressBar/Fill"))->GetComponent<Image>()->fillAmount;
    }
};

TEST_F(AchievementScreenTest, FreshTilesReadZeroWithoutMarkers) {
    ASSERT_TRUE(Open());
    const std::pair<AchievementCategories, const char*> tiles[] = {
        {AchievementCategories::Combat, "0/26"},
        {AchievementCategories::ItemConsumable, "0/27"},
        {AchievementCategories::General, "0/18"},
        {AchievementCategories::Legendary, "0/12"}};
    for (const auto& [c, count] : tiles) {
        EXPECT_EQ(Tile(c, "CountTxt"), count);
        EXPECT_FALSE(run->IsVisible(AchievementMain::TileName(c) + "/UnclaimedMarker"));
    }
    EXPECT_EQ(Tile(AchievementCategories::ItemConsumable, "TitleTxt"), "Items & Consumables");
    // The list opens on Combat: 26 rows, no claim offered.
    Node* content = run->Find("AchievementScroll/Viewport/Content");
    EXPECT_EQ(content->ChildCount(), 26);
    EXPECT_FALSE(run->IsVisible(Row(1, "ClaimBtn")));
    EXPECT_EQ(run->TextOf(Row(1, "ProgressBar/ProgressTxt")), "0/10");
    EXPECT_EQ(run->TextOf(Row(1, "DateTxt")), "");
    EXPECT_TRUE(run->IsVisible(Row(1, "Rewards/GoldReward")));
    EXPECT_EQ(run->TextOf(Row(1, "Rewards/GoldReward/AmountTxt")), "250");
    EXPECT_FALSE(run->IsVisible(Row(1, "Rewards/SoulReward")));
    EXPECT_EQ(Frame(1), palette::kUnlitFrame);
    // After the fitting wait the list is as tall as its rows.
    run->Wait(0.6f);
    EXPECT_GT(content->Height(), 26 * kRowHeight);
}

TEST_F(AchievementScreenTest, InactiveLegendaryCountsButHasNoRowAndACompletedOneNeverClaims) {
    Complete(3002, false);  // counted, inactive
    Complete(3005, true);   // completed and active
    ASSERT_TRUE(Open());
    EXPECT_EQ(Tile(AchievementCategories::Legendary, "CountTxt"), "2/12");
    // 3005 is completed and unclaimed, yet the tile carries no marker: a legendary offers no claim
    // on this screen, which is also why its row has no visible button.
    EXPECT_FALSE(run->IsVisible(AchievementMain::TileName(AchievementCategories::Legendary) +
                                "/UnclaimedMarker"));
    ASSERT_TRUE(run->Press(AchievementMain::TileName(AchievementCategories::Legendary)));
    EXPECT_EQ(run->Find("AchievementScroll/Viewport/Content")->ChildCount(), 1);
    EXPECT_EQ(RowNode(3002), nullptr);
    ASSERT_TRUE(RowNode(3005));
    // The row shows the part of the stored date before the first space; time and zone are dropped.
    EXPECT_EQ(run->TextOf(Row(3005, "DateTxt")), "2021/05/01");
    EXPECT_FLOAT_EQ(Fill(3005), 1.0f);
    EXPECT_FALSE(run->IsVisible(Row(3005, "ClaimBtn")));
    EXPECT_EQ(run->TextOf("CategoryTitleTxt"), "Legendaries");
}

TEST_F(AchievementScreenTest, ClaimingHeraldOfGreedPaysGoldAndShowsItAtOnceAndAfterReopening) {
    Complete(2010);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(run->IsVisible(AchievementMain::TileName(AchievementCategories::General) +
                               "/UnclaimedMarker"));
    ASSERT_TRUE(run->Press(AchievementMain::TileName(AchievementCategories::General)));
    EXPECT_TRUE(Enabled(Row(2010, "ClaimBtn").c_str()));
    EXPECT_EQ(Frame(2010), palette::kWhite);

    ASSERT_TRUE(run->Press(Row(2010, "ClaimBtn")));
    // A fresh profile starts with 1000 gold, so the reward of 250 makes 1250.
    EXPECT_EQ(run->TextOf("CBGoldTxt"), "1250");
    EXPECT_EQ(run->TextOf(Row(2010, "ClaimBtn")), "Claimed");
    EXPECT_FALSE(Enabled(Row(2010, "ClaimBtn").c_str()));
    EXPECT_EQ(Frame(2010), palette::kUnlitFrame);
    // The screen says what the claim paid, until another category opens.
    EXPECT_EQ(run->TextOf("ClaimPaidTxt"), "Claimed Herald of Greed I: +250 gold");
    EXPECT_FALSE(run->IsVisible(AchievementMain::TileName(AchievementCategories::General) +
                                "/UnclaimedMarker"));
    // The payout counts as collected gold, and the open rows show it.
    EXPECT_EQ(run->TextOf(Row(2011, "ProgressBar/ProgressTxt")), "250/100000");

    // Parsed from the stored text and not taken from the live objects, so it proves that the claim
    // itself saved the profile and the list.
    auto profile = UserSave::TryParse(mem->GetString(UserSave::kKey));
    EXPECT_EQ(profile->gold, 1250);
    auto stored = AchievementSave::TryParse(mem->GetString(AchievementSave::kKey));
    for (const auto& a : stored->achievements) {
        if (a->id == 2010) {
            EXPECT_TRUE(a->claimed);
        }
        if (a->id == 2011) {
            EXPECT_EQ(a->progress, 250);
        }
    }

    // Reopened, the row stays claimed.
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->Press(AchievementMain::TileName(AchievementCategories::General)));
    EXPECT_EQ(run->TextOf("ClaimPaidTxt"), "");
    EXPECT_EQ(run->TextOf(Row(2010, "ClaimBtn")), "Claimed");
    EXPECT_FALSE(Enabled(Row(2010, "ClaimBtn").c_str()));
    EXPECT_EQ(run->TextOf("CBGoldTxt"), "1250");
}

TEST_F(AchievementScreenTest, ClaimingLooterPaysShard) {
    Complete(1001);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->Press(AchievementMain::TileName(AchievementCategories::ItemConsumable)));
    EXPECT_EQ(run->TextOf(Row(1001, "Rewards/ShardReward/AmountTxt")), "150");
    ASSERT_TRUE(run->Press(Row(1001, "ClaimBtn")));
    EXPECT_EQ(run->TextOf("CBShardTxt"), "150");
    // The fresh profile has no shards, so the balance equals the reward of 150, and achievement
    // 2016 moves by the same amount.
    EXPECT_EQ(UserSave::Instance()->shard, 150);
    EXPECT_EQ(AchievementSave::Instance()->GetAchievement(2016)->progress, 150);
    // A second press on the disabled button pays nothing more.
    run->Press(Row(1001, "ClaimBtn"));
    EXPECT_EQ(UserSave::Instance()->shard, 150);
}

TEST_F(AchievementScreenTest, WithoutAProfileNothingCanBeClaimed) {
    Complete(1);
    // Both the live object and the stored key have to go; with one of them left the screen could
    // still find a profile.
    UserSave::DeleteObj();
    mem->DeleteKey(UserSave::kKey);
    hellhand::test::ExpectError planted("AchievementMenu: no profile on this device");
    ASSERT_TRUE(Open());
    EXPECT_TRUE(run->IsVisible(Row(1, "ClaimBtn")));
    EXPECT_FALSE(Enabled(Row(1, "ClaimBtn").c_str()));
    EXPECT_FALSE(mem->HasKey(UserSave::kKey));
}

TEST_F(AchievementScreenTest, ADamagedListShowsEachIdOnce) {
    // Stored twice, completed both times: one row, one reward.
    auto copy = std::make_shared<Achievement>(*AchievementSave::Instance()->GetAchievement(1));
    // The copy above was taken first, so completing the original does not touch it; it gets its
    // own completed flag below and keeps its unfilled progress.
    Complete(1);
    copy->completed = true;
    AchievementSave::Instance()->achievements.push_back(copy);
    AchievementSave::Instance()->ApplySaveToStore();
    hellhand::test::ExpectError again("achievement 1 is listed again");
    hellhand::test::ExpectError repeats("stored list repeats ids (1)");
    ASSERT_TRUE(Open());
    // The repeated entry adds to neither number: 1/26, not 2/27.
    EXPECT_EQ(Tile(AchievementCategories::Combat, "CountTxt"), "1/26");
    EXPECT_EQ(run->Find("AchievementScroll/Viewport/Content")->ChildCount(), 26);
    ASSERT_TRUE(run->Press(Row(1, "ClaimBtn")));
    // 1000 plus one reward of 250; paying both entries would give 1500.
    EXPECT_EQ(UserSave::Instance()->gold, 1250);
    EXPECT_FALSE(run->IsVisible(AchievementMain::TileName(AchievementCategories::Combat) +
                                "/UnclaimedMarker"));
}

TEST_F(AchievementScreenTest, BackReturnsToTheMainMenu) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->Press("BackBtn"));
    run->Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);
}

#ifdef HELLHAND_DEVELOPER_BUILD
TEST_F(AchievementScreenTest, DeveloperControlFinishesAchievementTwoAndMakesItClaimableAgain) {
    Complete(2);
    // Starts out claimed, so the control has to clear the claim as well as finish the achievement.
    // The date checked at the end differs from the one Complete writes, which shows that a new one
    // was set.
    AchievementSave::Instance()->GetAchievement(2)->claimed = true;
    AchievementSave::Instance()->ApplySaveToStore();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->Press("TestFinishBtn"));
    EXPECT_EQ(run->TextOf(Row(2, "ClaimBtn")), "CLAIM");
    EXPECT_TRUE(Enabled(Row(2, "ClaimBtn").c_str()));
    EXPECT_EQ(run->TextOf(Row(2, "DateTxt")), "2021/05/14");
}
#endif

// A stored title is one line in its row and in what a claim paid, however the
// save holds it; the save keeps it as it was.
TEST_F(AchievementScreenTest, AStoredTitleWithLineBreaksShowsOnOneLine) {
    struct Case {
        std::string stored, shown;
    };
    // Line breaks and tabs become one space each, so a carriage return with a line feed leaves two
    // spaces. A title of 70 characters is cut to its first 48 and an ellipsis, which is three
    // bytes in UTF-8.
    const Case cases[] = {
        {"Herald\nof Greed", "Herald of Greed"},
        {"Herald\r\nof\tGreed", "Herald  of Greed"},
        {std::string(70, 'G'), std::string(48, 'G') + "\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Changes the live object; the ApplySaveToStore inside Complete is what stores the title.
        AchievementSave::GetSave()->GetAchievement(2010)->title = c.stored;
        Complete(2010);
        ASSERT_TRUE(Open());
        ASSERT_TRUE(run->Press(AchievementMain::TileName(AchievementCategories::General)));
        EXPECT_EQ(run->TextOf(Row(2010, "TitleTxt")), c.shown);
        ASSERT_TRUE(run->Press(Row(2010, "ClaimBtn")));
        EXPECT_EQ(run->TextOf("ClaimPaidTxt"), "Claimed " + c.shown + ": +250 gold");
        auto stored = AchievementSave::TryParse(mem->GetString(AchievementSave::kKey));
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->GetAchievement(2010)->title, c.stored);
        // Complete does not clear claimed, so without this the next case would find the row
        // already claimed and its button disabled.
        AchievementSave::GetSave()->GetAchievement(2010)->claimed = false;
        AchievementSave::Instance()->ApplySaveToStore();
    }
}

TEST(AchievementPaidText, SaysEveryRewardThatWasPaid) {
    struct Case {
        AchievementClaim::Paid paid;
        const char* said;
    };
    // The values are a flag, then gold, souls and shards. Zero amounts are left out, an amount of
    // 1 takes the singular for souls and shards, and with nothing paid the colon goes too.
    const Case cases[] = {
        {{true, 250, 0, 0}, "Claimed X: +250 gold"},
        {{true, 0, 1, 150}, "Claimed X: +1 soul, +150 shards"},
        {{true, 100, 5, 1}, "Claimed X: +100 gold, +5 souls, +1 shard"},
        {{true, 0, 0, 0}, "Claimed X"},
    };
    for (const Case& c : cases) EXPECT_EQ(AchievementMain::PaidText("X", c.paid), c.said);
}

}  // namespace
