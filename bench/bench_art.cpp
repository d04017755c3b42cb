// Cost of drawing generated pictures: the price of a picture's first
// appearance (the renderer caches it after that), against the 16.7 ms of a
// frame, for one picture alone and for a screen's first frame drawn on
// several threads as the renderer does (RasteriseAhead).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BenchCommon.h"
#include "gameart/GameArt.h"
#include "platform/art/PictureSets.h"

namespace art = hellhand::platform::art;

namespace {

constexpr double kFrameMs = 1000.0 / 60;
std::map<std::string, double> gMeanMs;

void Draw(benchmark::State& state, const char* name, const char* path, int index, int w, int h) {
    double total = 0;
    long n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // A different picture of the set each time where the set has several.
        hellhand::platform::SurfacePtr s = art::DrawPicture(
            path, (index + static_cast<int>(n)) % std::max(1, art::PictureSetLength(path)), w, h);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        ++n;
        benchmark::DoNotOptimize(s.get());
        s.reset();
    }
    gMeanMs[name] = total / static_cast<double>(std::max(1L, n));
}

BENCHMARK_CAPTURE(Draw, Background1080x1920, "background 1080x1920", "GameBg/1", 0, 1080, 1920)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, CardAt250x350, "card 250x350", "Deck", 0, 250, 350)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, CardAt170x238, "card 170x238", "Deck", 40, 170, 238)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, RingIcon128, "ring icon 128x128", "Items/Rings", 5, 128, 128)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, EnemyPortrait474x630, "portrait 474x630", "Enemies/Archdemon", 1, 474, 630)
    ->Unit(benchmark::kMillisecond);

// The nine floor emblems of the campaign map, one after another and on the
// threads the renderer would use: what its first frame waits for.
void BM_MapEmblemsSerialAndThreaded(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    double total = 0;
    long n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<hellhand::platform::SurfacePtr> out(9);
        std::vector<std::thread> pool;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&, t] {
                for (int i = t; i < 9; i += threads)
                    out[static_cast<size_t>(i)] = art::DrawPicture("UI/Floors", i, 230, 230);
            });
        for (auto& th : pool) th.join();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                     .count();
        ++n;
        out.clear();
    }
    gMeanMs[threads == 1 ? "nine map emblems, one thread" : "nine map emblems, eight threads"] =
        total / static_cast<double>(std::max(1L, n));
}
BENCHMARK(BM_MapEmblemsSerialAndThreaded)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    hellhand::gameart::RegisterGamePictures();
    if (!hellhand::bench::RunBenchmarks(argc, argv)) return 1;
    for (const auto& [name, ms] : gMeanMs)
        std::printf("%s: %.2f ms, against a 16.7 ms frame: ratio %.2f\n", name.c_str(), ms,
                    ms / kFrameMs);
    auto serial = gMeanMs.find("nine map emblems, one thread");
    auto threaded = gMeanMs.find("nine map emblems, eight threads");
    if (serial != gMeanMs.end() && threaded != gMeanMs.end())
        std::printf("map emblems on 8 threads against one: ratio %.2f\n",
                    threaded->second / serial->second);
    return 0;
}
