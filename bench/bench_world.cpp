// Dungeon run generation: a whole Long key run (18 levels, pools rebuilt from
// the catalogue each time), the pool rebuild on its own, and an Endless run
// growing by one block after a win, with the save written as the game does.
#include <benchmark/benchmark.h>

#include <memory>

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

BENCHMARK_MAIN();
