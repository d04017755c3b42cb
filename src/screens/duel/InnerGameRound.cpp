// The round: bet, deal, hit, stand, double, the dealer's rule, the reset and
// the per-frame dispatch of the animation signals.
#include <climits>
#include <string>

#include "screens/duel/InnerGame.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/art/Resources.h"
#include "platform/scene/Templates.h"
#include "platform/services/Saturating.h"

namespace hellhand {

using platform::Animator;
using platform::Image;
using platform::Node;

Kart InnerGame::KartCek(std::vector<Kart>& deste) {
    if (deste.empty()) {  // a round uses at most ten of 52 cards; never expected
        platform::Log::Error("InnerGame: the deck ran out during a round");
        return {};
    }
    playerHand.push_back(std::move(deste.back()));
    deste.pop_back();
    Kart& card = playerHand.back();
    AddToHand(playerPoints, aceCountPlayer, card);

    if (Node* canvas = guiCanvas.Get()) {
        if (Node* obj = platform::Instantiate(kCardTemplate, *canvas)) {
            obj->SetPosition(0, 0);
            obj->SetScale(1);
            if (auto* img = obj->GetComponent<Image>()) img->SetPicture(platform::Resources::LoadPicture("Deck", card.id - 1));
            obj->SetSiblingIndex(canvas->ChildCount() - 3);
            if (auto* anim = obj->GetComponent<Animator>())
                anim->SetBool("DrawCard" + std::to_string(playerHand.size()), true);
            card.gameObject = obj->Handle();
        }
    }
    SetTextOf(playerPointsTxt, std::to_string(playerPoints) + " Points");
    return card;
}

Kart InnerGame::KasaCek(std::vector<Kart>& deste) {
    if (deste.empty()) {
        platform::Log::Error("InnerGame: the deck ran out during a round");
        return {};
    }
    enemyHand.push_back(std::move(deste.back()));
    deste.pop_back();
    Kart& card = enemyHand.back();
    AddToHand(enemyPoints, aceCountEnemy, card);

    if (Node* panel = enemyCardsPanel.Get()) {
        if (Node* obj = platform::Instantiate(kCardTemplate, *panel)) {
            obj->SetPosition(static_cast<float>(enemyCardLocX), static_cast<float>(enemyCardLocY));
            obj->SetScale(1);
            if (auto* anim = obj->GetComponent<Animator>()) anim->enabled = false;
            obj->SetActive(true);
            // The hole card keeps the template's own picture: the card back.
            if (enemyHand.size() > 1)
                if (auto* img = obj->GetComponent<Image>())
                    img->SetPicture(platform::Resources::LoadPicture("Deck", card.id - 1));
            card.gameObject = obj->Handle();
        }
    }
    enemyCardLocX += 100;
    platform::Log::Info("Kasa puan: " + std::to_string(enemyPoints));
    return card;
}

void InnerGame::BetBtnClick(bool withVengeance) {
    if (duelOver_) return;
    SetButton(vengeanceBtn, false);
    SetButton(betBtn, false);
    betBtnClicked = true;
    roundInfo = RoundInfo{};
    if (Animator* a = AnimatorOf(leftPanel)) a->SetBool("VengeanceFlag", false);
    if (withVengeance) {
        enemyDmg = platform::SatMul(enemyDmg, vengeanceModifier);
        primeMasteryBonus = mastery * static_cast<float>(vengeanceModifier) - mastery;
    } else {
        primeMasteryBonus = 0;
    }
    KartCek(DeckList());
    KartCek(DeckList());
    KasaCek(DeckList());
    KasaCek(DeckList());
    LegendaryEffectController(Item::LegendaryName::HeroicResolve);
    if (Animator* g = AnimatorOf(enemyPointsGlowEffect)) g->SetBool("GlowUp", true);
    RefreshActionRows();
}

void InnerGame::BetBtnAfterAnimation() {
    SetButton(hitBtn, true);
    SetButton(standBtn, true);
    SetButton(doubleBtn, true);
    if (playerPoints != 21) {
        ActivateOwnedConsItems(false);
    } else {
        // A two-card 21 wins the hand whatever the dealer holds.
        SetTextOf(combatLogTxt, "BlackJack!");
        primeMasteryBonus = (mastery + primeMasteryBonus) * critDamage / 100.0f - mastery;
        roundInfo.resultType = RoundInfo::ResultType::Blackjack;
        EliKaybet(false);
    }
    RefreshActionRows();
}

void InnerGame::HitBtnClick() {
    hitBtnClicked = true;
    SetButton(doubleBtn, false);
    SetButton(hitBtn, false);
    SetButton(standBtn, false);
    KartCek(DeckList());
}

void InnerGame::HitBtnAfterAnimation() {
    SetButton(hitBtn, true);
    SetButton(standBtn, true);
    if (playerPoints > 21) {
        EliKaybet(true);
    } else if (playerPoints == 21 || playerHand.size() == 5) {
        StandBtnClick();
    }
    RefreshActionRows();
}

void InnerGame::DoubleClick() {
    doubleBtnClicked = true;
    SetButton(hitBtn, false);
    SetButton(standBtn, false);
    SetButton(doubleBtn, false);
    primeMasteryBonus = (mastery + primeMasteryBonus) * 2 - mastery;
    enemyDmg = platform::SatMul(enemyDmg, 2);
    KartCek(DeckList());
}

void InnerGame::DoubleBtnAfterAnimation() {
    if (playerPoints < 22)
        StandBtnClick();
    else
        EliKaybet(true);
    RefreshActionRows();
}

void InnerGame::StandBtnClick() {
    standBtnClicked = true;
    SetButton(doubleBtn, false);
    SetButton(hitBtn, false);
    SetButton(standBtn, false);
    // The dealer stands on every 17, soft or hard, and on five cards.
    while (enemyPoints <= 16 && enemyHand.size() < 5) KasaCek(DeckList());
    if (Animator* g = AnimatorOf(enemyPointsGlowEffect)) g->SetBool("GlowUp", true);
}

void InnerGame::StandBtnAfterAnimation() {
    if (playerPoints == 0 || enemyPoints == 0) return;  // the table was already cleared
    if (enemyPoints > 21 || enemyPoints < playerPoints) {
        EliKaybet(false);
    } else if (enemyPoints != playerPoints) {
        EliKaybet(true);
    } else {
        roundInfo.order = static_cast<int>(roundsLog.size()) + 1;
        roundInfo.playerPoints = playerPoints;
        roundInfo.enemyPoints = enemyPoints;
        SetTextOf(combatLogTxt, "Draw!");
        SetTextOf(leftCombatTxt, "Draw");
        AddCombatLogRow("Draw");
        roundInfo.resultType = RoundInfo::ResultType::Draw;
        GameReset();
        if (Animator* a = AnimatorOf(currentEnemyObj)) a->SetTrigger("Draw");
    }
}

bool InnerGame::HitFromDoubleLost() {
    if (playerPoints >= 22) {
        EliKaybet(true);
        return true;
    }
    return false;
}

void InnerGame::GameReset() {
    deck.emplace();
    SetButton(hitBtn, false);
    SetButton(standBtn, false);
    SetButton(doubleBtn, false);
    enemyCardLocX = -200;
    enemyCardLocY = 100;
    for (Kart& k : playerHand) platform::Destroy(k.gameObject.Get());
    for (Kart& k : enemyHand) platform::Destroy(k.gameObject.Get());
    playerHand.clear();
    enemyHand.clear();
    currentCardObj.Reset();
    SetTextOf(playerPointsTxt, "");
    playerPoints = enemyPoints = 0;
    aceCountPlayer = aceCountEnemy = 0;
}

void InnerGame::Update(float) {
    if (!started_) return;
    Animator* glow = AnimatorOf(enemyPointsGlowEffect);
    const bool glowEnded = glow && glow->GetBool("GlowUpAnimEnded");

    Animator* cardAnim = nullptr;
    if (!playerHand.empty()) {
        currentCardObj = playerHand.back().gameObject;
        cardAnim = AnimatorOf(currentCardObj);
    }
    const bool cardEnded = cardAnim && cardAnim->GetBool("CardAnimEnded");

    if (glowEnded && enemyHand.size() >= 2) {
        SetTextOf(enemyPointsTxt, std::to_string(enemyHand[1].deger) + " Points");
        glow->SetBool("GlowUpAnimEnded", false);
    }
    if (glowEnded && standBtnClicked) {
        SetTextOf(enemyPointsTxt, std::to_string(enemyPoints) + " Points");
        standBtnClicked = false;
        glow->SetBool("GlowUpAnimEnded", false);
        StandBtnAfterAnimation();
    }
    if (cardEnded && betBtnClicked) {
        betBtnClicked = false;
        cardAnim->SetBool("CardAnimEnded", false);
        BetBtnAfterAnimation();
    }
    if (cardEnded && hitBtnClicked) {
        hitBtnClicked = false;
        cardAnim->SetBool("CardAnimEnded", false);
        HitBtnAfterAnimation();
    }
    if (cardEnded && doubleBtnClicked) {
        doubleBtnClicked = false;
        cardAnim->SetBool("CardAnimEnded", false);
        DoubleBtnAfterAnimation();
    }
    if (Animator* enemy = AnimatorOf(currentEnemyObj)) {
        if (enemy->GetBool("CombatEnded")) {
            enemy->SetBool("CombatEnded", false);
            PostCombatAnimation();
        } else if (enemy->GetBool("GameEnded")) {
            enemy->SetBool("GameEnded", false);
            GameEnding();
        }
    }
    HandleLegEffectDetailPanel();
    RefreshActionRows();
}

}  // namespace hellhand
