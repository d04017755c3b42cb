/*
 * Times the frame thread's work from a second thread and reports a stretch that runs past a limit.
 * The frame thread marks where it is through BeginFrame, Step, Drawing and EndFrame, which store
 * into one shared state. Start launches a detached loop that samples this state every 100 ms, adds
 * up how long the same stretch has lasted, and either logs a line or ends the process. Progress
 * marks are atomics, so marking a step takes no lock; only the scene, context and prefix strings
 * sit behind a mutex.
 */
#include "platform/scene/FrameWatch.h"

#include <cxxabi.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/services/Log.h"

namespace hellhand::platform::frame_watch {

namespace {

using Clock = std::chrono::steady_clock;

// A short text the frame thread writes and the watcher reads, in words that
// are atomics of their own: a read while it is being written may mix two
// names (the frame is moving then, so nothing is reported) but is never a
// data race.
class Label {
  public:
    // Keeps at most 63 bytes and cuts longer names. Only the words up to the closing zero are
    // written: 8 characters take 8 / 8 + 1 = 2 words, the second all zero. Words after that keep
    // older text, which Get never reaches because it stops at the first zero.
    void Set(std::string_view s) {
        char buf[kBytes] = {};
        const std::size_t n = std::min(s.size(), kBytes - 1);
        if (n > 0) std::memcpy(buf, s.data(), n);  // an empty view may hold no pointer
        const std::size_t words = n / 8 + 1;       // up to and with the closing zero
        for (std::size_t i = 0; i < words; ++i) {
            std::uint64_t v;
            std::memcpy(&v, buf + 8 * i, 8);
            w_[i].store(v, std::memory_order_relaxed);
        }
    }
    std::string Get() const {
        char buf[kBytes + 1] = {};
        for (std::size_t i = 0; i < kWords; ++i) {
            const std::uint64_t v = w_[i].load(std::memory_order_relaxed);
            std::memcpy(buf + 8 * i, &v, 8);
        }
        return std::string(buf, strnlen(buf, kBytes));
    }

  private:
    static constexpr std::size_t kWords = 8, kBytes = kWords * 8;
    std::atomic<std::uint64_t> w_[kWords] = {};
};

struct State {
    std::atomic<bool> inFrame{false};
    std::atomic<std::uint64_t> frame{0};
    // Counts every watched stretch (a frame's logic, its drawing): the
    // watcher times each on its own.
    std::atomic<std::uint64_t> stretch{0};
    // Only the pointer is kept, here and in type, so the text must outlive any read by the
    // watcher, as a string literal does. The node's name is copied instead.
    std::atomic<const char*> phase{"between frames"};
    std::atomic<const char*> type{nullptr};
    Label node;
    std::atomic<float> limit{5};
    std::atomic<OnHang> reaction{OnHang::Log};
    std::atomic<bool> running{false};
    std::mutex texts;  // the rarely changed words below
    std::string scene, context, prefix;
};

// Never freed: the watcher may look at it while the process exits.
State& S() {
    static State* s = new State;
    return *s;
}

// Null gives an empty string, which Describe leaves out; a name that cannot be demangled is
// returned as it came. The demangler allocates its result with malloc, hence the free.
std::string Demangled(const char* mangled) {
    if (!mangled) return {};
    int status = 0;
    char* out = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && out ? out : mangled;
    std::free(out);
    return name;
}

// Describe takes and releases the texts mutex itself, so it must run before the lock below; the
// mutex is not recursive.
void Report(double seconds) {
    State& s = S();
    const std::string line = Describe(seconds);
    if (s.reaction.load() == OnHang::Log) {
        Log::Error(line);
        return;
    }
    std::string context, prefix;
    {
        std::lock_guard<std::mutex> lock(s.texts);
        context = s.context;
        prefix = s.prefix;
    }
    const std::string out = prefix + (context.empty() ? "" : context + ": ") + line + "\n";
    // Straight to the descriptor: the frame thread may hold any lock.
    const ssize_t written = write(2, out.data(), out.size());
    (void)written;
    // Skips exit handlers and static destructors, which could wait on the stuck thread.
    _exit(1);
}

void Watch() {
    State& s = S();
    constexpr auto kTick = std::chrono::milliseconds(100);
    std::uint64_t watched = 0;
    double stuck = 0;  // seconds the watched frame has run, pauses left out
    bool reported = false;
    Clock::time_point last = Clock::now();
    for (;;) {
        std::this_thread::sleep_for(kTick);
        const Clock::time_point now = Clock::now();
        const double slept = std::chrono::duration<double>(now - last).count();
        last = now;
        const std::uint64_t stretch = s.stretch.load(std::memory_order_acquire);
        const bool in = s.inFrame.load(std::memory_order_acquire);
        // A changed count restarts the timing even when the gap between two stretches fell between
        // ticks, so many short frames never add up to a hang.
        if (!in || stretch != watched) {
            if (reported && s.reaction.load() == OnHang::Log)
                Log::Info("frame watchdog: the frame came back after " +
                          std::to_string(static_cast<int>(stuck)) + " s");
            watched = stretch;
            stuck = 0;
            reported = false;
            continue;
        }
        // A wake-up far too late means the whole process stood still.
        if (slept < 1.0) stuck += slept;
        if (!reported && stuck >= s.limit.load()) {
            reported = true;
            Report(stuck);
        }
    }
}

}  // namespace

void Start(float limitSeconds, OnHang reaction, std::string exitPrefix) {
    State& s = S();
    // Zero or a negative limit falls back to 5 seconds.
    s.limit.store(limitSeconds > 0 ? limitSeconds : 5);
    s.reaction.store(reaction);
    {
        std::lock_guard<std::mutex> lock(s.texts);
        s.prefix = std::move(exitPrefix);
    }
    // The exchange lets only the first call create the thread; later calls just change the
    // settings, which the running loop reads afresh.
    if (!s.running.exchange(true)) std::thread(Watch).detach();
}

void StartIfIdle(float limitSeconds, OnHang reaction) {
    if (!Running()) Start(limitSeconds, reaction);
}

bool Running() {
    return S().running.load();
}

void BeginFrame() {
    State& s = S();
    s.frame.fetch_add(1, std::memory_order_relaxed);
    s.stretch.fetch_add(1, std::memory_order_relaxed);
    s.phase.store("frame start", std::memory_order_relaxed);
    s.type.store(nullptr, std::memory_order_relaxed);
    // Stored last with release, so a watcher that sees true through its acquire load also sees the
    // count and phase set above.
    s.inFrame.store(true, std::memory_order_release);
}

void EndFrame() {
    State& s = S();
    s.phase.store("between frames", std::memory_order_relaxed);
    s.type.store(nullptr, std::memory_order_relaxed);
    s.inFrame.store(false, std::memory_order_release);
}

// Inside a running frame this does nothing, and the destructor then leaves that frame's timing
// alone. Otherwise drawing becomes a stretch of its own, under the number of the last frame begun.
Drawing::Drawing(const char* phase) : began_(!S().inFrame.load(std::memory_order_relaxed)) {
    State& s = S();
    if (!began_) return;
    s.stretch.fetch_add(1, std::memory_order_relaxed);
    s.phase.store(phase, std::memory_order_relaxed);
    s.type.store(nullptr, std::memory_order_relaxed);
    s.node.Set({});
    s.inFrame.store(true, std::memory_order_release);
}

Drawing::~Drawing() {
    if (began_) EndFrame();
}

// Does not touch the stretch count: the limit covers the whole stretch, not each step.
void Step(const char* phase, const char* type, std::string_view node) {
    State& s = S();
    s.phase.store(phase, std::memory_order_relaxed);
    s.type.store(type, std::memory_order_relaxed);
    s.node.Set(node);
}

void SetScene(std::string_view scene) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.texts);
    s.scene.assign(scene);
}

void SetContext(std::string_view context) {
    State& s = S();
    std::lock_guard<std::mutex> lock(s.texts);
    s.context.assign(context);
}

// Phase, type and node are read one by one, so a moving frame may give a mix of neighbouring
// steps.
std::string Describe(double seconds) {
    State& s = S();
    std::string scene;
    {
        std::lock_guard<std::mutex> lock(s.texts);
        scene = s.scene;
    }
    const char* phase = s.phase.load(std::memory_order_relaxed);
    const std::string type = Demangled(s.type.load(std::memory_order_relaxed));
    const std::string node = s.node.Get();
    char secs[32];
    std::snprintf(secs, sizeof secs, "%.1f", seconds);
    std::string line = "frame watchdog: frame " +
                       std::to_string(s.frame.load(std::memory_order_relaxed)) + " has run for " +
                       secs + " s in scene '" + scene + "', in " + (phase ? phase : "?");
    if (!type.empty()) line += " of " + type;
    if (!node.empty()) line += " on '" + node + "'";
    return line;
}

}  // namespace hellhand::platform::frame_watch
