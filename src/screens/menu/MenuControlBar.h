#pragma once
// The main control bar of the menus: the profile's name and its gold, soul
// and shard ("CBUsernameTxt", "CBGoldTxt", "CBSoulTxt", "CBShardTxt"), with
// either the player's avatar or a back button ("BackBtn") at its left.
#include <string>

#include "platform/scene/Node.h"

namespace hellhand {

// Builds "ControlBar" across the top of the canvas (150 high) and returns it.
platform::Node& BuildMenuControlBar(platform::Node& canvas, bool withBackButton);

// A round ghost button with a glyph ("\u2039" back, "\u2715" close ...).
platform::Node& BuildGlyphButton(platform::Node& parent, std::string name, const char* glyph, float size = 112);

// A picture of "UI/Icons" (0 gold, 1 soul, 2 shard, 8 star, 10 close, 11 check ...).
platform::Node& BuildIcon(platform::Node& parent, std::string name, int index, float size);

namespace icons {
inline constexpr int kGold = 0, kSoul = 1, kShard = 2, kStar = 8, kSkull = 9;
}

}  // namespace hellhand
