// The frame watchdog: a frame that does not come back is named (the scene,
// the step, the controller and its node) in the log, or ends a headless run
// with that line instead of letting it stall.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "EngineTestUtil.h"
#include "harness/ExpectError.h"
#include "platform/art/PictureSets.h"
#include "platform/art/Resources.h"
#include "platform/headless/Screenshot.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/FrameWatch.h"
#include "platform/services/Log.h"
#include "platform/widgets/Image.h"

namespace hellhand::platform {
namespace {

using namespace std::chrono_literals;

// A controller whose step takes as long as it is told (forever: < 0).
class SlowStep : public Behaviour {
  public:
    double seconds = 0;
    std::string seen;  // what the watchdog would say from inside the step
    void Update(float) override {
        seen = frame_watch::Describe(0);
        if (seconds < 0)
            for (;;) std::this_thread::sleep_for(1s);
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
};

class FrameWatchTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Back to what every headless run has.
        frame_watch::Start(HeadlessRunner::kFrameLimitSeconds, frame_watch::OnHang::Exit);
        Log::StopCapture();
    }
    SlowStep& Build(HeadlessRunner& run, const std::string& scene) {
        SlowStep* step = nullptr;
        EXPECT_TRUE(testing::LoadBuilt(run, scene, [&](Scene& s) {
            step = &s.AddCanvas("MainCanvas").AddChild("Sluggard").AddComponent<SlowStep>();
        }));
        return *step;
    }
};

TEST_F(FrameWatchTest, TheStepInProgressIsNamedByItsSceneControllerAndNode) {
    HeadlessRunner run;
    SlowStep& step = Build(run, "WatchedScene");
    run.Frame();
    EXPECT_NE(step.seen.find("in scene 'WatchedScene', in update of "
                             "hellhand::platform::(anonymous namespace)::SlowStep on 'Sluggard'"),
              std::string::npos)
        << step.seen;
    // Between frames nothing runs.
    EXPECT_NE(frame_watch::Describe(0).find("in between frames"), std::string::npos);
}

TEST_F(FrameWatchTest, ASlowFrameIsLoggedWhileItRunsAndAgainWhenItComesBack) {
    frame_watch::Start(0.3f, frame_watch::OnHang::Log);
    HeadlessRunner run;
    SlowStep& step = Build(run, "SlowScene");
    Log::StartCapture();
    hellhand::test::ExpectError slow("frame watchdog: frame ");
    step.seconds = 1.0;
    run.Frame();
    std::this_thread::sleep_for(500ms);  // the watcher's next look
    step.seconds = 0;
    EXPECT_TRUE(Log::CapturedContains("frame watchdog: frame ", true));
    EXPECT_TRUE(Log::CapturedContains("in scene 'SlowScene', in update of", true));
    EXPECT_TRUE(Log::CapturedContains("SlowStep on 'Sluggard'", true));
    EXPECT_TRUE(Log::CapturedContains("frame watchdog: the frame came back after", false));
    // Ordinary frames are never reported.
    Log::StartCapture();
    run.Frames(30);
    std::this_thread::sleep_for(400ms);
    EXPECT_FALSE(Log::CapturedContains("frame watchdog"));
}

TEST_F(FrameWatchTest, AFrameThatNeverComesBackEndsAHeadlessRunWithItsName) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            frame_watch::Start(0.5f, frame_watch::OnHang::Exit, "runner: ");
            frame_watch::SetContext("line 7 (press Sluggard)");
            HeadlessRunner run;
            Build(run, "HungScene").seconds = -1;
            run.Frame();
        },
        ::testing::ExitedWithCode(1),
        "runner: line 7 \\(press Sluggard\\): frame watchdog: frame [0-9]+ has run for "
        "[0-9.]+ s in scene 'HungScene', in update of .*SlowStep on 'Sluggard'");
}

// Drawing runs outside the frame's logic: a picture whose drawing never ends
// is named all the same (here in a screenshot, the window's frames go the
// same way through the renderer).
TEST_F(FrameWatchTest, AFrameThatHangsWhileDrawingIsNamedToo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            art::RegisterPictureSet({"Test/Endless", 1, 64, 64, [](art::Raster&, int) {
                                         for (;;) std::this_thread::sleep_for(1s);
                                     }});
            frame_watch::Start(0.5f, frame_watch::OnHang::Exit, "runner: ");
            frame_watch::SetContext("line 3 (screenshot endless.png)");
            HeadlessRunner run;
            ASSERT_TRUE(testing::LoadBuilt(run, "DrawnScene", [](Scene& s) {
                s.AddCanvas("MainCanvas")
                    .AddChild("Endless")
                    .SetSize(64, 64)
                    .AddComponent<Image>()
                    .SetPicture(Resources::LoadPicture("Test/Endless", 0));
            }));
            RenderActiveSceneToPng(::testing::TempDir() + "endless.png", 540, 960);
        },
        ::testing::ExitedWithCode(1),
        "runner: line 3 \\(screenshot endless.png\\): frame watchdog: frame [0-9]+ has run for "
        "[0-9.]+ s in scene 'DrawnScene', in drawing: (rasterising|compositing)");
}

}  // namespace
}  // namespace hellhand::platform
