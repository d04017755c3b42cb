/*
 * Drives an animator state machine through headless frames of 1/60 s and checks transitions,
 * triggers, exit times, tracks, state callbacks and the easing curves. Controller() builds the
 * state graph, and the fixture puts it on one node together with a Watcher. State callbacks raise
 * bool parameters, the watchers lower them again, and both write to the shared gLog, from which
 * the tests read what happened in which frame. In a frame the Update steps run first, then the
 * animators, then the LateUpdate steps, and the expected frame numbers depend on that order.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestUtil.h"
#include "harness/ExpectError.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/Log.h"
#include "platform/widgets/Image.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

// Shared by the state callbacks and both watchers, so it shows their relative order. SetUp clears
// it, since it outlives a single test.
std::vector<std::string> gLog;

// Like the duel's callbacks: raise flags when a state runs past its end or is left.
class EndSignal : public StateBehaviour {
  public:
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& info) override {
        // Strictly past 1: a state that is left at exactly 1, as Hit is, never gets here. The
        // GetBool check keeps the flag from being raised again until someone has lowered it.
        if (info.normalizedTime > 1 && !a.GetBool("CardAnimEnded")) {
            a.SetBool("CardAnimEnded", true);
            gLog.push_back("raise CardAnimEnded");
        }
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& info) override {
        // Leaving any state other than CombatWin that carries this behaviour raises CombatEnded,
        // so leaving Shown does it as well as leaving Hit.
        a.SetBool(info.IsName("CombatWin") ? "GameEnded" : "CombatEnded", true);
        gLog.push_back("exit " + std::string(info.name));
    }
};

// A per-frame step that acts on the flags, as the duel's controller does.
class Watcher : public Behaviour {
  public:
    void Update(float) override {
        auto* a = GetNode().GetComponent<Animator>();
        if (a->GetBool("CombatEnded")) {
            // Lowering the flag on sight makes each raise count once; left up, it would be logged
            // again in every later frame.
            a->SetBool("CombatEnded", false);
            gLog.push_back("step sees CombatEnded");
        }
        if (a->GetBool("CardAnimEnded")) {
            a->SetBool("CardAnimEnded", false);
            gLog.push_back("step sees CardAnimEnded");
        }
    }
};

// The same after the animators, in the late step.
class LateWatcher : public Behaviour {
  public:
    void LateUpdate(float) override {
        auto* a = GetNode().GetComponent<Animator>();
        if (a->GetBool("CombatEnded")) {
            a->SetBool("CombatEnded", false);
            gLog.push_back("late step sees CombatEnded");
        }
    }
};

// Show moves between Idle and Shown, GiveDamage enters Hit from anywhere, and Win is taken only in
// Idle. The state lengths are chosen in whole frames at 1/60 s: Shown and CombatWin last 30 and
// Hit lasts 15. CombatWin has no transition of its own, so an animator that reaches it stays there
// unless GiveDamage is set.
std::shared_ptr<AnimatorController> Controller() {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("Show");
    c->AddBool("CardAnimEnded");
    c->AddBool("CombatEnded");
    c->AddBool("GameEnded");
    c->AddTrigger("GiveDamage");
    c->AddTrigger("Win");
    c->AddState("Idle", 1, true);
    c->AddState("Shown", 0.5f).Fade("", 0, 1).AddBehaviour(std::make_shared<EndSignal>());
    c->AddState("Hit", 0.25f)
        .Move("", {0, 0}, {100, 0}, Ease::Linear)
        .AddBehaviour(std::make_shared<EndSignal>());
    c->AddState("CombatWin", 0.5f).AddBehaviour(std::make_shared<EndSignal>());
    c->AddTransition("Idle", "Shown").When("Show", true);
    c->AddTransition("Shown", "Idle").When("Show", false);
    c->AddAnyStateTransition("Hit").OnTrigger("GiveDamage");
    // Needs no parameter: Hit leaves by itself once its normalized time reaches 1, which is after
    // 0.25 s.
    c->AddTransition("Hit", "Idle").AfterExitTime(1);
    c->AddTransition("Idle", "CombatWin").OnTrigger("Win");
    return c;
}

class Animators : public ::testing::Test {
  protected:
    void SetUp() override {
        gLog.clear();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with null
        // pointers.
        ASSERT_TRUE(LoadBuilt(run, "T_Anim", [](Scene& s) {
            Node& c = s.AddCanvas("MainCanvas");
            Node& e = c.AddChild("Enemy");
            e.AddComponent<Image>();
            e.AddComponent<Animator>(Controller());
            e.AddComponent<Watcher>();
        }));
        // The nodes exist only after the load has run the lambda, so the pointers are looked up
        // here.
        node = run.Find("Enemy");
        anim = node->GetComponent<Animator>();
    }
    HeadlessRunner run;  // 1/60 s frames
    Node* node = nullptr;
    Animator* anim = nullptr;
};

TEST_F(Animators, BoolTransitionsAndTracks) {
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->SetBool("Show", true);
    run.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Shown");
    // The flag was raised before the step: the new state has the frame's time.
    EXPECT_NEAR(node->alpha, 1 / 30.f, 1e-4f);
    // With the frame above this makes 15 frames, 0.25 s of 0.5 s, so both time and alpha are at
    // 0.5.
    run.Frames(14);  // a quarter second into a half-second fade
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(node->alpha, 0.5f, 1e-3f);
    // Now 45 frames, 0.75 s, which is a normalized time of 1.5. The track stops at its end value
    // while the time goes on.
    run.Frames(30);
    EXPECT_GT(anim->NormalizedTime(), 1.4f)
        << "normalized time grows past 1 in a state that does not loop";
    EXPECT_FLOAT_EQ(node->alpha, 1) << "held at the end";
    anim->SetBool("Show", false);
    run.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
}

TEST_F(Animators, TriggerIsConsumedByTheTransitionItFires) {
    anim->SetTrigger("GiveDamage");
    run.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    // GetBool reads triggers too, which lets the test see that the transition lowered it.
    EXPECT_FALSE(anim->GetBool("GiveDamage"));
    run.Frames(5);
    EXPECT_EQ(anim->CurrentStateName(), "Hit") << "no second transition from a consumed trigger";

    // A trigger no transition takes stays set until one can.
    anim->SetTrigger("Win");  // only Idle -> CombatWin uses it
    // Hit has played 6 of its 15 frames, and these bring it to 11, so it cannot have ended yet.
    run.Frames(5);
    EXPECT_TRUE(anim->GetBool("Win"));
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    run.Frames(10);  // Hit ends (exit time), back in Idle, where Win fires
    EXPECT_EQ(anim->CurrentStateName(), "CombatWin");
    EXPECT_FALSE(anim->GetBool("Win"));
}

TEST_F(Animators, ExitTimeAndAnyStateTransitions) {
    anim->SetBool("Show", true);
    run.Frames(3);
    ASSERT_EQ(anim->CurrentStateName(), "Shown");
    anim->SetTrigger("GiveDamage");  // from any state
    run.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    // One frame out of 15 on a linear move of 100 gives about 6.67.
    EXPECT_NEAR(node->rect.anchoredPosition.x, 100 / 15.f, 1e-2f)
        << "its first frame plays in the trigger's frame";
    // 0.25 s: leaves in the frame its normalized time reaches 1, its 15th.
    run.Frames(13);
    EXPECT_EQ(anim->CurrentStateName(), "Hit");
    // 1 + 13 = 14 frames played, so x is about 93.3, one frame short of the end.
    EXPECT_NEAR(node->rect.anchoredPosition.x, 14 / 15.f * 100, 1e-2f);
    run.Frame();
    // Only says that Hit was left. Show is still set, so the animator may go on from Idle to
    // Shown.
    EXPECT_NE(anim->CurrentStateName(), "Hit");
}

TEST_F(Animators, FlagsRaisedByCallbacksReachTheStepNextFrame) {
    anim->SetTrigger("GiveDamage");
    run.Frame();  // enters Hit
    // Hit lasts 15 frames: in the 15th its update sees normalized time 1 (not
    // past it); exit time 1 then leaves it in that same animator phase.
    long long exitFrame = -1, seenFrame = -1;
    for (int i = 0; i < 20 && seenFrame < 0; ++i) {
        // Only entries added by this frame are scanned, so FrameCount() is the frame in which they
        // were logged.
        size_t before = gLog.size();
        run.Frame();
        for (size_t k = before; k < gLog.size(); ++k) {
            if (gLog[k] == "exit Hit") exitFrame = Engine::Get().FrameCount();
            if (gLog[k] == "step sees CombatEnded") seenFrame = Engine::Get().FrameCount();
        }
    }
    ASSERT_GT(exitFrame, 0);
    EXPECT_EQ(seenFrame, exitFrame + 1) << "per-frame steps run before animators";
    EXPECT_FALSE(anim->GetBool("CombatEnded")) << "the step lowered it";
}

TEST_F(Animators, LateStepsSeeCallbackFlagsInTheFrameTheyAreRaised) {
    // Leaves the late watcher as the only one that can lower CombatEnded.
    node->GetComponent<Watcher>()->enabled = false;
    node->AddComponent<LateWatcher>();
    anim->SetTrigger("GiveDamage");
    run.Frame();  // enters Hit; the late watcher starts
    long long exitFrame = -1, seenFrame = -1;
    int seen = 0;
    // Does not stop at the first sighting, so that a second one would show up in seen.
    for (int i = 0; i < 40; ++i) {
        size_t before = gLog.size();
        run.Frame();
        for (size_t k = before; k < gLog.size(); ++k) {
            if (gLog[k] == "exit Hit") exitFrame = Engine::Get().FrameCount();
            if (gLog[k] == "late step sees CombatEnded") {
                seenFrame = Engine::Get().FrameCount();
                ++seen;
            }
        }
    }
    ASSERT_GT(exitFrame, 0);
    EXPECT_EQ(seenFrame, exitFrame) << "late steps run after the animators";
    EXPECT_EQ(seen, 1);
}

TEST_F(Animators, UpdateCallbackRaisesOnceWhenPastTheEnd) {
    anim->SetBool("Show", true);
    // Ten frames more than the state lasts, which leaves room for several rounds of raising and
    // lowering.
    run.Frames(40);  // 0.5 s state, well past its end
    int raised = 0, seen = 0;
    for (auto& l : gLog) {
        raised += l == "raise CardAnimEnded";
        seen += l == "step sees CardAnimEnded";
    }
    // Raised, lowered by the step, raised again: each pair once per frame at most.
    EXPECT_GE(raised, 1);
    // Each raise has been lowered by one step, except perhaps the last. For example, 10 raises and
    // 9 sightings fit if the flag is still up.
    EXPECT_EQ(raised, seen + (anim->GetBool("CardAnimEnded") ? 1 : 0));
}

TEST_F(Animators, UnknownParameterIsAnErrorNotACrash) {
    // Must be alive when the line is logged: it claims the matching error, and it would fail the
    // test if none came.
    hellhand::test::ExpectError planted("no parameter 'Nope'");
    anim->SetBool("Nope", true);
    EXPECT_FALSE(anim->GetBool("Nope"));
}

TEST_F(Animators, DisabledAnimatorDoesNotMove) {
    anim->enabled = false;
    anim->SetTrigger("GiveDamage");
    run.Frames(3);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    // The trigger is stored although the animator is disabled, and with no transition running
    // nothing consumes it.
    EXPECT_TRUE(anim->GetBool("GiveDamage"));
}

TEST(Easing, EndsAndShape) {
    // A curve may leave the range 0 to 1 on its way, but it has to start at 0 and end at 1, or a
    // track would begin or stop away from its given values.
    for (Ease e :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
          Ease::InOutCubic, Ease::InBack, Ease::OutBack, Ease::OutElastic, Ease::OutBounce}) {
        EXPECT_NEAR(ApplyEase(e, 0), 0, 1e-4f) << static_cast<int>(e);
        EXPECT_NEAR(ApplyEase(e, 1), 1, 1e-4f) << static_cast<int>(e);
    }
    EXPECT_LT(ApplyEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::OutCubic, 0.5f), 0.5f);
    EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f) << "overshoots";
}

}  // namespace
