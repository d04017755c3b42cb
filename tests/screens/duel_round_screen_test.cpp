// The hand on screen, played through the buttons with stacked decks and
// scripted rolls: which buttons can be pressed when, the keys, the cards
// and texts shown, and how long a round takes.
#include "DuelScene.h"
#include "screens/duel/InnerGameTable.h"

namespace hellhand {
namespace {

using duel_test::Id;
using duel_test::ScriptRolls;
using duel_test::StackDeck;
using RT = RoundInfo::ResultType;

class RoundTest : public DuelTest {
  protected:
    void SetUp() override {
        DuelTest::SetUp();
        CampaignRun(2, 3, 2);
    }
    int BaseDamage() { return FloorData::GetFloor(2).enemies[2]->damage; }
    // Bets, then hits three times; after the first hit double stays off.
    void BetAndHitThrice() {
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Run().Press("BetBtn"));
        for (int hit = 0; hit < 3; ++hit) {
            ASSERT_TRUE(UntilPlayerTurn());
            if (hit > 0) {
                EXPECT_FALSE(Enabled("DoubleBtn"));
            }
            ASSERT_TRUE(Run().Press("HitBtn"));
        }
    }
    // True if hit, stand or double could be pressed at any frame until the round is over.
    bool PlayButtonsEverEnabledUntilRoundOver() {
        bool seen = false;
        Until([this, &seen] {
            seen = seen || Enabled("HitBtn") || Enabled("StandBtn") || Enabled("DoubleBtn");
            return Enabled("BetBtn");
        });
        return seen;
    }
};

TEST_F(RoundTest, PlayerBlackjackBeatsADealer21AtOnce) {
    StackDeck({Id("kupa", "A"), Id("kupa", "K"), Id("maca", "A"), Id("maca", "K")});
    StackDeck({});
    ScriptRolls({99});  // a roll that would miss: a blackjack never misses
    ASSERT_TRUE(Open());
    const int hp = State().enemyHp;
    ASSERT_TRUE(Run().Press("BetBtn"));
    EXPECT_FALSE(PlayButtonsEverEnabledUntilRoundOver());

    const auto& log = State().roundsLog;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].resultType, RT::Blackjack);
    EXPECT_EQ(log[0].playerPoints, 21);
    EXPECT_EQ(log[0].enemyPoints, 21);
    EXPECT_EQ(log[0].damageGiven, 150);  // mastery 100 at 150 % critical damage
    EXPECT_EQ(State().enemyHp, hp - 150);
    EXPECT_EQ(Text("LeftCombatTxt"), "150!");
    EXPECT_EQ(Text("CombatLogTxt"), "Damage dealt: 150 Life stolen: 0");
    EXPECT_EQ(LogRows(), std::vector<std::string>{"Critical damage dealt: 150"});
    EXPECT_EQ(platform::Rng().ScriptedIntsLeft(), 0u);
}

TEST_F(RoundTest, TwentyOneByAHitStandsAndTiesADealer21) {
    StackDeck(
        {Id("kupa", "5"), Id("kupa", "6"), Id("maca", "K"), Id("maca", "A"), Id("maca", "10")});
    StackDeck({});  // the tie clears the table too; no roll is drawn
    ASSERT_TRUE(Open());
    const int hp = State().enemyHp;
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("HitBtn"));
    EXPECT_FALSE(PlayButtonsEverEnabledUntilRoundOver());  // stood by itself

    const auto& log = State().roundsLog;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].resultType, RT::Draw);
    EXPECT_EQ(log[0].order, 1);
    EXPECT_EQ(log[0].playerPoints, 21);
    EXPECT_EQ(log[0].enemyPoints, 21);
    EXPECT_EQ(Text("CombatLogTxt"), "Draw!");
    EXPECT_EQ(Text("LeftCombatTxt"), "Draw");
    EXPECT_EQ(LogRows(), std::vector<std::string>{"Draw"});
    EXPECT_EQ(State().enemyHp, hp);
    EXPECT_EQ(State().stamina, 1000);
    EXPECT_EQ(platform::Rng().ScriptedIntsLeft(), 0u);
}

TEST_F(RoundTest, FiveCardsStandAutomaticallyAndDoubleStaysOffAfterAHit) {
    StackDeck({Id("kupa", "2"), Id("kupa", "3"), Id("maca", "K"), Id("maca", "7"), Id("sinek", "2"),
               Id("sinek", "4"), Id("sinek", "3")});
    StackDeck({});
    ScriptRolls({99, 99});
    BetAndHitThrice();
    // 2+3+2+4+3 = 14 with five cards: the dealer plays its 17 without a press.
    EXPECT_FALSE(PlayButtonsEverEnabledUntilRoundOver());
    const auto& log = State().roundsLog;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].playerPoints, 14);
    EXPECT_EQ(log[0].enemyPoints, 17);
    EXPECT_EQ(log[0].resultType, RT::GotHit);
}

TEST_F(RoundTest, AFifthCardOverTwentyOneBusts) {
    StackDeck({Id("kupa", "2"), Id("kupa", "3"), Id("maca", "K"), Id("maca", "7"), Id("sinek", "4"),
               Id("sinek", "5"), Id("sinek", "K")});
    StackDeck({});
    ScriptRolls({99, 99});
    BetAndHitThrice();
    ASSERT_TRUE(UntilRoundOver());
    const auto& log = State().roundsLog;
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].playerPoints, 24);
    EXPECT_EQ(log[0].enemyPoints, 17);  // the dealer never drew
    EXPECT_EQ(log[0].resultType, RT::GotHit);
}

// The dealer's rule itself is a rule test (tests/duel/hand_test.cpp); the
// screen shows the dealer's cards: the hole card face down, the others face up.
TEST_F(RoundTest, TheDealersHoleCardStaysFaceDown) {
    StackDeck({Id("kupa", "K"), Id("kupa", "Q"), Id("maca", "2"), Id("sinek", "2"), Id("karo", "2"),
               Id("maca", "3"), Id("sinek", "3"), Id("karo", "K")});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    EXPECT_EQ(State().enemyHand.size(),
              5u);  // five cards stand below 17 (the hole card turns as the dealer plays)
    EXPECT_EQ(State().enemyPoints, 12);
    const auto& hand = Game().DealerCards();  // the table's cards, with their pictures
    ASSERT_EQ(hand.size(), 5u);
    auto* hole = hand[0].gameObject.Get();
    ASSERT_NE(hole, nullptr);
    EXPECT_EQ(hole->GetComponent<platform::Image>()->picture.path, "CardBack");
    for (size_t i = 1; i < hand.size(); ++i)
        EXPECT_EQ(hand[i].gameObject->GetComponent<platform::Image>()->picture,
                  (platform::Picture{"Deck", hand[i].id - 1}));
}

TEST_F(RoundTest, VengeanceThenDoubleQuadruplesBothSides) {
    const int base = BaseDamage();
    // Round 1, won: 5+6, double on a 10 makes 21 against the dealer's 17.
    StackDeck(
        {Id("kupa", "5"), Id("kupa", "6"), Id("maca", "10"), Id("maca", "7"), Id("sinek", "10")});
    // Round 2, lost: 5+6, double on a 2 makes 13 against 18.
    StackDeck(
        {Id("kupa", "5"), Id("kupa", "6"), Id("maca", "10"), Id("maca", "8"), Id("sinek", "2")});
    ScriptRolls({0});
    StackDeck({});
    ScriptRolls({99, 99});
    ASSERT_TRUE(Open());
    State().currentEnemy->hp = 100000;
    State().enemyHp = 100000;

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Run().Press("VengeanceBtn"));
        ASSERT_TRUE(UntilPlayerTurn());
        ASSERT_TRUE(Run().Press("DoubleBtn"));
        EXPECT_FALSE(PlayButtonsEverEnabledUntilRoundOver());  // a double never asks again
    }
    const auto& log = State().roundsLog;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].resultType, RT::Hit);
    EXPECT_EQ(log[0].damageGiven, 400);
    EXPECT_EQ(log[1].resultType, RT::GotHit);
    EXPECT_EQ(log[1].damageTaken, 4.0f * static_cast<float>(base));
    EXPECT_EQ(State().enemyHp, 100000 - 400);
    EXPECT_EQ(State().stamina, 1000.0f - 4.0f * static_cast<float>(base));
    EXPECT_EQ(LogRows(), (std::vector<std::string>{
                             "Damage dealt: 400",
                             "Damage received: " + std::to_string(4 * base) + " (0 resisted)"}));
    // Both doublings last one round only.
    EXPECT_EQ(State().enemyDmg, base);
    EXPECT_EQ(platform::Rng().ScriptedIntsLeft(), 0u);
}

TEST_F(RoundTest, KeysActOnlyWhileTheirButtonIsEnabled) {
    StackDeck({Id("kupa", "K"), Id("kupa", "7"), Id("maca", "Q"), Id("maca", "7")});
    StackDeck({});
    ASSERT_TRUE(Open());
    Run().KeyPress(platform::Key::H);  // no hand yet: nothing to hit
    Run().KeyPress(platform::Key::D);
    Run().Frame();
    EXPECT_EQ(State().playerHand.size(), 0u);
    Run().KeyPress(platform::Key::B);
    Run().Frame();
    EXPECT_EQ(State().playerHand.size(), 2u);
    Run().KeyPress(platform::Key::B);  // a second bet is not possible
    Run().Frame();
    EXPECT_EQ(State().playerHand.size(), 2u);
    ASSERT_TRUE(UntilPlayerTurn());
    Run().KeyPress(platform::Key::S);
    ASSERT_TRUE(UntilRoundOver());
    ASSERT_EQ(State().roundsLog.size(), 1u);
    EXPECT_EQ(State().roundsLog[0].resultType, RT::Draw);  // 17 against 17
}

TEST_F(RoundTest, KeysWaitWhileSomethingCoversTheTable) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("GiveUpBtn"));
    Run().KeyPress(platform::Key::B);
    Run().Frame();
    EXPECT_EQ(State().playerHand.size(), 0u);
    ASSERT_TRUE(Run().Press("GiveUpCancelBtn"));

    // The first level of the story opens with the intro over the table.
    CampaignSave::DeleteObj();
    CampaignRun(1, 1);
    ASSERT_TRUE(Open());
    ASSERT_GT(Run().Find("MainCanvas")->ChildCount(), 0);
    Run().KeyPress(platform::Key::B);
    Run().Frame();
    EXPECT_EQ(State().playerHand.size(), 0u);
}

TEST_F(RoundTest, ARoundTakesAboutTwoSecondsOfAnimation) {
    StackDeck({Id("kupa", "K"), Id("kupa", "9"), Id("maca", "Q"), Id("maca", "7")});
    StackDeck({});
    ScriptRolls({0});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("BetBtn"));
    int frames = 0;
    ASSERT_TRUE(Until(
        [&] {
            ++frames;
            return Enabled("StandBtn");
        },
        0.5f));  // the deal
    EXPECT_LT(frames * Run().frameTime, 0.5f);
    ASSERT_TRUE(Run().Press("StandBtn"));
    frames = 0;
    // The hole card turns, the glow, the result and the decided table held to be read.
    ASSERT_TRUE(Until(
        [&] {
            ++frames;
            return Enabled("BetBtn");
        },
        3));
    EXPECT_LT(frames * Run().frameTime, DuelTable::kHoldSeconds + 1.0f);
}

// Bet, hit, stand and double by the focus ring as well as by their letters.
TEST_F(RoundTest, TheFocusRingBetsHitsStandsAndDoubles) {
    StackDeck(
        {Id("kupa", "2"), Id("kupa", "3"), Id("maca", "K"), Id("maca", "7"), Id("sinek", "2")});
    StackDeck(
        {Id("kupa", "4"), Id("kupa", "5"), Id("maca", "K"), Id("maca", "7"), Id("sinek", "9")});
    ASSERT_TRUE(Open());
    auto focus = [] {
        platform::Node* f = platform::Engine::Get().KeyboardFocus();
        return f ? f->Name() : std::string("(none)");
    };
    Run().KeyPress(platform::Key::Down);
    EXPECT_EQ(focus(), "BetBtn");  // the table's main action
    Run().KeyPress(platform::Key::Return);
    Run().Frame();
    EXPECT_EQ(State().playerHand.size(), 2u);
    ASSERT_TRUE(UntilPlayerTurn());
    EXPECT_EQ(focus(), "StandBtn");  // the bet went: the ring goes to the hand's main action
    Run().KeyPress(platform::Key::Left);
    EXPECT_EQ(focus(), "HitBtn");
    Run().KeyPress(platform::Key::Return);
    ASSERT_TRUE(UntilPlayerTurn());
    EXPECT_EQ(State().playerHand.size(), 3u);
    Run().KeyPress(platform::Key::Right);
    EXPECT_EQ(focus(), "StandBtn");
    Run().KeyPress(platform::Key::Return);
    ASSERT_TRUE(UntilRoundOver());
    ASSERT_EQ(State().roundsLog.size(), 1u);

    // The next round: Double from the ring (the double's card ends the hand).
    Run().KeyPress(platform::Key::Down);
    Run().KeyPress(platform::Key::Return);
    ASSERT_TRUE(UntilPlayerTurn());
    for (int i = 0; i < 3 && focus() != "DoubleBtn"; ++i) Run().KeyPress(platform::Key::Right);
    ASSERT_EQ(focus(), "DoubleBtn");
    Run().KeyPress(platform::Key::Return);
    ASSERT_TRUE(UntilRoundOver());
    ASSERT_EQ(State().roundsLog.size(), 2u);
    EXPECT_EQ(State().playerHand.size(), 0u);
}

}  // namespace
}  // namespace hellhand
