#pragma once
// The tips of a newcomer's first duels: short words at the bet, hit and
// stand, double, vengeance, the first potion and the first item, each shown
// once. Which have been seen is kept under a preferences key of its own,
// apart from the nine save kinds (no export or import carries it), like the
// options. Node-free; the duel screen shows them (InnerGameGuide.cpp).
#include <string>

namespace hellhand {

enum class GuideTip { Bet = 0, HitStand, Double, Vengeance, Potion, Item };

class GuideTips {
  public:
    static constexpr const char* kKey = "GuideTipsSeen";  // a bit per tip
    static constexpr int kCount = 6;

    // What the store holds (a value the game never writes counts as none
    // seen, with an error line: showing a tip again loses nothing).
    static GuideTips Load();

    bool Seen(GuideTip tip) const { return (bits_ & Bit(tip)) != 0; }
    bool AllSeen() const { return bits_ == kAll; }
    // Remembered at once (a tip is never shown twice, even after a restart).
    void MarkSeen(GuideTip tip);
    // "Skip tips": none of them shows again.
    void SkipAll();

    static const char* Title(GuideTip tip);
    static const char* Text(GuideTip tip);

  private:
    static constexpr int kAll = (1 << kCount) - 1;
    static int Bit(GuideTip tip) { return 1 << static_cast<int>(tip); }
    void Store();
    int bits_ = 0;
};

}  // namespace hellhand
