// Drawing only what moved gives the picture that drawing everything gives:
// a whole duel's frames, drawn both ways, pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Screenshot.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "screens/common/CustomSceneManager.h"
#include "world/CampaignSave.h"

using namespace hellhand;

namespace {

// Lets the loop below ask about a button by name before pressing it, whichever phase the duel is
// in.
bool Ready(platform::HeadlessRunner& run, const char* name) {
    return platform::CanPress(run.Find(name));
}

// Frames of a duel in play (deals, cards turning, blows, the log growing),
// each drawn by one renderer that draws only what moved and by one that
// draws everything.
TEST(DirtyRedraw, OnlyWhatMovedIsDrawnAndThePictureIsTheSame) {
    platform::Log::SetEchoToStderr(false);
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    RegisterScenes();
    // A fixed seed makes the duel repeatable, so a frame number in a failure points at the same
    // picture next time.
    platform::Rng().Seed(5);
    auto c = CampaignSave::Instance();
    c->lastFloorId = 3;
    c->selectedFloorId = 3;
    c->selectedLevelId = 4;
    c->ongoingRunExists = true;
    // The run has to be stored before GameScene is loaded, which opens the duel from it.
    c->ApplySaveToStore();
    CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
    platform::HeadlessRunner run;
    ASSERT_TRUE(run.Load("GameScene"));
    platform::OffscreenRenderer moved(540, 960), all(540, 960);
    ASSERT_TRUE(moved.Ok() && all.Ok());
    all.SetAlwaysFull(true);
    int partial = 0, frames = 0;
    float share = 0;
    for (int f = 0; f < 360 && !run.IsVisible("endGamePanel"); ++f) {
        // A move is tried on every fifteenth frame, 24 times at most in 360 frames. Betting comes
        // first; otherwise frame 30 hits if it can, and frame 45 stands.
        if (f % 15 == 0) {
            if (Ready(run, "BetBtn"))
                run.Press("BetBtn");
            else if (Ready(run, "StandBtn"))
                run.Press(f % 30 == 0 && Ready(run, "HitBtn") ? "HitBtn" : "StandBtn");
        }
        // The scene advances once and is then drawn twice, so both renderers see the same state.
        run.Frame();
        ASSERT_TRUE(moved.RenderFrame());
        ASSERT_TRUE(all.RenderFrame());
        int pa = 0, pb = 0;
        const auto* a = static_cast<const unsigned char*>(moved.Pixels(pa));
        const auto* b = static_cast<const unsigned char*>(all.Pixels(pb));
        ASSERT_EQ(pa, pb);
        // Rows are compared one at a time over 540 * 4 = 2160 bytes, because a row's pitch may be
        // larger and any padding is not part of the picture.
        for (int y = 0; y < 960; ++y)
            ASSERT_EQ(std::memcmp(a + static_cast<size_t>(y) * pa, b + static_cast<size_t>(y) * pb,
                                  540 * 4),
                      0)
                << "frame " << f << ", row " << y << " (drawn share " << moved.LastDrawnShare()
                << ")";
        ++frames;
        if (moved.LastDrawnShare() < 1) {
            ++partial;
            share += moved.LastDrawnShare();
        }
    }
    // A duel that ended early would compare too little, so more than 200 frames are required.
    EXPECT_GT(frames, 200);
    EXPECT_GT(partial, frames / 3) << "most frames draw a part";
    // The average drawn share of the partial frames must stay under half. The max avoids dividing
    // by zero when there were none, a case the check above already fails.
    EXPECT_LT(share / static_cast<float>(std::max(1, partial)), 0.5f);
}

}  // namespace
