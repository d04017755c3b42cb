/*
 * Applies legendary item effects to a running duel by changing the numbers of its DuelState.
 * Collect reads four equipment slots, fills equippedLegEffects and resets the stored amounts and
 * flags, so it has to run before Evaluate. Evaluate looks the item up there by id, adjusts the
 * stats and returns what to show. Bonuses that come and go are remembered between calls in
 * legEffectsChangedAmount and legEffectsActive, where 0 or false means not running. Description
 * turns the same state into text without altering it.
 */
#include "duel/LegendaryEffects.h"

#include <algorithm>

#include "duel/EffectText.h"
#include "items/CharacterEquipment.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Saturating.h"

namespace hellhand {

using platform::TruncToInt;
using RT = RoundInfo::ResultType;
using LN = Item::LegendaryName;

namespace {

// "+15 mastery": the float text of a change; empty when nothing moved.
std::string Change(int amount, const char* what) {
    return amount == 0 ? std::string() : Signed(amount) + " " + what;
}

bool KnownId(LN id) {
    return static_cast<int>(id) >= 1 && static_cast<int>(id) <= 12;
}

// Collect copies this answer into iconShown. The other six ids have their icon switched by
// Evaluate as the bonus comes and goes; RingOfRadiance starts on, yet Evaluate can still turn it
// off.
bool AlwaysOn(LN id) {
    switch (id) {
        case LN::CleansingBand:
        case LN::BehemothsWeakness:
        case LN::VisionOfTheSeer:
        case LN::FlawlessMirror:
        case LN::RingOfRadiance:
        case LN::HoardersLuck:
            return true;
        default:
            return false;
    }
}

// Whether the last n rounds of the log are all of the kind; a shorter log fails.
template <class Pred>
bool LastRoundsAre(const DuelState& s, int n, Pred pred) {
    // A missing x1 reads as 0, and all_of over an empty range is true, so without the n < 1 test
    // such an item would start its bonus at once. The size test must precede end() - n, which
    // could otherwise point in front of the log.
    if (n < 1 || s.roundsLog.size() < static_cast<size_t>(n)) return false;
    return std::all_of(s.roundsLog.end() - n, s.roundsLog.end(),
                       [&](const RoundInfo& r) { return pred(r.resultType); });
}

// Rounds passed (Hoarder's Luck), held well inside an int.
int RoundsPassed(const DuelState& s) {
    return static_cast<int>(std::min<size_t>(s.roundsLog.size(), 1u << 30));
}

float EnemyMaxHp(const DuelState& s) {
    return s.currentEnemy ? static_cast<float>(s.currentEnemy->hp) : 0.0f;
}

}  // namespace

bool LegendaryEffects::IsDamageRound(RT t) {
    return t == RT::Blackjack || t == RT::Hit || t == RT::Reflected;
}
bool LegendaryEffects::IsLostRound(RT t) {
    return t == RT::GotHit || t == RT::Reflected || t == RT::Dodged;
}

std::array<LegendarySlot, 4> LegendaryEffects::Collect(DuelState& s,
                                                       const CharacterEquipment& equipment) {
    using Slot = CharacterEquipment::Slot;
    // The order sets the slot numbers and also which of two copies wins: with the same legendary
    // on both hands, the right ring is read later and keeps the effect.
    static constexpr Slot kSlots[] = {Slot::LeftRing, Slot::RightRing, Slot::Bracelet,
                                      Slot::Necklace};
    std::array<LegendarySlot, 4> out;
    for (int i = 0; i < 4; ++i) {
        out[static_cast<size_t>(i)].descKind = i + 1;
        Item::Ptr item = equipment.GetItem(kSlots[i]);
        if (!item || item->tier != Item::TierType::Legendary) continue;
        if (item->stage != 0 && item->stage != 1)
            platform::Log::Error("InnerGame: equipped legendary \"" + item->name + "\" has stage " +
                                 std::to_string(item->stage) + "; it counts as locked (no effect)");
        if (item->stage != 1) continue;
        if (!KnownId(item->legendaryId)) {
            platform::Log::Error(
                "InnerGame: equipped legendary \"" + item->name + "\" has the unknown id " +
                std::to_string(static_cast<int>(item->legendaryId)) + "; it has no effect");
            continue;
        }
        // A second worn copy of the same legendary takes the effect over (one effect per id).
        for (auto& other : out)
            if (other.item && other.item->legendaryId == item->legendaryId) other.item.reset();
        s.equippedLegEffects[item->legendaryId] = item;
        out[static_cast<size_t>(i)].item = item;
        out[static_cast<size_t>(i)].iconShown = AlwaysOn(item->legendaryId);
    }
    // These are the six effects whose cases in Evaluate read the stored amount. One left from an
    // earlier duel would pass for a running bonus and later be subtracted from stats that never
    // received it.
    for (LN id : {LN::VisionOfTheSeer, LN::ValiantFortress, LN::ReservoirOfBlood,
                  LN::VampiricFrenzy, LN::AmuletOfPatience, LN::MomentumOfBattle})
        s.legEffectsChangedAmount[id] = 0;
    // The two cases that test a flag. False lets HeroicResolve add its bonus and, together with an
    // amount of 0, marks ReservoirOfBlood as not yet opened.
    s.legEffectsActive[LN::HeroicResolve] = false;
    s.legEffectsActive[LN::ReservoirOfBlood] = false;
    return out;
}

LegendaryOutcome LegendaryEffects::Evaluate(DuelState& s, LN id) {
    LegendaryOutcome out;
    out.id = id;
    auto worn = s.equippedLegEffects.find(id);
    // The outcome already carries the id, but nothing has fired and iconShown stays unset, so the
    // icon is left as it was.
    if (worn == s.equippedLegEffects.end() || !worn->second) return out;  // not worn
    const Item& item = *worn->second;
    const int x1 = X(item.x1), x2 = X(item.x2), x3 = X(item.x3);
    int& changed = s.legEffectsChangedAmount[id];
    const RT current = s.roundInfo.resultType;
    // The newest logged round, which can differ from current until the round being settled is
    // logged. An empty log reads as Draw, neither a damage nor a lost round.
    const RT last = s.roundsLog.empty() ? RT::Draw : s.roundsLog.back().resultType;
    auto fire = [&out](std::string text) {
        out.fired = true;
        out.floatText = std::move(text);
    };

    switch (id) {
        case LN::CleansingBand: {
            if (current != RT::Blackjack) break;
            const float before = s.toxicity;
            // Toxicity stops at 0: from 12 with x1 = 15 it becomes 0, and the text reports the 12
            // that went, not 15.
            s.toxicity = std::max(s.toxicity - static_cast<float>(x1), 0.0f);
            out.toxicityChanged = true;
            if (s.toxicity != before)
                fire(Change(TruncToInt(s.toxicity) - TruncToInt(before), "toxicity"));
            // VisionOfTheSeer ties critical damage to toxicity, so it is evaluated after the new
            // value is written. The nesting ends there, since that case evaluates nothing further.
            out.then.push_back(Evaluate(s, LN::VisionOfTheSeer));
            break;
        }
        case LN::HeroicResolve: {
            const float threshold = static_cast<float>(x2) / 100.0f * EnemyMaxHp(s);
            const float bonus =
                s.Calculated(CharacterStats::StatType::Mastery) * static_cast<float>(x1) / 100.0f;
            bool& active = s.legEffectsActive[id];
            // The flag keeps repeated calls from adding the bonus again. With x2 = 50 and an enemy
            // of 200 full health the threshold is 100: at 101 the bonus goes on, at exactly 100 it
            // ends.
            if (static_cast<float>(s.enemyHp) > threshold && !active) {
                s.mastery += bonus;
                active = true;
                out.iconShown = true;
                fire(Change(TruncToInt(bonus), "mastery"));
            } else if (static_cast<float>(s.enemyHp) <= threshold && active) {
                s.mastery -= bonus;
                active = false;
                out.iconShown = false;
                fire(Change(-TruncToInt(bonus), "mastery"));
            }
            break;
        }
        case LN::BehemothsWeakness: {
            // No flag guards this bonus, so a second call in the same duel would add it again.
            // With x1 = 25 and 200 full health, mastery gains 50.
            const float bonus = static_cast<float>(x1) / 100.0f * EnemyMaxHp(s);
            s.mastery += bonus;
            fire(Change(TruncToInt(bonus), "mastery"));
            break;
        }
        case LN::VisionOfTheSeer: {
            // Moves critical damage by the change since the last call, not by the whole toxicity:
            // going from 20 to 35 adds 15, and a later fall to 10 takes 25 away.
            const float delta = s.toxicity - static_cast<float>(changed);
            s.critDamage += delta;
            changed = TruncToInt(s.toxicity);
            if (delta != 0) fire(Change(TruncToInt(delta), "crit damage"));
            break;
        }
        case LN::FlawlessMirror:
            out.answer = true;
            fire("Full reflect");
            break;
        case LN::RingOfRadiance: {
            // Strictly above: with x1 = 50 and 200 full health the ring can burn at 101, while at
            // 100 it stops and its icon goes off.
            if (static_cast<float>(s.enemyHp) > static_cast<float>(x1) / 100.0f * EnemyMaxHp(s)) {
                // A negative resistance (a charm can lower them) burns nothing; it never heals the
                // enemy.
                const int burn = std::max(TruncToInt(s.ResistanceToEnemy()), 0);
                if (burn > 0) {
                    s.enemyHp = platform::SatSub(s.enemyHp, burn);
                    out.enemyHpChanged = true;
                    fire(Change(-burn, "enemy health"));
                }
            } else {
                out.iconShown = false;
            }
            break;
        }
        case LN::VampiricFrenzy: {
            // With x1 = 3, x2 = 10 and x3 = 2, three damage rounds in a row add 10 and a fourth
            // makes it 12. A GotHit leaves the 12 standing, and a Dodged takes it all back. The
            // tests read the log, so the round just played must already be in it.
            if (changed == 0) {
                if (LastRoundsAre(s, x1, IsDamageRound)) {
                    s.lifeSteal += static_cast<float>(x2);
                    changed = x2;
                    out.iconShown = true;
                    fire(Change(x2, "life steal"));
                }
            } else if (IsDamageRound(last)) {
                s.lifeSteal += static_cast<float>(x3);
                changed = platform::SatAdd(changed, x3);
                fire(Change(x3, "life steal"));
            } else if (last != RT::GotHit) {  // Dodged, Missed or Draw end the streak
                s.lifeSteal -= static_cast<float>(changed);
                fire(Change(-changed, "life steal"));
                changed = 0;
                out.iconShown = false;
            }
            break;
        }
        case LN::ReservoirOfBlood: {
            bool& active = s.legEffectsActive[id];
            // Flag and amount together tell the stages apart: false with 0 is before the opening,
            // true with an amount is filling, and false with an amount is spent.
            if (!active && changed == 0) {  // the opening
                changed = TruncToInt(s.lifeSteal * static_cast<float>(x1 / 100));
                s.lifeSteal += static_cast<float>(changed);
                active = true;
                out.iconShown = true;
                fire(Change(changed, "life steal"));
            } else if (active && changed >= 1) {
                // The first test keeps a maxStamina of 0 out of the division. With x2 = 50, 40 of
                // 100 stamina and 90 in the reservoir, the player rises to 100 and the surplus 30
                // is gone.
                if (s.maxStamina > 0 &&
                    s.stamina / s.maxStamina < static_cast<float>(x2) / 100.0f) {
                    const float before = s.stamina;
                    s.lifeSteal -= static_cast<float>(changed);
                    s.stamina =
                        std::min(s.stamina + static_cast<float>(s.healingReservoir), s.maxStamina);
                    s.healingReservoir = 0;
                    // The amount is not cleared along with the flag. That way neither branch
                    // matches any more, and the reservoir pays out once until Collect resets both.
                    active = false;
                    out.iconShown = false;
                    out.healthChanged = true;
                    fire(Change(TruncToInt(s.stamina) - TruncToInt(before), "health"));
                } else {
                    // The same whole number enters the reservoir and leaves stamina: of 7.8
                    // stolen, 7 are held back and 0.8 stays with the player.
                    const int held = TruncToInt(s.roundInfo.lifeStolen);
                    s.healingReservoir = platform::SatAdd(s.healingReservoir, held);
                    s.stamina -= static_cast<float>(held);
                    if (held != 0) {
                        out.healthChanged = true;
                        fire(std::to_string(held) + " health held");
                    }
                }
            }
            break;
        }
        case LN::ValiantFortress: {
            // Follows the pattern of VampiricFrenzy for lost rounds, but no result pauses it. With
            // x1 = 2, x2 = 5 and x3 = 1, GotHit then Dodged add 5, Reflected makes it 6, and a Hit
            // removes the 6.
            if (changed == 0) {
                if (LastRoundsAre(s, x1, IsLostRound)) {
                    s.AddToResistances(static_cast<float>(x2));
                    changed = x2;
                    out.iconShown = true;
                    fire(Change(x2, "resistances"));
                }
            } else if (IsLostRound(last)) {
                s.AddToResistances(static_cast<float>(x3));
                changed = platform::SatAdd(changed, x3);
                fire(Change(x3, "resistances"));
            } else {
                s.AddToResistances(-static_cast<float>(changed));
                fire(Change(-changed, "resistances"));
                changed = 0;
                out.iconShown = false;
            }
            break;
        }
        case LN::MomentumOfBattle: {
            // This bonus neither grows nor ends with a bad round; it waits for a Blackjack. Since
            // the branches exclude each other, a Blackjack that completes the streak starts the
            // bonus and the next one ends it.
            if (changed == 0) {
                if (LastRoundsAre(s, x1, IsDamageRound)) {
                    s.critDamage += static_cast<float>(x2);
                    changed = x2;
                    out.iconShown = true;
                    fire(Change(x2, "crit damage"));
                }
            } else if (changed >= 1 && current == RT::Blackjack) {
                s.critDamage -= static_cast<float>(changed);
                fire(Change(-changed, "crit damage"));
                changed = 0;
                out.iconShown = false;
            }
            break;
        }
        case LN::AmuletOfPatience: {
            if (current == RT::Blackjack) {
                s.critDamage -= static_cast<float>(changed);
                if (changed != 0) fire(Change(-changed, "crit damage"));
                changed = 0;
                out.iconShown = false;
            } else if (changed < x2) {
                // The limit is tested before adding, so x1 = 5 with x2 = 20 gives 5, 10, 15 and
                // 20, then nothing more until a Blackjack clears the amount.
                s.critDamage += static_cast<float>(x1);
                changed = platform::SatAdd(changed, x1);
                out.iconShown = true;
                fire(Change(x1, "crit damage"));
            }
            break;
        }
        case LN::HoardersLuck: {
            // Seven logged rounds give +7 gold and, as the division drops the half, +3 items.
            // Nothing records the addition, so a second call would add it again.
            const int rounds = RoundsPassed(s);
            s.goldDrop += static_cast<float>(rounds);
            s.itemDrop += static_cast<float>(rounds / 2);
            if (rounds > 0) {
                std::string text = Change(rounds, "gold find");
                if (rounds / 2 > 0) text += ", " + Change(rounds / 2, "item find");
                fire(text);
            }
            break;
        }
    }
    return out;
}

std::string LegendaryEffects::Description(const DuelState& s, const Item& item) {
    using platform::Fmt;
    const int x1 = X(item.x1), x2 = X(item.x2);
    auto amount = [&s](LN id) {
        auto it = s.legEffectsChangedAmount.find(id);
        return it == s.legEffectsChangedAmount.end() ? 0 : it->second;
    };
    switch (static_cast<int>(item.legendaryId)) {
        case static_cast<int>(LN::HeroicResolve):
            return Fmt("Mastery increased by {0} (Enemy health is above {1}%)",
                       TruncToInt(s.Calculated(CharacterStats::StatType::Mastery) *
                                  static_cast<float>(x1) / 100.0f),
                       x2);
        case static_cast<int>(LN::BehemothsWeakness):
            return Fmt("Mastery increased by {0}",
                       TruncToInt(static_cast<float>(x1) / 100.0f * EnemyMaxHp(s)));
        case static_cast<int>(LN::VisionOfTheSeer):
            return Fmt("Critical damage increased by {0}", amount(LN::VisionOfTheSeer));
        case static_cast<int>(LN::RingOfRadiance):
            return Fmt("Enemy takes {0} damage every turn (Enemy health is above {1}%)",
                       TruncToInt(s.ResistanceToEnemy()), x1);
        case static_cast<int>(LN::VampiricFrenzy):
            return Fmt("Lifesteal increased by {0}", amount(LN::VampiricFrenzy));
        case static_cast<int>(LN::ReservoirOfBlood):
            return Fmt("Lifesteal increased by {0}% and health reservoir is at {1}",
                       amount(LN::ReservoirOfBlood), s.healingReservoir);
        case static_cast<int>(LN::ValiantFortress):
            return Fmt("All resistances increased by {0}", amount(LN::ValiantFortress));
        case static_cast<int>(LN::MomentumOfBattle):
            return Fmt("Critical damage increased by {0}%", amount(LN::MomentumOfBattle));
        case static_cast<int>(LN::AmuletOfPatience):
            return Fmt("Critical damage increased by {0}", amount(LN::AmuletOfPatience));
        case static_cast<int>(LN::HoardersLuck):
            return Fmt("Rounds passed {0}", RoundsPassed(s));
        // These two have no running number to show, so the item's own text is used unchanged.
        case static_cast<int>(LN::CleansingBand):
        case static_cast<int>(LN::FlawlessMirror):
            return item.description;
        default:
            return {};  // an id outside 1-12: only the name is written
    }
}

}  // namespace hellhand
