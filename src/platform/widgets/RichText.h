#pragma once
// The rich-text subset: <color=#RRGGBB> and <color=#RRGGBBAA> ... </color>,
// <size=N> ... </size>, <b> ... </b>, and line breaks ("\n" or <br>).
// Anything else is shown as written; unbalanced closers are ignored.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace hellhand::platform {

struct TextRun {
    std::string text;  // no line breaks inside
    Color color;
    float size = 0;
    bool bold = false;
    bool lineBreakBefore = false;
};

// Splits text into runs; color/size/bold are the defaults outside any tag.
// With rich = false only line breaks are interpreted.
std::vector<TextRun> ParseRichText(std::string_view text, Color color, float size, bool bold,
                                   bool rich = true);
// The text without tags (what a player reads).
std::string StripRichText(std::string_view text);

}  // namespace hellhand::platform
