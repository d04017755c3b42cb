#pragma once
// The campaign run's rules apart from the campaign screen: starting a run
// (the entry fee, the run's mark), retiring it, and settling a finished one
// (its title, the next floor opened, the gold, soul and items paid out, the
// achievements told), which the screen then shows.
#include <memory>
#include <string>
#include <vector>

#include "items/Item.h"
#include "save/SaveStore.h"

namespace hellhand {

class AchievementSave;
class CampaignSave;
class CharacterInventory;
class UserSave;

struct CampaignSettlement {
    // The run's outcome (Lost, Retired, Won; any other state gives no title).
    LevelState outcome = LevelState::Fresh;
    std::string title;             // empty for any other state: the title is left as it was
    int gold = 0, soul = 0;        // paid into the profile
    std::vector<Item::Ptr> items;  // moved into the inventory, in the run's order
    bool floorUnlocked = false;

    // Whether the start button may start or continue on `floor`: a run in
    // progress always continues; a new one needs a floor of the campaign and
    // gold that covers its fee.
    static bool CanStart(const CampaignSave& run, const UserSave& profile, int floor);
    // Starting or continuing the run on `floor`: only a new run pays the fee.
    // Refused (false, an error line, nothing written) where CanStart is not:
    // a start never leaves the player in debt.
    static bool StartRun(CampaignSave& run, UserSave& profile, int floor);
    // The run ends as retired, to be settled.
    static void Retire(CampaignSave& run);

    enum class AtOpening { Nothing, Settle, RetireAndSettle };
    // When the campaign screen opens: a finished run is settled; a run whose
    // duel never reported its end (OnGoing), or that names no level of the
    // campaign, is settled as retired.
    static AtOpening WhatToSettle(const CampaignSave& run);
    // A run in progress that names no level of the campaign (a damaged or imported save).
    static bool Impossible(const CampaignSave& run);

    // Settles a finished run: pays it out whatever the outcome and clears it.
    static CampaignSettlement Settle(CampaignSave& run, UserSave& profile,
                                     CharacterInventory& inventory,
                                     const std::shared_ptr<AchievementSave>& achiSave);
};

}  // namespace hellhand
