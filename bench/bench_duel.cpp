// The duel screen's cost, frame by frame as the engine counts frames (one
// iteration is one engine frame): the logic while rounds play, the software
// renderer drawing at 1080 x 1920 while the duel waits for the bet and while
// rounds play, and whole duels played by a simple strategy at several time
// scales. Every duel is dealt from its own seed. Each prints the ratio it
// exists for; per-frame figures give p50, p95 and max. Then the costs of the
// consumables and legendary effects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "app/Scenes.h"
#include "duel/ConsumableEffects.h"
#include "duel/ConsumableLogic.h"
#include "duel/DuelEnding.h"
#include "duel/DuelFlow.h"
#include "duel/DuelRound.h"
#include "duel/HandResolution.h"
#include "duel/LegendaryEffects.h"
#include "items/CharacterEquipment.h"
#include "items/LegendaryData.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Screenshot.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/duel/InnerGame.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"

namespace {

using namespace hellhand;
using Clock = std::chrono::steady_clock;

constexpr double kFrameBudgetMs = 1000.0 / 60;

// A duel of Greed's fourth level (no story before it), dealt from `seed`.
void Setup(unsigned seed) {
    static bool done = false;
    if (!done) {
        platform::Log::SetEchoToStderr(false);
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        RegisterScenes();
        done = true;
    }
    platform::Rng().Seed(seed);
    auto c = CampaignSave::Instance();
    c->lastFloorId = 3;
    c->selectedFloorId = 3;
    c->selectedLevelId = 4;
    c->ongoingRunExists = true;
    c->ApplySaveToStore();
    CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
}

bool Ready(platform::HeadlessRunner& run, const char* name) {
    return platform::CanPress(run.Find(name));
}

// A tap, handled in the next engine frame (no frames of its own).
void Tap(platform::HeadlessRunner& run, const char* name) {
    if (platform::Node* n = run.Find(name)) platform::PostTap(*n);
}

// The next move of a simple strategy, for the coming frame: bet, hit below
// 17, otherwise stand. False once the duel has ended.
bool NextMove(platform::HeadlessRunner& run) {
    if (run.IsVisible("endGamePanel")) return false;
    if (Ready(run, "BetBtn")) {
        Tap(run, "BetBtn");
    } else if (Ready(run, "StandBtn")) {
        const std::string pts = run.TextOf("PlayerPointsTxt");
        const int points = pts.empty() ? 0 : std::atoi(pts.c_str());
        Tap(run, points < 17 && Ready(run, "HitBtn") ? "HitBtn" : "StandBtn");
    }
    return true;
}

struct Spread {
    double p50 = 0, p95 = 0, max = 0, mean = 0, over = 0;  // over: share above the frame budget
};

Spread Of(std::vector<double> ms) {
    Spread s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    s.p50 = at(0.5);
    s.p95 = at(0.95);
    s.max = ms.back();
    for (double v : ms) {
        s.mean += v;
        s.over += v > kFrameBudgetMs ? 1 : 0;
    }
    s.mean /= static_cast<double>(ms.size());
    s.over /= static_cast<double>(ms.size());
    return s;
}

void Report(benchmark::State& state, const char* prefix, const Spread& s) {
    state.counters[std::string(prefix) + "p50_ms"] = s.p50;
    state.counters[std::string(prefix) + "p95_ms"] = s.p95;
    state.counters[std::string(prefix) + "max_ms"] = s.max;
}

std::map<std::string, std::string> gRatios;  // printed after the run, the last run of each

void BM_DuelFrameWhileRoundAnimates(benchmark::State& state) {
    unsigned seed = 100;
    Setup(seed);
    platform::HeadlessRunner run;
    run.Load(scenes::kGameScene);
    std::vector<double> ms;
    const long long framesBefore = platform::Engine::Get().FrameCount();
    for (auto _ : state) {
        if (!NextMove(run)) {
            state.PauseTiming();
            Setup(++seed);
            run.Load(scenes::kGameScene);
            state.ResumeTiming();
            NextMove(run);
        }
        const auto t0 = Clock::now();
        run.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    const Spread s = Of(ms);
    Report(state, "", s);
    // Loads of a new duel run frames of their own; what was timed is one frame each.
    state.counters["engine_frames_per_iteration"] =
        static_cast<double>(ms.size()) /
        static_cast<double>(
            std::max<long long>(1, platform::Engine::Get().FrameCount() - framesBefore));
    char line[160];
    std::snprintf(line, sizeof line,
                  "duel logic frame p95 %.3f ms against a 1 ms logic budget: ratio %.2f", s.p95,
                  s.p95 / 1.0);
    gRatios["a logic"] = line;
}
BENCHMARK(BM_DuelFrameWhileRoundAnimates)->Unit(benchmark::kMicrosecond);

// Each frame drawn twice at 1080 x 1920, interleaved: by a renderer that
// draws only what moved (what the game does) and by one that draws every
// layer again (the yardstick). The benchmark's time is the first.
void BM_DuelFrameRendered(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    unsigned seed = 200;
    Setup(seed);
    platform::HeadlessRunner run;
    run.Load(scenes::kGameScene);
    platform::OffscreenRenderer moved(1080, 1920), all(1080, 1920);
    if (!moved.Ok() || !all.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    all.SetAlwaysFull(true);
    moved.RenderFrame();  // what a running game has after its first frame
    all.RenderFrame();
    const size_t rasterisedBefore = moved.Rasterised();
    std::vector<double> a, b;
    double share = 0;
    for (auto _ : state) {
        if (playing && !NextMove(run)) {
            Setup(++seed);
            run.Load(scenes::kGameScene);
        }
        run.Frame();
        auto t0 = Clock::now();
        moved.RenderFrame();
        const double ta = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        t0 = Clock::now();
        all.RenderFrame();
        const double tb = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        a.push_back(ta);
        b.push_back(tb);

        share += moved.LastDrawnShare();
        state.SetIterationTime(ta / 1000);
    }
    const Spread sa = Of(a), sb = Of(b);
    Report(state, "", sa);
    Report(state, "everything_", sb);
    state.counters["over_16.7ms_share"] = sa.over;
    state.counters["drawn_share"] = share / static_cast<double>(std::max<size_t>(1, a.size()));
    // Pictures and texts drawn anew (not from the cache) per frame.
    state.counters["rasterised_per_frame"] =
        static_cast<double>(moved.Rasterised() - rasterisedBefore) /
        static_cast<double>(std::max<size_t>(1, a.size()));
    char line[240];
    std::snprintf(line, sizeof line,
                  "duel frame at 1080x1920 %s: p95 %.2f ms drawing what moved, %.2f ms drawing "
                  "everything: ratio %.2f; "
                  "p95 against the 16.7 ms frame: ratio %.2f",
                  playing ? "while rounds play" : "waiting for the bet", sa.p95, sb.p95,
                  sa.p95 / sb.p95, sa.p95 / kFrameBudgetMs);
    gRatios[playing ? "c rendered playing" : "b rendered waiting"] = line;
}
// 0: waiting for the bet (only the idle animations run); 1: rounds in flight.
BENCHMARK(BM_DuelFrameRendered)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1500)
    ->Unit(benchmark::kMillisecond);

// Whole duels, each from its own seed, as frames of 1/60 s at a time scale.
std::map<long long, double> gFramesPerDuel, gMsPerDuel;

void BM_WholeDuelAtHighTimeScale(benchmark::State& state) {
    long long frames = 0, rounds = 0, duels = 0;
    double ms = 0;
    unsigned seed = 300;
    for (auto _ : state) {
        Setup(++seed);
        const auto t0 = Clock::now();
        platform::HeadlessRunner run;
        platform::Engine::Get().timeScale =
            static_cast<float>(state.range(0));  // a runner starts at 1
        run.Load(scenes::kGameScene);
        while (NextMove(run) && frames < 100000000) {
            run.Frame();
            ++frames;
        }
        ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (auto* list = run.Find("CombatLogPanel")) rounds += list->ChildCount();
        ++duels;
    }
    platform::Engine::Get().timeScale = 1;
    const double perDuel = static_cast<double>(frames) / static_cast<double>(duels);
    state.counters["frames_per_duel"] = perDuel;
    state.counters["rounds_per_duel"] = static_cast<double>(rounds) / static_cast<double>(duels);
    gFramesPerDuel[state.range(0)] = perDuel;
    gMsPerDuel[state.range(0)] = ms / static_cast<double>(duels);
    if (state.range(0) != 1 && gFramesPerDuel.count(1)) {
        char line[200];
        std::snprintf(line, sizeof line,
                      "whole duel at time scale %lld against 1: frames ratio %.3f, time ratio %.3f",
                      static_cast<long long>(state.range(0)), perDuel / gFramesPerDuel[1],
                      gMsPerDuel[state.range(0)] / gMsPerDuel[1]);
        gRatios["d whole " + std::to_string(state.range(0))] = line;
    }
}
BENCHMARK(BM_WholeDuelAtHighTimeScale)->Arg(1)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);

// The simple strategy as the benchmarks below it play it (a press is a frame of its own there).
bool PlayOneStep(platform::HeadlessRunner& run) {
    if (run.IsVisible("endGamePanel")) return false;
    if (Ready(run, "BetBtn")) {
        run.Press("BetBtn");
    } else if (Ready(run, "StandBtn")) {
        const std::string pts = run.TextOf("PlayerPointsTxt");
        const int points = pts.empty() ? 0 : std::atoi(pts.c_str());
        run.Press(points < 17 ? "HitBtn" : "StandBtn");
    } else {
        run.Frame();
    }
    return true;
}

void Setup() {
    Setup(42);
}

// ---- consumables and legendary effects ----

void Report(benchmark::State& state, const char* what, const std::vector<double>& v) {
    const Spread s = Of(v);
    const std::string w = what;
    state.counters[w + "_p50"] = s.p50;
    state.counters[w + "_p95"] = s.p95;
    state.counters[w + "_max"] = s.max;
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

void StartRegeneration(DuelState& s) {
    ConsumableLogic::ResetLogic(s);
    s.buff.buffType = Consumable::Type::RegenHealth;
    s.buff.buffDuration = 4;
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
        DuelState full = AllEffects(), bare = NoEffects();  // the bare side runs no buff
        StartRegeneration(full);
        for (int round = 0; round < 64; ++round) {
            const auto result = static_cast<RoundInfo::ResultType>(platform::Rng().Range(0, 7));
            const float loss = static_cast<float>(platform::Rng().Range(-60, 200));
            if (full.buff.buffDuration <= 0) StartRegeneration(full);
            auto t0 = Clock::now();
            EndRound(full, result, loss);
            auto t1 = Clock::now();
            auto t2 = Clock::now();
            EndRound(bare, result, loss);
            auto t3 = Clock::now();
            withUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            bareUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
        }
    }
    Report(state, "effects_us", withUs);
    Report(state, "bare_us", bareUs);
    const double ratio = Of(withUs).p50 / std::max(Of(bareUs).p50, 1e-9);
    state.counters["ratio_p50"] = ratio;
    state.counters["p95_share_of_frame"] = Of(withUs).p95 / 16667.0;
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
    run.Load(scenes::kGameScene);
    auto* game = platform::Engine::Get().Find("GUICanvas")->GetComponent<InnerGame>();
    const auto t0 = Clock::now();
    long long n = 0;
    for (;;) {
        if (drink && game && Ready(run, "BetBtn")) {
            if (Ready(run, "GameConsItem6Panel")) run.Press("GameConsItem6Panel");
            if (game->State().stamina < game->State().maxStamina / 2)
                run.Press("GameConsItem5Panel");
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
        Of(fullFrameUs).p50 / std::max(Of(bareFrameUs).p50, 1e-9);
    const double duels = static_cast<double>(fullMs.size());
    state.counters["frames_full"] = static_cast<double>(framesFull) / duels;
    state.counters["frames_bare"] = static_cast<double>(framesBare) / duels;
}
BENCHMARK(BM_WholeDuelFullLegendaries)->Arg(60)->Iterations(20)->Unit(benchmark::kMillisecond);

// ---- a whole duel without a screen ----

// The campaign run of Greed's fourth level, stored afresh for each duel.
DuelRun FreshRun() {
    auto c = CampaignSave::Instance();
    c->selectedFloorId = 3;
    c->selectedLevelId = 4;
    c->ongoingRunExists = true;
    c->lastLevelState = LevelState::Fresh;
    c->earnedGold = c->earnedSoul = 0;
    c->ApplySaveToStore();
    return DuelRun::Load(false);
}

// One whole duel through DuelFlow by commands: bet, hit below 17, stand,
// every animation landed at once. Returns the rounds played.
int FlowDuel(DuelRun run) {
    DuelFlow flow;
    int events = 0;
    flow.Subscribe([&events](const DuelEvent&) { ++events; });
    flow.Open(std::move(run));
    for (int guard = 0; guard < 10000 && flow.Next() != DuelNext::Nothing; ++guard) {
        if (flow.Next() == DuelNext::Bet)
            flow.Bet(false);
        else if (flow.Next() == DuelNext::Choice)
            flow.State().playerPoints < 17 ? flow.Hit() : flow.Stand();
        flow.Settle();
    }
    benchmark::DoNotOptimize(events);
    return static_cast<int>(flow.State().roundsLog.size());
}

// The same duel by the rules alone, in the flow's order, with no events: the
// yardstick of what the flow itself costs.
int BareDuel(DuelRun run) {
    DuelState s;
    ConsumableLogic::ResetLogic(s);
    std::string why;
    auto enemy = run.LevelEnemy(&why);
    s.deck.emplace();
    s.Face(enemy);
    run.MarkOnGoing();
    s.TakeStats(CharacterStats::GetCalculatedStats(*run.charEquipment));
    LegendaryEffects::Collect(s, *run.charEquipment);
    for (auto l : LegendaryEffects::kAtOpening) LegendaryEffects::Evaluate(s, l);
    auto resolve = [&s](bool oyuncu) {
        DuelRound::RecordRound(s);
        DuelRound::ResetTable(s);
        benchmark::DoNotOptimize(HandResolution::Resolve(s, oyuncu));
    };
    for (int guard = 0; guard < 10000; ++guard) {
        DuelRound::Bet(s, false);
        for (int i = 0; i < 2; ++i) DuelRound::DrawPlayer(s, s.DeckList());
        for (int i = 0; i < 2; ++i) DuelRound::DrawDealer(s, s.DeckList());
        LegendaryEffects::Evaluate(s, LegendaryEffects::kAtBet);
        if (DuelRound::IsBlackjack(s)) {
            DuelRound::Blackjack(s);
            resolve(false);
        } else {
            DuelRound::Next next = DuelRound::Next::Play;
            while (next == DuelRound::Next::Play && s.playerPoints < 17) {
                DuelRound::DrawPlayer(s, s.DeckList());
                next = DuelRound::AfterHit(s);
            }
            if (next == DuelRound::Next::Bust) {
                resolve(true);
            } else {
                while (DuelRound::DealerDraws(s)) DuelRound::DrawDealer(s, s.DeckList());
                switch (DuelRound::Compare(s)) {
                    case DuelRound::Outcome::PlayerWins:
                        resolve(false);
                        break;
                    case DuelRound::Outcome::PlayerLoses:
                        resolve(true);
                        break;
                    default:
                        DuelRound::RecordTie(s);
                        DuelRound::ResetTable(s);
                        break;
                }
            }
        }
        const DuelRound::RoundEnd end = DuelRound::EndOfRound(s);
        if (end.decision == DuelRound::Decision::Over) break;
        benchmark::DoNotOptimize(ConsumableEffects::Tick(s));
        DuelRound::NextRound(s);
    }
    platform::WriteScope scope;
    const EndingBonuses b = DuelEnding::Bonuses(s);
    DuelEnding::ReportLevelEnd(s, run);
    if (s.enemyHp < 1)
        DuelEnding::Victory(s, b, run);
    else
        DuelEnding::Defeat(run);
    return static_cast<int>(s.roundsLog.size());
}

// Whole duels without a screen, through DuelFlow and by the bare rules,
// interleaved, each pair dealt from the same fresh seed: the opening's and the
// ending's writes are timed (to an in-memory store), the loading of the run's
// saves is not; the ratio is what the flow's order and events add.
void BM_WholeDuelThroughFlow(benchmark::State& state) {
    Setup(7);
    std::vector<double> flowUs, bareUs;
    unsigned seed = 1000;
    long long rounds = 0;
    for (auto _ : state) {
        ++seed;
        DuelRun flowRun = FreshRun();
        platform::Rng().Seed(seed);
        auto t0 = Clock::now();
        const int r = FlowDuel(std::move(flowRun));
        auto t1 = Clock::now();
        DuelRun bareRun = FreshRun();
        platform::Rng().Seed(seed);
        auto t2 = Clock::now();
        const int rb = BareDuel(std::move(bareRun));
        auto t3 = Clock::now();
        if (r != rb) state.SkipWithError("the flow and the bare rules played different duels");
        rounds += r;
        flowUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        bareUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
    }
    Report(state, "flow_us", flowUs);
    Report(state, "bare_us", bareUs);
    state.counters["rounds_per_duel"] =
        static_cast<double>(rounds) / static_cast<double>(std::max<size_t>(flowUs.size(), 1));
    const Spread f = Of(flowUs), b = Of(bareUs);
    char line[240];
    std::snprintf(line, sizeof line,
                  "whole duel through DuelFlow, no screen: p50 %.1f us, p95 %.1f us, max %.1f us; "
                  "bare rules p50 %.1f us, p95 %.1f us, max %.1f us; ratio p50 %.2f, p95 %.2f",
                  f.p50, f.p95, f.max, b.p50, b.p95, b.max, f.p50 / std::max(b.p50, 1e-9),
                  f.p95 / std::max(b.p95, 1e-9));
    gRatios["e flow"] = line;
}
BENCHMARK(BM_WholeDuelThroughFlow)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunBenchmarks(argc, argv)) return 1;
    for (const auto& [key, line] : gRatios) std::printf("%s\n", line.c_str());
    return 0;
}
