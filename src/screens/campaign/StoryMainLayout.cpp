/*
 * Builds the node tree of the campaign map screen: the map with its nine floors, the floor
 * information panel, and two modal panels for a run's result and for retiring.
 * BuildStoryMenuLayout calls the builders in a fixed order, because later nodes lie over earlier
 * ones and the order also settles which button gets a shared key. Most parts that depend on the
 * save start hidden, empty or not pressable, so the tree is a neutral state to be filled in
 * afterwards. Nodes are reached by name, so a renamed node must be renamed wherever it is looked
 * up. ArrangeStoryMenu, registered last, moves the same nodes for a landscape window and swaps the
 * slide animation of the floor panel.
 */
#include "screens/campaign/StoryMainLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "gameart/GameArt.h"
#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/ControlBar.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"

namespace hellhand {

namespace {

using namespace platform;

// Where the floor information panel rests when shown and when hidden. Its
// bottom edge sits below the canvas so the rounded corners show only at the top.
constexpr float kInfoShownY = -40, kInfoHiddenY = -1600;
// Hidden at -1600, a panel of this height has its top edge at -120, far enough below the canvas
// that its shadow of 40 does not show either. A taller panel needs a lower kInfoHiddenY.
constexpr float kInfoHeight = 1480;

// The component is dereferenced without a check, so the node must carry a Text, as those made by
// ui::Label do.
Text& TextOf(Node& n) {
    return *n.GetComponent<Text>();
}

// ---- the map

struct Cell {
    // Offset from the centre of the map, with y growing upwards: the first row is at 490 and the
    // last at -510.
    float x, y;
};
// A serpentine descent: left to right, back right to left, then left to right.
constexpr Cell kCells[9] = {{-340, 490}, {0, 490},     {340, 490}, {340, -10}, {0, -10},
                            {-340, -10}, {-340, -510}, {0, -510},  {340, -510}};
constexpr float kEmblemUp = 60;  // emblem centre above the cell centre
// Diameter of a floor's circle. The halo, shadow and run ring are sized from it, and so are the
// gaps that Dots leaves, but their offsets are plain numbers that must be adjusted by hand if it
// changes.
constexpr float kEmblem = 250;

// Draws the dotted path between two neighbouring cells, given as indexes from 0 into kCells. Cells
// of one row have the same y, so the exact float comparison is enough to tell a step sideways from
// a step down to the next row.
void Dots(Node& map, int from, int to) {
    const Cell a = kCells[from], b = kCells[to];
    const float ay = a.y + kEmblemUp, by = b.y + kEmblemUp;
    const bool horizontal = ay == by;
    float x0 = a.x, y0 = ay, x1 = b.x, y1 = by;
    if (horizontal) {
        const float dir = x1 > x0 ? 1.f : -1.f;
        // Both ends are pulled in by the emblem's radius plus 16, which is 141. From cell 0 to
        // cell 1 the path therefore runs from -199 to -141, and dir mirrors this for the row that
        // goes right to left.
        x0 += dir * (kEmblem / 2 + 16);
        x1 -= dir * (kEmblem / 2 + 16);
    } else {
        // From under the caption down to the next emblem.
        y0 = a.y - 246;
        // Stops 18 above the top of the next emblem. From cell 2 to cell 3 the path runs from 490
        // - 246 = 244 down to -10 + 60 + 125 + 18 = 193.
        y1 = by + kEmblem / 2 + 18;
    }
    const float len = horizontal ? std::abs(x1 - x0) : std::abs(y1 - y0);
    // Rounding down keeps the gaps at 19 or a little more whenever the path is at least that long.
    // A length of 58 gives 3 gaps and so 4 dots, since the loop includes both ends. The minimum of
    // 1 keeps the division below valid for a very short path.
    const int count = std::max(1, static_cast<int>(len / 19));
    for (int i = 0; i <= count; ++i) {
        const float t = count == 0 ? 0.5f : static_cast<float>(i) / count;
        Node& d = map.AddChild("PathDot");
        d.SetAnchor(Anchor::Center)
            .SetPosition(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            .SetSize(10, 10);
        AddDisc(d, palette::kEmber.WithAlpha(0.55f), 6);
    }
}

// A looping swell from low to high and back. The last key equals the first, so the loop restarts
// without a jump. The empty track name addresses the node that carries the Animator, and its
// children swell with it.
std::shared_ptr<AnimatorController> PulseController(float low, float high, float length) {
    auto ctl = std::make_shared<AnimatorController>();
    AnimState& s = ctl->AddState("Pulse", length, true);
    s.AddTrack("", TrackProperty::Scale)
        .Key(0, low, low)
        .Key(length / 2, high, high, 0, 0, Ease::InOutQuad)
        .Key(length, low, low, 0, 0, Ease::InOutQuad);
    return ctl;
}

// Order of creation matters here: the dots come before the floor buttons so that the circles lie
// over the path, and the notice comes last so that it covers the title.
void BuildMap(Node& canvas) {
    Node& title = ui::Label(canvas, "StoryTitleTxt", "The Nine Circles", 78, TextAlign::Center,
                            palette::kGold, true);
    title.SetAnchor(Anchor::Top).SetPosition(0, -178).SetSize(1000, 100);
    TextOf(title).shadow = true;
    Node& sub = ui::Label(canvas, "StorySubtitleTxt", "Choose a circle and descend", 36,
                          TextAlign::Center, palette::kDim);
    sub.SetAnchor(Anchor::Top).SetPosition(0, -272).SetSize(1000, 56);

    Node& map = canvas.AddChild("FloorMap");
    map.Stretch(0, 100, 0, 340);

    Node& hint = ui::Label(canvas, "StoryHintTxt", "Beat a circle's guardian to open the next one",
                           32, TextAlign::Center, palette::kDim);
    hint.SetAnchor(Anchor::Bottom).SetPosition(0, 34).SetSize(1000, 50);

    // Nine cells have eight links; the condition stops before i + 1 would run past the table.
    for (int i = 0; i + 1 < 9; ++i) Dots(map, i, i + 1);

    auto pulse = PulseController(1.0f, 1.07f, 1.4f);
    // Floors count from 1 in the node names, while kCells and the floor pictures count from 0,
    // hence n - 1 in both lookups.
    for (int n = 1; n <= 9; ++n) {
        const Cell c = kCells[n - 1];
        const std::string num = std::to_string(n);

        Node& btn = map.AddChild("Floor" + num + "Btn");
        btn.SetAnchor(Anchor::Center).SetPosition(c.x, c.y - 20).SetSize(320, 420);
        // Draws nothing, but gives the button its whole 320 by 420 area to press. The caption and
        // emblem on top are no raycast targets, so a tap on them still reaches the button.
        auto& hit = btn.AddComponent<Image>(palette::kClear);
        hit.shape = Shape::None;
        auto& b = btn.AddComponent<Button>();
        b.interactable = false;           // only the rules of the map make a floor pressable
        b.disabledTint = Color::White();  // locked floors are shown by their shadow

        // The caption must stay the button's first child.
        Node& cap = btn.AddChild("Caption");
        cap.SetAnchor(Anchor::Bottom).SetPosition(0, 16).SetSize(290, 74);
        auto& plate = cap.AddComponent<Image>(palette::kCoal.WithAlpha(0.92f));
        plate.shape = Shape::Rounded;
        plate.cornerRadius = 37;
        plate.outlineWidth = 2;
        plate.outlineColor = palette::kGold.WithAlpha(0.45f);
        plate.raycastTarget = false;
        auto& ct = cap.AddComponent<Text>("", 40);
        ct.bold = true;
        ct.color = palette::kBone;
        // With wrapping off, a long caption shrinks to stay on one line inside the plate instead
        // of breaking in two.
        ct.bestFit = true;
        ct.wrap = false;
        ct.raycastTarget = false;

        Node& halo = btn.AddChild("Halo");
        // The halo, emblem, shadow and run ring hang from the top edge with different offsets but
        // share one centre, 141 below that edge: 2 - 286 / 2 for the halo, -16 - 250 / 2 for the
        // emblem. Change a size and its offset must move by half as much.
        halo.SetAnchor(Anchor::Top).SetPosition(0, 2).SetSize(kEmblem + 36, kEmblem + 36);
        AddDisc(halo, palette::kEmber.WithAlpha(0.10f), 40);

        Node& emblem = ui::Picture(btn, "Emblem",
                                   Resources::LoadPicture("UI/Floors", n - 1).value_or(Picture{}));
        emblem.SetAnchor(Anchor::Top).SetPosition(0, -16).SetSize(kEmblem, kEmblem);
        emblem.GetComponent<Image>()->raycastTarget = false;

        // Overlays: the shadow of a locked floor and the marker of the run in progress.
        Node& shadow = btn.AddChild("mapF" + num + "Shadow");
        // Unlike the run ring and the seal, the shadow is not switched off here, so a floor looks
        // locked until the screen clears it.
        shadow.SetAnchor(Anchor::Top).SetPosition(0, -14).SetSize(kEmblem + 4, kEmblem + 4);
        // The shadow lies over the circle, so it must let taps through to what is under it.
        shadow.blocksRaycasts = false;
        AddDisc(shadow, palette::kVeil.WithAlpha(0.74f));
        BuildIcon(shadow, "Lock", gameart::kIconLock, 92).SetAnchor(Anchor::Center);

        Node& red = btn.AddChild("mapF" + num + "Red");
        red.SetAnchor(Anchor::Top).SetPosition(0, 4).SetSize(kEmblem + 40, kEmblem + 40);
        red.blocksRaycasts = false;
        auto& ring = AddDisc(red, palette::kCrimson.WithAlpha(0.16f), 26);
        ring.outlineWidth = 9;
        ring.outlineColor = palette::kRunRing;
        Node& tag = ui::Panel(red, "RunTag", palette::kBlood, 22);
        tag.SetAnchor(Anchor::Bottom).SetPosition(0, -8).SetSize(210, 48);
        tag.GetComponent<Image>()->outlineWidth = 2;
        tag.GetComponent<Image>()->outlineColor = palette::kGoldEdge.WithAlpha(0.8f);
        ui::Label(tag, "RunTagTxt", "IN PROGRESS", 26, TextAlign::Center, palette::kBone, true)
            .Stretch();
        // The tag is a child of the ring and swells with it. The nine rings share one controller,
        // so a change to pulse changes them all.
        red.AddComponent<Animator>(pulse);
        red.SetActive(false);

        // A floor whose guardian has fallen wears a seal.
        Node& seal = btn.AddChild("mapF" + num + "Cleared");
        seal.SetAnchor(Anchor::Top).SetPosition(96, -10).SetSize(76, 76);
        seal.blocksRaycasts = false;
        auto& si = AddDisc(seal, palette::kCoal, 10);
        si.outlineWidth = 3;
        si.outlineColor = palette::kGold;
        BuildIcon(seal, "Check", gameart::kIconCheck, 50).SetAnchor(Anchor::Center);
        seal.SetActive(false);

        // A floor that cannot be picked (locked, or another floor's run under
        // way) answers with why; shown only while the floor is not pressable.
        // It covers the circle: a tap, Return on the focus ring and the key all ask it.
        Node& ask = btn.AddChild("Floor" + num + "Answer");
        ask.Stretch();
        // The key is computed by counting up from Num1, so floor 4 gets Num4. This needs Num1 to
        // Num9 to be consecutive in the Key enumeration.
        ask.AddComponent<Button>().BindKey(static_cast<Key>(static_cast<int>(Key::Num1) + n - 1));
        // As the last child, stretched over the whole button, it would take the taps meant for the
        // floor if it stayed active on a pressable one. Exactly one of the two should answer at a
        // time.
        ask.SetActive(false);
    }

    Node& notice = ui::Panel(canvas, "MapNoticePanel", palette::kWell,
                             30);  // opaque: the title under it must not show through
    notice.SetAnchor(Anchor::Top)
        .SetPosition(0, -180)
        .SetSize(980, 140);  // over the title, clear of the circles
    if (auto* img = notice.GetComponent<Image>()) {
        img->outlineWidth = 3;
        img->outlineColor = palette::kGold.WithAlpha(0.8f);
        img->raycastTarget = false;
    }
    BuildIcon(notice, "MapNoticeIcon", gameart::kIconLock, 64)
        .SetAnchor(Anchor::Left)
        .SetPosition(28, 0);
    Node& nt = ui::Label(notice, "MapNoticeTxt", "", 34, TextAlign::Left, palette::kBone, true);
    // The left inset clears the icon, which ends at 28 + 64 = 92, and leaves a gap of 20.
    nt.Stretch(112, 8, 24, 8);
    TextOf(nt).bestFit = true;
    TextOf(nt).minFontSize = 26;
    notice.SetActive(false);
}

// ---- floor information panel

// In landscape the panel rises over the left half of the screen (the map
// stays in sight on the right), at the foot of the screen.
constexpr float kInfoLandscapeX = -480, kInfoLandscapeHiddenY = -1400;

// A cycle of four states steered by the one flag. The flag is tested only in Hidden and Shown, so
// a change during a slide takes effect when that slide has ended. The resting states keep setting
// the position too, which is why the panel is moved by changing these end points and not by
// SetPosition. Orientation and reduced motion are read once, when the controller is built.
std::shared_ptr<AnimatorController> InfoPanelController(bool landscape = false) {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddBool("FloorInfoFlag");
    const Vec2 hidden =
        landscape ? Vec2{kInfoLandscapeX, kInfoLandscapeHiddenY} : Vec2{0, kInfoHiddenY};
    const Vec2 shown = landscape ? Vec2{kInfoLandscapeX, 0} : Vec2{0, kInfoShownY};
    ctl->AddState("Hidden", 0.5f, true).Move("", hidden, hidden, Ease::Linear);
    // Reduced motion: the panel is simply there or gone (a state must last a moment).
    const bool still = Engine::Get().reducedMotion;
    ctl->AddState("SlideIn", still ? 0.001f : 0.34f).Move("", hidden, shown, Ease::OutCubic);
    ctl->AddState("Shown", 0.5f, true).Move("", shown, shown, Ease::Linear);
    ctl->AddState("SlideOut", still ? 0.001f : 0.26f).Move("", shown, hidden, Ease::InCubic);
    ctl->AddTransition("Hidden", "SlideIn").When("FloorInfoFlag", true);
    ctl->AddTransition("SlideIn", "Shown").AfterExitTime(1);
    ctl->AddTransition("Shown", "SlideOut").When("FloorInfoFlag", false);
    ctl->AddTransition("SlideOut", "Hidden").AfterExitTime(1);
    return ctl;
}

// Builds the row of nine level marks. Each mark holds its glow, disc, check and captions from the
// start, and progress is shown by switching those parts on and off by name.
void BuildLevelMarks(Node& panel) {
    Node& caption =
        ui::Label(panel, "LevelsCaptionTxt", "LEVELS", 30, TextAlign::Left, palette::kGold, true);
    caption.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(64, -862).SetSize(400, 44);

    Node& row = panel.AddChild("LevelMarks");
    row.SetAnchor(Anchor::Top).SetPosition(0, -916).SetSize(1000, 170);
    auto glow = PulseController(0.94f, 1.08f, 1.1f);
    for (int n = 1; n <= 9; ++n) {
        const std::string num = std::to_string(n);
        // Steps of 110 centred on the row: level 1 is at -440, level 5 at 0 and level 9 at 440. A
        // mark is 104 wide, so neighbours stay 6 apart.
        const float x = -440 + (n - 1) * 110.f;
        Node& mark = row.AddChild("Level" + num);
        mark.SetAnchor(Anchor::Top).SetPosition(x, 0).SetSize(104, 170);

        Node& hi = mark.AddChild("Level" + num + "Highlighter");
        // Shares its centre with the disc, 54 below the top of the mark: 8 - 124 / 2 and -6 - 96 /
        // 2. Even at the low end of the pulse, 0.94 of 124, it is about 117 wide and still shows
        // around the disc of 96.
        hi.SetAnchor(Anchor::Top).SetPosition(0, 8).SetSize(124, 124);
        auto& hiImg = AddDisc(hi, palette::kGold.WithAlpha(0.30f), 30);
        hiImg.outlineWidth = 5;
        hiImg.outlineColor = palette::kFocus;
        hi.AddComponent<Animator>(glow);
        hi.SetActive(false);

        // The ninth level is the boss, the third and sixth are elites. These numbers only choose
        // the look of the marks, so they must agree with the rules that set the opponents.
        const bool boss = n == 9, elite = n == 3 || n == 6;
        Node& disc = mark.AddChild("Disc");
        disc.SetAnchor(Anchor::Top).SetPosition(0, -6).SetSize(96, 96);
        auto& di = AddDisc(
            disc, boss ? palette::kBossMark : (elite ? palette::kEliteMark : palette::kAsh));
        di.outlineWidth = 3;
        di.outlineColor = boss ? palette::kCrimson : palette::kGold.WithAlpha(0.6f);
        if (boss) {
            BuildIcon(disc, "BossIcon", gameart::kIconSkull, 64).SetAnchor(Anchor::Center);
        } else {
            ui::Label(disc, "Num", num, 42, TextAlign::Center, palette::kBone, true).Stretch();
        }
        if (elite)
            BuildIcon(disc, "EliteIcon", gameart::kIconStar, 42)
                .SetAnchor(Anchor::TopRight)
                .SetPosition(14, 14);

        // A level behind the run: a gold seal with a check over its disc.
        Node& crossed = mark.AddChild("Level" + num + "Crossed");
        // The same rectangle as the disc and created after it, so the check hides the number or
        // skull while it is active.
        crossed.SetAnchor(Anchor::Top).SetPosition(0, -6).SetSize(96, 96);
        auto& ci = AddDisc(crossed, palette::kClearedMark.WithAlpha(0.92f));
        ci.outlineWidth = 3;
        ci.outlineColor = palette::kGold;
        BuildIcon(crossed, "Check", gameart::kIconCheck, 60).SetAnchor(Anchor::Center);
        crossed.SetActive(false);

        const char* kind = boss ? "Boss" : (elite ? "Elite" : "");
        Node& kt = ui::Label(mark, "Kind", kind, 26, TextAlign::Center,
                             boss ? palette::kBossName : palette::kDim, true);
        kt.SetAnchor(Anchor::Bottom).SetPosition(0, 8).SetSize(110, 40);
        // The run's current level says so under its mark.
        Node& here = ui::Label(mark, "Level" + num + "HereTxt", "NEXT", 24, TextAlign::Center,
                               palette::kFocus, true);
        // The same place as the Kind caption. On levels 3, 6 and 9 that caption has text, so it
        // has to be hidden while NEXT shows or the two print over each other.
        here.SetAnchor(Anchor::Bottom).SetPosition(0, 8).SetSize(110, 40);
        here.SetActive(false);
    }
}

// The button has two faces: FloorFreshStartPanel with the fee for a new run, and PlayTxt for a run
// under way. They overlap, so switching one on means switching the other off. The fresh face is
// the one shown at first.
void BuildStartButton(Node& panel) {
    Node& start = panel.AddChild("FloorStartBtn");
    start.SetAnchor(Anchor::Bottom).SetPosition(0, 120).SetSize(620, 164);
    auto& img = start.AddComponent<Image>(palette::kPrimary);
    img.shape = Shape::Rounded;
    img.cornerRadius = 34;
    img.shadow = 20;
    img.gradientBottom = palette::kPrimaryDeep;
    img.outlineWidth = 3;
    img.outlineColor = palette::kGoldEdge.WithAlpha(0.9f);
    // Pressable once a floor is chosen; the screen decides from the fee.
    auto& startBtn = start.AddComponent<Button>();
    startBtn.interactable = false;
    startBtn.BindKey(Key::Return);

    Node& fresh = start.AddChild("FloorFreshStartPanel");
    fresh.Stretch();
    Node& lbl =
        ui::Label(fresh, "FreshStartTxt", "DESCEND", 54, TextAlign::Center, palette::kBone, true);
    lbl.SetAnchor(Anchor::Top).SetPosition(0, -18).SetSize(560, 70);
    TextOf(lbl).shadow = true;
    // The fee: "(" and the amount in one text, then the coin and the closing bracket.
    Node& fee = ui::Label(fresh, "Text2", "", 38, TextAlign::Right, palette::kBone, true);
    // The pivot is at the right edge, so the amount ends at 20 and longer numbers grow to the
    // left. The coin follows from 26 to 72 and the bracket starts at 76, so neither has to move
    // with the amount.
    fee.SetAnchor(Anchor::Bottom).SetPivot({1, 0}).SetPosition(20, 20).SetSize(260, 54);
    TextOf(fee).wrap = false;
    TextOf(fee).richText = true;
    BuildIcon(fresh, "FeeCoin", gameart::kIconGold, 46)
        .SetAnchor(Anchor::Bottom)
        .SetPivot({0, 0})
        .SetPosition(26, 24);
    Node& close = ui::Label(fresh, "FeeClose", palette::ColorTag(palette::kFee) + ")</color>", 38,
                            TextAlign::Left, palette::kBone, true);
    close.SetAnchor(Anchor::Bottom).SetPivot({0, 0}).SetPosition(76, 20).SetSize(40, 54);
    // The bracket takes its colour from a tag in the string, which would be printed as text
    // without this.
    TextOf(close).richText = true;

    Node& play =
        ui::Label(start, "PlayTxt", "CONTINUE", 56, TextAlign::Center, palette::kBone, true);
    play.Stretch(20, 10, 20, 10);
    TextOf(play).shadow = true;
    play.SetActive(false);
}

void BuildInfoPanel(Node& canvas) {
    Node& panel = ui::Panel(canvas, "FloorInfoPanel", palette::kCoal, 52, true);
    // Starts at the Hidden position of the portrait controller. The panel stays active and is
    // merely off the screen; the animator's flag brings it in.
    panel.SetAnchor(Anchor::Bottom).SetPosition(0, kInfoHiddenY).SetSize(1080, kInfoHeight);
    auto& pi = *panel.GetComponent<Image>();
    pi.color = palette::kCard;
    pi.gradientBottom = palette::kInk;
    pi.shadow = 40;
    panel.AddComponent<Animator>(InfoPanelController());

    Node& grab = ui::Panel(panel, "Grabber", palette::kDim.WithAlpha(0.4f), 6);
    grab.SetAnchor(Anchor::Top).SetPosition(0, -20).SetSize(150, 12);
    grab.GetComponent<Image>()->shadow = 0;

    Node& closeBtn = ui::MakeButton(panel, "FloorInfoCloseBtn", "", ui::ButtonStyle::Ghost);
    closeBtn.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-36, -40).SetSize(112, 112);
    closeBtn.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    BuildIcon(closeBtn, "CloseIcon", gameart::kIconClose, 64).SetAnchor(Anchor::Center);

    Node& emblemHalo = panel.AddChild("FloorEmblemHalo");
    emblemHalo.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(44, -44).SetSize(232, 232);
    AddDisc(emblemHalo, palette::kEmber.WithAlpha(0.12f), 34);
    Node& emblem = ui::Picture(panel, "FloorEmblemImg", Picture{});
    emblem.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(50, -50).SetSize(220, 220);

    Node& name = ui::Label(panel, "FloorNameTxt", "", 74, TextAlign::Left, palette::kGold, true);
    name.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(306, -70).SetSize(600, 96);
    TextOf(name).shadow = true;
    TextOf(name).bestFit = true;
    Node& circle = ui::Label(panel, "FloorCircleTxt", "", 34, TextAlign::Left, palette::kDim);
    circle.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(308, -172).SetSize(640, 52);
    Node& fee = ui::Label(panel, "FloorFeeInfoTxt", "", 34, TextAlign::Left, palette::kFee);
    fee.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(308, -222).SetSize(640, 52);

    Node& rule = panel.AddChild("Divider");
    rule.SetAnchor(Anchor::Top).SetPosition(0, -310).SetSize(960, 3);
    rule.AddComponent<Image>(palette::kGold.WithAlpha(0.35f)).raycastTarget = false;

    Node& lore = ui::Label(panel, "FloorLoreSummary", "", 37, TextAlign::TopLeft, palette::kBone);
    lore.SetAnchor(Anchor::Top).SetPosition(0, -336).SetSize(952, 500);
    // The lore may run from -336 to -836, just above the LEVELS caption at -862. Longer texts
    // shrink from 37 down to 26 to stay within that.
    TextOf(lore).lineSpacing = 1.1f;
    TextOf(lore).bestFit = true;
    TextOf(lore).minFontSize = 26;

    BuildLevelMarks(panel);

    Node& warn = ui::Label(panel, "InventoryControlTxt",
                           "Your bags are full (20 rings, necklaces or bracelets): "
                           "new finds will be lost until you make room.",
                           31, TextAlign::Center, palette::kEmber, true);
    warn.SetAnchor(Anchor::Bottom).SetPosition(0, 318).SetSize(960, 84);
    warn.GetComponent<Text>()->bestFit = true;
    warn.SetActive(false);

    BuildStartButton(panel);
    Node& shortTxt =
        ui::Label(panel, "FeeShortTxt", "", 32, TextAlign::Center, palette::kLoss, true);
    // Takes nearly the same strip above the start button as InventoryControlTxt, 300 to 384
    // against 318 to 402, so the two warnings should not show together.
    shortTxt.SetAnchor(Anchor::Bottom).SetPosition(0, 300).SetSize(960, 84);
    TextOf(shortTxt).bestFit = true;
    TextOf(shortTxt).minFontSize = 26;
    shortTxt.SetActive(false);
    Node& earn = ui::MakeButton(panel, "EarnGoldBtn", "DUNGEONS", ui::ButtonStyle::Secondary);
    // Spans 165 to 495, while the start button at its first size spans -310 to 310. When this
    // button or its mirror image RetireBtn is shown, the start button has to be moved or narrowed
    // to make room.
    earn.SetAnchor(Anchor::Bottom).SetPosition(330, 132).SetSize(330, 140);
    earn.GetComponent<Button>()->BindKey(Key::D);
    earn.SetActive(false);
    Node& retire = ui::MakeButton(panel, "RetireBtn", "RETIRE", ui::ButtonStyle::Secondary);
    retire.SetAnchor(Anchor::Bottom).SetPosition(-330, 132).SetSize(330, 140);
    retire.SetActive(false);
}

// ---- modal panels

// The map's keys wait while one shows.
Node& Modal(Node& canvas, const char* name, const char* dimmer) {
    return ModalPanel(canvas, name, palette::kVeil.WithAlpha(0.78f), dimmer);
}

// Builds the card that settles a finished run. Amounts and items are left open: the named texts
// and the item strip are there to be filled before the panel is shown.
void BuildResultPanel(Node& canvas) {
    Node& m = Modal(canvas, "FloorResultPanel", "ResultDimmer");
    auto ctl = std::make_shared<AnimatorController>();
    AnimState& pop = ctl->AddState("Pop", 0.34f);
    pop.ScaleTo("ResultCard", {0.86f, 0.86f}, {1, 1}, Ease::OutBack);
    // The fade applies to the whole modal panel, dimmer included, while the scaling above touches
    // the card alone.
    pop.Fade("", 0, 1, Ease::OutQuad);
    ctl->AddState("Idle", 1, true);
    // Idle has no tracks and no way back, so the card pops once and then rests without any flag
    // being set.
    ctl->AddTransition("Pop", "Idle").AfterExitTime(1);
    m.AddComponent<Animator>(ctl);

    Node& card = ui::Panel(m, "ResultCard", palette::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetPosition(0, 20).SetSize(960, 1220);
    card.GetComponent<Image>()->color = palette::kCard;
    card.GetComponent<Image>()->shadow = 50;

    // The names passed in become the nodes that receive the gold and soul amounts, so they must
    // match what the screen looks up.
    BuildPayoutTop(card, {.goldText = "GoldFloorTxt",
                          .soulText = "SoulFloorTxt",
                          .rowsY = -500,
                          .amountLeft = 136,
                          .titleMinFont = 18});

    ui::Label(card, "ResultItemsLbl", "ITEMS", 30, TextAlign::Center, palette::kDim, true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -728)
        .SetSize(880, 46);
    Node& none = ui::Label(card, "ResultNoItemsTxt", "No items this time", 36, TextAlign::Center,
                           palette::kDim);
    // Sits at the middle of the item strip's height, so it has to be hidden once the strip holds
    // tiles.
    none.SetAnchor(Anchor::Top).SetPosition(0, -846).SetSize(880, 60);
    Node& strip = card.AddChild("DroppedItemsPanel");
    // As high as one tile from BuildItemTile. Four tiles of 180 with three gaps of 24 take 792 of
    // the card's 960; a fifth would make 996 and no longer fit at full size.
    strip.SetAnchor(Anchor::Top).SetPosition(0, -784).SetSize(0, 180);
    auto& lg = strip.AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
    lg.spacing = 24;

    Node& ok = ui::MakeButton(card, "ResultOkBtn", "OK", ui::ButtonStyle::Primary);
    ok.SetAnchor(Anchor::Bottom).SetPosition(0, 56).SetSize(560, 140);
    // Return and Escape also belong to buttons of the floor panel, so this button relies on the
    // modal panel getting the keys first.
    ok.GetComponent<Button>()->BindKey(Key::Return).BindKey(Key::Escape).BindKey(Key::Back);
}

void BuildRetireConfirm(Node& canvas) {
    // The wording states what retiring keeps and costs, so it must change together with those
    // rules.
    BuildRetireCard(
        Modal(canvas, "RetireConfirmPanel", "RetireDimmer"),
        "You keep the gold, soul and items won so far, but the floor starts again from level 1 "
        "and its fee must be paid again.",
        180);
}

// ---- a desktop window: landscape

// The title and the hint on the left half, the map on the right half at
// a little under two thirds of its size; the floor panel rises over the left
// half, shorter and at seven tenths of its size, under the bar; the result
// card at four fifths. Portrait rectangles come back
// by themselves (Scene::Rearrange); the panel's slide is drawn for each.
void ArrangeStoryMenu(Scene& s, Orientation o) {
    // Runs for both orientations. The slide is replaced even for portrait, because its end points
    // are fixed inside the controller and do not come back with the rectangles.
    const bool landscape = o == Orientation::Landscape;
    if (auto* anim = s.Find<Animator>("FloorInfoPanel"))
        anim->SetController(InfoPanelController(landscape));
    if (!landscape) return;
    // The result is used without a check, so each name from here on must be one that the builders
    // above have created.
    s.Rearrange("StoryTitleTxt")->SetPosition(-480, -360).SetSize(900, 100);
    s.Rearrange("StorySubtitleTxt")->SetPosition(-480, -454).SetSize(900, 56);
    s.Rearrange("StoryHintTxt")->SetPosition(-480, 60).SetSize(900, 50);
    s.Rearrange("MapNoticePanel")->SetPosition(-480, -200).SetSize(900, 140);
    // Stretched in portrait, the map gets a fixed size here. At 0.62 it is about 670 by 918, so
    // around (480, -75) it spans 145 to 815 across and about 384 to -534 in height, inside the
    // right half of a 1920 by 1080 canvas.
    s.Rearrange("FloorMap")
        ->SetAnchor(Anchor::Center)
        .SetPosition(480, -75)
        .SetSize(1080, 1480)
        .SetScale(0.62f);
    // Shorter: the lore (which fits its text) and the levels move up, a
    // warning stands under the lore; the buttons stay where the screen puts them.
    s.Rearrange("FloorInfoPanel")->SetSize(1080, 1300).SetScale(0.715f);
    // The lore now ends at 336 + 380 = 716 below the top of the panel, which is where the warnings
    // begin.
    s.Rearrange("FloorLoreSummary")->SetSize(952, 380);
    for (const char* name : {"InventoryControlTxt", "FeeShortTxt"})
        s.Rearrange(name)->SetPosition(0, 500);
    // The warnings, 500 above the foot of a panel 1300 high, reach from 716 to 800 below its top,
    // so the caption at 806 just clears them.
    s.Rearrange("LevelsCaptionTxt")->SetPosition(64, -806);
    // The row ends 846 + 170 = 1016 below the top, or 284 above the foot. That is exactly the
    // upper edge of the start button, 120 + 164, so the row cannot go lower.
    s.Rearrange("LevelMarks")->SetPosition(0, -846);
    // Scaled with its dimmer, which still covers the whole screen.
    s.Rearrange("FloorResultPanel")
        ->SetAnchor(Anchor::Center)
        .SetPosition(0, 0)
        .SetSize(1920 / 0.8f, 1080 / 0.8f)
        .SetScale(0.8f);
}

}  // namespace

// Makes the framed square for one item and returns it without a position, which is left to the
// caller or to a layout group. The picture inside, "ItemImg", is empty until the caller fills it,
// and it ignores raycasts so that the tile itself is hit.
Node& BuildItemTile(Node& parent, const char* name) {
    Node& tile = ui::Panel(parent, name, palette::kAsh, 26);
    tile.SetSize(180, 180);
    auto& frame = *tile.GetComponent<Image>();
    frame.outlineWidth = 3;
    frame.outlineColor = palette::kGold.WithAlpha(0.7f);
    frame.shadow = 10;
    Node& pic = ui::Picture(tile, "ItemImg", Picture{});
    pic.Stretch(12, 12, 12, 12);
    pic.GetComponent<Image>()->raycastTarget = false;
    return tile;
}

void BuildStoryMenuLayout(Node& canvas) {
    ui::Backdrop(canvas, "Backdrop");
    BuildMap(canvas);
    BuildControlBar(canvas, {.start = ControlBarStart::Empty});  // its back button comes below
    BuildInfoPanel(canvas);
    // Over the bar and after the floor panel, so Escape reaches it before the
    // panel's close button; the modal panels below still take it first.
    BuildBackButton(canvas, "StoryBackBtn");
    // The two modal panels come last so that they lie over the map, the bar and the back button.
    BuildResultPanel(canvas);
    BuildRetireConfirm(canvas);
    // A canvas outside a scene simply keeps the portrait layout. The handler finds its nodes by
    // name, so it is registered once they all exist.
    if (Scene* scene = canvas.GetScene()) scene->OnArrange(ArrangeStoryMenu);
}

}  // namespace hellhand
