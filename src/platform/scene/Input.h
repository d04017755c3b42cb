#pragma once
// Input events as the engine sees them, whatever produced them (SDL mouse,
// touch and keyboard, or the headless driver). Mouse and touch take the same
// path: a pointer with an id.
#include <string>
#include <string_view>

#include "platform/geometry/Math.h"
#include "platform/scene/Keys.h"
#include "platform/scene/Node.h"

namespace hellhand::platform {

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, Wheel, KeyDown, TextInput };
    Type type = Type::PointerMove;
    int pointerId = 0;       // 0 the mouse; touches get their own ids
    Vec2 position;           // canvas units
    bool secondary = false;  // the right mouse button: a secondary click, never a press
    Vec2 wheel;              // wheel steps (y > 0: away from the user)
    Key key = Key::Unknown;
    std::string text;     // TextInput: UTF-8
    bool repeat = false;  // KeyDown: the key is held and repeating
    bool shift = false;   // KeyDown: with Shift held (Shift+Tab moves the focus backwards)
    // Injected presses (driver, tests) go straight to this node instead of
    // the node under the position; everything after that is the same path.
    NodeHandle target;
};

}  // namespace hellhand::platform
