/*
 * Gives each test an empty store, a fixed random seed and live save objects, on top of SavesTest's
 * resets. A test can shape a run with RunOf, then compare the live objects with what Stored reads
 * back. The store is installed as the fixture is constructed, before SetUp, and outlasts TearDown.
 */
#pragma once
// Shared by the dungeon menu's rule tests: an empty in-memory store and fresh
// instances of every save the dungeon screen touches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/DgKeyData.h"
#include "world/DungeonGenerator.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"
#include "world/SavesFixture.h"

namespace hh_test {

using namespace hellhand;
using namespace hellhand::platform;

class DungeonMenuRulesTest : public testkit::SavesTest {
  protected:
    // The base goes first: it drops instances left by earlier cases, so the GetSave calls read the
    // empty store.
    void SetUp() override {
        SavesTest::SetUp();
        Rng().Seed(21);
        user = UserSave::GetFreshSave("Dante");
        keys = KeyInventory::GetSave();
        run = DungeonSave::GetSave();
        inventory = CharacterInventory::GetSave();
        achievements = AchievementSave::GetSave();
    }
    template <class Kind>
    std::shared_ptr<Kind> Stored() const {
        // Parsed anew from the stored text, so changes to `run` or `keys` not yet applied do not
        // show.
        return mem.Stored<Kind>();
    }

    // A run of `type` as the duel leaves it, enemies generated, at `level`.
    void RunOf(DgKey::Type type, int level, LevelState state, bool ongoing) {
        // The key data is dereferenced below, so `type` must have some.
        run->currentKeyId = type;
        run->enemies = DungeonGenerator::GenerateEnemies(*DgKeyData::GetKey(type), 50, 15);
        run->currentLevelId = level;
        run->lastLevelState = state;
        run->ongoingRunExists = ongoing;
        run->ApplySaveToStore();
    }

    static Item::Ptr MakeItem(Item::ItemType type, const std::string& name) {
        return testkit::PlainItem(type, name);
    }

    int Progress(int id) const {
        // -1 tells an achievement that is not found from one at progress 0.
        auto a = AchievementSave::Instance()->GetAchievement(id);
        return a ? a->progress : -1;
    }

    testkit::MemoryStore mem;
    std::shared_ptr<UserSave> user;
    std::shared_ptr<KeyInventory> keys;
    std::shared_ptr<DungeonSave> run;
    std::shared_ptr<CharacterInventory> inventory;
    std::shared_ptr<AchievementSave> achievements;
};

}  // namespace hh_test
