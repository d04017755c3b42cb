#pragma once
// The game's command line: what `hellhand` accepts, read into the window's
// options, and the help that lists every option. One table gives both, so
// the help cannot leave an option out.
#include <string>
#include <vector>

#include "platform/sdl/App.h"

namespace hellhand {

struct CommandLine {
    platform::AppOptions app;
    std::string data;         // --data: empty for the per-user folder
    std::string databaseUrl;  // --database-url: empty for the build's
    // False when the program is to end at once (after --help, --version or a
    // bad option) with `status`, having printed `message`: to stdout when the
    // status is 0, to stderr otherwise.
    bool run = true;
    int status = 0;
    std::string message;
};

// Reads argv[1..argc). Accepts "--name value" and "--name=value".
CommandLine ReadCommandLine(int argc, const char* const* argv);

// "hellhand --help": a usage line and a line for every option.
std::string HelpText();

// "hellhand --version".
std::string VersionText();

}  // namespace hellhand
