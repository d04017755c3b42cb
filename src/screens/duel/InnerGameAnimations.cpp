// The duel's animations, defined in code. Short on purpose: a deal takes
// about a third of a second, a round result well under a second; everything
// follows the engine's time scale.
#include "screens/duel/InnerGameAnimations.h"

#include <cstdlib>
#include <string>

#include "duel/HandResolution.h"
#include "platform/scene/Engine.h"
#include "screens/common/Palette.h"

namespace hellhand {

using platform::Animator;
using platform::AnimatorController;
using platform::AnimatorStateInfo;
using platform::Color;
using platform::Ease;
using platform::TrackProperty;
using platform::Vec2;

namespace param = duel_anim::param;
namespace state = duel_anim::state;
using RT = RoundInfo::ResultType;

// Builds the animator controllers for the player's cards, the enemy, the glow and the left panel,
// and holds the callbacks that report back when a state has played. A parameter set from outside
// starts a transition, the state's keyed tracks move, tint or fade nodes, and the callback
// attached to the state raises a flag for whoever waits on it. The callbacks raise the "ended"
// flags but do not lower them, so the waiting side must do that before the next wait. Controllers
// are built on first request, kept in function-local statics and shared as const, with two
// variants each for the cards and the enemy.
void CombatBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& info) {
    // One behaviour object serves the round results and both end states, so the name of the state
    // being left decides which flag goes up.
    if (info.IsName(state::kCombatWin) || info.IsName(state::kCombatLose))
        animator.SetBool(param::kGameEnded, true);
    else
        animator.SetBool(param::kCombatEnded, true);
}

// The deal states have no transition out, so their end cannot be reported from OnStateExit and is
// polled here instead. If the flag is lowered while the finished state is still current, the next
// update raises it again.
void DrawCardBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& info) {
    if (info.normalizedTime >= 1 && !animator.GetBool(param::kCardAnimEnded))
        animator.SetBool(param::kCardAnimEnded, true);
}

void GlowUpBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    animator.SetBool(param::kGlowUpAnimEnded, true);
    // Idle moves to the glow state whenever this bool is true, so leaving it set would start the
    // glow again as soon as Idle is back.
    animator.SetBool(param::kGlowUp, false);
}

namespace duel_anim {

// The slot is not checked; CardController registers the names for slots 1 to 5.
std::string param::DrawCard(int slot) {
    return kDrawCard + std::to_string(slot);
}

// Slots lie 160 apart around x = 0, and each step away from slot 3 drops the card by 10. Slot 1 is
// at (-320, -480), slot 3 at (0, -460) and slot 5 at (320, -480), which makes a shallow arc.
Vec2 PlayerSlot(int n) {
    const float x = -320.0f + 160.0f * static_cast<float>(n - 1);
    const float y = -460.0f - 10.0f * static_cast<float>(std::abs(n - 3));
    return {x, y};
}

// Goes evenly from 8 at slot 1 through 0 at slot 3 to -8 at slot 5, matching the arc of
// PlayerSlot.
float PlayerSlotRotation(int n) {
    return 4.0f * static_cast<float>(3 - n);
}

// Each orientation gets its own controller because the positions are baked into the tracks. Later
// calls return the same object.
std::shared_ptr<const AnimatorController> CardController(bool landscape) {
    static std::shared_ptr<const AnimatorController> ctl[2];
    std::shared_ptr<const AnimatorController>& made = ctl[landscape ? 1 : 0];
    if (made) return made;
    made = [landscape] {
        // The lift goes into both the start and the end of the deal, so the travel is the same in
        // both orientations: for slot 3 from 40 to -460 in portrait and from 460 to -40 in
        // landscape.
        const float lift = landscape ? kLandscapeLift : 0.0f;
        auto c = std::make_shared<AnimatorController>();
        c->AddBool(param::kCardAnimEnded);
        for (int n = 1; n <= 5; ++n) c->AddBool(param::DrawCard(n));
        c->AddState("Idle", 1.0f, true);
        // The behaviour has no fields of its own, so the five deal states can share one object.
        auto drawCard = std::make_shared<DrawCardBehaviour>();
        for (int n = 1; n <= 5; ++n) {
            // The second card of a deal leaves the deck a moment after the first.
            const float hold = n == 2 ? 0.06f : 0.0f;
            // The hold is added to the length rather than taken from it, so the flight itself
            // still lasts kDealSeconds: slot 2 runs 0.06 + 0.3 = 0.36 seconds.
            const float len = kDealSeconds + hold;
            auto& s = c->AddState(state::kDeal + std::to_string(n), len);
            const Vec2 slot = PlayerSlot(n) + Vec2{0, lift};
            // The first two keys keep the card on the deck during the hold. For the other slots
            // the hold is 0, and both keys then sit at time 0 with the same value, which changes
            // nothing.
            s.AddTrack("", TrackProperty::Position)
                .Key(0, Vec2{0, 40 + lift})
                .Key(hold, Vec2{0, 40 + lift})
                .Key(len, slot, Ease::OutCubic);
            s.AddTrack("", TrackProperty::Rotation)
                .Key(0, 18.0f)
                .Key(hold, 18.0f)
                .Key(len, PlayerSlotRotation(n), Ease::OutCubic);
            // Full opacity comes 0.06 seconds after the hold ends, well before the card reaches
            // its slot.
            s.AddTrack("", TrackProperty::Alpha).Key(0, 0.0f).Key(hold + 0.06f, 1.0f);
            s.AddBehaviour(drawCard);
            // Idle is the one way into a deal, and no transition leads back, so another deal on
            // the same animator needs it returned to Idle first.
            c->AddTransition("Idle", state::kDeal + std::to_string(n))
                .When(param::DrawCard(n), true);
        }
        return c;
    }();
    return made;
}

namespace {

// The portrait moves rather than scales: moving a picture is free, while a
// new size means drawing the generated art again.
void Lunge(platform::AnimState& s, float len, float down, float at = 0.15f) {
    // The portrait drops by "down" at time "at" and is back at rest by "len", where Idle's first
    // key picks it up without a jump. "at" has to lie between 0 and "len".
    const Vec2 base = kPortraitPos;
    s.AddTrack("MonsterImg", TrackProperty::Position)
        .Key(0, base)
        .Key(at, Vec2{base.x, base.y - down}, Ease::OutQuad)
        .Key(len, base, Ease::InOutQuad);
}

// Works on the animator's own node, not on "MonsterImg", so it adds to a portrait movement instead
// of competing with it. The swings shrink: with amp 44 over 0.75 seconds the offsets are -44 at
// 0.075, 37.4 at 0.1875, -22 at 0.3 and 0 from 0.45 on.
void Shake(platform::AnimState& s, float len, float amp) {
    if (platform::Engine::Get().reducedMotion)
        return;  // the player asked for a still screen; timing stays
    s.AddTrack("", TrackProperty::Position)
        .Key(0, Vec2{0, 0})
        .Key(len * 0.1f, Vec2{-amp, 0})
        .Key(len * 0.25f, Vec2{amp * 0.85f, 0})
        .Key(len * 0.4f, Vec2{-amp * 0.5f, 0})
        .Key(len * 0.6f, Vec2{0, 0}, Ease::OutQuad)
        .Key(len, Vec2{0, 0});
}

// The tint is back to white after 60 percent of the length, for example at 0.33 seconds of 0.55,
// so the state ends with the portrait in its normal colours.
void Flash(platform::AnimState& s, float len, Color c) {
    s.AddTrack("MonsterImg", TrackProperty::Tint)
        .Key(0, c)
        .Key(len * 0.6f, Color::White(), Ease::OutQuad);
}

// A result can be entered from any state, so it sets these two values itself instead of relying on
// what the previous state left, such as a half-faded hurt flash.
void Neutral(platform::AnimState& s) {
    s.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 1.0f);
    s.AddTrack("HurtFlash", TrackProperty::Alpha).Key(0, 0.0f);
}

}  // namespace

// A result trigger plays its state from wherever the animator is and returns to Idle, while the
// win and lose triggers lead into looping states that hold the outcome on screen.
std::shared_ptr<const AnimatorController> EnemyController() {
    // One controller with shakes and one without, for the reduced-motion option.
    static std::shared_ptr<const AnimatorController> built[2];
    // The option is read on each call, but Shake bakes it into the tracks while building. An
    // animator that already holds a controller keeps that variant when the option changes.
    auto& ctl = built[platform::Engine::Get().reducedMotion ? 1 : 0];
    if (!ctl)
        ctl = [] {
            auto c = std::make_shared<AnimatorController>();
            // The round results' triggers are the rules' names for them (HandResolution).
            for (RT r : {RT::Dodged, RT::Reflected, RT::Missed, RT::Hit, RT::GotHit, RT::Blackjack,
                         RT::Draw})
                c->AddTrigger(HandResolution::TriggerOf(r));
            c->AddTrigger(param::kWin);
            c->AddTrigger(param::kLose);
            c->AddBool(param::kCombatEnded);
            c->AddBool(param::kGameEnded);

            // The portrait rises by 8 and sinks back; the first and last keys are equal so that
            // the loop has no visible seam.
            auto& idle = c->AddState("Idle", 3.2f, true);
            idle.AddTrack("MonsterImg", TrackProperty::Position)
                .Key(0, kPortraitPos)
                .Key(1.6f, Vec2{kPortraitPos.x, kPortraitPos.y + 8}, Ease::InOutQuad)
                .Key(3.2f, kPortraitPos, Ease::InOutQuad);
            idle.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 1.0f);
            idle.AddTrack("HurtFlash", TrackProperty::Alpha).Key(0, 0.0f);

            auto combat = std::make_shared<CombatBehaviour>();
            // The name serves as both state and trigger, so it must be among the triggers
            // registered above. The returned reference is used to add tracks before the next state
            // is created, so it need not survive later additions to the controller.
            auto result = [&](const char* name, float len) -> platform::AnimState& {
                auto& s = c->AddState(name, len);
                s.AddBehaviour(combat);
                c->AddAnyStateTransition(name).OnTrigger(name);
                c->AddTransition(name, "Idle").AfterExitTime(1);
                return s;
            };

            // The player's blow lands.
            auto& give = result(HandResolution::TriggerOf(RT::Hit), 0.55f);
            Shake(give, 0.55f, 26);
            Flash(give, 0.55f, palette::kDamage);
            give.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 1.0f);
            give.AddTrack("HurtFlash", TrackProperty::Alpha).Key(0, 0.0f);

            // A blackjack: a heavier, golden blow.
            auto& crit = result(HandResolution::TriggerOf(RT::Blackjack), 0.75f);
            Shake(crit, 0.75f, 44);
            Flash(crit, 0.75f, palette::kBlackjackFlash);
            // The portrait is thrown up by 36 while Shake moves the parent node, so the two add
            // up. OutBack overshoots the resting place slightly before settling.
            crit.AddTrack("MonsterImg", TrackProperty::Position)
                .Key(0, kPortraitPos)
                .Key(0.12f, Vec2{kPortraitPos.x, kPortraitPos.y + 36}, Ease::OutQuad)
                .Key(0.75f, kPortraitPos, Ease::OutBack);
            crit.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 1.0f);
            crit.AddTrack("HurtFlash", TrackProperty::Alpha).Key(0, 0.0f);

            // The player's blow goes wide: the enemy sidesteps.
            auto& miss = result(HandResolution::TriggerOf(RT::Missed), 0.55f);
            // The sidestep moves the whole node, leaving the portrait's own offset inside it
            // alone.
            miss.AddTrack("", TrackProperty::Position)
                .Key(0, Vec2{0, 0})
                .Key(0.18f, Vec2{70, 0}, Ease::OutQuad)
                .Key(0.55f, Vec2{0, 0}, Ease::InOutQuad);
            Neutral(miss);

            // The enemy strikes the player.
            auto& take = result(HandResolution::TriggerOf(RT::GotHit), 0.6f);
            Lunge(take, 0.6f, 70);
            // The flash peaks at 0.12 seconds, just before the lunge is at its lowest at 0.15, so
            // the two read as one blow.
            take.AddTrack("HurtFlash", TrackProperty::Alpha)
                .Key(0, 0.0f)
                .Key(0.12f, 0.6f)
                .Key(0.6f, 0.0f, Ease::OutQuad);
            take.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 1.0f);

            // The enemy's strike comes back at it.
            auto& refl = result(HandResolution::TriggerOf(RT::Reflected), 0.65f);
            // Begins like a lunge, 60 down by 0.14 seconds, then is knocked to 30 above rest by
            // 0.3 and settles.
            refl.AddTrack("MonsterImg", TrackProperty::Position)
                .Key(0, kPortraitPos)
                .Key(0.14f, Vec2{kPortraitPos.x, kPortraitPos.y - 60}, Ease::OutQuad)
                .Key(0.3f, Vec2{kPortraitPos.x, kPortraitPos.y + 30})
                .Key(0.65f, kPortraitPos, Ease::OutQuad);
            Flash(refl, 0.65f, palette::kReflectFlash);
            refl.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 1.0f);
            // Peaks when the strike is at its lowest, and at 0.25 stays weaker than the 0.6 of a
            // hit that lands.
            refl.AddTrack("HurtFlash", TrackProperty::Alpha)
                .Key(0, 0.0f)
                .Key(0.14f, 0.25f)
                .Key(0.65f, 0.0f);

            // The enemy strikes at nothing.
            auto& dodge = result(HandResolution::TriggerOf(RT::Dodged), 0.55f);
            Lunge(dodge, 0.55f, 60);
            dodge.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 1.0f);
            dodge.AddTrack("HurtFlash", TrackProperty::Alpha).Key(0, 0.0f);

            // A tie: both hold back.
            auto& draw = result(HandResolution::TriggerOf(RT::Draw), 0.5f);
            draw.AddTrack("MonsterImg", TrackProperty::Tint)
                .Key(0, palette::kTieTint)
                .Key(0.5f, Color::White(), Ease::InOutQuad);
            Neutral(draw);

            // The duel's end states; leaving them raises "GameEnded".
            auto& win = c->AddState(state::kCombatWin, 0.9f);
            win.AddBehaviour(combat);
            // The shake is shorter than the state: it is over by 0.5 seconds, while the portrait
            // goes on sinking and fading until 0.9.
            Shake(win, 0.5f, 30);
            win.AddTrack("MonsterImg", TrackProperty::Tint)
                .Key(0, palette::kFallingTint)
                .Key(0.9f, palette::kFallenTint);
            win.AddTrack("MonsterImg", TrackProperty::Alpha)
                .Key(0, 1.0f)
                .Key(0.25f, 1.0f)
                .Key(0.9f, 0.0f, Ease::InQuad);
            win.AddTrack("MonsterImg", TrackProperty::Position)
                .Key(0, kPortraitPos)
                .Key(0.9f, Vec2{kPortraitPos.x, kPortraitPos.y - 140}, Ease::InQuad);
            // Repeats the last alpha and position of the fall, so the enemy stays gone instead of
            // returning to Idle's values.
            auto& fallen = c->AddState("Fallen", 1.0f, true);
            fallen.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 0.0f);
            fallen.AddTrack("MonsterImg", TrackProperty::Position)
                .Key(0, Vec2{kPortraitPos.x, kPortraitPos.y - 140});
            c->AddAnyStateTransition(state::kCombatWin).OnTrigger(param::kWin);
            c->AddTransition(state::kCombatWin, "Fallen").AfterExitTime(1);

            auto& lose = c->AddState(state::kCombatLose, 0.9f);
            lose.AddBehaviour(combat);
            // Ends 50 below rest with the hurt flash at 0.4, which is exactly where "Triumphant"
            // takes over.
            lose.AddTrack("MonsterImg", TrackProperty::Position)
                .Key(0, kPortraitPos)
                .Key(0.3f, Vec2{kPortraitPos.x, kPortraitPos.y - 90}, Ease::OutQuad)
                .Key(0.9f, Vec2{kPortraitPos.x, kPortraitPos.y - 50}, Ease::InOutQuad);
            lose.AddTrack("HurtFlash", TrackProperty::Alpha)
                .Key(0, 0.0f)
                .Key(0.25f, 0.7f)
                .Key(0.9f, 0.4f);
            lose.AddTrack("MonsterImg", TrackProperty::Alpha).Key(0, 1.0f);
            auto& triumphant = c->AddState("Triumphant", 2.4f, true);
            // Sways between 50 and 40 below rest, starting and ending on the same key for a
            // seamless loop.
            triumphant.AddTrack("MonsterImg", TrackProperty::Position)
                .Key(0, Vec2{kPortraitPos.x, kPortraitPos.y - 50})
                .Key(1.2f, Vec2{kPortraitPos.x, kPortraitPos.y - 40}, Ease::InOutQuad)
                .Key(2.4f, Vec2{kPortraitPos.x, kPortraitPos.y - 50}, Ease::InOutQuad);
            triumphant.AddTrack("HurtFlash", TrackProperty::Alpha).Key(0, 0.4f);
            c->AddAnyStateTransition(state::kCombatLose).OnTrigger(param::kLose);
            c->AddTransition(state::kCombatLose, "Triumphant").AfterExitTime(1);

            c->SetDefaultState("Idle");
            return c;
        }();
    return ctl;
}

// One pass of the glow per request: kGlowUp starts it, the exit time ends it, and GlowUpBehaviour
// then reports the end and withdraws the request.
std::shared_ptr<const AnimatorController> GlowController() {
    static std::shared_ptr<const AnimatorController> ctl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddBool(param::kGlowUp);
        c->AddBool(param::kGlowUpAnimEnded);
        auto& idle = c->AddState("Idle", 1.0f, true);
        idle.AddTrack("", TrackProperty::Alpha).Key(0, 0.0f);
        auto& glow = c->AddState(state::kGlow, 0.45f);
        glow.AddTrack("", TrackProperty::Alpha)
            .Key(0, 0.0f)
            .Key(0.12f, 1.0f)
            .Key(0.45f, 0.0f, Ease::InQuad);
        glow.AddBehaviour(std::make_shared<GlowUpBehaviour>());
        c->AddTransition("Idle", state::kGlow).When(param::kGlowUp, true);
        c->AddTransition(state::kGlow, "Idle").AfterExitTime(1);
        return c;
    }();
    return ctl;
}

// The flag alone drives both directions, with no exit time and no callback, so the button pulses
// until someone lowers the flag.
std::shared_ptr<const AnimatorController> LeftPanelController() {
    static std::shared_ptr<const AnimatorController> ctl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddBool(param::kVengeanceFlag);
        auto& idle = c->AddState("Idle", 1.0f, true);
        idle.AddTrack("VengeanceGlow", TrackProperty::Alpha).Key(0, 0.0f);
        // After a lost hand the vengeance button calls for revenge.
        auto& ready = c->AddState("VengeanceReady", 1.2f, true);
        // The pulse starts and ends at 0.25, so the loop has no jump and the glow never goes fully
        // dark while revenge is on offer.
        ready.AddTrack("VengeanceGlow", TrackProperty::Alpha)
            .Key(0, 0.25f)
            .Key(0.6f, 0.95f, Ease::InOutQuad)
            .Key(1.2f, 0.25f, Ease::InOutQuad);
        c->AddTransition("Idle", "VengeanceReady").When(param::kVengeanceFlag, true);
        c->AddTransition("VengeanceReady", "Idle").When(param::kVengeanceFlag, false);
        return c;
    }();
    return ctl;
}

}  // namespace duel_anim
}  // namespace hellhand
