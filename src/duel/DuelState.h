#pragma once
// The duel's state, apart from its screen: the round being played and the
// combat numbers of both sides. The duel's rules (DuelRound, HandResolution,
// DuelEnding and the effects) read and change it; the duel screen shows it.
// Nothing of it is saved: every duel starts again from the equipment.
//
// stamina is the player's health; mastery the damage of a won hand.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "duel/Deste.h"
#include "items/CharacterStats.h"
#include "items/Item.h"
#include "save/Enemy.h"
#include "save/RoundInfo.h"
#include "world/Consumable.h"

namespace hellhand {

// Where one hand stands. Bet, hit, double and stand each start an animation;
// the steps Dealing, HitDrawing, Doubling and DealerTurn wait for its end.
enum class HandStep {
    AwaitingBet,  // between rounds
    Dealing,      // bet: the four cards are dealt
    PlayerTurn,   // hit, stand or double
    HitDrawing,   // hit: one card
    Doubling,     // double: one card, then the dealer
    DealerTurn,   // stand: the dealer draws, its points glow
    Resolving,    // the result animation plays
    DuelOver,     // a side is out of health (or the duel was given up)
    Ended,        // the ending has run; only leaving remains
};

// The duel's running timed buff: one at a time, from the drink until its
// rounds are over (ConsumableLogic and ConsumableEffects keep it). Each duel
// starts with none; the four change fields are how far an effect moved a
// stat, to put it back exactly (each effect sets them before it reads them).
struct BuffState {
    int buffDuration = 0;           // rounds left; 0 when none runs
    int buffStage2Duration = 0;     // rounds left of the Flask of Retaliation's second stage
    int buffStage = 1;              // 2 while that second stage runs
    bool buffEffectActive = false;  // the Elixir of Despair's mastery bonus is applied
    Consumable::Type buffType = Consumable::Type::ExtraLife;  // the running (or last) buff
    int masteryChanged = 0;
    int hitChanceChanged = 0;
    int reflectChanceChanged = 0;
    int dodgeChanceChanged = 0;
};

struct DuelState {
    // ---- the round ----
    HandStep step = HandStep::AwaitingBet;
    std::optional<Deste> deck;  // a new one when the duel opens and at every reset
    std::vector<Kart> playerHand, enemyHand;
    int playerPoints = 0, enemyPoints = 0;
    int aceCountPlayer = 0, aceCountEnemy = 0;  // aces still counted 11
    RoundInfo roundInfo;                        // the round being played
    std::vector<RoundInfo> roundsLog;           // every finished round, in order

    // ---- the player ----
    float stamina = 0, maxStamina = 0;
    float mastery = 0;
    float critDamage = 0;         // percent: 150 is one and a half times
    float primeMasteryBonus = 0;  // extra damage of this round (vengeance, double, blackjack)
    float hitChance = 0, reflectChance = 0, dodgeChance = 0;  // percent
    float lifeSteal = 0;                                      // percent of the damage dealt
    float goldDrop = 0, itemDrop = 0;                         // percent multipliers of the rewards
    float coldResist = 0, fireResist = 0, lightningResist = 0, poisonResist = 0, physicalResist = 0;
    float toxicity = 0;  // 0..100, from consumables
    int healingReservoir = 0;
    bool revived = false;                  // the extra life has saved the player once in this duel
    BuffState buff;                        // the timed consumable in force
    CharacterStats::StatTable calcdStats;  // the unbuffed stats, for effects that scale with them

    // ---- the enemy ----
    std::shared_ptr<Enemy> currentEnemy;
    int enemyDmg = 0;  // this round's damage
    int enemyHp = 0;
    int vengeanceModifier = 2;

    // ---- legendary effects (one entry per equipped effect) ----
    std::map<Item::LegendaryName, Item::Ptr> equippedLegEffects;
    std::map<Item::LegendaryName, int> legEffectsChangedAmount;
    std::map<Item::LegendaryName, bool> legEffectsActive;

    // The combat numbers from the calculated stats; health full.
    void TakeStats(const CharacterStats::StatTable& stats);
    // The opponent, at full health with its base damage.
    void Face(std::shared_ptr<Enemy> enemy);
    // A calculated (unbuffed) stat; 0 when the table lacks it.
    float Calculated(CharacterStats::StatType type) const;
    // The player's resistance to the enemy's element (physical without an enemy).
    float ResistanceToEnemy() const;
    // All five resistances move together (Valiant Fortress, the resistance elixir).
    void AddToResistances(float amount);
    // The current deck's cards (a deck is built if there is none).
    std::vector<Kart>& DeckList();
    // The duel is decided (a side fell or it was given up): no more bets, drinks or retreats.
    bool Decided() const { return step == HandStep::DuelOver || step == HandStep::Ended; }
};

}  // namespace hellhand
