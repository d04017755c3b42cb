/*
 * Converts between calendar fields and a count of seconds since 1970, supplies the current time
 * from a replaceable clock, and writes and reads dates as fixed-width text. A DateTime holds only
 * that count, and its getters work the fields out again on each call. Local time is stored as if
 * its fields were UTC, so no getter applies a zone; the offset is carried separately and joined on
 * only in FormatOffsetDate.
 */
#include "platform/services/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace hellhand::platform {
namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. The division rounds down for negative years too, which
    // keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // For months after February the -3 wraps as unsigned, and the sum wraps back to 0 to 9. For
    // 1970-01-01 the year becomes 1969, era 4, yoe 369, doy 306 and doe 135080, and the result is
    // 0.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: day 0 gives era 4, yoe 369, doy 306 and mp 10, hence 1970-01-01.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the right year even on
    // an era's last day.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

// Rounds towards minus infinity, where plain division rounds towards zero. One second before 1970
// falls on day -1, and Hour then gives 23 instead of a negative value.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must be 1 to 12, as it indexes the table.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

std::unique_ptr<Clock>& Current() {
    static std::unique_ptr<Clock> c = std::make_unique<SystemClock>();
    return c;
}

}  // namespace

// Times past their range carry over: 23:59:60 becomes 00:00:00 of the next day.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime{days * 86400 + hour * 3600 + minute * 60 + second};
}

int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(FloorDiv(secondsSinceEpoch, 86400), y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(FloorDiv(secondsSinceEpoch, 86400), y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(FloorDiv(secondsSinceEpoch, 86400), y, m, d);
    return d;
}
int DateTime::Hour() const {
    return static_cast<int>((secondsSinceEpoch - FloorDiv(secondsSinceEpoch, 86400) * 86400) /
                            3600);
}
int DateTime::Minute() const {
    return static_cast<int>((secondsSinceEpoch - FloorDiv(secondsSinceEpoch, 3600) * 3600) / 60);
}
int DateTime::Second() const {
    return static_cast<int>(secondsSinceEpoch - FloorDiv(secondsSinceEpoch, 60) * 60);
}

DateTime SystemClock::LocalNow() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return DateTime::FromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                               tm.tm_sec);
}

double SystemClock::UtcOffsetHours() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The offset is in seconds east of UTC, with daylight saving included; dividing by a double
    // keeps part hours, so 19800 gives 5.5.
    return static_cast<double>(tm.tm_gmtoff) / 3600.0;
}

Clock& GetClock() {
    return *Current();
}

std::unique_ptr<Clock> SetClock(std::unique_ptr<Clock> clock) {
    // Null installs the system clock, so GetClock always has an object to return.
    if (!clock) clock = std::make_unique<SystemClock>();
    std::swap(Current(), clock);
    // After the swap this is the previous clock. The caller now owns it and can pass it back to
    // restore it.
    return clock;
}

std::string FormatDateTime(const DateTime& t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return buf;
}

std::optional<DateTime> ParseDateTime(const std::string& text) {
    // Exactly "yyyy/MM/dd HH:mm:ss": 19 characters, digits where digits go.
    if (text.size() != 19) return std::nullopt;
    // Here d stands for a digit, and any other character must match exactly.
    static const char shape[] = "dddd/dd/dd dd:dd:dd";
    for (size_t i = 0; i < 19; ++i) {
        char c = text[i];
        if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    int y = num(0, 4), mo = num(5, 2), d = num(8, 2), h = num(11, 2), mi = num(14, 2),
        s = num(17, 2);
    // The month is checked before DaysInMonth uses it. 2023/02/29 is refused and 2024/02/29
    // accepted.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        s > 59)
        return std::nullopt;
    return DateTime::FromParts(y, mo, d, h, mi, s);
}

std::string FormatOffsetDate(const DateTime& t, double offsetHours) {
    std::string out = FormatDateTime(t) + " ";
    if (!std::isfinite(offsetHours)) offsetHours = 0;
    // Offsets are whole minutes; print without trailing zeros.
    double rounded = std::round(offsetHours * 3600.0) / 3600.0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", rounded);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the stripping of zeros, so 10.0000 ends as 10 and not 1, while 5.7500
    // becomes 5.75.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A tiny negative offset rounds to minus zero, which would print its sign.
    if (s == "-0") s.erase(0, 1);
    // Negative numbers already carry their sign, and zero gets none.
    if (rounded > 0) out += '+';
    out += s;
    return out;
}

std::string FormatOffsetDate() {
    return FormatOffsetDate(GetClock().LocalNow(), GetClock().UtcOffsetHours());
}

}  // namespace hellhand::platform
