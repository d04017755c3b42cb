#pragma once
// Fades in the music of the node it sits on: every frame, while the volume is
// below 1, it grows by dt / (m_FadeInTime + 1); in the first frame it is at
// least 1 the component removes itself.
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Node.h"

namespace hellhand {

class FadeIn : public platform::Behaviour {
  public:
    int m_FadeInTime = 5;
    void OnAttached() override;
    void Update(float dt) override;
    bool Finished() const { return finished_; }

  private:
    platform::AudioSource* source_ = nullptr;
    bool finished_ = false;
};

// The menus' music on `canvas`: "MainMusic", silent at first and fading in.
platform::Node& AddFadingInMusic(platform::Node& canvas);

}  // namespace hellhand
