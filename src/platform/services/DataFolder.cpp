#include "platform/services/DataFolder.h"

#include <SDL.h>

#include <filesystem>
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

}  // namespace hellhand::platform
