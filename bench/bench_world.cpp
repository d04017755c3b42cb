// Dungeon run generation: a whole Long key run (18 levels, pools rebuilt from
// the catalogue each time), the pool rebuild on its own, and an Endless run
// growing by one block after a win, with the save written as the game does.
//
// The ratios printed: starting a Long run (generation and the save's write)
// against its generation alone, and an Endless win on the durable store
// against the same win in memory, each interleaved on fresh seeds: what the
// write, and the disk, add.
//
//   build/release/bench/bench_world
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchCommon.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "world/DgKeyData.h"
#include "world/DungeonGenerator.h"
#include "world/DungeonSave.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {

void BM_PoolRebuild(benchmark::State& state) {
    for (auto _ : state) {
        for (auto t : {EnemyType::Standart, EnemyType::MiniBoss, EnemyType::Boss}) {
            auto pool = DungeonGenerator::BuildPool(t);
            benchmark::DoNotOptimize(pool.data());
        }
    }
}
BENCHMARK(BM_PoolRebuild);

void BM_GenerateLongRun(benchmark::State& state) {
    bench::QuietLog quiet;
    auto key = DgKeyData::GetKey(DgKey::Type::Long);
    Rng().Seed(1);
    for (auto _ : state) {
        auto run = DungeonGenerator::GenerateEnemies(*key, 50, 15);
        benchmark::DoNotOptimize(run.data());
    }
}
BENCHMARK(BM_GenerateLongRun);

// Starting a Long run from the dungeon screen: generation and one save write
// (in-memory store, so this is the game's own cost).
void BM_SetEnemiesLongRun(benchmark::State& state) {
    bench::QuietLog quiet;
    auto old = SetPreferences(std::make_unique<MemoryPreferences>());
    DungeonSave::DeleteObj();
    auto save = DungeonSave::GetSave();
    auto key = DgKeyData::GetKey(DgKey::Type::Long);
    for (auto _ : state) save->SetEnemies(*key, 50, 15);
    DungeonSave::DeleteObj();
    SetPreferences(std::move(old));
}
BENCHMARK(BM_SetEnemiesLongRun);

// The run started from the dungeon screen against the generation alone, in
// turns, each on a seed of its own.
void BM_StartLongRunAgainstGeneration(benchmark::State& state) {
    bench::QuietLog quiet;
    auto old = SetPreferences(std::make_unique<MemoryPreferences>());
    DungeonSave::DeleteObj();
    auto save = DungeonSave::GetSave();
    auto key = DgKeyData::GetKey(DgKey::Type::Long);
    std::vector<double> started, generated;
    unsigned seed = 1;
    for (auto _ : state) {
        for (bool write : {seed % 2 == 0, seed % 2 != 0}) {
            Rng().Seed(seed++);
            const auto t0 = std::chrono::steady_clock::now();
            if (write)
                save->SetEnemies(*key, 50, 15);
            else
                benchmark::DoNotOptimize(DungeonGenerator::GenerateEnemies(*key, 50, 15).data());
            const auto t1 = std::chrono::steady_clock::now();
            (write ? started : generated)
                .push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    bench::ReportPair(state, "long_run_started", bench::SpreadOf(started), "generation_alone",
                      bench::SpreadOf(generated));
    DungeonSave::DeleteObj();
    SetPreferences(std::move(old));
}
BENCHMARK(BM_StartLongRunAgainstGeneration)->Iterations(300);

// An Endless win of a 120-level run, durable against in memory, in turns.
void BM_EndlessWinDurableAgainstMemory(benchmark::State& state) {
    bench::QuietLog quiet;
    std::vector<double> side[2];
    unsigned seed = 1;
    for (auto _ : state) {
        for (int durable : {static_cast<int>(seed % 2), static_cast<int>(1 - seed % 2)}) {
            state.PauseTiming();
            bench::ScratchStore store(durable == 1, "world-pair");
            DungeonSave::DeleteObj();
            Rng().Seed(seed++);
            auto save = DungeonSave::GetSave();
            save->SetSelectedKeyId(DgKey::Type::Endless);
            save->SetEnemies(*DgKeyData::GetKey(DgKey::Type::Endless), 50, 15);
            while (save->enemies.size() < 120) save->ExpandEnemies(6, 50, 15);
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            save->ExpandEnemies(6, 50, 15);
            const auto t1 = std::chrono::steady_clock::now();
            side[durable].push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            state.PauseTiming();
            DungeonSave::DeleteObj();
            Log::StopCapture();
            Log::StartCapture();
            state.ResumeTiming();
        }
    }
    bench::ReportPair(state, "endless_win_durable", bench::SpreadOf(side[1]),
                      "endless_win_in_memory", bench::SpreadOf(side[0]));
}
BENCHMARK(BM_EndlessWinDurableAgainstMemory)->Iterations(40)->Unit(benchmark::kMicrosecond);

// One Endless win: a block of six generated (pools rebuilt), appended, every
// enemy logged, the save written. range(0) is the run's length before the
// win; range(1) picks the store: 0 in memory, 1 the durable SQLite store.
void BM_ExpandEndlessByOneBlock(benchmark::State& state) {
    bench::QuietLog quiet;  // growth logs every enemy
    bench::ScratchStore store(state.range(1) == 1, "world");
    DungeonSave::DeleteObj();
    auto save = DungeonSave::GetSave();
    save->SetSelectedKeyId(DgKey::Type::Endless);
    auto endless = DgKeyData::GetKey(DgKey::Type::Endless);
    save->SetEnemies(*endless, 50, 15);
    while (save->enemies.size() < static_cast<size_t>(state.range(0)))
        save->ExpandEnemies(6, 50, 15);
    const auto start = save->enemies;

    for (auto _ : state) {
        save->ExpandEnemies(6, 50, 15);
        state.PauseTiming();
        save->enemies = start;  // same length every round
        Log::StopCapture();
        Log::StartCapture();
        state.ResumeTiming();
    }
    DungeonSave::DeleteObj();
}
BENCHMARK(BM_ExpandEndlessByOneBlock)
    ->Args({6, 0})
    ->Args({24, 0})
    ->Args({120, 0})
    ->Args({24, 1})
    ->Args({120, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return hellhand::bench::RunBenchmarks(argc, argv) ? 0 : 1;
}
