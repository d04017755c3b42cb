#pragma once
// The dungeon run in progress (or the last one, until the dungeon screen
// settles it): key, level, reward percent, the run's enemies and what it has
// earned so far. Every mutator writes the save at once.
#include <memory>
#include <vector>

#include "items/Item.h"
#include "save/Enemy.h"
#include "save/SaveStore.h"
#include "world/DgKey.h"

namespace hellhand {

class DungeonSave : public SaveKind<DungeonSave> {
  public:
    LevelState lastLevelState = LevelState::Fresh;
    bool ongoingRunExists = false;
    DgKey::Type currentKeyId = DgKey::Type::Trash;
    int currentLevelId = 1;  // from 1: the level being fought or the next one
    int currentRewardPercent = 100;
    std::vector<std::shared_ptr<Enemy>> enemies;  // level n fights element n - 1
    int earnedGold = 0;
    int earnedSoul = 0;
    std::vector<std::shared_ptr<Item>> earnedItems;

    template <class V>
    void Reflect(V& v) {
        v("lastLevelState", lastLevelState);
        v("ongoingRunExists", ongoingRunExists);
        v("currentKeyId", currentKeyId);
        v("currentLevelId", currentLevelId);
        v("currentRewardPercent", currentRewardPercent);
        v("enemies", enemies);
        v("earnedGold", earnedGold);
        v("earnedSoul", earnedSoul);
        v("earnedItems", earnedItems);
    }

    static constexpr const char* kKey = "DungeonSave";
    // A stored run can come from the cloud: an unknown template and empty
    // earned item slots are dropped, and a key, level or enemy that cannot be
    // right is logged (kept as it is).
    static void AfterRead(DungeonSave& fresh);

    void SetOngoingRunExist(bool value);
    void SetSelectedKeyId(DgKey::Type value);
    void SetCurrentLevelId(int value);
    void SetEarnedGold(int value);
    void SetEarnedSoul(int value);
    void AddEarnedItem(std::shared_ptr<Item> item);  // a null item is refused
    void SetLastLevelState(LevelState value);
    void SetCurrentRewardPercent(int value);
    // The run's enemies become a new generation for the key.
    void SetEnemies(const DgKey& value, int averageWeight, int weightPrecision);
    // Appends a block generated for the run's own key (the endless dungeon
    // after every win). `value` is the block's length; a different one is
    // logged and the whole block is appended. An unknown key changes nothing.
    void ExpandEnemies(int value, int averageWeight, int weightPrecision);
    // Back to "no run".
    void ClearCurrentRun();

    // The enemy of a level (from 1); nothing outside the run or for an empty slot.
    std::shared_ptr<Enemy> EnemyAtLevel(int level) const;
    // Whether the stored key and level describe a run that can be played.
    bool KeyInRange() const { return DgKey::KnownType(currentKeyId); }
    bool LevelInRange() const;
};

}  // namespace hellhand
