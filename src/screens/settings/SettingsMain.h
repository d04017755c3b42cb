#pragma once
// The settings overlay ("SettingsScreen"), opened over the main menu: the
// screen section (resolution and windowed mode on a desktop), the player's
// options (game speed, music and effects volume, reduced motion, larger
// text), the not-connected panel, and the place of the cloud section
// ("CloudSection"), which the cloud flows fill.
#include <map>

#include "cloud/CloudFlows.h"
#include "platform/scene/Behaviour.h"
#include "platform/services/Device.h"
#include "screens/common/SceneNames.h"

namespace hellhand {

namespace platform {
class Node;
}

class SettingsMain : public platform::Behaviour {
public:
    static constexpr const char* kTemplateName = scenes::kSettingsScreen;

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

    platform::Node* settingRows = nullptr;
    platform::Node* notConnectedPanel = nullptr;
    std::map<int, platform::Resolution> resolutions;  // dropdown option -> resolution

private:
    void BindControls();
    void FillOptions();
    platform::Node* Find(const char* name) const;
};

// Registers the overlay template "SettingsScreen".
void RegisterSettingsScreen();

}  // namespace hellhand
