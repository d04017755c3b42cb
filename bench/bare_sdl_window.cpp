// The yardstick for start-up: a bare SDL2 + SDL_ttf program that opens a
// window, opens a font, draws one text, presents the frame and quits. What
// any game on these libraries must do before its first frame shows.
//
// It picks its renderer as the game does (--renderer auto|software|gpu, as
// hellhand's): the GPU's, or SDL's software renderer where there is no GPU
// and OpenGL would be rasterised in software.
#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

static bool HasGpu() {
    for (int i = 128; i < 136; ++i)
        if (access(("/dev/dri/renderD" + std::to_string(i)).c_str(), F_OK) == 0) return true;
    return false;
}

int main(int argc, char** argv) {
    std::string renderer = "auto";
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--renderer") == 0) renderer = argv[i + 1];
    const bool software = renderer == "software" || (renderer == "auto" && !HasGpu());
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                     960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* r =
        software ? nullptr
                 : SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_Quit();
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 56);
    if (!font) {
        std::fprintf(stderr, "bare_sdl_window: %s\n", TTF_GetError());
        return 1;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 7, 4, 5, 255);
    SDL_RenderClear(r);
    if (SDL_Surface* s =
            TTF_RenderUTF8_Blended(font, "The Nine Circles", SDL_Color{217, 179, 95, 255})) {
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
            SDL_Rect dst{(540 - s->w) / 2, 100, s->w, s->h};
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(s);
    }
    SDL_RenderPresent(r);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
