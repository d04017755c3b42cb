#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

using namespace hellhand::platform;
namespace fs = std::filesystem;

namespace {
struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/hellhand-prefs-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const char* name) const { return (path / name).string(); }
};
}  // namespace

TEST(SqlitePreferences, ValuesSurviveReopening) {
    TempDir dir;
    {
        auto s = SqlitePreferences::Open(dir.File("prefs.db"));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetString("missing", "def"), "def");
        EXPECT_EQ(s->GetInt("missing", 1), 1);
        ASSERT_TRUE(s->SetString("UserSave", R"({"userName":"Dante"})"));
        ASSERT_TRUE(s->SetInt("AdCountdown", 3));
        ASSERT_TRUE(s->SetString("weird key'; DROP TABLE prefs;--", "still a value"));
        ASSERT_TRUE(s->Flush());
    }
    auto s = SqlitePreferences::Open(dir.File("prefs.db"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("UserSave"), R"({"userName":"Dante"})");
    EXPECT_EQ(s->GetInt("AdCountdown", 0), 3);
    EXPECT_EQ(s->GetString("weird key'; DROP TABLE prefs;--"), "still a value");
    // A text read as an integer (and the reverse) gives the default.
    EXPECT_EQ(s->GetInt("UserSave", -1), -1);
    EXPECT_EQ(s->GetString("AdCountdown", "d"), "d");
    ASSERT_TRUE(s->DeleteAll());
    EXPECT_FALSE(s->HasKey("UserSave"));
}

TEST(SqlitePreferences, AFileThatIsNotADatabaseIsMovedAsideAndKept) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string junk(5000, 'x');
    { std::ofstream(path) << junk; }
    Log::StartCapture();
    auto s = SqlitePreferences::Open(path);
    Log::StopCapture();
    ASSERT_TRUE(s);
    ASSERT_FALSE(s->MovedAsideTo().empty());
    std::ifstream kept(s->MovedAsideTo());
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, junk);
    ASSERT_TRUE(s->SetString("k", "v"));
    EXPECT_EQ(s->GetString("k"), "v");
}

// A process killed at any moment while it writes leaves every key with a
// complete text: the one before or the one after the interrupted write.
TEST(SqlitePreferences, KilledWriterLeavesEveryKeyWhole) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string pad(10000, 'p');
    {
        auto s = SqlitePreferences::Open(path);
        ASSERT_TRUE(s);
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(s->SetString("Save" + std::to_string(k),
                                     Dump(Json{{"gen", -1}, {"key", k}, {"pad", pad}})));
    }
    long maxGen = -1;
    for (int round = 0; round < 4; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto s = SqlitePreferences::Open(path);
            if (!s) _exit(3);
            for (long gen = 0;; ++gen) {
                for (int k = 0; k < 3; ++k) {
                    Json j = {{"gen", gen}, {"key", k}, {"pad", pad}};
                    s->SetString("Save" + std::to_string(k), Dump(j));
                }
            }
        }
        usleep(static_cast<useconds_t>(40000 + round * 37000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early: " << status;

        auto s = SqlitePreferences::Open(path);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->MovedAsideTo().empty());
        long gens[3] = {-1, -1, -1};
        for (int k = 0; k < 3; ++k) {
            std::string text = s->GetString("Save" + std::to_string(k), "");
            ASSERT_FALSE(text.empty()) << "round " << round << " key " << k;
            auto j = ParseJson(text);
            ASSERT_TRUE(j.has_value()) << text.substr(0, 80);
            EXPECT_EQ((*j)["pad"], pad);
            EXPECT_EQ((*j)["key"], k);
            gens[k] = (*j)["gen"].get<long>();
        }
        // Keys are written in order, so at most one generation apart.
        EXPECT_LE(gens[0] - gens[2], 1);
        EXPECT_GE(gens[0], gens[1]);
        EXPECT_GE(gens[1], gens[2]);
        maxGen = std::max(maxGen, gens[0]);
    }
    // The writer really was killed mid-stream, not before its first write.
    EXPECT_GE(maxGen, 1);
}

TEST(MemoryPreferences, FailingWritesReportFailure) {
    MemoryPreferences m;
    ASSERT_TRUE(m.SetString("a", "1"));
    m.failWrites = true;
    Log::StartCapture();
    EXPECT_FALSE(m.SetString("a", "2"));
    EXPECT_TRUE(Log::CapturedContains("write of 'a' failed", true));
    Log::StopCapture();
    EXPECT_EQ(m.GetString("a"), "1");
}
