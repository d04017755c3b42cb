#pragma once
// Animation controllers, defined in code.
//
// An AnimatorController is a shared definition: parameters (booleans and
// triggers), states (length, looping, tracks that move/scale/rotate/fade/tint
// nodes below the animator's node) and transitions (conditions, exit time,
// optionally from any state). An Animator component runs one controller on
// one node. Animators step in the animator phase of the frame, in creation
// order; state callbacks (StateBehaviour) fire there:
//   1. a transition without exit time whose conditions already hold (flags
//      and triggers set before the step) fires first, so its state plays
//      this frame's time;
//   2. the current state's time advances by dt and its tracks are applied;
//   3. OnStateUpdate of the state's callbacks;
//   4. unless 1 fired, the first transition whose conditions hold fires
//      (any-state ones are checked first).
// Firing: OnStateExit of the old state, the new state starts at time 0 with
// its tracks applied, OnStateEnter of the new state. At most one transition
// per animator per frame. A trigger is consumed by the
// transition it fires; a trigger that fires nothing stays set.
// A flag raised by a callback is therefore seen by per-frame steps in the
// next frame (per-frame steps run before animators), and by late steps
// (Behaviour::LateUpdate) in the same frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/Math.h"
#include "platform/scene/Animated.h"
#include "platform/scene/Node.h"

namespace hellhand::platform {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutElastic,
    OutBounce,
    Step,
};
float ApplyEase(Ease ease, float t);  // t in 0..1

enum class TrackProperty {
    Position,  // anchoredPosition (x, y)
    Scale,     // scale (x, y)
    Rotation,  // degrees (x)
    Alpha,     // the node's group alpha (x)
    Tint,      // the colour of the node's Image or Text (r, g, b, a)
};

struct Keyframe {
    float time = 0;  // seconds from the state's start
    float v[4] = {0, 0, 0, 0};
    Ease ease = Ease::Linear;  // easing of the segment that ends at this key
};

struct Track {
    std::string target;  // path below the animator's node; "" = the node itself
    TrackProperty property = TrackProperty::Position;
    std::vector<Keyframe> keys;  // in time order

    Track& Key(float time, float x, float y = 0, float z = 0, float w = 0,
               Ease ease = Ease::Linear);
    // One value (rotation, alpha).
    Track& Key(float time, float x, Ease ease) { return Key(time, x, 0, 0, 0, ease); }
    Track& Key(float time, Vec2 v, Ease ease = Ease::Linear) {
        return Key(time, v.x, v.y, 0, 0, ease);
    }
    Track& Key(float time, Color c, Ease ease = Ease::Linear) {
        return Key(time, c.r, c.g, c.b, c.a, ease);
    }
};

class Animator;

struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;  // time / length; grows past 1 (loops count up)
    float length = 0;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

// Callbacks attached to a state (shared by every animator of the controller;
// keep per-animator data on the animator's node, not in the callback).
class StateBehaviour {
  public:
    virtual ~StateBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

struct AnimState {
    std::string name;
    float length = 1;  // seconds (> 0)
    bool loop = false;
    std::vector<Track> tracks;
    std::vector<std::shared_ptr<StateBehaviour>> behaviours;

    Track& AddTrack(std::string target, TrackProperty property);
    // One-segment tracks over the whole state length.
    AnimState& Move(std::string target, Vec2 from, Vec2 to, Ease ease = Ease::OutCubic);
    AnimState& ScaleTo(std::string target, Vec2 from, Vec2 to, Ease ease = Ease::OutCubic);
    AnimState& Rotate(std::string target, float from, float to, Ease ease = Ease::InOutQuad);
    AnimState& Fade(std::string target, float from, float to, Ease ease = Ease::Linear);
    AnimState& Tint(std::string target, Color from, Color to, Ease ease = Ease::Linear);
    AnimState& AddBehaviour(std::shared_ptr<StateBehaviour> b) {
        behaviours.push_back(std::move(b));
        return *this;
    }
};

struct Condition {
    enum class Kind { IfTrue, IfFalse, Trigger };
    Kind kind;
    std::string param;
};

struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only

    Transition& When(std::string param, bool value);
    Transition& OnTrigger(std::string param);
    Transition& AfterExitTime(float normalized = 1);
    Transition& ToSelf(bool allow = true) {
        canTransitionToSelf = allow;
        return *this;
    }
};

class AnimatorController {
  public:
    void AddBool(std::string name, bool initial = false);
    void AddTrigger(std::string name);
    // The first state added is the default state unless SetDefaultState says otherwise.
    AnimState& AddState(std::string name, float length, bool loop = false);
    void SetDefaultState(std::string name) { default_ = std::move(name); }
    Transition& AddTransition(std::string from, std::string to);
    Transition& AddAnyStateTransition(std::string to);

    const AnimState* FindState(std::string_view name) const;
    const std::string& DefaultState() const;
    struct Param {
        std::string name;
        bool trigger = false;
        bool initial = false;
    };
    const std::vector<Param>& Params() const { return params_; }
    const std::vector<AnimState>& States() const { return states_; }
    const std::vector<Transition>& Transitions() const { return transitions_; }

  private:
    std::vector<Param> params_;
    std::vector<AnimState> states_;
    std::vector<Transition> transitions_;
    std::string default_;
};

class Animator : public Animated {
  public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    // Unknown parameter names are logged as errors and ignored (read false).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    float NormalizedTime() const;
    AnimatorStateInfo CurrentStateInfo() const;
    // Jumps to a state at once (callbacks of the left and the entered state run).
    void Play(std::string_view state);
    // Runs another definition from here on, as if it had run all along: the
    // state of the same name goes on at the same time (its tracks applied at
    // once), parameters keep their values by name; no callback runs. For the
    // same animation drawn for another layout (a card's deal to where its
    // slot is in landscape). Without a state of that name it enters its
    // default state (whose callbacks run).
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // `enabled` off (see Animated): the animator does not step and its tracks do not move anything.
    float speed = 1;

    // Engine: one step of the animator phase.
    void Step(float dt) override;
    // True while the current state's tracks still change what is drawn.
    bool IsAnimating() const override;
    bool Looping() const override { return CurrentStateInfo().loop; }
    const AnimatorController& Controller() const { return *controller_; }

  private:
    int ParamIndex(std::string_view name) const;
    void Enter(int state);
    void ApplyTracks();
    bool ConditionsHold(const Transition& t) const;
    const Transition* Pick(bool any, bool flagsOnly) const;
    bool Fire(const Transition& t);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> values_;
    int state_ = -1;
    float time_ = 0;
    bool entered_ = false;
    std::vector<NodeHandle> targets_;  // per track of the current state
};

}  // namespace hellhand::platform
