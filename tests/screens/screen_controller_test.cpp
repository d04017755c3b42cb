// The scaffold every screen's controller stands on: its lookup (names, slash
// paths, components, the error line of a node the layout lacks), the nodes it
// keeps across frames, and the helpers that put values on nodes, missing
// nodes included.
#include <gtest/gtest.h>

#include <string>

#include "harness/ExpectError.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/ScreenController.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {

// A controller of a made-up screen that lends out its lookup.
class Probe : public ScreenController {
  public:
    explicit Probe(ScreenKind kind = ScreenKind::Screen, FindScope scope = FindScope::Below)
        : ScreenController("ProbeMenu", kind, scope) {}
    using ScreenController::Find;
    using ScreenController::FindIn;
    using ScreenController::Keep;
};

// Two canvases: the screen's own (a panel with a titled row and a button)
// and another one beside it with a label the screen does not own.
class ScreenControllerTest : public ::testing::Test {
  protected:
    ScreenControllerTest() : scene("ProbeMenu") {
        Node& canvas = scene.AddCanvas("MainCanvas");
        screen = &canvas.AddChild("Screen");
        Node& panel = screen->AddChild("Panel");
        Node& row = panel.AddChild("Row");
        ui::Label(row, "TitleTxt", "old", 30, TextAlign::Left, ui::color::kBone);
        ui::MakeButton(panel, "OkBtn", "OK", ui::ButtonStyle::Primary);
        Node& other = scene.AddCanvas("OtherCanvas");
        ui::Label(other, "ElsewhereTxt", "", 30, TextAlign::Left, ui::color::kBone);
    }
    Probe& Controller(ScreenKind kind = ScreenKind::Screen, FindScope scope = FindScope::Below) {
        return screen->AddComponent<Probe>(kind, scope);
    }
    Scene scene;
    Node* screen = nullptr;
};

TEST_F(ScreenControllerTest, FindsByNameOrPathAndSaysWhatTheLayoutLacks) {
    struct Case {
        const char* name;
        const char* found;  // the found node's name, or none
        const char* error;  // the error line it logs, or none
    };
    const Case cases[] = {
        {"TitleTxt", "TitleTxt", nullptr},
        {"Panel/Row/TitleTxt", "TitleTxt", nullptr},
        {"Panel/OkBtn", "OkBtn", nullptr},
        // A path starts at the screen's children: a name deeper down is no start.
        {"Row/TitleTxt", nullptr, "ProbeMenu: the screen has no \"Row/TitleTxt\""},
        {"Panel/Nowhere", nullptr, "ProbeMenu: the screen has no \"Panel/Nowhere\""},
        {"MissingTxt", nullptr, "ProbeMenu: the screen has no \"MissingTxt\""},
        // Another canvas is not the screen's.
        {"ElsewhereTxt", nullptr, "ProbeMenu: the screen has no \"ElsewhereTxt\""},
    };
    Probe& probe = Controller();
    for (const Case& c : cases) {
        test::ExpectError planted(c.error);
        Node* n = probe.Find(c.name);
        if (c.found) {
            ASSERT_NE(n, nullptr) << c.name;
            EXPECT_EQ(n->Name(), c.found) << c.name;
        } else {
            EXPECT_EQ(n, nullptr) << c.name;
        }
    }
}

TEST_F(ScreenControllerTest, FindsComponentsAndAnOverlayOrAWholeSceneSaysSo) {
    Probe& probe = Controller();
    EXPECT_NE(probe.Find<Button>("OkBtn"), nullptr);
    EXPECT_NE(probe.Find<Text>("TitleTxt"), nullptr);
    EXPECT_EQ(probe.Find<Button>("TitleTxt"), nullptr);  // there, but no button: nothing said

    Probe& overlay = Controller(ScreenKind::Overlay);
    {
        test::ExpectError planted("ProbeMenu: the overlay has no \"MissingTxt\"");
        EXPECT_EQ(overlay.Find("MissingTxt"), nullptr);
    }
    Probe& wide = Controller(ScreenKind::Screen, FindScope::Scene);
    EXPECT_NE(wide.Find("ElsewhereTxt"), nullptr);
}

TEST_F(ScreenControllerTest, FindInLooksBelowItsRootOnly) {
    Probe& probe = Controller();
    Node* row = probe.Find("Row");
    ASSERT_NE(row, nullptr);
    EXPECT_NE(probe.FindIn(row, "TitleTxt"), nullptr);
    EXPECT_NE(probe.FindIn<Text>(probe.Find("Panel"), "Row/TitleTxt"), nullptr);
    {
        test::ExpectError planted("ProbeMenu: \"Row\" has no \"OkBtn\"");
        EXPECT_EQ(probe.FindIn(row, "OkBtn"), nullptr);  // a sibling of the row, not below it
    }
    EXPECT_EQ(probe.FindIn(nullptr, "TitleTxt"), nullptr);  // no root: nothing, nothing said
}

TEST_F(ScreenControllerTest, AKeptNodeReadsEmptyOnceGoneAndTheHelpersThenDoNothing) {
    Probe& probe = Controller();
    NodeHandle title = probe.Keep("TitleTxt");
    ASSERT_TRUE(title);
    SetText(title, "new");
    EXPECT_EQ(probe.Find<Text>("TitleTxt")->GetText(), "new");
    SetActive(title, false);
    EXPECT_FALSE(title->Active());

    Destroy(probe.Find("Row"));
    scene.Root().SweepDestroyed();
    EXPECT_FALSE(title);
    SetText(title, "after");  // nothing to write on, and no fault
    SetActive(title, true);
    SetInteractable(title, true);
    {
        test::ExpectError planted("ProbeMenu: the screen has no \"Nothing\"");
        EXPECT_FALSE(probe.Keep("Nothing"));
    }
}

TEST_F(ScreenControllerTest, SetEnabledTakesPressesAndDimsTheCaptionWithThem) {
    Probe& probe = Controller();
    Node* ok = probe.Find("OkBtn");
    ASSERT_NE(ok, nullptr);
    Node* caption = ok->FindChild("Text");
    ASSERT_NE(caption, nullptr);
    for (bool on : {false, true, false}) {
        SetEnabled(ok, on);
        EXPECT_EQ(ok->GetComponent<Button>()->interactable, on);
        EXPECT_FLOAT_EQ(caption->alpha, on ? 1.0f : 0.45f);
    }
    // A node without a button keeps its look; no node is no fault.
    Node* title = probe.Find("TitleTxt");
    title->alpha = 0.8f;
    SetEnabled(title, false);
    EXPECT_FLOAT_EQ(title->alpha, 0.8f);
    SetEnabled(nullptr, true);
}

}  // namespace
