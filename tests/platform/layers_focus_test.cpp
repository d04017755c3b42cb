// Modal layers, the keyboard focus and the back action: what every screen's
// keys and presses go through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "platform/animation/Animator.h"
#include "platform/headless/Screenshot.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// A duel-like screen: Bet on Return, Give Up on Escape, and a story overlay
// over it whose tap target is bound to Return too.
class Layers : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadBuilt(run, "T_Layers", [this](Scene& s) {
            Node& c = s.AddCanvas("MainCanvas");
            Node& bet = ui::MakeButton(c, "BetBtn", "Bet");
            bet.SetAnchor(Anchor::Bottom).SetPosition(-280, 100);
            bet.GetComponent<Button>()->BindKey(Key::Return).OnClick([this] {
                log.push_back("bet");
            });
            Node& giveUp = ui::MakeButton(c, "GiveUpBtn", "Give Up");
            giveUp.SetAnchor(Anchor::Bottom).SetPosition(280, 100);
            giveUp.GetComponent<Button>()->BindKey(Key::Escape).OnClick([this] {
                log.push_back("give up");
            });

            Node& overlay = c.AddChild("DialogScreen");
            overlay.Stretch();
            overlay.AddComponent<Image>(Color(0, 0, 0, 0.5f));
            overlay.AddComponent<ModalLayer>().OnBack([this] { log.push_back("overlay back"); });
            auto& tap = overlay.AddComponent<Button>();
            tap.BindKey(Key::Return).OnClick([this] { log.push_back("next line"); });
            Node& ok = ui::MakeButton(overlay, "SkipBtn", "Skip");
            ok.SetAnchor(Anchor::Top).SetPosition(0, -200);
            ok.GetComponent<Button>()->OnClick([this] { log.push_back("skip"); });
        }));
        overlay = run.Find("DialogScreen");
    }
    HeadlessRunner run;
    std::vector<std::string> log;
    Node* overlay = nullptr;
};

TEST_F(Layers, KeysReachOnlyTheOverlayEvenWhileItsOwnButtonIsDisabled) {
    run.KeyPress(Key::Return);
    EXPECT_EQ(log, (std::vector<std::string>{"next line"}));
    // Between two lines the overlay's button is off: Return must not fall through to the bet.
    overlay->GetComponent<Button>()->interactable = false;
    run.KeyPress(Key::Return);
    EXPECT_EQ(log.size(), 1u);
    overlay->SetActive(false);
    run.Frames(30);
    run.KeyPress(Key::Return);
    EXPECT_EQ(log.back(), "bet");
}

TEST_F(Layers, AReturnTappedAsTheOverlayLiftsDoesNotActOnTheScreenBelow) {
    run.KeyPress(Key::Return);  // the last line: the story closes
    overlay->SetActive(false);
    run.Frame();
    run.KeyPress(Key::Return);  // the next tap of the same rhythm
    EXPECT_EQ(log, (std::vector<std::string>{"next line"}));
    run.KeyPress(Key::Escape);  // backing out is never held back
    EXPECT_EQ(log.back(), "give up");
    run.Wait(Engine::kLayerGrace);
    run.KeyPress(Key::Return);
    EXPECT_EQ(log.back(), "bet");
}

TEST_F(Layers, PressesUnderTheOverlayReachNothing) {
    // A tap where the bet button is, and a driver press on it.
    Vec2 at = run.Find("BetBtn")->WorldBounds().Center();
    for (auto type : {InputEvent::Type::PointerDown, InputEvent::Type::PointerUp}) {
        InputEvent e;
        e.type = type;
        e.position = at;
        Engine::Get().PostInput(e);
    }
    run.Frame();
    EXPECT_EQ(log,
              (std::vector<std::string>{"next line"}));  // the overlay's own tap target took it
    EXPECT_FALSE(run.Press("BetBtn"));
    EXPECT_NE(run.Error().find("under the modal layer 'DialogScreen'"), std::string::npos)
        << run.Error();
    EXPECT_TRUE(run.Press("SkipBtn"));
    EXPECT_EQ(log.back(), "skip");
    EXPECT_FALSE(Engine::Get().Reachable(*run.Find("BetBtn")));
}

TEST_F(Layers, EscapeGoesToTheTopLayersBindingThenItsBackThenTheScene) {
    struct Case {
        bool overlay;
        Key key;
        const char* expected;
    };
    bool sceneBack = false;
    Engine::Get().ActiveScene()->OnBack([&] { sceneBack = true; });
    for (Case c : {Case{true, Key::Escape, "overlay back"}, Case{true, Key::Back, "overlay back"},
                   Case{false, Key::Escape, "give up"}, Case{false, Key::Back, "give up"}}) {
        overlay->SetActive(c.overlay);
        run.Frames(30);
        log.clear();
        run.KeyPress(c.key);
        ASSERT_EQ(log.size(), 1u) << KeyName(c.key);
        EXPECT_EQ(log[0], c.expected) << KeyName(c.key) << " overlay " << c.overlay;
    }
    EXPECT_FALSE(sceneBack);
    // With nothing bound to Escape, the scene's own back hook answers.
    overlay->SetActive(false);
    run.Find("GiveUpBtn")->SetActive(false);
    run.Frames(30);
    log.clear();
    run.KeyPress(Key::Escape);
    EXPECT_TRUE(sceneBack);
    EXPECT_TRUE(log.empty());
}

TEST_F(Layers, HeldKeysFromBeforeALayerChangeAreIgnoredForAMoment) {
    overlay->SetActive(false);
    run.Frame();  // the layer changed now
    run.KeyPress(Key::Down, true);
    EXPECT_EQ(Engine::Get().KeyboardFocus(), nullptr);
    run.Wait(Engine::kLayerGrace);
    run.KeyPress(Key::Down, true);
    EXPECT_NE(Engine::Get().KeyboardFocus(), nullptr)
        << "after the grace a held arrow moves the focus";
    // A held Return never presses again and again, grace or not.
    Engine::Get().SetKeyboardFocus(nullptr);
    run.KeyPress(Key::Return, true);
    EXPECT_TRUE(log.empty());
    run.KeyPress(Key::Return);
    EXPECT_EQ(log, (std::vector<std::string>{"bet"}));
}

// A settings-like screen: a column of buttons, one disabled and one hidden,
// a drop-down, and a scroll list of rows with buttons.
class Focus : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(LoadBuilt(run, "T_Focus", [this](Scene& s) {
            Node& c = s.AddCanvas("MainCanvas");
            auto button = [&](const char* name, float x, float y) -> Button& {
                Node& b = ui::MakeButton(c, name, name);
                b.SetAnchor(Anchor::Top).SetPosition(x, y).SetSize(400, 120);
                auto& btn = *b.GetComponent<Button>();
                btn.OnClick([this, name] { log.push_back(name); });
                return btn;
            };
            button("PlayBtn", -230, -100).BindKey(Key::P);
            button("ShopBtn", 230, -100);
            button("LockedBtn", -230, -260).interactable = false;
            button("HiddenBtn", 230, -260).GetNode().SetActive(false);
            button("SettingsBtn", -230, -420);
            ui::MakeDropdown(c, "SpeedDropdown", {"1x", "2x", "4x"})
                .SetAnchor(Anchor::Top)
                .SetPosition(230, -420);
            Node& list = ui::MakeScrollView(c, "RowsScroll");
            list.SetAnchor(Anchor::Bottom).SetPosition(0, 100).SetSize(900, 600);
            Node* content = list.Find("Viewport/Content");
            for (int i = 0; i < 12; ++i) {
                Node& row =
                    ui::MakeButton(*content, "Row" + std::to_string(i), "Row " + std::to_string(i));
                row.SetSize(860, 140);
            }
        }));
    }
    Node* F() const { return Engine::Get().KeyboardFocus(); }
    std::string FocusName() const { return F() ? F()->Name() : "(none)"; }
    HeadlessRunner run;
    std::vector<std::string> log;
};

TEST_F(Focus, ArrowsMoveBetweenEnabledVisibleControlsAndReturnPresses) {
    EXPECT_EQ(F(), nullptr);  // no ring until a key asks for it
    run.KeyPress(Key::Down);
    EXPECT_EQ(FocusName(), "PlayBtn");  // the first press shows the focus where it starts
    struct Step {
        Key key;
        const char* to;
    };
    for (Step s :
         {Step{Key::Right, "ShopBtn"}, Step{Key::Down, "SpeedDropdown"},  // past the hidden one
          Step{Key::Left, "SettingsBtn"}, Step{Key::Up, "PlayBtn"},       // past the disabled one
          Step{Key::Up, "PlayBtn"}}) {                                    // nothing above: it stays
        run.KeyPress(s.key);
        EXPECT_EQ(FocusName(), s.to) << KeyName(s.key);
    }
    run.KeyPress(Key::Right);
    run.KeyPress(Key::Return);
    EXPECT_EQ(log, (std::vector<std::string>{"ShopBtn"}));
    // A bound key still works, and takes the ring away.
    run.KeyPress(Key::P);
    EXPECT_EQ(log.back(), "PlayBtn");
    EXPECT_EQ(F(), nullptr);
}

TEST_F(Focus, TabGoesInTheOrderControlsWereBuiltAndWrapsAround) {
    std::vector<std::string> seen;
    for (int i = 0; i < 17; ++i) {
        run.KeyPress(Key::Tab);
        seen.push_back(FocusName());
    }
    std::vector<std::string> want{"PlayBtn", "ShopBtn", "SettingsBtn", "SpeedDropdown"};
    for (int i = 0; i < 12; ++i) want.push_back("Row" + std::to_string(i));
    want.push_back("PlayBtn");
    EXPECT_EQ(seen, want);
    // Shift+Tab walks the same order backwards, wrapping from the first to the last.
    std::vector<std::string> back;
    for (int i = 0; i < 3; ++i) {
        run.KeyPress(Key::Tab, false, /*shift*/ true);
        back.push_back(FocusName());
    }
    EXPECT_EQ(back, (std::vector<std::string>{"Row11", "Row10", "Row9"}));
}

// A question opened by a tap or a key shows the ring on its safe answer at
// once, so Return gives that answer; a layer that only covers the screen waits
// for the first arrow, as ever.
TEST(Question, OpensWithTheRingOnItsSafeAnswerHoweverItWasOpened) {
    HeadlessRunner run;
    std::vector<std::string> log;
    ASSERT_TRUE(LoadBuilt(run, "T_Question", [&log](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        Node& quit = ui::MakeButton(c, "QuitBtn", "Quit");
        quit.SetAnchor(Anchor::Bottom).SetPosition(0, 100);
        Node& ask = c.AddChild("QuitConfirmPanel");
        ask.Stretch();
        ask.AddComponent<Image>(Color(0, 0, 0, 0.6f));
        ask.AddComponent<ModalLayer>().Asks();
        Node& leave = ui::MakeButton(ask, "QuitConfirmBtn", "Quit");
        leave.SetPosition(-230, 0);
        leave.GetComponent<Button>()->OnClick([&log] { log.push_back("quit"); });
        Node& stay = ui::MakeButton(ask, "QuitCancelBtn", "Stay");
        stay.SetPosition(230, 0);
        stay.GetComponent<Button>()->focusFirst = true;
        stay.GetComponent<Button>()->OnClick([&log, &ask] {
            log.push_back("stay");
            ask.SetActive(false);
        });
        ask.SetActive(false);
        quit.GetComponent<Button>()->OnClick([&ask] { ask.SetActive(true); });
    }));
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "opened by a key" : "opened by a tap");
        log.clear();
        if (byKey) {
            Engine::Get().SetKeyboardFocus(run.Find("QuitBtn"));
            run.KeyPress(Key::Return);
        } else {
            ASSERT_TRUE(run.Press("QuitBtn"));
        }
        run.Frame();
        ASSERT_NE(Engine::Get().KeyboardFocus(), nullptr);
        EXPECT_EQ(Engine::Get().KeyboardFocus()->Name(), "QuitCancelBtn");
        run.Wait(Engine::kLayerGrace);
        run.KeyPress(Key::Return);
        EXPECT_EQ(log, (std::vector<std::string>{"stay"}));
        run.Wait(Engine::kLayerGrace);
    }
}

TEST_F(Focus, MovingIntoAListScrollsItSoTheFocusShows) {
    auto* sv = run.Find("RowsScroll")->GetComponent<ScrollView>();
    Engine::Get().SetKeyboardFocus(run.Find("Row0"));
    ASSERT_EQ(FocusName(), "Row0");
    EXPECT_FLOAT_EQ(sv->VerticalNormalizedPosition(), 1);
    for (int i = 0; i < 11; ++i) run.KeyPress(Key::Down);
    EXPECT_EQ(FocusName(), "Row11");
    EXPECT_FLOAT_EQ(sv->VerticalNormalizedPosition(), 0);  // scrolled to the bottom
    Rect row = F()->WorldBounds(), view = sv->Viewport()->WorldBounds();
    EXPECT_GE(row.y, view.y - 0.5f);
    EXPECT_LE(row.y + row.h, view.y + view.h + 0.5f);
    run.KeyPress(Key::Home);
    EXPECT_FLOAT_EQ(sv->VerticalNormalizedPosition(), 1);
    run.KeyPress(Key::PageDown);
    EXPECT_LT(sv->VerticalNormalizedPosition(), 1);
}

TEST_F(Focus, APointerHidesTheRingAndADropDownGivesTheFocusBackWhenItCloses) {
    Engine::Get().SetKeyboardFocus(run.Find("SpeedDropdown"));
    run.KeyPress(Key::Return);  // opens the list: its layer takes the keys
    ASSERT_TRUE(run.Find("SpeedDropdown")->GetComponent<Dropdown>()->IsOpen());
    EXPECT_EQ(FocusName(), "Item 0: 1x");  // the chosen option
    run.KeyPress(Key::Down);
    run.KeyPress(Key::Return);
    EXPECT_EQ(run.Find("SpeedDropdown")->GetComponent<Dropdown>()->Value(), 1);
    run.Frame();
    EXPECT_EQ(FocusName(), "SpeedDropdown");
    run.KeyPress(Key::Return);
    run.KeyPress(Key::Escape);
    run.Frame();
    EXPECT_FALSE(run.Find("SpeedDropdown")->GetComponent<Dropdown>()->IsOpen());
    EXPECT_EQ(FocusName(), "SpeedDropdown");
    ASSERT_TRUE(run.Press("ShopBtn"));
    EXPECT_EQ(F(), nullptr);
}

TEST_F(Focus, TheRingIsDrawnOnlyWhileTheFocusShows) {
    OffscreenRenderer r(540, 960);
    ASSERT_TRUE(r.Ok());
    Node* shop = run.Find("ShopBtn");
    // Just outside the button's right edge, half way up (window pixels: y down, half scale).
    Rect b = shop->WorldBounds();
    const int x = static_cast<int>((b.x + b.w + 8) / 2),
              y = static_cast<int>((1920 - (b.y + b.h / 2)) / 2);
    ASSERT_TRUE(r.RenderFrame());
    Color before = r.PixelAt(x, y);
    Engine::Get().SetKeyboardFocus(shop);
    ASSERT_TRUE(r.RenderFrame());
    Color ring = r.PixelAt(x, y);
    EXPECT_GT(ring.r, before.r + 0.3f) << "a gold ring beside the focused button";
    EXPECT_GT(ring.g, before.g + 0.3f);
    Engine::Get().SetKeyboardFocus(nullptr);
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_FLOAT_EQ(r.PixelAt(x, y).r, before.r);
}

// A menu's shape: a wide button over two narrower ones, a wide one under them.
// Sideways the focus stays in its row: a wide control in the next row whose
// middle is only just past the edge is not beside it.
TEST(FocusSideways, AWideControlInTheNextRowIsNotBesideIt) {
    HeadlessRunner run;
    ASSERT_TRUE(LoadBuilt(run, "T_FocusSideways", [](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        auto button = [&](const char* name, float x, float y, float w) {
            ui::MakeButton(c, name, name).SetAnchor(Anchor::Top).SetPosition(x, y).SetSize(w, 160);
        };
        button("WideTop", 0, -900, 900);
        button("LeftBtn", -231, -1110, 438);
        button("RightBtn", 231, -1110, 438);
        button("WideBottom", 0, -1294, 472);
    }));
    auto focus = [] {
        return Engine::Get().KeyboardFocus() ? Engine::Get().KeyboardFocus()->Name() : "(none)";
    };
    run.KeyPress(Key::Down);
    ASSERT_EQ(focus(), "WideTop");
    struct Step {
        Key key;
        const char* to;
    };
    for (Step st :
         {Step{Key::Down, "LeftBtn"}, Step{Key::Right, "RightBtn"}, Step{Key::Left, "LeftBtn"},
          Step{Key::Down, "WideBottom"}, Step{Key::Up, "LeftBtn"}, Step{Key::Up, "WideTop"}}) {
        run.KeyPress(st.key);
        EXPECT_EQ(focus(), st.to) << KeyName(st.key);
    }
}

TEST(ReducedMotion, LoopsHoldTheirFirstPoseAndStopAskingForFrames) {
    HeadlessRunner run;
    Animator* anim = nullptr;
    ASSERT_TRUE(LoadBuilt(run, "T_Reduced", [&](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        Node& glow = c.AddChild("Glow");
        glow.AddComponent<Image>();
        auto ctl = std::make_shared<AnimatorController>();
        ctl->AddBool("Hit");
        ctl->AddState("Pulse", 1.0f, true).Fade("", 0.2f, 1.0f);
        ctl->AddState("Flash", 0.3f).Fade("", 1.0f, 0.0f);
        ctl->AddTransition("Pulse", "Flash").When("Hit", true);
        anim = &glow.AddComponent<Animator>(ctl);
    }));
    Node* glow = run.Find("Glow");
    run.Wait(0.5f);
    EXPECT_GT(glow->alpha, 0.4f);
    EXPECT_TRUE(anim->IsAnimating());
    Engine::Get().reducedMotion = true;
    run.Wait(0.5f);
    EXPECT_FLOAT_EQ(glow->alpha, 0.2f);
    EXPECT_FALSE(anim->IsAnimating());
    EXPECT_FALSE(Engine::Get().OnlyLooping());
    // States still change on their flags, and one-shot motion still plays.
    anim->SetBool("Hit", true);
    run.Frames(2);
    EXPECT_EQ(anim->CurrentStateName(), "Flash");
    EXPECT_TRUE(anim->IsAnimating());
}

}  // namespace
