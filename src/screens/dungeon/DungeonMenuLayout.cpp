/*
 * Builds the dungeon menu as a node tree in portrait and then re-places parts of it when the scene
 * asks for landscape. Many texts and pictures are created empty, to be found by name and filled
 * later, so node names and parent paths act as an interface. The key cards sit above one right
 * panel that holds two alternative views, a new key and a run in progress, and the modal panels
 * are added after them. The landscape pass looks nodes up by those same paths, so a rename in a
 * builder must be repeated there.
 */
#include "screens/dungeon/DungeonMenuLayout.h"

#include <memory>
#include <string>

#include "gameart/GameArt.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/ControlBar.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"

namespace hellhand {

namespace {

using namespace platform;

// Vertical bands of the screen, from the top edge down.
constexpr float kBarHeight = kControlBarHeight;
// Three cards and two gaps make 3 * 330 + 2 * 15 = 1020, the width the captions above them use.
// Two rows make 2 * 180 + 15 = 375, so the list ends at 214 + 375 = 589, 31 above the right panel
// at 620. Both tops are fixed offsets: changing kBarHeight moves the captions but not the list or
// the panel.
constexpr float kKeysTop = 214, kKeyCardW = 330, kKeyCardH = 180, kKeyGap = 15;
constexpr float kRightTop = 620, kRightHeight = 1284;

// Precondition: the node already carries a Text. The component pointer is dereferenced without a
// check, so this is for labels and for the text child of a button, not for panels or icons.
Text& TextOf(Node& n) {
    return *n.GetComponent<Text>();
}

// A label whose text may shrink to fit, never below what a player can read.
Node& FitLabel(Node& parent, std::string name, std::string text, float size, TextAlign align,
               Color c, bool bold) {
    // The floor of 24 is only a default. A caller that needs a higher one overwrites minFontSize
    // on the returned node, as the two descriptions do with 28 and 26.
    Node& n = ui::Label(parent, std::move(name), std::move(text), size, align, c, bold);
    TextOf(n).bestFit = true;
    TextOf(n).minFontSize = 24;
    return n;
}

Node& Caption(Node& parent, std::string name, std::string text, float y) {
    Node& n = ui::Label(parent, std::move(name), std::move(text), 30, TextAlign::Left,
                        palette::kGold, true);
    // Centred and 940 wide in the 1040 panel, so the left-aligned text starts 50 in from the edge.
    // The 44 height lets content start right under it: in the run panel 434 + 44 = 478 is the item
    // strip's top and 632 + 44 = 676 the map's.
    n.SetAnchor(Anchor::Top).SetPosition(0, y).SetSize(940, 44);
    return n;
}

Node& Modal(Node& canvas, const char* name, const char* dimmer) {
    // Keys, taps and the focus stay in the panel: the screen's keys (1-6, B,
    // R, Return) never reach the screen beneath it; the dimmer catches presses
    // meant for the screen below.
    return ModalPanel(canvas, name, palette::kVeil.WithAlpha(0.8f), dimmer);
}

// A fresh controller for each panel, because the animated child's name is baked into the Pop
// state. Pop runs for 0.3 seconds, growing the card from 0.88 to full size with a slight overshoot
// from OutBack, and at its end the machine moves to Idle, which has no tracks of its own.
std::shared_ptr<AnimatorController> PopController(const char* card) {
    auto ctl = std::make_shared<AnimatorController>();
    AnimState& pop = ctl->AddState("Pop", 0.3f);
    pop.ScaleTo(card, {0.88f, 0.88f}, {1, 1}, Ease::OutBack);
    pop.Fade("", 0, 1, Ease::OutQuad);
    ctl->AddState("Idle", 1, true);
    ctl->AddTransition("Pop", "Idle").AfterExitTime(1);
    return ctl;
}

// A horizontal strip of items: "<holder>/Scroll View/Viewport/<listName>".
Node& ItemStrip(Node& parent, const char* holderName, const char* listName, float width,
                float height) {
    // The holder is what the caller gets back and positions; the items belong in the renamed
    // content node inside it. The content must be fetched by its stock path before it is renamed,
    // since "Viewport/Content" no longer matches afterwards.
    Node& holder = parent.AddChild(holderName);
    holder.SetSize(width, height);
    Node& sv = ui::MakeScrollView(holder, "Scroll View", false);
    sv.Stretch();
    Node* content = sv.Find("Viewport/Content");
    content->SetName(listName);
    auto* lg = content->GetComponent<LayoutGroup>();
    lg->spacing = 16;
    lg->padding = {8, 8, 0, 0};
    // Items keep the height they were given instead of being stretched to the strip, which matters
    // for square tiles.
    lg->controlChildHeight = false;
    return holder;
}

// ---- the key list

void BuildKeyCard(Node& list, int type) {
    const std::string n = std::to_string(type);
    Node& card = ui::Panel(list, "Key" + n + "Panel", palette::kAsh, 26);
    card.SetSize(kKeyCardW, kKeyCardH);
    auto& img = *card.GetComponent<Image>();
    img.color = palette::kAsh;
    img.gradientBottom = palette::kCoal;
    img.outlineWidth = 2;
    img.outlineColor = palette::kGold.WithAlpha(0.35f);
    img.shadow = 12;
    auto& b = card.AddComponent<Button>();
    // Relies on the digit keys being consecutive in Key: type 0 answers to Num1 and type 5 to
    // Num6. The node names count from 0, so Key0Panel is the card for key 1.
    b.BindKey(static_cast<Key>(static_cast<int>(Key::Num1) + type));

    Node& sel = card.AddChild("KeySelectedFrame");
    // Negative insets push the frame 4 outside the card on each side, and its corner radius of 30
    // is the card's 26 plus those 4, so the two curves stay parallel. It ignores raycasts so that
    // the press goes to the card's button, and it stays hidden until the card is selected.
    sel.Stretch(-4, -4, -4, -4);
    auto& si = sel.AddComponent<Image>(palette::kGold.WithAlpha(0.08f));
    si.shape = Shape::Rounded;
    si.cornerRadius = 30;
    si.outlineWidth = 5;
    si.outlineColor = palette::kFocus;
    si.raycastTarget = false;
    sel.SetActive(false);

    Node& halo = card.AddChild("KeyHalo");
    // Halo and picture share a centre: the disc is 136 wide at x 12 and the picture 128 at x 16,
    // leaving 4 on each side. Resize or move them together. The same pairing is used for the large
    // key icon and in the buy panel.
    halo.SetAnchor(Anchor::Left).SetPosition(12, 6).SetSize(136, 136);
    AddDisc(halo, palette::kEmber.WithAlpha(0.10f), 18);
    Node& icon = ui::Picture(card, "KeyImage", Picture{});
    icon.SetAnchor(Anchor::Left).SetPosition(16, 6).SetSize(128, 128);
    icon.GetComponent<Image>()->raycastTarget = false;

    Node& badge = ui::Panel(card, "KeyAmountBadge", palette::kInk, 22);
    badge.SetAnchor(Anchor::BottomLeft).SetPosition(84, 10).SetSize(76, 44);
    badge.GetComponent<Image>()->shadow = 4;
    badge.GetComponent<Image>()->outlineWidth = 2;
    badge.GetComponent<Image>()->outlineColor = palette::kGold.WithAlpha(0.6f);
    Node& amount =
        ui::Label(badge, "KeyAmountTxt", "", 32, TextAlign::Center, palette::kGold, true);
    amount.Stretch();
    TextOf(amount).wrap = false;

    Node& name = FitLabel(card, "KeyNameTxt", "", 32, TextAlign::TopLeft, palette::kBone, true);
    // The box ends 16 + 86 = 102 below the card's top, exactly where the buy button starts (180 -
    // 12 - 66 = 102). The name hangs from the top and the button from the bottom, so the taller
    // landscape card only opens space between them.
    name.SetAnchor(Anchor::TopLeft).SetPosition(156, -16).SetSize(164, 86);

    // The first key costs nothing, so its card ends here with a label in place of the button.
    // Key0BuyBtn and a KeyPriceTxt under Key0Panel therefore do not exist, and code that walks the
    // six cards must allow for that.
    if (type == 0) {
        Node& free =
            ui::Label(card, "KeyFreeTxt", "FREE", 32, TextAlign::Center, palette::kDim, true);
        free.SetAnchor(Anchor::BottomRight).SetPosition(-12, 14).SetSize(160, 62);
        return;
    }
    Node& buy = ui::MakeButton(card, "Key" + n + "BuyBtn", "", ui::ButtonStyle::Primary);
    buy.SetAnchor(Anchor::BottomRight).SetPosition(-12, 12).SetSize(164, 66);
    buy.GetComponent<Image>()->cornerRadius = 22;
    buy.GetComponent<Image>()->shadow = 8;
    BuildIcon(buy, "KeyPriceIcon", gameart::kIconGold, 40)
        .SetAnchor(Anchor::Left)
        .SetPosition(12, 0);
    Node& price = ui::Label(buy, "KeyPriceTxt", "", 32, TextAlign::Right, palette::kBone, true);
    // The left inset of 52 is where the gold icon ends (12 + 40), so a long right-aligned price
    // can grow up to the icon but not under it.
    price.Stretch(52, 0, 14, 0);
    TextOf(price).wrap = false;
    TextOf(price).shadow = true;
}

void BuildKeyList(Node& canvas) {
    Node& caption = ui::Label(canvas, "KeysCaptionTxt", "DUNGEON KEYS", 30, TextAlign::Left,
                              palette::kGold, true);
    caption.SetAnchor(Anchor::Top).SetPosition(0, -(kBarHeight + 16)).SetSize(1020, 44);
    // Uses the same rectangle as the caption: one text is aligned left, the other right, and they
    // share the 1020 line. The landscape column is only 680 wide, so there the hint moves below
    // the list.
    Node& hint = ui::Label(canvas, "KeysHintTxt", "Choose a key to see its dungeon", 28,
                           TextAlign::Right, palette::kDim);
    hint.SetAnchor(Anchor::Top).SetPosition(0, -(kBarHeight + 16)).SetSize(1020, 44);

    Node& list = canvas.AddChild("KeyList");
    // The list is exactly as large as its 3 by 2 grid, with nothing left over. If the card size,
    // gap or column count changes, this size and the matching grid fields below must change
    // together.
    list.SetAnchor(Anchor::Top)
        .SetPosition(0, -kKeysTop)
        .SetSize(3 * kKeyCardW + 2 * kKeyGap, 2 * kKeyCardH + kKeyGap);
    auto& grid = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
    grid.columns = 3;
    grid.cellSize = {kKeyCardW, kKeyCardH};
    grid.gridSpacing = {kKeyGap, kKeyGap};
    for (int t = 0; t < 6; ++t) BuildKeyCard(list, t);
}

// ---- new-key panel

void BuildEnemyGroup(Node& panel, const char* name, const char* label, int icon, Color tint) {
    Node& g = ui::Panel(panel, name, palette::kCard, 26);
    // Three groups of 290 with two gaps of 30 take 930 of the 940 row, so a wider group or a
    // fourth one would not fit in portrait.
    g.SetSize(290, 240);
    g.GetComponent<Image>()->shadow = 0;
    g.GetComponent<Image>()->outlineWidth = 2;
    g.GetComponent<Image>()->outlineColor = tint.WithAlpha(0.55f);
    Node& disc = g.AddChild("GroupIcon");
    disc.SetAnchor(Anchor::Top).SetPosition(0, -16).SetSize(96, 96);
    AddDisc(disc, palette::kWell).outlineWidth = 3;
    disc.GetComponent<Image>()->outlineColor = tint;
    BuildIcon(disc, "GroupPicture", icon, 68).SetAnchor(Anchor::Center);
    Node& count = ui::Label(g, "CountTxt", "0", 64, TextAlign::Center, palette::kBone, true);
    count.SetAnchor(Anchor::Top).SetPosition(0, -112).SetSize(270, 74);
    ui::Label(g, "GroupLbl", label, 30, TextAlign::Center, palette::kDim, true)
        .SetAnchor(Anchor::Bottom)
        .SetPosition(0, 10)
        .SetSize(270, 46);
}

// Fills the same area as the run panel, and both have a main button bound to Return. Neither is
// hidden during the build, so exactly one of them has to be left active once it is known whether a
// run is in progress.
void BuildNewKeyPanel(Node& right) {
    Node& p = right.AddChild("NewKeyPanel");
    p.Stretch();

    Node& halo = p.AddChild("KeyIconHalo");
    halo.SetAnchor(Anchor::TopLeft).SetPosition(36, -34).SetSize(236, 236);
    AddDisc(halo, palette::kEmber.WithAlpha(0.12f), 30);
    Node& icon = ui::Picture(p, "KeyIcon", Picture{});
    icon.SetAnchor(Anchor::TopLeft).SetPosition(44, -42).SetSize(220, 220);

    Node& name = FitLabel(p, "KeyNameTxt", "", 64, TextAlign::Left, palette::kGold, true);
    name.SetAnchor(Anchor::TopLeft).SetPosition(300, -54).SetSize(690, 92);
    TextOf(name).shadow = true;
    Node& owned = ui::Label(p, "KeyOwnedTxt", "", 36, TextAlign::Left, palette::kDim);
    owned.SetAnchor(Anchor::TopLeft).SetPosition(302, -160).SetSize(440, 84);
    Node& buy = ui::MakeButton(p, "KeyBuyBtn", "BUY", ui::ButtonStyle::Secondary);
    buy.SetAnchor(Anchor::TopRight).SetPosition(-40, -160).SetSize(220, 84);
    buy.GetComponent<Button>()->BindKey(Key::B);

    Node& desc = FitLabel(p, "KeyDescTxt", "", 38, TextAlign::TopLeft, palette::kBone, false);
    desc.SetAnchor(Anchor::Top).SetPosition(0, -296).SetSize(940, 170);
    TextOf(desc).minFontSize = 28;
    TextOf(desc).lineSpacing = 1.1f;

    Caption(p, "EnemiesCaptionTxt", "ENEMIES", -494);
    // The run panel's map content is also called EnemiesPanel, and KeyNameTxt appears on the key
    // cards too. Look such nodes up with their parent in the path, as the landscape pass does with
    // "NewKeyPanel/EnemiesPanel".
    Node& groups = p.AddChild("EnemiesPanel");
    groups.SetAnchor(Anchor::Top).SetPosition(0, -552).SetSize(940, 240);
    auto& lg = groups.AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
    lg.spacing = 30;
    lg.fitContent = true;  // hidden groups take no room; the rest stay centred
    BuildEnemyGroup(groups, "Normal", "Ordinary", gameart::kIconSword, palette::kDim);
    BuildEnemyGroup(groups, "Elite", "Elite", gameart::kIconStar, palette::kGold);
    BuildEnemyGroup(groups, "Boss", "Boss", gameart::kIconSkull, palette::kCrimson);

    Node& start = ui::MakeButton(p, "StartBtn", "ENTER", ui::ButtonStyle::Primary);
    start.SetAnchor(Anchor::Bottom).SetPosition(0, 44).SetSize(640, 150);
    // Depends on MakeButton putting its caption in a child named "Text"; the lookup is
    // dereferenced without a check. The font is enlarged here because the builder takes no size.
    TextOf(*start.FindChild("Text")).fontSize = 56;
    start.GetComponent<Button>()->BindKey(Key::Return);
}

// ---- run panel

void BuildRunPanel(Node& right) {
    Node& p = right.AddChild("OngoingRunPanel");
    p.Stretch();

    Node& name = FitLabel(p, "DgNameTxt", "", 60, TextAlign::Center, palette::kGold, true);
    name.SetAnchor(Anchor::Top).SetPosition(0, -30).SetSize(940, 80);
    TextOf(name).shadow = true;
    ui::Label(p, "DgLevelTxt", "", 34, TextAlign::Center, palette::kEmber, true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -108)
        .SetSize(940, 48);
    Node& desc = FitLabel(p, "DgDescTxt", "", 32, TextAlign::Top, palette::kBone, false);
    desc.SetAnchor(Anchor::Top).SetPosition(0, -160).SetSize(940, 92);
    TextOf(desc).minFontSize = 26;

    struct Chip {
        const char* name;
        const char* text;
        int icon;
        float x;
    };
    // Each chip is 440 wide and centred 236 from the middle, so the pair spans -456 to 456 with a
    // gap of 32 between them.
    const Chip chips[] = {{"GoldDgChip", "GoldDgTxt", gameart::kIconGold, -236},
                          {"SoulDgChip", "SoulDgTxt", gameart::kIconSoul, 236}};
    for (const Chip& c : chips) {
        Node& chip = ui::Panel(p, c.name, palette::kWell, 44);
        chip.SetAnchor(Anchor::Top).SetPosition(c.x, -266).SetSize(440, 88);
        chip.GetComponent<Image>()->shadow = 0;
        chip.GetComponent<Image>()->outlineWidth = 2;
        chip.GetComponent<Image>()->outlineColor = palette::kGold.WithAlpha(0.3f);
        BuildIcon(chip, std::string(c.name) + "Icon", c.icon, 64)
            .SetAnchor(Anchor::Left)
            .SetPosition(20, 0);
        Node& t = ui::Label(chip, c.text, "0", 50, TextAlign::Left, palette::kBone, true);
        t.Stretch(100, 0, 24, 0);
        TextOf(t).bestFit = true;
        TextOf(t).minFontSize = 28;
        TextOf(t).wrap = false;
    }
    Node& mult =
        ui::Label(p, "DgRewardMultiplierTxt", "", 40, TextAlign::Center, palette::kBone, true);
    mult.SetAnchor(Anchor::Top).SetPosition(0, -366).SetSize(940, 58);
    TextOf(mult).richText = true;  // the multiplier in yellow

    Caption(p, "ItemsCaptionTxt", "ITEMS WON", -434);
    // Lies inside the strip's area rather than beside it: the strip covers 478 to 619 below the
    // top and this text 520 to 570. It must be hidden as soon as the strip has an item, or the two
    // overlap.
    Node& none = ui::Label(p, "NoItemsTxt", "Nothing yet: items found in this run wait here", 30,
                           TextAlign::Center, palette::kDim);
    none.SetAnchor(Anchor::Top).SetPosition(0, -520).SetSize(940, 50);
    ItemStrip(p, "ItemStrip", "DroppedItemsPanel", 940, 141)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -478);

    Caption(p, "MapCaptionTxt", "ENEMY MAP", -632);
    Node& map = p.AddChild("EnemyMap");
    // The map ends 676 + 332 = 1008 below the top, which is 276 above the panel's bottom, just
    // where the full-bags warning begins (200 + 76). A taller map would run under the warning.
    map.SetAnchor(Anchor::Top).SetPosition(0, -676).SetSize(kMapWidth, 332);
    Node& sv = ui::MakeScrollView(map, "Scroll View", true);
    sv.Stretch();
    Node* content = sv.Find("Viewport/Content");
    content->SetName("EnemiesPanel");
    // The controller places the markers itself: only the rows in sight exist.
    content->RemoveComponent(*content->GetComponent<LayoutGroup>());

    Node& retire = ui::MakeButton(p, "RetireBtn", "RETIRE", ui::ButtonStyle::Secondary);
    // The two buttons differ in width, so their centres are not symmetric: this one covers -452 to
    // -72 and CONTINUE -60 to 460, leaving 12 between them. Widening either means moving its
    // centre as well.
    retire.SetAnchor(Anchor::Bottom).SetPosition(-262, 44).SetSize(380, 150);
    retire.GetComponent<Button>()->BindKey(Key::R);
    Node& go = ui::MakeButton(p, "ContinueBtn", "CONTINUE", ui::ButtonStyle::Primary);
    go.SetAnchor(Anchor::Bottom).SetPosition(200, 44).SetSize(520, 150);
    TextOf(*go.FindChild("Text")).fontSize = 56;
    go.GetComponent<Button>()->BindKey(Key::Return);
}

void BuildRightPanel(Node& canvas) {
    Node& right = ui::Panel(canvas, "RightPanel", palette::kCoal, 44, true);
    right.SetAnchor(Anchor::Top).SetPosition(0, -kRightTop).SetSize(1040, kRightHeight);
    auto& img = *right.GetComponent<Image>();
    img.color = palette::kCard;
    img.gradientBottom = palette::kInk;
    img.shadow = 30;
    BuildNewKeyPanel(right);
    BuildRunPanel(right);
    // A child of the right panel itself, not of either view, so it can show whichever view is
    // active. The 20 is plain text, not read from the rule that limits the bags, so a new limit
    // needs a new sentence here.
    Node& warn = FitLabel(right, "InventoryControlTxt",
                          "Your bags are full (20 rings, necklaces or bracelets): new finds are "
                          "lost until you make room.",
                          30, TextAlign::Center, palette::kEmber, true);
    warn.SetAnchor(Anchor::Bottom).SetPosition(0, 200).SetSize(960, 76);
    warn.SetActive(false);
}

// ---- modal panels

void BuildResultPanel(Node& canvas) {
    Node& m = Modal(canvas, "DungeonResultPanel", "ResultDimmer");
    // The animator sits on the modal root and reaches the card by name, so this string must match
    // the name of the panel created next. If they differ, the scale track has no such child to
    // move.
    m.AddComponent<Animator>(PopController("ResultCard"));

    Node& card = ui::Panel(m, "ResultCard", palette::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetPosition(0, 20).SetSize(960, 1240);
    card.GetComponent<Image>()->color = palette::kCard;
    card.GetComponent<Image>()->shadow = 50;

    // The amounts are given the same names as the texts in the run panel's chips, so a search for
    // GoldDgTxt or SoulDgTxt has to start from the right panel or name the parent.
    BuildPayoutTop(card, {.goldText = "GoldDgTxt",
                          .soulText = "SoulDgTxt",
                          .rowsY = -490,
                          .amountLeft = 166,
                          .titleMinFont = 24,
                          .amountMinFont = 28});

    ui::Label(card, "ResultItemsLbl", "ITEMS INTO YOUR BAGS", 30, TextAlign::Center, palette::kDim,
              true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -726)
        .SetSize(880, 46);
    Node& none = ui::Label(card, "ResultNoItemsTxt", "No items this time", 36, TextAlign::Center,
                           palette::kDim);
    none.SetAnchor(Anchor::Top).SetPosition(0, -840).SetSize(880, 60);
    ItemStrip(card, "ResultItems", "EndingDroppedItemsPanel", 880, 196)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -780);
    ui::Label(card, "ResultHoldHintTxt", "Press and hold an item to see it", 28, TextAlign::Center,
              palette::kDim)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -986)
        .SetSize(880, 44);

    Node& ok = ui::MakeButton(card, "ResultOkBtn", "COLLECT", ui::ButtonStyle::Primary);
    ok.SetAnchor(Anchor::Bottom).SetPosition(0, 50).SetSize(560, 140);
    // This is the card's only button, so the confirm and the cancel keys all lead to it: leaving
    // the panel by key is the same action as collecting.
    ok.GetComponent<Button>()->BindKey(Key::Return).BindKey(Key::Escape).BindKey(Key::Back);
}

void BuildBuyPanel(Node& canvas) {
    Node& m = Modal(canvas, "BuyPanel", "BuyDimmer");
    m.AddComponent<Animator>(PopController("BuyCard"));
    Node& card = ui::Panel(m, "BuyCard", palette::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetPosition(0, 40).SetSize(900, 900);
    card.GetComponent<Image>()->color = palette::kCard;
    card.GetComponent<Image>()->shadow = 50;

    Node& close = ui::MakeButton(card, "BuyCloseBtn", "", ui::ButtonStyle::Ghost);
    close.SetAnchor(Anchor::TopRight).SetPosition(-28, -28).SetSize(104, 104);
    // Escape and Back close, while Return buys, so unlike the result card the two outcomes stay on
    // separate keys.
    close.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    BuildIcon(close, "CloseIcon", gameart::kIconClose, 60).SetAnchor(Anchor::Center);

    Node& halo = card.AddChild("BuyKeyHalo");
    halo.SetAnchor(Anchor::Top).SetPosition(0, -36).SetSize(180, 180);
    AddDisc(halo, palette::kEmber.WithAlpha(0.14f), 26);
    Node& icon = ui::Picture(card, "BuyKeyIcon", Picture{});
    icon.SetAnchor(Anchor::Top).SetPosition(0, -44).SetSize(164, 164);

    Node& name = FitLabel(card, "BuyKeyNameTxt", "", 58, TextAlign::Center, palette::kGold, true);
    name.SetAnchor(Anchor::Top).SetPosition(0, -224).SetSize(780, 84);
    Node& funds = ui::Label(card, "BuyFundsTxt", "", 34, TextAlign::Center, palette::kDim);
    funds.SetAnchor(Anchor::Top).SetPosition(0, -310).SetSize(820, 52);

    Node& minus = ui::MakeButton(card, "BuyAmountDecreaseBtn", "\xE2\x88\x92",
                                 ui::ButtonStyle::Secondary);  // −
    minus.SetAnchor(Anchor::Top).SetPosition(-250, -392).SetSize(160, 160);
    TextOf(*minus.FindChild("Text")).fontSize = 84;
    // Left and right step the amount; up and down move the focus (close, amount, buy).
    minus.GetComponent<Button>()->BindKey(Key::Left);
    Node& amount =
        ui::Label(card, "BuyAmountTxt", "0", 100, TextAlign::Center, palette::kBone, true);
    amount.SetAnchor(Anchor::Top).SetPosition(0, -392).SetSize(300, 160);
    Node& plus = ui::MakeButton(card, "BuyAmountIncreaseBtn", "+", ui::ButtonStyle::Secondary);
    plus.SetAnchor(Anchor::Top).SetPosition(250, -392).SetSize(160, 160);
    TextOf(*plus.FindChild("Text")).fontSize = 84;
    plus.GetComponent<Button>()->BindKey(Key::Right);

    // Dark, so that both the gold and the red total read on it.
    Node& buy = card.AddChild("BuyButton");
    buy.SetAnchor(Anchor::Bottom).SetPosition(0, 60).SetSize(680, 170);
    auto& bi = buy.AddComponent<Image>(palette::kWell);
    bi.shape = Shape::Rounded;
    bi.cornerRadius = 34;
    bi.shadow = 18;
    bi.outlineWidth = 4;
    bi.outlineColor = palette::kGoldEdge.WithAlpha(0.9f);
    buy.AddComponent<Button>().BindKey(Key::Return);
    Node& lbl = ui::Label(buy, "BuyLbl", "BUY", 54, TextAlign::Left, palette::kBone, true);
    lbl.SetAnchor(Anchor::Left).SetPosition(48, 0).SetSize(200, 90);
    TextOf(lbl).shadow = true;
    // The gold and soul icons occupy the same spot, so only the one for the key's currency may be
    // active. Their right edge is 340 from the button's edge and the total's box reaches 44 + 290
    // = 334, which leaves 6 between icon and amount.
    BuildIcon(buy, "CostGoldIcon", gameart::kIconGold, 76)
        .SetAnchor(Anchor::Right)
        .SetPosition(-340, 0);
    BuildIcon(buy, "CostSoulIcon", gameart::kIconSoul, 76)
        .SetAnchor(Anchor::Right)
        .SetPosition(-340, 0);
    Node& total =
        ui::Label(buy, "TotalPriceTxt", "0", 60, TextAlign::Right, palette::kGoldAmount, true);
    total.SetAnchor(Anchor::Right).SetPosition(-44, 0).SetSize(290, 100);
    // The box cannot grow without reaching the icon, so a long total shrinks from 60 down to 30 on
    // one line instead of wrapping.
    TextOf(total).bestFit = true;
    TextOf(total).minFontSize = 30;
    TextOf(total).wrap = false;
}

void BuildRetireConfirm(Node& canvas) {
    BuildRetireCard(
        Modal(canvas, "RetireConfirmPanel", "RetireDimmer"),
        "You keep the gold, soul and items won so far, but the run ends here: its key is spent, "
        "and a new run needs a new key.",
        200);
}

// ---- the marker template

void BuildMarker(Node& root) {
    // One marker carries the parts of all three kinds, so the same node can be switched from one
    // kind to another by turning parts on and off, without rebuilding. Those parts all start
    // hidden; a new marker shows only its plate and an empty level text. Their names are prefix
    // plus role, such as "BossCrossed", so the prefixes are part of the interface.
    root.SetSize(kMarkerW, kMarkerH);
    struct Kind {
        const char* prefix;
        int icon;
        Color plate, edge;
    };
    const Kind kinds[] = {
        {"Standart", gameart::kIconSword, palette::kAsh, palette::kDim},
        {"Miniboss", gameart::kIconStar, palette::kEliteMark, palette::kGold},
        {"Boss", gameart::kIconSkull, palette::kBossMark, palette::kCrimson},
    };
    for (const Kind& k : kinds) {
        Node& hi = root.AddChild(std::string(k.prefix) + "Highlighter");
        // The highlighter reaches 2 outside the marker and the plate stops 5 inside it, so a rim
        // of 7 remains visible around the plate when a highlighter is on.
        hi.Stretch(-2, -2, -2, -2);
        auto& h = hi.AddComponent<Image>(palette::kGold.WithAlpha(0.28f));
        h.shape = Shape::Rounded;
        h.cornerRadius = 22;
        h.outlineWidth = 5;
        h.outlineColor = palette::kFocus;
        h.softEdge = 8;
        h.raycastTarget = false;
        hi.SetActive(false);
    }
    Node& plate = root.AddChild("Plate");
    plate.Stretch(5, 5, 5, 5);
    auto& p = plate.AddComponent<Image>(palette::kAsh);
    p.shape = Shape::Rounded;
    p.cornerRadius = 18;
    p.outlineWidth = 2;
    p.outlineColor = palette::kGold.WithAlpha(0.4f);
    p.raycastTarget = false;
    // The kinds are looped over again instead of building each kind in one go, which keeps the
    // children in layers: highlighters, plate, pictures, level, crosses. Merging the loops would
    // put one kind's highlighter after another kind's cross.
    for (const Kind& k : kinds) {
        Node& main = BuildIcon(root, std::string(k.prefix) + "MainImage", k.icon, 70);
        main.SetAnchor(Anchor::Top).SetPosition(0, -18);
        main.SetActive(false);
    }
    Node& level = ui::Label(root, "LevelTxt", "", 30, TextAlign::Center, palette::kBone, true);
    level.SetAnchor(Anchor::Bottom).SetPosition(0, 12).SetSize(96, 40);
    TextOf(level).bestFit = true;
    TextOf(level).minFontSize = 24;
    TextOf(level).wrap = false;
    for (const Kind& k : kinds) {
        Node& x = BuildIcon(root, std::string(k.prefix) + "Crossed", gameart::kIconClose, 84);
        x.SetAnchor(Anchor::Center).SetPosition(0, 8);
        x.SetActive(false);
    }
}

// ---- a desktop window: landscape

// Two columns: the keys on the left, two a row and taller; the dungeon's
// panel on the right at four fifths of its size, wider than in portrait, so
// the run's name and description stand beside its gold, soul and multiplier
// and the items and the enemy map (its height unchanged: the markers built for
// it stay enough) fit above the buttons. The result card at four fifths too.
// Portrait rectangles come back by themselves (Scene::Rearrange).
constexpr float kLandKeyCardH = 236, kLandKeyGap = 20;
// Two cards and one gap make 2 * 330 + 20 = 680. Centred on -580, the column runs from -920 to
// -240 measured from the middle of the screen.
constexpr float kLandLeftX = -580, kLandLeftW = 2 * kKeyCardW + kLandKeyGap;
constexpr float kLandScale = 0.8f;
// Divided by the scale because the panel is shrunk afterwards: 1130 / 0.8 = 1412.5 by 890 / 0.8 =
// 1112.5 inside, 1130 by 890 on screen. Coordinates of the panel's children are in the larger,
// unscaled units.
constexpr float kLandPanelW = 1130 / kLandScale, kLandPanelH = 890 / kLandScale;

void ArrangeDungeonMenu(Scene& s, Orientation o) {
    const bool landscape = o == Orientation::Landscape;
    if (auto* grid = s.Find<LayoutGroup>("KeyList")) {
        grid->columns = landscape ? 2 : 3;
        grid->cellSize = {kKeyCardW, landscape ? kLandKeyCardH : kKeyCardH};
        grid->gridSpacing = landscape ? Vec2{kLandKeyGap, kLandKeyGap} : Vec2{kKeyGap, kKeyGap};
    }
    // Only rectangles are restored for portrait. The grid's columns, cell size and spacing are
    // component fields, so they are set for both orientations before this return; any other field
    // that landscape changes must be handled above it too.
    if (!landscape) return;
    const float listH = 3 * kLandKeyCardH + 2 * kLandKeyGap;
    s.Rearrange("KeysCaptionTxt")
        ->SetPosition(kLandLeftX, -(kBarHeight + 16))
        .SetSize(kLandLeftW, 44);
    // Three rows of 236 and two gaps of 20 make listH 748. The list starts 70 below the bar and
    // the hint at 86 + 748, so the hint always sits 16 under the last row.
    s.Rearrange("KeyList")->SetPosition(kLandLeftX, -(kBarHeight + 70)).SetSize(kLandLeftW, listH);
    s.Rearrange("KeysHintTxt")
        ->SetPosition(kLandLeftX, -(kBarHeight + 86 + listH))
        .SetSize(kLandLeftW, 44);
    // The card's own size and the grid's cell size are kept equal, as in portrait. The count of 6
    // must match the loop that creates the cards, because each lookup result is used without a
    // check.
    for (int t = 0; t < 6; ++t)
        s.Rearrange("KeyList/Key" + std::to_string(t) + "Panel")->SetSize(kKeyCardW, kLandKeyCardH);

    s.Rearrange("RightPanel")
        ->SetAnchor(Anchor::Center)
        .SetPosition(kLandLeftX + kLandLeftW / 2 + 36 + 565, -71)
        .SetSize(kLandPanelW, kLandPanelH)
        .SetScale(kLandScale);
    // Sits 154 to 226 above the bottom, between the buttons, which end at 22 + 128 = 150, and the
    // map, which ends 554 + 332 = 886 below the top, or 226.5 above the bottom. There is only half
    // a unit to spare, so moving one means checking the others.
    s.Rearrange("RightPanel/InventoryControlTxt")->SetPosition(0, 154).SetSize(1330, 72);

    // The run: its name, level and description on the left of the top band,
    // the chips and the multiplier (two lines) on its right; the rest across
    // the width, the map's second row clear of the bags' warning.
    const float textX = -kLandPanelW / 2 + 40 + 410, chipX = kLandPanelW / 2 - 40 - 250;
    // textX is -706.25 + 40 + 410 = -256.25, half the 820 width in from a margin of 40, so the
    // texts end at 153.75. chipX is 416.25, so the 500 wide chips start at 166.25, 12.5 to the
    // right of them.
    s.Rearrange("OngoingRunPanel/DgNameTxt")->SetPosition(textX, -30).SetSize(820, 80);
    s.Rearrange("OngoingRunPanel/DgLevelTxt")->SetPosition(textX, -112).SetSize(820, 48);
    s.Rearrange("OngoingRunPanel/DgDescTxt")->SetPosition(textX, -160).SetSize(820, 120);
    s.Rearrange("OngoingRunPanel/GoldDgChip")->SetPosition(chipX, -30).SetSize(500, 88);
    s.Rearrange("OngoingRunPanel/SoulDgChip")->SetPosition(chipX, -126).SetSize(500, 88);
    s.Rearrange("OngoingRunPanel/DgRewardMultiplierTxt")
        ->SetPosition(chipX, -222)
        .SetSize(500, 100);
    s.Rearrange("OngoingRunPanel/ItemsCaptionTxt")->SetPosition(0, -326).SetSize(kMapWidth, 44);
    s.Rearrange("OngoingRunPanel/ItemStrip")->SetPosition(0, -366).SetSize(kMapWidth, 141);
    s.Rearrange("OngoingRunPanel/NoItemsTxt")->SetPosition(0, -410).SetSize(kMapWidth, 50);
    s.Rearrange("OngoingRunPanel/MapCaptionTxt")->SetPosition(0, -510).SetSize(kMapWidth, 44);
    s.Rearrange("OngoingRunPanel/EnemyMap")->SetPosition(0, -554);
    s.Rearrange("OngoingRunPanel/RetireBtn")->SetPosition(-262, 22).SetSize(380, 128);
    s.Rearrange("OngoingRunPanel/ContinueBtn")->SetPosition(200, 22).SetSize(520, 128);

    // A new key: its name wider, the description and the enemies across the width.
    s.Rearrange("NewKeyPanel/KeyNameTxt")->SetSize(820, 92);
    // The icon, the owned count and the small buy button are not re-placed, because they hang from
    // the panel's top corners and follow its new width by themselves.
    s.Rearrange("NewKeyPanel/KeyDescTxt")->SetPosition(0, -290).SetSize(1320, 150);
    s.Rearrange("NewKeyPanel/EnemiesCaptionTxt")->SetPosition(0, -470).SetSize(1320, 44);
    s.Rearrange("NewKeyPanel/EnemiesPanel")->SetPosition(0, -520).SetSize(1320, 240);
    s.Rearrange("NewKeyPanel/StartBtn")->SetPosition(0, 22).SetSize(640, 128);

    // Scaled with its dimmer, which still covers the whole screen.
    s.Rearrange("DungeonResultPanel")
        ->SetAnchor(Anchor::Center)
        .SetPosition(0, 0)
        .SetSize(1920 / kLandScale, 1080 / kLandScale)
        .SetScale(kLandScale);
}

}  // namespace

// May be called repeatedly: the check registers the template once, however often the menu is
// built. It has to run before the first marker is created from the template.
void RegisterEnemyMarkerTemplate() {
    if (!Templates::Has(kEnemyMarkerTemplate))
        Templates::Register(kEnemyMarkerTemplate, BuildMarker);
}

// Corner radius and inset are fractions of the side, so a tile looks the same at different sizes:
// a side of 100 gives a radius of 14 and a picture of 86 with 7 around it. The outline and shadow
// stay fixed.
Node& BuildDungeonItemTile(Node& parent, float side) {
    Node& tile = ui::Panel(parent, "ItemTile", palette::kAsh, side * 0.14f);
    tile.SetSize(side, side);
    auto& frame = *tile.GetComponent<Image>();
    frame.outlineWidth = 3;
    frame.outlineColor = palette::kGold.WithAlpha(0.7f);
    frame.shadow = 8;
    Node& pic = ui::Picture(tile, "ItemImg", Picture{});
    pic.Stretch(side * 0.07f, side * 0.07f, side * 0.07f, side * 0.07f);
    // The picture covers much of the tile, so it must let presses through for the tile itself to
    // receive them.
    pic.GetComponent<Image>()->raycastTarget = false;
    return tile;
}

void BuildDungeonMenuLayout(Node& canvas) {
    RegisterEnemyMarkerTemplate();
    ui::Backdrop(canvas, "Backdrop");
    BuildControlBar(canvas, {.start = ControlBarStart::BackButton});
    BuildKeyList(canvas);
    BuildRightPanel(canvas);
    BuildResultPanel(canvas);
    BuildBuyPanel(canvas);
    BuildRetireConfirm(canvas);
    BuildItemPreviewPanel(canvas);
    // Registered last, when the nodes it looks up by path exist. Without a scene the canvas simply
    // keeps its portrait layout.
    if (Scene* scene = canvas.GetScene()) scene->OnArrange(ArrangeDungeonMenu);
}

}  // namespace hellhand
