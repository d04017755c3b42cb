#pragma once
// The house look and the layout builders screens are made with: one dark,
// warm palette (deep reds, embers, bone and gold on near-black), rounded
// panels, type readable at phone size. Every builder returns the new node,
// so placement chains: ui::Label(panel, "Title", "Hi").SetAnchor(Anchor::Top)
// .SetPosition(0, -40).SetSize(900, 90);
#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

namespace hellhand::platform::ui {

namespace color {
inline constexpr Color kInk = Color::Hex(0x0C0809);      // near-black background
inline constexpr Color kCoal = Color::Hex(0x1A1012);     // panels
inline constexpr Color kAsh = Color::Hex(0x2A1B1D);      // raised panels, fields
inline constexpr Color kBlood = Color::Hex(0x8E1B1B);    // primary actions
inline constexpr Color kCrimson = Color::Hex(0xB8312A);  // highlights
inline constexpr Color kEmber = Color::Hex(0xE8742A);    // warm accents, fire
inline constexpr Color kGold = Color::Hex(0xD9B35F);     // borders, titles
inline constexpr Color kBone = Color::Hex(0xEDE3D1);     // body text
inline constexpr Color kDim = Color::Hex(0x9C8C86);      // secondary text
inline constexpr Color kPoison = Color::Hex(0x6FAF3A);
inline constexpr Color kFrost = Color::Hex(0x6FB6E0);
}  // namespace color

// Standard type sizes in canvas units (the canvas is 1080 wide).
namespace size {
inline constexpr float kTitle = 84, kHeading = 56, kBody = 40, kSmall = 32, kButton = 46;
}

enum class ButtonStyle { Primary, Secondary, Ghost };

// A rounded panel (an Image without picture).
Node& Panel(Node& parent, std::string name, Color color = color::kCoal, float radius = 28,
            bool goldEdge = false);
// A text.
Node& Label(Node& parent, std::string name, std::string text, float size = size::kBody,
            TextAlign align = TextAlign::Center, Color color = color::kBone, bool bold = false);
// A picture (no picture: nothing drawn).
Node& Picture(Node& parent, std::string name, const platform::Picture& picture,
              bool preserveAspect = true);
// A button with a centred label (child "Text"); default size 520 x 132.
Node& MakeButton(Node& parent, std::string name, std::string label,
                 ButtonStyle style = ButtonStyle::Primary);
// A switch with a label to its left (child "Label").
Node& MakeToggle(Node& parent, std::string name, std::string label, bool isOn = false);
// A drop-down (children "Label", "Arrow").
Node& MakeDropdown(Node& parent, std::string name, std::vector<std::string> options);
// A text field (children "Text", "Placeholder").
Node& MakeInputField(Node& parent, std::string name, std::string placeholder);
// A scroll view with "Viewport/Content"; Content has a LayoutGroup (vertical
// or horizontal) that fits its size to the children.
Node& MakeScrollView(Node& parent, std::string name, bool vertical = true);
// A bar: a dark track with child "Fill" (an Image with a horizontal fill).
Node& MakeBar(Node& parent, std::string name, Color fill, float amount = 1);
// The screen background: a warm dark gradient with a vignette, filling the parent.
Node& Backdrop(Node& parent, std::string name = "Backdrop");

// Makes a canvas of the scene (one a screen opens its overlays on) a portrait
// frame: in landscape it stays 1080 x 1920, as tall as the screen and centred,
// and the rest of the screen is shaded while something shows on it (see
// Canvas::staysPortrait). Returns the canvas.
Node& PortraitFrame(Node& canvas);

// Sets the text of the node's Text (or of its "Text" child); false if it has none.
bool SetText(Node* node, std::string text);

}  // namespace hellhand::platform::ui
