// Linked into the test programs of the game's art, its screens and its whole
// plays: the game's pictures are registered before the first test, as the
// program does at start.
#include "gameart/GameArt.h"

namespace {
const bool kRegistered = (hellhand::gameart::RegisterGamePictures(), true);
}  // namespace
