#pragma once
// What the benchmark programs share: running the benchmarks named on the
// command line, a quiet log, a store of their own for the saves, and the
// percentiles they report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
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
