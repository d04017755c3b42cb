#pragma once
// What the game's pictures share beyond the engine's art kit: the look of the
// five elements, the four suits, and the drawing of each picture set.
#include "platform/art/ArtKit.h"

namespace hellhand::gameart {

using namespace platform::art;
using platform::Affine;
using platform::Color;
using platform::Vec2;

// Element look: 0 Cold, 1 Fire, 2 Lightning, 3 Poison, 4 Physical.
struct ElementLook {
    Color glow, skinDark, skinMid, skinLight, eye, accent, bgTop, bgBottom;
};
ElementLook GetElement(int element);

// Suits: 0 kupa (hearts), 1 maca (spades), 2 sinek (clubs), 3 karo (diamonds).
Path SuitPath(int suit, float cx, float cy, float size, float rotation = 0);
bool SuitIsRed(int suit);

// Picture sets drawn by each module.
void DrawCard(Raster& c, int index);
void DrawCardBack(Raster& c, int index);
void DrawRing(Raster& c, int index);
void DrawNecklace(Raster& c, int index);
void DrawBracelet(Raster& c, int index);
void DrawLegendary(Raster& c, int index);
void DrawCharm(Raster& c, int index);
void DrawEmptyItem(Raster& c, int index);
void DrawPotion(Raster& c, int index);
void DrawPotionStage2(Raster& c, int index);
void DrawKey(Raster& c, int index);
void DrawIcon(Raster& c, int index);
void DrawBackground(Raster& c, int index);
void DrawFloor(Raster& c, int index);
// kind: 0..11 ordinary kinds, 12..20 bosses 1..9, 21 Virgil, 22 Lucifer portrait.
void DrawFigure(Raster& c, int kind, int element);

}  // namespace hellhand::gameart
