/*
 * Keeps the one timed buff of a duel in the duel's state, where a remaining duration above zero
 * means a buff of the stored type is running.
 */
#include "duel/ConsumableLogic.h"

#include "world/ConsumableData.h"

namespace hellhand {

void ConsumableLogic::ResetLogic(DuelState& s) {
    BuffState& b = s.buff;
    b.buffDuration = 0;
    b.buffStage2Duration = 0;
    b.buffStage = 1;
    b.buffEffectActive = false;
    b.buffType = Consumable::Type::ExtraLife;
}

void ConsumableLogic::ActivateConsumable(DuelState& s, int consId,
                                         CharacterConsInventory& charConsInventory) {
    const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(consId));
    // A zero duration leaves the buff fields as they were; the unit is taken from the stock below
    // either way.
    if (cons.duration != 0) {
        s.buff.buffType = static_cast<Consumable::Type>(consId);
        s.buff.buffDuration = cons.duration;
        if (consId == static_cast<int>(Consumable::Type::PercentLifeProt))
            s.buff.buffStage2Duration = cons.x2;
    }
    charConsInventory.ChangeAmount(consId, -1);
}

bool ConsumableLogic::UseBuffEffect(DuelState& s, Consumable::Type type) {
    BuffState& b = s.buff;
    if (type == Consumable::Type::ExtraLife) {
        // ExtraLife is also the type ResetLogic leaves behind, so the duration has to be checked
        // too.
        if (b.buffType == Consumable::Type::ExtraLife && b.buffDuration > 0) {
            b.buffDuration = 0;
            return true;
        }
        return false;
    }
    return b.buffType == type && b.buffDuration > 0;
}

}  // namespace hellhand
