/*
 * Maps picture paths to drawing routines and renders a numbered picture from a set into an SDL
 * surface of the requested size. A table built on first use holds each set's length, natural size
 * and routine, and the lookups and DrawPicture all search it by exact path. Enemy names are turned
 * into such paths separately, so a caller first gets the path and then draws from it.
 */
#include "platform/art/Art.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/art/ArtKit.h"

namespace hellhand::platform::art {
namespace {

struct PictureSet {
    std::string path;
    // The number of pictures in the set; valid indexes run from 0 to length - 1.
    int length;
    int width, height;  // natural size, also the design space
    std::function<void(Raster&, int)> draw;
    // Soft pictures (the backdrop) are drawn at half size and smoothly scaled
    // up: a quarter of the work, and nothing in them needs a crisp pixel edge.
    bool soft = false;
};

// The position in this list is the figure number handed to DrawFigure, and the text is the end of
// the path, so reordering changes which figure a path shows.
constexpr const char* kKinds[] = {"Imp",  "Satyr",  "Succubus", "Orc",       "Drake",  "Golem",
                                  "Worm", "Raider", "Deceiver", "Archdemon", "Dragon", "Lord"};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

// Built once and never changed afterwards, which keeps the pointers returned by Find valid.
const std::vector<PictureSet>& Sets() {
    static const std::vector<PictureSet> sets = [] {
        std::vector<PictureSet> s = {
            {"Deck", 52, 250, 350, DrawCard},
            {"CardBack", 1, 250, 350, DrawCardBack},
            {"Items/Rings", 24, 256, 256, DrawRing},
            {"Items/Necklaces", 12, 256, 256, DrawNecklace},
            {"Items/Bracelets", 12, 256, 256, DrawBracelet},
            {"Items/Legendaries", 12, 256, 256, DrawLegendary},
            {"Items/Charms", 9, 256, 256, DrawCharm},
            {"Items/EmptyItems", 4, 256, 256, DrawEmptyItem},
            {"Potions", 12, 256, 256, DrawPotion},
            {"Potions/Stage2", 1, 256, 256, DrawPotionStage2},
            {"Keys", 6, 256, 256, DrawKey},
            {"GameBg/1", 1, 1080, 1920, DrawBackground, true},
            {"UI/Floors", 9, 512, 512, DrawFloor},
            {"UI/Icons", kIconCount, 256, 256, DrawIcon},
        };
        // Figure numbers run on without gaps: kinds take 0 to 11, bosses 12 to 20 (boss 1 is 12 +
        // 1 - 1), and the two portraits 21 and 22. Adding a kind shifts all the later ones. The
        // lambdas capture by value because they run long after the loop has ended.
        for (int k = 0; k < kKindCount; ++k)
            s.push_back({std::string("Enemies/") + kKinds[k], 5, 600, 800,
                         [k](Raster& c, int i) { DrawFigure(c, k, i); }});
        for (int b = 1; b <= 9; ++b)
            s.push_back({"Enemies/Boss" + std::to_string(b), 5, 600, 800,
                         [b](Raster& c, int i) { DrawFigure(c, kKindCount + b - 1, i); }});
        // Portraits are sets of one, so the lambda ignores the index and passes a fixed one.
        s.push_back({"Portraits/Virgil", 1, 600, 800,
                     [](Raster& c, int) { DrawFigure(c, kKindCount + 9, 4); }});
        s.push_back({"Portraits/Lucifer", 1, 600, 800,
                     [](Raster& c, int) { DrawFigure(c, kKindCount + 10, 0); }});
        return s;
    }();
    return sets;
}

const PictureSet* Find(std::string_view path) {
    for (const auto& s : Sets())
        if (s.path == path) return &s;
    return nullptr;
}

// Ignores case. The casts matter because tolower is undefined for negative char values, which
// non-ASCII bytes can be.
bool Contains(std::string_view hay, std::string_view needle) {
    auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
    return it != hay.end();
}
}  // namespace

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

// Returns null for an unknown path, an index out of range or a size outside 1..kMaxPictureSide.
// The caller owns the surface and must free it.
SDL_Surface* DrawPicture(std::string_view path, int index, int w, int h) {
    const PictureSet* s = Find(path);
    if (!s || index < 0 || index >= s->length) return nullptr;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return nullptr;
    if (s->soft && w >= 256 && h >= 256) {
        // The design space stays at the natural size, so the routine draws with the same
        // coordinates at any resolution. A 1080 x 1920 request is drawn at 540 x 960; odd sizes
        // round down.
        Raster c(w / 2, h / 2, static_cast<float>(s->width), static_cast<float>(s->height));
        s->draw(c, index);
        SDL_Surface* half = c.ToSurface();
        if (!half) return nullptr;
        SDL_Surface* full = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (full && SDL_SoftStretchLinear(half, nullptr, full, nullptr) == 0) {
            // The stretched surface is a new one, so its blend mode is set here for its alpha to
            // count when drawn.
            SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(half);
            return full;
        }
        if (full) SDL_FreeSurface(full);
        SDL_FreeSurface(half);  // fall through to a full-size drawing
    }
    Raster c(w, h, static_cast<float>(s->width), static_cast<float>(s->height));
    s->draw(c, index);
    return c.ToSurface();
}

// Full boss names are matched exactly first, then the words in order, as substrings. So "Lucifer"
// gives Boss9, while "Mirror Nhuk'vyr" misses the boss list and gives Deceiver. A name that
// matches nothing gives an empty path.
std::string EnemyPicturePath(std::string_view name) {
    static const char* bosses[] = {"King Minos", "Vhesoria", "Cerberus", "Condreos", "Thrargreth",
                                   "Radella",    "Hreidar",  "Nhuk'vyr", "Lucifer"};
    for (int i = 0; i < 9; ++i)
        if (name == bosses[i]) return "Enemies/Boss" + std::to_string(i + 1);
    // Elites and ordinary enemies by the kind their name names; order matters
    // ("Mirror Nhuk'vyr" is a deceiver, "Fire Dragon" is no drake).
    static const std::pair<const char*, const char*> words[] = {
        {"Mirror", "Deceiver"},   {"Symbol", "Archdemon"},    {"Lord", "Lord"},
        {"Dragon", "Dragon"},     {"Drake", "Drake"},         {"Imp", "Imp"},
        {"Satyr", "Satyr"},       {"Succubus", "Succubus"},   {"Orc", "Orc"},
        {"Golem", "Golem"},       {"worm", "Worm"},           {"Raider", "Raider"},
        {"Deceiver", "Deceiver"}, {"Archdemon", "Archdemon"},
    };
    // The first hit wins, so a name with both "Dragon" and "Lord" becomes Lord. Short words also
    // match inside longer ones, which matters when adding names.
    for (const auto& [word, kind] : words)
        if (Contains(name, word)) return std::string("Enemies/") + kind;
    return {};
}

}  // namespace hellhand::platform::art
