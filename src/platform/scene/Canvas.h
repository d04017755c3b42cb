#pragma once
// A canvas: a top-level node laid out at 1080 x 1920 and scaled to the
// window (letterboxed). Higher sortOrder draws on top.
#include "platform/scene/Node.h"

namespace hellhand::platform {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

class Canvas : public Component {
  public:
    explicit Canvas(int order = 0) : sortOrder(order) {}
    int sortOrder = 0;
};

// The game's camera: nothing is drawn through it (the canvas is in screen
// space), but screens read and set its orthographic size.
class Camera : public Component {
  public:
    float orthographicSize = 5;
};

}  // namespace hellhand::platform
