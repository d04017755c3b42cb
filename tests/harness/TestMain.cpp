// The main of every test program: GoogleTest, with a listener that fails a
// test for each error line it logged and did not plant (ExpectError.h).
#include <gtest/gtest.h>

#include "harness/ExpectError.h"
#include "platform/services/ErrorWatch.h"

namespace hellhand::test {

ExpectError::ExpectError(std::string fragment, int atLeast, std::source_location where)
    : plant_(std::move(fragment)),
      atLeast_(plant_.Fragment().empty() ? 0 : atLeast),
      where_(where) {}

ExpectError::~ExpectError() {
    const int matched = plant_.Matched();
    if (matched < atLeast_)
        ADD_FAILURE_AT(where_.file_name(), static_cast<int>(where_.line()))
            << "expected "
            << (atLeast_ == 1 ? "an error line" : std::to_string(atLeast_) + " error lines")
            << " containing \"" << plant_.Fragment() << "\"; " << matched << " came";
}

std::vector<std::string> TakeUnplantedErrors() {
    std::vector<std::string> lines = platform::ErrorWatch::Stop();
    platform::ErrorWatch::Start();
    return lines;
}

namespace {

class UnplantedErrors : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { platform::ErrorWatch::Start(); }
    // Runs after the fixture is gone and before the result is printed.
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const std::string& line : platform::ErrorWatch::Stop())
            ADD_FAILURE() << "an error line the test did not plant: " << line
                          << "\n(a test that provokes it plants it with test::ExpectError)";
    }
};

}  // namespace
}  // namespace hellhand::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new hellhand::test::UnplantedErrors);
    return RUN_ALL_TESTS();
}
