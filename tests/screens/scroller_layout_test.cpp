/*
 * Checks how lists get their size from their children, by two routes: UIUpdater's routines, which
 * resize a list once after a delay, and a LayoutGroup with fitContent set, which does so as frames
 * run. The fixture loads a scene with one canvas, and the tests build lists under it and let time
 * pass before reading sizes. Both routes are held to the same sum: paddings, children and the
 * spacings between them. The last test feeds zero and negative sizes to the layout.
 */
#include <gtest/gtest.h>

#include "harness/ExpectError.h"
#include "platform/EngineTestUtil.h"
#include "platform/widgets/LayoutGroup.h"
#include "screens/common/UIUpdater.h"

using namespace hellhand::platform;
using hellhand::UIUpdater;
using hellhand::platform::testing::LoadBuilt;

namespace {

class Fitting : public ::testing::Test {
  protected:
    // A list with the given child sizes, spacing 10, paddings 5 and 5 on the main axis.
    Node& MakeList(LayoutGroup::Kind kind, std::initializer_list<float> sizes) {
        // Dereferenced unchecked, so the scene from SetUp must be active by now.
        Node& c = *Engine::Get().ActiveScene()->FindCanvas("MainCanvas");
        Node& list = c.AddChild("List");
        // No expected fit comes to 777, so a list still at that height has not been resized yet.
        list.SetAnchor(Anchor::StretchTop).SetSize(0, 777);
        auto& lg = list.AddComponent<LayoutGroup>(kind);
        lg.spacing = 10;
        lg.padding = {5, 5, 5, 5};
        for (float s : sizes) {
            Node& ch = list.AddChild("Row");
            kind == LayoutGroup::Kind::Vertical ? ch.SetSize(300, s) : ch.SetSize(s, 300);
        }
        return list;
    }
    void SetUp() override {
        ASSERT_TRUE(LoadBuilt(run, "T_Fit", [](Scene& s) { s.AddCanvas("MainCanvas"); }));
    }
    HeadlessRunner run;
};

TEST_F(Fitting, HeightIsPaddingPlusChildrenPlusSpacings) {
    Node& list = MakeList(LayoutGroup::Kind::Vertical, {100, 100, 50});
    TaskHandle t = UIUpdater::AutoSetScrollerHeight(&list);
    // The two waits straddle the half second: 0.45 is short of it, 0.55 in total is past it.
    run.Wait(0.45f);
    EXPECT_FALSE(t.Done()) << "waits half a second first";
    EXPECT_FLOAT_EQ(list.Height(), 777);
    run.Wait(0.1f);
    EXPECT_TRUE(t.Finished());
    // 5 + 100 + 10 + 100 + 10 + 50 + 5 = 280.
    EXPECT_FLOAT_EQ(list.Height(), 280);
    EXPECT_EQ(list.rect.anchorMin, (Vec2{0, 1})) << "anchors kept";
    EXPECT_EQ(list.rect.anchorMax, (Vec2{1, 1}));
}

TEST_F(Fitting, EmptyListGetsPaddingsMinusOneSpacing) {
    Node& list = MakeList(LayoutGroup::Kind::Vertical, {});
    UIUpdater::AutoSetScrollerHeight(&list);
    run.Wait(0.55f);
    EXPECT_FLOAT_EQ(list.Height(), 0);  // 5 + 5 - 10
}

TEST_F(Fitting, WidthUsesTheHorizontalLayout) {
    Node& list = MakeList(LayoutGroup::Kind::Horizontal, {100, 100, 50});
    // MakeList stretches the list across its parent's width; anchored this way, the width is the
    // list's own to set.
    list.SetAnchor(Anchor::StretchLeft);
    UIUpdater::AutoSetScrollerWidth(&list);
    run.Wait(0.55f);
    EXPECT_FLOAT_EQ(list.Width(), 280);
}

TEST_F(Fitting, DestroyedListEndsTheRoutine) {
    Node& list = MakeList(LayoutGroup::Kind::Vertical, {100});
    TaskHandle t = UIUpdater::AutoSetScrollerHeight(&list);
    // Planted before the wait, since the routine logs only when it wakes and finds the list gone.
    hellhand::test::ExpectError planted("UIUpdater: no list to fit");
    Destroy(&list);
    run.Wait(0.6f);
    EXPECT_TRUE(t.Done());
    // Done without Finished: the routine ended early rather than running to its end.
    EXPECT_FALSE(t.Finished());
    EXPECT_FALSE(UIUpdater::AutoSetScrollerHeight(nullptr).Valid());
}

TEST_F(Fitting, LayoutGroupPlacesChildrenTopToBottom) {
    Node& list = MakeList(LayoutGroup::Kind::Vertical, {100, 100, 50});
    auto* lg = list.GetComponent<LayoutGroup>();
    lg->childAlignment = 0;
    lg->fitContent = true;
    list.Child(1)->SetActive(false);  // hidden children take no space
    run.Frame();
    EXPECT_FLOAT_EQ(list.Height(), 5 + 100 + 10 + 50 + 5);
    Rect first = list.Child(0)->LocalRect(), third = list.Child(2)->LocalRect();
    EXPECT_FLOAT_EQ(first.x, 5);
    // Local y grows upwards. The list is 170 high, so the first row spans 65 to 165 and the third
    // 5 to 55, one spacing below it.
    EXPECT_FLOAT_EQ(first.y + first.h, list.Height() - 5);
    EXPECT_FLOAT_EQ(third.y + third.h, first.y - 10);
    EXPECT_FLOAT_EQ(third.y, 5);
}

TEST_F(Fitting, GridFillsRowsByColumns) {
    Node& c = *Engine::Get().ActiveScene()->FindCanvas("MainCanvas");
    Node& grid = c.AddChild("Grid");
    grid.SetAnchor(Anchor::TopLeft).SetSize(1000, 10);
    auto& lg = grid.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
    lg.cellSize = {200, 100};
    lg.gridSpacing = {20, 10};
    // The width of 1000 would hold four cells (4 * 200 + 3 * 20 = 860), so the column count
    // decides: seven cells make three rows.
    lg.columns = 3;
    lg.childAlignment = 0;
    lg.fitContent = true;
    for (int i = 0; i < 7; ++i) grid.AddChild("Cell");
    run.Frame();
    EXPECT_FLOAT_EQ(grid.Height(), 3 * 100 + 2 * 10);
    Rect r4 = grid.Child(4)->LocalRect();  // row 1, column 1
    EXPECT_FLOAT_EQ(r4.x, 220);
    // 320 high, less one row step of 110 and the cell's own 100, leaves its bottom edge at 110.
    EXPECT_FLOAT_EQ(r4.y, grid.Height() - 110 - 100);
    EXPECT_FLOAT_EQ(r4.w, 200);
}

}  // namespace

namespace {

TEST(LayoutEdgeCases, DegenerateGridsAndNegativeSizesDoNotBreak) {
    HeadlessRunner run;
    ASSERT_TRUE(LoadBuilt(run, "T_Degenerate", [](Scene& s) {
        Node& g = s.AddCanvas("MainCanvas").AddChild("Grid");
        g.SetSize(0, 0);
        auto& lg = g.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
        lg.cellSize = {0, 0};
        lg.gridSpacing = {0, 0};
        lg.fitContent = true;
        for (int i = 0; i < 3; ++i) g.AddChild("Cell");
        Node& v = s.FindCanvas("MainCanvas")->AddChild("List");
        // Nothing is expected of this list's size; it only has to get through the frames.
        v.SetSize(-50, -50);
        v.AddComponent<LayoutGroup>().spacing = -10;
        v.AddChild("Row").SetSize(-5, -5);
    }));
    run.Frames(2);
    Node* g = run.Find("Grid");
    EXPECT_FLOAT_EQ(g->Height(), 0);  // three rows of nothing
    EXPECT_FLOAT_EQ(g->Child(2)->LocalRect().x, 0) << "one column";
}

}  // namespace
