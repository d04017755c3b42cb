// The diagnostic log stays bounded whatever outside data it is asked to quote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/ExpectError.h"
#include "platform/services/Log.h"

using namespace hellhand::platform;

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(LogExcerpt, QuotesAtMostTheKeptCharactersWithTheLength) {
    struct Case {
        std::string in;
        std::size_t keep;
        std::string out;
    };
    const std::string accent = "\xC3\xA9";  // é, two bytes
    const Case cases[] = {
        {"short", 200, "short"},
        {std::string(200, 'a'), 200, std::string(200, 'a')},
        {std::string(201, 'a'), 200, std::string(200, 'a') + "... (201 characters)"},
        // Line breaks and other control characters cannot start a forged log line.
        {"a\nb\rc\td\x7f", 200, "a?b?c?d?"},
        // Characters, not bytes, are counted and cut, and never in the middle.
        {accent + accent + accent, 2, accent + accent + "... (3 characters)"},
        // A stray or cut-off sequence shows as '?'.
        {"x\xC3", 200, "x?"},
        {"\xA9y", 200, "?y"},
    };
    for (const auto& c : cases) EXPECT_EQ(Excerpt(c.in, c.keep), c.out) << c.in;
}

class LogFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("hellhand-log-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        Log::CloseFile();
        Log::SetMaxFileBytes(0);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(LogFile, AHugeLineIsCutWithItsLength) {
    const auto path = dir_ / "hellhand.log";
    Log::OpenFile(path.string());
    hellhand::test::ExpectError planted("cloud: the key 'kkk");
    Log::Error("cloud: the key '" + std::string(7'000'000, 'k') + "' is refused");
    Log::CloseFile();
    const std::string text = ReadFile(path);
    EXPECT_LT(text.size(), Log::kMaxLineBytes + 100);
    EXPECT_NE(text.find("(7000028 characters)"), std::string::npos) << text.substr(0, 300);
}

TEST_F(LogFile, TheFileIsMovedAsideAtItsBoundAndOneOldCopyIsKept) {
    const auto path = dir_ / "hellhand.log";
    Log::SetMaxFileBytes(10'000);
    Log::OpenFile(path.string());
    const std::string line(150, 'x');
    for (int i = 0; i < 1000; ++i) Log::Info(std::to_string(i) + " " + line);
    Log::CloseFile();
    ASSERT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(std::filesystem::exists(dir_ / "hellhand.log.1"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "hellhand.log.2"));
    EXPECT_LE(std::filesystem::file_size(path), 10'000u);
    EXPECT_LE(std::filesystem::file_size(dir_ / "hellhand.log.1"), 10'000u + 300);
    // The newest lines are in the current file, the ones before them in the old copy.
    EXPECT_NE(ReadFile(path).find("INFO 999 "), std::string::npos);
    EXPECT_EQ(ReadFile(dir_ / "hellhand.log.1").find("INFO 999 "), std::string::npos);

    // A game started again appends to the file and keeps counting its size.
    Log::OpenFile(path.string());
    for (int i = 0; i < 200; ++i) Log::Info(line);
    Log::CloseFile();
    EXPECT_LE(std::filesystem::file_size(path), 10'000u);
}

}  // namespace
