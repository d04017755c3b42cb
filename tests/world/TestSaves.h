#pragma once
// What the tests of many screens and rules set up alike: an empty in-memory
// store and a clock standing still for a test's life, every save kind back to
// a fresh process's, a stored profile, a stored save of any kind, and a plain
// item. (No test framework here: the benchmarks use it too.)
#include <memory>
#include <string>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/services/Clock.h"
#include "platform/services/Preferences.h"
#include "progress/AccountSave.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"
#include "world/RunRecords.h"

namespace hellhand::testkit {

// What `store` holds for a save kind, read as the next start would (null for
// nothing stored, or a text that does not read).
template <class Kind>
std::shared_ptr<Kind> StoredIn(platform::PreferencesStore& store) {
    return Kind::TryParse(store.GetString(Kind::kKey, ""));
}

// An empty in-memory store, installed while this lives; the store that was
// installed before comes back after. Reads as a pointer to the store.
class MemoryStore {
  public:
    MemoryStore() {
        auto m = std::make_unique<platform::MemoryPreferences>();
        mem_ = m.get();
        old_ = platform::SetPreferences(std::move(m));
    }
    ~MemoryStore() { platform::SetPreferences(std::move(old_)); }
    MemoryStore(const MemoryStore&) = delete;
    MemoryStore& operator=(const MemoryStore&) = delete;

    platform::MemoryPreferences* operator->() const { return mem_; }
    platform::MemoryPreferences& operator*() const { return *mem_; }

    // What the store holds for a save kind (see StoredIn).
    template <class Kind>
    std::shared_ptr<Kind> Stored() const {
        return StoredIn<Kind>(*mem_);
    }

  private:
    platform::MemoryPreferences* mem_ = nullptr;
    std::unique_ptr<platform::PreferencesStore> old_;
};

// A clock standing still at `now` (local time, `offsetHours` from UTC),
// installed while this lives; the clock installed before comes back after.
// Reads as a pointer to the clock, which a test may move.
class FixedTime {
  public:
    explicit FixedTime(platform::DateTime now = platform::DateTime::FromParts(2021, 5, 14, 21, 3,
                                                                              7),
                       double offsetHours = 3) {
        auto c = std::make_unique<platform::FixedClock>(now, offsetHours);
        clock_ = c.get();
        old_ = platform::SetClock(std::move(c));
    }
    ~FixedTime() { platform::SetClock(std::move(old_)); }
    FixedTime(const FixedTime&) = delete;
    FixedTime& operator=(const FixedTime&) = delete;

    platform::FixedClock* operator->() const { return clock_; }

  private:
    platform::FixedClock* clock_ = nullptr;
    std::unique_ptr<platform::Clock> old_;
};

// Every save kind's process-wide instance dropped, so the next read of each
// is from the store.
inline void DeleteEverySave() {
    UserSave::DeleteObj();
    AccountSave::DeleteObj();
    AchievementSave::DeleteObj();
    CampaignSave::DeleteObj();
    DungeonSave::DeleteObj();
    CharacterConsInventory::DeleteObj();
    CharacterEquipment::DeleteObj();
    CharacterInventory::DeleteObj();
    KeyInventory::DeleteObj();
    LifetimeRecords::DeleteObj();
    CampaignRunLog::DeleteObj();
    DungeonRunLog::DeleteObj();
}

// A fresh profile, "Dante", with these currencies, stored.
inline std::shared_ptr<UserSave> StoreProfile(int gold, int soul = 0, int shard = 0) {
    auto p = UserSave::GetFreshSave("Dante");
    p->gold = gold;
    p->soul = soul;
    p->shard = shard;
    p->ApplySaveToStore();
    return p;
}

// Stores a new save of `Kind` shaped by `edit`, as another screen would have
// left it, and drops the instance, so that the code under test reads what is
// stored. False when the store refused it.
template <class Kind, class F>
bool StoreSave(F&& edit) {
    auto save = std::make_shared<Kind>();
    edit(*save);
    Kind::Instance() = save;
    const bool ok = save->ApplySaveToStore();
    Kind::DeleteObj();
    return ok;
}

// An item of `type` with a name and a picture, and nothing else (no tier, no lines).
inline Item::Ptr PlainItem(Item::ItemType type, const std::string& name, int sprite = 3) {
    auto item = std::make_shared<Item>();
    item->name = name;
    item->type = type;
    item->objPath = "ItemPrefab";
    switch (type) {
        case Item::ItemType::Necklace:
            item->spriteSheetPath = "Items/Necklaces";
            break;
        case Item::ItemType::Bracelet:
            item->spriteSheetPath = "Items/Bracelets";
            break;
        case Item::ItemType::Charm:
            item->spriteSheetPath = "Items/Charms";
            break;
        default:
            item->spriteSheetPath = "Items/Rings";
            break;
    }
    item->spriteIndex = sprite;
    return item;
}

}  // namespace hellhand::testkit
