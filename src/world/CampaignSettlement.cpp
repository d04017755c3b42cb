#include "world/CampaignSettlement.h"

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementEventSystem.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/FloorData.h"
#include "world/RunPayout.h"
#include "world/RunRecords.h"

namespace hellhand {

bool CampaignSettlement::CanStart(const CampaignSave& run, const UserSave& profile, int floor) {
    if (run.ongoingRunExists) return true;
    return FloorData::IsFloorId(floor) && profile.gold >= FloorData::GetFloor(floor).entryFeeGold;
}

bool CampaignSettlement::StartRun(CampaignSave& run, UserSave& profile, int floor) {
    if (!CanStart(run, profile, floor)) {
        platform::Log::Error("campaign: a run on floor " + std::to_string(floor) +
                             " cannot start with " + std::to_string(profile.gold) +
                             " gold; refused");
        return false;
    }
    platform::WriteScope scope;
    run.SetSelectedFloorId(floor);
    // Covered by the gold (CanStart), so within range.
    if (!run.ongoingRunExists) {
        profile.SetGold(profile.gold - FloorData::GetFloor(floor).entryFeeGold);
        RunHistory::BeginRun(RunRecord::Kind::Campaign, floor, DgKey::Type::Trash);
    }
    run.SetOngoingRunExist(true);
    return true;
}

void CampaignSettlement::Retire(CampaignSave& run) {
    platform::WriteScope scope;
    run.SetOngoingRunExist(false);
    run.SetLastLevelState(LevelState::Retired);
}

bool CampaignSettlement::Impossible(const CampaignSave& run) {
    return run.ongoingRunExists && !run.RunInRange();
}

CampaignSettlement::AtOpening CampaignSettlement::WhatToSettle(const CampaignSave& run) {
    const LevelState state = run.lastLevelState;
    if (!run.ongoingRunExists &&
        (state == LevelState::Lost || state == LevelState::Won || state == LevelState::Retired))
        return AtOpening::Settle;
    // OnGoing without a run is a duel cut off between its two ending writes.
    if (state == LevelState::OnGoing || Impossible(run)) return AtOpening::RetireAndSettle;
    return AtOpening::Nothing;
}

CampaignSettlement CampaignSettlement::Settle(CampaignSave& run, UserSave& profile,
                                              CharacterInventory& inventory,
                                              const std::shared_ptr<AchievementSave>& achiSave) {
    platform::WriteScope scope;
    CampaignSettlement out;
    out.outcome = run.lastLevelState;
    const Floor floor = FloorData::GetFloor(run.selectedFloorId);
    out.title = RunPayout::Title(run.lastLevelState, run.selectedLevelId, floor.name).value_or("");
    if (run.lastLevelState == LevelState::Won) {
        // Only a real floor below the last one opens the next (a stored
        // floor number past the end must not overflow into nonsense).
        if (run.lastFloorId >= 1 && run.lastFloorId < FloorData::kFloorCount &&
            run.lastFloorId == run.selectedFloorId) {
            run.SetLastFloorId(run.lastFloorId + 1);
            out.floorUnlocked = true;
        }
        AchievementEventSystem::FloorCleared(achiSave, run.selectedFloorId);
    }

    // Paid out whatever the outcome; the items without a capacity check (the drop side checks).
    RunPayout paid = RunPayout::PayOut(run.earnedGold, run.earnedSoul, run.earnedItems, profile,
                                       inventory, achiSave, "campaign settlement");
    out.gold = paid.gold;
    out.soul = paid.soul;
    out.items = std::move(paid.items);

    // The run goes into the records with the settlement that ends it.
    RunEnd end;
    end.kind = RunRecord::Kind::Campaign;
    end.floorId = run.selectedFloorId;
    end.place = floor.name;
    end.state = run.lastLevelState;
    end.level = run.selectedLevelId;
    end.levelsTotal = FloorData::kLevelsPerFloor;
    end.gold = out.gold;
    end.soul = out.soul;
    end.items = static_cast<int>(out.items.size());
    RunHistory::Finish(end);

    run.ClearCurrentRun();
    return out;
}

}  // namespace hellhand
