#pragma once
// What the cloud tests share: a fresh in-memory store and fresh saves per
// test, the HTTP backends, and the peers (CloudPeer.h, RichProfile.h).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>

#include "CloudPeer.h"
#include "RichProfile.h"
#include "cloud/CloudBundle.h"
#include "cloud/CloudFlows.h"
#include "cloud/CloudId.h"
#include "cloud/DatabaseHandler.h"
#include "harness/ExpectError.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"

namespace hellhand::cloudtest {

class CloudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        ResetAllSaves();
        CloudSettings::localDataDeleted = false;
        savedUrl_ = DatabaseHandler::databaseURL;
        platform::Log::StartCapture();
    }
    void TearDown() override {
        platform::SetHttp(nullptr);
        platform::Log::StopCapture();
        platform::Device::ResetOverride();
        DatabaseHandler::databaseURL = savedUrl_;
        ResetAllSaves();
        platform::SetPreferences(nullptr);
    }

    platform::TableHttp& UseTable() {
        auto t = std::make_unique<platform::TableHttp>();
        auto* raw = t.get();
        platform::SetHttp(std::move(t));
        DatabaseHandler::databaseURL = "https://db.test/";
        return *raw;
    }
    // The real client against `url`, with short time-outs for the hanging server.
    platform::HttpClient& UseCurl(const std::string& url, long totalTimeoutMs = 30'000) {
        auto c = std::make_unique<platform::CurlHttp>();
        c->limits.totalTimeoutMs = totalTimeoutMs;
        c->limits.connectTimeoutMs = std::min<long>(totalTimeoutMs, 10'000);
        auto* raw = c.get();
        platform::SetHttp(std::move(c));
        EXPECT_TRUE(DatabaseHandler::SetDatabaseURL(url));
        return *raw;
    }
    platform::MemoryPreferences& Store() {
        return static_cast<platform::MemoryPreferences&>(platform::InstalledPreferences());
    }

    // Frames of the table backend: one delivery each.
    static void Deliver(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::DeliverHttpCompletions();
    }

    // No log line shows `id` in the clear.
    static void ExpectIdNotLogged(const std::string& id) {
        if (id.empty()) return;
        for (const auto& l : platform::Log::Captured())
            EXPECT_EQ(l.text.find(id), std::string::npos) << "the log shows the id: " << l.text;
    }

    std::string savedUrl_;
};

// Another program holding the save file at `path` (its write lock taken and
// kept) until Release: the game's writes are refused meanwhile, and the
// error lines that say so are planted for as long as this lives.
class StoreHeldByAnotherProgram {
  public:
    explicit StoreHeldByAnotherProgram(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO prefs VALUES('x', 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    ~StoreHeldByAnotherProgram() { Release(); }
    StoreHeldByAnotherProgram(const StoreHeldByAnotherProgram&) = delete;
    StoreHeldByAnotherProgram& operator=(const StoreHeldByAnotherProgram&) = delete;
    void Release() {
        if (!db_) return;
        EXPECT_EQ(sqlite3_exec(db_, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db_);
        db_ = nullptr;
    }
    static constexpr const char* kWhy = "the save file is in use by another program";

  private:
    sqlite3* db_ = nullptr;
    test::ExpectError locked_{"database is locked"};
    test::ExpectError notWritten_{std::string("could not be written (") + kWhy + ")"};
    test::ExpectError held_{std::string("cloud: the imported saves cannot be written yet (") +
                            kWhy + ")"};
};

// Starts the peer or ends the test: skipped (with the reason) only where node
// is not installed at all and this is not CI; a failure everywhere else.
#define START_PEER_OR_SKIP(peer)                                                 \
    do {                                                                         \
        std::string why_;                                                        \
        if (!(peer).Start(&why_)) {                                              \
            if (::hellhand::cloudtest::FindNode().empty() && !std::getenv("CI")) \
                GTEST_SKIP() << "cloud peer tests skipped: " << why_;            \
            FAIL() << "cloud peer: " << why_;                                    \
        }                                                                        \
    } while (0)

}  // namespace hellhand::cloudtest
