/*
 * Draws numbers from one seeded engine, unless scripted values of that kind are queued, which go
 * first. Scripted draws leave the engine untouched. Ints, floats and identifiers share it, so for
 * a given seed the order of mixed draws decides what each one gets.
 */
#include "platform/services/Random.h"

#include <cstdio>

namespace hellhand::platform {

Random::Random(std::uint64_t seed) : engine_(seed) {}

// Queued script values and the draw counters survive a reseed.
void Random::Seed(std::uint64_t seed) {
    engine_.seed(seed);
}

int Random::Range(int low, int high) {
    ++intDraws;
    if (!ints_.empty()) {
        int v = ints_.front();
        // Popped before the range check, so an empty range still uses up a scripted value.
        ints_.pop_front();
        if (high <= low) return low;
        if (v < low) v = low;
        // For Range(0, 6) a scripted 9 becomes 5.
        if (v >= high) v = high - 1;
        return v;
    }
    if (high <= low) return low;
    std::uniform_int_distribution<long long> d(low, static_cast<long long>(high) - 1);
    return static_cast<int>(d(engine_));
}

float Random::Range(float low, float high) {
    ++floatDraws;
    if (!floats_.empty()) {
        float v = floats_.front();
        floats_.pop_front();
        if (!(high > low)) return low;
        if (v < low) v = low;
        if (v > high) v = high;
        return v;
    }
    // Written as a negation so that a NaN bound also returns low.
    if (!(high > low)) return low;
    // 24 random bits give every float step of [0,1] including both ends.
    std::uint64_t bits = engine_() >> 40;
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    float v = low + (high - low) * t;
    // Rounding in the sum can land just above high.
    return v > high ? high : v;
}

std::string Random::NewGuid() {
    // Takes two engine steps but counts as no draw.
    std::uint64_t a = engine_(), b = engine_();
    // Version 4, variant 1, as a standard random identifier.
    a = (a & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    b = (b & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0xffff),
                  static_cast<unsigned>(b >> 48),
                  static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

void Random::ScriptInts(std::initializer_list<int> values) {
    ints_.insert(ints_.end(), values);
}
void Random::ScriptFloats(std::initializer_list<float> values) {
    floats_.insert(floats_.end(), values);
}
void Random::ClearScript() {
    ints_.clear();
    floats_.clear();
}

Random& Rng() {
    static Random r{std::random_device{}()};
    return r;
}

}  // namespace hellhand::platform
