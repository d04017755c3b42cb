// What the achievements cost at a duel's ending and at a currency gain, each
// against the write those hooks end with anyway: the same save written once,
// with no rule run (same store, same bytes; for a gold gain the profile). The ratio is what
// the rules add over that write, so 1.0 would mean the rules cost nothing.
//
// Each iteration reads its save back from the store (a fresh object, as a
// duel's ending does) and the two sides take turns going first. Two states of
// the save: the catalogue as a new player has it, and every achievement
// completed (nothing left to advance, the longest stored texts).
// In-memory store: the durable write itself is measured by bench_savestore.
//
//   build/release/bench/bench_achievements
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "BenchCommon.h"
#include "items/CharacterEquipment.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementEventSystem.h"
#include "progress/UserSave.h"
#include "save/Enemy.h"

using namespace hellhand;
using namespace hellhand::platform;
using Steady = std::chrono::steady_clock;

namespace {

double Micros(Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

void WearLifeSteal() {
    auto ring = std::make_shared<Item>();
    ring->name = "Leech Ring";
    hellhand::Stat line;
    line.type = Item::StatType::LifeSteal;
    line.value = 5;
    ring->stats.push_back(line);
    CharacterEquipment::GetSave()->EquipItem(CharacterEquipment::Slot::LeftRing, ring);
}

// A long duel: 15 rounds of every kind, most of them asking about life steal.
std::vector<RoundInfo> LongDuel() {
    using R = RoundInfo::ResultType;
    const R kinds[] = {R::Hit,       R::Hit,    R::Blackjack, R::GotHit,    R::Dodged,
                       R::Reflected, R::Missed, R::Hit,       R::Draw,      R::Hit,
                       R::Blackjack, R::GotHit, R::Hit,       R::Reflected, R::Hit};
    std::vector<RoundInfo> log;
    int order = 1;
    for (R k : kinds) {
        RoundInfo r;
        r.order = order++;
        r.resultType = k;
        r.damageGiven = 42.5f;
        r.resistedDamage = 3;
        log.push_back(r);
    }
    return log;
}

// The store and the saves one benchmark works on; `allDone` completes (and
// claims) every achievement of the catalogue first.
struct World {
    explicit World(bool allDone) {
        AchievementSave::DeleteObj();
        CharacterEquipment::DeleteObj();
        UserSave::DeleteObj();
        UserSave::GetFreshSave("Bench");
        WearLifeSteal();
        auto save = AchievementSave::GetSave();
        if (allDone)
            for (auto& a : save->achievements) {
                a->progress = a->maxProgress;
                a->completed = true;
                a->claimed = true;
                a->prerequisiteOk = true;
                a->completionDate = "04/01/2027 +0";
            }
        save->ApplySaveToStore();
        boss.type = EnemyType::Boss;
        boss.damageType = Enemy::DamageType::Physical;
    }
    ~World() {
        AchievementSave::DeleteObj();
        CharacterEquipment::DeleteObj();
        UserSave::DeleteObj();
    }
    bench::ScratchStore store{false, "achievements"};
    Enemy boss;
    std::vector<RoundInfo> log = LongDuel();
};

// Runs `hook` on a save read back from the store, interleaved with the plain
// write it ends with (`written`: the achievement save by default), and
// reports the two.
template <class Hook>
void AgainstTheWrite(benchmark::State& state, const char* name, Hook hook,
                     bool (*written)() = &AchievementSave::WriteInstance) {
    World w(state.range(0) == 1);
    std::vector<double> rules, write;
    long long n = 0;
    for (auto _ : state) {
        auto side = [&](bool withRules) {
            state.PauseTiming();
            AchievementSave::DeleteObj();
            auto save = AchievementSave::GetSave();  // fresh, from the stored text
            state.ResumeTiming();
            const auto t0 = Steady::now();
            if (withRules)
                hook(w, save);
            else
                written();
            (withRules ? rules : write).push_back(Micros(t0, Steady::now()));
        };
        const bool rulesFirst = ++n % 2 == 0;
        side(rulesFirst);
        side(!rulesFirst);
    }
    bench::ReportPair(state, name, bench::SpreadOf(rules), "the_save_written_alone",
                      bench::SpreadOf(write));
}

// The round rules over a 15-round log (9 rounds ask about the equipment), one write.
void BM_LevelEndingGeneral(benchmark::State& state) {
    AgainstTheWrite(state, state.range(0) ? "level_ending_all_completed" : "level_ending",
                    [](World& w, const std::shared_ptr<AchievementSave>& s) {
                        AchievementEventSystem::LevelEndingGeneral(s, w.log, w.boss);
                    });
}
BENCHMARK(BM_LevelEndingGeneral)
    ->ArgName("all_completed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A kill: a handful of advances and one write of the whole save.
void BM_Killing(benchmark::State& state) {
    AgainstTheWrite(state, state.range(0) ? "kill_all_completed" : "kill",
                    [](World& w, const std::shared_ptr<AchievementSave>& s) {
                        AchievementEventSystem::Killing(s, w.boss, KillingEffect::Normal);
                    });
}
BENCHMARK(BM_Killing)
    ->ArgName("all_completed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// A gold gain writes the profile and re-reads the achievement save from the
// store before it reports: against the profile's write alone.
void BM_GoldGain(benchmark::State& state) {
    AgainstTheWrite(
        state, state.range(0) ? "gold_gain_all_completed" : "gold_gain",
        [](World&, const std::shared_ptr<AchievementSave>&) {
            auto profile = UserSave::Instance();
            profile->SetGold(profile->gold + 10);
        },
        &UserSave::WriteInstance);
}
BENCHMARK(BM_GoldGain)
    ->ArgName("all_completed")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return hellhand::bench::RunBenchmarks(argc, argv) ? 0 : 1;
}
