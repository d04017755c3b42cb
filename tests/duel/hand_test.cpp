// One hand by the rules, without a scene: the deal, hits, doubles, the
// dealer's rule, the comparison, the tie, the reset, and the step after the
// round (who survives, the next round's numbers).
#include <climits>

#include "DuelRules.h"
#include "duel/DuelRound.h"
#include "duel/HandResolution.h"

namespace hellhand {
namespace {

using duel_test::DuelRulesTest;
using duel_test::Id;
using duel_test::ScriptRolls;
using Next = DuelRound::Next;
using Outcome = DuelRound::Outcome;

// Plays a hand by calling the DuelRound steps directly, in the order a duel needs them. The
// helpers join the steps that belong together, so a case only has to give cards and moves.
class HandTest : public DuelRulesTest {
  protected:
    // A duel at its bet, with the deck's cards coming in `draws` order.
    DuelState Dealt(const std::vector<int>& draws, bool withVengeance = false) {
        DuelState s = Opened(LevelEnemy(2, 3));
        // A new deck is put in before the order is set, so the cards come from the test's list and
        // not from whatever deck the opening left.
        s.deck.emplace();
        s.deck->SetOrder(draws);
        // The bet comes before the deal, and a vengeance bet raises the stakes here already. The
        // player then gets both cards before the dealer gets his.
        DuelRound::Bet(s, withVengeance);
        DuelRound::DrawPlayer(s, s.DeckList());
        DuelRound::DrawPlayer(s, s.DeckList());
        DuelRound::DrawDealer(s, s.DeckList());
        DuelRound::DrawDealer(s, s.DeckList());
        return s;
    }
    static Next Hit(DuelState& s) {
        // The card has to be drawn first: AfterHit judges the new total and number of cards and
        // says whether the player plays on, stands or busts.
        DuelRound::DrawPlayer(s, s.DeckList());
        return DuelRound::AfterHit(s);
    }
    static Next Double(DuelState& s) {
        // The stakes are raised before the card is drawn, so a double that busts is paid for at
        // the doubled price.
        DuelRound::Double(s);
        DuelRound::DrawPlayer(s, s.DeckList());
        return DuelRound::AfterDouble(s);
    }
    // DealerDraws is asked again after each card, since the new total or a fifth card can end his
    // turn. Compare must wait until he is done.
    static Outcome Stand(DuelState& s) {
        while (DuelRound::DealerDraws(s)) DuelRound::DrawDealer(s, s.DeckList());
        return DuelRound::Compare(s);
    }
};

TEST_F(HandTest, ATwoCardTwentyOneIsABlackjackWhateverTheDealerHolds) {
    // Both sides hold 21 with two cards. The player's blackjack is settled without a comparison,
    // so this is not a tie.
    DuelState s = Dealt({Id("kupa", "A"), Id("kupa", "K"), Id("maca", "A"), Id("maca", "K")});
    EXPECT_EQ(s.playerPoints, 21);
    EXPECT_EQ(s.enemyPoints, 21);
    ASSERT_TRUE(DuelRound::IsBlackjack(s));
    DuelRound::Blackjack(s);
    EXPECT_EQ(s.roundInfo.resultType, RoundInfo::ResultType::Blackjack);
    EXPECT_FLOAT_EQ(s.mastery + s.primeMasteryBonus, 150);  // mastery 100 at 150 % critical damage
}

struct HandCase {
    const char* what;
    std::vector<int> draws;  // player, player, dealer, dealer, then what is drawn
    const char* moves;       // H hit, D double; every hand ends in a stand unless it busts
    // With no moves the test starts from Next::Stand, so those cases give Stand here.
    Next last;               // after the last move
    int playerTotal;
    // Together with the total this shows whether the dealer drew: 2 means he stood on the deal or
    // never had his turn.
    size_t dealerCards;
    int dealerTotal;
    Outcome outcome;  // after the stand (TableCleared when the player busted)
};

class Hands : public HandTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(Hands, TotalsDealerAndOutcome) {
    const HandCase& c = GetParam();
    DuelState s = Dealt(c.draws);
    EXPECT_FALSE(DuelRound::IsBlackjack(s)) << c.what;
    // A hand without moves goes straight to the dealer. For the others the answer to the last move
    // is kept and compared.
    Next next = Next::Stand;
    for (const char* m = c.moves; *m; ++m) next = *m == 'H' ? Hit(s) : Double(s);
    EXPECT_EQ(next, c.last) << c.what;
    EXPECT_EQ(s.playerPoints, c.playerTotal) << c.what;
    // After a bust the dealer's turn is skipped, so his two cards and their total stay as dealt.
    // TableCleared is chosen by the test in that case and does not come from Compare. A hand that
    // could play on, such as 9 after one hit, is stood here as well.
    const Outcome outcome = next == Next::Bust ? Outcome::TableCleared : Stand(s);
    EXPECT_EQ(s.enemyHand.size(), c.dealerCards) << c.what;
    EXPECT_EQ(s.enemyPoints, c.dealerTotal) << c.what;
    EXPECT_EQ(outcome, c.outcome) << c.what;
}

// Some totals worked out: the dealer's A + 6 is 17 and stands, while 10 + 6 + A counts the ace as
// 1, since 11 would give 27. His 2 + 2 + 2 + 3 + 3 is only 12, but five cards end his turn and the
// K stays in the deck. The player's 2 + 3 + 2 + 4 + 3 = 14 stands for the same reason.
INSTANTIATE_TEST_SUITE_P(
    Duel, Hands,
    ::testing::Values(
        HandCase{
            "21 by a hit is no blackjack: it stands and ties a dealer 21",
            {Id("kupa", "5"), Id("kupa", "6"), Id("maca", "K"), Id("maca", "A"), Id("maca", "10")},
            "H",
            Next::Stand,
            21,
            2,
            21,
            Outcome::Tie},
        HandCase{"five cards stand by themselves",
                 {Id("kupa", "2"), Id("kupa", "3"), Id("maca", "K"), Id("maca", "7"),
                  Id("sinek", "2"), Id("sinek", "4"), Id("sinek", "3")},
                 "HHH",
                 Next::Stand,
                 14,
                 2,
                 17,
                 Outcome::PlayerLoses},
        HandCase{"a fifth card over 21 busts; the dealer never draws",
                 {Id("kupa", "2"), Id("kupa", "3"), Id("maca", "K"), Id("maca", "7"),
                  Id("sinek", "4"), Id("sinek", "5"), Id("sinek", "K")},
                 "HHH",
                 Next::Bust,
                 24,
                 2,
                 17,
                 Outcome::TableCleared},
        HandCase{
            "a hit below 21 plays on",
            {Id("kupa", "2"), Id("kupa", "3"), Id("maca", "K"), Id("maca", "7"), Id("sinek", "4")},
            "H",
            Next::Play,
            9,
            2,
            17,
            Outcome::PlayerLoses},
        HandCase{"a double of 21 or less goes to the dealer",
                 {Id("kupa", "5"), Id("kupa", "6"), Id("maca", "10"), Id("maca", "7"),
                  Id("sinek", "10")},
                 "D",
                 Next::Stand,
                 21,
                 2,
                 17,
                 Outcome::PlayerWins},
        HandCase{
            "a double can bust",
            {Id("kupa", "K"), Id("kupa", "6"), Id("maca", "10"), Id("maca", "7"), Id("sinek", "K")},
            "D",
            Next::Bust,
            26,
            2,
            17,
            Outcome::TableCleared},
        HandCase{
            "16 draws",
            {Id("kupa", "K"), Id("kupa", "Q"), Id("maca", "10"), Id("maca", "6"), Id("maca", "5")},
            "",
            Next::Stand,
            20,
            3,
            21,
            Outcome::PlayerLoses},
        HandCase{"hard 17 stands",
                 {Id("kupa", "K"), Id("kupa", "Q"), Id("maca", "10"), Id("maca", "7")},
                 "",
                 Next::Stand,
                 20,
                 2,
                 17,
                 Outcome::PlayerWins},
        HandCase{"soft 17 stands",
                 {Id("kupa", "K"), Id("kupa", "Q"), Id("maca", "A"), Id("maca", "6")},
                 "",
                 Next::Stand,
                 20,
                 2,
                 17,
                 Outcome::PlayerWins},
        HandCase{
            "an ace on 16 counts one",
            {Id("kupa", "K"), Id("kupa", "Q"), Id("maca", "10"), Id("maca", "6"), Id("maca", "A")},
            "",
            Next::Stand,
            20,
            3,
            17,
            Outcome::PlayerWins},
        HandCase{"five cards stand below 17",
                 {Id("kupa", "K"), Id("kupa", "Q"), Id("maca", "2"), Id("sinek", "2"),
                  Id("karo", "2"), Id("maca", "3"), Id("sinek", "3"), Id("karo", "K")},
                 "",
                 Next::Stand,
                 20,
                 5,
                 12,
                 Outcome::PlayerWins},
        HandCase{
            "a dealer bust wins the hand",
            {Id("kupa", "2"), Id("kupa", "3"), Id("maca", "10"), Id("maca", "6"), Id("maca", "K")},
            "",
            Next::Stand,
            5,
            3,
            26,
            Outcome::PlayerWins}),
    duel_test::CaseName());

TEST_F(HandTest, VengeanceThenDoubleQuadruplesBothSides) {
    // Read from the level's enemy before anything is doubled, as the measure for both halves of
    // the test.
    const int base = LevelEnemy(2, 3)->damage;
    // Won: 5+6, doubled with a 10, 21 against 17.
    DuelState s = Dealt(
        {Id("kupa", "5"), Id("kupa", "6"), Id("maca", "10"), Id("maca", "7"), Id("sinek", "10")},
        true);
    // Far more health than the blow takes, so the enemy is still standing and the duel can go on
    // to the second hand. The enemy's own figure is raised along with the current one.
    s.currentEnemy->hp = s.enemyHp = 100000;
    EXPECT_EQ(Double(s), Next::Stand);
    // Vengeance doubles once and the double again, 2 * 2 = 4. The enemy's damage grows even though
    // this hand is won, because the stakes are raised before the outcome is known.
    EXPECT_EQ(s.enemyDmg, 4 * base);
    ASSERT_EQ(Stand(s), Outcome::PlayerWins);
    // Recorded before it is resolved: Resolve then fills the damage into the same round record.
    DuelRound::RecordRound(s);
    ScriptRolls({0});
    // false means that the player is not the one struck. The mastery of 100 doubled twice gives
    // the 400.
    EXPECT_EQ(HandResolution::Resolve(s, false).rowTxt, "Damage dealt: 400");
    EXPECT_EQ(s.roundInfo.damageGiven, 400);
    EXPECT_EQ(s.enemyHp, 100000 - 400);
    DuelRound::LogRound(s);
    // Both doublings last one round only.
    DuelRound::NextRound(s);
    EXPECT_EQ(s.enemyDmg, base);
    EXPECT_EQ(s.primeMasteryBonus, 0);

    // Lost: 5+6, doubled with a 2, 13 against 18.
    Deste::StackNextDecks(
        {{Id("kupa", "5"), Id("kupa", "6"), Id("maca", "10"), Id("maca", "8"), Id("sinek", "2")}});
    // The stacked deck is taken up by this reset, so it has to be stacked before the call.
    DuelRound::ResetTable(s);
    DuelRound::Bet(s, true);
    for (int i = 0; i < 2; ++i) DuelRound::DrawPlayer(s, s.DeckList());
    for (int i = 0; i < 2; ++i) DuelRound::DrawDealer(s, s.DeckList());
    EXPECT_EQ(Double(s), Next::Stand);
    ASSERT_EQ(Stand(s), Outcome::PlayerLoses);
    DuelRound::RecordRound(s);
    // A lost hand uses two rolls where the won one above needed a single roll. The check at the
    // end of the test makes sure that both were used.
    ScriptRolls({99, 99});
    EXPECT_EQ(HandResolution::Resolve(s, true).rowTxt,
              "Damage received: " + std::to_string(4 * base) + " (0 resisted)");
    // The second round of the same duel: the record counts on, although the table and the bonuses
    // were reset in between.
    EXPECT_EQ(s.roundInfo.order, 2);
    EXPECT_EQ(s.roundInfo.resultType, RoundInfo::ResultType::GotHit);
    EXPECT_EQ(s.roundInfo.damageTaken, 4.0f * static_cast<float>(base));
    EXPECT_EQ(s.stamina, 1000.0f - 4.0f * static_cast<float>(base));
    EXPECT_EQ(platform::Rng().ScriptedIntsLeft(), 0u);
}

// A vengeance bet and a double on a stored enemy's huge damage stay at the
// integer limit instead of wrapping into a heal.
TEST_F(HandTest, DoubledHugeEnemyDamageStaysAtTheLimit) {
    for (bool vengeance : {false, true}) {
        SCOPED_TRACE(vengeance);
        DuelState s = Opened(LevelEnemy(2, 3));
        // INT_MAX / 2 + 10 is 1073741833, and twice that is 2147483666, which is 19 above the
        // limit. The double alone is therefore enough to pass it, and with vengeance the value is
        // doubled again when it already stands at the limit.
        s.enemyDmg = INT_MAX / 2 + 10;
        DuelRound::Bet(s, vengeance);
        DuelRound::Double(s);
        EXPECT_EQ(s.enemyDmg, INT_MAX);
        const float before = s.stamina;
        DuelRound::RecordRound(s);
        ScriptRolls({99, 99});
        EXPECT_EQ(HandResolution::Resolve(s, true).rowTxt,
                  "Damage received: 2147483647 (0 resisted)");
        // Damage that had wrapped to a negative number would raise the stamina instead of lowering
        // it.
        EXPECT_LT(s.stamina, before);
    }
}

TEST_F(HandTest, ATieIsRecordedAndNobodyIsStruck) {
    // K + 7 against Q + 7: the dealer stands on 17 too, so the totals are equal without another
    // card.
    DuelState s = Dealt({Id("kupa", "K"), Id("kupa", "7"), Id("maca", "Q"), Id("maca", "7")});
    const int hp = s.enemyHp;
    const int draws = platform::Rng().intDraws;
    ASSERT_EQ(Stand(s), Outcome::Tie);
    // A tie has its own recording step in place of RecordRound, and it still counts as a round.
    DuelRound::RecordTie(s);
    // Takes no duel state, so it can only supply the texts and the trigger. Health and stamina are
    // compared below to show that the tie as a whole left them alone.
    const HandResolution tie = HandResolution::Tie();
    EXPECT_EQ(s.roundInfo.resultType, RoundInfo::ResultType::Draw);
    EXPECT_EQ(s.roundInfo.order, 1);
    EXPECT_EQ(s.roundInfo.playerPoints, 17);
    EXPECT_EQ(s.roundInfo.enemyPoints, 17);
    EXPECT_EQ(*tie.combatTxt, "Draw!");
    EXPECT_EQ(tie.leftTxt, "Draw");
    EXPECT_EQ(tie.rowTxt, "Draw");
    EXPECT_STREQ(tie.trigger, "Draw");
    EXPECT_EQ(s.enemyHp, hp);
    EXPECT_EQ(s.stamina, 1000);
    EXPECT_EQ(platform::Rng().intDraws, draws);  // a tie draws no roll
}

TEST_F(HandTest, TheResetBringsANewDeckAndAnEmptyTable) {
    DuelState s = Dealt({Id("kupa", "K"), Id("kupa", "7"), Id("maca", "Q"), Id("maca", "7")});
    // The round has to be recorded before the reset, which sets the points to zero. The record is
    // what keeps the 17 for later.
    DuelRound::RecordRound(s);
    const int before = platform::Rng().intDraws;
    DuelRound::ResetTable(s);
    // Ten passes over 52 cards draw 520 numbers. No deck is stacked in this test, so the new one
    // is shuffled; a test that scripts rolls has to stack its decks first.
    EXPECT_EQ(platform::Rng().intDraws - before, 520);  // the new deck's ten shuffles
    EXPECT_EQ(s.deck->deste.size(), 52u);
    EXPECT_TRUE(s.playerHand.empty());
    EXPECT_TRUE(s.enemyHand.empty());
    // None of these can be negative, so a sum of 0 means that each of them is 0.
    EXPECT_EQ(s.playerPoints + s.enemyPoints + s.aceCountPlayer + s.aceCountEnemy, 0);
    // The totals live on in the round record.
    EXPECT_EQ(s.roundInfo.playerPoints, 17);
    // An empty table has 0 against 0, which must not be taken for a tie.
    EXPECT_EQ(DuelRound::Compare(s), Outcome::TableCleared);
}

struct AfterRoundCase {
    const char* what;
    float stamina;
    int enemyHp;
    Consumable::Type buff;
    int buffDuration;
    DuelRound::Decision decision;
    // Checked because Decide does more than answer: it also uses up a buff that has saved the
    // player.
    int buffLeft;  // the buff's rounds after the decision
};

class AfterRound : public HandTest, public ::testing::WithParamInterface<AfterRoundCase> {};

TEST_P(AfterRound, WhoSurvivesTheRound) {
    const AfterRoundCase& c = GetParam();
    DuelState s = Opened(LevelEnemy(2, 3));
    s.stamina = c.stamina;
    s.enemyHp = c.enemyHp;
    s.buff.buffType = c.buff;
    s.buff.buffDuration = c.buffDuration;
    // Must be called once only: a second call after a revival would find the extra life already
    // spent.
    EXPECT_EQ(DuelRound::Decide(s), c.decision) << c.what;
    EXPECT_EQ(s.buff.buffDuration, c.buffLeft) << c.what;
}

using CT = Consumable::Type;
using D = DuelRound::Decision;

// At 0 stamina or less the player has fallen. Extra life turns that into Revived and drops from 2
// rounds to 0, while the undying buff gives Survived and stays at 2. Once the enemy has fallen
// too, the duel is over first and the extra life keeps its 2 rounds.
INSTANTIATE_TEST_SUITE_P(
    Duel, AfterRound,
    ::testing::Values(
        AfterRoundCase{"both standing", 1, 1, CT::ExtraLife, 0, D::GoesOn, 0},
        AfterRoundCase{"the player falls", 0, 50, CT::ExtraLife, 0, D::Over, 0},
        AfterRoundCase{"the enemy falls", 500, 0, CT::ExtraLife, 0, D::Over, 0},
        AfterRoundCase{"both fall: over (the ending calls it a victory)", -3, 0, CT::ExtraLife, 0,
                       D::Over, 0},
        AfterRoundCase{"the extra life revives once: used up", -10, 50, CT::ExtraLife, 2,
                       D::Revived, 0},
        AfterRoundCase{"the undying buff holds and is not used up", 0, 50, CT::OneHealth, 2,
                       D::Survived, 2},
        AfterRoundCase{"another buff saves nobody", 0, 50, CT::AllResist, 2, D::Over, 2},
        AfterRoundCase{"no rescue when the enemy fell too", 0, 0, CT::ExtraLife, 2, D::Over, 2}),
    duel_test::CaseName());

TEST_F(HandTest, TheNextRoundDropsTheRoundsBonusesUnlessTheDuelIsOver) {
    DuelState s = Opened(LevelEnemy(2, 3));
    // No cards are needed here: the bet and the double raise the stakes by themselves, which gives
    // NextRound something to take back.
    DuelRound::Bet(s, true);
    DuelRound::Double(s);
    DuelRound::NextRound(s);
    EXPECT_EQ(s.step, HandStep::AwaitingBet);
    EXPECT_EQ(s.primeMasteryBonus, 0);
    EXPECT_EQ(s.enemyDmg, s.currentEnemy->damage);
    s.step = HandStep::DuelOver;  // given up while the result played
    DuelRound::NextRound(s);
    // DuelOver must stay in place. If the step went back to AwaitingBet, a duel that has ended
    // would accept another bet.
    EXPECT_EQ(s.step, HandStep::DuelOver);
}

}  // namespace
}  // namespace hellhand
