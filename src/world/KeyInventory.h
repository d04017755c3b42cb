#pragma once
// The dungeon keys the player owns, one entry per key type.
#include <memory>
#include <vector>

#include "save/SaveStore.h"

namespace hellhand {

class KeyInventory : public SaveKind<KeyInventory> {
  public:
    struct KeyState {
        int id = 0;      // key type 0..5
        int amount = 0;  // keys of that type owned
        template <class V>
        void Reflect(V& v) {
            v("id", id);
            v("amount", amount);
        }
        bool operator==(const KeyState&) const = default;
    };

    std::vector<KeyState> keys;

    template <class V>
    void Reflect(V& v) {
        v("keys", keys);
    }

    static constexpr const char* kKey = "KeyInventory";
    static constexpr int kKeyTypes = 6;
    static constexpr bool kDefaultsOnEmptySetSave = true;
    // Nothing stored: one entry per key type with amount 0 joins the instance.
    static void OnNothingStored(std::shared_ptr<KeyInventory>& instance);
    // A parsed list gets the key types it lacks, with amount 0, and a negative
    // amount reads as 0 (both logged).
    static void AfterRead(KeyInventory& fresh);

    // Adds `increment` to the first entry with that id (none: nothing changes);
    // writes the save either way.
    void ChangeAmount(int consId, int increment);
    // The amount of the first entry with that id, or 0.
    int GetAmount(int consId) const;
};

}  // namespace hellhand
