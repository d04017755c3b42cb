#pragma once
// Registers every scene, overlay and template of the game with the engine.
// main(), the headless driver and the tests call it once.

namespace hellhand {

void RegisterScenes();

}  // namespace hellhand
