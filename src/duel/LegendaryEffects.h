#pragma once
// The legendary effects in the duel, apart from the screen. Each of the twelve
// works only while its legendary is worn and unlocked: the duel screen
// collects those into DuelState::equippedLegEffects when it opens
// (InnerGame::FillEquippedLegsEffects) and asks for the effects at the fixed
// moments below (InnerGame::LegendaryEffectController, which shows what an
// effect changed on screen).
//
// Where the effects go: Evaluate's switch, one case per effect, changing the
// numbers of the DuelState with the item's x1, x2, x3 and keeping what it
// added in legEffectsChangedAmount (and legEffectsActive) so that it can be
// taken back; what the screen must show (the slot's icon, the toxicity text)
// is added to LegendaryOutcome. Today nothing is collected, so no effect works.
#include "duel/DuelState.h"

namespace hellhand {

struct LegendaryOutcome {
    bool answer = false;  // FlawlessMirror: the whole blow is reflected
};

class LegendaryEffects {
public:
    using LN = Item::LegendaryName;

    // When the duel evaluates them, each list in its order.
    static constexpr LN kAtOpening[] = {LN::HeroicResolve, LN::BehemothsWeakness, LN::ReservoirOfBlood};
    static constexpr LN kAtBet = LN::HeroicResolve;          // after the deal
    static constexpr LN kOnReflect = LN::FlawlessMirror;     // a question only
    static constexpr LN kAfterRoundBeforeLog[] = {LN::RingOfRadiance, LN::ReservoirOfBlood};
    static constexpr LN kAfterRoundAfterLog[] = {LN::CleansingBand,   LN::HeroicResolve,   LN::AmuletOfPatience,
                                                 LN::VampiricFrenzy,  LN::ValiantFortress, LN::MomentumOfBattle};
    static constexpr LN kOnToxicity = LN::VisionOfTheSeer;  // drinking, Flask of Toxic Life, Cleansing Band
    static constexpr LN kAtVictory = LN::HoardersLuck;      // before the rewards

    // The effect of `id` if its legendary is worn; nothing otherwise.
    static LegendaryOutcome Evaluate(DuelState& s, LN id);
};

}  // namespace hellhand
