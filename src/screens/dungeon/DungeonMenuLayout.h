#pragma once
// The dungeon screen's node tree: the control bar with the way back, the key
// list, the right-hand area with the new-key panel and the run panel, and the
// modal panels (settlement result, buy popup, retire confirmation, item
// preview). DungeonMenuMain finds these nodes by name.
#include "platform/scene/Node.h"

namespace hellhand {

// Builds the screen under the canvas (1080 x 1920).
void BuildDungeonMenuLayout(platform::Node& canvas);

// The enemy map's grid: nine markers a row, a padding above the first row
// and below the last.
inline constexpr int kMapColumns = 9;
inline constexpr float kMarkerW = 100, kMarkerH = 150, kMapGapX = 10, kMapGapY = 12, kMapPad = 10;
inline constexpr float kMapWidth = 1000;

// The marker template of the enemy map ("DungeonEnemyMarker"): one level,
// 100 x 150, with the main picture, crossed-out overlay and highlighter of
// each enemy type, all hidden, and its level number ("LevelTxt").
inline constexpr const char* kEnemyMarkerTemplate = "DungeonEnemyMarker";
void RegisterEnemyMarkerTemplate();

// A framed square with an item's picture ("ItemImg"), for the item strips.
platform::Node& BuildDungeonItemTile(platform::Node& parent, float side);

}  // namespace hellhand
