/*
 * Rewrites known patterns in stored texts and copies everything else through unchanged.
 * ReadableDates scans for dates and uses OffsetLength to drop the offset behind each one.
 * ReadableImportQuestion goes line by line and hands the parts to ReadableDates and
 * ReadableDevice. Each function reads a view and returns a new string, so the stored text is never
 * touched.
 */
#include "screens/common/PlayerWords.h"

#include <cctype>
#include <optional>

#include "platform/services/Clock.h"
#include "platform/text/RichText.h"

namespace hellhand {

namespace {

// Indexed by the month less one, so January, month 1, is entry 0.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Compares plain characters, so it accepts ASCII digits alone and needs no cast for bytes above
// 127.
bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the offset after a date (" 0", " +5.5", " -4"), 0 if none.
size_t OffsetLength(std::string_view s, size_t at) {
    // A date may end the text, in which case `at` equals the size and there is nothing to read.
    if (at >= s.size() || s[at] != ' ') return 0;
    size_t i = at + 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const size_t digits = i;
    while (i < s.size() && Digit(s[i]) && i - digits < 3) ++i;
    if (i == digits) return 0;
    if (i + 2 < s.size() && s[i] == ':' && Digit(s[i + 1]) && Digit(s[i + 2])) {
        i += 3;  // "+01:00", as other programs write it
    } else if (i + 1 < s.size() && s[i] == '.' && Digit(s[i + 1])) {
        ++i;
        for (int k = 0; k < 4 && i < s.size() && Digit(s[i]); ++k) ++i;
    }
    // The offset ends the word.
    if (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != ')' &&
        s[i] != ',' && s[i] != '.')
        return 0;
    // Counts the leading space too: " +5.5" gives 5. A result of 0 leaves the characters after the
    // date in the shown text.
    return i - at;
}

}  // namespace

std::string ReadableDates(std::string_view text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        std::optional<platform::DateTime> d;
        // A stored date is exactly 19 characters long. Checking for a digit first spares a parse
        // at positions where no date can begin.
        if (i + 19 <= text.size() && Digit(text[i]))
            d = platform::ParseDateTime(std::string(text.substr(i, 19)));
        if (!d) {
            out += text[i++];
            continue;
        }
        char buf[48];
        std::snprintf(buf, sizeof buf, "%d %s %04d, %02d:%02d", d->Day(), kMonths[d->Month() - 1],
                      d->Year(), d->Hour(), d->Minute());
        out += buf;
        // The seconds are dropped along with the offset: "2027/01/04 08:18:42 0" uses up 19
        // characters, then 2 more for " 0".
        i += 19;
        i += OffsetLength(text, i);
    }
    return out;
}

std::string ReadableDevice(std::string_view device) {
    // Splits at the first underscore, so later ones stay in the model: "Handheld_Pixel_7" becomes
    // "Pixel_7 (a phone)".
    const size_t cut = device.find('_');
    if (cut == std::string_view::npos) return std::string(device);
    const std::string kind(device.substr(0, cut));
    const std::string model(device.substr(cut + 1));
    if (model.empty()) return std::string(device);
    if (kind == "Desktop") return "a " + model + " desktop";
    if (kind == "Handheld") return model + " (a phone)";
    if (kind == "Console") return model + " (a console)";
    if (kind == "Unknown") return model;
    return std::string(device);
}

std::string ReadableImportQuestion(std::string_view text) {
    std::string out;
    size_t start = 0;
    // The test allows `start` to equal the size, so an empty last line still gets its pass and a
    // closing line break is kept.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // "Last exported: <date> from <device>": the device ends the line.
        std::string shown;
        // The last " from " is taken, and its 6 characters are skipped to reach the device.
        if (const size_t from = line.rfind(" from ");
            line.starts_with("Last exported: ") && from != std::string_view::npos)
            shown = ReadableDates(line.substr(0, from)) + " from " +
                    ReadableDevice(line.substr(from + 6));
        else
            shown = ReadableDates(line);
        out += shown;
        if (end == std::string_view::npos) break;
        out += '\n';
        start = end + 1;
    }
    return out;
}

std::string StoredTitle(std::string_view text) {
    // The game's own names are under 40 characters; the title's fitting
    // ellipsizes what its box cannot hold.
    constexpr std::size_t kTitleChars = 48;
    return platform::PlainLine(text, kTitleChars);
}

}  // namespace hellhand
