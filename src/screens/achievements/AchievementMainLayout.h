#pragma once
// The nodes of the achievements screen: the control bar with "BackBtn", the
// tiles' grid "CategoryContainer", the heading "CategoryTitleTxt", and the
// rows' list "AchievementScroll/Viewport/Content". Tiles and rows are
// visual templates: a tile has "TitleTxt", "CountTxt", "Bar" and
// "UnclaimedMarker"; a row has "TitleTxt", "DescriptionTxt", "DateTxt",
// "ProgressBar" with "ProgressTxt", "Rewards" ("GoldReward", "SoulReward",
// "ShardReward", each with "AmountTxt") and "ClaimBtn".
#include "platform/geometry/Math.h"
#include "platform/scene/Node.h"

namespace hellhand {

inline constexpr const char* kCategoryTileTemplate = "AchievementCategoryTile";
inline constexpr const char* kAchievementRowTemplate = "AchievementRow";
inline constexpr float kCategoryTileWidth = 500, kCategoryTileHeight = 170;
inline constexpr float kRowHeight = 260;

// A row's frame: grey by default, white while its reward can be claimed.

void RegisterAchievementTemplates();
void BuildAchievementMenuLayout(platform::Node& canvas);

}  // namespace hellhand
