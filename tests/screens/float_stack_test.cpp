// Floating texts in the duel: where a new one goes beside those still rising,
// and the drinking sequence that once left the placement searching forever.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DuelScene.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/FrameWatch.h"
#include "screens/duel/FloatStack.h"

namespace hellhand {
namespace {

struct PlaceCase {
    const char* what;
    float wanted;
    std::vector<float> occupied;
    float expected;
};

class FloatPlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FloatPlacement, GoesToTheHighestFreePlaceAtOrBelowTheWantedOne) {
    const PlaceCase& c = GetParam();
    const float y = float_stack::PlaceBelow(c.wanted, c.occupied, 60);
    EXPECT_FLOAT_EQ(y, c.expected) << c.what;
    EXPECT_LE(y, c.wanted) << c.what;
    for (float o : c.occupied) {
        if (std::isfinite(o)) {
            EXPECT_GE(std::abs(o - y), 59.5f) << c.what << " against " << o;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatPlacement,
    ::testing::Values(
        PlaceCase{"nothing near", 100, {}, 100},
        PlaceCase{"far enough above and below", 0, {60, -60}, 0},
        PlaceCase{"one in the way", 0, {10}, -50},
        PlaceCase{"a stack in the way", 0, {0, -60, -120}, -180},
        PlaceCase{"a gap between two fits", 0, {20, -100}, -40},
        PlaceCase{"a gap too small is passed", 0, {20, -90}, -150},
        PlaceCase{"only the ones in the way matter", 0, {500, 5, -400}, -55},
        // y - 60 rounds so that the gap measures 59.9999924: once a search
        // that never ended.
        PlaceCase{"a gap rounding under 60", -127.0449f, {-127.0449f}, -127.0449f - 60},
        PlaceCase{"rounding inside a stack", -127.0449f, {-127.0449f, -187.04489f}, -247.04489f},
        PlaceCase{"a place that is not a number stays out of the way", 0, {NAN, 3}, -57}));

TEST(FloatPlacementBound, HundredsOfTextsInOnePlaceStillEndBelowThemAll) {
    std::vector<float> occupied;
    for (int i = 0; i < 400; ++i) occupied.push_back(-127.0449f - 0.001f * i);
    const float y = float_stack::PlaceBelow(-127.0449f, occupied, 60);
    for (float o : occupied) EXPECT_GE(std::abs(o - y), 59.5f);
}

// Five Potions of Healing after an Elixir, the fifth a few frames after the
// fourth (110 toxicity asked, the rest paid in health): each drink puts a health change beside the
// texts still rising there. Every gap from 0 to 120 frames must come back, each
// frame within a frame budget: one that does not ends the test program with
// the frame watchdog's line (the step it hung in) instead of stalling it.
class FloatDrinkingTest : public DuelTest {
  protected:
    // Far above a duel frame even under the sanitizers on a busy machine,
    // far below the headless runs' own limit.
    static constexpr float kFrameBudgetSeconds = 2;
    void SetUp() override {
        DuelTest::SetUp();
        platform::frame_watch::Start(kFrameBudgetSeconds, platform::frame_watch::OnHang::Exit,
                                     "float_stack_test: a frame ran past its budget: ");
    }
    void TearDown() override {
        platform::frame_watch::Start(platform::HeadlessRunner::kFrameLimitSeconds,
                                     platform::frame_watch::OnHang::Exit);
        DuelTest::TearDown();
    }
};

TEST_F(FloatDrinkingTest, TheFifthHealingComesBackAtEveryFrameGap) {
    using CT = Consumable::Type;
    for (int gap = 0; gap <= 120; ++gap) {
        SCOPED_TRACE("frames between the fourth and the fifth healing: " + std::to_string(gap));
        testkit::DeleteEverySave();
        CampaignRun(2, 3, 2);
        auto inv = CharacterConsInventory::GetSave();
        inv->ChangeAmount(static_cast<int>(CT::RestoreHealth),
                          5 - inv->GetAmount(static_cast<int>(CT::RestoreHealth)));
        inv->ChangeAmount(static_cast<int>(CT::HalfLifeMastery),
                          1 - inv->GetAmount(static_cast<int>(CT::HalfLifeMastery)));
        ASSERT_TRUE(Open());
        ASSERT_TRUE(Until([this] { return Enabled("BetBtn"); }));
        State().stamina = 300;
        // A drink past 100 toxicity asks first (its price in health): yes.
        auto heal = [this] {
            if (!Run().Press("GameConsItem5Panel")) return false;
            return !Run().IsVisible("DrinkConfirmPanel") || Run().Press("DrinkConfirmBtn");
        };
        ASSERT_TRUE(Run().Press("GameConsItem10Panel"));
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(heal());
        EXPECT_EQ(Text("PlayerToxicityTxt"), "100/100");  // 110 asked: the rest costs health
        Run().Frames(gap);
        ASSERT_TRUE(heal());
        Run().Frames(2);
        platform::Node* floats = Run().Find("EffectFloats");
        ASSERT_NE(floats, nullptr);
        EXPECT_GT(floats->ChildCount(), 0);
    }
}

}  // namespace
}  // namespace hellhand
