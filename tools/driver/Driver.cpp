// hellhand-driver: runs the game's scenes without a window from a script.
//
//   hellhand-driver [--data DIR] [--seed N] [--size WxH] [--database-url URL] [SCRIPT | -]
//
// While a cloud request is under way, each frame waits up to a frame's time
// for the network, so `wait` gives real answers real time to arrive.
//
// The commands are those of platform/headless/ScriptRunner.h (see the README). A
// failed step prints the line and what was seen, and the exit status is 1.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "app/Scenes.h"
#include "cloud/DatabaseHandler.h"
#include "platform/scene/Engine.h"
#include "platform/services/Http.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/headless/ScriptRunner.h"

namespace {
int Usage() {
    std::cerr << "usage: hellhand-driver [--data DIR] [--seed N] [--size WxH] [--database-url URL] [SCRIPT | -]\n";
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    using namespace hellhand::platform;
    std::string script = "-", data;
    long long seed = -1;
    int w = 1080, h = 1920;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            seed = std::strtoll(argv[++i], &end, 10);
            if (!end || *end || seed < 0) return Usage();
        } else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 || h > 8192) return Usage();
        } else if (a == "--database-url" && i + 1 < argc) {
            if (!hellhand::DatabaseHandler::SetDatabaseURL(argv[++i])) return Usage();
        } else if (a == "--help" || a == "-h") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-' && a != "-") {
            return Usage();
        } else {
            script = a;
        }
    }
    if (!data.empty()) {
        if (!MakeFolders(data)) {
            std::cerr << "hellhand-driver: cannot create the data folder " << data << "\n";
            return 2;
        }
        SetDataFolder(data);
        Log::OpenFile(DataFolder() + "hellhand.log");
        OpenDefaultPreferences();
    }
    if (seed >= 0) Rng().Seed(static_cast<std::uint64_t>(seed));
    hellhand::RegisterScenes();
    Engine::Get().AddFrameStartHook([] {
        if (Http().InFlight() > 0) Http().WaitForActivity(16);
    });

    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "hellhand-driver: cannot read " << script << "\n";
            return 2;
        }
        in = &file;
    }
    ScriptRunner runner;
    runner.screenWidth = w;
    runner.screenHeight = h;
    if (!runner.RunScript(*in)) {
        std::cerr << "hellhand-driver: " << runner.Error() << "\n";
        return 1;
    }
    std::cout << "hellhand-driver: " << runner.StepsRun() << " steps passed\n";
    return 0;
}
