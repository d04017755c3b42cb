// The character screen with 300 items in the bags: opening it (saves read,
// the look over imported data, slots, stat list) and switching slots, which
// rebuilds the inventory grid. A switch is measured as the whole frame it
// happens in (the rebuild, the destruction of the old tiles, the layout
// pass); the baseline is an idle frame of the same screen, interleaved with
// the switches. Both must stay well under a 16 ms frame.
//
// Two inventories: 300 random items spread over the three lists (about 100
// tiles a grid), and all 300 in the rings (the largest grid). Each iteration
// batch opens the screen on one of four stores built from different seeds.
// The opening is measured with 300 items and with 10,000.
//
//   build/release/bench/bench_character
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/character/CharacterMain.h"
#include "screens/common/SceneNames.h"

using namespace hellhand;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kItems = 300;
constexpr int kStores = 4;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// Stored inventory texts, one per seed.
std::vector<std::string> BuildStores(bool allRings, int items = kItems) {
    std::vector<std::string> texts;
    for (int seed = 1; seed <= kStores; ++seed) {
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        UserSave::DeleteObj();
        CharacterInventory::DeleteObj();
        UserSave::GetFreshSave("Bench");
        platform::Rng().Seed(static_cast<unsigned>(seed * 7919));
        CharacterInventory inv;
        while (static_cast<int>(inv.rings.size() + inv.necklaces.size() + inv.bracelets.size()) <
               items) {
            auto item = Item::GenerateItem();
            if (item->tier != Item::TierType::Regular) continue;
            if (allRings) {
                item->type = Item::ItemType::Ring;
                item->spriteSheetPath = "Items/Rings";
            }
            inv.ListOf(item->type)->push_back(item);
        }
        texts.push_back(platform::WriteRecord(inv));
    }
    return texts;
}

// A store holding the profile and one of the inventories, and the screen opened on it.
void OpenOn(platform::HeadlessRunner& run, const std::string& inventoryText) {
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    UserSave::DeleteObj();
    AchievementSave::DeleteObj();
    CharacterInventory::DeleteObj();
    CharacterEquipment::DeleteObj();
    UserSave::GetFreshSave("Bench");
    platform::Preferences().SetString(CharacterInventory::kKey, inventoryText);
    run.Load(scenes::kCharacterMenu);
}

CharacterMain& Screen() {
    return *platform::Engine::Get()
                .ActiveScene()
                ->Find("MainCanvas")
                ->GetComponent<CharacterMain>();
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Spread {
    double p50, p95, max;
};
Spread Percentiles(std::vector<double> v) {
    if (v.empty()) return {0, 0, 0};
    std::sort(v.begin(), v.end());
    auto at = [&](double q) {
        return v[std::min(v.size() - 1,
                          static_cast<std::size_t>(q * static_cast<double>(v.size())))];
    };
    return {at(0.50), at(0.95), v.back()};
}

void Report(benchmark::State& state, const char* what, const std::vector<double>& work,
            const std::vector<double>& idle) {
    const Spread w = Percentiles(work), i = Percentiles(idle);
    state.counters["p50_ms"] = w.p50;
    state.counters["p95_ms"] = w.p95;
    state.counters["max_ms"] = w.max;
    state.counters["idle_p95_ms"] = i.p95;
    state.counters["p95_of_frame"] = w.p95 / kFrameBudgetMs;
    std::printf(
        "%s: p50 %.3f ms, p95 %.3f ms, max %.3f ms; idle frame p95 %.3f ms; "
        "p95 / idle p95 %.1f; p95 / 16.7 ms frame %.3f\n",
        what, w.p50, w.p95, w.max, i.p95, i.p95 > 0 ? w.p95 / i.p95 : 0, w.p95 / kFrameBudgetMs);
}

void SlotSwitches(benchmark::State& state, bool allRings) {
    platform::Log::StartCapture();  // keep the start-up lines out of the figures
    RegisterScenes();
    const auto stores = BuildStores(allRings);
    platform::HeadlessRunner run;
    const char* slots[] = {"leftRing", "necklace", "rightRing", "bracelet", "charm"};
    std::vector<double> switches, idle;
    long long n = 0;
    int tiles = 0;
    for (auto _ : state) {
        if (n % 50 == 0) {
            state.PauseTiming();
            OpenOn(run, stores[static_cast<std::size_t>((n / 50) % kStores)]);
            state.ResumeTiming();
        }
        const auto t0 = Clock::now();
        Screen().SlotPress(slots[n % 5]);
        run.Frame();
        const auto t1 = Clock::now();
        run.Frame();  // the baseline: the same screen, nothing rebuilt
        const auto t2 = Clock::now();
        switches.push_back(Ms(t1 - t0));
        idle.push_back(Ms(t2 - t1));
        tiles = std::max(tiles, Screen().TileCount());
        ++n;
    }
    state.counters["largest_grid"] = tiles;
    Report(
        state,
        allRings ? "slot switch, 300 rings in one grid" : "slot switch, 300 items over three grids",
        switches, idle);
    platform::Log::StopCapture();
}

void BM_SlotSwitch_300ItemsSpread(benchmark::State& state) {
    SlotSwitches(state, false);
}
BENCHMARK(BM_SlotSwitch_300ItemsSpread)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_SlotSwitch_300RingsOneGrid(benchmark::State& state) {
    SlotSwitches(state, true);
}
BENCHMARK(BM_SlotSwitch_300RingsOneGrid)->Unit(benchmark::kMillisecond)->Iterations(400);

// Opening: the scene is built, the saves read (the items parsed), the stores
// looked over, the slots and stats filled; then the first grid. range(0) is
// the number of items, spread over the three lists; the baseline is the idle
// frame after it, and the ratio that counts is the opening's against the
// 16.7 ms of one frame.
void BM_OpenScreen(benchmark::State& state) {
    platform::Log::StartCapture();
    RegisterScenes();
    const int items = static_cast<int>(state.range(0));
    const auto stores = BuildStores(false, items);
    platform::HeadlessRunner run;
    std::vector<double> opens, idle;
    long long n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        OpenOn(run, stores[static_cast<std::size_t>(n % kStores)]);
        Screen().SlotPress("leftRing");
        run.Frame();
        const auto t1 = Clock::now();
        run.Frame();
        const auto t2 = Clock::now();
        opens.push_back(Ms(t1 - t0));
        idle.push_back(Ms(t2 - t1));
        ++n;
    }
    const std::string what = "open with " + std::to_string(items) + " items and show the rings";
    Report(state, what.c_str(), opens, idle);
    platform::Log::StopCapture();
}
BENCHMARK(BM_OpenScreen)->Arg(kItems)->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_OpenScreen)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(12);

}  // namespace

BENCHMARK_MAIN();
