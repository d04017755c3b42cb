#pragma once
// The rich-text subset: <color=#RRGGBB> and <color=#RRGGBBAA> ... </color>,
// <size=N> ... </size>, <b> ... </b>, line breaks ("\n" or <br>), and <lt>
// for a literal "<". Anything else is shown as written; unbalanced closers
// are ignored.
//
// A text widget draws plain text unless it is asked for markup (see Text),
// so a name or a date from outside shows as it stands. Where the game puts
// outside text into markup of its own, EscapeRichText keeps it plain there.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/Math.h"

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
// `text` as markup that reads as exactly `text`: every "<" becomes <lt>.
std::string EscapeRichText(std::string_view text);
// `text` for a one-line place: line breaks, tabs and other control
// characters as spaces (so no line can be forged), and at most `maxChars`
// characters, a longer text cut with "…" (so an outside text cannot cost a
// screen its layout). Whole UTF-8 sequences are kept; a stray byte shows as "?".
std::string PlainLine(std::string_view text, std::size_t maxChars);

}  // namespace hellhand::platform
