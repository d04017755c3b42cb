#include "screens/settings/SettingsMain.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Ui.h"
#include "progress/GameOptions.h"
#include "progress/ScreenResolutions.h"
#include "screens/common/UIUpdater.h"
#include "screens/settings/SettingsMainLayout.h"
#include "screens/settings/UiSounds.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Color;
using platform::Log;
using platform::Node;
namespace color = platform::ui::color;

void OnClick(Node* n, std::function<void()> fn) {
    if (Button* b = n ? n->GetComponent<Button>() : nullptr) b->OnClick(std::move(fn));
}

void SetInteractable(Node* n, bool on) {
    if (Button* b = n ? n->GetComponent<Button>() : nullptr) b->interactable = on;
}

void SetToggle(Node* n, bool on) {
    if (auto* t = n ? n->GetComponent<platform::Toggle>() : nullptr) {
        t->SetIsOnWithoutNotify(on);
        t->RefreshLook();
    }
}

constexpr int kSpeedCount = 3;
const char* const kSpeedButtons[kSpeedCount] = {"GameSpeed1xBtn", "GameSpeed2xBtn", "GameSpeed4xBtn"};

// The card settles in with a short pop, unless the player asked for less motion.
std::shared_ptr<platform::AnimatorController> PopController() {
    auto ctl = std::make_shared<platform::AnimatorController>();
    auto& pop = ctl->AddState("Pop", 0.2f);
    pop.ScaleTo("SettingsCard", {0.94f, 0.94f}, {1, 1}, platform::Ease::OutBack);
    pop.Fade("", 0, 1, platform::Ease::OutQuad);
    ctl->AddState("Idle", 1, true);
    ctl->AddTransition("Pop", "Idle").AfterExitTime(1);
    return ctl;
}

}  // namespace

Node* SettingsMain::Find(const char* name) const {
    Node* n = GetNode().FindDescendant(name);
    if (!n) Log::Error(std::string("SettingsScreen: the screen has no \"") + name + "\"");
    return n;
}

void SettingsMain::Start() {
    settingRows = GetNode().Find("SettingsCard/SettingsScroll/Viewport/Content");
    notConnectedPanel = Find("NotConnectedPanel");
    BindControls();
    // The screen section, then the cloud section's start (wired by the cloud flows).
    FillScreenSettings();
    FillOptions();
    if (!platform::Engine::Get().reducedMotion) GetNode().AddComponent<platform::Animator>(PopController());
}

void SettingsMain::Update(float) {
    const bool offline = platform::Device::Reachability() == platform::NetworkReachability::NotReachable;
    if (notConnectedPanel) notConnectedPanel->SetActive(offline);
    if (offline) return;
    // (The cloud section's per-frame step follows here.)
}

void SettingsMain::BindControls() {
    OnClick(Find("SettingsCloseBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        CloseSettingsPanel();
    });
    if (auto* dd = GetNode().FindDescendant<platform::Dropdown>("ResolutionDropdown"))
        dd->OnValueChanged([this](int option) { SetResolution(option); });
    if (auto* t = GetNode().FindDescendant<platform::Toggle>("WindowedToggle"))
        t->OnValueChanged([this](bool on) { SetFullScreen(on); });

    for (int i = 0; i < kSpeedCount; ++i) {
        const int speed = GameOptions::kSpeeds[i];
        OnClick(Find(kSpeedButtons[i]), [this, speed] { SetGameSpeed(speed); });
    }
    OnClick(Find("MusicVolumeDownBtn"), [this] { ChangeMusicVolume(-GameOptions::kVolumeStep); });
    OnClick(Find("MusicVolumeUpBtn"), [this] { ChangeMusicVolume(GameOptions::kVolumeStep); });
    OnClick(Find("EffectsVolumeDownBtn"), [this] { ChangeEffectsVolume(-GameOptions::kVolumeStep); });
    OnClick(Find("EffectsVolumeUpBtn"), [this] { ChangeEffectsVolume(GameOptions::kVolumeStep); });
    if (auto* t = GetNode().FindDescendant<platform::Toggle>("ReducedMotionToggle"))
        t->OnValueChanged([this](bool on) { SetReducedMotion(on); });
    if (auto* t = GetNode().FindDescendant<platform::Toggle>("LargerTextToggle"))
        t->OnValueChanged([this](bool on) { SetLargerText(on); });
}

void SettingsMain::FillScreenSettings() {
    Node* row = Find("ScreenSettingsRow");
    if (platform::Device::GetDeviceType() == platform::DeviceType::Desktop) {
        // 1. Full screen shows as the windowed toggle off.
        if (platform::Device::FullScreen()) SetToggle(Find("WindowedToggle"), false);
        // 2. One option per listed size, recorded with its first refresh rate.
        auto* dd = GetNode().FindDescendant<platform::Dropdown>("ResolutionDropdown");
        const auto choices = ScreenResolutions::Choices(platform::Device::Resolutions());
        resolutions.clear();
        if (dd) dd->ClearOptions();
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (dd) dd->AddOption(choices[i].label);
            resolutions[static_cast<int>(i)] = choices[i].resolution;
        }
        // 3. The option of the current size is selected, silently.
        const int current =
            ScreenResolutions::IndexOf(choices, platform::Device::ScreenWidth(), platform::Device::ScreenHeight());
        if (dd) {
            if (current >= 0) dd->SetValueWithoutNotify(current);
            dd->RefreshLabel();
        }
        if (row) row->SetActive(true);
    } else if (row) {
        row->SetActive(false);
    }
    UIUpdater::AutoSetScrollerHeight(settingRows);
}

void SettingsMain::SetResolution(int option) {
    auto it = resolutions.find(option);
    if (it == resolutions.end()) {
        Log::Error("SettingsScreen: resolution option " + std::to_string(option) + " is not in the list; nothing changed");
        return;
    }
    platform::Device::SetResolution(it->second.width, it->second.height, platform::Device::FullScreen());
}

void SettingsMain::SetFullScreen(bool isFullscreen) { platform::Device::SetFullScreen(!isFullscreen); }

void SettingsMain::CloseSettingsPanel() { platform::Destroy(&GetNode()); }

void SettingsMain::SetGameSpeed(int speed) {
    GameOptions o = GameOptions::Current();
    if (!GameOptions::IsSpeed(speed)) return;
    o.gameSpeed = speed;
    GameOptions::Set(o);
    UiSounds::Play(UiSounds::Sound::Tick);
    FillOptions();
}

void SettingsMain::ChangeMusicVolume(int delta) {
    GameOptions o = GameOptions::Current();
    o.musicVolume = std::clamp(o.musicVolume + delta, 0, 100);
    GameOptions::Set(o);
    UiSounds::Play(UiSounds::Sound::Tick);
    FillOptions();
}

void SettingsMain::ChangeEffectsVolume(int delta) {
    GameOptions o = GameOptions::Current();
    o.effectsVolume = std::clamp(o.effectsVolume + delta, 0, 100);
    GameOptions::Set(o);
    // The tick plays at the new volume, so the player hears the choice.
    UiSounds::Play(UiSounds::Sound::Tick);
    FillOptions();
}

void SettingsMain::SetReducedMotion(bool on) {
    GameOptions o = GameOptions::Current();
    o.reducedMotion = on;
    GameOptions::Set(o);
    UiSounds::Play(UiSounds::Sound::Tick);
    FillOptions();
}

void SettingsMain::SetLargerText(bool on) {
    GameOptions o = GameOptions::Current();
    o.largerText = on;
    GameOptions::Set(o);
    UiSounds::Play(UiSounds::Sound::Tick);
    FillOptions();
}

void SettingsMain::FillOptions() {
    const GameOptions& o = GameOptions::Current();
    for (int i = 0; i < kSpeedCount; ++i) {
        Node* b = Find(kSpeedButtons[i]);
        auto* img = b ? b->GetComponent<platform::Image>() : nullptr;
        if (!img) continue;
        const bool chosen = o.gameSpeed == GameOptions::kSpeeds[i];
        img->color = chosen ? Color::Hex(0xA52422) : Color::Hex(0x35242A);
        img->gradientBottom = chosen ? Color::Hex(0x5C0E10) : Color::Hex(0x1E1316);
        img->outlineColor = chosen ? Color::Hex(0xE7B567) : color::kGold.WithAlpha(0.5f);
        if (auto* t = b->FindDescendant<platform::Text>("Text")) t->color = chosen ? color::kBone : color::kGold;
    }
    platform::ui::SetText(Find("MusicVolumeTxt"), GameOptions::VolumeLabel(o.musicVolume));
    platform::ui::SetText(Find("EffectsVolumeTxt"), GameOptions::VolumeLabel(o.effectsVolume));
    SetInteractable(Find("MusicVolumeDownBtn"), o.musicVolume > 0);
    SetInteractable(Find("MusicVolumeUpBtn"), o.musicVolume < 100);
    SetInteractable(Find("EffectsVolumeDownBtn"), o.effectsVolume > 0);
    SetInteractable(Find("EffectsVolumeUpBtn"), o.effectsVolume < 100);
    SetToggle(Find("ReducedMotionToggle"), o.reducedMotion);
    SetToggle(Find("LargerTextToggle"), o.largerText);
    platform::ui::SetText(Find("ReducedMotionToggleStateTxt"), o.reducedMotion ? "On" : "Off");
    platform::ui::SetText(Find("LargerTextToggleStateTxt"), o.largerText ? "On" : "Off");
    platform::ui::SetText(Find("GameSpeedHint"), "Deals, results and panels: " + GameOptions::SpeedLabel(o.gameSpeed));

    // Larger text shows on this screen's own small print at once.
    const char* hints[] = {"GameSpeedHint", "ReducedMotionToggleHint", "LargerTextToggleHint"};
    for (const char* h : hints)
        if (auto* t = GetNode().FindDescendant<platform::Text>(h)) t->fontSize = o.TextSize(28);
}

void RegisterSettingsScreen() {
    platform::Templates::Register(SettingsMain::kTemplateName, [](Node& root) {
        BuildSettingsLayout(root);
        root.AddComponent<SettingsMain>();
    });
}

}  // namespace hellhand
