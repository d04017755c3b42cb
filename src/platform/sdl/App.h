#pragma once
// The windowed game loop (SDL backend).
#include <string>
#include <string_view>

namespace hellhand::platform {

struct AppOptions {
    std::string startScene;         // registered scene to open first
    int width = 540, height = 960;  // window size in points
    bool fullScreen = false;
    int maxFps = 60;
    // Quit after this many frames (0: run until closed); the first one is always
    // drawn. For start-up measurements and for trying an installed game headless.
    int quitAfterFrames = 0;
    // Which SDL renderer draws the window. Auto: the GPU's, except where
    // OpenGL would be a software rasteriser (no GPU), where SDL's own software
    // renderer draws 2D faster, starts without a shader compiler and keeps
    // its pixels between frames.
    enum class Renderer { Auto, Software, Gpu };
    Renderer renderer = Renderer::Auto;
    // The --renderer option's words: "software", "gpu"; anything else is Auto.
    static Renderer RendererNamed(std::string_view name) {
        return name == "software" ? Renderer::Software
               : name == "gpu"    ? Renderer::Gpu
                                  : Renderer::Auto;
    }
};

// Opens the window and runs frames until the game quits. Returns the exit
// status: 0, or 1 with one line on stderr when no display is available.
int RunApp(const AppOptions& options);

// A problem that stops the game before its window opens, in a message box
// where a window can be shown (the caller also prints it). False without one.
bool ShowStartProblem(const std::string& text);

}  // namespace hellhand::platform
