#include "screens/common/LayoutParts.h"

#include "platform/art/Resources.h"
#include "platform/scene/Input.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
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

Node& BuildRetireCard(Node& modal, const char* body, float bodyHeight) {
    Node& card = ui::Panel(modal, "RetireCard", color::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetSize(940, 500 + bodyHeight);
    card.GetComponent<Image>()->color = Color::Hex(0x25161B);
    BuildIcon(card, "RetireIcon", icons::kShield, 120).SetAnchor(Anchor::Top).SetPosition(0, -40);
    ui::Label(card, "RetireTitleTxt", "Retire from this run?", 56, TextAlign::Center, color::kGold, true)
        .SetAnchor(Anchor::Top).SetPosition(0, -176).SetSize(860, 80);
    ui::Label(card, "RetireBodyTxt", body, 36, TextAlign::Center, color::kBone)
        .SetAnchor(Anchor::Top).SetPosition(0, -270).SetSize(840, bodyHeight);
    Node& keep = ui::MakeButton(card, "RetireCancelBtn", "KEEP GOING", ui::ButtonStyle::Secondary);
    keep.SetAnchor(Anchor::Bottom).SetPosition(-215, 56).SetSize(400, 136);
    // Drawn on top, it takes the start key too: a stray Return keeps the run going here.
    keep.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back).BindKey(Key::Return);
    Node& yes = ui::MakeButton(card, "RetireConfirmBtn", "RETIRE", ui::ButtonStyle::Primary);
    yes.SetAnchor(Anchor::Bottom).SetPosition(215, 56).SetSize(400, 136);
    return card;
}

}  // namespace hellhand
