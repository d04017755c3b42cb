// The menus' driver scripts run in-process on a real store file, with a
// restart in between: a fresh process state reads the profile, the claim and
// the options back from the file. (Screenshot lines are skipped here unless a
// test asks for them; the scripts take them when run with hellhand-driver.)
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MenuFixture.h"
#include "platform/audio/Audio.h"
#include "platform/headless/ScriptRunner.h"
#include "screens/achievements/AchievementMain.h"
#include "support/DeveloperControls.h"

namespace {

using namespace hh_menus;
namespace fs = std::filesystem;

// The script's screenshots go into `shots` (none when empty).
std::string ScriptFrom(const char* name, const fs::path& shots = {}) {
    std::ifstream in(std::string(HELLHAND_SOURCE_DIR) + "/tests/screens/" + name);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("screenshot ", 0) != 0)
            out << line << "\n";
        else if (!shots.empty())
            out << "screenshot " << (shots / line.substr(11)).string() << "\n";
    }
    return out.str();
}

// Plays `script` line by line, as this build plays it (support/DeveloperControls.h);
// where a release build leaves the developer control out, the achievements
// screen's own operation that the control is bound to completes the
// achievement instead.
bool PlayJourney(ScriptRunner& runner, const std::string& script) {
    std::istringstream in(script);
    bool inControl = false;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        switch (test::ForThisBuild(line, inControl)) {
            case test::ScriptLine::ControlStarts:
                if (auto* screen = Engine::Get().Find<AchievementMain>("MainCanvas"))
                    screen->TestFinishAnAchi();
                break;
            case test::ScriptLine::LeaveOut:
                break;
            case test::ScriptLine::Play:
                if (!runner.Step(lineNo, line)) return false;
                break;
        }
    }
    return runner.Finish();
}

// What a new process of the game starts with: nothing in memory, the store
// opened from the file. (The stored options are put in force once the
// runner has reset the engine, as the driver does.)
void Restart(const fs::path& file) {
    UserSave::DeleteObj();
    AchievementSave::DeleteObj();
    GameOptions{}.Apply();
    SetPreferences(SqlitePreferences::Open(file.string()));
}

class MenusScriptTest : public MenuTest {
  protected:
    // Plays `firstStart` on a fresh store file, restarts, and checks that
    // the profile, the claim and the options are read back.
    // With a shot size the first script's screenshots are taken at that
    // window size, into the folder.
    void FirstStartThenRestart(const char* firstStart, const std::string& folder, int shotWidth = 0,
                               int shotHeight = 0) {
        const fs::path dir = fs::path(HELLHAND_BINARY_DIR) / folder;
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / "prefs.db";
        run.reset();
        Restart(file);
        {
            ScriptRunner first;
            first.screenWidth = shotWidth;
            first.screenHeight = shotHeight;
            GameOptions::LoadAndApply();
            EXPECT_FLOAT_EQ(Engine::Get().timeScale, 1);
            ASSERT_TRUE(PlayJourney(first, ScriptFrom(firstStart, shotWidth ? dir : fs::path())))
                << first.Error();
        }
        Restart(file);
        ScriptRunner second;
        GameOptions::LoadAndApply();
        EXPECT_FLOAT_EQ(Engine::Get().timeScale, 2);
        EXPECT_TRUE(Engine::Get().reducedMotion);
        EXPECT_FLOAT_EQ(AudioEngine::ChannelVolume(AudioChannel::Music), 0.8f);
        EXPECT_TRUE(GameOptions::Current().largerText);
        ASSERT_TRUE(second.RunText(ScriptFrom("menus_after_restart.hhs"))) << second.Error();
        SetPreferences(std::make_unique<MemoryPreferences>());
    }
};

TEST_F(MenusScriptTest, FirstStartThenSettingsStillInForceAfterARestart) {
    FirstStartThenRestart("menus_first_start.hhs", "menus-scripts");
}

// The same journey with keys only (the focus ring, Return, Escape), with its
// screenshots of the ring at the phone's and the tall window's size
// (build/<preset>/menus-keys-WxH/*.png, for a person to look at).
TEST_F(MenusScriptTest, TheSameFirstStartWithKeysOnly) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        FirstStartThenRestart("menus_first_start_keys.hhs",
                              "menus-keys-" + std::to_string(w) + "x" + std::to_string(h), w, h);
    }
}

}  // namespace
