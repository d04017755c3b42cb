// A game controller through SDL's mapping stands for keys: the D-pad and the
// left stick for the arrows, A and Start for Return, B and Back for the
// phone's back button.
#include "platform/sdl/Controller.h"

#include <SDL.h>
#include <gtest/gtest.h>

using hellhand::platform::Key;
using hellhand::platform::sdl::Controllers;

namespace {

SDL_Event Button(Uint8 b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = b;
    return e;
}

SDL_Event Axis(Uint8 axis, Sint16 v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = v;
    return e;
}

TEST(Controller, ButtonsStandForTheKeysScreensAlreadyAnswer) {
    Controllers pads;
    struct Case {
        SDL_GameControllerButton button;
        Key key;
    };
    for (Case c :
         {Case{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up},
          Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right},
          Case{SDL_CONTROLLER_BUTTON_A, Key::Return},
          Case{SDL_CONTROLLER_BUTTON_START, Key::Return}, Case{SDL_CONTROLLER_BUTTON_B, Key::Back},
          Case{SDL_CONTROLLER_BUTTON_BACK, Key::Back}, Case{SDL_CONTROLLER_BUTTON_X, Key::Unknown},
          Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Unknown}})
        EXPECT_EQ(pads.Translate(Button(static_cast<Uint8>(c.button))), c.key) << c.button;
}

TEST(Controller, TheStickStepsOnceAPushAndAgainOnlyAfterComingBack) {
    Controllers pads;
    const Uint8 y = SDL_CONTROLLER_AXIS_LEFTY, x = SDL_CONTROLLER_AXIS_LEFTX;
    EXPECT_EQ(pads.Translate(Axis(y, 12000)), Key::Unknown);  // not far enough
    EXPECT_EQ(pads.Translate(Axis(y, 26000)), Key::Down);     // y grows downwards
    EXPECT_EQ(pads.Translate(Axis(y, 32000)), Key::Unknown);  // still held there
    EXPECT_EQ(pads.Translate(Axis(y, 12000)), Key::Unknown);  // easing off, not yet back
    EXPECT_EQ(pads.Translate(Axis(y, 25000)), Key::Unknown);
    EXPECT_EQ(pads.Translate(Axis(y, 2000)), Key::Unknown);  // back in the middle
    EXPECT_EQ(pads.Translate(Axis(y, -30000)), Key::Up);
    EXPECT_EQ(pads.Translate(Axis(x, 30000)), Key::Right);  // the other axis on its own
    EXPECT_EQ(pads.Translate(Axis(x, -30000)), Key::Left);  // straight across
    EXPECT_EQ(pads.Translate(Axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000)), Key::Unknown);
}

}  // namespace
