#pragma once
// What the duel's table shows between the rules' steps: the dealer's cards
// landing one by one, the hole card turned once the hand is decided, both
// totals in step with the cards that have landed (a soft total with both its
// values), the stakes in force (vengeance, double), the hand's result word
// with what its blow did, and the decided table kept in view; plus the
// floating numbers that rise from whoever was struck. Nothing here touches
// the duel's state: the controller feeds it cards and moments and asks
// Holding() before it moves on.
//
// A decided hand is held a moment (the step after the round waits for it),
// then stays on the table until the player's next action (a bet, a tap, a
// key: Release), at every game speed. Times are game time (the engine's time
// scale applies), so a faster game speed shortens every hold and landing alike.
#include <optional>
#include <string>
#include <vector>

#include "duel/DuelEvents.h"
#include "platform/art/Resources.h"
#include "platform/scene/Node.h"

namespace hellhand {

class DuelTable {
  public:
    using Word = HandWord;  // the flow's word for a decided hand
    static const char* WordText(Word w);

    // How long the decided hand stays on the table, in seconds at normal speed.
    static constexpr float kHoldSeconds = 1.0f;
    // A dealer card's flight from the shoe, the hole card's turn, the gap
    // between the dealer's draws, and a floating number's life.
    static constexpr float kLandSeconds = 0.25f, kFlipSeconds = 0.25f, kDrawGapSeconds = 0.3f;
    static constexpr float kFloatSeconds = 1.0f;
    static constexpr float kClockSlack = 1e-3f;

    struct Nodes {
        platform::NodeHandle playerPointsTxt, playerPointsBadge, enemyPointsTxt;
        platform::NodeHandle resultPlaque, resultTxt, vengeanceChip, doubleChip;
        platform::NodeHandle
            glow;  // the dealer-points glow: raised when the dealer's last card flies
        // The soft totals beside the badges ("4/14", each text on its chip),
        // and the blow's line under the word.
        platform::NodeHandle playerSoftTxt, enemySoftTxt, outcomeTxt;
    };
    void Bind(Nodes nodes) { n_ = std::move(nodes); }

    // Every frame, before the controller reads its signals.
    void Step(float dt);
    // The totals in step with the cards that have landed, again after the
    // frame's animators: a player card that lands this frame counts at once.
    void RefreshTotals();

    // A player card just dealt (its own animator flies it to its slot).
    void AddPlayerCard(platform::NodeHandle card, int deger);
    // A dealer card placed at `slot` in the dealer's panel, shown once it has
    // flown in. The hole card (the round's first) stays face down until Decide.
    void AddDealerCard(platform::NodeHandle card, int deger, platform::Vec2 slot, bool hole,
                       std::optional<platform::Picture> face);
    // The dealer's turn: the hole card turns first, the cards drawn after this
    // land one by one, and the glow is raised as the last one flies.
    void BeginDealerTurn();
    void EndDealerDraws();

    // Vengeance or a double in force this hand.
    void SetStakes(bool vengeance, bool doubled);

    // The hand is decided: the hole card turns (if it has not), the word and
    // the blow's line show, and the table is held for kHoldSeconds from now.
    void Decide(Word word, const std::string& outcome);
    // The rules have cleared the hand: a decided hand's pictures stay until
    // Release; any other table clears at once.
    void ClearWhenDone();
    // The player acted: a kept hand leaves the table (not before its hold is
    // over). True when it did.
    bool Release();
    // A decided hand is on the table, its rules' hand already cleared.
    bool Kept() const { return kept_; }
    // True while the decided hand is still on show; the step after the round
    // waits. The clock sums frame times: a hair short of the end is rounding,
    // not another frame to wait.
    bool Holding() const { return holdUntil_ - clock_ > kClockSlack; }
    bool HasPlayerCards() const { return !player_.empty(); }
    // The player's cards on the table (the hand in play or the kept one).
    std::vector<platform::NodeHandle> PlayerCardNodes() const {
        std::vector<platform::NodeHandle> nodes;
        for (const Card& c : player_) nodes.push_back(c.node);
        return nodes;
    }
    // The dealer's turn is on show and its glow raised: the glow's end that
    // follows compares the hands (an earlier glow, the bet's, does not).
    bool DealerTurnShown() const { return dealerTurn_ && glowRaised_; }

    // A floating number that rises from `spot` (anchored at the top of its
    // parent) and fades out within kFloatSeconds (the blow stays in words
    // under the result word while the hand is kept).
    void Float(platform::NodeHandle text, platform::Vec2 spot);

    // Empty pictures and words, at once (a scene that closes, a test).
    void ClearNow();

  private:
    struct Card {
        platform::NodeHandle node;
        int deger = 0;
        bool hole = false, faceUp = true, landed = false;
        float start = 0;  // dealer cards: when the flight begins
        platform::Vec2 from, to;
        std::optional<platform::Picture> face;  // the hole card's face, shown when it turns
    };
    struct Floating {
        platform::NodeHandle node;
        platform::Vec2 spot;
        float start = 0;
    };
    void StepDealer(Card& c);
    void ShowSoft(const platform::NodeHandle& h, int points, bool soft);
    static void ShowChip(const platform::NodeHandle& text, bool on);
    void StepFlip(Card& c);
    float NextFlightStart();

    Nodes n_;
    float clock_ = 0;
    std::vector<Card> player_, dealer_;
    std::vector<Floating> floats_;
    float flipAt_ = -1;     // the hole card's turn begins
    float lastFlight_ = 0;  // when the latest queued dealer card flies
    bool dealerTurn_ = false;
    float glowAt_ = -1;        // raise the glow then (-1: not pending)
    bool glowRaised_ = false;  // the dealer's turn's own glow is up
    float holdUntil_ = -1;
    bool decided_ = false;  // the word is on show for this hand
    bool kept_ = false;     // decided, and the rules' hand cleared: the pictures wait for Release
    float wordAt_ = -1;
    std::string shownPlayer_, shownDealer_;
};

}  // namespace hellhand
