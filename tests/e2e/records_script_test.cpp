// The Records screen played through hellhand-driver from a fresh data folder:
// records.hhs clears Limbo, loses Limbo, gives up the free dungeon and then
// checks what the screen says (its expect lines), at the phone's and the
// canvas's size, with screenshots of each view. Afterwards the store file
// holds the three runs once each, as the next start reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/DriverSession.h"
#include "world/RunRecords.h"

namespace {

using namespace hh_e2e;
using hellhand::LevelRecord;
using hellhand::LifetimeRecords;
using hellhand::RunHistory;
using hellhand::RunPage;
using hellhand::RunRecord;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RecordsScript : public ::testing::TestWithParam<const char*> {};

TEST_P(RecordsScript, ThreeRunsAreRecordedAndTheScreenShowsThem) {
    const std::string size = GetParam();
    const fs::path dir = FreshDir("records-" + size);
    std::string script = ReadAll(fs::path(HELLHAND_SOURCE_DIR) / "tests/e2e/records.hhs");
    ASSERT_FALSE(script.empty());
    for (std::size_t at; (at = script.find("$OUT")) != std::string::npos;)
        script.replace(at, 4, dir.string());
    const fs::path scriptFile = dir / "records.hhs";
    std::ofstream(scriptFile) << script;

    const fs::path log = dir / "driver.log";
    const std::string cmd = "'" + DriverPath() + "' --seed 8 --data '" + (dir / "data").string() +
                            "' --size " + size + " '" + scriptFile.string() + "' > '" +
                            log.string() + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string out = ReadAll(log);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("steps passed"), std::string::npos) << out;
    for (const char* shot : {"records-empty.png", "records-top.png", "records-run-cleared.png",
                             "records-run-lost.png", "records-floors.png", "records-enemies.png"})
        EXPECT_GT(fs::exists(dir / shot) ? fs::file_size(dir / shot) : 0, 1000u) << shot;

    // What the next start of the game reads.
    auto store = OpenStoreFile(dir);
    ASSERT_TRUE(store);
    auto life = hellhand::testkit::StoredIn<LifetimeRecords>(*store);
    ASSERT_TRUE(life);
    EXPECT_EQ(life->runCount, 3);
    EXPECT_EQ(life->campaign.won, 1);
    EXPECT_EQ(life->campaign.lost, 1);
    EXPECT_EQ(life->dungeon.retired, 1);
    EXPECT_EQ(life->figures.hands, 45);
    EXPECT_EQ(life->figures.blackjacks, 40);
    EXPECT_EQ(life->longestWinStreak, 9);
    RunPage page;
    ASSERT_TRUE(hellhand::platform::ReadRecord(store->GetString(RunHistory::PageKey(0)), page));
    ASSERT_EQ(page.runs.size(), 3u);
    const RunRecord& cleared = page.runs[0];
    EXPECT_EQ(cleared.outcome, RunRecord::Outcome::Won);
    ASSERT_EQ(cleared.levels.size(), 9u);
    EXPECT_EQ(cleared.levels.back().enemy, "King Minos");
    EXPECT_EQ(page.runs[1].outcome, RunRecord::Outcome::Lost);
    EXPECT_EQ(page.runs[1].enemy, "Flame Imp");
    EXPECT_EQ(page.runs[2].outcome, RunRecord::Outcome::Retired);
    ASSERT_EQ(page.runs[2].levels.size(), 1u);
    EXPECT_EQ(page.runs[2].levels[0].result, LevelRecord::Result::GivenUp);
    // Nothing is left under way: each run ended with its settlement.
    EXPECT_FALSE(store->HasKey(hellhand::CampaignRunLog::kKey));
    EXPECT_FALSE(store->HasKey(hellhand::DungeonRunLog::kKey));
    EXPECT_EQ(ReadAll(dir / "data" / "hellhand.log").find(" ERROR "), std::string::npos)
        << ReadAll(dir / "data" / "hellhand.log");
}

INSTANTIATE_TEST_SUITE_P(Sizes, RecordsScript, ::testing::Values("540x960", "1080x1920"),
                         [](const auto& info) {
                             return std::string(info.param) == "540x960" ? "Phone" : "Canvas";
                         });

}  // namespace
