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
#include "world/FloorData.h"
#include "world/RunRecords.h"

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
    // The run records: the lifetime, every run kept and the runs under way.
    std::string records = platform::WriteRecord(*LifetimeRecords::GetSave());
    for (const RunRecord& r : RunHistory::Newest(RunHistory::kHistoryRuns)) {
        records += '\n';
        records += platform::WriteRecord(r);
    }
    records += '\n';
    records += platform::WriteRecord(*CampaignRunLog::GetSave());
    records += '\n';
    records += platform::WriteRecord(*DungeonRunLog::GetSave());
    s["RunRecords"] = records;
    return s;
}

// `runs` finished runs in the records, campaign floors and dungeons in turn,
// each with its levels and figures (names with quotes and non-ASCII text),
// and the campaign run of MakeRichProfile under way, two levels into it.
inline void MakeRunHistory(int runs) {
    for (int n = 0; n < runs; ++n) {
        const bool dungeon = n % 3 == 2;
        const int floor = 1 + n % 9;
        const auto key = static_cast<DgKey::Type>(n % 6);
        const auto kind = dungeon ? RunRecord::Kind::Dungeon : RunRecord::Kind::Campaign;
        RunHistory::BeginRun(kind, floor, key);
        RunUnderWay& u = RunHistory::UnderWay(kind);
        const int levels = 1 + n % 9;
        for (int l = 1; l <= levels; ++l) {
            LevelRecord level;
            level.level = l;
            level.enemy = l % 4 == 0 ? "Nhuk'vyr \"the Mirror\" Ø" : "Satyr Commander";
            level.enemyType = l == 9 ? EnemyType::Boss : EnemyType::Standart;
            level.result =
                l == levels && n % 2 ? LevelRecord::Result::Lost : LevelRecord::Result::Won;
            level.maxHealth = 1000 + n;
            level.health = 1000 - 37 * l;
            level.gold = 150 * l;
            u.levels.push_back(level);
            u.figures.hands += 4;
            u.figures.handsWon += 3;
            u.figures.handsLost += 1;
            u.figures.blackjacks += l % 2;
            u.figures.damageDealt += 480 + l;
            u.figures.mostDamageInHand = std::max(u.figures.mostDamageInHand, 150 + n);
            u.figures.seconds += 95;
        }
        RunHistory::WriteUnderWay(kind);
        RunEnd end;
        end.kind = kind;
        end.floorId = floor;
        end.keyType = key;
        end.place = dungeon ? "Dungeon of Pain" : FloorData::GetFloor(floor).name;
        end.state = n % 2 ? LevelState::Lost : LevelState::Won;
        end.level = levels;
        end.levelsTotal = dungeon ? 6 : 9;
        end.gold = 100 * levels;
        end.soul = n % 5;
        end.items = n % 3;
        RunHistory::Finish(end);
    }
    RunHistory::BeginRun(RunRecord::Kind::Campaign, 4, DgKey::Type::Trash);
    RunUnderWay& u = RunHistory::UnderWay(RunRecord::Kind::Campaign);
    u.levels.push_back(
        LevelRecord{1, "Drake", EnemyType::Standart, LevelRecord::Result::Won, 900, 1000, 190});
    u.inDuel = true;
    u.duel = LevelRecord{
        2, "Black Imp", EnemyType::Standart, LevelRecord::Result::Abandoned, 900, 1000, 190};
    u.figures.hands = 7;
    RunHistory::WriteUnderWay(RunRecord::Kind::Campaign);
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
