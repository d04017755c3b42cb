/*
 * Adds ready-made groups of nodes under the node each function is given, with their anchors, sizes
 * and colours already set. Most return the node they made, so the caller can place it, rename
 * nothing and go on building inside it. No click handlers are attached here and no state is kept.
 * Texts that change later start empty or at zero, and screens reach them by their node names, so
 * those names are part of the contract. A modal starts with ModalPanel, and cards such as the one
 * from BuildRetireCard are then added inside it.
 */
#include "screens/common/LayoutParts.h"

#include <utility>

#include "platform/art/Resources.h"
#include "platform/scene/Input.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/ControlBar.h"
#include "screens/common/Palette.h"

namespace hellhand {

using namespace platform;

// The backdrop goes in before the bar and the title, which belong in front of it. Both strings are
// taken by value and moved into the label.
Node& BuildMenuScreenTop(Node& canvas, std::string titleName, std::string title) {
    ui::Backdrop(canvas, "Backdrop");
    BuildControlBar(canvas, {.start = ControlBarStart::BackButton});
    Node& t = ui::Label(canvas, std::move(titleName), std::move(title), 68, TextAlign::Center,
                        palette::kGold, true);
    t.SetAnchor(Anchor::Top).SetPosition(0, -180).SetSize(1000, 96);
    t.GetComponent<Text>()->shadow = true;
    return t;
}

Node& BuildIcon(Node& parent, std::string name, int index, float size) {
    Node& n = ui::Picture(parent, std::move(name),
                          Resources::LoadPicture("UI/Icons", index).value_or(Picture{}));
    n.SetSize(size, size);
    n.GetComponent<Image>()->raycastTarget = false;
    return n;
}

// Sets no size: the disc takes the extent of `n`, so the caller sizes the node. The Image is
// returned for further changes, such as an outline.
Image& AddDisc(Node& n, Color c, float shadow) {
    auto& img = n.AddComponent<Image>(c);
    img.shape = Shape::Circle;
    img.shadow = shadow;
    img.raycastTarget = false;
    return img;
}

Node& BuildGlyphButton(Node& parent, std::string name, const char* glyph, float size) {
    // The button's own caption stays empty because the glyph lives in a separate stretched child,
    // which keeps it centred at any size. Its font is 0.6 of the button: the default 112 gives
    // 67.2.
    Node& b = ui::MakeButton(parent, std::move(name), "", ui::ButtonStyle::Ghost);
    b.SetSize(size, size);
    auto& img = *b.GetComponent<Image>();
    img.shape = Shape::Circle;
    img.color = palette::kAsh;
    img.outlineColor = palette::kGold.WithAlpha(0.7f);
    img.outlineWidth = 3;
    Node& g = ui::Label(b, "Glyph", glyph, size * 0.6f, TextAlign::Center, palette::kGold, true);
    g.Stretch();
    return b;
}

Node& BuildClaimBadge(Node& parent, std::string name, std::string textName, float size,
                      float fontSize) {
    Node& badge = parent.AddChild(std::move(name));
    badge.SetSize(size, size);
    auto& img = badge.AddComponent<Image>(palette::kCrimson);
    img.shape = Shape::Circle;
    img.outlineWidth = 3;
    img.outlineColor = palette::kGold;
    img.shadow = 8;
    img.raycastTarget = false;
    ui::Label(badge, std::move(textName), "0", fontSize, TextAlign::Center, palette::kBone, true)
        .Stretch();
    // Nothing here counts rewards. The screen writes the number into the `textName` child and
    // switches the badge on when there is something to claim.
    badge.SetActive(false);
    return badge;
}

Node& ModalPanel(Node& parent, const std::string& name, Color dim, const std::string& dimmer) {
    Node& m = parent.AddChild(name);
    m.Stretch();
    m.AddComponent<ModalLayer>();
    // The dimmer is a child of the panel, so hiding the panel hides both. It is added before any
    // card, which keeps it behind whatever the caller builds in the panel later.
    Node& d = m.AddChild(dimmer.empty() ? name + "Dimmer" : dimmer);
    d.Stretch();
    d.AddComponent<Image>(dim);
    m.SetActive(false);
    return m;
}

// Offsets run down from the card's top edge. The halo starts at 34 and is 190 high, the star
// starts at 54 and is 150 high, so both centre on 129. The title then fills 246 to 406 and the
// caption 430 to 476, which means `rowsY` must lie below -476 to keep the rows clear of them.
void BuildPayoutTop(Node& card, const PayoutLayout& layout) {
    Node& iconHalo = card.AddChild("ResultIconHalo");
    iconHalo.SetAnchor(Anchor::Top).SetPosition(0, -34).SetSize(190, 190);
    AddDisc(iconHalo, palette::kGold.WithAlpha(0.16f), 40);
    BuildIcon(card, "ResultIcon", icons::kStar, 150).SetAnchor(Anchor::Top).SetPosition(0, -54);

    Node& title =
        ui::Label(card, "ResultTitleLbl", "", 58, TextAlign::Center, palette::kGold, true);
    title.SetAnchor(Anchor::Top).SetPosition(0, -246).SetSize(880, 160);
    auto& titleText = *title.GetComponent<Text>();
    titleText.shadow = true;
    titleText.bestFit = true;
    titleText.minFontSize = layout.titleMinFont;

    ui::Label(card, "ResultEarnedLbl", "PAID OUT FROM THE RUN", 30, TextAlign::Center,
              palette::kDim, true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -430)
        .SetSize(880, 46);
    struct Row {
        const char* name;
        const char* text;
        int icon;
        float y;
    };
    // With `rowsY` at -500 the gold row starts at -500 and the soul row at -610. Each is 96 high,
    // so 14 stays free between them; a taller row needs a larger step than 110.
    const Row rows[] = {{"GoldRow", layout.goldText, icons::kGold, layout.rowsY},
                        {"SoulRow", layout.soulText, icons::kSoul, layout.rowsY - 110}};
    for (const Row& r : rows) {
        Node& row = ui::Panel(card, r.name, palette::kWell, 46);
        row.SetAnchor(Anchor::Top).SetPosition(0, r.y).SetSize(560, 96);
        row.GetComponent<Image>()->shadow = 0;
        row.GetComponent<Image>()->outlineWidth = 2;
        row.GetComponent<Image>()->outlineColor = palette::kGold.WithAlpha(0.3f);
        BuildIcon(row, std::string(r.name) + "Icon", r.icon, 80)
            .SetAnchor(Anchor::Left)
            .SetPosition(60, 0);
        Node& t = ui::Label(row, r.text, "+0", 56, TextAlign::Left, palette::kBone, true);
        // The amount fills the row from `amountLeft` onwards, so that margin has to be wide enough
        // to clear the icon.
        t.Stretch(layout.amountLeft, 0, 30, 0);
        // Left at 0, the amount keeps its fixed size of 56. Otherwise wrapping goes off as well,
        // so a long amount shrinks instead of breaking onto a second line.
        if (layout.amountMinFont > 0) {
            auto& text = *t.GetComponent<Text>();
            text.bestFit = true;
            text.minFontSize = layout.amountMinFont;
            text.wrap = false;
        }
    }
}

Node& BuildRetireCard(Node& modal, const char* body, float bodyHeight) {
    Node& card = ui::Panel(modal, "RetireCard", palette::kCoal, 44, true);
    // The height follows the body, so the gap above the buttons stays the same. With a body of 200
    // the card is 700 high: the body ends at 470 from the top, the buttons begin at 508, and 38 is
    // left between them.
    card.SetAnchor(Anchor::Center).SetSize(940, 500 + bodyHeight);
    card.GetComponent<Image>()->color = palette::kCard;
    BuildIcon(card, "RetireIcon", icons::kShield, 120).SetAnchor(Anchor::Top).SetPosition(0, -40);
    ui::Label(card, "RetireTitleTxt", "Retire from this run?", 56, TextAlign::Center,
              palette::kGold, true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -176)
        .SetSize(860, 80);
    ui::Label(card, "RetireBodyTxt", body, 36, TextAlign::Center, palette::kBone)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -270)
        .SetSize(840, bodyHeight);
    Node& keep = ui::MakeButton(card, "RetireCancelBtn", "KEEP GOING", ui::ButtonStyle::Secondary);
    keep.SetAnchor(Anchor::Bottom).SetPosition(-215, 56).SetSize(400, 136);
    // Drawn on top, it takes the start key too: a stray Return keeps the run going here.
    keep.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back).BindKey(Key::Return);
    // A question: the ring shows on keeping the run going as it opens.
    keep.GetComponent<Button>()->focusFirst = true;
    if (auto* layer = modal.GetComponent<ModalLayer>()) layer->Asks();
    // Retiring gets no key of its own here, unlike keeping on. The two buttons are 400 wide and
    // centred 215 either side of the middle, which leaves 30 between them.
    Node& yes = ui::MakeButton(card, "RetireConfirmBtn", "RETIRE", ui::ButtonStyle::Primary);
    yes.SetAnchor(Anchor::Bottom).SetPosition(215, 56).SetSize(400, 136);
    return card;
}

}  // namespace hellhand
