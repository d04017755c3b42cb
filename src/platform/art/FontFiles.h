#pragma once
// Where fonts are looked for at run time: next to the program (phone packages
// copy them there), then the system's DejaVu folders. Fonts are never shipped
// in the repository.
#include <SDL.h>

#include <string>
#include <vector>

namespace hellhand::platform {

inline std::vector<std::string> FontSearchDirs() {
    std::vector<std::string> dirs;
    if (char* base = SDL_GetBasePath()) {
        dirs.push_back(std::string(base) + "fonts/");
        SDL_free(base);
    }
    for (const char* d : {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/TTF/",
                          "/usr/share/fonts/dejavu/", "/usr/local/share/fonts/"})
        dirs.emplace_back(d);
    return dirs;
}

}  // namespace hellhand::platform
