/*
 * Pins the exact text of number formatting and composite patterns, and the limits of float to
 * integer conversion. The direct helpers are checked by tables, and Fmt is then checked to give
 * the same forms through its placeholders.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/services/Format.h"

using namespace hellhand::platform;

TEST(Format, D2PadsToTwoDigits) {
    struct Case {
        long long v;
        const char* want;
    };
    // The sign is not counted as a digit, and longer numbers are not cut.
    for (auto c :
         {Case{0, "00"}, Case{7, "07"}, Case{10, "10"}, Case{123, "123"}, Case{-7, "-07"}}) {
        EXPECT_EQ(D2(c.v), c.want) << c.v;
    }
    EXPECT_EQ(Fmt("{0:D2}:{1:D2}", 5, 9), "05:09");
}

TEST(Format, N2GroupsAndRoundsHalfAwayFromZero) {
    struct Case {
        double v;
        const char* want;
    };
    // 0.125 is exact in binary, so it is a true tie; rounding to even would give 0.12. 999.999
    // carries into a new group, and -0.001 loses its sign once it rounds to zero.
    for (auto c : {Case{0, "0.00"}, Case{4.4, "4.40"}, Case{1234.567, "1,234.57"},
                   Case{1234567.0, "1,234,567.00"}, Case{-1234.5, "-1,234.50"}, Case{0.125, "0.13"},
                   Case{-0.125, "-0.13"}, Case{999.999, "1,000.00"}, Case{-0.001, "0.00"}}) {
        EXPECT_EQ(N2(c.v), c.want) << c.v;
    }
    EXPECT_EQ(Fmt("{0:n2}%", 12.5f), "12.50%");
}

TEST(Format, GeneralFloatFormHasNoTrailingZeros) {
    struct Case {
        float v;
        const char* want;
    };
    // 1234567 has seven digits, which printf's default %g would turn into an exponent.
    for (auto c : {Case{4.4f, "4.4"}, Case{35.6f, "35.6"}, Case{3.0f, "3"}, Case{1144.0f, "1144"},
                   Case{-9.0f, "-9"}, Case{0.5f, "0.5"}, Case{1234567.0f, "1234567"},
                   Case{0.1f + 0.2f, "0.3"}, Case{-0.0f, "0"}}) {
        EXPECT_EQ(General(c.v), c.want) << c.v;
    }
    // Placeholders without a code use the same form for floats.
    EXPECT_EQ(Fmt("{0} (-{1} cus resist)", 40, 4.4f), "40 (-4.4 cus resist)");
}

TEST(Format, TruncationGoesTowardZero) {
    struct Case {
        double v;
        int want;
    };
    // Values beyond int stop at its limits, where a plain cast would be undefined.
    for (auto c : {Case{4.9, 4}, Case{-4.9, -4}, Case{-0.5, 0}, Case{12.9, 12},
                   Case{1e12, 2147483647}, Case{-1e12, -2147483647 - 1}}) {
        EXPECT_EQ(TruncToInt(c.v), c.want) << c.v;
    }
    // NaN compares false with both limits, so clamping alone does not settle it.
    EXPECT_EQ(TruncToInt(std::nan("")), 0);
}

TEST(Format, CompositePatternsNeverBreakOnBadInput) {
    EXPECT_EQ(Fmt("{1} before {0}", "a", "b"), "b before a");
    EXPECT_EQ(Fmt("{0}{0}", 1), "11");
    EXPECT_EQ(Fmt("{{literal}} {0}", 2), "{literal} 2");
    // Missing arguments and malformed placeholders are left as written.
    EXPECT_EQ(Fmt("{3} and {x} and {", 1), "{3} and {x} and {");
    EXPECT_EQ(Fmt("{0:n2}", 1234), "1,234.00");
}
