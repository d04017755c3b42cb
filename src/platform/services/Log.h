#pragma once
// Diagnostic log: ordinary and error lines. Players never see it; it goes to
// hellhand.log in the data folder (and to stderr in debug builds).
//
// The file is bounded: past kMaxFileBytes it is moved to hellhand.log.1
// (replacing the older copy) and a new one starts, so at most about twice
// that stays on the device. A line longer than kMaxLineBytes is cut, with
// its length; code that quotes outside data (an answer of the cloud, a
// stored text) quotes it through Excerpt, which keeps much less.
#include <cstddef>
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

    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxLineBytes = 2000;
    // The file size at which it is moved aside (tests make it small).
    static void SetMaxFileBytes(std::size_t bytes);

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

// Outside data as a log line may quote it: at most `keep` characters (whole
// UTF-8 sequences), line breaks and other control characters as '?', and,
// when cut, "... (N characters)" after it with the full length.
std::string Excerpt(std::string_view outside, std::size_t keep = 200);

}  // namespace hellhand::platform
