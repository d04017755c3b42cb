#include "platform/text/Fonts.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/SdlHandles.h"

namespace hellhand::platform {

namespace {

#ifndef HELLHAND_DATA_FROM_PROGRAM
#define HELLHAND_DATA_FROM_PROGRAM "../share/hellhand/"
#endif

// Next to the program (phone packages copy the fonts there), then the data
// folder of an installed prefix, found from where the program is (so a prefix
// may be moved or unpacked anywhere), then the system's. A program in the
// build tree finds neither of the first two and uses the system's.
std::vector<std::string> SearchDirs() {
    std::vector<std::string> dirs;
    if (char* base = SDL_GetBasePath()) {
        dirs.push_back(std::string(base) + "fonts/");
        dirs.push_back(std::string(base) + HELLHAND_DATA_FROM_PROGRAM "fonts/");
        SDL_free(base);
    }
    for (const char* d : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                          "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"})
        dirs.emplace_back(d);
    return dirs;
}

// Tests by opening for reading, so a file that exists but cannot be read counts as missing.
bool FileExists(const std::string& p) {
    SDL_RWops* rw = SDL_RWFromFile(p.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::string FirstFound(const char* file) {
    for (const auto& d : SearchDirs())
        if (FileExists(d + file)) return d + file;
    return {};
}

struct Cache {
    bool started = false, ttfOk = false, initRef = false;
    bool sansTried = false, sansOk = false;
    std::string files[4];
    bool resolved[4] = {};
    std::map<std::pair<int, int>, FontPtr> open;
    std::map<std::pair<int, int>, long long> used;  // when each was last asked for
    long long clock = 0;
    // Closed at exit, before our reference on SDL_ttf (it counts them) is
    // dropped, so nothing is left for leak checkers.
    ~Cache() {
        open.clear();
        if (initRef) TTF_Quit();
    }
    bool Start() {
        if (started) return ttfOk;
        started = true;
        ttfOk = TTF_Init() == 0;
        initRef = ttfOk;
        if (!ttfOk)
            Log::Error(std::string("font: SDL_ttf failed to start: ") + TTF_GetError() +
                       "; texts are not drawn");
        return ttfOk;
    }
    void ResolveSans() {
        if (sansTried) return;
        sansTried = true;
        // Regular and bold from the same folder, so the two always match.
        for (const auto& d : SearchDirs()) {
            if (!FileExists(d + "DejaVuSans.ttf")) continue;
            files[0] = d + "DejaVuSans.ttf";
            files[1] = FileExists(d + "DejaVuSans-Bold.ttf") ? d + "DejaVuSans-Bold.ttf" : files[0];
            sansOk = true;
            Log::Info("font: DejaVu Sans from " + d);
            break;
        }
        resolved[0] = resolved[1] = true;
        if (!sansOk)
            Log::Error(
                "font: DejaVu Sans not found (install fonts-dejavu-core); texts are not drawn");
    }
    const std::string& File(FontFace face) {
        const int i = static_cast<int>(face);
        if (face == FontFace::Sans || face == FontFace::SansBold) {
            ResolveSans();
        } else if (!resolved[i]) {
            resolved[i] = true;
            files[i] = FirstFound(face == FontFace::SerifBold ? "DejaVuSerif-Bold.ttf"
                                                              : "DejaVuSerifCondensed-Bold.ttf");
            // The condensed face comes with fonts-dejavu-extra; without it the
            // card's "10" is the serif bold squeezed to the same width.
            if (files[i].empty() && face == FontFace::SerifCondensedBold)
                files[i] = File(FontFace::SerifBold);
        }
        return files[i];
    }
};

Cache& TheCache() {
    static Cache c;
    return c;
}

}  // namespace

bool Fonts::Available() {
    Cache& c = TheCache();
    if (!c.Start()) return false;
    c.ResolveSans();
    return c.sansOk;
}

TTF_Font* Fonts::Get(FontFace face, int size) {
    Cache& c = TheCache();
    if (size <= 0 || !c.Start()) return nullptr;
    const auto key = std::make_pair(static_cast<int>(face), size);
    c.used[key] = ++c.clock;
    auto it = c.open.find(key);
    if (it != c.open.end()) return it->second.get();
    const std::string& file = c.File(face);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
    if (!font && !file.empty())
        Log::Error("font: cannot open " + file + " at size " + std::to_string(size) + ": " +
                   TTF_GetError());
    c.open[key].reset(font);
    return font;
}

void Fonts::Trim(int keep) {
    Cache& c = TheCache();
    if (static_cast<int>(c.open.size()) <= keep) return;
    std::vector<std::pair<long long, std::pair<int, int>>> byAge;
    for (const auto& [key, font] : c.open) byAge.push_back({c.used[key], key});
    std::sort(byAge.begin(), byAge.end());
    for (size_t i = 0; i + static_cast<size_t>(keep) < byAge.size(); ++i) {
        const auto key = byAge[i].second;
        c.open.erase(key);
        c.used.erase(key);
    }
}

int Fonts::OpenCount() {
    int n = 0;
    for (auto& [k, f] : TheCache().open) n += f != nullptr;
    return n;
}

}  // namespace hellhand::platform
