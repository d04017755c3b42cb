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

// One game per data folder. The game holds an operating-system lock on
// "<folder>hellhand.lock" for as long as it runs; the kernel lets go of it
// when the process ends, however it ends, so a killed game never blocks the
// next start. A second game on the folder is refused before it writes
// anything (not even its log).
struct FolderLock {
    enum class State {
        Held,   // this process holds the folder from now until it exits
        InUse,  // another running game holds it: nothing was written
        Failed  // no lock could be made (a read-only folder): nothing to guard
    };
    State state = State::Failed;
    std::string message;  // InUse, Failed: why, in one line
};
inline constexpr const char* kFolderLockFile = "hellhand.lock";
// Takes the lock of a folder that exists (a path ending in '/' or not).
// Taking it again in the process that holds it answers Held.
FolderLock LockDataFolder(const std::string& folder);

}  // namespace hellhand::platform
