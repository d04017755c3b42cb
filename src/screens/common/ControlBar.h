#pragma once
// The control bar across the top of the menus' screens: the profile's name
// and its gold, soul and shard, each amount in a pill with its icon, which
// UIUpdater fills by name ("CBUsernameTxt", "CBGoldTxt", "CBSoulTxt",
// "CBShardTxt"; the shop's own bar has "ConsCB..."). Its left end holds the
// player's avatar, the back button or the screen's own control.
#include <string>

#include "platform/scene/Node.h"

namespace hellhand {

inline constexpr float kControlBarHeight = 150;

enum class ControlBarStart {
    Avatar,      // the player's avatar ("<prefix>Avatar")
    BackButton,  // the screens' back button, "BackBtn" (BuildBackButton)
    Empty,       // the screen puts its own control there (left 24..126)
};

struct ControlBarLook {
    ControlBarStart start = ControlBarStart::Avatar;
    const char* barName = "ControlBar";
    const char* prefix = "CB";  // of the nodes in it: "CBGoldChip", "CBGoldTxt" ...
    bool takesTaps = true;      // false: a tap on the bar reaches what lies under it
};

// Builds the bar on `parent` and returns it.
platform::Node& BuildControlBar(platform::Node& parent, const ControlBarLook& look = {});

// The way back of every screen: a round "\u2039" at the left end of the bar,
// pressed by Escape and the phone's back key too while no panel above takes
// them. `parent` is the bar, or the canvas of a screen that puts it over the
// bar (to come after the panels that take Escape first).
platform::Node& BuildBackButton(platform::Node& parent, std::string name = "BackBtn");

}  // namespace hellhand
