// The story dialog overlay over a stand-in duel screen: taps advance the
// lines; the overlay lifts off, or an epilogue leads to the campaign screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gameart/GameArt.h"
#include "platform/animation/Animator.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "progress/UserSave.h"
#include "screens/campaign/StoryMain.h"
#include "screens/common/SceneNames.h"
#include "screens/dialog/DialogMain.h"
#include "screens/dialog/DialogMainLayout.h"
#include "world/CampaignSave.h"
#include "world/DialogData.h"
#include "world/EnemyData.h"
#include "world/TestSaves.h"

namespace {

using namespace hellhand;
using namespace hellhand::platform;
using DT = DialogData::DialogType;

constexpr const char* kHost = "DialogHostForTests";

// A test sets a floor and stage through Open, then taps and compares the screen with what
// DialogData returns for the same index. The host scene stays underneath, which lets a test tell
// an overlay that lifted off from one that led to another screen.
class DialogOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testkit::DeleteEverySave();
        UserSave::GetFreshSave("Beatrice");
        gameart::RegisterArtTemplates();
        // The epilogue tests end on the story menu, so the campaign screens have to be known
        // before an overlay is opened.
        RegisterCampaignScreens();
        // The duel screen the overlay normally sits on.
        Engine::Get().RegisterScene(kHost, [](Scene& s) {
            Node& canvas = s.AddCanvas("MainCanvas");
            canvas.AddChild("DuelStandIn");
        });
        ASSERT_TRUE(runner.Load(kHost));
    }
    void TearDown() override { testkit::DeleteEverySave(); }

    // What the duel does: set the request, place the overlay under "MainCanvas".
    bool Open(int floor, DT stage) {
        // The request travels in static fields rather than arguments, so both have to be set
        // before ShowOverlay creates the dialog.
        DialogData::currentFloor = floor;
        DialogData::currentStage = stage;
        Node* overlay = Engine::Get().ShowOverlay(scenes::kDialogScreen, "MainCanvas");
        // True means that the overlay was created with its DialogMain, not that it is still open
        // afterwards. Tests that care ask OverlayOpen as well.
        if (!overlay || !overlay->GetComponent<DialogMain>()) return false;
        runner.Frame();  // its opening runs (and may close it again)
        return true;
    }
    bool OverlayOpen() const { return runner.Find(scenes::kDialogScreen) != nullptr; }
    // The press goes to the overlay's root node, which shares its name with the screen. A failed
    // ASSERT in this helper records the failure and returns from Tap alone; the calling test
    // carries on.
    void Tap() { ASSERT_TRUE(runner.Press(scenes::kDialogScreen)) << runner.Error(); }
    Color PortraitColor() const {
        return runner.Find("DialogOwnerPanel")->GetComponent<Image>()->color;
    }
    Color BackgroundColor() const { return runner.Find("DialogBg")->GetComponent<Image>()->color; }
    Animator& Narrator() const { return *runner.Find("NarratorPanel")->GetComponent<Animator>(); }
    // The line on screen, wherever its style puts it.
    std::string ShownLine() const {
        // The narrator panel's visibility decides which of the two texts counts, so callers need
        // not know the line's style.
        return runner.IsVisible("NarratorPanel") ? runner.TextOf("NarratorTxt")
                                                 : runner.TextOf("DialogTxt");
    }
    // The picture a template's "MonsterImg" shows, read the way a screen would.
    static Picture TemplatePicture(const std::string& name) {
        // The template is built under a temporary node of the active scene, and its picture is
        // copied out before that node is destroyed. A template that cannot be instantiated gives
        // an empty Picture, which is why callers check Valid before comparing.
        Node& scratch = Engine::Get().ActiveScene()->Root().AddChild("Scratch");
        Node* t = Instantiate(name, scratch);
        Picture p = t ? t->FindDescendant("MonsterImg")->GetComponent<Image>()->picture : Picture{};
        Destroy(&scratch);
        return p;
    }

    // Declared before the runner, so it is constructed first and destroyed last.
    testkit::MemoryStore store;
    HeadlessRunner runner;
};

TEST_F(DialogOverlayTest, TheIntroShowsItsTenLinesInOrderThenLiftsOffTheDuel) {
    ASSERT_TRUE(Open(1, DT::Intro));
    // Pins the length, so the ten rounds below cover the whole sequence and the tenth tap is the
    // one that closes it.
    ASSERT_EQ(DialogData::SequenceLength(1, DT::Intro), 10);
    for (int i = 0; i < 10; ++i) {
        const auto line = DialogData::GetDialog(1, DT::Intro, i);
        ASSERT_TRUE(line);
        ASSERT_TRUE(OverlayOpen()) << "closed before line " << i;
        // A line is either speech, with the text box and the owner's portrait, or narration, with
        // the narrator panel alone. The three visibility checks keep the two layouts from showing
        // together.
        const bool speech = line->dialogStyle == Dialog::DialogStyle::TextBox;
        EXPECT_EQ(runner.IsVisible("TextBox"), speech) << i;
        EXPECT_EQ(runner.IsVisible("NarratorPanel"), !speech) << i;
        EXPECT_EQ(runner.IsVisible("DialogOwnerPanel"), speech) << i;
        EXPECT_EQ(ShownLine(), line->text) << i;
        if (speech) {
            EXPECT_EQ(runner.TextOf("OwnerTxt"), line->ownerName) << i;
        }
        // Intro and epilogue darken the backdrop to grey, fully opaque.
        EXPECT_EQ(BackgroundColor(), Color(0.5f, 0.5f, 0.5f, 1)) << i;
        Tap();
        runner.Wait(0.2f);
    }
    runner.Frame();
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(Engine::Get().ActiveSceneName(), kHost);
    EXPECT_TRUE(runner.Find("DuelStandIn"));
}

TEST_F(DialogOverlayTest, AStageWithoutASequenceClosesAtOnce) {
    // Open still succeeds for these three, since the overlay is created before it finds nothing to
    // show. It then has to go away without a tap and leave the host scene active.
    for (const auto& [floor, stage] :
         {std::pair{2, DT::Intro}, std::pair{9, DT::Intro}, std::pair{0, DT::PreBoss}}) {
        ASSERT_TRUE(Open(floor, stage));
        runner.Frame();
        EXPECT_FALSE(OverlayOpen()) << floor;
        EXPECT_EQ(Engine::Get().ActiveSceneName(), kHost) << floor;
    }
}

TEST_F(DialogOverlayTest, ThePlayerSpeaksUnderHisNameBeforeVirgilsPortraitDimmed) {
    ASSERT_TRUE(Open(1, DT::Intro));
    // The overlay opens on index 0, so three taps bring up index 3.
    for (int i = 0; i < 3; ++i) Tap();
    // Line 3: Virgil, at full brightness.
    EXPECT_EQ(runner.TextOf("OwnerTxt"), "Virgil");
    EXPECT_EQ(PortraitColor(), Color(1, 1, 1, 1));
    const Picture virgil = TemplatePicture(DialogData::kVirgilPortrait);
    ASSERT_TRUE(virgil.Valid());
    EXPECT_EQ(runner.Find("DialogOwnerPanel")->GetComponent<Image>()->picture, virgil);
    // The name is read from the stored profile, so a rename shows at once.
    auto profile = UserSave::GetSave();
    // The new name has to be stored before the tap, because the tap brings up the player's line
    // and with it the owner text checked below.
    profile->userName = "Dante Alighieri";
    profile->ApplySaveToStore();
    Tap();
    EXPECT_EQ(runner.TextOf("OwnerTxt"), "Dante Alighieri");
    // The player has no portrait of his own here: Virgil's picture stays and its colour drops from
    // 1 to 0.3 per channel. Alpha stays 1, so it darkens without turning transparent.
    EXPECT_EQ(PortraitColor(), Color(0.3f, 0.3f, 0.3f, 1));
    EXPECT_EQ(runner.Find("DialogOwnerPanel")->GetComponent<Image>()->picture, virgil);
}

TEST_F(DialogOverlayTest, TheLastEpilogueRepeatsItsTruthThenReturnsToTheCampaign) {
    ASSERT_TRUE(Open(9, DT::Outro));
    // The lines are kept as they were shown so that neighbours can be compared after the loop:
    // index 4 repeats index 3, while index 2 differs from it.
    std::string shown[7];
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(OverlayOpen()) << i;
        shown[i] = ShownLine();
        EXPECT_EQ(shown[i], DialogData::GetDialog(9, DT::Outro, i)->text) << i;
        Tap();
        runner.Wait(0.1f);
    }
    EXPECT_EQ(shown[3], shown[4]);
    EXPECT_NE(shown[2], shown[3]);
    runner.Frame();
    // An intro uncovers the duel, but an epilogue replaces the host with the story menu once its
    // last line is tapped away.
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kStoryMenu);
}

TEST_F(DialogOverlayTest, ABossPrologueDarkensTheDuelAndLuciferWearsHisEnemyFace) {
    ASSERT_TRUE(Open(9, DT::PreBoss));
    // Black at 0.82 alpha lets some of the duel through, unlike the opaque grey behind intros and
    // epilogues.
    EXPECT_EQ(BackgroundColor(), Color(0, 0, 0, 0.82f));
    EXPECT_EQ(runner.TextOf("OwnerTxt"), "Lucifer");
    auto boss = EnemyData::GetEnemy(9, EnemyType::Boss, true);
    ASSERT_TRUE(boss);
    // The expected face comes from the boss's own enemy data. The later comparison with
    // kLuciferPortrait matters: if both templates showed the same picture, this test could not
    // tell which one the dialog used.
    const Picture face = TemplatePicture(boss->charPrefab);
    ASSERT_TRUE(face.Valid());
    EXPECT_EQ(runner.Find("DialogOwnerPanel")->GetComponent<Image>()->picture, face);
    EXPECT_NE(face, TemplatePicture(DialogData::kLuciferPortrait));
    // This prologue is a single line, so one tap ends it.
    Tap();
    runner.Frame();
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(Engine::Get().ActiveSceneName(), kHost);
}

TEST_F(DialogOverlayTest, ATapDuringNarrationHidesItAtOnceAndTheNextLineFadesIn) {
    ASSERT_TRUE(Open(1, DT::Intro));
    runner.Wait(1.5f);
    // The reference is kept across the tap, so the test relies on the next narration line reusing
    // this same Text component.
    Text& text = *runner.Find("NarratorTxt")->GetComponent<Text>();
    EXPECT_GT(text.color.a, 0.99f);
    EXPECT_TRUE(Narrator().GetBool("GelEnded"));
    EXPECT_EQ(Narrator().CurrentStateName(), "Drift");

    Tap();
    // Checked straight after the tap with no time waited: the old line must vanish and the new
    // text be in place at alpha 0, ready to fade in.
    EXPECT_EQ(text.color.a, 0.0f);
    EXPECT_EQ(text.GetText(), DialogData::GetDialog(1, DT::Intro, 1)->text);
    EXPECT_TRUE(Narrator().GetBool("Show"));  // set again for the new line
    // "GelEnded" was left set by the first line and has to be cleared for the second. It is
    // checked 0.3 seconds after the tap and again at 1.5 seconds, the same wait that completed the
    // first line.
    runner.Wait(0.3f);
    EXPECT_FALSE(Narrator().GetBool("GelEnded"));
    runner.Wait(1.2f);
    EXPECT_GT(text.color.a, 0.99f);
    EXPECT_TRUE(Narrator().GetBool("GelEnded"));
}

TEST_F(DialogOverlayTest, KeysAdvanceLikeTaps) {
    ASSERT_TRUE(Open(1, DT::Outro));
    const std::string first = ShownLine();
    runner.KeyPress(Key::Space);
    runner.Frame();
    // Comparing with the first line as well proves that indexes 0 and 1 hold different texts, so
    // the key really moved the dialog on.
    EXPECT_NE(ShownLine(), first);
    EXPECT_EQ(ShownLine(), DialogData::GetDialog(1, DT::Outro, 1)->text);
}

// A sequence shown to its end offers Skip the next time; Skip and Escape go
// to its end as tapping through does. What was seen is kept in a preference
// key of its own, beside the saves.
TEST_F(DialogOverlayTest, ASequenceSeenToItsEndOffersSkipNextTime) {
    struct Case {
        const char* what;
        DT stage;
        bool escape;
        bool leadsToCampaign;
    };
    // writeCount belongs to the in-memory store, so the installed preferences are cast to it; with
    // another kind of store the test stops here.
    auto* store = dynamic_cast<MemoryPreferences*>(&InstalledPreferences());
    ASSERT_NE(store, nullptr);
    // The order of the cases matters. The first two each play their sequence through once before
    // skipping it, while the third finds the epilogue already seen from the second and goes
    // straight to Skip.
    for (const Case c : {Case{"prologue, Skip", DT::Intro, false, false},
                         Case{"epilogue, Escape", DT::Outro, true, true},
                         Case{"epilogue, Skip", DT::Outro, false, true}}) {
        // An epilogue leaves the story menu active, so the host is loaded again before the next
        // case.
        ASSERT_TRUE(runner.Load(kHost));
        const int lines = DialogData::SequenceLength(1, c.stage);
        const bool seenBefore = DialogMain::Seen(1, c.stage);
        // On a first showing Skip must be hidden, and tapping through to the end is what marks the
        // sequence as seen. The host is then reloaded for the second showing.
        if (!seenBefore) {
            ASSERT_TRUE(Open(1, c.stage)) << c.what;
            EXPECT_FALSE(runner.IsVisible("DialogSkipBtn")) << c.what;
            for (int i = 0; i < lines; ++i) {
                Tap();
                runner.Wait(0.05f);
            }
            runner.Frame();
            EXPECT_TRUE(DialogMain::Seen(1, c.stage)) << c.what;
            ASSERT_TRUE(runner.Load(kHost));
        }
        // Taken after the first showing, so the write that marked the sequence as seen is not
        // counted against the skip.
        const int writesBefore = store->writeCount;
        ASSERT_TRUE(Open(1, c.stage)) << c.what;
        ASSERT_TRUE(runner.IsVisible("DialogSkipBtn")) << c.what;
        if (c.escape)
            runner.KeyPress(Key::Escape);
        else
            ASSERT_TRUE(runner.Press("DialogSkipBtn")) << c.what;
        runner.Frame();
        runner.Frame();
        EXPECT_EQ(Engine::Get().ActiveSceneName(), c.leadsToCampaign ? scenes::kStoryMenu : kHost)
            << c.what;
        if (!c.leadsToCampaign) {
            EXPECT_FALSE(OverlayOpen()) << c.what;
            EXPECT_NE(runner.Find("DuelStandIn"), nullptr) << c.what;
            EXPECT_EQ(store->writeCount, writesBefore) << c.what;  // a skip writes nothing
        }
    }
    // Only the seen sequences are remembered, under keys of their own.
    EXPECT_EQ(store->GetInt(DialogMain::SeenKey(1, DT::Intro), 0), 1);
    EXPECT_EQ(store->GetInt(DialogMain::SeenKey(1, DT::Outro), 0), 1);
    // The boss prologue was never opened here, so its key must still give the default of 0.
    EXPECT_EQ(store->GetInt(DialogMain::SeenKey(1, DT::PreBoss), 0), 0);
    // The key is spelled out because stored marks are found by it: floor 1, then 2 for the
    // epilogue stage. Renumbering the stages or changing the format would lose what players have
    // already seen.
    EXPECT_EQ(DialogMain::SeenKey(1, DT::Outro), "DialogSeen.1.2");
}

// The hook raises "GelEnded" only after two full lengths with "Show" set,
// and only once.
TEST(NarratorAnimHookTest, RaisesGelEndedAfterTwoLengthsWhileShown) {
    // normalizedTime counts lengths of the state, so 2.0 is the end of the second one. The cases
    // sit on both sides of that limit: 1.99 raises nothing, 2.0 does. With "Show" off even 3.0
    // raises nothing, and a flag already set stays set.
    struct Case {
        bool show;
        bool gelEnded;
        float normalizedTime;
        bool expected;
    };
    const Case cases[] = {
        {true, false, 1.99f, false}, {true, false, 2.0f, true}, {true, false, 5.5f, true},
        {false, false, 3.0f, false}, {true, true, 3.0f, true},
    };
    HeadlessRunner runner;
    for (const Case& c : cases) {
        // A new node for each case keeps one case's parameters out of the next.
        auto root = std::make_shared<Node>("Panel");
        auto& anim = root->AddComponent<Animator>(NarratorController());
        anim.SetBool("Show", c.show);
        anim.SetBool("GelEnded", c.gelEnded);
        AnimatorStateInfo info;
        info.name = "Gel";
        info.normalizedTime = c.normalizedTime;
        // The hook is called directly with a hand-made state, so no frames or clip lengths affect
        // the result.
        NarratorAnimHook().OnStateUpdate(anim, info);
        EXPECT_EQ(anim.GetBool("GelEnded"), c.expected) << c.show << c.gelEnded << c.normalizedTime;
    }
}

}  // namespace
