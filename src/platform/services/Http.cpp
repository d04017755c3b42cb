/*
 * Sends GET and PUT requests without holding up the caller and passes the answers to handlers.
 * CurlHttp runs transfers on a libcurl multi handle, while TableHttp answers from a prepared
 * table. In both, a request is only queued when made, and handlers run later, inside
 * DeliverCompleted, on the thread that calls it. The free functions at the end work on one
 * process-wide client, which Http() creates on first use and SetHttp can replace.
 */
#include "platform/services/Http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/services/Log.h"

namespace hellhand::platform {

// ---- shared

void HttpClient::Fail(HttpError error, HttpHandler handler) {
    // The handler is not called from here but queued, so code that makes a request never sees its
    // handler run before Get or Put has returned.
    Ready r;
    r.handler = std::move(handler);
    r.response.error = std::move(error);
    refused_.push_back(std::move(r));
}

std::vector<HttpClient::Ready> HttpClient::TakeRefused() {
    std::vector<Ready> out(std::make_move_iterator(refused_.begin()),
                           std::make_move_iterator(refused_.end()));
    // Emptied before the caller runs the handlers, so a refusal caused by one of them joins a
    // fresh list and waits for the next take.
    refused_.clear();
    return out;
}

std::string StatusMessage(long status, const std::string& body) {
    std::string excerpt;
    for (char c : body) {
        if (excerpt.size() >= 120) {
            excerpt += "...";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        excerpt += (u >= 0x20 && u < 0x7f) ? c : '?';
    }
    std::string m = "HTTP status " + std::to_string(status);
    if (!excerpt.empty()) m += ": " + excerpt;
    return m;
}

// ---- libcurl

namespace {

// libcurl is opened on the first request, not linked: with its TLS and
// authentication libraries it costs about 6 MiB of resident memory, which a
// game that never reaches its cloud should not pay.
struct CurlApi {
    // The pointer types are taken from the declarations in curl.h, which checks the calls against
    // the real signatures without needing the library at link time.
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_global_init) global_init = nullptr;
};

// Set when a CurlHttp is constructed. The library is never closed again, so the pointer stays good
// until the process ends.
const CurlApi* gCurl = nullptr;

// The library's functions, or nothing (with a line in the log) where it is missing.
const CurlApi* LoadCurl() {
    // The initialiser runs once per process: a failed load is remembered as null and is neither
    // tried nor logged again.
    static const CurlApi* api = []() -> const CurlApi* {
        void* lib = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl.so"})
            if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
        if (!lib) {
            Log::Error(std::string("http: libcurl cannot be opened: ") + dlerror());
            return nullptr;
        }
        // Static, because its address is returned and used long after this lambda has ended.
        static CurlApi a;
        // The lookup carries on after a miss, so the log names each absent function. A partly
        // filled table is never handed out, which lets callers test one pointer instead of
        // fifteen.
        bool all = true;
        auto get = [&](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
            if (!fn) {
                Log::Error(std::string("http: libcurl has no ") + name);
                all = false;
            }
        };
        get(a.multi_remove_handle, "curl_multi_remove_handle");
        get(a.easy_cleanup, "curl_easy_cleanup");
        get(a.slist_free_all, "curl_slist_free_all");
        get(a.multi_cleanup, "curl_multi_cleanup");
        get(a.easy_init, "curl_easy_init");
        get(a.easy_setopt, "curl_easy_setopt");
        get(a.slist_append, "curl_slist_append");
        get(a.multi_add_handle, "curl_multi_add_handle");
        get(a.multi_perform, "curl_multi_perform");
        get(a.multi_info_read, "curl_multi_info_read");
        get(a.easy_getinfo, "curl_easy_getinfo");
        get(a.easy_strerror, "curl_easy_strerror");
        get(a.multi_poll, "curl_multi_poll");
        get(a.multi_init, "curl_multi_init");
        get(a.global_init, "curl_global_init");
        if (!all) return nullptr;
        if (a.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            Log::Error("http: libcurl did not initialise");
            return nullptr;
        }
        return &a;
    }();
    return api;
}

}  // namespace

// One request under way. It lives behind a unique_ptr because libcurl holds its address as write
// target, error buffer and private pointer; that address must not change when transfers_ grows or
// shrinks.
struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpHandler handler;
    std::string body;  // the answer as it arrives
    std::size_t cap = 0;
    bool overCap = false;
    // Starts empty, so an empty text after a failure means libcurl wrote no detail, and
    // DeliverRound uses the general text for the code instead.
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<CurlHttp::Transfer*>(user);
    const std::size_t n = size * count;
    // The chunk is refused whole: with a cap of 100 and 90 bytes stored, 10 more fit but 20 do
    // not. `overCap` remembers the reason, since the resulting write error alone would count as a
    // Transport failure.
    if (t->body.size() + n > t->cap) {
        t->overCap = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    t->body.append(data, n);
    return n;
}

// Sorts libcurl's codes into the kinds the game tells apart. Codes not named here, a write error
// among them, become Transport, so the caller has to look at `overCap` first.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpErrorKind::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpErrorKind::Connect;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
            return HttpErrorKind::Tls;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpErrorKind::TooLarge;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpErrorKind::Refused;
        default:
            return HttpErrorKind::Transport;
    }
}

}  // namespace

CurlHttp::CurlHttp() {
    // A non-null multi_ implies a loaded gCurl. The other methods rely on this and test only
    // multi_; without it Start adds no transfers.
    gCurl = LoadCurl();
    multi_ = gCurl ? gCurl->multi_init() : nullptr;
    if (!multi_) Log::Error("http: no libcurl multi handle; every request will fail");
}

CurlHttp::~CurlHttp() {
    // Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
    // last, the order libcurl requires. Handlers of unfinished requests are dropped without being
    // called.
    for (auto& t : transfers_) {
        if (multi_) gCurl->multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        gCurl->easy_cleanup(t->easy);
        gCurl->slist_free_all(t->headers);
    }
    transfers_.clear();
    if (multi_) gCurl->multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttp::Get(const std::string& url, HttpHandler handler) {
    Start(url, nullptr, std::move(handler));
}

void CurlHttp::Put(const std::string& url, std::string body, HttpHandler handler) {
    Start(url, &body, std::move(handler));
}

// A null `body` means GET. An empty string still makes a PUT, because the pointer is what decides.
void CurlHttp::Start(const std::string& url, const std::string* body, HttpHandler handler) {
    CURL* easy = multi_ ? gCurl->easy_init() : nullptr;
    if (!easy) {
        Fail({HttpErrorKind::Transport, 0, "the HTTP client is not available"}, std::move(handler));
        return;
    }
    auto t = std::make_unique<Transfer>();
    t->easy = easy;
    t->handler = std::move(handler);
    t->cap = limits.maxBodyBytes;

    gCurl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    gCurl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed: a 3xx answer comes back as a Status error, since only 200 to 299
    // counts as success.
    gCurl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    gCurl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl match the certificate against the host name, in addition to the
    // chain check above.
    gCurl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its timeouts, which does not go well with several
    // threads.
    gCurl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    gCurl->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    gCurl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Stops early when the server announces a length over the cap. An answer of unannounced length
    // is caught by WriteBody as it grows.
    gCurl->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(limits.maxBodyBytes));
    gCurl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    gCurl->easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    gCurl->easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorText);
    // Lets DeliverRound find the Transfer again from the bare handle libcurl reports.
    gCurl->easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    // "Expect: 100-continue" would hold a large upload back for a second.
    t->headers = gCurl->slist_append(t->headers, "Expect:");
    if (body) {
        t->headers = gCurl->slist_append(t->headers, "Content-Type: application/json");
        // The body travels by libcurl's POST path, sent from memory; this only changes the method
        // name in the request.
        gCurl->easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        // The size must be set before the body: the copy below takes that many bytes, and without
        // it would stop at the first zero byte. A copy is needed because the caller's string is
        // gone once Put returns.
        gCurl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                           static_cast<curl_off_t>(body->size()));
        gCurl->easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body->c_str());
    }
    // libcurl keeps the pointer and does not copy the list, so the list is freed only after the
    // easy handle is cleaned up.
    gCurl->easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    if (gCurl->multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        // Taken out first, so the handler still hears of the failure although the Transfer is
        // dropped on return.
        HttpHandler h = std::move(t->handler);
        gCurl->easy_cleanup(easy);
        gCurl->slist_free_all(t->headers);
        Fail({HttpErrorKind::Transport, 0, "the HTTP request could not be started"}, std::move(h));
        return;
    }
    // Adding the handle sends nothing yet; the transfer moves forward when DeliverRound calls
    // multi_perform.
    transfers_.push_back(std::move(t));
}

// Polled until idle: a handler's next request is started at once, and ends
// within this call when its answer is already there. Bounded, so a chain of
// requests answered at once never holds the frame.
void CurlHttp::DeliverCompleted() {
    for (int round = 0; round < kDeliveryRounds; ++round)
        if (DeliverRound() == 0) return;
}

std::size_t CurlHttp::DeliverRound() {
    // Refused requests are delivered even when there is no multi handle, which is how callers
    // learn that libcurl is missing.
    std::vector<Ready> done = TakeRefused();
    if (multi_ && !transfers_.empty()) {
        auto* multi = static_cast<CURLM*>(multi_);
        int running = 0;
        gCurl->multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = gCurl->multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            // Result and handle are copied out now, because the message is no longer valid once
            // the handle is removed from the multi handle.
            const CURLcode code = msg->data.result;
            Transfer* t = nullptr;
            gCurl->easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            long status = 0;
            gCurl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            // Compares addresses only, without reading through t, and yields the position to erase
            // below.
            auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                   [&](const auto& p) { return p.get() == t; });
            gCurl->multi_remove_handle(multi, easy);
            if (it == transfers_.end()) {  // not ours; cannot happen, but never run a handler twice
                gCurl->easy_cleanup(easy);
                continue;
            }
            Ready r;
            r.handler = std::move(t->handler);
            r.response.status = status;
            if (code != CURLE_OK) {
                HttpError e;
                // `overCap` wins over the code. The status may well be 200 here, when the headers
                // arrived and the body then failed, so it cannot decide success.
                e.kind = t->overCap ? HttpErrorKind::TooLarge : KindOf(code);
                e.status = status;
                if (e.kind == HttpErrorKind::TooLarge)
                    e.message = "the answer is larger than " + std::to_string(t->cap) + " bytes";
                else
                    e.message = t->errorText[0] ? t->errorText : gCurl->easy_strerror(code);
                r.response.error = std::move(e);
            } else if (status < 200 || status >= 300) {
                r.response.error =
                    HttpError{HttpErrorKind::Status, status, StatusMessage(status, t->body)};
            } else {
                r.response.body = std::move(t->body);
            }
            // The handle goes before the headers and the Transfer, since it still points into
            // both. Handler and body have already been moved into r.
            gCurl->easy_cleanup(easy);
            gCurl->slist_free_all(t->headers);
            transfers_.erase(it);
            done.push_back(std::move(r));
        }
    }
    // Handlers last: they may start requests, which the next round starts.
    for (auto& r : done)
        if (r.handler) r.handler(r.response);
    // Counts finished requests, including those without a handler; zero tells DeliverCompleted
    // that nothing is left to do for now.
    return done.size();
}

std::size_t CurlHttp::InFlight() const {
    // Refused requests count too, as their handlers have yet to run.
    return transfers_.size() + RefusedCount();
}

void CurlHttp::WaitForActivity(int timeoutMs) {
    // A waiting refusal can be delivered at once, so sleeping on the network would only delay it.
    if (!multi_ || transfers_.empty() || RefusedCount() > 0) return;
    int fds = 0;
    gCurl->multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, &fds);
}

// ---- test backend

void TableHttp::On(const std::string& method, const std::string& url, Answer answer) {
    table_[method + " " + url].push_back(std::move(answer));
}

void TableHttp::Get(const std::string& url, HttpHandler handler) {
    Add({"GET", url, ""}, std::move(handler));
}

void TableHttp::Put(const std::string& url, std::string body, HttpHandler handler) {
    Add({"PUT", url, std::move(body)}, std::move(handler));
}

void TableHttp::Add(Request r, HttpHandler handler) {
    Answer a;
    auto it = table_.find(r.method + " " + r.url);
    if (it != table_.end() && !it->second.empty()) {
        a = it->second.front();
        // The last answer stays and repeats: with A and B registered for one URL, three requests
        // get A, B and B.
        if (it->second.size() > 1) it->second.pop_front();
    } else if (responder) {
        a = responder(r);
    } else {
        // A request that neither the table nor the responder covers is answered with 404, which
        // reaches the handler as a Status error.
        a.status = 404;
        a.body = "";
    }
    requests.push_back(std::move(r));
    pending_.push_back({std::move(a), std::move(handler)});
}

void TableHttp::DeliverCompleted() {
    std::vector<Ready> done = TakeRefused();
    std::deque<Pending> later;
    while (!pending_.empty()) {
        Pending p = std::move(pending_.front());
        pending_.pop_front();
        // `frames` counts the calls an answer sits out: with 2, the first two calls lower it to 0
        // and the third delivers.
        if (p.answer.frames > 0) {
            --p.answer.frames;
            later.push_back(std::move(p));
            continue;
        }
        Ready r;
        r.handler = std::move(p.handler);
        r.response.status = p.answer.status;
        // A prepared error comes before the status and size checks, so it can be paired with any
        // status.
        if (p.answer.error) {
            r.response.error = p.answer.error;
        } else if (p.answer.status < 200 || p.answer.status >= 300) {
            r.response.error = HttpError{HttpErrorKind::Status, p.answer.status,
                                         StatusMessage(p.answer.status, p.answer.body)};
        } else if (p.answer.body.size() > limits.maxBodyBytes) {
            r.response.error = HttpError{
                HttpErrorKind::TooLarge, p.answer.status,
                "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes"};
        } else {
            r.response.body = std::move(p.answer.body);
        }
        done.push_back(std::move(r));
    }
    // Has to come before the handlers run: a request made by a handler is added to pending_, and
    // assigning afterwards would wipe it out. Such a request waits for the next call.
    pending_ = std::move(later);
    for (auto& r : done)
        if (r.handler) r.handler(r.response);
}

// ---- the process-wide client

namespace {
std::unique_ptr<HttpClient>& Slot() {
    static std::unique_ptr<HttpClient> client;
    return client;
}
}  // namespace

HttpClient& Http() {
    auto& c = Slot();
    if (!c) c = std::make_unique<CurlHttp>();
    return *c;
}

std::unique_ptr<HttpClient> SetHttp(std::unique_ptr<HttpClient> client) {
    // The caller receives the previous client, or null if there was none. Passing null empties the
    // slot, and the next Http() then builds a new CurlHttp.
    std::swap(Slot(), client);
    return client;
}

void DeliverHttpCompletions() {
    // Looks at the slot without filling it, so polling each frame does not load libcurl before a
    // first request. HttpInFlight does the same.
    if (auto& c = Slot()) c->DeliverCompleted();
}

std::size_t HttpInFlight() {
    auto& c = Slot();
    return c ? c->InFlight() : 0;
}

void DeliverHttpWhileWaiting(double seconds) {
    using Clock = std::chrono::steady_clock;
    // A negative wait counts as zero.
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(std::max(0.0, seconds)));
    // Bounded: each round waits for the network or ends the wait.
    for (int round = 0; round < 256; ++round) {
        // Cut to whole milliseconds: with less than one left this is 0 and the loop ends, leaving
        // the remainder to the sleep below.
        const long long ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        // Fetched anew each round, because a handler may have replaced the client in the round
        // before.
        auto& c = Slot();
        if (ms <= 0 || !c || c->InFlight() == 0) break;
        c->WaitForActivity(static_cast<int>(ms));
        c->DeliverCompleted();
    }
    // Sleeps out the rest when the requests finish early or there are none, so the call still
    // takes the full time asked for.
    std::this_thread::sleep_until(end);
}

}  // namespace hellhand::platform
