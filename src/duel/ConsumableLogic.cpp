#include "duel/ConsumableLogic.h"

#include "world/ConsumableData.h"

namespace hellhand {

void ConsumableLogic::ResetLogic() {
    buffDuration = 0;
    buffStage2Duration = 0;
    buffStage = 1;
    buffEffectActive = false;
    buffType = Consumable::Type::ExtraLife;
}

void ConsumableLogic::ActivateConsumable(int consId, CharacterConsInventory& charConsInventory) {
    const Consumable cons = ConsumableData::GetConsumable(static_cast<Consumable::Type>(consId));
    if (cons.duration != 0) {
        buffType = static_cast<Consumable::Type>(consId);
        buffDuration = cons.duration;
        if (consId == static_cast<int>(Consumable::Type::PercentLifeProt))
            buffStage2Duration = cons.x2;
    }
    charConsInventory.ChangeAmount(consId, -1);
}

bool ConsumableLogic::UseBuffEffect(Consumable::Type type) {
    if (type == Consumable::Type::ExtraLife) {
        if (buffType == Consumable::Type::ExtraLife && buffDuration > 0) {
            buffDuration = 0;
            return true;
        }
        return false;
    }
    return buffType == type && buffDuration > 0;
}

}  // namespace hellhand
