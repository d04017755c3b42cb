#pragma once
// What the duel tells a player in words beside the table, node-free so it can
// be tested against the rules it explains: before the bet, what a won hand
// deals and a lost one costs (after resistance, plain and with vengeance);
// after a hand, what the blow did; the soft total of a hand with an ace
// counted 11. Nothing here changes the duel: it reads the numbers the rules
// left and reckons as HandResolution does.
#include <string>

#include "duel/DuelState.h"
#include "save/Enemy.h"
#include "save/RoundInfo.h"
#include "world/Consumable.h"

namespace hellhand {

struct HandForecast {
    // A plain bet: the blow of a won hand that lands, a blackjack's, and what
    // a lost hand that lands takes off the player (its resisted part apart).
    int winDeals = 0, blackjackDeals = 0, loseCosts = 0, resisted = 0;
    // The same with vengeance: both sides' damage doubled for the hand.
    int vengeanceDeals = 0, vengeanceCosts = 0;
    // A won hand lands this often (percent; a blackjack always lands).
    int hitPercent = 0;
    float resistance = 0;  // the player's resistance to the enemy's element, percent
    Enemy::DamageType element = Enemy::DamageType::Physical;

    // The numbers between rounds: the round's bonuses are 0, the enemy's
    // damage its base (the bet is what doubles them).
    static HandForecast Between(const DuelState& s);

    // "Win 100 · Loss 46" and "Win 200 · Loss 92": the bet buttons' lines.
    std::string BetLine() const;
    std::string VengeanceLine() const;
};

// The element's name as the game writes it: "Cold", "Fire", "Lightning",
// "Poison", "Physical".
const char* ElementName(Enemy::DamageType element);
// "ELITE" and "BOSS"; empty for an ordinary enemy.
const char* EnemyTag(EnemyType type);

// What the decided hand's blow did, in one line for the table: "Flame Imp
// takes 100", "You take 35 (4 resisted)", "You dodged the blow", ...
// `enemyName` is shown as it stands (bounded in length).
std::string HandOutcomeLine(const RoundInfo& round, const std::string& enemyName);

// What drinking `cons` now would waste or cost unasked, in words for the
// question put before it; empty when the drink needs no question. A Potion
// of Healing that heals less than half its amount, a Flask of Toxic Life at
// more than half toxicity (it raises health by what toxicity leaves), and a
// drink that takes toxicity past 100 (each point over costs 10 health).
std::string DrinkWarning(const DuelState& s, const Consumable& cons);

// A hand's total with an ace still counted 11 also as its low value: "4/14"
// for an ace and a three; empty for a hard total.
std::string SoftTotalText(int points, bool soft);

}  // namespace hellhand
