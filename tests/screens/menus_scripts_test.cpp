// The menus' driver scripts run in-process on a real store file, with a
// restart in between: a fresh process state reads the profile, the claim and
// the options back from the file. (Screenshot lines are skipped here; the
// scripts take them when run with hellhand-driver.)
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MenuFixture.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/audio/Audio.h"

namespace {

using namespace hh_menus;
namespace fs = std::filesystem;

std::string ScriptWithoutScreenshots(const char* name) {
    std::ifstream in(std::string(HELLHAND_SOURCE_DIR) + "/tests/screens/" + name);
    std::ostringstream out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot", 0) != 0) out << line << "\n";
    return out.str();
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

class MenusScriptTest : public MenuTest {};

TEST_F(MenusScriptTest, FirstStartThenSettingsStillInForceAfterARestart) {
    const fs::path dir = fs::path(HELLHAND_BINARY_DIR) / "menus-scripts";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.db";
    run.reset();
    Restart(file);
    {
        ScriptRunner first;
        GameOptions::LoadAndApply();
        EXPECT_FLOAT_EQ(Engine::Get().timeScale, 1);
        ASSERT_TRUE(first.RunText(ScriptWithoutScreenshots("menus_first_start.hhs"))) << first.Error();
    }
    Restart(file);
    ScriptRunner second;
    GameOptions::LoadAndApply();
    EXPECT_FLOAT_EQ(Engine::Get().timeScale, 2);
    EXPECT_TRUE(Engine::Get().reducedMotion);
    EXPECT_FLOAT_EQ(AudioEngine::ChannelVolume(AudioChannel::Music), 0.8f);
    EXPECT_TRUE(GameOptions::Current().largerText);
    ASSERT_TRUE(second.RunText(ScriptWithoutScreenshots("menus_after_restart.hhs"))) << second.Error();
    SetPreferences(std::make_unique<MemoryPreferences>());
}

}  // namespace
