// The newcomer's driver scripts (tests/e2e/newcomer/*.hhs): each plays a part
// of the duel a newcomer meets (the tips of the first duel, the "How to play"
// page, the kept hands, the duel's input, its answers and touches, and the
// whole first start with keys only) through the real hellhand-driver on a
// fresh data folder with seed 8, checking itself with expect-text and
// expect-visible, at every window size its "#! sizes" line names. The shots
// land in build/<preset>/e2e/newcomer/<script>/<size>/ for a person to look at.
//
// A script's "#!" lines say what it needs:
//   #! sizes 540x960 1080x1920     the window sizes to run it at
//   #! args --database-url URL     more driver arguments
//   #! store gold 5000             a profile ("Dante") with this much gold
//   #! store campaign F L          a campaign run standing at floor F, level L
// (the store lines are written into the fresh folder before the driver starts).
//
// A release build has no developer controls: it plays the script without
// the lines that use one (support/DeveloperControls.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/DriverSession.h"
#include "platform/services/Preferences.h"
#include "progress/UserSave.h"
#include "support/DeveloperControls.h"
#include "world/CampaignSave.h"
#include "world/TestSaves.h"

namespace {

using namespace hh_e2e;
using namespace hellhand;

struct Needs {
    std::vector<std::string> sizes, args;
    int gold = -1;
    int floor = 0, level = 0;
};

Needs Read(const fs::path& script) {
    Needs n;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("#! ", 0) != 0) continue;
        std::istringstream words(line.substr(3));
        std::string what;
        words >> what;
        if (what == "sizes") {
            for (std::string s; words >> s;) n.sizes.push_back(s);
        } else if (what == "args") {
            for (std::string s; words >> s;) n.args.push_back(s);
        } else if (what == "store") {
            std::string kind;
            words >> kind;
            if (kind == "gold") words >> n.gold;
            if (kind == "campaign") words >> n.floor >> n.level;
        }
    }
    if (n.sizes.empty()) n.sizes = {"540x960", "1080x1920"};
    return n;
}

// What the script needs stored, written as the game writes it.
void Prepare(const fs::path& data, const Needs& n) {
    if (n.gold < 0 && n.floor == 0) return;
    testkit::DeleteEverySave();
    auto old =
        platform::SetPreferences(platform::SqlitePreferences::Open((data / "prefs.db").string()));
    testkit::StoreProfile(n.gold < 0 ? 1000 : n.gold);
    if (n.floor > 0)
        testkit::StoreSave<CampaignSave>([&n](CampaignSave& c) {
            c.lastFloorId = n.floor;
            c.selectedFloorId = n.floor;
            c.selectedLevelId = n.level;
            c.ongoingRunExists = true;
            c.lastLevelState = LevelState::Fresh;
        });
    platform::Preferences().Flush();
    platform::SetPreferences(std::move(old));
    testkit::DeleteEverySave();
}

// The script as this build plays it (support/DeveloperControls.h), written
// beside its log.
fs::path ScriptForThisBuild(const fs::path& script, const fs::path& dir) {
    std::ifstream in(script);
    const fs::path copy = dir / script.filename();
    std::ofstream out(copy);
    bool inControl = false;
    for (std::string line; std::getline(in, line);)
        if (test::ForThisBuild(line, inControl) == test::ScriptLine::Play) out << line << '\n';
    return copy;
}

std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Plays tests/e2e/FOLDER/NAME.hhs at every size it names.
void PlayAtEverySize(const std::string& folder, const std::string& name) {
    const fs::path script = fs::path(HELLHAND_SOURCE_DIR) / "tests/e2e" / folder / (name + ".hhs");
    ASSERT_TRUE(fs::exists(script)) << script;
    const Needs needs = Read(script);
    for (const std::string& size : needs.sizes) {
        SCOPED_TRACE(size);
        const fs::path dir = FreshDir(folder + "/" + name + "/" + size);
        Prepare(dir / "data", needs);
        std::string command = "cd " + Quoted(dir) + " && " + Quoted(DriverPath()) +
                              " --seed 8 --data data --size " + size;
        for (const std::string& a : needs.args) command += " " + a;
        command += " " + Quoted(ScriptForThisBuild(script, dir)) + " > driver.log 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream log(dir / "driver.log");
        std::stringstream text;
        text << log.rdbuf();
        EXPECT_EQ(status, 0) << text.str().substr(
            text.str().size() > 3000 ? text.str().size() - 3000 : 0);
        EXPECT_NE(text.str().find("steps passed"), std::string::npos);
    }
}

class NewcomerScript : public ::testing::TestWithParam<const char*> {};

TEST_P(NewcomerScript, PlaysThroughAtEverySize) {
    PlayAtEverySize("newcomer", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scripts, NewcomerScript,
                         ::testing::Values("guided_first_duel", "how_to_play", "readable_hands",
                                           "duel_input", "duel_answers", "duel_touches",
                                           "keys_only_newcomer", "menus_input", "menus_layers",
                                           "menus_answers", "menus_settings", "menus_touches",
                                           "menus_questions"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

// The desktop window's scripts (tests/e2e/desktop/*.hhs): the screens with a
// landscape layout at 16:9 and 16:10 sizes, and a window turned mid-duel.
class DesktopScript : public ::testing::TestWithParam<const char*> {};

TEST_P(DesktopScript, PlaysThroughAtEverySize) {
    PlayAtEverySize("desktop", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scripts, DesktopScript,
                         ::testing::Values("duel_landscape", "campaign_landscape",
                                           "dungeon_landscape", "character_landscape"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
