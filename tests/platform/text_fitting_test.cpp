// A text that shrinks to fit stops at what a player can read and ends with
// an ellipsis instead: a long name in the top bar, a row of a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/Fonts.h"
#include "platform/text/TextLayout.h"
#include "platform/widgets/Text.h"

using namespace hellhand::platform;

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";

std::string LineText(const TextLine& l) {
    std::string s;
    for (const auto& p : l.pieces) s += p.text;
    return s;
}

std::vector<TextLine> Lay(const std::string& text, int maxW, bool wrap) {
    std::vector<TextRun> runs(1);
    runs[0].text = text;
    runs[0].size = 40;
    return LayOutText(runs, 1, 1, maxW, wrap, 1);
}

TEST(TextFitting, TheSmallestSizeIsOneAPlayerCanRead) {
    EXPECT_GE(Text().minFontSize, 24);
}

TEST(TextFitting, WhatDoesNotFitEndsWithAnEllipsisInsideTheBox) {
    if (!Fonts::Available()) GTEST_SKIP() << "no fonts on this machine";
    struct Case {
        const char* what;
        std::string text;
        int maxW, lines;  // the box: maxW wide, `lines` line heights high
        bool wrap, cut;
        size_t linesLeft;
    };
    const Case cases[] = {
        {"a name wider than its place", "Bartholomew Maximilian the Third", 200, 1, false, true, 1},
        {"a text that fits is left alone", "Dante", 400, 1, false, false, 1},
        {"three lines in a box of two", "one two three four five six seven eight nine", 260, 2,
         true, true, 2},
        {"a box narrower than one letter keeps only the ellipsis", "Virgil", 4, 1, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto lines = Lay(c.text, c.maxW, c.wrap);
        ASSERT_FALSE(lines.empty());
        const int maxH = lines[0].height * c.lines;
        EXPECT_EQ(EllipsizeLines(lines, c.maxW, maxH), c.cut);
        ASSERT_EQ(lines.size(), c.linesLeft);
        int total = 0;
        for (const auto& l : lines) total += l.height;
        EXPECT_LE(total, maxH);
        const std::string last = LineText(lines.back());
        if (!c.cut) {
            EXPECT_EQ(last, c.text);
            continue;
        }
        ASSERT_GE(last.size(), kEllipsis.size());
        EXPECT_EQ(last.substr(last.size() - kEllipsis.size()), kEllipsis) << last;
        if (c.maxW >= 40) {
            EXPECT_LE(lines.back().width, c.maxW) << last;
            // What stands before the ellipsis is the text's own start.
            const std::string kept = last.substr(0, last.size() - kEllipsis.size());
            EXPECT_FALSE(kept.empty());
            EXPECT_NE(c.text.find(kept), std::string::npos) << kept;
        }
    }
}

}  // namespace
