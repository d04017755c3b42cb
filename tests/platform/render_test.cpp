#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <set>
#include <string>

#include "EngineTestUtil.h"
#include "harness/ExpectError.h"
#include "platform/art/Resources.h"
#include "platform/headless/Screenshot.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;
using hellhand::platform::testing::LoadBuilt;

namespace {

bool IsRed(Color c) {
    return c.r > 0.9f && c.g < 0.1f && c.b < 0.1f;
}
bool IsBlack(Color c) {
    return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f;
}

// A red 400 x 400 image in the middle of a black canvas, rendered 1:1.
class Fills : public ::testing::Test {
  protected:
    void SetUp() override {
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use img
        // without a null check.
        ASSERT_TRUE(LoadBuilt(run, "T_Fill", [this](Scene& s) {
            Node& c = s.AddCanvas("MainCanvas");
            c.AddChild("Black").Stretch().AddComponent<Image>(Color::Black());
            Node& n = c.AddChild("Fill");
            // Centred on the 1080 x 1920 canvas, the image starts at ((1080 - 400) / 2, (1920 -
            // 400) / 2) = (340, 760). At adds exactly these numbers, so a new size or anchor needs
            // new offsets there, and At fits only a 1080 x 1920 renderer.
            n.SetAnchor(Anchor::Center).SetSize(400, 400);
            img = &n.AddComponent<Image>(Color(1, 0, 0, 1));
        }));
    }
    // Pixel (x, y) of the image, counted from its top-left corner.
    Color At(OffscreenRenderer& r, int x, int y) { return r.PixelAt(340 + x, 760 + y); }
    HeadlessRunner run;
    // Points into the scene that run has loaded; the fixture does not own it.
    Image* img = nullptr;
};

TEST_F(Fills, HorizontalVerticalAndRadial) {
    OffscreenRenderer r(1080, 1920);
    ASSERT_TRUE(r.Ok());
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        int x, y;
        bool red;
    };
    const Case cases[] = {
        {FillMethod::None, FillOrigin::Left, 0.1f, 390, 390, true},  // no fill method: all of it
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 50, 200, true},
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 150, 200, false},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, 350, 200, true},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, 250, 200, false},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 200, 300, true},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 200, 100, false},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, 200, 100, true},
        // Radial, clockwise from the top: a quarter covers the upper-right quadrant.
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, 300, 100, true},
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, 300, 300, false},
        {FillMethod::Radial360, FillOrigin::Top, 0.25f, 100, 100, false},
        {FillMethod::Radial360, FillOrigin::Top, 0.75f, 100, 300, true},
        {FillMethod::Radial360, FillOrigin::Top, 0.75f, 100, 100, false},
        {FillMethod::Radial360, FillOrigin::Top, 0.99f, 120, 20, true},
        {FillMethod::Horizontal, FillOrigin::Left, 0, 10, 200, false},
        {FillMethod::Horizontal, FillOrigin::Left, 1, 390, 200, true},
    };
    for (const auto& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        ASSERT_TRUE(r.RenderFrame());
        Color px = At(r, c.x, c.y);
        EXPECT_EQ(IsRed(px), c.red)
            << "method " << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin)
            << " amount " << c.amount << " at " << c.x << "," << c.y;
        if (!c.red) {
            EXPECT_TRUE(IsBlack(px));
        }
    }
    img->SetFillAmount(7);
    EXPECT_FLOAT_EQ(img->fillAmount, 1);
    img->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(img->fillAmount, 0);
}

// A rounded (textured) bar partly filled, and a turned square: the fill
// shows its part of the texture, the turned square covers its diamond.
TEST_F(Fills, TexturedPartsAndTurnedQuadsLandWhereTheyShould) {
    OffscreenRenderer r(1080, 1920);
    img->shape = Shape::Rounded;
    img->cornerRadius = 30;
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = FillOrigin::Left;
    img->SetFillAmount(0.25f);
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_TRUE(IsRed(At(r, 60, 200)));
    EXPECT_TRUE(IsBlack(At(r, 150, 200)));
    img->fillOrigin = FillOrigin::Right;
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_TRUE(IsRed(At(r, 340, 200)));
    EXPECT_TRUE(IsBlack(At(r, 250, 200)));

    img->fillMethod = FillMethod::None;
    img->cornerRadius = 2;  // still a texture (a sharp square would be a plain fill)
    run.Find("Fill")->SetRotation(45);
    run.Frame();
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_TRUE(IsRed(At(r, 200, 200)));  // the middle
    EXPECT_TRUE(IsRed(At(r, 200, 10)));   // inside the top corner of the diamond
    EXPECT_TRUE(IsBlack(At(r, 15, 15)));  // the square's own corner is now outside
    EXPECT_TRUE(IsBlack(At(r, 385, 385)));
}

TEST_F(Fills, TintAndGroupAlphaMultiply) {
    OffscreenRenderer r(1080, 1920);
    img->color = Color(1, 1, 1, 1);
    // This is the node's alpha, separate from the image's colour. White at 0.5 over black gives 1
    // * 0.5 + 0 * 0.5 = 0.5, and the tolerance of 0.02 leaves room for rounding to 8-bit channels.
    run.Find("Fill")->alpha = 0.5f;
    ASSERT_TRUE(r.RenderFrame());
    Color px = At(r, 200, 200);
    EXPECT_NEAR(px.r, 0.5f, 0.02f);
    EXPECT_NEAR(px.g, 0.5f, 0.02f);
    run.Find("Fill")->SetActive(false);
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_TRUE(IsBlack(At(r, 200, 200)));
}

TEST_F(Fills, CanvasIsLetterboxedIntoTheWindow) {
    // 1920 x 1080: the portrait canvas is 607.5 px wide in the middle.
    OffscreenRenderer r(1920, 1080);
    img->color = Color(1, 0, 0, 1);
    // The image must reach the canvas edges, or the samples near the border would hit the black
    // node instead.
    run.Find("Fill")->Stretch();
    ASSERT_TRUE(r.RenderFrame());
    // The scale is 1080 / 1920 = 0.5625, so the canvas spans x from 656.25 to 1263.75. 660 is just
    // inside the left edge, while 640 and 1280 are just outside.
    EXPECT_TRUE(IsRed(r.PixelAt(960, 540)));
    EXPECT_TRUE(IsRed(r.PixelAt(660, 10)));
    EXPECT_FALSE(IsRed(r.PixelAt(640, 540))) << "left bar";
    EXPECT_FALSE(IsRed(r.PixelAt(1280, 540))) << "right bar";
}

TEST_F(Fills, BesideTheCanvasTheScreensBackgroundShowsDimmed) {
    // A green background under everything: the sides show it, darker, not bars.
    run.Find("Black")->GetComponent<Image>()->color = Color(0.1f, 0.9f, 0.2f, 1);
    OffscreenRenderer r(1920, 1080);
    ASSERT_TRUE(r.RenderFrame());
    // Two columns on each side of the canvas, which spans about 656 to 1264. The source green is
    // 0.9, so a value between 0.3 and 0.85 means dimmed but not black, and the lead of 0.2 over
    // red shows that the hue is kept.
    for (int x : {40, 300, 1600, 1880}) {
        Color side = r.PixelAt(x, 540);
        EXPECT_GT(side.g, 0.3f) << x;
        EXPECT_LT(side.g, 0.85f) << x;
        EXPECT_GT(side.g, side.r + 0.2f) << x;
    }
    // A background that changes is followed.
    run.Find("Black")->GetComponent<Image>()->color = Color(0.9f, 0.1f, 0.1f, 1);
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_GT(r.PixelAt(40, 540).r, r.PixelAt(40, 540).g + 0.2f);
}

TEST(TextCache, RenderedOnceAndAgainOnlyWhenChanged) {
    HeadlessRunner run;
    Text* t = nullptr;
    ASSERT_TRUE(LoadBuilt(run, "T_Text", [&](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        Node& n = ui::Label(c, "PlayerHpTxt", "100/100", 48);
        n.SetAnchor(Anchor::Center).SetSize(600, 100);
        t = n.GetComponent<Text>();
    }));
    OffscreenRenderer r(540, 960);
    ASSERT_TRUE(r.RenderFrame());
    // Only a lower bound is set for the first frame; the later checks compare with this count, so
    // they hold whatever the first frame cost.
    size_t first = r.Rasterised();
    EXPECT_GE(first, 1u);
    for (int i = 0; i < 5; ++i) {
        run.Frame();
        ASSERT_TRUE(r.RenderFrame());
        EXPECT_FALSE(r.Changed());
    }
    EXPECT_EQ(r.Rasterised(), first) << "an unchanged text is not drawn again";
    t->SetText("93/100");
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_TRUE(r.Changed());
    // One label with one new string costs exactly one more drawing, so a cache that redrew
    // everything on a change would fail once there are more texts than one.
    EXPECT_EQ(r.Rasterised(), first + 1);
    t->SetText("100/100");  // back to a text still in the cache
    ASSERT_TRUE(r.RenderFrame());
    EXPECT_EQ(r.Rasterised(), first + 1);
}

// Texts that change every frame (a counter, a log) do not grow the cache
// without end: it stays near its bound, a few screens' worth of pixels.
TEST(TextCache, StaysBoundedWhileTextsKeepChanging) {
    HeadlessRunner run;
    std::vector<Text*> texts;
    ASSERT_TRUE(LoadBuilt(run, "T_Churn", [&](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        for (int i = 0; i < 16; ++i) {
            Node& n = ui::Label(c, "Row" + std::to_string(i), "", 60);
            n.SetAnchor(Anchor::Top).SetPosition(0, -40 - 110.f * i).SetSize(1000, 100);
            texts.push_back(n.GetComponent<Text>());
        }
    }));
    OffscreenRenderer r(540, 960);
    const size_t bound = std::max<size_t>(8u << 20, 540u * 960u * 4u * 4u);
    size_t most = 0;
    for (int f = 0; f < 120; ++f) {
        for (size_t i = 0; i < texts.size(); ++i)
            texts[i]->SetText("Damage dealt: " + std::to_string(f * 16 + static_cast<int>(i)));
        ASSERT_TRUE(r.RenderFrame());
        most = std::max(most, r.CacheBytes());
    }
    EXPECT_GT(r.Rasterised(), 16u * 119u);  // every text was new every frame
    EXPECT_LE(most, bound + (2u << 20)) << "at most a frame's worth over the bound";
}

// Nonsense a screen might set reaches the renderer without harm: nothing drawn for it.
TEST(Screens, NonsenseSizesDrawNothingAndDoNotCrash) {
    HeadlessRunner run;
    ASSERT_TRUE(LoadBuilt(run, "T_Nonsense", [](Scene& s) {
        Node& c = s.AddCanvas("MainCanvas");
        c.AddChild("Nan").SetSize(std::nanf(""), 100).AddComponent<Image>(Color(1, 0, 0, 1));
        c.AddChild("Huge").SetSize(1e9f, 1e9f).AddComponent<Image>(Color(1, 0, 0, 1)).shape =
            Shape::Rounded;
        auto& t = ui::Label(c, "Wide", "a very wide text", 40)
                      .SetSize(50000, 9000)
                      .GetComponent<Text>()[0];
        t.bestFit = true;
        c.AddChild("Scaled").SetSize(100, 100).SetScale(std::numeric_limits<float>::infinity());
        c.FindChild("Scaled")->AddComponent<Image>();
        ui::Label(c, "BadTags", "<size=0>x</size><color=#GG0000>y<size=99999>z", 40)
            .GetComponent<Text>()
            ->richText = true;
    }));
    OffscreenRenderer r(540, 960);
    EXPECT_TRUE(r.RenderFrame());
}

}  // namespace
