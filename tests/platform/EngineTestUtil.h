#pragma once
// Small helpers for engine tests: a scene built from a lambda, run headless.
#include <functional>
#include <string>

#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"

namespace hellhand::platform::testing {

// Registers (or replaces) a scene under a unique name and loads it.
inline bool LoadBuilt(HeadlessRunner& run, const std::string& name,
                      std::function<void(Scene&)> build) {
    Engine::Get().RegisterScene(name, std::move(build));
    return run.Load(name);
}

}  // namespace hellhand::platform::testing
