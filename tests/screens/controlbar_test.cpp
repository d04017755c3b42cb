// The control bars, filled in small headless scenes.
#include <gtest/gtest.h>

#include <memory>

#include "harness/ExpectError.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/widgets/Ui.h"
#include "progress/UserSave.h"
#include "screens/common/UIUpdater.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {

// A bar of labels with the given names, stacked at the top of a canvas.
void BuildBar(Scene& scene, std::initializer_list<const char*> names) {
    // The canvas takes this name because a HeadlessRunner scene needs somewhere for the bar to
    // hang; the tests themselves find the labels by their own names.
    Node& canvas = scene.AddCanvas("MainCanvas");
    ui::Backdrop(canvas);
    Node& bar = ui::Panel(canvas, "ControlBar", ui::color::kCoal, 24, true)
                    .SetAnchor(Anchor::StretchTop)
                    .SetPosition(0, -20)
                    .SetSize(-40, 150 * static_cast<float>(names.size()));
    // Labels step down 150 apiece from -20, and the panel is 150 high per name. Four names give a
    // 600 high bar with labels at -20, -170, -320 and -470, each 120 high.
    float y = -20;
    for (const char* name : names) {
        // The dash is a marker: a label that still reads "-" after an update was not written to.
        ui::Label(bar, name, "-", ui::size::kBody, TextAlign::Left, ui::color::kGold)
            .SetAnchor(Anchor::StretchTop)
            .SetPosition(0, y)
            .SetSize(-60, 120);
        y -= 150;
    }
}

class ControlBarTest : public ::testing::Test {
  protected:
    // The scenes differ just in which labels exist, so a test picks its situation by the scene it
    // loads. The lambdas build the nodes when a scene is loaded, not here.
    static void SetUpTestSuite() {
        Engine::Get().RegisterScene("BarFull", [](Scene& s) {
            BuildBar(s, {"CBUsernameTxt", "CBGoldTxt", "CBSoulTxt", "CBShardTxt"});
        });
        Engine::Get().RegisterScene("BarNoShard", [](Scene& s) {
            BuildBar(s, {"CBUsernameTxt", "CBGoldTxt", "CBSoulTxt"});
        });
        // One main bar label stands beside the four shop ones, so an update that wrote to the
        // wrong bar would show.
        Engine::Get().RegisterScene("ShopBar", [](Scene& s) {
            BuildBar(s, {"CBGoldTxt", "ConsCBUsernameTxt", "ConsCBGoldTxt", "ConsCBSoulTxt",
                         "ConsCBShardTxt"});
        });
        Engine::Get().RegisterScene("BarBroken", [](Scene& s) {
            BuildBar(s, {"CBGoldTxt", "CBSoulTxt"});
        });
    }
    void SetUp() override {
        // The four values differ from one another, so a value put in the wrong label fails the
        // comparison.
        profile.userName = "Virgil";
        profile.gold = 12345;
        profile.soul = -7;  // amounts are plain integers, whatever they are
        profile.shard = 0;
        // Capture has to run before the update call, because the missing shard test searches what
        // that call logged.
        Log::StartCapture();
    }
    void TearDown() override { Log::StopCapture(); }
    UserSave profile;
    HeadlessRunner run;
};

TEST_F(ControlBarTest, FillsNameAndTheThreeCurrencies) {
    ASSERT_TRUE(run.Load("BarFull"));
    UIUpdater::UpdateControlBar(profile);
    EXPECT_EQ(run.TextOf("CBUsernameTxt"), "Virgil");
    EXPECT_EQ(run.TextOf("CBGoldTxt"), "12345");
    EXPECT_EQ(run.TextOf("CBSoulTxt"), "-7");
    EXPECT_EQ(run.TextOf("CBShardTxt"), "0");
}

TEST_F(ControlBarTest, AScreenWithoutShardTextGetsTheOtherThreeQuietly) {
    ASSERT_TRUE(run.Load("BarNoShard"));
    UIUpdater::UpdateControlBar(profile);
    EXPECT_EQ(run.TextOf("CBUsernameTxt"), "Virgil");
    EXPECT_EQ(run.TextOf("CBGoldTxt"), "12345");
    EXPECT_EQ(run.TextOf("CBSoulTxt"), "-7");
    // Proves that the label really is absent, so the silence checked next is about a missing text.
    EXPECT_EQ(run.Find("CBShardTxt"), nullptr);
    EXPECT_FALSE(Log::CapturedContains("control bar", true));
}

TEST_F(ControlBarTest, TheShopBarHasItsOwnTextsAndLeavesTheMainBarAlone) {
    ASSERT_TRUE(run.Load("ShopBar"));
    UIUpdater::UpdateConsControlBar(profile);
    EXPECT_EQ(run.TextOf("ConsCBUsernameTxt"), "Virgil");
    EXPECT_EQ(run.TextOf("ConsCBGoldTxt"), "12345");
    EXPECT_EQ(run.TextOf("ConsCBSoulTxt"), "-7");
    EXPECT_EQ(run.TextOf("ConsCBShardTxt"), "0");
    EXPECT_EQ(run.TextOf("CBGoldTxt"), "-");
}

TEST_F(ControlBarTest, AMissingNameTextIsLoggedAndTheRestStillFilled) {
    ASSERT_TRUE(run.Load("BarBroken"));
    {
        // The plant has to be alive while the update runs, hence the block. This scene lacks the
        // shard label too, but just the name is planted: shard is optional.
        hellhand::test::ExpectError planted("control bar: the scene has no text \"CBUsernameTxt\"");
        UIUpdater::UpdateControlBar(profile);
    }
    EXPECT_EQ(run.TextOf("CBGoldTxt"), "12345");
    // With no scene at all nothing fails either.
    Engine::Get().Reset();
    // Name, gold and soul are each reported when nothing can be found; again there is no plant for
    // shard.
    hellhand::test::ExpectError name("no text \"ConsCBUsernameTxt\"");
    hellhand::test::ExpectError gold("no text \"ConsCBGoldTxt\"");
    hellhand::test::ExpectError soul("no text \"ConsCBSoulTxt\"");
    UIUpdater::UpdateConsControlBar(profile);
}

}  // namespace
