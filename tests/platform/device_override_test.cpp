// Device queries: defaults on desktop, the backend's answers, the phone override.
#include <gtest/gtest.h>

#include "platform/services/Device.h"

using namespace hellhand::platform;

namespace {
struct FakeBackend : DeviceBackend {
    // Landscape, while the answer without a backend is 1080 by 1920, so the width alone tells
    // which of the two replied.
    int w = 1920, h = 1080;
    bool full = false;
    int ScreenWidth() const override { return w; }
    int ScreenHeight() const override { return h; }
    std::vector<Resolution> Resolutions() const override {
        // The same size appears at two refresh rates. The count of 3 expected below shows that
        // Device passes both on and does not merge them.
        return {{1920, 1080, 60}, {1920, 1080, 144}, {1280, 720, 60}};
    }
    bool FullScreen() const override { return full; }
    bool SetResolution(int width, int height, bool fullScreen) override {
        w = width;
        h = height;
        full = fullScreen;
        return true;
    }
    bool SetFullScreen(bool f) override {
        full = f;
        return true;
    }
    std::string DeviceModel() const override { return "Test Box"; }
};

class DeviceTest : public ::testing::Test {
  protected:
    // The override and the backend are static state. Clearing both keeps the next test from
    // meeting an old override or a pointer to a FakeBackend that was local to the finished test.
    void TearDown() override {
        Device::ResetOverride();
        Device::SetBackend(nullptr);
    }
};
}  // namespace

TEST_F(DeviceTest, DesktopAnswersWithoutABackend) {
    EXPECT_EQ(Device::Platform(), PlatformKind::Desktop);
    EXPECT_EQ(Device::GetDeviceType(), DeviceType::Desktop);
    EXPECT_EQ(Device::Reachability(), NetworkReachability::ViaLocalArea);
    EXPECT_EQ(Device::ApplicationVersion(), HELLHAND_VERSION_TEXT);
    EXPECT_FALSE(Device::ApplicationVersion().empty());
    EXPECT_FALSE(Device::DeviceModel().empty());
    EXPECT_EQ(Device::ScreenWidth(), 1080);
    EXPECT_EQ(Device::ScreenHeight(), 1920);
    EXPECT_FALSE(Device::FullScreen());
}

TEST_F(DeviceTest, BackendSuppliesTheScreen) {
    FakeBackend b;
    Device::SetBackend(&b);
    EXPECT_EQ(Device::ScreenWidth(), 1920);
    EXPECT_EQ(Device::Resolutions().size(), 3u);
    EXPECT_EQ(Device::DeviceModel(), "Test Box");
    Device::SetResolution(1280, 720, true);
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_TRUE(Device::FullScreen());
    Device::SetFullScreen(false);
    EXPECT_FALSE(b.full);
    // FakeBackend accepts any size, so a width still at 1280 shows that Device itself drops the
    // call when a dimension is 0.
    Device::SetResolution(0, 720, true);  // ignored
    EXPECT_EQ(b.w, 1280);
}

TEST_F(DeviceTest, PretendPhoneAnswersAsAnAndroidHandheld) {
    FakeBackend b;
    Device::SetBackend(&b);
    // The override goes before the backend, which is still installed and would answer 1920 by
    // 1080.
    Device::PretendPhone(720, 1280);
    EXPECT_EQ(Device::Platform(), PlatformKind::Android);
    EXPECT_EQ(Device::GetDeviceType(), DeviceType::Handheld);
    EXPECT_EQ(Device::ScreenWidth(), 720);
    EXPECT_EQ(Device::ScreenHeight(), 1280);
    EXPECT_NE(Device::Reachability(), NetworkReachability::NotReachable);
    // Setting the resolution under the override does not reach the real screen.
    Device::SetResolution(100, 200, false);
    // The new size is kept in the override and read back from there, while the backend's own field
    // stays at 1920.
    EXPECT_EQ(Device::ScreenWidth(), 100);
    EXPECT_EQ(b.w, 1920);
    // Drops the pretended size as well, 100 included, and the untouched backend answers again.
    Device::ResetOverride();
    EXPECT_EQ(Device::Platform(), PlatformKind::Desktop);
    EXPECT_EQ(Device::ScreenWidth(), 1920);
}

TEST_F(DeviceTest, PartialOverrideKeepsTheRest) {
    DeviceOverride o;
    // Only this field is set. The others fall through to the usual answers, here those given
    // without a backend.
    o.reachability = NetworkReachability::NotReachable;
    Device::SetOverride(o);
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
    EXPECT_EQ(Device::Platform(), PlatformKind::Desktop);
    EXPECT_EQ(Device::ScreenWidth(), 1080);
}
