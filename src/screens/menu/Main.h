#pragma once
// The main menu ("MainMenu"), the game's first scene: the profile on the
// control bar or, on a first start, the start panel that asks for a name (or
// for a cloud id to import a copy from); the way to every other screen; the
// shop and settings overlays; the version; and on a phone the rewarded video
// that buys thirty minutes without interstitial adverts, shown as a running
// clock on its button.
#include <memory>
#include <string>
#include <string_view>

#include "cloud/CloudFlows.h"
#include "platform/scene/Node.h"
#include "platform/services/Ads.h"
#include "screens/common/ScreenController.h"

namespace hellhand {

namespace platform {
class InputField;
}
class UserSave;

class Main : public ScreenController, public platform::AdvertisingListener {
  public:
    static constexpr const char* kSceneName = scenes::kMainMenu;

    Main() : ScreenController(kSceneName) {}

    // Advertising settings of this build.
    static std::string gameId;
    static bool testMode;
    static constexpr const char* placementId = "rewardedVideo";
    static constexpr const char* nonRewardedPlacementId = "video";

    // What the start panel and its warning say.
    static constexpr const char* kNotConnectedWarning = cloud_text::kNotConnected;
    static constexpr const char* kAdFailedLine = "The ad did not finish due to an error.";
    // The advert button's not-active text, and what it says for a while after a failed video.
    static constexpr const char* kAdOfferText = "Watch a video:\n30 min without ads";
    static constexpr const char* kAdUnavailableText = "No video right now.\nTry again later";
    static constexpr std::size_t kNameLimit = 20;
    // What the quit question says, unless an import still waits for the store.
    static constexpr const char* kQuitBodyText = "Everything is saved as you play.";

    ~Main() override;

    void Start() override;
    void Update(float dt) override;

    // Overlays over the menu, created from their templates under "MainCanvas".
    void OpenConsShopPanel();
    void OpenSettingsPanel();
    // Asks the advertising service to show the rewarded placement.
    void ShowRewardingAd();
    // Extends the ad-free time by 30 minutes beyond its current end.
    void IncreaseAdBuffer();
    // Maintenance: deletes every key of the store; the saves in memory stay.
    void DeletePlayerPref();

    // The start panel. CreateAccount makes the profile under the typed name
    // and registers its id with the cloud.
    void CreateAccount();
    // Fetches the cloud copy of the typed id; the confirmation shows what it
    // holds before it replaces the local saves.
    void ImportButton();
    // The confirmation's two answers.
    void ConfirmImport();
    void CancelImport();

    // Scene changes from the menu's buttons; a screen that is not part of
    // this build is logged and nothing happens.
    static bool GoTo(std::string_view sceneName);

    // Advertising notifications (the menu is the listener while it is open).
    void OnUnityAdsReady(const std::string& placementId) override;
    void OnUnityAdsDidFinish(const std::string& placementId, platform::ShowResult result) override;

    std::string adBuffer;  // the end of the ad-free time as last read or written
    std::shared_ptr<UserSave> userSave;
    // The start panel's cloud flows, for the screen's lifetime (their
    // requests keep them alive past it).
    std::shared_ptr<CloudStart> cloudStart = CloudStart::Make();

  private:
    void BindButtons();
    void ShowStartPanel(bool show);
    void RefreshNavigation();
    void RefreshCreateButton();
    void RefreshImportButton();
    // Shows what the start panel's flows hold on the panel, its confirmation
    // and the control bar.
    void MirrorCloudStart();
    void ClearControlBar();
    void AdClockStep();
    void ShowQuitConfirm(bool show);
    // The nodes the frame step reads and writes, found once when the menu starts.
    struct FrameNodes {
        platform::NodeHandle startPanel, nameInput, status, confirmText, confirmPanel, warningText,
            warningPanel, accountFailedText, accountFailedPanel, adNotActive, adClockLabel, adClock;
    };
    FrameNodes frame_;
    platform::NodeHandle overlay_;  // the shop or settings overlay while open
    bool overlayOpen_ = false;
    bool onAndroid_ = false;
    bool hasAdButton_ = false;
};

// Registers the "MainMenu" scene.
void RegisterMainMenuScene();

}  // namespace hellhand
