/*
 * Turns the count of failures in a row into the earliest time of the next request; a refusal
 * instead blocks requests until the player acts or one succeeds.
 */
#include "cloud/CloudBackoff.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace hellhand {

double CloudBackoff::WaitAfter(int failures) {
    if (failures <= 0) return 0;
    // 2^(failures - 1), without overflowing for a long run of failures.
    const int doublings = std::min(failures - 1, 16);
    // Three failures give 1 * 4 = 4 s; the seventh would give 64 and is held at 60.
    return std::min(kLongestWait, kFirstWait * static_cast<double>(1 << doublings));
}

void CloudBackoff::Failed(double now, bool refused) {
    ++failures_;
    if (refused) {
        waitsForPlayer_ = true;
        return;
    }
    double u = 0;
    if (random) {
        u = random();
    } else {
        static std::mt19937 source{std::random_device{}()};
        u = std::uniform_real_distribution<double>(0, 1)(source);
    }
    u = std::clamp(u, 0.0, 1.0);
    // Chance only shortens the wait: 4 s becomes 3 to 4 s.
    nextAt_ = now + WaitAfter(failures_) * (1 - kJitter * u);
}

void CloudBackoff::Succeeded() {
    failures_ = 0;
    nextAt_ = 0;
    waitsForPlayer_ = false;
}

void CloudBackoff::PlayerActed() {
    // The failure count stays, so another failure does not start again from the first wait.
    waitsForPlayer_ = false;
    nextAt_ = 0;
}

int CloudBackoff::SecondsLeft(double now) const {
    if (now >= nextAt_) return 0;
    return static_cast<int>(std::ceil(nextAt_ - now));
}

}  // namespace hellhand
