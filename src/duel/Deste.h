#pragma once
// A fresh 52-card deck, built in a fixed order and shuffled ten times.
// Drawing takes the last card of `deste`.
#include <array>
#include <string>
#include <vector>

#include "duel/Kart.h"

namespace hellhand {

class Deste {
  public:
    std::vector<Kart> deste;
    std::array<std::string, 4> tip;
    std::array<std::string, 13> rakam;

    Deste();

    // Appends the 52 cards in construction order (suit by suit, K down to A).
    void DesteYap();
    // The cards of `deste` in random order: 52 draws without replacement, the
    // last undrawn card filling each gap. Leaves `deste` scrambled.
    std::vector<Kart> DesteKaristir();

    // The deck in a chosen order: the cards with these ids (1..52) are drawn
    // first, in the order listed; the others follow, from the highest id down.
    // Unknown and repeated ids are passed over.
    void SetOrder(const std::vector<int>& drawnFirst);

    // Tests: each deck built next takes the next of these orders (SetOrder)
    // instead of its shuffle, and draws no random number. One list per deck;
    // an empty list is a deck in construction order.
    static void StackNextDecks(std::vector<std::vector<int>> orders);
    static void ClearStackedDecks();

    static constexpr int kShuffles = 10;
};

// A hand's running total: an ace counts 11 until the total would pass 21.
// At most one ace is downgraded per added card, which is always enough.
inline void AddToHand(int& points, int& aceCount, const Kart& card) {
    if (card.deger == 11) ++aceCount;
    points += card.deger;
    if (points > 21 && aceCount > 0) {
        points -= 10;
        --aceCount;
    }
}

}  // namespace hellhand
