// The settings overlay over the main menu: the screen section on a desktop
// and a phone, the not-connected panel, and the player's options applied and
// stored at once.
#include "MenuFixture.h"
#include "harness/ExpectError.h"
#include "platform/audio/Audio.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Toggle.h"
#include "screens/common/SceneNames.h"
#include "screens/settings/SettingsMain.h"

namespace {

using namespace hh_menus;

class SettingsTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        UserSave::GetFreshSave("Virgil");
    }
    // A desktop window of 1280x720 whose display lists these modes.
    void Desktop(bool fullScreen = false) {
        DeviceOverride o;
        o.platform = PlatformKind::Desktop;
        o.deviceType = DeviceType::Desktop;
        o.screenWidth = 1280;
        o.screenHeight = 720;
        o.fullScreen = fullScreen;
        o.resolutions = std::vector<Resolution>{
            {1920, 1080, 60}, {1920, 1080, 144}, {1280, 720, 60}, {1280, 720, 30}, {800, 600, 60}};
        o.desktopSize = Resolution{1920, 1080, 60};
        Device::SetOverride(o);
    }
    bool Open() {
        if (!run->Load(scenes::kMainMenu) || !run->Press("SettingsBtn")) return false;
        // The account record's fetch (from an empty cloud) ends, and with it
        // the please-wait panel over the screen.
        run->Frames(2);
        return Screen() != nullptr && !run->IsVisible("PleaseWaitPanel");
    }
    SettingsMain* Screen() {
        Node* n = run->Find(scenes::kSettingsScreen);
        return n ? n->GetComponent<SettingsMain>() : nullptr;
    }
    Dropdown* Resolutions() { return Engine::Get().Find<Dropdown>("ResolutionDropdown"); }
    Toggle* ToggleOf(const char* name) { return Engine::Get().Find<Toggle>(name); }
};

TEST_F(SettingsTest, DesktopListsEachSizeOnceAndSelectsTheCurrentOne) {
    Desktop();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(run->IsVisible("ScreenSettingsRow"));
    ASSERT_TRUE(Resolutions());
    // In a window: the window sizes that fit the desktop (the display's modes
    // and the game's own), smallest first, each size once.
    EXPECT_EQ(Resolutions()->options, (std::vector<std::string>{"800x600", "540x960", "1280x720",
                                                                "1600x900", "1920x1080"}));
    EXPECT_EQ(Resolutions()->Value(), 2);
    EXPECT_EQ(run->TextOf("ResolutionDropdown"), "1280x720");
    // Recorded with the first refresh rate listed for the size.
    EXPECT_EQ(Screen()->resolutions.size(), 5u);
    EXPECT_EQ(Screen()->resolutions.at(4), (Resolution{1920, 1080, 60}));
    // Windowed: the toggle keeps its initial on state.
    EXPECT_TRUE(ToggleOf("WindowedToggle")->IsOn());

    // Choosing an option sets that size and keeps the window mode.
    Resolutions()->SetValue(4);
    EXPECT_EQ(Device::ScreenWidth(), 1920);
    EXPECT_EQ(Device::ScreenHeight(), 1080);
    EXPECT_FALSE(Device::FullScreen());
    // The toggle off means full screen, on means windowed.
    ASSERT_TRUE(run->Press("WindowedToggle"));
    EXPECT_TRUE(Device::FullScreen());
    ASSERT_TRUE(run->Press("WindowedToggle"));
    EXPECT_FALSE(Device::FullScreen());
    // An option outside the list is logged and changes nothing.
    hellhand::test::ExpectError seven("resolution option 7 is not in the list; nothing changed");
    hellhand::test::ExpectError minusOne(
        "resolution option -1 is not in the list; nothing changed");
    Screen()->SetResolution(7);
    Screen()->SetResolution(-1);
    EXPECT_EQ(Device::ScreenWidth(), 1920);
}

TEST_F(SettingsTest, FullScreenDesktopShowsTheWindowedToggleOff) {
    Desktop(true);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(ToggleOf("WindowedToggle")->IsOn());
    Resolutions()->SetValue(2);
    EXPECT_EQ(Device::ScreenWidth(), 800);
    EXPECT_TRUE(Device::FullScreen());
}

// The window: 540x960 on a display that lists only 1920x1080. The
// list shows the window's own size and offers sizes that change it; a mode
// the screen cannot take leaves the last one and says so.
TEST_F(SettingsTest, TheListShowsTheWindowsRealSizeAndAModeThatFailsSaysSo) {
    auto window = [](bool refuses) {
        DeviceOverride o;
        o.platform = PlatformKind::Desktop;
        o.deviceType = DeviceType::Desktop;
        o.screenWidth = 540;
        o.screenHeight = 960;
        o.fullScreen = false;
        o.resolutions = std::vector<Resolution>{{1920, 1080, 60}};
        o.desktopSize = Resolution{1920, 1080, 60};
        o.modeChangesFail = refuses;
        Device::SetOverride(o);
    };
    window(false);
    ASSERT_TRUE(Open());
    EXPECT_EQ(run->TextOf("ResolutionDropdown"), "540x960");
    EXPECT_EQ(Resolutions()->options,
              (std::vector<std::string>{"540x960", "1280x720", "1600x900", "1920x1080"}));
    EXPECT_TRUE(Resolutions()->interactable);
    EXPECT_EQ(run->TextOf("ScreenStatusTxt"), "");

    // Full screen offers the display's one mode: nothing to choose there.
    ASSERT_TRUE(run->Press("WindowedToggle"));
    EXPECT_TRUE(Device::FullScreen());
    run->Frames(4);
    EXPECT_EQ(Resolutions()->options, (std::vector<std::string>{"1920x1080", "540x960"}));
    ASSERT_TRUE(run->Press("WindowedToggle"));
    EXPECT_FALSE(Device::FullScreen());

    // The screen refuses every change: the window stays, the toggle shows it, the screen says so.
    window(true);
    ASSERT_TRUE(run->Press("WindowedToggle"));
    EXPECT_FALSE(Device::FullScreen());
    EXPECT_TRUE(ToggleOf("WindowedToggle")->IsOn());
    EXPECT_EQ(run->TextOf("ScreenStatusTxt"),
              "Full screen could not be had; the game stays in its window.");
    Resolutions()->SetValue(3);
    EXPECT_EQ(Device::ScreenWidth(), 540);
    EXPECT_EQ(run->TextOf("ScreenStatusTxt"),
              "The screen could not take 1920x1080; it stays as it was.");
    EXPECT_EQ(run->TextOf("ResolutionDropdown"), "540x960");
}

// F11 switches the mode without the screen's controls (the engine does it):
// the open settings answer it as they answer their toggle.
TEST_F(SettingsTest, F11WhileTheSettingsShowIsAnsweredLikeTheToggle) {
    struct Case {
        bool fullScreen, refuses;
        bool toggleOn;  // windowed, afterwards
        const char* said;
    };
    const Case cases[] = {
        {false, false, false, ""},
        {false, true, true, "Full screen could not be had; the game stays in its window."},
        {true, true, false, "The window could not be had; the game stays full screen."},
        {true, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fullScreen ? "full screen" : "window") +
                     (c.refuses ? ", refused" : ""));
        DeviceOverride o;
        o.deviceType = DeviceType::Desktop;
        o.screenWidth = 1920;
        o.screenHeight = 1080;
        o.fullScreen = c.fullScreen;
        o.resolutions = std::vector<Resolution>{{1920, 1080, 60}};
        o.desktopSize = Resolution{1920, 1080, 60};
        o.modeChangesFail = c.refuses;
        Device::SetOverride(o);
        ASSERT_TRUE(Open());
        ASSERT_EQ(ToggleOf("WindowedToggle")->IsOn(), !c.fullScreen);
        Device::SetFullScreen(!Device::FullScreen());  // what F11 does
        run->Frames(4);
        EXPECT_EQ(ToggleOf("WindowedToggle")->IsOn(), c.toggleOn);
        EXPECT_EQ(run->TextOf("ScreenStatusTxt"), c.said);
    }
}

// Without a sound device the settings say so under the volumes.
TEST_F(SettingsTest, WithoutASoundDeviceTheSettingsSaySo) {
    for (auto state : {AudioDeviceState::Open, AudioDeviceState::Missing}) {
        AudioEngine::PretendDeviceState(state);
        ASSERT_TRUE(Open());
        EXPECT_EQ(run->IsVisible("NoSoundRow"), state == AudioDeviceState::Missing);
        EXPECT_EQ(run->TextOf("NoSoundTxt"), "No sound device found");
    }
    AudioEngine::PretendDeviceState(AudioDeviceState::NotTried);
}

TEST_F(SettingsTest, OnAPhoneTheScreenRowIsHiddenAndNothingRecorded) {
    Device::PretendPhone();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(run->IsVisible("ScreenSettingsRow"));
    EXPECT_TRUE(Screen()->resolutions.empty());
    EXPECT_TRUE(run->IsVisible("GameSpeedRow"));
}

TEST_F(SettingsTest, NotConnectedPanelFollowsTheNetwork) {
    Offline(true);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(run->IsVisible("NotConnectedPanel"));
    Offline(false);
    run->Frame();
    EXPECT_FALSE(run->IsVisible("NotConnectedPanel"));
}

TEST_F(SettingsTest, CloseDestroysTheOverlay) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->Press("SettingsCloseBtn"));
    EXPECT_EQ(run->Find(scenes::kSettingsScreen), nullptr);
    EXPECT_TRUE(run->IsVisible("StoryBtn"));
    // The cloud section is the list's last row, with its not-connected panel.
    ASSERT_TRUE(Open());
    Node* rows = run->Find("SettingsScroll/Viewport/Content");
    ASSERT_TRUE(rows && rows->ChildCount() > 0);
    EXPECT_EQ(rows->Child(rows->ChildCount() - 1)->Name(), "CloudSection");
    EXPECT_EQ(run->Find("NotConnectedPanel")->Parent(), run->Find("CloudSection"));
}

TEST_F(SettingsTest, PageKeysScrollTheListAndOtherKeysStayInTheOverlay) {
    ASSERT_TRUE(Open());
    run->Wait(0.6f);  // the list has its size
    auto* list = Engine::Get().Find<ScrollView>("SettingsScroll");
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);
    run->KeyPress(Key::PageDown);
    EXPECT_LT(list->VerticalNormalizedPosition(), 1);
    run->KeyPress(Key::End);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 0);
    run->KeyPress(Key::PageUp);
    EXPECT_GT(list->VerticalNormalizedPosition(), 0);
    run->KeyPress(Key::Home);
    EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);
    // Keys the overlay has no use for stop at it: the menu below stays as it was.
    run->KeyPress(Key::Return);
    run->KeyPress(Key::S);
    EXPECT_TRUE(run->Find(scenes::kSettingsScreen));
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);
}

TEST_F(SettingsTest, OptionsApplyAtOnceAndAreStoredUnderTheirOwnKeys) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(run->TextOf("MusicVolumeTxt"), "100%");
    EXPECT_FALSE(Enabled("MusicVolumeUpBtn"));

    ASSERT_TRUE(run->Press("GameSpeed4xBtn"));
    EXPECT_FLOAT_EQ(Engine::Get().timeScale, 4);
    EXPECT_EQ(mem->GetInt(GameOptions::kGameSpeedKey), 4);

    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run->Press("MusicVolumeDownBtn"));
    EXPECT_EQ(run->TextOf("MusicVolumeTxt"), "70%");
    EXPECT_FLOAT_EQ(AudioEngine::ChannelVolume(AudioChannel::Music), 0.7f);
    EXPECT_TRUE(Enabled("MusicVolumeUpBtn"));
    for (int i = 0; i < 10; ++i) run->Press("EffectsVolumeDownBtn");
    EXPECT_EQ(run->TextOf("EffectsVolumeTxt"), "0%");
    EXPECT_FALSE(Enabled("EffectsVolumeDownBtn"));
    EXPECT_FLOAT_EQ(AudioEngine::ChannelVolume(AudioChannel::Effects), 0.0f);

    ASSERT_TRUE(run->Press("ReducedMotionToggle"));
    EXPECT_TRUE(Engine::Get().reducedMotion);
    ASSERT_TRUE(run->Press("LargerTextToggle"));
    EXPECT_TRUE(GameOptions::Current().largerText);

    // What a restart reads back.
    const GameOptions stored = GameOptions::Load();
    EXPECT_EQ(stored.gameSpeed, 4);
    EXPECT_EQ(stored.musicVolume, 70);
    EXPECT_EQ(stored.effectsVolume, 0);
    EXPECT_TRUE(stored.reducedMotion);
    EXPECT_TRUE(stored.largerText);
    // No save kind was touched by the options.
    EXPECT_FALSE(mem->HasKey(AchievementSave::kKey));

    // Reopened, the overlay shows what is in force.
    ASSERT_TRUE(run->Press("SettingsCloseBtn"));
    ASSERT_TRUE(run->Press("SettingsBtn"));
    EXPECT_TRUE(ToggleOf("ReducedMotionToggle")->IsOn());
    EXPECT_EQ(run->TextOf("MusicVolumeTxt"), "70%");
}

}  // namespace

namespace {

using namespace hh_menus;

class ReducedMotionTest : public MenuTest {
  protected:
    // The floor panel's height above its rest after `frames` frames from the press.
    float PanelYAfter(bool reduced, int frames) {
        GameOptions o;
        o.reducedMotion = reduced;
        o.Apply();
        EXPECT_TRUE(run->Load(scenes::kStoryMenu));
        EXPECT_TRUE(run->Press("Floor1Btn"));
        run->Frames(frames);
        return run->Find("FloorInfoPanel")->rect.anchoredPosition.y;
    }
};

TEST_F(ReducedMotionTest, TheCampaignPanelIsThereAtOnceInsteadOfSliding) {
    UserSave::GetFreshSave("Virgil");
    EXPECT_LT(PanelYAfter(false, 3), -100);  // still on its way up
    EXPECT_FLOAT_EQ(PanelYAfter(true, 3), -40);
}

}  // namespace
