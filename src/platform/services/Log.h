#pragma once
// Diagnostic log: ordinary and error lines. Players never see it; it goes to
// hellhand.log in the data folder (and to stderr in debug builds).
#include <string>
#include <string_view>
#include <vector>

namespace hellhand::platform {

class Log {
  public:
    static void Info(std::string_view line);
    static void Error(std::string_view line);

    // Opens (appends to) the log file; until then lines go to stderr/memory only.
    static void OpenFile(const std::string& path);
    static void CloseFile();

    // Tests: keep lines in memory so a test can see what was logged.
    struct Line {
        bool error;
        std::string text;
    };
    static void StartCapture();
    static std::vector<Line> StopCapture();
    static const std::vector<Line>& Captured();
    static bool CapturedContains(std::string_view fragment, bool errorOnly = false);
    static void SetEchoToStderr(bool on);
};

}  // namespace hellhand::platform
