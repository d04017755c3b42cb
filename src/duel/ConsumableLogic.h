#pragma once
// The running timed buff of a duel, by the names the duel's rules use. The
// buff lives in the open duel's state (DuelState::buff), so a new duel starts
// with none and nothing carries from one duel into the next.
#include "duel/DuelState.h"
#include "world/CharacterConsInventory.h"
#include "world/Consumable.h"

namespace hellhand {

class ConsumableLogic {
  public:
    // No buff runs. The four change fields stay: every effect sets them before reading.
    static void ResetLogic(DuelState& s);
    // Starts the consumable's buff (when it has a duration) and takes one from the stock.
    static void ActivateConsumable(DuelState& s, int consId,
                                   CharacterConsInventory& charConsInventory);
    // Whether the buff of `type` holds now; the extra life is used up by asking.
    static bool UseBuffEffect(DuelState& s, Consumable::Type type);
};

}  // namespace hellhand
