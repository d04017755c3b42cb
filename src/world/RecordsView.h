#pragma once
// What the Records screen shows, worked out from the records apart from any
// node: the lifetime figures as tiles, the bars of the last runs, a run's
// row, its story line and its figures, the health and gold of its levels as
// points of a chart, and the tables of floors and enemies.
#include <string>
#include <vector>

#include "world/RunRecords.h"

namespace hellhand {

namespace records_view {

// One lifetime figure: a caption, the figure, and a line under it.
struct Tile {
    std::string name;  // the tile's node name ("RunsTile")
    std::string caption, value, note;
};
std::vector<Tile> LifetimeTiles(const LifetimeRecords& life);

// A bar of the last runs' chart: how far the run got (0..1) and how it ended.
struct Bar {
    int number = 0;
    float height = 0;
    RunRecord::Outcome outcome = RunRecord::Outcome::Won;
};
// The bars of `newestFirst`, oldest at the left. An endless run has no end:
// it is measured against the deepest endless level reached.
std::vector<Bar> LastRunsBars(const std::vector<RunRecord>& newestFirst, int bestEndlessLevel);

// "Cleared", "Lost", ... and how far: "Lost · level 3 of 9", "Cleared · 9 of 9",
// "Lost · level 14" (the endless dungeon).
std::string ResultLine(const RunRecord& r);
// "#12  Limbo"
std::string RowTitle(const RunRecord& r);
// The day it ended, "2024/03/01".
std::string RowDate(const RunRecord& r);
// "23 hands · +450 gold"
std::string RowNote(const RunRecord& r);
// The story of the run in a sentence: "Lost at level 3 of Limbo to Satyr
// Commander.", "Cleared Limbo.", "Retired at level 4 of Dungeon of Pain.",
// "Abandoned at level 2 of Limbo: the game closed during the duel."
std::string StoryLine(const RunRecord& r);
// "2024/03/01 10:00 to 10:25" (or to another day's date).
std::string DatesLine(const RunRecord& r);

// A run's figures, as caption and value pairs, in the order shown.
struct Figure {
    std::string caption, value;
};
std::vector<Figure> RunFigureList(const RunRecord& r);

// The health and gold at the end of each level, as fractions of the chart's
// height: health of the maximum health, gold of the run's most gold.
struct Point {
    int level = 0;
    float health = 0, gold = 0;
    LevelRecord::Result result = LevelRecord::Result::Won;
};
struct LevelChart {
    std::vector<Point> points;
    int mostGold = 0;  // the gold at the top of the chart
};
LevelChart LevelsChart(const RunRecord& r);
// "L3  Satyr Commander", "Won · 812/1000 health · 1450 gold"
std::string LevelTitle(const LevelRecord& l);
std::string LevelNote(const LevelRecord& l);

// A row of the floors' or the enemies' table.
struct TableRow {
    std::string name;
    std::string runs;  // the floors' table only ("" for enemies)
    std::string won, lost, rate;
};
// The nine floors, then the dungeons played, by their names.
std::vector<TableRow> PlaceRows(const LifetimeRecords& life);
// The enemies fought, most duels first (ties by name).
std::vector<TableRow> EnemyRows(const LifetimeRecords& life);

// "67%" of won in won + lost; "-" when there were none.
std::string WinRate(int won, int lost);
// "3h 12m", "45m", "40s".
std::string Duration(int seconds);
// "1,234,567": the figures with group separators.
std::string Count(int n);

}  // namespace records_view

}  // namespace hellhand
