#pragma once
// The process-wide random source. Integer draws are uniform over [low, high),
// float draws uniform over [low, high]. Tests seed it, or script the exact
// values the next draws return.
#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>

namespace hellhand::platform {

class Random {
  public:
    explicit Random(std::uint64_t seed = 0x5eed);
    void Seed(std::uint64_t seed);

    // [low, high); high <= low gives low.
    int Range(int low, int high);
    // [low, high]; high < low swaps nothing and gives low.
    float Range(float low, float high);
    // A random 128-bit identifier in the 8-4-4-4-12 hexadecimal form (lower case).
    std::string NewGuid();

    // Scripting: queued values are returned by the next draws of that kind
    // instead of random ones (a scripted int outside the range is clamped into
    // it, so a script can never produce an impossible value).
    void ScriptInts(std::initializer_list<int> values);
    void ScriptFloats(std::initializer_list<float> values);
    void ClearScript();
    size_t ScriptedIntsLeft() const { return ints_.size(); }
    size_t ScriptedFloatsLeft() const { return floats_.size(); }
    // Counts of draws made, for tests that pin the order of draws.
    int intDraws = 0;
    int floatDraws = 0;

  private:
    std::mt19937_64 engine_;
    std::deque<int> ints_;
    std::deque<float> floats_;
};

Random& Rng();

}  // namespace hellhand::platform
