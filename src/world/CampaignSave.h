#pragma once
// The campaign run: which floors are open, where the current (or last) run
// stands, and what it has won that is not yet paid out.
#include <memory>
#include <vector>

#include "items/Item.h"
#include "save/SaveStore.h"

namespace hellhand {

class CampaignSave : public SaveKind<CampaignSave> {
  public:
    int lastFloorId = 1;  // highest unlocked floor
    LevelState lastLevelState = LevelState::Fresh;
    bool ongoingRunExists = false;
    int selectedFloorId = 0;  // floor of the current or last run
    int selectedLevelId = 1;  // level being fought, or the next one to fight
    int earnedGold = 0;
    int earnedSoul = 0;
    std::vector<std::shared_ptr<Item>> earnedItems;  // not yet in the inventory

    template <class V>
    void Reflect(V& v) {
        v("lastFloorId", lastFloorId);
        v("lastLevelState", lastLevelState);
        v("ongoingRunExists", ongoingRunExists);
        v("selectedFloorId", selectedFloorId);
        v("selectedLevelId", selectedLevelId);
        v("earnedGold", earnedGold);
        v("earnedSoul", earnedSoul);
        v("earnedItems", earnedItems);
    }

    static constexpr const char* kKey = "CampaignSave";
    // A stored run from elsewhere (an old build, the cloud) may hold anything:
    // empty item slots are dropped and ids outside the floors are logged.
    static void AfterRead(CampaignSave& fresh);

    // Each sets its field and writes the save at once.
    void SetLastFloorId(int value);
    void SetOngoingRunExist(bool value);
    void SetSelectedFloorId(int value);
    void SetSelectedLevelId(int value);
    void SetEarnedGold(int value);
    void SetEarnedSoul(int value);
    void SetLastLevelState(LevelState value);
    // Appends the item (the run now owns it). An empty pointer is refused with an error line.
    void AddEarnedItem(std::shared_ptr<Item> item);
    // Back to "no run": everything but lastFloorId to its fresh value, written once.
    void ClearCurrentRun();

    // True when selectedFloorId and selectedLevelId name a real level, so
    // the run's enemy can be looked up. A stored run may say otherwise.
    bool RunInRange() const;
};

}  // namespace hellhand
