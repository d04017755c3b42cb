#pragma once
// How many of each consumable the player owns.
#include <memory>
#include <vector>

#include "save/SaveStore.h"

namespace hellhand {

class CharacterConsInventory : public SaveKind<CharacterConsInventory> {
  public:
    struct ConsumableState {
        int id = 0;      // consumable id 1..12
        int amount = 0;  // how many the player owns
        template <class V>
        void Reflect(V& v) {
            v("id", id);
            v("amount", amount);
        }
        bool operator==(const ConsumableState&) const = default;
    };

    std::vector<ConsumableState> consumables;

    template <class V>
    void Reflect(V& v) {
        v("consumables", consumables);
    }

    static constexpr const char* kKey = "CharacterConsInventory";
    static constexpr bool kDefaultsOnEmptySetSave = true;
    // Nothing stored: an entry with amount 0 joins the instance for every id
    // 1 to 12 it does not hold yet (a second read must not double the list).
    static void OnNothingStored(std::shared_ptr<CharacterConsInventory>& instance);
    // A stored list that lacks some of the twelve ids (an old build, the
    // cloud) gets them back with amount 0; otherwise a bought consumable
    // would be paid for and never arrive.
    static void AfterRead(CharacterConsInventory& fresh);

    // Adds `increment` to the first entry with that id (none: nothing
    // changes); writes the save either way. Amounts are not bounded here.
    void ChangeAmount(int consId, int increment);
    // The amount of the first entry with that id, or 0.
    int GetAmount(int consId) const;
};

}  // namespace hellhand
