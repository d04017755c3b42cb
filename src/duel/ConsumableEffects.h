#pragma once
// The consumables' effects in the duel, apart from the screen. The running
// timed buff itself is ConsumableLogic (static); these change the duel's
// numbers. The duel screen calls them from its operations of the same
// purpose (InnerGame::ConsEffectUse, ConsEffectController,
// BuffDurationControl) and shows the result (health and toxicity texts, the
// buff panel, the consumable buttons).
//
// Where the buffs go: Use and Controller, one case per consumable type, and
// the steps of the tick in Tick; what the screen must show is added to
// BuffTick. Today no consumable can be drunk in a duel, so only the unlock
// between rounds happens.
#include "duel/DuelState.h"

namespace hellhand {

struct BuffTick {
    bool unlockConsumables = false;  // no timed buff runs: the consumable buttons unlock
};

class ConsumableEffects {
public:
    // A consumable's stat effect: applied on drinking (activate), taken back when its buff ends.
    static void Use(DuelState& s, int consId, bool activate);
    // The per-round and rescue effects: 1 extra life, 2 undying, 4 retaliation,
    // 6 regeneration, 10 despair.
    static void Controller(DuelState& s, int consId);
    // After every round the duel survives: the running buff counts down.
    static BuffTick Tick(DuelState& s);
};

}  // namespace hellhand
