#pragma once
// The frame watchdog. A frame that runs for longer than a few seconds is
// named in one line (the scene and the step it is in: which controller,
// task, animator or input event, the layout, or the drawing) instead of the game silently
// hanging. The frame loop publishes where it is, cheaply and without locks; a
// watcher thread of its own looks ten times a second and, once a frame has
// gone on past the limit, logs the line (the game) or prints it and ends the
// process (the driver and the tests, whose runs must fail, not stall).
//
// Time the whole process stood still (a debugger's breakpoint, SIGSTOP) is
// not counted: a watcher that wakes far too late takes it as a pause.
#include <string>
#include <string_view>

namespace hellhand::platform::frame_watch {

enum class OnHang {
    Log,  // an error line in the log; the frame may still come back
    Exit  // "<prefix><context>: <line>" on stderr and _exit(1)
};

// Starts the watcher (one per process); again: new settings.
void Start(float limitSeconds, OnHang reaction, std::string exitPrefix = {});
// Starts it only when nobody has yet (the tests' headless runner).
void StartIfIdle(float limitSeconds, OnHang reaction);
bool Running();

// The frame loop's reports. Step: a phase ("update", "task", ...), the type
// of what runs (a mangled type name, from typeid) and the node it runs on.
void BeginFrame();
void EndFrame();
void Step(const char* phase, const char* type = nullptr, std::string_view node = {});
// Drawing runs after the frame's logic, outside it (the window's renderer, a
// screenshot), and is watched the same way, as a stretch of its own, while
// one of these lives; the renderer names its steps with Step ("drawing: ...").
// Inside a watched frame it changes nothing.
class Drawing {
  public:
    explicit Drawing(const char* phase);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

  private:
    bool began_;
};
void SetScene(std::string_view scene);
// Where the run is outside the engine (the driver's script line), put
// before the line when it is printed.
void SetContext(std::string_view context);

// The line the watchdog writes when the frame in progress has run for
// `seconds` (tests; the watcher itself).
std::string Describe(double seconds);

}  // namespace hellhand::platform::frame_watch
