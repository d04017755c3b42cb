// Text from outside (a name, a date) is drawn as it stands: a text widget
// shows no markup unless the game asks for it, markup the game composes
// keeps an outside part plain, and one-line places get one bounded line.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/text/RichText.h"
#include "platform/widgets/Text.h"

using namespace hellhand::platform;

namespace {

const char* const kHostile[] = {
    "<color=#ff0000><size=200>HUGE",
    "</size></color><size=300>X",
    "<lt>color=#ff0000>",
    "a<br>b",
    "<b>bold</b>",
    "<<<>>>",
};

TEST(PlainText, ATextWidgetShowsMarkupOnlyWhenAskedTo) {
    Text t;
    EXPECT_FALSE(t.richText);
    for (const char* in : kHostile) {
        auto runs = ParseRichText(in, Color(1, 1, 1, 1), 40, false, t.richText);
        ASSERT_EQ(runs.size(), 1u) << in;
        EXPECT_EQ(runs[0].text, in);
        EXPECT_FLOAT_EQ(runs[0].size, 40);
        EXPECT_EQ(runs[0].color, Color(1, 1, 1, 1));
    }
}

TEST(PlainText, AnEscapedPartReadsAsItStandsInsideMarkup) {
    for (const char* in : kHostile) {
        const std::string label =
            "Export \n<color=#aaaaaa><size=25>(" + EscapeRichText(in) + ")</size></color>";
        auto runs = ParseRichText(label, Color(1, 1, 1, 1), 40, false, true);
        ASSERT_EQ(runs.size(), 2u) << in;
        EXPECT_EQ(runs[1].text, fmt::format("({})", in));  // (GCC 12's false -Wrestrict on a +)
        EXPECT_FLOAT_EQ(runs[1].size, 25) << in;           // the game's own markup still applies
        EXPECT_TRUE(runs[1].lineBreakBefore);
    }
    EXPECT_EQ(StripRichText("a <lt>b>"), "a <b>");
}

TEST(PlainText, AOneLinePlaceGetsOneBoundedLine) {
    struct Case {
        std::string in;
        std::size_t max;
        std::string out;
    };
    const Case cases[] = {
        {"Beatrice", 20, "Beatrice"},
        {"Ann\nGold: 99999999\r\nFloors cleared: 9", 80, "Ann Gold: 99999999  Floors cleared: 9"},
        {"tab\there\x7f", 20, "tab here "},
        // NEL and the Unicode line and paragraph separators break lines in some renderers.
        {"a\xC2\x85"
         "b\xE2\x80\xA8"
         "c\xE2\x80\xA9"
         "d",
         20, "a b c d"},
        {std::string(30, 'x'), 10, std::string(10, 'x') + "\xE2\x80\xA6"},
        {std::string(10, 'x'), 10, std::string(10, 'x')},
        // Characters are counted, not bytes, and a cut never splits one.
        {"\xC5\x81ukasz \xE2\x99\xA0", 7, "\xC5\x81ukasz \xE2\x80\xA6"},
        {"bad\xC3", 20, "bad?"},
        {"", 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PlainLine(c.in, c.max), c.out) << c.in;
    // A megabyte of name costs the screen no more than its bound.
    EXPECT_EQ(PlainLine(std::string(1 << 20, 'n'), 40).size(), 40u + 3u);
}

}  // namespace
