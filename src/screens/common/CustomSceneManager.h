#pragma once
// Switches scenes and carries the kind of run in progress from the menus into
// the duel. Its operations are bound to buttons of the scenes.
#include <string_view>

#include "platform/services/Ads.h"

namespace hellhand {

class CustomSceneManager {
  public:
    enum class OngoingGameType { Story = 0, Dungeon = 1 };

    // The main menu while it is open (set by its opening step), otherwise null.
    // It is the main menu's advertising listener.
    static platform::AdvertisingListener* MainReference;
    static OngoingGameType ongoingGameType;

    // Unregisters the open main menu from the advertising service (and clears
    // MainReference), then loads the named scene at the end of the frame.
    static void ChangeScene(std::string_view sceneName);
    // Sets the boolean animation parameter "FloorInfoFlag" of "FloorInfoPanel".
    static void FloorInfoInOut(bool flag);
    static void Exit();
};

}  // namespace hellhand
