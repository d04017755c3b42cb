// Start to first presented frame, and peak memory, of hellhand beside a bare
// SDL2 program that opens a window and presents one frame. Needs a display
// (run under xvfb-run, or with SDL_VIDEODRIVER=dummy for both).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/services/ProcessProbe.h"

using hellhand::platform::ProcessRun;
using hellhand::platform::ProgramFolder;
using hellhand::platform::RunAndMeasure;

namespace {

struct Totals {
    double seconds = 0;
    long peakKiB = 0;
    int runs = 0;
};
Totals gGame, gBare;

void Measure(benchmark::State& state, const std::vector<std::string>& argv, Totals& totals) {
    for (auto _ : state) {
        ProcessRun r = RunAndMeasure(argv);
        if (!r.started || r.exitStatus != 0) {
            std::string why = argv[0];
            why.append(" did not run to a clean exit (is there a display?)");
            state.SkipWithError(why.c_str());
            return;
        }
        state.SetIterationTime(r.seconds);
        totals.seconds += r.seconds;
        totals.peakKiB = std::max(totals.peakKiB, r.peakKiB);
        ++totals.runs;
    }
    state.counters["peak_KiB"] = static_cast<double>(totals.peakKiB);
}

void BM_StartToFirstFrame_Hellhand(benchmark::State& state) {
    std::string dir = ProgramFolder();
    std::string data = "/tmp/hellhand-bench-data";
    std::string game = dir;
    game.append("../hellhand");
    Measure(state, {game, "--data", data, "--quit-after-frames", "1"}, gGame);
}
BENCHMARK(BM_StartToFirstFrame_Hellhand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstFrame_BareSdl(benchmark::State& state) {
    std::string bare = ProgramFolder();
    bare.append("bare_sdl_window");
    Measure(state, {bare}, gBare);
}
BENCHMARK(BM_StartToFirstFrame_BareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gGame.runs && gBare.runs) {
        double g = gGame.seconds / gGame.runs * 1000, b = gBare.seconds / gBare.runs * 1000;
        std::printf("start to first frame: hellhand %.1f ms, bare SDL2 %.1f ms, ratio %.2f\n", g, b, g / b);
        std::printf("peak memory: hellhand %ld KiB, bare SDL2 %ld KiB, ratio %.2f\n", gGame.peakKiB, gBare.peakKiB,
                    static_cast<double>(gGame.peakKiB) / static_cast<double>(gBare.peakKiB));
    }
    return 0;
}
