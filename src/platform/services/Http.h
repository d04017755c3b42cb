#pragma once
// HTTP client: GET a URL, PUT a text body. Requests start at once and their
// handlers run later on the frame thread, between frames, exactly once each:
// the frame loop calls DeliverHttpCompletions() at the start of every frame,
// and while it waits for the next one DeliverHttpWhileWaiting(), so that a
// flow's next request goes out as soon as the last one is answered.
//
// The real backend is libcurl's multi interface, driven from that same call:
// no threads of our own, TLS certificates and host names verified, only http
// and https, no redirects, a connect and a total time-out, and a cap on the
// response body (a bigger answer is an error, not a truncated success).
// Tests install a TableHttp that answers from a table.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hellhand::platform {

enum class HttpErrorKind {
    Refused,    // never sent: the caller's URL or body was refused before sending
    Connect,    // no connection (host unknown, refused, unreachable)
    Timeout,    // the connect or the total time-out passed
    Tls,        // TLS handshake or certificate check failed
    Status,     // the server answered with an HTTP error status
    TooLarge,   // the answer is bigger than the body cap
    Transport,  // anything else the transfer reports (closed mid-body, empty reply)
};

struct HttpError {
    HttpErrorKind kind = HttpErrorKind::Transport;
    long status = 0;  // the HTTP status, when the server answered
    std::string message;
};

struct HttpResponse {
    long status = 0;
    std::string body;                // the answer on success
    std::optional<HttpError> error;  // set on any failure; body is then empty
    bool Ok() const { return !error; }
};

using HttpHandler = std::function<void(const HttpResponse&)>;

struct HttpLimits {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxBodyBytes = 8u << 20;
};

class HttpClient {
  public:
    virtual ~HttpClient() = default;
    virtual void Get(const std::string& url, HttpHandler handler) = 0;
    virtual void Put(const std::string& url, std::string body, HttpHandler handler) = 0;
    // A request refused before it was sent: the handler gets `error` with the
    // next delivery, like any other completion (never from inside this call).
    void Fail(HttpError error, HttpHandler handler);

    // Advances the transfers without blocking and runs the handlers of those
    // that ended. Handlers may start new requests; those end in a later call
    // (CurlHttp starts them within this one, and runs their handlers here too
    // when they are answered meanwhile, for a few rounds at most).
    virtual void DeliverCompleted() = 0;
    // Requests started and not yet handed to their handler.
    virtual std::size_t InFlight() const = 0;
    // Blocks up to `timeoutMs` for network activity (tools and tests that wait
    // for an answer between frames; the game never calls it).
    virtual void WaitForActivity(int timeoutMs) = 0;

    HttpLimits limits;

  protected:
    struct Ready {
        HttpHandler handler;
        HttpResponse response;
    };
    // Moves out the queued refusals; they are delivered first.
    std::vector<Ready> TakeRefused();
    std::size_t RefusedCount() const { return refused_.size(); }

  private:
    std::deque<Ready> refused_;
};

// libcurl, multi interface.
class CurlHttp : public HttpClient {
  public:
    CurlHttp();
    ~CurlHttp() override;  // transfers still running are dropped, their handlers not run
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    void Get(const std::string& url, HttpHandler handler) override;
    void Put(const std::string& url, std::string body, HttpHandler handler) override;
    void DeliverCompleted() override;
    std::size_t InFlight() const override;
    void WaitForActivity(int timeoutMs) override;

    struct Transfer;

  private:
    static constexpr int kDeliveryRounds = 8;
    // One pass: transfers advanced, the ended ones' handlers run; how many ran.
    std::size_t DeliverRound();
    void Start(const std::string& url, const std::string* body, HttpHandler handler);
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

// Test backend. Each request is answered by the first matching rule: an exact
// "METHOD url" entry (its queued answers are used one per request, the last one
// repeats), else the responder function, else a 404. Answers are delivered by
// a later DeliverCompleted, after their `frames` delay.
class TableHttp : public HttpClient {
  public:
    struct Request {
        std::string method;  // "GET" or "PUT"
        std::string url;
        std::string body;
    };
    struct Answer {
        long status = 200;
        std::string body;
        std::optional<HttpError> error;  // a transport failure instead of an answer
        int frames = 0;                  // extra deliveries to wait before answering
    };

    void On(const std::string& method, const std::string& url, Answer answer);
    std::function<Answer(const Request&)> responder;
    std::vector<Request> requests;  // every request, in order

    void Get(const std::string& url, HttpHandler handler) override;
    void Put(const std::string& url, std::string body, HttpHandler handler) override;
    void DeliverCompleted() override;
    std::size_t InFlight() const override { return pending_.size() + RefusedCount(); }
    void WaitForActivity(int) override {}

  private:
    void Add(Request r, HttpHandler handler);
    struct Pending {
        Answer answer;
        HttpHandler handler;
    };
    std::map<std::string, std::deque<Answer>> table_;
    std::deque<Pending> pending_;
};

// The process-wide client; a CurlHttp is made on first use.
HttpClient& Http();
// Installs a client; returns the previous one (may be null).
std::unique_ptr<HttpClient> SetHttp(std::unique_ptr<HttpClient> client);
// The frame loop's step: DeliverCompleted of the installed client, if any.
void DeliverHttpCompletions();
// Requests of the installed client under way (0 without a client).
std::size_t HttpInFlight();
// The frame loop's wait for its next frame: `seconds` long, running the
// handlers of requests as they are answered meanwhile (a plain sleep when
// none is under way).
void DeliverHttpWhileWaiting(double seconds);

// What a status error says in the log: the status and a short printable excerpt.
std::string StatusMessage(long status, const std::string& body);

}  // namespace hellhand::platform
