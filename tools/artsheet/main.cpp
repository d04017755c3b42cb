// Writes a contact sheet PNG per picture set so the generated art can be looked at.
// Usage: hellhand-artsheet OUTDIR [WIDTH] [PATH-FILTER]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "gameart/GameArt.h"
#include "platform/art/PictureSets.h"

using namespace hellhand::platform::art;

// Registration comes first because the loop below walks the registered paths. Each path gets a
// sheet of its own, named after it.
int main(int argc, char** argv) {
    hellhand::gameart::RegisterGamePictures();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [WIDTH] [PATH-FILTER]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    // A missing width or one that is not a number gives 0, and each set is then drawn at its own
    // width.
    const int width = argc > 2 ? std::atoi(argv[2]) : 0;
    const std::string filter = argc > 3 ? argv[3] : "";
    for (const std::string& path : PicturePaths()) {
        if (!filter.empty() && path.find(filter) == std::string::npos) continue;
        const int n = PictureSetLength(path);
        auto [nw, nh] = PictureAspect(path);
        const int w = width > 0 ? width : nw;
        // Keeps the aspect in whole numbers: 3 by 4 at width 200 gives 266. A very flat picture
        // still gets one row of pixels.
        const int h = std::max(1, nh * w / nw);
        const int cols = std::min(n, path == "Deck" ? 13 : 6);
        // Rounds up so a partly filled last row has room: 14 pictures in 6 columns need (14 + 5) /
        // 6 = 3 rows.
        const int rows = (n + cols - 1) / cols;
        const int pad = 8;
        const hellhand::platform::SurfacePtr owner(SDL_CreateRGBSurfaceWithFormat(
            0, cols * (w + pad) + pad, rows * (h + pad) + pad, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_Surface* sheet = owner.get();
        SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 38, 30, 32, 255));
        for (int i = 0; i < n; ++i) {
            const hellhand::platform::SurfacePtr pic = DrawPicture(path, i, w, h);
            // A picture that cannot be drawn leaves its cell empty, so the others keep their
            // places.
            if (!pic) continue;
            SDL_Rect dst{pad + (i % cols) * (w + pad), pad + (i / cols) * (h + pad), w, h};
            SDL_BlitSurface(pic.get(), nullptr, sheet, &dst);
        }
        std::string name = path;
        // A slash left in the name would point into a subfolder of the output folder.
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string file = out + "/" + name + ".png";
        if (IMG_SavePNG(sheet, file.c_str()) != 0)
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
        else
            std::printf("%s\n", file.c_str());
    }
    return 0;
}
