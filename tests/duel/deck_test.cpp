// Cards and deck: construction order, values, the shuffle, hand totals.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "DuelRules.h"
#include "duel/Deste.h"
#include "platform/services/Random.h"

namespace hellhand {
namespace {

class DeckTest : public ::testing::Test {
  protected:
    void TearDown() override {
        platform::Rng().ClearScript();
        Deste::ClearStackedDecks();
    }
    static std::vector<int> DrawOrder(Deste& d) {
        std::vector<int> ids;
        for (auto it = d.deste.rbegin(); it != d.deste.rend(); ++it) ids.push_back(it->id);
        return ids;
    }
};

TEST_F(DeckTest, NewDeckHoldsEveryCardOnceShuffled) {
    const int before = platform::Rng().intDraws;
    Deste d;
    EXPECT_EQ(platform::Rng().intDraws - before, 520);  // ten shuffles of 52 draws
    ASSERT_EQ(d.deste.size(), 52u);
    std::set<int> ids;
    std::map<std::string, int> bySuit, byRank;
    for (const Kart& k : d.deste) {
        ids.insert(k.id);
        ++bySuit[k.tip];
        ++byRank[k.rakam];
        EXPECT_EQ(k.isim, k.tip + k.rakam);
    }
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 52);
    for (const auto& [suit, n] : bySuit) EXPECT_EQ(n, 13) << suit;
    for (const auto& [rank, n] : byRank) EXPECT_EQ(n, 4) << rank;
}

TEST_F(DeckTest, ConstructionOrderAndValues) {
    Deste d;
    d.deste.clear();
    d.DesteYap();
    ASSERT_EQ(d.deste.size(), 52u);
    struct Case {
        int index;
        const char* name;
        int id;
        int value;
    };
    for (const Case& c :
         {Case{0, "kupaK", 1, 10}, Case{12, "kupaA", 13, 11}, Case{13, "macaK", 14, 10},
          Case{51, "karoA", 52, 11}, Case{34, "sinek5", 35, 5}, Case{3, "kupa10", 4, 10},
          Case{4, "kupa9", 5, 9}, Case{11, "kupa2", 12, 2}}) {
        const Kart& k = d.deste[static_cast<size_t>(c.index)];
        EXPECT_EQ(k.isim, c.name);
        EXPECT_EQ(k.id, c.id) << c.name;
        EXPECT_EQ(k.deger, c.value) << c.name;
    }
}

TEST_F(DeckTest, ShuffleDrawsWithoutReplacementFillingTheGap) {
    Deste d;
    d.deste.clear();
    d.DesteYap();
    // Draw index 0 twice, then the last one left: the last card fills each gap.
    platform::Rng().ClearScript();
    std::vector<int> script(52, 0);
    script[1] = 50;  // after the first draw 51 remain; index 50 is the last
    for (int v : script) platform::Rng().ScriptInts({v});
    const std::vector<Kart> r = d.DesteKaristir();
    ASSERT_EQ(r.size(), 52u);
    EXPECT_EQ(r[0].id, 1);   // element 0
    EXPECT_EQ(r[1].id, 51);  // element 50 (karo2), not the moved karoA
    EXPECT_EQ(r[2].id, 52);  // karoA had moved into slot 0
    std::set<int> ids;
    for (const Kart& k : r) ids.insert(k.id);
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(platform::Rng().ScriptedIntsLeft(), 0u);
}

// The seam for tests: a deck in a chosen order, set directly, drawing no
// random number; the rest of the deck follows from the highest id down.
TEST_F(DeckTest, SetOrderPutsTheChosenCardsOnTop) {
    using duel_test::Id;
    Deste d;
    d.SetOrder({Id("kupa", "A"), Id("karo", "K"), Id("kupa", "A"), 0, 53, Id("sinek", "5")});
    ASSERT_EQ(d.deste.size(), 52u);
    const std::vector<int> order = DrawOrder(d);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5),
              (std::vector<int>{13, 40, 35, 52, 51}));  // repeats and unknown ids passed over
    std::set<int> ids(order.begin(), order.end());
    EXPECT_EQ(ids.size(), 52u);
    EXPECT_EQ(d.deste.back().isim, "kupaA");
    EXPECT_EQ(d.deste.back().deger, 11);
}

TEST_F(DeckTest, StackedDecksComeInTurnWithoutShuffling) {
    Deste::StackNextDecks({{duel_test::Id("maca", "Q")}, {}});
    const int before = platform::Rng().intDraws;
    Deste first, second;
    EXPECT_EQ(platform::Rng().intDraws, before);
    EXPECT_EQ(DrawOrder(first)[0], duel_test::Id("maca", "Q"));
    EXPECT_EQ(DrawOrder(second)[0], 52);  // construction order: karoA on top
    Deste third;                          // the stack is used up: shuffled again
    EXPECT_EQ(platform::Rng().intDraws - before, 520);
    EXPECT_EQ(third.deste.size(), 52u);
}

TEST_F(DeckTest, HandTotals) {
    auto card = [](int rankIndex) {
        static const char* ranks[] = {"K", "Q", "J", "10", "9", "8", "7",
                                      "6", "5", "4", "3",  "2", "A"};
        return Kart(std::string("kupa") + ranks[rankIndex], 0, rankIndex, "kupa", ranks[rankIndex]);
    };
    const int A = 12, K = 0, five = 8, nine = 4, six = 7;
    struct Case {
        std::vector<int> ranks;
        int total;
        int aces;
    };
    for (const Case& c : {Case{{A, A}, 12, 1}, Case{{A, A, nine}, 21, 1}, Case{{K, five, A}, 16, 0},
                          Case{{A, five, K}, 16, 0}, Case{{A, five, K, A}, 17, 0},
                          Case{{A, six}, 17, 1}, Case{{K, K, K}, 30, 0}}) {
        int points = 0, aces = 0;
        for (int r : c.ranks) AddToHand(points, aces, card(r));
        EXPECT_EQ(points, c.total);
        EXPECT_EQ(aces, c.aces);
    }
}

}  // namespace
}  // namespace hellhand
