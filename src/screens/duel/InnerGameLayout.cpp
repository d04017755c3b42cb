// The duel screen: the enemy's portrait large at the top, the dealer's table
// below it, the player's hand, health and buttons at the bottom. Every node
// the controller looks up by name is made here. Portrait 1080 x 1920, y up.
#include <algorithm>
#include <string>
#include <utility>

#include "gameart/GameArt.h"
#include "platform/art/Resources.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ModalLayer.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Ui.h"
#include "progress/GameOptions.h"
#include "screens/common/Palette.h"
#include "screens/duel/InnerGame.h"
#include "screens/duel/InnerGameAnimations.h"

namespace hellhand {

using namespace platform;
using namespace platform::ui::color;
using ui::Backdrop;
using ui::ButtonStyle;
using ui::Label;
using ui::MakeBar;
using ui::MakeButton;
using ui::MakeScrollView;
using ui::Panel;
namespace size = platform::ui::size;

namespace {

// The round log's width: as wide as the room left of the portrait allows.
constexpr float kLogWidth = 356;
// One type size for every row of the log (24 canvas units: 12 px on a 540-wide phone).
constexpr float kLogText = 24;

// The larger-text option: the log's rows, the potion counts and the item
// rows grow (a quarter, at least to 32).
float Larger(float size) {
    return GameOptions::Current().TextSize(size);
}

constexpr Color kFelt = palette::kTable.WithAlpha(0.92f);
constexpr Color kFeltDark = palette::kTableEdge.WithAlpha(0.92f);
constexpr Color kGlass = palette::kWell.WithAlpha(0.78f);

Node& Icon(Node& parent, const char* name, int icon, float size) {
    Node& n = ui::Picture(parent, name,
                          Resources::LoadPicture("UI/Icons", icon).value_or(platform::Picture{}));
    n.SetSize(size, size);
    if (auto* img = n.GetComponent<Image>()) img->raycastTarget = false;
    return n;
}

Text* TextOf(Node& n) {
    return n.GetComponent<Text>();
}

void NoRaycast(Node& n) {
    if (auto* img = n.GetComponent<Image>()) img->raycastTarget = false;
}

// Large panels lie flat on the table: a drop shadow under each would be one
// more full-size layer for the software renderer to blend every frame.
void Flat(Node& n) {
    if (auto* img = n.GetComponent<Image>()) img->shadow = 0;
}

// A potion count: a dark rounded badge edged in gold, its number in child
// "Text" (in the larger-text option's size).
Node& CountBadge(Node& parent, const char* name, float radius, const char* text) {
    Node& count = Panel(parent, name, palette::kInk.WithAlpha(0.92f), radius);
    if (auto* ci = count.GetComponent<Image>()) {
        ci->outlineWidth = 2;
        ci->outlineColor = kGold.WithAlpha(0.7f);
        ci->shadow = 0;
        ci->raycastTarget = false;
    }
    Label(count, "Text", text, Larger(24), TextAlign::Center, kBone, true).Stretch();
    return count;
}

// A round badge with a number in it (the hand totals).
Node& PointsBadge(Node& parent, const char* name, const char* textName, Color edge) {
    Node& badge = Panel(parent, name, palette::kWell.WithAlpha(0.92f), 34);
    badge.SetSize(210, 68);
    if (auto* img = badge.GetComponent<Image>()) {
        img->outlineWidth = 3;
        img->outlineColor = edge;
        img->raycastTarget = false;
    }
    Node& t = Label(badge, textName, "", 38, TextAlign::Center, kBone, true);
    t.Stretch();
    return badge;
}

void BuildTopBar(Node& canvas) {
    Node& bar = canvas.AddChild("TopBar");
    bar.SetAnchor(Anchor::StretchTop).SetPosition(0, -18).SetSize(-40, 100);

    Node& giveUp = MakeButton(bar, "GiveUpBtn", "Give Up", ButtonStyle::Ghost);
    giveUp.SetAnchor(Anchor::Left).SetPosition(0, 0).SetSize(230, 88);
    if (Node* t = giveUp.FindChild("Text")) {
        TextOf(*t)->fontSize = size::kSmall;
        TextOf(*t)->minFontSize = 24;
    }

    Node& lvl = Label(bar, "LevelTxt", "", size::kSmall, TextAlign::Center, kGold, true);
    lvl.SetAnchor(Anchor::Center).SetSize(560, 60);
    TextOf(lvl)->bestFit = true;
    TextOf(lvl)->minFontSize = 24;

    // The rules of the hand and what every stat does, over the table.
    Node& help = MakeButton(bar, "HowToPlayBtn", "?", ButtonStyle::Ghost);
    help.SetAnchor(Anchor::Right).SetPosition(-112, 0).SetSize(100, 88);
    if (Node* t = help.FindChild("Text")) TextOf(*t)->fontSize = 52;

    Node& music = MakeButton(bar, "MusicToggleBtn", "", ButtonStyle::Ghost);
    music.SetAnchor(Anchor::Right).SetPosition(0, 0).SetSize(100, 88);
    Node& on = Label(music, "OnImage", "\xE2\x99\xAB", 52, TextAlign::Center, kGold, true);
    on.Stretch();
    Node& off = music.AddChild("OffImage");
    off.Stretch();
    Label(off, "OffNote", "\xE2\x99\xAB", 52, TextAlign::Center, kDim, true).Stretch();
    Node& slash = off.AddChild("OffSlash");
    slash.SetAnchor(Anchor::Center).SetSize(78, 7).SetRotation(35);
    slash.AddComponent<Image>(kCrimson).raycastTarget = false;
    off.SetActive(false);
}

void BuildEnemyHp(Node& canvas) {
    Node& hp = canvas.AddChild("EnemyHpPanel");
    hp.SetAnchor(Anchor::Top).SetPosition(0, -128).SetSize(1000, 120);
    Node& t = Label(hp, "EnemyHpTxt", "", 40, TextAlign::Center, kBone, true);
    t.SetAnchor(Anchor::StretchTop).SetPosition(0, 0).SetSize(0, 58);
    TextOf(t)->shadow = true;
    TextOf(t)->bestFit = true;

    // One bar that empties from its right end. The right fill is kept for the
    // rules (both fills are written) but lies hidden under the left one.
    Node& track = Panel(hp, "EnemyHpBar", palette::kInk, 20);
    track.SetAnchor(Anchor::Bottom).SetPosition(0, 8).SetSize(940, 44);
    if (auto* img = track.GetComponent<Image>()) {
        img->outlineWidth = 2;
        img->outlineColor = kGold.WithAlpha(0.6f);
        img->shadow = 10;
    }
    for (const char* name : {"EnemyHpBarFillRight", "EnemyHpBarFillLeft"}) {
        Node& f = track.AddChild(name);
        f.Stretch(5, 5, 5, 5);
        auto& img = f.AddComponent<Image>(palette::kHealth);
        img.gradientBottom = palette::kHealthDeep;
        img.fillMethod = FillMethod::Horizontal;
        img.fillOrigin = FillOrigin::Left;
        img.raycastTarget = false;
    }
    track.FindChild("EnemyHpBarFillRight")->SetActive(false);
}

// The enemy's rank (elite, boss) and element, on the portrait's upper corners.
void BuildEnemyTags(Node& canvas) {
    Node& tags = canvas.AddChild("EnemyTags");
    tags.SetAnchor(Anchor::Top).SetPosition(duel_anim::kPortraitPos.x, -262).SetSize(450, 48);
    auto tag = [&tags](const char* name, Anchor side, Color edge) {
        Node& c = Panel(tags, std::string(name) + "Chip", palette::kInk.WithAlpha(0.88f), 20);
        c.SetAnchor(side).SetPosition(0, 0).SetSize(190, 44);
        if (auto* img = c.GetComponent<Image>()) {
            img->outlineWidth = 2;
            img->outlineColor = edge;
            img->raycastTarget = false;
            img->shadow = 0;
        }
        Node& t = Label(c, name, "", 24, TextAlign::Center, edge, true);
        t.Stretch(8, 0, 8, 0);
        TextOf(t)->bestFit = true;
        TextOf(t)->wrap = false;
        TextOf(t)->minFontSize = 24;
        c.SetActive(false);
    };
    tag("EnemyRankTxt", Anchor::Left, kGold);
    tag("EnemyElementTxt", Anchor::Right, kBone);
}

void BuildCombatLog(Node& canvas) {
    Node& frame = Panel(canvas, "CombatLogFrame", kGlass, 22);
    Flat(frame);
    frame.SetAnchor(Anchor::TopLeft).SetPosition(16, -236).SetSize(kLogWidth, 620);
    if (auto* img = frame.GetComponent<Image>()) {
        img->outlineWidth = 2;
        img->outlineColor = kGold.WithAlpha(0.35f);
    }
    Label(frame, "CombatLogTitle", "ROUNDS", 24, TextAlign::Left, kGold, true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(18, -8)
        .SetSize(-36, 40);

    Node& scroll = MakeScrollView(frame, "CombatLogScroll", true);
    scroll.Stretch(8, 8, 8, 50);
    Node* content = scroll.Find("Viewport/Content");
    Node& list = content->AddChild("CombatLogPanel");
    list.SetSize(kLogWidth - 16, 10);
    auto& lg = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    lg.spacing = 6;
    lg.padding = {0, 0, 4, 4};
    lg.controlChildWidth = true;
    lg.fitContent = true;
}

void BuildTable(Node& canvas) {
    // The dealer's side: the hole card face down, the rest face up.
    Node& panel = canvas.AddChild("EnemyCardsPanel");
    panel.SetAnchor(Anchor::Bottom).SetPosition(0, 550).SetSize(1040, 400);

    Node& felt = Panel(panel, "TableFelt", kFelt, 36);
    Flat(felt);
    felt.SetAnchor(Anchor::Center).SetPosition(0, 100).SetSize(1040, 276);
    if (auto* img = felt.GetComponent<Image>()) {
        img->gradientBottom = kFeltDark;
        img->outlineWidth = 3;
        img->outlineColor = kGold.WithAlpha(0.55f);
        img->raycastTarget = false;
    }
    Node& dealer =
        Label(panel, "DealerTxt", "DEALER", 26, TextAlign::Center, kGold.WithAlpha(0.85f), true);
    dealer.SetAnchor(Anchor::Center).SetPosition(-405, 150).SetSize(180, 40);
    Node& dealerIcon = Icon(panel, "DealerIcon", gameart::kIconSkull, 96);
    dealerIcon.SetAnchor(Anchor::Center).SetPosition(-405, 70);

    // The dealer's total at the top right of the felt, the stakes in force below it.
    constexpr float kPillX = 395;
    Node& glow = panel.AddChild("EnemyPointsGlowEffect");
    glow.SetAnchor(Anchor::Center).SetPosition(kPillX, 140).SetSize(260, 110);
    auto& gi = glow.AddComponent<Image>(palette::kDealerGlow.WithAlpha(0.85f));
    gi.shape = Shape::Rounded;
    gi.cornerRadius = 55;
    gi.shadow = 30;
    gi.raycastTarget = false;
    glow.alpha = 0;
    glow.AddComponent<Animator>(duel_anim::GlowController());
    Node& enemyBadge = PointsBadge(panel, "EnemyPointsBadge", "EnemyPointsTxt", kCrimson);
    enemyBadge.SetAnchor(Anchor::Center).SetPosition(kPillX, 140).SetSize(236, 68);
    if (auto* t = enemyBadge.FindChild("EnemyPointsTxt")->GetComponent<Text>()) t->fontSize = 34;
    ui::SetText(enemyBadge.FindChild("EnemyPointsTxt"), "0 Points");
    auto chip = [&panel](const char* name, const char* label, Color edge, float y) {
        Node& c = Panel(panel, name, palette::kWell.WithAlpha(0.92f), 22);
        c.SetAnchor(Anchor::Center).SetPosition(kPillX, y).SetSize(236, 44);
        if (auto* img = c.GetComponent<Image>()) {
            img->outlineWidth = 3;
            img->outlineColor = edge;
            img->raycastTarget = false;
            img->shadow = 0;
        }
        Label(c, std::string(name) + "Txt", label, 24, TextAlign::Center, edge, true).Stretch();
        c.SetActive(false);
    };
    chip("VengeanceChip",
         "VENGEANCE \xC3\x97"
         "2",
         kEmber, 70);
    chip("DoubleChip",
         "DOUBLE \xC3\x97"
         "2",
         kGold, 18);

    // Between the felt and the player's hand: the player's total over the
    // first cards, and the hand's result word once it is decided.
    Node& playerBadge = PointsBadge(panel, "PlayerPointsBadge", "PlayerPointsTxt", kGold);
    playerBadge.SetAnchor(Anchor::Center).SetPosition(-330, -86).SetSize(220, 64);
    playerBadge.SetActive(false);
    Node& plaque = Panel(panel, "HandResultPlaque", palette::kInk.WithAlpha(0.9f), 30);
    plaque.SetAnchor(Anchor::Center).SetPosition(150, -86).SetSize(520, 96);
    if (auto* img = plaque.GetComponent<Image>()) {
        img->outlineWidth = 3;
        img->outlineColor = kGold.WithAlpha(0.7f);
        img->raycastTarget = false;
    }
    Node& word = Label(plaque, "HandResultTxt", "", 54, TextAlign::Center, kGold, true);
    word.SetAnchor(Anchor::StretchTop).SetPosition(0, -2).SetSize(-20, 60);
    TextOf(word)->shadow = true;
    // What the blow did, in words: it stays while the hand is kept.
    Node& outcome = Label(plaque, "HandOutcomeTxt", "", 26, TextAlign::Center, kBone, true);
    outcome.SetAnchor(Anchor::StretchBottom).SetPosition(0, 4).SetSize(-24, 34);
    TextOf(outcome)->bestFit = true;
    TextOf(outcome)->wrap = false;
    TextOf(outcome)->minFontSize = 24;
    plaque.SetActive(false);

    // A soft total's two values ("4/14") beside each badge.
    auto soft = [&panel](const char* name, float x, float y) {
        Node& c = Panel(panel, std::string(name) + "Chip", palette::kWell.WithAlpha(0.92f), 20);
        c.SetAnchor(Anchor::Center).SetPosition(x, y).SetSize(104, 44);
        if (auto* img = c.GetComponent<Image>()) {
            img->outlineWidth = 2;
            img->outlineColor = kFrost.WithAlpha(0.8f);
            img->raycastTarget = false;
            img->shadow = 0;
        }
        Node& t = Label(c, name, "", 28, TextAlign::Center, kFrost, true);
        t.Stretch();
        TextOf(t)->bestFit = true;
        TextOf(t)->wrap = false;
        TextOf(t)->minFontSize = 24;
        c.SetActive(false);  // while the hand's total is soft
    };
    soft("PlayerSoftTxt", -165, -86);
    soft("EnemySoftTxt", kPillX, 206);
}

void BuildHandSlots(Node& canvas) {
    Node& slots = canvas.AddChild("HandSlots");
    slots.Stretch();
    for (int n = 1; n <= 5; ++n) {
        Node& s =
            Panel(slots, "HandSlot" + std::to_string(n), palette::kWhite.WithAlpha(0.035f), 16);
        const Vec2 p = duel_anim::PlayerSlot(n);
        s.SetAnchor(Anchor::Center)
            .SetPosition(p.x, p.y)
            .SetSize(170, 238)
            .SetRotation(duel_anim::PlayerSlotRotation(n));
        if (auto* img = s.GetComponent<Image>()) {
            img->outlineWidth = 2;
            img->outlineColor = kGold.WithAlpha(0.18f);
            img->shadow = 0;
            img->gradientBottom.reset();
            img->raycastTarget = false;
        }
    }
}

void BuildConsumables(Node& canvas) {
    Node& frame = Panel(canvas, "GameConsFrame", kGlass, 22);
    Flat(frame);
    frame.SetAnchor(Anchor::TopRight).SetPosition(-20, -236).SetSize(130, 620);
    if (auto* img = frame.GetComponent<Image>()) {
        img->outlineWidth = 2;
        img->outlineColor = kGold.WithAlpha(0.35f);
    }
    Node& scroll = MakeScrollView(frame, "GameConsScroll", true);
    scroll.Stretch(6, 88, 6, 6);
    // The shop, over the duel: its purchases join the bar when it closes.
    Node& shop = MakeButton(frame, "GameConsShopBtn", "Shop", ButtonStyle::Secondary);
    shop.SetAnchor(Anchor::Bottom).SetPosition(0, 8).SetSize(116, 72);
    if (Node* t = shop.FindChild("Text")) TextOf(*t)->fontSize = 28;
    Node* content = scroll.Find("Viewport/Content");
    Node& bar = content->AddChild("GameConsPanel");
    bar.SetSize(118, 10);
    auto& lg = bar.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    lg.spacing = 10;
    lg.padding = {0, 0, 6, 6};
    lg.fitContent = true;
    for (int id = 1; id <= 12; ++id) {
        Node& b = bar.AddChild("GameConsItem" + std::to_string(id) + "Panel");
        b.SetSize(104, 104);
        auto& img = b.AddComponent<Image>(palette::kAsh);
        img.shape = Shape::Rounded;
        img.cornerRadius = 22;
        img.outlineWidth = 2;
        img.outlineColor = kGold.WithAlpha(0.5f);
        b.AddComponent<Button>();
        Node& frameRing = b.AddChild("GameConsFrame");  // child 0
        frameRing.Stretch(4, 4, 4, 4);
        auto& fr = frameRing.AddComponent<Image>(palette::kWhite.WithAlpha(0.05f));
        fr.shape = Shape::Circle;
        fr.raycastTarget = false;
        Node& icon = b.AddChild("GameConsIconImage");  // child 1: the icon
        icon.Stretch(10, 10, 10, 10);
        auto& ii = icon.AddComponent<Image>();
        ii.preserveAspect = true;
        ii.shape = Shape::None;
        ii.raycastTarget = false;
        // The count as a badge at the foot of the button, clear of its border
        // and of the list's scroll bar.
        CountBadge(icon, "GameConsCountTxt", 15, "0")
            .SetAnchor(Anchor::Bottom)
            .SetPosition(0, -8)
            .SetSize(Larger(52), Larger(30));
        BuildRadialFill(icon, "GameConsIconFill", 6, kGold.WithAlpha(0.45f));
        Node& passive = b.AddChild("GameConsPassiveImage");
        passive.Stretch();
        auto& pi = passive.AddComponent<Image>(palette::kBlack.WithAlpha(0.55f));
        pi.shape = Shape::Rounded;
        pi.cornerRadius = 22;
        pi.raycastTarget = false;
        passive.SetActive(false);
    }
    // Twelve slots do not fit: the bar says when more lie above or below,
    // and a tap on either end pages it.
    auto more = [&frame](const char* name, const char* glyph, Anchor side, float y) {
        Node& b = MakeButton(frame, name, glyph, ButtonStyle::Secondary);
        b.SetAnchor(side).SetPosition(0, y).SetSize(110, 40);
        b.GetComponent<Button>()->navigable = false;  // the ring reaches the potions themselves
        if (Node* t = b.FindChild("Text")) TextOf(*t)->fontSize = 26;
        b.SetActive(false);
    };
    more("GameConsMoreAboveBtn", "\xE2\x96\xB2", Anchor::Top, -6);
    more("GameConsMoreBelowBtn", "\xE2\x96\xBC", Anchor::Bottom, 88);
}

void BuildPlayerStats(Node& canvas) {
    Node& stats = canvas.AddChild("PlayerStats");
    stats.SetAnchor(Anchor::Bottom).SetPosition(0, 186).SetSize(1020, 124);

    Node& heart = Icon(stats, "PlayerHpIcon", gameart::kIconHeart, 72);
    heart.SetAnchor(Anchor::TopLeft).SetPosition(0, 0);
    Node& hp = MakeBar(stats, "PlayerHpBar", palette::kHealth, 1);
    hp.SetAnchor(Anchor::TopLeft).SetPosition(84, -6).SetSize(936, 60);
    if (Node* f = hp.FindChild("Fill")) f->SetName("PlayerHpBarFill");
    Node& hpTxt = Label(hp, "PlayerHpTxt", "", 38, TextAlign::Center, kBone, true);
    hpTxt.Stretch();
    TextOf(hpTxt)->shadow = true;

    Node& tox = Icon(stats, "PlayerToxicityIcon", gameart::kIconToxicity, 48);
    tox.SetAnchor(Anchor::BottomLeft).SetPosition(12, 4);
    Node& tb = MakeBar(stats, "PlayerToxicityBar", kPoison, 0);
    tb.SetAnchor(Anchor::BottomLeft).SetPosition(84, 8).SetSize(560, 36);
    if (Node* f = tb.FindChild("Fill")) f->SetName("PlayerToxicityBarFill");
    Node& toxLabel = Label(tb, "PlayerToxicityLabel", "Toxicity", 24, TextAlign::Left,
                           kBone.WithAlpha(0.85f), true);
    toxLabel.Stretch(14, 0, 14, 0);
    TextOf(toxLabel)->shadow = true;
    Node& toxTxt = Label(stats, "PlayerToxicityTxt", "0/100", 28, TextAlign::Left, kPoison, true);
    toxTxt.SetAnchor(Anchor::BottomLeft).SetPosition(660, 4).SetSize(200, 44);
}

void BuildActions(Node& canvas) {
    Node& bar = canvas.AddChild("ActionBar");
    bar.SetAnchor(Anchor::Bottom).SetPosition(0, 30).SetSize(1040, 150);

    Node& bets = bar.AddChild("BetRow");
    bets.Stretch();
    Node& left = bets.AddChild("LeftPanel");
    left.SetAnchor(Anchor::Left).SetPosition(0, 0).SetSize(505, 150);
    Node& vglow = left.AddChild("VengeanceGlow");
    vglow.Stretch(-10, -10, -10, -10);
    auto& vg = vglow.AddComponent<Image>(palette::kEmber.WithAlpha(0.7f));
    vg.shape = Shape::Rounded;
    vg.cornerRadius = 40;
    vg.shadow = 30;
    vg.raycastTarget = false;
    vglow.alpha = 0;
    Node& veng = MakeButton(left, "VengeanceBtn", "Vengeance", ButtonStyle::Secondary);
    veng.Stretch();
    // Under each bet: what a won hand deals and a lost one costs with it
    // (filled between hands from the duel's numbers).
    Node& vsub = Label(veng, "VengeanceSubTxt",
                       "both sides \xC3\x97"
                       "2",
                       24, TextAlign::Bottom, kDim);
    vsub.SetAnchor(Anchor::StretchBottom).SetPosition(0, 12).SetSize(-24, 36);
    TextOf(vsub)->bestFit = true;
    TextOf(vsub)->wrap = false;
    TextOf(vsub)->minFontSize = 24;
    if (Node* t = veng.FindChild("Text")) t->SetPosition(0, 16);
    left.AddComponent<Animator>(duel_anim::LeftPanelController());

    Node& bet = MakeButton(bets, "BetBtn", "Bet", ButtonStyle::Primary);
    bet.SetAnchor(Anchor::Right).SetPosition(0, 0).SetSize(505, 150);
    if (Node* t = bet.FindChild("Text")) {
        TextOf(*t)->fontSize = 56;
        t->SetPosition(0, 16);
    }
    Node& bsub = Label(bet, "BetSubTxt", "", 24, TextAlign::Bottom, kBone.WithAlpha(0.85f));
    bsub.SetAnchor(Anchor::StretchBottom).SetPosition(0, 12).SetSize(-24, 36);
    TextOf(bsub)->bestFit = true;
    TextOf(bsub)->wrap = false;
    TextOf(bsub)->minFontSize = 24;

    Node& plays = bar.AddChild("PlayRow");
    plays.Stretch();
    const char* names[] = {"HitBtn", "StandBtn", "DoubleBtn"};
    const char* labels[] = {"Hit", "Stand", "Double"};
    const ButtonStyle styles[] = {ButtonStyle::Primary, ButtonStyle::Secondary,
                                  ButtonStyle::Secondary};
    for (int i = 0; i < 3; ++i) {
        Node& b = MakeButton(plays, names[i], labels[i], styles[i]);
        b.SetAnchor(Anchor::Left).SetPosition(static_cast<float>(i) * 352.0f, 0).SetSize(336, 150);
        if (Node* t = b.FindChild("Text")) TextOf(*t)->fontSize = 50;
        b.GetComponent<Button>()->interactable = false;
    }
    plays.SetActive(false);
}

// The value's node keeps the bare name, because ShowEnding writes to it by that name. The row,
// label and icon add a suffix to it: "BaseGoldTxt" gives "BaseGoldTxtRow", "BaseGoldTxtLabel" and
// "BaseGoldTxtIcon".
void AddRewardRow(Node& parent, const char* label, const char* valueName, int icon, float y) {
    Node& row = parent.AddChild(std::string(valueName) + "Row");
    row.SetAnchor(Anchor::StretchTop).SetPosition(0, y).SetSize(-60, 62);
    Node& l = Label(row, std::string(valueName) + "Label", label, 36, TextAlign::Left, kBone);
    l.SetAnchor(Anchor::Left).SetPosition(0, 0).SetSize(520, 62);
    Node& v = Label(row, valueName, "+0", 40, TextAlign::Right, kGold, true);
    // Held 70 from the right edge, which leaves 14 between the figure and the 56-wide icon.
    v.SetAnchor(Anchor::Right).SetPosition(-70, 0).SetSize(300, 62);
    // The joined name is a temporary that lives until the whole statement ends, so its c_str()
    // stays valid for the call.
    Node& ic = Icon(row, (std::string(valueName) + "Icon").c_str(), icon, 56);
    ic.SetAnchor(Anchor::Right).SetPosition(0, 0);
}

void BuildEndPanel(Node& canvas) {
    Node& panel = canvas.AddChild("endGamePanel");
    panel.Stretch();
    panel.AddComponent<ModalLayer>();  // the table's keys wait under the result
    panel.AddComponent<Image>(palette::kVeil.WithAlpha(0.78f));

    Node& card = Panel(panel, "EndGameCard", kCoal, 40, true);
    card.SetAnchor(Anchor::Center).SetPosition(0, 20).SetSize(960, 1420);

    Node& win = Label(card, "VictoryBanner", "VICTORY", 110, TextAlign::Center, kGold, true);
    win.SetAnchor(Anchor::StretchTop).SetPosition(0, -40).SetSize(0, 140);
    TextOf(win)->shadow = true;
    Node& lose = Label(card, "DefeatBanner", "DEFEAT", 110, TextAlign::Center, kCrimson, true);
    lose.SetAnchor(Anchor::StretchTop).SetPosition(0, -40).SetSize(0, 140);
    TextOf(lose)->shadow = true;
    lose.SetActive(false);
    Node& end = Label(card, "EndGameTxt", "", 48, TextAlign::Center, kBone, true);
    end.SetAnchor(Anchor::StretchTop).SetPosition(0, -180).SetSize(-60, 70);

    Node& rewards = Panel(card, "RewardsPanel", kAsh, 26);
    rewards.SetAnchor(Anchor::Top).SetPosition(0, -270).SetSize(880, 310);
    AddRewardRow(rewards, "Gold", "BaseGoldTxt", gameart::kIconGold, -14);
    AddRewardRow(rewards, "Soul", "BaseSoulTxt", gameart::kIconSoul, -76);
    AddRewardRow(rewards, "Winning streak", "MaxStreakBonusTxt", gameart::kIconStar, -138);
    // Under a streak that paid nothing: from how many wins it pays.
    Node& streakHint =
        Label(rewards, "StreakHintTxt", "A streak pays from three won hands in a row", 26,
              TextAlign::Left, kDim);
    streakHint.SetAnchor(Anchor::StretchTop).SetPosition(30, -194).SetSize(-60, 34);
    streakHint.SetActive(false);
    AddRewardRow(rewards, "Blackjacks", "BlackjackBonusTxt", gameart::kIconSword, -232);

    Node& note =
        Label(card, "DefeatNoteTxt",
              "Your soul is dragged back to the gate.\nWhat you earned on this run goes with you.",
              38, TextAlign::Center, kDim);
    note.SetAnchor(Anchor::Top).SetPosition(0, -300).SetSize(820, 220);
    note.SetActive(false);

    Node& totals = card.AddChild("RunTotalsPanel");
    totals.SetAnchor(Anchor::Top).SetPosition(0, -600).SetSize(880, 130);
    Label(totals, "RunTotalsTitle", "Earned on this run", 30, TextAlign::Center, kDim)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, 0)
        .SetSize(0, 44);
    Node& g = Icon(totals, "GoldFloorIcon", gameart::kIconGold, 64);
    g.SetAnchor(Anchor::BottomLeft).SetPosition(120, 6);
    Label(totals, "GoldFloorTxt", "0", 52, TextAlign::Left, kGold, true)
        .SetAnchor(Anchor::BottomLeft)
        .SetPosition(196, 0)
        .SetSize(260, 76);
    Node& s = Icon(totals, "SoulFloorIcon", gameart::kIconSoul, 64);
    s.SetAnchor(Anchor::BottomLeft).SetPosition(480, 6);
    Label(totals, "SoulFloorTxt", "0", 52, TextAlign::Left, kFrost, true)
        .SetAnchor(Anchor::BottomLeft)
        .SetPosition(556, 0)
        .SetSize(260, 76);

    Node& drops = card.AddChild("DropsRow");
    drops.SetAnchor(Anchor::Top).SetPosition(0, -750).SetSize(880, 250);
    auto dropSlot = [&drops](const char* name, float x) {
        Node& d = drops.AddChild(name);
        d.SetAnchor(Anchor::Center).SetPosition(x, 20).SetSize(190, 190);
        auto& img = d.AddComponent<Image>(Color::White());
        img.preserveAspect = true;
        Node& ring = d.AddChild("DropFrame");
        ring.Stretch(-8, -8, -8, -8);
        auto& ri = ring.AddComponent<Image>(palette::kClear);
        ri.shape = Shape::Rounded;
        ri.outlineWidth = 3;
        ri.outlineColor = kGold.WithAlpha(0.8f);
        ri.raycastTarget = false;
        Node& nm = Label(d, "DroppedNameTxt", "", Larger(26), TextAlign::Top, kBone, true);
        nm.SetAnchor(Anchor::Bottom).SetPosition(0, -66).SetSize(400, 64);
        TextOf(nm)->bestFit = true;
        TextOf(nm)->minFontSize = 24;
        TextOf(nm)->lineSpacing = 0.9f;
        d.SetActive(false);
    };
    Node& none =
        Label(drops, "NoDropTxt", "No item dropped this time", 32, TextAlign::Center, kDim);
    none.SetAnchor(Anchor::Center).SetPosition(0, 20).SetSize(800, 60);
    dropSlot("DroppedItemImage", -200);
    dropSlot("DroppedCharmImage", 200);

    // The potions in hand, a strip that scrolls sideways: every name whole, in
    // two lines at most, its count as a badge.
    Label(card, "OwnedConsTitle", "Your potions", 28, TextAlign::Left, kDim)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(50, -1000)
        .SetSize(400, 40);
    Node& ownedScroll = MakeScrollView(card, "OwnedConsScroll", false);
    ownedScroll.SetAnchor(Anchor::Top).SetPosition(0, -1040).SetSize(880, 196);
    Node* content = ownedScroll.Find("Viewport/Content");
    Node& owned = content->AddChild("OwnedConsPanel");
    owned.SetSize(10, 184);
    auto& lg = owned.AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
    lg.spacing = 12;
    lg.fitContent = true;
    for (int id = 1; id <= 12; ++id) {
        Node& p = Panel(owned, "OwnedConsItem" + std::to_string(id) + "Panel", kAsh, 18);
        p.SetSize(204, 184);
        if (auto* img = p.GetComponent<Image>()) img->shadow = 0;
        CountBadge(p, "OwnedConsCountTxt", 16, "0/0")  // child 0
            .SetAnchor(Anchor::TopRight)
            .SetPosition(-10, -12)
            .SetSize(Larger(74), Larger(34));
        Node& icon = p.AddChild("OwnedConsIcon");  // child 1
        icon.SetAnchor(Anchor::Top).SetPosition(-22, -8).SetSize(84, 84);
        auto& ii = icon.AddComponent<Image>();
        ii.preserveAspect = true;
        ii.shape = Shape::None;
        ii.raycastTarget = false;
        Node& name =
            Label(p, "OwnedConsNameTxt", "", Larger(24), TextAlign::Center, kBone);  // child 2
        name.SetAnchor(Anchor::StretchBottom).SetPosition(0, 6).SetSize(-12, Larger(64));
        TextOf(name)->lineSpacing = 0.9f;
    }

    Node& next = MakeButton(card, "NextLvlBtn", "Next Level", ButtonStyle::Primary);
    next.SetAnchor(Anchor::Bottom).SetPosition(225, 40).SetSize(420, 130);
    Node& back = MakeButton(card, "BackToMenuBtn", "Back to Map", ButtonStyle::Secondary);
    back.SetAnchor(Anchor::Bottom).SetPosition(-225, 40).SetSize(420, 130);
    // The first item's tip, under the drops: over the potions' strip while it shows.
    BuildGuideCard(card, "DropTip", true).SetAnchor(Anchor::Top).SetPosition(0, -984);
    panel.SetActive(false);
}

Node& ModalPanel(Node& parent, const char* name, float w, float h) {
    Node& dim = parent.AddChild(name);
    dim.Stretch();
    dim.AddComponent<Image>(palette::kBlack.WithAlpha(0.7f));
    Node& card = Panel(dim, std::string(name) + "Card", kCoal, 36, true);
    card.SetAnchor(Anchor::Center).SetSize(w, h);
    dim.SetActive(false);
    return card;
}

void BuildOverlays(Node& canvas) {
    Node& layer = canvas.AddChild("OverlayLayer");
    layer.Stretch();
    // The floating numbers of a round, over the cards and bars, under every panel.
    layer.AddChild("FloatLayer").Stretch();
    // A newcomer's tips, under every question and panel.
    BuildDuelGuide(layer);

    Node& confirm = ModalPanel(layer, "GiveUpConfirmPanel", 900, 560);
    confirm.Parent()->AddComponent<ModalLayer>();
    Label(confirm, "GiveUpTitleTxt", "Give up this duel?", size::kHeading, TextAlign::Center, kGold,
          true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -50)
        .SetSize(-60, 80);
    Node& body =
        Label(confirm, "GiveUpBodyTxt", "The run ends here. You keep what you have earned so far.",
              38, TextAlign::Center, kBone);
    body.SetAnchor(Anchor::StretchTop).SetPosition(0, -150).SetSize(-100, 150);
    // Fighting on is the highlighted choice; giving up (which ends the run) is the quiet one.
    MakeButton(confirm, "GiveUpConfirmBtn", "Give Up", ButtonStyle::Secondary)
        .SetAnchor(Anchor::Bottom)
        .SetPosition(-215, 50)
        .SetSize(340, 130);
    Node& keep = MakeButton(confirm, "GiveUpCancelBtn", "Keep Fighting", ButtonStyle::Primary);
    keep.SetAnchor(Anchor::Bottom).SetPosition(175, 50).SetSize(420, 130);
    if (Node* t = keep.FindChild("Text"))
        if (auto* tx = TextOf(*t)) tx->wrap = false;
    keep.GetComponent<Button>()->focusFirst = true;  // the focus ring starts on fighting on

    // The question before a drink that would mostly be wasted.
    Node& drink = ModalPanel(layer, "DrinkConfirmPanel", 900, 600);
    drink.Parent()->AddComponent<ModalLayer>();
    Label(drink, "DrinkConfirmTitleTxt", "", size::kHeading, TextAlign::Center, kGold, true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -50)
        .SetSize(-60, 80);
    if (auto* t = TextOf(*drink.FindChild("DrinkConfirmTitleTxt"))) {
        t->bestFit = true;
        t->wrap = false;
        t->minFontSize = 34;
    }
    Label(drink, "DrinkConfirmBodyTxt", "", 38, TextAlign::Center, kBone)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -150)
        .SetSize(-100, 220);
    MakeButton(drink, "DrinkConfirmBtn", "Drink", ButtonStyle::Secondary)
        .SetAnchor(Anchor::Bottom)
        .SetPosition(-215, 50)
        .SetSize(340, 130);
    Node& keepIt = MakeButton(drink, "DrinkCancelBtn", "Keep it", ButtonStyle::Primary);
    keepIt.SetAnchor(Anchor::Bottom).SetPosition(175, 50).SetSize(420, 130);
    keepIt.GetComponent<Button>()->focusFirst = true;  // the safe choice

    // Closing the window mid-duel: the run would be retired.
    Node& quit = ModalPanel(layer, "CloseConfirmPanel", 920, 720);
    quit.Parent()->AddComponent<ModalLayer>();
    Label(quit, "CloseConfirmTitleTxt", "Close Hellhand?", size::kHeading, TextAlign::Center, kGold,
          true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -50)
        .SetSize(-60, 80);
    Label(quit, "CloseConfirmBodyTxt", "", 36, TextAlign::Center, kBone)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -150)
        .SetSize(-100, 340);
    Node& closeGame = MakeButton(quit, "CloseConfirmBtn", "Close the game", ButtonStyle::Secondary);
    closeGame.SetAnchor(Anchor::Bottom).SetPosition(-215, 50).SetSize(380, 130);
    if (Node* t = closeGame.FindChild("Text"))
        if (auto* tx = TextOf(*t)) {
            tx->fontSize = 38;
            tx->wrap = false;
        }
    Node& stay = MakeButton(quit, "CloseCancelBtn", "Keep playing", ButtonStyle::Primary);
    stay.SetAnchor(Anchor::Bottom).SetPosition(195, 50).SetSize(400, 130);
    stay.GetComponent<Button>()->focusFirst = true;

    // The buff dialog, the press-and-hold panels and the item preview.
    BuildDuelEffectPanels(layer);
}

// Texts that shrink to fit never go below 24 canvas units (12 px on a
// 540-wide phone), the least a player can read and act on.
void ReadableMinimum(Node& n) {
    if (auto* t = n.GetComponent<Text>(); t && t->bestFit)
        t->minFontSize = std::max(t->minFontSize, 24.0f);
    for (const auto& c : n.Children()) ReadableMinimum(*c);
}

// ---- a desktop window: landscape ----
// The table keeps its place above the foot of the screen in the middle (the
// nodes anchored at the bottom stand where they stood); the enemy's health,
// its tags, its portrait (placed by the controller) and the rounds log go to
// the left, the top bar, the potions, the legendary effects and the buff to
// the right. Portrait rectangles come back by themselves (Scene::Rearrange).
constexpr float kSide = 400;  // a side column's width, 20 in from the window's edge

void ArrangeEndPanel(Scene& s) {
    // Two columns: what the duel paid on the left, what dropped and the
    // potions on the right, the buttons under both.
    s.Rearrange("EndGameCard")->SetSize(1860, 1000);
    s.Rearrange("RewardsPanel")->SetAnchor(Anchor::TopLeft).SetPosition(40, -270);
    s.Rearrange("DefeatNoteTxt")->SetAnchor(Anchor::TopLeft).SetPosition(70, -300);
    s.Rearrange("RunTotalsPanel")->SetAnchor(Anchor::TopLeft).SetPosition(40, -620);
    s.Rearrange("DropsRow")->SetAnchor(Anchor::TopRight).SetPosition(-40, -250);
    s.Rearrange("OwnedConsTitle")->SetAnchor(Anchor::TopRight).SetPosition(-520, -560);
    s.Rearrange("OwnedConsScroll")->SetAnchor(Anchor::TopRight).SetPosition(-40, -600);
    s.Rearrange("DropTipCard")->SetAnchor(Anchor::TopRight).SetPosition(-40, -560);
}

void ArrangeDuel(Scene& s, Orientation o) {
    if (o != Orientation::Landscape) return;
    // Left: the enemy.
    s.Rearrange("EnemyHpPanel")
        ->SetAnchor(Anchor::TopLeft)
        .SetPosition(20, -16)
        .SetSize(kSide, 110);
    s.Rearrange("EnemyHpBar")->SetSize(kSide - 20, 40);
    s.Rearrange("EnemyTags")->SetAnchor(Anchor::TopLeft).SetPosition(20, -132).SetSize(kSide, 44);
    // (the portrait: InnerGame::PlaceEnemyForLandscape, 186 to 687 from the top)
    s.Rearrange("CombatLogFrame")
        ->SetAnchor(Anchor::TopLeft)
        .SetPosition(20, -700)
        .SetSize(kSide, 364);
    s.Rearrange("CombatLogPanel")->SetSize(kSide - 16, 10);
    // A tip stands over the portrait, clear of the cards: as narrow as the
    // column, its buttons one above the other.
    s.Rearrange("GuideTipCard")
        ->SetAnchor(Anchor::TopLeft)
        .SetPosition(20, -186)
        .SetSize(kSide, 520);
    s.Rearrange("GuideTipTitleTxt")->SetSize(kSide - 50, 56);
    s.Rearrange("GuideTipTxt")->SetSize(kSide - 50, 236);
    s.Rearrange("GuideTipOkBtn")->SetPosition(0, 128).SetSize(kSide - 60, 92);
    s.Rearrange("GuideTipSkipBtn")->SetPosition(0, 22).SetSize(kSide - 60, 92);

    // Right: the top bar, the level under it, the potions down the edge,
    // the legendary effects and the buff beside them.
    s.Rearrange("TopBar")->SetAnchor(Anchor::TopRight).SetPosition(-20, -16).SetSize(kSide, 90);
    s.Rearrange("GiveUpBtn")->SetSize(196, 84);
    s.Rearrange("HowToPlayBtn")->SetPosition(-102, 0).SetSize(92, 84);
    s.Rearrange("MusicToggleBtn")->SetSize(92, 84);
    s.Rearrange("LevelTxt")->SetAnchor(Anchor::Bottom).SetPosition(0, -58).SetSize(kSide, 52);
    s.Rearrange("GameConsFrame")
        ->SetAnchor(Anchor::TopRight)
        .SetPosition(-20, -170)
        .SetSize(130, 890);
    s.Rearrange("LegEffectsPanel")
        ->SetAnchor(Anchor::TopRight)
        .SetPosition(-164, -170)
        .SetScale(0.9f);
    s.Rearrange("BuffPanel")->SetAnchor(Anchor::TopRight).SetPosition(-243, -450);

    // Middle: the hand's slots keep their distance from the foot of the screen.
    s.Rearrange("HandSlots")->SetAnchor(Anchor::Bottom).SetPosition(0, 0).SetSize(1080, 1920);
    ArrangeEndPanel(s);
}

}  // namespace

void BuildGameSceneLayout(Scene& scene) {
    // The backdrop art is opaque: drawn without blending, it is the cheapest layer.
    Node& bg = scene.AddCanvas("BackgroundCanvas", -10);
    Node& bgArt = ui::Picture(
        bg, "GameBg",
        Resources::LoadPicture(DialogData::kBackground, 0).value_or(platform::Picture{}), false);
    bgArt.Stretch();
    NoRaycast(bgArt);
    if (auto* img = bgArt.GetComponent<Image>()) img->color = palette::kSoftLight;

    Node& canvas = scene.AddCanvas("GUICanvas", 0);
    BuildTopBar(canvas);
    BuildEnemyHp(canvas);
    BuildEnemyTags(canvas);
    BuildCombatLog(canvas);
    BuildConsumables(canvas);
    Node& line = Panel(canvas, "CombatLogStrip", palette::kInk.WithAlpha(0.72f), 24);
    line.SetAnchor(Anchor::Bottom).SetPosition(0, 994).SetSize(1000, 66);
    NoRaycast(line);
    Flat(line);
    Node& combat = Label(line, "CombatLogTxt", "Beat the dealer's hand to strike", 34,
                         TextAlign::Center, kBone, true);
    combat.Stretch(16, 0, 16, 0);
    // The long texts (a life steal at full health) take a second line rather than shrinking.
    TextOf(combat)->bestFit = true;
    TextOf(combat)->minFontSize = 24;
    TextOf(combat)->lineSpacing = 0.9f;
    // The player's side of the table: a dark cloth over the backdrop's lava
    // river, so the hand and its total read against calm ground (opaque: the
    // cheapest layer for the software renderer).
    Node& cloth = Panel(canvas, "PlayerTableCloth", palette::kWell, 36);
    Flat(cloth);
    NoRaycast(cloth);
    cloth.SetAnchor(Anchor::Bottom).SetPosition(0, 318).SetSize(1040, 396);
    if (auto* img = cloth.GetComponent<Image>()) {
        img->gradientBottom = palette::kInk;
        img->outlineWidth = 2;
        img->outlineColor = kGold.WithAlpha(0.18f);
    }
    BuildTable(canvas);
    BuildHandSlots(canvas);
    BuildPlayerStats(canvas);
    BuildActions(canvas);
    BuildDuelEffectsHud(canvas);
    Node& music = canvas.AddChild("MainMusic");
    music.AddComponent<AudioPlayer>(MakeMusicSource());
    // The last hand of a duel stays on the table until the player acts; then
    // the ending shows.
    Node& cont = canvas.AddChild("TableContinueBtn");
    cont.Stretch();
    cont.AddComponent<Image>(palette::kClear).shadow = 0;
    // Any key goes on too (the screen listens for every action): no ring round the screen.
    cont.AddComponent<Button>().navigable = false;
    Node& prompt = Panel(cont, "TableContinuePrompt", palette::kInk.WithAlpha(0.9f), 30);
    prompt.SetAnchor(Anchor::Bottom).SetPosition(0, 40).SetSize(760, 110);
    if (auto* img = prompt.GetComponent<Image>()) {
        img->outlineWidth = 3;
        img->outlineColor = kGold;
        img->raycastTarget = false;
    }
    Label(prompt, "TableContinueTxt", "Tap to see the result", 44, TextAlign::Center, kGold, true)
        .Stretch();
    cont.SetActive(false);
    // These stay above the cards (cards are put third from the top).
    BuildEndPanel(canvas);
    BuildOverlays(canvas);
    ReadableMinimum(canvas);

    // Story dialogs and the shop open over everything; they keep their
    // portrait layout in a wide window.
    ui::PortraitFrame(scene.AddCanvas("MainCanvas", 10));
    scene.OnArrange(ArrangeDuel);
}

// Adds a round fill that grows from the top, for showing a share of a full turn. A positive inset
// makes it larger than the icon, because the sign is turned round for Stretch. It starts at 0, so
// nothing is drawn until the caller raises fillAmount on the returned node's Image.
Node& BuildRadialFill(Node& icon, std::string name, float inset, Color color) {
    Node& fill = icon.AddChild(std::move(name));
    fill.Stretch(-inset, -inset, -inset, -inset);
    auto& img = fill.AddComponent<Image>(color);
    img.shape = Shape::Circle;
    img.fillMethod = FillMethod::Radial360;
    img.fillOrigin = FillOrigin::Top;
    img.fillAmount = 0;
    img.raycastTarget = false;
    return fill;
}

void RegisterDuelScene() {
    Templates::Register(kCardTemplate, [](Node& root) {
        root.SetAnchor(Anchor::Center).SetSize(170, 238);
        auto& img = root.AddComponent<Image>();
        img.SetPicture(Resources::LoadPicture("CardBack", 0));
        img.shadow = 14;
        img.raycastTarget = false;
        root.AddComponent<Animator>(duel_anim::CardController());
    });
    Templates::Register(kCombatLogRowTemplate, [](Node& root) {
        // A head with both totals, then the row's text below it, wrapped at one
        // size; the row grows with its text.
        root.SetSize(kLogWidth - 16, 72);
        auto& bg = root.AddComponent<Image>(palette::kWhite.WithAlpha(0.05f));
        bg.shape = Shape::Rounded;
        bg.cornerRadius = 12;
        bg.raycastTarget = false;
        auto& lg = root.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
        lg.padding = {12, 8, 6, 8};
        lg.spacing = 2;
        lg.controlChildWidth = true;
        lg.fitContent = true;
        // Larger text: the totals grow with their boxes (the row follows its text anyway).
        const bool larger = GameOptions::Current().largerText;
        const float grow = larger ? 10 : 0;
        // "You 17 : 19 Dealer": each total beside whose it is.
        Node& head = root.AddChild("RowHead");
        head.SetSize(100, 32 + grow);
        Node& mark = head.AddChild("RowMark");
        mark.SetAnchor(Anchor::Left).SetPosition(0, 0).SetSize(6, 26);
        mark.AddComponent<Image>(kDim).raycastTarget = false;
        const float h = 32 + grow;
        float x = 12;
        auto cell = [&](const char* name, const char* text, float size, float w, TextAlign align,
                        Color c, bool bold) {
            Node& n = Label(head, name, text, size, align, c, bold);
            n.SetAnchor(Anchor::Left).SetPosition(x, 0).SetSize(w, h);
            x += w;
        };
        const float word = larger ? 1.3f : 1.0f;
        cell("AllyLabel", "You", Larger(kLogText), 50 * word, TextAlign::Left, kDim, false);
        cell("AllyPoints", "0", Larger(kLogText + 2), 40 + grow, TextAlign::Right, kGold, true);
        cell("RowVs", ":", Larger(kLogText), 16, TextAlign::Center, kDim, true);
        cell("EnemyPoints", "0", Larger(kLogText + 2), 40 + grow, TextAlign::Left,
             palette::kDealerTotal, true);
        cell("EnemyLabel", "Dealer", Larger(kLogText), 90 * word, TextAlign::Left, kDim, false);
        Node& t = Label(root, "RowTxt", "", Larger(kLogText), TextAlign::TopLeft, kBone);
        t.SetSize(100, 30);
        if (auto* tx = t.GetComponent<Text>()) {
            tx->wrap = true;
            tx->fitHeight = true;
            tx->lineSpacing = 0.95f;
        }
    });
    Engine::Get().RegisterScene(scenes::kGameScene, [](Scene& scene) {
        BuildGameSceneLayout(scene);
        scene.FindCanvas("GUICanvas")->AddComponent<InnerGame>();
    });
}

}  // namespace hellhand
