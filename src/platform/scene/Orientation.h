#pragma once
// The two ways a screen can stand: portrait (the phone's canvas, 1080 x 1920)
// and landscape (a desktop window wider than it is tall, 1920 x 1080).
#include "platform/geometry/Math.h"

namespace hellhand::platform {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

enum class Orientation { Portrait, Landscape };

// 1080 x 1920 or 1920 x 1080.
constexpr Vec2 CanvasSizeFor(Orientation o) {
    return o == Orientation::Landscape ? Vec2{kCanvasHeight, kCanvasWidth}
                                       : Vec2{kCanvasWidth, kCanvasHeight};
}
// A window wider than it is tall is landscape; a square one is portrait.
constexpr Orientation OrientationOf(int width, int height) {
    return width > height ? Orientation::Landscape : Orientation::Portrait;
}

}  // namespace hellhand::platform
