/*
 * Sizes the node's orthographic camera from the device's screen on every update, so a changed
 * screen size is picked up by the next one. Attaching reuses the node's camera or adds one.
 */
#include "screens/common/CameraMagic.h"

#include "platform/services/Device.h"
#include "platform/services/Log.h"

namespace hellhand {

CameraMagic::CameraMagic() : sceneWidth(static_cast<float>(platform::Device::ScreenWidth())) {}

void CameraMagic::OnAttached() {
    camera_ = GetNode().GetComponent<platform::Camera>();
    if (!camera_) camera_ = &GetNode().AddComponent<platform::Camera>();
}

// When width equals screenWidth, as in Update, half the height remains: 1080 x 1920 gives 960.
float CameraMagic::OrthographicSize(float width, int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return 0;
    return width / static_cast<float>(screenWidth) * 0.5f * static_cast<float>(screenHeight);
}

void CameraMagic::Update(float) {
    int w = platform::Device::ScreenWidth(), h = platform::Device::ScreenHeight();
    sceneWidth = static_cast<float>(w);
    if (camera_) camera_->orthographicSize = OrthographicSize(sceneWidth, w, h);
}

}  // namespace hellhand
