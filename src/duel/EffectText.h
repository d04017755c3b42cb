#pragma once
// A change as the effects' floating texts write it: "+15", "-3", "+0".
#include <string>

namespace hellhand {

inline std::string Signed(int v) { return (v >= 0 ? "+" : "") + std::to_string(v); }

}  // namespace hellhand
