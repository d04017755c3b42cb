/*
 * Checks the rule that an error line logged during a test counts against it unless a live plant
 * claims it, and that an expected line which does not come is a failure too. The first two tests
 * work inside this process, reading the collected lines or catching the failures with the
 * gtest-spi macros. The last one starts a separate probe program, because a test that is meant to
 * fail as a whole would fail this program as well. The list of unclaimed lines is shared, so a
 * test that logs such lines on purpose has to take them before it ends.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "harness/ExpectError.h"
#include "platform/services/ErrorWatch.h"
#include "platform/services/Log.h"

using namespace hellhand::platform;
using hellhand::test::ExpectError;

namespace {

TEST(ErrorWatch, KeepsOnlyTheErrorLinesNoLivePlantTakes) {
    const auto before = hellhand::test::TakeUnplantedErrors();
    ASSERT_TRUE(before.empty());
    {
        // Claims lines that contain this text anywhere, and only until the end of the block.
        PlantedError save("cannot be read");
        PlantedError none("");  // plants nothing
        Log::Error("save: stored UserSave cannot be read (not valid JSON)");
        Log::Info("an ordinary line is never a fault");
        Log::Error("StoryMenu: the screen has no \"Floor1Btn\"");
        EXPECT_EQ(save.Matched(), 1);
        EXPECT_EQ(none.Matched(), 0);
    }
    Log::Error("save: stored CampaignSave cannot be read (not valid JSON)");  // the plant is gone
    // The lines come in the order they were logged. Taking them also keeps them from failing this
    // very test.
    EXPECT_EQ(
        hellhand::test::TakeUnplantedErrors(),
        (std::vector<std::string>{"StoryMenu: the screen has no \"Floor1Btn\"",
                                  "save: stored CampaignSave cannot be read (not valid JSON)"}));
}

TEST(ErrorWatch, AnExpectationFailsTheTestWhenTooFewLinesCame) {
    // The count is checked when planted is destroyed, so the object has to live and die inside the
    // braces given to the macro.
    EXPECT_NONFATAL_FAILURE({ ExpectError planted("never logged"); },
                            "expected an error line containing \"never logged\"; 0 came");
    EXPECT_NONFATAL_FAILURE(
        {
            ExpectError planted("twice", 2);
            Log::Error("said twice? only once");
        },
        "expected 2 error lines containing \"twice\"; 1 came");
    // May come, and did not: no failure; an empty text expects nothing.
    { ExpectError planted("perhaps", ExpectError::MayCome); }
    { ExpectError planted(static_cast<const char*>(nullptr)); }
}

// Runs one case of the probe program; its exit status and what it printed.
std::pair<int, std::string> RunProbe(const std::string& test) {
    // popen reads only standard output, so 2>&1 is needed to get the error stream into the
    // returned text too.
    const std::string command = std::string(HELLHAND_BINARY_DIR) +
                                "/hh_harness_probe --gtest_filter=Probe." + test + " 2>&1";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return {-1, "cannot run " + command};
    std::string out;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) out += buf.data();
    // pclose waits for the child, so the output is read to its end first. A child that did not
    // exit normally, for example one ended by a signal, is reported as -1.
    const int status = pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(ErrorWatch, ATestProgramFailsATestThatLoggedAnUnplantedLine) {
    const auto unplanted = RunProbe("LogsAnErrorLineItDidNotPlant");
    EXPECT_EQ(unplanted.first, 1) << unplanted.second;
    // Exit status 1 alone could have another cause, so the message and the name of the failed test
    // are looked for as well.
    EXPECT_NE(unplanted.second.find(
                  "an error line the test did not plant: probe: a fault nobody planted"),
              std::string::npos)
        << unplanted.second;
    EXPECT_NE(unplanted.second.find("[  FAILED  ] Probe.LogsAnErrorLineItDidNotPlant"),
              std::string::npos)
        << unplanted.second;

    const auto unmet = RunProbe("PlantsALineThatNeverComes");
    EXPECT_EQ(unmet.first, 1) << unmet.second;
    EXPECT_NE(unmet.second.find("expected an error line containing \"probe: never logged\""),
              std::string::npos)
        << unmet.second;

    // The opposite case: a line that is both planted and logged leaves the probe's test passing,
    // with exit status 0.
    const auto planted = RunProbe("PlantsTheLineItLogs");
    EXPECT_EQ(planted.first, 0) << planted.second;
}

}  // namespace
