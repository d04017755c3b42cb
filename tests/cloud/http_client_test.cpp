// The engine's HTTP client against misbehaving local servers: every request
// ends in exactly one handler call, delivered only by the frame-start step,
// with the right kind of error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CloudFixture.h"
#include "platform/headless/HeadlessRunner.h"

namespace hellhand::cloudtest {
namespace {

using platform::HttpErrorKind;
using platform::HttpResponse;

// With frames at 0 the answer arrives in the next delivery; a larger number holds it back that
// many deliveries more, so 2 means the third.
platform::TableHttp::Answer Answer(long status, std::string body, int frames = 0) {
    platform::TableHttp::Answer a;
    a.status = status;
    a.body = std::move(body);
    a.frames = frames;
    return a;
}

// The status is the one the error must carry, not only that of a Status error: a server that fails
// after its status line leaves 200 here, and one that never answers leaves 0.
struct FaultCase {
    const char* name;
    Fault fault;
    HttpErrorKind kind;
    long status;
};

class HttpFaults : public CloudTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(HttpFaults, EndsInOneHandlerCallWithTheError) {
    const FaultCase c = GetParam();
    FaultServer server(c.fault);
    // The hanging server never ends the request itself, so this limit decides how long that case
    // runs.
    auto& http = UseCurl(server.Url(), 1500);
    int calls = 0;
    HttpResponse got;
    http.Get(server.Url() + "Users/0123456789.json", [&](const HttpResponse& r) {
        ++calls;
        got = r;
    });
    EXPECT_EQ(calls, 0) << "a handler ran inside Get";
    // A negative result means requests were still under way when the helper gave up. The checks
    // below read what the handler stored, so the test stops here in that case.
    ASSERT_GE(DeliverUntilIdle(), 0) << "the request never ended";
    // The client is already idle, so these extra deliveries can only bring out a second call of
    // the same handler.
    Deliver(5);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got.error.has_value());
    EXPECT_EQ(got.error->kind, c.kind) << got.error->message;
    EXPECT_EQ(got.error->status, c.status);
    EXPECT_FALSE(got.error->message.empty());
    // A failed request hands over no body, not even a part that did arrive. What a server said
    // along with an error status is found in the message instead.
    EXPECT_TRUE(got.body.empty());
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters, digits or underscores. The two 50 MB rows expect the same error whether the size is
// only sent or also declared.
INSTANTIATE_TEST_SUITE_P(
    Servers, HttpFaults,
    ::testing::Values(FaultCase{"Status500", Fault::Status500, HttpErrorKind::Status, 500},
                      FaultCase{"Status401", Fault::Status401, HttpErrorKind::Status, 401},
                      FaultCase{"HangsPastTheTimeout", Fault::Hang, HttpErrorKind::Timeout, 0},
                      FaultCase{"ClosesMidBody", Fault::CloseMidBody, HttpErrorKind::Transport,
                                200},
                      FaultCase{"Sends50MB", Fault::Huge, HttpErrorKind::TooLarge, 200},
                      FaultCase{"Declares50MB", Fault::HugeDeclared, HttpErrorKind::TooLarge, 200}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudTest, StatusErrorSaysTheStatusAndTheStartOfTheBody) {
    FaultServer server(Fault::Status401);
    auto& http = UseCurl(server.Url());
    std::string message;
    http.Get(server.Url() + "x.json",
             [&](const HttpResponse& r) { message = r.error ? r.error->message : "ok"; });
    ASSERT_GE(DeliverUntilIdle(), 0);
    // The message is built from the status and the body text, so a log line is enough to see why
    // the server said no.
    EXPECT_EQ(message, "HTTP status 401: {\"error\" : \"Permission denied\"}");
}

TEST_F(CloudTest, AnAnswerThatIsNotJsonIsStillAnAnswer) {
    // JSON is the caller's business: the client hands over the text as it came.
    FaultServer server(Fault::Malformed);
    auto& http = UseCurl(server.Url());
    HttpResponse got;
    http.Put(server.Url() + "x.json", "{\"a\":1}", [&](const HttpResponse& r) { got = r; });
    ASSERT_GE(DeliverUntilIdle(), 0);
    // The body breaks off in the middle of an object, yet the request counts as a success because
    // the transfer itself was complete.
    EXPECT_TRUE(got.Ok());
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "{\"UserSave\":{\"userName\":\"Ann\",\"gold\":");
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_EQ(server.RequestLines()[0], "PUT /x.json HTTP/1.1");
}

TEST_F(CloudTest, NoServerAndOtherSchemesFailWithoutAnAnswer) {
    // This installs the real client. The cases below pass full addresses of their own, so nothing
    // is asked of the one given here.
    UseCurl("http://127.0.0.1:1/");
    struct Case {
        std::string url;
        HttpErrorKind kind;
    };
    // Connect means nobody listens on the port just found free. Refused is the client's own
    // decision about the scheme, made for file and ftp alike, and not a connection turned down by
    // the other side.
    const Case cases[] = {
        {"http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/x.json",
         HttpErrorKind::Connect},
        {"file:///etc/hostname", HttpErrorKind::Refused},
        {"ftp://127.0.0.1/x", HttpErrorKind::Refused},
    };
    for (const auto& c : cases) {
        int calls = 0;
        // Declared inside the loop, so an error left by one address cannot satisfy the check for
        // the next.
        std::optional<platform::HttpError> err;
        platform::Http().Get(c.url, [&](const HttpResponse& r) {
            ++calls;
            err = r.error;
        });
        ASSERT_GE(DeliverUntilIdle(), 0) << c.url;
        EXPECT_EQ(calls, 1) << c.url;
        ASSERT_TRUE(err) << c.url;
        EXPECT_EQ(err->kind, c.kind) << c.url << ": " << err->message;
    }
}

// A TLS server with a certificate nobody vouches for must not be talked to.
TEST_F(CloudTest, RefusesAServerWhoseCertificateIsNotTrusted) {
    namespace fs = std::filesystem;
    // The shell's exit code is nonzero when the tool is not found. On CI that fails the test, so
    // the check cannot drop out unnoticed; elsewhere it is skipped.
    if (::system("command -v openssl >/dev/null 2>&1") != 0) {
        if (std::getenv("CI")) FAIL() << "openssl is missing (scripts/install-deps.sh installs it)";
        GTEST_SKIP() << "openssl is not installed";
    }
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's key and certificate.
    const fs::path dir = fs::temp_directory_path() / ("hellhand-tls-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    // The certificate is signed with its own key, so no authority stands behind it. The key is
    // written without a passphrase, which lets the server start with nobody there to type one.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -keyout " + key + " -out " +
                             cert + " -days 1 -subj /CN=127.0.0.1 >/dev/null 2>&1";
    ASSERT_EQ(::system(make.c_str()), 0);
    const int port = FreeLoopbackPort();
    const std::string portText = std::to_string(port);
    // These are bare pointers into portText, cert and key, which must stay alive and unchanged
    // until the spawn. The closing nullptr marks the end of the list for posix_spawnp.
    std::vector<const char*> argv = {"openssl", "s_server",       "-quiet", "-www",
                                     "-accept", portText.c_str(), "-cert",  cert.c_str(),
                                     "-key",    key.c_str(),      nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, with 0 for success; pid may be used only after
    // that.
    ASSERT_EQ(
        posix_spawnp(&pid, "openssl", &fa, nullptr, const_cast<char* const*>(argv.data()), environ),
        0);
    posix_spawn_file_actions_destroy(&fa);
    // The server needs a moment before it listens. The loop allows 500 tries with 10 ms between
    // them, about five seconds, and then goes on regardless; a server that is still down shows up
    // below as the wrong kind of error.
    for (int i = 0; i < 500 && !CanConnect(port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    UseCurl("https://127.0.0.1:" + portText + "/");
    std::optional<platform::HttpError> err;
    bool answered = false;
    platform::Http().Get("https://127.0.0.1:" + portText + "/", [&](const HttpResponse& r) {
        answered = true;
        err = r.error;
    });
    // The result is kept and checked only after the server is stopped, reaped and its directory
    // removed. An ASSERT here would return early and leave the process and the files behind.
    const int frames = DeliverUntilIdle();
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    fs::remove_all(dir);
    ASSERT_GE(frames, 0);
    ASSERT_TRUE(answered);
    ASSERT_TRUE(err);
    EXPECT_EQ(err->kind, platform::HttpErrorKind::Tls) << err->message;
}

// A flow of requests, each started by the last one's handler, goes at the
// network's pace: the frame loop's wait for its next frame hands each answer
// over as it comes, and the next request goes out at once; the frame-start
// delivery alone would run one handler of the chain per frame.
TEST_F(CloudTest, AChainOfRequestsEndsWithinOneWaitBetweenFrames) {
    FaultServer server(Fault::Serve, "\"v\"");
    auto& http = UseCurl(server.Url(), 5000);
    std::vector<std::string> seen;
    // A std::function has a name the handler can call again, which a plain lambda lacks. The
    // handler holds ask by reference, so ask must outlive the chain, but copies n, because that
    // parameter is gone by the time the answer comes.
    std::function<void(int)> ask = [&](int n) {
        http.Get(server.Url() + "Users/step" + std::to_string(n) + ".json",
                 [&, n](const HttpResponse& r) {
                     seen.push_back(std::to_string(n) + (r.Ok() ? " " + r.body : " failed"));
                     // Handlers 1, 2 and 3 each start the next request and the fourth starts none,
                     // which ends the chain at four.
                     if (n < 4) ask(n + 1);
                 });
    };
    ask(1);
    EXPECT_TRUE(seen.empty()) << "a handler ran inside Get";
    platform::DeliverHttpWhileWaiting(2.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"1 \"v\"", "2 \"v\"", "3 \"v\"", "4 \"v\""}));
    EXPECT_EQ(http.InFlight(), 0u);
    EXPECT_EQ(server.Requests(), 4);
    // Nothing under way: the wait is only a wait, and runs nothing twice.
    platform::DeliverHttpWhileWaiting(0.01);
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(CloudTest, TableBackendDeliversOnlyBetweenFramesAndOnce) {
    auto& table = UseTable();
    // Two answers for one address form a queue: the first request gets 1 and the second gets 2.
    table.On("GET", "https://db.test/a.json", Answer(200, "1"));
    table.On("GET", "https://db.test/a.json", Answer(200, "2"));
    table.On("GET", "https://db.test/slow.json", Answer(200, "late", 2));
    std::vector<std::string> seen;
    auto& http = platform::Http();
    http.Get("https://db.test/a.json", [&](const HttpResponse& r) {
        seen.push_back(r.body);
        // A request started by a handler ends in a later delivery.
        http.Get("https://db.test/a.json",
                 [&](const HttpResponse& r2) { seen.push_back("again " + r2.body); });
    });
    http.Get("https://db.test/slow.json", [&](const HttpResponse& r) { seen.push_back(r.body); });
    http.Get("https://db.test/unknown.json", [&](const HttpResponse& r) {
        seen.push_back(r.error ? "error " + std::to_string(r.error->status) : "ok");
    });
    // Fail sends nothing, yet its handler waits for a delivery like the others, so callers meet
    // one order of events for refused and sent requests.
    http.Fail({platform::HttpErrorKind::Refused, 0, "no"},
              [&](const HttpResponse& r) { seen.push_back(r.error->message); });
    EXPECT_TRUE(seen.empty());
    Deliver();
    // The failure comes first although it was queued last, then the answers in the order of their
    // requests. An address without an entry gives a 404 error, and the slow answer is still held
    // back.
    EXPECT_EQ(seen, (std::vector<std::string>{"no", "1", "error 404"}));
    Deliver();
    EXPECT_EQ(seen.back(), "again 2");  // the last queued answer repeats
    Deliver();
    EXPECT_EQ(seen.back(), "late");
    Deliver(3);
    // The five are no, 1, error 404, again 2 and late; three more deliveries add nothing.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(http.InFlight(), 0u);
    // Three requests from the test and one from a handler; the Fail call is not recorded as a
    // request.
    EXPECT_EQ(table.requests.size(), 4u);
}

}  // namespace
}  // namespace hellhand::cloudtest

namespace hellhand::cloudtest {
namespace {

// The frame loop's first step hands over the answers, before input and steps.
TEST_F(CloudTest, FrameLoopDeliversAtTheStartOfAFrame) {
    auto& table = UseTable();
    table.On("GET", "https://db.test/x.json", Answer(200, "1"));
    platform::HeadlessRunner run;
    int calls = 0;
    platform::Http().Get("https://db.test/x.json", [&](const HttpResponse& r) {
        ++calls;
        EXPECT_EQ(r.body, "1");
    });
    EXPECT_EQ(calls, 0);
    // No Deliver call is made in this test, so the answer can only have come through the frame
    // itself.
    run.Frame();
    EXPECT_EQ(calls, 1);
    run.Frames(3);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace hellhand::cloudtest
