/*
 * Builds the overlay's node tree and the animations that move it. The node names are the link to
 * DialogMain, which looks them up to fill in texts and to choose between the speech nodes and the
 * narrator panel; the animation tracks use them too. The narrator's controller runs from Hidden
 * through Gel to Drift, driven by Show and Interrupt from DialogMain and by GelEnded from its
 * hook. Nodes are added from back to front, so the order of the calls matters.
 */
#include "screens/dialog/DialogMainLayout.h"

#include "platform/art/Resources.h"
#include "platform/scene/Input.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/Palette.h"
#include "screens/dialog/DialogMain.h"

namespace hellhand {

namespace {

using namespace platform;

// The narration fades in again for every line, so the panel forgets that
// the last one had finished when it is put away.
class ForgetGelEnded : public StateBehaviour {
  public:
    // GelEnded opens the way from Gel to Drift. Left set from the last line, it would let the next
    // one leave Gel at once, cutting short its fade.
    void OnStateEnter(Animator& a, const AnimatorStateInfo&) override {
        a.SetBool("GelEnded", false);
    }
};

// The empty track name means the animated node itself. The end point has to match the position the
// layout gives the node, or it would come to rest elsewhere: (-60, 430) for the portrait, (0, 70)
// for the text box. Idle has no tracks and just holds until DialogMain plays Enter again.
std::shared_ptr<AnimatorController> EnterController(Vec2 from, Vec2 to, float length) {
    auto ctl = std::make_shared<AnimatorController>();
    AnimState& enter = ctl->AddState("Enter", length);
    enter.Fade("", 0, 1, Ease::OutQuad);
    enter.Move("", from, to, Ease::OutCubic);
    ctl->AddState("Idle", 1, true);
    ctl->AddTransition("Enter", "Idle").AfterExitTime(1);
    return ctl;
}

// The first and last keys share alpha 0.35, so the loop restarts without a jump; the peak comes
// halfway, at 0.8 s.
std::shared_ptr<AnimatorController> HintController() {
    auto ctl = std::make_shared<AnimatorController>();
    AnimState& s = ctl->AddState("Pulse", 1.6f, true);
    s.AddTrack("", TrackProperty::Alpha)
        .Key(0, 0.35f)
        .Key(0.8f, 1, 0, 0, 0, Ease::InOutQuad)
        .Key(1.6f, 0.35f, 0, 0, 0, Ease::InOutQuad);
    return ctl;
}

void BuildSpeech(Node& root) {
    // The portrait stands behind the top of the text box.
    Node& owner = root.AddChild("DialogOwnerPanel");
    owner.SetAnchor(Anchor::Bottom).SetPosition(-60, 430).SetSize(810, 1080);
    auto& oi = owner.AddComponent<Image>();
    oi.shape = Shape::None;
    oi.preserveAspect = true;
    // Presses on the portrait pass to the screen-wide button behind it.
    oi.raycastTarget = false;
    owner.AddComponent<Animator>(EnterController({-110, 430}, {-60, 430}, 0.28f));

    Node& box = ui::Panel(root, "TextBox", palette::kCoal.WithAlpha(0.95f), 40, true);
    box.SetAnchor(Anchor::Bottom).SetPosition(0, 70).SetSize(1000, 440);
    box.GetComponent<Image>()->gradientBottom = palette::kInk.WithAlpha(0.97f);
    box.GetComponent<Image>()->shadow = 40;
    box.AddComponent<Animator>(EnterController({0, 40}, {0, 70}, 0.2f));

    Node& plate = ui::Panel(box, "OwnerPlate", palette::kBlood, 30);
    // With its pivot at half height, the plate straddles the box's top edge: 84 high, it reaches
    // 42 above and 42 below.
    plate.SetAnchor(Anchor::TopLeft).SetPivot({0, 0.5f}).SetPosition(44, 0).SetSize(380, 84);
    plate.GetComponent<Image>()->gradientBottom = palette::kPrimaryDeep;
    plate.GetComponent<Image>()->outlineWidth = 3;
    plate.GetComponent<Image>()->outlineColor = palette::kGoldEdge.WithAlpha(0.9f);
    Node& name = ui::Label(plate, "OwnerTxt", "", 46, TextAlign::Center, palette::kGold, true);
    name.Stretch(20, 4, 20, 4);
    name.GetComponent<Text>()->bestFit = true;
    name.GetComponent<Text>()->wrap = false;
    name.GetComponent<Text>()->shadow = true;

    Node& text = ui::Label(box, "DialogTxt", "", 46, TextAlign::TopLeft, palette::kBone);
    // The insets 86 and 72 clear both the name plate, which reaches 42 into the box, and the hint,
    // whose top is at 26 + 44 = 70. A long line shrinks from size 46, to 30 at the least.
    text.Stretch(56, 86, 56, 72);
    text.GetComponent<Text>()->lineSpacing = 1.12f;
    text.GetComponent<Text>()->bestFit = true;
    text.GetComponent<Text>()->minFontSize = 30;

    Node& hint = ui::Label(box, "DialogHint", "TAP TO CONTINUE  \xE2\x96\xBC", 28, TextAlign::Right,
                           palette::kGold, true);
    hint.SetAnchor(Anchor::BottomRight).SetPivot({1, 0}).SetPosition(-44, 26).SetSize(520, 44);
    hint.AddComponent<Animator>(HintController());
}

void BuildNarration(Node& root) {
    Node& panel = root.AddChild("NarratorPanel");
    panel.SetAnchor(Anchor::Center).SetPosition(0, 60).SetSize(1040, 980);
    auto& pi = panel.AddComponent<Image>(palette::kVeil.WithAlpha(0.30f));
    pi.shape = Shape::Rounded;
    pi.cornerRadius = 60;
    pi.shadow = 160;
    pi.raycastTarget = false;

    Node& top = panel.AddChild("NarratorRuleTop");
    top.SetAnchor(Anchor::Top).SetPosition(0, -110).SetSize(420, 3);
    top.AddComponent<Image>(palette::kGold.WithAlpha(0.55f)).raycastTarget = false;
    Node& bottom = panel.AddChild("NarratorRuleBottom");
    bottom.SetAnchor(Anchor::Bottom).SetPosition(0, 110).SetSize(420, 3);
    bottom.AddComponent<Image>(palette::kGold.WithAlpha(0.55f)).raycastTarget = false;

    Node& text = ui::Label(panel, "NarratorTxt", "", 50, TextAlign::Center, palette::kBone);
    text.SetAnchor(Anchor::Center).SetPosition(0, 0).SetSize(900, 700);
    auto& t = *text.GetComponent<Text>();
    t.shadow = true;
    t.lineSpacing = 1.18f;
    t.bestFit = true;
    t.minFontSize = 32;
    // Text, hint and hint plate start with alpha 0, so nothing flashes before the animator has set
    // its first values.
    t.color = palette::kBone.WithAlpha(0);

    // A dark plate under the hint, shown with it: the backdrop's lava river runs just there.
    Node& plate = ui::Panel(panel, "NarratorHintPlate", palette::kInk.WithAlpha(0.9f), 28);
    plate.SetAnchor(Anchor::Bottom).SetPosition(0, 30).SetSize(420, 64);
    plate.GetComponent<Image>()->raycastTarget = false;
    plate.GetComponent<Image>()->shadow = 24;
    plate.alpha = 0;
    Node& hint = ui::Label(panel, "NarratorHint", "TAP TO CONTINUE", 28, TextAlign::Center,
                           palette::kGold, true);
    hint.SetAnchor(Anchor::Bottom).SetPosition(0, 40).SetSize(600, 44);
    hint.alpha = 0;

    panel.AddComponent<Animator>(NarratorController());
    // Off until ShowDialog meets a line that is not in TextBox style.
    panel.SetActive(false);
}

}  // namespace

// Built on the first call; later calls return the same controller. The hook has no fields of its
// own, so one instance can serve all three states: it reads and writes the animator it is handed.
std::shared_ptr<const AnimatorController> NarratorController() {
    static const std::shared_ptr<const AnimatorController> ctl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddBool("Show");
        c->AddBool("GelEnded");
        c->AddTrigger("Interrupt");
        auto hook = std::make_shared<NarratorAnimHook>();

        AnimState& hidden = c->AddState("Hidden", 0.5f, true);
        // Both ends are transparent, so the state holds the text unseen while it waits for Show.
        hidden.Tint("NarratorTxt", palette::kBone.WithAlpha(0), palette::kBone.WithAlpha(0));
        hidden.Fade("NarratorHint", 0, 0);
        hidden.Fade("NarratorHintPlate", 0, 0);
        hidden.AddBehaviour(std::make_shared<ForgetGelEnded>()).AddBehaviour(hook);

        // "Gel": the line comes in, drifting up into place.
        AnimState& gel = c->AddState("Gel", 0.6f);
        gel.Tint("NarratorTxt", palette::kBone.WithAlpha(0), palette::kBone, Ease::OutQuad);
        // The move ends at (0, 0), the text's place in the layout and also Drift's first key, so
        // the change of state shows no jump.
        gel.Move("NarratorTxt", {0, -46}, {0, 0}, Ease::OutCubic);
        gel.Fade("NarratorHint", 0, 0);
        gel.Fade("NarratorHintPlate", 0, 0);
        gel.AddBehaviour(hook);

        AnimState& shown = c->AddState("Drift", 3.2f, true);
        shown.AddTrack("NarratorTxt", TrackProperty::Position)
            .Key(0, 0, 0)
            .Key(1.6f, 0, 8, 0, 0, Ease::InOutQuad)
            .Key(3.2f, 0, 0, 0, 0, Ease::InOutQuad);
        // The hint first appears here, about 1.2 s after the line began to come in. A tap counts
        // before that too, since ChangeToNextDialog does not look at the animation's state.
        shown.AddTrack("NarratorHint", TrackProperty::Alpha)
            .Key(0, 0.3f)
            .Key(1.6f, 1, 0, 0, 0, Ease::InOutQuad)
            .Key(3.2f, 0.3f, 0, 0, 0, Ease::InOutQuad);
        shown.Fade("NarratorHintPlate", 1, 1);
        shown.AddBehaviour(hook);

        c->AddTransition("Hidden", "Gel").When("Show", true);
        c->AddTransition("Gel", "Drift").When("GelEnded", true);
        // ToSelf lets the trigger enter Hidden again even from Hidden, which runs ForgetGelEnded
        // each time.
        c->AddAnyStateTransition("Hidden").OnTrigger("Interrupt").ToSelf();
        return c;
    }();
    return ctl;
}

void BuildDialogScreenLayout(Node& root) {
    root.Stretch();
    // The whole overlay is one tap target, and it keeps presses off the duel below.
    auto& catcher = root.AddComponent<Image>(palette::kClear);
    catcher.shape = Shape::Rect;
    auto& next = root.AddComponent<Button>();
    next.BindKey(Key::Space).BindKey(Key::Return).BindKey(Key::Right);
    next.navigable = false;  // the whole screen: its keys advance it, the focus ring is for Skip
    root.AddComponent<platform::ModalLayer>();  // keys never reach the duel under the story

    Node& bg = root.AddChild("DialogBg");
    bg.Stretch();
    auto& bi = bg.AddComponent<Image>();
    // A first picture only: ShowDialog sets the background anew from what each line names.
    bi.SetPicture(Resources::LoadPicture(DialogData::kBackground, 0));
    bi.raycastTarget = false;

    Node& shade = root.AddChild("DialogShade");
    shade.Stretch();
    auto& si = shade.AddComponent<Image>(palette::kClear);
    si.gradientBottom = palette::kBlack.WithAlpha(0.7f);
    si.raycastTarget = false;
    // The lower half darker still: the backdrop's lava river must not burn
    // behind the narration's hint.
    Node& low = root.AddChild("DialogLowShade");
    low.SetAnchor(Anchor::StretchBottom).SetPosition(0, 0).SetSize(0, 1060);
    auto& li = low.AddComponent<Image>(palette::kClear);
    // Together with the 0.7 shade above, the bottom edge lets through 0.3 x 0.2 = 0.06 of the
    // backdrop's light.
    li.gradientBottom = palette::kBlack.WithAlpha(0.8f);
    li.raycastTarget = false;

    // A plate under the heading keeps it clean over a duel that shows through.
    Node& plate = ui::Panel(root, "DialogStagePlate", palette::kWell.WithAlpha(0.92f), 30);
    plate.SetAnchor(Anchor::Top).SetPosition(0, -62).SetSize(560, 66);
    plate.GetComponent<Image>()->outlineWidth = 2;
    plate.GetComponent<Image>()->outlineColor = palette::kGold.WithAlpha(0.4f);
    plate.GetComponent<Image>()->raycastTarget = false;
    Node& stage =
        ui::Label(root, "DialogStageTxt", "", 32, TextAlign::Center, palette::kGold, true);
    stage.SetAnchor(Anchor::Top).SetPosition(0, -70).SetSize(540, 50);
    // The heading grows with the floor's name, so its font size gives way to keep it inside 540,
    // within the 560 of the plate.
    stage.GetComponent<Text>()->bestFit = true;
    stage.GetComponent<Text>()->shadow = true;

    BuildSpeech(root);
    BuildNarration(root);

    // Offered for a sequence seen before: straight to its end (Escape too).
    Node& skip = ui::MakeButton(root, "DialogSkipBtn", "SKIP  \xE2\x96\xB8\xE2\x96\xB8",
                                ui::ButtonStyle::Ghost);
    skip.SetAnchor(Anchor::TopRight).SetPosition(-36, -50).SetSize(230, 90);
    if (Node* t = skip.FindChild("Text"))
        if (auto* tx = t->GetComponent<Text>()) tx->fontSize = 32;
    skip.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    // Hidden until DialogMain::Start finds that the sequence was seen before. Added last, the
    // button lies above the screen-wide tap target and takes its own presses.
    skip.SetActive(false);
}

}  // namespace hellhand
