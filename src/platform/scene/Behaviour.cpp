/*
 * Keeps each behaviour on the engine's list from its constructor to its destructor.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/Engine.h"

namespace hellhand::platform {

Behaviour::Behaviour() {
    Engine::Get().Register(this);
}
Behaviour::~Behaviour() {
    Engine::Get().Unregister(this);
}

}  // namespace hellhand::platform
