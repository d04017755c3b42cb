/*
 * Turns SDL game controller events into the program's Key values, so a pad can drive whatever
 * already reads keys. Start brings up SDL's controller subsystem, and Translate then takes events
 * one at a time: device events maintain the table of open controllers, while button and left stick
 * events yield a key. Key::Unknown means the event produced no key press.
 */
#include "platform/sdl/Controller.h"

#include "platform/services/Log.h"

namespace hellhand::platform::sdl {

Key ControllerButtonKey(Uint8 button) {
    switch (static_cast<SDL_GameControllerButton>(button)) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::Back;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::Back;
        default:
            return Key::Unknown;
    }
}

Controllers::~Controllers() {
    // Handles are closed before the subsystem that owns them is shut down.
    for (auto& [id, c] : open_)
        if (c) SDL_GameControllerClose(c);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Controllers::Start() {
    if (started_) return;
    started_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("controller: SDL's game controllers failed to start: ") +
                   SDL_GetError());
        // Clearing the flag lets a later Start try again and keeps the destructor from quitting a
        // subsystem that never came up.
        started_ = false;
    }
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
}

Key Controllers::Translate(const SDL_Event& ev) {
    switch (ev.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_IsGameController(ev.cdevice.which))
                if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) {
                    // In an added event, which is a device index; in a removed event it is an
                    // instance ID. Keying by instance ID lets the removal case find the handle.
                    open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
                    Log::Info(std::string("controller: ") +
                              (SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed"));
                }
            return Key::Unknown;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = open_.find(ev.cdevice.which); it != open_.end()) {
                SDL_GameControllerClose(it->second);
                open_.erase(it);
            }
            return Key::Unknown;
        case SDL_CONTROLLERBUTTONDOWN:
            return ControllerButtonKey(ev.cbutton.button);
        case SDL_CONTROLLERAXISMOTION: {
            const int v = ev.caxis.value;
            // Gives one key per push, with hysteresis. From rest, 21000 sets state to 1 and
            // returns pos; 15000 then keeps 1 and returns Unknown; only a value inside ±8000
            // re-arms that direction, unless the stick swings past the opposite threshold, which
            // returns the other key at once.
            auto step = [&](int& state, Key neg, Key pos) {
                const int dir = v > 20000                 ? 1
                                : v < -20000              ? -1
                                : (v > -8000 && v < 8000) ? 0
                                                          : state;
                const int was = state;
                state = dir;
                if (dir == 0 || dir == was) return Key::Unknown;
                return dir < 0 ? neg : pos;
            };
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                return step(stickX_, Key::Left, Key::Right);
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                return step(stickY_, Key::Up, Key::Down);  // y grows downwards
            return Key::Unknown;
        }
        default:
            return Key::Unknown;
    }
}

}  // namespace hellhand::platform::sdl
