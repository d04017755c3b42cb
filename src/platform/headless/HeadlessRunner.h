#pragma once
// Drives scenes without a window, with a fixed frame time: what tests and
// the hellhand-driver tool use. Presses go through the engine's normal
// input path (targeted at the named node instead of a screen position).
#include <array>
#include <string>
#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"

namespace hellhand::platform {

class HeadlessRunner {
  public:
    explicit HeadlessRunner(float frameTime = 1.0f / 60.0f);
    ~HeadlessRunner();  // resets the engine (the scene is freed)
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    float frameTime;
    // A frame of a headless run that goes on longer than this ends the
    // process with the frame watchdog's line (see FrameWatch.h): far above
    // any real frame, even a scene load under the sanitizers on a busy machine.
    static constexpr float kFrameLimitSeconds = 10;

    // Loads the scene and runs one frame, so its controllers have started.
    bool Load(std::string_view scene);
    void Frame() { Engine::Get().Frame(frameTime); }
    void Frames(int n);
    // Runs frames until `seconds` of (unscaled) frame time have passed.
    void Wait(float seconds);

    Node* Find(std::string_view nameOrPath) const { return Engine::Get().Find(nameOrPath); }
    // Press and release (one frame each): the node's handlers, then its click.
    // False (see Error()) when the node is missing, not visible, or under a
    // modal layer (a player could not reach it either).
    bool Press(std::string_view name);
    bool Press(Node& node);
    bool Down(Node& node);  // press without release
    bool Up(Node& node);
    // Press, hold for `seconds` (hold handlers every frame), release.
    bool Hold(std::string_view name, float seconds);
    // Desktop mouse: a right click on the node (the mouse comes over it
    // first; one frame), and the mouse moved over the node's centre (null:
    // off the screen), one frame.
    bool RightClick(Node& node);
    void Hover(const Node* node);
    // Focuses the input field, types the text, ends editing.
    bool Type(std::string_view name, std::string_view text);
    // A key press and one frame; `held` sends it as a held key's repeat.
    void KeyPress(Key key, bool held = false, bool shift = false);

    // The text shown by the node: its Text, its input field's text or the
    // first Text below it. Empty when there is none.
    std::string TextOf(std::string_view name) const;
    bool IsVisible(std::string_view name) const;
    // The window the run pretends to have (pixels): what the scenes are laid
    // out for (a wide one is landscape for the scenes that follow it) and
    // what the dump's rectangles are in. 1080 x 1920 until set.
    void SetScreenSize(int width, int height) { Engine::Get().SetScreenSize(width, height); }
    // The visible tree as JSON: names, texts, enabled states, active flags,
    // and every node's rectangle in the window's pixels ("rect": [x, y, w, h],
    // from the top-left corner; a hidden node's where it would be).
    std::string DumpJson() const;
    // A node's rectangle as the dump gives it: x, y, w, h in window pixels.
    std::array<long, 4> WindowRect(const Node& n) const;
    // Software-renders the active scene to a PNG of the given window size.
    bool Screenshot(const std::string& path, int width = 1080, int height = 1920);

    const std::string& Error() const { return error_; }

  private:
    bool Fail(std::string message);
    bool CanReach(const Node& node);
    std::string error_;
};

// The text a node shows (see HeadlessRunner::TextOf).
std::string ShownText(const Node& node);

// Whether a player could press the node's button now: it shows and is enabled.
bool CanPress(const Node* node);
// A tap on the node posted to the engine, handled in its next frame (no
// frames of its own: a window's loop or a benchmark's runs them).
void PostTap(Node& node);

}  // namespace hellhand::platform
