// Advertising: the simulated SDK delivers scripted notifications in order, only
// when the frame loop asks; the desktop one never has an ad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/Ads.h"

using namespace hellhand::platform;

namespace {
// Each callback becomes one string in a single vector, so a test can compare the content and the
// order of different notifications at once. The finish entry ends with the number of its
// ShowResult.
struct Recorder : AdvertisingListener {
    std::vector<std::string> events;
    Advertising* removeOnFinish = nullptr;
    void OnUnityAdsReady(const std::string& p) override { events.push_back("ready " + p); }
    void OnUnityAdsDidError(const std::string& m) override { events.push_back("error " + m); }
    void OnUnityAdsDidStart(const std::string& p) override { events.push_back("start " + p); }
    void OnUnityAdsDidFinish(const std::string& p, ShowResult r) override {
        events.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
        // The listener takes itself off the list from inside its own callback, so the delivery
        // under test has its list changed while it is running.
        if (removeOnFinish) removeOnFinish->RemoveListener(this);
    }
};

class SimulatedAds : public ::testing::Test {
  protected:
    void SetUp() override {
        SetAds(&sim);
        sim.AddListener(&rec);
    }
    // Runs before the fixture's members are destroyed, so the global service stops pointing at sim
    // while sim still exists.
    void TearDown() override { SetAds(nullptr); }
    SimulatedAdvertising sim;
    Recorder rec;
};
}  // namespace

TEST_F(SimulatedAds, NotificationsWaitForDeliverPendingAndKeepTheirOrder) {
    sim.SetReady("rewardedVideo", true);  // before Initialize: no notification yet
    Ads().Initialize("1234", false);
    EXPECT_TRUE(sim.Initialized());
    EXPECT_EQ(sim.GameId(), "1234");
    EXPECT_TRUE(Ads().IsReady("rewardedVideo"));
    EXPECT_FALSE(Ads().IsReady("video"));
    // Sets the outcome of one show only: the first Show below finishes with 1 (Skipped), the
    // second is back to 2.
    sim.SetNextResult("rewardedVideo", ShowResult::Skipped);
    Ads().Show("rewardedVideo");
    Ads().Show("rewardedVideo");
    EXPECT_TRUE(rec.events.empty()) << "nothing may arrive outside DeliverPending";
    Ads().DeliverPending();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ready rewardedVideo", "start rewardedVideo",
                                                    "finish rewardedVideo 1", "start rewardedVideo",
                                                    "finish rewardedVideo 2"}));
    rec.events.clear();
    Ads().DeliverPending();
    EXPECT_TRUE(rec.events.empty()) << "each notification is delivered once";
}

// A refused Show still ends with a finish, result 0, after its error. Code that waits for the
// finish therefore hears back in both cases, before Initialize and for a placement that is not
// ready.
TEST_F(SimulatedAds, ShowingWhatIsNotReadyFailsWithAnError) {
    Ads().Show("video");  // not initialised
    sim.Initialize("g", true);
    Ads().Show("video");  // initialised, not ready
    Ads().DeliverPending();
    ASSERT_EQ(rec.events.size(), 4u);
    EXPECT_EQ(rec.events[0], "error Advertising is not initialized");
    EXPECT_EQ(rec.events[1], "finish video 0");
    EXPECT_EQ(rec.events[2], "error Placement video is not ready");
    EXPECT_EQ(rec.events[3], "finish video 0");
    // The list holds what was asked for, so both refused requests are in it.
    EXPECT_EQ(sim.ShownPlacements(), (std::vector<std::string>{"video", "video"}));
}

TEST_F(SimulatedAds, ListenersRemovedDuringDeliveryGetNothingMore) {
    Recorder second;
    sim.AddListener(&second);
    rec.removeOnFinish = &sim;
    sim.Initialize("g", false);
    sim.SetReady("video", true);
    sim.Show("video");
    sim.Show("video");
    sim.DeliverPending();
    // rec left at its first finish; second saw everything.
    EXPECT_EQ(rec.events,
              (std::vector<std::string>{"ready video", "start video", "finish video 2"}));
    // One ready plus two start and finish pairs: the removal of rec in the middle of the delivery
    // must not make second miss an entry.
    EXPECT_EQ(second.events.size(), 5u);
    sim.RemoveListener(&second);
    EXPECT_TRUE(sim.Listeners().empty());
}

TEST(NoAds, DesktopHasNothingToShow) {
    SetAds(nullptr);
    Recorder rec;
    Ads().AddListener(&rec);
    Ads().Initialize("g", false);
    EXPECT_FALSE(Ads().IsSupported());
    EXPECT_FALSE(Ads().IsReady("rewardedVideo"));
    Ads().Show("rewardedVideo");
    Ads().DeliverPending();
    EXPECT_TRUE(rec.events.empty());
    // rec is local to this test, so it is unregistered while it still exists.
    Ads().RemoveListener(&rec);
}
