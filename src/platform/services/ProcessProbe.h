#pragma once
// Runs a program to its end and measures it (benchmarks and tools: start-up
// time and peak memory of the game against a bare SDL program).
#include <string>
#include <vector>

namespace hellhand::platform {

struct ProcessRun {
    bool started = false;
    int exitStatus = -1;  // the program's exit status; -1 if it did not exit normally
    double seconds = 0;   // wall time from start to exit
    long peakKiB = 0;     // peak resident memory
};

// argv[0] is the program's path; no shell is involved.
ProcessRun RunAndMeasure(const std::vector<std::string>& argv);

// The folder of this program (from /proc/self/exe), ending in '/'; empty if unknown.
std::string ProgramFolder();

}  // namespace hellhand::platform
