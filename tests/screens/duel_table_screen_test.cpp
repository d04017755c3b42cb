// What the table shows of a hand and when: the result word and the stakes'
// chips, the hole card turned once the hand is decided, the decided table
// held before the round moves on (following the game speed, the step after
// the round run once) and kept until the player acts, the totals in step
// with the cards that have landed, the floating numbers where the blow fell,
// and health never shown below 0.
#include <algorithm>
#include <cctype>
#include <set>

#include "DuelScene.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "screens/duel/HandForecast.h"
#include "screens/duel/InnerGameTable.h"

namespace hellhand {
namespace {

using duel_test::Id;
using duel_test::ScriptRolls;
using duel_test::StackDeck;

class TableTest : public DuelTest {
  protected:
    void SetUp() override {
        DuelTest::SetUp();
        CampaignRun(2, 3, 2);
    }
    // Health the hands below cannot take away.
    void Sturdy() {
        State().currentEnemy->hp = 100000;
        State().enemyHp = 100000;
        State().maxStamina = State().stamina = 100000;
    }
    bool WordShown() { return Run().IsVisible("HandResultPlaque"); }
    platform::Node* Hole() {
        auto* panel = Run().Find("EnemyCardsPanel");
        for (int i = 0; panel && i < panel->ChildCount(); ++i)
            if (panel->Child(i)->Name() == "Card" && !panel->Child(i)->IsDestroyed())
                return panel->Child(i);
        return nullptr;
    }
    int CardsOnTable() {
        int n = 0;
        for (const char* parent : {"EnemyCardsPanel", "GUICanvas"})
            if (auto* p = Run().Find(parent))
                for (int i = 0; i < p->ChildCount(); ++i)
                    if (p->Child(i)->Name() == "Card" && !p->Child(i)->IsDestroyed()) ++n;
        return n;
    }
};

struct EndCase {
    const char* what;
    std::vector<int> deck;
    bool vengeance;
    std::vector<const char*> presses;  // after the deal, one per player turn
    std::vector<int> rolls;
    const char* word;
    bool vengeanceChip, doubleChip;
};

class HandEnds : public TableTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(HandEnds, TheDecidedTableShowsItsWordAndStaysUntilThePlayerActs) {
    const EndCase& c = GetParam();
    StackDeck(c.deck);
    StackDeck({});
    for (int r : c.rolls) platform::Rng().ScriptInts({r});
    ASSERT_TRUE(Open());
    Sturdy();
    ASSERT_TRUE(Run().Press(c.vengeance ? "VengeanceBtn" : "BetBtn"));
    for (const char* p : c.presses) {
        ASSERT_TRUE(Until([this] { return Enabled("StandBtn"); })) << c.what;
        // Face down while the player decides.
        ASSERT_NE(Hole(), nullptr) << c.what;
        EXPECT_EQ(Hole()->GetComponent<platform::Image>()->picture.path, "CardBack") << c.what;
        ASSERT_TRUE(Run().Press(p)) << c.what;
    }
    ASSERT_TRUE(Until([this] { return WordShown(); })) << c.what;
    EXPECT_EQ(Text("HandResultTxt"), c.word) << c.what;
    EXPECT_EQ(Run().IsVisible("VengeanceChip"), c.vengeanceChip) << c.what;
    EXPECT_EQ(Run().IsVisible("DoubleChip"), c.doubleChip) << c.what;
    // The rules have cleared the hand; its pictures stay in view.
    EXPECT_TRUE(State().playerHand.empty()) << c.what;
    const int cards = CardsOnTable();
    EXPECT_GE(cards, 4) << c.what;
    Run().Wait(DuelTable::kFlipSeconds + 0.05f);
    ASSERT_NE(Hole(), nullptr) << c.what;
    EXPECT_EQ(Hole()->GetComponent<platform::Image>()->picture.path, "Deck") << c.what;  // turned
    EXPECT_FALSE(Enabled("BetBtn")) << c.what;
    EXPECT_TRUE(State().roundsLog.empty()) << c.what;

    // A tap during the first moment leaves the hand on the table.
    ASSERT_TRUE(Run().Press("TableFelt")) << c.what;
    EXPECT_EQ(CardsOnTable(), cards) << c.what;

    // The round moves on (the bet is offered again); the decided hand stays,
    // word, blow and stakes, however long the player looks at it.
    ASSERT_TRUE(UntilRoundOver()) << c.what;
    EXPECT_EQ(State().roundsLog.size(), 1u) << c.what;
    Run().Wait(5);
    EXPECT_EQ(CardsOnTable(), cards) << c.what;
    EXPECT_TRUE(WordShown()) << c.what;
    EXPECT_EQ(Text("HandResultTxt"), c.word) << c.what;
    EXPECT_FALSE(Text("HandOutcomeTxt").empty()) << c.what;
    EXPECT_EQ(Run().IsVisible("VengeanceChip"), c.vengeanceChip) << c.what;
    EXPECT_EQ(Run().IsVisible("DoubleChip"), c.doubleChip) << c.what;

    // The player's next tap clears it.
    ASSERT_TRUE(Run().Press("TableFelt")) << c.what;
    EXPECT_EQ(CardsOnTable(), 0) << c.what;
    EXPECT_FALSE(WordShown()) << c.what;
    EXPECT_FALSE(Run().IsVisible("VengeanceChip")) << c.what;
    EXPECT_FALSE(Run().IsVisible("DoubleChip")) << c.what;
    EXPECT_EQ(Text("EnemyPointsTxt"), "0 Points") << c.what;
    EXPECT_TRUE(Enabled("BetBtn")) << c.what;
}

// Player, player, dealer (hole), dealer, then draws in order. Won hands roll
// a hit (0); lost hands roll neither reflect nor dodge (99, 99).
INSTANTIATE_TEST_SUITE_P(
    Table, HandEnds,
    ::testing::Values(
        EndCase{"a blackjack on the deal",
                {Id("maca", "A"), Id("kupa", "K"), Id("sinek", "9"), Id("karo", "7")},
                false,
                {},
                {0},
                "BLACKJACK",
                false,
                false},
        EndCase{"16, hit a 9",
                {Id("maca", "10"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "7"),
                 Id("kupa", "9")},
                false,
                {"HitBtn"},
                {99, 99},
                "BUST",
                false,
                false},
        EndCase{"20 against 6 + 4 drawing to 18",
                {Id("maca", "K"), Id("kupa", "Q"), Id("sinek", "6"), Id("karo", "4"),
                 Id("kupa", "5"), Id("maca", "3")},
                false,
                {"StandBtn"},
                {0},
                "WIN",
                false,
                false},
        EndCase{"19 against a dealer who busts",
                {Id("maca", "10"), Id("kupa", "9"), Id("sinek", "6"), Id("karo", "10"),
                 Id("kupa", "K")},
                false,
                {"StandBtn"},
                {0},
                "WIN",
                false,
                false},
        EndCase{"17 against 19",
                {Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"), Id("karo", "9")},
                false,
                {"StandBtn"},
                {99, 99},
                "LOSE",
                false,
                false},
        EndCase{"18 against 18",
                {Id("maca", "K"), Id("kupa", "8"), Id("sinek", "Q"), Id("karo", "8")},
                false,
                {"StandBtn"},
                {},
                "DRAW",
                false,
                false},
        EndCase{"a vengeance bet won",
                {Id("maca", "10"), Id("kupa", "9"), Id("sinek", "10"), Id("karo", "7")},
                true,
                {"StandBtn"},
                {0},
                "WIN",
                true,
                false},
        EndCase{"a double won",
                {Id("maca", "6"), Id("kupa", "5"), Id("sinek", "10"), Id("karo", "6"),
                 Id("kupa", "K"), Id("maca", "2")},
                false,
                {"DoubleBtn"},
                {0},
                "WIN",
                false,
                true},
        EndCase{"vengeance, then a double that busts",
                {Id("maca", "10"), Id("kupa", "2"), Id("sinek", "10"), Id("karo", "9"),
                 Id("kupa", "K")},
                true,
                {"DoubleBtn"},
                {99, 99},
                "BUST",
                true,
                true}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

TEST_F(TableTest, TheHoldFollowsTheGameSpeedAndTheStepAfterTheRoundRunsOnce) {
    const std::vector<int> deck = {Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"),
                                   Id("karo", "9")};
    StackDeck(deck);
    StackDeck(deck);
    StackDeck({});
    ScriptRolls({99, 99, 99, 99});
    ASSERT_TRUE(Open());
    Sturdy();
    platform::Animator* enemy =
        Run().Find("GUICanvas")->Child(0)->GetComponent<platform::Animator>();
    ASSERT_NE(enemy, nullptr);

    float held[2] = {0, 0};
    for (int round = 0; round < 2; ++round) {
        platform::Engine::Get().timeScale = round == 0 ? 1.0f : 2.0f;
        ASSERT_TRUE(Run().Press("BetBtn"));
        ASSERT_TRUE(UntilPlayerTurn());
        ASSERT_TRUE(Run().Press("StandBtn"));
        ASSERT_TRUE(Until([this] { return WordShown(); }));
        // The result animation ends inside the hold: its signal waits, raised.
        bool signalWaited = false;
        int frames = 0;
        ASSERT_TRUE(Until([&] {
            if (Enabled("BetBtn")) return true;
            ++frames;
            if (enemy->GetBool("CombatEnded")) {
                signalWaited = true;
                EXPECT_EQ(State().roundsLog.size(), static_cast<size_t>(round));
            }
            return false;
        }));
        held[round] = static_cast<float>(frames) * Run().frameTime;
        EXPECT_TRUE(signalWaited) << round;
        EXPECT_EQ(State().roundsLog.size(), static_cast<size_t>(round + 1));
        Run().Wait(0.5f);
        EXPECT_EQ(State().roundsLog.size(), static_cast<size_t>(round + 1));  // never twice
    }
    // About a second of game time from the word to the next bet.
    EXPECT_GE(held[0], DuelTable::kHoldSeconds);
    EXPECT_LT(held[0], DuelTable::kHoldSeconds + DuelTable::kFlipSeconds + 0.1f);
    EXPECT_NEAR(held[1], held[0] / 2, 0.05f);
}

// At every game speed, with reduced motion too, the decided hand waits for
// the player: the next bet clears it and deals the new one.
TEST_F(TableTest, TheKeptHandWaitsAtEverySpeedAndWithReducedMotion) {
    const std::vector<int> deck = {Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"),
                                   Id("karo", "9")};
    for (int i = 0; i < 6; ++i) StackDeck(deck);
    StackDeck({});
    for (int i = 0; i < 6; ++i) ScriptRolls({99, 99});
    ASSERT_TRUE(Open());
    Sturdy();
    int round = 0;
    for (bool calm : {false, true})
        for (float speed : {1.0f, 2.0f, 4.0f}) {
            SCOPED_TRACE(std::to_string(speed) + (calm ? "x, reduced motion" : "x"));
            platform::Engine::Get().timeScale = speed;
            platform::Engine::Get().reducedMotion = calm;
            ASSERT_TRUE(Run().Press("BetBtn"));
            EXPECT_FALSE(WordShown());  // the bet cleared the hand before
            ASSERT_TRUE(UntilPlayerTurn());
            ASSERT_TRUE(Run().Press("StandBtn"));
            ASSERT_TRUE(UntilRoundOver());
            ++round;
            Run().Wait(20);
            EXPECT_TRUE(WordShown());
            EXPECT_EQ(Text("HandResultTxt"), "LOSE");
            EXPECT_EQ(Text("HandOutcomeTxt"),
                      "You take " + std::to_string(State().currentEnemy->damage));
            EXPECT_EQ(CardsOnTable(), 4);
            EXPECT_EQ(Text("PlayerPointsTxt"), "17 Points");
            EXPECT_EQ(Text("EnemyPointsTxt"), "19 Points");
            EXPECT_EQ(State().roundsLog.size(), static_cast<size_t>(round));
        }
    platform::Engine::Get().reducedMotion = false;
}

TEST_F(TableTest, StandingAsTheDealEndsWaitsForTheDealersOwnGlow) {
    // The dealer holds 19 and draws nothing; the player stands the moment he
    // may, while the bet's glow still plays.
    StackDeck({Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"), Id("karo", "9")});
    StackDeck({});
    ScriptRolls({99, 99});
    ASSERT_TRUE(Open());
    Sturdy();
    platform::Animator* glow =
        Run().Find("EnemyPointsGlowEffect")->GetComponent<platform::Animator>();
    ASSERT_NE(glow, nullptr);
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(glow->IsInState("Glow"));  // the bet's
    ASSERT_TRUE(Run().Press("StandBtn"));
    bool bets = true, dealers = false;  // which glow plays
    ASSERT_TRUE(Until([&] {
        if (!glow->IsInState("Glow"))
            bets = false;
        else if (!bets)
            dealers = true;
        return WordShown();
    }));
    // The hands are compared once the dealer's glow has played through.
    EXPECT_TRUE(dealers);
    EXPECT_FALSE(glow->IsInState("Glow"));
}

TEST_F(TableTest, AtEverySpeedTheHandGoesOnInTheFrameItsCardLands) {
    StackDeck({Id("maca", "10"), Id("kupa", "2"), Id("sinek", "10"), Id("karo", "7"),
               Id("kupa", "5"), Id("maca", "3")});
    StackDeck({});
    ASSERT_TRUE(Open());
    Sturdy();
    for (float speed : {1.0f, 2.0f, 4.0f}) {
        platform::Engine::Get().timeScale = speed;
        ASSERT_TRUE(Run().Press(speed == 1 ? "BetBtn" : "HitBtn")) << speed;
        // The total that counts the new card and the buttons for the next
        // choice show in the same frame.
        const std::string before = Text("PlayerPointsTxt");
        ASSERT_TRUE(Until([&] {
            return Text("PlayerPointsTxt") != before && Text("PlayerPointsTxt") != "";
        })) << speed;
        if (speed == 1) {  // the deal: its second card
            ASSERT_TRUE(Until([&] { return Text("PlayerPointsTxt") == "12 Points"; }));
        }
        EXPECT_TRUE(Enabled("HitBtn")) << speed << ": " << Text("PlayerPointsTxt");
    }
    EXPECT_EQ(Text("PlayerPointsTxt"), "20 Points");
}

TEST_F(TableTest, TotalsChangeAsTheirCardsLand) {
    StackDeck({Id("maca", "K"), Id("kupa", "Q"), Id("sinek", "6"), Id("karo", "4"), Id("kupa", "5"),
               Id("maca", "3")});
    StackDeck({});
    ScriptRolls({0});
    ASSERT_TRUE(Open());
    Sturdy();
    auto record = [this](std::vector<std::string>& seen, const char* name,
                         const std::function<bool()>& until) {
        return Until([&] {
            const std::string t = Text(name);
            if (seen.empty() || seen.back() != t) seen.push_back(t);
            return until();
        });
    };
    std::vector<std::string> mine, dealer;
    ASSERT_TRUE(Run().Press("BetBtn"));
    EXPECT_EQ(Text("PlayerPointsTxt"), "");  // not before a card is down
    std::vector<std::string> dealerAtBet;
    ASSERT_TRUE(Until([&] {
        for (auto* list : {&mine, &dealerAtBet}) {
            const std::string t = Text(list == &mine ? "PlayerPointsTxt" : "EnemyPointsTxt");
            if (list->empty() || list->back() != t) list->push_back(t);
        }
        return Enabled("StandBtn") && Text("EnemyPointsTxt") == "4 Points";
    }));
    EXPECT_EQ(mine, (std::vector<std::string>{"", "10 Points", "20 Points"}));
    EXPECT_EQ(dealerAtBet,
              (std::vector<std::string>{"0 Points", "4 Points"}));  // the face-up card alone

    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(record(dealer, "EnemyPointsTxt", [this] { return WordShown(); }));
    // The hole card turned (6 + 4), then each draw as it lands.
    EXPECT_EQ(dealer,
              (std::vector<std::string>{"4 Points", "10 Points", "15 Points", "18 Points"}));
    EXPECT_EQ(State().roundsLog.size(), 0u);
    // The decided hand is kept after the round: the badges still match its cards.
    ASSERT_TRUE(UntilRoundOver());
    EXPECT_EQ(Text("EnemyPointsTxt"), "18 Points");
    EXPECT_EQ(Text("PlayerPointsTxt"), "20 Points");
    // A key clears the table, and the dealer holds nothing again.
    Run().KeyPress(platform::Key::Tab);
    EXPECT_EQ(Text("EnemyPointsTxt"), "0 Points");
    EXPECT_FALSE(Run().IsVisible("PlayerPointsBadge"));
}

TEST_F(TableTest, TheNumbersRiseFromWhoeverWasStruckAndFade) {
    // Round 1 won (the enemy struck), round 2 lost (the player struck).
    StackDeck({Id("maca", "K"), Id("kupa", "Q"), Id("sinek", "10"), Id("karo", "7")});
    StackDeck({Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"), Id("karo", "9")});
    StackDeck({});
    ScriptRolls({0});
    ScriptRolls({99, 99});
    ASSERT_TRUE(Open());
    Sturdy();
    auto inside = [](const platform::Rect& in, const platform::Rect& out) {
        return in.x >= out.x && in.x + in.w <= out.x + out.w;
    };
    for (const char* panel : {"MonsterImg", "PlayerStats"}) {
        ASSERT_TRUE(Run().Press("BetBtn"));
        ASSERT_TRUE(UntilPlayerTurn());
        ASSERT_TRUE(Run().Press("StandBtn"));
        ASSERT_TRUE(Until([this] { return WordShown(); }));
        Run().Wait(0.2f);
        auto* left = Run().Find("LeftCombatTxt");
        ASSERT_FALSE(Text("LeftCombatTxt").empty()) << panel;
        EXPECT_GT(left->alpha, 0.9f) << panel;
        const platform::Rect text = left->WorldBounds();
        const platform::Rect where = Run().Find(panel)->WorldBounds();
        EXPECT_TRUE(inside(text, where)) << panel;  // across: within the struck side's panel
        const float y0 = text.y;
        Run().Wait(0.3f);
        EXPECT_GT(left->WorldBounds().y, y0) << panel;  // rising
        Run().Wait(0.6f);
        EXPECT_EQ(left->alpha, 0.0f) << panel;  // gone within a second
        ASSERT_TRUE(UntilRoundOver()) << panel;
    }
}

// A tie writes only its own word: the health a won hand stole before is not
// floated again.
TEST_F(TableTest, ATieFloatsOnlyItsOwnWord) {
    StackDeck({Id("maca", "K"), Id("kupa", "Q"), Id("sinek", "10"), Id("karo", "7")});
    StackDeck({Id("maca", "K"), Id("kupa", "8"), Id("sinek", "Q"), Id("karo", "8")});
    StackDeck({});
    ScriptRolls({0});
    ASSERT_TRUE(Open());
    Sturdy();
    State().stamina = 50000;  // room to heal
    State().lifeSteal = 10;
    auto* right = Run().Find("RightCombatTxt");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Run().Press("BetBtn"));
        ASSERT_TRUE(UntilPlayerTurn());
        ASSERT_TRUE(Run().Press("StandBtn"));
        ASSERT_TRUE(Until([this] { return WordShown(); }));
        Run().Wait(0.2f);
        if (round == 0) {
            EXPECT_EQ(Text("RightCombatTxt"), "+10");
            EXPECT_GT(right->alpha, 0.9f);
        } else {
            EXPECT_EQ(Text("HandResultTxt"), "DRAW");
            EXPECT_EQ(Text("LeftCombatTxt"), "Draw");
            EXPECT_EQ(right->alpha, 0.0f);  // the earlier "+10" stays unseen
        }
        ASSERT_TRUE(UntilRoundOver());
    }
}

// A total with an ace still counted 11 shows both its values beside the
// badge, whose own text stays the rules' ("14 Points"); the dealer's too.
TEST_F(TableTest, ASoftTotalShowsBothValues) {
    // A + 3 against A up (hole 6): the player hits a 10 (hard 14).
    StackDeck(
        {Id("maca", "A"), Id("kupa", "3"), Id("sinek", "6"), Id("karo", "A"), Id("kupa", "10")});
    StackDeck({});
    ScriptRolls({99, 99});
    ASSERT_TRUE(Open());
    Sturdy();
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    Run().Wait(0.5f);  // the bet's glow has shown the dealer's up card
    EXPECT_EQ(Text("PlayerPointsTxt"), "14 Points");
    EXPECT_TRUE(Run().IsVisible("PlayerSoftTxt"));
    EXPECT_EQ(Text("PlayerSoftTxt"), "4/14");
    EXPECT_EQ(Text("EnemyPointsTxt"), "11 Points");
    EXPECT_EQ(Text("EnemySoftTxt"), "1/11");
    ASSERT_TRUE(Run().Press("HitBtn"));
    ASSERT_TRUE(
        Until([this] { return Text("PlayerPointsTxt") == "14 Points" && Enabled("StandBtn"); }));
    EXPECT_FALSE(Run().IsVisible("PlayerSoftTxt"));  // the ace counts 1 now
    ASSERT_TRUE(Run().Press("StandBtn"));
    // The dealer stands on a soft 17, shown both ways with his hand.
    ASSERT_TRUE(Until([this] { return WordShown(); }));
    Run().Wait(DuelTable::kFlipSeconds);
    EXPECT_EQ(Text("EnemyPointsTxt"), "17 Points");
    EXPECT_EQ(Text("EnemySoftTxt"), "7/17");
    EXPECT_EQ(Text("HandResultTxt"), "LOSE");
}

// Between hands: what a won hand deals and a lost one costs under each bet,
// the enemy's element (with the player's resistance to it) and its rank; and
// the log's rows say whose total is whose.
struct StakesCase {
    int level;
    const char* rank;  // "" for an ordinary enemy
};
class StakesShown : public DuelTest, public ::testing::WithParamInterface<StakesCase> {};

TEST_P(StakesShown, BeforeTheBetAndInTheLog) {
    const StakesCase& c = GetParam();
    CampaignRun(2, c.level, 2);
    StackDeck({Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"), Id("karo", "9")});
    StackDeck({});
    ScriptRolls({99, 99});
    ASSERT_TRUE(Open());
    const Enemy& enemy = *State().currentEnemy;
    EXPECT_EQ(Run().IsVisible("EnemyRankTxt"), *c.rank != 0) << c.level;
    if (*c.rank) {
        EXPECT_EQ(Text("EnemyRankTxt"), c.rank) << c.level;
    }
    EXPECT_EQ(Text("EnemyElementTxt"), ElementName(enemy.damageType)) << c.level;
    const int m = static_cast<int>(State().mastery);
    EXPECT_EQ(Text("BetSubTxt"),
              "Win " + std::to_string(m) + " \xC2\xB7 Loss " + std::to_string(enemy.damage))
        << c.level;
    EXPECT_EQ(Text("VengeanceSubTxt"),
              "Both \xC3\x97"
              "2: Win " +
                  std::to_string(2 * m) + " \xC2\xB7 Loss " + std::to_string(2 * enemy.damage))
        << c.level;
    // A resistance to the element lowers the loss, and says so.
    State().currentEnemy->hp = State().enemyHp = 100000;
    State().maxStamina = State().stamina = 100000;
    State().coldResist = State().fireResist = State().lightningResist = State().poisonResist =
        State().physicalResist = 10;
    for (int line = 0; line < 5 && Run().IsVisible("DialogScreen"); ++line) {  // a boss has its say
        ASSERT_TRUE(Run().Press("DialogScreen"));
        Run().Wait(0.4f);
    }
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(UntilRoundOver());
    const int lossAfter = static_cast<int>(static_cast<float>(enemy.damage) -
                                           10.0f * static_cast<float>(enemy.damage) / 100.0f);
    EXPECT_NE(Text("BetSubTxt").find("Loss " + std::to_string(lossAfter)), std::string::npos)
        << Text("BetSubTxt");
    EXPECT_EQ(Text("EnemyElementTxt"),
              std::string(ElementName(enemy.damageType)) + " \xC2\xB7 10% resisted");
    auto* row = Run().Find("CombatLogPanel")->Child(0);
    EXPECT_EQ(platform::ShownText(*row->FindDescendant("AllyLabel")), "You");
    EXPECT_EQ(platform::ShownText(*row->FindDescendant("AllyPoints")), "17");
    EXPECT_EQ(platform::ShownText(*row->FindDescendant("EnemyPoints")), "19");
    EXPECT_EQ(platform::ShownText(*row->FindDescendant("EnemyLabel")), "Dealer");
}

INSTANTIATE_TEST_SUITE_P(Ranks, StakesShown,
                         ::testing::Values(StakesCase{2, ""}, StakesCase{3, "ELITE"},
                                           StakesCase{9, "BOSS"}));

TEST_F(TableTest, HealthIsNeverShownBelowZero) {
    StackDeck({Id("maca", "A"), Id("kupa", "K"), Id("sinek", "9"), Id("karo", "7")});
    StackDeck({});
    ScriptRolls({0});
    ASSERT_TRUE(Open());
    State().enemyHp = 10;  // a blackjack deals 150
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilEnding());
    EXPECT_EQ(State().enemyHp, -140);  // the rules keep the overkill
    EXPECT_EQ(Text("EnemyHpTxt"), EnemyHpShown(0));
}

// Every shown text, as small as it may get (a text that shrinks to fit counts
// at its smallest), in canvas units.
void SmallTexts(platform::Node& n, std::set<std::string>& out) {
    if (!n.Active() || n.IsDestroyed()) return;
    if (auto* t = n.GetComponent<platform::Text>(); t && !t->GetText().empty()) {
        const float smallest = t->bestFit ? std::min(t->fontSize, t->minFontSize) : t->fontSize;
        if (smallest < 24)
            out.insert(n.Name() + " \"" + t->GetText() + "\" at " + std::to_string(smallest));
    }
    for (const auto& c : n.Children()) SmallTexts(*c, out);
}

TEST_F(TableTest, EveryTextIsReadableOnAPhoneAndTheLogFollowsItsNewestRow) {
    // Ten ties (a row each, nobody struck), then a blackjack that kills.
    for (int i = 0; i < 10; ++i)
        StackDeck({Id("maca", "K"), Id("kupa", "8"), Id("sinek", "Q"), Id("karo", "8")});
    StackDeck({Id("maca", "A"), Id("kupa", "K"), Id("sinek", "9"), Id("karo", "7")});
    StackDeck({});
    ScriptRolls({0});
    ASSERT_TRUE(Open());
    std::set<std::string> small;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Run().Press("BetBtn"));
        ASSERT_TRUE(UntilPlayerTurn());
        SmallTexts(*Run().Find("GUICanvas"), small);
        ASSERT_TRUE(Run().Press("StandBtn"));
        ASSERT_TRUE(Until([this] { return WordShown(); }));
        SmallTexts(*Run().Find("GUICanvas"), small);
        ASSERT_TRUE(UntilRoundOver());
    }
    EXPECT_EQ(LogRows().size(), 10u);
    Run().Wait(0.7f);
    auto* scroll = Run().Find("CombatLogScroll");
    auto* view = scroll->GetComponent<platform::ScrollView>();
    ASSERT_GT(view->Content()->Height(), view->Viewport()->Height());  // the log scrolls...
    EXPECT_EQ(view->VerticalNormalizedPosition(), 0.0f);  // ...and shows its newest row
    auto* last = Run().Find("CombatLogPanel")->Child(9);
    EXPECT_GE(last->WorldBounds().y, view->Viewport()->WorldBounds().y - 1);

    State().enemyHp = 1;
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilEnding());
    Run().Wait(0.6f);
    SmallTexts(*Run().Find("GUICanvas"), small);
    EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
}

}  // namespace
}  // namespace hellhand
