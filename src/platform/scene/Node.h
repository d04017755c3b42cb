#pragma once
// The scene tree: named nodes with ordered, owned children, an active flag, a
// rectangle in the parent (anchors, pivot, position, size, scale, rotation)
// and components (widgets, animators, controllers).
//
// Coordinates are canvas units with y pointing up, as in the layouts the
// screens are described with: (0,0) is the lower-left corner of the parent's
// rectangle when the anchors are (0,0). The canvas is 1080 x 1920.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/geometry/Math.h"
#include "platform/scene/Component.h"

namespace hellhand::platform {

class Scene;

// A weak reference to a node: reads empty once the node has been detached
// and freed (end of the frame in which it was destroyed).
class NodeHandle {
  public:
    NodeHandle() = default;
    explicit NodeHandle(const std::shared_ptr<Node>& n) : ref_(n) {}
    Node* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    Node* operator->() const { return Get(); }
    Node& operator*() const { return *Get(); }
    void Reset() { ref_.reset(); }
    bool operator==(const NodeHandle& o) const { return Get() == o.Get(); }

  private:
    std::weak_ptr<Node> ref_;
};

// Where a node sits inside its parent's rectangle (the usual anchor model):
// the anchors pick a point or a stretched area of the parent, the offsets or
// anchoredPosition/sizeDelta place the node relative to it, the pivot is the
// point of the node that anchoredPosition moves and that scale and rotation
// turn around.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise

    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
};

// Anchor presets for SetAnchor: the anchors and the pivot move together.
enum class Anchor {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
    StretchTop,     // full width, at the top
    StretchMiddle,  // full width, centred vertically
    StretchBottom,  // full width, at the bottom
    StretchLeft,    // full height, at the left
    StretchCenter,  // full height, centred horizontally
    StretchRight,   // full height, at the right
    Stretch,        // fills the parent
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    // Nodes are made with AddChild (or by a scene/template); never on their own.
    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // ---- tree ----
    Node* Parent() const { return parent_; }
    Scene* GetScene() const;  // the scene this node belongs to, or nullptr
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int index) const;  // nullptr outside 0..ChildCount()-1
    // Creates a child, last in order (drawn on top of its siblings).
    Node& AddChild(std::string name);
    // Direct child with that name (first in order), nullptr if none.
    Node* FindChild(std::string_view name) const;
    // Slash-separated path of direct children below this node, e.g.
    // "Scroll View/Viewport/EnemiesPanel". An empty path is this node.
    Node* Find(std::string_view path) const;
    // First node named so anywhere below this node (depth first, in sibling order).
    Node* FindDescendant(std::string_view name) const;
    // The component T of the node at that path / of that name below this
    // node; nullptr when the node or the component is missing.
    template <class T>
    T* Find(std::string_view path) const;
    template <class T>
    T* FindDescendant(std::string_view name) const;
    int SiblingIndex() const;
    // Moves the node among its siblings; the index is clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Moves the node under another parent (at the end, or at index). Ignored
    // (with an error line) when newParent is this node or one of its descendants.
    void SetParent(Node& newParent, int index = -1);

    // ---- visibility ----
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    // Own flag and every ancestor's flag, and not destroyed.
    bool ActiveInHierarchy() const;
    bool IsDestroyed() const { return destroyed_; }
    // Group opacity, multiplied into this node and all below it (fades).
    float alpha = 1;
    // When false, nothing at or below this node receives pointer events.
    bool blocksRaycasts = true;

    // ---- rectangle ----
    RectTransform rect;
    Node& SetAnchor(Anchor preset);
    Node& SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    Node& SetPivot(Vec2 pivot);
    Node& SetPosition(float x, float y);       // anchoredPosition
    Node& SetSize(float width, float height);  // size when the anchors do not stretch
    // Anchors 0..1 with the given insets from the parent's edges.
    Node& Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    Node& SetScale(float s) {
        rect.scale = {s, s};
        return *this;
    }
    Node& SetRotation(float degrees) {
        rect.rotation = degrees;
        return *this;
    }
    // Actual size from the parent's size and the anchors.
    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Set the actual size keeping the anchors (sizeDelta absorbs the difference).
    void SetWidth(float width);
    void SetHeight(float height);
    // Rectangle in the parent's local space (before scale/rotation).
    Rect LocalRect() const;
    // Local-to-canvas transform and the node's rectangle in its own space;
    // refreshed by the engine's layout pass every frame.
    const Affine& WorldTransform() const { return world_; }
    // Axis-aligned bounds on the canvas (after the last layout pass).
    Rect WorldBounds() const;
    bool ContainsCanvasPoint(Vec2 p) const;
    // Recomputes WorldTransform for this node and everything below it.
    void UpdateWorldTransforms(const Affine& parentWorld);

    // ---- components ----
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This node first, then its descendants depth first; inactive ones too.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->GetComponentsInChildren<T>(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Detaches the component at the end of the frame (safe from its own Update).
    void RemoveComponent(Component& c);

    NodeHandle Handle() { return NodeHandle(shared_from_this()); }

    // ---- engine internals ----
    // Marks for destruction: hidden at once, detached at the end of the frame.
    void MarkDestroyed();
    // Removes children marked destroyed (recursively); called by the engine.
    void SweepDestroyed();
    const std::vector<std::shared_ptr<Node>>& Children() const { return children_; }
    void SetSceneOwner(Scene* scene) { sceneOwner_ = scene; }

  private:
    void UpdateWorld(const Affine& parentWorld, Vec2 parentSize);
    Rect LocalRectIn(Vec2 parentSize) const;
    void Attach(std::unique_ptr<Component> c);
    void CallOnDestroy();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* sceneOwner_ = nullptr;  // set on a scene's root only
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool destroyed_ = false;
    bool hasDestroyedBelow_ = false;
    Affine world_;
};

// Hides the node at once and detaches it (with everything below it) at the
// end of the frame. Null is ignored.
void Destroy(Node* node);

template <class T>
T* Node::Find(std::string_view path) const {
    Node* n = Find(path);
    return n ? n->GetComponent<T>() : nullptr;
}

template <class T>
T* Node::FindDescendant(std::string_view name) const {
    Node* n = FindDescendant(name);
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace hellhand::platform
