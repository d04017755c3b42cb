#pragma once
// The Records screen ("RecordsMenu"): the lifetime figures at the top, the
// bars of the last runs coloured by how they ended, and below them the runs
// newest first (ten a page; each opens to its figures and a chart of its
// health and gold level by level), the table of floors and dungeons and the
// table of enemies (wins, losses, win rate). An empty history says how to
// start one. Everything it shows comes from world/RecordsView.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "screens/common/SceneNames.h"
#include "screens/common/ScreenController.h"
#include "world/RunRecords.h"

namespace hellhand {

class RecordsMain : public ScreenController {
  public:
    static constexpr const char* kSceneName = scenes::kRecordsMenu;
    enum class Tab { Runs, Floors, Enemies };
    static constexpr int kRunsPerPage = 10;
    static constexpr int kEnemiesPerPage = 12;
    static constexpr int kChartRuns = 20;  // the bars of the last runs

    RecordsMain();
    void Start() override;
    void Update(float dt) override;

    // The screen's operations (its buttons and keys).
    void ShowTab(Tab tab);
    void ShowRunPage(int page);  // 0: the newest runs
    void ShowEnemyPage(int page);
    void OpenRun(int number);  // a run of the page shown
    void CloseRun();
    void BackBtnClick();

    std::shared_ptr<LifetimeRecords> life;
    int held = 0;                     // runs the history holds
    std::vector<RunRecord> newest;    // the last kChartRuns runs, newest first
    std::vector<RunRecord> pageRuns;  // the runs of the page shown
    Tab tab = Tab::Runs;
    int runPage = 0, enemyPage = 0;
    int openRun = 0;  // the run in the detail panel (0: none)

    static std::string RunRowName(int number);

  private:
    // The captions over a table's columns (`runs`: over its runs, if it has them).
    void FillHead(const char* head, const char* name, const char* runs);
    // A text of a row (with its colour).
    void SetRow(const platform::Node* row, const char* name, const std::string& text,
                std::optional<platform::Color> c = std::nullopt);
    void ShowEmpty(bool empty);
    void FillTiles();
    void FillLastRuns();
    void FillFloors();
    void FillLevelChart(const RunRecord& r);

    bool revealTabs_ = false;
};

// Registers the "RecordsMenu" scene and its row templates.
void RegisterRecordsScreen();

}  // namespace hellhand
