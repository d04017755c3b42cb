#pragma once
// A change as the effects' floating texts write it: "+15", "-3", "+0".
#include <string>

#include "platform/services/Format.h"

namespace hellhand {

// Formatted rather than concatenated: GCC 12 warns falsely on "+" + std::string in release builds.
inline std::string Signed(int v) {
    return v >= 0 ? platform::Fmt("+{0}", v) : std::to_string(v);
}

}  // namespace hellhand
