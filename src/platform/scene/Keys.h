#pragma once
// The keys the engine knows, whatever produced them (a keyboard, a phone's
// back button, a game controller's buttons mapped to keys).
#include <string_view>

namespace hellhand::platform {

enum class Key {
    Unknown,
    Return,
    Escape,
    Space,
    Backspace,
    Tab,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Back,  // the phone's back button
};
// "Return", "Escape", "Space", "A", "0", "F1", ... (case-insensitive on input).
std::string_view KeyName(Key key);
Key KeyFromName(std::string_view name);

}  // namespace hellhand::platform
