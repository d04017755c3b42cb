#include "world/CharacterConsInventory.h"

#include <algorithm>
#include <limits>

#include "world/ConsumableData.h"

namespace hellhand {

void CharacterConsInventory::OnNothingStored(std::shared_ptr<CharacterConsInventory>& instance) {
    auto& list = instance->consumables;
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        const bool held = std::any_of(list.begin(), list.end(), [id](const ConsumableState& s) { return s.id == id; });
        if (!held) list.push_back(ConsumableState{id, 0});
    }
}

void CharacterConsInventory::ChangeAmount(int consId, int increment) {
    for (auto& c : consumables) {
        if (c.id != consId) continue;
        // Saturate rather than overflow: an imported save may hold anything.
        long long sum = static_cast<long long>(c.amount) + increment;
        sum = std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        c.amount = static_cast<int>(sum);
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
