// The yardstick for the soak's memory: a bare SDL2 + SDL_ttf program that
// opens a window the game's size with the renderer the game would pick, opens
// a font and, frame after frame at the game's rate, draws a text that changes
// every frame (rendered, uploaded, drawn, freed). What any game on these
// libraries holds while it runs.
//
//   hellhand-soak-bare SECONDS [--size WxH] [--renderer auto|software|gpu]
//
// Every ten seconds a line "rss T MiB" goes to stderr, as hellhand-soak's.
// Run it under /usr/bin/time -v beside the game's soak (tools/soak/compare.sh).
#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

bool HasGpu() {
    for (int i = 128; i < 136; ++i)
        if (access(("/dev/dri/renderD" + std::to_string(i)).c_str(), F_OK) == 0) return true;
    return false;
}

double ResidentMiB() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

int Fail(const char* what) {
    std::fprintf(stderr, "hellhand-soak-bare: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: hellhand-soak-bare SECONDS [--size WxH] [--renderer auto|software|gpu]\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    int width = 540, height = 960;
    std::string renderer = "auto";
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::strcmp(argv[i], "--size") == 0)
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (std::strcmp(argv[i], "--renderer") == 0)
            renderer = argv[i + 1];
    const bool software = renderer == "software" || (renderer == "auto" && !HasGpu());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(SDL_GetError());
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return Fail(SDL_GetError());
    SDL_Renderer* r =
        software ? nullptr
                 : SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return Fail(SDL_GetError());
    if (TTF_Init() != 0) return Fail(TTF_GetError());
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 56);
    if (!font) return Fail(TTF_GetError());

    const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
    double lastReport = 0;
    long frame = 0;
    for (bool quit = false; !quit; ++frame) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double t = static_cast<double>(now - start) / static_cast<double>(freq);
        if (t >= seconds) break;
        if (t - lastReport >= 10) {
            lastReport = t;
            std::fprintf(stderr, "rss %.0f %.1f MiB\n", t, ResidentMiB());
        }
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) quit = true;
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        SDL_SetRenderDrawColor(r, 7, 4, 5, 255);
        SDL_RenderClear(r);
        const std::string text = "The Nine Circles " + std::to_string(frame);
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{217, 179, 95, 255})) {
            if (SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s)) {
                SDL_Rect dst{(ow - s->w) / 2, oh / 8, s->w, s->h};
                SDL_RenderCopy(r, tex, nullptr, &dst);
                SDL_DestroyTexture(tex);
            }
            SDL_FreeSurface(s);
        }
        SDL_RenderPresent(r);
        // The game's cap of 60 frames a second (vsync is not real on a virtual display).
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
        if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
    std::fprintf(stderr, "rss end %.1f MiB\n", ResidentMiB());
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
