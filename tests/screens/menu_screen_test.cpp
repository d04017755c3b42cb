// The main menu driven headless: the first start's panel, the control bar,
// navigation, the overlays, and on a pretended phone the rewarded video with
// its ad-free clock.
#include <vector>

#include "MenuFixture.h"
#include "harness/ExpectError.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/InputField.h"
#include "screens/common/SceneNames.h"
#include "screens/menu/Main.h"
#include "screens/shop/ConsumableShopMain.h"
#include "world/CampaignSave.h"

namespace {

using namespace hh_menus;

class MainMenuTest : public MenuTest {
  protected:
    Main* Menu() { return Engine::Get().Find<Main>("MainCanvas"); }
    bool Open() {
        if (!run->Load(scenes::kMainMenu)) return false;
        return Menu() != nullptr;
    }
    // An Android phone on the network (or off it), with the simulated adverts.
    void Phone(bool offline = false) {
        DeviceOverride o;
        o.platform = PlatformKind::Android;
        o.deviceType = DeviceType::Handheld;
        o.reachability =
            offline ? NetworkReachability::NotReachable : NetworkReachability::ViaCarrier;
        Device::SetOverride(o);
        SetAds(&ads);
        ads.SetReady(Main::placementId, true);
    }
    void Profile() { UserSave::GetFreshSave("Virgil"); }
    // A finished rewarded video, as the service reports it between frames.
    void WatchVideo(ShowResult result = ShowResult::Finished) {
        ads.SetNextResult(Main::placementId, result);
        ASSERT_TRUE(run->Press("AdBtn"));
        run->Frame();
    }
    SimulatedAdvertising ads;
};

TEST_F(MainMenuTest, FirstStartAsksForANameAndTheDefaultStays) {
    ASSERT_TRUE(Open());
    EXPECT_TRUE(run->IsVisible("StartAccountPanel"));
    EXPECT_EQ(run->TextOf("UserNameInput"), "John Doe");
    EXPECT_TRUE(Enabled("CreateAccountBtn"));
    EXPECT_FALSE(Enabled("ImportBtn"));  // no cloud id typed yet
    EXPECT_EQ(UserSave::GetSave(), nullptr);

    // Pressing Begin at once keeps the default name.
    ASSERT_TRUE(run->Press("CreateAccountBtn"));
    EXPECT_FALSE(run->IsVisible("StartAccountPanel"));
    auto stored = UserSave::GetSave();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->userName, "John Doe");
    EXPECT_TRUE(UserSave::IsCloudId(stored->userId));
    EXPECT_EQ(stored->gold, 1000);
    EXPECT_EQ(run->TextOf("CBUsernameTxt"), "John Doe");
    EXPECT_EQ(run->TextOf("CBGoldTxt"), "1000");
}

TEST_F(MainMenuTest, TypedNameBecomesTheProfileAndAnEmptyOneMakesNone) {
    ASSERT_TRUE(Open());
    // Typing replaces the default name rather than adding to it, and the
    // Return that ends the typing begins, as BEGIN does.
    ASSERT_TRUE(run->Type("UserNameInput", "  Beatrice "));
    ASSERT_TRUE(UserSave::GetSave());
    EXPECT_EQ(UserSave::GetSave()->userName, "Beatrice");
    EXPECT_EQ(run->TextOf("CBUsernameTxt"), "Beatrice");
    EXPECT_TRUE(run->Find("StartAccountPanel")->Active() == false);

    // A blank name: the button is disabled and the operation does nothing.
    // (The account request of the name above sees its profile go, and stops.)
    hellhand::test::ExpectError stopped(
        "account creation: the profile changed while the request was under way");
    UserSave::DeleteObj();
    mem->DeleteAll();
    ASSERT_TRUE(Open());
    auto* name = Engine::Get().Find<InputField>("UserNameInput");
    name->SetText("   ");
    run->Frame();
    EXPECT_FALSE(Enabled("CreateAccountBtn"));
    Menu()->CreateAccount();
    EXPECT_EQ(UserSave::GetSave(), nullptr);
    EXPECT_TRUE(run->IsVisible("StartAccountPanel"));
    // Left empty (a tap elsewhere ends the edit), the field offers the default again.
    name->SetText("");
    name->Focus();
    name->EndEdit();
    run->Frame();
    EXPECT_EQ(name->GetText(), "John Doe");
    EXPECT_TRUE(Enabled("CreateAccountBtn"));
    EXPECT_EQ(UserSave::GetSave(), nullptr);
}

// A first start types the name at once: the field has the text focus and the
// ring, the default name stands selected (the first letter replaces it,
// Backspace clears it), and Return begins; Return on the default keeps it.
TEST_F(MainMenuTest, FirstStartFocusesTheNameAndReturnBegins) {
    struct Case {
        const char* what;
        std::vector<std::string> typed;  // "\b" is a Backspace
        const char* profile;
    };
    const Case cases[] = {
        {"Return at once keeps the default", {}, "John Doe"},
        {"letters replace the selected default", {"Vi", "rgil"}, "Virgil"},
        {"Backspace clears it, then letters", {"\b", "Bea"}, "Bea"},
    };
    // (The account request of each profile sees it go with the next case, and stops.)
    hellhand::test::ExpectError stopped(
        "account creation: the profile changed while the request was under way");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserSave::DeleteObj();
        mem->DeleteAll();
        ASSERT_TRUE(Open());
        run->Frame();
        auto* name = Engine::Get().Find<InputField>("UserNameInput");
        ASSERT_TRUE(name && name->IsFocused());
        ASSERT_NE(Engine::Get().KeyboardFocus(), nullptr);
        EXPECT_EQ(Engine::Get().KeyboardFocus()->Name(), "UserNameInput");
        EXPECT_EQ(name->GetText(), "John Doe");
        for (const std::string& t : c.typed) {
            if (t == "\b") {
                run->KeyPress(Key::Backspace);
                continue;
            }
            InputEvent e;
            e.type = InputEvent::Type::TextInput;
            e.text = t;
            Engine::Get().PostInput(e);
            run->Frame();
        }
        run->KeyPress(Key::Return);
        ASSERT_TRUE(UserSave::GetSave());
        EXPECT_EQ(UserSave::GetSave()->userName, c.profile);
        EXPECT_FALSE(run->IsVisible("StartAccountPanel"));
    }
}

TEST_F(MainMenuTest, TheStartPanelTakesTheKeysAndEscapeStillOffersToQuit) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->IsVisible("StartAccountPanel"));
    // The first Escape ends typing the name, the next offers to quit; the
    // question opens on STAY, so Return stays.
    run->KeyPress(Key::Escape);
    EXPECT_FALSE(run->IsVisible("QuitConfirmPanel"));
    run->KeyPress(Key::Escape);
    EXPECT_TRUE(run->IsVisible("QuitConfirmPanel"));
    run->Frame();
    ASSERT_NE(Engine::Get().KeyboardFocus(), nullptr);
    EXPECT_EQ(Engine::Get().KeyboardFocus()->Name(), "QuitCancelBtn");
    run->Wait(Engine::kLayerGrace);
    run->KeyPress(Key::Return);
    EXPECT_FALSE(run->IsVisible("QuitConfirmPanel"));
    EXPECT_TRUE(run->IsVisible("StartAccountPanel"));
    EXPECT_EQ(UserSave::GetSave(), nullptr);
    run->KeyPress(Key::Escape);
    EXPECT_TRUE(run->IsVisible("QuitConfirmPanel"));
    run->KeyPress(Key::Escape);
    EXPECT_FALSE(run->IsVisible("QuitConfirmPanel"));
    EXPECT_TRUE(run->IsVisible("StartAccountPanel"));
    // A phone has no quit button: the back key does nothing on the panel.
    Phone();
    ASSERT_TRUE(Open());
    run->KeyPress(Key::Back);
    run->KeyPress(Key::Escape);
    EXPECT_FALSE(run->IsVisible("QuitConfirmPanel"));
    EXPECT_TRUE(run->IsVisible("StartAccountPanel"));
}

TEST_F(MainMenuTest, ProfileOnTheControlBarAndTheVersion) {
    Profile();
    UserSave::Instance()->SetSoul(75);
    ASSERT_TRUE(Open());
    EXPECT_FALSE(run->IsVisible("StartAccountPanel"));
    EXPECT_EQ(run->TextOf("CBUsernameTxt"), "Virgil");
    EXPECT_EQ(run->TextOf("CBSoulTxt"), "75");
    EXPECT_EQ(run->TextOf("VersionTxt"), "v" + Device::ApplicationVersion());
    EXPECT_EQ(CustomSceneManager::MainReference, Menu());
}

TEST_F(MainMenuTest, NotConnectedWarningOnlyWhileThereIsNoProfile) {
    Offline(true);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(run->IsVisible("StartAccountWarningPanel"));
    EXPECT_EQ(run->TextOf("StartAccountWarningTxt"), Main::kNotConnectedWarning);
    Offline(false);
    run->Frame();
    EXPECT_FALSE(run->IsVisible("StartAccountWarningPanel"));
    Offline(true);
    run->Frame();
    EXPECT_TRUE(run->IsVisible("StartAccountWarningPanel"));
    // Creating a profile offline keeps it on the device; the warning goes with the panel.
    ASSERT_TRUE(run->Press("CreateAccountBtn"));
    EXPECT_TRUE(UserSave::GetSave());
    run->Frame();
    EXPECT_FALSE(run->IsVisible("StartAccountWarningPanel"));
}

TEST_F(MainMenuTest, EachButtonLeadsToItsScreenAndItsBackControlReturns) {
    Profile();
    ASSERT_TRUE(Open());
    // Screens not part of this build cannot be pressed.
    const std::pair<const char*, const char*> routes[] = {
        {"StoryBtn", scenes::kStoryMenu},
        {"DungeonBtn", scenes::kDungeonMenu},
        {"CharacterBtn", scenes::kCharacterMenu},
        {"AchievementBtn", scenes::kAchievementMenu}};
    for (const auto& [button, scene] : routes)
        EXPECT_EQ(Enabled(button), Engine::Get().HasScene(scene)) << button;
    EXPECT_EQ(Enabled("ShopBtn"), Templates::Has(scenes::kConsShopScreen));
    {
        hellhand::test::ExpectError planted(
            "MainMenu: there is no scene \"NoSuchScene\" in this build");
        EXPECT_FALSE(Main::GoTo("NoSuchScene"));
    }
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);

    // The campaign and back.
    ASSERT_TRUE(run->Press("StoryBtn"));
    run->Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kStoryMenu);
    EXPECT_EQ(CustomSceneManager::MainReference, nullptr);
    ASSERT_TRUE(run->Press("StoryBackBtn"));
    run->Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);

    // The achievements and back, with Escape.
    ASSERT_TRUE(run->Press("AchievementBtn"));
    run->Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kAchievementMenu);
    run->KeyPress(Key::Escape);
    run->Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);
}

TEST_F(MainMenuTest, CampaignEscapeClosesTheFloorPanelFirstThenLeaves) {
    Profile();
    ASSERT_TRUE(run->Load(scenes::kStoryMenu));
    ASSERT_TRUE(run->Press("Floor1Btn"));
    run->Wait(0.6f);
    run->KeyPress(Key::Escape);
    run->Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kStoryMenu);
    run->Wait(0.6f);
    run->KeyPress(Key::Escape);
    run->Frame();
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);
}

TEST_F(MainMenuTest, SettingsOverlayCoversTheCanvasAndTakesTheKeys) {
    Profile();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->Press("SettingsBtn"));
    Node* settings = run->Find(scenes::kSettingsScreen);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Parent(), run->Find("MainCanvas"));
    EXPECT_EQ(settings->rect.anchorMin, (Vec2{0, 0}));
    EXPECT_EQ(settings->rect.anchorMax, (Vec2{1, 1}));
    EXPECT_EQ(settings->rect.OffsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(settings->rect.OffsetMax(), (Vec2{0, 0}));
    // Escape closes the overlay, not the menu's quit confirmation below it.
    run->KeyPress(Key::Escape);
    run->Frame();
    EXPECT_EQ(run->Find(scenes::kSettingsScreen), nullptr);
    EXPECT_FALSE(run->IsVisible("QuitConfirmPanel"));
    // On the bare menu Escape asks before leaving.
    run->KeyPress(Key::Escape);
    EXPECT_TRUE(run->IsVisible("QuitConfirmPanel"));
    run->KeyPress(Key::Escape);
    EXPECT_FALSE(run->IsVisible("QuitConfirmPanel"));
    EXPECT_FALSE(Engine::Get().QuitRequested());
}

TEST_F(MainMenuTest, APurchaseInTheShopShowsOnTheMenusBarWhenTheShopCloses) {
    Profile();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->Press("ShopBtn"));
    auto* shop = Engine::Get().Find<ConsumableShopMain>(scenes::kConsShopScreen);
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->GetNode().Parent(), run->Find("MainCanvas"));
    shop->OpenBuyPanelPopup(5);  // a potion for gold
    shop->OnBuyButtonClick();
    ASSERT_GT(shop->boughtCount, 0);
    const int gold = UserSave::Instance()->gold;
    EXPECT_LT(gold, 1000);
    shop->CloseConsShopPanel();
    run->Frame();
    EXPECT_EQ(run->TextOf("CBGoldTxt"), std::to_string(gold));
}

TEST_F(MainMenuTest, DeletedLocalDataShowsTheStartPanelAgain) {
    Profile();
    ASSERT_TRUE(Open());
    EXPECT_FALSE(run->IsVisible("StartAccountPanel"));
    SettingsMain::localDataDeleted = true;
    run->Frame();
    EXPECT_TRUE(run->IsVisible("StartAccountPanel"));
    EXPECT_FALSE(SettingsMain::localDataDeleted);
}

TEST_F(MainMenuTest, DeletePlayerPrefEmptiesTheStoreButKeepsTheSavesInMemory) {
    Profile();
    ASSERT_TRUE(Open());
    Menu()->DeletePlayerPref();
    EXPECT_TRUE(mem->values.empty());
    EXPECT_EQ(UserSave::Instance()->userName, "Virgil");
}

// ---- the rewarded video, on a phone

TEST_F(MainMenuTest, OffAPhoneTheAdvertButtonIsHiddenAndTheStoredTimeIgnored) {
    Profile();
    mem->SetString("AdBuffer", "2021/05/14 11:00:00");  // passed: a phone would clear it
    ASSERT_TRUE(Open());
    EXPECT_FALSE(run->IsVisible("AdBtn"));
    run->Frames(3);
    EXPECT_EQ(Stored("AdBuffer"), "2021/05/14 11:00:00");
    EXPECT_TRUE(run->IsVisible("QuitBtn"));
}

TEST_F(MainMenuTest, OnAPhoneAFinishedVideoStartsTheClockAndASecondExtendsIt) {
    Phone();
    Profile();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(ads.Initialized());
    EXPECT_EQ(ads.GameId(), Main::gameId);
    EXPECT_FALSE(run->IsVisible("QuitBtn"));
    EXPECT_TRUE(run->IsVisible("AdNotActiveTxt"));
    EXPECT_FALSE(run->IsVisible("AdClockTxt"));

    WatchVideo();
    EXPECT_EQ(Stored("AdBuffer"), "2021/05/14 12:30:00");
    EXPECT_TRUE(run->IsVisible("AdClockTxt"));
    EXPECT_FALSE(run->IsVisible("AdNotActiveTxt"));
    EXPECT_EQ(run->TextOf("AdClockTxt"), "00:30:00");

    // A minute later another video: about 59 minutes left.
    clock->now = clock->now.AddSeconds(60);
    WatchVideo();
    EXPECT_EQ(Stored("AdBuffer"), "2021/05/14 13:00:00");
    EXPECT_EQ(run->TextOf("AdClockTxt"), "00:59:00");

    // Skipped and failed videos grant nothing; a failure is logged.
    WatchVideo(ShowResult::Skipped);
    WatchVideo(ShowResult::Failed);
    EXPECT_EQ(Stored("AdBuffer"), "2021/05/14 13:00:00");
    EXPECT_TRUE(Log::CapturedContains(Main::kAdFailedLine));
}

TEST_F(MainMenuTest, AFailedVideoSaysSoOnTheButtonForAWhile) {
    Phone();
    Profile();
    ads.SetReady(Main::placementId, false);  // no video to show: the service reports a failure
    ASSERT_TRUE(Open());
    ASSERT_TRUE(run->Press("AdBtn"));
    run->Frame();
    EXPECT_EQ(run->TextOf("AdNotActiveTxt"), Main::kAdUnavailableText);
    EXPECT_EQ(Stored("AdBuffer"), "<none>");
    run->Wait(4.2f);
    EXPECT_EQ(run->TextOf("AdNotActiveTxt"), Main::kAdOfferText);
}

TEST_F(MainMenuTest, ClockShowsHoursMinutesSecondsAndClearsWhenTheEndPasses) {
    Phone();
    Profile();
    mem->SetString("AdBuffer", "2021/05/14 13:05:03");
    ASSERT_TRUE(Open());
    EXPECT_EQ(run->TextOf("AdClockTxt"), "01:05:03");
    // 25 hours read as one: whole days are not shown.
    mem->SetString("AdBuffer", "2021/05/15 13:00:00");
    ASSERT_TRUE(Open());
    EXPECT_EQ(run->TextOf("AdClockTxt"), "01:00:00");

    // At the end the stored text empties and the not-active text returns.
    clock->now = DateTime::FromParts(2021, 5, 15, 13, 0, 0);
    run->Frame();
    EXPECT_EQ(run->TextOf("AdClockTxt"), "00:00:00");  // zero left still counts as running
    clock->now = clock->now.AddSeconds(1);
    run->Frame();
    EXPECT_EQ(Stored("AdBuffer"), "");
    EXPECT_TRUE(run->IsVisible("AdNotActiveTxt"));
    EXPECT_FALSE(run->IsVisible("AdClockLabelTxt"));
}

TEST_F(MainMenuTest, VideoFinishedWhileAnotherSceneIsActiveGrantsNothing) {
    Phone();
    Profile();
    ASSERT_TRUE(Open());
    Main* menu = Menu();
    // Still registered (an overlay or a scene change not made through the menu):
    // the active scene decides.
    Engine::Get().RegisterScene("MenuTestOtherScene", [](Scene& s) { s.AddCanvas("MainCanvas"); });
    ads.SetNextResult(Main::placementId, ShowResult::Finished);
    menu->ShowRewardingAd();
    ASSERT_TRUE(run->Load("MenuTestOtherScene"));  // the menu is destroyed and unregistered
    run->Frame();
    EXPECT_EQ(Stored("AdBuffer"), "<none>");
    EXPECT_TRUE(ads.Listeners().empty());
    // And a menu that is still the listener while another scene is active.
    Main stray;
    stray.OnUnityAdsDidFinish(Main::placementId, ShowResult::Finished);
    EXPECT_EQ(Stored("AdBuffer"), "<none>");
}

TEST_F(MainMenuTest, ChangingSceneUnregistersTheMenuFromTheAdverts) {
    Phone();
    Profile();
    ASSERT_TRUE(Open());
    ASSERT_EQ(ads.Listeners().size(), 1u);
    CustomSceneManager::ChangeScene(scenes::kAchievementMenu);
    EXPECT_TRUE(ads.Listeners().empty());
    EXPECT_EQ(CustomSceneManager::MainReference, nullptr);
}

TEST_F(MainMenuTest, AdButtonStaysDisabledWhenTheMenuOpenedOffline) {
    Phone(true);
    Profile();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(run->IsVisible("AdBtn"));
    EXPECT_FALSE(Enabled("AdBtn"));
    Phone(false);
    run->Frames(2);
    EXPECT_FALSE(Enabled("AdBtn"));
}

TEST_F(MainMenuTest, AStoredAdBufferThatIsNotADateIsLoggedAndCleared) {
    Phone();
    Profile();
    mem->SetString("AdBuffer", "half past never");
    hellhand::test::ExpectError planted("AdBuffer: stored text \"half past never\" is not a date");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Stored("AdBuffer"), "");
    EXPECT_TRUE(run->IsVisible("AdNotActiveTxt"));
    // A video then starts a fresh period from now.
    WatchVideo();
    EXPECT_EQ(Stored("AdBuffer"), "2021/05/14 12:30:00");
}

TEST_F(MainMenuTest, AtTheEndOfTheAdFreeTimeTheDuelsInterstitialRuleAppliesAgain) {
    Phone();
    ads.SetReady("video", true);
    Profile();
    // A text where the duel keeps its count is no count: the rule starts afresh.
    mem->SetString("AdCountdown", "soon");
    mem->SetString("AdBuffer", "2021/05/14 12:00:30");
    ASSERT_TRUE(Open());
    clock->now = clock->now.AddSeconds(31);
    run->Frame();
    EXPECT_EQ(Stored("AdBuffer"), "");
    // The next duel start shows its interstitial.
    CampaignSave::DeleteObj();
    auto c = CampaignSave::Instance();
    c->selectedFloorId = 1;
    c->selectedLevelId = 2;
    c->ongoingRunExists = true;
    c->ApplySaveToStore();
    ASSERT_TRUE(run->Load(scenes::kGameScene));
    EXPECT_EQ(ads.ShownPlacements().back(), "video");
    EXPECT_EQ(mem->GetInt("AdCountdown", -1), 1);
    CampaignSave::DeleteObj();
}

}  // namespace
