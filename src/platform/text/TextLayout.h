#pragma once
// Laying out rich-text runs into lines with the engine's fonts: the one
// line-breaking the renderer draws with and the text measurer measures with,
// so a measured text is exactly the size it is drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "platform/text/RichText.h"

namespace hellhand::platform {

struct TextPiece {
    std::string text;
    TTF_Font* font = nullptr;
    SDL_Color color{};
    float alpha = 1;
    int w = 0;
};
struct TextLine {
    std::vector<TextPiece> pieces;
    int width = 0, ascent = 0, height = 0;
};

// The screen texts' font at a pixel size (kept within 4..512).
TTF_Font* TextFont(bool bold, int px);
// Width in pixels of a text in a font (0 for none).
int TextWidth(TTF_Font* font, const std::string& text);
// Lines of the runs at `px` pixels per canvas unit, sizes scaled by
// sizeFactor, broken at maxW pixels when wrapping (a word wider than that is
// broken between characters, and brokeWord says so).
std::vector<TextLine> LayOutText(const std::vector<TextRun>& runs, float px, float sizeFactor,
                                 int maxW, bool wrap, float lineSpacing, bool* brokeWord = nullptr);
// Cuts laid-out lines to a box of maxW x maxH pixels: the lines below it go,
// and a line wider than the box, or the last one kept when lines went, ends
// with an ellipsis ("\u2026") instead of running out of it. True when
// anything was cut.
bool EllipsizeLines(std::vector<TextLine>& lines, int maxW, int maxH);

}  // namespace hellhand::platform
