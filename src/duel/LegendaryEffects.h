#pragma once
// The legendary effects in the duel, apart from the screen. Each of the twelve
// works only while its legendary is worn and unlocked: Collect gathers those
// into DuelState::equippedLegEffects when the duel opens (the screen's
// FillEquippedLegsEffects), and the duel asks for the effects at the fixed
// moments below (the screen's LegendaryEffectController, which shows what an
// effect changed).
//
// Evaluate changes the numbers of the DuelState with the item's x1, x2, x3
// (element 0; a missing element reads 0) and keeps what it added in
// legEffectsChangedAmount (and legEffectsActive) so that it can be taken
// back exactly, even if the stat moved meanwhile for other reasons.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "duel/DuelState.h"

namespace hellhand {

class CharacterEquipment;

// What an evaluation did, for the screen to show.
struct LegendaryOutcome {
    Item::LegendaryName id = static_cast<Item::LegendaryName>(0);
    bool answer = false;            // FlawlessMirror: the whole blow is reflected
    bool fired = false;             // a number changed: the icon pulses
    std::optional<bool> iconShown;  // the slot's icon goes on or off
    std::string floatText;          // names the change, e.g. "+15 mastery"
    bool toxicityChanged = false;   // the toxicity text and bar
    bool healthChanged = false;     // the player's health text and bar
    bool enemyHpChanged = false;    // the enemy's health text and bars
    // Effects evaluated on the way (Cleansing Band re-evaluates Vision of the Seer).
    std::vector<LegendaryOutcome> then;
};

// One effect icon of the duel screen: left ring 1, right ring 2, bracelet 3, necklace 4.
struct LegendarySlot {
    int descKind = 0;
    Item::Ptr item;          // the unlocked legendary worn there; null: no effect, no icon
    bool iconShown = false;  // always-on effects show their icon from the start
};

class LegendaryEffects {
  public:
    using LN = Item::LegendaryName;

    // When the duel evaluates them, each list in its order.
    static constexpr LN kAtOpening[] = {LN::HeroicResolve, LN::BehemothsWeakness,
                                        LN::ReservoirOfBlood};
    static constexpr LN kAtBet = LN::HeroicResolve;       // after the deal
    static constexpr LN kOnReflect = LN::FlawlessMirror;  // a question only
    static constexpr LN kAfterRoundBeforeLog[] = {LN::RingOfRadiance, LN::ReservoirOfBlood};
    static constexpr LN kAfterRoundAfterLog[] = {LN::CleansingBand,    LN::HeroicResolve,
                                                 LN::AmuletOfPatience, LN::VampiricFrenzy,
                                                 LN::ValiantFortress,  LN::MomentumOfBattle};
    static constexpr LN kOnToxicity =
        LN::VisionOfTheSeer;  // drinking, Flask of Toxic Life, Cleansing Band
    static constexpr LN kAtVictory = LN::HoardersLuck;  // before the rewards

    // The worn, unlocked legendaries of the left ring, right ring, bracelet
    // and necklace into s.equippedLegEffects, with their starting state. A
    // locked one (stage 0) counts for nothing here; an id outside 1-12 or a
    // stage other than 0 and 1 (stored data) is logged and skipped.
    static std::array<LegendarySlot, 4> Collect(DuelState& s, const CharacterEquipment& equipment);

    // The effect of `id` if its legendary is worn; nothing otherwise.
    static LegendaryOutcome Evaluate(DuelState& s, LN id);

    // The effect detail panel's text for a worn legendary (live numbers).
    static std::string Description(const DuelState& s, const Item& item);

    // The effect's parameter (element 0 of x1, x2 or x3), 0 when missing.
    static int X(const std::vector<int>& values) { return Item::EntryAt(values, 0); }
    // Damage rounds: Blackjack, Hit, Reflected. Lost rounds: GotHit, Reflected, Dodged.
    static bool IsDamageRound(RoundInfo::ResultType t);
    static bool IsLostRound(RoundInfo::ResultType t);
};

}  // namespace hellhand
