/*
 * Keeps a chosen index within a list of options and shows the list as a layer on the scene's top
 * canvas. Activate opens or closes it; a pick goes through SetValue, which tells the handlers, and
 * then Close. The layer lives outside this node's own subtree, so the two reach each other through
 * handles, and RefreshLabel closes a list whose owner is no longer active.
 */
#include "platform/widgets/Dropdown.h"

#include <algorithm>

#include "platform/scene/Canvas.h"
#include "platform/scene/ModalLayer.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

namespace hellhand::platform {

// Handlers hear only a real change after clamping: with three options and value 2, SetValue(9)
// stays at 2 and calls none. They run from a copy, so one may add or remove handlers.
void Dropdown::SetValue(int v) {
    int before = value_;
    SetValueWithoutNotify(v);
    if (value_ == before) return;
    auto handlers = onValueChanged;
    for (auto& fn : handlers)
        if (fn) fn(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    if (options.empty()) {
        value_ = 0;
        return;
    }
    value_ = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

std::string Dropdown::SelectedText() const {
    // Also covers an empty list, where value_ is 0 and 0 >= 0 gives an empty text.
    if (value_ < 0 || value_ >= static_cast<int>(options.size())) return {};
    return options[static_cast<size_t>(value_)];
}

void Dropdown::RefreshLabel() {
    if (Node* l = GetNode().FindChild("Label"))
        if (auto* t = l->GetComponent<Text>()) t->SetText(SelectedText());
    // A list whose owner vanished or was hidden closes with it.
    if (IsOpen() && !GetNode().ActiveInHierarchy()) Close();
}

void Dropdown::Open() {
    if (IsOpen() || options.empty()) return;
    Scene* scene = GetNode().GetScene();
    Node* top = scene ? scene->TopCanvas() : nullptr;
    if (!top) return;
    // The callbacks hold a handle, not `this`, because the dropdown may be gone when one runs; Get
    // then gives null and nothing happens.
    NodeHandle self = GetNode().Handle();
    auto close = [self] {
        if (Node* n = self.Get())
            if (auto* d = n->GetComponent<Dropdown>()) d->Close();
    };

    // The open list is a modal layer: keys and presses reach only it, Escape closes it.
    Node& layer = top->AddChild("Dropdown Layer");
    layer.Stretch();
    layer.AddComponent<ModalLayer>().OnBack(close);
    Node& blocker = layer.AddChild("Blocker");
    blocker.Stretch();
    blocker.AddComponent<Image>(Color(0, 0, 0, 0.45f));
    auto& shade = blocker.AddComponent<Button>();
    shade.OnClick(close);
    shade.navigable = false;

    Rect b = GetNode().WorldBounds();
    const float itemH = std::max(100.f, b.h);
    const int shown = std::min<int>(static_cast<int>(options.size()), 8);
    // The 24 is the 12 above and below the scroll view. Three options at the least height of 100
    // need 324; beyond eight the list scrolls.
    const float h = shown * itemH + 24;
    Node& list = ui::Panel(layer, "Dropdown List", ui::color::kAsh, 22, true);
    float below = b.y - 10;
    const float canvasHeight = scene->CanvasSize().y;
    // y grows upwards. The list goes below if it stays 20 clear of the bottom, or if there is no
    // room above. In that last case its top is raised to h + 20, over the button if need be.
    if (below - h >= 20 || b.y + b.h + 10 + h > canvasHeight) {
        list.SetAnchor(Anchor::BottomLeft)
            .SetPivot({0, 1})
            .SetPosition(b.x, std::max(h + 20, below));
    } else {
        list.SetAnchor(Anchor::BottomLeft).SetPivot({0, 0}).SetPosition(b.x, b.y + b.h + 10);
    }
    list.SetSize(b.w, h);
    Node& scroll = ui::MakeScrollView(list, "Scroll View");
    scroll.Stretch(12, 12, 12, 12);
    // The path must match the nodes MakeScrollView builds, since the items are added to it
    // directly.
    Node* content = scroll.Find("Viewport/Content");
    for (size_t i = 0; i < options.size(); ++i) {
        Node& item = content->AddChild("Item " + std::to_string(i) + ": " + options[i]);
        item.SetAnchor(Anchor::StretchTop).SetSize(0, itemH);
        auto& bg = item.AddComponent<Image>(static_cast<int>(i) == value_ ? ui::color::kBlood
                                                                          : Color(0, 0, 0, 0));
        bg.shape = Shape::Rounded;
        bg.cornerRadius = 16;
        int index = static_cast<int>(i);
        auto& pick = item.AddComponent<Button>();
        pick.focusFirst = static_cast<int>(i) == value_;
        // Picking the current option calls no value handlers but still closes the list.
        pick.OnClick([self, index] {
            if (Node* n = self.Get())
                if (auto* d = n->GetComponent<Dropdown>()) {
                    d->SetValue(index);
                    d->Close();
                }
        });
        ui::Label(item, "Item Label", options[i], ui::size::kBody, TextAlign::Left)
            .Stretch(36, 0, 24, 0);
    }
    layer_ = layer.Handle();
}

// `interactable` is tested here, not in Open, which code can call on a disabled dropdown.
void Dropdown::Activate() {
    if (!interactable) return;
    if (IsOpen())
        Close();
    else
        Open();
}

// Destroying the layer takes the blocker and items with it. Their buttons call this from their own
// click, which works because Button::Click runs a copy of its handlers.
void Dropdown::Close() {
    Destroy(layer_.Get());
    layer_.Reset();
}

}  // namespace hellhand::platform
