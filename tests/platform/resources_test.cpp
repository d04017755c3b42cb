// Pictures by path: the registry the program fills at start, and Resources over it.
#include "platform/art/Resources.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/art/PictureSets.h"
#include "platform/widgets/Image.h"

using namespace hellhand::platform;

namespace {

// A set of `length` pictures, each filled with its index as red.
art::PictureSet Flat(const char* path, int length, int w, int h, bool soft = false) {
    return {path,
            length,
            w,
            h,
            [](art::Raster& c, int i) {
                // The index becomes the red value out of 255, so a pixel read back names the
                // picture it came from: index 7 gives red 7. This holds for indices up to 255.
                c.FillAll(art::Paint::Solid({static_cast<float>(i) / 255.f, 0, 0, 1}));
            },
            soft};
}

// The red channel of the picture's centre pixel.
int CentreRed(SurfacePtr owner) {
    // The surface is taken by value and freed on return, so a caller that still needs its size
    // must check that first.
    SDL_Surface* s = owner.get();
    // No real red value is negative, so -1 can only mean that there was no surface.
    if (!s) return -1;
    const auto* px = static_cast<const Uint32*>(s->pixels);
    // pitch is the row length in bytes and may include padding, so the row step is pitch / 4
    // pixels of four bytes, not the width. For 40 x 30 this reads column 20 of row 15.
    const Uint32 v = px[(s->h / 2) * (s->pitch / 4) + s->w / 2];
    // In ARGB8888 red sits in bits 16 to 23: 0xFF070000 shifted by 16 is 0xFF07, and the mask
    // leaves 7.
    return static_cast<int>((v >> 16) & 0xFF);
}

TEST(Resources, PicturesResolveThroughTheSetsTheProgramRegistered) {
    art::RegisterPictureSet(Flat("Test/Cards", 52, 250, 350));
    art::RegisterPictureSet(Flat("Test/Back", 1, 250, 350));
    struct Case {
        const char* path;
        int index;
        bool found;
    };
    // Valid indices run from 0 to length - 1, so 51 is the last of 52 cards. Paths must match
    // exactly, including case.
    const Case cases[] = {
        {"Test/Cards", 0, true},   {"Test/Cards", 51, true}, {"Test/Cards", 52, false},
        {"Test/Cards", -1, false}, {"Test/Back", 0, true},   {"Test/Back", 1, false},
        {"test/cards", 0, false},  {"NoSuchSet", 0, false},  {"", 0, false},
    };
    for (const auto& c : cases) {
        auto p = Resources::LoadPicture(c.path, c.index);
        EXPECT_EQ(p.has_value(), c.found) << c.path << " " << c.index;
        if (p) {
            EXPECT_EQ(p->path, c.path);
        }
    }
    EXPECT_EQ(Resources::LoadAll("Test/Cards").size(), 52u);
    EXPECT_EQ(Resources::LoadAll("Test/Cards")[12].index, 12);
    EXPECT_TRUE(Resources::LoadAll("NoSuchSet").empty());
    // An unknown set has length -1, which keeps it apart from a set of length 0.
    EXPECT_EQ(Resources::PictureSetLength("NoSuchSet"), -1);
    EXPECT_EQ(Resources::NaturalSize("Test/Cards"), std::make_pair(250, 350));
    EXPECT_EQ(Resources::NaturalSize("NoSuchSet"), std::make_pair(0, 0));

    Image img;
    img.SetPicture(
        Resources::LoadPicture("Test/Cards", 60));  // nothing: the image shows no picture
    EXPECT_FALSE(img.HasPicture());
    img.SetPicture(Resources::LoadPicture("Test/Cards", 3));
    EXPECT_TRUE(img.HasPicture());
}

TEST(Resources, ASetRegisteredAgainReplacesTheOldOneInItsPlace) {
    art::RegisterPictureSet(Flat("Test/First", 2, 10, 10));
    art::RegisterPictureSet(Flat("Test/Second", 2, 10, 10));
    // Length and width both differ from the first registration, so the checks below can tell which
    // version answers.
    art::RegisterPictureSet(Flat("Test/First", 7, 20, 10));
    EXPECT_EQ(Resources::PictureSetLength("Test/First"), 7);
    EXPECT_EQ(Resources::NaturalSize("Test/First"), std::make_pair(20, 10));
    // The registry may also hold sets from other tests, so the order is checked by searching, not
    // by fixed positions.
    const auto paths = Resources::Paths();
    const auto first = std::find(paths.begin(), paths.end(), "Test/First");
    const auto second = std::find(paths.begin(), paths.end(), "Test/Second");
    ASSERT_NE(first, paths.end());
    EXPECT_LT(first, second) << "the replaced set keeps its place";
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "Test/First"), 1);
}

TEST(Resources, DrawingGivesEachPictureAtTheAskedSizeAndNothingForBadRequests) {
    art::RegisterPictureSet(Flat("Test/Flat", 9, 100, 100));
    art::RegisterPictureSet(Flat("Test/Soft", 3, 1080, 1920, /*soft*/ true));
    // A set with no drawing function can be registered; asking for one of its pictures gives null.
    art::RegisterPictureSet({"Test/Undrawn", 2, 10, 10, {}});
    EXPECT_EQ(CentreRed(art::DrawPicture("Test/Flat", 7, 40, 30)), 7);
    const SurfacePtr s = art::DrawPicture("Test/Flat", 0, 40, 30);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 40);
    EXPECT_EQ(s->h, 30);
    EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    // A soft set is drawn at half size and scaled up to the size asked for.
    SurfacePtr soft = art::DrawPicture("Test/Soft", 2, 540, 960);
    ASSERT_NE(soft, nullptr);
    EXPECT_EQ(soft->w, 540);
    EXPECT_EQ(soft->h, 960);
    // Moving the surface gives it away, so the size checks come before this. The picture is one
    // flat colour, so scaling up from 270 x 480 leaves the red at 2.
    EXPECT_EQ(CentreRed(std::move(soft)), 2);

    // Nine pictures end at index 8, so 9 is the first one refused.
    EXPECT_EQ(art::DrawPicture("Test/Flat", 9, 10, 10), nullptr);
    EXPECT_EQ(art::DrawPicture("Test/Flat", -1, 10, 10), nullptr);
    EXPECT_EQ(art::DrawPicture("Test/Flat", 0, 0, 10), nullptr);
    EXPECT_EQ(art::DrawPicture("Test/Flat", 0, 10, -5), nullptr);
    EXPECT_EQ(art::DrawPicture("Test/Flat", 0, art::kMaxPictureSide + 1, 10), nullptr);
    // At four bytes a pixel, 10 x 2^30 would need 40 GiB; the request has to give null instead.
    EXPECT_EQ(art::DrawPicture("Test/Flat", 0, 10, 1 << 30), nullptr);
    EXPECT_EQ(art::DrawPicture("Test/Undrawn", 0, 10, 10), nullptr);
    EXPECT_EQ(art::DrawPicture("Nope", 0, 10, 10), nullptr);
    // The limit itself is still allowed: kMaxPictureSide draws, one more is refused above.
    EXPECT_NE(CentreRed(art::DrawPicture("Test/Flat", 1, art::kMaxPictureSide, 2)), -1);
}

}  // namespace
