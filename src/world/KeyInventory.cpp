#include "world/KeyInventory.h"

#include <limits>
#include <string>

#include "platform/services/Saturating.h"

namespace hellhand {

namespace {
// Adds an empty entry for every key type the list lacks; returns how many.
int AddMissing(std::vector<KeyInventory::KeyState>& keys) {
    int added = 0;
    for (int id = 0; id < KeyInventory::kKeyTypes; ++id) {
        bool present = false;
        for (const auto& k : keys) present = present || k.id == id;
        if (!present) {
            keys.push_back(KeyInventory::KeyState{id, 0});
            ++added;
        }
    }
    return added;
}
}  // namespace

void KeyInventory::OnNothingStored(std::shared_ptr<KeyInventory>& instance) {
    // Only ids the list lacks: a second read with nothing stored must not
    // grow the list with duplicates.
    AddMissing(instance->keys);
}

void KeyInventory::AfterRead(KeyInventory& fresh) {
    // A list without some key type (an imported save) would take the price of
    // a key and then find no entry to add it to.
    if (const int added = AddMissing(fresh.keys); added > 0)
        platform::Log::Error("keys: stored inventory lacked " + std::to_string(added) +
                             " of the six key types; added them with amount 0");
    // A negative amount owns no key; kept, a bought key would only pay off the
    // debt and the player would have paid for nothing.
    for (auto& k : fresh.keys) {
        if (k.amount >= 0) continue;
        platform::Log::Error("keys: stored amount " + std::to_string(k.amount) + " of key type " +
                             std::to_string(k.id) + " is negative; read as 0");
        k.amount = 0;
    }
}

void KeyInventory::ChangeAmount(int consId, int increment) {
    for (auto& k : keys) {
        if (k.id != consId) continue;
        k.amount = platform::SatAdd(k.amount, increment);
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
