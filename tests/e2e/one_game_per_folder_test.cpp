// One game per data folder: while a game (here the driver) runs on a folder,
// a second start of the game or the driver says so in one line and leaves the
// folder byte for byte as it was; once the first is killed the folder starts
// again at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "e2e/DriverSession.h"

namespace hh_e2e {
namespace {

// Every file of the folder with its bytes.
std::map<std::string, std::string> Contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out[fs::relative(e.path(), dir).string()] = s.str();
    }
    return out;
}

TEST(OneGamePerFolder, ASecondStartSaysSoAndWritesNothingAndAKilledGameNeverBlocks) {
    const fs::path dir = FreshDir("one-game-per-folder");
    const fs::path data = dir / "data";
    const std::string dataArg = "--data " + data.string();
    const std::string game = std::string(HELLHAND_BINARY_DIR) + "/hellhand";
    ASSERT_TRUE(fs::exists(game)) << "build the game too: " << game;

    DriverSession first(dir, 5);
    ASSERT_TRUE(first.Started());
    first.Send("scene MainMenu");
    first.Send("frames 5");
    ASSERT_TRUE(first.Look());  // it runs: the folder holds its store, log and lock
    const auto before = Contents(data);
    ASSERT_TRUE(before.count("prefs.db"));
    ASSERT_TRUE(before.count("hellhand.log"));

    struct Second {
        const char* what;
        std::string program, args, prefix;
    } seconds[] = {{"the driver", DriverPath(), dataArg + " -", "hellhand-driver: "},
                   {"the game", game, dataArg, "hellhand: "}};
    for (const auto& s : seconds) {
        SCOPED_TRACE(s.what);
        const Outcome r = RunToEnd(dir, s.program + " " + s.args, "scene MainMenu\nframes 5\n");
        EXPECT_EQ(r.status, 1);
        // One line, naming the folder and the process that holds it.
        EXPECT_EQ(r.output.find(s.prefix +
                                "another Hellhand is already running on the data "
                                "folder " +
                                data.string() + "/ (process "),
                  0u)
            << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_EQ(Contents(data), before);
    }
    EXPECT_TRUE(first.Alive());

    // Killed: the kernel let go of the lock with the process.
    first.Kill();
    const Outcome again =
        RunToEnd(dir, DriverPath() + " " + dataArg + " -", "scene MainMenu\nframes 5\n");
    EXPECT_EQ(again.status, 0) << again.output;
    EXPECT_NE(again.output.find("steps passed"), std::string::npos) << again.output;
    // The game, too, gets past the lock (here it stops for want of a display,
    // or shows five frames where some display can be had).
    const Outcome game2 = RunToEnd(dir, game + " " + dataArg + " --quit-after-frames 5", "");
    EXPECT_EQ(game2.output.find("already running"), std::string::npos) << game2.output;
    EXPECT_TRUE(game2.status == 0 || game2.output.find("no display") != std::string::npos)
        << game2.output;
}

}  // namespace
}  // namespace hh_e2e
