/*
 * Keeps a behaviour registered with the engine from construction to destruction.
 */
#include "platform/Behaviour.h"

#include "platform/Engine.h"

namespace hellhand::platform {

Behaviour::Behaviour() { Engine::Get().Register(this); }
Behaviour::~Behaviour() { Engine::Get().Unregister(this); }

}  // namespace hellhand::platform
