/*
 * Holds the switch state and tells its handlers of changes; RefreshLook copies that state to the
 * track and knob on each widget step.
 */
#include "platform/widgets/Toggle.h"

#include "platform/widgets/Image.h"

namespace hellhand::platform {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // Loops over a copy, so a handler may add or remove handlers.
    auto handlers = onValueChanged;
    for (auto& fn : handlers)
        if (fn) fn(on);
}

void Toggle::RefreshLook() {
    Node* track = GetNode().FindChild("Track");
    if (!track) return;
    if (auto* img = track->GetComponent<Image>()) img->color = isOn_ ? onColor : offColor;
    if (Node* knob = track->FindChild("Knob")) {
        // Leaves a margin of 6 at both ends: track 150 and knob 64 give 74, so the knob sits at 6
        // or 80.
        float travel = track->Width() - knob->Width() - 12;
        knob->SetAnchor(Anchor::Left).SetPosition(6 + (isOn_ ? travel : 0), 0);
    }
}

}  // namespace hellhand::platform
