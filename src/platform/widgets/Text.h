#pragma once
// A text widget: plain or rich text (see RichText.h), alignment and wrapping inside
// the node's rectangle. The SDL backend renders it once and again only when
// the text or its looks change.
#include <cstdint>
#include <string>

#include "platform/widgets/Graphic.h"

namespace hellhand::platform {

enum class TextAlign {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

class Text : public Graphic {
  public:
    Text() = default;
    explicit Text(std::string text, float size = 40) : text_(std::move(text)) { fontSize = size; }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Changes with every change of the text (render caches key on it).
    std::uint64_t Revision() const { return revision_; }

    float fontSize = 40;  // canvas units
    bool bold = false;
    // Markup (see RichText.h) only where the game asks for it: by default a
    // text shows as it stands, so a name or a date from outside can neither
    // colour, resize nor hide anything. Line breaks always break lines.
    bool richText = false;
    bool wrap = true;
    // Shrinks the font (down to minFontSize) until the text fits the
    // rectangle; what still does not fit then ends with an ellipsis.
    bool bestFit = false;
    float minFontSize = 24;    // canvas units: 24 px on the 1080 x 1920 canvas
    float lineSpacing = 1.0f;  // multiple of the font's line height
    TextAlign alignment = TextAlign::Center;
    // A soft dark shadow under the glyphs, for text over pictures.
    bool shadow = false;
    // The node's height follows the text (at its width), like a list row
    // that grows with its message; set every frame by the layout pass.
    bool fitHeight = false;

    // Size the text takes at the given width, in canvas units. Without fonts
    // (a machine without DejaVu) it is estimated from the line count.
    Vec2 Measure(float width) const;

    void WidgetStep(float) override;

  private:
    std::string text_;
    std::uint64_t revision_ = 0;
};

}  // namespace hellhand::platform
