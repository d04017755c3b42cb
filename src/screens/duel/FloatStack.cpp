#include "screens/duel/FloatStack.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hellhand::float_stack {

namespace {
// y - gap rounds, so a place one gap below another can measure a hair under
// the gap: that much closeness still counts as apart.
constexpr float kSlack = 0.5f;

bool Free(float y, std::span<const float> occupied, float gap) {
    return std::none_of(occupied.begin(), occupied.end(),
                        [&](float o) { return std::abs(o - y) < gap - kSlack; });
}
}  // namespace

float PlaceBelow(float wanted, std::span<const float> occupied, float gap) {
    if (!std::isfinite(wanted)) return wanted;
    std::vector<float> tries{wanted};
    tries.reserve(occupied.size() + 1);
    for (float o : occupied)
        if (std::isfinite(o) && o - gap < wanted) tries.push_back(o - gap);
    std::sort(tries.begin(), tries.end(), std::greater<>());
    for (float y : tries)
        if (Free(y, occupied, gap)) return y;
    return tries.back();  // not reached: the lowest try is free
}

}  // namespace hellhand::float_stack
