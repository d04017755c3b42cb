#pragma once
// The headless driver's script language, usable in-process (tests) and by
// the hellhand-driver tool. One command a line, '#' starts a comment, names
// with spaces are quoted:
//   scene NAME | press NAME | down NAME | up NAME | hold NAME SECONDS
//   type NAME TEXT | key KEYNAME
//   wait SECONDS | frames N | expect-text NAME TEXT | expect-visible NAME
//   expect-hidden NAME | dump FILE | screenshot FILE
// A failed step stops the script; Error() tells the line and what was seen.
#include <istream>
#include <string>

#include "platform/headless/HeadlessRunner.h"

namespace hellhand::platform {

class ScriptRunner {
  public:
    HeadlessRunner run;
    int screenWidth = 1080, screenHeight = 1920;  // screenshot size

    // Runs one line (blank lines and comments pass).
    bool Step(int lineNo, const std::string& line);
    // Runs every line; false at the first failure.
    bool RunScript(std::istream& in);
    bool RunText(const std::string& text);
    int StepsRun() const { return steps_; }
    const std::string& Error() const { return error_; }

  private:
    bool Fail(int lineNo, const std::string& line, const std::string& why);
    std::string error_;
    int steps_ = 0;
};

}  // namespace hellhand::platform
