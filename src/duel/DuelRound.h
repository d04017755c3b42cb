#pragma once
// One blackjack hand of a duel, apart from its screen: the bet, the draws,
// the dealer's rule, the player's choices, the comparison, the reset, and the
// step after every round. The duel screen (InnerGame) calls these from the
// operations of the same names and shows the cards, texts and animations.
#include <vector>

#include "duel/DuelState.h"
#include "duel/LegendaryEffects.h"

namespace hellhand {

class DuelRound {
  public:
    // Bet: a new round record; a vengeance bet doubles both sides' damage for
    // this round (enemyDmg now, the player's through primeMasteryBonus).
    static void Bet(DuelState& s, bool withVengeance);
    // The last card of `deste` into a hand, the total kept by the ace rule.
    // The card in the hand, or null (with an error line) when the deck is empty.
    static Kart* DrawPlayer(DuelState& s, std::vector<Kart>& deste);
    static Kart* DrawDealer(DuelState& s, std::vector<Kart>& deste);
    // The dealer draws below 17 and stands on five cards.
    static bool DealerDraws(const DuelState& s);

    // After the deal: a two-card 21 is a blackjack, won whatever the dealer holds.
    static bool IsBlackjack(const DuelState& s) { return s.playerPoints == 21; }
    // The blackjack's critical damage, and the round's result.
    static void Blackjack(DuelState& s);
    // Double: the hand's damage and the enemy's both double.
    static void Double(DuelState& s);

    enum class Next { Play, Stand, Bust };
    // After a hit: over 21 busts, 21 or five cards stand by themselves.
    static Next AfterHit(const DuelState& s);
    // After a double: the dealer plays, unless the card busted.
    static Next AfterDouble(const DuelState& s);

    enum class Outcome { TableCleared, PlayerWins, PlayerLoses, Tie };
    // After the dealer's turn.
    static Outcome Compare(const DuelState& s);
    // The round's number and both totals into the round record (before the reset).
    static void RecordRound(DuelState& s);
    // A tie: recorded, nobody struck.
    static void RecordTie(DuelState& s);
    // A new deck, empty hands, both totals 0 (the screen removes the card pictures first).
    static void ResetTable(DuelState& s);

    // ---- after every round ----
    // The round into the rounds log.
    static void LogRound(DuelState& s) { s.roundsLog.push_back(s.roundInfo); }
    enum class Decision { GoesOn, Revived, Survived, Over };
    // Whether the duel goes on: the player out of health is saved by the
    // extra life (used up by asking) or the undying buff (Revived, Survived);
    // the enemy out of health, or the player unsaved, ends it.
    static Decision Decide(DuelState& s);
    // The step after a round's result, up to the decision: the legendary
    // effects before the log (Ring of Radiance, Reservoir of Blood), the
    // round into the log, the effects after it, and the decision. Then the
    // duel rescues (ConsumableEffects::Controller with the extra life or the
    // undying buff), ticks the buff when it goes on (ConsumableEffects::Tick)
    // and starts the next round (NextRound).
    struct RoundEnd {
        std::vector<LegendaryOutcome> legendary;  // in the order evaluated
        Decision decision = Decision::GoesOn;
    };
    static RoundEnd EndOfRound(DuelState& s);
    // Back to the bet: the round's bonuses end.
    static void NextRound(DuelState& s);
};

}  // namespace hellhand
