/*
 * Turns the equipped items into the character's stat table. GetCalculatedStats starts from the
 * base values and passes the table through CalculateItemDifference once per occupied slot, which
 * adds the item's lines and, for a charm, then applies the effect chosen by its floor. Several
 * charm effects scale or overwrite what is already in the table, so the result depends on the
 * charm coming last. The range functions stand apart and only compute numbers for display.
 */
#include "items/CharacterStats.h"

#include <algorithm>
#include <initializer_list>

#include "items/CharacterEquipment.h"

namespace hellhand {

namespace {

using CT = CharacterStats::StatType;

constexpr CT kResists[] = {CT::ColdResist, CT::FireResist, CT::LightningResist, CT::PoisonResist,
                           CT::PhysicalResist};

// Ends of a type's display range at weight 1; GetMinValue and GetMaxValue multiply them by the
// weight.
struct RangeFactors {
    float min, max;
};

RangeFactors FactorsOf(CT type) {
    switch (type) {
        case CT::Mastery:
            return {5, 10};
        case CT::Stamina:
            return {50, 100};
        case CT::CritDamage:
            return {5, 10};
        case CT::HitChance:
            return {1, 3};
        case CT::GoldDrop:
        case CT::ItemDrop:
            return {3, 8};
        case CT::ReflectChance:
        case CT::DodgeChance:
        case CT::LifeSteal:
        case CT::ColdResist:
        case CT::FireResist:
        case CT::LightningResist:
        case CT::PoisonResist:
        case CT::PhysicalResist:
            return {2, 5};
    }
    return {0, 0};
}

// Guards against numbers outside the enumeration, which stored lines can carry, before they are
// used as a table key.
bool Known(CT type) {
    return static_cast<int>(type) >= 0 && static_cast<int>(type) < Item::kStatTypeCount;
}

}  // namespace

// Gold and item drops start at 100, meaning no bonus; the charms of floors 3 and 6 subtract that
// 100 to find the bonus part, so a changed base must be changed there too.
CharacterStats::StatTable CharacterStats::GetBaseStats() {
    StatTable t;
    t.emplace(CT::Mastery, Stat(100, "Mastery", "X"));
    t.emplace(CT::Stamina, Stat(1000, "Stamina", "X"));
    t.emplace(CT::CritDamage, Stat(150, "Critical Damage", "X%"));
    t.emplace(CT::HitChance, Stat(90, "Hit Chance", "X%"));
    t.emplace(CT::ReflectChance, Stat(0, "Reflect Chance", "X%"));
    t.emplace(CT::DodgeChance, Stat(0, "Dodge Chance", "X%"));
    t.emplace(CT::GoldDrop, Stat(100, "Gold Drops", "X%"));
    t.emplace(CT::ItemDrop, Stat(100, "Item Drops", "X%"));
    t.emplace(CT::LifeSteal, Stat(0, "Life Steal", "X%"));
    t.emplace(CT::ColdResist, Stat(0, "Cold Resist", "X%"));
    t.emplace(CT::FireResist, Stat(0, "Fire Resist", "X%"));
    t.emplace(CT::LightningResist, Stat(0, "Lightning Resist", "X%"));
    t.emplace(CT::PoisonResist, Stat(0, "Poison Resist", "X%"));
    t.emplace(CT::PhysicalResist, Stat(0, "Physical Resist", "X%"));
    return t;
}

CharacterStats::StatTable CharacterStats::GetCalculatedStats(const CharacterEquipment& items) {
    StatTable t = GetBaseStats();
    for (const Item::Ptr* slot :
         {&items.leftRing, &items.rightRing, &items.bracelet, &items.necklace, &items.charm}) {
        if (*slot) CalculateItemDifference(t, **slot, items);
    }
    return t;
}

// The charm slot is left out, so a charm's own lines cannot switch off its effect. A line of value
// 0 or below does not count as carrying the stat.
bool CharacterStats::NoOtherItemCarries(const CharacterEquipment& equipment, Item::StatType type) {
    for (const Item::Ptr* slot :
         {&equipment.rightRing, &equipment.leftRing, &equipment.bracelet, &equipment.necklace}) {
        if (!*slot) continue;
        const auto& lines = (*slot)->stats;
        auto first = std::find_if(lines.begin(), lines.end(),
                                  [type](const hellhand::Stat& s) { return s.type == type; });
        if (first != lines.end() && first->value > 0) return false;
    }
    return true;
}

// The charm's own lines are added before its effect, so the effect sees them: base stamina 1000
// plus a charm line of 100 gives 1100, and floor 2 with p = 4 makes that 1144.
CharacterStats::StatTable& CharacterStats::CalculateItemDifference(
    StatTable& calculated, const Item& item, const CharacterEquipment& charEquipment) {
    for (const hellhand::Stat& line : item.stats) {
        const CT type = line.type;
        // Without this skip, operator[] would insert an extra row for the unknown type.
        if (!Known(type)) continue;  // stored data may name any number
        calculated[type].value = line.value + calculated[type].value;
    }
    if (item.type != Item::ItemType::Charm) return calculated;

    // Entries outside the arrays (bad stored data) read as 0.
    const float p = static_cast<float>(Item::EntryAt(item.x1, item.stage));
    const float q = static_cast<float>(Item::EntryAt(item.x2, item.stage));
    // Returns a reference into the map, so the cases below can both read and assign a stat through
    // it.
    auto v = [&calculated](CT type) -> float& { return calculated[type].value; };

    switch (item.relatedFloor) {
        case 1:  // Crown of the Cruel King
            // Assigns rather than adds, so the effect replaces whatever life steal the table
            // holds.
            if (NoOtherItemCarries(charEquipment, Item::StatType::LifeSteal)) v(CT::LifeSteal) = p;
            break;
        case 2:  // Hair of the Seductress
            v(CT::Stamina) = v(CT::Stamina) * (p + 100.0f) / 100.0f;
            break;
        case 3: {  // Fang of the Hound
            // The bonus is taken once, before either stat changes, so both lines move the same
            // amount. With gold drop 140 and p = 50, g is 40: item drop gains 20 and gold drop
            // falls to 120.
            const float g = v(CT::GoldDrop) - 100.0f;
            v(CT::ItemDrop) = v(CT::ItemDrop) + g * (p / 100.0f);
            v(CT::GoldDrop) = v(CT::GoldDrop) - g * (p / 100.0f);
            break;
        }
        case 4: {  // Prize of the Insatiable
            // The highest resist must be known before the second loop overwrites them all. Resists
            // of 10, 4, 0, 0, 0 at p = 75 all become 7.5.
            float m = v(kResists[0]);
            for (CT r : kResists) m = std::max(m, v(r));
            for (CT r : kResists) v(r) = m * (p / 100.0f);
            break;
        }
        case 5:  // Molten Heart of the Golem
            v(CT::HitChance) = v(CT::HitChance) - p;
            v(CT::Mastery) = v(CT::Mastery) + q;
            break;
        case 6: {  // Blood of the Tainted Queen
            // The mirror of floor 3: the item drop bonus is read first, then p percent of it moves
            // to gold drop.
            const float i = v(CT::ItemDrop) - 100.0f;
            v(CT::GoldDrop) = v(CT::GoldDrop) + i * (p / 100.0f);
            v(CT::ItemDrop) = v(CT::ItemDrop) - i * (p / 100.0f);
            break;
        }
        case 7:  // Battle Horn of the Cannibal
            // Scales the reflect chance already summed, so 8 at p = 50 becomes 12 and 0 stays 0.
            if (NoOtherItemCarries(charEquipment, Item::StatType::DodgeChance))
                v(CT::ReflectChance) = v(CT::ReflectChance) + v(CT::ReflectChance) * (p / 100.0f);
            break;
        case 8:  // Broken Phylactery of the Lich
            v(CT::Stamina) = v(CT::Stamina) * (p + 100.0f) / 100.0f;
            // Both chances are overwritten, discarding what the other items added; the x2 entries
            // in CharmData make q 0 here.
            v(CT::DodgeChance) = q;
            v(CT::ReflectChance) = q;
            break;
        case 9:  // Frozen Tear of the Betrayer
            for (CT r : kResists) v(r) = v(r) - q;
            v(CT::Mastery) = v(CT::Mastery) + p;
            break;
        default:
            break;
    }
    return calculated;
}

// The result never falls below 1 for a known type: hit chance at weight 0.5 computes 0.5 and shows
// as 1.
float CharacterStats::GetMinValue(StatType type, float weight) {
    if (!Known(type)) return 0;
    return std::max(1.0f, weight * FactorsOf(type).min);
}

float CharacterStats::GetMaxValue(StatType type, float weight) {
    if (!Known(type)) return 0;
    return std::max(1.0f, weight * FactorsOf(type).max);
}

}  // namespace hellhand
