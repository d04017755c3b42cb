/*
 * Passes scene changes, the floor panel's animation and quitting on to the engine, and keeps the
 * kind of run in statics that outlast a scene.
 */
#include "screens/common/CustomSceneManager.h"

#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace hellhand {

platform::AdvertisingListener* CustomSceneManager::MainReference = nullptr;
CustomSceneManager::OngoingGameType CustomSceneManager::ongoingGameType =
    CustomSceneManager::OngoingGameType::Story;

void CustomSceneManager::ChangeScene(std::string_view sceneName) {
    if (MainReference) {
        // Done before the load, so the advertising service is not left calling a menu whose scene
        // is being replaced.
        platform::Ads().RemoveListener(MainReference);
        MainReference = nullptr;
    }
    platform::Engine::Get().LoadScene(sceneName);
}

void CustomSceneManager::FloorInfoInOut(bool flag) {
    platform::Node* panel = platform::Engine::Get().Find("FloorInfoPanel");
    // A missing panel and a panel without an Animator both end as null here.
    platform::Animator* anim = panel ? panel->GetComponent<platform::Animator>() : nullptr;
    if (!anim) {
        platform::Log::Error("FloorInfoInOut: no animated \"FloorInfoPanel\" in this scene");
        return;
    }
    anim->SetBool("FloorInfoFlag", flag);
}

void CustomSceneManager::Exit() {
    platform::Engine::Get().Quit();
}

}  // namespace hellhand
