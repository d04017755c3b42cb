#pragma once
// Shared by the achievement tests: an empty in-memory store, a fixed clock,
// fresh save instances, and helpers to see which achievements an event moved.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <string>

#include "items/CharacterEquipment.h"
#include "items/Item.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementEventSystem.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "save/Enemy.h"

namespace hh_test {

using namespace hellhand;
using namespace hellhand::platform;

// The completion stamp every test sees.
inline constexpr const char* kNowStamp = "2021/05/14 21:03:07 +3";

class AchievementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto m = std::make_unique<MemoryPreferences>();
        mem = m.get();
        oldPrefs = SetPreferences(std::move(m));
        oldClock =
            SetClock(std::make_unique<FixedClock>(DateTime::FromParts(2021, 5, 14, 21, 3, 7), 3));
        AchievementSave::DeleteObj();
        UserSave::DeleteObj();
        CharacterEquipment::DeleteObj();
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        AchievementSave::DeleteObj();
        UserSave::DeleteObj();
        CharacterEquipment::DeleteObj();
        SetPreferences(std::move(oldPrefs));
        SetClock(std::move(oldClock));
    }

    // The achievement save as a caller holds it (the catalogue when nothing is stored).
    std::shared_ptr<AchievementSave> Save() { return AchievementSave::GetSave(); }

    // id -> progress of the process-wide list.
    static std::map<int, int> Progress() {
        std::map<int, int> out;
        for (const auto& a : AchievementSave::Instance()->achievements) out[a->id] = a->progress;
        return out;
    }
    // id -> change of progress between two snapshots (unchanged ids left out).
    static std::map<int, int> Moved(const std::map<int, int>& before,
                                    const std::map<int, int>& after) {
        std::map<int, int> out;
        for (const auto& [id, p] : after) {
            auto it = before.find(id);
            int was = it == before.end() ? 0 : it->second;
            if (p != was) out[id] = p - was;
        }
        return out;
    }
    // The stored list, read back from the store (what the last write carried).
    std::map<int, int> StoredProgress() {
        auto parsed = AchievementSave::TryParse(mem->GetString(AchievementSave::kKey));
        std::map<int, int> out;
        if (parsed)
            for (const auto& a : parsed->achievements) out[a->id] = a->progress;
        return out;
    }

    static void Activate(std::initializer_list<int> ids) {
        for (int id : ids) AchievementSave::Instance()->GetAchievement(id)->prerequisiteOk = true;
    }

    static Enemy MakeEnemy(EnemyType type, Enemy::DamageType element) {
        Enemy e;
        e.name = "Test Foe";
        e.type = type;
        e.damageType = element;
        return e;
    }

    // Wears a ring whose one line grants life steal (written to the store,
    // where the hooks read the equipment from).
    static void WearLifeSteal(float percent) {
        auto ring = std::make_shared<Item>();
        ring->name = "Leech Ring";
        ring->type = Item::ItemType::Ring;
        hellhand::Stat line;
        line.type = Item::StatType::LifeSteal;
        line.value = percent;
        ring->stats.push_back(line);
        CharacterEquipment::GetSave()->EquipItem(CharacterEquipment::Slot::LeftRing, ring);
    }

    MemoryPreferences* mem = nullptr;
    std::unique_ptr<PreferencesStore> oldPrefs;
    std::unique_ptr<Clock> oldClock;
};

}  // namespace hh_test
