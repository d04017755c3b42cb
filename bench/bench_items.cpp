// Cost of one loot drop (Item::GenerateItem): the random item path, the
// legendary path with a full inventory to scan, and the stat calculation the
// duel runs at its start. Saves live in an in-memory store so the figures are
// the game logic and its JSON, not the disk.
//
// The ratio printed: a drop that tries for a legendary (with all twelve held,
// the whole inventory read to find none left) against a plain random drop,
// interleaved drop by drop on fresh seeds: what the legendary path adds.
//
//   build/release/bench/bench_items
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchCommon.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharacterStats.h"
#include "items/CharmData.h"
#include "items/Item.h"
#include "items/LegendaryData.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/UserSave.h"

using namespace hellhand;

namespace {

// A profile and an inventory of 20 random items per list, plus the twelve legendaries if asked.
void FreshWorld(bool allLegendaries) {
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    UserSave::DeleteObj();
    CharacterInventory::DeleteObj();
    CharacterEquipment::DeleteObj();
    UserSave::GetFreshSave("Bench");
    // Collected apart first: generation re-reads the stored inventory, which
    // replaces the process-wide instance.
    std::vector<Item::Ptr> lists[3];
    while (lists[0].size() < 20 || lists[1].size() < 20 || lists[2].size() < 20) {
        auto item = Item::GenerateItem();
        auto& list = lists[static_cast<int>(item->type) % 3];
        if (item->tier == Item::TierType::Regular && list.size() < 20) list.push_back(item);
    }
    if (allLegendaries)
        for (int id = 1; id <= LegendaryData::GetLegendaryCount(); ++id) {
            auto l = LegendaryData::GetLegendary(id);
            lists[static_cast<int>(l->type)].push_back(l);
        }
    auto inv = CharacterInventory::Instance();
    inv->rings = lists[0];
    inv->necklaces = lists[1];
    inv->bracelets = lists[2];
    inv->ApplySaveToStore();
}

void BM_GenerateItem(benchmark::State& state) {
    FreshWorld(false);
    platform::Rng().Seed(42);
    for (auto _ : state) benchmark::DoNotOptimize(Item::GenerateItem());
}
BENCHMARK(BM_GenerateItem);

// Every call attempts a legendary and reads the 72-item inventory to find none left.
// A legendary attempt (1 in 20, or after 20 misses) costs this much; the rest is cheap.
void BM_GenerateItemForcedWithAllLegendariesHeld(benchmark::State& state) {
    FreshWorld(true);
    platform::Rng().Seed(42);
    for (auto _ : state) benchmark::DoNotOptimize(Item::GenerateItem(true));
}
BENCHMARK(BM_GenerateItemForcedWithAllLegendariesHeld);

// Both drops in turns, each on a seed of its own, the inventory as stored.
void BM_LegendaryAttemptAgainstPlainDrop(benchmark::State& state) {
    FreshWorld(true);
    std::vector<double> forced, plain;
    unsigned seed = 1;
    for (auto _ : state) {
        for (bool legendary : {seed % 2 == 0, seed % 2 != 0}) {
            platform::Rng().Seed(seed++);
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(Item::GenerateItem(legendary));
            const auto t1 = std::chrono::steady_clock::now();
            (legendary ? forced : plain)
                .push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    bench::ReportPair(state, "legendary_attempt", bench::SpreadOf(forced), "plain_drop",
                      bench::SpreadOf(plain));
}
BENCHMARK(BM_LegendaryAttemptAgainstPlainDrop)->Iterations(2000);

void BM_GetCalculatedStats(benchmark::State& state) {
    CharacterEquipment eq;
    eq.leftRing = LegendaryData::GetLegendary(1);
    eq.rightRing = LegendaryData::GetLegendary(2);
    eq.bracelet = LegendaryData::GetLegendary(7);
    eq.necklace = LegendaryData::GetLegendary(10);
    eq.charm = CharmData::GetCharm(4);
    for (auto _ : state) benchmark::DoNotOptimize(CharacterStats::GetCalculatedStats(eq));
}
BENCHMARK(BM_GetCalculatedStats);

}  // namespace

int main(int argc, char** argv) {
    return hellhand::bench::RunBenchmarks(argc, argv) ? 0 : 1;
}
