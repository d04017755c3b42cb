// The production database's rules: the file in the repository is the one
// made from the save records, and a rules simulator (targaryen, from the test
// peer's packages) lets through exactly the cloud copy.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "CloudFixture.h"
#include "cloud/DatabaseRules.h"

namespace hellhand::cloudtest {
namespace {

using platform::Json;

// Two checks rest on this path: the first compares the file's text with what DatabaseRulesText()
// makes now, the second hands the same file to a node script that judges a table of reads and
// writes. The simulator therefore judges the file on disk, not the text in memory, and only the
// first test ties the two together.
const std::string kRulesFile = std::string(HELLHAND_SOURCE_DIR) + "/database.rules.json";

// A file that can't be opened gives an empty string rather than an error, so a missing rules file
// shows up as a difference in the comparison below.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The variable only has to be set, whatever its value. The temporary stream closes at the end of
// its statement, so the comparison after it reads the finished file.
TEST(DatabaseRules, FileInTheRepositoryIsMadeFromTheSaveRecords) {
    // HELLHAND_WRITE_RULES=1 rewrites the file after a change of the records.
    if (std::getenv("HELLHAND_WRITE_RULES")) std::ofstream(kRulesFile) << DatabaseRulesText();
    EXPECT_EQ(ReadFile(kRulesFile), DatabaseRulesText())
        << "database.rules.json is out of date: run tests_cloud with HELLHAND_WRITE_RULES=1";
}

TEST_F(CloudTest, RulesLetThroughExactlyTheCloudCopy) {
    const std::string node = FindNode();
    // Without node the test skips on a developer's machine, but where CI is set it goes on to the
    // assertion and fails, so the rules can't go unchecked there.
    if (node.empty() && !std::getenv("CI")) GTEST_SKIP() << "node is not installed";
    ASSERT_FALSE(node.empty()) << "node is not installed";
    ASSERT_EQ(
        ::access(
            (std::string(HELLHAND_CLOUD_PEER_DIR) + "/node_modules/targaryen/package.json").c_str(),
            R_OK),
        0)
        << "the test peer is not installed (run scripts/install-cloud-peer.sh)";

    MakeRichProfile(30, 40, 17);
    // The run history has to exist before the bundle is built: the run records case takes its data
    // from the bundle, and a null there would be sent as no data.
    MakeRunHistory(12);
    AccountSave::GetSave()->SetAllSaveMeta();
    const std::string id = UserSave::GetSave()->userId;
    const std::string user = "/Users/" + id;
    Json bundle = BuildExportBundle();
    Json withAccount = bundle;
    withAccount["AccountSave"] = platform::ToJson(*AccountSave::GetSave());

    // A null `data` marks a case without a payload, as the reads are; `what` is only for the
    // failure message.
    struct Case {
        const char* what;
        const char* op;
        std::string path;
        Json data;
        bool allowed;
    };
    // Refused cases sit close to allowed ones, so that one property decides: "abcdef0123" has the
    // ten characters of an id but in lower case, "0123456789A" has eleven, "012345678" nine, and
    // the texts of 2,001 characters are one over the limit of 2,000.
    const std::vector<Case> cases = {
        {"read a player's node", "read", user, nullptr, true},
        {"read one record", "read", user + "/AccountSave", nullptr, true},
        {"read every player", "read", "/Users", nullptr, false},
        {"read the root", "read", "/", nullptr, false},
        {"read outside Users", "read", "/Config", nullptr, false},
        {"read a lower-case id", "read", "/Users/abcdef0123", nullptr, false},
        {"read a longer id", "read", "/Users/0123456789A", nullptr, false},
        {"export a rich profile", "write", user, bundle, true},
        {"export with the account record", "write", user, withAccount, true},
        {"write the account record", "write", user + "/AccountSave", withAccount["AccountSave"],
         true},
        {"write the profile", "write", user + "/UserSave", bundle["UserSave"], true},
        {"write every player", "write", "/Users", Json{{id, bundle}}, false},
        {"write outside Users", "write", "/Config", Json{{"a", 1}}, false},
        {"write under a nine-character id", "write", "/Users/012345678", bundle, false},
        {"write a record of another name", "write", user + "/Other", Json{{"a", 1}}, false},
        {"write an unknown field", "write", user + "/UserSave",
         Json{{"userName", "A"}, {"admin", true}}, false},
        {"write a field of the wrong type", "write", user + "/UserSave/gold", "lots", false},
        {"write a text too long", "write", user + "/UserSave/userName", std::string(2001, 'a'),
         false},
        {"write a list too long", "write", user + "/KeyInventory/keys/10000",
         Json{{"id", 1}, {"amount", 1}}, false},
        {"write a list entry of the wrong shape", "write", user + "/KeyInventory/keys/0", 5, false},
        {"write a list key that is no index", "write", user + "/KeyInventory/keys/x",
         Json{{"id", 1}}, false},
        {"write the run records", "write", user + "/RunRecords", bundle["RunRecords"], true},
        {"write a run's figure of the wrong type", "write",
         user + "/RunRecords/runs/0/figures/hands", "many", false},
        {"write a run level with an unknown field", "write", user + "/RunRecords/runs/0/levels/0",
         Json{{"level", 1}, {"cheat", true}}, false},
        {"write an enemy's name too long", "write", user + "/RunRecords/lifetime/enemies/0/name",
         std::string(2001, 'x'), false},
    };
    Json list = Json::array();
    for (const auto& c : cases) {
        Json one = {{"op", c.op}, {"path", c.path}};
        if (!c.data.is_null()) one["data"] = c.data;
        list.push_back(one);
    }
    // The process id keeps test processes running at the same time out of each other's files.
    const std::string dir = ::testing::TempDir();
    const std::string casesFile = dir + "/rules-cases-" + std::to_string(::getpid()) + ".json";
    const std::string outFile = dir + "/rules-out-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(casesFile) << list.dump();
    // The quotes keep paths with spaces whole in the shell. Error output joins the answers in one
    // file, so a failed run can show its reason.
    const std::string cmd = "'" + node + "' '" + std::string(HELLHAND_SOURCE_DIR) +
                            "/tests/cloud/rules_check.js' '" + HELLHAND_CLOUD_PEER_DIR + "' '" +
                            kRulesFile + "' '" + casesFile + "' > '" + outFile + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string out = ReadFile(outFile);
    // Both files go before the first assertion on the result, since a failed ASSERT leaves the
    // test at once.
    std::remove(casesFile.c_str());
    std::remove(outFile.c_str());
    ASSERT_EQ(rc, 0) << out;
    std::stringstream lines(out);
    std::string line;
    // Answers carry no name and are matched by position: line n belongs to case n. Too few lines
    // stop the test, while a wrong answer lets the remaining cases be checked.
    for (const auto& c : cases) {
        ASSERT_TRUE(std::getline(lines, line)) << out;
        EXPECT_EQ(line, c.allowed ? "allowed" : "denied") << c.what;
    }
}

}  // namespace
}  // namespace hellhand::cloudtest
