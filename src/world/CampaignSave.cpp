/*
 * Changes the stored campaign run and checks it after a read. The setters each write the store, so
 * a change made through them needs no separate save call. AfterRead drops empty item slots but
 * only logs ids and states that are out of range; such values stay in the run, and RunInRange is
 * the test that CampaignSettlement uses to recognise a run it has to retire.
 */
#include "world/CampaignSave.h"

#include <algorithm>
#include <string>

#include "platform/services/Log.h"
#include "world/FloorData.h"

namespace hellhand {

void CampaignSave::AfterRead(CampaignSave& fresh) {
    using platform::Log;
    auto& items = fresh.earnedItems;
    const auto empties = std::count(items.begin(), items.end(), nullptr);
    if (empties > 0) {
        Log::Error("campaign: stored run holds " + std::to_string(empties) +
                   " empty earned item slot(s); they were dropped");
        // Keeps the order of the remaining items, which is the order they are later paid out in:
        // A, null, B becomes A, B.
        items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    }
    NoNegativeEarning(fresh.earnedGold, "CampaignSave earnedGold");
    NoNegativeEarning(fresh.earnedSoul, "CampaignSave earnedSoul");
    if (!FloorData::IsFloorId(fresh.lastFloorId))
        Log::Error("campaign: stored lastFloorId " + std::to_string(fresh.lastFloorId) +
                   " is not a floor 1 to 9");
    // Compared as a number because a stored value need not match an enumerator. The test takes
    // Fresh as the lowest state and Retired as the highest, so a state added outside that span
    // would be logged as unknown.
    const int state = static_cast<int>(fresh.lastLevelState);
    if (state < static_cast<int>(LevelState::Fresh) ||
        state > static_cast<int>(LevelState::Retired))
        Log::Error("campaign: stored lastLevelState " + std::to_string(state) +
                   " is not a level state");
    // selectedFloorId 0 is the "no run yet" value of a fresh save.
    const bool floorOk = fresh.selectedFloorId == 0 || FloorData::IsFloorId(fresh.selectedFloorId);
    // The level has to pass even when the floor is 0.
    if (!floorOk || !FloorData::IsLevelId(fresh.selectedLevelId))
        Log::Error("campaign: stored run at floor " + std::to_string(fresh.selectedFloorId) +
                   ", level " + std::to_string(fresh.selectedLevelId) + " is outside the campaign");
}

void CampaignSave::SetLastFloorId(int value) {
    lastFloorId = value;
    ApplySaveToStore();
}

void CampaignSave::SetOngoingRunExist(bool value) {
    ongoingRunExists = value;
    ApplySaveToStore();
}

void CampaignSave::SetSelectedFloorId(int value) {
    selectedFloorId = value;
    ApplySaveToStore();
}

void CampaignSave::SetSelectedLevelId(int value) {
    selectedLevelId = value;
    ApplySaveToStore();
}

void CampaignSave::SetEarnedGold(int value) {
    earnedGold = value;
    ApplySaveToStore();
}

void CampaignSave::SetEarnedSoul(int value) {
    earnedSoul = value;
    ApplySaveToStore();
}

void CampaignSave::SetLastLevelState(LevelState value) {
    lastLevelState = value;
    ApplySaveToStore();
}

void CampaignSave::AddEarnedItem(std::shared_ptr<Item> item) {
    if (!item) {
        // Stored, it would come back as a blank item in the player's inventory.
        platform::Log::Error(
            "campaign: an empty item was offered to the run's earned items; ignored");
        return;
    }
    earnedItems.push_back(std::move(item));
    ApplySaveToStore();
}

void CampaignSave::ClearCurrentRun() {
    // Assigned directly so that one store write covers all the fields. Settle copies the outcome,
    // floor and level out before it calls this. It may also have just raised lastFloorId, say from
    // 3 to 4, and that must survive the reset.
    lastLevelState = LevelState::Fresh;
    ongoingRunExists = false;
    selectedFloorId = 0;
    selectedLevelId = 1;
    earnedGold = 0;
    earnedSoul = 0;
    earnedItems = {};
    ApplySaveToStore();
}

bool CampaignSave::RunInRange() const {
    // Stricter than AfterRead: floor 0 fails here, so an ongoing run with no floor chosen counts
    // as impossible.
    return FloorData::IsFloorId(selectedFloorId) && FloorData::IsLevelId(selectedLevelId);
}

}  // namespace hellhand
