#pragma once
// The engine: scene registry, the active scene, and the frame loop.
//
// One frame (Frame(dt)), in this order:
//   0. a scene that follows the window's orientation is laid out again when
//      the window turned (Scene::Arrange);
//   1. frame-start hooks (HTTP and advert completions);
//   2. input events (press, release, hold, click, keys, text, scroll);
//   3. per-frame steps: Start of new behaviours, then Update of every live
//      behaviour, in creation order;
//   4. resumable tasks whose wait has passed, in start order;
//   5. animators, in creation order (state callbacks fire here), then
//      LateUpdate of every started behaviour (it sees what they raised);
//   6. deferred destruction (destroyed nodes are detached and freed);
//   7. a pending scene load (the old scene is freed, the builder runs);
//   8. widget steps (scroll glides, labels), the layout pass (layout
//      groups, scroll views, world transforms), and the top layer's
//      tracking (held-key grace, the keyboard focus).
// The SDL backend then draws if anything changed; headless does not draw.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tasks.h"

namespace hellhand::platform {

class Behaviour;
class Animated;
class Component;

using SceneBuilder = std::function<void(Scene& scene)>;

class Engine {
  public:
    static Engine& Get();
    ~Engine();

    // ---- scenes ----
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    // Loads at the end of the current frame (an unknown name: error line, nothing).
    void LoadScene(std::string_view name);
    // Loads at once (tools and tests, outside a frame). False for an unknown name.
    bool LoadSceneNow(std::string_view name);
    Scene* ActiveScene() const { return scene_.get(); }
    // Empty when no scene is loaded.
    const std::string& ActiveSceneName() const;
    // Find in the active scene (see Scene::Find); nullptr without a scene.
    Node* Find(std::string_view nameOrPath) const;
    template <class T>
    T* Find(std::string_view nameOrPath) const {
        Node* n = Find(nameOrPath);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // Instantiates an overlay template under the named canvas of the active scene.
    Node* ShowOverlay(std::string_view templateName, std::string_view canvasName);

    void Quit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    // The player asked to leave (the window's close button): a guard, when
    // set, may keep the game open to ask first (it returns false then), and
    // so may the scene (Scene::OnCloseRequest); the game ends at once
    // otherwise. True when it ends.
    bool RequestQuit();
    std::function<bool()> quitGuard;

    // ---- frame loop ----
    void Frame(float dt);
    void PostInput(InputEvent e);
    // Run at the start of every frame (HTTP and advert deliveries).
    void AddFrameStartHook(std::function<void()> hook);
    // Game speed: multiplies the dt given to steps, tasks and animators.
    float timeScale = 1;
    // The player asked for less motion: screens skip shakes, drifting numbers
    // and sliding panels and show the end state at once; looping animation
    // states hold their first pose, so ambient loops (bobbing, pulsing glows)
    // stand still, while states, transitions and their callbacks run as ever.
    bool reducedMotion = false;
    float Time() const { return time_; }  // scaled seconds
    float UnscaledTime() const { return unscaledTime_; }
    long long FrameCount() const { return frameCount_; }
    float DeltaTime() const { return lastDt_; }  // scaled, last frame
    // Recomputes layout and world transforms now (also done every frame).
    void LayoutPass();

    // ---- layers and the keyboard focus ----
    // The topmost visible modal layer (a node with a ModalLayer, see
    // ModalLayer.h), or nullptr when the screen itself has the input.
    Node* TopLayer() const;
    // Whether input can reach the node now: it is in the top layer (or no
    // layer is open).
    bool Reachable(const Node& node) const;
    // The control with the visible keyboard focus, or nullptr. Arrow keys and
    // Tab (a controller's D-pad) move it between the enabled, visible
    // controls of the top layer, Return (a controller's A) presses it; a
    // pointer hides it. The renderer draws a ring around it.
    Node* KeyboardFocus() const;
    // Puts the visible focus on a control (nullptr hides it).
    void SetKeyboardFocus(Node* node);
    // How long after the top layer changes (a scene or overlay opened or
    // closed) held keys' repeats are ignored, and after a layer lifts the key
    // that dismissed it too (Return tapped through a story), in seconds.
    static constexpr float kLayerGrace = 0.35f;

    // ---- window ----
    // (Resolutions and full screen: Device, see Device.h.)
    // The window's size in pixels, as the backend draws it (the SDL window's
    // output, the driver's --size); 1080 x 1920 until a backend says.
    // A scene that follows the orientation (Scene::OnArrange) is laid out for
    // it at the start of the next frame.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenW_; }
    int ScreenHeight() const { return screenH_; }
    Orientation ScreenOrientation() const { return OrientationOf(screenW_, screenH_); }
    // The active scene's canvas for the window as it is now (what input and
    // drawing map to); portrait without a scene.
    Vec2 CanvasSize() const;
    // The text-input wish of the focused field (the backend starts/stops SDL
    // text input, i.e. the on-screen keyboard on phones).
    bool WantsTextInput() const;

    // ---- registries (engine internals) ----
    void Register(Behaviour* b);
    void Unregister(Behaviour* b);
    void Register(Animated* a);
    void Unregister(Animated* a);
    TaskHandle AddTask(Task task, Node* owner);
    // The text field being edited (its Editing() hook true), or nullptr.
    void SetTextFocus(Component* field);
    Component* TextFocus() const;
    // True while something moves: an animator track, a scroll glide, a held
    // press, a pending task or load (the backend keeps drawing at full rate).
    bool Busy() const;
    // True when the only thing moving is looping animation (idle loops): the
    // backend then draws at a lower rate.
    bool OnlyLooping() const;
    // Seconds until the earliest waiting task resumes (a large number if none).
    float NextTaskDue() const;
    // Frees the scene, tasks and input state (tests); registrations stay.
    void Reset();

  private:
    Engine();
    void DispatchInput(const InputEvent& e);
    void HoldPhase(float dt);
    void BehaviourPhase(float dt);
    void TaskPhase(float dt);
    void AnimatorPhase(float dt);
    void LateBehaviourPhase(float dt);
    void DoLoad(const std::string& name);
    Node* HitTest(Vec2 p) const;
    Node* PressTarget(Node* hit) const;
    void Release(int pointerId, Vec2 p, bool cancelled);
    void KeyDown(Key k, bool repeat, bool shift);
    void TrackLayer();
    bool MoveFocus(Key k, bool backwards);
    bool ScrollByKey(Key k);
    void ShowFocusAt(Node* n);
    void RevealInScroller(Node& n);
    Node* InputRoot() const;  // the top layer, or the scene's root

    struct TaskEntry;
    struct PointerState;
    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::unique_ptr<Scene> scene_;
    std::string pendingLoad_;
    bool loadPending_ = false;
    bool quit_ = false;
    std::vector<Behaviour*> behaviours_;
    std::vector<Animated*> animators_;
    std::vector<std::unique_ptr<TaskEntry>> tasks_;
    std::vector<InputEvent> input_;
    std::vector<std::unique_ptr<PointerState>> pointers_;
    std::vector<std::function<void()>> hooks_;
    NodeHandle focusNode_;
    Component* focusComp_ = nullptr;  // valid while focusNode_ holds it
    NodeHandle hover_;                // the control under the mouse (desktop hover look)
    Vec2 mouse_{-1, -1};              // where the mouse last was (canvas units)
    bool mouseSeen_ = false;
    NodeHandle layer_;  // the top layer when last looked at
    bool layerWasModal_ = false;
    long long sceneSerial_ = 0, layerSerial_ = -1;  // which load the layer belongs to
    float layerChangedAt_ = -1e9f, liftedAt_ = -1e9f, lastKeyAt_ = -1e9f;
    Key lastKey_ = Key::Unknown, liftKey_ = Key::Unknown;
    NodeHandle navFocus_;
    std::vector<std::pair<NodeHandle, NodeHandle>> focusMemory_;  // layer root, its focus
    bool focusShown_ = false;
    // Keys moved the focus last (not a pointer): a new layer gets its
    // default focus shown at once.
    bool keyboardMode_ = false;
    long long nextOrder_ = 1;
    float time_ = 0, unscaledTime_ = 0, lastDt_ = 0;
    long long frameCount_ = 0;
    int screenW_ = static_cast<int>(kCanvasWidth), screenH_ = static_cast<int>(kCanvasHeight);
    void FollowScreen();
    friend class HeadlessRunner;
};

}  // namespace hellhand::platform
