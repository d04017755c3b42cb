/*
 * Words the title of a run's result panel and pays the run's gold, soul and items to the player.
 * PayOut raises negative amounts to zero, adds them to the profile, then offers the items to the
 * inventory one by one. What it returns holds the amounts after that correction and the items that
 * were taken.
 */
#include "world/RunPayout.h"

#include "items/CharacterInventory.h"
#include "platform/services/Log.h"
#include "platform/services/Saturating.h"
#include "progress/AchievementEventSystem.h"
#include "progress/UserSave.h"

namespace hellhand {

namespace {
// A stored 120 comes back as 120; a stored -50 is logged and comes back as 0, so the sums in
// PayOut cannot lower a balance.
int Earned(int stored, const char* what, const char* who) {
    if (stored >= 0) return stored;
    platform::Log::Error(std::string(who) + ": the run holds " + std::to_string(stored) + " " +
                         what + "; paid out as 0");
    return 0;
}
}  // namespace

std::optional<std::string> RunPayout::Title(LevelState state, int level, const std::string& place) {
    switch (state) {
        case LevelState::Lost:
            return "You Lost at Level " + std::to_string(level) + " of " + place;
        case LevelState::Retired:
            return "Retired at Level " + std::to_string(level) + " of " + place;
        case LevelState::Won:
            return place + " Cleared";
        default:
            return std::nullopt;
    }
}

RunPayout RunPayout::PayOut(int gold, int soul, const std::vector<Item::Ptr>& items, UserSave& user,
                            CharacterInventory& inventory,
                            const std::shared_ptr<AchievementSave>& achievements, const char* who) {
    RunPayout p;
    p.gold = Earned(gold, "gold", who);
    p.soul = Earned(soul, "soul", who);
    user.SetGold(platform::SatAdd(user.gold, p.gold));
    user.SetSoul(platform::SatAdd(user.soul, p.soul));
    for (const auto& item : items) {
        // An empty slot has no type to look up.
        if (!item) continue;
        // Refused, it gets the inventory's own error line and was never acquired.
        const bool takes = inventory.ListOf(item->type) != nullptr;
        inventory.AddItem(item->type, item);
        if (!takes) continue;
        AchievementEventSystem::ItemAcquired(achievements, *item);
        p.items.push_back(item);
    }
    return p;
}

}  // namespace hellhand
