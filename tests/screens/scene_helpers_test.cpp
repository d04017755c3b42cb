/*
 * Runs the small scene helpers on a headless engine, frame by frame, and checks what has changed
 * after each step. The fade and camera tests build a one-node scene, while the SceneManager
 * fixture registers two scenes and installs a simulated advertising service. Much of the outcome
 * depends on timing: scene changes take effect when a frame runs and advert news waits for the
 * next one, so tests look both before and after Frame(). The screen override, the advertising
 * service and MainReference are shared by the process, so whoever sets them puts them back.
 */
#include <gtest/gtest.h>

#include "harness/ExpectError.h"
#include "platform/EngineTestUtil.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/services/Ads.h"
#include "platform/services/Device.h"
#include "screens/common/CameraMagic.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/FadeIn.h"

using namespace hellhand::platform;
using hellhand::CameraMagic;
using hellhand::CustomSceneManager;
using hellhand::FadeIn;
using hellhand::platform::testing::LoadBuilt;

namespace {

// Six seconds at 60 frames are 360 steps of 1/360 each, although m_FadeInTime reads 5.
TEST(FadeInTest, RisesByFrameTimeOverSixSecondsThenRemovesItself) {
    HeadlessRunner run;  // 60 frames per second
    ASSERT_TRUE(LoadBuilt(run, "T_Fade", [](Scene& s) {
        Node& music = s.AddCanvas("MainCanvas").AddChild("MainMusic");
        music.AddComponent<AudioPlayer>(nullptr).SetVolume(0);
        music.AddComponent<FadeIn>();
    }));
    Node* music = run.Find("MainMusic");
    auto* player = music->GetComponent<AudioPlayer>();
    ASSERT_NE(music->GetComponent<FadeIn>(), nullptr);
    EXPECT_EQ(music->GetComponent<FadeIn>()->m_FadeInTime, 5);
    // The loading frame already stepped once.
    EXPECT_NEAR(player->Volume(), 1.0f / 360, 1e-6f);
    float before = player->Volume();
    run.Frame();
    EXPECT_NEAR(player->Volume() - before, 1.0f / 360, 1e-6f);
    // Two steps are done by now. 5.9 seconds add 354, giving 356 of 360, just short of full
    // volume; the next 0.2 seconds add 12 and pass it.
    run.Wait(5.9f);
    EXPECT_LT(player->Volume(), 1.0f);
    EXPECT_NE(music->GetComponent<FadeIn>(), nullptr);
    run.Wait(0.2f);
    EXPECT_GE(player->Volume(), 1.0f);
    EXPECT_EQ(music->GetComponent<FadeIn>(), nullptr)
        << "removed in the first frame at full volume";
    float full = player->Volume();
    run.Frames(10);
    EXPECT_FLOAT_EQ(player->Volume(), full) << "nothing more happens";
}

TEST(CameraMagicTest, OneWorldUnitPerPixel) {
    struct Case {
        int w, h;
        float size;
    };
    const Case cases[] = {{1080, 1920, 960}, {1920, 1080, 540}, {540, 960, 480}};
    // The scene width equals the screen width here, so the size is half the height: 1920 / 2 =
    // 960. An orthographic size measures from the centre to the top edge.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CameraMagic::OrthographicSize(static_cast<float>(c.w), c.w, c.h), c.size);
    EXPECT_FLOAT_EQ(CameraMagic::OrthographicSize(100, 0, 100), 0)
        << "no screen: no division by zero";

    HeadlessRunner run;
    // Set before the scene is built, so that the camera already finds this screen when it starts.
    Device::PretendPhone(1080, 1920);
    ASSERT_TRUE(LoadBuilt(run, "T_Camera", [](Scene& s) {
        s.AddCanvas("MainCanvas").AddChild("Main Camera").AddComponent<CameraMagic>();
    }));
    Node* cam = run.Find("Main Camera");
    EXPECT_FLOAT_EQ(cam->GetComponent<Camera>()->orthographicSize, 960);
    EXPECT_FLOAT_EQ(cam->GetComponent<CameraMagic>()->sceneWidth, 1080);
    // The screen changes under a running scene. One frame is enough for the camera to follow: 1280
    // / 2 = 640.
    Device::PretendPhone(720, 1280);
    run.Frame();
    EXPECT_FLOAT_EQ(cam->GetComponent<Camera>()->orthographicSize, 640);
    Device::ResetOverride();
}

// Starts each test on T_Menu with a fresh advertising service. T_Menu carries the panel and the
// flag that FloorInfoInOut drives; T_Duel is only somewhere to go.
class SceneManager : public ::testing::Test {
  protected:
    void SetUp() override {
        SetAds(&ads);
        Engine::Get().RegisterScene("T_Menu", [](Scene& s) {
            Node& panel = s.AddCanvas("MainCanvas").AddChild("FloorInfoPanel");
            auto ctl = std::make_shared<AnimatorController>();
            ctl->AddBool("FloorInfoFlag");
            ctl->AddState("Out", 0.3f);
            ctl->AddState("In", 0.3f);
            ctl->AddTransition("Out", "In").When("FloorInfoFlag", true);
            ctl->AddTransition("In", "Out").When("FloorInfoFlag", false);
            panel.AddComponent<Animator>(ctl);
        });
        Engine::Get().RegisterScene("T_Duel", [](Scene& s) { s.AddCanvas("GUICanvas"); });
        ASSERT_TRUE(run.Load("T_Menu"));
    }
    void TearDown() override {
        // MainReference and the installed service point at members of this fixture, so both are
        // cleared before those members are destroyed.
        CustomSceneManager::MainReference = nullptr;
        SetAds(nullptr);
    }
    HeadlessRunner run;
    SimulatedAdvertising ads;
    AdvertisingListener menu;
};

TEST_F(SceneManager, ChangeSceneUnregistersTheMainMenuThenLoadsAtFrameEnd) {
    ads.AddListener(&menu);
    CustomSceneManager::MainReference = &menu;
    // Unregistering happens at once, within the call, while the scene itself stays until the frame
    // ends. The menu thus gets no more advert news in between.
    CustomSceneManager::ChangeScene("T_Duel");
    EXPECT_EQ(CustomSceneManager::MainReference, nullptr);
    EXPECT_TRUE(ads.Listeners().empty());
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "T_Menu")
        << "loading waits for the end of the frame";
    run.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "T_Duel");
}

TEST_F(SceneManager, ChangeSceneWithoutMainMenuOnlyLoads) {
    AdvertisingListener other;
    ads.AddListener(&other);
    CustomSceneManager::ChangeScene("T_Duel");
    run.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "T_Duel");
    // With no MainReference set, a listener that is not the menu must stay registered.
    EXPECT_EQ(ads.Listeners().size(), 1u);
    hellhand::test::ExpectError planted("LoadScene: unknown scene 'NoSuchScene'");
    // An unknown name is reported when the load is tried, and the current scene stays active
    // instead of being torn down.
    CustomSceneManager::ChangeScene("NoSuchScene");
    run.Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), "T_Duel");
}

TEST_F(SceneManager, FloorInfoSlidesThePanel) {
    auto* anim = run.Find("FloorInfoPanel")->GetComponent<Animator>();
    CustomSceneManager::FloorInfoInOut(true);
    // The flag is acted on when the animator next updates. The state's name changes in that same
    // frame, without waiting for the 0.3 seconds of the slide.
    run.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "In");
    CustomSceneManager::FloorInfoInOut(false);
    run.Frame();
    EXPECT_EQ(anim->CurrentStateName(), "Out");
}

TEST_F(SceneManager, ExitQuits) {
    // Checked first, so that a quit request left by an earlier test cannot make this one pass.
    EXPECT_FALSE(Engine::Get().QuitRequested());
    CustomSceneManager::Exit();
    EXPECT_TRUE(Engine::Get().QuitRequested());
}

TEST_F(SceneManager, AdvertNotificationsArriveAtFrameStart) {
    struct Listener : AdvertisingListener {
        void OnUnityAdsReady(const std::string& p) override { ready.push_back(p); }
        std::vector<std::string> ready;
    } l;
    ads.AddListener(&l);
    ads.Initialize("game", true);
    ads.SetReady("rewardedVideo", true);
    EXPECT_TRUE(l.ready.empty()) << "nothing between frames";
    run.Frame();
    EXPECT_EQ(l.ready, (std::vector<std::string>{"rewardedVideo"}));
    // The listener is local and is destroyed before the service, which would otherwise keep a
    // pointer to it.
    ads.RemoveListener(&l);
}

}  // namespace
