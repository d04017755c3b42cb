/*
 * Gives each menu test a clean start and undoes its changes afterwards. SetUp clears the saves and
 * static flags before it registers the scenes and creates the runner, then captures the log; a
 * test loads scenes through the runner and inspects the store directly. TearDown resets the same
 * statics, because they outlive the fixture object.
 */
#pragma once
// Shared by the tests of the menus (main menu, achievements, settings): an
// in-memory store, a clock the test moves, fresh saves, the desktop unless a
// test pretends otherwise, and the game's scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Scenes.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/services/Ads.h"
#include "platform/services/Clock.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "progress/AchievementSave.h"
#include "progress/GameOptions.h"
#include "progress/UserSave.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/settings/SettingsMain.h"
#include "world/TestSaves.h"

namespace hh_menus {

using namespace hellhand;
using namespace hellhand::platform;

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UserSave::DeleteObj();
        AchievementSave::DeleteObj();
        Device::ResetOverride();
        SettingsMain::localDataDeleted = false;
        CustomSceneManager::MainReference = nullptr;
        GameOptions{}.Apply();
        RegisterScenes();
        run = std::make_unique<HeadlessRunner>();
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        // The runner goes first, while the adverts, device and saves it may use are still in
        // place.
        run.reset();
        SetAds(nullptr);
        Device::ResetOverride();
        GameOptions::Set(GameOptions{});
        UserSave::DeleteObj();
        AchievementSave::DeleteObj();
        SettingsMain::localDataDeleted = false;
    }

    bool Enabled(const char* name) {
        Node* n = run->Find(name);
        auto* b = n ? n->GetComponent<Button>() : nullptr;
        return b && b->interactable && n->ActiveInHierarchy();
    }
    // Starts from a default DeviceOverride, so the call sets reachability and carries over no
    // earlier override.
    void Offline(bool offline) {
        DeviceOverride o;
        o.reachability =
            offline ? NetworkReachability::NotReachable : NetworkReachability::ViaLocalArea;
        Device::SetOverride(o);
    }
    // The marker tells a missing key from one stored as an empty string.
    std::string Stored(const char* key) { return mem->GetString(key, "<none>"); }

    // Declared before the runner, so the store and clock are also destroyed after it.
    testkit::MemoryStore mem;
    testkit::FixedTime clock{DateTime::FromParts(2021, 5, 14, 12, 0, 0), 3};
    std::unique_ptr<HeadlessRunner> run;
};

}  // namespace hh_menus
