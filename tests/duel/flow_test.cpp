// Whole duels played through DuelFlow by commands alone, with no scene: the
// events say what happened, in order, and the stored run says what was kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DuelRules.h"
#include "duel/DuelFlow.h"
#include "harness/ExpectError.h"
#include "items/LegendaryData.h"
#include "world/ConsumableData.h"

namespace hellhand::duel_test {
namespace {

namespace ev = duel_event;
using RT = RoundInfo::ResultType;
using CT = Consumable::Type;
using LN = Item::LegendaryName;

// Everything the flow tells, as a listener hears it.
struct Heard {
    // Grows in the order the listener is called. Tests clear it between steps, so that a
    // comparison with Names() shows just what the next command told.
    DuelEvents events;
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const DuelEvent& e : events) n.push_back(EventName(e));
        return n;
    }
    // Picks out the events of one type, in the order heard. std::get_if gives null for an event
    // that holds another type, which is how those are skipped. The result is a copy, so it stays
    // valid after events is cleared.
    template <class E>
    std::vector<E> All() const {
        std::vector<E> out;
        for (const DuelEvent& e : events)
            if (const E* x = std::get_if<E>(&e)) out.push_back(*x);
        return out;
    }
    template <class E>
    int Count() const {
        return static_cast<int>(All<E>().size());
    }
};

// The usual order in a test is Decks, then Open, then the scripted rolls and changes to
// MutableState, then Hand or single commands. Decks must be stacked before the duel takes its
// first one, and state set before Open could be overwritten by the opening.
class DuelFlowTest : public DuelRulesTest {
  protected:
    // The decks of the coming hands, in order, and then decks in construction
    // order: no deck of these tests shuffles, so the scripted rolls are the
    // hands' own.
    static void Decks(std::vector<std::vector<int>> hands) {
        // The four empty lists at the end are the decks in construction order. The reset after a
        // hand brings a new deck, so even a test of one hand needs a second list. Without the
        // padding that deck would shuffle, and the shuffle would draw from the same generator as
        // the scripted rolls.
        hands.resize(hands.size() + 4);
        Deste::StackNextDecks(std::move(hands));
    }
    // A campaign duel on Limbo's second level (no story dialog before it), heard from the start.
    void Open(int floor = 1, int level = 2) {
        // Subscribed before the duel opens, or heard would miss the opening events. What Open
        // returns is kept apart in opening, so that a test can compare the two.
        flow.Subscribe([this](const DuelEvent& e) { heard.events.push_back(e); });
        opening = flow.Open(CampaignRun(floor, level));
    }
    // The moves of one hand after its bet ("h" hit, "s" stand, "d" double),
    // every animation landing at once; the hand's decision.
    ev::HandDecided Hand(bool vengeance, const std::string& moves) {
        // Works only when the flow waits for a bet, so calling it again also proves that the hand
        // before has ended and the duel goes on. Settle then lands the deal. After a blackjack
        // there is no choice to make, and the same Settle carries the hand through to its end.
        EXPECT_EQ(flow.Next(), DuelNext::Bet);
        EXPECT_FALSE(flow.Bet(vengeance).empty());
        flow.Settle();
        for (char m : moves) {
            EXPECT_EQ(flow.Next(), DuelNext::Choice) << moves;
            // A letter other than h or d stands, so a mistyped move is not reported as such. Each
            // move is checked to have returned events, since an empty list is how the flow refuses
            // a command.
            const DuelEvents e = m == 'h' ? flow.Hit() : m == 'd' ? flow.Double() : flow.Stand();
            EXPECT_FALSE(e.empty()) << "move " << m << " of " << moves;
            flow.Settle();
        }
        // heard gathers events over the whole duel, so the last decision is the one of this hand.
        // With none heard a default HandDecided is returned, and the checks in the test have to
        // catch that.
        const auto decided = heard.All<ev::HandDecided>();
        return decided.empty() ? ev::HandDecided{} : decided.back();
    }
    // Drops the fraction, so that expected blows can be worked out in whole numbers.
    int Mastery() const { return static_cast<int>(flow.State().mastery); }

    DuelFlow flow;
    Heard heard;
    DuelEvents opening;
};

// ---- one hand of each kind ----

struct HandCase {
    const char* what;
    // The third card is the dealer's hole card, and the test relies on these positions: cards[0]
    // is the player's first card and cards[2] the dealer's. A case must list a card for each draw
    // it expects, or the hand goes on into cards it did not choose.
    std::vector<int> cards;  // player, player, dealer (hole), dealer, then the draws
    bool vengeance;
    const char* moves;
    std::vector<int> rolls;  // r1 (and r2 for a lost hand)
    HandWord word;
    RT result;
    // A factor times 100: at a mastery of 100, 200 means a blow of 200 and 400 a blow of 400. The
    // blackjack case leaves it at 0 although it does damage, because the test works that blow out
    // from the critical damage instead.
    int damageToEnemyTimesMastery100;  // the blow in hundredths of mastery; 0: none
    bool playerStruck;
};

class FlowHands : public DuelFlowTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(FlowHands, EachHandEndsAsTheRulesSay) {
    const HandCase& c = GetParam();
    Decks({c.cards});
    Open();
    // Scripted after Open, so that the opening cannot take a roll meant for the hand. They are
    // queued one by one in the order r1, r2; the tie has none.
    for (int r : c.rolls) platform::Rng().ScriptInts({r});
    // The equipment's base stats, and an enemy that survives any one hand here.
    flow.MutableState().enemyHp = 100000;
    // Both are read before the hand is played, so the expected blow does not depend on bonuses
    // that the hand itself adds.
    const float crit = flow.State().critDamage;
    const int mastery = Mastery();
    const ev::HandDecided d = Hand(c.vengeance, c.moves);
    EXPECT_EQ(d.word, c.word);
    EXPECT_EQ(d.round.resultType, c.result);
    EXPECT_EQ(d.vengeance, c.vengeance);
    EXPECT_EQ(d.doubled, std::string(c.moves).find('d') != std::string::npos);
    // Multiplies before dividing, to keep whole numbers exact: mastery 100 with 200 gives 100 *
    // 200 / 100 = 200. A lost or tied hand has 0 here and so expects no damage.
    int want = mastery * c.damageToEnemyTimesMastery100 / 100;
    // A blackjack strikes with mastery times critical damage in percent, and the fraction is
    // dropped: mastery 100 at 150 gives 150. This replaces the value from the table.
    if (c.result == RT::Blackjack)
        want = static_cast<int>(static_cast<float>(mastery) * crit / 100);
    EXPECT_EQ(d.damageToEnemy, want);
    EXPECT_EQ(d.playerStruck, c.playerStruck);
    EXPECT_EQ(d.round.order, 1);
    // The decided hand as it was dealt: the table may keep it in view.
    ASSERT_GE(d.playerCards.size(), 2u);
    ASSERT_GE(d.dealerCards.size(), 2u);
    EXPECT_EQ(d.playerCards.front().id, c.cards[0]);
    EXPECT_EQ(d.dealerCards.front().id, c.cards[2]);
    EXPECT_EQ(flow.Next(), DuelNext::Bet);  // the round has ended, the next bet is due
    // Exactly one round must have ended, and with the result that was decided: Hand has already
    // landed the result, so a second RoundEnded would show here.
    const auto ended = heard.All<ev::RoundEnded>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].round.resultType, c.result);
}

// The totals behind the words: the double draws 5 + 6 + 10 = 21 against 17, and with vengeance the
// two doublings multiply to 400. The losing stand has 17 against 10 + 6, where the dealer must
// draw and reaches 18. In the last case 10 + 5 + 6 = 21 needs no "s" after the "h", because 21
// ends the player's turn, and it ties 10 + A.
INSTANTIATE_TEST_SUITE_P(
    Hands, FlowHands,
    ::testing::Values(
        HandCase{"a blackjack hits critically whatever the dealer holds",
                 {Id("maca", "A"), Id("kupa", "K"), Id("sinek", "A"), Id("karo", "K")},
                 false,
                 "",
                 {99},
                 HandWord::Blackjack,
                 RT::Blackjack,
                 0,
                 false},
        HandCase{"a bust loses the hand",
                 {Id("maca", "10"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "7"),
                  Id("kupa", "9")},
                 false,
                 "h",
                 {99, 99},
                 HandWord::Bust,
                 RT::GotHit,
                 0,
                 true},
        HandCase{"a double doubles the blow",
                 {Id("maca", "5"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "7"),
                  Id("kupa", "10")},
                 false,
                 "d",
                 {0},
                 HandWord::Win,
                 RT::Hit,
                 200,
                 false},
        HandCase{"vengeance doubles the blow",
                 {Id("maca", "10"), Id("kupa", "9"), Id("sinek", "10"), Id("karo", "7")},
                 true,
                 "s",
                 {0},
                 HandWord::Win,
                 RT::Hit,
                 200,
                 false},
        HandCase{"vengeance and a double quadruple it",
                 {Id("maca", "5"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "7"),
                  Id("kupa", "10")},
                 true,
                 "d",
                 {0},
                 HandWord::Win,
                 RT::Hit,
                 400,
                 false},
        HandCase{"the dealer drawing to 17 and higher wins",
                 {Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"), Id("karo", "6"),
                  Id("kupa", "2")},
                 false,
                 "s",
                 {99, 99},
                 HandWord::Lose,
                 RT::GotHit,
                 0,
                 true},
        HandCase{"a hit to 21 stands by itself and ties the dealer's 21",
                 {Id("maca", "10"), Id("kupa", "5"), Id("sinek", "10"), Id("karo", "A"),
                  Id("kupa", "6")},
                 false,
                 "h",
                 {},
                 HandWord::Draw,
                 RT::Draw,
                 0,
                 false}),
    CaseName{});

// ---- the order of a hand ----

TEST_F(DuelFlowTest, AHandsEventsComeInTheOrderOfTheTable) {
    // The player stands on 17. The dealer holds 16, so he must draw, and the 5 makes 21: one
    // dealer card and one DealerStands are expected.
    Decks(
        {{Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"), Id("karo", "6"), Id("kupa", "5")}});
    Open();
    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"Opened", "AwaitingBet"}));
    // Cleared before each step, so that the next list of names holds that step alone and an event
    // told too early or twice is noticed.
    heard.events.clear();
    ScriptRolls({0});
    flow.Bet(false);
    // The bet deals the whole opening hand at once. The cards still have to land on the table,
    // which is why no PlayerTurn follows yet and Next() asks for CardLanded.
    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"BetPlaced", "StakesSet", "CardDealt",
                                                       "CardDealt", "CardDealt", "CardDealt"}));
    const auto dealt = heard.All<ev::CardDealt>();
    // The deal goes player, player, dealer, dealer, so index 2 is the dealer's first card and
    // index 1 the one that completes the player's 17.
    EXPECT_EQ(dealt[2].side, DuelSide::Dealer);
    EXPECT_FALSE(dealt[2].faceUp);  // the hole card
    EXPECT_TRUE(dealt[3].faceUp);
    EXPECT_EQ(dealt[1].points, 17);
    EXPECT_EQ(flow.Next(), DuelNext::CardLanded);
    heard.events.clear();
    flow.Landed(DuelSignal::CardLanded);
    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"PlayerTurn", "ConsumablesLocked"}));
    heard.events.clear();
    flow.Stand();
    // Standing plays the dealer's whole turn in one command, but the decision is held back until
    // the scene reports DealerShown.
    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"PlayerActed", "DealerTurnStarted",
                                                       "CardDealt", "DealerStands"}));
    // The face-down card from the deal is revealed with the start of the dealer's turn. It must be
    // the third card of the deck, not the one just drawn.
    EXPECT_EQ(heard.All<ev::DealerTurnStarted>()[0].holeCard.id, Id("sinek", "10"));
    EXPECT_EQ(heard.All<ev::DealerStands>()[0].points, 21);
    EXPECT_EQ(flow.Next(), DuelNext::DealerShown);
    heard.events.clear();
    flow.Landed(DuelSignal::DealerShown);
    // HandDecided comes before TableCleared and carries the cards itself, so a listener does not
    // need the state's hands, which are already empty by the time the command returns.
    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"HandDecided", "TableCleared"}));
    const ev::HandDecided d = heard.All<ev::HandDecided>()[0];
    EXPECT_EQ(d.word, HandWord::Lose);
    EXPECT_EQ(d.round.playerPoints, 17);
    EXPECT_EQ(d.round.enemyPoints, 21);
    EXPECT_EQ(d.dealerCards.size(), 3u);
    EXPECT_TRUE(flow.State().playerHand.empty());  // the rules' table is cleared already
    EXPECT_EQ(flow.Next(), DuelNext::ResultShown);
    heard.events.clear();
    flow.Landed(DuelSignal::ResultShown);
    // BuffTicked is told here although no potion was drunk, so a listener must not take it as
    // proof that a buff runs.
    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"RoundEnded", "BuffTicked",
                                                       "ConsumablesLocked", "AwaitingBet"}));
    EXPECT_EQ(heard.All<ev::AwaitingBet>()[0].round, 2);
}

// A refused command or signal returns an empty list. The test tries them at three points: before
// the opening, while a bet is awaited, and while cards are landing.
TEST_F(DuelFlowTest, CommandsAndSignalsOutOfTurnChangeNothing) {
    Decks(
        {{Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"), Id("karo", "8"), Id("kupa", "2")}});
    EXPECT_TRUE(flow.Bet(false).empty());  // nothing before the opening
    Open();
    EXPECT_TRUE(flow.Hit().empty());
    EXPECT_TRUE(flow.Stand().empty());
    EXPECT_TRUE(flow.Double().empty());
    EXPECT_TRUE(flow.Landed(DuelSignal::CardLanded).empty());
    EXPECT_TRUE(flow.Landed(DuelSignal::EndingShown).empty());
    EXPECT_FALSE(flow.Bet(false).empty());
    EXPECT_TRUE(flow.Bet(true).empty());  // one bet a hand
    EXPECT_TRUE(flow.Hit().empty());      // the cards are still flying
    EXPECT_TRUE(flow.Landed(DuelSignal::ResultShown).empty());
    flow.Settle();
    // 10 + 7 + 2 makes 19 with three cards, so the turn goes on and a double can be tried at a
    // moment when hitting or standing would be accepted.
    EXPECT_FALSE(flow.Hit().empty());
    flow.Settle();
    EXPECT_TRUE(flow.Double().empty());  // double only on the first decision
    EXPECT_EQ(flow.Next(), DuelNext::Choice);
    // Still three cards: the refused double drew nothing.
    EXPECT_EQ(flow.State().playerHand.size(), 3u);
}

// ---- whole duels ----

TEST_F(DuelFlowTest, AVictoryEndsTheDuelWithItsRewardsWrittenIntoTheRun) {
    // Three blackjacks in a row fell the enemy (its health set within reach).
    const std::vector<int> blackjack = {Id("maca", "A"), Id("kupa", "K"), Id("sinek", "9"),
                                        Id("karo", "7")};
    Decks({blackjack, blackjack, blackjack});
    Open();
    ScriptRolls({99, 99, 99, 100});  // r1 of each hand (a blackjack never misses), no item
    // Cut to a whole number in the same way as the blow itself, so that three of them add up to
    // the enemy's health exactly.
    const int blow = static_cast<int>(flow.State().mastery * flow.State().critDamage / 100);
    flow.MutableState().enemyHp = 3 * blow;
    // After two blackjacks exactly one blow of health is left, and the third brings it to 0. If
    // the duel ended a hand early, the check for Bet inside Hand would fail.
    for (int i = 0; i < 3; ++i) Hand(false, "");
    EXPECT_EQ(heard.Count<ev::HandDecided>(), 3);
    const auto decided = heard.All<ev::DuelDecided>();
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_TRUE(decided[0].victory);
    EXPECT_FALSE(decided[0].playerFell);
    EXPECT_EQ(flow.Next(), DuelNext::Nothing);  // Settle landed the enemy's fall too
    const auto ended = heard.All<ev::DuelEnded>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].outcome, ev::DuelOutcome::Victory);
    EXPECT_EQ(ended[0].ending.endGameTxt, "You Won: Level 2");
    EXPECT_EQ(ended[0].bonuses.blackjacks, 3);
    EXPECT_EQ(ended[0].rounds, 3);
    EXPECT_EQ(ended[0].levelId, 2);
    EXPECT_GT(ended[0].ending.goldAdded, 0);
    auto stored = StoredCampaign();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lastLevelState, LevelState::Won);
    EXPECT_EQ(stored->selectedLevelId, 3);
    // The total told to the listener and the gold written to the stored run must agree, or the
    // player would see a reward that was not kept.
    EXPECT_EQ(stored->earnedGold, ended[0].ending.goldTotal);
    EXPECT_TRUE(flow.Bet(false).empty());
    EXPECT_TRUE(flow.GiveUp().empty());  // a decided duel stands
}

TEST_F(DuelFlowTest, ADefeatNamesWhoFelledThePlayerAndEndsTheRun) {
    // 10 + 6 + 9 is 25, so the hit busts and the dealer has no need to draw.
    Decks(
        {{Id("maca", "10"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "7"), Id("kupa", "9")}});
    Open();
    ScriptRolls({99, 99});  // neither reflected nor dodged
    // Set after Open, and so low that a blow of one point is enough to fell the player.
    flow.MutableState().stamina = 1;
    const ev::HandDecided d = Hand(false, "h");
    EXPECT_EQ(d.word, HandWord::Bust);
    EXPECT_TRUE(d.playerStruck);
    const auto decided = heard.All<ev::DuelDecided>();
    ASSERT_EQ(decided.size(), 1u);
    EXPECT_TRUE(decided[0].playerFell);
    EXPECT_FALSE(decided[0].victory);
    const auto ended = heard.All<ev::DuelEnded>();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].outcome, ev::DuelOutcome::Defeat);
    // The enemy is compared by name with the one of floor 1, level 2, the level that Open takes by
    // default.
    EXPECT_EQ(ended[0].enemy->name, LevelEnemy(1, 2)->name);
    EXPECT_EQ(ended[0].ending.endGameTxt, "You Lost: Level 2");
    auto stored = StoredCampaign();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lastLevelState, LevelState::Lost);
    EXPECT_FALSE(stored->ongoingRunExists);
}

TEST_F(DuelFlowTest, APotionIsDrunkBetweenRoundsItsBuffTicksAndHealingAlwaysWorks) {
    // 17 against 19: the player stands and loses, so the round ends without a draw by either side.
    Decks({{Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"), Id("karo", "9")}});
    auto inventory = CharacterConsInventory::GetSave();
    // Two in stock, so that one left after drinking shows a single potion was taken.
    inventory->ChangeAmount(static_cast<int>(CT::RegenHealth), 2);
    inventory->ChangeAmount(static_cast<int>(CT::RestoreHealth), 1);
    // In stock on purpose: the refusal further down must come from the running buff and not from
    // an empty shelf.
    inventory->ChangeAmount(static_cast<int>(CT::HitChance), 1);
    Open();
    // Leaves room below full stamina, so that the instant potion and the regeneration can both be
    // seen to heal.
    flow.MutableState().stamina = 500;
    heard.events.clear();
    flow.Drink(static_cast<int>(CT::RegenHealth));
    EXPECT_EQ(heard.Names(),
              (std::vector<std::string>{"ConsumableDrunk", "BuffStarted", "ConsumablesLocked"}));
    const auto drunk = heard.All<ev::ConsumableDrunk>()[0];
    EXPECT_EQ(drunk.stockLeft, 1);
    EXPECT_TRUE(drunk.timed);
    EXPECT_FALSE(flow.ConsumablesUnlocked());
    // One buff at a time: the rules say so on the combat line.
    heard.events.clear();
    hellhand::test::ExpectError refused(
        "\"Potion of Truestrike\" asked for while a buff runs; not drunk");
    flow.Drink(static_cast<int>(CT::HitChance));
    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"DrinkRefused", "CombatText"}));
    ScriptRolls({99, 99});
    flow.Bet(false);
    flow.Settle();
    // Read after the cards have landed and just before the potion, so the rise can only come from
    // the drink.
    const float before = flow.State().stamina;
    heard.events.clear();
    flow.Drink(static_cast<int>(CT::RestoreHealth));  // during the hand
    EXPECT_EQ(heard.Count<ev::ConsumableDrunk>(), 1);
    EXPECT_GT(flow.State().stamina, before);
    flow.Stand();
    flow.Settle();
    // Counted from the last clear, so this is the tick of the one round played. The buff was drunk
    // before that round, which leaves its duration less one.
    const auto ticks = heard.All<ev::BuffTicked>();
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].type, CT::RegenHealth);
    EXPECT_TRUE(ticks[0].running);
    EXPECT_TRUE(ticks[0].tick.health);  // regeneration healed after the round
    EXPECT_EQ(ticks[0].roundsLeft, ConsumableData::GetConsumable(CT::RegenHealth).duration - 1);
    // A dispel between rounds ends it at once and unlocks the bar.
    heard.events.clear();
    flow.Dispel();
    // ConsumablesLocked is told when the lock goes off as well as on. Here the bar is free again
    // afterwards, so the name alone does not tell the state.
    EXPECT_EQ(heard.Names(), (std::vector<std::string>{"BuffDispelled", "ConsumablesLocked"}));
    EXPECT_TRUE(heard.All<ev::BuffDispelled>()[0].dispelled);
    EXPECT_EQ(flow.State().buff.buffDuration, 0);
    EXPECT_TRUE(flow.ConsumablesUnlocked());
}

TEST_F(DuelFlowTest, ALegendaryFiresAtItsMomentsAndEachIsTold) {
    // Heroic Resolve: on at the opening while the enemy is healthy, off once it
    // falls to three quarters; Behemoth's Weakness: once, at the opening.
    auto equipment = CharacterEquipment::GetSave();
    for (auto [slot, id] :
         {std::pair{CharacterEquipment::Slot::LeftRing, LN::HeroicResolve},
          std::pair{CharacterEquipment::Slot::RightRing, LN::BehemothsWeakness}}) {
        // Both rings must be in the equipment before Open, because the first moment they fire at
        // is the opening.
        Item::Ptr item = LegendaryData::GetLegendary(static_cast<int>(id));
        item->stage = 1;
        equipment->EquipItem(slot, item);
    }
    Decks({{Id("maca", "A"), Id("kupa", "K"), Id("sinek", "9"), Id("karo", "7")}});
    Open();
    std::vector<LN> atOpening;
    for (const auto& f : heard.All<ev::LegendaryFired>()) atOpening.push_back(f.outcome.id);
    // The order matters in this comparison: the left ring is told before the right one.
    EXPECT_EQ(atOpening, (std::vector<LN>{LN::HeroicResolve, LN::BehemothsWeakness}));
    const auto slots = heard.All<ev::Opened>()[0].legendarySlots;  // All gives a copy
    EXPECT_TRUE(slots[0].item && slots[1].item);
    // A blackjack that takes the enemy below three quarters switches Heroic Resolve off.
    const int maxHp = flow.State().currentEnemy->hp;
    // One point above three quarters: of 1000 health this gives 751, and a blow of one point would
    // reach the threshold. It is set after the opening, where Heroic Resolve has already switched
    // on.
    flow.MutableState().enemyHp = maxHp * 3 / 4 + 1;
    heard.events.clear();
    ScriptRolls({99});
    Hand(false, "");
    const auto fired = heard.All<ev::LegendaryFired>();
    // One event only: Behemoth's Weakness must stay silent after the opening.
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].outcome.id, LN::HeroicResolve);
    // Compared with an optional that holds false, because an empty one would not be equal to it.
    // The icon has to be switched off expressly, not just left unmentioned.
    EXPECT_EQ(fired[0].outcome.iconShown, std::optional<bool>(false));
}

TEST_F(DuelFlowTest, GivingUpRetiresTheRunOnceAndEndsTheDuel) {
    Open();
    ASSERT_TRUE(flow.CanGiveUp());
    // Giving up needs no signal from the scene: the single DuelEnded comes straight back from the
    // command, and the run is already stored as retired.
    const DuelEvents e = flow.GiveUp();
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(std::get<ev::DuelEnded>(e[0]).outcome, ev::DuelOutcome::GivenUp);
    EXPECT_TRUE(flow.GiveUp().empty());
    EXPECT_TRUE(flow.Bet(false).empty());
    EXPECT_EQ(flow.Next(), DuelNext::Nothing);
    auto stored = StoredCampaign();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->lastLevelState, LevelState::Retired);
}

TEST_F(DuelFlowTest, ARunWithoutAnEnemyIsRefusedAndRetired) {
    // Both expectations are set up before Open, since the errors are reported during it.
    hellhand::test::ExpectError outside("stored run at floor 42, level 1 is outside the campaign");
    hellhand::test::ExpectError refused("cannot start the duel: campaign floor 42 level 1");
    Open(42, 1);
    // Must be an ASSERT, as the next check reads opening[0]. The refusal is the sole event, with
    // no Opened before it.
    ASSERT_EQ(opening.size(), 1u);
    EXPECT_NE(std::get<ev::Refused>(opening[0]).why.find("floor 42"), std::string::npos);
    EXPECT_EQ(flow.Next(), DuelNext::Nothing);
    EXPECT_EQ(StoredCampaign()->lastLevelState, LevelState::Retired);
}

TEST_F(DuelFlowTest, EverySubscriberHearsWhatTheCommandsReturn) {
    Decks({{Id("maca", "10"), Id("kupa", "9"), Id("sinek", "10"), Id("karo", "7")}});
    Heard second;
    // The listener holds a reference to a local object, while flow belongs to the fixture and
    // lives longer. The id is kept to unsubscribe it before the test ends.
    const int id = flow.Subscribe([&second](const DuelEvent& e) { second.events.push_back(e); });
    Open();
    DuelEvents returned = opening;
    ScriptRolls({0});
    // A braced list is evaluated from left to right, so the four commands run in the order
    // written, and they have all run before the loop starts. step is a copy, which is why its
    // events can be moved out.
    for (DuelEvents step : {flow.Bet(false), flow.Settle(), flow.Stand(), flow.Settle()})
        for (DuelEvent& e : step) returned.push_back(std::move(e));
    EXPECT_EQ(second.Names(), heard.Names());
    // The same events reach a caller by two ways, as return values and through the listeners.
    // Joined in order, the returned lists must match what was heard.
    EXPECT_EQ(Heard{returned}.Names(), heard.Names());
    flow.Unsubscribe(id);
    // Accepted, because the last Settle ended the round. The unsubscribed listener must stay at
    // its old count while the other one grows.
    flow.Bet(false);
    EXPECT_EQ(second.events.size(), returned.size());
    EXPECT_GT(heard.events.size(), returned.size());
}

}  // namespace
}  // namespace hellhand::duel_test
