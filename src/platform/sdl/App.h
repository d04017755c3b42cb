#pragma once
// The windowed game loop (SDL backend).
#include <string>

namespace hellhand::platform {

struct AppOptions {
    std::string startScene;  // registered scene to open first
    int width = 540, height = 960;  // window size in points
    bool fullScreen = false;
    int maxFps = 60;
    // Quit after presenting this many frames (0: run until closed). For start-up measurements.
    int quitAfterFrames = 0;
};

// Opens the window and runs frames until the game quits. Returns the exit
// status: 0, or 1 with one line on stderr when no display is available.
int RunApp(const AppOptions& options);

}  // namespace hellhand::platform
