/*
 * Puts values, pictures and states on a screen's nodes, and finds those nodes by name. The free
 * helpers turn a missing node or component into a no-op, and the Node versions of the button
 * helpers fetch the button and hand over to the Button versions. Lookups report a missing node
 * where the search fails, so later steps can take the null result in silence.
 */
#include "screens/common/ScreenController.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

namespace hellhand {

using platform::Node;

void SetActive(Node* n, bool on) {
    if (n && n->Active() != on) n->SetActive(on);
}

void SetInteractable(platform::Button* b, bool on) {
    if (b) b->interactable = on;
}

void SetInteractable(Node* n, bool on) {
    SetInteractable(n ? n->GetComponent<platform::Button>() : nullptr, on);
}

// Without a button nothing changes, not even the caption. The caption is optional: a button with
// no Text child is still switched.
void SetEnabled(Node* n, bool on) {
    auto* b = ComponentOf<platform::Button>(n);
    if (!b) return;
    b->interactable = on;
    if (Node* caption = n->FindChild("Text")) caption->alpha = on ? 1.0f : 0.45f;
}

void OnClick(platform::Button* b, std::function<void()> fn) {
    if (b) b->OnClick(std::move(fn));
}

void OnClick(Node* n, std::function<void()> fn) {
    OnClick(n ? n->GetComponent<platform::Button>() : nullptr, std::move(fn));
}

void SetText(Node* n, std::string text) {
    if (n) platform::ui::SetText(n, std::move(text));
}

void SetLabel(Node* n, std::string text) {
    if (auto* t = n ? n->GetComponentInChildren<platform::Text>() : nullptr)
        t->SetText(std::move(text));
}

void SetTextColor(Node* n, platform::Color c) {
    if (auto* t = n ? n->GetComponent<platform::Text>() : nullptr) t->color = c;
}

void SetPicture(Node* n, const std::optional<platform::Picture>& picture) {
    if (auto* img = n ? n->GetComponent<platform::Image>() : nullptr) img->SetPicture(picture);
}

// NaN is the one value that differs from itself: 0.0f / 0.0f fails the comparison and gives an
// empty fill. Other amounts go to the image as they are.
void SetFill(Node* image, float amount) {
    if (auto* img = ComponentOf<platform::Image>(image))
        img->SetFillAmount(amount == amount ? amount : 0.0f);
}

void SetBarFill(Node* bar, float amount) {
    SetFill(bar ? bar->FindChild("Fill") : nullptr, amount);
}

void Pop(Node* panel) {
    if (!panel) return;
    panel->SetActive(true);
    if (auto* anim = panel->GetComponent<platform::Animator>()) anim->Play("Pop");
}

void DestroyChildren(Node* n) {
    if (!n) return;
    for (int i = 0; i < n->ChildCount(); ++i) platform::Destroy(n->Child(i));
}

// name_ is declared before who_ and so is set first; who_ must read name_, because the parameter
// has been moved from by then.
ScreenController::ScreenController(std::string name, ScreenKind kind, FindScope scope)
    : name_(std::move(name)),
      who_(name_ + (kind == ScreenKind::Overlay ? ": the overlay" : ": the screen")),
      scope_(scope) {}

Node* ScreenController::FindBelow(const Node* root, std::string_view name) const {
    if (!root) return nullptr;
    Node* n =
        name.find('/') != std::string_view::npos ? root->Find(name) : root->FindDescendant(name);
    if (!n)
        platform::Log::Error(name_ + ": \"" + root->Name() + "\" has no \"" + std::string(name) +
                             "\"");
    return n;
}

// A failed lookup gives an empty handle, which callers can store and test later.
platform::NodeHandle ScreenController::Keep(std::string_view name) const {
    Node* n = Find(name);
    return n ? n->Handle() : platform::NodeHandle();
}

}  // namespace hellhand
