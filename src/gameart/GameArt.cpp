/*
 * Lists the game's drawn pictures as sets, each with a path, a picture count, a pixel size and a
 * draw function, and registers them once. GameSets builds the list and RegisterGamePictures hands
 * it over. EnemyPicturePath goes the other way, from an enemy's name to a set path. The two sides
 * are joined by text alone, so a kind or boss number changed in one must be changed in the other.
 */
#include "gameart/GameArt.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "gameart/GameArtKit.h"
#include "platform/art/PictureSets.h"

namespace hellhand::gameart {
namespace {

// The position in this table is the figure number given to DrawFigure, from 0 for Imp to 11 for
// Lord. Reordering it would put a different figure under each path.
constexpr const char* kKinds[] = {"Imp",  "Satyr",  "Succubus", "Orc",       "Drake",  "Golem",
                                  "Worm", "Raider", "Deceiver", "Archdemon", "Dragon", "Lord"};
constexpr int kKindCount = static_cast<int>(sizeof(kKinds) / sizeof(kKinds[0]));

std::vector<PictureSet> GameSets() {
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
    for (int k = 0; k < kKindCount; ++k)
        s.push_back({std::string("Enemies/") + kKinds[k], 5, 600, 800,
                     [k](Raster& c, int i) { DrawFigure(c, k, i); }});
    // Bosses follow the kinds in the figure numbers: boss 1 is 12 and boss 9 is 20. The lambda
    // copies b because it is called after the loop has ended.
    for (int b = 1; b <= 9; ++b)
        s.push_back({"Enemies/Boss" + std::to_string(b), 5, 600, 800,
                     [b](Raster& c, int i) { DrawFigure(c, kKindCount + b - 1, i); }});
    // The portraits take the next numbers, 21 and 22. Each ignores the picture index and draws one
    // fixed variant.
    s.push_back({"Portraits/Virgil", 1, 600, 800,
                 [](Raster& c, int) { DrawFigure(c, kKindCount + 9, 4); }});
    s.push_back({"Portraits/Lucifer", 1, 600, 800,
                 [](Raster& c, int) { DrawFigure(c, kKindCount + 10, 0); }});
    return s;
}

bool Contains(std::string_view hay, std::string_view needle) {
    auto it = std::search(hay.begin(), hay.end(), needle.begin(), needle.end(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char can hold, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
    return it != hay.end();
}
}  // namespace

void RegisterGamePictures() {
    // Later calls return at once, so each caller that needs the pictures can call this without
    // registering a set twice.
    static bool done = false;
    if (done) return;
    done = true;
    for (PictureSet& s : GameSets()) RegisterPictureSet(std::move(s));
}

std::string EnemyPicturePath(std::string_view name) {
    static const char* bosses[] = {"King Minos", "Vhesoria", "Cerberus", "Condreos", "Thrargreth",
                                   "Radella",    "Hreidar",  "Nhuk'vyr", "Lucifer"};
    // Bosses need an exact match, case included: "Cerberus" at index 2 gives "Enemies/Boss3".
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
    for (const auto& [word, kind] : words)
        if (Contains(name, word)) return std::string("Enemies/") + kind;
    // No word matched: the caller gets an empty path and has to check for it.
    return {};
}

}  // namespace hellhand::gameart
