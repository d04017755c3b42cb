#pragma once
// Local date and time, the local UTC offset, and the two date texts the game
// stores. The clock is injectable so tests can fix "now".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hellhand::platform {

// A local (wall-clock) date and time with second resolution.
struct DateTime {
    std::int64_t secondsSinceEpoch = 0;  // local time expressed as if it were UTC

    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second);
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    DateTime AddSeconds(std::int64_t s) const { return DateTime{secondsSinceEpoch + s}; }
    auto operator<=>(const DateTime&) const = default;
};

class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime LocalNow() = 0;
    // Hours ahead of UTC (may be fractional, e.g. 5.5).
    virtual double UtcOffsetHours() = 0;
};

class SystemClock : public Clock {
  public:
    DateTime LocalNow() override;
    double UtcOffsetHours() override;
};

// Tests: a clock that says what it is told.
class FixedClock : public Clock {
  public:
    FixedClock(DateTime now, double offsetHours) : now(now), offset(offsetHours) {}
    DateTime LocalNow() override { return now; }
    double UtcOffsetHours() override { return offset; }
    DateTime now;
    double offset;
};

Clock& GetClock();
std::unique_ptr<Clock> SetClock(std::unique_ptr<Clock> clock);

// "yyyy/MM/dd HH:mm:ss"
std::string FormatDateTime(const DateTime& t);
// Parses exactly that form (a valid calendar date and time); nullopt otherwise.
std::optional<DateTime> ParseDateTime(const std::string& text);

// "yyyy/MM/dd HH:mm:ss " + offset in hours without trailing zeros, "+" only
// when ahead of UTC: "2021/05/14 21:03:07 +5.5", "... 0", "... -4".
std::string FormatOffsetDate();
std::string FormatOffsetDate(const DateTime& t, double offsetHours);

}  // namespace hellhand::platform
