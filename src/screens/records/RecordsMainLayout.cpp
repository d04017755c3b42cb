/*
 * Builds the node tree of the records screen and the templates its rows are copied from.
 * BuildRecordsMenuLayout stacks the tiles, the bar panel, the tabs, the sections and the empty
 * panel in one scrolled column, then adds the detail panel to the canvas itself. Lists, tables and
 * charts are created empty, and the screen's controller finds them by name and fills them, so
 * renaming a node here means changing it there too. RegisterRecordsTemplates has to run before the
 * controller instantiates a row. OutcomeColor is shared by the legend here and the bars and rows
 * filled later, which keeps their colours in step.
 */
#include "screens/records/RecordsMainLayout.h"

#include <string>

#include "platform/scene/Input.h"
#include "platform/scene/ModalLayer.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/ControlBar.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"

namespace hellhand {

namespace {

using namespace platform;

// No text of this screen is smaller than this on the 1080 x 1920 canvas.
constexpr float kSmallest = 26;

// Dereferences the component without a check, so the node must carry a Text.
Text& TextOf(Node& n) {
    return *n.GetComponent<Text>();
}

// A one-line text that shrinks to fit, never below kSmallest.
Node& Line(Node& parent, std::string name, float size, TextAlign align, Color c,
           bool bold = false) {
    // Starts empty and unplaced: the caller sets anchor, position and size on the returned node,
    // and the text comes later, either from the caller or from the controller.
    Node& n = ui::Label(parent, std::move(name), "", size, align, c, bold);
    TextOf(n).wrap = false;
    TextOf(n).bestFit = true;
    TextOf(n).minFontSize = kSmallest;
    return n;
}

// A button whose label never shrinks below kSmallest.
Node& Btn(Node& parent, std::string name, std::string label, ui::ButtonStyle style, float size) {
    // The style's own label size is replaced by `size`, with kSmallest as the lower limit when the
    // label has to shrink.
    Node& b = ui::MakeButton(parent, std::move(name), std::move(label), style);
    if (Node* t = b.FindChild("Text")) {
        TextOf(*t).fontSize = size;
        TextOf(*t).minFontSize = kSmallest;
    }
    return b;
}

// The fill runs from the card colour to coal at the bottom, with a thin gold outline. The caller
// still has to size or stretch it.
Node& Card(Node& parent, const char* name, float radius = 30) {
    Node& card = ui::Panel(parent, name, palette::kCard, radius);
    auto& img = *card.GetComponent<Image>();
    img.gradientBottom = palette::kCoal;
    img.outlineWidth = 2;
    img.outlineColor = palette::kGold.WithAlpha(0.35f);
    img.shadow = 12;
    return card;
}

// The size repeats the cell size of the grid in BuildTiles; change both together. On the stretched
// anchors a width of -48 is relative to the tile: 312 - 48 leaves 264, 24 free at each side.
void BuildTile(Node& root) {
    root.SetSize(312, 176);
    Card(root, "TileCard").Stretch();
    Line(root, "CaptionTxt", 28, TextAlign::Left, palette::kDim, true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -16)
        .SetSize(-48, 40);
    Line(root, "ValueTxt", 64, TextAlign::Left, palette::kGold, true)
        .SetAnchor(Anchor::StretchMiddle)
        .SetPosition(0, -2)
        .SetSize(-48, 78);
    Line(root, "NoteTxt", 28, TextAlign::Left, palette::kBone.WithAlpha(0.85f))
        .SetAnchor(Anchor::StretchBottom)
        .SetPosition(0, 14)
        .SetSize(-48, 40);
}

// The row is 12 lower than kRunRowHeight, and RunList puts 12 between its rows, so one row and its
// gap take exactly kRunRowHeight.
void BuildRunRow(Node& root) {
    root.SetSize(kRecordsWidth, kRunRowHeight - 12);
    auto& img = root.AddComponent<Image>(palette::kCard);
    img.shape = Shape::Rounded;
    img.cornerRadius = 26;
    img.gradientBottom = palette::kCoal;
    img.outlineWidth = 2;
    img.outlineColor = palette::kGold.WithAlpha(0.3f);
    img.shadow = 8;
    // The button sits on the root, so the whole row opens the run. The stripe opts out of raycasts
    // and leaves the clicks to it.
    root.AddComponent<Button>();
    Node& stripe = root.AddChild("OutcomeStripe");
    // The height of -36 is relative to the row: the stripe stops 18 short of its top and bottom
    // edges.
    stripe.SetAnchor(Anchor::StretchLeft).SetPivot({0, 0.5f}).SetPosition(14, 0).SetSize(12, -36);
    // A starting colour; the controller repaints the stripe and ResultTxt by the run's outcome.
    auto& si = stripe.AddComponent<Image>(palette::kGold);
    si.shape = Shape::Rounded;
    si.cornerRadius = 6;
    si.raycastTarget = false;
    Line(root, "TitleTxt", 40, TextAlign::Left, palette::kBone, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(48, -12)
        .SetSize(620, 54);
    // Ends 92 short of the right edge, like NoteTxt below, to leave room for the arrow glyph.
    Line(root, "DateTxt", 30, TextAlign::Right, palette::kDim)
        .SetAnchor(Anchor::TopRight)
        .SetPivot({1, 1})
        .SetPosition(-92, -18)
        .SetSize(240, 44);
    Line(root, "ResultTxt", 32, TextAlign::Left, palette::kGold, true)
        .SetAnchor(Anchor::BottomLeft)
        .SetPivot({0, 0})
        .SetPosition(48, 12)
        .SetSize(440, 44);
    Line(root, "NoteTxt", 30, TextAlign::Right, palette::kDim)
        .SetAnchor(Anchor::BottomRight)
        .SetPivot({1, 0})
        .SetPosition(-92, 12)
        .SetSize(380, 44);
    Node& more =
        ui::Label(root, "MoreGlyph", "\u203a", 60, TextAlign::Center, palette::kGold, true);
    more.SetAnchor(Anchor::Right).SetPosition(-36, 4).SetSize(50, 80);
}

// Name, runs, won, lost, win rate: the columns of both tables.
void BuildTableRow(Node& root) {
    // Also called directly for the two table heads, which is what keeps captions and figures in
    // line. A change to the columns moves both.
    root.SetSize(kRecordsWidth, kTableRowHeight);
    auto& img = root.AddComponent<Image>(palette::kWhite.WithAlpha(0.03f));
    img.shape = Shape::Rounded;
    img.cornerRadius = 16;
    img.raycastTarget = false;
    struct Col {
        const char* name;
        float x, w;
        TextAlign align;
    };
    // Columns must not run into each other: the name ends at 28 + 420 = 448 and the runs start at
    // 460, then each number column starts 10 after the last one ends. Numbers are aligned right so
    // that their digits stand under one another.
    const Col cols[] = {{"NameTxt", 28, 420, TextAlign::Left},
                        {"RunsTxt", 460, 120, TextAlign::Right},
                        {"WonTxt", 590, 120, TextAlign::Right},
                        {"LostTxt", 720, 120, TextAlign::Right},
                        {"RateTxt", 850, 124, TextAlign::Right}};
    // The left-aligned column is the name, and it alone is bold.
    for (const Col& c : cols)
        Line(root, c.name, 32, c.align, palette::kBone, c.align == TextAlign::Left)
            .SetAnchor(Anchor::Left)
            .SetPivot({0, 0.5f})
            .SetPosition(c.x, 0)
            .SetSize(c.w, 50);
}

// At 900 wide the two texts meet without overlapping: the caption runs from 10 to 530 and the
// value from 530 to 890.
void BuildFigureRow(Node& root) {
    root.SetSize(900, kFigureRowHeight);
    Line(root, "CaptionTxt", 32, TextAlign::Left, palette::kDim)
        .SetAnchor(Anchor::Left)
        .SetPivot({0, 0.5f})
        .SetPosition(10, 0)
        .SetSize(520, 48);
    Line(root, "ValueTxt", 34, TextAlign::Right, palette::kBone, true)
        .SetAnchor(Anchor::Right)
        .SetPivot({1, 0.5f})
        .SetPosition(-10, 0)
        .SetSize(360, 48);
}

// As with the run rows, the 10 taken off the height is the spacing LevelList puts back between
// rows.
void BuildLevelRow(Node& root) {
    root.SetSize(900, kLevelRowHeight - 10);
    auto& img = root.AddComponent<Image>(palette::kWhite.WithAlpha(0.04f));
    img.shape = Shape::Rounded;
    img.cornerRadius = 18;
    img.raycastTarget = false;
    Node& stripe = root.AddChild("ResultStripe");
    // 14 short of the row at top and bottom. The controller repaints it with ResultColor.
    stripe.SetAnchor(Anchor::StretchLeft).SetPivot({0, 0.5f}).SetPosition(10, 0).SetSize(10, -28);
    auto& si = stripe.AddComponent<Image>(palette::kGold);
    si.shape = Shape::Rounded;
    si.cornerRadius = 5;
    si.raycastTarget = false;
    Line(root, "TitleTxt", 36, TextAlign::Left, palette::kBone, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(40, -8)
        .SetSize(820, 46);
    Line(root, "NoteTxt", 30, TextAlign::Left, palette::kDim)
        .SetAnchor(Anchor::BottomLeft)
        .SetPivot({0, 0})
        .SetPosition(40, 8)
        .SetSize(820, 40);
}

// A vertical list whose height follows its rows.
Node& List(Node& parent, const char* name, float spacing) {
    // The height starts at 0 and grows through fitContent as the controller adds rows.
    // controlChildWidth lets the list set the width of its rows.
    Node& list = parent.AddChild(name);
    list.SetSize(kRecordsWidth, 0);
    auto& lg = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    lg.spacing = spacing;
    lg.fitContent = true;
    lg.controlChildWidth = true;
    return list;
}

// A section of the column, its rows stacked.
Node& Section(Node& parent, const char* name) {
    // Stacks a section's head, list and pager 14 apart. Its height follows its children, so a list
    // that grows makes the section grow with it.
    Node& s = parent.AddChild(name);
    s.SetSize(kRecordsWidth, 0);
    auto& lg = s.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    lg.spacing = 14;
    lg.fitContent = true;
    lg.controlChildWidth = true;
    return s;
}

// "NEWER", the page's place, "OLDER".
void Pager(Node& section, const char* name, const char* newer, const char* older,
           const char* text) {
    // The names are passed in because both pagers exist at once and the controller finds their
    // parts by name; they have to differ between sections.
    Node& row = section.AddChild(name);
    row.SetSize(kRecordsWidth, 104);
    Node& n = Btn(row, newer, "\u2039 NEWER", ui::ButtonStyle::Ghost, 34);
    n.SetAnchor(Anchor::Left).SetPivot({0, 0.5f}).SetPosition(0, 0).SetSize(290, 96);
    Node& o = Btn(row, older, "OLDER \u203a", ui::ButtonStyle::Ghost, 34);
    o.SetAnchor(Anchor::Right).SetPivot({1, 0.5f}).SetPosition(0, 0).SetSize(290, 96);
    Line(row, text, 32, TextAlign::Center, palette::kDim)
        .SetAnchor(Anchor::Center)
        .SetSize(380, 50);
}

// Three cells of 312 with two gaps of 20 are 976 wide. The grid starts without tiles and its
// height follows the rows: two rows take 2 * 176 + 18 = 370.
void BuildTiles(Node& column) {
    Node& tiles = column.AddChild("TilesGrid");
    tiles.SetSize(kRecordsWidth, 0);
    auto& grid = tiles.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
    grid.cellSize = {312, 176};
    grid.gridSpacing = {20, 18};
    grid.columns = 3;
    grid.fitContent = true;
}

void Legend(Node& parent, float y) {
    Node& legend = parent.AddChild("LastRunsLegend");
    legend.SetAnchor(Anchor::Bottom).SetPosition(0, y).SetSize(900, 50);
    auto& lg = legend.AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
    lg.spacing = 26;
    lg.childAlignment = 0.5f;
    // Colours come from OutcomeColor, as those of the bars do, so the legend cannot drift from the
    // chart.
    const std::pair<const char*, RunRecord::Outcome> entries[] = {
        {"Cleared", RunRecord::Outcome::Won},
        {"Lost", RunRecord::Outcome::Lost},
        {"Retired", RunRecord::Outcome::Retired},
        {"Abandoned", RunRecord::Outcome::Abandoned}};
    // Matched to entries by position, so both arrays must keep the same order and length. The
    // widths add up to 710, and three gaps of 26 bring the legend to 788, inside its 900.
    const float widths[] = {180, 130, 170, 230};
    int i = 0;
    for (const auto& [word, outcome] : entries) {
        Node& e = legend.AddChild(std::string("Legend") + word);
        const float w = widths[i++];
        e.SetSize(w, 50);
        Node& chip = e.AddChild("Chip");
        chip.SetAnchor(Anchor::Left).SetPivot({0, 0.5f}).SetSize(30, 30);
        auto& ci = chip.AddComponent<Image>(OutcomeColor(outcome));
        ci.shape = Shape::Rounded;
        ci.cornerRadius = 8;
        ci.raycastTarget = false;
        Node& t = ui::Label(e, "Txt", word, 30, TextAlign::Left, palette::kBone);
        // The word starts at 42, which is the chip's 30 and a gap of 12, and takes what is left of
        // the entry: 88 for "Lost".
        t.SetAnchor(Anchor::Left).SetPivot({0, 0.5f}).SetPosition(42, 0).SetSize(w - 42, 44);
        TextOf(t).wrap = false;
    }
}

// The frame starts 102 below the panel's top, and the scale and axis texts are placed from that
// same 102 and kBarsHeight. Moving the frame means moving them too.
void BuildLastRuns(Node& column) {
    Node& panel = Card(column, "LastRunsPanel", 32);
    panel.SetSize(kRecordsWidth, 500);
    Line(panel, "LastRunsTitleTxt", 40, TextAlign::Left, palette::kGold, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(32, -22)
        .SetSize(560, 56);
    Line(panel, "LastRunsNoteTxt", 28, TextAlign::Right, palette::kDim)
        .SetAnchor(Anchor::TopRight)
        .SetPivot({1, 1})
        .SetPosition(-32, -30)
        .SetSize(360, 44);
    TextOf(*panel.FindChild("LastRunsNoteTxt")).SetText("how far each run got");
    // The frame the bars stand in, with its scale.
    Node& frame = panel.AddChild("LastRunsFrame");
    // Shifted 40 to the right to make room for the scale texts at its left, which take 12 to 92
    // from the panel's edge.
    frame.SetAnchor(Anchor::Top).SetPosition(40, -102).SetSize(kBarsWidth, kBarsHeight);
    auto& fi = frame.AddComponent<Image>(palette::kBlack.WithAlpha(0.28f));
    fi.shape = Shape::Rounded;
    fi.cornerRadius = 10;
    fi.raycastTarget = false;
    // Stretched over the frame, so it measures kBarsWidth by kBarsHeight, the size the controller
    // computes the bars from. Being a node of its own, it can be emptied without touching the
    // frame.
    Node& bars = frame.AddChild("LastRunsBars");
    bars.Stretch();
    Line(panel, "LastRunsTopTxt", 28, TextAlign::Right, palette::kDim)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(12, -102)
        .SetSize(80, 40);
    // The pivot at the bottom makes this text stand on the frame's lower edge, while "all" hangs
    // from the upper one.
    Line(panel, "LastRunsBottomTxt", 28, TextAlign::Right, palette::kDim)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 0})
        .SetPosition(12, -102 - kBarsHeight)
        .SetSize(80, 40);
    TextOf(*panel.FindChild("LastRunsTopTxt")).SetText("all");
    TextOf(*panel.FindChild("LastRunsBottomTxt")).SetText("0");
    Line(panel, "LastRunsOlderTxt", 26, TextAlign::Left, palette::kDim)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(110, -102 - kBarsHeight - 6)
        .SetSize(300, 40);
    Line(panel, "LastRunsNewerTxt", 26, TextAlign::Right, palette::kDim)
        .SetAnchor(Anchor::TopRight)
        .SetPivot({1, 1})
        .SetPosition(-30, -102 - kBarsHeight - 6)
        .SetSize(300, 40);
    TextOf(*panel.FindChild("LastRunsOlderTxt")).SetText("older");
    TextOf(*panel.FindChild("LastRunsNewerTxt")).SetText("newest");
    Legend(panel, 22);
}

// Three buttons of 313 with two gaps of 20 take 979. The row's name matters: the controller
// scrolls it to the top of the view after a tab is chosen.
void BuildTabs(Node& column) {
    Node& row = column.AddChild("TabRow");
    row.SetSize(kRecordsWidth, 104);
    auto& lg = row.AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
    lg.spacing = 20;
    const std::tuple<const char*, const char*, Key> tabs[] = {
        {"RunsTabBtn", "RUNS", Key::Num1},
        {"FloorsTabBtn", "FLOORS", Key::Num2},
        {"EnemiesTabBtn", "ENEMIES", Key::Num3}};
    for (const auto& [name, label, key] : tabs) {
        Node& b = Btn(row, name, label, ui::ButtonStyle::Secondary, 38);
        b.SetSize(313, 100);
        // The number keys act through the buttons, so they reach the same handlers as a click.
        b.GetComponent<Button>()->BindKey(key);
    }
}

// The sections follow one another in the column, but one at a time is shown. The run list has no
// head, while both tables get one made from the row builder.
void BuildSections(Node& column) {
    Node& runs = Section(column, "RunsSection");
    List(runs, "RunList", 12);
    Pager(runs, "RunPager", "NewerBtn", "OlderBtn", "RunPageTxt");

    Node& floors = Section(column, "FloorsSection");
    Node& fh = floors.AddChild("FloorTableHead");
    BuildTableRow(fh);
    List(floors, "FloorTable", 6);

    Node& enemies = Section(column, "EnemiesSection");
    Node& eh = enemies.AddChild("EnemyTableHead");
    BuildTableRow(eh);
    List(enemies, "EnemyTable", 6);
    Pager(enemies, "EnemyPager", "EnemiesNewerBtn", "EnemiesOlderBtn", "EnemyPageTxt");
    // Enemies are not in order of time, so the pager's "NEWER" and "OLDER" are replaced here.
    if (Node* n = enemies.FindDescendant("EnemiesNewerBtn")) ui::SetText(n, "\u2039 BACK");
    if (Node* n = enemies.FindDescendant("EnemiesOlderBtn")) ui::SetText(n, "NEXT \u203a");
    // Matches the controller's starting tab, Runs.
    floors.SetActive(false);
    enemies.SetActive(false);
}

// Stands last in the column and starts hidden. The controller shows it in place of the tiles,
// bars, tabs and sections when there is no run to show.
void BuildEmpty(Node& column) {
    Node& panel = Card(column, "EmptyHistoryPanel", 36);
    panel.SetSize(kRecordsWidth, 980);
    Node& halo = panel.AddChild("EmptyHalo");
    halo.SetAnchor(Anchor::Top).SetPosition(0, -50).SetSize(230, 230);
    AddDisc(halo, palette::kGold.WithAlpha(0.12f), 40);
    BuildIcon(panel, "EmptyIcon", gameart::kIconChart, 180)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -76);
    Node& title = ui::Label(panel, "EmptyTitleTxt", "No runs recorded yet", 56, TextAlign::Center,
                            palette::kGold, true);
    title.SetAnchor(Anchor::Top).SetPosition(0, -310).SetSize(920, 80);
    Node& body = ui::Label(panel, "EmptyBodyTxt",
                           "Every run you finish is kept here: how far it got, how its hands "
                           "went, and how each level ended.",
                           38, TextAlign::Top, palette::kBone);
    body.SetAnchor(Anchor::Top).SetPosition(0, -410).SetSize(880, 150);
    Node& how = ui::Label(panel, "EmptyHowTxt",
                          "Start one: pick a circle of hell in CAMPAIGN, or open a dungeon in "
                          "DUNGEONS. Each run is recorded here when it ends.",
                          34, TextAlign::Top, palette::kDim);
    how.SetAnchor(Anchor::Top).SetPosition(0, -570).SetSize(880, 150);
    Node& campaign = Btn(panel, "EmptyCampaignBtn", "CAMPAIGN", ui::ButtonStyle::Primary, 46);
    // Centred 225 either side of the middle and 420 wide, the two buttons leave a gap of 30
    // between them.
    campaign.SetAnchor(Anchor::Bottom).SetPosition(-225, 60).SetSize(420, 130);
    campaign.GetComponent<Button>()->focusFirst = true;
    Node& dungeon = Btn(panel, "EmptyDungeonBtn", "DUNGEONS", ui::ButtonStyle::Secondary, 46);
    dungeon.SetAnchor(Anchor::Bottom).SetPosition(225, 60).SetSize(420, 130);
    panel.SetActive(false);
}

// One panel serves every run: its texts, figure rows, chart and level rows are filled anew each
// time a run is opened.
void BuildDetail(Node& canvas) {
    Node& m = ModalPanel(canvas, "RunDetailPanel", palette::kVeil.WithAlpha(0.85f));
    Node& card = ui::Panel(m, "RunDetailCard", palette::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetPosition(0, -10).SetSize(1020, 1760);
    card.GetComponent<Image>()->color = palette::kCard;
    Node& close = BuildGlyphButton(card, "RunDetailCloseBtn", "\u2715", 100);
    close.SetAnchor(Anchor::TopRight).SetPosition(-26, -26);
    // Both keys press the close button, so they end in the same CloseRun as a click.
    close.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    Line(card, "RunDetailTitleTxt", 54, TextAlign::Left, palette::kGold, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(44, -36)
        .SetSize(820, 76);
    // Not made with Line, which would turn wrapping off: the story may take more than one line in
    // its 100 of height, shrinking to 28 if it has to.
    Node& story = ui::Label(card, "RunDetailStoryTxt", "", 36, TextAlign::TopLeft, palette::kBone);
    story.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(44, -124).SetSize(930, 100);
    TextOf(story).bestFit = true;
    TextOf(story).minFontSize = 28;
    Line(card, "RunDetailDatesTxt", 30, TextAlign::Left, palette::kDim)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(44, -230)
        .SetSize(930, 44);

    Node& scroll = ui::MakeScrollView(card, "RunDetailScroll");
    // The 290 keeps the scrolled part under the heading, whose last line, the dates, ends 230 + 44
    // = 274 below the card's top.
    scroll.Stretch(30, 30, 30, 290);
    auto* lg = scroll.Find<LayoutGroup>("Viewport/Content");
    lg->spacing = 24;
    lg->padding = {30, 30, 10, 30};
    Node& content = *scroll.Find("Viewport/Content");
    // The order of creation is the order on screen: figures, then the chart, then the levels.
    List(content, "RunFigures", 0);

    Node& chart = Card(content, "LevelChartPanel", 28);
    chart.SetSize(900, 520);
    Line(chart, "LevelChartTitleTxt", 34, TextAlign::Left, palette::kGold, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(28, -20)
        .SetSize(840, 50);
    TextOf(*chart.FindChild("LevelChartTitleTxt")).SetText("HEALTH AND GOLD, LEVEL BY LEVEL");
    Line(chart, "LevelChartHealthTxt", 28, TextAlign::Left, palette::kCrimson, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(28, -78)
        .SetSize(400, 40);
    Line(chart, "LevelChartGoldTxt", 28, TextAlign::Right, palette::kGold, true)
        .SetAnchor(Anchor::TopRight)
        .SetPivot({1, 1})
        .SetPosition(-28, -78)
        .SetSize(400, 40);
    Node& frame = chart.AddChild("LevelChartFrame");
    frame.SetAnchor(Anchor::Top).SetPosition(0, -130).SetSize(kLevelChartWidth, kLevelChartHeight);
    auto& fi = frame.AddComponent<Image>(palette::kBlack.WithAlpha(0.3f));
    fi.shape = Shape::Rounded;
    fi.cornerRadius = 10;
    fi.raycastTarget = false;
    // Covers the frame exactly, so the controller can place points by kLevelChartWidth and
    // kLevelChartHeight, and can clear them while the frame stays.
    frame.AddChild("LevelChart").Stretch();
    Line(chart, "LevelChartFirstTxt", 28, TextAlign::Left, palette::kDim)
        .SetAnchor(Anchor::BottomLeft)
        .SetPivot({0, 0})
        .SetPosition(50, 40)
        .SetSize(200, 40);
    Line(chart, "LevelChartLastTxt", 28, TextAlign::Right, palette::kDim)
        .SetAnchor(Anchor::BottomRight)
        .SetPivot({1, 0})
        .SetPosition(-50, 40)
        .SetSize(200, 40);

    List(content, "LevelList", 10);
}

}  // namespace

// The switch has no default, so a compiler can warn when an outcome is added without a colour. The
// return after it covers values outside the enum.
Color OutcomeColor(RunRecord::Outcome o) {
    switch (o) {
        case RunRecord::Outcome::Won:
            return palette::kGold;
        case RunRecord::Outcome::Lost:
            return palette::kCrimson;
        case RunRecord::Outcome::Retired:
            return palette::kFrost;
        case RunRecord::Outcome::Abandoned:
            return palette::kDim;
    }
    return palette::kDim;
}

// Uses the same four colours as OutcomeColor, with GivenUp in the frost that Retired has there, so
// levels and runs read alike.
Color ResultColor(LevelRecord::Result r) {
    switch (r) {
        case LevelRecord::Result::Won:
            return palette::kGold;
        case LevelRecord::Result::Lost:
            return palette::kCrimson;
        case LevelRecord::Result::GivenUp:
            return palette::kFrost;
        case LevelRecord::Result::Abandoned:
            return palette::kDim;
    }
    return palette::kDim;
}

// Ties each template name to the function that builds its root. The controller instantiates by
// these names and stops filling a list if it gets no node back.
void RegisterRecordsTemplates() {
    Templates::Register(kRecordsTileTemplate, BuildTile);
    Templates::Register(kRecordsRunRowTemplate, BuildRunRow);
    Templates::Register(kRecordsTableRowTemplate, BuildTableRow);
    Templates::Register(kRecordsFigureRowTemplate, BuildFigureRow);
    Templates::Register(kRecordsLevelRowTemplate, BuildLevelRow);
}

void BuildRecordsMenuLayout(Node& canvas) {
    BuildMenuScreenTop(canvas, "RecordsTitleTxt", "RECORDS");

    Node& scroll = ui::MakeScrollView(canvas, "RecordsScroll");
    // The 290 leaves the top of the canvas to the title part built above.
    scroll.Stretch(40, 24, 40, 290);
    auto* lg = scroll.Find<LayoutGroup>("Viewport/Content");
    lg->spacing = 28;
    lg->padding = {0, 20, 6, 40};  // the right edge leaves room for the scroll bar
    Node& column = *scroll.Find("Viewport/Content");
    // The column is stacked in the order of these calls, so moving one moves its block on the
    // screen.
    BuildTiles(column);
    BuildLastRuns(column);
    BuildTabs(column);
    BuildSections(column);
    BuildEmpty(column);

    // Added to the canvas, not to the column, and after the scroll view, so it does not scroll
    // with the page and comes later among the canvas's children.
    BuildDetail(canvas);
}

}  // namespace hellhand
