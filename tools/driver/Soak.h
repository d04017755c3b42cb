#pragma once
// hellhand-driver --soak: every scene played with seeded random input (see Soak.cpp).
#include <cstdint>

namespace hellhand::soak {

// Plays every registered scene for `secondsPerScene` of game time each, on
// the store already open; 0 when every step passed, 1 (with the seed and the
// last steps on stderr) at the first failure.
int Run(std::uint64_t seed, float secondsPerScene);

}  // namespace hellhand::soak
