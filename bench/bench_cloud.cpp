// Export and import of a large profile (300 items, every achievement, an
// endless run 200 levels long) against the local test peer, through the game's
// flows: bytes sent, the round trip's time, and the frame thread's time per
// frame while requests are in flight (the frame must keep its 16 ms).
//
// Baseline, interleaved with the flows iteration by iteration: the same two
// bodies sent and read back with blocking libcurl calls and no game work
// (no frames, no bundle building, parsing or saving). The printed ratio is
// the flows' round trip over the baseline's.
//
//   scripts/install-cloud-peer.sh && build/release/bench/bench_cloud
//   (BENCH_FRAMES=1 also prints every frame's time)
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "../tests/cloud/CloudPeer.h"
#include "../tests/cloud/RichProfile.h"
#include "cloud/CloudFlows.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

using namespace hellhand;
using namespace hellhand::cloudtest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// One frame's share of the cloud work: the frame-start delivery (which runs
// the flows' handlers). Frames are paced at 60 per second, as the game runs.
struct Frames {
    std::vector<double> frameMs;
    int count = 0;
    void RunUntilIdle() {
        auto next = Clock::now();
        while (platform::Http().InFlight() > 0) {
            const auto t0 = Clock::now();
            platform::DeliverHttpCompletions();
            frameMs.push_back(Ms(Clock::now() - t0));
            ++count;
            next += std::chrono::microseconds(16'667);
            std::this_thread::sleep_until(next);
        }
    }
    void Time(const std::function<void()>& step) {
        const auto t0 = Clock::now();
        step();
        frameMs.push_back(Ms(Clock::now() - t0));
    }
};

std::size_t Discard(char*, std::size_t size, std::size_t n, void* out) {
    *static_cast<std::size_t*>(out) += size * n;
    return size * n;
}

// The baseline's transfer: PUT `body`, then GET it back, blocking.
double BlockingRoundTrip(const std::string& base, const std::string& body) {
    const auto t0 = Clock::now();
    CURL* easy = curl_easy_init();
    std::size_t got = 0;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &got);
    curl_slist* h = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, h);
    const std::string node = base + "Users/BA5E11FE00.json";
    curl_easy_setopt(easy, CURLOPT_URL, node.c_str());
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_perform(easy);
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_perform(easy);
    curl_slist_free_all(h);
    curl_easy_cleanup(easy);
    return Ms(Clock::now() - t0);
}

void BM_CloudExportImportRoundTrip(benchmark::State& state) {
    PeerProcess peer;
    std::string why;
    if (!peer.Start(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    const fs::path dir =
        fs::temp_directory_path() / ("hellhand-bench-cloud-" + std::to_string(::getpid()));
    platform::SetHttp(std::make_unique<platform::CurlHttp>());
    DatabaseHandler::SetDatabaseURL(peer.Url());
    platform::Log::SetEchoToStderr(false);

    std::vector<double> flowMs, baseMs, frameMs;
    double bytesSent = 0;
    int frames = 0;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
        platform::SetPreferences(
            platform::SqlitePreferences::Open((dir / "a" / "prefs.db").string()));
        ResetAllSaves();
        MakeRichProfile(300, 200, seed++);
        const std::string id = UserSave::GetSave()->userId;
        state.ResumeTiming();

        Frames f;
        const auto t0 = Clock::now();
        auto exporter = CloudSettings::Make();
        f.Time([&] {
            exporter->Open();
            exporter->ExportButton();
        });
        f.RunUntilIdle();
        state.PauseTiming();
        // The importing device: a fresh data folder.
        platform::SetPreferences(
            platform::SqlitePreferences::Open((dir / "b" / "prefs.db").string()));
        ResetAllSaves();
        state.ResumeTiming();
        const auto t1 = Clock::now();
        auto importer = CloudStart::Make();
        f.Time([&] { importer->ImportButton(id); });
        f.RunUntilIdle();
        f.Time([&] { importer->ConfirmImport(); });
        const auto t2 = Clock::now();
        state.PauseTiming();
        if (exporter->status != cloud_text::kExported || !UserSave::GetSave() ||
            UserSave::GetSave()->userId != id) {
            state.SkipWithError("the round trip did not go through");
            break;
        }
        const std::string body = platform::Dump(exporter->saveCollection);
        bytesSent += static_cast<double>(body.size() + AccountSave::InstanceText().size());
        flowMs.push_back(Ms((t1 - t0) + (t2 - t1)));
        frameMs.insert(frameMs.end(), f.frameMs.begin(), f.frameMs.end());
        // BENCH_FRAMES=1 prints each round trip's frames (export press first,
        // import confirmation last), to see which step costs what.
        if (std::getenv("BENCH_FRAMES")) {
            for (double x : f.frameMs) std::printf("%.2f ", x);
            std::printf("\n");
        }
        frames += f.count;
        baseMs.push_back(BlockingRoundTrip(peer.Url(), body));
        state.ResumeTiming();
    }
    platform::SetHttp(nullptr);
    platform::SetPreferences(nullptr);
    fs::remove_all(dir);
    if (flowMs.empty()) return;
    const double n = static_cast<double>(flowMs.size());
    state.counters["bytes_sent"] = bytesSent / n;
    state.counters["roundtrip_ms_p50"] = Percentile(flowMs, 0.5);
    state.counters["roundtrip_ms_p95"] = Percentile(flowMs, 0.95);
    state.counters["roundtrip_ms_max"] = Percentile(flowMs, 1.0);
    state.counters["baseline_ms_p50"] = Percentile(baseMs, 0.5);
    state.counters["frames_in_flight"] = frames / n;
    state.counters["frame_ms_p50"] = Percentile(frameMs, 0.5);
    state.counters["frame_ms_p95"] = Percentile(frameMs, 0.95);
    state.counters["frame_ms_max"] = Percentile(frameMs, 1.0);
    std::printf(
        "cloud round trip: %.0f bytes sent; flows p50 %.1f ms (p95 %.1f, max %.1f) over %.1f "
        "frames, blocking "
        "baseline p50 %.1f ms, ratio %.2f; frame-thread time per frame p50 %.3f ms, p95 %.3f ms, "
        "max %.3f ms "
        "(%.0f%% of a 16.7 ms frame)\n",
        bytesSent / n, Percentile(flowMs, 0.5), Percentile(flowMs, 0.95), Percentile(flowMs, 1.0),
        frames / n, Percentile(baseMs, 0.5), Percentile(flowMs, 0.5) / Percentile(baseMs, 0.5),
        Percentile(frameMs, 0.5), Percentile(frameMs, 0.95), Percentile(frameMs, 1.0),
        100.0 * Percentile(frameMs, 1.0) / 16.667);
}
BENCHMARK(BM_CloudExportImportRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
