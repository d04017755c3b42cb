// Durable save writes, measured against what they must at least cost.
//
//  BM_DurableWriteVsInPlaceFile  a 10 KB save written through the store (one
//      durable transaction) against the same bytes written in place into a
//      file of that size and fdatasync'd. Both sides in one loop, which goes
//      first alternating, a different text every iteration; p50/p95/max of
//      each side and the ratio of the medians (the figure it exists for).
//  BM_SaveWriteVsInPlaceFile  the same through the save pattern: a character
//      inventory of 24 rings (about 14 KB) serialised and written, as the game
//      does; the raw side serialises it too.
//  BM_ScopeVsOneByOne  the six saves one game action writes, inside one
//      WriteScope against one durable write each; same form.
//  BM_Settlement/N  the campaign screen settling a run of N earned items on
//      the durable store (scene, payout, inventory, clearing the run); the
//      time per item shows whether it grows linearly.
//  BM_StoreLayout/pageSize/upsert  where a write's cost goes, on plain SQLite:
//      journal frames and bytes per 10 KB write for page sizes 4096 and 16384
//      and for INSERT OR REPLACE (0) against an update in place (1).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "app/Scenes.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"

using namespace hellhand;
using namespace hellhand::platform;
namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {

// A save text of exactly `bytes` bytes, different for every seed.
std::string SaveText(unsigned seed, std::size_t bytes) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> stat(0, 13), letter('a', 'z');
    Json items = Json::array();
    std::string text;
    for (;;) {
        std::string name;
        for (int i = 0; i < 12; ++i) name += static_cast<char>(letter(rng));
        items.push_back({{"name", name},
                         {"type", stat(rng) % 4},
                         {"value", stat(rng) * 0.37},
                         {"stage", stat(rng)}});
        text = Dump(Json{{"rings", items}, {"pad", ""}});
        if (text.size() + 120 > bytes) break;
    }
    Json last{{"rings", items}, {"pad", std::string(bytes - text.size(), 'p')}};
    return Dump(last);
}

using bench::Spread;
double Micros(Steady::time_point a, Steady::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

// A folder beside the build (a real disk, as the player's data folder is).
struct BenchDir {
    fs::path path;
    BenchDir() {
        path = fs::current_path() / ("savestore-bench-" + std::to_string(getpid()));
        fs::create_directories(path);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

constexpr std::size_t kTextBytes = 10000;
constexpr int kTexts = 64;

void BM_DurableWriteVsInPlaceFile(benchmark::State& state) {
    BenchDir dir;
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i)
        texts.push_back(SaveText(1000 + static_cast<unsigned>(i), kTextBytes));
    const std::string db = (dir.path / "prefs.db").string();
    // A store that has been played with in an earlier session, then opened
    // again, as every start of the game opens it.
    auto previous = SetPreferences(SqlitePreferences::Open(db));
    auto& prefs = Preferences();
    for (int i = 0; i < 300; ++i)
        prefs.SetString("CharacterInventory", texts[static_cast<std::size_t>(i % kTexts)]);
    SetPreferences(nullptr);
    SetPreferences(SqlitePreferences::Open(db));
    // The file written in place already holds as many bytes.
    const std::string file = (dir.path / "save.json").string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
    if (::pwrite(fd, texts[0].data(), kTextBytes, 0) != static_cast<ssize_t>(kTextBytes))
        state.SkipWithError("pwrite");
    ::fdatasync(fd);
    std::vector<double> store, raw;
    long n = 0;
    for (auto _ : state) {
        const std::string& text = texts[static_cast<std::size_t>(n % kTexts)];
        auto storeSide = [&] {
            auto t0 = Steady::now();
            benchmark::DoNotOptimize(prefs.SetString("CharacterInventory", text));
            store.push_back(Micros(t0, Steady::now()));
        };
        auto rawSide = [&] {
            auto t0 = Steady::now();
            benchmark::DoNotOptimize(::pwrite(fd, text.data(), text.size(), 0));
            ::fdatasync(fd);
            raw.push_back(Micros(t0, Steady::now()));
        };
        if (n++ % 2) {
            storeSide();
            rawSide();
        } else {
            rawSide();
            storeSide();
        }
    }
    ::close(fd);
    bench::ReportPair(state, "store", bench::SpreadOf(store), "in_place_file",
                      bench::SpreadOf(raw));
    SetPreferences(std::move(previous));
}
BENCHMARK(BM_DurableWriteVsInPlaceFile)->Unit(benchmark::kMillisecond)->Iterations(2000);

Item::Ptr EarnedItem(int i);

// The same through the save pattern, as the game writes a save: a character
// inventory of 24 rings serialised and written (this once also checkpointed
// the journal on every write); the raw side serialises it the same way and
// writes the text in place and syncs it.
void BM_SaveWriteVsInPlaceFile(benchmark::State& state) {
    BenchDir dir;
    std::vector<std::shared_ptr<CharacterInventory>> inventories;
    std::vector<std::string> texts;
    for (int k = 0; k < 16; ++k) {
        auto inv = std::make_shared<CharacterInventory>();
        for (int i = 0; i < 24; ++i) {
            auto item = EarnedItem(k * 100 + i);
            inv->rings.push_back(item);
        }
        inventories.push_back(inv);
        CharacterInventory::Instance() = inv;
        texts.push_back(CharacterInventory::InstanceText());
    }
    std::size_t longest = 0;
    for (const auto& t : texts) longest = std::max(longest, t.size());
    const std::string db = (dir.path / "prefs.db").string();
    auto previous = SetPreferences(SqlitePreferences::Open(db));
    for (int i = 0; i < 300; ++i) {
        CharacterInventory::Instance() = inventories[static_cast<std::size_t>(i % 16)];
        CharacterInventory::WriteInstance();
    }
    SetPreferences(nullptr);
    SetPreferences(SqlitePreferences::Open(db));
    const std::string file = (dir.path / "inventory.json").string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
    const std::string fill(longest, ' ');
    if (::pwrite(fd, fill.data(), fill.size(), 0) != static_cast<ssize_t>(fill.size()))
        state.SkipWithError("pwrite");
    ::fdatasync(fd);
    std::vector<double> save, raw;
    long n = 0;
    for (auto _ : state) {
        const std::size_t k = static_cast<std::size_t>(n % 16);
        auto saveSide = [&] {
            CharacterInventory::Instance() = inventories[k];
            auto t0 = Steady::now();
            benchmark::DoNotOptimize(CharacterInventory::WriteInstance());
            save.push_back(Micros(t0, Steady::now()));
        };
        auto rawSide = [&] {
            auto t0 = Steady::now();
            const std::string text = CharacterInventory::InstanceText();  // the same serialising
            benchmark::DoNotOptimize(::pwrite(fd, text.data(), text.size(), 0));
            ::fdatasync(fd);
            raw.push_back(Micros(t0, Steady::now()));
        };
        if (n++ % 2) {
            saveSide();
            rawSide();
        } else {
            rawSide();
            saveSide();
        }
    }
    ::close(fd);
    state.counters["text_bytes"] = static_cast<double>(texts[0].size());
    bench::ReportPair(state, "save_write", bench::SpreadOf(save), "in_place_file",
                      bench::SpreadOf(raw));
    CharacterInventory::DeleteObj();
    SetPreferences(std::move(previous));
}
BENCHMARK(BM_SaveWriteVsInPlaceFile)->Unit(benchmark::kMillisecond)->Iterations(2000);

// The six saves a duel ending writes, at their usual sizes.
void BM_ScopeVsOneByOne(benchmark::State& state) {
    BenchDir dir;
    const std::pair<const char*, std::size_t> saves[] = {{"UserSave", 120},
                                                         {"AchievementSave", 9000},
                                                         {"CampaignSave", 2500},
                                                         {"CharacterInventory", 10000},
                                                         {"CharacterEquipment", 2000},
                                                         {"AccountSave", 900}};
    std::vector<std::vector<std::string>> texts(kTexts);
    for (int i = 0; i < kTexts; ++i)
        for (auto [key, size] : saves)
            texts[static_cast<std::size_t>(i)].push_back(
                SaveText(77u * static_cast<unsigned>(i) + static_cast<unsigned>(size), size));
    auto previous = SetPreferences(SqlitePreferences::Open((dir.path / "prefs.db").string()));
    auto& prefs = Preferences();
    auto writeAll = [&](const std::vector<std::string>& t) {
        for (std::size_t k = 0; k < t.size(); ++k) prefs.SetString(saves[k].first, t[k]);
    };
    for (int i = 0; i < 100; ++i) writeAll(texts[static_cast<std::size_t>(i % kTexts)]);
    std::vector<double> scoped, single;
    long n = 0;
    for (auto _ : state) {
        const auto& a = texts[static_cast<std::size_t>(n % kTexts)];
        const auto& b = texts[static_cast<std::size_t>((n + 1) % kTexts)];
        auto scopedSide = [&](const std::vector<std::string>& t) {
            auto t0 = Steady::now();
            {
                WriteScope scope;
                writeAll(t);
            }
            scoped.push_back(Micros(t0, Steady::now()));
        };
        auto singleSide = [&](const std::vector<std::string>& t) {
            auto t0 = Steady::now();
            writeAll(t);
            single.push_back(Micros(t0, Steady::now()));
        };
        if (n++ % 2) {
            scopedSide(a);
            singleSide(b);
        } else {
            singleSide(a);
            scopedSide(b);
        }
    }
    bench::ReportPair(state, "scope", bench::SpreadOf(scoped), "one_by_one",
                      bench::SpreadOf(single));
    SetPreferences(std::move(previous));
}
BENCHMARK(BM_ScopeVsOneByOne)->Unit(benchmark::kMillisecond)->Iterations(500);

Item::Ptr EarnedItem(int i) {
    auto item = std::make_shared<Item>();
    item->name = "Ring of Embers " + std::to_string(i);
    item->type = static_cast<Item::ItemType>(i % 3);
    item->objPath = "ItemPrefab";
    item->spriteSheetPath = "Items/Rings";
    item->spriteIndex = i % 8;
    for (int s = 0; s < 3; ++s) {
        Stat st;
        st.type = static_cast<Item::StatType>((i + s) % Item::kStatTypeCount);
        st.value = static_cast<float>((i * 7 + s) % 40);
        item->stats.push_back(st);
    }
    return item;
}

void BM_Settlement(benchmark::State& state) {
    bench::QuietLog quiet;
    BenchDir dir;
    RegisterScenes();
    const int items = static_cast<int>(state.range(0));
    auto previous = SetPreferences(SqlitePreferences::Open((dir.path / "prefs.db").string()));
    double seconds = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A run that cleared Limbo with `items` items won, a different set each time.
        Engine::Get().Reset();
        for (auto reset :
             {+[] { UserSave::DeleteObj(); }, +[] { CampaignSave::DeleteObj(); },
              +[] { CharacterInventory::DeleteObj(); }, +[] { AchievementSave::DeleteObj(); }})
            reset();
        Preferences().DeleteAll();
        UserSave::GetFreshSave("Bench")->ApplySaveToStore();
        auto run = CampaignSave::Instance();
        run->selectedFloorId = 1;
        run->selectedLevelId = 9;
        run->lastLevelState = LevelState::Won;
        run->earnedGold = 700 + round;
        for (int i = 0; i < items; ++i) run->earnedItems.push_back(EarnedItem(i + round));
        run->ApplySaveToStore();
        ++round;
        HeadlessRunner runner;
        state.ResumeTiming();
        auto t0 = Steady::now();
        runner.Load("StoryMenu");
        seconds += std::chrono::duration<double>(Steady::now() - t0).count();
        state.PauseTiming();
        if (!CampaignSave::GetSave()->earnedItems.empty())
            state.SkipWithError("the run was not settled");
        state.ResumeTiming();
    }
    state.counters["per_item_us"] = seconds / static_cast<double>(state.iterations()) / items * 1e6;
    std::printf("settlement of %d items: %.1f ms, %.1f us per item\n", items,
                seconds / static_cast<double>(state.iterations()) * 1e3,
                seconds / static_cast<double>(state.iterations()) / items * 1e6);
    Engine::Get().Reset();
    SetPreferences(std::move(previous));
}
BENCHMARK(BM_Settlement)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Journal frames per write, counted by SQLite's own hook.
int CountFrames(void* counter, sqlite3*, const char*, int pages) {
    *static_cast<int*>(counter) = pages;
    return SQLITE_OK;
}

void BM_StoreLayout(benchmark::State& state) {
    BenchDir dir;
    const int pageSize = static_cast<int>(state.range(0));
    const bool upsert = state.range(1) != 0;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path / "layout.db").string().c_str(), &db);
    const std::string setup =
        "PRAGMA page_size=" + std::to_string(pageSize) +
        "; PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value);";
    sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
    int walPages = 0;
    sqlite3_wal_hook(db, CountFrames, &walPages);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db,
                       upsert ? "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO "
                                "UPDATE SET value=excluded.value;"
                              : "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2);",
                       -1, &put, nullptr);
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i)
        texts.push_back(SaveText(500 + static_cast<unsigned>(i), kTextBytes));
    // The other saves sit beside it, as in the game's store.
    for (const char* other :
         {"UserSave", "CampaignSave", "AchievementSave", "CharacterEquipment"}) {
        sqlite3_bind_text(put, 1, other, -1, SQLITE_STATIC);
        sqlite3_bind_text(put, 2, texts[1].data(), 3000, SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    long n = 0;
    int before = walPages, frames = 0;
    std::vector<double> us;
    for (auto _ : state) {
        const std::string& t = texts[static_cast<std::size_t>(n++ % kTexts)];
        before = walPages;
        auto t0 = Steady::now();
        sqlite3_bind_text(put, 1, "CharacterInventory", -1, SQLITE_STATIC);
        sqlite3_bind_text(put, 2, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
        sqlite3_step(put);
        sqlite3_reset(put);
        us.push_back(Micros(t0, Steady::now()));
        frames += walPages - before;
    }
    const Spread s = bench::SpreadOf(us);
    state.counters["frames_per_write"] = static_cast<double>(frames) / static_cast<double>(n);
    state.counters["journal_KiB_per_write"] =
        static_cast<double>(frames) / static_cast<double>(n) * (pageSize + 24) / 1024.0;
    state.counters["p50_us"] = s.p50;
    std::printf(
        "page %d, %s: %.1f journal frames (%.1f KiB) per 10 KB write, p50 %.0f us (journal "
        "growing)\n",
        pageSize, upsert ? "update in place" : "insert or replace",
        static_cast<double>(frames) / static_cast<double>(n),
        static_cast<double>(frames) / static_cast<double>(n) * (pageSize + 24) / 1024.0, s.p50);
    sqlite3_finalize(put);
    sqlite3_close(db);
}
BENCHMARK(BM_StoreLayout)
    ->Args({4096, 0})
    ->Args({4096, 1})
    ->Args({16384, 0})
    ->Args({16384, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
