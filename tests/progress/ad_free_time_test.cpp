// The ad-free time a rewarded video buys: the clock text, when it runs, and
// how a further video extends it.
#include <gtest/gtest.h>

#include "harness/ExpectError.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "progress/AdFreeTime.h"

namespace {

using namespace hellhand;
using platform::DateTime;

const DateTime kNoon = DateTime::FromParts(2021, 5, 14, 12, 0, 0);

TEST(AdFreeTime, ClockShowsHoursMinutesAndSecondsWithoutDays) {
    struct Case {
        std::int64_t seconds;
        const char* shown;
    };
    const Case cases[] = {
        {3600 + 5 * 60 + 3, "01:05:03"}, {25 * 3600, "01:00:00"},     {0, "00:00:00"},
        {59 * 60 + 59, "00:59:59"},      {24 * 3600 - 1, "23:59:59"}, {-5, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(AdFreeTime::ClockText(c.seconds), c.shown) << c.seconds;
}

TEST(AdFreeTime, RunsUntilItsEndIncludingTheVeryMoment) {
    EXPECT_TRUE(AdFreeTime::Running(kNoon, kNoon));
    EXPECT_TRUE(AdFreeTime::Running(kNoon.AddSeconds(1), kNoon));
    EXPECT_FALSE(AdFreeTime::Running(kNoon.AddSeconds(-1), kNoon));
    EXPECT_EQ(AdFreeTime::RemainingSeconds(kNoon.AddSeconds(-30), kNoon), 0);
}

TEST(AdFreeTime, EachVideoAddsThirtyMinutesBeyondTheCurrentEnd) {
    // Two videos a minute apart: about 59 minutes left after the second.
    const DateTime first = AdFreeTime::Extended(std::nullopt, kNoon);
    EXPECT_EQ(first, kNoon.AddSeconds(30 * 60));
    const DateTime oneMinuteLater = kNoon.AddSeconds(60);
    const DateTime second = AdFreeTime::Extended(first, oneMinuteLater);
    EXPECT_EQ(AdFreeTime::RemainingSeconds(second, oneMinuteLater), 59 * 60);
    // An end already passed counts from now, so a video always buys its thirty minutes.
    EXPECT_EQ(AdFreeTime::Extended(kNoon.AddSeconds(-3600), kNoon), kNoon.AddSeconds(30 * 60));
}

TEST(AdFreeTime, StoredTextThatIsNotADateIsNoAdFreeTime) {
    bool unreadable = true;
    EXPECT_FALSE(AdFreeTime::ParseEnd("", &unreadable));
    EXPECT_FALSE(unreadable);
    EXPECT_EQ(AdFreeTime::ParseEnd("2021/05/14 12:30:00", &unreadable), kNoon.AddSeconds(1800));
    EXPECT_FALSE(unreadable);
    for (const char* bad :
         {"tomorrow", "2021/13/40 12:00:00", "2021/05/14", "99999999999999999999"}) {
        hellhand::test::ExpectError planted(std::string("AdBuffer: stored text \"") + bad +
                                            "\" is not a date");
        EXPECT_FALSE(AdFreeTime::ParseEnd(bad, &unreadable)) << bad;
        EXPECT_TRUE(unreadable) << bad;
    }
}

}  // namespace
