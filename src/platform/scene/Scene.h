#pragma once
// A scene: the tree of one screen (canvases under a root) built by its
// registered builder, plus whatever controllers the builder attached.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Canvas.h"
#include "platform/scene/Node.h"

namespace hellhand::platform {

struct InputEvent;

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }

    // A name: the first node so named anywhere in the scene (depth first,
    // canvases in order, inactive nodes included, destroyed ones skipped).
    // A path with '/': resolved from the root's children, each segment a
    // direct child ("MainCanvas/BetBtn"); failing that, the first segment is
    // a name anywhere and the rest a path below it ("Scroll View/Viewport/EnemiesPanel").
    Node* Find(std::string_view nameOrPath) const;
    // The component T of that node (scene.Find<Button>("BetBtn")); nullptr
    // when the node or the component is missing.
    template <class T>
    T* Find(std::string_view nameOrPath) const {
        Node* n = Find(nameOrPath);
        return n ? n->GetComponent<T>() : nullptr;
    }

    // A canvas (the scene's canvas size, scaled to the window) under the root.
    Node& AddCanvas(std::string name, int sortOrder = 0);
    // The canvas with that name, nullptr if none.
    Node* FindCanvas(std::string_view name) const;
    // The canvas drawn on top (highest sort order, last on ties).
    Node* TopCanvas() const;
    // The root's children in drawing order: by canvas sort order, ties in child order.
    std::vector<Node*> CanvasesInDrawOrder() const;

    // What Escape, the phone's Back and a controller's B do on the screen
    // itself, when no modal layer is open and no control is bound to them.
    void OnBack(std::function<void()> fn) { onBack_ = std::move(fn); }
    // Runs the back hook; false when there is none.
    bool Back();

    // Whatever the player does (a press, a key; not a mouse move, a right
    // click or a held key's repeat) is shown here first, before it reaches a
    // control: a screen that waits for "any action" listens.
    void OnPlayerInput(std::function<void(const InputEvent&)> fn) { onInput_ = std::move(fn); }
    void PlayerInput(const InputEvent& e);

    // The window is asked to close: the hook may hold the close (true), to ask
    // the player first; without one, or when it answers false, the game quits.
    void OnCloseRequest(std::function<bool()> fn) { onClose_ = std::move(fn); }
    bool HoldsClose();

    // ---- both orientations ----
    // A scene with an arrangement step follows the window: while it is wider
    // than tall the canvas is 1920 x 1080 and the steps place the screen's
    // nodes for it. Steps run in the order added (the layout's first), then
    // every component's OnArrange (what controllers made themselves). Back
    // in portrait every node moved with Rearrange gets its portrait rectangle
    // again before the steps run; what a step changes besides rectangles it
    // sets for both orientations.
    using ArrangeStep = std::function<void(Scene&, Orientation)>;
    void OnArrange(ArrangeStep step) { arrangeSteps_.push_back(std::move(step)); }
    bool FollowsOrientation() const { return !arrangeSteps_.empty(); }
    Orientation CurrentOrientation() const { return orientation_; }
    // The canvas as laid out now, and as it would be for a window of w x h.
    Vec2 CanvasSize() const { return CanvasSizeFor(orientation_); }
    Vec2 CanvasSizeForWindow(int w, int h) const;
    // Lays the scene out for `o` (the engine does, when the scene is built and
    // when the window turns); nothing happens when it is laid out so already.
    void Arrange(Orientation o);
    // For a landscape step: the node's rectangle as it is now is kept (the
    // first time in each landscape spell) and given back in portrait. Returns
    // the node to place; nullptr (with an error line) when there is none.
    Node* Rearrange(std::string_view nameOrPath);
    Node& Rearrange(Node& node);

    // Shows the shade of a portrait frame while something shows on it (the
    // engine's layout pass).
    void TrackFrames();

  private:
    void ArrangeFrames();
    static Node* FindBelow(const Node& from, std::string_view head, std::string_view rest);
    std::string name_;
    std::shared_ptr<Node> root_;
    std::function<void()> onBack_;
    std::function<void(const InputEvent&)> onInput_;
    std::function<bool()> onClose_;
    std::vector<ArrangeStep> arrangeSteps_;
    Orientation orientation_ = Orientation::Portrait;
    struct Kept {
        NodeHandle node;
        RectTransform rect;
    };
    std::vector<Kept> kept_;  // portrait rectangles of the nodes moved for landscape
};

}  // namespace hellhand::platform
