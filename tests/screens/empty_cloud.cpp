// The screen tests never reach a real database: every test starts with an
// HTTP table that answers like an empty one (every read null, every write
// taken), so creating an account registers its first id and opening the
// settings finds no account record. The cloud's own answers are tested
// against the real peer in tests/cloud.
#include <gtest/gtest.h>

#include <memory>

#include "cloud/DatabaseHandler.h"
#include "platform/services/Http.h"

namespace {

using hellhand::platform::TableHttp;

class EmptyCloud : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        auto table = std::make_unique<TableHttp>();
        table->responder = [](const TableHttp::Request& r) {
            TableHttp::Answer a;
            a.body = r.method == "GET" ? "null" : r.body;
            return a;
        };
        hellhand::platform::SetHttp(std::move(table));
        hellhand::DatabaseHandler::databaseURL = "https://empty.db.test/";
    }
    void OnTestEnd(const ::testing::TestInfo&) override { hellhand::platform::SetHttp(nullptr); }
};

const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyCloud);
    return true;
}();

}  // namespace
