#pragma once
// What the benchmark programs share: running the benchmarks named on the
// command line, a quiet log, a store of their own for the saves, and the
// percentiles they report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"

namespace hellhand::bench {

// Runs the benchmarks the command line asks for; false (the reason printed)
// when it holds arguments Google Benchmark does not know.
inline bool RunBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

// The q-quantile of the samples (q = 1: the largest), by nearest rank on
// q * (n - 1); 0 when there are none.
inline double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(v.size() - 1, i)];
}

// The spread of one side's samples (microseconds).
struct Spread {
    double p50 = 0, p95 = 0, max = 0, mean = 0;
};
inline Spread SpreadOf(const std::vector<double>& us) {
    Spread s;
    if (us.empty()) return s;
    s.p50 = Percentile(us, 0.5);
    s.p95 = Percentile(us, 0.95);
    s.max = Percentile(us, 1.0);
    for (double v : us) s.mean += v;
    s.mean /= static_cast<double>(us.size());
    return s;
}

// Two sides measured against each other: each side's p50, p95 and max as
// counters, the ratios of the first to the second, and one line saying so.
inline void ReportPair(benchmark::State& state, const char* a, const Spread& x, const char* b,
                       const Spread& y) {
    for (auto [name, s] : {std::pair{a, x}, std::pair{b, y}}) {
        state.counters[std::string(name) + "_p50_us"] = s.p50;
        state.counters[std::string(name) + "_p95_us"] = s.p95;
        state.counters[std::string(name) + "_max_us"] = s.max;
    }
    const double p50 = y.p50 > 0 ? x.p50 / y.p50 : 0, p95 = y.p95 > 0 ? x.p95 / y.p95 : 0,
                 mean = y.mean > 0 ? x.mean / y.mean : 0;
    state.counters["ratio_p50"] = p50;
    state.counters["ratio_p95"] = p95;
    state.counters["ratio_mean"] = mean;
    std::printf(
        "%s: p50 %.0f us, p95 %.0f us, max %.0f us | %s: p50 %.0f us, p95 %.0f us, max %.0f us | "
        "ratio p50 %.3f, p95 %.3f, mean %.3f\n",
        a, x.p50, x.p95, x.max, b, y.p50, y.p95, y.max, p50, p95, mean);
}

// Keeps the log off the terminal (and captured, not piling up) while it lives.
struct QuietLog {
    QuietLog() {
        platform::Log::SetEchoToStderr(false);
        platform::Log::StartCapture();
    }
    ~QuietLog() { platform::Log::StopCapture(); }
};

// The saves' store for one benchmark: in memory, or (`durable`) the SQLite
// store in a fresh folder under the system's temp folder, named after `tag`.
// The store it replaced comes back, and the folder goes, when it ends.
class ScratchStore {
  public:
    ScratchStore(bool durable, const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("hellhand-bench-" + tag + "-" + platform::Rng().NewGuid())) {
        std::unique_ptr<platform::PreferencesStore> store;
        if (durable) {
            std::filesystem::create_directories(dir_);
            store = platform::SqlitePreferences::Open((dir_ / "prefs.db").string());
        } else {
            store = std::make_unique<platform::MemoryPreferences>();
        }
        old_ = platform::SetPreferences(std::move(store));
    }
    ~ScratchStore() {
        platform::SetPreferences(std::move(old_));
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::PreferencesStore> old_;
};

}  // namespace hellhand::bench
