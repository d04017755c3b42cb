#pragma once
// Layout groups place the active children of their node one after another
// (vertical: top to bottom; horizontal: left to right) or in a grid, with
// padding and spacing. They run in the engine's layout pass every frame.
// Children keep their own size unless controlChild* is set, which stretches
// them across the group. Inactive children take no space.
#include "platform/geometry/Math.h"
#include "platform/scene/Node.h"

namespace hellhand::platform {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
  public:
    enum class Kind { Vertical, Horizontal, Grid };
    explicit LayoutGroup(Kind k = Kind::Vertical) : kind(k) {}
    Kind kind;
    Padding padding;
    float spacing = 0;
    Vec2 gridSpacing{0, 0};
    Vec2 cellSize{200, 200};  // grid
    int columns = 0;          // grid: 0 = as many as fit
    // Cross-axis alignment of children: 0 start (left/top), 0.5 centre, 1 end.
    float childAlignment = 0.5f;
    bool controlChildWidth = false;   // vertical: children take the full inner width
    bool controlChildHeight = false;  // horizontal: children take the full inner height
    // Grows/shrinks the node itself to fit the children along the main axis.
    bool fitContent = false;

    // The size along the main axis that the children need, with padding:
    // padding + sum of sizes + (n - 1) * spacing.
    float PreferredMainSize() const;
    void Apply();
    void ApplyLayout() override { Apply(); }

  private:
    int GridColumns(float innerWidth) const;
};

}  // namespace hellhand::platform
