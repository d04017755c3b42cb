/*
 * Answers questions about picture sets by forwarding to the art code, and builds Picture
 * descriptors of path and index without drawing anything.
 */
#include "platform/art/Resources.h"

#include "platform/art/PictureSets.h"

namespace hellhand::platform {

int Resources::PictureSetLength(std::string_view path) {
    return art::PictureSetLength(path);
}

std::optional<Picture> Resources::LoadPicture(std::string_view path, int index) {
    int n = art::PictureSetLength(path);
    // An unknown path gives n = -1; for a set of 3, indexes 0 to 2 pass.
    if (n < 0 || index < 0 || index >= n) return std::nullopt;
    return Picture{std::string(path), index};
}

std::vector<Picture> Resources::LoadAll(std::string_view path) {
    std::vector<Picture> out;
    int n = art::PictureSetLength(path);
    // With n = -1 the loop never runs, so the list stays empty.
    for (int i = 0; i < n; ++i) out.push_back(Picture{std::string(path), i});
    return out;
}

std::pair<int, int> Resources::NaturalSize(std::string_view path) {
    return art::PictureAspect(path);
}

std::vector<std::string> Resources::Paths() {
    return art::PicturePaths();
}

}  // namespace hellhand::platform
