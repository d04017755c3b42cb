#pragma once
// The end of a duel, apart from the screen: the streak and blackjack bonuses,
// the victory's gold and soul into the run, the item and charm drops, the
// level's state and the move to the next level, or the defeat. Writes the
// run's saves in a fixed order (rewards, drop, Won, next level or the run's
// end; on defeat the run's end, then Lost) and reports to the achievements;
// returns what the ending panel shows.
#include <string>

#include "duel/DuelRun.h"
#include "duel/DuelState.h"
#include "items/Item.h"

namespace hellhand {

// Bonus gold from the rounds log (the enemy's gold in percent: 10 per
// blackjack, 1 + 2 + ... + n for a best streak of n >= 3 damage rounds).
struct EndingBonuses {
    int streakBonus = 0;
    int bestStreak = 0;  // 0 when below 3
    int blackjackBonus = 0;
    int blackjacks = 0;
};

struct DuelEnding {
    bool victory = false;
    std::string endGameTxt, goldFloorTxt, soulFloorTxt;
    // A victory's reward rows.
    std::string maxStreakBonusTxt, blackjackBonusTxt, baseGoldTxt, baseSoulTxt;
    Item::Ptr droppedItem;   // kept by the run, shown on the panel
    Item::Ptr droppedCharm;  // the floor boss's charm, kept by the run
    bool runGoesOn = false;  // false: the run is over, the next-level button goes
    // The run's earnings after the ending, and what this duel added to them.
    int goldTotal = 0, soulTotal = 0, goldAdded = 0, soulAdded = 0;

    // Sorts the rounds log by round number, then counts.
    static EndingBonuses Bonuses(DuelState& s);
    // Every ending: the rounds log to the achievements.
    static void ReportLevelEnd(const DuelState& s, DuelRun& run);
    // The enemy fell (evaluate Hoarder's Luck first: it raises the drops).
    // Draws the item roll and the item from the random source.
    static DuelEnding Victory(DuelState& s, const EndingBonuses& bonuses, DuelRun& run);
    // The player fell: no reward; the run is over.
    static DuelEnding Defeat(DuelRun& run);
};

}  // namespace hellhand
