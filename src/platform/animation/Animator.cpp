/*
 * Plays keyframed states on scene nodes and moves between those states when flags, triggers or
 * elapsed time allow. The builder calls fill a controller that animators hold as const and share,
 * so what changes at run time (parameter values, current state index, time, resolved target nodes)
 * lives in each Animator. A step picks and fires transitions, advances the time, samples each
 * track through its easing curve and writes the result into the nodes. Parameter values and target
 * handles are matched to the controller's lists by index, so the controller has to be complete
 * before an animator is built on it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace hellhand::platform {

// Input is clamped to 0..1, but the output may leave that range: OutBack at 0.5 gives 1 - 0.338 +
// 0.425, about 1.09, so eased values can overshoot the end key.
float ApplyEase(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InBack:
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        case Ease::OutElastic:
            // The ends are returned as they are because the formula only comes near them: at t = 1
            // it would give about 1.0005, leaving a tiny offset at rest.
            if (t == 0 || t == 1) return t;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * 3.14159265f / 3)) + 1;
        // Four parabola pieces that meet at 1, with low points at 0.75, 0.9375 and 0.984375 after
        // the first. For t = 0.5 the second piece applies: t becomes about -0.045 and the result
        // is about 0.766.
        case Ease::OutBounce: {
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        // Holds the previous key's value for the whole segment and jumps when the end key is
        // reached.
        case Ease::Step:
            return t < 1 ? 0.f : 1.f;
    }
    return t;
}

// Keys may be added in any order, since each is inserted at its place in time; Sample relies on
// that order.
Track& Track::Key(float time, float x, float y, float z, float w, Ease ease) {
    Keyframe k;
    k.time = time;
    k.v[0] = x;
    k.v[1] = y;
    k.v[2] = z;
    k.v[3] = w;
    k.ease = ease;
    // upper_bound puts a key after those with an equal time. Two keys at one time thus make a
    // jump: the first ends the segment before it, the second starts the segment after it.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& kf) { return t < kf.time; });
    keys.insert(it, k);
    return *this;
}

// The returned reference points into the tracks vector, so finish adding keys before adding
// another track, which may move the elements.
Track& AnimState::AddTrack(std::string target, TrackProperty property) {
    tracks.push_back(Track{std::move(target), property, {}});
    return tracks.back();
}
// The end key takes the length the state has at this call; changing length later does not move the
// key. The same holds for the four helpers below.
AnimState& AnimState::Move(std::string target, Vec2 from, Vec2 to, Ease ease) {
    AddTrack(std::move(target), TrackProperty::Position).Key(0, from).Key(length, to, ease);
    return *this;
}
AnimState& AnimState::ScaleTo(std::string target, Vec2 from, Vec2 to, Ease ease) {
    AddTrack(std::move(target), TrackProperty::Scale).Key(0, from).Key(length, to, ease);
    return *this;
}
AnimState& AnimState::Rotate(std::string target, float from, float to, Ease ease) {
    AddTrack(std::move(target), TrackProperty::Rotation)
        .Key(0, from)
        .Key(length, to, 0, 0, 0, ease);
    return *this;
}
AnimState& AnimState::Fade(std::string target, float from, float to, Ease ease) {
    AddTrack(std::move(target), TrackProperty::Alpha).Key(0, from).Key(length, to, 0, 0, 0, ease);
    return *this;
}
AnimState& AnimState::Tint(std::string target, Color from, Color to, Ease ease) {
    AddTrack(std::move(target), TrackProperty::Tint).Key(0, from).Key(length, to, ease);
    return *this;
}

// Conditions pile up on the transition and all of them must hold together; alternatives need
// separate transitions.
Transition& Transition::When(std::string param, bool value) {
    conditions.push_back(
        {value ? Condition::Kind::IfTrue : Condition::Kind::IfFalse, std::move(param)});
    return *this;
}
Transition& Transition::OnTrigger(std::string param) {
    conditions.push_back({Condition::Kind::Trigger, std::move(param)});
    return *this;
}
Transition& Transition::AfterExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
}

// An animator makes its value slots from this list when it is built, so parameters must be added
// before that.
void AnimatorController::AddBool(std::string name, bool initial) {
    params_.push_back({std::move(name), false, initial});
}
void AnimatorController::AddTrigger(std::string name) {
    params_.push_back({std::move(name), true, false});
}

AnimState& AnimatorController::AddState(std::string name, float length, bool loop) {
    AnimState s;
    s.name = std::move(name);
    // A length of zero or less becomes a tiny positive one, because the length is used as a
    // divisor and as the fmod period.
    s.length = length > 0 ? length : 0.0001f;
    s.loop = loop;
    // A default name set before the first state was added is kept.
    if (states_.empty() && default_.empty()) default_ = s.name;
    states_.push_back(std::move(s));
    return states_.back();
}

// The reference is for chaining conditions at once; the next added transition may move the
// vector's elements. Order of adding is also priority, as Pick returns the first match.
Transition& AnimatorController::AddTransition(std::string from, std::string to) {
    Transition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

// The empty source name is the mark by which Pick tells any-state transitions from the others.
Transition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition("", std::move(to));
}

const AnimState* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& AnimatorController::DefaultState() const {
    return default_;
}

// ------------------------------------------------------------------ Animator

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    // An empty controller stands in for null, so the other methods can use controller_ without
    // checking it.
    if (!controller_) controller_ = std::make_shared<AnimatorController>();
    for (const auto& p : controller_->Params()) values_.push_back(p.initial);
    Engine::Get().Register(this);
}

Animator::~Animator() {
    Engine::Get().Unregister(this);
}

// The index found here is also the index into values_. With duplicate names the first one wins.
int Animator::ParamIndex(std::string_view name) const {
    const auto& ps = controller_->Params();
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasParameter(std::string_view name) const {
    return ParamIndex(name) >= 0;
}

// Triggers are stored as plain booleans too, so this also sets them; what sets a trigger apart is
// that Fire clears it.
void Animator::SetBool(std::string_view name, bool value) {
    int i = ParamIndex(name);
    if (i < 0) {
        Log::Error("Animator on '" + GetNode().Name() + "': no parameter '" + std::string(name) +
                   "'");
        return;
    }
    values_[static_cast<size_t>(i)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParamIndex(name);
    return i >= 0 && values_[static_cast<size_t>(i)];
}

void Animator::SetTrigger(std::string_view name) {
    SetBool(name, true);
}
// Unlike SetBool, an unknown name is passed over without an error line.
void Animator::ResetTrigger(std::string_view name) {
    int i = ParamIndex(name);
    if (i >= 0) values_[static_cast<size_t>(i)] = false;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    const auto& st = controller_->States();
    if (state_ < 0) {
        // Not stepped yet: the default state is where it starts.
        return controller_->DefaultState().empty() ? none : controller_->DefaultState();
    }
    return st[static_cast<size_t>(state_)].name;
}

// Not wrapped for loops: with length 2 and time 5 it is 2.5, so an exit time of 2 means after two
// rounds.
float Animator::NormalizedTime() const {
    if (state_ < 0) return 0;
    return time_ / controller_->States()[static_cast<size_t>(state_)].length;
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    AnimatorStateInfo info;
    info.name = CurrentStateName();
    if (state_ >= 0) {
        const auto& s = controller_->States()[static_cast<size_t>(state_)];
        info.normalizedTime = time_ / s.length;
        info.length = s.length;
        info.loop = s.loop;
    }
    return info;
}

static int StateIndex(const AnimatorController& c, std::string_view name) {
    const auto& st = c.States();
    for (size_t i = 0; i < st.size(); ++i)
        if (st[i].name == name) return static_cast<int>(i);
    return -1;
}

// Starts a state from time 0, or leaves the animator without a state when given -1. The first pose
// is applied before the callbacks run, so they see the nodes already placed.
void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    targets_.clear();
    if (state_ < 0) return;
    const auto& s = controller_->States()[static_cast<size_t>(state_)];
    for (const auto& t : s.tracks) {
        Node* n = GetNode().Find(t.target);
        // A missing node still gets an empty handle, which keeps targets_ in step with the tracks
        // by index.
        targets_.push_back(n ? n->Handle() : NodeHandle());
    }
    ApplyTracks();
    auto info = CurrentStateInfo();
    auto behaviours = s.behaviours;  // the list is the controller's; keep it stable while calling
    for (auto& b : behaviours) b->OnStateEnter(*this, info);
}

// Playing the current state again restarts it, with its exit and enter callbacks. An unknown name
// changes nothing.
void Animator::Play(std::string_view name) {
    int idx = StateIndex(*controller_, name);
    if (idx < 0) {
        Log::Error("Animator on '" + GetNode().Name() + "': no state '" + std::string(name) + "'");
        return;
    }
    if (state_ >= 0) {
        auto info = CurrentStateInfo();
        auto behaviours = controller_->States()[static_cast<size_t>(state_)].behaviours;
        for (auto& b : behaviours) b->OnStateExit(*this, info);
    }
    // Marks the start as done; otherwise the next Step would enter the default state over this
    // one.
    entered_ = true;
    Enter(idx);
}

// A null or identical controller is ignored. Values and the state name are collected while the old
// controller is still in place, since the lookups go through it.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (!controller || controller == controller_) return;
    std::vector<bool> values;
    for (const auto& p : controller->Params()) {
        const int old = ParamIndex(p.name);
        // Parameters that the old controller lacks start at their initial value, and those that
        // the new one lacks are dropped.
        values.push_back(old >= 0 ? static_cast<bool>(values_[static_cast<size_t>(old)])
                                  : p.initial);
    }
    // A copy is needed because the name belongs to the old controller, which may be destroyed by
    // the assignment below.
    const std::string state = state_ >= 0 ? CurrentStateName() : std::string();
    const float time = time_;
    controller_ = std::move(controller);
    values_ = std::move(values);
    if (!entered_) return;  // not stepped yet: it starts the new default state
    int idx = state.empty() ? -1 : StateIndex(*controller_, state);
    if (idx < 0) {
        idx = StateIndex(*controller_, controller_->DefaultState());
        // With no valid default the first state is used; with no states at all idx stays -1 and
        // Enter leaves the animator idle.
        if (idx < 0 && !controller_->States().empty()) idx = 0;
        Enter(idx);
        return;
    }
    state_ = idx;
    // Time carries over in seconds, not as a fraction: 0.5 s into a 1 s state becomes a quarter of
    // a 2 s one.
    time_ = time;
    // Handles are looked up again because the new state's tracks may differ in number, order or
    // target. Enter is not used here, as it would reset the time and run callbacks.
    targets_.clear();
    for (const auto& t : controller_->States()[static_cast<size_t>(state_)].tracks) {
        Node* n = GetNode().Find(t.target);
        targets_.push_back(n ? n->Handle() : NodeHandle());
    }
    ApplyTracks();
}

// Before the first key and after the last one the end values hold. A track without keys leaves out
// untouched, so the caller's zeros stand.
static void Sample(const Track& tr, float t, float out[4]) {
    const auto& k = tr.keys;
    if (k.empty()) return;
    if (t <= k.front().time) {
        std::copy(k.front().v, k.front().v + 4, out);
        return;
    }
    if (t >= k.back().time) {
        std::copy(k.back().v, k.back().v + 4, out);
        return;
    }
    for (size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            float span = k[i].time - k[i - 1].time;
            // For keys at 0 and 2 and t = 0.5, u is 0.25; with InQuad on the later key e becomes
            // 0.0625.
            float u = span > 0 ? (t - k[i - 1].time) / span : 1;
            float e = ApplyEase(k[i].ease, u);
            for (int c = 0; c < 4; ++c) out[c] = Lerp(k[i - 1].v[c], k[i].v[c], e);
            return;
        }
    }
}

void Animator::ApplyTracks() {
    if (state_ < 0) return;
    // A loop wraps its time (length 2, time 5 samples at 1), while other states stop at their
    // length and hold the last pose.
    const auto& s = controller_->States()[static_cast<size_t>(state_)];
    // Reduced motion: a loop holds its first pose.
    float t = s.loop ? (Engine::Get().reducedMotion ? 0.f : std::fmod(time_, s.length))
                     : std::min(time_, s.length);
    for (size_t i = 0; i < s.tracks.size() && i < targets_.size(); ++i) {
        Node* n = targets_[i].Get();
        // A handle that yields no node is skipped, and the other tracks go on.
        if (!n) continue;
        const Track& tr = s.tracks[i];
        float v[4] = {0, 0, 0, 0};
        Sample(tr, t, v);
        switch (tr.property) {
            case TrackProperty::Position:
                n->rect.anchoredPosition = {v[0], v[1]};
                break;
            case TrackProperty::Scale:
                n->rect.scale = {v[0], v[1]};
                break;
            case TrackProperty::Rotation:
                n->rect.rotation = v[0];
                break;
            case TrackProperty::Alpha:
                n->alpha = v[0];
                break;
            case TrackProperty::Tint:
                // The first component that accepts the tint ends the search, so the others keep
                // their colour.
                for (const auto& comp : n->Components())
                    if (comp->AnimateTint({v[0], v[1], v[2], v[3]})) break;
                break;
        }
    }
}

// An empty list holds. An unknown parameter reads as false, so it satisfies IfFalse and blocks the
// other two kinds.
bool Animator::ConditionsHold(const Transition& t) const {
    for (const auto& c : t.conditions) {
        int i = ParamIndex(c.param);
        bool v = i >= 0 && values_[static_cast<size_t>(i)];
        if (c.kind == Condition::Kind::IfFalse ? v : !v) return false;
    }
    return true;
}

// Needs a current state, since state_ indexes the list unchecked. `any` selects either the
// any-state transitions or those leaving the current state; `flagsOnly` drops those with an exit
// time. The first match in order of adding is returned, or null.
const Transition* Animator::Pick(bool any, bool flagsOnly) const {
    const auto& states = controller_->States();
    const std::string& cur = states[static_cast<size_t>(state_)].name;
    const float norm = NormalizedTime();
    for (const auto& t : controller_->Transitions()) {
        if (any != t.from.empty()) continue;
        if (!any && t.from != cur) continue;
        if (any && t.to == cur && !t.canTransitionToSelf) continue;
        if (flagsOnly && t.hasExitTime) continue;
        if (t.hasExitTime && norm < t.exitTime) continue;
        if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
        if (!ConditionsHold(t)) continue;
        return &t;
    }
    return nullptr;
}

// The target is looked up first, so an unknown one leaves the state and the triggers as they were
// and returns false.
bool Animator::Fire(const Transition& fire) {
    int to = StateIndex(*controller_, fire.to);
    if (to < 0) {
        Log::Error("Animator on '" + GetNode().Name() + "': transition to unknown state '" +
                   fire.to + "'");
        return false;
    }
    // Triggers are cleared before the callbacks run, so a trigger raised again by a callback
    // survives for a later transition.
    for (const auto& c : fire.conditions)
        if (c.kind == Condition::Kind::Trigger) ResetTrigger(c.param);
    auto info = CurrentStateInfo();
    auto behaviours = controller_->States()[static_cast<size_t>(state_)].behaviours;
    for (auto& b : behaviours) b->OnStateExit(*this, info);
    Enter(to);
    return true;
}

void Animator::Step(float dt) {
    const auto& states = controller_->States();
    if (states.empty()) return;
    if (!entered_) {
        entered_ = true;
        int idx = StateIndex(*controller_, controller_->DefaultState());
        // An unknown default name falls back to the first state.
        Enter(idx < 0 ? 0 : idx);
    }
    if (state_ < 0) return;
    // A transition on flags raised before this step (nothing to play out
    // first) starts its state now, so the state gets this frame's time.
    const Transition* early = Pick(true, true);
    // Any-state transitions come first, then those of the current state.
    if (!early) early = Pick(false, true);
    const bool fired = early && Fire(*early);
    // After an early transition this time goes to the new state, which Enter has just set to 0. A
    // speed of 0 holds the pose, though callbacks and transitions still run.
    time_ += dt * speed;
    ApplyTracks();
    {
        auto info = CurrentStateInfo();
        auto behaviours = states[static_cast<size_t>(state_)].behaviours;
        for (auto& b : behaviours) b->OnStateUpdate(*this, info);
    }
    if (fired) return;  // one transition per step
    // Checked after the time has advanced, so an exit time reached in this step counts now. The
    // new state starts at 0; time beyond the old state's end is not carried over.
    const Transition* fire = Pick(true, false);
    if (!fire) fire = Pick(false, false);
    if (fire) Fire(*fire);
}

bool Animator::IsAnimating() const {
    // Before the first step the default state's pose is still to be applied, so this counts as
    // animating if there are states.
    if (state_ < 0) return !controller_->States().empty();
    const auto& s = controller_->States()[static_cast<size_t>(state_)];
    if (s.tracks.empty()) return false;
    // A track whose keys all hold one value changes nothing on screen.
    auto moves = [](const Track& t) {
        // Comparing with the first key is enough: if every key equals it, no segment changes. A
        // single key never counts as movement.
        for (size_t i = 1; i < t.keys.size(); ++i)
            for (int k = 0; k < 4; ++k)
                if (t.keys[i].v[k] != t.keys[0].v[k]) return true;
        return false;
    };
    if (s.loop) {
        if (Engine::Get().reducedMotion) return false;
        return std::any_of(s.tracks.begin(), s.tracks.end(), moves);
    }
    // The last key's time counts, not the state's length, so a state that merely waits for its end
    // reports false.
    for (const auto& t : s.tracks)
        if (!t.keys.empty() && time_ < t.keys.back().time && moves(t)) return true;
    return false;
}

}  // namespace hellhand::platform
