#pragma once
// Pictures by path. Every path the game loads is a picture set of known
// length; a picture is a (path, index) descriptor, drawn by the generated-art
// code when (and only when) a renderer needs it.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hellhand::platform {

struct Picture {
    std::string path;
    int index = -1;
    bool Valid() const { return index >= 0 && !path.empty(); }
    bool operator==(const Picture&) const = default;
};

class Resources {
  public:
    // Number of pictures under path, -1 for an unknown path.
    static int PictureSetLength(std::string_view path);
    // Picture `index` of the set; nothing for an unknown path or an index outside it.
    static std::optional<Picture> LoadPicture(std::string_view path, int index = 0);
    // All pictures of the set, in order (empty for an unknown path).
    static std::vector<Picture> LoadAll(std::string_view path);
    // Natural width and height of the set's pictures (for aspect ratios).
    static std::pair<int, int> NaturalSize(std::string_view path);
    static std::vector<std::string> Paths();
};

}  // namespace hellhand::platform
