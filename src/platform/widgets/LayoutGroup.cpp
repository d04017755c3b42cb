/*
 * Computes where the active children of a node go and writes the result into their rectangles.
 * Apply first resizes the node if fitContent is set, then measures it and walks the children by
 * kind. Positions are worked out from the parent's lower left corner with y upwards, and
 * PlaceChild turns them into anchor-relative values. GridColumns serves both measuring and
 * placing, so the two agree on the number of rows.
 */
#include "platform/widgets/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hellhand::platform {

namespace {

// Places a child at a rectangle of the parent's space, keeping its anchors and pivot.
void PlaceChild(Node& child, Vec2 parentSize, float x0, float y0, float w, float h) {
    auto& r = child.rect;
    // Solves the anchor formula backwards. In a parent 400 wide, with anchors 0 to 1, pivot 0.5,
    // x0 = 20 and w = 300, sizeDelta.x is -100 and anchoredPosition.x is 20 + 150 - 200 = -30.
    r.sizeDelta = {w - parentSize.x * (r.anchorMax.x - r.anchorMin.x),
                   h - parentSize.y * (r.anchorMax.y - r.anchorMin.y)};
    r.anchoredPosition = {
        x0 + w * r.pivot.x - parentSize.x * Lerp(r.anchorMin.x, r.anchorMax.x, r.pivot.x),
        y0 + h * r.pivot.y - parentSize.y * Lerp(r.anchorMin.y, r.anchorMax.y, r.pivot.y)};
}

std::vector<Node*> LaidOut(const Node& n) {
    std::vector<Node*> out;
    for (const auto& c : n.Children())
        if (c->Active() && !c->IsDestroyed()) out.push_back(c.get());
    return out;
}

}  // namespace

int LayoutGroup::GridColumns(float innerW) const {
    if (columns > 0) return columns;
    float step = cellSize.x + gridSpacing.x;
    if (!(step > 0) || !(innerW > 0))
        return 1;  // a degenerate grid is one column, never a division by zero
    // n columns need only n - 1 gaps, hence the extra spacing: 640 wide with cells of 200 and gaps
    // of 20 gives 660 / 220 = 3, where 640 / 220 would give 2.
    float fit = std::floor((innerW + gridSpacing.x) / step);
    // The bounds are tested before the cast, so a huge quotient never reaches the int conversion.
    return fit >= 1 && fit < 10000 ? static_cast<int>(fit) : (fit >= 10000 ? 10000 : 1);
}

float LayoutGroup::PreferredMainSize() const {
    auto kids = LaidOut(GetNode());
    float total = 0;
    if (kind == Kind::Grid) {
        Vec2 size = GetNode().Size();
        float innerW = size.x - padding.left - padding.right;
        int cols = GridColumns(innerW);
        // Rounds up: 7 children in 3 columns take (7 + 2) / 3 = 3 rows.
        int rows = kids.empty() ? 0 : (static_cast<int>(kids.size()) + cols - 1) / cols;
        return padding.top + padding.bottom + rows * cellSize.y +
               std::max(0, rows - 1) * gridSpacing.y;
    }
    bool vert = kind == Kind::Vertical;
    for (Node* c : kids) total += vert ? c->Height() : c->Width();
    float pad = vert ? padding.top + padding.bottom : padding.left + padding.right;
    return pad + total + std::max(0, static_cast<int>(kids.size()) - 1) * spacing;
}

void LayoutGroup::Apply() {
    Node& self = GetNode();
    if (fitContent) {
        float want = PreferredMainSize();
        if (kind == Kind::Horizontal)
            self.SetWidth(want);
        else
            self.SetHeight(want);
    }
    // Read after the fit above, since the placement below depends on the new size.
    Vec2 size = self.Size();
    auto kids = LaidOut(self);
    float innerW = size.x - padding.left - padding.right;
    float innerH = size.y - padding.top - padding.bottom;
    if (kind == Kind::Vertical) {
        float cursor = padding.top;
        for (Node* c : kids) {
            Vec2 cs = c->Size();
            float w = controlChildWidth ? innerW : cs.x;
            float x0 = padding.left + (innerW - w) * childAlignment;
            // cursor runs down from the top while y0 is the child's lower edge: height 500, cursor
            // 20 and a child of 80 give 400.
            float y0 = size.y - cursor - cs.y;
            PlaceChild(*c, size, x0, y0, w, cs.y);
            cursor += cs.y + spacing;
        }
    } else if (kind == Kind::Horizontal) {
        float cursor = padding.left;
        for (Node* c : kids) {
            Vec2 cs = c->Size();
            float h = controlChildHeight ? innerH : cs.y;
            // Alignment 0 puts the child against the top padding, 1 against the bottom; the free
            // height innerH - h is shared out between.
            float y0 = size.y - padding.top - h - (innerH - h) * childAlignment;
            PlaceChild(*c, size, cursor, y0, cs.x, h);
            cursor += cs.x + spacing;
        }
    } else {
        int cols = GridColumns(innerW);
        float rowW = cols * cellSize.x + (cols - 1) * gridSpacing.x;
        // Uses the width of a full row, so a short last row still starts under the first column. A
        // row wider than the space starts at the left padding instead of shifting out to the left.
        float startX = padding.left + std::max(0.f, innerW - rowW) * childAlignment;
        for (size_t i = 0; i < kids.size(); ++i) {
            int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
            float x0 = startX + col * (cellSize.x + gridSpacing.x);
            float y0 = size.y - padding.top - (row + 1) * cellSize.y - row * gridSpacing.y;
            PlaceChild(*kids[i], size, x0, y0, cellSize.x, cellSize.y);
        }
    }
}

}  // namespace hellhand::platform
