#pragma once
// Input events as the engine sees them, whatever produced them (SDL mouse,
// touch and keyboard, or the headless driver). Mouse and touch take the same
// path: a pointer with an id.
#include <string>
#include <string_view>

#include "platform/scene/Math.h"
#include "platform/scene/Node.h"

namespace hellhand::platform {

enum class Key {
    Unknown,
    Return, Escape, Space, Backspace, Tab, Delete,
    Left, Right, Up, Down, Home, End, PageUp, PageDown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Back,  // the phone's back button
};
// "Return", "Escape", "Space", "A", "0", "F1", ... (case-insensitive on input).
std::string_view KeyName(Key key);
Key KeyFromName(std::string_view name);

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, TextInput };
    Type type = Type::PointerMove;
    int pointerId = 0;   // 0 the mouse; touches get their own ids
    Vec2 position;       // canvas units
    bool secondary = false;  // the right mouse button: a secondary click, never a press
    Vec2 wheel;          // wheel steps (y > 0: away from the user)
    Key key = Key::Unknown;
    std::string text;    // TextInput: UTF-8
    // Injected presses (driver, tests) go straight to this node instead of
    // the node under the position; everything after that is the same path.
    NodeHandle target;
};

}  // namespace hellhand::platform
