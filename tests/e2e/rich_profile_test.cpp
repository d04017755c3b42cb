// The driver's rich profile (--rich-profile), where the kill trials and the
// random soak start: stored by the game's own code, it must open on every
// screen without an error line, offer what the trials play (a claim, a
// legendary ready to unlock, items worn and in the bags, two lost runs to
// settle), and never go over a profile that is there already.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/DriverSession.h"

namespace hh_e2e {
namespace {

Outcome Drive(const fs::path& dir, const std::string& args, const std::string& script) {
    return RunToEnd(dir, DriverPath() + " --data " + (dir / "data").string() + " --seed 5 " + args,
                    script);
}

TEST(RichProfile, OpensEverywhereWithWhatTheTrialsPlayAndNeverOverwritesAProfile) {
    const fs::path dir = FreshDir("rich_profile");
    // An error line the script did not plant fails the driver, so every
    // screen reads the stored texts cleanly.
    const Outcome first = Drive(dir, "--rich-profile", R"(scene StoryMenu
frames 30
expect-visible FloorResultPanel
expect-text GoldFloorTxt +320
scene DungeonMenu
frames 30
expect-visible DungeonResultPanel
scene AchievementMenu
frames 20
expect-visible "Achi1Row/ClaimBtn"
scene CharacterMenu
frames 20
press leftRing
press InvTile0
frames 5
expect-text InvItemNameTxt "Cleansing Band"
press InvCraftBtn
frames 5
expect-text LegSubTxt "Legendary power - ready to unlock"
scene MainMenu
frames 20
)");
    ASSERT_EQ(first.status, 0) << first.output;

    // A store with a profile is left alone: the trials never play on a mix.
    std::ifstream before(dir / "data" / "prefs.db", std::ios::binary);
    std::stringstream bytes;
    bytes << before.rdbuf();
    const Outcome again = Drive(dir, "--rich-profile", "scene MainMenu\n");
    EXPECT_EQ(again.status, 2) << again.output;
    EXPECT_NE(again.output.find("--rich-profile: the store holds a profile already"),
              std::string::npos)
        << again.output;
    std::ifstream after(dir / "data" / "prefs.db", std::ios::binary);
    std::stringstream bytesAfter;
    bytesAfter << after.rdbuf();
    EXPECT_EQ(bytes.str(), bytesAfter.str());
}

}  // namespace
}  // namespace hh_e2e
