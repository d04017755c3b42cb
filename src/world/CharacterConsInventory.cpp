/*
 * Holds the owned amount for each consumable id. ChangeAmount updates entries but never creates
 * one, so both read hooks pass the list through AddMissing first.
 */
#include "world/CharacterConsInventory.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/services/Log.h"
#include "platform/services/Saturating.h"
#include "world/ConsumableData.h"

namespace hellhand {

namespace {
// Appends an empty entry for every id 1 to 12 the list lacks; how many were added.
int AddMissing(std::vector<CharacterConsInventory::ConsumableState>& list) {
    int added = 0;
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        // Matches by id, not position, so existing entries keep their order and amounts. A list
        // holding ids 1 to 10 gains 11 and 12, and the result is 2.
        const bool held =
            std::any_of(list.begin(), list.end(), [id](const auto& s) { return s.id == id; });
        if (held) continue;
        list.push_back({id, 0});
        ++added;
    }
    return added;
}
}  // namespace

void CharacterConsInventory::OnNothingStored(std::shared_ptr<CharacterConsInventory>& instance) {
    // The count is ignored: with nothing stored, missing entries are expected and not worth an
    // error line.
    AddMissing(instance->consumables);
}

void CharacterConsInventory::AfterRead(CharacterConsInventory& fresh) {
    if (const int added = AddMissing(fresh.consumables); added > 0)
        platform::Log::Error("consumables: stored inventory lacked " + std::to_string(added) +
                             " of the twelve consumables; added them with amount 0");
}

void CharacterConsInventory::ChangeAmount(int consId, int increment) {
    for (auto& c : consumables) {
        if (c.id != consId) continue;
        c.amount = platform::SatAdd(c.amount, increment);
        // Stops at the first match, the same entry GetAmount reads if an id occurs twice.
        break;
    }
    ApplySaveToStore();
}

int CharacterConsInventory::GetAmount(int consId) const {
    for (const auto& c : consumables)
        if (c.id == consId) return c.amount;
    return 0;
}

}  // namespace hellhand
