// The dungeon screen with an endless run of 1,000 levels against the same
// screen with a run of one block (6 levels), the two sides interleaved round
// by round with a fresh seed each round:
//   - opening the menu (layout, saves read from the store, map and markers
//     built, the first frame),
//   - a frame of the open menu (the map's layout and steps),
//   - growing the run by one block as the duel does after a win (generation,
//     every enemy logged, the save written; in memory and in the durable
//     SQLite store).
// Each prints p50, p95 and max in microseconds, the ratio 1000 / 6 at p50,
// and p95 of the 1,000-level side as a share of a 60 Hz frame (16.67 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "BenchCommon.h"
#include "gameart/GameArt.h"
#include "items/CharacterInventory.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/common/SceneNames.h"
#include "screens/dungeon/DungeonMenuMain.h"
#include "world/DgKeyData.h"
#include "world/DungeonGenerator.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"

using namespace hellhand;
using namespace hellhand::platform;
using Steady = std::chrono::steady_clock;

namespace {

constexpr double kFrameUs = 1e6 / 60;

double Us(Steady::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Stats {
    std::vector<double> v;
    double At(double q) {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[std::min(v.size() - 1,
                          static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
    }
};

void Report(benchmark::State& state, Stats& big, Stats& small) {
    const double p50 = big.At(0.5), p95 = big.At(0.95), mx = big.At(1.0);
    const double s50 = small.At(0.5);
    state.counters["1000_p50_us"] = p50;
    state.counters["1000_p95_us"] = p95;
    state.counters["1000_max_us"] = mx;
    state.counters["6_p50_us"] = s50;
    state.counters["6_p95_us"] = small.At(0.95);
    state.counters["6_max_us"] = small.At(1.0);
    state.counters["ratio_1000_to_6_p50"] = s50 > 0 ? p50 / s50 : 0;
    state.counters["1000_p95_of_frame"] = p95 / kFrameUs;
}

// An endless run of `levels` enemies, generated block by block as the duel
// grows it, stored as the duel leaves it between two levels.
void StoreEndlessRun(size_t levels, unsigned seed) {
    Rng().Seed(seed);
    auto run = std::make_shared<DungeonSave>();
    run->currentKeyId = DgKey::Type::Endless;
    auto key = DgKeyData::GetKey(DgKey::Type::Endless);
    while (run->enemies.size() < levels) {
        auto block = DungeonGenerator::GenerateEnemies(*key, 50, 15);
        run->enemies.insert(run->enemies.end(), block.begin(), block.end());
    }
    run->ongoingRunExists = true;
    run->lastLevelState = LevelState::Won;
    run->currentLevelId = static_cast<int>(levels) - 3;
    run->currentRewardPercent = 100 + 100 * static_cast<int>(levels / 6);
    DungeonSave::Instance() = run;
    run->ApplySaveToStore();
}

void ForgetSaves() {
    UserSave::DeleteObj();
    KeyInventory::DeleteObj();
    DungeonSave::DeleteObj();
    CharacterInventory::DeleteObj();
    AchievementSave::DeleteObj();
}

struct MenuBench {
    MenuBench() : old(SetPreferences(std::make_unique<MemoryPreferences>())) {
        gameart::RegisterArtTemplates();
        RegisterDungeonMenuScene();
        ForgetSaves();
        UserSave::GetFreshSave("Bench");
    }
    ~MenuBench() {
        ForgetSaves();
        SetPreferences(std::move(old));
    }
    // Opens the menu on a stored run of that length; its time.
    double Open(HeadlessRunner& runner, size_t levels, unsigned seed) {
        StoreEndlessRun(levels, seed);
        ForgetSaves();  // the screen reads and parses what is stored, as at a real start
        const auto t0 = Steady::now();
        runner.Load(scenes::kDungeonMenu);
        return Us(Steady::now() - t0);
    }
    bench::QuietLog quiet;
    std::unique_ptr<PreferencesStore> old;
};

void BM_OpenMenuEndless1000Vs6(benchmark::State& state) {
    MenuBench b;
    HeadlessRunner runner;
    Stats big, small;
    unsigned seed = 1;
    for (auto _ : state) {
        big.v.push_back(b.Open(runner, 1000, ++seed));
        small.v.push_back(b.Open(runner, 6, ++seed));
        Log::StopCapture();
        Log::StartCapture();
    }
    Report(state, big, small);
}
BENCHMARK(BM_OpenMenuEndless1000Vs6)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_MenuFrameEndless1000Vs6(benchmark::State& state) {
    MenuBench b;
    HeadlessRunner runner;
    Stats big, small;
    unsigned seed = 100;
    constexpr int kFrames = 60;
    for (auto _ : state) {
        for (size_t levels : {size_t{1000}, size_t{6}}) {
            b.Open(runner, levels, ++seed);
            runner.Frames(2);  // past the opening frames
            for (int f = 0; f < kFrames; ++f) {
                const auto t0 = Steady::now();
                runner.Frame();
                (levels == 6 ? small : big).v.push_back(Us(Steady::now() - t0));
            }
        }
        Log::StopCapture();
        Log::StartCapture();
    }
    Report(state, big, small);
}
BENCHMARK(BM_MenuFrameEndless1000Vs6)->Unit(benchmark::kMillisecond)->Iterations(10);

// range(0): 0 the in-memory store, 1 the durable SQLite store.
void BM_GrowEndless1000Vs6ByOneBlock(benchmark::State& state) {
    bench::QuietLog quiet;
    bench::ScratchStore store(state.range(0) == 1, "dgmenu");
    DungeonSave::DeleteObj();
    Stats big, small;
    unsigned seed = 7;
    for (auto _ : state) {
        for (size_t levels : {size_t{1000}, size_t{6}}) {
            StoreEndlessRun(levels, ++seed);
            auto save = DungeonSave::Instance();
            const auto t0 = Steady::now();
            save->ExpandEnemies(6, 50, 15);
            (levels == 6 ? small : big).v.push_back(Us(Steady::now() - t0));
            benchmark::DoNotOptimize(save->enemies.data());
        }
        Log::StopCapture();
        Log::StartCapture();
    }
    Report(state, big, small);
    DungeonSave::DeleteObj();
}
BENCHMARK(BM_GrowEndless1000Vs6ByOneBlock)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

}  // namespace

BENCHMARK_MAIN();
