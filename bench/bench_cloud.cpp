// Export and import of a large profile (300 items, every achievement, an
// endless run 200 levels long) against the local test peer, through the game's
// flows: bytes sent, the round trip's time, and the frame thread's time per
// frame while requests are in flight (the frame must keep its 16 ms).
//
// Baseline, interleaved with the flows iteration by iteration: the very
// requests the flows made in that iteration (the same methods, addresses and
// bodies, recorded as they went out) made one after the other with blocking
// libcurl calls and no game work (no frames, no bundle building, parsing or
// saving). The printed ratio is the flows' round trip over the baseline's:
// what the game's pacing and work add to the network's own time. The frames
// run as the game's window does: the frame's work, then the wait for the next
// frame, during which answered requests are handled at once.
//
//   scripts/install-cloud-peer.sh && build/release/bench/bench_cloud
//   (BENCH_FRAMES=1 also prints every frame's time)
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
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
// the flows' handlers), then the rest of the 16.7 ms waited as the game's
// loop waits, handling the answers that come meanwhile.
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
            platform::DeliverHttpWhileWaiting(
                std::chrono::duration<double>(next - Clock::now()).count());
        }
    }
    void Time(const std::function<void()>& step) {
        const auto t0 = Clock::now();
        step();
        frameMs.push_back(Ms(Clock::now() - t0));
    }
};

// The game's client, noting every request it is asked to make.
class Recording : public platform::HttpClient {
  public:
    struct Request {
        std::string url;
        std::optional<std::string> body;  // a PUT's
    };
    std::vector<Request> made;
    void Get(const std::string& url, platform::HttpHandler h) override {
        made.push_back({url, std::nullopt});
        inner_.Get(url, std::move(h));
    }
    void Put(const std::string& url, std::string body, platform::HttpHandler h) override {
        made.push_back({url, body});
        inner_.Put(url, std::move(body), std::move(h));
    }
    void DeliverCompleted() override { inner_.DeliverCompleted(); }
    std::size_t InFlight() const override { return inner_.InFlight(); }
    void WaitForActivity(int ms) override { inner_.WaitForActivity(ms); }

  private:
    platform::CurlHttp inner_;
};

std::size_t Discard(char*, std::size_t size, std::size_t n, void* out) {
    *static_cast<std::size_t*>(out) += size * n;
    return size * n;
}

// The baseline: the recorded requests, one after the other, blocking.
double BlockingRequests(const std::vector<Recording::Request>& made) {
    const auto t0 = Clock::now();
    CURL* easy = curl_easy_init();
    std::size_t got = 0;
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &got);
    curl_slist* h = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, h);
    for (const auto& r : made) {
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        if (r.body) {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(r.body->size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body->c_str());
        } else {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, nullptr);
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_perform(easy);
    }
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
    DatabaseHandler::SetDatabaseURL(peer.Url());
    platform::Log::SetEchoToStderr(false);

    std::vector<double> flowMs, baseMs, frameMs;
    double bytesSent = 0, requests = 0;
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
        auto recorder = std::make_unique<Recording>();
        Recording* rec = recorder.get();
        platform::SetHttp(std::move(recorder));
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
        requests += static_cast<double>(rec->made.size());
        baseMs.push_back(BlockingRequests(rec->made));
        state.ResumeTiming();
    }
    platform::SetHttp(nullptr);
    platform::SetPreferences(nullptr);
    fs::remove_all(dir);
    if (flowMs.empty()) return;
    const double n = static_cast<double>(flowMs.size());
    state.counters["bytes_sent"] = bytesSent / n;
    state.counters["requests"] = requests / n;
    state.counters["roundtrip_ms_p50"] = Percentile(flowMs, 0.5);
    state.counters["roundtrip_ms_p95"] = Percentile(flowMs, 0.95);
    state.counters["roundtrip_ms_max"] = Percentile(flowMs, 1.0);
    state.counters["baseline_ms_p50"] = Percentile(baseMs, 0.5);
    state.counters["frames_in_flight"] = frames / n;
    state.counters["frame_ms_p50"] = Percentile(frameMs, 0.5);
    state.counters["frame_ms_p95"] = Percentile(frameMs, 0.95);
    state.counters["frame_ms_max"] = Percentile(frameMs, 1.0);
    std::printf(
        "cloud round trip: %.0f bytes sent in %.0f requests; flows p50 %.1f ms (p95 %.1f, max "
        "%.1f) over %.1f frames, the same requests blocking p50 %.1f ms (p95 %.1f), ratio p50 "
        "%.2f, p95 %.2f; frame-thread time per frame p50 %.3f ms, p95 %.3f ms, "
        "max %.3f ms "
        "(%.0f%% of a 16.7 ms frame)\n",
        bytesSent / n, requests / n, Percentile(flowMs, 0.5), Percentile(flowMs, 0.95),
        Percentile(flowMs, 1.0), frames / n, Percentile(baseMs, 0.5), Percentile(baseMs, 0.95),
        Percentile(flowMs, 0.5) / Percentile(baseMs, 0.5),
        Percentile(flowMs, 0.95) / Percentile(baseMs, 0.95), Percentile(frameMs, 0.5),
        Percentile(frameMs, 0.95), Percentile(frameMs, 1.0),
        100.0 * Percentile(frameMs, 1.0) / 16.667);
}
BENCHMARK(BM_CloudExportImportRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();
