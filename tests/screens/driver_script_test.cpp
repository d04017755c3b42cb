/*
 * Runs driver scripts through ScriptRunner and checks both that good ones pass and that bad ones
 * explain themselves. Scripts come from files in the source tree or from short inline texts, one
 * command to a line, and a failing step leaves its reason in Error. The scenes a script names have
 * to be registered first. Error lines logged during a step count as failures too, unless the
 * script or the surrounding test planted them, so the tests that provoke such lines say which ones
 * they expect.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/Scenes.h"
#include "harness/ExpectError.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Ui.h"

using namespace hellhand::platform;

namespace {

TEST(DriverScript, WidgetDemoScriptPasses) {
    hellhand::RegisterScenes();
    std::ifstream in(std::string(HELLHAND_SOURCE_DIR) + "/tests/platform/widget_demo.hhs");
    ASSERT_TRUE(in.good());
    ScriptRunner s;
    EXPECT_TRUE(s.RunScript(in)) << s.Error();
    // Guards against a script that is empty or cut short, which would otherwise pass without
    // testing much.
    EXPECT_GT(s.StepsRun(), 10);
    // The time scale belongs to the shared engine and outlives this runner, so it is put back to 1
    // for the tests that follow.
    Engine::Get().timeScale = 1;
}

// Scripts that people run by hand too: every step must still hold.
TEST(DriverScript, KeysOnlyScriptsPass) {
    hellhand::RegisterScenes();
    for (const char* path : {"/tools/driver/keys_only.hhs", "/tests/platform/prologue_keys.hhs"}) {
        std::ifstream in(std::string(HELLHAND_SOURCE_DIR) + path);
        ASSERT_TRUE(in.good()) << path;
        ScriptRunner s;
        EXPECT_TRUE(s.RunScript(in)) << path << ": " << s.Error();
    }
}

TEST(DriverScript, FailuresSayWhatWasSeen) {
    hellhand::RegisterScenes();
    struct Case {
        const char* script;
        const char* mentions;
    };
    const Case cases[] = {
        {"scene WidgetDemo\nexpect-text CountTxt Strikes: 9", "shows \"Strikes: 0\""},
        {"scene WidgetDemo\npress NoSuchButton", "no node named 'NoSuchButton'"},
        {"scene NoSuchScene", "registered:"},
        {"scene WidgetDemo\nexpect-hidden CountBtn", "is visible"},
        {"scene WidgetDemo\nhold CountBtn soon", "not a number"},
        {"scene WidgetDemo\nkey Hyper", "unknown key"},
        {"scene WidgetDemo\nfly away", "unknown command"},
        {"scene WidgetDemo\n\n# comment\npress", "line 4"},
        {"scene WidgetDemo\ntype CountBtn hello", "not an input field"},
        {"scene WidgetDemo\nrightclick NoSuchButton", "no node named 'NoSuchButton'"},
        {"scene WidgetDemo\nhover", "needs 1 argument"},
        {"scene WidgetDemo\nexpect-focus CountBtn", "no focus is shown"},
        {"scene WidgetDemo\nkey Down\nexpect-focus QuitBtn", "the focus is on 'CountBtn'"},
        {"scene WidgetDemo\nkey Return twice", "only 'held'"},
        {"scene WidgetDemo\npress SpeedDropdown\npress CountBtn",
         "under the modal layer 'Dropdown Layer'"},
        {"scene WidgetDemo\nclose-window holds", "the game quit"},
        {"scene WidgetDemo\nclose-window", "needs 1 argument"},
        {"scene WidgetDemo\nclose-window maybe", "'holds' or 'quits'"},
    };
    // Loading an unknown scene also logs an error line. The plant is made before the loop so that
    // it is in place when that case runs.
    hellhand::test::ExpectError noScene("LoadScene: unknown scene 'NoSuchScene'");
    for (const auto& c : cases) {
        // A new runner for each case keeps an earlier message from satisfying a later check.
        ScriptRunner s;
        EXPECT_FALSE(s.RunText(c.script)) << c.script;
        EXPECT_NE(s.Error().find(c.mentions), std::string::npos) << c.script << "\n" << s.Error();
    }
}

// A screen with a button whose press logs an error line, and a quiet one.
void RegisterFaultScene() {
    Engine::Get().RegisterScene("T_Faults", [](Scene& scene) {
        Node& canvas = scene.AddCanvas("MainCanvas");
        ui::MakeButton(canvas, "FaultBtn", "Fault").GetComponent<Button>()->OnClick([] {
            Log::Error("T_Faults: the fault button was pressed");
        });
        ui::MakeButton(canvas, "QuietBtn", "Quiet").SetPosition(0, 300);
    });
}

TEST(DriverScript, AnErrorLineFailsItsStepUnlessTheScriptPlantedIt) {
    RegisterFaultScene();
    {
        ScriptRunner s;
        EXPECT_FALSE(s.RunText("scene T_Faults\npress QuietBtn\npress FaultBtn\npress QuietBtn"));
        EXPECT_NE(s.Error().find("line 3: an error line no expect-error planted: T_Faults: the "
                                 "fault button was pressed"),
                  std::string::npos)
            << s.Error();
        EXPECT_EQ(s.StepsRun(), 3);  // the script stopped there
        // Takes the line that the third step logged, and shows that it was the only one nobody had
        // planted.
        EXPECT_EQ(hellhand::test::TakeUnplantedErrors(),
                  std::vector<std::string>{"T_Faults: the fault button was pressed"});
    }
    {
        ScriptRunner s;
        // One plant covers both presses. It matches a part of the line: the "T_Faults: " prefix is
        // left out.
        EXPECT_TRUE(
            s.RunText("scene T_Faults\nexpect-error the fault button was pressed\n"
                      "press FaultBtn\npress FaultBtn"))
            << s.Error();
    }
    {
        // A planted line that never comes fails the script at its end, naming the plant.
        ScriptRunner s;
        EXPECT_FALSE(
            s.RunText("scene T_Faults\nexpect-error the fault button was pressed\n"
                      "press QuietBtn"));
        EXPECT_NE(s.Error().find("line 2: no error line containing \"the fault button was "
                                 "pressed\" came"),
                  std::string::npos)
            << s.Error();
    }
    ScriptRunner s;
    // A plant without text could match anything, so the bare command is refused.
    EXPECT_FALSE(s.RunText("scene T_Faults\nexpect-error"));
    EXPECT_NE(s.Error().find("needs the text of the line"), std::string::npos) << s.Error();
}

TEST(DriverScript, DumpShowsTheVisibleTree) {
    hellhand::RegisterScenes();
    std::string path = std::string(HELLHAND_BINARY_DIR) + "/demo_dump.json";
    ScriptRunner s;
    // One press takes the counter from "Strikes: 0" to "Strikes: 1", so the dump must hold the
    // state after the press, not the scene as it was first built.
    ASSERT_TRUE(s.RunText("scene WidgetDemo\npress CountBtn\ndump " + path)) << s.Error();
    std::ifstream in(path);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(json.find("\"scene\": \"WidgetDemo\""), std::string::npos);
    EXPECT_NE(json.find("\"text\": \"Strikes: 1\""), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"ShieldBtn\",\n"), std::string::npos);
    EXPECT_NE(json.find("\"enabled\": false"), std::string::npos) << "the locked shield button";
}

}  // namespace
