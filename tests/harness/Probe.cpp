// A test program of deliberate faults: the harness's own test
// (tests/platform/error_watch_test.cpp) runs each of these cases and sees the
// harness fail the first two and pass the third. Not a CTest case itself.
#include <gtest/gtest.h>

#include "harness/ExpectError.h"
#include "platform/services/Log.h"

namespace {

using hellhand::platform::Log;

TEST(Probe, LogsAnErrorLineItDidNotPlant) {
    Log::Error("probe: a fault nobody planted");
}

TEST(Probe, PlantsALineThatNeverComes) {
    hellhand::test::ExpectError planted("probe: never logged");
}

TEST(Probe, PlantsTheLineItLogs) {
    hellhand::test::ExpectError planted("probe: a planted fault");
    Log::Error("probe: a planted fault");
}

}  // namespace
