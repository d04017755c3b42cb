/*
 * Turns the stored end of an ad-free period into a date, a yes or no and a clock text, and works
 * out the later end that a reward gives. Nothing here reads the clock or the store: callers pass
 * in the text and the current time.
 */
#include "progress/AdFreeTime.h"

#include <algorithm>

#include "platform/services/Format.h"
#include "platform/services/Log.h"

namespace hellhand::AdFreeTime {

std::optional<platform::DateTime> ParseEnd(const std::string& stored, bool* unreadable) {
    if (unreadable) *unreadable = false;
    if (stored.empty()) return std::nullopt;
    if (auto end = platform::ParseDateTime(stored)) return end;
    if (unreadable) *unreadable = true;
    platform::Log::Error("AdBuffer: stored text \"" + stored +
                         "\" is not a date; treated as no ad-free time");
    return std::nullopt;
}

bool Running(const platform::DateTime& end, const platform::DateTime& now) {
    return end >= now;
}

std::int64_t RemainingSeconds(const platform::DateTime& end, const platform::DateTime& now) {
    return std::max<std::int64_t>(0, end.secondsSinceEpoch - now.secondsSinceEpoch);
}

std::string ClockText(std::int64_t remainingSeconds) {
    const std::int64_t s = std::max<std::int64_t>(0, remainingSeconds);
    // The hours wrap at a day: 90061 s, which is 25 h 1 min 1 s, reads 01:01:01.
    return platform::D2((s / 3600) % 24) + ":" + platform::D2((s / 60) % 60) + ":" +
           platform::D2(s % 60);
}

platform::DateTime Extended(const std::optional<platform::DateTime>& currentEnd,
                            const platform::DateTime& now) {
    // With 10 minutes left the new end is 40 minutes away.
    const platform::DateTime start = currentEnd && *currentEnd > now ? *currentEnd : now;
    return start.AddSeconds(kRewardSeconds);
}

}  // namespace hellhand::AdFreeTime
