#pragma once
// The consumables' effects in the duel, apart from the screen. The running
// timed buff is the duel's own (DuelState::buff, kept by ConsumableLogic);
// these change the duel's numbers. The duel screen calls them from its operations of the same
// purpose (InnerGame::GameConsumableClick, ConsEffectUse, ConsEffectController,
// BuffDurationControl, GameConsBuffRemoveClick) and shows the result (health
// and toxicity texts, the buff panel, the consumable buttons).
//
// Only one timed buff runs at a time. Drinking costs a unit of stock and
// toxicity; toxicity over 100 is paid in health, 10 a point.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "duel/DuelState.h"
#include "duel/LegendaryEffects.h"

namespace hellhand {

class AchievementSave;
class CharacterConsInventory;

// What a consumable rule changed, for the screen to refresh.
struct ConsumableChange {
    bool health = false;                      // the health text and bar
    bool toxicity = false;                    // the toxicity text and bar
    std::vector<LegendaryOutcome> legendary;  // effects evaluated on the way (Vision of the Seer)
    std::vector<std::string> floats;          // short texts naming the changes, e.g. "+75 health"
    void Add(ConsumableChange other);
};

struct BuffTick : ConsumableChange {
    bool unlockConsumables = false;  // no timed buff runs (any more): the consumable buttons unlock
    bool hideBuffPanel = false;      // the buff has ended
    std::optional<float> fill;       // the buff icon's fill overlay, 0 to 1
    bool stage2Begins = false;       // the Retaliation's second stage: its second picture
};

struct DrinkResult : ConsumableChange {
    bool drunk = false;
    std::string
        refusal;  // why nothing was drunk, for the combat text (empty: none owned, nothing said)
    int stockLeft = 0;
    bool timed = false;  // a buff starts: show the buff panel, lock the buttons
};

class ConsumableEffects {
  public:
    using AchiPtr = std::shared_ptr<AchievementSave>;

    // A consumable's stat effect: applied on drinking (activate), taken back
    // when its buff ends. `achi` receives the Flask of Toxic Life's toxicity.
    static ConsumableChange Use(DuelState& s, int consId, bool activate,
                                const AchiPtr& achi = nullptr);
    // The per-round and rescue effects: 1 extra life, 2 undying, 4 retaliation,
    // 6 regeneration, 10 despair.
    static ConsumableChange Controller(DuelState& s, int consId);
    // After every round the duel survives: the running buff counts down.
    static BuffTick Tick(DuelState& s);

    // Drinks one of `consId`: the stock, the achievements, the effect, the
    // toxicity. Nothing happens without stock. A timed consumable is drunk
    // only between rounds while no timed buff runs (the buttons are locked
    // otherwise; this holds even if a press gets through), and the Flask of
    // Revival not again once it has saved the player in this duel.
    static DrinkResult Drink(DuelState& s, int consId, CharacterConsInventory& inventory,
                             const AchiPtr& achi);
    // Ends the running buff at once (its effect taken back); the unit is not
    // given back. False, and nothing changes, when no buff runs.
    static bool Dispel(DuelState& s, const AchiPtr& achi, ConsumableChange* change = nullptr);

    // Whether a timed buff runs now (stage 1, or the Retaliation's second stage).
    static bool BuffRunning(const DuelState& s);
    // Rounds left of the running buff (stage 2: of its second stage); 0 when none runs.
    static int RoundsLeft(const DuelState& s);
    // The buff dialog's texts, {name, "n out of m turns remaining"}.
    static std::pair<std::string, std::string> BuffDialogTexts(const DuelState& s);
};

}  // namespace hellhand
