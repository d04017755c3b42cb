// Cost of drawing generated pictures (the renderer caches them, so this is the
// price of a first appearance).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "platform/art/Art.h"

namespace art = hellhand::platform::art;

static void Draw(benchmark::State& state, const char* path, int index, int w, int h) {
    for (auto _ : state) {
        SDL_Surface* s = art::DrawPicture(path, index, w, h);
        benchmark::DoNotOptimize(s);
        SDL_FreeSurface(s);
    }
}

BENCHMARK_CAPTURE(Draw, Background1080x1920, "GameBg/1", 0, 1080, 1920)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, CardAt250x350, "Deck", 0, 250, 350)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, CardAt150x210, "Deck", 40, 150, 210)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, RingIcon128, "Items/Rings", 5, 128, 128)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Draw, EnemyPortrait600x800, "Enemies/Archdemon", 1, 600, 800)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
