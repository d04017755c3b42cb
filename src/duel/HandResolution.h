#pragma once
// Resolving a hand (EliKaybet's maths), apart from the screen: the winner
// strikes. A lost hand may be reflected or dodged, otherwise the enemy's
// element is partly resisted; a won hand may miss (never on a blackjack) and
// steals life. Changes the health of both sides and fills the round record;
// returns what the screen shows.
#include <optional>
#include <string>
#include <vector>

#include "duel/DuelState.h"
#include "duel/LegendaryEffects.h"

namespace hellhand {

struct HandResolution {
    // The one-line combat text; empty: it keeps what it shows (a reflect).
    std::optional<std::string> combatTxt;
    // The floating texts on the enemy's picture: the round's number or word,
    // and the player's loss on a reflect or the health stolen.
    std::string leftTxt, rightTxt;
    std::string rowTxt;                       // the combat log's row
    const char* trigger = "";                 // the enemy's result animation
    bool vengeanceFlag = false;               // raised after every lost hand
    std::vector<LegendaryOutcome> legendary;  // effects asked on the way (the Flawless Mirror)

    // Resolves the recorded round: `oyuncu` true, the player lost the hand;
    // false, the player won it (a blackjack already carries its result).
    // Draws r1 (and r2 for a lost hand) from the random source, in that order.
    static HandResolution Resolve(DuelState& s, bool oyuncu);
    // A tie: nobody is struck.
    static HandResolution Tie();
    // The enemy's animation trigger of a result.
    static const char* TriggerOf(RoundInfo::ResultType type);
};

}  // namespace hellhand
