#pragma once
// The per-user data folder: the preferences store and the log live here.
#include <string>

namespace hellhand::platform {

// Set by the entry point (from SDL's preference path, or --data DIR).
void SetDataFolder(const std::string& path);
// Ends with '/', or is empty when never set.
const std::string& DataFolder();
// Asks SDL for the per-user folder of this game (creates it); empty on failure.
std::string DefaultDataFolder();
// mkdir -p; false on failure.
bool MakeFolders(const std::string& path);

}  // namespace hellhand::platform
