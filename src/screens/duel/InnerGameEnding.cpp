// After every round, the ending with its rewards, and leaving the screen.
// The order is the flow's; the rules are DuelRound's and DuelEnding's.
#include <algorithm>
#include <string>

#include "duel/DuelEnding.h"
#include "items/Item.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/PlayerWords.h"
#include "screens/duel/InnerGame.h"
#include "world/CampaignSave.h"

namespace hellhand {

using platform::Node;

void InnerGame::PostCombatAnimation() {
    const DuelEvents events = flow.PostCombatAnimation();
    Play(events);
    const bool over = std::any_of(events.begin(), events.end(), [](const DuelEvent& e) {
        return std::holds_alternative<duel_event::DuelDecided>(e);
    });
    if (!over) RefreshActionRows();
}

void InnerGame::GameEnding() {
    Play(flow.GameEnding());
}

void InnerGame::ShowEndingPanel(const DuelEnding* ending) {
    if (Node* p = ui.endGamePanel.Get()) p->SetActive(true);
    FillOwnedConsItems();
    if (ending) ShowEnding(*ending);
}

void InnerGame::ShowEnding(const DuelEnding& ending) {
    const bool victory = ending.victory;
    SetText(Find("EndGameTxt"), ending.endGameTxt);
    SetText(Find("GoldFloorTxt"), ending.goldFloorTxt);
    SetText(Find("SoulFloorTxt"), ending.soulFloorTxt);
    SetActive(Find("RewardsPanel"), victory);
    SetActive(Find("DefeatNoteTxt"), !victory);
    SetActive(Find("VictoryBanner"), victory);
    SetActive(Find("DefeatBanner"), !victory);
    if (victory) {
        SetTextOf("MaxStreakBonusTxt", ending.maxStreakBonusTxt);
        // "+0 (0x)" says nothing of why: a streak pays from three wins.
        ShowNode("StreakHintTxt", ending.maxStreakBonusTxt.rfind("+0 ", 0) == 0);
        SetTextOf("BlackjackBonusTxt", ending.blackjackBonusTxt);
        SetTextOf("BaseGoldTxt", ending.baseGoldTxt);
        SetTextOf("BaseSoulTxt", ending.baseSoulTxt);
        if (ending.droppedItem) ShowDroppedItem(Find("DroppedItemImage"), ending.droppedItem);
        if (ending.droppedCharm) ShowDroppedItem(Find("DroppedCharmImage"), ending.droppedCharm);
    } else {
        SetActive(Find("DropsRow"), false);
    }
    if (!ending.runGoesOn) SetActive(Find("NextLvlBtn"), false);
}

void InnerGame::ShowDroppedItem(Node* n, const Item::Ptr& item) {
    if (!n || !item) return;
    n->SetActive(true);
    if (auto* img = n->GetComponent<platform::Image>())
        img->SetPicture(Item::GetSprite(item->spriteSheetPath, item->spriteIndex));
    if (Node* label = n->FindDescendant("DroppedNameTxt"))
        platform::ui::SetText(label, StoredTitle(item->name));
    SetActive(Find("NoDropTxt"), false);
    AttachItemPreview(*n, item);
    // A tap, a click or Return on it shows its details until closed; held, the
    // preview shows (after a moment, so that a tap does not flash it).
    if (auto* preview = n->GetComponent<GeneralOnHoldItems>()) preview->showAfter = 0.3f;
    auto* button = n->GetComponent<platform::Button>();
    if (!button) button = &n->AddComponent<platform::Button>();
    button->onClick.clear();
    button->OnClick([this, n] {
        // A press held long enough for the preview was a look, not a tap.
        auto* look = n->GetComponent<GeneralOnHoldItems>();
        if (look && look->ShownThisPress()) return;
        if (look) ShowItemDetails(look->item);
    });
}

void InnerGame::ShowItemDetails(const Item::Ptr& item) {
    Node* panel = Find("DroppedItemDetailsPanel");
    if (!panel || !item) return;
    if (auto* preview = Find("itemPreviewPanel")) preview->SetActive(false);
    SetTextOf("DroppedItemDetailsNameTxt", StoredTitle(item->name));
    ClearItemRows(itemDetailRows_);
    if (Node* rows = panel->FindDescendant(kItemRowContainer))
        itemDetailRows_ = FillItemRows(*rows, *item);
    panel->SetActive(true);
}

void InnerGame::CloseItemDetails() {
    ClearItemRows(itemDetailRows_);
    ShowNode("DroppedItemDetailsPanel", false);
}

void InnerGame::BackToMenuBtn() {
    const DuelRun& run = flow.Run();
    if (run.dungeon) {
        ChangeToRunMenu();
        return;
    }
    const auto& enemy = State().currentEnemy;
    if (enemy && enemy->type == EnemyType::Boss && run.campaignSave &&
        run.campaignSave->lastLevelState == LevelState::Won) {
        // The outro leads on to the campaign screen by itself.
        if (platform::Templates::Has(scenes::kDialogScreen)) {
            if (Node* p = ui.endGamePanel.Get()) p->SetActive(false);
            OpenDialogScreen(DialogData::DialogType::Outro);
            return;
        }
        platform::Log::Error(
            "InnerGame: no dialog screen for the outro; straight to the campaign screen");
    }
    ChangeToRunMenu();
}

void InnerGame::GameSceneClose() {
    if (Node* p = ui.giveUpConfirmPanel.Get()) p->SetActive(false);
    // Once the duel is decided its result stands; leaving must not turn it into a retreat.
    Play(flow.GiveUp());
    BackToMenuBtn();
}

void InnerGame::GiveUpBtnClick() {
    if (!flow.CanGiveUp()) return;
    if (Node* p = ui.giveUpConfirmPanel.Get()) p->SetActive(true);
}

void InnerGame::GiveUpCancelClick() {
    if (Node* p = ui.giveUpConfirmPanel.Get()) p->SetActive(false);
}

void InnerGame::NextLevelBtn() {
    CustomSceneManager::ChangeScene(scenes::kGameScene);
}

}  // namespace hellhand
