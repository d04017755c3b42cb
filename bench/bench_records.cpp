// The run records, measured against what they must not slow down.
//
//  BM_SettlementWithRecord/durable  a campaign run (Limbo cleared, nine levels,
//      three items, its run under way gathered) settled by the game's own
//      settlement, which records it, against the same settlement without the
//      record (title, floor cleared, payout, the run cleared: the same writes
//      in one transaction, the records' keys left alone), on the durable store
//      in a folder beside the build, with 480 runs already in the history.
//      Both sides every iteration, which goes first alternating, a different
//      run each time; p50/p95/max of each side and their ratio.
//  BM_SettlementWithRecord/memory  the same on the in-memory store: no disk,
//      so what the record costs in work alone.
//  BM_OpenRecordsScreen  opening the Records screen (the scene loaded and its
//      first frame run) over a history of 500 runs of nine levels and more
//      than 10,000 hands, read from the durable store, a different history
//      every iteration (eight of them in turn, nothing held in memory between
//      openings); against the achievements screen opened the same way, and
//      the 16.7 ms of one frame at 60 Hz.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "app/Scenes.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementEventSystem.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/common/SceneNames.h"
#include "world/CampaignSave.h"
#include "world/CampaignSettlement.h"
#include "world/FloorData.h"
#include "world/RunPayout.h"
#include "world/RunRecords.h"

using namespace hellhand;
using namespace hellhand::platform;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

using bench::Spread;
double Micros(Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}
// The store of one benchmark: durable in a folder beside the build (a real
// disk, as the player's data folder is), or in memory.
struct BenchStore {
    fs::path dir;
    std::unique_ptr<PreferencesStore> previous;
    explicit BenchStore(bool durable) {
        if (durable) {
            dir = fs::current_path() / ("records-bench-" + std::to_string(getpid()));
            fs::create_directories(dir);
            previous = SetPreferences(SqlitePreferences::Open((dir / "prefs.db").string()));
        } else {
            previous = SetPreferences(std::make_unique<MemoryPreferences>());
        }
    }
    ~BenchStore() {
        SetPreferences(std::move(previous));
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

void DropInstances() {
    UserSave::DeleteObj();
    CampaignSave::DeleteObj();
    CharacterInventory::DeleteObj();
    AchievementSave::DeleteObj();
    LifetimeRecords::DeleteObj();
    CampaignRunLog::DeleteObj();
    DungeonRunLog::DeleteObj();
}

Item::Ptr EarnedItem(int i) {
    auto item = Item::GenerateItem(false);
    item->name = "Ring " + std::to_string(i);
    return item;
}

// Run `n` of the history: Limbo, nine levels, fought as the duel records them.
void GatherRun(int n) {
    RunHistory::BeginRun(RunRecord::Kind::Campaign, 1, DgKey::Type::Trash);
    RunUnderWay& u = RunHistory::UnderWay(RunRecord::Kind::Campaign);
    const Floor floor = FloorData::GetFloor(1);
    for (int l = 1; l <= 9; ++l) {
        u.levels.push_back({l, floor.enemies[static_cast<std::size_t>(l - 1)]->name,
                            floor.enemies[static_cast<std::size_t>(l - 1)]->type,
                            LevelRecord::Result::Won, 1000 - 37 * l - n % 50, 1000, 150 * l + n});
        RunFigures duel;
        duel.duelsWon = 1;
        duel.hands = 3 + (n + l) % 4;
        duel.handsWon = 3;
        duel.blackjacks = (n + l) % 2;
        duel.damageDealt = 500 + l;
        duel.mostDamageInHand = 150 + n % 7;
        duel.seconds = 60 + l;
        u.figures.Add(duel);
    }
    RunHistory::WriteUnderWay(RunRecord::Kind::Campaign);
}

// A run that cleared Limbo, waiting to be settled.
void StoreClearedRun(int n) {
    auto run = CampaignSave::Instance();
    run->selectedFloorId = 1;
    run->selectedLevelId = 9;
    run->lastFloorId = 4;
    run->lastLevelState = LevelState::Won;
    run->ongoingRunExists = false;
    run->earnedGold = 700 + n;
    run->earnedSoul = n % 90;
    run->earnedItems.clear();
    for (int i = 0; i < 3; ++i) run->earnedItems.push_back(EarnedItem(n * 3 + i));
    run->ApplySaveToStore();
}

// The settlement as it was before runs were recorded: the same writes in one
// transaction, without the records'.
void SettleWithoutRecord(CampaignSave& run, UserSave& profile, CharacterInventory& inventory,
                         const std::shared_ptr<AchievementSave>& achiSave) {
    platform::WriteScope scope;
    const Floor floor = FloorData::GetFloor(run.selectedFloorId);
    benchmark::DoNotOptimize(
        RunPayout::Title(run.lastLevelState, run.selectedLevelId, floor.name).value_or(""));
    AchievementEventSystem::FloorCleared(achiSave, run.selectedFloorId);
    RunPayout paid = RunPayout::PayOut(run.earnedGold, run.earnedSoul, run.earnedItems, profile,
                                       inventory, achiSave, "campaign settlement");
    benchmark::DoNotOptimize(paid.items.size());
    run.ClearCurrentRun();
}

void BM_SettlementWithRecord(benchmark::State& state) {
    bench::QuietLog quiet;
    const bool durable = state.range(0) != 0;
    BenchStore store(durable);
    DropInstances();
    UserSave::GetFreshSave("Bench")->ApplySaveToStore();
    AchievementSave::GetSave()->ApplySaveToStore();
    // A history that has been played with: 480 runs, the page being filled.
    for (int n = 1; n <= 480; ++n) {
        GatherRun(n);
        StoreClearedRun(n);
        CampaignSettlement::Settle(*CampaignSave::GetSave(), *UserSave::GetSave(),
                                   *CharacterInventory::GetSave(), AchievementSave::GetSave());
        // The inventory stays the size of a player's, not of 480 runs' loot.
        CharacterInventory::GetSave()->rings.clear();
        CharacterInventory::WriteInstance();
    }
    std::vector<double> with, alone;
    int n = 480;
    for (auto _ : state) {
        auto side = [&](bool record) {
            state.PauseTiming();
            ++n;
            if (record) GatherRun(n);
            StoreClearedRun(n);
            // Read back from the store, as the campaign screen does on opening.
            DropInstances();
            auto run = CampaignSave::GetSave();
            auto user = UserSave::GetSave();
            auto inv = CharacterInventory::GetSave();
            auto achi = AchievementSave::GetSave();
            state.ResumeTiming();
            const auto t0 = Steady::now();
            if (record)
                benchmark::DoNotOptimize(CampaignSettlement::Settle(*run, *user, *inv, achi));
            else
                SettleWithoutRecord(*run, *user, *inv, achi);
            (record ? with : alone).push_back(Micros(t0, Steady::now()));
            state.PauseTiming();
            CharacterInventory::GetSave()->rings.clear();
            CharacterInventory::WriteInstance();
            state.ResumeTiming();
        };
        const bool recordFirst = n % 2 == 0;
        side(recordFirst);
        side(!recordFirst);
    }
    if (RunHistory::Count() != RunHistory::kHistoryRuns) state.SkipWithError("runs not recorded");
    bench::ReportPair(state, "settlement_recorded", bench::SpreadOf(with), "settlement_alone",
                      bench::SpreadOf(alone));
    DropInstances();
}
BENCHMARK(BM_SettlementWithRecord)
    ->ArgName("durable")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// Eight histories of 500 runs (the lifetime past 10,000 hands), each the
// store's whole content, to be put in place in turn.
std::vector<std::map<std::string, std::string>> Histories() {
    std::vector<std::map<std::string, std::string>> out;
    for (int h = 0; h < 8; ++h) {
        auto previous = SetPreferences(std::make_unique<MemoryPreferences>());
        DropInstances();
        UserSave::GetFreshSave("Bench " + std::to_string(h))->ApplySaveToStore();
        for (int n = 1; n <= RunHistory::kHistoryRuns + 20 + h; ++n) {
            GatherRun(n * 8 + h);
            RunEnd end;
            end.floorId = 1;
            end.place = "Limbo";
            end.state = n % 3 ? LevelState::Won : LevelState::Lost;
            end.level = 9;
            end.levelsTotal = 9;
            end.gold = 900 + n;
            RunHistory::Finish(end);
        }
        AchievementSave::GetSave()->ApplySaveToStore();
        std::map<std::string, std::string> texts;
        auto& p = Preferences();
        for (const char* key : {UserSave::kKey, AchievementSave::kKey, LifetimeRecords::kKey})
            texts[key] = p.GetString(key);
        for (int slot = 0; slot < RunHistory::kPageSlots; ++slot)
            texts[RunHistory::PageKey(slot)] = p.GetString(RunHistory::PageKey(slot));
        out.push_back(std::move(texts));
        SetPreferences(std::move(previous));
    }
    DropInstances();
    return out;
}

void BM_OpenRecordsScreen(benchmark::State& state) {
    bench::QuietLog quiet;
    RegisterScenes();
    const auto histories = Histories();
    BenchStore store(true);
    std::vector<double> records, achievements;
    long hands = 0;
    int n = 0;
    for (auto _ : state) {
        auto side = [&](const char* scene, std::vector<double>& out) {
            state.PauseTiming();
            Engine::Get().Reset();
            DropInstances();
            const auto& h = histories[static_cast<std::size_t>(n % histories.size())];
            {
                WriteScope scope;
                for (const auto& [key, text] : h) Preferences().SetString(key, text);
            }
            HeadlessRunner runner;
            state.ResumeTiming();
            const auto t0 = Steady::now();
            runner.Load(scene);
            out.push_back(Micros(t0, Steady::now()));
            state.PauseTiming();
            if (std::string(scene) == scenes::kRecordsMenu) {
                if (!runner.Find("Run" + std::to_string(LifetimeRecords::GetSave()->runCount) +
                                 "Row"))
                    state.SkipWithError("the newest run is not listed");
                hands = LifetimeRecords::GetSave()->figures.hands;
            }
            state.ResumeTiming();
        };
        ++n;
        if (n % 2) {
            side(scenes::kRecordsMenu, records);
            side(scenes::kAchievementMenu, achievements);
        } else {
            side(scenes::kAchievementMenu, achievements);
            side(scenes::kRecordsMenu, records);
        }
    }
    Engine::Get().Reset();
    DropInstances();
    state.counters["lifetime_hands"] = static_cast<double>(hands);
    bench::ReportPair(state, "records_open", bench::SpreadOf(records), "achievements_open",
                      bench::SpreadOf(achievements));
    const Spread r = bench::SpreadOf(records);
    std::printf(
        "records_open against one 60 Hz frame (16,667 us): p50 %.3f, p95 %.3f, max %.3f "
        "of a frame; lifetime hands %ld\n",
        r.p50 / 16667.0, r.p95 / 16667.0, r.max / 16667.0, hands);
}
BENCHMARK(BM_OpenRecordsScreen)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunBenchmarks(argc, argv) ? 0 : 1;
}
