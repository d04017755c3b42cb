#include "world/KeyInventory.h"

#include <limits>

namespace hellhand {

void KeyInventory::OnNothingStored(std::shared_ptr<KeyInventory>& instance) {
    // Only ids the list lacks: a second read with nothing stored must not
    // grow the list with duplicates.
    for (int id = 0; id < kKeyTypes; ++id) {
        bool present = false;
        for (const auto& k : instance->keys) present = present || k.id == id;
        if (!present) instance->keys.push_back(KeyState{id, 0});
    }
}

void KeyInventory::ChangeAmount(int consId, int increment) {
    for (auto& k : keys) {
        if (k.id != consId) continue;
        // Saturate rather than overflow: an imported save may hold anything.
        long long sum = static_cast<long long>(k.amount) + increment;
        if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
        k.amount = static_cast<int>(sum);
        break;
    }
    ApplySaveToStore();
}

int KeyInventory::GetAmount(int consId) const {
    for (const auto& k : keys)
        if (k.id == consId) return k.amount;
    return 0;
}

}  // namespace hellhand
