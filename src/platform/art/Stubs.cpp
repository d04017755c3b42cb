/*
 * DrawFigure fills one gold circle of radius 40 + k + e.
 */
#include "platform/art/ArtKit.h"
namespace hellhand::platform::art {
static void Stub(Canvas& c, int i) { Path p; p.Circle(128, 128, 40 + i); c.Fill(p, Paint::Solid(pal::kGold)); }
void DrawFigure(Canvas& c, int k, int e) { Stub(c, k + e); }
}
