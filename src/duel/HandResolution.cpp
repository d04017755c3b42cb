/*
 * Turns a decided hand into damage, healing and the texts that describe them. Resolve rolls once
 * and passes the roll to LostHand or WonHand, which change stamina and enemyHp, set the round's
 * result and fill the output. The animation trigger is then looked up from that result. WonHand
 * relies on DuelRound::Blackjack having marked the round beforehand. Texts show whole numbers,
 * while the player's health can keep fractions.
 */
#include "duel/HandResolution.h"

#include "duel/LegendaryEffects.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/services/Saturating.h"

namespace hellhand {

using platform::General;
using platform::TruncToInt;
using RT = RoundInfo::ResultType;

namespace {

std::string Num(int v) {
    return std::to_string(v);
}

// A lost hand: reflect, else dodge, else the blow lands, partly resisted.
void LostHand(DuelState& s, int r1, HandResolution& out) {
    RoundInfo& round = s.roundInfo;
    platform::Log::Info("Reflect Random: " + Num(r1));
    // Drawn before the reflect test, even if its value goes unused, so a lost hand takes the same
    // number of rolls here whichever way it ends.
    const int r2 = platform::Rng().Range(0, 100);
    platform::Log::Info("Dodge Random: " + Num(r2));

    // Strictly greater, so a chance of 0 does not reflect on a roll of 0; with a chance of 30, a
    // roll of 29 reflects and 30 does not.
    if (s.reflectChance > static_cast<float>(r1)) {
        float f = 0.5f;
        // An answering effect sends the full blow back and spares the player. Otherwise each side
        // takes half, cut to a whole number: 25 damage costs both 12.
        if (LegendaryOutcome mirror = LegendaryEffects::Evaluate(s, LegendaryEffects::kOnReflect);
            mirror.answer) {
            f = 1.0f;
            out.legendary.push_back(std::move(mirror));
            out.rowTxt = "Amount of damage reflected: " + Num(s.enemyDmg);
        } else {
            const int received = TruncToInt(static_cast<double>(s.enemyDmg) * 0.5);
            out.rowTxt = "Amount of damage received and reflected: " + Num(received);
            out.rightTxt = Num(received);
            s.stamina -= static_cast<float>(received);
            round.damageTaken = static_cast<float>(received);
        }
        const int given = TruncToInt(static_cast<double>(f) * s.enemyDmg);
        out.leftTxt = Num(given);
        // Saturating, so a huge blow stops at the integer limit and cannot wrap round to a healthy
        // enemy.
        s.enemyHp = platform::SatSub(s.enemyHp, given);
        round.resultType = RT::Reflected;
        round.damageGiven = static_cast<float>(given);
    } else if (s.dodgeChance > static_cast<float>(r2)) {
        out.combatTxt = "You dodged";
        out.leftTxt = "Dodge";
        round.resultType = RT::Dodged;
        out.rowTxt = "You dodged";
    } else {
        round.resultType = RT::GotHit;
        const float res = s.ResistanceToEnemy();
        const float d = static_cast<float>(s.enemyDmg);
        // Resistance is a percentage of the blow. With 15 against 25 damage, 3.75 is resisted and
        // 21.25 taken; the floating text reads "21 (-3)" because each part is cut separately, but
        // stamina loses the full 21.25.
        const float resisted = res * d / 100.0f;
        const float taken = d - resisted;
        out.combatTxt =
            "Damage received: " + Num(s.enemyDmg) + " (-" + General(resisted) + " cus resist)";
        out.rowTxt =
            "Damage received: " + Num(s.enemyDmg) + " (" + Num(TruncToInt(resisted)) + " resisted)";
        if (res > 0)
            out.leftTxt = Num(TruncToInt(taken)) + " (-" + Num(TruncToInt(resisted)) + ")";
        else
            out.leftTxt = Num(TruncToInt(taken));
        s.stamina -= taken;
        round.damageTaken = taken;
        round.resistedDamage = static_cast<float>(TruncToInt(resisted));
    }
    out.vengeanceFlag = true;
}

// A won hand: a hit (always on a blackjack) that steals life, or a miss.
void WonHand(DuelState& s, int r1, HandResolution& out) {
    RoundInfo& round = s.roundInfo;
    // Must be read before resultType is overwritten below, as this mark is what rules out a miss.
    const bool blackjack = round.resultType == RT::Blackjack;
    // Unlike the reflect and dodge tests, a roll equal to the chance succeeds here.
    if (!(s.hitChance >= static_cast<float>(r1) || blackjack)) {
        round.resultType = RT::Missed;
        out.combatTxt = "You missed";
        out.leftTxt = "Miss";
        out.rowTxt = "You missed";
        return;
    }
    if (!blackjack) round.resultType = RT::Hit;
    const float dmg = s.mastery + s.primeMasteryBonus;
    // The enemy loses whole points only, while the life steal below works from the uncut damage:
    // 15.5 deals 15, and 10 percent life steal heals 1.55.
    const int dealt = TruncToInt(dmg);
    round.damageGiven = static_cast<float>(dealt);
    s.enemyHp = platform::SatSub(s.enemyHp, dealt);
    std::string combat = "Damage dealt: " + Num(dealt);
    out.leftTxt = blackjack ? Num(dealt) + "!" : Num(dealt);
    out.rowTxt = (blackjack ? "Critical damage dealt: " : "Damage dealt: ") + Num(dealt);

    const float stolen = dmg * s.lifeSteal / 100.0f;
    // Healing stops at maxStamina: at 97.5 of 100 with 5 stolen, 2.5 is healed and shown as 2.
    if (s.stamina + stolen > s.maxStamina) {
        const float h = s.maxStamina - s.stamina;
        const int healed = TruncToInt(h);
        combat += " Life stolen(You are now at full hp): " + Num(healed);
        round.lifeStolen = static_cast<float>(healed);
        out.rightTxt = platform::Fmt("+{0}", healed);
        // Healing is recorded as negative damage taken, so this field gives the player's health
        // change with the sign reversed.
        round.damageTaken = -static_cast<float>(healed);
        // Only a player exactly at full health healed nothing; a fraction
        // short still counts as a (zero) heal.
        if (h == 0)
            out.rightTxt.clear();
        else if (s.lifeSteal != 0)
            out.rowTxt += " Life stolen: " + Num(healed);
        // Assigned outright, since adding the cut value would leave the player a fraction short of
        // full health.
        s.stamina = s.maxStamina;
    } else {
        const int healed = TruncToInt(stolen);
        round.damageTaken = -static_cast<float>(healed);
        s.stamina += stolen;
        combat += " Life stolen: " + Num(healed);
        if (s.lifeSteal != 0) out.rowTxt += " Life stolen: " + Num(healed);
        out.rightTxt = platform::Fmt("+{0}", healed);
        round.lifeStolen = static_cast<float>(healed);
    }
    // Without life steal the branch above has written "+0", which is removed here.
    if (s.lifeSteal == 0) out.rightTxt.clear();
    out.combatTxt = combat;
}

}  // namespace

HandResolution HandResolution::Resolve(DuelState& s, bool oyuncu) {
    HandResolution out;
    const int r1 = platform::Rng().Range(0, 100);
    if (oyuncu)
        LostHand(s, r1, out);
    else
        WonHand(s, r1, out);
    // Looked up only now, because both branches may have replaced the result the round came in
    // with.
    out.trigger = TriggerOf(s.roundInfo.resultType);
    return out;
}

// Touches no state; DuelRound::RecordTie is what puts the draw into the round record.
HandResolution HandResolution::Tie() {
    HandResolution out;
    out.combatTxt = "Draw!";
    out.leftTxt = "Draw";
    out.rowTxt = "Draw";
    out.trigger = TriggerOf(RT::Draw);
    return out;
}

const char* HandResolution::TriggerOf(RT type) {
    switch (type) {
        case RT::Dodged:
            return "Dodge";
        case RT::Reflected:
            return "Reflect";
        case RT::Missed:
            return "Miss";
        case RT::Hit:
            return "GiveDamage";
        case RT::GotHit:
            return "TakeDamage";
        case RT::Blackjack:
            return "Critical";
        case RT::Draw:
            return "Draw";
    }
    return "Draw";
}

}  // namespace hellhand
