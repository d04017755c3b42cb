// After every round, the ending with its rewards, and leaving the screen.
// The rules are DuelRound's (after a round) and DuelEnding's.
#include <string>

#include "duel/DuelEnding.h"
#include "duel/DuelRound.h"
#include "duel/LegendaryEffects.h"
#include "items/Item.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/duel/InnerGame.h"
#include "world/CampaignSave.h"

namespace hellhand {

using duel_ui::Get;
using duel_ui::SetButton;
using platform::Animator;
using platform::Node;

void InnerGame::PostCombatAnimation() {
    SetButton(ui.betBtn, true);
    SetButton(ui.vengeanceBtn, true);
    // The effects before the log, the round into the log, the effects after it, the decision.
    const DuelRound::RoundEnd end = DuelRound::EndOfRound(state);
    for (const LegendaryOutcome& o : end.legendary) ShowLegendaryOutcome(o);
    RefreshPlayerHp();
    RefreshEnemyHp();
    duel_ui::SetText(ui.enemyPointsTxt, "0 Points");

    switch (end.decision) {
        case DuelRound::Decision::Revived:
            ConsEffectController(1);
            duel_ui::SetText(ui.combatLogTxt, "REZ ME MAN");
            ShowBuffPanel(false);
            ActivateOwnedConsItems(true);
            break;
        case DuelRound::Decision::Survived:
            ConsEffectController(2);
            duel_ui::SetText(ui.combatLogTxt, "You survived gz");
            break;
        case DuelRound::Decision::GoesOn:
            break;
        case DuelRound::Decision::Over:
            state.step = HandStep::DuelOver;
            SetButton(ui.betBtn, false);
            SetButton(ui.vengeanceBtn, false);
            SetButton(ui.giveUpBtn, false);  // a decided duel can no longer be given up
            if (Animator* a = Get<Animator>(ui.currentEnemyObj))
                a->SetTrigger(state.stamina <= 0 ? "Lose" : "Win");
            duel_ui::SetText(ui.leftCombatTxt, "");
            return;
    }
    BuffDurationControl();
    DuelRound::NextRound(state);
    RefreshActionRows();
}

void InnerGame::GameEnding() {
    if (state.step == HandStep::Ended || !state.currentEnemy) return;  // once per duel
    state.step = HandStep::Ended;
    platform::WriteScope scope;  // the ending's writes are one action

    const EndingBonuses bonuses = DuelEnding::Bonuses(state);
    if (Node* p = ui.endGamePanel.Get()) p->SetActive(true);
    FillOwnedConsItems();
    DuelEnding::ReportLevelEnd(state, run);

    if (state.enemyHp < 1) {
        LegendaryEffectController(LegendaryEffects::kAtVictory);
        ShowEnding(DuelEnding::Victory(state, bonuses, run));
    } else if (state.stamina <= 0) {
        ShowEnding(DuelEnding::Defeat(run));
    }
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
    if (run.dungeon) {
        ChangeToRunMenu();
        return;
    }
    if (state.currentEnemy && state.currentEnemy->type == EnemyType::Boss && run.campaignSave &&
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
    if (!state.Decided()) {
        run.Retire();
        state.step = HandStep::DuelOver;
    }
    BackToMenuBtn();
}

void InnerGame::GiveUpBtnClick() {
    if (state.Decided()) return;
    if (Node* p = ui.giveUpConfirmPanel.Get()) p->SetActive(true);
}

void InnerGame::GiveUpCancelClick() {
    if (Node* p = ui.giveUpConfirmPanel.Get()) p->SetActive(false);
}

void InnerGame::NextLevelBtn() {
    CustomSceneManager::ChangeScene(kGameSceneName);
}

}  // namespace hellhand
