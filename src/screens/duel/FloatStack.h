#pragma once
// Where a new floating text goes so that it covers none still rising near it.
// Node-free, so the placement can be tested on its own.
#include <span>

namespace hellhand::float_stack {

// The highest free place at or below `wanted`: `wanted` itself, or `gap`
// below one of the `occupied` places, so that every occupied place stays at
// least `gap` away (less a sliver the float arithmetic may eat). At most
// occupied.size() + 1 places are tried; one gap below the lowest occupied one
// is always free, so the answer never waits on rounding.
float PlaceBelow(float wanted, std::span<const float> occupied, float gap);

}  // namespace hellhand::float_stack
