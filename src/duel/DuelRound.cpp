/*
 * Carries one blackjack hand through the shared DuelState, from the bet back to the next bet. Bet
 * clears the round record, the draws fill the hands and totals, and AfterHit, AfterDouble and
 * Compare only read them. RecordRound has to run before ResetTable, which zeroes the totals, and
 * before LogRound, whose append would raise the round number. EndOfRound then evaluates effects,
 * logs and decides, and NextRound restores the enemy's base damage.
 */
#include "duel/DuelRound.h"

#include "duel/ConsumableLogic.h"
#include "platform/services/Log.h"
#include "platform/services/Saturating.h"

namespace hellhand {

namespace {

// The card is moved out before pop_back destroys its slot, then counted from its place in the
// hand. The returned pointer refers into that vector, so a later draw into the same hand or a
// reset can leave it dangling.
Kart* Draw(std::vector<Kart>& deste, std::vector<Kart>& hand, int& points, int& aceCount) {
    if (deste.empty()) {  // a round uses at most ten of 52 cards; never expected
        platform::Log::Error("InnerGame: the deck ran out during a round");
        return nullptr;
    }
    hand.push_back(std::move(deste.back()));
    deste.pop_back();
    AddToHand(points, aceCount, hand.back());
    return &hand.back();
}

}  // namespace

void DuelRound::Bet(DuelState& s, bool withVengeance) {
    s.step = HandStep::Dealing;
    s.roundInfo = RoundInfo{};
    if (withVengeance) {
        s.enemyDmg = platform::SatMul(s.enemyDmg, s.vengeanceModifier);
        // The bonus holds only the part beyond mastery: mastery 10 with modifier 2 gives 20 - 10 =
        // 10, and WonHand adds the two together again.
        s.primeMasteryBonus = s.mastery * static_cast<float>(s.vengeanceModifier) - s.mastery;
    } else {
        s.primeMasteryBonus = 0;
    }
}

Kart* DuelRound::DrawPlayer(DuelState& s, std::vector<Kart>& deste) {
    return Draw(deste, s.playerHand, s.playerPoints, s.aceCountPlayer);
}

Kart* DuelRound::DrawDealer(DuelState& s, std::vector<Kart>& deste) {
    Kart* card = Draw(deste, s.enemyHand, s.enemyPoints, s.aceCountEnemy);
    if (card) platform::Log::Info("Kasa puan: " + std::to_string(s.enemyPoints));
    return card;
}

bool DuelRound::DealerDraws(const DuelState& s) {
    return s.enemyPoints <= 16 && s.enemyHand.size() < 5;
}

void DuelRound::Blackjack(DuelState& s) {
    // Critical damage scales the whole blow, earlier bonus included: mastery 10, bonus 10 and
    // critDamage 150 make 30, stored as a bonus of 20.
    s.primeMasteryBonus = (s.mastery + s.primeMasteryBonus) * s.critDamage / 100.0f - s.mastery;
    s.roundInfo.resultType = RoundInfo::ResultType::Blackjack;
}

void DuelRound::Double(DuelState& s) {
    s.step = HandStep::Doubling;
    s.primeMasteryBonus = (s.mastery + s.primeMasteryBonus) * 2 - s.mastery;
    s.enemyDmg = platform::SatMul(s.enemyDmg, 2);
}

DuelRound::Next DuelRound::AfterHit(const DuelState& s) {
    if (s.playerPoints > 21) return Next::Bust;
    if (s.playerPoints == 21 || s.playerHand.size() == 5) return Next::Stand;
    return Next::Play;
}

DuelRound::Next DuelRound::AfterDouble(const DuelState& s) {
    return s.playerPoints < 22 ? Next::Stand : Next::Bust;
}

DuelRound::Outcome DuelRound::Compare(const DuelState& s) {
    if (s.playerPoints == 0 || s.enemyPoints == 0) return Outcome::TableCleared;
    // Expects a player total of at most 21: AfterHit and AfterDouble must turn a bust away first,
    // since 23 against 18 would count as a win here.
    if (s.enemyPoints > 21 || s.enemyPoints < s.playerPoints) return Outcome::PlayerWins;
    if (s.enemyPoints != s.playerPoints) return Outcome::PlayerLoses;
    return Outcome::Tie;
}

void DuelRound::RecordRound(DuelState& s) {
    s.step = HandStep::Resolving;
    s.roundInfo.order = static_cast<int>(s.roundsLog.size()) + 1;
    s.roundInfo.playerPoints = s.playerPoints;
    s.roundInfo.enemyPoints = s.enemyPoints;
}

void DuelRound::RecordTie(DuelState& s) {
    RecordRound(s);
    s.roundInfo.resultType = RoundInfo::ResultType::Draw;
}

void DuelRound::ResetTable(DuelState& s) {
    s.deck.emplace();
    s.playerHand.clear();
    s.enemyHand.clear();
    s.playerPoints = s.enemyPoints = 0;
    s.aceCountPlayer = s.aceCountEnemy = 0;
}

DuelRound::Decision DuelRound::Decide(DuelState& s) {
    // A rescue is asked for only while the enemy still stands; when both sides fall in one round
    // the duel is over and no buff is asked.
    if (s.stamina <= 0 && s.enemyHp >= 1) {
        // The extra life saves once per duel (it is used up by asking).
        if (!s.revived && ConsumableLogic::UseBuffEffect(s, Consumable::Type::ExtraLife)) {
            s.revived = true;
            return Decision::Revived;
        }
        if (ConsumableLogic::UseBuffEffect(s, Consumable::Type::OneHealth))
            return Decision::Survived;
        return Decision::Over;
    }
    if (s.stamina > 0 && s.enemyHp >= 1) return Decision::GoesOn;
    return Decision::Over;
}

DuelRound::RoundEnd DuelRound::EndOfRound(DuelState& s) {
    RoundEnd end;
    for (Item::LegendaryName l : LegendaryEffects::kAfterRoundBeforeLog)
        end.legendary.push_back(LegendaryEffects::Evaluate(s, l));
    LogRound(s);
    for (Item::LegendaryName l : LegendaryEffects::kAfterRoundAfterLog)
        end.legendary.push_back(LegendaryEffects::Evaluate(s, l));
    end.decision = Decide(s);
    return end;
}

void DuelRound::NextRound(DuelState& s) {
    // A duel given up while its last result played stays over.
    if (!s.Decided()) s.step = HandStep::AwaitingBet;
    s.primeMasteryBonus = 0;
    // Bet and Double multiply enemyDmg in place, so without this the raised damage would carry
    // into the next round and compound.
    s.enemyDmg = s.currentEnemy ? s.currentEnemy->damage : 0;
}

}  // namespace hellhand
