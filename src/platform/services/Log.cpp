/*
 * Turns each logged line into up to three outputs under one mutex: an in-memory capture, a
 * timestamped file and stderr. Info and Error both pass through Write, which shortens long lines
 * with Excerpt and, after appending to the file, checks whether it must be rotated. The process
 * shares one LogState, so a new file, limit or capture affects later lines from any thread.
 */
#include "platform/services/Log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/services/ErrorWatch.h"
#include "platform/services/Utf8.h"

namespace hellhand::platform {
namespace {
struct LogState {
    std::mutex mutex;  // the sound device opens on a thread of its own, and says so
    std::FILE* file = nullptr;
    std::string path;
    std::size_t fileBytes = 0;
    std::size_t maxFileBytes = Log::kMaxFileBytes;
    bool capturing = false;
    std::vector<Log::Line> captured;
#ifdef NDEBUG
    bool echo = false;
#else
    bool echo = true;
#endif
};
// Built on first use, so logging works even during static initialisation.
LogState& S() {
    static LogState s;
    return s;
}

// Opens the file at its path for appending and learns its size.
void OpenAt(LogState& s) {
    s.file = std::fopen(s.path.c_str(), "a");
    s.fileBytes = 0;
    // Append mode need not start with the position at the end, so seek there before asking for the
    // size.
    if (s.file && std::fseek(s.file, 0, SEEK_END) == 0) {
        const long at = std::ftell(s.file);
        if (at > 0) s.fileBytes = static_cast<std::size_t>(at);
    }
}

// Past the bound the file becomes "<path>.1" and a new one starts.
void RotateIfFull(LogState& s) {
    // The caller holds the mutex. The check follows a write, so the file can pass the limit by
    // part of one line: with a limit of 100, 99 bytes stay and 100 rotate.
    if (!s.file || s.fileBytes < s.maxFileBytes) return;
    std::fclose(s.file);
    s.file = nullptr;
    const std::string old = s.path + ".1";
    std::remove(old.c_str());
    std::rename(s.path.c_str(), old.c_str());
    OpenAt(s);
}

void Write(bool error, std::string_view line) {
    if (error) ErrorWatch::Note(std::string(line));  // a test or a script fails on an unplanted one
    auto& s = S();
    std::string cut;
    // ErrorWatch has already received the uncut line. Excerpt counts characters, not bytes: 5000
    // ASCII bytes become 1000 characters plus the length note. `cut` is declared outside this
    // block because `line` then points into it.
    if (line.size() > Log::kMaxLineBytes) {
        cut = Excerpt(line, Log::kMaxLineBytes / 2);
        line = cut;
    }
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.capturing) s.captured.push_back({error, std::string(line)});
    const char* tag = error ? "ERROR" : "INFO";
    if (s.file) {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
        const int n = std::fprintf(s.file, "%s %s %.*s\n", stamp, tag,
                                   static_cast<int>(line.size()), line.data());
        std::fflush(s.file);
        if (n > 0) s.fileBytes += static_cast<std::size_t>(n);
        RotateIfFull(s);
    }
    if (s.echo && !s.capturing)
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}
}  // namespace

std::string Excerpt(std::string_view outside, std::size_t keep) {
    std::string out;
    std::size_t i = 0, kept = 0;
    while (i < outside.size() && kept < keep) {
        // Length 0 marks a byte that starts no valid sequence; it becomes one '?' and the scan
        // moves on by one. With keep 3, "a\nbcd" gives "a?b... (5 characters)".
        const std::size_t len = Utf8SequenceAt(outside, i);
        const auto c = static_cast<unsigned char>(outside[i]);
        if (len == 0 || (len == 1 && (c < 0x20 || c == 0x7f)))
            out.push_back('?');
        else
            out.append(outside.substr(i, len));
        i += len == 0 ? 1 : len;
        ++kept;
    }
    if (i < outside.size())
        out += "... (" + std::to_string(Utf8Characters(outside)) + " characters)";
    return out;
}

void Log::Info(std::string_view line) {
    Write(false, line);
}
void Log::Error(std::string_view line) {
    Write(true, line);
}

void Log::OpenFile(const std::string& path) {
    // Must come before the lock below, since CloseFile takes the same non-recursive mutex; the
    // Error call likewise waits until that lock is released.
    CloseFile();
    {
        std::lock_guard<std::mutex> lock(S().mutex);
        S().path = path;
        OpenAt(S());
    }
    if (!S().file) Error("cannot open the log file " + path);
}

void Log::CloseFile() {
    std::lock_guard<std::mutex> lock(S().mutex);
    if (S().file) std::fclose(S().file);
    S().file = nullptr;
}

void Log::SetMaxFileBytes(std::size_t bytes) {
    std::lock_guard<std::mutex> lock(S().mutex);
    // Zero restores the default; a new limit is first checked after the next file write.
    S().maxFileBytes = bytes == 0 ? kMaxFileBytes : bytes;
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
    // Refers to the live vector, so lines captured later can invalidate iterators into it.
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
