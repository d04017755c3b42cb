// The widget demo: one finished-looking screen that uses every widget, an
// animator with a trigger, a state callback and a flag, press-and-hold, a
// disabled button that still answers presses, keyboard shortcuts and a task.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/demo/DemoScenes.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/text/RichText.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Ui.h"

namespace hellhand::platform::demo {

namespace {

// Ten strikes of kStrike empty the bar. The text "40/40" is spelled out in Revive and in the first
// EnemyHpTxt label, so a new value has to be entered there too.
constexpr int kEnemyHp = 40;
constexpr int kStrike = 4;

// Raises "HitEnded" when the hit animation is left, like the duel's signals.
class HitEndBehaviour : public StateBehaviour {
  public:
    void OnStateExit(Animator& a, const AnimatorStateInfo&) override {
        // A flag and not a direct call: the callback knows nothing of the controller, which polls
        // the flag in Update and clears it.
        a.SetBool("HitEnded", true);
    }
};

// Builds the controller on the first call and hands the same const object to later ones, so
// reloading the scene does not build it again. The state's progress belongs to the Animator on the
// node, not to this shared description.
std::shared_ptr<const AnimatorController> EnemyAnimation() {
    static std::shared_ptr<const AnimatorController> ctl = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddTrigger("Hit");
        c->AddBool("HitEnded");
        // Idle holds still, so an untouched screen draws nothing and sleeps.
        c->AddState("Idle", 1.0f, true);
        // The last keys of both tracks sit at this same 0.36, so a change of length has to move
        // them as well.
        auto& hit = c->AddState("Hit", 0.36f);
        // The shake starts and ends at zero, so the portrait comes to rest where it began.
        hit.AddTrack("", TrackProperty::Position)
            .Key(0, Vec2{0, 0})
            .Key(0.06f, Vec2{-26, 0})
            .Key(0.14f, Vec2{22, 0})
            .Key(0.22f, Vec2{-12, 0})
            .Key(0.36f, Vec2{0, 0}, Ease::OutQuad);
        // Tints multiply the picture's own colours, so the closing white key leaves it as drawn.
        // The track names the child that BuildWidgetDemo looks up under the enemy node.
        hit.AddTrack("MonsterImg", TrackProperty::Tint)
            .Key(0, Color(1, 0.45f, 0.4f, 1))
            .Key(0.36f, Color::White(), Ease::OutQuad);
        hit.AddBehaviour(std::make_shared<HitEndBehaviour>());
        // The transition holds for Hit itself too, so a quick second strike restarts the shake
        // instead of waiting for Idle.
        c->AddAnyStateTransition("Hit").OnTrigger("Hit").ToSelf();
        c->AddTransition("Hit", "Idle").AfterExitTime(1);
        return c;
    }();
    return ctl;
}

// Runs the screen that BuildWidgetDemo lays out. The two are tied only by node names: Start looks
// the nodes up once and keeps handles, and the callbacks and Update work through those. Strikes
// change hp_ at once, but the bar and its text follow only when the hit animation has ended.
class WidgetDemoMain : public Behaviour {
  public:
    void Start() override {
        Scene* s = Engine::Get().ActiveScene();
        // The result of Find is used without a check, so each name looked up here must exist in
        // the built scene; renaming a node there means renaming it here.
        auto find = [s](const char* n) { return s->Find(n)->Handle(); };
        countTxt_ = find("CountTxt");
        hpTxt_ = find("EnemyHpTxt");
        hpFill_ = find("EnemyHpBar/Fill");
        enemy_ = find("EnemyPortrait");
        chargeTxt_ = find("ChargeTxt");
        chargeFill_ = find("ChargeFill");
        greeting_ = find("GreetingTxt");
        // The texts that show markup of the demo's own.
        for (const char* n : {"GreetingTxt", "ShieldTxt", "EnemyKindTxt"})
            s->Find(n)->GetComponent<Text>()->richText = true;
        logContent_ = find("LogScroll/Viewport/Content");
        shieldTxt_ = find("ShieldTxt");
        music_ = find("MainMusic");
        if (!s->Find("LogScroll/Viewport/Content")) logContent_ = find("Content");

        auto* strike = s->Find("CountBtn")->GetComponent<Button>();
        // Space runs the same click callback as the button, so both ways of striking share one
        // path through Strike.
        strike->OnClick([this] { Strike(); }).BindKey(Key::Space);

        // A click alone cannot measure a hold. Down starts from an empty charge, each held frame
        // adds to it through Charge, and up settles the result in Release.
        auto& hold = s->Find("ChargeBtn")->AddComponent<PointerHandler>();
        hold.OnDown([this] {
            charge_ = 0;
            holding_ = true;
        });
        hold.OnHold([this](float dt) { Charge(dt); });
        hold.OnUp([this] { Release(); });

        // A disabled button: its click never runs, its press handlers still do.
        Node* shield = s->Find("ShieldBtn");
        shield->GetComponent<Button>()->interactable = false;
        shield->GetComponent<Button>()->OnClick(
            [this] { ui::SetText(shieldTxt_.Get(), "The shield rises!"); });
        shield->AddComponent<PointerHandler>().OnDown([this] {
            ui::SetText(shieldTxt_.Get(),
                        "<color=#9C8C86>Locked until you reach the second floor</color>");
        });

        // The toggle says "music on" while the player stores "muted", hence the negation. Muting
        // leaves the volume alone, so the fade-in in Update carries on behind it.
        s->Find("MusicToggle")->GetComponent<Toggle>()->OnValueChanged([this](bool on) {
            if (Node* m = Engine::Get().ActiveScene()->Find("MainMusic"))
                if (auto* p = m->GetComponent<AudioPlayer>()) p->SetMute(!on);
            AddLog(on ? "Music <color=#D9B35F>on</color>" : "Music <color=#9C8C86>off</color>");
        });
        s->Find("SpeedDropdown")->GetComponent<Dropdown>()->OnValueChanged([this](int v) {
            // The entries follow the order of the options given to MakeDropdown: "Fast" is index 1
            // and gives 1.5. An index outside 0 to 2 falls back to normal speed, so a fourth
            // option needs an entry here and a wider bound below.
            static const float speeds[] = {1.0f, 1.5f, 2.0f};
            Engine::Get().timeScale = speeds[v >= 0 && v < 3 ? v : 0];
            AddLog("Game speed: " + Engine::Get()
                                        .ActiveScene()
                                        ->Find("SpeedDropdown")
                                        ->GetComponent<Dropdown>()
                                        ->SelectedText());
        });
        auto* name = s->Find("NameInput")->GetComponent<InputField>();
        name->characterLimit = 16;
        name->OnEndEdit([this](const std::string& text) {
            // An empty name falls back to the one the greeting shows at the start.
            std::string shown = text.empty() ? "wanderer" : text;
            // GreetingTxt has rich text switched on, so the typed name is escaped: a player who
            // enters a colour tag sees the tag itself and cannot restyle the line.
            ui::SetText(greeting_.Get(),
                        "Welcome, <color=#D9B35F>" + EscapeRichText(shown) + "</color>.");
        });
        s->Find("ClearLogBtn")->GetComponent<Button>()->OnClick([this] {
            // Goes from the last child to the first, so the indices still to be visited stay valid
            // even if a child leaves the list as soon as it is destroyed.
            if (Node* c = logContent_.Get())
                for (int i = c->ChildCount() - 1; i >= 0; --i) Destroy(c->Child(i));
            if (Node* sv = Engine::Get().ActiveScene()->Find("LogScroll"))
                sv->GetComponent<ScrollView>()->ScrollToTop();
        });
        s->Find("QuitBtn")
            ->GetComponent<Button>()
            ->OnClick([] { Engine::Get().Quit(); })
            .BindKey(Key::Escape);
        AddLog("A <color=#E8742A>Flame Imp</color> blocks the way.");
    }

    void Update(float dt) override {
        // Raises the volume from 0 to 0.6 by dt / 6 a frame, which takes 3.6 seconds of dt. The
        // min stops it exactly at 0.6, after which the test fails and the volume is left alone.
        if (Node* m = music_.Get())
            if (auto* p = m->GetComponent<AudioPlayer>(); p && p->Volume() < 0.6f)
                p->SetVolume(std::min(0.6f, p->Volume() + dt / 6));
        // The animation's end signal, raised by the state callback, read here.
        Node* e = enemy_.Get();
        auto* anim = e ? e->GetComponent<Animator>() : nullptr;
        if (anim && anim->GetBool("HitEnded")) {
            // Cleared before anything else, so one raised flag is handled in one update and not
            // again on the next frame.
            anim->SetBool("HitEnded", false);
            // Shows hp_ as it is now, not as it was when this animation began: after two quick
            // strikes from full health the text may go straight from 40 to 32.
            ui::SetText(hpTxt_.Get(),
                        "Flame Imp - " + std::to_string(hp_) + "/" + std::to_string(kEnemyHp));
            // The cast comes before the division. With 36 of 40 left this gives 0.9, where whole
            // numbers would give 0.
            if (Node* f = hpFill_.Get())
                f->GetComponent<Image>()->SetFillAmount(static_cast<float>(hp_) / kEnemyHp);
            if (hp_ == 0) {
                AddLog(
                    "<color=#D9B35F>The Flame Imp falls.</color> Another rises from the embers.");
                After(
                    0.8f, [this] { Revive(); }, &GetNode());
            }
        }
    }

  private:
    void Strike() {
        // At zero the foe is down until Revive refills hp_. Strikes in that gap are dropped whole:
        // no count, no animation, no log row.
        if (hp_ == 0) return;
        ++strikes_;
        // The floor at zero matters beyond the display: the tests for a fallen foe compare with
        // exactly 0, which a strike value that does not divide kEnemyHp would otherwise jump past.
        hp_ = std::max(0, hp_ - kStrike);
        ui::SetText(countTxt_.Get(), "Strikes: " + std::to_string(strikes_));
        // Only starts the animation. The health text and bar are left to Update, which waits for
        // the end of the hit.
        if (Node* e = enemy_.Get()) e->GetComponent<Animator>()->SetTrigger("Hit");
        AddLog("Round " + std::to_string(strikes_) + ": you strike for <color=#E8742A>" +
               std::to_string(kStrike) + "</color>");
    }

    // Sets the text and bar directly, as no hit animation will end to refresh them. strikes_ is
    // kept, so the rounds count on across foes.
    void Revive() {
        hp_ = kEnemyHp;
        ui::SetText(hpTxt_.Get(), "Flame Imp - 40/40");
        if (Node* f = hpFill_.Get()) f->GetComponent<Image>()->SetFillAmount(1);
    }

    void Charge(float dt) {
        if (!holding_) return;
        // Capped at exactly 1, which is what the tests for a full charge here and in Release rely
        // on.
        charge_ = std::min(1.f, charge_ + dt * 2);  // full after half a second
        if (Node* f = chargeFill_.Get()) f->GetComponent<Image>()->SetFillAmount(charge_);
        // Truncates, so a charge of 0.456 reads 45%.
        int pct = static_cast<int>(charge_ * 100);
        ui::SetText(chargeTxt_.Get(),
                    charge_ >= 1 ? "Fully charged!" : "Charging " + std::to_string(pct) + "%");
    }

    // Ends the hold and reports it: only a full charge counts as a strike in the log, and it takes
    // no health from the foe.
    void Release() {
        holding_ = false;
        if (charge_ >= 1) {
            AddLog("The rune <color=#D9B35F>blazes</color>: a charged strike!");
            ui::SetText(chargeTxt_.Get(), "Rune released");
        } else {
            ui::SetText(chargeTxt_.Get(),
                        "Released at " + std::to_string(static_cast<int>(charge_ * 100)) + "%");
        }
        // Emptied only now, because the messages above still read the charge reached.
        charge_ = 0;
        if (Node* f = chargeFill_.Get()) f->GetComponent<Image>()->SetFillAmount(0);
    }

    // Adds a row at the top of the log, or does nothing if the log's content node is gone. The
    // line is read as markup, so text typed by a player must go through EscapeRichText before it
    // comes here.
    void AddLog(const std::string& line) {
        Node* c = logContent_.Get();
        if (!c) return;
        Node& row =
            ui::Label(*c, "LogRow", line, ui::size::kSmall, TextAlign::Left, ui::color::kBone);
        row.SetSize(0, 52);
        row.GetComponent<Text>()->fitHeight = true;  // long lines wrap and the row grows
        row.GetComponent<Text>()->richText = true;
        row.SetSiblingIndex(0);  // newest first
    }

    NodeHandle music_;
    // Handles instead of pointers: a node may be destroyed while this object lives, so the later
    // uses test Get() for null first.
    NodeHandle countTxt_, hpTxt_, hpFill_, enemy_, chargeTxt_, chargeFill_, greeting_, logContent_,
        shieldTxt_;
    // hp_ is the true health and can be ahead of what the screen shows while a hit is playing.
    int strikes_ = 0, hp_ = kEnemyHp;
    // From 0 to 1; the same number is used as the fill amount of the ring.
    float charge_ = 0;
    // True between press and release; Charge ignores hold calls outside that span.
    bool holding_ = false;
};

// Builds the screen from top to bottom with fixed offsets from the canvas top. A block's height
// decides where the next can start: the duel panel begins at -250 and is 500 high, so it ends at
// -750, and the buttons follow at -790. Making one block taller means moving those below it.
void BuildWidgetDemo(Scene& scene, const std::string& picturePath, int pictureIndex) {
    using namespace ui;
    Node& canvas = scene.AddCanvas("MainCanvas");
    Backdrop(canvas);

    // Title.
    Label(canvas, "TitleTxt", "HELLHAND", 96, TextAlign::Center, color::kGold, true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -56)
        .SetSize(1000, 120);
    Label(canvas, "SubtitleTxt", "The first circle: Limbo", size::kSmall, TextAlign::Center,
          color::kDim)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -172)
        .SetSize(1000, 50);

    // The foe.
    Node& duel = Panel(canvas, "DuelPanel", color::kCoal, 36, true);
    duel.SetAnchor(Anchor::Top).SetPosition(0, -250).SetSize(1000, 500);
    Node& frame = Panel(duel, "PortraitFrame", Color::Hex(0x120A0B), 28);
    frame.SetAnchor(Anchor::Left).SetPosition(28, 0).SetSize(340, 444);
    Node* enemy = picturePath.empty() ? nullptr : Instantiate(picturePath, frame);
    // Covers both an empty path and a picture that could not be instantiated. A bare node takes
    // its place, so the name, the animator and the handle in the controller work the same without
    // art.
    if (!enemy) enemy = &frame.AddChild("Imp");
    enemy->SetName("EnemyPortrait");
    enemy->Stretch(10, 10, 10, 10);
    if (Node* img = enemy->FindChild("MonsterImg")) {
        img->Stretch();
        img->GetComponent<Image>()->SetPicture(Resources::LoadPicture(picturePath, pictureIndex));
    }
    enemy->AddComponent<Animator>(EnemyAnimation());
    Label(duel, "EnemyNameTxt", "Flame Imp", size::kHeading, TextAlign::Left, color::kBone, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(400, -40)
        .SetSize(560, 80);
    Label(duel, "EnemyKindTxt", "<color=#E8742A>Fire</color>  \xC2\xB7  Standard foe", size::kSmall,
          TextAlign::Left, color::kDim)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(402, -118)
        .SetSize(560, 50);
    MakeBar(duel, "EnemyHpBar", color::kCrimson)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(400, -196)
        .SetSize(560, 48);
    Label(duel, "EnemyHpTxt", "Flame Imp - 40/40", size::kSmall, TextAlign::Left, color::kBone)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(402, -252)
        .SetSize(560, 50);
    Label(duel, "CountTxt", "Strikes: 0", size::kBody, TextAlign::Left, color::kGold, true)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(402, -330)
        .SetSize(560, 60);
    Label(duel, "HintTxt", "Press Strike (or Space). Hold the rune to charge.", 28,
          TextAlign::TopLeft, color::kDim)
        .SetAnchor(Anchor::TopLeft)
        .SetPosition(402, -396)
        .SetSize(560, 80);

    // Actions.
    Node& strike = MakeButton(canvas, "CountBtn", "Strike");
    strike.SetAnchor(Anchor::Top).SetPosition(-250, -790).SetSize(480, 140);
    // Made without a label because its text child is renamed, moved and filled further down.
    Node& charge = MakeButton(canvas, "ChargeBtn", "", ButtonStyle::Secondary);
    charge.SetAnchor(Anchor::Top).SetPosition(250, -790).SetSize(480, 140);
    Node& ring = charge.AddChild("ChargeRing");
    ring.SetAnchor(Anchor::Left).SetPosition(24, 0).SetSize(96, 96);
    auto& ringBg = ring.AddComponent<Image>(Color::Hex(0x0C0809));
    ringBg.shape = Shape::Circle;
    ringBg.outlineWidth = 3;
    ringBg.outlineColor = color::kGold.WithAlpha(0.6f);
    // The ring and its fill lie over the button but take no pointer input, so a press on them
    // still reaches the button and its hold handler.
    ringBg.raycastTarget = false;
    Node& fill = ring.AddChild("ChargeFill");
    // An inset of 8 on each side of the 96 unit ring leaves a disc 80 across, with the ring's
    // outline visible around it.
    fill.Stretch(8, 8, 8, 8);
    auto& fi = fill.AddComponent<Image>(color::kEmber);
    fi.shape = Shape::Circle;
    fi.gradientBottom = color::kCrimson;
    fi.fillMethod = FillMethod::Radial360;
    fi.fillOrigin = FillOrigin::Top;
    // Starts empty; Charge and Release drive it, sweeping round from the top.
    fi.fillAmount = 0;
    fi.raycastTarget = false;
    Node* chargeLabel = charge.FindChild("Text");
    // Buttons name their label "Text", which would be ambiguous in a search of the whole scene, so
    // this one gets a name of its own for the controller to find.
    chargeLabel->SetName("ChargeTxt");
    // The ring ends at 24 + 96 = 120, so a left inset of 140 keeps the label 20 clear of it.
    chargeLabel->Stretch(140, 6, 20, 6);
    chargeLabel->GetComponent<Text>()->SetText("Hold the rune");
    chargeLabel->GetComponent<Text>()->alignment = TextAlign::Left;

    Node& shield = MakeButton(canvas, "ShieldBtn", "Raise shield", ButtonStyle::Secondary);
    shield.SetAnchor(Anchor::Top).SetPosition(-250, -960).SetSize(480, 120);
    Label(canvas, "ShieldTxt", "A locked power", size::kSmall, TextAlign::Left, color::kDim)
        .SetAnchor(Anchor::Top)
        .SetPosition(250, -974)
        .SetSize(480, 92);
    // The message shown when the locked button is pressed is much longer than this first text and
    // has to fit the same box.
    canvas.FindChild("ShieldTxt")->GetComponent<Text>()->bestFit = true;

    // Settings.
    Node& settings = Panel(canvas, "SettingsPanel", color::kCoal, 36, true);
    settings.SetAnchor(Anchor::Top).SetPosition(0, -1100).SetSize(1000, 470);
    // The panel height of 470 is exactly used up: rows of 96, 100, 100 and 60 make 356, three gaps
    // of 18 add 54, and the padding of 30 above and below adds 60. Another row needs a taller
    // panel, and the log beneath it moved down.
    auto& sl = settings.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    sl.padding = {40, 40, 30, 30};
    sl.spacing = 18;
    // The group sets the width of the rows, which is why they are given a width of 0 below.
    sl.controlChildWidth = true;
    MakeToggle(settings, "MusicToggle", "Music", true).SetSize(0, 96);
    Node& speedRow = settings.AddChild("SpeedRow");
    speedRow.SetSize(0, 100);
    Label(speedRow, "SpeedLbl", "Game speed", size::kBody, TextAlign::Left)
        .SetAnchor(Anchor::StretchLeft)
        .SetSize(400, 0);
    MakeDropdown(speedRow, "SpeedDropdown", {"Normal", "Fast", "Fastest"})
        .SetAnchor(Anchor::StretchRight)
        .SetPosition(0, 0)
        .SetSize(440, -4);
    Node& nameRow = settings.AddChild("NameRow");
    nameRow.SetSize(0, 100);
    Label(nameRow, "NameLbl", "Name", size::kBody, TextAlign::Left)
        .SetAnchor(Anchor::StretchLeft)
        .SetSize(300, 0);
    MakeInputField(nameRow, "NameInput", "Your name")
        .SetAnchor(Anchor::StretchRight)
        .SetSize(600, -4);
    Label(settings, "GreetingTxt", "Welcome, <color=#D9B35F>wanderer</color>.", size::kBody,
          TextAlign::Left, color::kBone)
        .SetSize(0, 60);

    // The log.
    Node& logPanel = Panel(canvas, "LogPanel", Color::Hex(0x120A0B), 30);
    logPanel.SetAnchor(Anchor::Top).SetPosition(0, -1592).SetSize(1000, 210);
    Node& log = MakeScrollView(logPanel, "LogScroll");
    // The right inset of 200 leaves room for the Clear button, which takes up 24 + 160 = 184 from
    // that edge.
    log.Stretch(28, 18, 200, 18);
    Node& clear = MakeButton(logPanel, "ClearLogBtn", "Clear", ButtonStyle::Ghost);
    clear.SetAnchor(Anchor::Right).SetPosition(-24, 0).SetSize(160, 96);
    clear.Find("Text")->GetComponent<Text>()->fontSize = 34;

    Node& quit = MakeButton(canvas, "QuitBtn", "Leave", ButtonStyle::Ghost);
    quit.SetAnchor(Anchor::Bottom).SetPosition(0, 22).SetSize(260, 80);
    quit.Find("Text")->GetComponent<Text>()->fontSize = 32;

    // The synthesised music, faded in by the controller.
    canvas.AddChild("MainMusic").AddComponent<AudioPlayer>(MakeMusicSource()).SetVolume(0);

    // Added last, when the nodes that Start looks up by name are all in place.
    canvas.AddComponent<WidgetDemoMain>();
}

}  // namespace

void RegisterWidgetDemo(std::string picturePath, int pictureIndex) {
    // Only registers a builder; nothing is made until the scene is loaded. The path and index are
    // captured by value because the builder runs after this call has returned and its parameters
    // are gone.
    Engine::Get().RegisterScene("WidgetDemo", [picturePath, pictureIndex](Scene& scene) {
        BuildWidgetDemo(scene, picturePath, pictureIndex);
    });
}

}  // namespace hellhand::platform::demo
