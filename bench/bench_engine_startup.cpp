// Start, first presented frame and exit of the whole hellhand process beside
// a bare SDL2 + SDL_ttf program that opens a window, opens a font, draws one
// text, presents and quits. The two run in turn (game, bare, game, bare, ...)
// so a machine that slows down or speeds up weighs on both alike. Needs a
// display: run it under xvfb-run (or SDL_VIDEODRIVER=dummy for both).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/release/bench/bench_engine_startup
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommon.h"
#include "platform/services/ProcessProbe.h"

using hellhand::platform::ProcessRun;
using hellhand::platform::ProgramFolder;
using hellhand::platform::RunAndMeasure;

namespace {

struct Side {
    std::vector<double> ms;
    long peakKiB = 0;
};
Side gGame, gBare;

using hellhand::bench::Percentile;

bool RunOnce(benchmark::State& state, const std::vector<std::string>& argv, Side& side) {
    ProcessRun r = RunAndMeasure(argv);
    if (!r.started || r.exitStatus != 0) {
        std::string why = argv[0] + " did not run to a clean exit (is there a display?)";
        state.SkipWithError(why.c_str());
        return false;
    }
    side.ms.push_back(r.seconds * 1000);
    side.peakKiB = std::max(side.peakKiB, r.peakKiB);
    return true;
}

void BM_StartToFirstFrameAndExit(benchmark::State& state) {
    const std::string dir = ProgramFolder();
    const std::vector<std::string> game{dir + "../hellhand", "--data", "/tmp/hellhand-bench-data",
                                        "--quit-after-frames", "1"};
    const std::vector<std::string> bare{dir + "bare_sdl_window"};
    gGame = {};
    gBare = {};
    // One of each first, not counted: the files are in the page cache for both.
    {
        Side warm;
        if (!RunOnce(state, game, warm) || !RunOnce(state, bare, warm)) return;
    }
    for (auto _ : state) {
        if (!RunOnce(state, game, gGame) || !RunOnce(state, bare, gBare)) return;
        state.SetIterationTime(gGame.ms.back() / 1000);
    }
    state.counters["game_p50_ms"] = Percentile(gGame.ms, 0.5);
    state.counters["game_p95_ms"] = Percentile(gGame.ms, 0.95);
    state.counters["bare_p50_ms"] = Percentile(gBare.ms, 0.5);
    state.counters["bare_p95_ms"] = Percentile(gBare.ms, 0.95);
    state.counters["game_peak_KiB"] = static_cast<double>(gGame.peakKiB);
    state.counters["bare_peak_KiB"] = static_cast<double>(gBare.peakKiB);
}
BENCHMARK(BM_StartToFirstFrameAndExit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    if (!hellhand::bench::RunBenchmarks(argc, argv)) return 1;
    if (!gGame.ms.empty() && gGame.ms.size() == gBare.ms.size()) {
        // The ratio pair by pair (each game run against the bare run beside it), and of the
        // medians.
        std::vector<double> pairs;
        for (size_t i = 0; i < gGame.ms.size(); ++i) pairs.push_back(gGame.ms[i] / gBare.ms[i]);
        const double g = Percentile(gGame.ms, 0.5), b = Percentile(gBare.ms, 0.5);
        std::printf(
            "start to first frame and exit, %zu interleaved runs each: hellhand p50 %.1f ms, bare "
            "SDL2 + font %.1f ms: "
            "ratio of medians %.2f, median of pair ratios %.2f\n",
            gGame.ms.size(), g, b, g / b, Percentile(pairs, 0.5));
        std::printf("peak memory: hellhand %ld KiB, bare SDL2 + font %ld KiB: ratio %.2f\n",
                    gGame.peakKiB, gBare.peakKiB,
                    static_cast<double>(gGame.peakKiB) / static_cast<double>(gBare.peakKiB));
    }
    return 0;
}
