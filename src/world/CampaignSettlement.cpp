#include "world/CampaignSettlement.h"

#include "items/CharacterInventory.h"
#include "platform/services/Preferences.h"
#include "platform/services/Saturating.h"
#include "progress/AchievementEventSystem.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/FloorData.h"

namespace hellhand {

void CampaignSettlement::StartRun(CampaignSave& run, UserSave& profile, int floor) {
    platform::WriteScope scope;
    run.SetSelectedFloorId(floor);
    if (!run.ongoingRunExists) profile.SetGold(profile.gold - FloorData::GetFloor(floor).entryFeeGold);
    run.SetOngoingRunExist(true);
}

void CampaignSettlement::Retire(CampaignSave& run) {
    platform::WriteScope scope;
    run.SetOngoingRunExist(false);
    run.SetLastLevelState(LevelState::Retired);
}

bool CampaignSettlement::Impossible(const CampaignSave& run) { return run.ongoingRunExists && !run.RunInRange(); }

CampaignSettlement::AtOpening CampaignSettlement::WhatToSettle(const CampaignSave& run) {
    const LevelState state = run.lastLevelState;
    if (!run.ongoingRunExists && (state == LevelState::Lost || state == LevelState::Won || state == LevelState::Retired))
        return AtOpening::Settle;
    // OnGoing without a run is a duel cut off between its two ending writes.
    if (state == LevelState::OnGoing || Impossible(run)) return AtOpening::RetireAndSettle;
    return AtOpening::Nothing;
}

CampaignSettlement CampaignSettlement::Settle(CampaignSave& run, UserSave& profile, CharacterInventory& inventory,
                                              const std::shared_ptr<AchievementSave>& achiSave) {
    platform::WriteScope scope;
    CampaignSettlement out;
    out.outcome = run.lastLevelState;
    out.gold = run.earnedGold;
    out.soul = run.earnedSoul;

    // The title.
    const Floor floor = FloorData::GetFloor(run.selectedFloorId);
    switch (run.lastLevelState) {
        case LevelState::Lost:
            out.title = "You Lost at Level " + std::to_string(run.selectedLevelId) + " of " + floor.name;
            break;
        case LevelState::Retired:
            out.title = "Retired at Level " + std::to_string(run.selectedLevelId) + " of " + floor.name;
            break;
        case LevelState::Won:
            out.title = floor.name + " Cleared";
            // Only a real floor below the last one opens the next (a stored
            // floor number past the end must not overflow into nonsense).
            if (run.lastFloorId >= 1 && run.lastFloorId < FloorData::kFloorCount &&
                run.lastFloorId == run.selectedFloorId) {
                run.SetLastFloorId(run.lastFloorId + 1);
                out.floorUnlocked = true;
            }
            AchievementEventSystem::FloorCleared(achiSave, run.selectedFloorId);
            break;
        default:
            break;
    }

    // Pay out, whatever the outcome.
    profile.SetGold(platform::SatAdd(profile.gold, run.earnedGold));
    profile.SetSoul(platform::SatAdd(profile.soul, run.earnedSoul));

    // The items go to the inventory (without a capacity check: the drop side checks).
    for (const auto& item : run.earnedItems) {
        if (!item) continue;
        out.items.push_back(item);
        inventory.AddItem(item->type, item);
        AchievementEventSystem::ItemAcquired(achiSave, *item);
    }

    run.ClearCurrentRun();
    return out;
}

}  // namespace hellhand
