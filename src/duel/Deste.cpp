/*
 * Builds the 52 cards and puts them in a random or a chosen order. The constructor takes the front
 * of a queue shared by all decks if one waits there, and otherwise shuffles repeatedly.
 */
#include "duel/Deste.h"

#include <algorithm>
#include <deque>

#include "platform/services/Random.h"

namespace hellhand {

namespace {
std::deque<std::vector<int>>& Stacked() {
    static std::deque<std::vector<int>> orders;
    return orders;
}
}  // namespace

Deste::Deste()
    : tip{"kupa", "maca", "sinek", "karo"}, rakam{"K", "Q", "J", "10", "9", "8", "7",
                                                  "6", "5", "4", "3",  "2", "A"} {
    deste.reserve(52);
    DesteYap();
    if (!Stacked().empty()) {
        // Moved out first, because pop_front destroys the queue's element.
        const std::vector<int> order = std::move(Stacked().front());
        Stacked().pop_front();
        SetOrder(order);
        return;
    }
    for (int i = 0; i < kShuffles; ++i) deste = DesteKaristir();
}

void Deste::DesteYap() {
    for (int s = 0; s < static_cast<int>(tip.size()); ++s)
        for (int r = 0; r < static_cast<int>(rakam.size()); ++r)
            deste.emplace_back(tip[s] + rakam[r], s * 13 + r, r, tip[s], rakam[r]);
}

std::vector<Kart> Deste::DesteKaristir() {
    std::vector<Kart> result;
    result.reserve(deste.size());
    for (int n = static_cast<int>(deste.size()); n > 0; --n) {
        // With n = 52 and i = 5, card 5 goes out, card 51 fills its slot, and the next draw picks
        // from 0 to 50.
        const int i = platform::Rng().Range(0, n);
        result.push_back(std::move(deste[i]));
        if (i != n - 1) deste[i] = std::move(deste[n - 1]);
    }
    return result;
}

void Deste::SetOrder(const std::vector<int>& drawnFirst) {
    deste.clear();
    DesteYap();  // every card once, whatever the deck held
    std::vector<Kart> first;
    for (int id : drawnFirst) {
        auto it =
            std::find_if(deste.begin(), deste.end(), [id](const Kart& k) { return k.id == id; });
        // A repeated id ends up here as well, its card having been erased at the first match. For
        // {5, 9}, 9 is pushed back before 5, so 5 is drawn first.
        if (it == deste.end()) continue;
        first.push_back(std::move(*it));
        deste.erase(it);
    }
    // Drawing takes the last card: the chosen ones go on top, the first on the very top.
    for (auto it = first.rbegin(); it != first.rend(); ++it) deste.push_back(std::move(*it));
}

void Deste::StackNextDecks(std::vector<std::vector<int>> orders) {
    for (auto& o : orders) Stacked().push_back(std::move(o));
}

void Deste::ClearStackedDecks() {
    Stacked().clear();
}

}  // namespace hellhand
