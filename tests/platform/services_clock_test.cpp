/*
 * Checks how dates become text and are read back, how a time zone offset is appended, and how
 * seconds carry over. The current time comes from a replaceable clock, so a test can fix it and
 * must put the old one back.
 */
#include <gtest/gtest.h>

#include "platform/services/Clock.h"

using namespace hellhand::platform;

TEST(Clock, OffsetDateTextForEachSignOfOffset) {
    const DateTime t = DateTime::FromParts(2021, 5, 14, 21, 3, 7);
    struct Case {
        double offset;
        const char* want;
    };
    // The offset is only appended; the time stays 21:03:07 in each row. Zero has no sign, and
    // fractions appear only when needed.
    for (auto c :
         {Case{3, "2021/05/14 21:03:07 +3"}, Case{0, "2021/05/14 21:03:07 0"},
          Case{-4, "2021/05/14 21:03:07 -4"}, Case{5.5, "2021/05/14 21:03:07 +5.5"},
          Case{-9.5, "2021/05/14 21:03:07 -9.5"}, Case{5.75, "2021/05/14 21:03:07 +5.75"}}) {
        EXPECT_EQ(FormatOffsetDate(t, c.offset), c.want) << c.offset;
    }
}

TEST(Clock, OffsetDateUsesTheInjectedClock) {
    auto old =
        SetClock(std::make_unique<FixedClock>(DateTime::FromParts(2024, 2, 29, 0, 0, 59), 0));
    EXPECT_EQ(FormatOffsetDate(), "2024/02/29 00:00:59 0");
    EXPECT_EQ(FormatOffsetDate().substr(0, 10), "2024/02/29");
    // The checks above are non-fatal, so a failed one still reaches this restore.
    SetClock(std::move(old));
}

TEST(Clock, DateTextRoundTripsAndRejectsAnythingElse) {
    for (const char* text : {"2021/05/14 21:03:07", "1999/12/31 23:59:59", "2024/02/29 00:00:00",
                             "1970/01/01 00:00:00", "1969/07/20 20:17:40"}) {
        auto t = ParseDateTime(text);
        // An empty optional must not be dereferenced below.
        ASSERT_TRUE(t.has_value()) << text;
        EXPECT_EQ(FormatDateTime(*t), text);
    }
    for (const char* bad : {"", "2021/5/14 21:03:07", "2021/05/14 21:03", "2021-05-14 21:03:07",
                            "2021/13/01 00:00:00", "2023/02/29 00:00:00", "2021/05/14 24:00:00",
                            "2021/05/14 21:03:07 ", "abcd/ef/gh ij:kl:mn"}) {
        EXPECT_FALSE(ParseDateTime(bad).has_value()) << bad;
    }
}

TEST(Clock, DateArithmeticCrossesDaysAndYears) {
    // 30 seconds reach midnight and the other 15 fall in the new year.
    auto t = DateTime::FromParts(2020, 12, 31, 23, 59, 30).AddSeconds(45);
    EXPECT_EQ(FormatDateTime(t), "2021/01/01 00:00:15");
    EXPECT_LT(DateTime::FromParts(2020, 1, 1, 0, 0, 0), t);
}
