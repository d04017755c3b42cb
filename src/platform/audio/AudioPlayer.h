#pragma once
// Puts an audio source on a node: it plays (is mixed) while the node lives.
// Screens find it by name ("MainMusic") to change volume and mute.
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/scene/Node.h"

namespace hellhand::platform {

class AudioPlayer : public Component {
  public:
    explicit AudioPlayer(std::shared_ptr<AudioSource> source);
    ~AudioPlayer() override;
    AudioSource& Source() const { return *source_; }
    const std::shared_ptr<AudioSource>& SharedSource() const { return source_; }
    void SetVolume(float v) { source_->volume = v; }
    float Volume() const { return source_->volume; }
    void SetMute(bool m) { source_->mute = m; }
    bool Mute() const { return source_->mute; }

  private:
    std::shared_ptr<AudioSource> source_;
};

}  // namespace hellhand::platform
