#pragma once
// Driver scripts that use a developer control (a button only developer builds
// have) mark it: the lines from "# developer control:" to "# end of the
// developer control" (or to the end of the script) press it, and a line
// "# release: LINE" is a comment except in a release build, which plays LINE.
// A release build leaves the marked lines out.
#include <string>

namespace test {

enum class ScriptLine { Play, LeaveOut, ControlStarts };

// What this build does with `line`; `inControl` carries the state between
// lines, and a "# release: " line is rewritten to what it plays.
inline ScriptLine ForThisBuild(std::string& line, bool& inControl) {
#ifdef HELLHAND_DEVELOPER_BUILD
    (void)line;
    (void)inControl;
    return ScriptLine::Play;
#else
    if (line.rfind("# developer control:", 0) == 0) {
        inControl = true;
        return ScriptLine::ControlStarts;
    }
    if (line.rfind("# end of the developer control", 0) == 0) {
        inControl = false;
        return ScriptLine::LeaveOut;
    }
    if (inControl) return ScriptLine::LeaveOut;
    if (line.rfind("# release: ", 0) == 0) line = line.substr(11);
    return ScriptLine::Play;
#endif
}

}  // namespace test
