#pragma once
// Game controllers through SDL's game-controller mapping: the D-pad and the
// left stick move the keyboard focus as the arrow keys do, A presses as
// Return does, B backs out as the phone's back button does (Escape unless a
// screen bound Back), Start is Return too.
#include <SDL.h>

#include <map>

#include "platform/scene/Keys.h"

namespace hellhand::platform::sdl {

// The key a controller button stands for (Key::Unknown: none).
Key ControllerButtonKey(Uint8 button);

// Opens controllers as they come and turns their buttons and stick into keys.
class Controllers {
  public:
    Controllers() = default;
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;
    // Starts SDL's game-controller subsystem (after the first frame: it scans
    // the devices, which a start should not wait for).
    void Start();
    // The key an event stands for, or Key::Unknown (devices coming and going
    // are handled here).
    Key Translate(const SDL_Event& ev);

  private:
    bool started_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    // The left stick acts as a D-pad: a direction fires once when pushed past
    // the threshold and again only after it came back near the middle.
    int stickX_ = 0, stickY_ = 0;
};

}  // namespace hellhand::platform::sdl
