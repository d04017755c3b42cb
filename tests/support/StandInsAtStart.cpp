// Linked into the model's test programs: the game's picture sets, as stand-ins
// that draw nothing, are registered before the first test as the game
// registers its own at start.
#include "support/GamePictureSets.h"

namespace {
const bool kRegistered = (hellhand::testing::RegisterPictureStandIns(), true);
}  // namespace
