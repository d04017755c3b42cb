// After every round, the ending with its rewards, and leaving the screen.
// The order is the flow's; the rules are DuelRound's and DuelEnding's.
#include <algorithm>
#include <string>

#include "duel/DuelEnding.h"
#include "items/Item.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"
#include "screens/common/CustomSceneManager.h"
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

void InnerGame::ShowEnding(const DuelEnding& ending) {
    const bool victory = ending.victory;
    SetTextOf("EndGameTxt", ending.endGameTxt);
    SetTextOf("GoldFloorTxt", ending.goldFloorTxt);
    SetTextOf("SoulFloorTxt", ending.soulFloorTxt);
    ShowNode("RewardsPanel", victory);
    ShowNode("DefeatNoteTxt", !victory);
    ShowNode("VictoryBanner", victory);
    ShowNode("DefeatBanner", !victory);
    if (victory) {
        SetTextOf("MaxStreakBonusTxt", ending.maxStreakBonusTxt);
        SetTextOf("BlackjackBonusTxt", ending.blackjackBonusTxt);
        SetTextOf("BaseGoldTxt", ending.baseGoldTxt);
        SetTextOf("BaseSoulTxt", ending.baseSoulTxt);
        if (ending.droppedItem) ShowDroppedItem(Find("DroppedItemImage"), ending.droppedItem);
        if (ending.droppedCharm) ShowDroppedItem(Find("DroppedCharmImage"), ending.droppedCharm);
    } else {
        ShowNode("DropsRow", false);
    }
    if (!ending.runGoesOn) ShowNode("NextLvlBtn", false);
}

void InnerGame::ShowDroppedItem(Node* n, const Item::Ptr& item) {
    if (!n || !item) return;
    n->SetActive(true);
    if (auto* img = n->GetComponent<platform::Image>())
        img->SetPicture(Item::GetSprite(item->spriteSheetPath, item->spriteIndex));
    if (Node* label = n->FindDescendant("DroppedNameTxt")) platform::ui::SetText(label, item->name);
    ShowNode("NoDropTxt", false);
    AttachItemPreview(*n, item);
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
        if (platform::Templates::Has(kDialogScreenTemplate)) {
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
    CustomSceneManager::ChangeScene(kGameSceneName);
}

}  // namespace hellhand
