// The duel screen's cost: one headless frame while a round animates (logic
// only, and with the software renderer drawing at 1080 x 1920), and a whole
// duel played by a simple strategy at a high time scale.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Scenes.h"
#include "screens/duel/InnerGame.h"
#include "platform/widgets/Button.h"
#include "platform/scene/Engine.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/headless/Screenshot.h"
#include "screens/common/CustomSceneManager.h"
#include "world/CampaignSave.h"

namespace {

using namespace hellhand;

void Setup() {
    static bool done = false;
    if (!done) {
        platform::Log::SetEchoToStderr(false);
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        RegisterScenes();
        done = true;
    }
    platform::Rng().Seed(42);
    auto c = CampaignSave::Instance();
    c->lastFloorId = 3;
    c->selectedFloorId = 3;
    c->selectedLevelId = 4;
    c->ongoingRunExists = true;
    c->ApplySaveToStore();
    CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
}

bool Enabled(platform::HeadlessRunner& run, const char* name) {
    auto* n = run.Find(name);
    auto* b = n ? n->GetComponent<platform::Button>() : nullptr;
    return b && b->interactable && n->ActiveInHierarchy();
}

// One move of a simple strategy: bet, hit below 17, otherwise stand.
// Returns false once the duel has ended.
bool PlayOneStep(platform::HeadlessRunner& run) {
    if (run.IsVisible("endGamePanel")) return false;
    if (Enabled(run, "BetBtn")) {
        run.Press("BetBtn");
    } else if (Enabled(run, "StandBtn")) {
        const std::string pts = run.TextOf("PlayerPointsTxt");
        const int points = pts.empty() ? 0 : std::atoi(pts.c_str());
        run.Press(points < 17 ? "HitBtn" : "StandBtn");
    } else {
        run.Frame();
    }
    return true;
}

void BM_DuelFrameWhileRoundAnimates(benchmark::State& state) {
    Setup();
    platform::HeadlessRunner run;
    run.Load(kGameSceneName);
    // Keep a round always in flight: every frame is a frame of dealing, glowing or a result.
    for (auto _ : state) {
        if (!PlayOneStep(run)) {
            state.PauseTiming();
            Setup();
            run.Load(kGameSceneName);
            state.ResumeTiming();
        }
        run.Frame();
    }
}
BENCHMARK(BM_DuelFrameWhileRoundAnimates)->Unit(benchmark::kMicrosecond);

void BM_DuelFrameRendered(benchmark::State& state) {
    Setup();
    platform::HeadlessRunner run;
    run.Load(kGameSceneName);
    platform::OffscreenRenderer renderer(1080, 1920);
    if (!renderer.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    renderer.RenderFrame();  // warm the caches (art, glyphs)
    const size_t rasterisedBefore = renderer.Rasterised();
    const bool playing = state.range(0) != 0;
    for (auto _ : state) {
        if (playing && !PlayOneStep(run)) {
            state.PauseTiming();
            Setup();
            run.Load(kGameSceneName);
            state.ResumeTiming();
        }
        run.Frame();
        renderer.RenderFrame();
    }
    // Pictures and texts drawn anew (not from the cache) per frame.
    state.counters["rasterised_per_frame"] =
        static_cast<double>(renderer.Rasterised() - rasterisedBefore) / static_cast<double>(state.iterations());
}
// 0: waiting for the bet (only the idle animations run); 1: rounds in flight.
BENCHMARK(BM_DuelFrameRendered)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WholeDuelAtHighTimeScale(benchmark::State& state) {
    Setup();
    long long frames = 0, rounds = 0, duels = 0;
    for (auto _ : state) {
        Setup();
        platform::HeadlessRunner run;
        platform::Engine::Get().timeScale = static_cast<float>(state.range(0));  // a runner starts at 1
        run.Load(kGameSceneName);
        while (PlayOneStep(run) && frames < 100000000) {
            run.Frame();
            ++frames;
        }
        if (auto* list = run.Find("CombatLogPanel")) rounds += list->ChildCount();
        ++duels;
    }
    platform::Engine::Get().timeScale = 1;
    state.counters["frames_per_duel"] = static_cast<double>(frames) / static_cast<double>(duels);
    state.counters["rounds_per_duel"] = static_cast<double>(rounds) / static_cast<double>(duels);
}
BENCHMARK(BM_WholeDuelAtHighTimeScale)->Arg(1)->Arg(20)->Arg(60)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
