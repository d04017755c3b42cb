#pragma once
// Whole-number arithmetic that stops at the int limits instead of wrapping.
// Stored amounts (gold, health, damage, progress) may come from an imported
// copy and sit anywhere in range; a sum, difference or product of them must
// never be undefined behaviour or turn a fortune into a debt.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace hellhand::platform {

constexpr int SaturateToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
constexpr int SatAdd(int a, int b) {
    return SaturateToInt(std::int64_t{a} + b);
}
constexpr int SatSub(int a, int b) {
    return SaturateToInt(std::int64_t{a} - b);
}
constexpr int SatMul(int a, int b) {
    return SaturateToInt(std::int64_t{a} * b);
}

}  // namespace hellhand::platform
