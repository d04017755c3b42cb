// Hellhand: opens the window and runs the game. `hellhand --help` lists the
// options (app/CommandLine.cpp).
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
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
    const hellhand::CommandLine command = hellhand::ReadCommandLine(argc, argv);
    if (!command.run) {
        std::fputs(command.message.c_str(), command.status == 0 ? stdout : stderr);
        return command.status;
    }
    if (!command.databaseUrl.empty() &&
        !hellhand::DatabaseHandler::SetDatabaseURL(command.databaseUrl)) {
        std::fprintf(stderr, "hellhand: --database-url wants an http or https URL\n");
        return 2;
    }
    const AppOptions& options = command.app;
    std::string data = command.data;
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
