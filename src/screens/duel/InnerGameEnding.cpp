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
    SetText(Find("EndGameTxt"), ending.endGameTxt);
    SetText(Find("GoldFloorTxt"), ending.goldFloorTxt);
    SetText(Find("SoulFloorTxt"), ending.soulFloorTxt);
    SetActive(Find("RewardsPanel"), victory);
    SetActive(Find("DefeatNoteTxt"), !victory);
    SetActive(Find("VictoryBanner"), victory);
    SetActive(Find("DefeatBanner"), !victory);
    if (victory) {
        SetText(Find("MaxStreakBonusTxt"), ending.maxStreakBonusTxt);
        SetText(Find("BlackjackBonusTxt"), ending.blackjackBonusTxt);
        SetText(Find("BaseGoldTxt"), ending.baseGoldTxt);
        SetText(Find("BaseSoulTxt"), ending.baseSoulTxt);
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
    if (Node* label = n->FindDescendant("DroppedNameTxt")) platform::ui::SetText(label, item->name);
    SetActive(Find("NoDropTxt"), false);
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
