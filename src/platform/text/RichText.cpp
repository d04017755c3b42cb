/*
 * Turns text with a small set of tags into runs of one style each, and readies other text for
 * showing. ParseRichText walks the text once, gathers characters in a buffer and closes a run when
 * a style tag or line break comes. StripRichText rests on the same walk, so both agree on what
 * counts as a tag, and EscapeRichText writes the tag that the walk turns back into "<". PlainLine
 * knows no markup and counts UTF-8 characters instead.
 */
#include "platform/text/RichText.h"

#include <charconv>
#include <vector>

#include "platform/services/Utf8.h"

namespace hellhand::platform {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" (quotes allowed around it).
bool ParseColor(std::string_view v, Color& out) {
    // Quotes go only as a matching pair; the length check keeps a lone quote from counting as both
    // ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (v.empty() || v[0] != '#') return false;
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour. "FF000080" fills 255, 0, 0 and
    // 128, an alpha of about 0.5.
    int ch[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size(); i += 2) {
        int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return false;
        ch[i / 2] = hi * 16 + lo;
    }
    out = {ch[0] / 255.f, ch[1] / 255.f, ch[2] / 255.f, ch[3] / 255.f};
    return true;
}

// Takes whole numbers from 1 to 1000 and otherwise leaves `out` alone. from_chars must use up the
// whole text, so "12px" and "1.5" fail and ParseRichText shows the tag as written.
bool ParseSize(std::string_view v, float& out) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.back() == '%') return false;  // relative sizes are not in the subset
    int n = 0;
    auto res = std::from_chars(v.data(), v.data() + v.size(), n);
    if (res.ec != std::errc() || res.ptr != v.data() + v.size() || n <= 0 || n > 1000) return false;
    out = static_cast<float>(n);
    return true;
}

// A snapshot pushed when a tag opens. A closer takes back just its own field, so tags may overlap:
// in <b>x<color=#FF0000>y</b>z</color> the z is red but no longer bold.
struct Style {
    Color color;
    float size;
    bool bold;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color color, float size, bool bold,
                                   bool rich) {
    std::vector<TextRun> runs;
    std::vector<Style> colorStack, sizeStack, boldStack;
    Style cur{color, size, bold};
    std::string buf;
    bool breakPending = false;

    // Ends the run in the style in force, so style tags call it before they change `cur`. With an
    // empty buffer and no force it does nothing, and a pending break waits for the next run.
    auto flush = [&](bool force = false) {
        if (buf.empty() && !force) return;
        TextRun r;
        r.text = std::move(buf);
        r.color = cur.color;
        r.size = cur.size;
        r.bold = cur.bold;
        r.lineBreakBefore = breakPending;
        breakPending = false;
        runs.push_back(std::move(r));
        buf.clear();
    };
    // A break is only noted here and goes out with the next run: "a\n\nb" gives "a", an empty run
    // with a break, then "b" with a break.
    auto lineBreak = [&] {
        // An empty line still needs a run to carry its height.
        if (buf.empty() && breakPending)
            flush(true);
        else
            flush();
        breakPending = true;
    };

    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            lineBreak();
            ++i;
            continue;
        }
        if (c == '\r') {
            ++i;
            continue;
        }
        if (rich && c == '<') {
            // Without a ">" the "<" is plain text. An unknown tag also gives up just its "<" and
            // the walk goes on one character later, so the <b> in "<x <b>" still counts.
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "br" || tag == "br/" || tag == "br /") {
                    lineBreak();
                } else if (tag == "lt") {
                    buf.push_back('<');
                } else if (tag == "b") {
                    flush();
                    boldStack.push_back(cur);
                    cur.bold = true;
                } else if (tag == "/b") {
                    flush();
                    if (!boldStack.empty()) {
                        cur.bold = boldStack.back().bold;
                        boldStack.pop_back();
                    }
                } else if (tag.substr(0, 6) == "color=") {
                    Color col;
                    if (ParseColor(tag.substr(6), col)) {
                        flush();
                        colorStack.push_back(cur);
                        // The tag's colour replaces the default; the widget's alpha still applies.
                        cur.color = {col.r, col.g, col.b, col.a * color.a};
                    } else {
                        handled = false;
                    }
                } else if (tag == "/color") {
                    flush();
                    if (!colorStack.empty()) {
                        cur.color = colorStack.back().color;
                        colorStack.pop_back();
                    }
                } else if (tag.substr(0, 5) == "size=") {
                    float s;
                    if (ParseSize(tag.substr(5), s)) {
                        flush();
                        sizeStack.push_back(cur);
                        cur.size = s;
                    } else {
                        handled = false;
                    }
                } else if (tag == "/size") {
                    flush();
                    if (!sizeStack.empty()) {
                        cur.size = sizeStack.back().size;
                        sizeStack.pop_back();
                    }
                } else {
                    handled = false;
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        buf.push_back(c);
        ++i;
    }
    // A break at the very end needs a run too: "a\n" closes with an empty one that stands for the
    // last line.
    if (breakPending)
        flush(true);
    else
        flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& r : ParseRichText(text, Color{}, 10, false, true)) {
        if (r.lineBreakBefore) out.push_back('\n');
        out += r.text;
    }
    return out;
}

// Only "<" can open a tag, so ">" stays: "a<b>" becomes "a<lt>b>".
std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<')
            out += "<lt>";
        else
            out.push_back(c);
    }
    return out;
}

std::string PlainLine(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t i = 0, kept = 0;
    while (i < text.size()) {
        // Checked while text is left, so a text of exactly maxChars gets no ellipsis. With 3,
        // "abc" stays and "abcd" becomes "abc…"; the ellipsis comes on top of the limit.
        if (kept == maxChars) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t len = Utf8SequenceAt(text, i);
        // A stray byte counts as one character; its length of 0 must become 1 or the loop would
        // stand still.
        if (len == 0) {
            out.push_back('?');
            len = 1;
        } else if (len == 1) {
            out.push_back(c < 0x20 || c == 0x7f ? ' ' : static_cast<char>(c));
        } else {
            const std::string_view seq = text.substr(i, len);
            // NEL, and the line and paragraph separators, break lines too.
            const bool breaks = seq == "\xC2\x85" || seq == "\xE2\x80\xA8" || seq == "\xE2\x80\xA9";
            if (breaks)
                out.push_back(' ');
            else
                out.append(seq);
        }
        i += len;
        ++kept;
    }
    return out;
}

}  // namespace hellhand::platform
