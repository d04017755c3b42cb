/*
 * Feeds a headless scene with made-up mouse, touch, key and wheel input and checks which handlers
 * run and in what order. The tests of the fixture share one centred button; its click callback,
 * its PointerHandler and its HoldBehaviour write to a single recorder, so one list of words shows
 * both what ran and the order. Input comes from the runner's helpers, or is posted to the engine
 * by hand where a test needs its own positions, and a posted event needs a frame to run before its
 * result is checked. The scroll test builds its own scene, as it needs a list of rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "platform/scene/Behaviour.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// The log that the button's callbacks share. Tests clear events between two actions so that a
// later check sees only the later action.
struct Recorder {
    std::vector<std::string> events;
    // Sum of the frame times given to the hold handler; divided by holdCalls it gives the time
    // step of one frame.
    float held = 0;
    int holdCalls = 0;
};

// A controller-style handler on the pressed node, like the duel's hold panels.
class HoldBehaviour : public Behaviour {
  public:
    // The behaviour asks for pointer callbacks through receivesPointer. It only borrows the
    // recorder, which has to outlive the callbacks.
    explicit HoldBehaviour(Recorder* r) : rec(r) { receivesPointer = true; }
    void OnPointerDown() override { rec->events.push_back("behaviour down"); }
    void OnPointerUp() override { rec->events.push_back("behaviour up"); }
    void OnPointerHold(float dt) override {
        rec->held += dt;
        ++rec->holdCalls;
    }
    Recorder* rec;
};

// The button is 400 x 200 around (540, 960), so it covers x 340 to 740 and y 860 to 1060, with y
// growing upwards. Tests that post raw positions depend on these numbers: change the size or
// anchor here and their points must change too.
class PointerEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes gtest skip the test body, which is why the tests use
        // button and node without a null check.
        ASSERT_TRUE(LoadBuilt(run, "T_Pointer", [this](Scene& s) {
            Node& c = s.AddCanvas("MainCanvas");
            Node& b = ui::MakeButton(c, "ConsBtn", "Drink");
            b.SetAnchor(Anchor::Center).SetSize(400, 200);
            button = b.GetComponent<Button>();
            button->OnClick([this] { rec.events.push_back("click"); });
            auto& h = b.AddComponent<PointerHandler>();
            h.OnDown([this] { rec.events.push_back("down"); });
            h.OnUp([this] { rec.events.push_back("up"); });
            b.AddComponent<HoldBehaviour>(&rec);
        }));
        node = run.Find("ConsBtn");
    }
    HeadlessRunner run;
    Recorder rec;
    Button* button = nullptr;
    Node* node = nullptr;
};

// On press and on release the PointerHandler runs before the behaviour, and the click comes after
// both releases. That order lets a release handler still decide whether there is a click.
TEST_F(PointerEvents, EnabledButtonClicksAfterReleaseHandlers) {
    ASSERT_TRUE(run.Press("ConsBtn"));
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"down", "behaviour down", "up", "behaviour up", "click"}));
}

// interactable gates the click alone: a disabled button reports the same press and release as an
// enabled one, so hold panels keep working on it.
TEST_F(PointerEvents, DisabledButtonStillGetsPressAndReleaseButNoClick) {
    button->interactable = false;
    ASSERT_TRUE(run.Press("ConsBtn"));
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"down", "behaviour down", "up", "behaviour up"}));
}

// OnUp adds to the handlers already there, so the recording one from SetUp still runs and the new
// one is onUp.back().
TEST_F(PointerEvents, ClickUsesTheStateAfterTheReleaseHandlers) {
    // A long hold disables the button in its release handler: no tap.
    node->GetComponent<PointerHandler>()->OnUp([this] { button->interactable = false; });
    ASSERT_TRUE(run.Press("ConsBtn"));
    EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "click"), 0);

    // The next short press re-enables it in the release handler: that tap counts.
    rec.events.clear();
    // Swaps the disabling handler for an enabling one and leaves the recording one alone. The
    // button is disabled when this press starts, so a click here shows that interactable is read
    // after the release handlers, not at the press.
    node->GetComponent<PointerHandler>()->onUp.back() = [this] { button->interactable = true; };
    ASSERT_TRUE(run.Press("ConsBtn"));
    EXPECT_EQ(rec.events.back(), "click");
}

// Half a second arrives as 30 calls, a step of 1/60 s each, and the steps add up to the time held.
// The sum is compared with a tolerance because 30 float additions round.
TEST_F(PointerEvents, HoldHandlersGetTheFrameTime) {
    ASSERT_TRUE(run.Hold("ConsBtn", 0.5f));
    EXPECT_NEAR(rec.held, 0.5f, 1e-4f);
    EXPECT_EQ(rec.holdCalls, 30);
    EXPECT_EQ(rec.events.back(), "click") << "released over the button";
}

TEST_F(PointerEvents, ScreenPositionsHitTheTopmostNode) {
    // A panel drawn over the lower half of the button swallows presses there.
    Node& cover = Engine::Get().ActiveScene()->FindCanvas("MainCanvas")->AddChild("Cover");
    cover.SetAnchor(Anchor::Center).SetPosition(0, -50).SetSize(400, 100);
    cover.AddComponent<Image>(Color::Black());
    run.Frame();
    auto press = [&](Vec2 p) {
        InputEvent down;
        down.type = InputEvent::Type::PointerDown;
        down.position = p;
        // The release copies the press, so both have the same position; only the type differs.
        InputEvent up = down;
        up.type = InputEvent::Type::PointerUp;
        Engine::Get().PostInput(down);
        run.Frame();
        Engine::Get().PostInput(up);
        run.Frame();
    };
    press({540, 960 + 60});  // upper half: the button
    EXPECT_EQ(rec.events.back(), "click");
    rec.events.clear();
    press({540, 960 - 60});  // lower half: the cover
    EXPECT_TRUE(rec.events.empty());
    press({540, 960 + 300});  // outside everything
    EXPECT_TRUE(rec.events.empty());
}

// The release at (100, 100) lies outside the button, but the pressed node still gets its release
// handlers. A handler that started something on the press can therefore end it; only the click is
// lost.
TEST_F(PointerEvents, ReleaseOutsideTheButtonIsNoClick) {
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.position = {540, 960};
    Engine::Get().PostInput(down);
    run.Frame();
    InputEvent up = down;
    up.type = InputEvent::Type::PointerUp;
    up.position = {100, 100};
    Engine::Get().PostInput(up);
    run.Frame();
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"down", "behaviour down", "up", "behaviour up"}));
}

TEST_F(PointerEvents, KeyShortcutOnlyWhileEnabledAndVisible) {
    button->BindKey(Key::Return);
    run.KeyPress(Key::Return);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"click"}))
        << "a key clicks without press handlers";
    rec.events.clear();
    // The two conditions are tried one at a time: first disabled but visible, then enabled but
    // hidden. Either one alone must stop the key, and the single check below covers both.
    button->interactable = false;
    run.KeyPress(Key::Return);
    node->SetActive(false);
    button->interactable = true;
    run.KeyPress(Key::Return);
    EXPECT_TRUE(rec.events.empty());
    node->SetActive(true);
    run.KeyPress(Key::Space);  // not bound
    EXPECT_TRUE(rec.events.empty());
    button->BindKey(Key::Escape);
    run.KeyPress(Key::Back);  // a phone's back button stands in for Escape
    EXPECT_EQ(rec.events, (std::vector<std::string>{"click"}));
}

TEST_F(PointerEvents, RightClickAsksWithoutPressingOrClicking) {
    node->GetComponent<PointerHandler>()->OnSecondary(
        [this] { rec.events.push_back("secondary"); });
    ASSERT_TRUE(run.RightClick(*node));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"secondary"}));
    // A right click over nothing reaches nobody; the next left press is an ordinary one.
    InputEvent off;
    off.type = InputEvent::Type::PointerDown;
    off.secondary = true;
    off.position = {540, 100};
    Engine::Get().PostInput(off);
    run.Frame();
    rec.events.clear();
    ASSERT_TRUE(run.Press("ConsBtn"));
    EXPECT_EQ(rec.events.back(), "click");
}

// Hover is reported on a change of state, not per move, so two moves over the button give one
// "over". The hovered flag follows the same change.
TEST_F(PointerEvents, TheMouseComingOverAndLeavingIsReportedOnce) {
    node->GetComponent<PointerHandler>()->OnHover(
        [this](bool over) { rec.events.push_back(over ? "over" : "left"); });
    run.Hover(node);
    run.Hover(node);  // still over it: nothing new
    EXPECT_TRUE(button->hovered);
    run.Hover(nullptr);
    EXPECT_FALSE(button->hovered);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"over", "left"}));
    // A touch never hovers.
    InputEvent touch;
    touch.type = InputEvent::Type::PointerMove;
    touch.pointerId = 3;
    touch.position = node->WorldBounds().Center();
    Engine::Get().PostInput(touch);
    run.Frame();
    EXPECT_EQ(rec.events.size(), 2u);
}

// The scene hears every press and fresh key before a control acts on it
// (not a mouse move, a right click or a held key's repeat); a close of the
// window is the scene's to hold.
TEST_F(PointerEvents, TheSceneHearsEveryActionFirstAndMayHoldTheClose) {
    Scene* scene = Engine::Get().ActiveScene();
    ASSERT_NE(scene, nullptr);
    // The listener logs whatever is not a key press as "seen press". A mouse move or right click
    // that reached it would show up as an extra entry in the list below.
    scene->OnPlayerInput([this](const InputEvent& e) {
        rec.events.push_back(e.type == InputEvent::Type::KeyDown ? "seen key" : "seen press");
    });
    ASSERT_TRUE(run.Press("ConsBtn"));
    run.Hover(node);
    ASSERT_TRUE(run.RightClick(*node));
    run.KeyPress(Key::Tab);
    run.KeyPress(Key::Tab, true);  // a repeat
    EXPECT_EQ(rec.events, (std::vector<std::string>{"seen press", "down", "behaviour down", "up",
                                                    "behaviour up", "click", "seen key"}));

    EXPECT_TRUE(Engine::Get().RequestQuit());  // nothing holds it: the game quits
    EXPECT_TRUE(Engine::Get().QuitRequested());
    // Clears the quit accepted above; otherwise QuitRequested would still be true when the held
    // close is checked below.
    Engine::Get().Reset();
    ASSERT_TRUE(LoadBuilt(run, "T_Close", [](Scene& s) { s.AddCanvas("MainCanvas"); }));
    int asked = 0;
    // Returning true holds the close. The first request makes asked 1 and is held, the second
    // makes it 2 and goes through. The final count also shows that reading QuitRequested does not
    // ask the scene.
    Engine::Get().ActiveScene()->OnCloseRequest([&asked] { return ++asked == 1; });
    EXPECT_FALSE(Engine::Get().RequestQuit());  // held: the screen asks first
    EXPECT_FALSE(Engine::Get().QuitRequested());
    EXPECT_TRUE(Engine::Get().RequestQuit());  // asked again, it lets go
    EXPECT_TRUE(Engine::Get().QuitRequested());
    EXPECT_EQ(asked, 2);
}

// Ten rows of 150 make 1500 of content in a list 600 high, which leaves 900 to scroll. The
// normalised position is 1 at the top and 0 at the end.
TEST(PointerScroll, DragScrollsAndCancelsTheClick) {
    HeadlessRunner run;
    int clicks = 0;
    ASSERT_TRUE(LoadBuilt(run, "T_Scroll", [&](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        Node& sv = ui::MakeScrollView(c, "List");
        sv.SetAnchor(Anchor::Center).SetSize(800, 600);
        Node* content = sv.Find("Viewport/Content");
        for (int i = 0; i < 10; ++i) {
            Node& row = ui::MakeButton(*content, "Row" + std::to_string(i), "Row");
            row.SetSize(0, 150);
            row.GetComponent<Button>()->OnClick([&] { ++clicks; });
        }
    }));
    auto* sv = run.Find("List")->GetComponent<ScrollView>();
    EXPECT_FLOAT_EQ(run.Find("List/Viewport/Content")->Height(), 1500);
    EXPECT_FLOAT_EQ(sv->VerticalNormalizedPosition(), 1);
    InputEvent e;
    e.type = InputEvent::Type::PointerDown;
    e.position = {540, 900};
    Engine::Get().PostInput(e);
    run.Frame();
    // Ten steps of 30 carry the pointer from 900 to 1200, still inside the list (660 to 1260). The
    // press is 360 below the list's top, in Row2; once the content has moved by 300, the release
    // is over Row2 again. So it is the drag that cancels the click, not a release over another
    // row.
    for (int i = 1; i <= 10; ++i) {
        e.type = InputEvent::Type::PointerMove;
        e.position = {540, 900.f + 30 * i};  // upwards: the list moves up
        Engine::Get().PostInput(e);
        run.Frame();
    }
    e.type = InputEvent::Type::PointerUp;
    Engine::Get().PostInput(e);
    run.Frame();
    EXPECT_EQ(clicks, 0) << "a drag is not a tap";
    EXPECT_LT(sv->VerticalNormalizedPosition(), 1);
    // The drag accounts for 300 and the glide may add to it, but never past the 900 that can be
    // scrolled; the bounds below are these two numbers.
    run.Wait(3);  // glides, then stops inside the range
    EXPECT_FALSE(sv->Moving());
    float pos = run.Find("List/Viewport/Content")->rect.anchoredPosition.y;
    EXPECT_GE(pos, 300);
    EXPECT_LE(pos, 900);

    // Back to the top first, so that the wheel has the whole range to cross and ends at exactly 0.
    sv->ScrollToTop();
    EXPECT_FLOAT_EQ(sv->VerticalNormalizedPosition(), 1);
    InputEvent w;
    w.type = InputEvent::Type::Wheel;
    w.position = {540, 960};
    w.wheel = {0, -100};  // far past the end: clamped
    Engine::Get().PostInput(w);
    run.Frame();
    EXPECT_FLOAT_EQ(sv->VerticalNormalizedPosition(), 0);
}

}  // namespace
