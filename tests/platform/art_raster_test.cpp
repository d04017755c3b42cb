// The raster under the art: coverage, clipping and the float-to-ARGB conversion.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/art/Raster.h"

using namespace hellhand::platform::art;

namespace {
// Reads one 32-bit pixel. The row offset is counted in bytes, because pitch may be larger than the
// width times four, so the cast comes after it. x and y must lie inside the surface.
uint32_t At(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             y * s->pitch)[x];
}
}  // namespace

TEST(ArtRaster, FilledRectangleCoversExactlyItsPixels) {
    Raster c(20, 20, 20, 20);
    Path p;
    // Covers 5 up to but not including 15 on both axes, so 14 is the last filled pixel and 15 is
    // already clear.
    p.Rect(5, 5, 10, 10);
    c.Fill(p, Paint::Solid(Hex(0xff0000)));
    // owner keeps the surface alive while the raw pointer is read.
    const hellhand::platform::SurfacePtr owner = c.ToSurface();
    SDL_Surface* s = owner.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(At(s, 5, 5), 0xffff0000u);
    EXPECT_EQ(At(s, 14, 14), 0xffff0000u);
    EXPECT_EQ(At(s, 4, 5) >> 24, 0u);
    EXPECT_EQ(At(s, 15, 10) >> 24, 0u);
}

TEST(ArtRaster, HalfCoveredPixelIsHalfTransparentNotDarkened) {
    Raster c(4, 4, 4, 4);
    Path p;
    // The right edge at 1.5 cuts through the middle of pixel 1, so its alpha should be about 255 /
    // 2.
    p.Rect(0, 0, 1.5f, 4);
    c.Fill(p, Paint::Solid(Hex(0xffffff)));
    const hellhand::platform::SurfacePtr owner = c.ToSurface();
    SDL_Surface* s = owner.get();
    const uint32_t edge = At(s, 1, 2);
    EXPECT_NEAR(static_cast<int>(edge >> 24), 128, 2);
    // Straight alpha: the colour of an edge pixel stays white.
    EXPECT_EQ(edge & 0xffffff, 0xffffffu);
}

TEST(ArtRaster, ClipLimitsLaterDrawingUntilPopped) {
    Raster c(10, 10, 10, 10);
    Path clip;
    clip.Rect(0, 0, 5, 10);
    c.PushClip(clip);
    Path all;
    all.Rect(0, 0, 10, 10);
    c.Fill(all, Paint::Solid(Hex(0x00ff00)));
    c.PopClip();
    Path right;
    // Lies wholly outside the clip, so it can appear only if PopClip lifted the limit. The clear
    // pixel at x = 6 shows that the green fill was cut.
    right.Rect(8, 0, 2, 10);
    c.Fill(right, Paint::Solid(Hex(0x0000ff)));
    const hellhand::platform::SurfacePtr owner = c.ToSurface();
    SDL_Surface* s = owner.get();
    EXPECT_EQ(At(s, 2, 5), 0xff00ff00u);
    EXPECT_EQ(At(s, 6, 5) >> 24, 0u);
    EXPECT_EQ(At(s, 9, 5), 0xff0000ffu);
}

TEST(ArtRaster, EvenOddLeavesTheHoleOfARing) {
    Raster c(40, 40, 40, 40);
    Path ring;
    // Both circles are in one path. The centre is inside two outlines, an even number, and stays
    // empty; the point at y = 5 is about 15 from the centre, between the radii 10 and 18, and is
    // filled.
    ring.Circle(20, 20, 18).Circle(20, 20, 10);
    c.Fill(ring, Paint::Solid(Hex(0xffffff)), FillRule::EvenOdd);
    const hellhand::platform::SurfacePtr owner = c.ToSurface();
    SDL_Surface* s = owner.get();
    EXPECT_EQ(At(s, 20, 20) >> 24, 0u);
    EXPECT_EQ(At(s, 20, 5) >> 24, 255u);
}

TEST(ArtRaster, ShapesOutsideTheCanvasOrDegenerateDrawNothingAndDoNotCrash) {
    Raster c(8, 8, 8, 8);
    Path far;
    far.Rect(-100, -100, 10, 10).Rect(500, 500, 10, 10);
    c.Fill(far, Paint::Solid(Hex(0xffffff)));
    Path line;
    line.MoveTo(1, 1).LineTo(1, 1).Close();
    c.Fill(line, Paint::Solid(Hex(0xffffff)));
    Path huge;
    huge.Rect(-1e9f, -1e9f, 2e9f, 2e9f);
    // With alpha 0 even a fill that covers the whole canvas must leave no trace, so what is tried
    // here is the size of the coordinates.
    c.Fill(huge, Paint::Solid(Hex(0x102030)).Alpha(0.0f));
    const hellhand::platform::SurfacePtr owner = c.ToSurface();
    SDL_Surface* s = owner.get();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(At(s, x, y) >> 24, 0u);
}
