// How the run records are kept: pages used in turn so that the last 500 runs
// stay in full, texts that cannot be read moved aside without losing the
// rest, outside figures bounded, a settlement without a run under way, and
// the cloud's form read back into pages.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "harness/ExpectError.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "world/RunRecords.h"
#include "world/TestSaves.h"

namespace hellhand {
namespace {

using Outcome = RunRecord::Outcome;

class RunRecordsStore : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::DeleteEverySave();
        platform::KeptAsideNewsSeen();
    }
    void TearDown() override {
        testkit::DeleteEverySave();
        platform::KeptAsideNewsSeen();
    }

    // A finished campaign run on `floor` whose one level was fought against `enemy`.
    static RunRecord Record(int floor, LevelState state, const std::string& enemy = "Flame Imp",
                            int hands = 3) {
        RunHistory::BeginRun(RunRecord::Kind::Campaign, floor, DgKey::Type::Trash);
        RunUnderWay& u = RunHistory::UnderWay(RunRecord::Kind::Campaign);
        LevelRecord l;
        l.level = 1;
        l.enemy = enemy;
        l.result = state == LevelState::Won ? LevelRecord::Result::Won : LevelRecord::Result::Lost;
        l.maxHealth = 1000;
        l.health = 400;
        u.levels.push_back(l);
        u.figures.hands = hands;
        RunHistory::WriteUnderWay(RunRecord::Kind::Campaign);
        RunEnd end;
        end.floorId = floor;
        end.place = "Limbo";
        end.state = state;
        end.level = 1;
        end.levelsTotal = 9;
        end.gold = 10;
        return RunHistory::Finish(end);
    }
    static std::vector<int> NewestNumbers(int count) {
        std::vector<int> n;
        for (const RunRecord& r : RunHistory::Newest(count)) n.push_back(r.number);
        return n;
    }
    static int PageKeysHeld() {
        int held = 0;
        for (int slot = 0; slot < RunHistory::kPageSlots + 3; ++slot)
            held += platform::Preferences().HasKey(RunHistory::PageKey(slot));
        return held;
    }

    testkit::MemoryStore store_;
    testkit::FixedTime time_;
};

TEST_F(RunRecordsStore, TheLastFiveHundredRunsAreKeptInFullAndTheLifetimeForever) {
    const int total = RunHistory::kHistoryRuns + RunHistory::kRunsPerPage + 7;
    for (int n = 1; n <= total; ++n) Record(1 + n % 9, n % 4 ? LevelState::Lost : LevelState::Won);
    EXPECT_EQ(LifetimeRecords::GetSave()->runCount, total);
    EXPECT_EQ(LifetimeRecords::GetSave()->figures.hands, 3 * total);
    EXPECT_EQ(LifetimeRecords::GetSave()->campaign.Total(), total);
    EXPECT_EQ(RunHistory::Count(), RunHistory::kHistoryRuns);
    EXPECT_EQ(PageKeysHeld(), RunHistory::kPageSlots);  // no page beyond the slots

    const std::vector<int> numbers = NewestNumbers(RunHistory::kHistoryRuns + 40);
    ASSERT_EQ(numbers.size(), static_cast<std::size_t>(RunHistory::kHistoryRuns));
    for (std::size_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], total - static_cast<int>(i)) << i;
    // Paging from the newest: the tenth page of ten.
    const auto page = RunHistory::Newest(10, 90);
    ASSERT_EQ(page.size(), 10u);
    EXPECT_EQ(page.front().number, total - 90);
    // The slot of the newest runs was a page of runs 1-25 once: none of those
    // is kept with them.
    RunPage held;
    ASSERT_TRUE(platform::ReadRecord(
        platform::Preferences().GetString(RunHistory::PageKey(RunHistory::SlotOf(total))), held));
    for (const RunRecord& r : held.runs) EXPECT_GT(r.number, total - RunHistory::kRunsPerPage);
}

TEST_F(RunRecordsStore, AnUnreadablePageIsKeptAsideAndTheOtherRunsStay) {
    constexpr int kPage = RunHistory::kRunsPerPage;
    for (int n = 1; n <= 5 * kPage + 4; ++n) Record(1, LevelState::Lost);
    // The third page (runs 2k+1 to 3k) is broken; the last, not yet full, is
    // written by hand in another form (spaced out, a member the game does not write).
    const std::string key = RunHistory::PageKey(2);
    const std::string broken = "{\"runs\":[{\"number\":" + std::to_string(2 * kPage + 1) + ",";
    platform::Preferences().SetString(key, broken);
    RunPage last;
    ASSERT_TRUE(
        platform::ReadRecord(platform::Preferences().GetString(RunHistory::PageKey(5)), last));
    platform::Json spaced = platform::ToJson(last);
    spaced["note"] = "kept by hand";
    platform::Preferences().SetString(RunHistory::PageKey(5), spaced.dump(2));
    std::vector<int> numbers;
    {
        test::ExpectError planted("stored " + key + " cannot be read");
        numbers = NewestNumbers(100);
    }
    // The broken page's runs are gone from the list; the others are there.
    EXPECT_EQ(numbers.size(), static_cast<std::size_t>(4 * kPage + 4));
    EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 2 * kPage + 3), 0);
    EXPECT_EQ(numbers.front(), 5 * kPage + 4);
    EXPECT_EQ(numbers.back(), 1);
    EXPECT_FALSE(platform::Preferences().HasKey(key));
    const std::string aside = key + ".unreadable-" + platform::KeepAsideStamp();
    EXPECT_EQ(platform::Preferences().GetString(aside), broken);
    ASSERT_EQ(platform::KeptAsideNews().size(), 1u);
    EXPECT_NE(platform::KeptAsideNews()[0].find("Your saved run records could not be read"),
              std::string::npos)
        << platform::KeptAsideNews()[0];
    // The next run goes onto the page written by hand: read and written whole.
    EXPECT_EQ(Record(3, LevelState::Won).number, 5 * kPage + 5);
    const std::vector<int> after = NewestNumbers(6);
    EXPECT_EQ(after, (std::vector<int>{5 * kPage + 5, 5 * kPage + 4, 5 * kPage + 3, 5 * kPage + 2,
                                       5 * kPage + 1, 5 * kPage}));
    RunPage rewritten;
    ASSERT_TRUE(
        platform::ReadRecord(platform::Preferences().GetString(RunHistory::PageKey(5)), rewritten));
    EXPECT_EQ(rewritten.runs.size(), 5u);
}

TEST_F(RunRecordsStore, AnUnreadableLifetimeStartsAFreshHistoryThatNeverShowsTheOldPages) {
    for (int n = 1; n <= 4 * RunHistory::kRunsPerPage; ++n) Record(1, LevelState::Won);
    platform::Preferences().SetString(LifetimeRecords::kKey, "not json");
    {
        test::ExpectError planted("stored RunRecords cannot be read");
        EXPECT_EQ(LifetimeRecords::GetSave()->runCount, 0);
    }
    EXPECT_TRUE(platform::Preferences().HasKey(std::string(LifetimeRecords::kKey) + ".unreadable-" +
                                               platform::KeepAsideStamp()));
    EXPECT_TRUE(RunHistory::Newest(50).empty());
    // The new history numbers from 1 again, and a page of the old one is not mixed into it.
    Record(2, LevelState::Lost, "Black Imp");
    Record(2, LevelState::Lost, "Black Imp");
    const auto runs = RunHistory::Newest(50);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].number, 2);
    EXPECT_EQ(runs[1].floorId, 2);
    EXPECT_EQ(LifetimeRecords::GetSave()->campaign.lost, 2);
}

TEST_F(RunRecordsStore, ARunSettledWithoutItsRunUnderWayIsRecordedFromTheSettlement) {
    // A run begun before records were kept (nothing under way), and one whose
    // stored run under way cannot be read.
    RunEnd end;
    end.kind = RunRecord::Kind::Dungeon;
    end.keyType = DgKey::Type::Long;
    end.place = "Dungeon of Agony";
    end.state = LevelState::Retired;
    end.level = 5;
    end.levelsTotal = 18;
    end.gold = 700;
    RunRecord r = RunHistory::Finish(end);
    EXPECT_EQ(r.outcome, Outcome::Retired);
    EXPECT_EQ(r.levelsCleared, 4);
    EXPECT_TRUE(r.levels.empty());
    EXPECT_EQ(r.gold, 700);
    EXPECT_EQ(r.startDate, r.endDate);

    platform::Preferences().SetString(DungeonRunLog::kKey, "{\"kind\":\"dungeon\"}");
    DungeonRunLog::DeleteObj();
    {
        test::ExpectError planted("stored RunRecords.Dungeon cannot be read");
        r = RunHistory::Finish(end);
    }
    EXPECT_EQ(r.number, 2);
    EXPECT_EQ(r.figures, RunFigures{});
    EXPECT_EQ(RunHistory::Count(), 2);

    // A run under way gathered for another key is not taken for this one.
    RunHistory::BeginRun(RunRecord::Kind::Dungeon, 0, DgKey::Type::Boss);
    RunHistory::UnderWay(RunRecord::Kind::Dungeon).figures.hands = 12;
    RunHistory::WriteUnderWay(RunRecord::Kind::Dungeon);
    {
        test::ExpectError planted("the run under way was gathered for another run");
        r = RunHistory::Finish(end);
    }
    EXPECT_EQ(r.figures.hands, 0);
}

TEST_F(RunRecordsStore, FiguresFromOutsideAreBoundedAndRunsThatAreNoRunsLeftOut) {
    struct Case {
        const char* what;
        std::string text;
        bool kept;
    };
    const std::string longName(300, 'x');
    const Case cases[] = {
        {"a run of a kind that does not exist", R"({"number":1,"kind":7})", false},
        {"an outcome that does not exist", R"({"number":1,"outcome":-1})", false},
        {"a key type that does not exist (a damaged run was settled)",
         R"({"number":1,"kind":1,"keyType":12})", true},
        {"number 0", R"({"number":0})", false},
        {"negative figures and an odd speed",
         R"({"number":3,"gold":-5,"figures":{"hands":-2,"busts":4},"gameSpeed":3})", true},
        {"a name with markup and line breaks",
         R"({"number":4,"place":"<color=#ff0000>Red</color>\nLine","enemy":")" + longName + R"("})",
         true},
        {"a level of a result that does not exist and a good one",
         R"({"number":5,"levels":[{"level":1,"result":9},{"level":2,"health":50,"maxHealth":40}]})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunRecord r;
        ASSERT_TRUE(platform::ReadRecord(c.text, r));
        EXPECT_EQ(BoundRun(r), c.kept);
        if (!c.kept) continue;
        EXPECT_GE(r.gold, 0);
        EXPECT_GE(r.figures.hands, 0);
        EXPECT_TRUE(r.gameSpeed == 1 || r.gameSpeed == 2 || r.gameSpeed == 4);
        EXPECT_EQ(r.place.find('\n'), std::string::npos);
        EXPECT_LE(r.enemy.size(), RunHistory::kMaxNameChars * 4);
        for (const LevelRecord& l : r.levels) EXPECT_LE(l.health, l.maxHealth);
    }
    RunRecord r;
    ASSERT_TRUE(platform::ReadRecord(cases[6].text, r));
    BoundRun(r);
    ASSERT_EQ(r.levels.size(), 1u);
    EXPECT_EQ(r.levels[0].level, 2);

    // A run's levels stop at the last kMaxLevels.
    RunRecord deep;
    deep.number = 9;
    for (int l = 1; l <= RunHistory::kMaxLevels + 30; ++l) deep.levels.push_back({l, "Drake"});
    ASSERT_TRUE(BoundRun(deep));
    ASSERT_EQ(deep.levels.size(), static_cast<std::size_t>(RunHistory::kMaxLevels));
    EXPECT_EQ(deep.levels.front().level, 31);
}

TEST_F(RunRecordsStore, AnImportedHistoryIsPagedAgainUnderTheLifetimesCount) {
    CloudRunRecords c;
    c.lifetime.runCount = 2;  // fewer than the runs it came with: the runs win
    for (int n : {40, 7, 900}) {
        RunRecord r;
        r.number = n;
        r.place = "Run " + std::to_string(n);
        c.runs.push_back(r);
    }
    RunUnderWay u;
    u.kind = RunRecord::Kind::Dungeon;
    u.keyType = DgKey::Type::Endless;
    u.startDate = "2024/01/01 10:00:00";
    u.figures.hands = 5;
    c.runsUnderWay.push_back(u);
    Record(1, LevelState::Won);  // the device's own history goes
    {
        platform::WriteScope scope;
        RunHistory::Import(&c);
    }
    const auto runs = RunHistory::Newest(10);
    ASSERT_EQ(runs.size(), 3u);
    // In the order of their numbers, numbered up to the count.
    EXPECT_EQ(runs[0].number, 3);
    EXPECT_EQ(runs[0].place, "Run 900");
    EXPECT_EQ(runs[2].place, "Run 7");
    EXPECT_EQ(LifetimeRecords::GetSave()->runCount, 3);
    EXPECT_EQ(RunHistory::UnderWay(RunRecord::Kind::Dungeon).figures.hands, 5);
    EXPECT_TRUE(RunHistory::UnderWay(RunRecord::Kind::Campaign).startDate.empty());
    // Nothing: an empty history, every key gone.
    RunHistory::Import(nullptr);
    EXPECT_EQ(RunHistory::Count(), 0);
    EXPECT_EQ(PageKeysHeld(), 0);
    EXPECT_FALSE(platform::Preferences().HasKey(DungeonRunLog::kKey));
}

}  // namespace
}  // namespace hellhand
