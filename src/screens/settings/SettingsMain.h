#pragma once
// The settings overlay ("SettingsScreen"), opened over the main menu: the
// screen section (resolution and windowed mode on a desktop), the player's
// options (game speed, music and effects volume, reduced motion, larger
// text), and the cloud section ("CloudSection"): the id, import, export,
// deleting the local data, and the not-connected, cloud-unavailable and
// please-wait panels, all mirrored from the cloud flows every frame.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "cloud/CloudFlows.h"
#include "platform/scene/Node.h"
#include "platform/services/Device.h"
#include "screens/common/ScreenController.h"

namespace hellhand {

struct GameOptions;

class SettingsMain : public ScreenController {
  public:
    static constexpr const char* kTemplateName = scenes::kSettingsScreen;

    SettingsMain() : ScreenController(kTemplateName, ScreenKind::Overlay) {}
    static constexpr const char* kNoSoundText = "No sound device found";

    // Set when the local data was deleted; the main menu consumes it. One
    // flag with the cloud section's, which deletes the data.
    static inline bool& localDataDeleted = CloudSettings::localDataDeleted;

    void Start() override;
    void Update(float dt) override;

    // ---- screen section
    void FillScreenSettings();
    // The width and height recorded for the option, full screen kept.
    void SetResolution(int option);
    // The windowed toggle's state: on means windowed.
    void SetFullScreen(bool isFullscreen);
    void CloseSettingsPanel();

    // ---- the player's options, each applied and stored at once
    void SetGameSpeed(int speed);
    void ChangeMusicVolume(int delta);
    void ChangeEffectsVolume(int delta);
    void SetReducedMotion(bool on);
    void SetLargerText(bool on);

    // ---- cloud section (the flows' operations, as the controls call them)
    void ImportButton();
    void ExportButton();
    // Asks first; DeleteLocalData then deletes and closes the overlay, so the
    // menu's start panel shows.
    void DeleteLocalDataButton();
    void DeleteLocalData();
    void ShowHideUserId();
    void UserIdInputOnChange(const std::string& text);

    platform::NodeHandle settingRows;
    platform::NodeHandle notConnectedPanel;
    std::map<int, platform::Resolution> resolutions;  // dropdown option -> resolution
    // The cloud section's flows, for the screen's lifetime (their requests
    // keep them alive past it).
    std::shared_ptr<CloudSettings> cloudSettings = CloudSettings::Make();

  private:
    // Says why a size or mode could not be had (empty: it could) and shows
    // the screen as it is now.
    void ScreenChangeAnswer(bool ok, const std::string& failed);
    static std::string FullScreenRefused(bool wantedFullScreen);
    int refillScreenIn_ = 0;  // frames until the list shows the window's new size
    int modeSerial_ = 0;      // the last mode change the screen has answered
    void BindControls();
    void BindCloudControls();
    void MirrorCloudSettings();
    void FillOptions();
    // Changes the options in force, stores them and shows them.
    void ChangeOptions(const std::function<void(GameOptions&)>& change);
    // The cloud section's nodes the frame step mirrors onto, found once at start.
    struct CloudNodes {
        platform::NodeHandle userIdTxt, showHide, idInput, importBtn, exportBtn, unavailablePanel,
            unavailableText, retryBtn, notSetUpPanel, pleaseWaitPanel, statusTxt, statusRow,
            confirmTxt, confirmPanel;
    };
    CloudNodes cloud_;
};

// Registers the overlay template "SettingsScreen".
void RegisterSettingsScreen();

}  // namespace hellhand
