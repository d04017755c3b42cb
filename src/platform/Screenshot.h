#pragma once
// Offscreen software rendering of the active scene (the SDL backend does the
// drawing; no window is needed).
#include <string>

namespace hellhand::platform {

// Renders the active scene as it would show in a window of width x height
// pixels and writes a PNG. False (and an error line) on failure.
bool RenderActiveSceneToPng(const std::string& path, int width, int height);

}  // namespace hellhand::platform
