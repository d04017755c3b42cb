#pragma once
// One duel from its opening to its ending, as commands in and events out.
// The flow owns the duel's state (DuelState) and its run (DuelRun) and is the
// one place that knows the order of things: the bet and the 2 + 2 deal, the
// blackjack, the player's choices, the dealer's rule, the comparison, the
// step after every round (effects, the rounds log, rescues, the buff's tick)
// and the ending with its writes.
//
// A command returns the events it caused (and hands each to the
// subscribers). Where a screen shows an animation, the flow waits: Next()
// says for what, and Landed() with that signal goes on. Without a screen,
// Settle() lands every awaited signal at once, so a whole duel can be played
// by commands alone.
//
// Commands that do not fit the moment (a hit between rounds, a bet during a
// hand, a drink from a locked bar) change nothing and return no events.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "duel/DuelEvents.h"
#include "duel/DuelRun.h"
#include "duel/DuelState.h"
#include "duel/RunRecorder.h"

namespace hellhand {

// The animations the flow waits for; the screen sends each once it has landed.
enum class DuelSignal {
    CardLanded,   // the last player card's deal (after a bet, a hit, a double)
    DealerShown,  // the dealer's turn has played (his cards, his points' glow)
    ResultShown,  // the hand's result animation and its hold on the table
    EndingShown,  // the enemy's last animation (his fall, or his triumph)
};

// What the flow waits for next.
enum class DuelNext {
    Bet,          // a bet (drinks, a dispel and giving up fit here too)
    Choice,       // hit, stand or double (the Potion of Healing, giving up)
    CardLanded,   // the signals, as DuelSignal
    DealerShown,  //
    ResultShown,  //
    EndingShown,  //
    Nothing,      // the duel is over (or was never played)
};

class DuelFlow {
  public:
    using Listener = std::function<void(const DuelEvent&)>;

    DuelFlow();

    // ---- commands ----
    // Opens the duel on the run's saves: no buff, the level's enemy, a fresh
    // deck, the level marked in progress, the combat numbers from the
    // equipment, the worn legendaries. Refused (the run retired) when the
    // run's data names no enemy.
    DuelEvents Open(DuelRun run);
    DuelEvents Bet(bool withVengeance);
    DuelEvents Hit();
    DuelEvents Stand();
    DuelEvents Double();
    DuelEvents Drink(int consId);
    DuelEvents Dispel();
    DuelEvents GiveUp();
    // An awaited animation has landed; any other signal changes nothing.
    DuelEvents Landed(DuelSignal signal);
    // Lands every awaited signal at once, until a player's move is due (or the end).
    DuelEvents Settle();

    DuelNext Next() const;
    bool CanGiveUp() const { return opened_ && !state_.Decided(); }
    bool ConsumablesUnlocked() const { return consUnlocked_; }
    bool Vengeance() const { return vengeance_; }
    bool Doubled() const { return doubled_; }

    // The stream: every event of every command, in order, to each listener.
    int Subscribe(Listener listener);
    void Unsubscribe(int id);

    // ---- the duel's steps, by the names the duel screen keeps ----
    // Each runs one step as the commands above do; the screen forwards its
    // operations of the same names here.
    DuelEvents BetBtnClick(bool withVengeance) { return Bet(withVengeance); }
    DuelEvents BetBtnAfterAnimation();
    DuelEvents HitBtnAfterAnimation();
    DuelEvents DoubleBtnAfterAnimation();
    DuelEvents StandBtnAfterAnimation();
    // The player's and the dealer's draw from `deste` (the current deck's list).
    DuelEvents KartCek(std::vector<Kart>& deste);
    DuelEvents KasaCek(std::vector<Kart>& deste);
    DuelEvents GameReset();
    // A player at 22 or more loses the hand at once (true); otherwise nothing.
    bool HitFromDoubleLost(DuelEvents* events = nullptr);
    DuelEvents EliKaybet(bool oyuncu);
    DuelEvents PostCombatAnimation();
    DuelEvents GameEnding();
    DuelEvents ConsEffectUse(int consId, bool activate);
    DuelEvents ConsEffectController(int consId);
    DuelEvents BuffDurationControl();
    DuelEvents ActivateOwnedConsItems(bool active);
    // The effect's answer (only the Flawless Mirror answers true).
    bool LegendaryEffectController(Item::LegendaryName id, DuelEvents* events = nullptr);
    DuelEvents FillEquippedLegsEffects();

    // ---- what the duel holds ----
    const DuelState& State() const { return state_; }
    // Tests and scenes set numbers up through it; the order stays the flow's.
    DuelState& MutableState() { return state_; }
    DuelRun& Run() { return run_; }
    const DuelRun& Run() const { return run_; }
    const std::array<LegendarySlot, 4>& LegendarySlots() const { return legSlots_; }
    // What the run's records have gathered of this duel so far.
    const RunRecorder& Recorder() const { return recorder_; }

  private:
    // Events of the command under way; Emit hands each to the listeners too.
    void Emit(DuelEvent e);
    DuelEvents Take();
    void EmitLegendary(LegendaryOutcome o);
    void EmitLegendaries(std::vector<LegendaryOutcome>& list);
    bool Legendary(Item::LegendaryName id);
    void DrawPlayer(std::vector<Kart>& deste);
    void DrawDealer(std::vector<Kart>& deste);
    duel_event::HandDecided TableAsDecided() const;
    duel_event::DuelEnded Ended(duel_event::DuelOutcome outcome) const;
    void TickBuff();
    void StandNow(bool automatic);
    void Decide(bool oyuncu);
    void Tie();
    void Reset();
    void Lock(bool locked);
    void RoundGoesOn();
    void Awaiting();

    DuelState state_;
    DuelRun run_;
    std::array<LegendarySlot, 4> legSlots_{};
    bool opened_ = false;
    bool vengeance_ = false, doubled_ = false, canDouble_ = false;
    bool consUnlocked_ = true;
    DuelEvents pending_;
    RunRecorder recorder_;  // hears every event first: the run's records
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace hellhand
