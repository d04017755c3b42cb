#include "screens/campaign/StoryMain.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "gameart/GameArt.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Tasks.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Saturating.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/AchievementEventSystem.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/campaign/StoryMainLayout.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/EnsureProfile.h"
#include "screens/common/FadeIn.h"
#include "screens/common/KeyFocus.h"
#include "screens/common/Palette.h"
#include "screens/common/SceneNames.h"
#include "screens/common/UIUpdater.h"
#include "screens/dialog/DialogMain.h"
#include "world/CampaignSave.h"
#include "world/CampaignSettlement.h"
#include "world/FloorData.h"
#include "world/LootRoom.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Log;
using platform::Node;

constexpr const char* kItemTileTemplate = "ItemPrefab";
constexpr float kItemTile = 180, kItemSpacing = 24, kStripRoom = 880;
constexpr float kNoticeSeconds = 3.5f;
constexpr float kFutureLevelAlpha = 0.45f;

const char* const kOrdinals[] = {"First", "Second",  "Third",  "Fourth", "Fifth",
                                 "Sixth", "Seventh", "Eighth", "Ninth"};

}  // namespace

StoryMain::StoryMain() : ScreenController(scenes::kStoryMenu) {}

void StoryMain::Start() {
    // 1. The saves this screen works on, and the control bar.
    userSave = EnsureProfile();
    achiSave = AchievementSave::GetSave();
    campaignSave = CampaignSave::GetSave();
    charInventory = CharacterInventory::GetSave();
    BindButtons();
    UIUpdater::UpdateControlBar(*userSave);

    CampaignSave& run = *campaignSave;
    // A run whose floor or level names no enemy (a damaged or imported save)
    // cannot be continued; the duel refuses it, so it is settled here.
    if (CampaignSettlement::Impossible(run))
        Log::Error("StoryMenu: the run in progress is at floor " +
                   std::to_string(run.selectedFloorId) + ", level " +
                   std::to_string(run.selectedLevelId) +
                   ", which has no enemy; it is settled as retired");

    // 2. The panel of the last run's floor.
    bool panelOpen = false;
    if ((run.ongoingRunExists || run.lastLevelState != LevelState::Fresh) &&
        FloorData::IsFloorId(run.selectedFloorId)) {
        CustomSceneManager::FloorInfoInOut(true);
        FloorBtnClick(run.selectedFloorId);
        panelOpen = true;
    }

    // 3. Settle the last run, or recover one whose duel never reported its end.
    const CampaignSettlement::AtOpening settle = CampaignSettlement::WhatToSettle(run);
    if (settle != CampaignSettlement::AtOpening::Nothing) {
        platform::WriteScope scope;  // the recovery and the settlement are one action
        if (settle == CampaignSettlement::AtOpening::RetireAndSettle)
            CampaignSettlement::Retire(run);
        FloorEndingChecks();
    }

    // 4. The map.
    HideUnhideFloorStuff(run.ongoingRunExists ? run.selectedFloorId : -1);

    // The panel was filled before the payout and the clearing of the run.
    if (settle != CampaignSettlement::AtOpening::Nothing && panelOpen) FloorBtnClick(currentFloor);

    // 5. A focus ring from the screen before starts on the floor the map starts on.
    for (int n = 1; n <= FloorData::kFloorCount; ++n)
        if (auto* btn = Find<Button>("Floor" + std::to_string(n) + "Btn"); btn && btn->focusFirst)
            FocusStartControl(&btn->GetNode());
}

void StoryMain::BindButtons() {
    for (int n = 1; n <= FloorData::kFloorCount; ++n) {
        Button* btn = Find<Button>("Floor" + std::to_string(n) + "Btn");
        OnClick(btn, [this, n] {
            FloorBtnClick(n);
            CustomSceneManager::FloorInfoInOut(true);
        });
        if (btn)
            btn->BindKey(static_cast<platform::Key>(static_cast<int>(platform::Key::Num1) + n - 1));
    }
    OnClick(Find<Button>("FloorStartBtn"), [this] { StartBtnClick(); });
    OnClick(Find<Button>("FloorInfoCloseBtn"), [this] {
        CustomSceneManager::FloorInfoInOut(false);
        // The start key must not start a floor whose panel is put away.
        SetInteractable(Find<Button>("FloorStartBtn"), false);
    });
    // Back: an open floor panel closes first, then the way leads to the main menu.
    OnClick(Find<Button>("StoryBackBtn"), [this] {
        auto* anim = Find<platform::Animator>("FloorInfoPanel");
        if (anim && anim->GetBool("FloorInfoFlag")) {
            CustomSceneManager::FloorInfoInOut(false);
            SetInteractable(Find<Button>("FloorStartBtn"), false);
        } else {
            CustomSceneManager::ChangeScene(scenes::kMainMenu);
        }
    });
    OnClick(Find<Button>("RetireBtn"), [this] { ShowRetireConfirm(true); });
    OnClick(Find<Button>("RetireCancelBtn"), [this] { ShowRetireConfirm(false); });
    OnClick(Find<Button>("RetireConfirmBtn"), [this] {
        ShowRetireConfirm(false);
        RetireBtnClick();
    });
    OnClick(Find<Button>("ResultOkBtn"), [this] { CloseResultPanel(); });

    // The map answers a floor that cannot be picked, and a fee that cannot be paid.
    for (int n = 1; n <= FloorData::kFloorCount; ++n) {
        OnClick(Find<Button>("Floor" + std::to_string(n) + "Answer"),
                [this, n] { ExplainFloor(n); });
        if (Node* floorBtn = Find("Floor" + std::to_string(n) + "Btn"))
            floorBtn->AddComponent<platform::PointerHandler>().OnUp([this, n] {
                auto* b = Find<Button>("Floor" + std::to_string(n) + "Btn");
                if (b && !b->interactable) ExplainFloor(n);
            });
    }
    if (Node* start = Find("FloorStartBtn")) {
        auto* ph = start->GetComponent<platform::PointerHandler>();
        if (!ph) ph = &start->AddComponent<platform::PointerHandler>();
        ph->OnUp([this] {
            auto* b = Find<Button>("FloorStartBtn");
            if (b && !b->interactable && !campaignSave->ongoingRunExists &&
                FloorData::IsFloorId(currentFloor))
                ShowNotice(FeeShortText(currentFloor));
        });
    }
    OnClick(Find<Button>("EarnGoldBtn"), [] {
        if (platform::Engine::Get().HasScene(scenes::kDungeonMenu))
            CustomSceneManager::ChangeScene(scenes::kDungeonMenu);
    });
}

std::string StoryMain::FeeShortText(int floorNumber) const {
    const Floor floor = FloorData::GetFloor(floorNumber);
    return "Not enough gold: " + floor.name + " costs " + std::to_string(floor.entryFeeGold) +
           ", you have " + std::to_string(userSave->gold) + ". Win gold in the dungeons.";
}

void StoryMain::ExplainFloor(int floorNumber) {
    if (!FloorData::IsFloorId(floorNumber)) return;
    // Not from under a panel that covers the map (a number key would reach here).
    for (const char* panel : {"FloorResultPanel", "RetireConfirmPanel"})
        if (Node* p = Find(panel); p && p->ActiveInHierarchy()) return;
    const Floor floor = FloorData::GetFloor(floorNumber);
    const int last = std::clamp(campaignSave->lastFloorId, 1, FloorData::kFloorCount);
    if (floorNumber > last) {
        const Floor before = FloorData::GetFloor(floorNumber - 1);
        const std::string guardian =
            before.enemies.size() == static_cast<size_t>(FloorData::kLevelsPerFloor) &&
                    before.enemies.back()
                ? before.enemies.back()->name + ", the guardian of " + before.name
                : "the guardian of " + before.name;
        ShowNotice(floor.name + " is sealed: defeat " + guardian + ", to open it.");
    } else if (campaignSave->ongoingRunExists &&
               FloorData::IsFloorId(campaignSave->selectedFloorId)) {
        ShowNotice("A run on " + FloorData::GetFloor(campaignSave->selectedFloorId).name +
                   " is under way: continue it or retire first.");
    }
}

void StoryMain::ShowNotice(const std::string& text) {
    Node* panel = Find("MapNoticePanel");
    if (!panel) return;
    SetLabel(Find("MapNoticeTxt"), text);
    panel->SetActive(true);
    // A later notice keeps the panel for its own full time.
    const int shown = ++noticeCount_;
    platform::After(
        kNoticeSeconds,
        [this, shown] {
            if (shown == noticeCount_) SetActive(Find("MapNoticePanel"), false);
        },
        &GetNode());
}

void StoryMain::FloorBtnClick(int floorNumber) {
    Button* startBtn = Find<Button>("FloorStartBtn");
    if (!FloorData::IsFloorId(floorNumber)) {
        Log::Error("StoryMenu: there is no floor " + std::to_string(floorNumber));
        SetInteractable(startBtn, false);
        return;
    }
    const Floor floor = FloorData::GetFloor(floorNumber);
    const CampaignSave& run = *campaignSave;

    // 1. Lore and the floor's heading.
    SetLabel(Find("FloorLoreSummary"), floor.description);
    SetLabel(Find("FloorNameTxt"), floor.name);
    SetLabel(Find("FloorCircleTxt"),
             std::string("The ") + kOrdinals[floorNumber - 1] + " Circle  \xC2\xB7  nine levels");
    if (auto* emblem = Find<platform::Image>("FloorEmblemImg"))
        emblem->SetPicture(platform::Resources::LoadPicture("UI/Floors", floorNumber - 1));

    // 2. Level marks against the run's level, whatever floor is shown.
    for (int i = 1; i <= FloorData::kLevelsPerFloor; ++i) {
        const std::string n = std::to_string(i);
        Node* crossed = Find("Level" + n + "Crossed");
        Node* highlight = Find("Level" + n + "Highlighter");
        // How each mark looks besides: levels not yet reached are dimmed, the
        // current one says so under it.
        if (Node* mark = Find("Level" + n))
            mark->alpha = i > run.selectedLevelId ? kFutureLevelAlpha : 1.0f;
        SetActive(Find("Level" + n + "HereTxt"), i == run.selectedLevelId);
        if (Node* mark = Find("Level" + n))
            if (Node* kind = mark->FindChild("Kind")) kind->SetActive(i != run.selectedLevelId);
        if (i < run.selectedLevelId) {
            SetActive(crossed, true);
            SetActive(highlight, false);  // a level left behind is no longer the current one
        } else if (i == run.selectedLevelId) {
            SetActive(highlight, true);
            SetActive(crossed, false);
        } else {
            SetActive(highlight, false);
            SetActive(crossed, false);
        }
    }

    // 3. Start or continue.
    const bool canStart = CampaignSettlement::CanStart(run, *userSave, floorNumber);
    Node* retire = Find("RetireBtn");
    Node* fresh = Find("FloorFreshStartPanel");
    Node* play = Find("PlayTxt");
    if (run.ongoingRunExists) {
        SetActive(retire, true);
        SetActive(play, true);
        SetActive(fresh, false);
        SetInteractable(startBtn, canStart);
        SetLabel(Find("FloorFeeInfoTxt"), "Run in progress: level " +
                                              std::to_string(run.selectedLevelId) + " of " +
                                              std::to_string(FloorData::kLevelsPerFloor));
        if (startBtn) startBtn->GetNode().SetPosition(170, 120).SetSize(560, 164);
    } else {
        SetActive(retire, false);
        SetActive(play, false);
        SetActive(fresh, true);
        SetLabel(Find("Text2"), palette::ColorTag(palette::kFee) + "(" +
                                    std::to_string(floor.entryFeeGold) + "</color>");
        const bool affordable = canStart;
        SetInteractable(startBtn, affordable);
        SetLabel(Find("FloorFeeInfoTxt"),
                 "Entry fee: " + std::to_string(floor.entryFeeGold) + " gold");
        if (startBtn)
            startBtn->GetNode()
                .SetPosition(affordable ? 0 : -170, 120)
                .SetSize(affordable ? 620 : 560, 164);
        // A fee that cannot be paid says so, and where gold is won.
        if (!affordable) SetLabel(Find("FeeShortTxt"), FeeShortText(floorNumber));
    }
    const bool feeShort = !canStart;
    SetActive(Find("FeeShortTxt"), feeShort);
    SetActive(Find("EarnGoldBtn"),
              feeShort && platform::Engine::Get().HasScene(scenes::kDungeonMenu));

    // 4.
    currentFloor = floorNumber;
    InventoryCapacityController();
}

void StoryMain::StartBtnClick() {
    if (!FloorData::IsFloorId(currentFloor)) {
        Log::Error("StoryMenu: start pressed without a floor chosen");
        return;
    }
    if (!CampaignSettlement::StartRun(*campaignSave, *userSave, currentFloor)) {
        FloorBtnClick(currentFloor);  // show again what the gold allows
        return;
    }
    CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
    CustomSceneManager::ChangeScene(scenes::kGameScene);
}

void StoryMain::RetireBtnClick() {
    platform::WriteScope scope;  // retiring and its settlement are one action
    CampaignSettlement::Retire(*campaignSave);
    FloorEndingChecks();
    HideUnhideFloorStuff(-1);
    // The panel still shows the run that was just settled.
    if (FloorData::IsFloorId(currentFloor)) FloorBtnClick(currentFloor);
}

void StoryMain::HideUnhideFloorStuff(int ongoingRunFloor) {
    for (int n = 1; n <= FloorData::kFloorCount; ++n) {
        const std::string num = std::to_string(n);
        SetActive(Find("mapF" + num + "Shadow"), n != 1);
        SetActive(Find("mapF" + num + "Red"), false);
        SetActive(Find("mapF" + num + "Cleared"), n < campaignSave->lastFloorId);
        if (Node* btn = Find("Floor" + num + "Btn")) {
            if (auto* t = btn->Child(0) ? btn->Child(0)->GetComponent<platform::Text>() : nullptr)
                t->SetText(FloorData::GetFloor(n).name);
        }
    }
    // Floor 1 is always open, whatever a stored save claims.
    const int last = std::clamp(campaignSave->lastFloorId, 1, FloorData::kFloorCount);
    for (int n = 1; n <= last; ++n) {
        const std::string num = std::to_string(n);
        SetActive(Find("mapF" + num + "Shadow"), false);
        if (ongoingRunFloor == -1 || ongoingRunFloor == n)
            SetInteractable(Find<Button>("Floor" + num + "Btn"), true);
        if (ongoingRunFloor != -1 && ongoingRunFloor == n)
            SetActive(Find("mapF" + num + "Red"), true);
    }
    // A floor that cannot be picked answers a tap, the focus ring's Return or its number with why.
    // The keyboard starts on the floor of the run under way, else the deepest one open.
    const int first = ongoingRunFloor != -1 ? ongoingRunFloor : last;
    for (int n = 1; n <= FloorData::kFloorCount; ++n) {
        auto* btn = Find<Button>("Floor" + std::to_string(n) + "Btn");
        SetActive(Find("Floor" + std::to_string(n) + "Answer"), btn && !btn->interactable);
        if (btn) btn->focusFirst = n == first;
    }
}

void StoryMain::FloorEndingChecks() {
    // 1. The result panel and the run's earnings.
    if (Node* panel = Find("FloorResultPanel")) {
        panel->SetActive(true);
        if (auto* anim = panel->GetComponent<platform::Animator>()) anim->Play("Pop");
    }
    const CampaignSettlement result =
        CampaignSettlement::Settle(*campaignSave, *userSave, *charInventory, achiSave);
    SetLabel(Find("GoldFloorTxt"), "+" + std::to_string(result.gold));
    SetLabel(Find("SoulFloorTxt"), "+" + std::to_string(result.soul));

    // 2. The title, 3. paid out, 4. the items, shown in the strip.
    if (!result.title.empty()) SetLabel(Find("ResultTitleLbl"), result.title);
    int icon = -1;
    switch (result.outcome) {
        case LevelState::Lost:
            icon = gameart::kIconSkull;
            break;
        case LevelState::Retired:
            icon = gameart::kIconShield;
            break;
        case LevelState::Won:
            icon = gameart::kIconStar;
            break;
        default:
            break;
    }
    if (icon >= 0)
        if (auto* ic = Find<platform::Image>("ResultIcon"))
            ic->SetPicture(platform::Resources::LoadPicture("UI/Icons", icon));
    Node* strip = Find("DroppedItemsPanel");
    if (strip) {
        for (int i = 0; i < strip->ChildCount(); ++i) platform::Destroy(strip->Child(i));
        for (const auto& item : result.items) AddItemIcon(*strip, *item);
    }
    const int shown = static_cast<int>(result.items.size());
    SetActive(Find("ResultNoItemsTxt"), shown == 0);
    if (strip) {
        // A long strip is shrunk to fit the card rather than running off it.
        const float width = shown * kItemTile + std::max(0, shown - 1) * kItemSpacing;
        strip->SetScale(width > kStripRoom ? kStripRoom / width : 1.0f);
    }

    // 5.
    UIUpdater::UpdateControlBar(*userSave);
    if (strip) UIUpdater::AutoSetScrollerWidth(strip);
}

void StoryMain::AddItemIcon(Node& strip, const Item& item) {
    Node* tile = nullptr;
    // Items name their tile template, and it is always the one item tile; a
    // stored item naming another of the game's templates (an overlay, an enemy)
    // must not have that built in the strip.
    if (item.objPath == kItemTileTemplate && platform::Templates::Has(item.objPath))
        tile = platform::Instantiate(item.objPath, strip);
    if (!tile) tile = &BuildItemTile(strip, "ItemTile");
    tile->SetScale(1);
    tile->SetSize(kItemTile, kItemTile);
    Node* holder = tile->FindDescendant("ItemImg");
    auto* img = holder ? holder->GetComponent<platform::Image>()
                       : tile->GetComponentInChildren<platform::Image>();
    if (img) img->SetPicture(Item::GetSprite(item.spriteSheetPath, item.spriteIndex));
}

void StoryMain::InventoryCapacityController() {
    SetActive(Find("InventoryControlTxt"), LootRoom::AnyListFull(*charInventory));
}

void StoryMain::ShowRetireConfirm(bool show) {
    SetActive(Find("RetireConfirmPanel"), show);
}

void StoryMain::CloseResultPanel() {
    SetActive(Find("FloorResultPanel"), false);
}

void RegisterStoryMenuScene() {
    platform::Engine::Get().RegisterScene(scenes::kStoryMenu, [](platform::Scene& scene) {
        Node& canvas = scene.AddCanvas("MainCanvas");
        BuildStoryMenuLayout(canvas);
        AddFadingInMusic(canvas);
        canvas.AddComponent<StoryMain>();
    });
}

void RegisterCampaignScreens() {
    RegisterStoryMenuScene();
    RegisterDialogScreen();
}

}  // namespace hellhand
