// What the database really does, seen with the pinned peer, and the four
// REST calls of DatabaseHandler against it.
#include <gtest/gtest.h>

#include "CloudFixture.h"
#include "harness/ExpectError.h"

namespace hellhand::cloudtest {
namespace {

using platform::HttpResponse;

// GoogleTest builds a new fixture object for each test, so each one starts its own peer and sees
// no data left by another.
class PeerTest : public CloudTest {
  protected:
    // The order matters: the base fixture is set up first, and the client can be pointed at the
    // peer only once the peer runs and has an address.
    void SetUp() override {
        CloudTest::SetUp();
        START_PEER_OR_SKIP(peer);
        UseCurl(peer.Url(), 10'000);
    }
    // Raw requests, past DatabaseHandler's checks, to see the peer itself.
    HttpResponse Raw(const std::string& method, const std::string& path,
                     const std::string& body = "") {
        HttpResponse got;
        // Starting with an error means that a handler that never runs reads as a failure and not
        // as an empty success.
        got.error = platform::HttpError{platform::HttpErrorKind::Transport, 0, "no answer"};
        auto h = [&](const HttpResponse& r) { got = r; };
        // Anything other than GET goes out as a PUT; the body is used only there.
        if (method == "GET")
            platform::Http().Get(peer.Url() + path, h);
        else
            platform::Http().Put(peer.Url() + path, body, h);
        // The handler writes to the local got by reference, so the request has to end before this
        // function returns.
        EXPECT_GE(DeliverUntilIdle(), 0);
        return got;
    }
    std::string Get(const std::string& path) {
        auto r = Raw("GET", path);
        EXPECT_TRUE(r.Ok()) << (r.error ? r.error->message : "");
        return r.body;
    }

    PeerProcess peer;
};

TEST_F(PeerTest, GivesBackNotWhatWasSentButAnEquivalentForm) {
    struct Case {
        const char* what;
        const char* sent;
        const char* back;
    };
    // Whether a list survives depends on how full it is: two values in four places stay a list,
    // while two values in six places come back as an object with the keys 0 and 5.
    const Case cases[] = {
        {"members come back sorted", R"({"z":1,"b":2,"a":3})", R"({"a":3,"b":2,"z":1})"},
        {"empty lists, objects and nulls vanish, recursively",
         R"({"inv":{"rings":[],"necklaces":[],"bracelets":[],"charms":[]},"x":{"y":{}},"n":null,"k":1})",
         R"({"k":1})"},
        {"an empty text stays", R"({"s":"","k":0,"f":false})", R"({"f":false,"k":0,"s":""})"},
        {"trailing nulls of a list are dropped", R"({"l":[1,null,null]})", R"({"l":[1]})"},
        {"a list with a few gaps stays a list", R"({"l":[null,1,null,2,null]})",
         R"({"l":[null,1,null,2]})"},
        {"a sparse list comes back as an object with integer keys",
         R"({"l":[5,null,null,null,null,6]})", R"({"l":{"0":5,"5":6}})"},
        {"an object with keys 0 and 1 comes back as a list", R"({"o":{"0":"a","1":"b"}})",
         R"({"o":["a","b"]})"},
        {"1.0 comes back as 1", R"({"w":1.0,"v":2.5,"u":-0.0})", R"({"u":0,"v":2.5,"w":1})"},
        {"a list of empty records vanishes with them", R"({"l":[{},{"a":[]}],"k":1})",
         R"({"k":1})"},
    };
    // All cases write to the same node. A PUT replaces what was there, so the members of one case
    // do not show up in the next.
    for (const auto& c : cases) {
        auto put = Raw("PUT", "Users/0123456789.json", c.sent);
        ASSERT_TRUE(put.Ok()) << c.what;
        EXPECT_EQ(Get("Users/0123456789.json"), c.back) << c.what;
    }
}

TEST_F(PeerTest, AnswersAWriteWithTheDataItStored) {
    auto put = Raw("PUT", "Users/0123456789/UserSave.json", R"({"b":1.0,"a":[]})");
    ASSERT_TRUE(put.Ok());
    EXPECT_EQ(put.body, R"({"b":1,"a":[]})");  // the body as parsed, before the empties vanish
    // The answer to the write still had the empty list under a, but a read no longer does, so a
    // write's answer cannot stand in for reading back.
    EXPECT_EQ(Get("Users/0123456789/UserSave.json"), R"({"b":1})");
    EXPECT_EQ(Get("Users/0123456789.json"), R"({"UserSave":{"b":1}})");
}

TEST_F(PeerTest, CutsOffABodyOverAMillionCharactersWithoutAnAnswer) {
    // The wrapping adds 8 characters to the 1,000,100, which makes 1,000,108 and puts the body
    // just past the million.
    const std::string big = "{\"s\":\"" + std::string(1'000'100, 'x') + "\"}";
    auto put = Raw("PUT", "Users/0123456789.json", big);
    ASSERT_FALSE(put.Ok());
    EXPECT_EQ(put.error->kind, platform::HttpErrorKind::Transport) << put.error->message;
    // Whether the cut body was applied anyway varies; the peer lives on.
    EXPECT_TRUE(peer.Alive());
    // A live process could still have stopped serving, so a read has to succeed as well.
    EXPECT_TRUE(Raw("GET", "Users/0123456789.json").Ok());
}

TEST_F(PeerTest, FailsOnAKeyItCannotStore) {
    for (const char* key : {"a.b", "a$b", "a[b", "a]b"}) {
        // Each key gets its own peer because the write is expected to end the process; the
        // fixture's peer could serve only the first key.
        PeerProcess fresh;
        std::string why;
        ASSERT_TRUE(fresh.Start(&why)) << why;
        HttpResponse got;
        platform::Http().Put(fresh.Url() + "Users/0123456789.json",
                             std::string("{\"") + key + "\":1}",
                             [&](const HttpResponse& r) { got = r; });
        ASSERT_GE(DeliverUntilIdle(), 0);
        EXPECT_FALSE(got.Ok()) << key;
        // The connection can break before the process has fully exited, so the test polls for up
        // to about a second before it looks.
        for (int i = 0; i < 100 && fresh.Alive(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(fresh.Alive()) << key << ": the peer survived";
        // The output ties the exit to the key, so a peer that died for some other reason does not
        // pass.
        EXPECT_NE(fresh.Output().find("invalid key"), std::string::npos) << fresh.Output();
    }
}

// ---- DatabaseHandler against the peer

struct Answered {
    int calls = 0;
    std::string text;
    std::optional<CloudError> e;
    // The returned handler points back at this object, which must therefore stay in place until
    // the request has ended. Handlers taken from one object share its counter, and each call
    // overwrites the text and error of the call before.
    auto Handler() {
        return [this](const std::string& t, const std::optional<CloudError>& err) {
            ++calls;
            text = t;
            e = err;
        };
    }
};

TEST_F(PeerTest, NeverWrittenIdReadsAsNullWithoutError) {
    Answered one, all;
    DatabaseHandler::GetSaveFile("ABCDEF0123", "UserSave", one.Handler());
    DatabaseHandler::GetAllSaves("ABCDEF0123", all.Handler());
    ASSERT_GE(DeliverUntilIdle(), 0);
    EXPECT_EQ(one.calls, 1);
    // A missing record is not an error: the caller gets the four letters null as text and has to
    // tell that apart from a save.
    EXPECT_EQ(one.text, "null");
    EXPECT_FALSE(one.e);
    EXPECT_TRUE(IsNullAnswer(all.text));
    EXPECT_FALSE(all.e);
}

TEST_F(PeerTest, PostAllSavesReplacesTheWholeNode) {
    Answered a, b, c;
    DatabaseHandler::PostSaveFile("ABCDEF0123", "AccountSave", R"({"lastMassExportDate":"x"})",
                                  a.Handler());
    // Each write is finished before the next one starts, so the order in which the peer applies
    // them is certain.
    ASSERT_GE(DeliverUntilIdle(), 0);
    DatabaseHandler::PostAllSaves("ABCDEF0123", R"({"UserSave":{"userName":"Ann","gold":5}})",
                                  b.Handler());
    ASSERT_GE(DeliverUntilIdle(), 0);
    EXPECT_FALSE(a.e);
    EXPECT_FALSE(b.e);
    DatabaseHandler::GetSaveFile("ABCDEF0123", "AccountSave", c.Handler());
    ASSERT_GE(DeliverUntilIdle(), 0);
    EXPECT_EQ(c.text, "null");  // gone until written back
    EXPECT_EQ(Get("Users/ABCDEF0123.json"), R"({"UserSave":{"gold":5,"userName":"Ann"}})");
    // The two address forms see the same data.
    DatabaseHandler::PostSaveFile("ABCDEF0123", "AccountSave", R"({"lastMassExportDate":"y"})",
                                  a.Handler());
    ASSERT_GE(DeliverUntilIdle(), 0);
    // Writing a single record leaves its neighbours alone: UserSave is still there beside the new
    // AccountSave, unlike after the write of the whole node above.
    EXPECT_EQ(
        Get("Users/ABCDEF0123.json"),
        R"({"AccountSave":{"lastMassExportDate":"y"},"UserSave":{"gold":5,"userName":"Ann"}})");
}

TEST_F(PeerTest, RefusesToSendWhatTheDatabaseWouldNotStoreAsSent) {
    struct Case {
        const char* what;
        std::string id;
        std::string name;
        std::string body;
        // Selects PostAllSaves, which takes no record name; the name of such a case is not used.
        bool bundle;
    };
    // Each row spoils one part of an otherwise acceptable call, so a refusal can be traced to that
    // part. The last body holds kMaxBodyBytes letters plus 8 characters of wrapping and is thus 8
    // over the limit.
    const Case cases[] = {
        {"a lower-case id", "abcdef0123", "UserSave", "{}", false},
        {"nine characters", "ABCDEF012", "UserSave", "{}", false},
        {"a path in the id", "../../x.js", "UserSave", "{}", false},
        {"an id with a dot", "ABCDEF01.3", "UserSave", "{}", false},
        {"an unknown record", "ABCDEF0123", "Users", "{}", false},
        {"a record name with a path", "ABCDEF0123", "UserSave/../..", "{}", false},
        {"a body that is not JSON", "ABCDEF0123", "UserSave", "{\"a\":", false},
        {"a body that is no object", "ABCDEF0123", "UserSave", "[1,2]", false},
        {"a key with a dot", "ABCDEF0123", "UserSave", R"({"a":{"b.c":1}})", false},
        {"a key with a dollar", "ABCDEF0123", "UserSave", R"({"$a":1})", false},
        {"a key with brackets", "ABCDEF0123", "UserSave", R"({"a[0]":1})", false},
        {"an empty key", "ABCDEF0123", "UserSave", R"({"":1})", false},
        {"a bundle member that is no save", "ABCDEF0123", "", R"({"UserSave":{},"Other":{}})",
         true},
        {"a body over the size limit", "ABCDEF0123", "UserSave",
         "{\"s\":\"" + std::string(DatabaseHandler::kMaxBodyBytes, 'x') + "\"}", false},
    };
    for (const auto& c : cases) {
        Answered got;
        // Made anew in each pass, so every case has to log its own refusal.
        hellhand::test::ExpectError refused(" not sent: ");  // each refusal says why
        if (c.bundle)
            DatabaseHandler::PostAllSaves(c.id, c.body, got.Handler());
        else
            DatabaseHandler::PostSaveFile(c.id, c.name, c.body, got.Handler());
        // Even a refusal decided on the spot reaches the handler through a later delivery, so
        // callers need not expect their handler to run while they are still inside the call.
        EXPECT_EQ(got.calls, 0) << c.what << ": the handler ran inside the call";
        ASSERT_GE(DeliverUntilIdle(), 0);
        EXPECT_EQ(got.calls, 1) << c.what;
        ASSERT_TRUE(got.e) << c.what;
        EXPECT_EQ(got.e->kind, platform::HttpErrorKind::Refused) << c.what;
        // On failure the text argument carries the error message, so a caller must check the error
        // before treating the text as data.
        EXPECT_EQ(got.text, got.e->message) << c.what;
    }
    // Nothing reached the peer, which is still up and empty.
    EXPECT_TRUE(peer.Alive());
    // This read goes around DatabaseHandler and looks at the parent of all ids, so a write under
    // any id, valid or not, would show.
    EXPECT_EQ(Get("Users.json"), "null");
    // Reads are checked the same way.
    Answered read;
    // The 2 stands for the two refused reads that follow.
    hellhand::test::ExpectError refused("cloud: request not sent: ", 2);
    // Ten valid characters with a newline after them are refused, so the check has to cover the
    // whole string and not just its start.
    DatabaseHandler::GetAllSaves("0123456789\n", read.Handler());
    DatabaseHandler::GetSaveFile("0123456789", "KeyInventory.json?x", read.Handler());
    ASSERT_GE(DeliverUntilIdle(), 0);
    // Both reads report to the same object: the counter proves that each was answered, while e
    // holds only the later error.
    EXPECT_EQ(read.calls, 2);
    EXPECT_TRUE(read.e);
}

TEST_F(CloudTest, DatabaseUrlIsAnHttpUrlEndingInASlash) {
    // Built in only when the build names one: none by default.
    const std::string before = DatabaseHandler::databaseURL;
    if (!before.empty()) {
        EXPECT_TRUE(before.starts_with("https://")) << before;
        EXPECT_TRUE(before.ends_with("/")) << before;
    }
    EXPECT_TRUE(DatabaseHandler::SetDatabaseURL("http://127.0.0.1:5000"));
    // The missing slash is added when the address is set, because request paths such as Users/...
    // are appended to it directly.
    EXPECT_EQ(DatabaseHandler::databaseURL, "http://127.0.0.1:5000/");
    // The refused forms are an empty text, one without a scheme, a scheme other than HTTP, one
    // without a host, one with a space, and one with a query, behind which an appended path would
    // no longer be a path.
    for (const char* bad :
         {"", "127.0.0.1:5000", "file:///tmp/", "https://", "https://a b/", "https://x/?a=1"})
        EXPECT_FALSE(DatabaseHandler::SetDatabaseURL(bad)) << bad;
    // A refused address leaves the earlier one in force.
    EXPECT_EQ(DatabaseHandler::databaseURL, "http://127.0.0.1:5000/");
}

TEST_F(CloudTest, RequestsGoToTheDocumentedPaths) {
    auto& table = UseTable();
    auto ignore = [](const std::string&, const std::optional<CloudError>&) {};
    DatabaseHandler::PostSaveFile("0123456789", "AccountSave", "{\"a\":1}", ignore);
    DatabaseHandler::PostAllSaves("0123456789", "{\"UserSave\":{}}", ignore);
    DatabaseHandler::GetSaveFile("0123456789", "UserSave", ignore);
    DatabaseHandler::GetAllSaves("0123456789", ignore);
    // The table records a request when it is made, so no delivery is needed here. The count is
    // asserted first because the lines below index up to 3.
    ASSERT_EQ(table.requests.size(), 4u);
    EXPECT_EQ(table.requests[0].method + " " + table.requests[0].url,
              "PUT https://db.test/Users/0123456789/AccountSave.json");
    EXPECT_EQ(table.requests[0].body, "{\"a\":1}");
    EXPECT_EQ(table.requests[1].method + " " + table.requests[1].url,
              "PUT https://db.test/Users/0123456789.json");
    EXPECT_EQ(table.requests[2].method + " " + table.requests[2].url,
              "GET https://db.test/Users/0123456789/UserSave.json");
    EXPECT_EQ(table.requests[3].method + " " + table.requests[3].url,
              "GET https://db.test/Users/0123456789.json");
}

TEST_F(CloudTest, AnErrorMessageNeverShowsTheId) {
    auto& table = UseTable();
    platform::TableHttp::Answer a;
    a.status = 404;
    // The server's text repeats the id, and error messages quote the server's text, so the id has
    // to be masked there too.
    a.body = "no such path: /Users/0123456789";
    table.On("GET", "https://db.test/Users/0123456789.json", a);
    std::string text;
    DatabaseHandler::GetAllSaves(
        "0123456789", [&](const std::string& t, const std::optional<CloudError>&) { text = t; });
    Deliver();
    // All but the last two characters are starred: the ten of 0123456789 become eight stars and
    // 89.
    EXPECT_EQ(text, "HTTP status 404: no such path: /Users/********89");
    // The mask applies to malformed ids as well: bad id 42 has nine characters, which gives seven
    // stars and 42.
    hellhand::test::ExpectError refused(
        "cloud: request not sent: the id *******42 is not a cloud id");
    DatabaseHandler::GetAllSaves(
        "bad id 42", [&](const std::string& t, const std::optional<CloudError>&) { text = t; });
    Deliver();
    EXPECT_EQ(text.find("bad id"), std::string::npos) << text;
    // The log is searched for both ids, since hiding them from the handler's text alone would not
    // keep them out of it.
    ExpectIdNotLogged("0123456789");
    ExpectIdNotLogged("bad id 42");
}

}  // namespace
}  // namespace hellhand::cloudtest
