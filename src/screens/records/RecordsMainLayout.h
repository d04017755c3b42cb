#pragma once
// The Records screen's layout ("RecordsMenu"): the control bar with the back
// button and the title; below them one scrolling column with the lifetime
// tiles ("TilesGrid"), the chart of the last runs ("LastRunsPanel" with
// "LastRunsBars"), the tab buttons "RunsTabBtn", "FloorsTabBtn" and
// "EnemiesTabBtn" and their sections ("RunsSection" with "RunList",
// "NewerBtn", "OlderBtn" and "RunPageTxt"; "FloorsSection" with "FloorTable";
// "EnemiesSection" with "EnemyTable", "EnemiesNewerBtn", "EnemiesOlderBtn"
// and "EnemyPageTxt"); the panel of an empty history ("EmptyHistoryPanel"
// with "EmptyCampaignBtn" and "EmptyDungeonBtn"); and the modal panel of one
// run ("RunDetailPanel": "RunDetailTitleTxt", "RunDetailStoryTxt",
// "RunDetailDatesTxt", "RunFigures", "LevelChart", "LevelList",
// "RunDetailCloseBtn").
#include "platform/scene/Node.h"
#include "platform/widgets/Image.h"
#include "world/RunRecords.h"

namespace hellhand {

inline constexpr const char* kRecordsTileTemplate = "RecordsTile";
inline constexpr const char* kRecordsRunRowTemplate = "RecordsRunRow";
inline constexpr const char* kRecordsTableRowTemplate = "RecordsTableRow";
inline constexpr const char* kRecordsFigureRowTemplate = "RecordsFigureRow";
inline constexpr const char* kRecordsLevelRowTemplate = "RecordsLevelRow";

// Sizes the controller lays rows out by.
inline constexpr float kRecordsWidth = 1000;
inline constexpr float kRunRowHeight = 132;
inline constexpr float kTableRowHeight = 76;
inline constexpr float kFigureRowHeight = 58;
inline constexpr float kLevelRowHeight = 104;
inline constexpr float kBarsWidth = 860, kBarsHeight = 260;
inline constexpr float kLevelChartWidth = 800, kLevelChartHeight = 300;

// The colour of a run's outcome: cleared gold, lost crimson, retired frost,
// abandoned ash.
platform::Color OutcomeColor(RunRecord::Outcome o);
platform::Color ResultColor(LevelRecord::Result r);

void RegisterRecordsTemplates();
void BuildRecordsMenuLayout(platform::Node& canvas);

}  // namespace hellhand
