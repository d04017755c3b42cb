/*
 * Starts a program as a child process, waits for it to end and returns its wall time, peak memory
 * and exit status. A failed step returns the record as filled so far, so a run can be marked
 * started and still have no measurements.
 */
#include "platform/services/ProcessProbe.h"

#if defined(__unix__) || defined(__APPLE__)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>

extern char** environ;
#define HELLHAND_HAVE_SPAWN 1
#endif

namespace hellhand::platform {

#ifndef HELLHAND_HAVE_SPAWN
// Measuring other programs is a desktop developer's tool; elsewhere it reports "not started".
ProcessRun RunAndMeasure(const std::vector<std::string>&) {
    return {};
}
std::string ProgramFolder() {
    return {};
}
#else

ProcessRun RunAndMeasure(const std::vector<std::string>& argv) {
    ProcessRun r;
    if (argv.empty()) return r;
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The null ends the argument list for posix_spawn; the pointers before it borrow argv's
    // strings.
    args.push_back(nullptr);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return r;
    r.started = true;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) < 0) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.peakKiB = use.ru_maxrss;  // Linux reports KiB
    r.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ProgramFolder() {
    char buf[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return {};
    std::string p(buf, static_cast<size_t>(n));
    auto slash = p.rfind('/');
    // Keeps the slash: "/opt/tools/probe" gives "/opt/tools/".
    return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}
#endif

}  // namespace hellhand::platform
