/*
 * Applies consumables to the state of a duel, runs their timed buffs and undoes them. Drink does
 * the checks, spends the item through ConsumableLogic and calls Use to apply the effect; Tick
 * counts the buff down, calls Controller for effects that act round by round, and calls Use again
 * to undo it at the end. Dispel takes the same way out early. Use keeps the amounts to undo in the
 * buff fields of DuelState, so an activation must be matched by its end before another buff
 * overwrites them. What changed is gathered in a ConsumableChange for the caller.
 */
#include "duel/ConsumableEffects.h"

#include <algorithm>

#include "duel/ConsumableLogic.h"
#include "duel/EffectText.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Saturating.h"
#include "progress/AchievementEventSystem.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"

namespace hellhand {

using platform::SatAdd;
using platform::SatSub;
using platform::TruncToInt;
using T = Consumable::Type;

namespace {

// Ids start at 1. Use, Controller and Drink ask this before Get casts the number to the enum.
bool KnownId(int consId) {
    return consId >= 1 && consId <= ConsumableData::kCount;
}

Consumable Get(int consId) {
    return ConsumableData::GetConsumable(static_cast<T>(consId));
}

void Heal(DuelState& s, float amount, ConsumableChange& c) {
    const float before = s.stamina;
    s.stamina = std::min(s.stamina + amount, s.maxStamina);
    c.health = true;
    // The text shows the difference of the whole parts: from 10.4 to 12.6 reads as 2. A heal that
    // moves no whole point adds no text but still flags health.
    const int healed = TruncToInt(s.stamina) - TruncToInt(before);
    if (healed != 0) c.floats.push_back(Signed(healed) + " health");
}

void Vision(DuelState& s, ConsumableChange& c) {
    c.legendary.push_back(LegendaryEffects::Evaluate(s, LegendaryEffects::kOnToxicity));
}

// Elixir of Despair: its mastery bonus holds while health is at or below x2 percent.
void Despair(DuelState& s, const Consumable& cons, ConsumableChange& c) {
    // The flag makes this act only when the threshold is crossed, so repeated calls do not stack
    // the bonus. With an x2 of 50 and 200 maximum health, 100 health gives 0.5 and adds the
    // mastery once; 101 takes it away again.
    if (s.maxStamina <= 0) return;
    const float ratio = s.stamina / s.maxStamina;
    const float threshold = static_cast<float>(cons.x2) / 100.0f;
    if (ratio <= threshold && !s.buff.buffEffectActive) {
        s.mastery += static_cast<float>(cons.x1);
        s.buff.buffEffectActive = true;
        c.floats.push_back(Signed(cons.x1) + " mastery");
    } else if (ratio > threshold && s.buff.buffEffectActive) {
        s.mastery -= static_cast<float>(cons.x1);
        s.buff.buffEffectActive = false;
        c.floats.push_back(Signed(-cons.x1) + " mastery");
    }
}

// Flask of Retaliation: a quarter of the health lost within the watched rounds starts its second
// stage.
void Retaliation(DuelState& s, const Consumable& cons, ConsumableChange& c) {
    // The rounds watched so far: a duration of 3 with 2 left gives 1. Only that many of the latest
    // log entries are summed, or fewer when the log is shorter.
    const int k = std::max(SatSub(cons.duration, s.buff.buffDuration), 0);
    const size_t n = std::min(s.roundsLog.size(), static_cast<size_t>(k));
    int sum = 0;
    for (size_t i = s.roundsLog.size() - n; i < s.roundsLog.size(); ++i)
        sum = SatAdd(sum, TruncToInt(s.roundsLog[i].damageTaken));  // life stolen counts negatively
    // The sum is net of life stolen: with 200 maximum health, 50 is just enough. The stage has to
    // be 2 before Use is called, because its PercentLifeProt case does nothing in any other stage.
    if (s.maxStamina > 0 && static_cast<float>(sum) / s.maxStamina >= 0.25f) {
        s.buff.buffStage = 2;
        c.Add(ConsumableEffects::Use(s, cons.id, true));
    }
}

}  // namespace

// Flags are joined with "or" and entries appended in order, so a change keeps what it held before.
// The argument is a copy, which lets its entries be moved out.
void ConsumableChange::Add(ConsumableChange other) {
    health = health || other.health;
    toxicity = toxicity || other.toxicity;
    for (auto& l : other.legendary) legendary.push_back(std::move(l));
    for (auto& f : other.floats) floats.push_back(std::move(f));
}

// With activate true the effect is applied, with false it is taken back. Both must use the same
// id, as the undo reads x1 and x2 from the same consumable. An unknown id is logged and yields an
// empty change.
ConsumableChange ConsumableEffects::Use(DuelState& s, int consId, bool activate,
                                        const AchiPtr& achi) {
    ConsumableChange c;
    if (!KnownId(consId)) {
        platform::Log::Error("InnerGame: no consumable with id " + std::to_string(consId) +
                             "; no effect");
        return c;
    }
    const Consumable cons = Get(consId);
    const float x1 = static_cast<float>(cons.x1), x2 = static_cast<float>(cons.x2);
    switch (cons.type) {
        // These three have their effect in Controller and leave nothing to undo here.
        case T::ExtraLife:
        case T::OneHealth:
        case T::RegenHealth:
            break;
        case T::ToxicHealth:
            if (activate) {
                // The room left up to 100 has to be read before toxicity is overwritten; it is
                // also the percentage of maximum health gained. At toxicity 50 and 200 maximum
                // health the gain is 100, for a new maximum of 300.
                const int a = 100 - TruncToInt(s.toxicity);
                AchievementEventSystem::ToxicityIncreased(achi, a);
                s.toxicity = 100;
                const int gain = TruncToInt(s.maxStamina * (static_cast<float>(a) / 100.0f));
                s.maxStamina += static_cast<float>(gain);
                s.stamina += static_cast<float>(gain);
                c.toxicity = c.health = true;
                if (gain != 0) c.floats.push_back(Signed(gain) + " max health");
                Vision(s, c);
            } else {
                // The gain was not stored, so the end recomputes the maximum from the calculated
                // stat and cuts current health down to it.
                s.maxStamina =
                    static_cast<float>(TruncToInt(s.Calculated(CharacterStats::StatType::Stamina)));
                s.stamina = std::min(s.stamina, s.maxStamina);
                c.health = true;
            }
            break;
        case T::PercentLifeProt:
            // Drinking the flask changes nothing here, as the bonus belongs to the second stage
            // that Retaliation starts. Setting the stage back to 1 on the way out keeps a repeated
            // end from subtracting the mastery twice.
            if (s.buff.buffStage == 2) {
                if (activate) {
                    s.mastery += x1;
                    c.floats.push_back(Signed(cons.x1) + " mastery");
                } else {
                    s.mastery -= x1;
                    s.buff.buffStage = 1;
                }
            }
            break;
        case T::RestoreHealth:
            if (activate) Heal(s, x1, c);
            break;
        case T::AllResist:
            s.AddToResistances(activate ? x1 : -x1);
            break;
        case T::HitChance:
            if (activate) {
                // Stores the difference, not the old value, so changes made while the buff runs
                // survive it: from 80 the stored amount is 20, and if something lowers 100 to 95
                // meanwhile, the end gives 75.
                s.buff.hitChanceChanged = SatSub(100, TruncToInt(s.hitChance));
                s.hitChance = 100;
                s.critDamage += x1;
            } else {
                s.hitChance =
                    static_cast<float>(SatSub(TruncToInt(s.hitChance), s.buff.hitChanceChanged));
                s.critDamage -= x1;
            }
            break;
        case T::MasteryBoost:
            if (activate) {
                s.mastery += x1;
                // The stored change is negative, so subtracting it at the end adds the chance
                // back: 15 is stored as -15, and 0 - (-15) is 15.
                s.buff.reflectChanceChanged = -TruncToInt(s.reflectChance);
                s.reflectChance = 0;
                s.buff.dodgeChanceChanged = -TruncToInt(s.dodgeChance);
                s.dodgeChance = 0;
            } else {
                s.mastery -= x1;
                s.reflectChance = static_cast<float>(
                    SatSub(TruncToInt(s.reflectChance), s.buff.reflectChanceChanged));
                s.dodgeChance = static_cast<float>(
                    SatSub(TruncToInt(s.dodgeChance), s.buff.dodgeChanceChanged));
            }
            break;
        case T::HalfLifeMastery:
            if (activate) {
                Despair(s, cons, c);
            } else if (s.buff.buffEffectActive) {
                // Taken back only when the bonus is in force at the end; above the threshold
                // Despair has already removed it.
                s.mastery -= x1;
                s.buff.buffEffectActive = false;
            }
            break;
        case T::LifeSteal:
            if (activate) {
                // The price in health cannot kill: 5 health minus 10 leaves 1. Ending the buff
                // returns the life steal but not the health.
                s.stamina = std::max(s.stamina - x1, 1.0f);
                c.health = true;
                s.lifeSteal += x2;
            } else {
                s.lifeSteal -= x2;
            }
            break;
        case T::PercentDamage:
            if (activate) {
                // Mastery becomes x1 percent of the enemy's hp, or 0 without an enemy. For 300 hp
                // and an x1 of 10 it is 30; a mastery of 42 stores -12, and the end computes 30 +
                // 12 = 42. Multiplying before the division keeps the integer result from losing
                // the percentage.
                const int maxHp = s.currentEnemy ? s.currentEnemy->hp : 0;
                const int target = platform::SatMul(maxHp, cons.x1) / 100;
                s.buff.masteryChanged = SatSub(target, TruncToInt(s.mastery));
                s.mastery = static_cast<float>(target);
                // The HitChance case uses the same field, which works only because Drink refuses a
                // second timed buff while one runs.
                s.buff.hitChanceChanged = SatSub(cons.x2, TruncToInt(s.hitChance));
                s.hitChance = x2;
            } else {
                s.mastery =
                    static_cast<float>(SatSub(TruncToInt(s.mastery), s.buff.masteryChanged));
                s.hitChance =
                    static_cast<float>(SatSub(TruncToInt(s.hitChance), s.buff.hitChanceChanged));
            }
            break;
    }
    return c;
}

// Effects that depend on the moment rather than on start and end. Kinds not handled here, and
// unknown ids, give an empty change.
ConsumableChange ConsumableEffects::Controller(DuelState& s, int consId) {
    ConsumableChange c;
    if (!KnownId(consId)) return c;
    const Consumable cons = Get(consId);
    switch (cons.type) {
        case T::ExtraLife:
            s.stamina = static_cast<float>(cons.x1);
            c.health = true;
            break;
        case T::OneHealth:
            s.stamina = 1;
            c.health = true;
            break;
        case T::PercentLifeProt:
            // Limited to the first stage so that the second is not started again.
            if (s.buff.buffStage == 1) Retaliation(s, cons, c);
            break;
        case T::RegenHealth:
            Heal(s, static_cast<float>(cons.x1), c);
            break;
        case T::HalfLifeMastery:
            Despair(s, cons, c);
            break;
        default:
            break;
    }
    return c;
}

// Advances the buff by one round and tells the caller what to do with the panel, its fill and the
// lock on consumables.
BuffTick ConsumableEffects::Tick(DuelState& s) {
    BuffTick t;
    const Consumable cons = Get(static_cast<int>(s.buff.buffType));
    auto end = [&] {
        t.unlockConsumables = true;
        t.hideBuffPanel = true;
        t.Add(Use(s, static_cast<int>(s.buff.buffType), false));
    };
    // With the main duration used up, either the second stage is counting or no buff runs. The
    // fill grows towards 1: an x2 of 4 with 3 rounds left gives 0.25.
    if (s.buff.buffDuration <= 0) {
        if (s.buff.buffStage == 2 && s.buff.buffStage2Duration > 0) {
            s.buff.buffStage2Duration -= 1;
            if (s.buff.buffStage2Duration > 0) {
                t.fill = cons.x2 > 0 ? 1.0f - static_cast<float>(s.buff.buffStage2Duration) /
                                                  static_cast<float>(cons.x2)
                                     : 1.0f;
                return t;
            }
            t.fill = 1;
            end();
            return t;
        }
        t.unlockConsumables = true;
        return t;
    }
    // Counted down before Controller runs, because Retaliation derives the number of watched
    // rounds from what is left.
    s.buff.buffDuration -= 1;
    const int id = static_cast<int>(s.buff.buffType);
    // May raise the stage to 2, which the tests below rely on; as it runs before the expiry test,
    // even the last watched round can start the second stage.
    if ((s.buff.buffType == T::PercentLifeProt && s.buff.buffStage == 1) ||
        s.buff.buffType == T::RegenHealth || s.buff.buffType == T::HalfLifeMastery)
        t.Add(Controller(s, id));
    if (s.buff.buffDuration <= 0) {
        if (s.buff.buffStage == 1) {
            t.fill = 1;
            end();
            return t;
        }
        if (s.buff.buffStage != 2) return t;
    } else {
        t.fill = cons.duration > 0 ? 1.0f - static_cast<float>(s.buff.buffDuration) /
                                                static_cast<float>(cons.duration)
                                   : 1.0f;
        if (s.buff.buffStage != 2) return t;
    }
    // The second stage has just begun.
    s.buff.buffDuration = 0;
    // The bar starts over. With buffDuration at 0, the next Tick enters the branch at the top and
    // counts buffStage2Duration instead.
    t.fill = 0;
    t.stage2Begins = true;
    return t;
}

DrinkResult ConsumableEffects::Drink(DuelState& s, int consId, CharacterConsInventory& inventory,
                                     const AchiPtr& achi) {
    DrinkResult r;
    if (!KnownId(consId)) {
        platform::Log::Error("InnerGame: no consumable with id " + std::to_string(consId) +
                             " to drink");
        return r;
    }
    // Being out of stock is no refusal: the result comes back without a text.
    if (inventory.GetAmount(consId) < 1) return r;
    const Consumable cons = Get(consId);
    // Only timed consumables are blocked; one with duration 0 can be drunk while a buff runs.
    if (cons.duration != 0 && BuffRunning(s)) {
        platform::Log::Error("InnerGame: \"" + cons.name +
                             "\" asked for while a buff runs; not drunk");
        r.refusal = "One buff at a time";
        return r;
    }
    if (cons.type == T::ExtraLife && s.revived) {
        r.refusal = "Revival works once per duel";
        return r;
    }

    ConsumableLogic::ActivateConsumable(s, consId, inventory);
    AchievementEventSystem::PotionConsumed(achi, cons.tier == Consumable::TierType::Flask);
    r.Add(Use(s, consId, true, achi));

    // Each point above 100 costs 10 health: 95 plus a cost of 10 is 5 over and takes 50. A
    // negative result becomes 1. Use has run by now, so after a ToxicHealth drink toxicity is
    // already 100 and the full cost counts as excess.
    const float cost = static_cast<float>(cons.toxicityCost);
    if (s.toxicity + cost > 100) {
        const float before = s.stamina;
        s.stamina += (s.toxicity + cost - 100) * -10;
        if (s.stamina < 0) s.stamina = 1;
        r.health = true;
        const int lost = TruncToInt(before) - TruncToInt(s.stamina);
        if (lost != 0) r.floats.push_back(Signed(-lost) + " health (toxicity)");
        // Reports only the real rise, 5 in that case, so it has to come before toxicity is set to
        // 100.
        AchievementEventSystem::ToxicityIncreased(achi, 100 - TruncToInt(s.toxicity));
        s.toxicity = 100;
    } else {
        s.toxicity += cost;
        AchievementEventSystem::ToxicityIncreased(achi, cons.toxicityCost);
    }
    r.toxicity = true;
    // Evaluated last so that the legendary effects see the final toxicity.
    Vision(s, r);

    r.drunk = true;
    r.stockLeft = inventory.GetAmount(consId);
    r.timed = cons.duration >= 1;
    return r;
}

bool ConsumableEffects::Dispel(DuelState& s, const AchiPtr& achi, ConsumableChange* change) {
    if (!BuffRunning(s)) return false;
    // Use must come before ResetLogic, as it reads the buff's type and stored amounts. The change
    // is handed over only if the caller passed a pointer.
    ConsumableChange c = Use(s, static_cast<int>(s.buff.buffType), false);
    AchievementEventSystem::DispelConsumable(achi);
    ConsumableLogic::ResetLogic(s);
    if (change) *change = std::move(c);
    return true;
}

bool ConsumableEffects::BuffRunning(const DuelState& s) {
    // The second counter is needed because buffDuration is 0 throughout the second stage.
    return s.buff.buffDuration > 0 || (s.buff.buffStage == 2 && s.buff.buffStage2Duration > 0);
}

int ConsumableEffects::RoundsLeft(const DuelState& s) {
    if (s.buff.buffStage == 2 && s.buff.buffDuration <= 0)
        return std::max(s.buff.buffStage2Duration, 0);
    return std::max(s.buff.buffDuration, 0);
}

std::pair<std::string, std::string> ConsumableEffects::BuffDialogTexts(const DuelState& s) {
    const Consumable cons = Get(static_cast<int>(s.buff.buffType));
    // In the second stage x2 is the full length, in place of duration.
    if (s.buff.buffStage == 2)
        return {
            s.buff.buffType == T::PercentLifeProt ? std::string("Retaliation Flask Buff")
                                                  : cons.name,
            platform::Fmt("{0} out of {1} turns remaining", s.buff.buffStage2Duration, cons.x2)};
    return {cons.name,
            platform::Fmt("{0} out of {1} turns remaining", s.buff.buffDuration, cons.duration)};
}

}  // namespace hellhand
