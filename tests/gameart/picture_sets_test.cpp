// The game's pictures: set lengths, bounds, determinism and distinctness.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "gameart/GameArt.h"
#include "platform/art/PictureSets.h"
#include "support/GamePictureSets.h"

namespace art = hellhand::platform::art;
namespace gameart = hellhand::gameart;

namespace {
// A picture copied out as 32-bit ARGB values, row after row without padding, so pixel (x, y) is
// argb[y * w + x]. No picture is an empty vector with w and h at 0.
struct Pixels {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
};

// Takes the surface over and copies its pixels, so the result doesn't depend on the surface's
// lifetime. A null surface gives an empty Pixels without failing the test; callers that need a
// picture check argb or the size themselves.
Pixels Read(hellhand::platform::SurfacePtr owner) {
    SDL_Surface* s = owner.get();
    Pixels p;
    if (!s) return p;
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    p.w = s->w;
    p.h = s->h;
    SDL_LockSurface(s);
    // Rows are found through pitch, which counts bytes and may exceed w * 4 when SDL pads them.
    // That is why the offset is added to a byte pointer before the cast to 32-bit pixels.
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                            y * s->pitch);
        p.argb.insert(p.argb.end(), row, row + s->w);
    }
    SDL_UnlockSurface(s);
    return p;
}

Pixels Draw(const std::string& path, int index, int w, int h) {
    return Read(art::DrawPicture(path, index, w, h));
}

// Folds the pixels in order into one 64-bit value; the multiplication wraps, which is well defined
// for unsigned numbers. Width and height are not part of it, so it only suits pictures of one
// size. An empty picture gives the starting value.
uint64_t Checksum(const Pixels& p) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t v : p.argb) h = (h ^ v) * 1099511628211ull;
    return h;
}

// Mean absolute difference per channel between two pictures of one size.
double Difference(const Pixels& a, const Pixels& b) {
    // Goes by a's pixel count and indexes b with it, so b must be at least as large. Alpha counts
    // as a fourth channel: a difference of 10 in one channel of each pixel gives 10 / 4 = 2.5. Two
    // empty pictures give 0 / 0, a NaN, which fails the EXPECT_GT checks of the callers.
    double sum = 0;
    for (size_t i = 0; i < a.argb.size(); ++i)
        for (int sh = 0; sh < 32; sh += 8)
            sum += std::abs(static_cast<int>((a.argb[i] >> sh) & 0xFF) -
                            static_cast<int>((b.argb[i] >> sh) & 0xFF));
    return sum / (static_cast<double>(a.argb.size()) * 4.0);
}

using SetCase = hellhand::testing::PictureSetCase;

// Small thumbnails keep the whole catalogue cheap to draw in a debug build;
// cards are compared at half size, near the size a hand shows them at.
std::pair<int, int> Thumb(const SetCase& s) {
    // Integer division drops a remainder, so a side of 250 becomes 125 here and 31 in the line
    // below.
    if (std::string(s.path) == "Deck") return {s.natW / 2, s.natH / 2};
    return {s.natW / 8, s.natH / 8};
}
}  // namespace

// Compares the drawing code's list with the test table in both directions: equal counts here, and
// a lookup of each table path below. Together they show the same sets as long as the table names
// no path twice, so a new set needs a row in the table as well.
TEST(ArtPictureSets, EveryDocumentedSetHasItsLengthAndSize) {
    std::set<std::string> listed;
    for (const std::string& p : art::PicturePaths()) listed.insert(p);
    EXPECT_EQ(listed.size(), std::size(hellhand::testing::GamePictureSets()))
        << "PicturePaths lists a set the table does not know";
    for (const SetCase& s : hellhand::testing::GamePictureSets()) {
        SCOPED_TRACE(s.path);
        EXPECT_TRUE(listed.count(s.path));
        // The length is the number of valid indices, 0 to length - 1; a set of 5 draws index 4 and
        // refuses 5.
        EXPECT_EQ(art::PictureSetLength(s.path), s.length);
        EXPECT_EQ(art::PictureAspect(s.path), std::make_pair(s.natW, s.natH));
        const auto [w, h] = Thumb(s);
        // First and last index draw, one past either end does not.
        Pixels first = Draw(s.path, 0, w, h);
        // The picture must come out at exactly the size asked for, even where the division in
        // Thumb has shifted its proportions a little.
        EXPECT_EQ(first.w, w);
        EXPECT_EQ(first.h, h);
        EXPECT_FALSE(Draw(s.path, s.length - 1, w, h).argb.empty());
        EXPECT_EQ(art::DrawPicture(s.path, s.length, w, h), nullptr);
        EXPECT_EQ(art::DrawPicture(s.path, -1, w, h), nullptr);
    }
}

// An unknown path is reported differently by each call: -1 as the length, (0, 0) as the aspect and
// null as the picture. "Items/Ring" and "deck" are near misses of real names, so a path has to
// match in full and in case.
TEST(ArtPictureSets, BadRequestsGiveNoPicture) {
    EXPECT_EQ(art::PictureSetLength("Items/Ring"), -1);
    EXPECT_EQ(art::PictureSetLength(""), -1);
    EXPECT_EQ(art::PictureSetLength("deck"), -1);
    EXPECT_EQ(art::PictureAspect("Nope"), std::make_pair(0, 0));
    EXPECT_EQ(art::DrawPicture("Nope", 0, 10, 10), nullptr);
    EXPECT_EQ(art::DrawPicture("Deck", 0, 0, 10), nullptr);
    EXPECT_EQ(art::DrawPicture("Deck", 0, 10, -5), nullptr);
    EXPECT_EQ(art::DrawPicture("Deck", 0, art::kMaxPictureSide + 1, 10), nullptr);
    EXPECT_EQ(art::DrawPicture("Deck", 0, 10, 1 << 30), nullptr);
    // The cap itself is allowed (a thin strip keeps it cheap).
    EXPECT_NE(art::DrawPicture("CardBack", 0, art::kMaxPictureSide, 2), nullptr);
}

// The cases take one picture each from five different sets, most of them at an index above 0.
TEST(ArtPictureSets, SamePictureTwiceGivesTheSamePixels) {
    for (const auto& [path, index, w, h] :
         std::vector<std::tuple<const char*, int, int, int>>{{"Deck", 37, 125, 175},
                                                             {"Items/Rings", 13, 64, 64},
                                                             {"Enemies/Dragon", 1, 75, 100},
                                                             {"GameBg/1", 0, 108, 192},
                                                             {"UI/Floors", 8, 64, 64}}) {
        SCOPED_TRACE(path);
        const Pixels a = Draw(path, index, w, h), b = Draw(path, index, w, h);
        // Two empty pictures would have equal checksums, so a failed draw must stop the case
        // before the comparison.
        ASSERT_FALSE(a.argb.empty());
        EXPECT_EQ(Checksum(a), Checksum(b));
    }
}

TEST(ArtPictureSets, PicturesAreOpaqueWhereDrawnAndClearAroundCards) {
    // A card has transparent corners (rounded) and an opaque face.
    const Pixels card = Draw("Deck", 0, 125, 175);
    // In ARGB8888 the alpha is the top byte, so the shift by 24 leaves just that. Index 0 is the
    // top left corner.
    EXPECT_EQ(card.argb[0] >> 24, 0u) << "corner should be transparent";
    // Row 87 of 175 and column 62 of 125 is the middle of the card: 87 * 125 + 62 = 10937 of 21875
    // pixels. The row stride is the width passed to Draw, so both must change together.
    EXPECT_EQ(card.argb[static_cast<size_t>(87 * 125 + 62)] >> 24, 255u)
        << "face centre should be opaque";
    // The backdrop covers everything.
    const Pixels bg = Draw("GameBg/1", 0, 54, 96);
    // ASSERT ends the test at the first bad pixel; EXPECT could print up to 54 * 96 = 5184
    // failures.
    for (uint32_t v : bg.argb) ASSERT_EQ(v >> 24, 255u);
}

// Within every set no two pictures may come out alike: the renderer shows them
// side by side (a hand of cards, an inventory grid, enemies of one floor).
TEST(ArtPictureSets, PicturesWithinASetDiffer) {
    for (const SetCase& s : hellhand::testing::GamePictureSets()) {
        // A set with a single picture has no pair to compare.
        if (s.length < 2) continue;
        SCOPED_TRACE(s.path);
        const auto [w, h] = Thumb(s);
        std::vector<Pixels> pics;
        // Each picture is drawn once up front and then reused, as the pairs grow much faster than
        // the pictures: 5 pictures make 10 pairs, 20 make 190.
        for (int i = 0; i < s.length; ++i) pics.push_back(Draw(s.path, i, w, h));
        for (int i = 0; i < s.length; ++i)
            for (int j = i + 1; j < s.length; ++j)
                EXPECT_GT(Difference(pics[static_cast<size_t>(i)], pics[static_cast<size_t>(j)]),
                          0.5)
                    << "pictures " << i << " and " << j << " look the same";
    }
}

TEST(ArtPictureSets, EnemyKindsAndBossesDifferFromEachOther) {
    std::vector<std::string> paths;
    for (const std::string& p : art::PicturePaths())
        if (p.rfind("Enemies/", 0) == 0) paths.push_back(p);
    // Pins the number of paths the prefix filter finds. If the filter found none, the loops below
    // would pass without comparing anything; a new enemy set means raising the number.
    ASSERT_EQ(paths.size(), 21u);
    // Compares the sets at the same index, so a kind has to stand out by more than its element. 21
    // pictures give 210 pairs for each of the five indices, held to a higher bound (2.0) than
    // pictures within one set (0.5).
    for (int element = 0; element < 5; ++element) {
        std::vector<Pixels> pics;
        for (const auto& p : paths) pics.push_back(Draw(p, element, 60, 80));
        for (size_t i = 0; i < pics.size(); ++i)
            for (size_t j = i + 1; j < pics.size(); ++j)
                EXPECT_GT(Difference(pics[i], pics[j]), 2.0)
                    << paths[i] << " vs " << paths[j] << " element " << element;
    }
}

// Pairs display names with picture paths, including names that could match more than one way.
// "Mirror Nhuk'vyr" belongs to the Deceiver set although it contains the name of Boss8, and
// "Hellworm" counts as a worm without the separate word. A change to the matching rules or their
// order has to keep these apart.
TEST(ArtPictureSets, EnemyNamesMapToTheirKind) {
    const std::pair<const char*, const char*> cases[] = {
        {"Flame Imp", "Enemies/Imp"},
        {"Black Imp", "Enemies/Imp"},
        {"Freeze Shaman Satyr", "Enemies/Satyr"},
        {"Satyr Commander", "Enemies/Satyr"},
        {"Succubus", "Enemies/Succubus"},
        {"Incubus Lord", "Enemies/Lord"},
        {"Vampire Lord", "Enemies/Lord"},
        {"Orc Footman", "Enemies/Orc"},
        {"Fire Drake", "Enemies/Drake"},
        {"Fire Dragon", "Enemies/Dragon"},
        {"Dragon", "Enemies/Dragon"},
        {"Lesser Thunder Golem", "Enemies/Golem"},
        {"Greater Fire Golem", "Enemies/Golem"},
        {"Blood Worm", "Enemies/Worm"},
        {"Hellworm", "Enemies/Worm"},
        {"Raider Captain", "Enemies/Raider"},
        {"Deceiver", "Enemies/Deceiver"},
        {"Mirror Nhuk'vyr", "Enemies/Deceiver"},
        {"Archdemon", "Enemies/Archdemon"},
        {"Symbol of Greed", "Enemies/Archdemon"},
        {"King Minos", "Enemies/Boss1"},
        {"Cerberus", "Enemies/Boss3"},
        {"Nhuk'vyr", "Enemies/Boss8"},
        {"Lucifer", "Enemies/Boss9"},
        {"Nobody", ""},
        {"", ""},
    };
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(gameart::EnemyPicturePath(name), path) << name;
        // An unknown or empty name maps to an empty path, which names no set. The other paths must
        // lead to a set of five pictures.
        if (*path) {
            EXPECT_EQ(art::PictureSetLength(path), 5) << path;
        }
    }
}
