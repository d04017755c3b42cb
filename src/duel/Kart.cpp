#include "duel/Kart.h"

#include <charconv>

namespace hellhand {

Kart::Kart(std::string isimArg, int idArg, int rankIndex, std::string tipArg, std::string rakamArg)
    : isim(std::move(isimArg)), tip(std::move(tipArg)), rakam(std::move(rakamArg)), id(idArg + 1) {
    BjDegerleme(rankIndex);
}

void Kart::BjDegerleme(int rankIndex) {
    if (rankIndex >= 0 && rankIndex <= 3) {
        deger = 10;  // K, Q, J, 10
    } else if (rankIndex == 12) {
        deger = 11;  // the ace counts 11 until a hand would bust
    } else {
        int v = 0;
        auto [ptr, ec] = std::from_chars(rakam.data(), rakam.data() + rakam.size(), v);
        (void)ptr;
        deger = ec == std::errc() ? v : 0;
    }
}

}  // namespace hellhand
