#include "platform/services/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace hellhand::platform {
namespace {
struct LogState {
    std::mutex mutex;  // the sound device opens on a thread of its own, and says so
    std::FILE* file = nullptr;
    bool capturing = false;
    std::vector<Log::Line> captured;
#ifdef NDEBUG
    bool echo = false;
#else
    bool echo = true;
#endif
};
LogState& S() {
    static LogState s;
    return s;
}

void Write(bool error, std::string_view line) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.capturing) s.captured.push_back({error, std::string(line)});
    const char* tag = error ? "ERROR" : "INFO";
    if (s.file) {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
        std::fprintf(s.file, "%s %s %.*s\n", stamp, tag, static_cast<int>(line.size()),
                     line.data());
        std::fflush(s.file);
    }
    if (s.echo && !s.capturing)
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}
}  // namespace

void Log::Info(std::string_view line) {
    Write(false, line);
}
void Log::Error(std::string_view line) {
    Write(true, line);
}

void Log::OpenFile(const std::string& path) {
    CloseFile();
    S().file = std::fopen(path.c_str(), "a");
    if (!S().file) Error("cannot open the log file " + path);
}

void Log::CloseFile() {
    if (S().file) std::fclose(S().file);
    S().file = nullptr;
}

void Log::StartCapture() {
    S().capturing = true;
    S().captured.clear();
}

std::vector<Log::Line> Log::StopCapture() {
    S().capturing = false;
    return std::move(S().captured);
}

const std::vector<Log::Line>& Log::Captured() {
    return S().captured;
}

bool Log::CapturedContains(std::string_view fragment, bool errorOnly) {
    for (const auto& l : S().captured)
        if ((!errorOnly || l.error) && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::SetEchoToStderr(bool on) {
    S().echo = on;
}

}  // namespace hellhand::platform
