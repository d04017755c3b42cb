#include "world/KeyInventory.h"

#include <limits>

namespace hellhand {

void KeyInventory::OnNothingStored(std::shared_ptr<KeyInventory>& instance) {
    for (int id = 0; id < kKeyTypes; ++id) instance->keys.push_back(KeyState{id, 0});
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
