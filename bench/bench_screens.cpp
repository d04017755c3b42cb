// Every screen's frames while something on it moves, software rendered at
// 1080 x 1920 as a phone's window: the campaign map while a circle's panel
// slides in and out, the settings while Tab walks the list (which scrolls to
// the focus), the potion shop scrolled by the wheel, the character screen's
// slot switches, and a dungeon's first showing (from the main menu, every
// picture of it new).
//
// A frame is the engine's logic step and the drawing of what changed. Each
// frame is drawn twice, interleaved: by the renderer the game uses, and by
// one that draws every layer again (the yardstick of what drawing only what
// moved saves). Each scenario prints p50, p95 and max of its frames, the
// ratio of its p95 and of its max to the 16.7 ms of a 60 Hz frame (what a
// player notices), against drawing everything, and how many textures were
// rasterised per frame. Every iteration starts from a fresh store and seed.
//
//   build/release/bench/bench_screens
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "app/Scenes.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Screenshot.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/character/CharacterMain.h"
#include "screens/common/SceneNames.h"
#include "world/CampaignSave.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"

using namespace hellhand;
using platform::HeadlessRunner;
using platform::InputEvent;
using platform::Key;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kFrameMs = 1000.0 / 60;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// A store of its own with a profile that has cleared `floors` circles and has
// gold to spend, dealt from `seed`.
void FreshProfile(unsigned seed, int floors) {
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    UserSave::DeleteObj();
    AchievementSave::DeleteObj();
    CampaignSave::DeleteObj();
    CharacterInventory::DeleteObj();
    CharacterEquipment::DeleteObj();
    DungeonSave::DeleteObj();
    KeyInventory::DeleteObj();
    platform::Rng().Seed(seed);
    auto profile = UserSave::GetFreshSave("Bench");
    profile->SetGold(50000);
    auto c = CampaignSave::Instance();
    c->lastFloorId = floors;
    c->ApplySaveToStore();
}

void Key1(Key key) {
    InputEvent e;
    e.type = InputEvent::Type::KeyDown;
    e.key = key;
    platform::Engine::Get().PostInput(e);
}

void Wheel(platform::Node& over, float steps) {
    InputEvent e;
    e.type = InputEvent::Type::Wheel;
    e.position = over.WorldBounds().Center();
    e.wheel = {0, steps};
    platform::Engine::Get().PostInput(e);
}

void Tap(HeadlessRunner& run, const std::string& name) {
    if (platform::Node* n = run.Find(name)) platform::PostTap(*n);
}

// A fresh profile on the main menu, then `button` pressed there (none: the
// menu itself), each settled for a moment.
std::function<void(HeadlessRunner&, unsigned)> FromMainMenu(const char* button) {
    return [button](HeadlessRunner& run, unsigned seed) {
        FreshProfile(seed, 1);
        run.Load(scenes::kMainMenu);
        run.Wait(0.5f);
        if (!button) return;
        run.Press(button);
        run.Wait(1);
    };
}

struct Frames {
    std::vector<double> frame, everything;
    size_t rasterised = 0;
    long long count = 0;
};

// One scenario: `open` brings the screen up (not timed), then `step(i)`
// posts what happens before frame i; `frames` frames are timed.
struct Scenario {
    std::function<void(HeadlessRunner&, unsigned seed)> open;
    std::function<void(HeadlessRunner&, int frame)> step;
    int frames = 0;
};

void Play(HeadlessRunner& run, const Scenario& s, unsigned seed, Frames& out) {
    platform::OffscreenRenderer moved(1080, 1920), all(1080, 1920);
    all.SetAlwaysFull(true);
    s.open(run, seed);
    moved.RenderFrame();  // what the window showed before: the screen as it opened
    all.RenderFrame();
    const size_t before = moved.Rasterised();
    for (int i = 0; i < s.frames; ++i) {
        s.step(run, i);
        const auto t0 = Clock::now();
        run.Frame();
        moved.RenderFrame();
        const auto t1 = Clock::now();
        all.RenderFrame();
        const auto t2 = Clock::now();
        out.frame.push_back(Ms(t1 - t0));
        out.everything.push_back(Ms(t2 - t1));
    }
    out.rasterised += moved.Rasterised() - before;
    out.count += s.frames;
}

std::map<std::string, std::string> gLines;

void Run(benchmark::State& state, const char* what, const Scenario& s) {
    bench::QuietLog quiet;
    RegisterScenes();
    Frames f;
    unsigned seed = 1;
    {
        HeadlessRunner run;
        for (auto _ : state) {
            Play(run, s, seed++, f);
            state.SetIterationTime(0);
        }
    }
    using bench::Percentile;
    const double p50 = Percentile(f.frame, 0.5), p95 = Percentile(f.frame, 0.95),
                 mx = Percentile(f.frame, 1.0);
    const double e95 = Percentile(f.everything, 0.95);
    state.counters["p50_ms"] = p50;
    state.counters["p95_ms"] = p95;
    state.counters["max_ms"] = mx;
    state.counters["everything_p95_ms"] = e95;
    state.counters["rasterised_per_frame"] =
        static_cast<double>(f.rasterised) / static_cast<double>(std::max(1LL, f.count));
    char line[400];
    std::snprintf(line, sizeof line,
                  "%s, %lld frames: p50 %.2f ms, p95 %.2f ms, max %.2f ms; against the 16.7 ms "
                  "frame: p95 ratio %.2f, max ratio %.2f; drawing everything p95 %.2f ms (ratio "
                  "%.2f); %.2f textures rasterised a frame",
                  what, f.count, p50, p95, mx, p95 / kFrameMs, mx / kFrameMs, e95,
                  p95 / std::max(1e-9, e95),
                  static_cast<double>(f.rasterised) / static_cast<double>(std::max(1LL, f.count)));
    gLines[what] = line;
}

// The map with eight circles cleared: each iteration opens two circles'
// panels in turn (a different pair each time) and closes them with Escape.
void BM_CampaignMapPanelOpensAndCloses(benchmark::State& state) {
    Scenario s;
    s.open = [](HeadlessRunner& run, unsigned seed) {
        FreshProfile(seed, 8);
        run.Load(scenes::kStoryMenu);
        run.Wait(1);
    };
    s.frames = 2 * 70;
    s.step = [first = 0](HeadlessRunner& run, int i) mutable {
        if (i == 0) first = static_cast<int>(platform::Rng().Range(1, 9));
        const int circle = 1 + (first + i / 70) % 9;
        if (i % 70 == 0) Tap(run, "Floor" + std::to_string(circle) + "Btn");
        if (i % 70 == 40) Key1(Key::Escape);
    };
    Run(state, "campaign map while a circle's panel opens and closes", s);
}
BENCHMARK(BM_CampaignMapPanelOpensAndCloses)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// The settings over the main menu: Tab every eight frames walks the
// controls; the list scrolls to keep the focus in sight.
void BM_SettingsTabPresses(benchmark::State& state) {
    Scenario s;
    s.open = FromMainMenu("SettingsBtn");
    s.frames = 60 * 8;
    s.step = [](HeadlessRunner&, int i) {
        if (i % 8 == 0) Key1(Key::Tab);
    };
    Run(state, "settings while Tab moves the focus down the list", s);
}
BENCHMARK(BM_SettingsTabPresses)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The potion shop over the main menu, its list scrolled by the wheel: a
// step every other frame, down and back up.
void BM_ShopScrolling(benchmark::State& state) {
    Scenario s;
    s.open = FromMainMenu("ShopBtn");
    s.frames = 240;
    s.step = [](HeadlessRunner& run, int i) {
        platform::Node* list = run.Find("ConsShopScroll");
        if (list && i % 2 == 0) Wheel(*list, i < 120 ? -1.f : 1.f);
    };
    Run(state, "shop while its list scrolls", s);
}
BENCHMARK(BM_ShopScrolling)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// The character screen with 300 items spread over the bags: a slot switch
// every twelve frames, round the five slots.
void BM_CharacterSlotSwitches(benchmark::State& state) {
    Scenario s;
    s.open = [](HeadlessRunner& run, unsigned seed) {
        FreshProfile(seed, 1);
        CharacterInventory inv;
        while (inv.rings.size() + inv.necklaces.size() + inv.bracelets.size() < 300) {
            auto item = Item::GenerateItem();
            if (item->tier == Item::TierType::Regular) inv.ListOf(item->type)->push_back(item);
        }
        platform::Preferences().SetString(CharacterInventory::kKey, platform::WriteRecord(inv));
        CharacterInventory::DeleteObj();
        run.Load(scenes::kCharacterMenu);
        run.Wait(0.5f);
    };
    s.frames = 5 * 12;
    s.step = [](HeadlessRunner&, int i) {
        static const char* slots[] = {"necklace", "rightRing", "bracelet", "charm", "leftRing"};
        if (i % 12 == 0)
            platform::Engine::Get()
                .ActiveScene()
                ->Find("MainCanvas")
                ->GetComponent<CharacterMain>()
                ->SlotPress(slots[i / 12]);
    };
    Run(state, "character screen while slots switch (300 items)", s);
}
BENCHMARK(BM_CharacterSlotSwitches)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// From the main menu to the dungeons: the first second of the screen, every
// picture of it new to the renderer.
void BM_DungeonFirstShowing(benchmark::State& state) {
    Scenario s;
    s.open = FromMainMenu(nullptr);
    s.frames = 60;
    s.step = [](HeadlessRunner&, int i) {
        if (i == 0) platform::Engine::Get().LoadScene(scenes::kDungeonMenu);
    };
    Run(state, "dungeon menu's first second, from the main menu", s);
}
BENCHMARK(BM_DungeonFirstShowing)->UseManualTime()->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunBenchmarks(argc, argv)) return 1;
    for (const auto& [what, line] : gLines) std::printf("%s\n", line.c_str());
    return 0;
}
