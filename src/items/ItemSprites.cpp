#include "items/ItemSprites.h"

namespace hellhand {

namespace {
struct Sheet {
    std::string_view path;
    int length;
};
// The item sheets and their picture counts, as the art code draws them.
constexpr Sheet kSheets[] = {
    {"Items/Rings", 24},      {"Items/Necklaces", 12}, {"Items/Bracelets", 12},
    {"Items/Legendaries", 12}, {"Items/Charms", 9},     {"Items/EmptyItems", 4},
};
}  // namespace

std::optional<platform::Picture> LoadSheetPicture(std::string_view sheetPath, int index) {
    for (const Sheet& s : kSheets) {
        if (s.path != sheetPath) continue;
        if (index < 0 || index >= s.length) return std::nullopt;
        return platform::Picture{std::string(s.path), index};
    }
    return std::nullopt;
}

}  // namespace hellhand
