#include "screens/duel/DuelEventPlayer.h"

#include <algorithm>
#include <string>

#include "duel/HandResolution.h"
#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/scene/Templates.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Ui.h"
#include "screens/common/UIUpdater.h"
#include "screens/duel/HandForecast.h"
#include "screens/duel/InnerGame.h"
#include "screens/duel/InnerGameAnimations.h"
#include "world/ConsumableData.h"

namespace hellhand {

namespace ev = duel_event;
namespace param = duel_anim::param;
using platform::Animator;
using platform::Image;
using platform::Node;
using platform::TruncToInt;

void DuelEventPlayer::Play(const DuelEvent& e) {
    std::visit(*this, e);
}

// ---- opening ----

void DuelEventPlayer::operator()(const ev::Refused&) {
    g_.AbandonForBadData();
}

void DuelEventPlayer::operator()(const ev::DialogDue& e) {
    g_.OpenDialogScreen(e.type);
}

void DuelEventPlayer::operator()(const ev::Opened& e) {
    auto& ui = g_.ui;
    if (Node* p = ui.gameConsPanel.Get()) UIUpdater::AutoSetScrollerHeight(p);
    g_.PlaceEnemy(e.enemy);
    SetText(ui.playerHpTxt,
            std::to_string(TruncToInt(e.stamina)) + "/" + std::to_string(TruncToInt(e.maxStamina)));
    // The dealer-points glow, and the table's own nodes.
    if (Node* n = g_.Find("EnemyPointsGlowEffect")) ui.enemyPointsGlowEffect = n->Handle();
    DuelTable::Nodes tableNodes;
    tableNodes.playerPointsTxt = ui.playerPointsTxt;
    tableNodes.playerPointsBadge = ui.playerPointsBadge;
    tableNodes.enemyPointsTxt = ui.enemyPointsTxt;
    tableNodes.glow = ui.enemyPointsGlowEffect;
    for (auto [handle, name] : {std::pair{&tableNodes.resultPlaque, "HandResultPlaque"},
                                {&tableNodes.resultTxt, "HandResultTxt"},
                                {&tableNodes.vengeanceChip, "VengeanceChip"},
                                {&tableNodes.doubleChip, "DoubleChip"},
                                {&tableNodes.playerSoftTxt, "PlayerSoftTxt"},
                                {&tableNodes.enemySoftTxt, "EnemySoftTxt"},
                                {&tableNodes.outcomeTxt, "HandOutcomeTxt"}})
        if (Node* n = g_.Find(name)) *handle = n->Handle();
    g_.table.Bind(std::move(tableNodes));
    g_.FillGameConsItems();
    g_.ShowLegendarySlots();
}

// ---- the hand ----

void DuelEventPlayer::operator()(const ev::AwaitingBet&) {
    SetInteractable(g_.ui.betBtn, true);
    SetInteractable(g_.ui.vengeanceBtn, true);
}

void DuelEventPlayer::operator()(const ev::BetPlaced&) {
    auto& ui = g_.ui;
    g_.lastHandLost_ = false;
    SetInteractable(ui.vengeanceBtn, false);
    SetInteractable(ui.betBtn, false);
    if (Animator* a = ComponentOf<Animator>(ui.leftPanel)) a->SetBool(param::kVengeanceFlag, false);
    if (Animator* glow = ComponentOf<Animator>(ui.enemyPointsGlowEffect))
        glow->SetBool(param::kGlowUp, true);
}

void DuelEventPlayer::operator()(const ev::StakesSet& e) {
    g_.table.SetStakes(e.vengeance, e.doubled);
}

void DuelEventPlayer::operator()(const ev::CardDealt& e) {
    auto& ui = g_.ui;
    Kart card = e.card;
    if (e.side == DuelSide::Player) {
        // Onto the canvas at its origin; its animation flies it to its slot.
        if (Node* canvas = ui.guiCanvas.Get()) {
            if (Node* obj = platform::Instantiate(kCardTemplate, *canvas)) {
                obj->SetPosition(0, 0);
                obj->SetScale(1);
                if (auto* img = obj->GetComponent<Image>())
                    img->SetPicture(platform::Resources::LoadPicture("Deck", card.id - 1));
                obj->SetSiblingIndex(canvas->ChildCount() - 3);
                if (auto* anim = obj->GetComponent<Animator>()) {
                    if (g_.Landscape()) anim->SetController(duel_anim::CardController(true));
                    anim->SetBool(param::DrawCard(e.handSize), true);
                }
                card.gameObject = obj->Handle();
                g_.table.AddPlayerCard(obj->Handle(), card.deger);
            }
        }
        // "PlayerPointsTxt" follows the cards as they land (DuelTable).
        g_.playerCards_.push_back(std::move(card));
        return;
    }
    if (Node* panel = ui.enemyCardsPanel.Get()) {
        if (Node* obj = platform::Instantiate(kCardTemplate, *panel)) {
            const platform::Vec2 slot{static_cast<float>(g_.enemyCardLocX),
                                      static_cast<float>(g_.enemyCardLocY)};
            obj->SetPosition(slot.x, slot.y);
            obj->SetScale(1);
            if (auto* anim = obj->GetComponent<Animator>()) anim->enabled = false;
            obj->SetActive(true);
            // The hole card keeps the template's own picture, the card back,
            // until the hand is decided.
            auto face = platform::Resources::LoadPicture("Deck", card.id - 1);
            if (e.faceUp)
                if (auto* img = obj->GetComponent<Image>()) img->SetPicture(face);
            card.gameObject = obj->Handle();
            g_.table.AddDealerCard(obj->Handle(), card.deger, slot, !e.faceUp,
                                   e.faceUp ? std::nullopt : face);
        }
    }
    g_.enemyCardLocX += 100;
    g_.dealerCards_.push_back(std::move(card));
}

void DuelEventPlayer::operator()(const ev::PlayerTurn& e) {
    SetInteractable(g_.ui.hitBtn, true);
    SetInteractable(g_.ui.standBtn, true);
    SetInteractable(g_.ui.doubleBtn, e.canDouble);
}

void DuelEventPlayer::operator()(const ev::PlayerActed&) {
    SetInteractable(g_.ui.doubleBtn, false);
    SetInteractable(g_.ui.hitBtn, false);
    SetInteractable(g_.ui.standBtn, false);
}

void DuelEventPlayer::operator()(const ev::DealerTurnStarted&) {
    // The hole card turns, the draws land one by one, and the glow is
    // raised as the last one flies (DuelTable): its end compares the hands.
    g_.table.BeginDealerTurn();
}

void DuelEventPlayer::operator()(const ev::DealerStands&) {
    g_.table.EndDealerDraws();
}

void DuelEventPlayer::operator()(const ev::HandDecided& e) {
    auto& ui = g_.ui;
    const HandResolution& res = e.resolution;
    // The hand's word and what its blow did; the decided table stays in view
    // until the player acts (DuelTable).
    g_.table.Decide(e.word,
                    HandOutcomeLine(e.round, g_.State().currentEnemy ? g_.State().currentEnemy->name
                                                                     : std::string()));
    // A tie writes only its own word: the other floating number keeps what it had.
    if (!e.tie) {
        SetText(ui.leftCombatTxt, "");
        SetText(ui.rightCombatTxt, "");
    }
    if (res.combatTxt) SetText(ui.combatLogTxt, *res.combatTxt);
    SetText(ui.leftCombatTxt, res.leftTxt);
    if (!e.tie) SetText(ui.rightCombatTxt, res.rightTxt);
    g_.lastHandLost_ = res.vengeanceFlag;
    if (res.vengeanceFlag)
        if (Animator* a = ComponentOf<Animator>(ui.leftPanel))
            a->SetBool(param::kVengeanceFlag, true);
    g_.ShowFloatingTexts();
    if (Animator* a = ComponentOf<Animator>(ui.currentEnemyObj))
        a->SetTrigger(HandResolution::TriggerOf(e.round.resultType));
    g_.AddCombatLogRow(res.rowTxt);
}

void DuelEventPlayer::operator()(const ev::TableCleared&) {
    auto& ui = g_.ui;
    SetInteractable(ui.hitBtn, false);
    SetInteractable(ui.standBtn, false);
    SetInteractable(ui.doubleBtn, false);
    g_.enemyCardLocX = -200;
    g_.enemyCardLocY = 100;
    // The pictures stay while the decided hand is held (DuelTable), then go;
    // the hands themselves are empty now, as the rules have them.
    g_.table.ClearWhenDone();
    ui.currentCardObj.Reset();
    g_.playerCards_.clear();
    g_.keptDealerCards_.clear();
    if (g_.table.Kept()) g_.keptDealerCards_.swap(g_.dealerCards_);
    g_.dealerCards_.clear();
}

// ---- effects ----

void DuelEventPlayer::operator()(const ev::LegendaryFired& e) {
    g_.ShowLegendaryOutcome(e.outcome);
}

void DuelEventPlayer::operator()(const ev::ConsumableDrunk& e) {
    g_.ApplyConsumableChange(e.change);
    Node* panel = g_.Find(InnerGame::ConsPanelName(e.consId));
    if (Node* icon = panel ? panel->Child(1) : nullptr)
        if (Node* count = icon->Child(0))
            platform::ui::SetText(count, std::to_string(std::max(e.stockLeft, 0)));
    g_.ShowConsLook(e.consId);
}

void DuelEventPlayer::operator()(const ev::DrinkRefused&) {}

void DuelEventPlayer::operator()(const ev::BuffStarted& e) {
    // The buff's icon is the one on its bar button.
    Node* panel = g_.Find(InnerGame::ConsPanelName(e.consId));
    if (Node* bi = g_.buffPanel.Get() ? g_.buffPanel.Get()->Child(0) : nullptr) {
        auto* to = bi->GetComponent<Image>();
        Node* icon = panel ? panel->Child(1) : nullptr;
        auto* from = icon ? icon->GetComponent<Image>() : nullptr;
        if (to && from) to->SetPicture(from->picture);
        if (Node* fill = bi->Child(0))
            if (auto* f = fill->GetComponent<Image>()) f->SetFillAmount(0);
    }
    g_.ShowBuffPanel(true);
}

void DuelEventPlayer::operator()(const ev::BuffTicked& e) {
    const BuffTick& tick = e.tick;
    g_.ApplyConsumableChange(tick);
    Node* icon = g_.buffPanel.Get() ? g_.buffPanel.Get()->Child(0) : nullptr;
    if (tick.fill && icon)
        if (Node* fill = icon->Child(0))
            if (auto* f = fill->GetComponent<Image>()) f->SetFillAmount(*tick.fill);
    if (tick.stage2Begins && icon) {
        // The second stage shows its own picture on the icon (the fill stays the timer).
        const Consumable cons = ConsumableData::GetConsumable(e.type);
        if (cons.iconVar2Obj.Valid())
            if (auto* img = icon->GetComponent<Image>()) img->SetPicture(cons.iconVar2Obj);
    }
    if (tick.hideBuffPanel) g_.ShowBuffPanel(false);
    g_.RefreshBuffRounds();
}

void DuelEventPlayer::operator()(const ev::BuffDispelled& e) {
    g_.ApplyConsumableChange(e.change);
    g_.ShowBuffPanel(false);
    if (e.dispelled)
        if (Node* hp = g_.ui.playerHpTxt.Get()) g_.ShowEffectFloat(*hp, "Buff dispelled", 0, 90);
}

void DuelEventPlayer::operator()(const ev::ConsumableChanged& e) {
    g_.ApplyConsumableChange(e.change);
}

void DuelEventPlayer::operator()(const ev::ConsumablesLocked&) {
    g_.ShowConsumableLock();
}

void DuelEventPlayer::operator()(const ev::Rescued& e) {
    g_.ApplyConsumableChange(e.change);
    // The extra life is used up: its buff is gone.
    if (e.by == Consumable::Type::ExtraLife) g_.ShowBuffPanel(false);
}

void DuelEventPlayer::operator()(const ev::CombatText& e) {
    SetText(g_.ui.combatLogTxt, e.text);
}

// ---- after a round, the ending ----

void DuelEventPlayer::operator()(const ev::RoundEnded&) {
    g_.RefreshPlayerHp();
    g_.RefreshEnemyHp();
    SetText(g_.ui.enemyPointsTxt, "0 Points");
}

void DuelEventPlayer::operator()(const ev::DuelDecided& e) {
    auto& ui = g_.ui;
    SetInteractable(ui.betBtn, false);
    SetInteractable(ui.vengeanceBtn, false);
    SetInteractable(ui.giveUpBtn, false);  // a decided duel can no longer be given up
    if (Animator* a = ComponentOf<Animator>(ui.currentEnemyObj))
        a->SetTrigger(e.playerFell ? param::kLose : param::kWin);
    SetText(ui.leftCombatTxt, "");
}

void DuelEventPlayer::operator()(const ev::DuelEnded& e) {
    if (e.outcome == ev::DuelOutcome::GivenUp) return;  // the screen is left at once
    // The run's saves are written; the panel waits while the last hand is
    // still kept on the table, until the player's next action.
    const bool decided = e.outcome != ev::DuelOutcome::Undecided;
    if (decided && g_.table.Kept()) {
        g_.pendingEnding_ = e.ending;
        g_.ShowNode("TableContinueBtn", true);
        // Nothing more to press on the table: the prompt takes the buttons' place.
        for (platform::NodeHandle* row : {&g_.ui.betRow, &g_.ui.playRow})
            if (Node* n = row->Get()) n->SetActive(false);
        return;
    }
    g_.ShowEndingPanel(decided ? &e.ending : nullptr);
}

}  // namespace hellhand
