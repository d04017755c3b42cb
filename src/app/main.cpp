// Hellhand: opens the window and runs the game.
//
//   hellhand [--scene NAME] [--size WxH] [--fullscreen] [--data DIR] [--database-url URL]
//            [--quit-after-frames N] [--renderer auto|software|gpu]
#include "screens/menu/Main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/Scenes.h"
#include "cloud/DatabaseHandler.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FrameWatch.h"
#include "platform/sdl/App.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/GameOptions.h"

int main(int argc, char** argv) {
    using namespace hellhand::platform;
    AppOptions options;
    options.startScene = hellhand::Main::kSceneName;
    std::string data;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc)
            options.startScene = argv[++i];
        else if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 ||
                options.width <= 0 || options.height <= 0) {
                std::fprintf(stderr, "hellhand: --size wants WIDTHxHEIGHT\n");
                return 2;
            }
        } else if (a == "--fullscreen")
            options.fullScreen = true;
        else if (a == "--data" && i + 1 < argc)
            data = argv[++i];
        else if (a == "--quit-after-frames" && i + 1 < argc)
            options.quitAfterFrames = std::atoi(argv[++i]);
        else if (a == "--renderer" && i + 1 < argc)
            options.renderer = AppOptions::RendererNamed(argv[++i]);
        else if (a == "--database-url" && i + 1 < argc) {
            if (!hellhand::DatabaseHandler::SetDatabaseURL(argv[++i])) {
                std::fprintf(stderr, "hellhand: --database-url wants an http or https URL\n");
                return 2;
            }
        } else {
            std::fprintf(stderr,
                         "usage: hellhand [--scene NAME] [--size WxH] [--fullscreen] [--data DIR] "
                         "[--database-url URL] "
                         "[--renderer auto|software|gpu]\n");
            return 2;
        }
    }
    if (data.empty()) data = DefaultDataFolder();
    if (!data.empty() && MakeFolders(data)) {
        // One game per data folder: a second one stops here, before it writes anything.
        const FolderLock lock = LockDataFolder(data);
        if (lock.state == FolderLock::State::InUse) {
            std::fprintf(stderr, "hellhand: %s\n", lock.message.c_str());
            ShowStartProblem(lock.message);
            return 1;
        }
        SetDataFolder(data);
        Log::OpenFile(DataFolder() + "hellhand.log");
        if (lock.state == FolderLock::State::Failed) Log::Error("data folder: " + lock.message);
        OpenDefaultPreferences();
    } else {
        Log::Error("no data folder: the game runs without saving");
        OpenDefaultPreferences();  // finds no folder: plays from memory and says so on screen
    }
    hellhand::RegisterScenes();
    frame_watch::Start(5, frame_watch::OnHang::Log);  // a hung frame is named in the log
    hellhand::GameOptions::LoadAndApply();  // the player's speed, volumes and comfort options
    if (!Engine::Get().HasScene(options.startScene)) {
        std::fprintf(stderr, "hellhand: no scene named %s\n", options.startScene.c_str());
        return 2;
    }
    return RunApp(options);
}
