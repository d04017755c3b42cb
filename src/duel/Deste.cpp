#include "duel/Deste.h"

#include "platform/services/Random.h"

namespace hellhand {

Deste::Deste()
    : tip{"kupa", "maca", "sinek", "karo"},
      rakam{"K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2", "A"} {
    deste.reserve(52);
    DesteYap();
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
        const int i = platform::Rng().Range(0, n);
        result.push_back(std::move(deste[i]));
        if (i != n - 1) deste[i] = std::move(deste[n - 1]);
    }
    return result;
}

}  // namespace hellhand
