/*
 * Holds a scene's root node, finds nodes and canvases below it, runs the scene's hooks and
 * switches the layout between portrait and landscape. Arrange makes the switch: it resizes the
 * root, puts saved rectangles back when returning to portrait, refits the canvases that stay
 * portrait, then runs the registered steps and last the components' OnArrange. Rearrange saves a
 * node's rectangle in kept_ for that return, so it must be called before the rectangle is changed.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Canvas.h"
#include "platform/services/Log.h"

namespace hellhand::platform {

CanvasPlacement PlaceCanvas(Vec2 canvas, int w, int h) {
    CanvasPlacement p;
    // The smaller ratio fits the whole canvas and the rest is split into equal margins: 1080 x
    // 1920 in a 1920 x 1080 window gets scale 0.5625, width 607.5 and ox 656.25.
    p.scale = std::min(w / canvas.x, h / canvas.y);
    // Written as a negation so that NaN is caught along with the zero of an empty window.
    if (!(p.scale > 0)) p.scale = 1;
    p.ox = (w - canvas.x * p.scale) / 2;
    p.oy = (h - canvas.y * p.scale) / 2;
    return p;
}

Scene::Scene(std::string name)
    : name_(std::move(name)), root_(std::make_shared<Node>("SceneRoot")) {
    root_->SetSceneOwner(this);
    root_->SetAnchor(Anchor::BottomLeft);
    root_->SetSize(kCanvasWidth, kCanvasHeight);
}

Scene::~Scene() {
    // Cleared first, so OnDestroy hooks that run while the tree is freed get nullptr from GetScene
    // instead of a scene being torn down.
    root_->SetSceneOwner(nullptr);
    root_.reset();
}

Node* Scene::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return root_->FindDescendant(nameOrPath);
    if (Node* n = root_->Find(nameOrPath)) return n;
    // Otherwise the first segment is a name anywhere; the rest a path below it.
    std::string_view head = nameOrPath.substr(0, slash), rest = nameOrPath.substr(slash + 1);
    return FindBelow(*root_, head, rest);
}

// A node named head without the rest below it does not end the search: with two "Panel" nodes,
// "Panel/Title" finds the one that has a "Title".
Node* Scene::FindBelow(const Node& from, std::string_view head, std::string_view rest) {
    for (const auto& c : from.Children()) {
        if (c->IsDestroyed()) continue;
        if (c->Name() == head)
            if (Node* n = c->Find(rest)) return n;
        if (Node* n = FindBelow(*c, head, rest)) return n;
    }
    return nullptr;
}

Node& Scene::AddCanvas(std::string name, int sortOrder) {
    Node& c = root_->AddChild(std::move(name));
    c.Stretch();
    c.AddComponent<Canvas>(sortOrder);
    return c;
}

Node* Scene::FindCanvas(std::string_view name) const {
    for (const auto& c : root_->Children())
        if (!c->IsDestroyed() && c->Name() == name && c->GetComponent<Canvas>()) return c.get();
    // A canvas nested in the tree (overlays built with their own canvas).
    Node* n = root_->FindDescendant(name);
    return (n && n->GetComponent<Canvas>()) ? n : nullptr;
}

Node* Scene::TopCanvas() const {
    Node* best = nullptr;
    int order = 0;
    for (const auto& c : root_->Children()) {
        auto* cv = c->GetComponent<Canvas>();
        if (!cv || !c->ActiveInHierarchy()) continue;
        // On equal orders the later sibling wins, which agrees with CanvasesInDrawOrder, where it
        // comes last.
        if (!best || cv->sortOrder >= order) {
            best = c.get();
            order = cv->sortOrder;
        }
    }
    return best;
}

// The result says that a hook was set, not what it did.
bool Scene::Back() {
    if (!onBack_) return false;
    auto fn = onBack_;  // it may replace the hook
    fn();
    return true;
}

void Scene::PlayerInput(const InputEvent& e) {
    if (!onInput_) return;
    auto fn = onInput_;  // it may replace the hook
    fn(e);
}

bool Scene::HoldsClose() {
    if (!onClose_) return false;
    // Called through a copy as in Back: assigning onClose_ during the call would destroy the
    // function that is running.
    auto fn = onClose_;
    return fn();
}

std::vector<Node*> Scene::CanvasesInDrawOrder() const {
    std::vector<Node*> out;
    for (const auto& c : root_->Children()) out.push_back(c.get());
    // Stable, so equal orders keep their sibling order; a child without a Canvas counts as 0.
    // Inactive and destroyed children are in the list too.
    std::stable_sort(out.begin(), out.end(), [](Node* a, Node* b) {
        auto* ca = a->GetComponent<Canvas>();
        auto* cb = b->GetComponent<Canvas>();
        return (ca ? ca->sortOrder : 0) < (cb ? cb->sortOrder : 0);
    });
    return out;
}

}  // namespace hellhand::platform

namespace hellhand::platform {

namespace {

constexpr const char* kPortraitShade = "PortraitShade";

// Parents go before children, and the children are copied after this node's own hooks, so a child
// added by those hooks is arranged as well.
void ArrangeComponents(Node& n, Orientation o) {
    for (const auto& c : n.Components())
        if (!c->IsRemoved()) c->OnArrange(o);
    // A hook may add children (a panel placed anew): walk a copy.
    const auto children = n.Children();
    for (const auto& c : children)
        if (!c->IsDestroyed()) ArrangeComponents(*c, o);
}

}  // namespace

Vec2 Scene::CanvasSizeForWindow(int w, int h) const {
    return CanvasSizeFor(FollowsOrientation() ? OrientationOf(w, h) : Orientation::Portrait);
}

void Scene::Arrange(Orientation o) {
    // A scene that does not follow the orientation refuses landscape but may still return to
    // portrait.
    if (o == orientation_ || (!FollowsOrientation() && o == Orientation::Landscape)) return;
    orientation_ = o;
    const Vec2 size = CanvasSizeFor(o);
    root_->SetSize(size.x, size.y);
    // Restoring comes before the steps and hooks, so they start from the portrait rectangles.
    // Nodes freed meanwhile read empty and are skipped; clearing the list lets the next landscape
    // save afresh.
    if (o == Orientation::Portrait) {
        for (const Kept& k : kept_)
            if (Node* n = k.node.Get()) n->rect = k.rect;
        kept_.clear();
    }
    ArrangeFrames();
    const auto steps = arrangeSteps_;  // a step may add another
    for (const auto& step : steps) step(*this, o);
    ArrangeComponents(*root_, o);
}

void Scene::ArrangeFrames() {
    const Vec2 size = CanvasSize();
    for (const auto& c : root_->Children()) {
        auto* canvas = c->GetComponent<Canvas>();
        if (!canvas || !canvas->staysPortrait) continue;
        if (orientation_ == Orientation::Landscape) {
            // As tall as the screen, centred (its shade: ui::PortraitFrame).
            c->SetAnchor(Anchor::Center).SetPosition(0, 0).SetSize(kCanvasWidth, kCanvasHeight);
            // 1080 / 1920 = 0.5625, so the frame keeps its portrait units inside and shows 607.5
            // wide and 1080 tall.
            c->SetScale(size.y / kCanvasHeight);
        } else {
            c->Stretch();
            // Stretch leaves the scale alone, so the landscape factor has to be undone here.
            c->SetScale(1);
        }
    }
    TrackFrames();
}

void Scene::TrackFrames() {
    if (orientation_ != Orientation::Landscape) return;
    for (const auto& c : root_->Children()) {
        auto* canvas = c->GetComponent<Canvas>();
        if (!canvas || !canvas->staysPortrait) continue;
        Node* shade = c->FindChild(kPortraitShade);
        if (!shade) continue;
        // The shade itself is left out of the count; otherwise, once on, it would keep itself on.
        bool shows = false;
        for (const auto& k : c->Children())
            if (k.get() != shade && k->Active() && !k->IsDestroyed()) shows = true;
        if (shade->Active() != shows) shade->SetActive(shows);
    }
}

Node* Scene::Rearrange(std::string_view nameOrPath) {
    Node* n = Find(nameOrPath);
    if (!n) {
        Log::Error("Scene " + name_ + ": no node '" + std::string(nameOrPath) + "' to arrange");
        return nullptr;
    }
    return &Rearrange(*n);
}

Node& Scene::Rearrange(Node& node) {
    // The first save wins: a second call in the same landscape stay would store a rectangle that
    // has already been moved.
    const bool kept = std::any_of(kept_.begin(), kept_.end(),
                                  [&node](const Kept& k) { return k.node.Get() == &node; });
    if (!kept) kept_.push_back({node.Handle(), node.rect});
    return node;
}

}  // namespace hellhand::platform
