// A screen laid out for both orientations: the canvas follows the window, the
// screen's arrangement moves its nodes for landscape and gives them back in
// portrait, and the driver sees where everything stands in window pixels.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "harness/ExpectError.h"
#include "platform/animation/Animator.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/scene/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

std::vector<std::string> gArranged;

// What a controller made itself and places again when the screen turns.
class Placer : public Component {
  public:
    void OnArrange(Orientation o) override {
        gArranged.push_back(o == Orientation::Landscape ? "landscape" : "portrait");
        GetNode().SetSize(o == Orientation::Landscape ? 300.f : 200.f, 50);
    }
};

// A panel at the top in portrait, on the right in landscape; a counter that
// keeps its text across the turns.
void BuildTurning(Scene& scene) {
    Node& canvas = scene.AddCanvas("MainCanvas");
    Node& panel = canvas.AddChild("Panel");
    panel.SetAnchor(Anchor::Top).SetPosition(0, -100).SetSize(800, 200);
    ui::Label(canvas, "Count", "3 strikes", 30);
    canvas.AddChild("Made").AddComponent<Placer>();
    scene.OnArrange([](Scene& s, Orientation o) {
        if (o != Orientation::Landscape) return;
        s.Rearrange("Panel")->SetAnchor(Anchor::Right).SetPosition(-50, 0).SetSize(400, 900);
    });
}

TEST(Orientation, TheCanvasFollowsTheWindowOnlyForScreensWithALandscapeLayout) {
    HeadlessRunner run;
    run.SetScreenSize(1920, 1080);
    ASSERT_TRUE(LoadBuilt(run, "T_Turning", BuildTurning));
    Scene* s = Engine::Get().ActiveScene();
    EXPECT_EQ(s->CurrentOrientation(), Orientation::Landscape);
    EXPECT_EQ(Engine::Get().CanvasSize().x, 1920);
    EXPECT_EQ(s->FindCanvas("MainCanvas")->Width(), 1920);

    // A screen without an arrangement stays a portrait canvas in the wide window.
    ASSERT_TRUE(LoadBuilt(run, "T_PortraitOnly", [](Scene& scene) { scene.AddCanvas("C"); }));
    EXPECT_EQ(Engine::Get().ActiveScene()->CurrentOrientation(), Orientation::Portrait);
    EXPECT_EQ(Engine::Get().CanvasSize().x, 1080);
    EXPECT_EQ(Engine::Get().CanvasSize().y, 1920);
}

TEST(Orientation, TurningBackGivesEveryMovedNodeItsPortraitRectangle) {
    HeadlessRunner run;
    gArranged.clear();
    ASSERT_TRUE(LoadBuilt(run, "T_Turning", BuildTurning));
    Node* panel = run.Find("Panel");
    const RectTransform portrait = panel->rect;
    ui::SetText(run.Find("Count"), "7 strikes");  // the screen's state, not its layout

    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        run.SetScreenSize(1920, 1080);
        run.Frames(1);
        EXPECT_EQ(Engine::Get().ActiveScene()->CurrentOrientation(), Orientation::Landscape);
        EXPECT_FLOAT_EQ(panel->Width(), 400);
        EXPECT_FLOAT_EQ(panel->WorldBounds().x, 1920 - 50 - 400);
        EXPECT_FLOAT_EQ(run.Find("Made")->Width(), 300);

        run.SetScreenSize(1080, 1920);
        run.Frames(1);
        EXPECT_EQ(panel->rect.anchorMin.y, portrait.anchorMin.y);
        EXPECT_EQ(panel->rect.anchoredPosition.y, portrait.anchoredPosition.y);
        EXPECT_EQ(panel->rect.sizeDelta.x, portrait.sizeDelta.x);
        EXPECT_EQ(panel->rect.sizeDelta.y, portrait.sizeDelta.y);
        EXPECT_FLOAT_EQ(run.Find("Made")->Width(), 200);
    }
    EXPECT_EQ(run.TextOf("Count"), "7 strikes");
    // Built portrait (nothing to arrange), then each turn once: no re-run on a
    // frame that did not turn.
    EXPECT_EQ(gArranged,
              (std::vector<std::string>{"landscape", "portrait", "landscape", "portrait"}));
    // A window of the same orientation, another size: nothing is arranged again.
    run.SetScreenSize(540, 960);
    run.Frames(2);
    EXPECT_EQ(gArranged.size(), 4u);
}

TEST(Orientation, ANodeTheArrangementCannotFindIsAnErrorLine) {
    HeadlessRunner run;
    run.SetScreenSize(1280, 720);
    hellhand::test::ExpectError missing("no node 'NoSuchPanel' to arrange");
    ASSERT_TRUE(LoadBuilt(run, "T_Missing", [](Scene& scene) {
        scene.AddCanvas("C");
        scene.OnArrange([](Scene& s, Orientation o) {
            if (o == Orientation::Landscape) {
                EXPECT_EQ(s.Rearrange("NoSuchPanel"), nullptr);
            }
        });
    }));
}

TEST(Orientation, TheCanvasIsPlacedAsLargeAsFitsAndCentred) {
    struct Case {
        Vec2 canvas;
        int w, h;
        float scale, ox, oy;
    };
    const Case cases[] = {
        {{1080, 1920}, 540, 960, 0.5f, 0, 0},             // a phone
        {{1080, 1920}, 1920, 1080, 0.5625f, 656.25f, 0},  // a portrait screen in a wide window
        {{1920, 1080}, 1280, 720, 2.0f / 3.0f, 0, 0},     // 16:9
        {{1920, 1080}, 1920, 1200, 1, 0, 60},             // 16:10: bars above and below
        {{1920, 1080}, 2560, 1440, 4.0f / 3.0f, 0, 0},
    };
    for (const Case& c : cases) {
        const CanvasPlacement p = PlaceCanvas(c.canvas, c.w, c.h);
        EXPECT_FLOAT_EQ(p.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p.ox, c.ox) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(p.oy, c.oy) << c.w << "x" << c.h;
        // A canvas point and its window pixel map onto each other.
        const Vec2 back = p.ToCanvas(p.ToWindow({100, 200}, c.canvas.y), c.canvas.y);
        EXPECT_NEAR(back.x, 100, 1e-3);
        EXPECT_NEAR(back.y, 200, 1e-3);
    }
}

// The shop and the dialogs keep their portrait canvas over a landscape screen,
// as tall as the window, the rest shaded while they show.
TEST(Orientation, APortraitFrameStaysPortraitAndShadesTheScreenWhileItShows) {
    HeadlessRunner run;
    run.SetScreenSize(1920, 1080);
    ASSERT_TRUE(LoadBuilt(run, "T_Frame", [](Scene& scene) {
        BuildTurning(scene);
        Node& over = ui::PortraitFrame(scene.AddCanvas("Over", 10));
        over.AddChild("Shop").Stretch().SetActive(false);
    }));
    Node* shade = run.Find("Over/PortraitShade");
    ASSERT_NE(shade, nullptr);
    EXPECT_FALSE(shade->ActiveInHierarchy());
    run.Find("Over/Shop")->SetActive(true);
    run.Frames(1);
    EXPECT_TRUE(shade->ActiveInHierarchy());
    const Rect shop = run.Find("Over/Shop")->WorldBounds();
    EXPECT_NEAR(shop.h, 1080, 0.5);  // as tall as the landscape canvas
    EXPECT_NEAR(shop.w, 1080 * 0.5625, 0.5);
    EXPECT_NEAR(shop.x, (1920 - shop.w) / 2, 0.5);
    const Rect s = shade->WorldBounds();
    EXPECT_NEAR(s.w, 1920, 0.5);
    EXPECT_NEAR(s.h, 1080, 0.5);

    run.SetScreenSize(1080, 1920);
    run.Frames(2);
    // In portrait the frame holds just what the screen put on it.
    EXPECT_EQ(run.Find("Over/PortraitShade"), nullptr);
    EXPECT_EQ(run.Find("Over")->ChildCount(), 1);
    EXPECT_NEAR(run.Find("Over/Shop")->WorldBounds().h, 1920, 0.5);
}

// A card dealt in portrait goes on to its landscape slot when the window turns
// mid-flight: the same state at the same time, the new definition's tracks.
TEST(Orientation, AnAnimatorTakesAnotherDefinitionWhereItStands) {
    auto deal = [](float toY) {
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Go");
        c->AddState("Idle", 1, true);
        c->AddState("Deal", 1)
            .AddTrack("", TrackProperty::Position)
            .Key(0, Vec2{0, 0})
            .Key(1, Vec2{0, toY});
        c->AddTransition("Idle", "Deal").When("Go", true);
        return c;
    };
    HeadlessRunner run(0.25f);
    Animator* anim = nullptr;
    ASSERT_TRUE(LoadBuilt(run, "T_Deal", [&](Scene& scene) {
        Node& card = scene.AddCanvas("C").AddChild("Card");
        anim = &card.AddComponent<Animator>(deal(-400));
    }));
    anim->SetBool("Go", true);
    run.Frames(3);
    ASSERT_TRUE(anim->CurrentStateInfo().IsName("Deal"));
    const float t = anim->CurrentStateInfo().normalizedTime;
    ASSERT_GT(t, 0.1f);
    ASSERT_LT(t, 0.9f);
    anim->SetController(deal(20));
    EXPECT_TRUE(anim->CurrentStateInfo().IsName("Deal"));
    EXPECT_FLOAT_EQ(anim->CurrentStateInfo().normalizedTime, t);
    EXPECT_TRUE(anim->GetBool("Go"));  // parameters keep their values by name
    EXPECT_NEAR(run.Find("Card")->rect.anchoredPosition.y, 20 * t, 1e-3);
    run.Frames(8);
    EXPECT_NEAR(run.Find("Card")->rect.anchoredPosition.y, 20, 1e-3);
}

// The driver: `resize` turns the screen, `expect-rect`, `expect-inside` and
// `expect-beside` check where nodes stand, `dump` gives every rectangle in window pixels.
TEST(Orientation, TheDriverResizesAndChecksRectangles) {
    Engine::Get().RegisterScene("T_Turning", BuildTurning);
    const std::string dump = ::testing::TempDir() + "orientation_dump.json";
    ScriptRunner s;
    s.screenWidth = 540;
    s.screenHeight = 960;
    ASSERT_TRUE(
        s.RunText("scene T_Turning\n"
                  // portrait at half size: 800 x 200, 100 below the top, centred
                  "expect-rect Panel 70 50 400 100\n"
                  "expect-inside Panel window\n"
                  "resize 1280x720\n"
                  // landscape at 2/3: 400 x 900 standing 50 in from the right
                  "expect-rect Panel 980 60 267 600\n"
                  "resize 1920x1080\n"
                  "expect-rect Panel 1470 90 400 900\n"
                  "expect-inside Count window\n"
                  "expect-beside Panel right Count\n"
                  "dump " +
                  dump + "\n"))
        << s.Error();
    std::ifstream in(dump);
    const auto j = nlohmann::json::parse(in);
    EXPECT_EQ(j["window"], nlohmann::json::array({1920, 1080}));
    EXPECT_EQ(j["canvas"], nlohmann::json::array({1920, 1080}));
    const auto& canvas = j["nodes"][0];
    EXPECT_EQ(canvas["rect"], nlohmann::json::array({0, 0, 1920, 1080}));
    EXPECT_EQ(canvas["children"][0]["name"], "Panel");
    EXPECT_EQ(canvas["children"][0]["rect"], nlohmann::json::array({1470, 90, 400, 900}));

    struct Case {
        const char* script;
        const char* mentions;
    };
    const Case cases[] = {
        {"scene T_Turning\nresize wide", "not a window size"},
        {"scene T_Turning\nresize 0x720", "not a window size"},
        {"scene T_Turning\nresize 1280x720px", "not a window size"},
        {"scene T_Turning\nexpect-rect Panel 0 0 400", "needs 5 argument"},
        {"scene T_Turning\nexpect-rect Panel 0 0 400 1OO", "not a number of pixels"},
        {"scene T_Turning\nexpect-rect Panel 0 0 400 100", "stands at [70, 50, 400, 100]"},
        {"scene T_Turning\nresize 1920x1080\nexpect-inside Panel Count", "outside"},
        {"scene T_Turning\nexpect-inside Panel NoSuchNode", "no node named 'NoSuchNode'"},
        {"scene T_Turning\nresize 1920x1080\nexpect-beside Panel left Count",
         "is not left 'Count'"},
        {"scene T_Turning\nexpect-beside Panel below Count", "is not below 'Count'"},
        {"scene T_Turning\nexpect-beside Panel beyond Count", "left, right, above or below"},
        {"scene T_Turning\nexpect-enabled Count", "not a button or control"},
    };
    for (const Case& c : cases) {
        ScriptRunner f;
        f.screenWidth = 540;
        f.screenHeight = 960;
        EXPECT_FALSE(f.RunText(c.script)) << c.script;
        EXPECT_NE(f.Error().find(c.mentions), std::string::npos) << c.script << "\n" << f.Error();
    }
}

}  // namespace
