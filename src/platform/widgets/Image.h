#pragma once
// An image widget: a picture (or, without one, a drawn shape: rectangle,
// rounded panel, circle), tinted by its colour, with a fill amount that
// reveals it horizontally, vertically or radially.
#include <optional>

#include "platform/art/Resources.h"
#include "platform/widgets/Graphic.h"

namespace hellhand::platform {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: where the sweep
// starts (Top, Right, Bottom, Left), clockwise.
enum class FillOrigin { Left, Right, Bottom, Top };
enum class Shape { Rect, Rounded, Circle, None };

class Image : public Graphic {
  public:
    Image() = default;
    explicit Image(Color c) { color = c; }

    // An invalid picture (or std::nullopt) means no picture: the shape is drawn.
    void SetPicture(const Picture& p) { picture = p; }
    void SetPicture(const std::optional<Picture>& p) { picture = p ? *p : Picture{}; }
    bool HasPicture() const { return picture.Valid(); }

    Picture picture;
    bool preserveAspect = false;  // fit the picture inside the rectangle

    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;  // 0..1, clamped when drawn
    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }

    // Drawn shape when there is no picture.
    Shape shape = Shape::Rect;
    float cornerRadius = 24;
    // Vertical gradient: colour at the top, gradientBottom at the bottom (both tinted).
    std::optional<Color> gradientBottom;
    float outlineWidth = 0;
    Color outlineColor = Color::Hex(0xC9A45C);
    // Soft drop shadow under the shape, in canvas units (0: none).
    float shadow = 0;
    // Blurs the shape's edge outwards by this much (a glow), in canvas units.
    float softEdge = 0;
    // A warm light rising from the bottom edge, drawn into the shape (its
    // alpha is the strength): screen backdrops.
    std::optional<Color> bottomGlow;
};

}  // namespace hellhand::platform
