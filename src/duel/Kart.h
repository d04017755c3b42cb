#pragma once
// One playing card of a duel's deck.
//
// The duel's cards and moves have Turkish names in this game's code; what
// each name means:
//   Kart          a card            Deste          a deck of 52
//   deger         its blackjack value (2..11)
//   isim          its name, suit + rank ("kupaK")
//   tip           its suit: kupa hearts, maca spades, sinek clubs, karo diamonds
//   rakam         its rank: "K", "Q", "J", "10" ... "2", "A"
//   BjDegerleme   blackjack valuation      DesteYap / DesteKaristir  build / shuffle
//   KartCek       the player draws a card  KasaCek  the dealer ("kasa", the house) draws
//   EliKaybet     resolve the hand ("lose the hand"): with oyuncu == true the
//                 PLAYER lost it, with false the player won it
// Stat words: stamina is the player's health, mastery the damage of a won hand.
#include <string>

#include "platform/scene/Node.h"

namespace hellhand {

struct Kart {
    int deger = 0;      // blackjack value, 2 to 11
    std::string isim;   // suit text + rank text, e.g. "kupaK"
    std::string tip;    // "kupa", "maca", "sinek" or "karo"
    std::string rakam;  // "K", "Q", "J", "10" ... "2", "A"
    int id = 0;         // 1..52 in construction order; face picture id - 1 of "Deck"
    // The card's picture once dealt (the screen sets it; the rules never look):
    // reads empty while the card is in the deck and after the table is cleared.
    platform::NodeHandle gameObject;

    Kart() = default;
    // `idArg` is the 0-based construction position; `rankIndex` 0..12 gives the value.
    Kart(std::string isim, int idArg, int rankIndex, std::string tip, std::string rakam);

    // Recomputes `deger` from a rank index (0..12) and the card's own rank text.
    void BjDegerleme(int rankIndex);
};

}  // namespace hellhand
