// The hand on screen: the buttons hand their step to the duel's flow, the
// late step tells it when an animation has landed, and the cards of the
// flow's events are put on the table.
#include <string>

#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Image.h"
#include "screens/duel/DuelEventPlayer.h"
#include "screens/duel/InnerGame.h"
#include "screens/duel/InnerGameAnimations.h"

namespace hellhand {
using platform::Animator;
using platform::Node;
namespace param = duel_anim::param;

void InnerGame::Play(const DuelEvents& events) {
    DuelEventPlayer player(*this);
    for (const DuelEvent& e : events) player.Play(e);
}

// ---- the operations of the hand: each hands its step to the flow ----

Kart InnerGame::KartCek(std::vector<Kart>& deste) {
    Play(flow.KartCek(deste));
    return playerCards_.empty() ? Kart{} : playerCards_.back();
}

Kart InnerGame::KasaCek(std::vector<Kart>& deste) {
    Play(flow.KasaCek(deste));
    return dealerCards_.empty() ? Kart{} : dealerCards_.back();
}

void InnerGame::ReleaseTable() {
    if (!table.Release()) return;
    keptDealerCards_.clear();
    ShowNode("TableContinueBtn", false);
    if (pendingEnding_) {
        const DuelEnding ending = std::move(*pendingEnding_);
        pendingEnding_.reset();
        ShowEndingPanel(&ending);
    }
}

void InnerGame::BetBtnClick(bool withVengeance) {
    // A new hand takes the table: the decided one leaves it first.
    if (flow.Next() == DuelNext::Bet) ReleaseTable();
    const DuelEvents events = flow.Bet(withVengeance);
    if (events.empty()) return;
    Play(events);
    RefreshActionRows();
}

void InnerGame::BetBtnAfterAnimation() {
    Play(flow.BetBtnAfterAnimation());
    RefreshActionRows();
}

void InnerGame::HitBtnClick() {
    Play(flow.Hit());
}

void InnerGame::HitBtnAfterAnimation() {
    Play(flow.HitBtnAfterAnimation());
    RefreshActionRows();
}

void InnerGame::DoubleClick() {
    Play(flow.Double());
}

void InnerGame::DoubleBtnAfterAnimation() {
    Play(flow.DoubleBtnAfterAnimation());
    RefreshActionRows();
}

void InnerGame::StandBtnClick() {
    Play(flow.Stand());
}

void InnerGame::StandBtnAfterAnimation() {
    Play(flow.StandBtnAfterAnimation());
}

bool InnerGame::HitFromDoubleLost() {
    DuelEvents events;
    const bool lost = flow.HitFromDoubleLost(&events);
    Play(events);
    return lost;
}

void InnerGame::GameReset() {
    Play(flow.GameReset());
}

// ---- the signals ----

void InnerGame::AfterTheRound() {
    if (Animator* enemy = ComponentOf<Animator>(ui.currentEnemyObj)) {
        // The decided hand is held on the table first: the step after the
        // round waits for it (the signal stays raised until then).
        if (enemy->GetBool(param::kCombatEnded)) {
            if (!table.Holding()) {
                enemy->SetBool(param::kCombatEnded, false);
                const DuelEvents events = flow.Landed(DuelSignal::ResultShown);
                Play(events);
                if (flow.Next() == DuelNext::Bet) RefreshActionRows();
            }
        } else if (enemy->GetBool(param::kGameEnded)) {
            enemy->SetBool(param::kGameEnded, false);
            Play(flow.Landed(DuelSignal::EndingShown));
        }
    }
}

void InnerGame::Update(float dt) {
    if (!started_) return;
    backTaken_ = false;  // the key that closed a details panel has been heard by now
    table.Step(
        dt);  // first: the totals follow the cards that have landed before anything reads them
    // The hold ends on the table's clock: what the round's end starts (the
    // duel's last blow) plays from this frame's animators on.
    AfterTheRound();
    HandleLegEffectDetailPanel();
    UpdateGuide(dt);
    RefreshBarEnds();
}

// After the animators: each step follows its animation in the frame it ends.
void InnerGame::LateUpdate(float) {
    if (!started_) return;
    table.RefreshTotals();
    Animator* glow = ComponentOf<Animator>(ui.enemyPointsGlowEffect);
    const bool glowEnded = glow && glow->GetBool(param::kGlowUpAnimEnded);

    Animator* cardAnim = nullptr;
    if (!playerCards_.empty()) {
        ui.currentCardObj = playerCards_.back().gameObject;
        cardAnim = ComponentOf<Animator>(ui.currentCardObj);
    }
    const bool cardEnded = cardAnim && cardAnim->GetBool(param::kCardAnimEnded);

    const DuelState& s = State();
    if (glowEnded && s.enemyHand.size() >= 2) {
        // In the dealer's turn his total follows his cards (DuelTable) until the
        // turn's own glow ends below.
        if (s.step != HandStep::DealerTurn)
            SetText(ui.enemyPointsTxt, std::to_string(s.enemyHand[1].deger) + " Points");
        glow->SetBool(param::kGlowUpAnimEnded, false);
    }
    // Only the glow raised for the dealer's turn ends it: a player who stands
    // while the bet's glow still plays waits for the dealer's cards.
    if (glowEnded && flow.Next() == DuelNext::DealerShown && table.DealerTurnShown()) {
        SetText(ui.enemyPointsTxt, std::to_string(s.enemyPoints) + " Points");
        glow->SetBool(param::kGlowUpAnimEnded, false);
        Play(flow.Landed(DuelSignal::DealerShown));
    }
    // The flow moves the hand on, so a signal left raised never lands twice.
    if (cardEnded && flow.Next() == DuelNext::CardLanded) {
        cardAnim->SetBool(param::kCardAnimEnded, false);
        Play(flow.Landed(DuelSignal::CardLanded));
        RefreshActionRows();
    }
    AfterTheRound();
    RefreshActionRows();
}

}  // namespace hellhand
