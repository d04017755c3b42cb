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
    // What the resolution list offers now: each choice changes something, and
    // the size the screen has now is among them (so the list shows it).
    // Full screen: the display's modes as Choices lists them. In a window:
    // window sizes that fit the desktop (the display's modes and the game's
    // own portrait and landscape sizes that fit), smallest first.
    static std::vector<ResolutionChoice> Offered(const std::vector<platform::Resolution>& listed,
                                                 bool fullScreen, int screenWidth, int screenHeight,
                                                 platform::Resolution desktop);
    // The index of the first choice of that size, or -1.
    static int IndexOf(const std::vector<ResolutionChoice>& choices, int width, int height);
};

}  // namespace hellhand
