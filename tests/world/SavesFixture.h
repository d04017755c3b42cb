#pragma once
// The fixture the headless screen and rule tests start from: every save kind
// fresh, no scripted rolls left over from another case, and the log captured,
// all undone again after each case.
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "world/TestSaves.h"

namespace hellhand::testkit {

class SavesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSaves();
        platform::Rng().ClearScript();
        platform::Log::StartCapture();
    }
    void TearDown() override {
        platform::Log::StopCapture();
        platform::Rng().ClearScript();
        ResetSaves();
    }
    static void ResetSaves() { DeleteEverySave(); }

    // Bare scenes where a press may lead, so a test sees it lead there
    // without running those screens (a scene already registered stays).
    static void StandInScenes(std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (!platform::Engine::Get().HasScene(name))
                platform::Engine::Get().RegisterScene(
                    name, [](platform::Scene& s) { s.AddCanvas("MainCanvas"); });
    }
};

}  // namespace hellhand::testkit
