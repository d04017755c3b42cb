// The duel screen's cost: one headless frame while a round animates (logic
// only, and with the software renderer drawing at 1080 x 1920), and a whole
// duel played by a simple strategy at a high time scale.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/Scenes.h"
#include "duel/ConsumableEffects.h"
#include "duel/ConsumableLogic.h"
#include "duel/DuelRound.h"
#include "duel/LegendaryEffects.h"
#include "items/CharacterEquipment.h"
#include "items/LegendaryData.h"
#include "world/CharacterConsInventory.h"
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


// ---- consumables and legendary effects ----

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void Report(benchmark::State& state, const char* what, const std::vector<double>& v) {
    const std::string w = what;
    state.counters[w + "_p50"] = Percentile(v, 0.5);
    state.counters[w + "_p95"] = Percentile(v, 0.95);
    state.counters[w + "_max"] = Percentile(v, 1.0);
}

// A duel's state with all twelve legendaries worn at once (the rules take any
// map; the screen has four slots) and a Potion of Regeneration running.
DuelState AllEffects() {
    auto enemy = std::make_shared<Enemy>();
    enemy->name = "Bench Imp";
    enemy->hp = 1000000;
    enemy->damage = 40;
    enemy->damageType = Enemy::DamageType::Fire;
    DuelState s;
    s.TakeStats(CharacterStats::GetCalculatedStats(CharacterEquipment{}));
    s.Face(enemy);
    s.lifeSteal = 10;
    s.fireResist = 12;
    for (int id = 1; id <= 12; ++id) {
        Item::Ptr item = LegendaryData::GetLegendary(id);
        item->stage = 1;
        s.equippedLegEffects[static_cast<Item::LegendaryName>(id)] = item;
    }
    for (Item::LegendaryName l : LegendaryEffects::kAtOpening) LegendaryEffects::Evaluate(s, l);
    return s;
}

// The bare step after a round: the same log and decision with nothing worn and no buff.
DuelState NoEffects() {
    DuelState s = AllEffects();
    s.equippedLegEffects.clear();
    return s;
}

void StartRegeneration() {
    ConsumableLogic::ResetLogic();
    ConsumableLogic::buffType = Consumable::Type::RegenHealth;
    ConsumableLogic::buffDuration = 4;
}

// One round's end as the duel runs it: the effects, the log, the decision, the tick.
void EndRound(DuelState& s, RoundInfo::ResultType result, float hpLoss) {
    s.roundInfo = RoundInfo{};
    s.roundInfo.order = static_cast<int>(s.roundsLog.size()) + 1;
    s.roundInfo.resultType = result;
    s.stamina -= hpLoss;
    s.roundInfo.damageTaken = hpLoss;
    if (hpLoss < 0) s.roundInfo.lifeStolen = -hpLoss;
    const DuelRound::RoundEnd end = DuelRound::EndOfRound(s);
    benchmark::DoNotOptimize(end);
    if (end.decision != DuelRound::Decision::Over) {
        BuffTick tick = ConsumableEffects::Tick(s);
        benchmark::DoNotOptimize(tick);
        DuelRound::NextRound(s);
    }
    if (s.stamina < 100) s.stamina = s.maxStamina;  // keep the duel going
    if (s.roundsLog.size() > 200) s.roundsLog.erase(s.roundsLog.begin(), s.roundsLog.begin() + 100);
}

// The after-round step with all twelve effects and a buff running against the
// bare step, interleaved, each timed per round; the ratio is what the effects
// add, and its p95 against a 60 Hz frame says whether a player could notice.
void BM_AfterRoundTickAllEffects(benchmark::State& state) {
    Setup();
    std::vector<double> withUs, bareUs;
    unsigned seed = 1;
    for (auto _ : state) {
        platform::Rng().Seed(seed++);
        DuelState full = AllEffects(), bare = NoEffects();
        StartRegeneration();
        for (int round = 0; round < 64; ++round) {
            const auto result = static_cast<RoundInfo::ResultType>(platform::Rng().Range(0, 7));
            const float loss = static_cast<float>(platform::Rng().Range(-60, 200));
            if (ConsumableLogic::buffDuration <= 0) StartRegeneration();
            auto t0 = Clock::now();
            EndRound(full, result, loss);
            auto t1 = Clock::now();
            const int savedDuration = ConsumableLogic::buffDuration;
            ConsumableLogic::buffDuration = 0;  // the bare side runs no buff
            auto t2 = Clock::now();
            EndRound(bare, result, loss);
            auto t3 = Clock::now();
            ConsumableLogic::buffDuration = savedDuration;
            withUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            bareUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
        }
    }
    Report(state, "effects_us", withUs);
    Report(state, "bare_us", bareUs);
    const double ratio = Percentile(withUs, 0.5) / std::max(Percentile(bareUs, 0.5), 1e-9);
    state.counters["ratio_p50"] = ratio;
    state.counters["p95_share_of_frame"] = Percentile(withUs, 0.95) / 16667.0;
}
BENCHMARK(BM_AfterRoundTickAllEffects)->Unit(benchmark::kMillisecond);

// The duel's saves with four legendaries worn (two rings, bracelet,
// necklace) and potions to drink, or with nothing.
void SetupWorn(bool worn) {
    Setup();
    auto eq = CharacterEquipment::Instance();
    auto leg = [](Item::LegendaryName id) {
        Item::Ptr item = LegendaryData::GetLegendary(static_cast<int>(id));
        item->stage = 1;
        return item;
    };
    eq->leftRing = worn ? leg(Item::LegendaryName::HeroicResolve) : nullptr;
    eq->rightRing = worn ? leg(Item::LegendaryName::RingOfRadiance) : nullptr;
    eq->bracelet = worn ? leg(Item::LegendaryName::VampiricFrenzy) : nullptr;
    eq->necklace = worn ? leg(Item::LegendaryName::AmuletOfPatience) : nullptr;
    eq->ApplySaveToStore();
    auto inv = CharacterConsInventory::GetSave();
    for (auto& c : inv->consumables) c.amount = worn && (c.id == 6 || c.id == 5) ? 5 : 0;
    inv->ApplySaveToStore();
}

// One whole duel at a time scale, drinking a Potion of Regeneration whenever
// no buff runs (and healing below half health) when `drink`.
double PlayWholeDuel(unsigned seed, float timeScale, bool drink, long long* frames) {
    platform::Rng().Seed(seed);
    platform::HeadlessRunner run;
    platform::Engine::Get().timeScale = timeScale;
    run.Load(kGameSceneName);
    auto* game = platform::Engine::Get().Find("GUICanvas")->GetComponent<InnerGame>();
    const auto t0 = Clock::now();
    long long n = 0;
    for (;;) {
        if (drink && game && Enabled(run, "BetBtn")) {
            if (Enabled(run, "GameConsItem6Panel")) run.Press("GameConsItem6Panel");
            if (game->State().stamina < game->State().maxStamina / 2) run.Press("GameConsItem5Panel");
        }
        if (!PlayOneStep(run) || n > 2000000) break;
        run.Frame();
        ++n;
    }
    const auto t1 = Clock::now();
    if (frames) *frames += n;
    platform::Engine::Get().timeScale = 1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

// A whole duel with the full set of legendaries and potions drunk, headless
// at a high time scale, a different seed per iteration, interleaved with the
// same duel (same seed) worn bare; p50/p95/max of each and their ratio.
void BM_WholeDuelFullLegendaries(benchmark::State& state) {
    std::vector<double> fullMs, bareMs, fullFrameUs, bareFrameUs;
    long long framesFull = 0, framesBare = 0;
    unsigned seed = 100;
    const float scale = static_cast<float>(state.range(0));
    for (auto _ : state) {
        ++seed;
        long long f = 0;
        SetupWorn(true);
        fullMs.push_back(PlayWholeDuel(seed, scale, true, &f));
        fullFrameUs.push_back(1000.0 * fullMs.back() / static_cast<double>(std::max(f, 1LL)));
        framesFull += f;
        f = 0;
        SetupWorn(false);
        bareMs.push_back(PlayWholeDuel(seed, scale, false, &f));
        bareFrameUs.push_back(1000.0 * bareMs.back() / static_cast<double>(std::max(f, 1LL)));
        framesBare += f;
    }
    Report(state, "full_ms", fullMs);
    Report(state, "bare_ms", bareMs);
    // The effects shorten a duel (fewer frames), so the fair ratio is per frame.
    Report(state, "full_us_per_frame", fullFrameUs);
    Report(state, "bare_us_per_frame", bareFrameUs);
    state.counters["ratio_per_frame_p50"] =
        Percentile(fullFrameUs, 0.5) / std::max(Percentile(bareFrameUs, 0.5), 1e-9);
    const double duels = static_cast<double>(fullMs.size());
    state.counters["frames_full"] = static_cast<double>(framesFull) / duels;
    state.counters["frames_bare"] = static_cast<double>(framesBare) / duels;
}
BENCHMARK(BM_WholeDuelFullLegendaries)->Arg(60)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
