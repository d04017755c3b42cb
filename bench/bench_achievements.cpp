// What a duel's ending costs the achievements, and what a currency gain costs
// (it re-reads the achievement save before reporting). In-memory store: the
// durable write itself is measured by bench_savestore.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "items/CharacterEquipment.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementEventSystem.h"
#include "progress/UserSave.h"
#include "save/Enemy.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {

struct MemoryStore {
    MemoryStore() { old = SetPreferences(std::make_unique<MemoryPreferences>()); }
    ~MemoryStore() { SetPreferences(std::move(old)); }
    std::unique_ptr<PreferencesStore> old;
};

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

struct DuelFixture {
    DuelFixture() {
        WearLifeSteal();
        save = AchievementSave::GetSave();
        boss.type = EnemyType::Boss;
        boss.damageType = Enemy::DamageType::Physical;
    }
    ~DuelFixture() {
        AchievementSave::DeleteObj();
        CharacterEquipment::DeleteObj();
    }
    MemoryStore store;
    std::shared_ptr<AchievementSave> save;
    Enemy boss;
    std::vector<RoundInfo> log = LongDuel();
};

// The round rules over a 15-round log (9 rounds ask about the equipment), one write.
void BM_LevelEndingGeneral(benchmark::State& state) {
    DuelFixture f;
    for (auto _ : state) AchievementEventSystem::LevelEndingGeneral(f.save, f.log, f.boss);
}
BENCHMARK(BM_LevelEndingGeneral)->Unit(benchmark::kMicrosecond);

// A kill: a handful of advances and one write of the whole save.
void BM_Killing(benchmark::State& state) {
    DuelFixture f;
    for (auto _ : state) AchievementEventSystem::Killing(f.save, f.boss, KillingEffect::Normal);
}
BENCHMARK(BM_Killing)->Unit(benchmark::kMicrosecond);

void BM_GoldGain(benchmark::State& state) {
    MemoryStore store;
    AchievementEventSystem::DispelConsumable(
        AchievementSave::GetSave());  // a stored list to re-read
    auto profile = UserSave::GetFreshSave("Bench");
    for (auto _ : state) profile->SetGold(profile->gold + 10);
    AchievementSave::DeleteObj();
    UserSave::DeleteObj();
}
BENCHMARK(BM_GoldGain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
