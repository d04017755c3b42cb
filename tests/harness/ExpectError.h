#pragma once
// Every test program fails a test that logs an error line it did not plant
// (TestMain.cpp): a node a screen asks for and its layout lacks, a save that
// cannot be read, anything the game reports as a fault. A test that provokes
// an error on purpose plants it:
//
//     test::ExpectError planted("CampaignSave cannot be read");
//     CampaignSave::GetSave();
//
// While `planted` lives, error lines containing the text are expected; when
// it goes, the test fails unless at least one came (or `atLeast` of them).
// ExpectError::MayCome plants lines that some cases of a table provoke and
// others do not; a null or empty text plants nothing and expects nothing (a
// table whose cases name the error line they log, or none).
#include <source_location>
#include <string>
#include <vector>

#include "platform/services/ErrorWatch.h"

namespace hellhand::test {

class ExpectError {
  public:
    static constexpr int MayCome = 0;

    explicit ExpectError(std::string fragment, int atLeast = 1,
                         std::source_location where = std::source_location::current());
    explicit ExpectError(const char* fragment, int atLeast = 1,
                         std::source_location where = std::source_location::current())
        : ExpectError(std::string(fragment ? fragment : ""), atLeast, where) {}
    ~ExpectError();
    ExpectError(const ExpectError&) = delete;
    ExpectError& operator=(const ExpectError&) = delete;

    // How many error lines it took so far.
    int Matched() const { return plant_.Matched(); }

  private:
    platform::PlantedError plant_;
    int atLeast_;
    std::source_location where_;
};

// The unplanted error lines the test logged so far, taken away so that they
// fail nothing: for tests of the watch itself.
std::vector<std::string> TakeUnplantedErrors();

}  // namespace hellhand::test
