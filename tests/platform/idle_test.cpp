/*
 * Runs small built scenes frame by frame and checks what the engine reports about them. The first
 * test takes one animated button from a still loop through a one-shot to a moving loop, asking the
 * engine about motion and an offscreen renderer about changed output. The second posts bare
 * pointer moves and reads the button's hover flag. Triggers and posted moves show their effect
 * only after a frame has run, so the checks follow one.
 */
#include <gtest/gtest.h>

#include "EngineTestUtil.h"
#include "platform/animation/Animator.h"
#include "platform/headless/Screenshot.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// What the window loop asks before it sleeps: is anything moving, and has
// anything drawn changed.
TEST(Idle, StillScreenIsNotBusyAndDrawsNothingNew) {
    HeadlessRunner run;
    ASSERT_TRUE(LoadBuilt(run, "T_Idle", [](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        ui::Backdrop(c);
        ui::MakeButton(c, "OkBtn", "Ok");
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddTrigger("Pop");
        ctl->AddState("Rest", 1, true);  // a loop without tracks moves nothing
        ctl->AddState("Pop", 0.2f).ScaleTo("", {1, 1}, {1.2f, 1.2f});
        ctl->AddState("Breathe", 1, true).Fade("", 1, 0.8f);
        ctl->AddTransition("Rest", "Pop").OnTrigger("Pop");
        ctl->AddTransition("Pop", "Breathe").AfterExitTime(1);
        c.FindChild("OkBtn")->AddComponent<Animator>(ctl);
    }));
    OffscreenRenderer r(540, 960);
    // This first picture is the baseline: the still screen's next render is compared with it.
    ASSERT_TRUE(r.RenderFrame());
    run.Frames(3);
    EXPECT_FALSE(Engine::Get().Busy());
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_FALSE(r.Changed());

    run.Find("OkBtn")->GetComponent<Animator>()->SetTrigger("Pop");
    run.Frame();
    EXPECT_TRUE(Engine::Get().Busy());
    EXPECT_FALSE(Engine::Get().OnlyLooping()) << "a one-shot animation runs at full rate";
    run.Frame();  // the state starts at its first key; a frame later it has moved
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_TRUE(r.Changed());
    // 0.3 s outlasts the 0.2 s Pop. Exit time 1 means one full length of the state, so Breathe,
    // which loops, is playing by now.
    run.Wait(0.3f);
    EXPECT_TRUE(Engine::Get().Busy());
    EXPECT_TRUE(Engine::Get().OnlyLooping()) << "only an idle loop: half rate";

    // A held press keeps the loop at full rate.
    ASSERT_TRUE(run.Down(*run.Find("OkBtn")));
    EXPECT_FALSE(Engine::Get().OnlyLooping());
    ASSERT_TRUE(run.Up(*run.Find("OkBtn")));
}

TEST(Idle, MouseHoverLightsTheButtonUnderIt) {
    HeadlessRunner run;
    ASSERT_TRUE(LoadBuilt(run, "T_Hover", [](Scene& s) {
        ui::MakeButton(s.AddCanvas("MainCanvas"), "OkBtn", "Ok").SetAnchor(Anchor::Center);
    }));
    auto* b = run.Find("OkBtn")->GetComponent<Button>();
    InputEvent move;
    move.type = InputEvent::Type::PointerMove;
    // The middle of the 1080 x 1920 portrait canvas, where the centred button stands; (100, 100)
    // further down is near a corner, clear of it.
    move.position = {540, 960};
    Engine::Get().PostInput(move);
    run.Frame();
    EXPECT_TRUE(b->hovered);
    move.position = {100, 100};
    Engine::Get().PostInput(move);
    run.Frame();
    EXPECT_FALSE(b->hovered);
}

}  // namespace
