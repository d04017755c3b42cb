#include "platform/services/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

namespace hellhand::platform {
namespace {
std::string& Folder() {
    static std::string f;
    return f;
}
}  // namespace

void SetDataFolder(const std::string& path) {
    std::string p = path;
    // An empty path stays empty; adding the slash would turn it into the root folder.
    if (!p.empty() && p.back() != '/') p += '/';
    Folder() = p;
}

const std::string& DataFolder() {
    return Folder();
}

std::string DefaultDataFolder() {
    char* p = SDL_GetPrefPath("Hellhand", "Hellhand");
    if (!p) return {};
    std::string s = p;
    SDL_free(p);
    return s;
}

bool MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    return !ec && std::filesystem::is_directory(path, ec);
}

namespace {

// The pid the holder wrote into the lock file, or empty.
std::string HolderOf(int fd) {
    char buf[32] = {};
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0) return {};
    std::string pid(buf, static_cast<std::size_t>(n));
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    for (char c : pid)
        if (c < '0' || c > '9') return {};
    return pid;
}

}  // namespace

FolderLock LockDataFolder(const std::string& folder) {
    FolderLock out;
    std::string dir = folder;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    // Open for the whole life of the process: closing the file would let go.
    static std::map<std::string, int> held;
    if (held.count(dir)) {
        out.state = FolderLock::State::Held;
        return out;
    }
    const std::string path = dir + kFolderLockFile;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        out.message = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return out;
    }
    // flock, not fcntl: a lock of the open file itself, which no other
    // open or close of the file in this process can drop by accident.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        if (err == EWOULDBLOCK) {
            const std::string pid = HolderOf(fd);
            out.state = FolderLock::State::InUse;
            out.message = "another Hellhand is already running on the data folder " + dir +
                          (pid.empty() ? std::string() : " (process " + pid + ")") +
                          "; close it first";
        } else {
            out.message = "cannot lock " + path + ": " + std::strerror(err);
        }
        close(fd);
        return out;
    }
    // Who holds it, for the message of a second start.
    const std::string pid = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds without the note.
    }
    held[dir] = fd;
    out.state = FolderLock::State::Held;
    return out;
}

}  // namespace hellhand::platform
