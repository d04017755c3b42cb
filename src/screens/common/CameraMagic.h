#pragma once
// Keeps the camera at one world unit per screen pixel: every frame the
// orthographic size becomes sceneWidth / screen width * 0.5 * screen height.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Canvas.h"

namespace hellhand {

class CameraMagic : public platform::Behaviour {
  public:
    CameraMagic();
    float sceneWidth;
    void OnAttached() override;
    void Update(float dt) override;
    // The rule on its own (what Update applies).
    static float OrthographicSize(float sceneWidth, int screenWidth, int screenHeight);

  private:
    platform::Camera* camera_ = nullptr;
};

}  // namespace hellhand
