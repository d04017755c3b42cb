#pragma once
// The record of one duel round: made at every bet, filled when the round is
// resolved, appended to the duel's rounds log. Never saved.

namespace hellhand {

struct RoundInfo {
    enum class ResultType {
        Dodged = 0,     // lost hand, the player dodged
        Reflected = 1,  // lost hand, the player reflected
        Missed = 2,     // won hand, the player missed
        Hit = 3,        // won hand, the player hit
        GotHit = 4,     // lost hand, the player was hit
        Blackjack = 5,  // won hand with a blackjack: critical hit
        Draw = 6,       // tie
    };

    int order = 0;  // 1-based round number
    int playerPoints = 0;
    int enemyPoints = 0;
    float damageTaken = 0;     // negative when life steal healed
    float damageGiven = 0;     // whole number
    float lifeStolen = 0;      // whole number
    float resistedDamage = 0;  // whole number, only for GotHit
    ResultType resultType = ResultType::Dodged;
};

}  // namespace hellhand
