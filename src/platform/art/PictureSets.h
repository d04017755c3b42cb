#pragma once
// The pictures the engine can draw by path. The engine knows no picture of its
// own: the game registers each of its picture sets at start (a path, a fixed
// length, a natural size that is also the design space, and how to draw one
// picture of it), before the first scene opens; Resources and the renderers
// resolve every path through this registry. DrawPicture rasterises one
// picture into a new ARGB8888 surface with a transparent background; a set's
// drawing must be deterministic (the same index and size give the same
// pixels) and safe to call from several threads at once.
#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/art/Raster.h"
#include "platform/services/SdlHandles.h"

namespace hellhand::platform::art {

struct PictureSet {
    std::string path;
    int length = 0;
    int width = 0, height = 0;  // natural size, also the design space
    std::function<void(Raster&, int)> draw;
    // Soft pictures (a backdrop) are drawn at half size and smoothly scaled
    // up: a quarter of the work, for pictures that need no crisp pixel edge.
    bool soft = false;
};

// Adds a set, or replaces the one of the same path (keeping its place in the
// order). Registration happens before any frame: the registry is not locked.
void RegisterPictureSet(PictureSet set);
// Forgets every set (for tests that register their own).
void ClearPictureSets();

// Largest width or height DrawPicture accepts.
constexpr int kMaxPictureSide = 4096;

int PictureSetLength(std::string_view path);  // -1 for an unknown path
SurfacePtr DrawPicture(std::string_view path, int index, int w,
                       int h);                             // nothing on bad input
std::pair<int, int> PictureAspect(std::string_view path);  // {0, 0} for an unknown path
std::vector<std::string> PicturePaths();                   // in the order of registration

}  // namespace hellhand::platform::art
