/*
 * Builds the node tree of the consumable shop: a blocker over the whole screen, a control bar, the
 * panel with one entry for each consumable, and the buy popup, which starts hidden. It sets
 * places, looks and key bindings, while names, prices and counts stay empty or at a starting value
 * until ConsumableShopMain fills them. That class finds the larger parts by name but an entry's
 * parts by their position among its children, so the order of calls in BuildEntry is as binding as
 * the names. The two modal layers, one on the root and one on the popup, decide which buttons get
 * the keys.
 */
#include "screens/shop/ConsumableShopLayout.h"

#include <string>

#include "gameart/GameArt.h"
#include "platform/scene/Input.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/ControlBar.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"
#include "world/ConsumableData.h"

namespace hellhand {

namespace {

using namespace platform;

// The entry's parts are placed by fixed offsets that add up to this height. The description, for
// example, runs from 86 to 222 below the top, which leaves 14.
constexpr float kEntryHeight = 236;
// Shared by the entry and the frame drawn over it, so that their corners coincide.
constexpr float kEntryRadius = 26;

Text& TextOf(Node& n) {
    return *n.GetComponent<Text>();
}

// A square button with a drawn label ("+", "-") or an icon.
Node& RoundButton(Node& parent, std::string name, float size) {
    Node& b = parent.AddChild(std::move(name));
    b.SetSize(size, size);
    auto& img = b.AddComponent<Image>(palette::kRaised);
    img.shape = Shape::Rounded;
    img.cornerRadius = size * 0.3f;
    img.gradientBottom = palette::kCoal;
    img.outlineWidth = 3;
    img.outlineColor = palette::kGold.WithAlpha(0.7f);
    img.shadow = 12;
    b.AddComponent<Button>();
    return b;
}

// Used for the panel and for the popup, so both close buttons have the same two keys. While the
// popup is open its modal layer holds the keys, so Escape closes the popup and leaves the shop
// open; with the popup hidden it closes the shop.
Node& CloseButton(Node& parent, std::string name) {
    Node& b = RoundButton(parent, std::move(name), 110);
    b.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    BuildIcon(b, "Icon", gameart::kIconClose, 60).SetAnchor(Anchor::Center);
    return b;
}

// The numbered comments below are the child positions that the shop_ui constants stand for. A new
// part has to be added after the last one: put before the price, it would become child 1 and the
// price would be written into it. The label inside the badge does not count, being a child of the
// badge.
void BuildEntry(Node& list, int id) {
    Node& e =
        ui::Panel(list, "ShopItem" + std::to_string(id) + "Panel", palette::kAsh, kEntryRadius);
    // The width of 972 is just a start, as the list sets the width of its children; the height is
    // kept.
    e.SetSize(972, kEntryHeight);
    e.GetComponent<Image>()->shadow = 10;
    e.AddComponent<Button>().focusFirst = id == 1;  // the keyboard starts on the first potion

    // 0: owned count, under the icon.
    Node& owned = ui::Label(e, "ConsOwnedTxt", "0/0", 36, TextAlign::Center, palette::kBone, true);
    owned.SetAnchor(Anchor::BottomLeft).SetPosition(24, 12).SetSize(170, 48);
    TextOf(owned).wrap = false;
    // 1: price, right of its symbol.
    Node& price = ui::Label(e, "ConsPriceTxt", "", 48, TextAlign::Left, palette::kBone, true);
    // The price takes 28 to 158 from the right edge and the symbols 166 to 224, so a long price
    // shrinks in its box before it can run into its symbol.
    price.SetAnchor(Anchor::TopRight).SetPosition(-28, -26).SetSize(130, 64);
    TextOf(price).wrap = false;
    TextOf(price).bestFit = true;
    // 2: icon.
    Node& icon = e.AddChild("ConsIconImg");
    icon.SetAnchor(Anchor::TopLeft).SetPosition(34, -18).SetSize(150, 150);
    auto& ii = icon.AddComponent<Image>();
    // No shape of its own, so no plain box stands where the picture belongs; the picture is set
    // when the entry is filled.
    ii.shape = Shape::None;
    ii.preserveAspect = true;
    ii.raycastTarget = false;
    // 3: name; 4: description.
    Node& name = ui::Label(e, "ConsNameTxt", "", 42, TextAlign::Left, palette::kGold, true);
    // At the entry's starting width of 972 the name ends at 214 + 520 = 734, and the currency
    // symbol begins at 972 - 224 = 748.
    name.SetAnchor(Anchor::TopLeft).SetPosition(214, -20).SetSize(520, 60);
    TextOf(name).wrap = false;
    TextOf(name).bestFit = true;
    TextOf(name).minFontSize = 30;
    Node& desc = ui::Label(e, "ConsDescTxt", "", 29, TextAlign::TopLeft, palette::kBone);
    desc.SetAnchor(Anchor::TopLeft).SetPosition(214, -86).SetSize(550, 136);
    TextOf(desc).bestFit = true;
    TextOf(desc).minFontSize = 24;
    TextOf(desc).lineSpacing = 1.05f;
    // 5: the frame, lit while the entry is chosen for buying.
    Node& frame = e.AddChild("ConsFrameImg");
    frame.Stretch();
    // The fill has an alpha of 0, so just the outline is seen. It starts dimmed, and SetFrameLit
    // later changes its brightness without touching that alpha.
    auto& fi = frame.AddComponent<Image>(palette::kHalfLight.WithAlpha(0));
    fi.shape = Shape::Rounded;
    fi.cornerRadius = kEntryRadius;
    fi.outlineWidth = 4;
    fi.outlineColor = palette::kGoldEdge * palette::kHalfLight;
    // The frame covers the whole entry and comes after most of its parts, so as a raycast target
    // it would take the taps meant for the entry's button.
    fi.raycastTarget = false;
    // 6, 7: the currency symbols, one of them shown.
    BuildIcon(e, "ConsGoldIcon", gameart::kIconGold, 58)
        .SetAnchor(Anchor::TopRight)
        .SetPosition(-166, -29);
    BuildIcon(e, "ConsSoulIcon", gameart::kIconSoul, 58)
        .SetAnchor(Anchor::TopRight)
        .SetPosition(-166, -29);
    // 8: the kind, under the price; 9: the full badge in its place.
    Node& tier = ui::Label(e, "ConsTierTxt", "", 26, TextAlign::Center, palette::kDim, true);
    tier.SetAnchor(Anchor::BottomRight).SetPosition(-28, 24).SetSize(170, 40);
    Node& full = ui::Panel(e, "ConsFullBadge", palette::kFull, 20);
    // Lies over the spot of the kind's label, so FillEntry shows one of the two at a time.
    full.SetAnchor(Anchor::BottomRight).SetPosition(-28, 20).SetSize(170, 50);
    auto& fb = *full.GetComponent<Image>();
    fb.shadow = 0;
    fb.outlineWidth = 2;
    fb.outlineColor = palette::kPoison.WithAlpha(0.9f);
    fb.raycastTarget = false;
    ui::Label(full, "ConsFullTxt", "FULL", 28, TextAlign::Center, palette::kFullText, true)
        .Stretch();
    full.SetActive(false);
}

void BuildList(Node& panel) {
    Node& scroll = ui::MakeScrollView(panel, "ConsShopScroll", true);
    // The inset of 170 at the top keeps the list below the subtitle, which ends at 104 + 44 = 148.
    scroll.Stretch(20, 24, 20, 170);
    Node* content = scroll.Find("Viewport/Content");
    Node& list = content->AddChild("ConsumableContent");
    // The height of 100 is a starting value that fitContent replaces as the entries are added.
    list.SetSize(0, 100);
    auto& lg = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    lg.padding = {8, 24, 10, 24};  // room on the right for the scroll bar
    lg.spacing = 18;
    lg.fitContent = true;
    lg.controlChildWidth = true;
    // Ids start at 1, since 0 stands for no choice in the shop's controller. The id goes into the
    // entry's name, which is how the entry is found again.
    for (int id = 1; id <= ConsumableData::kCount; ++id) BuildEntry(list, id);
}

void BuildShopPanel(Node& root) {
    Node& panel = ui::Panel(root, "ConsShopPanel", palette::kCoal, 40, true);
    // The inset of 168 at the top leaves the shop's control bar uncovered.
    panel.Stretch(18, 18, 18, 168);
    auto& pi = *panel.GetComponent<Image>();
    pi.shadow = 30;
    // Presses on the bare panel pass through to the blocker behind it, which still keeps them from
    // the screen below.
    pi.raycastTarget = false;

    Node& title = ui::Label(panel, "ConsShopTitleTxt", "Apothecary", 64, TextAlign::Left,
                            palette::kGold, true);
    title.SetAnchor(Anchor::TopLeft).SetPosition(48, -26).SetSize(700, 80);
    TextOf(title).shadow = true;
    Node& sub =
        ui::Label(panel, "ConsShopSubtitleTxt", "Potions and elixirs for gold, flasks for soul", 30,
                  TextAlign::Left, palette::kDim);
    sub.SetAnchor(Anchor::TopLeft).SetPosition(50, -104).SetSize(820, 44);
    TextOf(sub).bestFit = true;
    CloseButton(panel, "CloseConsShopPanelBtn").SetAnchor(Anchor::TopRight).SetPosition(-30, -26);

    BuildList(panel);
}

void BuildBuyPopup(Node& root) {
    Node& popup = root.AddChild("BuyPanelPopup");
    popup.Stretch();
    popup.AddComponent<platform::ModalLayer>();  // the list's entries wait under it, keys and focus
                                                 // too
    // The veil keeps taps off the list while the popup is open.
    auto& veil = popup.AddComponent<Image>(palette::kVeil.WithAlpha(0.72f));
    veil.shape = Shape::Rect;

    Node& card = ui::Panel(popup, "BuyPanelCard", palette::kCoal, 44, true);
    // The parts hang from the card's top by fixed offsets, while the buy button stands on its
    // bottom. With a height of 1040 the button starts at 1040 - 70 - 170 = 800, and the hint above
    // ends at 776.
    card.SetAnchor(Anchor::Center).SetPosition(0, -40).SetSize(920, 1040);
    auto& ci = *card.GetComponent<Image>();
    ci.shadow = 60;
    ci.gradientBottom = palette::kWell;

    CloseButton(card, "CloseBuyPanelBtn").SetAnchor(Anchor::TopRight).SetPosition(-30, -30);

    Node& well = card.AddChild("BuyConsIconWell");
    well.SetAnchor(Anchor::Top).SetPosition(0, -60).SetSize(260, 260);
    auto& wi = well.AddComponent<Image>(palette::kBlack.WithAlpha(0.35f));
    wi.shape = Shape::Circle;
    wi.outlineWidth = 3;
    wi.outlineColor = palette::kGold.WithAlpha(0.5f);
    wi.raycastTarget = false;
    Node& icon = card.AddChild("BuyConsIconImg");
    // Centred in the well: 60 + 260 / 2 and 70 + 240 / 2 both give 190 below the card's top.
    icon.SetAnchor(Anchor::Top).SetPosition(0, -70).SetSize(240, 240);
    auto& ii = icon.AddComponent<Image>();
    ii.shape = Shape::None;
    ii.preserveAspect = true;
    ii.raycastTarget = false;

    Node& title =
        ui::Label(card, "BuyConsTitleTxt", "", 56, TextAlign::Center, palette::kGold, true);
    title.SetAnchor(Anchor::Top).SetPosition(0, -340).SetSize(820, 76);
    TextOf(title).bestFit = true;
    TextOf(title).wrap = false;
    TextOf(title).shadow = true;
    Node& owned = ui::Label(card, "BuyConsOwnedTxt", "", 34, TextAlign::Center, palette::kDim);
    owned.SetAnchor(Anchor::Top).SetPosition(0, -420).SetSize(820, 50);

    Node& amountLabel =
        ui::Label(card, "BuyAmountLabel", "AMOUNT", 28, TextAlign::Center, palette::kDim, true);
    amountLabel.SetAnchor(Anchor::Top).SetPosition(0, -500).SetSize(400, 40);
    Node& minus = RoundButton(card, "BuyAmountDecreaseBtn", 150);
    // The two buttons mirror each other at 230 from the middle. Their inner edges are at 155 and
    // the amount's box reaches 130, which leaves 25 on each side.
    minus.SetAnchor(Anchor::Top).SetPosition(-230, -550);
    // Left and right step the amount; up and down move the focus (close, amount, buy).
    minus.GetComponent<Button>()->BindKey(Key::Left);
    ui::Label(minus, "Text", "\xE2\x88\x92", 90, TextAlign::Center, palette::kBone, true).Stretch();
    Node& plus = RoundButton(card, "BuyAmountIncreaseBtn", 150);
    plus.SetAnchor(Anchor::Top).SetPosition(230, -550);
    plus.GetComponent<Button>()->BindKey(Key::Right);
    ui::Label(plus, "Text", "+", 90, TextAlign::Center, palette::kBone, true).Stretch();
    Node& amount =
        ui::Label(card, "BuyAmountTxt", "1", 96, TextAlign::Center, palette::kBone, true);
    amount.SetAnchor(Anchor::Top).SetPosition(0, -550).SetSize(260, 150);
    TextOf(amount).wrap = false;

    // Why a button is off: short of funds, no room for more.
    Node& hint = ui::Label(card, "BuyHintTxt", "", 34, TextAlign::Center, palette::kDim);
    hint.SetAnchor(Anchor::Top).SetPosition(0, -726).SetSize(820, 50);
    TextOf(hint).bestFit = true;

    // The buy button holds the total and its currency symbol; dark, so the
    // gold, aqua and red totals all read on it.
    Node& buy = ui::MakeButton(card, "BuyButton", "", ui::ButtonStyle::Secondary);
    buy.SetAnchor(Anchor::Bottom).SetPosition(0, 70).SetSize(760, 170);
    buy.GetComponent<Button>()->BindKey(Key::Return);
    if (Node* t = buy.FindChild("Text")) {
        // Renamed because the controller looks for this label as "BuyLabelTxt", while the labels
        // of plus and minus keep the name "Text". After this line a search for "Text" in the buy
        // button no longer finds it.
        t->SetName("BuyLabelTxt");
        ui::SetText(t, "BUY");
        t->Stretch(50, 0, 0, 0);
        t->GetComponent<Text>()->alignment = TextAlign::Left;
        t->GetComponent<Text>()->fontSize = 56;
    }
    Node& total = ui::Label(buy, "TotalPriceTxt", "", 64, TextAlign::Right, palette::kBone, true);
    // The total takes 50 to 350 from the right edge, and the symbol starts at 360, so the widest
    // total ends 10 before it.
    total.SetAnchor(Anchor::Right).SetPosition(-50, 0).SetSize(300, 100);
    TextOf(total).wrap = false;
    TextOf(total).bestFit = true;
    TextOf(total).shadow = true;
    BuildIcon(buy, "ConsCostGoldIcon", gameart::kIconGold, 76)
        .SetAnchor(Anchor::Right)
        .SetPosition(-360, 0);
    BuildIcon(buy, "ConsCostSoulIcon", gameart::kIconSoul, 76)
        .SetAnchor(Anchor::Right)
        .SetPosition(-360, 0);

    // Hidden last, once it is complete; OpenBuyPanelPopup shows it.
    popup.SetActive(false);
}

}  // namespace

// The calls run from back to front: the blocker first, then the bar, the panel and the popup. Were
// the blocker added later, it would lie over the shop and take its taps.
void BuildConsShopScreenLayout(Node& root) {
    root.Stretch();
    // Over any screen: nothing below gets a tap while the shop is open.
    Node& blocker = root.AddChild("ConsShopBlocker");
    blocker.Stretch();
    auto& bi = blocker.AddComponent<Image>(palette::kVeil.WithAlpha(0.97f));
    bi.shape = Shape::Rect;
    // ... nor a key: the shop is a modal layer, keys and the focus stay in it.
    root.AddComponent<platform::ModalLayer>();

    // Its own bar over the screen's: taps on it fall to the blocker.
    BuildControlBar(root, {.barName = "ConsControlBar", .prefix = "ConsCB", .takesTaps = false});
    BuildShopPanel(root);
    BuildBuyPopup(root);
}

}  // namespace hellhand
