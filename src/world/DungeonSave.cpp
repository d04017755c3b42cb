/*
 * Holds the state of one run and puts it in the store after a change. A stored run passes through
 * AfterRead, which mends what it can and logs the rest, using the same range checks that
 * settlement later relies on. The enemy list is replaced by SetEnemies, lengthened by
 * ExpandEnemies and emptied by ClearCurrentRun. Levels count from 1 and the list from 0, so the
 * level checks and EnemyAtLevel have to agree on that shift.
 */
#include "world/DungeonSave.h"

#include <algorithm>
#include <string>

#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "world/DgKeyData.h"
#include "world/DungeonGenerator.h"
#include "world/EnemyData.h"

namespace hellhand {
namespace {
using platform::Log;
}  // namespace

void DungeonSave::AfterRead(DungeonSave& fresh) {
    // Settlement hands each earned item to the inventory by its type; an empty
    // slot holds nothing the player won.
    auto& items = fresh.earnedItems;
    // Counting first keeps the log quiet for a sound save: [a, null, b] logs one slot and leaves
    // a, b in their order.
    if (const auto empties = std::count(items.begin(), items.end(), nullptr); empties > 0) {
        Log::Error("DungeonSave: stored run holds " + std::to_string(empties) +
                   " empty earned item slot(s); they were dropped");
        // std::remove only shifts the kept items forward; the erase cuts off the leftover tail.
        items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    }
    NoNegativeEarning(fresh.earnedGold, "DungeonSave earnedGold");
    NoNegativeEarning(fresh.earnedSoul, "DungeonSave earnedSoul");
    for (size_t i = 0; i < fresh.enemies.size(); ++i) {
        const std::string level = "DungeonSave: enemy of level " + std::to_string(i + 1);
        auto& e = fresh.enemies[i];
        // A missing enemy keeps its slot, because dropping it would move each later enemy down a
        // level. The checks below dereference `e`, so they are skipped.
        if (!e) {
            Log::Error(level + " is missing");
            continue;
        }
        if (!Enemy::IsKnownTemplate(e->charPrefab)) {
            Log::Error(level + " (" + e->name + ") names no known template '" + e->charPrefab +
                       "'; it loads without one");
            // Cleared only after the error line has been built, since that line quotes the old
            // template name.
            e->charPrefab.clear();
        }
        if (EnemyData::CountOf(e->type) == 0)
            Log::Error(level + " (" + e->name + ") has enemy type " +
                       std::to_string(static_cast<int>(e->type)) + ", which does not exist");
        // An enum read from a save can hold a number with no enumerator, so the range is tested as
        // an int, with Physical as the upper bound.
        const int element = static_cast<int>(e->damageType);
        if (element < 0 || element > static_cast<int>(Enemy::DamageType::Physical))
            Log::Error(level + " (" + e->name + ") has element " + std::to_string(element) +
                       ", which does not exist");
    }
    if (!fresh.KeyInRange())
        Log::Error("DungeonSave: stored key " +
                   std::to_string(static_cast<int>(fresh.currentKeyId)) + " is no dungeon key");
    if (!fresh.LevelInRange())
        Log::Error("DungeonSave: stored level " + std::to_string(fresh.currentLevelId) +
                   " lies outside the run's " + std::to_string(fresh.enemies.size()) + " enemies");
}

bool DungeonSave::LevelInRange() const {
    // Without enemies only the idle state counts as in range: no run and level 1, which is what
    // ClearCurrentRun leaves behind.
    if (enemies.empty()) return !ongoingRunExists && currentLevelId == 1;
    // With 10 enemies, levels 1 to 10 pass and 11 does not. An empty slot still counts towards the
    // size, so this does not prove that the level has an enemy.
    return currentLevelId >= 1 && static_cast<size_t>(currentLevelId) <= enemies.size();
}

std::shared_ptr<Enemy> DungeonSave::EnemyAtLevel(int level) const {
    // Level 0 has to be stopped by the first test: it would pass the size test and then index
    // before the first element.
    if (level < 1 || static_cast<size_t>(level) > enemies.size()) return nullptr;
    return enemies[static_cast<size_t>(level - 1)];
}

void DungeonSave::SetOngoingRunExist(bool value) {
    ongoingRunExists = value;
    ApplySaveToStore();
}

void DungeonSave::SetSelectedKeyId(DgKey::Type value) {
    currentKeyId = value;
    ApplySaveToStore();
}

void DungeonSave::SetCurrentLevelId(int value) {
    currentLevelId = value;
    ApplySaveToStore();
}

void DungeonSave::SetEarnedGold(int value) {
    earnedGold = value;
    ApplySaveToStore();
}

void DungeonSave::SetEarnedSoul(int value) {
    earnedSoul = value;
    ApplySaveToStore();
}

void DungeonSave::AddEarnedItem(std::shared_ptr<Item> item) {
    if (!item) {
        // Stored, a null slot would come back as a blank item the player never won.
        Log::Error("DungeonSave.AddEarnedItem: no item given; nothing added");
        return;
    }
    earnedItems.push_back(std::move(item));
    ApplySaveToStore();
}

void DungeonSave::SetLastLevelState(LevelState value) {
    lastLevelState = value;
    ApplySaveToStore();
}

void DungeonSave::SetCurrentRewardPercent(int value) {
    currentRewardPercent = value;
    ApplySaveToStore();
}

void DungeonSave::SetEnemies(const DgKey& value, int averageWeight, int weightPrecision) {
    // Generates for the key passed in and leaves currentKeyId alone; ExpandEnemies reads
    // currentKeyId, so the caller has to select the same key for later blocks to match.
    enemies = DungeonGenerator::GenerateEnemies(value, averageWeight, weightPrecision);
    ApplySaveToStore();
}

void DungeonSave::ExpandEnemies(int value, int averageWeight, int weightPrecision) {
    auto key = DgKeyData::GetKey(currentKeyId);
    if (!key) {
        Log::Error("DungeonSave.ExpandEnemies: the run's key " +
                   std::to_string(static_cast<int>(currentKeyId)) +
                   " is no dungeon key; nothing appended");
        return;
    }
    auto block = DungeonGenerator::GenerateEnemies(*key, averageWeight, weightPrecision);
    // `value` is only compared, never used as a length. The sign is tested first because a
    // negative int turns into a huge size_t.
    if (value < 0 || static_cast<size_t>(value) != block.size())
        Log::Error("DungeonSave.ExpandEnemies: asked for " + std::to_string(value) +
                   " enemies, the key's block has " + std::to_string(block.size()) +
                   "; appending the block");
    // The longer list is built aside and moved in once complete. Old enemies go first so that
    // levels keep their numbers: 10 enemies plus a block of 10 leaves levels 1 to 10 as they were
    // and adds 11 to 20.
    std::vector<std::shared_ptr<Enemy>> grown;
    grown.reserve(enemies.size() + block.size());
    grown.insert(grown.end(), enemies.begin(), enemies.end());
    grown.insert(grown.end(), block.begin(), block.end());
    enemies = std::move(grown);
    for (size_t i = 0; i < enemies.size(); ++i) {
        const auto& e = enemies[i];
        Log::Info(
            "ExpandEnemies: level " + std::to_string(i + 1) + ": " +
            (e ? e->name + ", weight " + platform::General(e->weight) : std::string("(none)")));
    }
    ApplySaveToStore();
}

// Assigns the fields directly instead of calling the setters, so the store gets one write of the
// finished reset and no half-cleared run in between.
void DungeonSave::ClearCurrentRun() {
    lastLevelState = LevelState::Fresh;
    ongoingRunExists = false;
    earnedGold = 0;
    earnedSoul = 0;
    currentRewardPercent = 100;
    currentKeyId = DgKey::Type::Trash;
    currentLevelId = 1;
    earnedItems = {};
    enemies.clear();
    ApplySaveToStore();
}

}  // namespace hellhand
