#pragma once
// The running timed buff of a duel. Static: the duel screen resets it when it
// opens, so no buff carries from one duel into the next.
#include "world/CharacterConsInventory.h"
#include "world/Consumable.h"

namespace hellhand {

class ConsumableLogic {
  public:
    static inline int buffDuration = 0;
    static inline int buffStage2Duration = 0;
    static inline int buffStage = 1;
    static inline bool buffEffectActive = false;
    static inline Consumable::Type buffType = Consumable::Type::ExtraLife;
    static inline int masteryChanged = 0;
    static inline int hitChanceChanged = 0;
    static inline int reflectChanceChanged = 0;
    static inline int dodgeChanceChanged = 0;

    // No buff runs. The four change fields stay: every effect sets them before reading.
    static void ResetLogic();
    // Starts the consumable's buff (when it has a duration) and takes one from the stock.
    static void ActivateConsumable(int consId, CharacterConsInventory& charConsInventory);
    // Whether the buff of `type` holds now; the extra life is used up by asking.
    static bool UseBuffEffect(Consumable::Type type);
};

}  // namespace hellhand
