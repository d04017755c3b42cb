#pragma once
// The ad-free time that a finished rewarded video buys: its end is stored
// under "AdBuffer" as a local "yyyy/MM/dd HH:mm:ss" text, empty when there is
// none. The menu shows what is left as a clock; the duel skips its
// interstitial advert while the time runs.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/Clock.h"

namespace hellhand::AdFreeTime {

inline constexpr std::int64_t kRewardSeconds = 30 * 60;

// The stored end, or nothing when the text is empty. A text that is not a
// date is logged and treated as no ad-free time (`unreadable` tells which).
std::optional<platform::DateTime> ParseEnd(const std::string& stored, bool* unreadable = nullptr);

// Running while the end has not passed; a remaining time of exactly zero
// still counts as running.
bool Running(const platform::DateTime& end, const platform::DateTime& now);

// Seconds left until `end` (0 once it has passed).
std::int64_t RemainingSeconds(const platform::DateTime& end, const platform::DateTime& now);

// "HH:mm:ss" of a remaining time: the hours, minutes and seconds components,
// two digits each; whole days are not shown (25 h reads "01:00:00").
std::string ClockText(std::int64_t remainingSeconds);

// The end after one more finished video: 30 minutes beyond the current end,
// or beyond now when there is none or it has already passed.
platform::DateTime Extended(const std::optional<platform::DateTime>& currentEnd,
                            const platform::DateTime& now);

}  // namespace hellhand::AdFreeTime
