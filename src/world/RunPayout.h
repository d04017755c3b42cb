#pragma once
// What the campaign and the dungeon runs share at their end: the result
// panel's title and the payout of what the run earned into the profile and
// the inventory.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/Item.h"
#include "save/SaveStore.h"

namespace hellhand {

class AchievementSave;
class CharacterInventory;
class UserSave;

struct RunPayout {
    int gold = 0, soul = 0;        // paid into the profile
    std::vector<Item::Ptr> items;  // taken by the inventory, in the run's order

    // "You Lost at Level 4 of <place>", "Retired at Level 4 of <place>",
    // "<place> Cleared"; nothing for any other state.
    static std::optional<std::string> Title(LevelState state, int level, const std::string& place);

    // Pays a run's earnings out. A run only ever earns: a negative amount is
    // paid as nothing (logged, `who` opens the line) rather than taken from
    // the player. An item the inventory refuses is neither listed nor told to
    // the achievements.
    static RunPayout PayOut(int gold, int soul, const std::vector<Item::Ptr>& items, UserSave& user,
                            CharacterInventory& inventory,
                            const std::shared_ptr<AchievementSave>& achievements, const char* who);
};

}  // namespace hellhand
