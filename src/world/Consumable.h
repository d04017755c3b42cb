#pragma once
// A potion, elixir or flask: bought in the shop, carried into duels, where
// drinking it starts a buff and adds toxicity.
#include <string>

#include "platform/art/Resources.h"

namespace hellhand {

struct Consumable {
    enum class TierType { Potion = 0, Elixir = 1, Flask = 2 };
    // The value is also the consumable's id; there is no member 0.
    enum class Type {
        ExtraLife = 1,
        OneHealth = 2,
        ToxicHealth = 3,
        PercentLifeProt = 4,
        RestoreHealth = 5,
        RegenHealth = 6,
        AllResist = 7,
        HitChance = 8,
        MasteryBoost = 9,
        HalfLifeMastery = 10,
        LifeSteal = 11,
        PercentDamage = 12,
    };

    int id = 0;
    std::string name;
    std::string description;  // numbers already filled in
    TierType tier = TierType::Potion;
    Type type = static_cast<Type>(0);
    int toxicityCost = 0;
    int goldCost = 0;     // 0 when sold for soul
    int soulCost = 0;     // 0 when sold for gold
    int maxCapacity = 0;  // most the player may own
    int duration = 0;     // turns; 0 for an instant effect
    // Picture id - 1 of the "Potions" set; invalid (index -1) when there is none.
    platform::Picture iconObj;
    // Second-stage buff picture: only the Flask of Retaliation has one
    // ("Potions/Stage2"); invalid for the others.
    platform::Picture iconVar2Obj;
    int x1 = 0, x2 = 0, x3 = 0;  // effect parameters read by the duel

    bool operator==(const Consumable&) const = default;
};

}  // namespace hellhand
