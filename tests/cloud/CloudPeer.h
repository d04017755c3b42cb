#pragma once
// The cloud tests' peers, all on loopback:
//  - PeerProcess: the pinned firebase-server (REST mode), a Realtime-Database-
//    compatible server nobody here wrote, started on a free port and stopped
//    (by its own pid) when the object goes;
//  - FaultServer: a small HTTP server that misbehaves in one chosen way.
// Also the helpers that wait for HTTP answers between "frames".
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/services/Http.h"

extern char** environ;

namespace hellhand::cloudtest {

#ifndef HELLHAND_CLOUD_PEER_DIR
#define HELLHAND_CLOUD_PEER_DIR ""
#endif

// A port nobody listens on right now (the kernel's pick).
inline int FreeLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

inline bool CanConnect(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// The node program, found on PATH; empty when there is none.
inline std::string FindNode() {
    const char* path = std::getenv("PATH");
    std::stringstream ss(path ? path : "");
    std::string dir;
    while (std::getline(ss, dir, ':')) {
        for (const char* name : {"node", "nodejs"}) {
            std::filesystem::path p = std::filesystem::path(dir) / name;
            if (::access(p.c_str(), X_OK) == 0) return p.string();
        }
    }
    return {};
}

inline std::string PeerScript() {
    return std::string(HELLHAND_CLOUD_PEER_DIR) +
           "/node_modules/firebase-server/bin/firebase-server.js";
}

// The peer is started through tests/cloud/peer/serve.js, which can lift its
// body limit.
inline std::string PeerLauncher() {
    return (std::filesystem::path(__FILE__).parent_path() / "peer" / "serve.js").string();
}

class PeerProcess {
  public:
    struct Options {
        std::string rules;        // a rules file it enforces (on its database protocol only)
        std::size_t maxBody = 0;  // request bodies it takes; 0: its own 1,000,000
    };
    PeerProcess() = default;
    explicit PeerProcess(Options options) : options_(std::move(options)) {}
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;
    ~PeerProcess() { Stop(); }

    // Starts the peer on a free loopback port and waits until it accepts
    // connections. False with `why` when it cannot.
    bool Start(std::string* why) {
        const std::string node = FindNode();
        if (node.empty()) {
            *why = "node is not installed";
            return false;
        }
        if (::access(PeerScript().c_str(), R_OK) != 0) {
            *why = "the test peer is not installed at " + std::string(HELLHAND_CLOUD_PEER_DIR) +
                   " (run scripts/install-cloud-peer.sh)";
            return false;
        }
        for (int attempt = 0; attempt < 3; ++attempt) {
            port_ = FreeLoopbackPort();
            logPath_ = std::filesystem::temp_directory_path() /
                       ("hellhand-peer-" + std::to_string(::getpid()) + "-" +
                        std::to_string(port_) + ".log");
            posix_spawn_file_actions_t fa;
            posix_spawn_file_actions_init(&fa);
            posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&fa, 1, logPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
            posix_spawn_file_actions_adddup2(&fa, 1, 2);
            const std::string portText = std::to_string(port_);
            const std::string launcher = PeerLauncher();
            const std::string peerDir = HELLHAND_CLOUD_PEER_DIR;
            std::vector<const char*> argv = {
                node.c_str(), launcher.c_str(), peerDir.c_str(), "-e", "-a", "127.0.0.1",
                "-p",         portText.c_str()};
            if (!options_.rules.empty()) {
                argv.push_back("-r");
                argv.push_back(options_.rules.c_str());
            }
            argv.push_back(nullptr);
            std::vector<std::string> envText;
            for (char** e = environ; *e; ++e)
                if (std::string_view(*e).rfind("HELLHAND_PEER_MAX_BODY=", 0) != 0)
                    envText.emplace_back(*e);
            if (options_.maxBody > 0)
                envText.push_back("HELLHAND_PEER_MAX_BODY=" + std::to_string(options_.maxBody));
            std::vector<char*> env;
            for (auto& e : envText) env.push_back(e.data());
            env.push_back(nullptr);
            const int rc = posix_spawn(&pid_, node.c_str(), &fa, nullptr,
                                       const_cast<char* const*>(argv.data()), env.data());
            posix_spawn_file_actions_destroy(&fa);
            if (rc != 0) {
                *why = "could not start node";
                pid_ = -1;
                return false;
            }
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (std::chrono::steady_clock::now() < until) {
                if (!Alive()) break;
                if (CanConnect(port_)) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            Stop();  // port taken meanwhile, or too slow: try another port
        }
        *why = "the test peer did not start; its output: " + Output();
        return false;
    }

    bool Alive() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        return true;
    }

    void Stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    std::string Output() const {
        std::ifstream in(logPath_);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    Options options_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::filesystem::path logPath_;
};

// ---- a misbehaving server

enum class Fault {
    Status500,      // 500 with a short body
    Status401,      // 401 with the database's refusal body
    Hang,           // reads the request and never answers
    CloseMidBody,   // promises 1000 bytes, sends 100, closes
    Malformed,      // 200 with text that is not JSON
    Huge,           // 200 with 50 MB of a JSON text, no length given
    HugeDeclared,   // the same with its Content-Length
    NonNullAlways,  // 200 with a profile for every read: every id is taken
    Serve,          // 200 with the text it was given for every read (writes: {})
};

class FaultServer {
  public:
    explicit FaultServer(Fault fault, std::string answer = {})
        : fault_(fault), answer_(std::move(answer)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(listen_, 16);
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        if (::pipe(stopPipe_) != 0) stopPipe_[0] = stopPipe_[1] = -1;
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }
    ~FaultServer() {
        stopping_ = true;
        if (stopPipe_[1] >= 0) (void)!::write(stopPipe_[1], "x", 1);
        acceptor_.join();
        for (auto& t : workers_) t.join();
        ::close(listen_);
        ::close(stopPipe_[0]);
        ::close(stopPipe_[1]);
    }
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    int Requests() const { return requests_; }
    std::vector<std::string> RequestLines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

  private:
    // Waits for the socket or the stop signal; false on stop.
    bool WaitReadable(int fd, int timeoutMs = -1) {
        pollfd p[2] = {{fd, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        int r = ::poll(p, 2, timeoutMs);
        return r > 0 && !(p[1].revents & POLLIN) && (p[0].revents & (POLLIN | POLLHUP | POLLERR));
    }

    void AcceptLoop() {
        while (!stopping_) {
            if (!WaitReadable(listen_)) break;
            int c = ::accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            workers_.emplace_back([this, c] { Serve(c); });
        }
    }

    static void SendAll(int fd, const std::string& s) {
        std::size_t off = 0;
        while (off < s.size()) {
            ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
            if (n <= 0) return;
            off += static_cast<std::size_t>(n);
        }
    }

    // Reads one request (headers and the body its length gives); false when the
    // client went away or the server stops.
    bool ReadRequest(int c, std::string& firstLine) {
        std::string data;
        char buf[65536];
        std::size_t headerEnd = std::string::npos;
        std::size_t need = 0;
        while (true) {
            if (headerEnd == std::string::npos) {
                headerEnd = data.find("\r\n\r\n");
                if (headerEnd != std::string::npos) {
                    firstLine = data.substr(0, data.find("\r\n"));
                    std::size_t cl = data.find("Content-Length: ");
                    if (cl != std::string::npos && cl < headerEnd)
                        need = std::stoul(data.substr(cl + 16));
                }
            }
            if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + need) return true;
            if (!WaitReadable(c, 20'000)) return false;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return false;
            data.append(buf, static_cast<std::size_t>(n));
        }
    }

    void Serve(int c) {
        std::string line;
        while (ReadRequest(c, line)) {
            ++requests_;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                lines_.push_back(line);
            }
            const bool keepOpen = Answer(c, line);
            if (!keepOpen) break;
        }
        ::close(c);
    }

    // Answers one request; false when the connection is to be closed.
    bool Answer(int c, const std::string& line) {
        auto reply = [&](const char* status, const std::string& body) {
            SendAll(c, std::string("HTTP/1.1 ") + status +
                           "\r\nContent-Type: application/json\r\nContent-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body);
            return true;
        };
        switch (fault_) {
            case Fault::Status500:
                return reply("500 Internal Server Error", "{\"error\":\"internal\"}");
            case Fault::Status401:
                return reply("401 Unauthorized", "{\"error\" : \"Permission denied\"}");
            case Fault::Hang:
                while (!stopping_ && WaitReadable(c, 100) == false && !stopping_) {
                }
                return false;
            case Fault::CloseMidBody:
                SendAll(c,
                        "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + std::string(100, ' '));
                return false;
            case Fault::Malformed:
                return reply("200 OK", "{\"UserSave\":{\"userName\":\"Ann\",\"gold\":");
            case Fault::Huge:
            case Fault::HugeDeclared: {
                const std::size_t total = 50u << 20;
                std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
                head += fault_ == Fault::HugeDeclared
                            ? "Content-Length: " + std::to_string(total) + "\r\n\r\n"
                            : std::string("Connection: close\r\n\r\n");
                SendAll(c, head);
                std::string chunk(1u << 16, ' ');
                chunk[0] = '"';
                for (std::size_t sent = 0; sent < total && !stopping_; sent += chunk.size()) {
                    ssize_t n = ::send(c, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                    if (n <= 0) break;
                    chunk[0] = ' ';
                }
                return false;
            }
            case Fault::NonNullAlways:
                if (line.rfind("GET ", 0) == 0)
                    return reply("200 OK", "{\"userName\":\"Someone\",\"userId\":\"0000000000\"}");
                return reply("200 OK", "{}");
            case Fault::Serve:
                return reply("200 OK", line.rfind("GET ", 0) == 0 ? answer_ : "{}");
        }
        return false;
    }

    Fault fault_;
    std::string answer_;
    int listen_ = -1;
    int port_ = 0;
    int stopPipe_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};

// ---- waiting for answers

// Delivers HTTP completions (as the frame loop does at the start of a frame)
// until nothing is in flight or `seconds` of real time have passed. Returns
// the number of deliveries ("frames") it took; -1 on time-out.
inline int DeliverUntilIdle(double seconds = 20) {
    auto& http = platform::Http();
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int frames = 0;
    while (http.InFlight() > 0) {
        if (std::chrono::steady_clock::now() > until) return -1;
        http.WaitForActivity(5);
        platform::DeliverHttpCompletions();
        ++frames;
    }
    return frames;
}

}  // namespace hellhand::cloudtest
