#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/scene/Canvas.h"

namespace hellhand::platform {

Scene::Scene(std::string name)
    : name_(std::move(name)), root_(std::make_shared<Node>("SceneRoot")) {
    root_->SetSceneOwner(this);
    root_->SetAnchor(Anchor::BottomLeft);
    root_->SetSize(kCanvasWidth, kCanvasHeight);
}

Scene::~Scene() {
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
        if (!best || cv->sortOrder >= order) {
            best = c.get();
            order = cv->sortOrder;
        }
    }
    return best;
}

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
    auto fn = onClose_;
    return fn();
}

std::vector<Node*> Scene::CanvasesInDrawOrder() const {
    std::vector<Node*> out;
    for (const auto& c : root_->Children()) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](Node* a, Node* b) {
        auto* ca = a->GetComponent<Canvas>();
        auto* cb = b->GetComponent<Canvas>();
        return (ca ? ca->sortOrder : 0) < (cb ? cb->sortOrder : 0);
    });
    return out;
}

}  // namespace hellhand::platform
