#include "duel/ConsumableEffects.h"

#include "duel/ConsumableLogic.h"

namespace hellhand {

void ConsumableEffects::Use(DuelState&, int, bool) {
    // The consumables' stat effects are added here (see the header).
}

void ConsumableEffects::Controller(DuelState&, int) {
    // The per-round and rescue effects are added here (see the header).
}

BuffTick ConsumableEffects::Tick(DuelState&) {
    BuffTick tick;
    // Between rounds without a timed buff the consumables unlock again.
    if (ConsumableLogic::buffDuration <= 0 &&
        !(ConsumableLogic::buffStage == 2 && ConsumableLogic::buffStage2Duration > 0))
        tick.unlockConsumables = true;
    return tick;
}

}  // namespace hellhand
