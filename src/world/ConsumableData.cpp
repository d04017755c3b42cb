/*
 * Builds a consumable on request from a constant table, adding its description and pictures. The
 * number behind Consumable::Type ties everything together: it is the id, and one less is both the
 * row in the table and the index in the icon set, so all three must keep the same order. The
 * result is returned by value, so a caller can alter its copy without touching the catalogue.
 */
#include "world/ConsumableData.h"

#include <vector>

#include "platform/services/Format.h"

namespace hellhand {
namespace {

using T = Consumable::Type;
using Tier = Consumable::TierType;

// Rows are filled by position, and seven neighbouring ints would swap without a compile error.
// Potion of Healing reads as toxicity 20, 200 gold, 0 soul, capacity 5, duration 0, x1 200, x2 0.
// What x1 and x2 mean depends on the type; Describe shows each use.
struct Row {
    const char* name;
    Tier tier;
    int toxicityCost, goldCost, soulCost, maxCapacity, duration, x1, x2;
};

// Indexed by id - 1.
constexpr Row kRows[ConsumableData::kCount] = {
    {"Flask of Revival", Tier::Flask, 50, 0, 200, 1, 2, 200, 0},
    {"Flask of Undying", Tier::Flask, 50, 0, 200, 1, 3, 0, 0},
    {"Flask of Toxic Life", Tier::Flask, 0, 0, 200, 1, 5, 0, 0},
    {"Flask of Retaliation", Tier::Flask, 50, 0, 200, 1, 2, 100, 3},
    {"Potion of Healing", Tier::Potion, 20, 200, 0, 5, 0, 200, 0},
    {"Potion of Regeneration", Tier::Potion, 20, 200, 0, 5, 4, 75, 0},
    {"Potion of Resistance", Tier::Potion, 20, 200, 0, 5, 4, 10, 0},
    {"Potion of Truestrike", Tier::Potion, 20, 200, 0, 5, 3, 10, 0},
    {"Elixir of Recklessness", Tier::Elixir, 30, 500, 0, 5, 3, 50, 0},
    {"Elixir of Despair", Tier::Elixir, 30, 500, 0, 5, 5, 75, 25},
    {"Elixir of Vampirism", Tier::Elixir, 30, 500, 0, 5, 5, 150, 25},
    {"Elixir of Giant Slaying", Tier::Elixir, 30, 500, 0, 5, 4, 25, 30},
};

// Reads type, duration, x1 and x2, so these must be set before the call.
std::string Describe(const Consumable& c) {
    using platform::Fmt;
    switch (c.type) {
        case T::ExtraLife:
            return Fmt("Upon dying, revives imbiber with {0} health for {1} turns", c.x1,
                       c.duration);
        case T::OneHealth:
            return Fmt("Health of the Imbiber cannot fall below 1 for {0} turns", c.duration);
        // Both figures of 100 are fixed text; only the duration comes from the row.
        case T::ToxicHealth:
            return Fmt(
                "Sets toxicity of the imbiber to 100 but increases max health by up to 100% "
                "healing the amount for {0} turns",
                c.duration);
        // Duration comes first here, as the window for the life loss, while x2 is how long the
        // mastery lasts. The row's 2, 100, 3 gives 100 mastery for 3 turns after a 25% fall within
        // 2 turns.
        case T::PercentLifeProt:
            return Fmt(
                "If imbiber life falls by 25% or more in {0} turns gain {1} mastery for {2} turns",
                c.duration, c.x1, c.x2);
        case T::RestoreHealth:
            return Fmt("Heals imbiber for {0} health", c.x1);
        case T::RegenHealth:
            return Fmt("Regenerates health of the imbiber for {0} every turn for {1} turns", c.x1,
                       c.duration);
        case T::AllResist:
            return Fmt("Increases resistance of the imbiber to every element by {0} for {1} turns",
                       c.x1, c.duration);
        case T::HitChance:
            return Fmt(
                "Sets imbiber hit chance to 100% and grants +{0} critical damage for {1} turns",
                c.x1, c.duration);
        case T::MasteryBoost:
            return Fmt(
                "Increases imbiber mastery by {0} but can't dodge or reflect incoming attacks for "
                "{1} turns",
                c.x1, c.duration);
        // The health limit is x2, so the row's 75 and 25 read as 75 mastery below 25% health.
        case T::HalfLifeMastery:
            return Fmt("Increases imbiber mastery by {0} while below {1}% health for {2} turns",
                       c.x1, c.x2, c.duration);
        case T::LifeSteal:
            return Fmt("Damages imbiber by {0} and grants +{1} life steal for {2} turns", c.x1,
                       c.x2, c.duration);
        case T::PercentDamage:
            return Fmt(
                "Sets imbiber mastery to {0}% of the enemy maximum health but reduces hit chance "
                "to {1}% "
                "for {2} turns",
                c.x1, c.x2, c.duration);
    }
    // Reached only by a value outside the twelve types, which GetConsumable turns away earlier.
    return {};
}

// The icons, loaded once on first use of the catalogue.
const std::vector<platform::Picture>& Icons() {
    // A function-local static is initialised on the first call and kept until the program ends, so
    // a set that loads with too few pictures stays that way.
    static const std::vector<platform::Picture> icons =
        platform::Resources::LoadAll(ConsumableData::kIconSet);
    return icons;
}

}  // namespace

Consumable ConsumableData::GetConsumable(Consumable::Type type) {
    const int id = static_cast<int>(type);
    Consumable c;
    // A Type can be cast from any int, and its default of 0 would index row -1. Such values return
    // an empty consumable with id 0.
    if (id < 1 || id > kCount) return c;
    const Row& r = kRows[id - 1];
    c.id = id;
    c.name = r.name;
    c.tier = r.tier;
    c.type = type;
    c.toxicityCost = r.toxicityCost;
    c.goldCost = r.goldCost;
    c.soulCost = r.soulCost;
    c.maxCapacity = r.maxCapacity;
    c.duration = r.duration;
    c.x1 = r.x1;
    c.x2 = r.x2;
    c.x3 = 0;
    c.description = Describe(c);
    const auto& icons = Icons();
    // With fewer icons than rows, the later consumables keep a default picture instead of reading
    // past the end.
    if (static_cast<std::size_t>(id - 1) < icons.size())
        c.iconObj = icons[static_cast<std::size_t>(id - 1)];
    // Fetched outside Icons(), so LoadPicture is called each time this type is requested.
    if (type == T::PercentLifeProt)
        c.iconVar2Obj =
            platform::Resources::LoadPicture(kStage2IconSet, 0).value_or(platform::Picture{});
    return c;
}

}  // namespace hellhand
