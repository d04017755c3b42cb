/*
 * Keeps one program-wide list of picture sets and draws a picture from the set whose path matches.
 * Registering fills the list, and the lookups and DrawPicture search it from the front, so the
 * sets have to be registered before they are asked for. DrawPicture checks its input, hands a
 * Raster to the set's own draw function and turns the result into a surface.
 */
#include "platform/art/PictureSets.h"

namespace hellhand::platform::art {
namespace {

std::vector<PictureSet>& Sets() {
    static std::vector<PictureSet> sets;
    return sets;
}

// The result points into the vector, so it holds only until a set is added or the list is cleared.
const PictureSet* Find(std::string_view path) {
    for (const auto& s : Sets())
        if (s.path == path) return &s;
    return nullptr;
}

}  // namespace

void RegisterPictureSet(PictureSet set) {
    for (auto& s : Sets())
        if (s.path == set.path) {
            s = std::move(set);
            return;
        }
    Sets().push_back(std::move(set));
}

void ClearPictureSets() {
    Sets().clear();
}

int PictureSetLength(std::string_view path) {
    const PictureSet* s = Find(path);
    return s ? s->length : -1;
}

std::pair<int, int> PictureAspect(std::string_view path) {
    const PictureSet* s = Find(path);
    return s ? std::make_pair(s->width, s->height) : std::make_pair(0, 0);
}

std::vector<std::string> PicturePaths() {
    std::vector<std::string> out;
    for (const auto& s : Sets()) out.push_back(s.path);
    return out;
}

SurfacePtr DrawPicture(std::string_view path, int index, int w, int h) {
    const PictureSet* s = Find(path);
    if (!s || !s->draw || index < 0 || index >= s->length) return nullptr;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
    // A 1024 x 512 picture is drawn at 512 x 256 in the same design space, so the draw function
    // needs no special case. If the stretch fails, the full-size drawing below takes over.
    if (s->soft && w >= 256 && h >= 256) {
        Raster c(w / 2, h / 2, static_cast<float>(s->width), static_cast<float>(s->height));
        s->draw(c, index);
        SurfacePtr half = c.ToSurface();
        if (!half) return nullptr;
        SurfacePtr full(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (full && SDL_SoftStretchLinear(half.get(), nullptr, full.get(), nullptr) == 0) {
            SDL_SetSurfaceBlendMode(full.get(), SDL_BLENDMODE_BLEND);
            return full;
        }
        // else a full-size drawing
    }
    Raster c(w, h, static_cast<float>(s->width), static_cast<float>(s->height));
    s->draw(c, index);
    return c.ToSurface();
}

}  // namespace hellhand::platform::art
