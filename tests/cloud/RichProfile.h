#pragma once
// Saves for the cloud tests and the benchmark: fresh saves, a rich profile,
// and snapshots of every save kind.
#include <cstdint>
#include <map>
#include <string>

#include "cloud/CloudBundle.h"
#include "platform/services/Json.h"
#include "platform/services/Random.h"
#include "world/DgKeyData.h"
#include "world/DungeonGenerator.h"

// By its path from here: the benchmark, which includes this file, has no tests/ on its include
// path.
#include "world/TestSaves.h"

namespace hellhand::cloudtest {

inline void ResetAllSaves() {
    testkit::DeleteEverySave();
}

// Every save kind as the game reads it now (GetSave, then its stored form);
// "(none)" for no profile. Two equal snapshots are the same saves.
inline std::map<std::string, std::string> SnapshotSaves() {
    std::map<std::string, std::string> s;
    auto user = UserSave::GetSave();
    s["UserSave"] = user ? platform::WriteRecord(*user) : "(none)";
    s["AccountSave"] = platform::WriteRecord(*AccountSave::GetSave());
    s["AchievementSave"] = platform::WriteRecord(*AchievementSave::GetSave());
    s["DungeonSave"] = platform::WriteRecord(*DungeonSave::GetSave());
    s["CampaignSave"] = platform::WriteRecord(*CampaignSave::GetSave());
    s["CharacterConsInventory"] = platform::WriteRecord(*CharacterConsInventory::GetSave());
    s["CharacterEquipment"] = platform::WriteRecord(*CharacterEquipment::GetSave());
    s["CharacterInventory"] = platform::WriteRecord(*CharacterInventory::GetSave());
    s["KeyInventory"] = platform::WriteRecord(*KeyInventory::GetSave());
    return s;
}

// A player well into the game: `items` items in the inventory (legendaries
// among them), three of five slots worn, every achievement done, an endless
// run `endlessLevels` levels long with earned items, a campaign run, potions
// and keys. Names carry quotes and non-ASCII text.
inline void MakeRichProfile(int items, int endlessLevels, std::uint64_t seed) {
    platform::Rng().Seed(seed);
    auto user = UserSave::GetFreshSave("Ann \"Quickdraw\" Łukasz ♠");
    user->gold = 987654;
    user->soul = 321;
    user->shard = 77;
    UserSave::WriteInstance();

    auto ach = AchievementSave::GetSave();
    int i = 0;
    for (auto& a : ach->achievements) {
        if (!a) continue;
        a->progress = a->maxProgress;
        a->completed = true;
        a->claimed = (i++ % 2) == 0;
        a->completionDate = "2024/03/0" + std::to_string(1 + i % 9) + " 10:00:00 +1";
    }
    AchievementSave::WriteInstance();

    auto inv = CharacterInventory::GetSave();
    for (int n = 0; n < items; ++n) {
        auto item = Item::GenerateItem(n % 10 == 0);
        if (auto* list = inv->ListOf(item->type)) list->push_back(item);
    }
    CharacterInventory::WriteInstance();

    auto eq = CharacterEquipment::GetSave();
    eq->leftRing = Item::GenerateItem(true);
    eq->bracelet = Item::GenerateItem();
    eq->charm = Item::GenerateItem();
    CharacterEquipment::WriteInstance();

    auto dungeon = DungeonSave::GetSave();
    dungeon->currentKeyId = DgKey::Type::Endless;
    dungeon->ongoingRunExists = true;
    dungeon->currentLevelId = endlessLevels;
    dungeon->currentRewardPercent = 35;
    dungeon->enemies =
        DungeonGenerator::GenerateEnemies(*DgKeyData::GetKey(DgKey::Type::Endless), 50, 15);
    while (static_cast<int>(dungeon->enemies.size()) < endlessLevels) {
        auto more =
            DungeonGenerator::GenerateEnemies(*DgKeyData::GetKey(DgKey::Type::Endless), 50, 15);
        dungeon->enemies.insert(dungeon->enemies.end(), more.begin(), more.end());
    }
    dungeon->enemies.resize(static_cast<std::size_t>(endlessLevels));
    dungeon->earnedGold = 4500;
    dungeon->earnedItems.push_back(Item::GenerateItem());
    DungeonSave::WriteInstance();

    auto campaign = CampaignSave::GetSave();
    campaign->lastFloorId = 4;
    campaign->selectedFloorId = 4;
    campaign->selectedLevelId = 7;
    campaign->ongoingRunExists = true;
    campaign->earnedItems.push_back(Item::GenerateItem());
    CampaignSave::WriteInstance();

    CharacterConsInventory::GetSave()->ChangeAmount(3, 5);
    KeyInventory::GetSave()->ChangeAmount(5, 2);
}

}  // namespace hellhand::cloudtest
