// A durable save write through the preferences store, side by side with the
// same bytes written to a plain file and synced. Prints both and their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/services/Json.h"
#include "platform/services/Preferences.h"

using namespace hellhand::platform;
namespace fs = std::filesystem;

namespace {
std::string TenKilobyteSave() {
    Json items = Json::array();
    for (int i = 0; items.dump().size() < 10000; ++i)
        items.push_back({{"name", "Copper Ring of Serpent"}, {"type", i % 3}, {"value", 0.6 * i}});
    return Dump(Json{{"rings", items}});
}

fs::path BenchDir() {
    fs::path p = fs::temp_directory_path() / ("hellhand-bench-" + std::to_string(getpid()));
    fs::create_directories(p);
    return p;
}

void BM_PreferencesDurableWrite(benchmark::State& state) {
    const std::string text = TenKilobyteSave();
    fs::path dir = BenchDir();
    auto store = SqlitePreferences::Open((dir / "prefs.db").string());
    int n = 0;
    for (auto _ : state) {
        // Alternate the content so no layer can skip an unchanged write.
        bool ok = store->SetString("CharacterInventory", text + (n++ % 2 ? " " : ""));
        benchmark::DoNotOptimize(ok);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    store.reset();
    fs::remove_all(dir);
}

void BM_PlainFileWriteAndSync(benchmark::State& state) {
    const std::string text = TenKilobyteSave();
    fs::path dir = BenchDir();
    const std::string path = (dir / "save.json").string();
    int n = 0;
    for (auto _ : state) {
        std::string body = text + (n++ % 2 ? " " : "");
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t w = ::write(fd, body.data(), body.size());
        benchmark::DoNotOptimize(w);
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    fs::remove_all(dir);
}

// One run of each, timed the same way, so the ratio is printed directly.
void BM_Ratio(benchmark::State& state) {
    const std::string text = TenKilobyteSave();
    fs::path dir = BenchDir();
    auto store = SqlitePreferences::Open((dir / "prefs.db").string());
    const std::string path = (dir / "save.json").string();
    double storeNs = 0, fileNs = 0;
    long rounds = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        store->SetString("CharacterInventory", text + (rounds % 2 ? " " : ""));
        auto t1 = std::chrono::steady_clock::now();
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ssize_t w = ::write(fd, text.data(), text.size());
        benchmark::DoNotOptimize(w);
        ::fsync(fd);
        ::close(fd);
        auto t2 = std::chrono::steady_clock::now();
        storeNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        fileNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        ++rounds;
    }
    state.counters["store_us"] = storeNs / rounds / 1000.0;
    state.counters["file_us"] = fileNs / rounds / 1000.0;
    state.counters["ratio"] = fileNs > 0 ? storeNs / fileNs : 0;
    store.reset();
    fs::remove_all(dir);
}
}  // namespace

BENCHMARK(BM_PreferencesDurableWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainFileWriteAndSync)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ratio)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
