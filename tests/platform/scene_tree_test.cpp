/*
 * Builds a small tree of canvases and nodes in a headless engine and checks lookup, order,
 * visibility, moving, destruction and layout on it. The fixture loads the same tree before each
 * test, so a test may change it freely. Nodes are reached by raw pointers within a frame and by
 * handles across a frame end or a scene change, where a pointer may outlive its node.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "harness/ExpectError.h"
#include "platform/scene/Canvas.h"
#include "platform/widgets/Text.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// MainCanvas
//   Panel            (inactive)
//     Scroll View / Viewport / EnemiesPanel
//     BetBtn
//   BetBtn           (a second node with the same name, later in order)
//   HUD
void BuildTree(Scene& s) {
    Node& c = s.AddCanvas("MainCanvas");
    Node& panel = c.AddChild("Panel");
    // Only Panel's own flag is cleared. The nodes added below it stay active themselves, and the
    // visibility test depends on that difference.
    panel.SetActive(false);
    panel.AddChild("Scroll View").AddChild("Viewport").AddChild("EnemiesPanel");
    panel.AddChild("BetBtn");
    c.AddChild("BetBtn");
    c.AddChild("HUD");
    s.AddCanvas("GUICanvas", 1);
}

class SceneTree : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so the bodies can use the loaded
    // scene without checking it again.
    void SetUp() override { ASSERT_TRUE(LoadBuilt(run, "T_Tree", BuildTree)); }
    // The scene is looked up on each call, so after another load this returns the new scene
    // instead of a stale reference.
    Scene& scene() { return *Engine::Get().ActiveScene(); }
    HeadlessRunner run;
};

TEST_F(SceneTree, FindsByNameAndPath) {
    struct Case {
        const char* query;
        const char* parentName;  // expected parent of the found node; nullptr: not found
    };
    const Case cases[] = {
        {"EnemiesPanel", "Viewport"},         // a name anywhere, inactive branch included
        {"BetBtn", "Panel"},                  // the first in depth-first order wins
        {"MainCanvas/BetBtn", "MainCanvas"},  // a path from the root
        {"MainCanvas/Panel/BetBtn", "Panel"},
        {"Scroll View/Viewport/EnemiesPanel", "Viewport"},  // a path below a node found by name
        {"Panel/Scroll View/Viewport", "Scroll View"},
        {"MainCanvas/Missing", nullptr},
        {"Viewport/EnemiesPanel/Deeper", nullptr},
        {"NoSuchNode", nullptr},
    };
    for (const auto& c : cases) {
        Node* n = scene().Find(c.query);
        if (!c.parentName) {
            EXPECT_EQ(n, nullptr) << c.query;
            continue;
        }
        ASSERT_NE(n, nullptr) << c.query;
        // The parent is dereferenced next, so a found node without one must stop the test here.
        ASSERT_NE(n->Parent(), nullptr) << c.query;
        EXPECT_EQ(n->Parent()->Name(), c.parentName) << c.query;
    }
    Node* panel = scene().Find("Panel");
    // These are pointer comparisons: both searches must reach the very same node, not just one of
    // equal name.
    EXPECT_EQ(panel->Find("Scroll View/Viewport/EnemiesPanel"), scene().Find("EnemiesPanel"));
    EXPECT_EQ(panel->Find(""), panel);
    // Viewport is a grandchild of Panel. The scene's search would find it by name at any depth,
    // but a node's search starts at its direct children.
    EXPECT_EQ(panel->Find("Viewport"), nullptr) << "a path below a node names direct children";
}

TEST_F(SceneTree, ChildrenAndSiblingOrder) {
    Node* c = scene().FindCanvas("MainCanvas");
    // Panel, BetBtn and HUD count; the nodes below Panel do not.
    ASSERT_EQ(c->ChildCount(), 3);
    EXPECT_EQ(c->Child(0)->Name(), "Panel");
    EXPECT_EQ(c->Child(3), nullptr);
    EXPECT_EQ(c->Child(-1), nullptr);
    Node* hud = c->FindChild("HUD");
    EXPECT_EQ(hud->SiblingIndex(), 2);
    // The card-dealing rule: third from the top is child count - 3.
    c->AddChild("A");
    c->AddChild("B");
    Node& card = c->AddChild("Card");
    // Six children give index 6 - 3 = 3, so the order becomes Panel, BetBtn, HUD, Card, A, B.
    card.SetSiblingIndex(c->ChildCount() - 3);
    EXPECT_EQ(c->Child(3), &card);
    EXPECT_EQ(c->Child(4)->Name(), "A");
    card.SetSiblingIndex(99);  // clamped
    EXPECT_EQ(card.SiblingIndex(), c->ChildCount() - 1);
    card.SetSiblingIndex(-5);
    EXPECT_EQ(card.SiblingIndex(), 0);
}

TEST_F(SceneTree, VisibilityFollowsAncestors) {
    Node* ep = scene().Find("EnemiesPanel");
    EXPECT_TRUE(ep->Active());
    EXPECT_FALSE(ep->ActiveInHierarchy());
    // Switching on this one ancestor is enough, because the nodes between it and EnemiesPanel were
    // never switched off.
    scene().Find("Panel")->SetActive(true);
    EXPECT_TRUE(ep->ActiveInHierarchy());
}

TEST_F(SceneTree, SetParentRefusesCycles) {
    Node* panel = scene().Find("Panel");
    Node* viewport = scene().Find("Viewport");
    viewport->SetParent(*scene().FindCanvas("GUICanvas"));
    EXPECT_EQ(viewport->Parent()->Name(), "GUICanvas");
    EXPECT_EQ(panel->Find("Scroll View")->ChildCount(), 0);
    Node* sv = scene().Find("Scroll View");
    // The count of 2 covers the two refused moves below, each of which must leave the node under
    // its old parent.
    hellhand::test::ExpectError planted("cannot move below itself", 2);
    sv->SetParent(*sv);  // onto itself
    EXPECT_EQ(sv->Parent(), panel);
    panel->SetParent(*sv);  // below its own descendant
    EXPECT_EQ(panel->Parent()->Name(), "MainCanvas");
}

TEST_F(SceneTree, DestroyHidesAtOnceAndFreesAtFrameEnd) {
    Node* hud = scene().Find("HUD");
    Node& label = hud->AddChild("Label");
    // Handles are taken while the nodes exist. After the frame below, hud and label must not be
    // dereferenced, and only the handles can tell that the nodes are gone.
    NodeHandle hudHandle = hud->Handle();
    NodeHandle labelHandle = label.Handle();
    int before = scene().FindCanvas("MainCanvas")->ChildCount();

    Destroy(hud);
    EXPECT_FALSE(hud->ActiveInHierarchy()) << "hidden at once";
    EXPECT_FALSE(label.ActiveInHierarchy());
    EXPECT_EQ(scene().Find("HUD"), nullptr) << "find skips destroyed nodes";
    EXPECT_TRUE(hudHandle) << "still there until the end of the frame";
    EXPECT_EQ(scene().FindCanvas("MainCanvas")->ChildCount(), before);

    run.Frame();
    EXPECT_FALSE(hudHandle);
    EXPECT_FALSE(labelHandle) << "children go with it";
    EXPECT_EQ(hudHandle.Get(), nullptr);
    EXPECT_EQ(scene().FindCanvas("MainCanvas")->ChildCount(), before - 1);
    Destroy(nullptr);  // harmless
}

TEST_F(SceneTree, HandlesEmptyAfterSceneChange) {
    NodeHandle h = scene().Find("HUD")->Handle();
    ASSERT_TRUE(LoadBuilt(run, "T_Other", [](Scene& s) { s.AddCanvas("MainCanvas"); }));
    EXPECT_FALSE(h);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "T_Other");
}

TEST_F(SceneTree, RectangleFromAnchors) {
    Node* c = scene().FindCanvas("MainCanvas");
    Node& bar = c->AddChild("Bar");
    bar.SetAnchor(Anchor::StretchTop).SetPosition(0, -20).SetSize(-100, 80);
    EXPECT_FLOAT_EQ(bar.Width(), kCanvasWidth - 100);
    EXPECT_FLOAT_EQ(bar.Height(), 80);
    // The width of canvas - 100 leaves 50 on each side. y is the lower edge and grows upward: 20
    // down from the top, then 80 of height.
    Rect r = bar.LocalRect();
    EXPECT_FLOAT_EQ(r.x, 50);
    EXPECT_FLOAT_EQ(r.y, kCanvasHeight - 20 - 80);
    bar.SetHeight(120);  // anchors kept
    EXPECT_FLOAT_EQ(bar.Height(), 120);
    EXPECT_EQ(bar.rect.anchorMin, (Vec2{0, 1}));
    Node& inner = bar.AddChild("Inner");
    // Margins of 10 turn the bar's canvas - 100 by 120 into canvas - 120 by 100. Inner then runs
    // from 130 to 30 below the canvas top, so the point at 70 is inside and the one at 15 is
    // outside.
    inner.Stretch(10, 10, 10, 10);
    run.Frame();
    Rect wb = inner.WorldBounds();
    EXPECT_FLOAT_EQ(wb.w, kCanvasWidth - 120);
    EXPECT_FLOAT_EQ(wb.h, 100);
    EXPECT_TRUE(inner.ContainsCanvasPoint({540, kCanvasHeight - 70}));
    EXPECT_FALSE(inner.ContainsCanvasPoint({540, kCanvasHeight - 15}));
}

}  // namespace
