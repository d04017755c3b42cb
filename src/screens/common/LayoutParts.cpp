#include "screens/common/LayoutParts.h"

#include "platform/art/Resources.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"

namespace hellhand {

using namespace platform;
namespace color = ui::color;

Node& BuildIcon(Node& parent, std::string name, int index, float size) {
    Node& n = ui::Picture(parent, std::move(name), Resources::LoadPicture("UI/Icons", index).value_or(Picture{}));
    n.SetSize(size, size);
    n.GetComponent<Image>()->raycastTarget = false;
    return n;
}

Node& BuildGlyphButton(Node& parent, std::string name, const char* glyph, float size) {
    Node& b = ui::MakeButton(parent, std::move(name), "", ui::ButtonStyle::Ghost);
    b.SetSize(size, size);
    auto& img = *b.GetComponent<Image>();
    img.shape = Shape::Circle;
    img.color = color::kAsh;
    img.outlineColor = color::kGold.WithAlpha(0.7f);
    img.outlineWidth = 3;
    Node& g = ui::Label(b, "Glyph", glyph, size * 0.6f, TextAlign::Center, color::kGold, true);
    g.Stretch();
    return b;
}

Node& ModalPanel(Node& parent, const std::string& name, Color dim, const std::string& dimmer) {
    Node& m = parent.AddChild(name);
    m.Stretch();
    m.AddComponent<ModalLayer>();
    Node& d = m.AddChild(dimmer.empty() ? name + "Dimmer" : dimmer);
    d.Stretch();
    d.AddComponent<Image>(dim);
    m.SetActive(false);
    return m;
}

}  // namespace hellhand
