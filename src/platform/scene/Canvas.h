#pragma once
// A canvas: a top-level node laid out at the scene's canvas size and scaled
// to the window (letterboxed). The canvas is 1080 x 1920 (portrait); a scene
// laid out for both orientations (Scene::OnArrange) is 1920 x 1080 while the
// window is wider than it is tall. Higher sortOrder draws on top.
#include "platform/scene/Node.h"
#include "platform/scene/Orientation.h"

namespace hellhand::platform {

// Where a canvas of `canvas` units lands in a window of w x h pixels: as large
// as fits, centred (the rest of the window is the letterbox).
struct CanvasPlacement {
    float scale = 1, ox = 0, oy = 0;
    // Window pixels (y down) of a canvas point (y up), and back.
    Vec2 ToWindow(Vec2 canvasPoint, float canvasHeight) const {
        return {ox + canvasPoint.x * scale, oy + (canvasHeight - canvasPoint.y) * scale};
    }
    Vec2 ToCanvas(Vec2 windowPoint, float canvasHeight) const {
        return {(windowPoint.x - ox) / scale, canvasHeight - (windowPoint.y - oy) / scale};
    }
};
CanvasPlacement PlaceCanvas(Vec2 canvas, int w, int h);

class Canvas : public Component {
  public:
    explicit Canvas(int order = 0) : sortOrder(order) {}
    int sortOrder = 0;
    // The screens shown on it are laid out for the portrait canvas only (the
    // shop, a story dialog, How to play opened over a screen): in a landscape
    // scene the canvas is a 1080 x 1920 frame, as tall as the screen and
    // centred, and while anything shows on it the rest of the screen is
    // shaded (its first child, "PortraitShade", made by the scene).
    bool staysPortrait = false;
};

// The game's camera: nothing is drawn through it (the canvas is in screen
// space), but screens read and set its orthographic size.
class Camera : public Component {
  public:
    float orthographicSize = 5;
};

}  // namespace hellhand::platform
