#pragma once
// What a duel tells whoever shows or counts it, in the order it happens: the
// duel screen plays these on its nodes; a record of the run or a guided first
// duel can listen to the same stream (DuelFlow::Subscribe). Each event is a
// plain record: the numbers as the rules left them at that moment.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "duel/ConsumableEffects.h"
#include "duel/DuelEnding.h"
#include "duel/DuelRound.h"
#include "duel/HandResolution.h"
#include "duel/Kart.h"
#include "duel/LegendaryEffects.h"
#include "save/Enemy.h"
#include "save/RoundInfo.h"
#include "world/Consumable.h"
#include "world/DialogData.h"

namespace hellhand {

enum class DuelSide { Player, Dealer };

// The word a decided hand shows on the table.
enum class HandWord { Blackjack, Bust, Win, Lose, Draw };

namespace duel_event {

// ---- opening ----

// The duel cannot be played (the run's stored data names no enemy): the run
// is retired, nothing else happens.
struct Refused {
    std::string why;
};
// A story dialog is due over the table (the story's first level, a boss).
struct DialogDue {
    DialogData::DialogType type = DialogData::DialogType::Intro;
};
// The table is set: the enemy, both sides' health, the worn legendaries.
struct Opened {
    std::shared_ptr<const Enemy> enemy;
    bool dungeon = false;
    int floorId = 0, levelId = 0;
    float stamina = 0, maxStamina = 0;
    int enemyHp = 0;
    std::array<LegendarySlot, 4> legendarySlots{};
};

// ---- a hand ----

// Between rounds: the bet (plain or vengeance) is the player's next move.
struct AwaitingBet {
    int round = 1;  // the number the next round will have
};
struct BetPlaced {
    int round = 1;
    bool vengeance = false;
};
// The stakes in force this hand (the table's chips).
struct StakesSet {
    bool vengeance = false, doubled = false;
};
// A card leaves the deck for a hand. The dealer's first card of a round (the
// hole card) is dealt face down; `points` is the hand's total by the rules,
// the hole card included.
struct CardDealt {
    DuelSide side = DuelSide::Player;
    Kart card;
    bool faceUp = true;
    int handSize = 0;  // cards in that hand now
    int points = 0;
    bool soft = false;  // an ace still counts 11
};
// Hit, stand and double are the player's next move (double on the first decision only).
struct PlayerTurn {
    bool canDouble = true;
};
enum class Choice { Hit, Stand, Double };
struct PlayerActed {
    Choice choice = Choice::Hit;
    bool automatic = false;  // a stand the rules made (21, or five cards)
};
// The dealer's turn: the hole card is turned, then his draws follow as CardDealt.
struct DealerTurnStarted {
    Kart holeCard;
};
struct DealerStands {
    int points = 0;
    int cards = 0;
};
// The hand is decided and its blow resolved. The cards are the hands as they
// were decided (the rules have cleared the table since); the resolution holds
// the texts of the combat line, the floating numbers and the log's row.
struct HandDecided {
    RoundInfo round;  // its number, both totals, the result and the damage
    HandWord word = HandWord::Win;
    bool tie = false;
    bool vengeance = false, doubled = false;
    std::vector<Kart> playerCards, dealerCards;
    bool playerSoft = false, dealerSoft = false;
    bool playerStruck = false, enemyStruck = false;  // who took damage (a half reflect: both)
    float damageToPlayer = 0;                        // health lost, never negative
    int damageToEnemy = 0;
    float stamina = 0, maxStamina = 0;
    int enemyHp = 0;
    HandResolution resolution;  // its legendary list is sent as LegendaryFired events
};

// The rules have cleared both hands (a new deck is ready); a screen may keep
// the decided hand in view a while yet.
struct TableCleared {};

// ---- effects ----

// A worn legendary's effect did something (a number moved, its icon changed,
// or it answered). Effects evaluated on the way follow as events of their own.
struct LegendaryFired {
    LegendaryOutcome outcome;  // `then` is empty: those follow as events
};
struct ConsumableDrunk {
    int consId = 0;
    Consumable::TierType tier = Consumable::TierType::Potion;
    int stockLeft = 0;
    bool timed = false;       // a buff starts (BuffStarted follows)
    ConsumableChange change;  // its legendary list follows as LegendaryFired
    float stamina = 0, maxStamina = 0, toxicity = 0;
};
// A drink the rules refused, with the reason the combat line shows (empty:
// none owned, nothing said).
struct DrinkRefused {
    int consId = 0;
    std::string refusal;
};
struct BuffStarted {
    int consId = 0;
    int rounds = 0;
};
// After a round the duel survives: the running buff counted down (or, with
// none running, the consumables unlock).
struct BuffTicked {
    Consumable::Type type = Consumable::Type::ExtraLife;
    BuffTick tick;  // its legendary list follows as LegendaryFired
    int roundsLeft = 0;
    bool running = false;
};
struct BuffDispelled {
    Consumable::Type type = Consumable::Type::ExtraLife;
    bool dispelled = false;  // false: no buff ran
    ConsumableChange change;
};
// A consumable's effect applied or taken back on its own (the duel's
// ConsEffectUse and ConsEffectController operations).
struct ConsumableChanged {
    int consId = 0;
    ConsumableChange change;
    float stamina = 0, maxStamina = 0, toxicity = 0;
};
// The consumable buttons lock or unlock (the Potion of Healing never locks).
struct ConsumablesLocked {
    bool locked = false;
};
// The extra life or the undying buff kept the player in the duel.
struct Rescued {
    Consumable::Type by = Consumable::Type::ExtraLife;
    ConsumableChange change;
    float stamina = 0;
};
// The one-line combat text changes (the blackjack, a rescue, a refused drink).
struct CombatText {
    std::string text;
};

// ---- after a round, the ending ----

struct RoundEnded {
    RoundInfo round;  // as it went into the rounds log
    DuelRound::Decision decision = DuelRound::Decision::GoesOn;
    float stamina = 0, maxStamina = 0;
    int enemyHp = 0;
    int roundsPlayed = 0;
};
// A side is out of health: the duel is over; its ending follows once the
// last animation has landed.
struct DuelDecided {
    bool victory = false;
    bool playerFell = false;  // the player's fall is shown (also when both fell)
};
enum class DuelOutcome { Victory, Defeat, GivenUp, Undecided };
struct DuelEnded {
    DuelOutcome outcome = DuelOutcome::Undecided;
    DuelEnding ending;  // texts, rewards, drops (empty when given up)
    EndingBonuses bonuses;
    std::shared_ptr<const Enemy> enemy;  // the one who fell, or who felled the player
    bool dungeon = false;
    int floorId = 0, levelId = 0;
    int rounds = 0;
    float stamina = 0, maxStamina = 0;
    int enemyHp = 0;
};

}  // namespace duel_event

using DuelEvent =
    std::variant<duel_event::Refused, duel_event::DialogDue, duel_event::Opened,
                 duel_event::AwaitingBet, duel_event::BetPlaced, duel_event::StakesSet,
                 duel_event::CardDealt, duel_event::PlayerTurn, duel_event::PlayerActed,
                 duel_event::DealerTurnStarted, duel_event::DealerStands, duel_event::HandDecided,
                 duel_event::TableCleared, duel_event::LegendaryFired, duel_event::ConsumableDrunk,
                 duel_event::DrinkRefused, duel_event::BuffStarted, duel_event::BuffTicked,
                 duel_event::BuffDispelled, duel_event::ConsumableChanged,
                 duel_event::ConsumablesLocked, duel_event::Rescued, duel_event::CombatText,
                 duel_event::RoundEnded, duel_event::DuelDecided, duel_event::DuelEnded>;

using DuelEvents = std::vector<DuelEvent>;

// The event's name, for logs and test messages ("CardDealt").
const char* EventName(const DuelEvent& e);

}  // namespace hellhand
