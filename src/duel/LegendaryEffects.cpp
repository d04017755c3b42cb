#include "duel/LegendaryEffects.h"

namespace hellhand {

LegendaryOutcome LegendaryEffects::Evaluate(DuelState& s, LN id) {
    LegendaryOutcome out;
    if (s.equippedLegEffects.find(id) == s.equippedLegEffects.end()) return out;  // not worn
    switch (id) {
        case LN::FlawlessMirror:
            out.answer = true;
            break;
        default:
            // The other eleven effects are added here (see the header).
            break;
    }
    return out;
}

}  // namespace hellhand
