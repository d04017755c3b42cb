/*
 * Builds text from numbers and from patterns with numbered placeholders. Format scans the pattern
 * and hands each placeholder to FormatArg::Render, which uses the first letter of the code to
 * choose between zero-padded, fixed-decimal and general forms. D2, N2, Nn and General reach the
 * same helpers without a pattern. Nothing is kept between calls.
 */
#include "platform/services/Format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace hellhand::platform {
namespace {

std::string GeneralWithPrecision(double v, int precision) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    // %g drops trailing zeros and turns to an exponent once the number needs more digits than
    // `precision`: 12345678.0 at 7 digits comes out as 1.234568e+07, and the loop below makes the
    // e a capital.
    std::snprintf(buf, sizeof buf, "%.*g", precision, v);
    std::string s = buf;
    for (char& c : s)
        if (c == 'e') c = 'E';
    // Negative zero would otherwise show its sign.
    if (s == "-0") s = "0";
    return s;
}

// Takes bare digits without a sign. A comma follows a digit when the count of digits still to come
// is a multiple of three: in "1234567" six are left after the 1 and three after the 4, giving
// "1,234,567".
std::string Group(const std::string& digits) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        int left = n - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// Fixed decimals with midpoints rounded away from zero, as the game's
// number formatting does.
std::string Fixed(double v, int decimals, bool grouped) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    double scale = std::pow(10.0, decimals);
    double scaled = std::fabs(v) * scale;
    // The largest double has 309 digits before the point; with the point and at most 15 decimals
    // it still fits.
    char buf[400];
    // Catches a value that lies exactly halfway after scaling, which printf may round to the even
    // digit. For 0.125 with 2 decimals, scaled is 12.5, r becomes 13 and the text is "0.13". Other
    // values are left to printf.
    if (std::isfinite(scaled) && scaled < 1e17 && scaled - std::floor(scaled) == 0.5) {
        double r = std::floor(scaled) + 1.0;
        std::snprintf(buf, sizeof buf, "%.*f", decimals, r / scale);
    } else {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
    }
    std::string s = buf;
    std::string intPart = s, frac;
    auto dot = s.find('.');
    if (dot != std::string::npos) {
        intPart = s.substr(0, dot);
        frac = s.substr(dot);
    }
    // A negative value that rounds to nothing loses its sign: -0.001 with 2 decimals gives "0.00".
    bool allZero = s.find_first_not_of("0.") == std::string::npos;
    std::string sign = (v < 0 && !allZero) ? "-" : "";
    return sign + (grouped ? Group(intPart) : intPart) + frac;
}

std::string PaddedInteger(long long v, int width) {
    // Built from the magnitude so the lowest value cannot overflow.
    unsigned long long mag =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    std::string digits = std::to_string(mag);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    // The sign comes on top of `width`, which counts digits only.
    return (v < 0 ? "-" : "") + digits;
}

// Reads the number after the code letter: "n2" gives 2, while "n" alone or "nx" gives `def`.
// Stopping at 99 keeps a long run of digits from overflowing n.
int CodeNumber(std::string_view code, int def) {
    if (code.size() <= 1) return def;
    int n = 0;
    for (size_t i = 1; i < code.size(); ++i) {
        char c = code[i];
        if (c < '0' || c > '9') return def;
        n = n * 10 + (c - '0');
        if (n > 99) return 99;
    }
    return n;
}

}  // namespace

std::string FormatArg::Render(std::string_view code) const {
    // Text arguments ignore the format code.
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    char kind = code.empty() ? 'G' : code[0];
    if (const auto* i = std::get_if<long long>(&v_)) {
        switch (kind) {
            case 'D':
            case 'd':
                return PaddedInteger(*i, CodeNumber(code, 0));
            case 'N':
            case 'n':
                return Fixed(static_cast<double>(*i), CodeNumber(code, 2), true);
            case 'F':
            case 'f':
                return Fixed(static_cast<double>(*i), CodeNumber(code, 2), false);
            default:
                return std::to_string(*i);
        }
    }
    double d = std::get<double>(v_);
    switch (kind) {
        case 'N':
        case 'n':
            return Fixed(d, CodeNumber(code, 2), true);
        case 'F':
        case 'f':
            return Fixed(d, CodeNumber(code, 2), false);
        case 'D':
        case 'd':
            // A fractional value is cut, not rounded: 3.9 with "D2" gives "03".
            return PaddedInteger(TruncToInt(d), CodeNumber(code, 0));
        default:
            // A float widened to double carries extra digits, 0.1f being about 0.100000001; seven
            // digits hide them.
            return GeneralWithPrecision(d, isFloat_ ? 7 : 15);
    }
}

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    const FormatArg* argv = args.begin();
    size_t argc = args.size();
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close == std::string_view::npos) {
                out += pattern.substr(i);
                break;
            }
            std::string_view inner = pattern.substr(i + 1, close - i - 1);
            std::string_view idx = inner, code;
            auto colon = inner.find(':');
            if (colon != std::string_view::npos) {
                idx = inner.substr(0, colon);
                code = inner.substr(colon + 1);
            }
            size_t n = 0;
            // At most three digits are accepted as an index. "{1:n2}" has been split into index
            // "1" and code "n2" by now; spaces or a minus sign make the index invalid.
            bool ok = !idx.empty() && idx.size() < 4;
            for (char d : idx) {
                if (d < '0' || d > '9')
                    ok = false;
                else
                    n = n * 10 + static_cast<size_t>(d - '0');
            }
            if (ok && n < argc)
                out += argv[n].Render(code);
            else
                out += pattern.substr(i, close - i + 1);
            i = close;
            continue;
        }
        // A single closing brace outside a placeholder also ends up here and is copied.
        out += c;
    }
    return out;
}

std::string D2(long long value) {
    return PaddedInteger(value, 2);
}
std::string N2(double value) {
    return Fixed(value, 2, true);
}
std::string Nn(double value, int decimals) {
    return Fixed(value, decimals, true);
}
std::string General(float value) {
    return GeneralWithPrecision(static_cast<double>(value), 7);
}
std::string General(double value) {
    return GeneralWithPrecision(value, 15);
}
std::string General(int value) {
    return std::to_string(value);
}

int TruncToInt(double value) {
    // Converting NaN or an out-of-range double to int is undefined in C++. NaN needs its own test
    // because it fails both comparisons below.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace hellhand::platform
