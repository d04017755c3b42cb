#pragma once
// The cloud copy's panels that the start panel and the settings overlay share.
#include <string>

#include "platform/scene/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "screens/common/LayoutParts.h"

namespace hellhand {

// A question on a modal layer: the panel, its text, and the answer buttons.
// It opens with the focus ring on no (Return gives it; Escape and Back too);
// yes is an arrow away.
struct ConfirmNames {
    std::string panel, text, yes, no;
};
platform::Node& BuildConfirmPanel(platform::Node& parent, const ConfirmNames& names,
                                  const std::string& title, const std::string& body,
                                  const std::string& yesLabel, const std::string& noLabel);

// The confirmation shown before a cloud copy replaces the local saves:
// "<prefix>ImportConfirmPanel", "<prefix>ImportConfirmTxt" (what the copy
// holds), "<prefix>ImportConfirmYesBtn", "<prefix>ImportConfirmNoBtn".
ConfirmNames ImportConfirmNames(const std::string& prefix);
platform::Node& BuildImportConfirmPanel(platform::Node& parent, const std::string& prefix);

// An import the store has not taken yet is written the moment it takes
// writes, on whatever screen is open, and closing the window first asks
// ("HeldImportQuitPanel": QUIT "HeldImportQuitYesBtn", STAY
// "HeldImportQuitNoBtn"). Calling it again does nothing.
void WatchHeldImport();
// What leaving loses while an import is held, for the questions that ask.
std::string HeldImportQuitText();

}  // namespace hellhand
