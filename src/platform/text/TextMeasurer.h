#pragma once
// The engine's text measurer: how large rich-text runs are at a width, in
// canvas units. Text::Measure asks it; the default lays the runs out with
// the engine's fonts (TextLayout.h) and, on a machine without them,
// estimates from the line count. Tests may install their own.
#include <vector>

#include "platform/geometry/Math.h"
#include "platform/text/RichText.h"

namespace hellhand::platform {

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // `fontSize` is the text's own size (what runs without a size tag have).
    virtual Vec2 Measure(const std::vector<TextRun>& runs, float fontSize, float width, bool wrap,
                         float lineSpacing) const = 0;
};

const TextMeasurer& Measurer();
// nullptr goes back to the default. The caller keeps the measurer alive.
void SetMeasurer(const TextMeasurer* measurer);

}  // namespace hellhand::platform
