#pragma once
// The resolution choices of the settings screen on a desktop: one choice per
// size the display lists, in its order, each recorded with the first refresh
// rate listed for that size.
#include <string>
#include <vector>

#include "platform/services/Device.h"

namespace hellhand {

struct ResolutionChoice {
    std::string label;  // width + "x" + height
    platform::Resolution resolution;
};

class ScreenResolutions {
  public:
    // Sizes that are not positive are left out (logged).
    static std::vector<ResolutionChoice> Choices(const std::vector<platform::Resolution>& listed);
    // The index of the first choice of that size, or -1.
    static int IndexOf(const std::vector<ResolutionChoice>& choices, int width, int height);
};

}  // namespace hellhand
