#pragma once
// The game's picture sets, each with its path, length and natural size. The tests of the model
// (items, world, the saves), which cannot link the game's art, register them as stand-ins that draw
// nothing, so that the pictures the model names resolve as in the game; the game art's own tests
// check that the game registers exactly these sets.
#include <vector>

namespace hellhand::testing {

struct PictureSetCase {
    const char* path;
    int length;
    int natW, natH;
};

const std::vector<PictureSetCase>& GamePictureSets();

// Registers every set above with the engine's picture registry, drawing nothing.
void RegisterPictureStandIns();

}  // namespace hellhand::testing
