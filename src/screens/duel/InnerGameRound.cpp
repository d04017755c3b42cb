// The hand: bet, deal, hit, stand, double, the dealer's turn, the reset and
// the per-frame dispatch of the animation signals. The rules are DuelRound's.
#include <string>

#include "duel/DuelRound.h"
#include "duel/HandResolution.h"
#include "duel/LegendaryEffects.h"
#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Image.h"
#include "screens/duel/InnerGame.h"

namespace hellhand {

using duel_ui::Get;
using duel_ui::SetButton;
using platform::Animator;
using platform::Image;
using platform::Node;

Kart InnerGame::KartCek(std::vector<Kart>& deste) {
    Kart* card = DuelRound::DrawPlayer(state, deste);
    if (!card) return {};
    if (Node* canvas = ui.guiCanvas.Get()) {
        if (Node* obj = platform::Instantiate(kCardTemplate, *canvas)) {
            obj->SetPosition(0, 0);
            obj->SetScale(1);
            if (auto* img = obj->GetComponent<Image>())
                img->SetPicture(platform::Resources::LoadPicture("Deck", card->id - 1));
            obj->SetSiblingIndex(canvas->ChildCount() - 3);
            if (auto* anim = obj->GetComponent<Animator>())
                anim->SetBool("DrawCard" + std::to_string(state.playerHand.size()), true);
            card->gameObject = obj->Handle();
            table.AddPlayerCard(obj->Handle(), card->deger);
        }
    }
    // "PlayerPointsTxt" follows the cards as they land (DuelTable).
    return *card;
}

Kart InnerGame::KasaCek(std::vector<Kart>& deste) {
    Kart* card = DuelRound::DrawDealer(state, deste);
    if (!card) return {};
    if (Node* panel = ui.enemyCardsPanel.Get()) {
        if (Node* obj = platform::Instantiate(kCardTemplate, *panel)) {
            obj->SetPosition(static_cast<float>(enemyCardLocX), static_cast<float>(enemyCardLocY));
            obj->SetScale(1);
            if (auto* anim = obj->GetComponent<Animator>()) anim->enabled = false;
            obj->SetActive(true);
            // The hole card keeps the template's own picture, the card back,
            // until the hand is decided.
            const bool hole = state.enemyHand.size() == 1;
            auto face = platform::Resources::LoadPicture("Deck", card->id - 1);
            if (!hole)
                if (auto* img = obj->GetComponent<Image>()) img->SetPicture(face);
            card->gameObject = obj->Handle();
            table.AddDealerCard(
                obj->Handle(), card->deger,
                {static_cast<float>(enemyCardLocX), static_cast<float>(enemyCardLocY)}, hole,
                hole ? face : std::nullopt);
        }
    }
    enemyCardLocX += 100;
    return *card;
}

void InnerGame::BetBtnClick(bool withVengeance) {
    if (state.Decided()) return;
    SetButton(ui.vengeanceBtn, false);
    SetButton(ui.betBtn, false);
    DuelRound::Bet(state, withVengeance);
    vengeanceBet_ = withVengeance;
    table.SetStakes(withVengeance, false);
    if (Animator* a = Get<Animator>(ui.leftPanel)) a->SetBool("VengeanceFlag", false);
    KartCek(state.DeckList());
    KartCek(state.DeckList());
    KasaCek(state.DeckList());
    KasaCek(state.DeckList());
    LegendaryEffectController(LegendaryEffects::kAtBet);
    if (Animator* g = Get<Animator>(ui.enemyPointsGlowEffect)) g->SetBool("GlowUp", true);
    RefreshActionRows();
}

void InnerGame::BetBtnAfterAnimation() {
    state.step = HandStep::PlayerTurn;
    SetButton(ui.hitBtn, true);
    SetButton(ui.standBtn, true);
    SetButton(ui.doubleBtn, true);
    if (!DuelRound::IsBlackjack(state)) {
        ActivateOwnedConsItems(false);
    } else {
        // A two-card 21 wins the hand whatever the dealer holds.
        duel_ui::SetText(ui.combatLogTxt, "BlackJack!");
        DuelRound::Blackjack(state);
        EliKaybet(false);
    }
    RefreshActionRows();
}

void InnerGame::HitBtnClick() {
    state.step = HandStep::HitDrawing;
    SetButton(ui.doubleBtn, false);
    SetButton(ui.hitBtn, false);
    SetButton(ui.standBtn, false);
    KartCek(state.DeckList());
}

void InnerGame::HitBtnAfterAnimation() {
    state.step = HandStep::PlayerTurn;
    SetButton(ui.hitBtn, true);
    SetButton(ui.standBtn, true);
    switch (DuelRound::AfterHit(state)) {
        case DuelRound::Next::Bust:
            EliKaybet(true);
            break;
        case DuelRound::Next::Stand:
            StandBtnClick();
            break;
        case DuelRound::Next::Play:
            break;
    }
    RefreshActionRows();
}

void InnerGame::DoubleClick() {
    SetButton(ui.hitBtn, false);
    SetButton(ui.standBtn, false);
    SetButton(ui.doubleBtn, false);
    DuelRound::Double(state);
    table.SetStakes(vengeanceBet_, true);
    KartCek(state.DeckList());
}

void InnerGame::DoubleBtnAfterAnimation() {
    if (DuelRound::AfterDouble(state) == DuelRound::Next::Stand)
        StandBtnClick();
    else
        EliKaybet(true);
    RefreshActionRows();
}

void InnerGame::StandBtnClick() {
    state.step = HandStep::DealerTurn;
    SetButton(ui.doubleBtn, false);
    SetButton(ui.hitBtn, false);
    SetButton(ui.standBtn, false);
    // The hole card turns, the draws land one by one, and the glow is
    // raised as the last one flies (DuelTable): its end compares the hands.
    table.BeginDealerTurn();
    while (DuelRound::DealerDraws(state)) KasaCek(state.DeckList());
    table.EndDealerDraws();
}

void InnerGame::StandBtnAfterAnimation() {
    switch (DuelRound::Compare(state)) {
        case DuelRound::Outcome::TableCleared:
            return;
        case DuelRound::Outcome::PlayerWins:
            EliKaybet(false);
            return;
        case DuelRound::Outcome::PlayerLoses:
            EliKaybet(true);
            return;
        case DuelRound::Outcome::Tie:
            break;
    }
    DuelRound::RecordTie(state);
    const HandResolution tie = HandResolution::Tie();
    duel_ui::SetText(ui.combatLogTxt, *tie.combatTxt);
    duel_ui::SetText(ui.leftCombatTxt, tie.leftTxt);
    ShowFloatingTexts();
    AddCombatLogRow(tie.rowTxt);
    table.Decide(DuelTable::Word::Draw);
    GameReset();
    if (Animator* a = Get<Animator>(ui.currentEnemyObj)) a->SetTrigger(tie.trigger);
}

bool InnerGame::HitFromDoubleLost() {
    if (state.playerPoints >= 22) {
        EliKaybet(true);
        return true;
    }
    return false;
}

void InnerGame::GameReset() {
    SetButton(ui.hitBtn, false);
    SetButton(ui.standBtn, false);
    SetButton(ui.doubleBtn, false);
    enemyCardLocX = -200;
    enemyCardLocY = 100;
    // The pictures stay while the decided hand is held (DuelTable), then go;
    // the hands themselves are emptied now, as the rules have them.
    table.ClearWhenDone();
    ui.currentCardObj.Reset();
    DuelRound::ResetTable(state);
}

void InnerGame::AfterTheRound() {
    if (Animator* enemy = Get<Animator>(ui.currentEnemyObj)) {
        // The decided hand is held on the table first: the step after the
        // round waits for it (the signal stays raised until then).
        if (enemy->GetBool("CombatEnded")) {
            if (!table.Holding()) {
                enemy->SetBool("CombatEnded", false);
                PostCombatAnimation();
            }
        } else if (enemy->GetBool("GameEnded")) {
            enemy->SetBool("GameEnded", false);
            GameEnding();
        }
    }
}

void InnerGame::Update(float dt) {
    if (!started_) return;
    table.Step(
        dt);  // first: the totals follow the cards that have landed before anything reads them
    // The hold ends on the table's clock: what the round's end starts (the
    // duel's last blow) plays from this frame's animators on.
    AfterTheRound();
    HandleLegEffectDetailPanel();
}

// After the animators: each step follows its animation in the frame it ends.
void InnerGame::LateUpdate(float) {
    if (!started_) return;
    table.RefreshTotals();
    Animator* glow = Get<Animator>(ui.enemyPointsGlowEffect);
    const bool glowEnded = glow && glow->GetBool("GlowUpAnimEnded");

    Animator* cardAnim = nullptr;
    if (!state.playerHand.empty()) {
        ui.currentCardObj = state.playerHand.back().gameObject;
        cardAnim = Get<Animator>(ui.currentCardObj);
    }
    const bool cardEnded = cardAnim && cardAnim->GetBool("CardAnimEnded");

    if (glowEnded && state.enemyHand.size() >= 2) {
        // In the dealer's turn his total follows his cards (DuelTable) until the
        // turn's own glow ends below.
        if (state.step != HandStep::DealerTurn)
            duel_ui::SetText(ui.enemyPointsTxt,
                             std::to_string(state.enemyHand[1].deger) + " Points");
        glow->SetBool("GlowUpAnimEnded", false);
    }
    // Only the glow raised for the dealer's turn ends it: a player who stands
    // while the bet's glow still plays waits for the dealer's cards.
    if (glowEnded && state.step == HandStep::DealerTurn && table.DealerTurnShown()) {
        duel_ui::SetText(ui.enemyPointsTxt, std::to_string(state.enemyPoints) + " Points");
        state.step = HandStep::Resolving;
        glow->SetBool("GlowUpAnimEnded", false);
        StandBtnAfterAnimation();
    }
    // Each continuation moves the hand on, so a signal left raised never runs one twice.
    if (cardEnded && state.step == HandStep::Dealing) {
        cardAnim->SetBool("CardAnimEnded", false);
        BetBtnAfterAnimation();
    }
    if (cardEnded && state.step == HandStep::HitDrawing) {
        cardAnim->SetBool("CardAnimEnded", false);
        HitBtnAfterAnimation();
    }
    if (cardEnded && state.step == HandStep::Doubling) {
        cardAnim->SetBool("CardAnimEnded", false);
        DoubleBtnAfterAnimation();
    }
    AfterTheRound();
    RefreshActionRows();
}

}  // namespace hellhand
