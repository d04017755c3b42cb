#pragma once
// The headless driver's script language, usable in-process (tests) and by
// the hellhand-driver tool. One command a line, '#' starts a comment, names
// with spaces are quoted:
//   scene NAME | press NAME | down NAME | up NAME | hold NAME SECONDS
//   type NAME TEXT | key KEYNAME
//   wait SECONDS | frames N | expect-text NAME TEXT | expect-visible NAME
//   expect-hidden NAME | dump FILE | screenshot FILE | expect-error TEXT
//   resize WxH | expect-rect NAME X Y W H [SLACK] | expect-inside NAME OTHER|window
//   expect-beside NAME left|right|above|below OTHER | expect-enabled NAME | expect-disabled NAME
// (`resize` gives the window another size, as a drag would; the rectangles
// are the window's pixels from its top-left corner, as `dump` gives them.)
// A failed step stops the script; Error() tells the line and what was seen.
// An error line is a failure of the step that logged it, unless an earlier
// `expect-error TEXT` planted it (the line contains TEXT); a planted line that
// never came fails the script at its end. (Error lines are seen while the
// ErrorWatch is on: the driver and every test program turn it on.)
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/HeadlessRunner.h"
#include "platform/services/ErrorWatch.h"

namespace hellhand::platform {

class ScriptRunner {
  public:
    ScriptRunner();

    HeadlessRunner run;
    int screenWidth = 1080, screenHeight = 1920;  // the window's size (`resize` changes it)

    // Runs one line (blank lines and comments pass).
    bool Step(int lineNo, const std::string& line);
    // Runs every line; false at the first failure.
    bool RunScript(std::istream& in);
    bool RunText(const std::string& text);
    // The end of a script: false if an error line it planted never came.
    bool Finish();
    int StepsRun() const { return steps_; }
    const std::string& Error() const { return error_; }

  private:
    bool Fail(int lineNo, const std::string& line, const std::string& why);
    bool StepLogged(int lineNo, const std::string& line);
    struct Plant {
        int lineNo;
        std::string line;
        std::unique_ptr<PlantedError> plant;
    };
    std::vector<Plant> plants_;
    std::size_t unplantedSeen_ = 0;
    std::string error_;
    int steps_ = 0;
};

}  // namespace hellhand::platform
