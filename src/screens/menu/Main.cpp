#include "screens/menu/Main.h"

#include <functional>

#include "cloud/CloudId.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ModalLayer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Tasks.h"
#include "platform/scene/Templates.h"
#include "platform/services/Clock.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/AchievementClaim.h"
#include "progress/AchievementSave.h"
#include "progress/AdFreeTime.h"
#include "progress/UserSave.h"
#include "screens/common/CloudPanels.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/FadeIn.h"
#include "screens/common/PlayerWords.h"
#include "screens/common/ScreenController.h"
#include "screens/common/UIUpdater.h"
#include "screens/common/UiSounds.h"
#include "screens/help/HowToPlayMain.h"
#include "screens/menu/MainLayout.h"
#include "screens/settings/SettingsMain.h"
#include "screens/shop/ConsumableShopMain.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Log;
using platform::Node;

// The profile as the flows left it: the process-wide one (the flows change it
// in place), or none when nothing is stored. Not read again from the store,
// which would put a new object in place of the one a request is about.
std::shared_ptr<UserSave> CurrentProfile() {
    if (platform::Preferences().GetString(UserSave::kKey, "").empty()) return nullptr;
    return UserSave::Instance();
}

std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// The scene each navigation button opens.
struct Route {
    const char* button;
    const char* scene;
};
constexpr Route kRoutes[] = {
    {"StoryBtn", scenes::kStoryMenu},         {"DungeonBtn", scenes::kDungeonMenu},
    {"CharacterBtn", scenes::kCharacterMenu}, {"AchievementBtn", scenes::kAchievementMenu},
    {"RecordsBtn", scenes::kRecordsMenu},
};

}  // namespace

std::string Main::gameId = "hellhand-desktop";
bool Main::testMode = false;

Main::~Main() {
    platform::Ads().RemoveListener(this);
    if (CustomSceneManager::MainReference == this) CustomSceneManager::MainReference = nullptr;
}

bool Main::GoTo(std::string_view sceneName) {
    if (!platform::Engine::Get().HasScene(sceneName)) {
        Log::Error("MainMenu: there is no scene \"" + std::string(sceneName) + "\" in this build");
        return false;
    }
    CustomSceneManager::ChangeScene(sceneName);
    return true;
}

void Main::Start() {
    frame_ = {Keep("StartAccountPanel"),        Keep("UserNameInput"),
              Keep("StartStatusTxt"),           Keep("StartImportConfirmTxt"),
              Keep("StartImportConfirmPanel"),  Keep("StartAccountWarningTxt"),
              Keep("StartAccountWarningPanel"), Keep("AccountFailedTxt"),
              Keep("AccountFailedPanel"),       Keep("AdNotActiveTxt"),
              Keep("AdClockLabelTxt"),          Keep("AdClockTxt")};
    BindButtons();

    // 1. The profile, or the start panel of a first start.
    userSave = UserSave::GetSave();
    if (userSave) UIUpdater::UpdateControlBar(*userSave);
    cloudStart->startPanelVisible = !userSave;
    if (!DatabaseHandler::Configured()) {
        cloudStart->status = cloud_text::kNotSetUp;
        if (auto* id = Find<platform::InputField>("UserIdInput")) id->interactable = false;
    }
    ShowStartPanel(!userSave);

    // 2. The version.
    SetText(Find("VersionTxt"), "v" + platform::Device::ApplicationVersion());

    // 3. The rewarded video: Android offers it, iPhone keeps the button, others hide it.
    const auto kind = platform::Device::Platform();
    onAndroid_ = kind == platform::PlatformKind::Android;
    hasAdButton_ = onAndroid_ || kind == platform::PlatformKind::IPhone;
    SetActive(Find("AdBtn"), hasAdButton_);
    if (onAndroid_) {
        adBuffer = platform::Preferences().GetString(PrefKeys::AdBuffer, "");
        SetInteractable(Find("AdBtn"), platform::Device::Reachability() !=
                                           platform::NetworkReachability::NotReachable);
        platform::Ads().AddListener(this);
        platform::Ads().Initialize(gameId, testMode);
    }
    // Phones leave through their own back gesture, not a quit button.
    SetActive(Find("QuitBtn"), !hasAdButton_ && kind != platform::PlatformKind::Android);

    // 4. The scene manager unregisters the menu from the adverts on a scene change.
    CustomSceneManager::MainReference = this;
    RefreshNavigation();
    MirrorCloudStart();
}

void Main::BindButtons() {
    for (const Route& r : kRoutes) {
        const std::string scene = r.scene;
        OnClick(Find(r.button), [scene] {
            UiSounds::Play(UiSounds::Sound::Tick);
            GoTo(scene);
        });
    }
    OnClick(Find("ShopBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        OpenConsShopPanel();
    });
    OnClick(Find("SettingsBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        OpenSettingsPanel();
    });
    OnClick(Find("AdBtn"), [this] { ShowRewardingAd(); });
    OnClick(Find("CreateAccountBtn"), [this] { CreateAccount(); });
    OnClick(Find("ImportBtn"), [this] { ImportButton(); });
    OnClick(Find("StartImportConfirmYesBtn"), [this] { ConfirmImport(); });
    OnClick(Find("StartImportConfirmNoBtn"), [this] { CancelImport(); });
    OnClick(Find("AccountRetryBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        cloudStart->RetryAccount();
        MirrorCloudStart();
    });
    OnClick(Find("AccountLaterBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        cloudStart->DismissAccountFailure();
        MirrorCloudStart();
    });
    // Escape (a controller's B) on the menu, and on the start panel, offers to
    // leave where the menu has a quit button; a phone leaves by its own gesture.
    auto offerToQuit = [this] {
        if (Node* quit = Find("QuitBtn"); quit && quit->Active()) ShowQuitConfirm(true);
    };
    if (platform::Scene* scene = GetNode().GetScene()) scene->OnBack(offerToQuit);
    if (Node* start = Find("StartAccountPanel"))
        if (auto* layer = start->GetComponent<platform::ModalLayer>()) layer->OnBack(offerToQuit);
    OnClick(Find("HowToPlayBtn"), [this] {
        UiSounds::Play(UiSounds::Sound::Tick);
        if (Node* canvas = GetNode().GetScene()->FindCanvas("MainCanvas")) OpenHowToPlay(*canvas);
    });
    OnClick(Find("QuitBtn"), [this] { ShowQuitConfirm(true); });
    OnClick(Find("QuitCancelBtn"), [this] { ShowQuitConfirm(false); });
    OnClick(Find("QuitConfirmBtn"), [] { CustomSceneManager::Exit(); });

    if (auto* name = Find<platform::InputField>("UserNameInput")) {
        name->characterLimit = static_cast<int>(kNameLimit);
        // The default name stands, selected, until the player types another.
        name->SetTextWithoutNotify(UserSave().userName);
        name->selectAllOnFocus = true;
        name->OnValueChanged([this](const std::string&) { RefreshCreateButton(); });
        // Return in the name begins, as BEGIN does.
        name->OnSubmit([this](const std::string&) {
            if (auto* b = Find<Button>("CreateAccountBtn"); b && b->interactable) CreateAccount();
        });
        name->OnEndEdit([this, name](const std::string& text) {
            // Left empty, the field offers the default name again.
            if (Trimmed(text).empty()) name->SetTextWithoutNotify(UserSave().userName);
            RefreshCreateButton();
        });
    }
    if (auto* id = Find<platform::InputField>("UserIdInput")) {
        id->characterLimit = static_cast<int>(UserSave::kCloudIdLength);
        id->OnValueChanged([this](const std::string&) { RefreshImportButton(); });
        // Return in the id imports it, as the button does.
        id->OnSubmit([this](const std::string&) {
            if (auto* b = Find<Button>("ImportBtn"); b && b->interactable) ImportButton();
        });
    }
}

void Main::RefreshNavigation() {
    auto& engine = platform::Engine::Get();
    // A screen that is not part of this build stays visible but cannot be pressed.
    for (const Route& r : kRoutes) SetEnabled(Find(r.button), engine.HasScene(r.scene));
    SetEnabled(Find("ShopBtn"), platform::Templates::Has(scenes::kConsShopScreen));
    SetEnabled(Find("SettingsBtn"), platform::Templates::Has(scenes::kSettingsScreen));

    // Rewards waiting on the achievements screen.
    int waiting = 0;
    if (userSave)
        for (const auto& c :
             AchievementClaim::CountCategories(AchievementSave::GetSave()->achievements))
            waiting += c.unclaimedCount;
    SetActive(Find("AchievementBadge"), waiting > 0);
    SetText(Find("AchievementBadgeTxt"), waiting > 99 ? "99+" : std::to_string(waiting));
}

void Main::RefreshCreateButton() {
    auto* name = Find<platform::InputField>("UserNameInput");
    SetEnabled(Find("CreateAccountBtn"), name && !Trimmed(name->GetText()).empty());
}

// Import asks for exactly what the flow accepts: an id of the cloud form, as
// typed, in a build that has a database.
void Main::RefreshImportButton() {
    auto* id = Find<platform::InputField>("UserIdInput");
    SetEnabled(Find("ImportBtn"),
               DatabaseHandler::Configured() && id && IsCloudIdForm(id->GetText()));
}

void Main::ShowStartPanel(bool show) {
    SetActive(frame_.startPanel, show);
    if (show) {
        RefreshCreateButton();
        RefreshImportButton();
        // A first start types the name at once: the field has the focus (its
        // default selected) and Return begins.
        if (auto* name = ComponentOf<platform::InputField>(frame_.nameInput)) {
            name->Focus();
            platform::Engine::Get().SetKeyboardFocus(&name->GetNode());
        }
    }
}

void Main::MirrorCloudStart() {
    CloudStart& c = *cloudStart;
    if (Node* start = frame_.startPanel.Get(); start && start->Active() != c.startPanelVisible)
        ShowStartPanel(c.startPanelVisible);
    if (c.profileChanged) {
        c.profileChanged = false;
        // A new id, an imported profile: the bar shows it.
        if (auto current = CurrentProfile()) {
            userSave = current;
            UIUpdater::UpdateControlBar(*userSave);
        }
        RefreshNavigation();
    }
    SetText(frame_.status, c.status);
    // An import returns to the menu with a word: what it did stays in view
    // on the menu (the panel that said it is gone).
    const bool imported = !c.startPanelVisible && c.status.starts_with("Imported");
    if (imported) SetText(Find("MenuNoticeTxt"), c.status);
    SetActive(Find("MenuNoticePanel"), imported);
    SetText(frame_.confirmText, ReadableImportQuestion(c.confirmText));
    SetActive(frame_.confirmPanel, c.confirmVisible);
    if (c.accountFailedVisible) SetText(frame_.accountFailedText, c.accountFailedText);
    SetActive(frame_.accountFailedPanel, c.accountFailedVisible);
}

// No profile any more: the bar shows none rather than the one deleted.
void Main::ClearControlBar() {
    SetText(Find("CBUsernameTxt"), "");
    for (const char* n : {"CBGoldTxt", "CBSoulTxt", "CBShardTxt"}) SetText(Find(n), "0");
}

void Main::ShowQuitConfirm(bool show) {
    // Leaving loses nothing, unless an import still waits for the store.
    if (show)
        SetText(Find("QuitBodyTxt"),
                HeldImport::Waiting() ? HeldImportQuitText() : std::string(kQuitBodyText));
    SetActive(Find("QuitConfirmPanel"), show);
}

void Main::Update(float) {
    // 1. The local data was deleted from the settings: a first start again.
    Node* start = frame_.startPanel.Get();
    if (SettingsMain::localDataDeleted && start && !start->Active()) {
        cloudStart->startPanelVisible = true;
        cloudStart->status = DatabaseHandler::Configured() ? "" : cloud_text::kNotSetUp;
        ShowStartPanel(true);
        ClearControlBar();
        SettingsMain::localDataDeleted = false;
    }
    // Answers of the cloud arrive between frames.
    cloudStart->Update(platform::Engine::Get().UnscaledTime());
    MirrorCloudStart();
    // 2. Without a profile, say when the cloud cannot be reached.
    if (!userSave) {
        const bool offline =
            platform::Device::Reachability() == platform::NetworkReachability::NotReachable;
        if (offline) SetText(frame_.warningText, kNotConnectedWarning);
        SetActive(frame_.warningPanel, offline);
    }
    // An overlay that has closed may have changed the profile (a purchase, an
    // import); after the local data was deleted there is none to show.
    if (overlayOpen_ && !overlay_) {
        overlayOpen_ = false;
        if (userSave)
            if (auto current = CurrentProfile()) {
                userSave = current;
                UIUpdater::UpdateControlBar(*userSave);
            }
        RefreshNavigation();
    }
    // 3. Only Android runs the ad-free clock.
    if (!onAndroid_) return;
    AdClockStep();
}

void Main::AdClockStep() {
    // 4. A running ad-free time shows its clock.
    if (!adBuffer.empty()) {
        const auto end = AdFreeTime::ParseEnd(adBuffer);
        const auto now = platform::GetClock().LocalNow();
        if (end && AdFreeTime::Running(*end, now)) {
            SetActive(frame_.adNotActive, false);
            SetActive(frame_.adClockLabel, true);
            SetActive(frame_.adClock, true);
            SetText(frame_.adClock, AdFreeTime::ClockText(AdFreeTime::RemainingSeconds(*end, now)));
            return;
        }
        // 5. It has passed (or is not a date, logged once): cleared, so the
        // duel's interstitial rule applies again.
        adBuffer.clear();
        platform::Preferences().SetString(PrefKeys::AdBuffer, "");
        platform::Preferences().Flush();
    }
    // 6. No ad-free time.
    SetActive(frame_.adNotActive, true);
    SetActive(frame_.adClockLabel, false);
    SetActive(frame_.adClock, false);
}

void Main::OpenConsShopPanel() {
    if (!platform::Templates::Has(scenes::kConsShopScreen)) {
        Log::Error(std::string("MainMenu: there is no \"") + scenes::kConsShopScreen +
                   "\" in this build");
        return;
    }
    Node* canvas = GetNode().GetScene()->FindCanvas("MainCanvas");
    Node* shop = canvas ? platform::Instantiate(scenes::kConsShopScreen, *canvas) : nullptr;
    if (!shop) return;
    shop->SetPosition(0, 0);
    shop->SetRotation(GetNode().rect.rotation);
    shop->SetScale(1);
    // The shop fetched the profile again; purchases show on the menu's bar at once.
    if (auto* controller = shop->GetComponent<ConsumableShopMain>())
        controller->onClosed = [this](ConsumableShopMain& closed) {
            if (!closed.userSave) return;
            userSave = closed.userSave;
            UIUpdater::UpdateControlBar(*userSave);
        };
    overlay_ = shop->Handle();
    overlayOpen_ = true;
}

void Main::OpenSettingsPanel() {
    Node* canvas = GetNode().GetScene()->FindCanvas("MainCanvas");
    Node* settings = canvas ? platform::Instantiate(scenes::kSettingsScreen, *canvas) : nullptr;
    if (!settings) return;
    settings->SetAnchors({0, 0}, {1, 1});
    settings->Stretch(0, 0, 0, 0);
    overlay_ = settings->Handle();
    overlayOpen_ = true;
}

void Main::ShowRewardingAd() {
    platform::Ads().Show(placementId);
}

void Main::IncreaseAdBuffer() {
    auto& store = platform::Preferences();
    const auto end = AdFreeTime::ParseEnd(store.GetString(PrefKeys::AdBuffer, ""));
    const auto extended = AdFreeTime::Extended(end, platform::GetClock().LocalNow());
    adBuffer = platform::FormatDateTime(extended);
    store.SetString(PrefKeys::AdBuffer, adBuffer);
    store.Flush();
}

void Main::DeletePlayerPref() {
    platform::Preferences().DeleteAll();
    platform::Preferences().Flush();
}

void Main::CreateAccount() {
    // 1. The typed name; nothing without one.
    auto* input = Find<platform::InputField>("UserNameInput");
    const std::string name = input ? Trimmed(input->GetText()) : std::string();
    if (name.empty()) return;
    UiSounds::Play(UiSounds::Sound::Tick);
    // 2. A fresh profile with a new cloud id, stored on this device; 3. the
    // cloud is asked whether the id is free, and it is registered there (or
    // the profile stays without an id when that fails); 4. the panel goes at once.
    cloudStart->CreateAccount(name);
    SetActive(frame_.warningPanel, false);
    MirrorCloudStart();
}

void Main::ImportButton() {
    auto* input = Find<platform::InputField>("UserIdInput");
    const std::string id = input ? input->GetText() : std::string();
    if (!IsCloudIdForm(id)) return;
    UiSounds::Play(UiSounds::Sound::Tick);
    cloudStart->ImportButton(id);
    MirrorCloudStart();
}

void Main::ConfirmImport() {
    UiSounds::Play(UiSounds::Sound::Tick);
    cloudStart->ConfirmImport();
    MirrorCloudStart();
}

void Main::CancelImport() {
    UiSounds::Play(UiSounds::Sound::Tick);
    cloudStart->CancelImport();
    MirrorCloudStart();
}

void Main::OnUnityAdsReady(const std::string& readyPlacement) {
    Log::Info("Ad ready: " + readyPlacement + " (rewarded placement " + placementId + ")");
}

void Main::OnUnityAdsDidFinish(const std::string&, platform::ShowResult result) {
    switch (result) {
        case platform::ShowResult::Failed: {
            Log::Info(kAdFailedLine);
            // Said on the button too, for a while, so the press has an answer.
            SetText(Find("AdNotActiveTxt"), kAdUnavailableText);
            platform::After(
                4.0f, [offer = frame_.adNotActive] { SetText(offer, kAdOfferText); }, &GetNode());
            break;
        }
        case platform::ShowResult::Skipped:
            break;
        case platform::ShowResult::Finished:
            if (platform::Engine::Get().ActiveSceneName() == kSceneName) IncreaseAdBuffer();
            break;
    }
}

void RegisterMainMenuScene() {
    WatchHeldImport();
    platform::Engine::Get().RegisterScene(Main::kSceneName, [](platform::Scene& scene) {
        Node& canvas = scene.AddCanvas("MainCanvas");
        BuildMainMenuLayout(canvas);
        AddFadingInMusic(canvas);
        canvas.AddComponent<Main>();
    });
}

}  // namespace hellhand
