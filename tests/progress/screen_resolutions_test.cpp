// The desktop's resolution choices on the settings screen.
#include <gtest/gtest.h>

#include "harness/ExpectError.h"
#include "platform/services/Log.h"
#include "progress/ScreenResolutions.h"

namespace {

using namespace hellhand;
using platform::Resolution;

// Entries merge by width and height, and choices keep the order in which sizes first appear. The
// first rate wins, whether lower or higher: 60 stays over 144, and 75 over 60. IndexOf looks up by
// size alone and gives -1 for a size not offered.
TEST(ScreenResolutions, OneChoicePerSizeWithTheFirstRefreshRateListed) {
    const auto choices = ScreenResolutions::Choices(
        {{1920, 1080, 60}, {1920, 1080, 144}, {1280, 720, 75}, {1280, 720, 60}, {2560, 1440, 120}});
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[0].label, "1920x1080");
    EXPECT_EQ(choices[0].resolution, (Resolution{1920, 1080, 60}));
    EXPECT_EQ(choices[1].label, "1280x720");
    EXPECT_EQ(choices[1].resolution.refreshRate, 75);
    EXPECT_EQ(choices[2].label, "2560x1440");
    EXPECT_EQ(ScreenResolutions::IndexOf(choices, 1280, 720), 1);
    EXPECT_EQ(ScreenResolutions::IndexOf(choices, 800, 600), -1);
}

TEST(ScreenResolutions, SizesThatAreNotPositiveAreLeftOut) {
    // Both expectations stand before the call that logs the errors. One bad dimension is enough to
    // drop an entry, as -1920x1080 shows.
    hellhand::test::ExpectError zero("the display lists the size 0x0; left out");
    hellhand::test::ExpectError negative("the display lists the size -1920x1080; left out");
    const auto choices =
        ScreenResolutions::Choices({{0, 0, 60}, {-1920, 1080, 60}, {800, 600, 60}});
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].label, "800x600");
    EXPECT_TRUE(ScreenResolutions::Choices({}).empty());
}

}  // namespace
