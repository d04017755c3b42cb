// The duel screen's effect elements: the running buff's icon, the legendary
// effect icons, the dealer-cards hold button and the floating texts that
// name a change; and the panels over the table: the buff dialog, the
// press-and-hold panels and the dropped item's preview.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/Palette.h"
#include "screens/duel/InnerGameAnimations.h"
#include "screens/duel/InnerGameLayout.h"

namespace hellhand {

using namespace platform;
using namespace platform::ui::color;
namespace size = platform::ui::size;

namespace {

constexpr Color kGlass = palette::kWell.WithAlpha(0.78f);

void NoRaycast(Node& n) {
    if (auto* img = n.GetComponent<Image>()) img->raycastTarget = false;
}

// A brief swell of an effect icon when its effect changes something.
std::shared_ptr<const AnimatorController> PulseController() {
    static std::shared_ptr<const AnimatorController> ctl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger(duel_anim::param::kPulse);
        c->AddState("Still", 1.0f, true);
        auto& pulse = c->AddState(duel_anim::state::kPulse, 0.7f);
        pulse.AddTrack("", TrackProperty::Scale)
            .Key(0, Vec2{1, 1})
            .Key(0.18f, Vec2{1.28f, 1.28f}, Ease::OutCubic)
            .Key(0.7f, Vec2{1, 1}, Ease::InOutQuad);
        c->AddAnyStateTransition(duel_anim::state::kPulse)
            .OnTrigger(duel_anim::param::kPulse)
            .ToSelf();
        c->AddTransition(duel_anim::state::kPulse, "Still").AfterExitTime(1.0f);
        return c;
    }();
    return ctl;
}

void LegSlot(Node& panel, const char* slot, float x, float y) {
    const std::string s = slot;
    Node& frame = panel.AddChild(s + "LegEffectFrame");
    frame.SetAnchor(Anchor::TopLeft).SetPosition(x, y).SetSize(128, 112);
    auto& fi = frame.AddComponent<Image>(palette::kWhite.WithAlpha(0.04f));
    fi.shape = Shape::Rounded;
    fi.cornerRadius = 18;
    fi.outlineWidth = 2;
    fi.outlineColor = kGold.WithAlpha(0.25f);
    fi.shadow = 0;
    // The item, faint, while its effect is off; held, the panel tells why.
    Node& ghost = frame.AddChild(s + "LegEffectGhost");
    ghost.Stretch(16, 8, 16, 8);
    auto& gi = ghost.AddComponent<Image>();
    gi.preserveAspect = true;
    gi.shape = Shape::None;
    gi.raycastTarget = false;
    ghost.alpha = 0.28f;
    // The icon: shown while the effect works.
    Node& icon = frame.AddChild(s + "LegEffect");
    icon.Stretch();
    auto& ii = icon.AddComponent<Image>(kGold.WithAlpha(0.2f));
    ii.shape = Shape::Rounded;
    ii.cornerRadius = 18;
    ii.outlineWidth = 3;
    ii.outlineColor = kGold;
    ii.shadow = 14;
    ii.raycastTarget = false;
    Node& inner = icon.AddChild(s + "LegEffectInner");
    inner.Stretch(10, 4, 10, 4);
    auto& ini = inner.AddComponent<Image>();
    ini.preserveAspect = true;
    ini.shape = Shape::None;
    ini.raycastTarget = false;
    icon.AddComponent<Animator>(PulseController());
    icon.SetActive(false);
    frame.SetActive(false);
}

// A panel over the table that the press holds open (it takes no taps itself).
Node& HoldPanel(Node& layer, const char* name, float w, float h) {
    Node& dim = layer.AddChild(name);
    dim.Stretch();
    dim.AddComponent<Image>(palette::kBlack.WithAlpha(0.55f)).raycastTarget = false;
    Node& card = ui::Panel(dim, std::string(name) + "Card", kCoal, 36, true);
    card.SetAnchor(Anchor::Center).SetSize(w, h);
    NoRaycast(card);
    dim.SetActive(false);
    return card;
}

// A details panel's icon at the top left and its name beside it, on one line.
void DetailHeading(Node& card, const char* icon, const char* name) {
    Node& iconNode = card.AddChild(icon);
    iconNode.SetAnchor(Anchor::TopLeft).SetPosition(40, -36).SetSize(110, 110);
    auto& img = iconNode.AddComponent<Image>();
    img.preserveAspect = true;
    img.shape = Shape::None;
    img.raycastTarget = false;
    Node& label = ui::Label(card, name, "", size::kHeading, TextAlign::Left, kGold, true);
    label.SetAnchor(Anchor::StretchTop).SetPosition(80, -50).SetSize(-220, 80);
    if (auto* t = label.GetComponent<Text>()) {
        t->bestFit = true;
        t->wrap = false;
        t->minFontSize = 34;
    }
}

}  // namespace

void BuildDuelEffectsHud(Node& canvas) {
    // The legendary effects, under the rounds log (which makes room for them
    // when a legendary is worn).
    Node& legs = ui::Panel(canvas, "LegEffectsPanel", kGlass, 22);
    legs.SetAnchor(Anchor::TopLeft).SetPosition(20, -566).SetSize(300, 290);
    if (auto* img = legs.GetComponent<Image>()) {
        img->outlineWidth = 2;
        img->outlineColor = kGold.WithAlpha(0.35f);
        img->shadow = 0;
        img->raycastTarget = false;
    }
    ui::Label(legs, "LegEffectsTitle", "EFFECTS", 24, TextAlign::Left, kGold, true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(18, -6)
        .SetSize(-36, 38);
    LegSlot(legs, "LeftRing", 14, -44);
    LegSlot(legs, "RightRing", 158, -44);
    LegSlot(legs, "Bracelet", 14, -166);
    LegSlot(legs, "Necklace", 158, -166);
    legs.SetActive(false);

    // The running buff: its icon, the part of it used up, and the rounds left.
    Node& buff = ui::Panel(canvas, "BuffPanel", kAsh, 24);
    buff.SetAnchor(Anchor::BottomLeft).SetPosition(16, 334).SetSize(112, 112);
    if (auto* img = buff.GetComponent<Image>()) {
        img->outlineWidth = 3;
        img->outlineColor = kGold;
    }
    buff.AddComponent<Button>();
    Node& buffIcon = buff.AddChild("BuffIcon");  // child 0
    buffIcon.Stretch(8, 8, 8, 8);
    auto& bi = buffIcon.AddComponent<Image>();
    bi.preserveAspect = true;
    bi.shape = Shape::None;
    bi.raycastTarget = false;
    BuildRadialFill(buffIcon, "BuffFill", 4,
                    palette::kVeil.WithAlpha(0.62f));  // the icon's child 0
    Node& badge = buff.AddChild("BuffRoundsBadge");
    badge.SetAnchor(Anchor::BottomRight).SetPosition(14, -14).SetSize(58, 58);
    auto& bdi = badge.AddComponent<Image>(palette::kWell);
    bdi.shape = Shape::Circle;
    bdi.outlineWidth = 3;
    bdi.outlineColor = kGold;
    bdi.raycastTarget = false;
    ui::Label(badge, "BuffRoundsTxt", "0", 36, TextAlign::Center, kBone, true).Stretch();
    buff.SetActive(false);

    // Holding the dealer's corner of the table shows the dealer's cards larger.
    if (Node* table = canvas.FindDescendant("EnemyCardsPanel")) {
        Node& hold = table->AddChild("DealerCardsBtn");
        hold.SetAnchor(Anchor::Center).SetPosition(-405, 100).SetSize(200, 230);
        hold.AddComponent<Image>(palette::kClear);
    }

    // Short texts that name what an effect changed; they rise and fade.
    Node& floats = canvas.AddChild("EffectFloats");
    floats.Stretch();
}

void BuildDuelEffectPanels(Node& layer) {
    // The press-and-hold panels.
    Node& cons = HoldPanel(layer, "consDetailsPanel", 900, 440);
    DetailHeading(cons, "ConsDetailsIcon", "ConsDetailsName");
    Node& consText =
        ui::Label(cons, "ConsDetailsDescription", "", size::kBody, TextAlign::Top, kBone);
    consText.SetAnchor(Anchor::StretchTop).SetPosition(0, -160).SetSize(-80, 190);
    // Beside a hovered potion the card is narrower: the words shrink to fit it.
    if (auto* t = consText.GetComponent<Text>()) {
        t->bestFit = true;
        t->minFontSize = 28;
    }
    ui::Label(cons, "ConsDetailsInfo", "", size::kSmall, TextAlign::Center, kPoison, true)
        .SetAnchor(Anchor::StretchBottom)
        .SetPosition(0, 28)
        .SetSize(-80, 50);

    Node& leg = HoldPanel(layer, "legEffectDetailPanel", 900, 420);
    DetailHeading(leg, "LegEffectDetailIcon", "LegEffectDetailName");
    Node& legText =
        ui::Label(leg, "LegEffectDetailDescription", "", size::kBody, TextAlign::Top, kBone);
    legText.SetAnchor(Anchor::StretchTop).SetPosition(0, -170).SetSize(-80, 220);
    if (auto* t = legText.GetComponent<Text>()) {
        t->bestFit = true;
        t->minFontSize = 28;
    }

    Node& cards = HoldPanel(layer, "EnemyCardsHoldPanel", 960, 560);
    ui::Label(cards, "EnemyCardsHoldTxt", "", size::kHeading, TextAlign::Center, kGold, true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -30)
        .SetSize(-60, 80);
    Node& row = cards.AddChild("EnemyCardsHoldRow");
    row.SetAnchor(Anchor::Center).SetPosition(0, -10).SetSize(900, 250);
    for (int i = 0; i < 5; ++i) {  // centred by the panel as the hand grows
        Node& c = row.AddChild("EnemyCardsHoldCard" + std::to_string(i + 1));
        c.SetAnchor(Anchor::Center).SetSize(160, 224);
        auto& img = c.AddComponent<Image>();
        img.preserveAspect = true;
        img.raycastTarget = false;
    }
    ui::Label(cards, "EnemyCardsHoldPlayerTxt", "", size::kBody, TextAlign::Center, kBone, true)
        .SetAnchor(Anchor::StretchBottom)
        .SetPosition(0, 30)
        .SetSize(-60, 60);

    // The buff dialog: modal, with the dispel.
    Node& dim = layer.AddChild("buffDialogPanel");
    dim.Stretch();
    dim.AddComponent<Image>(palette::kBlack.WithAlpha(0.7f));
    dim.AddComponent<platform::ModalLayer>();  // the table's keys and focus wait under it
    Node& buff = ui::Panel(dim, "buffDialogPanelCard", kCoal, 36, true);
    buff.SetAnchor(Anchor::Center).SetSize(880, 500);
    ui::Label(buff, "BuffNameTxt", "", size::kHeading, TextAlign::Center, kGold, true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -40)
        .SetSize(-60, 80);
    ui::Label(buff, "BuffDurationTxt", "", size::kBody, TextAlign::Center, kBone)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -140)
        .SetSize(-80, 70);
    ui::Label(buff, "BuffDispelNoteTxt",
              "Dispelling ends the buff now; the drink is not given back.", 30, TextAlign::Center,
              kDim)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -216)
        .SetSize(-100, 80);
    ui::MakeButton(buff, "GameConsBuffRemoveBtn", "Dispel", ui::ButtonStyle::Primary)
        .SetAnchor(Anchor::Bottom)
        .SetPosition(-205, 44)
        .SetSize(380, 120);
    Node& close = ui::MakeButton(buff, "BuffDialogCloseBtn", "Close", ui::ButtonStyle::Secondary);
    close.SetAnchor(Anchor::Bottom).SetPosition(205, 44).SetSize(380, 120);
    close.GetComponent<Button>()->focusFirst = true;  // not the dispel, which cannot be taken back
    dim.SetActive(false);

    BuildItemPreviewPanel(layer, "itemPreviewPanel");

    // A dropped item tapped (or Return on it): its details until Close or Escape.
    Node& details = layer.AddChild("DroppedItemDetailsPanel");
    details.Stretch();
    details.AddComponent<Image>(palette::kBlack.WithAlpha(0.72f));
    details.AddComponent<platform::ModalLayer>();
    Node& card = ui::Panel(details, "DroppedItemDetailsCard", kCoal, 36, true);
    card.SetAnchor(Anchor::Center).SetSize(900, 300);
    auto& stack = card.AddComponent<platform::LayoutGroup>(platform::LayoutGroup::Kind::Vertical);
    stack.padding = {40, 40, 36, 40};
    stack.spacing = 20;
    stack.controlChildWidth = true;
    stack.fitContent = true;
    ui::Label(card, "DroppedItemDetailsNameTxt", "", size::kHeading, TextAlign::Center, kGold, true)
        .SetSize(820, 80);
    BuildItemRowContainer(card).SetSize(820, 10);
    Node& closeRow = card.AddChild("DroppedItemDetailsFoot");
    closeRow.SetSize(820, 130);
    Node& shut =
        ui::MakeButton(closeRow, "DroppedItemDetailsCloseBtn", "Close", ui::ButtonStyle::Primary);
    shut.SetAnchor(Anchor::Center).SetSize(400, 120);
    shut.GetComponent<Button>()->focusFirst = true;
    details.SetActive(false);
}

}  // namespace hellhand
