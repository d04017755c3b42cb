/*
 * Runs one scene at a time as a series of frames. Posted input waits in a queue until Frame drains
 * it; Frame then steps behaviours, tasks and animators, sweeps destroyed nodes, carries out a
 * requested scene load and ends with widget steps and layout. Behaviours and animators are raw
 * pointers that enter and leave the lists themselves, and leaving blanks a slot instead of erasing
 * it, so a loop in progress keeps its indices. Presses, hover and focus hold node handles, which
 * are resolved at each use because a callback may have destroyed the node.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/scene/Animated.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FrameWatch.h"
#include "platform/scene/Templates.h"
#include "platform/services/Ads.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"

namespace hellhand::platform {

static void WidgetStep(Node& n, float dt);

// Owns a suspended coroutine: the destructor frees its frame, so clearing tasks_ also runs the
// destructors of the coroutine's locals. Code that destroys the handle by hand must empty it
// afterwards, or it would be freed twice. hasOwner tells a task that never had an owner from one
// whose owner is gone, since the handle is empty in both cases.
struct Engine::TaskEntry {
    std::coroutine_handle<Task::promise_type> handle;
    NodeHandle owner;
    bool hasOwner = false;
    ~TaskEntry() {
        if (handle) handle.destroy();
    }
};

// One press, from PointerDown until Release. targeted marks an event that named its node instead
// of relying on the position: such a press gets no scroll view, so it cannot turn into a drag, and
// its release skips the position check.
struct Engine::PointerState {
    int id = 0;
    NodeHandle pressed;  // the press target (may be empty: pressed on nothing)
    NodeHandle scroll;   // the scroll view that may take the press over as a drag
    Vec2 start, last;
    bool dragging = false;
    bool targeted = false;
};

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() = default;

// The scene goes first: its controllers unregister themselves from the lists below.
Engine::~Engine() {
    Reset();
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder. Reset keeps the registered scenes.
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : scenes_) out.push_back(k);
    return out;
}

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: unknown scene '" + std::string(name) + "'");
        return;
    }
    // Just a request: Frame loads the scene after its steps and the sweep, so the calling
    // controller's scene survives the rest of those phases. A second request before then replaces
    // the first.
    pendingLoad_ = std::string(name);
    loadPending_ = true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: unknown scene '" + std::string(name) + "'");
        return false;
    }
    // Loads at once, freeing the current scene before returning. The name is copied first because
    // the view may point into the name of the scene being freed.
    DoLoad(std::string(name));
    return true;
}

const std::string& Engine::ActiveSceneName() const {
    // Gives the returned reference something lasting to refer to when no scene is loaded.
    static const std::string none;
    return scene_ ? scene_->Name() : none;
}

Node* Engine::Find(std::string_view nameOrPath) const {
    return scene_ ? scene_->Find(nameOrPath) : nullptr;
}

Node* Engine::ShowOverlay(std::string_view templateName, std::string_view canvasName) {
    if (!scene_) return nullptr;
    Node* canvas = scene_->FindCanvas(canvasName);
    // A name that is no canvas may still be an ordinary node, and the overlay is then attached
    // below that node.
    if (!canvas) canvas = scene_->Find(canvasName);
    if (!canvas) {
        Log::Error("ShowOverlay: no canvas '" + std::string(canvasName) + "' in scene " +
                   scene_->Name());
        return nullptr;
    }
    return Templates::Instantiate(templateName, *canvas);
}

// Drops whatever refers to the old scene (tasks, presses, focus, hover) before freeing it, then
// builds, arranges and lays out the new one. The request is cleared first, so a LoadScene made by
// the new scene's builder stays pending and is carried out by the next Frame.
void Engine::DoLoad(const std::string& name) {
    loadPending_ = false;
    pendingLoad_.clear();
    tasks_.clear();
    pointers_.clear();
    focusNode_.Reset();
    focusComp_ = nullptr;
    hover_.Reset();
    navFocus_.Reset();
    focusShown_ = false;
    ++sceneSerial_;
    frame_watch::Step("scene load: freeing the old scene", nullptr, ActiveSceneName());
    // unique_ptr::reset empties the pointer before deleting, so a destructor that calls Find or
    // ActiveSceneName gets null or an empty name, not the half-freed scene.
    scene_.reset();  // controllers of the old scene are freed here
    frame_watch::SetScene(name);
    frame_watch::Step("scene load: building", nullptr, name);
    scene_ = std::make_unique<Scene>(name);
    auto it = scenes_.find(name);
    if (it != scenes_.end() && it->second) it->second(*scene_);
    // Built for portrait; a landscape window gets its arrangement before the
    // controllers start, so they start on the nodes where they stand.
    FollowScreen();
    LayoutPass();
}

void Engine::SetScreenSize(int width, int height) {
    // A size with a zero or negative side is ignored and the last usable one stays in force.
    if (width > 0 && height > 0) {
        screenW_ = width;
        screenH_ = height;
    }
}

Vec2 Engine::CanvasSize() const {
    return scene_ ? scene_->CanvasSizeForWindow(screenW_, screenH_)
                  : CanvasSizeFor(Orientation::Portrait);
}

void Engine::FollowScreen() {
    // Does nothing for a scene with a single layout or one already arranged the right way.
    // Arranging leaves the layout to the caller: both callers run LayoutPass straight afterwards.
    if (!scene_ || !scene_->FollowsOrientation()) return;
    const Orientation o = ScreenOrientation();
    if (scene_->CurrentOrientation() == o) return;
    frame_watch::Step(o == Orientation::Landscape ? "arranging the scene for landscape"
                                                  : "arranging the scene for portrait");
    scene_->Arrange(o);
}

void Engine::AddFrameStartHook(std::function<void()> hook) {
    // Hooks outlast scene loads and Reset, so adding one per scene would pile them up.
    hooks_.push_back(std::move(hook));
}

bool Engine::RequestQuit() {
    // Either the guard or the scene can refuse; the scene is asked after the guard has agreed.
    if (quitGuard && !quitGuard()) return false;
    if (scene_ && scene_->HoldsClose()) return false;
    Quit();
    return true;
}

void Engine::PostInput(InputEvent e) {
    input_.push_back(std::move(e));
}

void Engine::Frame(float dt) {
    if (!(dt >= 0)) dt = 0;  // also catches NaN
    // A negative or NaN scale counts as 0. With dt 0.016 and a scale of 0.5, time_ advances by
    // 0.008 and unscaledTime_ by 0.016. At scale 0 the phases still run, with a dt of 0, so
    // updates continue while task waits stand still.
    float scale = timeScale >= 0 ? timeScale : 0;
    float sdt = dt * scale;
    unscaledTime_ += dt;
    time_ += sdt;
    lastDt_ = sdt;
    ++frameCount_;
    frame_watch::BeginFrame();

    // 0. the window turned: the screen is laid out for it before any input
    // (which the backend mapped onto the new canvas) reaches it
    if (scene_ && scene_->FollowsOrientation() &&
        scene_->CurrentOrientation() != ScreenOrientation()) {
        FollowScreen();
        LayoutPass();
    }

    // 1. completions that arrived between frames
    frame_watch::Step("HTTP completions");
    DeliverHttpCompletions();
    frame_watch::Step("advert notifications");
    Ads().DeliverPending();
    for (size_t i = 0; i < hooks_.size(); ++i) {
        frame_watch::Step("frame-start hooks");
        hooks_[i]();
    }

    // 2. input
    std::vector<InputEvent> events;
    // The queue is emptied before dispatch, so an event posted by a handler waits for the next
    // frame instead of growing the vector being walked.
    events.swap(input_);
    for (const auto& e : events) DispatchInput(e);
    // Runs after the input: a press that began this frame already gets a hold step, and one
    // released this frame gets none.
    HoldPhase(sdt);

    // 3-5. steps, tasks, animators, late steps
    BehaviourPhase(sdt);
    TaskPhase(sdt);
    AnimatorPhase(sdt);
    LateBehaviourPhase(sdt);

    // 6. deferred destruction
    frame_watch::Step("deferred destruction");
    // Nodes marked as destroyed are freed here, after the phases, so the references those phases
    // work with stay valid. Freeing a node's behaviours and animators blanks their slots; the two
    // erases must follow the sweep to close the gaps while no loop is indexing the lists.
    if (scene_) scene_->Root().SweepDestroyed();
    std::erase(behaviours_, nullptr);
    std::erase(animators_, nullptr);

    // 7. pending scene load
    if (loadPending_) DoLoad(std::string(pendingLoad_));  // a copy: DoLoad clears pendingLoad_

    // 8. widgets (scroll glide, labels), layout
    frame_watch::Step("widget steps");
    if (scene_) WidgetStep(scene_->Root(), lastDt_);
    frame_watch::Step("layout");
    LayoutPass();
    frame_watch::Step("focus tracking");
    TrackLayer();
    frame_watch::EndFrame();
}

static bool LiveNode(const Node& n) {
    return n.ActiveInHierarchy();
}

void Engine::BehaviourPhase(float dt) {
    // The count is fixed for both loops, so a behaviour created by a Start or an Update waits for
    // the next frame. Access is by index because such a creation may reallocate the list, and a
    // behaviour freed on the way shows up as null.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || b->started_ || !b->enabled || b->IsRemoved() || !LiveNode(b->GetNode())) continue;
        // Set before the call, so Started() is already true inside Start.
        b->started_ = true;
        frame_watch::Step("start", typeid(*b).name(), b->GetNode().Name());
        b->Start();
    }
    // A separate loop, so the Starts due this frame have run before the first Update. The
    // conditions are tested again because a Start may have disabled or removed another behaviour.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enabled || b->IsRemoved() || !LiveNode(b->GetNode()))
            continue;
        frame_watch::Step("update", typeid(*b).name(), b->GetNode().Name());
        b->Update(dt);
    }
}

void Engine::LateBehaviourPhase(float dt) {
    // Only behaviours that have started: one created this frame begins with Start and Update next
    // frame.
    size_t n = behaviours_.size();
    // The count is taken afresh and includes behaviours created during this frame; the started_
    // test is what holds them back.
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->started_ || !b->enabled || b->IsRemoved() || !LiveNode(b->GetNode()))
            continue;
        frame_watch::Step("late update", typeid(*b).name(), b->GetNode().Name());
        b->LateUpdate(dt);
    }
}

void Engine::TaskPhase(float dt) {
    // Tasks added while this loop resumes others wait for the next frame. One added earlier in the
    // frame, for example by an Update, is within the count, so this frame's dt is already taken
    // off its first wait.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        TaskEntry* t = tasks_[i].get();
        if (!t || !t->handle) continue;
        auto& pr = t->handle.promise();
        // A task ends with its owner's destruction, but an inactive owner does not pause it. The
        // shared state is marked before destroy, because pr lives inside the coroutine frame and
        // is gone afterwards.
        if (pr.state->cancelled || (t->hasOwner && (!t->owner || t->owner->IsDestroyed()))) {
            pr.state->cancelled = true;
            t->handle.destroy();
            t->handle = {};
            continue;
        }
        pr.wait -= dt;
        // The tolerance absorbs rounding left by repeated subtraction: a remainder of 0.00005 s
        // counts as due instead of costing another frame.
        if (pr.wait > 1e-4f) continue;
        auto h = t->handle;  // tasks_ may grow inside resume; keep the handle, not t
        Node* owner = t->owner.Get();
        frame_watch::Step("task", nullptr, owner ? std::string_view(owner->Name()) : "");
        h.resume();
        if (h.done()) {
            // Must come before destroy, which frees the promise; holders of a TaskHandle learn of
            // the end through the shared state.
            h.promise().state->done = true;
            tasks_[i]->handle.destroy();
            tasks_[i]->handle = {};
        }
    }
    // Finished entries are removed after the loop, so its indices hold while it runs.
    std::erase_if(tasks_, [](const auto& t) { return !t->handle; });
}

void Engine::AnimatorPhase(float dt) {
    // An animator created earlier in this frame gets its first step now; one created during this
    // loop waits a frame.
    size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animated* a = animators_[i];
        if (!a || !a->enabled || a->IsRemoved() || !LiveNode(a->GetNode())) continue;
        frame_watch::Step("animator", nullptr, a->GetNode().Name());
        a->Step(dt);
    }
}

// Takes the coroutine over from the Task and runs it up to its first wait. A task that finishes in
// that part never enters tasks_: the local entry frees it on return, while the state, fetched
// beforehand, lives on in the returned handle. An empty Task gives an empty handle.
TaskHandle Engine::AddTask(Task task, Node* owner) {
    auto h = task.Release();
    if (!h) return {};
    auto state = h.promise().state;
    auto entry = std::make_unique<TaskEntry>();
    entry->handle = h;
    // Without an owner the task belongs to the scene's root and ends with the scene. With no scene
    // either, it runs until it finishes, is cancelled or the list is cleared.
    if (!owner && scene_) owner = &scene_->Root();
    if (owner) {
        entry->owner = owner->Handle();
        entry->hasOwner = true;
    }
    // The part before the first wait runs now.
    h.resume();
    if (h.done()) {
        state->done = true;
        return TaskHandle(state);
    }
    tasks_.push_back(std::move(entry));
    return TaskHandle(state);
}

// The shortest remaining wait in scaled seconds, or 1e9 when nothing waits. At a time scale of
// 0.5, a result of 1 means two real seconds.
float Engine::NextTaskDue() const {
    float best = 1e9f;
    for (const auto& t : tasks_)
        if (t->handle) best = std::min(best, t->handle.promise().wait);
    return best;
}

void Engine::Register(Behaviour* b) {
    // Called from the base constructor, when the derived part does not exist yet, so it must not
    // call virtual methods. Behaviours and animators draw on the same counter, and appending keeps
    // each list in creation order.
    b->order_ = nextOrder_++;
    behaviours_.push_back(b);
}
void Engine::Unregister(Behaviour* b) {
    // Blanked, not erased: erasing would shift later entries under a phase that is walking the
    // list, and it would skip one.
    for (auto& p : behaviours_)
        if (p == b) p = nullptr;
}
void Engine::Register(Animated* a) {
    a->order_ = nextOrder_++;
    animators_.push_back(a);
}
void Engine::Unregister(Animated* a) {
    for (auto& p : animators_)
        if (p == a) p = nullptr;
}

void Engine::SetTextFocus(Component* field) {
    Component* old = TextFocus();
    // The old field is stopped before the new one is recorded, so even if its StopEditing clears
    // the focus, the new field ends up holding it.
    if (old && old != field) old->StopEditing();
    focusNode_ = field ? field->GetNode().Handle() : NodeHandle();
    focusComp_ = field;
}

Component* Engine::TextFocus() const {
    Node* n = focusNode_.Get();
    if (!n || !n->ActiveInHierarchy() || !focusComp_) return nullptr;
    // The component may have been removed from the node since.
    for (const auto& c : n->Components())
        if (c.get() == focusComp_) return (!c->IsRemoved() && c->Editing()) ? focusComp_ : nullptr;
    return nullptr;
}

bool Engine::WantsTextInput() const {
    return TextFocus() != nullptr;
}

// A widget in the visible tree that moves by itself (a scroll view gliding).
static bool MovesOnItsOwn(const Node& n) {
    if (!n.Active() || n.IsDestroyed()) return false;
    for (const auto& c : n.Components())
        if (!c->IsRemoved() && c->MovesOnItsOwn()) return true;
    for (const auto& c : n.Children())
        if (MovesOnItsOwn(*c)) return true;
    return false;
}

bool Engine::Busy() const {
    if (loadPending_) return true;
    // A press that landed on no control does not count unless it has become a drag.
    for (const auto& p : pointers_)
        if (p->pressed || p->dragging) return true;
    for (Animated* a : animators_)
        if (a && a->enabled && !a->IsRemoved() && a->GetNode().ActiveInHierarchy() &&
            a->IsAnimating())
            return true;
    return scene_ && MovesOnItsOwn(scene_->Root());
}

// True when looping animations are the sole motion. Two looping animators give true; adding one
// that runs to an end gives false, and so does having none at all. Whenever this is true, Busy is
// true as well.
bool Engine::OnlyLooping() const {
    if (loadPending_) return false;
    for (const auto& p : pointers_)
        if (p->pressed || p->dragging) return false;
    bool looping = false;
    for (Animated* a : animators_) {
        if (!a || !a->enabled || a->IsRemoved() || !a->GetNode().ActiveInHierarchy() ||
            !a->IsAnimating())
            continue;
        if (!a->Looping()) return false;
        looping = true;
    }
    if (scene_ && MovesOnItsOwn(scene_->Root())) return false;
    return looping;
}

// Returns to the state before the first load, but keeps the registered scenes, the frame-start
// hooks and the quit guard. The scene is freed before the lists are compacted, because its
// controllers blank their slots as they go.
void Engine::Reset() {
    loadPending_ = false;
    pendingLoad_.clear();
    tasks_.clear();
    pointers_.clear();
    input_.clear();
    focusNode_.Reset();
    focusComp_ = nullptr;
    navFocus_.Reset();
    focusMemory_.clear();
    focusShown_ = keyboardMode_ = false;
    layer_.Reset();
    layerSerial_ = -1;
    layerChangedAt_ = liftedAt_ = lastKeyAt_ = -1e9f;
    lastKey_ = liftKey_ = Key::Unknown;
    mouseSeen_ = false;
    hover_.Reset();
    scene_.reset();
    std::erase(behaviours_, nullptr);
    std::erase(animators_, nullptr);
    quit_ = false;
    timeScale = 1;
    reducedMotion = false;
    time_ = unscaledTime_ = lastDt_ = 0;
    frameCount_ = 0;
    screenW_ = static_cast<int>(kCanvasWidth);
    screenH_ = static_cast<int>(kCanvasHeight);
}

// ---------------------------------------------------------------- layout

static void WidgetStep(Node& n, float dt) {
    for (const auto& c : n.Children())
        if (c->Active() && !c->IsDestroyed()) WidgetStep(*c, dt);
    for (const auto& comp : n.Components())
        if (!comp->IsRemoved()) comp->WidgetStep(dt);
}

// Children before parents, so a group that fits its content sees the fitted
// sizes of nested groups.
static void LayoutGroups(Node& n) {
    for (const auto& c : n.Children())
        if (c->Active() && !c->IsDestroyed()) LayoutGroups(*c);
    for (const auto& comp : n.Components())
        if (!comp->IsRemoved()) comp->ApplyLayout();
}

void Engine::LayoutPass() {
    if (!scene_) return;
    // Twice: a parent group may resize children whose own groups then refit.
    scene_->TrackFrames();
    LayoutGroups(scene_->Root());
    LayoutGroups(scene_->Root());
    // Comes last because world transforms follow from the positions and sizes the groups have just
    // set.
    scene_->Root().UpdateWorldTransforms(Affine{});
}

// ---------------------------------------------------------------- input

template <class F>
static bool AnyComponent(const Node& n, F&& f) {
    for (const auto& c : n.Components())
        if (!c->IsRemoved() && f(*c)) return true;
    return false;
}

static bool IsReceiver(const Node& n) {
    return AnyComponent(n, [](const Component& c) { return c.TakesPress(); });
}

static bool IsHitTarget(const Node& n) {
    return AnyComponent(n, [](const Component& c) { return c.CatchesPointer(); });
}

static bool Clips(const Node& n) {
    return AnyComponent(n, [](const Component& c) { return c.ClipsChildren(); });
}

// Only nodes in the top layer (when one is open) can be hit.
static void HitVisit(Node& n, Vec2 p, const Node* layer, bool inLayer, Node*& best) {
    // Walks in draw order and lets later hits overwrite best, so a child beats its parent and a
    // later sibling an earlier one. Switching off blocksRaycasts takes out the whole subtree. A
    // child lying outside its parent's rectangle can still be hit, unless the parent clips.
    if (!n.Active() || n.IsDestroyed() || !n.blocksRaycasts) return;
    bool inside = n.ContainsCanvasPoint(p);
    if (Clips(n) && !inside) return;
    inLayer = inLayer || &n == layer;
    if (inLayer && inside && IsHitTarget(n) && n.GetScene() != nullptr) best = &n;
    for (const auto& c : n.Children()) HitVisit(*c, p, layer, inLayer, best);
}

Node* Engine::HitTest(Vec2 p) const {
    if (!scene_) return nullptr;
    Node* best = nullptr;
    const Node* layer = TopLayer();
    // With no layer open, the whole tree counts as inside it. With one open the walk still starts
    // at the canvases, so that inactive or clipping ancestors of the layer are respected.
    for (Node* c : scene_->CanvasesInDrawOrder()) HitVisit(*c, p, layer, layer == nullptr, best);
    return best;
}

// Climbs from the drawn widget to the nearest node that takes presses, so a tap on a picture
// inside a button presses the button.
Node* Engine::PressTarget(Node* hit) const {
    for (Node* n = hit; n; n = n->Parent())
        if (IsReceiver(*n)) return n;
    return nullptr;
}

// The nearest scroller at or above the node, and its component.
static Component* ScrollAncestor(Node* n) {
    for (; n; n = n->Parent())
        for (const auto& c : n->Components())
            if (!c->IsRemoved() && c->Scrolls()) return c.get();
    return nullptr;
}

// The scroller component of a node (it may have been removed since).
static Component* ScrollerOf(Node* n) {
    if (!n) return nullptr;
    for (const auto& c : n->Components())
        if (!c->IsRemoved() && c->Scrolls()) return c.get();
    return nullptr;
}

template <class F>
static void ForComponents(Node& n, F&& f) {
    // Copy first: a handler may add components or handlers.
    std::vector<Component*> comps;
    for (const auto& c : n.Components())
        if (!c->IsRemoved()) comps.push_back(c.get());
    for (Component* c : comps) f(*c);
}

static void SetPressedLook(Node* n, bool on) {
    if (n) ForComponents(*n, [on](Component& c) { c.ShowPressed(on); });
}

// The watchdog's words for an input event.
static const char* InputStep(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            return e.secondary ? "input: right click" : "input: press";
        case InputEvent::Type::PointerMove:
            return "input: pointer move";
        case InputEvent::Type::PointerUp:
            return "input: release and click";
        case InputEvent::Type::Wheel:
            return "input: wheel";
        case InputEvent::Type::KeyDown:
            return "input: key";
        case InputEvent::Type::TextInput:
            return "input: typed text";
    }
    return "input";
}

void Engine::DispatchInput(const InputEvent& e) {
    auto findPointer = [this](int id) -> PointerState* {
        for (auto& p : pointers_)
            if (p->id == id) return p.get();
        return nullptr;
    };
    // Repeated for each event, since an earlier one in the same batch may have opened or closed a
    // layer.
    TrackLayer();
    // The scene sees what the player did before any control acts on it.
    if (scene_ && ((e.type == InputEvent::Type::PointerDown && !e.secondary) ||
                   (e.type == InputEvent::Type::KeyDown && !e.repeat)))
        scene_->PlayerInput(e);
    frame_watch::Step(InputStep(e), nullptr,
                      e.type == InputEvent::Type::KeyDown ? KeyName(e.key)
                      : e.target                          ? std::string_view(e.target.Get()->Name())
                                                          : std::string_view());
    switch (e.type) {
        case InputEvent::Type::PointerDown: {
            if (e.secondary) {  // a right click asks; it presses nothing
                Node* hit = e.target ? e.target.Get() : HitTest(e.position);
                if (hit && hit->ActiveInHierarchy() && Reachable(*hit))
                    if (Node* target = PressTarget(hit))
                        ForComponents(*target, [](Component& c) { c.SecondaryClick(); });
                break;
            }
            // A second press with the same id and no release between them: the first is cancelled,
            // so it gets its PressEnded but no Activate.
            if (findPointer(e.pointerId)) Release(e.pointerId, e.position, true);
            // A pointer takes over from the keys: the focus ring goes.
            ShowFocusAt(nullptr);
            keyboardMode_ = false;
            Node* hit = nullptr;
            bool targeted = static_cast<bool>(e.target);
            if (targeted)
                hit = e.target.Get();
            else
                hit = HitTest(e.position);
            // An injected press on a node under a modal layer reaches nothing, as a tap would.
            if (targeted && hit && (!hit->ActiveInHierarchy() || !Reachable(*hit))) hit = nullptr;
            Node* target = PressTarget(hit);
            // Editing goes on just when the press lands on the field's own node; a press on
            // nothing ends it too.
            if (Component* f = TextFocus(); f && (!target || target != &f->GetNode()))
                f->StopEditing();
            auto st = std::make_unique<PointerState>();
            st->id = e.pointerId;
            st->start = st->last = e.position;
            st->targeted = targeted;
            if (target) st->pressed = target->Handle();
            if (!targeted)
                if (Component* sv = ScrollAncestor(hit)) st->scroll = sv->GetNode().Handle();
            // Kept even when no control was pressed, so a drag that begins beside the controls can
            // still scroll.
            pointers_.push_back(std::move(st));
            if (target) {
                SetPressedLook(target, true);
                if (Component* sv = ScrollAncestor(hit)) sv->StopGlide();
                ForComponents(*target, [](Component& c) { c.PressBegan(); });
            }
            break;
        }
        case InputEvent::Type::PointerMove: {
            PointerState* st = findPointer(e.pointerId);
            if (e.pointerId == 0 && !e.target) {
                Vec2 moved = e.position - mouse_;
                // Movement is measured from the previous mouse event: a step of (3, 2) is about
                // 3.6 and leaves the focus ring, (3, 3) is about 4.2 and hides it. The first event
                // has no earlier position to compare with.
                if (mouseSeen_ && std::hypot(moved.x, moved.y) > 4 && focusShown_) {
                    ShowFocusAt(nullptr);
                    keyboardMode_ = false;
                }
                mouse_ = e.position;
                mouseSeen_ = true;
                // The mouse (never a touch) lights up the control under it.
                Node* over = PressTarget(HitTest(e.position));
                if (over != hover_.Get()) {
                    Node* old = hover_.Get();
                    hover_ = over ? over->Handle() : NodeHandle();
                    if (old) ForComponents(*old, [](Component& c) { c.ShowHovered(false); });
                    if (over) ForComponents(*over, [](Component& c) { c.ShowHovered(true); });
                }
            }
            if (!st) break;
            Node* sn = st->scroll.Get();
            if (sn && !st->dragging) {
                Component* sv = ScrollerOf(sn);
                Vec2 d = e.position - st->start;
                // Measured from where the press began, so slow movement adds up. At the default
                // threshold of 12, an offset of (8, 8) is about 11.3 and remains a press, while
                // (9, 9) is about 12.7 and starts the drag.
                if (sv && std::hypot(d.x, d.y) > sv->DragThreshold()) {
                    st->dragging = true;
                    // The drag starts at the previous position, and the Dragged call below brings
                    // the current one, so this event's movement is not lost. The control loses its
                    // pressed look now but gets PressEnded at the release.
                    sv->DragBegan(st->last);
                    SetPressedLook(st->pressed.Get(), false);
                }
            }
            if (st->dragging && sn)
                if (Component* sv = ScrollerOf(sn))
                    sv->Dragged(e.position, lastDt_ > 0 ? lastDt_ : 1.f / 60);
            st->last = e.position;
            break;
        }
        case InputEvent::Type::PointerUp:
            if (e.secondary) break;
            if (findPointer(e.pointerId)) Release(e.pointerId, e.position, false);
            break;
        case InputEvent::Type::Wheel: {
            if (Component* sv = ScrollAncestor(HitTest(e.position))) sv->Wheeled(e.wheel);
            break;
        }
        case InputEvent::Type::KeyDown:
            KeyDown(e.key, e.repeat, e.shift);
            break;
        case InputEvent::Type::TextInput:
            if (Component* f = TextFocus()) f->TextTyped(e.text);
            break;
    }
}

void Engine::Release(int pointerId, Vec2 p, bool cancelled) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const auto& s) { return s->id == pointerId; });
    if (it == pointers_.end()) return;
    // Taken out of the list before any handler runs, so a handler that clears or changes pointers_
    // cannot free the state in use here.
    std::unique_ptr<PointerState> st = std::move(*it);
    pointers_.erase(it);
    if (st->dragging)
        if (Node* sn = st->scroll.Get())
            if (Component* sv = ScrollerOf(sn)) sv->DragEnded();
    Node* n = st->pressed.Get();
    if (!n) return;
    frame_watch::Step("input: release and click", nullptr, n->Name());
    SetPressedLook(n, false);
    ForComponents(*n, [](Component& c) { c.PressEnded(); });
    // A press that became a drag ends here: it has had its PressEnded but is no click.
    if (cancelled || st->dragging) return;
    // A click needs the release on the node (or a targeted press) and a node
    // still visible after the release handlers.
    n = st->pressed.Get();
    if (!n || !n->ActiveInHierarchy()) return;
    if (!st->targeted && !n->ContainsCanvasPoint(p)) return;
    ForComponents(*n, [](Component& c) { c.Activate(); });
}

void Engine::HoldPhase(float dt) {
    // Copy: a hold handler may end the press (e.g. by loading a scene).
    std::vector<NodeHandle> held;
    for (const auto& p : pointers_)
        if (p->pressed && !p->dragging) held.push_back(p->pressed);
    for (auto& h : held)
        if (Node* n = h.Get(); n && n->ActiveInHierarchy()) {
            frame_watch::Step("input: hold", nullptr, n->Name());
            ForComponents(*n, [dt](Component& c) { c.PressHeld(dt); });
        }
}

}  // namespace hellhand::platform
