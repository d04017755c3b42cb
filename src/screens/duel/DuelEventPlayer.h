#pragma once
// Puts the duel's events on the duel screen's nodes: the cards onto the
// table, the totals and the hand's word, the combat line and the rounds log,
// the floating numbers, the buff and legendary icons, the consumable bar,
// the health bars and the ending panel. It decides nothing: the order and
// the numbers are the flow's (duel/DuelFlow); it only shows them.
#include "duel/DuelEvents.h"

namespace hellhand {

class InnerGame;

class DuelEventPlayer {
  public:
    explicit DuelEventPlayer(InnerGame& game) : g_(game) {}
    void Play(const DuelEvent& e);

    void operator()(const duel_event::Refused& e);
    void operator()(const duel_event::DialogDue& e);
    void operator()(const duel_event::Opened& e);
    void operator()(const duel_event::AwaitingBet& e);
    void operator()(const duel_event::BetPlaced& e);
    void operator()(const duel_event::StakesSet& e);
    void operator()(const duel_event::CardDealt& e);
    void operator()(const duel_event::PlayerTurn& e);
    void operator()(const duel_event::PlayerActed& e);
    void operator()(const duel_event::DealerTurnStarted& e);
    void operator()(const duel_event::DealerStands& e);
    void operator()(const duel_event::HandDecided& e);
    void operator()(const duel_event::TableCleared& e);
    void operator()(const duel_event::LegendaryFired& e);
    void operator()(const duel_event::ConsumableDrunk& e);
    void operator()(const duel_event::DrinkRefused& e);
    void operator()(const duel_event::BuffStarted& e);
    void operator()(const duel_event::BuffTicked& e);
    void operator()(const duel_event::BuffDispelled& e);
    void operator()(const duel_event::ConsumableChanged& e);
    void operator()(const duel_event::ConsumablesLocked& e);
    void operator()(const duel_event::Rescued& e);
    void operator()(const duel_event::CombatText& e);
    void operator()(const duel_event::RoundEnded& e);
    void operator()(const duel_event::DuelDecided& e);
    void operator()(const duel_event::DuelEnded& e);

  private:
    InnerGame& g_;
};

}  // namespace hellhand
