/*
 * Breaks styled runs into lines of measured pieces, cuts such lines to a box, and measures texts
 * by the same layout. LayOutText fills lines word by word and sets the piece and line widths only
 * at its end; EllipsizeLines relies on those widths and heights, so it comes after. The default
 * measurer runs LayOutText and adds up the lines, or estimates when there are no fonts. Fonts come
 * from the shared cache as borrowed pointers, so pieces must not be used after a Trim that closes
 * their font.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/Fonts.h"
#include "platform/text/TextMeasurer.h"

namespace hellhand::platform {

namespace {

// Clamped first, as a value outside 0..1 would not fit a byte; 0.5 gives 128.
SDL_Color ToSdl(Color c) {
    auto ch = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
    };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

TTF_Font* TextFont(bool bold, int px) {
    return Fonts::Get(bold ? FontFace::SansBold : FontFace::Sans, std::clamp(px, 4, 512));
}

int TextWidth(TTF_Font* f, const std::string& s) {
    int w = 0, h = 0;
    if (!f || s.empty() || TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, float px, float sizeFactor,
                                 int maxW, bool wrap, float lineSpacing, bool* brokeWord) {
    std::vector<TextLine> lines(1);
    if (brokeWord) *brokeWord = false;
    auto finishPieceWidths = [](TextLine& l) {
        l.width = 0;
        for (auto& p : l.pieces) {
            p.w = TextWidth(p.font, p.text);
            l.width += p.w;
        }
    };
    int defaultPx = 0;
    for (const auto& run : runs) {
        int size = std::max(4, static_cast<int>(std::lround(run.size * sizeFactor * px)));
        // The first run's size serves later for a line that got no metrics of its own.
        if (!defaultPx) defaultPx = size;
        TTF_Font* f = TextFont(run.bold, size);
        if (!f) continue;
        if (run.lineBreakBefore) lines.emplace_back();
        SDL_Color col = ToSdl(run.color);
        // The alpha travels as a float in the piece, beside a colour that is kept opaque.
        float a = run.color.a;
        col.a = 255;
        // A line is as tall as its tallest run, so every run that reaches it raises the maxima. A
        // newly added line needs this call at once, or it has no height from this run.
        auto lineMetrics = [&](TextLine& l) {
            l.ascent = std::max(l.ascent, TTF_FontAscent(f));
            l.height = std::max(l.height,
                                static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing)));
        };
        lineMetrics(lines.back());
        // Words with their trailing spaces, so a break never starts a line with a space.
        size_t i = 0;
        const std::string& s = run.text;
        while (i < s.size()) {
            // Finds the end of the word, then of the spaces after it: in "ab  cd" j goes to 2,
            // then 4, and the word is "ab  ".
            size_t j = s.find(' ', i);
            j = (j == std::string::npos) ? s.size() : s.find_first_not_of(' ', j);
            if (j == std::string::npos) j = s.size();
            std::string word = s.substr(i, j - i);
            i = j;
            TextLine& cur = lines.back();
            int cw = 0;
            // The pieces' own w is still 0 at this stage, so they are measured again.
            for (auto& p : cur.pieces) cw += TextWidth(p.font, p.text);
            std::string trimmed = word;
            while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
            // Only the width without trailing spaces has to fit. With 60 pixels used and maxW 100,
            // a 40-pixel word stays; its spaces may hang over and are dropped if they end the
            // line.
            int ww = TextWidth(f, trimmed);
            auto addPiece = [&](const std::string& text) {
                // Looked up afresh on each call: adding a line may move the vector's contents,
                // after which `cur` no longer points at a line.
                TextLine& target = lines.back();
                // Equal fonts can be told by pointer because the cache hands out one per face and
                // size.
                if (!target.pieces.empty() && target.pieces.back().font == f &&
                    target.pieces.back().color.r == col.r &&
                    target.pieces.back().color.g == col.g &&
                    target.pieces.back().color.b == col.b && target.pieces.back().alpha == a)
                    target.pieces.back().text += text;
                else
                    target.pieces.push_back({text, f, col, a, 0});
            };
            if (wrap && ww > maxW) {
                // A word wider than the box (a long name, an id) is broken between characters.
                if (brokeWord) *brokeWord = true;
                // The long word starts on a new line unless the current one has no pieces yet.
                if (!cur.pieces.empty()) {
                    auto& last = cur.pieces.back().text;
                    while (!last.empty() && last.back() == ' ') last.pop_back();
                    lines.emplace_back();
                    lineMetrics(lines.back());
                }
                std::string chunk;
                for (size_t k = 0; k < word.size();) {
                    // A character is its first byte plus the continuation bytes after it, so a
                    // break never splits one.
                    size_t n = 1;
                    while (k + n < word.size() &&
                           (static_cast<unsigned char>(word[k + n]) & 0xC0) == 0x80)
                        ++n;
                    std::string ch = word.substr(k, n);
                    k += n;
                    // A chunk takes its first character even if that alone is too wide, so no line
                    // is added without text. With 10-pixel characters and maxW 25, "abcde" gives
                    // "ab", "cd" and "e", and the next word may follow the "e".
                    if (!chunk.empty() && TextWidth(f, chunk + ch) > maxW) {
                        addPiece(chunk);
                        lines.emplace_back();
                        lineMetrics(lines.back());
                        chunk.clear();
                    }
                    chunk += ch;
                }
                addPiece(chunk);
                continue;
            }
            if (wrap && !cur.pieces.empty() && cw + ww > maxW) {
                // Drop the spaces that ended the previous line.
                auto& last = cur.pieces.back().text;
                while (!last.empty() && last.back() == ' ') last.pop_back();
                lines.emplace_back();
                lineMetrics(lines.back());
            }
            addPiece(word);
        }
    }
    for (auto& l : lines) {
        if (!l.pieces.empty()) {
            auto& last = l.pieces.back().text;
            while (!last.empty() && last.back() == ' ') last.pop_back();
        }
        finishPieceWidths(l);
        // Such is the first line of a text that starts with a break: the first run moves on to a
        // second line before metrics are set.
        if (l.height == 0 && defaultPx) {
            TTF_Font* f = TextFont(false, defaultPx);
            if (f) {
                l.height = static_cast<int>(std::lround(TTF_FontLineSkip(f) * lineSpacing));
                l.ascent = TTF_FontAscent(f);
            }
        }
    }
    return lines;
}

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // …

void Remeasure(TextLine& l) {
    l.width = 0;
    for (auto& p : l.pieces) {
        p.w = TextWidth(p.font, p.text);
        l.width += p.w;
    }
}

// Takes characters off the end of the line until it and the ellipsis fit.
void EndWithEllipsis(TextLine& l, int maxW) {
    while (!l.pieces.empty() && l.pieces.back().text.empty()) l.pieces.pop_back();
    if (l.pieces.empty()) return;
    // With characters and ellipsis 10 pixels wide and maxW 50, "abcdef" loses its f and e and ends
    // as "abcd…".
    const int ellW = TextWidth(l.pieces.back().font, kEllipsis);
    // Each turn takes one character away: the loop ends with the text.
    while (!l.pieces.empty() && l.width + ellW > maxW) {
        std::string& t = l.pieces.back().text;
        // Steps back to the character's first byte, so a two-byte "é" goes whole and the text
        // stays valid UTF-8.
        size_t i = t.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
        t.erase(i);
        if (t.empty()) {
            // The emptied piece stays, as the ellipsis needs its font and colour.
            if (l.pieces.size() == 1) break;  // the ellipsis alone is left
            l.pieces.pop_back();
        }
        Remeasure(l);
    }
    if (l.pieces.empty()) return;
    std::string& t = l.pieces.back().text;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    t += kEllipsis;
    Remeasure(l);
}

}  // namespace

bool EllipsizeLines(std::vector<TextLine>& lines, int maxW, int maxH) {
    size_t keep = 0;
    int total = 0;
    for (const auto& l : lines) {
        // The first line is kept however tall it is. Three lines of 20 in a box of 50 keep two,
        // since the third would reach 60.
        if (keep > 0 && total + l.height > maxH) break;
        total += l.height;
        ++keep;
    }
    const bool dropped = keep < lines.size();
    lines.resize(keep);
    bool cut = dropped;
    // When lines went, the last one kept gets the ellipsis even if it fits the width, to show that
    // text is missing.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].width > maxW || (dropped && i + 1 == lines.size())) {
            EndWithEllipsis(lines[i], maxW);
            cut = true;
        }
    return cut;
}

// ------------------------------------------------------------------ measuring

namespace {

class FontMeasurer : public TextMeasurer {
  public:
    Vec2 Measure(const std::vector<TextRun>& runs, float fontSize, float width, bool wrap,
                 float lineSpacing) const override {
        // Without fonts the width asked for is returned unchanged. Two breaks at size 20 and
        // spacing 1 make 3 lines, 3 * 20 * 1.2 = 72 high.
        if (!Fonts::Available()) {
            int lines = 1;
            for (const auto& r : runs) lines += r.lineBreakBefore ? 1 : 0;
            return {width, lines * fontSize * 1.2f * lineSpacing};
        }
        // Laid out at one pixel per canvas unit: the sizes a screen works in.
        auto lines =
            LayOutText(runs, 1, 1, std::max(1, static_cast<int>(width)), wrap, lineSpacing);
        Vec2 out;
        for (auto& l : lines) {
            // The widest line counts, so the result may be narrower than the width asked for.
            out.x = std::max(out.x, static_cast<float>(l.width));
            out.y += static_cast<float>(l.height);
        }
        return out;
    }
};

const TextMeasurer* installed = nullptr;

}  // namespace

// Chosen anew on each call; a reference kept from before a SetMeasurer still leads to the earlier
// measurer.
const TextMeasurer& Measurer() {
    static const FontMeasurer fonts;
    return installed ? *installed : fonts;
}

void SetMeasurer(const TextMeasurer* measurer) {
    installed = measurer;
}

}  // namespace hellhand::platform
