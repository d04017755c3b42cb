/*
 * Runs the settings overlay: it finds the layout's nodes by name, binds their clicks and value
 * changes, and keeps them in step with the device's screen mode, GameOptions and cloudSettings.
 * Cloud handlers pass the input to cloudSettings and then call MirrorCloudSettings, which Update
 * also calls each frame. Option handlers go through ChangeOptions, which stores the new values and
 * refills the controls from them. Screen handlers end in ScreenChangeAnswer, which shows the
 * outcome and refills the size list at once or a few updates later. Start has to keep the node
 * handles before the first mirroring, since that writes through them.
 */
#include "screens/settings/SettingsMain.h"

#include <functional>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/services/Saturating.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Ui.h"
#include "progress/GameOptions.h"
#include "progress/ScreenResolutions.h"
#include "screens/common/CloudPanels.h"
#include "screens/common/Palette.h"
#include "screens/common/PlayerWords.h"
#include "screens/common/ScreenController.h"
#include "screens/common/UIUpdater.h"
#include "screens/common/UiSounds.h"
#include "screens/settings/SettingsMainLayout.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Color;
using platform::Log;
using platform::Node;

// Sets the value silently, because filling a control must not count as the player's choice: a
// notified change of "ReducedMotionToggle" would run ChangeOptions, which fills the toggles again.
// A missing node or one without a Toggle is skipped.
void SetToggle(Node* n, bool on) {
    if (auto* t = n ? n->GetComponent<platform::Toggle>() : nullptr) {
        t->SetIsOnWithoutNotify(on);
        t->RefreshLook();
    }
}

// The buttons pair by index with GameOptions::kSpeeds, both when clicks are bound and when the
// chosen one is coloured, so the two lists must keep the same order and kSpeeds needs at least
// this many entries.
constexpr int kSpeedCount = 3;
const char* const kSpeedButtons[kSpeedCount] = {"GameSpeed1xBtn", "GameSpeed2xBtn",
                                                "GameSpeed4xBtn"};

// The card settles in with a short pop, unless the player asked for less motion.
std::shared_ptr<platform::AnimatorController> PopController() {
    auto ctl = std::make_shared<platform::AnimatorController>();
    auto& pop = ctl->AddState("Pop", 0.2f);
    // OutBack runs a little past full size before it settles, which gives the pop; the fade uses
    // OutQuad, with no overshoot. Idle animates nothing, so the card then rests.
    pop.ScaleTo("SettingsCard", {0.94f, 0.94f}, {1, 1}, platform::Ease::OutBack);
    pop.Fade("", 0, 1, platform::Ease::OutQuad);
    ctl->AddState("Idle", 1, true);
    ctl->AddTransition("Pop", "Idle").AfterExitTime(1);
    return ctl;
}

}  // namespace

void SettingsMain::Start() {
    settingRows = Keep("SettingsCard/SettingsScroll/Viewport/Content");
    notConnectedPanel = Keep("NotConnectedPanel");
    // The handles are filled by position, so this order must follow the order of the fields in
    // cloud_. Two swapped lines would still compile and send texts to the wrong nodes.
    cloud_ = {Keep("UserIdTxt"),
              Keep("ShowHideUserIdBtn"),
              Keep("CloudIdInput"),
              Keep("CloudImportBtn"),
              Keep("CloudExportBtn"),
              Keep("CloudUnavailablePanel"),
              Keep("CloudUnavailableTxt"),
              Keep("CloudRetryBtn"),
              Keep("CloudNotSetUpPanel"),
              Keep("PleaseWaitPanel"),
              Keep("CloudStatusTxt"),
              Keep("CloudStatusRow"),
              Keep("SettingsImportConfirmTxt"),
              Keep("SettingsImportConfirmPanel")};
    BindControls();
    BindCloudControls();
    // The screen section, then the cloud section's start.
    FillScreenSettings();
    // The latest mode change counts as already answered, so the first Update doesn't report one
    // that happened before this screen opened.
    modeSerial_ = platform::Device::LastModeChange().serial;
    // Opened and mirrored within Start, so the cloud section shows its real state without waiting
    // for the first Update.
    cloudSettings->Open();
    MirrorCloudSettings();
    FillOptions();
    if (!platform::Engine::Get().reducedMotion)
        GetNode().AddComponent<platform::Animator>(PopController());
}

void SettingsMain::Update(float) {
    // F11 changes the mode without the screen's controls: answered the same way.
    if (const platform::ModeChange c = platform::Device::LastModeChange(); c.serial != modeSerial_)
        ScreenChangeAnswer(c.ok, c.ok ? "" : FullScreenRefused(c.fullScreen));
    // Counts updates down to a delayed refill, with 0 meaning none is due. From 3 it goes to 2,
    // then 1, and the third pass reaches 0 and fills the list once.
    if (refillScreenIn_ > 0 && --refillScreenIn_ == 0) FillScreenSettings();
    // Offline the cloud section's step only says so; what its requests answered still shows.
    cloudSettings->Update(platform::Engine::Get().UnscaledTime());
    // Mirrored after the step, so whatever the step changed shows in the same frame.
    MirrorCloudSettings();
}

void SettingsMain::BindCloudControls() {
    OnClick(Find("ShowHideUserIdBtn"), [this] { ShowHideUserId(); });
    if (auto* f = Find<platform::InputField>("CloudIdInput")) {
        f->characterLimit = static_cast<int>(UserSave::kCloudIdLength);
        f->OnValueChanged([this](const std::string& text) { UserIdInputOnChange(text); });
    }
    OnClick(Find("CloudImportBtn"), [this] { ImportButton(); });
    OnClick(Find("CloudExportBtn"), [this] { ExportButton(); });
    OnClick(Find("DeleteLocalDataBtn"), [this] { DeleteLocalDataButton(); });
    OnClick(Find("DeleteConfirmYesBtn"), [this] { DeleteLocalData(); });
    OnClick(Find("DeleteConfirmNoBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        SetActive(Find("DeleteConfirmPanel"), false);
    });
    // Both answers only tell cloudSettings; the question itself goes away when confirmVisible is
    // mirrored as false. The delete question differs: it has no flag there, so its handlers hide
    // the panel themselves.
    OnClick(Find("SettingsImportConfirmYesBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        cloudSettings->ConfirmImport();
        MirrorCloudSettings();
    });
    OnClick(Find("SettingsImportConfirmNoBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        cloudSettings->CancelImport();
        MirrorCloudSettings();
    });
    // Closes the whole overlay. Hiding just the wait panel would not last, since
    // MirrorCloudSettings shows it again on the next frame while its flag is set.
    OnClick(Find("PleaseWaitCloseBtn"), [this] { CloseSettingsPanel(); });
    OnClick(Find("CloudRetryBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        cloudSettings->RetryAccountRecord();
        MirrorCloudSettings();
    });
}

void SettingsMain::ImportButton() {
    UiSounds::Play(UiSounds::Sound::Tick);
    cloudSettings->ImportButton();
    MirrorCloudSettings();
}

void SettingsMain::ExportButton() {
    UiSounds::Play(UiSounds::Sound::Tick);
    cloudSettings->ExportButton();
    MirrorCloudSettings();
}

// Only opens the question; the deletion runs in DeleteLocalData, from the yes button.
void SettingsMain::DeleteLocalDataButton() {
    UiSounds::Play(UiSounds::Sound::Tick);
    SetActive(Find("DeleteConfirmPanel"), true);
}

void SettingsMain::DeleteLocalData() {
    UiSounds::Play(UiSounds::Sound::Tick);
    SetActive(Find("DeleteConfirmPanel"), false);
    cloudSettings->DeleteLocalDataButton();
    // Mirrored before closing, because this is where a set profileChanged flag reaches the control
    // bar, and a destroyed screen has no later Update to pass it on.
    MirrorCloudSettings();
    CloseSettingsPanel();
}

void SettingsMain::ShowHideUserId() {
    UiSounds::Play(UiSounds::Sound::Tick);
    cloudSettings->ShowHideUserId();
    MirrorCloudSettings();
}

// Sends the typed text through cloudSettings and writes its version back. The write is silent, as
// a notified one would call this handler again from inside itself.
void SettingsMain::UserIdInputOnChange(const std::string& text) {
    cloudSettings->UserIdInputOnChange(text);
    // The field shows the id as the flow reads it (upper case).
    if (auto* f = ComponentOf<platform::InputField>(cloud_.idInput))
        f->SetTextWithoutNotify(cloudSettings->inputText);
    MirrorCloudSettings();
}

// Copies the state of cloudSettings to the nodes, one way. It runs every frame, so a cloud node
// changed elsewhere is overwritten on the next pass; to change what shows, change cloudSettings.
// The one thing it writes back is profileChanged, which it clears.
void SettingsMain::MirrorCloudSettings() {
    CloudSettings& c = *cloudSettings;
    SetActive(notConnectedPanel, c.notConnectedPanel);
    SetText(cloud_.userIdTxt, c.userIdLabel);
    // Show/hide only where there is an id to show.
    SetActive(cloud_.showHide, c.userIdLabel.size() > 12);
    // An asterisk in the label means the id is masked, so the button offers to show it; otherwise
    // it offers to hide it.
    SetText(cloud_.showHide, c.userIdLabel.find('*') != std::string::npos ? "SHOW" : "HIDE");
    auto* idInput = ComponentOf<platform::InputField>(cloud_.idInput);
    // Written only when the texts differ, so the per-frame call leaves a field alone while the
    // player is editing it, and silently, so it doesn't count as typing.
    if (idInput && idInput->GetText() != c.inputText) idInput->SetTextWithoutNotify(c.inputText);

    auto caption = [](const platform::NodeHandle& button, const std::string& label, bool enabled) {
        SetText(button, label);
        SetEnabled(button.Get(), enabled);
    };
    // The dates on the buttons and in the question in a player's words.
    caption(cloud_.importBtn, ReadableDates(c.importLabel), c.importEnabled);
    caption(cloud_.exportBtn, ReadableDates(c.exportLabel), c.exportEnabled);
    if (idInput) idInput->interactable = !c.notSetUpPanel;
    SetActive(cloud_.notSetUpPanel, c.notSetUpPanel);

    // After a failed fetch the retries go on behind the cloud-unavailable
    // panel, not behind a please-wait that would cover the screen every frame.
    SetActive(cloud_.unavailablePanel, c.cloudUnavailablePanel);
    if (c.cloudUnavailablePanel) SetText(cloud_.unavailableText, c.cloudUnavailableText);
    SetActive(cloud_.retryBtn, c.retryVisible);
    SetActive(cloud_.pleaseWaitPanel, c.pleaseWaitPanel && !c.cloudUnavailablePanel);

    SetText(cloud_.statusTxt, c.status);
    // An empty status hides its whole row, not just the text.
    SetActive(cloud_.statusRow, !c.status.empty());
    SetText(cloud_.confirmTxt, ReadableImportQuestion(c.confirmText));
    SetActive(cloud_.confirmPanel, c.confirmVisible);

    // The menu's control bar, under this overlay, shows an imported profile at once.
    if (c.profileChanged) {
        // Cleared first, so one change updates the control bar once and not on every frame.
        // Without a userSave the flag is still used up and the bar stays as it is.
        c.profileChanged = false;
        if (c.userSave) UIUpdater::UpdateControlBar(*c.userSave);
    }
}

void SettingsMain::BindControls() {
    OnClick(Find("SettingsCloseBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        CloseSettingsPanel();
    });
    if (auto* dd = Find<platform::Dropdown>("ResolutionDropdown"))
        dd->OnValueChanged([this](int option) { SetResolution(option); });
    if (auto* t = Find<platform::Toggle>("WindowedToggle"))
        t->OnValueChanged([this](bool on) { SetFullScreen(on); });

    for (int i = 0; i < kSpeedCount; ++i) {
        // Captured by value, as the click comes long after this loop's variables are gone.
        const int speed = GameOptions::kSpeeds[i];
        OnClick(Find(kSpeedButtons[i]), [this, speed] { SetGameSpeed(speed); });
    }
    // The handlers take a signed step, so one method serves both directions; the allowed range is
    // applied later, when ChangeOptions stores the result.
    OnClick(Find("MusicVolumeDownBtn"), [this] { ChangeMusicVolume(-GameOptions::kVolumeStep); });
    OnClick(Find("MusicVolumeUpBtn"), [this] { ChangeMusicVolume(GameOptions::kVolumeStep); });
    OnClick(Find("EffectsVolumeDownBtn"),
            [this] { ChangeEffectsVolume(-GameOptions::kVolumeStep); });
    OnClick(Find("EffectsVolumeUpBtn"), [this] { ChangeEffectsVolume(GameOptions::kVolumeStep); });
    if (auto* t = Find<platform::Toggle>("ReducedMotionToggle"))
        t->OnValueChanged([this](bool on) { SetReducedMotion(on); });
    if (auto* t = Find<platform::Toggle>("LargerTextToggle"))
        t->OnValueChanged([this](bool on) { SetLargerText(on); });
}

// Rebuilds the screen section from what the device reports now. Everything is set silently: a
// notified toggle or dropdown would ask the device for a mode change just because the screen was
// being filled. On anything but a desktop the row is only hidden.
void SettingsMain::FillScreenSettings() {
    Node* row = Find("ScreenSettingsRow");
    if (platform::Device::GetDeviceType() == platform::DeviceType::Desktop) {
        // 1. Full screen shows as the windowed toggle off (and a window as on,
        // when a change came back or the player pressed F11).
        SetToggle(Find("WindowedToggle"), !platform::Device::FullScreen());
        // 2. One option per listed size, recorded with its first refresh rate.
        auto* dd = Find<platform::Dropdown>("ResolutionDropdown");
        // The sizes that change something, and the one the screen has now.
        const auto choices = ScreenResolutions::Offered(
            platform::Device::Resolutions(), platform::Device::FullScreen(),
            platform::Device::ScreenWidth(), platform::Device::ScreenHeight(),
            platform::Device::DesktopSize());
        // The map and the dropdown are emptied and refilled together, so option i in the list is
        // always key i in the map, which is how SetResolution finds the size to ask for.
        resolutions.clear();
        if (dd) dd->ClearOptions();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (dd) dd->AddOption(choices[i].label);
            resolutions[static_cast<int>(i)] = choices[i].resolution;
        }
        // 3. The option of the current size is selected, silently.
        const int current = ScreenResolutions::IndexOf(choices, platform::Device::ScreenWidth(),
                                                       platform::Device::ScreenHeight());
        if (dd) {
            // A negative index means the current size isn't among the choices; no option is
            // selected then, rather than a wrong one.
            if (current >= 0) dd->SetValueWithoutNotify(current);
            dd->RefreshLabel();
            // Only the size it has now: nothing to choose.
            dd->interactable = choices.size() > 1;
        }
        if (row) row->SetActive(true);
    } else if (row) {
        row->SetActive(false);
    }
    // Comes last on both branches, because showing or hiding the row changes how much there is to
    // scroll.
    UIUpdater::AutoSetScrollerHeight(settingRows.Get());
}

void SettingsMain::SetResolution(int option) {
    auto it = resolutions.find(option);
    // An option without an entry in the map is logged and leaves the screen mode untouched.
    if (it == resolutions.end()) {
        Log::Error("SettingsScreen: resolution option " + std::to_string(option) +
                   " is not in the list; nothing changed");
        return;
    }
    // Passes the current full-screen state along, so choosing a size never switches between window
    // and full screen.
    const bool ok = platform::Device::SetResolution(it->second.width, it->second.height,
                                                    platform::Device::FullScreen());
    ScreenChangeAnswer(
        ok, ok ? "" : "The screen could not take " + it->second.Label() + "; it stays as it was.");
}

// Takes the mode that was asked for, not the one the screen has: true gives the message about
// staying in the window.
std::string SettingsMain::FullScreenRefused(bool wantedFullScreen) {
    return wantedFullScreen ? "Full screen could not be had; the game stays in its window."
                            : "The window could not be had; the game stays full screen.";
}

// The argument is the toggle's value, so true asks for a window. If that is refused,
// FullScreenRefused(false) says that the game stays full screen.
void SettingsMain::SetFullScreen(bool isFullscreen) {
    // The toggle is on for a window: full screen is the other way.
    const bool ok = platform::Device::SetFullScreen(!isFullscreen);
    ScreenChangeAnswer(ok, ok ? "" : FullScreenRefused(!isFullscreen));
}

void SettingsMain::ScreenChangeAnswer(bool ok, const std::string& failed) {
    // Takes over the serial of the change being answered, so Update doesn't see it as new and
    // answer it a second time.
    modeSerial_ = platform::Device::LastModeChange().serial;
    // After a success the text is empty, which also wipes the message of an earlier failure.
    SetText(Find("ScreenStatusTxt"), failed);
    // The list and the toggle show what the screen has now (the mode that
    // came back after a failure, the new size after a change), once the
    // window has taken it.
    if (!ok) FillScreenSettings();
    // A success refills on the third Update pass. A failure has just been refilled above, so 0
    // also cancels a countdown still running from an earlier change.
    refillScreenIn_ = ok ? 3 : 0;
}

void SettingsMain::CloseSettingsPanel() {
    // Destroys the node this component sits on, so the callers here do it as their last step.
    platform::Destroy(&GetNode());
}

// The one path by which this screen changes an option: copy the current set, let the caller edit
// the copy, store it, then refill. FillOptions reads the stored values back, so the controls show
// what was kept, not what was asked for.
void SettingsMain::ChangeOptions(const std::function<void(GameOptions&)>& change) {
    GameOptions o = GameOptions::Current();
    change(o);
    GameOptions::Set(o);  // keeps every value within its allowed range
    // The tick plays after, so a new effects volume is what the player hears.
    UiSounds::Play(UiSounds::Sound::Tick);
    FillOptions();
}

void SettingsMain::SetGameSpeed(int speed) {
    // An unlisted speed is dropped before ChangeOptions, so nothing is stored and no tick plays.
    if (!GameOptions::IsSpeed(speed)) return;
    ChangeOptions([speed](GameOptions& o) { o.gameSpeed = speed; });
}

void SettingsMain::ChangeMusicVolume(int delta) {
    // SatAdd guards the sum against integer overflow; holding it to the volume range is left to
    // GameOptions::Set.
    ChangeOptions(
        [delta](GameOptions& o) { o.musicVolume = platform::SatAdd(o.musicVolume, delta); });
}

void SettingsMain::ChangeEffectsVolume(int delta) {
    ChangeOptions(
        [delta](GameOptions& o) { o.effectsVolume = platform::SatAdd(o.effectsVolume, delta); });
}

void SettingsMain::SetReducedMotion(bool on) {
    ChangeOptions([on](GameOptions& o) { o.reducedMotion = on; });
}

void SettingsMain::SetLargerText(bool on) {
    ChangeOptions([on](GameOptions& o) { o.largerText = on; });
}

// Shows the stored options on the controls without changing any of them. Toggles are set silently,
// so ChangeOptions can end with this call and not start another change.
void SettingsMain::FillOptions() {
    const GameOptions& o = GameOptions::Current();
    for (int i = 0; i < kSpeedCount; ++i) {
        Node* b = Find(kSpeedButtons[i]);
        auto* img = b ? b->GetComponent<platform::Image>() : nullptr;
        // A missing button is skipped and the others are still coloured.
        if (!img) continue;
        const bool chosen = o.gameSpeed == GameOptions::kSpeeds[i];
        img->color = chosen ? palette::kPrimary : palette::kRaised;
        img->gradientBottom = chosen ? palette::kPrimaryDeep : palette::kCoal;
        img->outlineColor = chosen ? palette::kGoldEdge : palette::kGold.WithAlpha(0.5f);
        if (auto* t = b->FindDescendant<platform::Text>("Text"))
            t->color = chosen ? palette::kBone : palette::kGold;
    }
    SetText(Find("MusicVolumeTxt"), GameOptions::VolumeLabel(o.musicVolume));
    SetText(Find("EffectsVolumeTxt"), GameOptions::VolumeLabel(o.effectsVolume));
    // Each button goes dead at its own end of the range: at 0 only the up button works, at 100
    // only the down button, and in between both do.
    SetInteractable(Find("MusicVolumeDownBtn"), o.musicVolume > 0);
    SetInteractable(Find("MusicVolumeUpBtn"), o.musicVolume < 100);
    SetInteractable(Find("EffectsVolumeDownBtn"), o.effectsVolume > 0);
    SetInteractable(Find("EffectsVolumeUpBtn"), o.effectsVolume < 100);
    // Without a sound device the volumes are kept, but say that nothing plays.
    SetActive(Find("NoSoundRow"),
              platform::AudioEngine::DeviceState() == platform::AudioDeviceState::Missing);
    SetToggle(Find("ReducedMotionToggle"), o.reducedMotion);
    SetToggle(Find("LargerTextToggle"), o.largerText);
    SetText(Find("ReducedMotionToggleStateTxt"), o.reducedMotion ? "On" : "Off");
    SetText(Find("LargerTextToggleStateTxt"), o.largerText ? "On" : "Off");
    SetText(Find("GameSpeedHint"),
            "Deals, results and panels: " + GameOptions::SpeedLabel(o.gameSpeed));

    // Larger text shows on this screen's own small print at once.
    const char* hints[] = {"GameSpeedHint", "ReducedMotionToggleHint", "LargerTextToggleHint"};
    // The size is worked out from 28 each time, not from the text's present size, so repeated
    // fills don't make it grow and switching the option off brings the small print back.
    for (const char* h : hints)
        if (auto* t = Find<platform::Text>(h)) t->fontSize = o.TextSize(28);
}

void RegisterSettingsScreen() {
    WatchHeldImport();
    // The layout is built before the component is added, because SettingsMain finds its nodes by
    // name in Start.
    platform::Templates::Register(SettingsMain::kTemplateName, [](Node& root) {
        BuildSettingsLayout(root);
        root.AddComponent<SettingsMain>();
    });
}

}  // namespace hellhand
