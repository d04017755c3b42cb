#pragma once
// Plays the game through the real hellhand-driver, one command at a time:
// the driver reads its script from a pipe, so the test can look at the
// screen (a dump) and at the stored saves between commands and decide what
// to press next. Every command sent is kept, so a session can be replayed
// as a plain driver script.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/Json.h"
#include "platform/services/Preferences.h"
#include "world/TestSaves.h"

extern char** environ;

namespace hh_e2e {

namespace fs = std::filesystem;
using hellhand::platform::Json;

inline std::string DriverPath() {
    return std::string(HELLHAND_BINARY_DIR) + "/hellhand-driver";
}

// A fresh working folder under the build tree for one test.
inline fs::path FreshDir(const std::string& name) {
    fs::path dir = fs::path(HELLHAND_BINARY_DIR) / "e2e" / name;
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir / "data");
    return dir;
}

// The first shown node so named in a dump (depth first), or nullptr. A
// dump lists hidden nodes too, without their subtrees.
inline const Json* FindNode(const Json& node, const std::string& name) {
    if (node.is_object()) {
        if (node.contains("active") && !node["active"].get<bool>()) return nullptr;
        if (node.contains("name") && node["name"] == name) return &node;
        if (node.contains("children"))
            for (const Json& c : node["children"])
                if (const Json* f = FindNode(c, name)) return f;
        if (node.contains("nodes"))
            for (const Json& c : node["nodes"])
                if (const Json* f = FindNode(c, name)) return f;
    }
    return nullptr;
}

struct Screen {
    Json tree;
    std::string scene;
    bool Has(const std::string& name) const { return FindNode(tree, name) != nullptr; }
    std::string Text(const std::string& name) const { return TextOf(FindNode(tree, name)); }
    // The text of `name` found below `parent` (one of several alike rows).
    std::string TextIn(const std::string& parent, const std::string& name) const {
        const Json* p = FindNode(tree, parent);
        return p ? TextOf(FindNode(*p, name)) : std::string();
    }
    static std::string TextOf(const Json* n) {
        if (!n) return {};
        if (n->contains("text")) return (*n)["text"].get<std::string>();
        // A button's caption sits on a child.
        if (n->contains("children"))
            for (const Json& c : (*n)["children"])
                if (c.contains("text")) return c["text"].get<std::string>();
        return {};
    }
    bool Enabled(const std::string& name) const {
        const Json* n = FindNode(tree, name);
        return n && n->contains("enabled") && (*n)["enabled"].get<bool>();
    }
};

// Leading integer of a text such as "16 Points"; -1 when there is none.
inline int LeadingInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '+')) ++i;
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
    return std::stoi(text.substr(i));
}

class DriverSession {
  public:
    DriverSession(fs::path dir, unsigned seed) : dir_(std::move(dir)) {
        signal(SIGPIPE,
               SIG_IGN);  // a driver that stopped on a failed step must not take the test down
        int in[2];
        if (pipe(in) != 0) return;
        const std::string log =
            (dir_ / ("driver-" + std::to_string(++launches_) + ".log")).string();
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
        const std::string driver = DriverPath(), data = (dir_ / "data").string(),
                          seedText = std::to_string(seed);
        std::vector<std::string> args = {driver, "--data", data, "--seed", seedText, "-"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, driver.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
        close(in[0]);
        toDriver_ = in[1];
        script_ << "# hellhand-driver --seed " << seed << " --data DIR this-file\n";
    }
    ~DriverSession() { Finish(); }
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    bool Started() const { return pid_ > 0; }

    // Sends one command line.
    void Send(const std::string& line) {
        script_ << line << "\n";
        const std::string l = line + "\n";
        if (toDriver_ >= 0 &&
            write(toDriver_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) {
            close(toDriver_);
            toDriver_ = -1;
        }
    }

    // Asks for a dump and waits for it. Empty when the driver stopped (a
    // failed step) or did not answer in time.
    std::optional<Screen> Look() {
        const int n = ++dumps_;
        const fs::path file = dir_ / ("screen-" + std::to_string(n) + ".json");
        const fs::path done = dir_ / ("screen-" + std::to_string(n) + ".done");
        Send("dump " + file.string());
        Send("dump " + done.string());  // written only once the first is complete
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(done)) {
            if (!Alive() || std::chrono::steady_clock::now() > deadline) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        auto json = hellhand::platform::ParseJson(text.str());
        std::error_code ec;
        fs::remove(file, ec);
        fs::remove(done, ec);
        if (!json) return std::nullopt;
        Screen s;
        s.tree = *json;
        s.scene = json->contains("scene") ? (*json)["scene"].get<std::string>() : "";
        return s;
    }

    bool Alive() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = status;
            pid_ = -1;
            return false;
        }
        return true;
    }

    // The end of the script: the driver finishes and exits. Its exit status.
    int Finish() {
        if (toDriver_ >= 0) {
            close(toDriver_);
            toDriver_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
            exitStatus_ = status;
            pid_ = -1;
        }
        return WIFEXITED(exitStatus_) ? WEXITSTATUS(exitStatus_) : -1;
    }

    // Kills the driver at once, as the operating system kills a game.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        exitStatus_ = status;
        pid_ = -1;
        if (toDriver_ >= 0) {
            close(toDriver_);
            toDriver_ = -1;
        }
    }
    bool KilledBySignal() const { return WIFSIGNALED(exitStatus_); }

    std::string Script() const { return script_.str(); }
    // The game's own diagnostic log in the data folder (error lines go there in
    // every build; stderr carries them only in debug builds).
    std::string GameLog() const {
        std::ifstream in(dir_ / "data" / "hellhand.log");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string Log() const {
        std::ifstream in(dir_ / ("driver-" + std::to_string(launches_) + ".log"));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    fs::path dir_;
    pid_t pid_ = -1;
    int toDriver_ = -1;
    int exitStatus_ = 0;
    int dumps_ = 0;
    static inline int launches_ = 0;
    std::ostringstream script_;
};

// A program run to its end: its exit status and what it printed (standard
// output and error together).
struct Outcome {
    int status = -1;
    std::string output;
};

// Runs `command` (a program and its arguments) with `script` on its standard
// input and no display (so no message box can wait for a click), in the
// session folder `dir`.
inline Outcome RunToEnd(const fs::path& dir, const std::string& command,
                        const std::string& script) {
    const fs::path in = dir / "run-to-end.hhs", out = dir / "run-to-end.out";
    std::ofstream(in) << script;
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + command + " < " + in.string() +
                            " > " + out.string() + " 2>&1";
    Outcome r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream o(out);
    std::stringstream s;
    s << o.rdbuf();
    r.output = s.str();
    fs::remove(in);
    fs::remove(out);
    return r;
}

// The store file the driver writes in the session folder `dir` (null when it
// cannot be opened); a test may also fill it before the driver starts.
inline std::unique_ptr<hellhand::platform::SqlitePreferences> OpenStoreFile(const fs::path& dir) {
    return hellhand::platform::SqlitePreferences::Open((dir / "data" / "prefs.db").string());
}

// Reads a save kind from the store file the driver writes, as the next start
// of the game would.
template <class Kind>
std::shared_ptr<Kind> StoredSave(const fs::path& dir) {
    auto store = OpenStoreFile(dir);
    return store ? hellhand::testkit::StoredIn<Kind>(*store) : nullptr;
}

// A simple strategy that reads the points on screen: double on 10 or 11
// against a dealer showing 9 or less, stand on 17 or more, stand on 12 to 16
// against a dealer showing 6 or less, otherwise hit.
class Player {
  public:
    explicit Player(DriverSession& d) : d_(d) {}

    // Plays the duel on screen until its ending panel shows; the last screen.
    std::optional<Screen> PlayDuel() {
        for (int step = 0; step < 2000; ++step) {
            auto s = d_.Look();
            if (!s) return std::nullopt;
            if (s->scene != "GameScene" || s->Has("EndGameTxt")) return s;
            if (s->Has("DialogScreen")) {
                d_.Send("press DialogScreen");
                d_.Send("wait 0.2");
            } else if (s->Enabled("BetBtn")) {
                d_.Send("press BetBtn");
                d_.Send("wait 0.6");
                ++rounds;
            } else if (s->Has("TableContinueBtn")) {
                // The duel's last hand stays on the table until the player taps on.
                d_.Send("press TableContinueBtn");
                d_.Send("wait 0.2");
            } else if (s->Enabled("StandBtn")) {
                const std::string move = Decide(*s);
                d_.Send("press " + move);
                // A stand or a double ends the hand: the dealer's cards land and
                // the decided table is held about a second, so look again after it.
                d_.Send(move == "HitBtn" ? "wait 0.4" : "wait 1.4");
            } else {
                d_.Send("wait 0.3");  // an animation is playing
            }
        }
        return std::nullopt;
    }

    int rounds = 0;

  private:
    static std::string Decide(const Screen& s) {
        const int mine = LeadingInt(s.Text("PlayerPointsTxt"));
        const int dealer = LeadingInt(s.Text("EnemyPointsTxt"));
        if ((mine == 10 || mine == 11) && dealer <= 9 && s.Enabled("DoubleBtn")) return "DoubleBtn";
        if (mine >= 17) return "StandBtn";
        if (mine >= 12 && dealer >= 2 && dealer <= 6) return "StandBtn";
        return "HitBtn";
    }
    DriverSession& d_;
};

}  // namespace hh_e2e
