#pragma once
// Shared screen helpers: sizing scrolling lists to their content.
// (The control-bar updates live here too.)
#include "platform/scene/Node.h"
#include "platform/scene/Tasks.h"

namespace hellhand {

class UIUpdater {
  public:
    // Starts the vertical fitting routine on the frame loop and returns it:
    // after 0.5 s, the height of contentParent (anchors kept) becomes its
    // vertical layout's top + bottom padding + the children's heights +
    // (n - 1) spacings.
    static platform::TaskHandle AutoSetScrollerHeight(platform::Node* contentParent);
    // The same with the horizontal layout's left + right padding and the widths.
    static platform::TaskHandle AutoSetScrollerWidth(platform::Node* contentParent);
    static void UpdateControlBar(const class UserSave& userSave);
    static void UpdateConsControlBar(const class UserSave& userSave);
};

}  // namespace hellhand
