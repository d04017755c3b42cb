/*
 * Reckons the bet forecast and writes the short texts a player reads about a hand or a drink, from
 * the state and round handed in, which it takes by const reference and leaves unchanged. Between
 * fills a HandForecast, and BetLine and VengeanceLine print its win and loss pairs; the other
 * functions need no forecast. Amounts stay floats through the sums and are cut to whole numbers
 * last. An empty string means there is nothing to say.
 */
#include "screens/duel/HandForecast.h"

#include <algorithm>
#include <cmath>

#include "platform/services/Format.h"
#include "platform/services/Saturating.h"
#include "platform/text/RichText.h"

namespace hellhand {

using platform::TruncToInt;
using RT = RoundInfo::ResultType;

namespace {

// A lost hand's blow as HandResolution lands it: the element's resistance
// takes its share, the rest is health lost (shown truncated).
void LostBlow(float resistance, int enemyDmg, int& costs, int& resisted) {
    const float d = static_cast<float>(enemyDmg);
    const float part = resistance * d / 100.0f;
    // Each share is cut on its own, so the two can add up to one less than the damage: 39 at 10
    // percent gives 35 (from 35.1) and 3 (from 3.9). A negative resistance would raise the cost
    // above the damage.
    costs = TruncToInt(d - part);
    resisted = TruncToInt(part);
}

// Enemy names come from the catalogue or a stored dungeon run: one bounded line.
constexpr std::size_t kNameChars = 40;

}  // namespace

// The hit percent counts the rolls that land: a chance of 74.6 lets 0 to 74 through, so 75, and a
// chance of 0 still gives 1. Only a negative chance gives 0.
HandForecast HandForecast::Between(const DuelState& s) {
    HandForecast f;
    f.element = s.currentEnemy ? s.currentEnemy->damageType : Enemy::DamageType::Physical;
    f.resistance = s.ResistanceToEnemy();
    // A plain bet: the round's bonus is 0.
    f.winDeals = TruncToInt(s.mastery);
    // Critical damage is a percentage of mastery that replaces the plain blow, not an extra on
    // top: mastery 50 at 150 gives 75.
    f.blackjackDeals = TruncToInt(s.mastery * s.critDamage / 100.0f);
    LostBlow(f.resistance, s.enemyDmg, f.loseCosts, f.resisted);
    // Vengeance: the bonus is mastery x (modifier - 1), the enemy's damage x modifier.
    const float bonus = s.mastery * static_cast<float>(s.vengeanceModifier) - s.mastery;
    f.vengeanceDeals = TruncToInt(s.mastery + bonus);
    int ignored = 0;
    // The damage is multiplied before resistance and truncation, so this can exceed twice the
    // plain loss: 35 at 10 percent costs 31, but doubled to 70 it costs 63. The saturating product
    // keeps a huge damage from overflowing int.
    LostBlow(f.resistance, platform::SatMul(s.enemyDmg, s.vengeanceModifier), f.vengeanceCosts,
             ignored);
    // A roll of 0..99 at or under the hit chance lands.
    f.hitPercent =
        s.hitChance < 0 ? 0 : std::min(100, static_cast<int>(std::floor(s.hitChance)) + 1);
    return f;
}

std::string HandForecast::BetLine() const {
    return platform::Fmt("Win {0} \xC2\xB7 Loss {1}", winDeals, loseCosts);
}

std::string HandForecast::VengeanceLine() const {
    return platform::Fmt("Win {0} \xC2\xB7 Loss {1}", vengeanceDeals, vengeanceCosts);
}

const char* ElementName(Enemy::DamageType element) {
    switch (element) {
        case Enemy::DamageType::Cold:
            return "Cold";
        case Enemy::DamageType::Fire:
            return "Fire";
        case Enemy::DamageType::Lightning:
            return "Lightning";
        case Enemy::DamageType::Poison:
            return "Poison";
        case Enemy::DamageType::Physical:
            return "Physical";
    }
    // A value matching no case reads as Physical, the same fallback Between uses when there is no
    // enemy.
    return "Physical";
}

const char* EnemyTag(EnemyType type) {
    switch (type) {
        case EnemyType::MiniBoss:
            return "ELITE";
        case EnemyType::Boss:
            return "BOSS";
        case EnemyType::Standart:
            return "";
    }
    return "";
}

std::string HandOutcomeLine(const RoundInfo& round, const std::string& enemyName) {
    const std::string enemy = platform::PlainLine(enemyName, kNameChars);
    const int given = TruncToInt(round.damageGiven);
    const int healed = TruncToInt(round.lifeStolen);
    auto withHeal = [healed](std::string line) {
        // Tested after truncation, so a heal under one point adds no words.
        if (healed > 0) line += platform::Fmt(", you heal {0}", healed);
        return line;
    };
    switch (round.resultType) {
        case RT::Blackjack:
            return withHeal(platform::Fmt("Critical hit: {0} takes {1}", enemy, given));
        case RT::Hit:
            return withHeal(platform::Fmt("{0} takes {1}", enemy, given));
        case RT::Missed:
            return "Your blow missed";
        case RT::Dodged:
            return "You dodged the blow";
        case RT::Reflected: {
            const int taken = TruncToInt(round.damageTaken);
            if (taken <= 0) return platform::Fmt("Reflected: {0} takes {1}", enemy, given);
            return platform::Fmt("Reflected: {0} takes {1}, you {2}", enemy, given, taken);
        }
        case RT::GotHit: {
            const int taken = TruncToInt(round.damageTaken);
            const int resisted = TruncToInt(round.resistedDamage);
            if (resisted > 0) return platform::Fmt("You take {0} ({1} resisted)", taken, resisted);
            return platform::Fmt("You take {0}", taken);
        }
        case RT::Draw:
            return "Nobody is struck";
    }
    return "";
}

// The first matching warning wins, so at most one is shown. A healing or toxic drink that passes
// its own test still goes on to the toxicity limit.
std::string DrinkWarning(const DuelState& s, const Consumable& cons) {
    const int hp = TruncToInt(s.stamina), max = TruncToInt(s.maxStamina);
    if (cons.type == Consumable::Type::RestoreHealth) {
        // The missing health, capped at the potion's amount; clamp needs x1 to be at least 0. At
        // 90/100 a potion of 50 heals 10 and is questioned, while at 75/100 it heals exactly half
        // and is not.
        const int heals = std::clamp(max - hp, 0, cons.x1);
        if (heals * 2 < cons.x1)
            return platform::Fmt("You are at {0}/{1}: it would heal {2} of its {3}.",
                                 std::max(hp, 0), max, heals, cons.x1);
    }
    if (cons.type == Consumable::Type::ToxicHealth) {
        // It sets toxicity to 100 and adds the share of health that toxicity left.
        const int left = 100 - TruncToInt(s.toxicity);
        if (left * 2 < 100)
            return platform::Fmt(
                "Toxicity is {0}/100: it would add only {1} health, where at 0 toxicity it adds "
                "{2}.",
                platform::General(s.toxicity),
                std::max(0, TruncToInt(s.maxStamina * (static_cast<float>(left) / 100.0f))), max);
    }
    // Landing exactly on 100 raises no question. From 95, a cost of 20 goes 15 over and is quoted
    // as 150 health.
    if (cons.toxicityCost > 0 && s.toxicity + static_cast<float>(cons.toxicityCost) > 100) {
        const float over = s.toxicity + static_cast<float>(cons.toxicityCost) - 100;
        return platform::Fmt(
            "Toxicity is {0}/100: this drink adds {1}, and the {2} points past 100 cost {3} "
            "health.",
            platform::General(s.toxicity), cons.toxicityCost, platform::General(over),
            TruncToInt(over * 10));
    }
    return "";
}

std::string SoftTotalText(int points, bool soft) {
    if (!soft || points < 11) return "";
    return platform::Fmt("{0}/{1}", points - 10, points);
}

}  // namespace hellhand
