/*
 * Keeps a tree in which parents own their children and children point back with a plain pointer,
 * and works out where the nodes lie. Layout runs downwards: UpdateWorldTransforms resolves anchors
 * against the parent's size and stores world_, which WorldBounds and ContainsCanvasPoint read, so
 * their answers are as fresh as the last pass. Destruction takes two stages: MarkDestroyed and
 * RemoveComponent set flags and raise hasDestroyedBelow_ on the way up to the root, then
 * SweepDestroyed follows those flags down and frees what was marked.
 */
#include "platform/scene/Node.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace hellhand::platform {

Node* NodeHandle::Get() const {
    auto p = ref_.lock();
    // The tree owns the node; a handle never keeps it alive beyond this call.
    return p.get();
}

// With position 10, size 100 and pivot 0.5 the edges lie at -40 and 60 from the anchors.
Vec2 RectTransform::OffsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}
Vec2 RectTransform::OffsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x),
            anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}
void RectTransform::SetOffsets(Vec2 mn, Vec2 mx) {
    // The size comes first because the position is derived from it: offsets -40 and 60 give size
    // 100, then position -40 + 100 * 0.5 = 10 for a centred pivot.
    sizeDelta = {mx.x - mn.x, mx.y - mn.y};
    anchoredPosition = {mn.x + sizeDelta.x * pivot.x, mn.y + sizeDelta.y * pivot.y};
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // The hooks run while the node still has its children and all its components, so an OnDestroy
    // can still look them up.
    CallOnDestroy();
    // Children first, so a child's component never sees a half-freed parent.
    children_.clear();
    components_.clear();
}

void Node::CallOnDestroy() {
    for (auto& c : components_) c->OnDestroy();
}

// Only the topmost node carries the scene pointer, so a subtree cut off from the root answers
// nullptr.
Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->sceneOwner_;
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

Node& Node::AddChild(std::string name) {
    auto child = std::make_shared<Node>(std::move(name));
    child->parent_ = this;
    children_.push_back(child);
    return *child;
}

// Destroyed children stay in the list until the sweep; skipping them lets a replacement with the
// same name be found in the same frame.
Node* Node::FindChild(std::string_view name) const {
    for (const auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

// Empty segments are skipped, so "/A//B/" finds the same node as "A/B".
Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        if (!seg.empty()) {
            cur = cur->FindChild(seg);
            if (!cur) return nullptr;
        }
        // npos + 1 wraps to 0, so without this stop the last segment would be looked up again
        // below itself.
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(cur);
}

// A match deep under the first child wins over a direct child further along. Nothing below a
// destroyed node is considered.
Node* Node::FindDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (Node* n = c->FindDescendant(name)) return n;
    }
    return nullptr;
}

// Siblings marked destroyed still count until they are swept. A node without a parent answers 0.
int Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

// The index is the final position, counted after the node is taken out: moving A to 2 in [A, B, C]
// leaves [B, C], then gives [B, C, A].
void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    int cur = SiblingIndex();
    int last = static_cast<int>(sib.size()) - 1;
    index = std::clamp(index, 0, last);
    if (index == cur) return;
    // This copy keeps the node alive; erasing the parent's pointer could otherwise free it in the
    // middle of the move.
    auto self = sib[static_cast<size_t>(cur)];
    sib.erase(sib.begin() + cur);
    sib.insert(sib.begin() + index, self);
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->ChildCount() - 1);
}

void Node::SetParent(Node& newParent, int index) {
    // A node placed below itself would form a ring, and the walks along parent_ would not end.
    for (const Node* n = &newParent; n; n = n->parent_) {
        if (n == this) {
            Log::Error("Node::SetParent: '" + name_ + "' cannot move below itself");
            return;
        }
    }
    std::shared_ptr<Node> self;
    if (parent_) {
        auto& sib = parent_->children_;
        auto it =
            std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
        if (it != sib.end()) {
            self = *it;
            sib.erase(it);
        }
    }
    // A node with no parent must already be held by a shared_ptr somewhere, or shared_from_this
    // throws.
    if (!self) self = shared_from_this();
    parent_ = &newParent;
    auto& dst = newParent.children_;
    // The size is read after the removal above, so within the same parent the index counts the
    // siblings without this node.
    if (index < 0 || index > static_cast<int>(dst.size())) index = static_cast<int>(dst.size());
    dst.insert(dst.begin() + index, self);
    // The sweep goes down only through flagged nodes, so a node moved while already marked has to
    // flag its new ancestors to be found.
    if (destroyed_)
        for (Node* p = parent_; p; p = p->parent_) p->hasDestroyedBelow_ = true;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyed_) return false;
    return true;
}

// Position and sizeDelta keep their values and take on a new meaning. With TopLeft, position (20,
// -30) puts the node's top-left corner 20 right of and 30 below the parent's; on a stretched axis
// sizeDelta is the difference from the parent's size, so 0 fills it.
Node& Node::SetAnchor(Anchor preset) {
    Vec2 mn, mx, pv;
    switch (preset) {
        case Anchor::TopLeft:
            mn = mx = pv = {0, 1};
            break;
        case Anchor::Top:
            mn = mx = pv = {0.5f, 1};
            break;
        case Anchor::TopRight:
            mn = mx = pv = {1, 1};
            break;
        case Anchor::Left:
            mn = mx = pv = {0, 0.5f};
            break;
        case Anchor::Center:
            mn = mx = pv = {0.5f, 0.5f};
            break;
        case Anchor::Right:
            mn = mx = pv = {1, 0.5f};
            break;
        case Anchor::BottomLeft:
            mn = mx = pv = {0, 0};
            break;
        case Anchor::Bottom:
            mn = mx = pv = {0.5f, 0};
            break;
        case Anchor::BottomRight:
            mn = mx = pv = {1, 0};
            break;
        case Anchor::StretchTop:
            mn = {0, 1};
            mx = {1, 1};
            pv = {0.5f, 1};
            break;
        case Anchor::StretchMiddle:
            mn = {0, 0.5f};
            mx = {1, 0.5f};
            pv = {0.5f, 0.5f};
            break;
        case Anchor::StretchBottom:
            mn = {0, 0};
            mx = {1, 0};
            pv = {0.5f, 0};
            break;
        case Anchor::StretchLeft:
            mn = {0, 0};
            mx = {0, 1};
            pv = {0, 0.5f};
            break;
        case Anchor::StretchCenter:
            mn = {0.5f, 0};
            mx = {0.5f, 1};
            pv = {0.5f, 0.5f};
            break;
        case Anchor::StretchRight:
            mn = {1, 0};
            mx = {1, 1};
            pv = {1, 0.5f};
            break;
        case Anchor::Stretch:
            mn = {0, 0};
            mx = {1, 1};
            pv = {0.5f, 0.5f};
            break;
    }
    rect.anchorMin = mn;
    rect.anchorMax = mx;
    rect.pivot = pv;
    return *this;
}

Node& Node::SetAnchors(Vec2 mn, Vec2 mx) {
    rect.anchorMin = mn;
    rect.anchorMax = mx;
    return *this;
}
Node& Node::SetPivot(Vec2 p) {
    rect.pivot = p;
    return *this;
}
Node& Node::SetPosition(float x, float y) {
    rect.anchoredPosition = {x, y};
    return *this;
}
Node& Node::SetSize(float w, float h) {
    rect.sizeDelta = {w, h};
    return *this;
}
Node& Node::Stretch(float left, float bottom, float right, float top) {
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // Insets count inwards, so the right and top ones are negated. Stretch(10, 20, 30, 40) gives
    // sizeDelta (-40, -60), which is 1040 x 1860 in a 1080 x 1920 parent. The position is computed
    // from the current pivot: set the pivot first.
    rect.SetOffsets({left, bottom}, {-right, -top});
    return *this;
}

static Vec2 ParentSize(const Node* n) {
    if (!n) return {0, 0};
    return n->Size();
}

// Asks the parent in turn up to the root, so the cost grows with depth; the layout pass uses
// LocalRectIn instead.
Vec2 Node::Size() const {
    // A parentless node (a canvas or a scene root) is its own size.
    if (!parent_) return rect.sizeDelta;
    Vec2 ps = ParentSize(parent_);
    return {ps.x * (rect.anchorMax.x - rect.anchorMin.x) + rect.sizeDelta.x,
            ps.y * (rect.anchorMax.y - rect.anchorMin.y) + rect.sizeDelta.y};
}

// Solves Size for sizeDelta: width 1000 in a stretched node below a 1080 wide parent stores -80.
// The width holds until the parent's size or the anchors change.
void Node::SetWidth(float w) {
    Vec2 ps = ParentSize(parent_);
    rect.sizeDelta.x = w - (parent_ ? ps.x * (rect.anchorMax.x - rect.anchorMin.x) : 0);
}
void Node::SetHeight(float h) {
    Vec2 ps = ParentSize(parent_);
    rect.sizeDelta.y = h - (parent_ ? ps.y * (rect.anchorMax.y - rect.anchorMin.y) : 0);
}

Rect Node::LocalRect() const {
    return LocalRectIn(ParentSize(parent_));
}

// In a 1080 wide parent with anchors and pivot at 0.5, position 100 and width 200 put the pivot at
// 540 + 100 = 640 and the left edge at 640 - 100 = 540.
Rect Node::LocalRectIn(Vec2 ps) const {
    Vec2 sz = parent_ ? Vec2{ps.x * (rect.anchorMax.x - rect.anchorMin.x) + rect.sizeDelta.x,
                             ps.y * (rect.anchorMax.y - rect.anchorMin.y) + rect.sizeDelta.y}
                      : rect.sizeDelta;
    // Anchor reference point inside the parent, from its lower-left corner.
    float ax = ps.x * Lerp(rect.anchorMin.x, rect.anchorMax.x, rect.pivot.x);
    float ay = ps.y * Lerp(rect.anchorMin.y, rect.anchorMax.y, rect.pivot.y);
    float px = ax + rect.anchoredPosition.x;
    float py = ay + rect.anchoredPosition.y;
    return {px - sz.x * rect.pivot.x, py - sz.y * rect.pivot.y, sz.x, sz.y};
}

void Node::UpdateWorldTransforms(const Affine& parentWorld) {
    UpdateWorld(parentWorld, ParentSize(parent_));
}

// Inactive nodes are updated too, so one that is switched on later already has its place.
void Node::UpdateWorld(const Affine& parentWorld, Vec2 parentSize) {
    Rect lr = LocalRectIn(parentSize);
    Vec2 sz{lr.w, lr.h};
    Vec2 pivotPt{lr.x + sz.x * rect.pivot.x, lr.y + sz.y * rect.pivot.y};
    // Own space: (0,0) is the node's lower-left corner; scale and rotation turn
    // around the pivot.
    Affine local = Affine::Translate(pivotPt.x, pivotPt.y) * Affine::Rotate(rect.rotation) *
                   Affine::Scale(rect.scale.x, rect.scale.y) *
                   Affine::Translate(-sz.x * rect.pivot.x, -sz.y * rect.pivot.y);
    world_ = parentWorld * local;
    // Sizes flow down: each child gets ours instead of asking up the tree.
    for (auto& c : children_) c->UpdateWorld(world_, sz);
}

Rect Node::WorldBounds() const {
    Vec2 sz = Size();
    // All four corners are needed because rotation can make any of them the outermost: a 100 x 100
    // square turned by 45 degrees has bounds of about 141 x 141.
    Vec2 p[4] = {world_.Apply({0, 0}), world_.Apply({sz.x, 0}), world_.Apply({0, sz.y}),
                 world_.Apply({sz.x, sz.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Takes the point into the node's own space, so a rotated node is tested by its true outline, not
// its bounds. Edges count as inside.
bool Node::ContainsCanvasPoint(Vec2 p) const {
    Vec2 local = world_.Inverse().Apply(p);
    Vec2 sz = Size();
    return local.x >= 0 && local.y >= 0 && local.x <= sz.x && local.y <= sz.y;
}

void Node::RemoveComponent(Component& c) {
    c.removed_ = true;
    // Starts at this node, not at its parent as MarkDestroyed does: a node sweeps its own
    // components, while a dead node is removed by its parent. Until then GetComponent still finds
    // the component.
    for (Node* p = this; p; p = p->parent_) p->hasDestroyedBelow_ = true;
}

void Node::Attach(std::unique_ptr<Component> c) {
    c->node_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Called last, so the hook already finds its node and itself in the component list.
    raw->OnAttached();
}

void Node::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    for (Node* p = parent_; p; p = p->parent_) p->hasDestroyedBelow_ = true;
}

void Node::SweepDestroyed() {
    if (!hasDestroyedBelow_) return;
    // Cleared before the work, so anything an OnDestroy hook marks during the sweep raises the
    // flag again and is found by the next one.
    hasDestroyedBelow_ = false;
    // Removed components go first (a component may have removed itself).
    for (size_t i = 0; i < components_.size();) {
        if (components_[i]->removed_) {
            // Once erased, the component is out of reach of CallOnDestroy, so its hook has to run
            // here.
            components_[i]->OnDestroy();
            components_.erase(components_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // Dead children are gathered first and freed after the loop, because their OnDestroy hooks may
    // change children_.
    std::vector<std::shared_ptr<Node>> dead;
    for (size_t i = 0; i < children_.size();) {
        if (children_[i]->destroyed_) {
            dead.push_back(std::move(children_[i]));
            children_.erase(children_.begin() + static_cast<long>(i));
        } else {
            children_[i]->SweepDestroyed();
            ++i;
        }
    }
    // Detached before they are freed: in their OnDestroy, Parent() and GetScene() answer nullptr.
    for (auto& d : dead) d->parent_ = nullptr;
    dead.clear();  // frees them (handles now read empty)
}

void Destroy(Node* node) {
    if (node) node->MarkDestroyed();
}

}  // namespace hellhand::platform
