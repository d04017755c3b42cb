#pragma once
// The twelve consumables.
#include "world/Consumable.h"

namespace hellhand {

class ConsumableData {
  public:
    static constexpr int kCount = 12;
    static constexpr const char* kIconSet = "Potions";
    static constexpr const char* kStage2IconSet = "Potions/Stage2";

    // A new record for types 1 to 12; any other value gives a record with
    // every field zero or empty.
    static Consumable GetConsumable(Consumable::Type type);
};

}  // namespace hellhand
