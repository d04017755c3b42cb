/*
 * Fills and drives the run history screen from the saved records. Start wires the buttons, reads
 * the lifetime records and the newest runs into life, held and newest, then either shows the empty
 * panel and stops or fills the tiles, bars and floor table and opens the runs tab. The pagers
 * clamp the page asked for, rebuild their rows from templates and set the pager buttons. Clicking
 * a run's row hands its number to OpenRun, which looks it up in pageRuns and fills the detail
 * panel. Nodes are found by name, so names here must match those the layout builds before this
 * component is added.
 */
#include "screens/records/RecordsMain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/ModalLayer.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/UserSave.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/FadeIn.h"
#include "screens/common/KeyFocus.h"
#include "screens/common/Palette.h"
#include "screens/common/UIUpdater.h"
#include "screens/common/UiSounds.h"
#include "screens/records/RecordsMainLayout.h"
#include "world/RecordsView.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Color;
using platform::Node;
namespace view = records_view;

// Turns atan2's radians into the degrees that rect.rotation takes in Segment.
constexpr float kPi = 3.14159265f;

void SetImageColor(Node* n, Color c) {
    if (auto* img = ComponentOf<platform::Image>(n)) img->color = c;
}

// A button's answer: its tick, then what it does.
std::function<void()> Ticked(std::function<void()> fn) {
    // The closure owns fn, so a handler outlives the call that wired it. The tick is played first,
    // before fn can leave for another scene.
    return [fn = std::move(fn)] {
        UiSounds::Play(UiSounds::Sound::Tick);
        fn();
    };
}

// "1-10 of 500"
std::string PageText(int page, int perPage, int total) {
    // Pages count from 0 and the shown numbers from 1. Page 2 of 23 runs at 10 a page gives first
    // 21 and last min(23, 30), so "21-23 of 23". An empty table gives no text.
    if (total <= 0) return "";
    const int first = page * perPage + 1;
    const int last = std::min(total, first + perPage - 1);
    return view::Count(first) + "-" + view::Count(last) + " of " + view::Count(total);
}

// Rounds up: 23 rows at 10 a page are (23 + 9) / 10 = 3 pages. No rows still count as one page,
// which keeps the callers' clamp to pages - 1 from getting an upper bound below 0.
int Pages(int total, int perPage) {
    return std::max(1, (total + perPage - 1) / perPage);
}

// A dot of the level chart.
void Dot(Node& chart, const std::string& name, float x, float y, Color c, float size) {
    // The centred pivot makes x and y the middle of the dot, measured from the chart's bottom left
    // corner, the same origin Segment uses.
    Node& d = chart.AddChild(name);
    d.SetAnchor(platform::Anchor::BottomLeft)
        .SetPivot({0.5f, 0.5f})
        .SetPosition(x, y)
        .SetSize(size, size);
    auto& img = d.AddComponent<platform::Image>(c);
    img.shape = platform::Shape::Circle;
    img.raycastTarget = false;
}

// A line of the level chart from (x0, y0) to (x1, y1), as a turned bar.
void Segment(Node& chart, const std::string& name, float x0, float y0, float x1, float y1,
             Color c) {
    // The bar is centred on the midpoint and turned by the slope. From (0, 0) to (30, 40) the
    // length is 50, so a bar 52 long lies at (15, 20), turned about 53 degrees. The 2 extra units
    // push each end 1 past its point, so neighbouring bars overlap where they meet.
    const float dx = x1 - x0, dy = y1 - y0;
    const float len = std::sqrt(dx * dx + dy * dy);
    Node& s = chart.AddChild(name);
    s.SetAnchor(platform::Anchor::BottomLeft)
        .SetPivot({0.5f, 0.5f})
        .SetPosition((x0 + x1) / 2, (y0 + y1) / 2)
        .SetSize(len + 2, 6);
    s.rect.rotation = std::atan2(dy, dx) * 180 / kPi;
    auto& img = s.AddComponent<platform::Image>(c);
    img.shape = platform::Shape::Rounded;
    img.cornerRadius = 3;
    img.raycastTarget = false;
}

}  // namespace

// Start uses the same name to focus the newest run's row that ShowRunPage gives it, so both must
// go through here.
std::string RecordsMain::RunRowName(int number) {
    return "Run" + std::to_string(number) + "Row";
}

RecordsMain::RecordsMain() : ScreenController(scenes::kRecordsMenu) {}

// The head is built by the same function as the table's rows, so captions and figures share their
// columns. An empty `runs` leaves that column blank, as the enemy table needs.
void RecordsMain::FillHead(const char* head, const char* name, const char* runs) {
    Node* row = Find(head);
    const std::pair<const char*, const char*> captions[] = {{"NameTxt", name},
                                                            {"RunsTxt", runs},
                                                            {"WonTxt", "WON"},
                                                            {"LostTxt", "LOST"},
                                                            {"RateTxt", "WIN %"}};
    for (const auto& [node, text] : captions) {
        SetText(FindIn(row, node), text);
        SetTextColor(FindIn(row, node), palette::kGold);
    }
}

// Without a colour the text keeps the one its template gave it.
void RecordsMain::SetRow(const Node* row, const char* name, const std::string& text,
                         std::optional<Color> c) {
    Node* n = FindIn(row, name);
    SetText(n, text);
    if (c) SetTextColor(n, *c);
}

// The buttons are wired before the history is read, because the empty history returns early and
// its panel still needs them, as does the back button.
void RecordsMain::Start() {
    if (auto user = UserSave::GetSave()) UIUpdater::UpdateControlBar(*user);
    OnClick(Find("BackBtn"), Ticked([this] { BackBtnClick(); }));
    const std::pair<const char*, Tab> tabs[] = {
        {"RunsTabBtn", Tab::Runs}, {"FloorsTabBtn", Tab::Floors}, {"EnemiesTabBtn", Tab::Enemies}};
    for (const auto& [name, which] : tabs)
        OnClick(Find(name), Ticked([this, which] {
                    ShowTab(which);
                    revealTabs_ = true;  // once the new section is laid out
                }));
    OnClick(Find("NewerBtn"), Ticked([this] { ShowRunPage(runPage - 1); }));
    OnClick(Find("OlderBtn"), Ticked([this] { ShowRunPage(runPage + 1); }));
    OnClick(Find("EnemiesNewerBtn"), Ticked([this] { ShowEnemyPage(enemyPage - 1); }));
    OnClick(Find("EnemiesOlderBtn"), Ticked([this] { ShowEnemyPage(enemyPage + 1); }));
    OnClick(Find("RunDetailCloseBtn"), Ticked([this] { CloseRun(); }));
    OnClick(Find("EmptyCampaignBtn"),
            Ticked([] { CustomSceneManager::ChangeScene(scenes::kStoryMenu); }));
    OnClick(Find("EmptyDungeonBtn"),
            Ticked([] { CustomSceneManager::ChangeScene(scenes::kDungeonMenu); }));
    // The layer's own back action also goes through CloseRun, so openRun is reset along with
    // hiding the panel.
    if (Node* panel = Find("RunDetailPanel"))
        if (auto* layer = panel->GetComponent<platform::ModalLayer>())
            layer->OnBack([this] { CloseRun(); });

    // These three must be set before any filler runs: the fillers dereference life, and the run
    // pager weighs held against the size of newest.
    life = LifetimeRecords::GetSave();
    held = RunHistory::Count();
    newest = RunHistory::Newest(kChartRuns);
    // A history whose runs could not be read shows as empty too.
    const bool empty = newest.empty();
    ShowEmpty(empty);
    if (empty) {
        FocusStartControl(Find("EmptyCampaignBtn"));
        return;
    }
    // From here newest has at least one run, which newest.front() below relies on.
    FillTiles();
    FillLastRuns();
    FillFloors();
    // This also builds the first page of run rows, so it has to come before the focus is put on
    // the newest run's row.
    ShowTab(Tab::Runs);
    if (auto* sv = Find("RecordsScroll")
                       ? Find("RecordsScroll")->GetComponent<platform::ScrollView>()
                       : nullptr)
        sv->ScrollToTop();
    FocusStartControl(Find(RunRowName(newest.front().number)));
}

void RecordsMain::Update(float) {
    if (!revealTabs_) return;
    // Cleared before the lookups, so a missing node ends the request instead of repeating it every
    // frame.
    revealTabs_ = false;
    // The chosen section comes up under the tabs: the tab row at the top of the view.
    Node* scroll = Find("RecordsScroll");
    Node* tabs = Find("TabRow");
    auto* sv = scroll ? scroll->GetComponent<platform::ScrollView>() : nullptr;
    Node* content = sv ? sv->Content() : nullptr;
    Node* viewport = sv ? sv->Viewport() : nullptr;
    if (!content || !viewport || !tabs) return;
    // World y grows upwards, so y + h is a top edge. Raising the content by the distance between
    // the two tops, less 12, leaves the tab row 12 under the view's top. With the view's top at
    // 1600, the tabs' at 1000 and y at 200, y becomes 788, or stops at range if the content ends
    // sooner.
    const auto v = viewport->WorldBounds(), b = tabs->WorldBounds();
    const float range = std::max(0.0f, content->Height() - viewport->Height());
    float& y = content->rect.anchoredPosition.y;
    y = std::clamp(y + (v.y + v.h) - (b.y + b.h) - 12, 0.0f, range);
    // A scroll still in motion would otherwise carry the content away from the place just set.
    sv->StopMovement();
}

// The floors and enemies sections are hidden in both cases; ShowTab brings up the chosen one
// afterwards. With an empty history ShowTab is not called from Start, so they stay hidden.
void RecordsMain::ShowEmpty(bool empty) {
    for (const char* part : {"TilesGrid", "LastRunsPanel", "TabRow", "RunsSection"})
        SetActive(Find(part), !empty);
    SetActive(Find("FloorsSection"), false);
    SetActive(Find("EnemiesSection"), false);
    SetActive(Find("EmptyHistoryPanel"), empty);
}

void RecordsMain::FillTiles() {
    Node* grid = Find("TilesGrid");
    if (!grid) return;
    DestroyChildren(grid);
    for (const view::Tile& t : view::LifetimeTiles(*life)) {
        Node* tile = platform::Instantiate(kRecordsTileTemplate, *grid);
        if (!tile) return;
        tile->SetName(t.name);
        SetRow(tile, "CaptionTxt", t.caption);
        SetRow(tile, "ValueTxt", t.value);
        SetRow(tile, "NoteTxt", t.note);
    }
}

void RecordsMain::FillLastRuns() {
    Node* bars = Find("LastRunsBars");
    if (!bars) return;
    DestroyChildren(bars);
    const auto list = view::LastRunsBars(newest, life->bestEndlessLevel);
    // The width is cut into kChartRuns equal slots however few runs there are, so bars keep their
    // width as the history grows. With 5 bars first is 15: they take slots 15 to 19 and the left
    // stays blank.
    const float slot = kBarsWidth / static_cast<float>(kChartRuns);
    const int first = kChartRuns - static_cast<int>(list.size());  // the newest at the right
    for (std::size_t i = 0; i < list.size(); ++i) {
        const view::Bar& b = list[i];
        Node& bar = bars->AddChild("Bar" + std::to_string(b.number));
        // A height of 1 ends 8 below the frame's top, since the bar starts 8 above its bottom. The
        // minimum of 8 keeps a run with no progress visible.
        const float h = std::max(8.0f, (kBarsHeight - 16) * b.height);
        // Starting 6 into the slot and being 12 narrower leaves a gap of 12 between neighbours.
        bar.SetAnchor(platform::Anchor::BottomLeft)
            .SetPivot({0, 0})
            .SetPosition((static_cast<float>(first) + static_cast<float>(i)) * slot + 6, 8)
            .SetSize(slot - 12, h);
        auto& img = bar.AddComponent<platform::Image>(OutcomeColor(b.outcome));
        img.shape = platform::Shape::Rounded;
        img.cornerRadius = 6;
        img.raycastTarget = false;
    }
    SetText(Find("LastRunsTitleTxt"), list.size() == 1
                                          ? "THE LAST RUN"
                                          : "THE LAST " + std::to_string(list.size()) + " RUNS");
}

// Called once from Start; switching tabs merely shows or hides this table, unlike the two paged
// ones, which are rebuilt. Rows are named by position from 1, such as "Floor1Row".
void RecordsMain::FillFloors() {
    FillHead("FloorTableHead", "FLOOR", "RUNS");
    Node* table = Find("FloorTable");
    if (!table) return;
    DestroyChildren(table);
    int n = 0;
    for (const view::TableRow& r : view::PlaceRows(*life)) {
        Node* row = platform::Instantiate(kRecordsTableRowTemplate, *table);
        if (!row) return;
        row->SetName("Floor" + std::to_string(++n) + "Row");
        SetRow(row, "NameTxt", r.name);
        SetRow(row, "RunsTxt", r.runs);
        SetRow(row, "WonTxt", r.won);
        SetRow(row, "LostTxt", r.lost);
        SetRow(row, "RateTxt", r.rate);
        // The test is on the formatted text, so it depends on PlaceRows writing no runs as exactly
        // "0". Places never played are dimmed across all five columns.
        if (r.runs == "0")
            for (const char* name : {"NameTxt", "RunsTxt", "WonTxt", "LostTxt", "RateTxt"})
                SetTextColor(FindIn(row, name), palette::kDim);
    }
}

// Shows one section, marks its button and rebuilds its page if it has a pager. The page numbers
// live outside the tabs, so coming back to a tab returns to the page left there.
void RecordsMain::ShowTab(Tab t) {
    tab = t;
    SetActive(Find("RunsSection"), t == Tab::Runs);
    SetActive(Find("FloorsSection"), t == Tab::Floors);
    SetActive(Find("EnemiesSection"), t == Tab::Enemies);
    const std::pair<const char*, Tab> tabs[] = {
        {"RunsTabBtn", Tab::Runs}, {"FloorsTabBtn", Tab::Floors}, {"EnemiesTabBtn", Tab::Enemies}};
    for (const auto& [name, which] : tabs) {
        Node* b = Find(name);
        auto* img = b ? b->GetComponent<platform::Image>() : nullptr;
        if (!img) continue;
        const bool on = which == t;
        img->color = on ? palette::kChosen : palette::kRaised;
        img->outlineColor = on ? palette::kGold : palette::kGold.WithAlpha(0.45f);
        img->outlineWidth = on ? 5.f : 3.f;
    }
    if (t == Tab::Runs) ShowRunPage(runPage);
    if (t == Tab::Enemies) ShowEnemyPage(enemyPage);
}

// Any page number may be asked for; the clamp brings it into range. With 57 runs held and 20 in
// newest, pages 0 and 1 are copied from newest, and page 2 (skip 20) is read from the history.
// With 14 held, page 1 takes the last 4 from newest, which is allowed because newest then covers
// the whole history.
void RecordsMain::ShowRunPage(int page) {
    const int pages = Pages(held, kRunsPerPage);
    runPage = std::clamp(page, 0, pages - 1);
    // The chart's runs cover the first pages; older ones are read when asked for.
    const int skip = runPage * kRunsPerPage;
    if (skip + kRunsPerPage <= static_cast<int>(newest.size()))
        pageRuns.assign(newest.begin() + skip, newest.begin() + skip + kRunsPerPage);
    else if (skip < static_cast<int>(newest.size()) && held <= static_cast<int>(newest.size()))
        pageRuns.assign(newest.begin() + skip, newest.end());
    else
        pageRuns = RunHistory::Newest(kRunsPerPage, skip);

    // pageRuns is already replaced here, since OpenRun searches it for the numbers of the rows
    // built below.
    Node* list = Find("RunList");
    if (!list) return;
    DestroyChildren(list);
    for (const RunRecord& r : pageRuns) {
        Node* row = platform::Instantiate(kRecordsRunRowTemplate, *list);
        if (!row) return;
        row->SetName(RunRowName(r.number));
        const Color c = OutcomeColor(r.outcome);
        SetRow(row, "TitleTxt", view::RowTitle(r));
        SetRow(row, "ResultTxt", view::ResultLine(r), c);
        SetRow(row, "DateTxt", view::RowDate(r));
        SetRow(row, "NoteTxt", view::RowNote(r));
        SetImageColor(FindIn(row, "OutcomeStripe"), c);
        // The number is copied for the handler because r refers into pageRuns, whose records are
        // replaced on the next page change.
        const int number = r.number;
        OnClick(row, Ticked([this, number] { OpenRun(number); }));
        // The keyboard starts on the newest run of the page.
        if (auto* b = row->GetComponent<Button>()) b->focusFirst = &r == &pageRuns.front();
    }
    SetText(Find("RunPageTxt"), PageText(runPage, kRunsPerPage, held));
    SetInteractable(Find("NewerBtn"), runPage > 0);
    SetInteractable(Find("OlderBtn"), runPage + 1 < pages);
}

// The rows are made afresh from life on each call and cut to the page. With 30 enemies there are 3
// pages; page 2 starts at index 24 and names its rows "Enemy25Row" to "Enemy30Row", counting over
// the whole table. RunsTxt is left blank to match the head.
void RecordsMain::ShowEnemyPage(int page) {
    FillHead("EnemyTableHead", "ENEMY", "");
    const auto rows = view::EnemyRows(*life);
    const int total = static_cast<int>(rows.size());
    const int pages = Pages(total, kEnemiesPerPage);
    enemyPage = std::clamp(page, 0, pages - 1);
    Node* table = Find("EnemyTable");
    if (!table) return;
    DestroyChildren(table);
    const int first = enemyPage * kEnemiesPerPage;
    for (int i = first; i < std::min(total, first + kEnemiesPerPage); ++i) {
        const view::TableRow& r = rows[static_cast<std::size_t>(i)];
        Node* row = platform::Instantiate(kRecordsTableRowTemplate, *table);
        if (!row) return;
        row->SetName("Enemy" + std::to_string(i + 1) + "Row");
        SetRow(row, "NameTxt", r.name);
        SetRow(row, "WonTxt", r.won);
        SetRow(row, "LostTxt", r.lost);
        SetRow(row, "RateTxt", r.rate);
        // Compares the formatted text, as the floor table does: a count other than "0" turns
        // crimson.
        if (r.lost != "0") SetTextColor(FindIn(row, "LostTxt"), palette::kCrimson);
    }
    SetText(Find("EnemyPageTxt"),
            total == 0 ? "No duel has ended yet" : PageText(enemyPage, kEnemiesPerPage, total));
    SetInteractable(Find("EnemiesNewerBtn"), enemyPage > 0);
    SetInteractable(Find("EnemiesOlderBtn"), enemyPage + 1 < pages);
}

// Works only for a run on the page shown, since the record is taken from pageRuns. A number not
// found there is logged and leaves the panel and openRun as they were.
void RecordsMain::OpenRun(int number) {
    const RunRecord* run = nullptr;
    for (const RunRecord& r : pageRuns)
        if (r.number == number) run = &r;
    if (!run) {
        platform::Log::Error("RecordsMenu: run " + std::to_string(number) +
                             " is not on the page shown");
        return;
    }
    const RunRecord& r = *run;
    openRun = number;
    Node* panel = Find("RunDetailPanel");
    if (!panel) return;
    SetText(Find("RunDetailTitleTxt"), view::RowTitle(r));
    SetText(Find("RunDetailStoryTxt"), view::StoryLine(r));
    SetText(Find("RunDetailDatesTxt"), view::DatesLine(r));
    SetTextColor(Find("RunDetailStoryTxt"), OutcomeColor(r.outcome));

    // The previous run's rows are destroyed first, as the panel is reused for every run opened.
    Node* figures = Find("RunFigures");
    DestroyChildren(figures);
    int n = 0;
    for (const view::Figure& f : view::RunFigureList(r)) {
        Node* row = figures ? platform::Instantiate(kRecordsFigureRowTemplate, *figures) : nullptr;
        if (!row) break;
        row->SetName("Figure" + std::to_string(++n) + "Row");
        SetRow(row, "CaptionTxt", f.caption);
        SetRow(row, "ValueTxt", f.value);
    }

    SetActive(Find("LevelChartPanel"), !r.levels.empty());
    // Called even without levels, so that the chart of the run opened before is cleared.
    FillLevelChart(r);
    Node* levels = Find("LevelList");
    DestroyChildren(levels);
    for (const LevelRecord& l : r.levels) {
        Node* row = levels ? platform::Instantiate(kRecordsLevelRowTemplate, *levels) : nullptr;
        if (!row) break;
        row->SetName("Level" + std::to_string(l.level) + "Row");
        SetRow(row, "TitleTxt", view::LevelTitle(l));
        SetRow(row, "NoteTxt", view::LevelNote(l));
        SetImageColor(FindIn(row, "ResultStripe"), ResultColor(l.result));
    }
    // Shown after it is filled, then scrolled to the top, since the scroll view may still stand
    // where the last run was left.
    panel->SetActive(true);
    if (Node* scroll = Find("RunDetailScroll"))
        if (auto* sv = scroll->GetComponent<platform::ScrollView>()) sv->ScrollToTop();
}

void RecordsMain::FillLevelChart(const RunRecord& r) {
    Node* chart = Find("LevelChart");
    if (!chart) return;
    DestroyChildren(chart);
    const view::LevelChart c = view::LevelsChart(r);
    const int n = static_cast<int>(c.points.size());
    if (n == 0) return;
    // 20 units are kept free below and above: a value of 0 lies at base and a value of 1 at 20
    // under the chart's top, so the 22 wide dots stay inside.
    const float w = kLevelChartWidth, h = kLevelChartHeight - 40;
    const float slot = w / static_cast<float>(n);
    const float base = 20;
    // Points stand in the middle of equal slots: 4 levels lie at 1/8, 3/8, 5/8 and 7/8 of the
    // width, and a single level in the middle.
    auto xAt = [&](int i) { return (static_cast<float>(i) + 0.5f) * slot; };
    // Gold behind, health in front; a dot a level while they fit.
    const bool dots = n <= 40;
    // The member pointer picks which value of a point is drawn, so one loop serves both series.
    struct Series {
        const char* name;
        Color color;
        float view::Point::*value;
    };
    const Series series[] = {{"Gold", palette::kGold, &view::Point::gold},
                             {"Health", palette::kCrimson, &view::Point::health}};
    for (const Series& s : series) {
        // n points make n - 1 lines. A run of one level has none and shows just its dots.
        for (int i = 0; i + 1 < n; ++i) {
            const auto& a = c.points[static_cast<std::size_t>(i)];
            const auto& b = c.points[static_cast<std::size_t>(i + 1)];
            Segment(*chart, std::string(s.name) + "Line" + std::to_string(i + 1), xAt(i),
                    base + a.*s.value * h, xAt(i + 1), base + b.*s.value * h, s.color);
        }
        if (!dots && n > 1) continue;
        for (int i = 0; i < n; ++i) {
            const auto& p = c.points[static_cast<std::size_t>(i)];
            // A level cut off shows its health at the opening, in ash.
            const Color dc = p.result == LevelRecord::Result::Abandoned ? palette::kDim : s.color;
            Dot(*chart, std::string(s.name) + "Dot" + std::to_string(p.level), xAt(i),
                base + p.*s.value * h, dc, 22);
        }
    }
    Node* panel = Find("LevelChartPanel");
    if (!panel) return;
    SetText(Find("LevelChartHealthTxt"), "HEALTH, 0 TO FULL");
    SetText(Find("LevelChartGoldTxt"), "GOLD, 0 TO " + view::Count(c.mostGold));
    // The ends of the axis carry level numbers taken from the points. With one level the right
    // label is blanked, not repeated.
    SetText(Find("LevelChartFirstTxt"), "L" + std::to_string(c.points.front().level));
    SetText(Find("LevelChartLastTxt"), n > 1 ? "L" + std::to_string(c.points.back().level) : "");
}

// Leaves the panel's contents in place; the next OpenRun replaces them.
void RecordsMain::CloseRun() {
    openRun = 0;
    SetActive(Find("RunDetailPanel"), false);
}

void RecordsMain::BackBtnClick() {
    CustomSceneManager::ChangeScene(scenes::kMainMenu);
}

void RegisterRecordsScreen() {
    RegisterRecordsTemplates();
    // The layout is built before RecordsMain is added, because its Start looks the nodes up by
    // name.
    platform::Engine::Get().RegisterScene(RecordsMain::kSceneName, [](platform::Scene& scene) {
        Node& canvas = scene.AddCanvas("MainCanvas");
        BuildRecordsMenuLayout(canvas);
        AddFadingInMusic(canvas);
        canvas.AddComponent<RecordsMain>();
    });
}

}  // namespace hellhand
