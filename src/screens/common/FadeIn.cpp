/*
 * Raises a music source's volume a little each frame, then removes itself from the node. Attaching
 * looks up the audio player; without one, the first update ends the fade.
 */
#include "screens/common/FadeIn.h"

#include "platform/audio/Audio.h"
#include "platform/services/Log.h"

namespace hellhand {

void FadeIn::OnAttached() {
    auto* player = GetNode().GetComponent<platform::AudioPlayer>();
    if (!player) {
        platform::Log::Error("FadeIn: \"" + GetNode().Name() + "\" has no audio source");
        return;
    }
    source_ = &player->Source();
}

void FadeIn::Update(float dt) {
    if (finished_) return;
    if (!source_) {
        finished_ = true;
        GetNode().RemoveComponent(*this);
        return;
    }
    float v = source_->volume;
    if (v < 1) {
        // With the default of 5 the step is dt / 6, so silence to full volume takes about six
        // seconds.
        source_->volume = v + dt / static_cast<float>(m_FadeInTime + 1);
        return;
    }
    // The first frame at full volume: the fade is over.
    finished_ = true;
    GetNode().RemoveComponent(*this);
}

platform::Node& AddFadingInMusic(platform::Node& canvas) {
    platform::Node& music = canvas.AddChild("MainMusic");
    // The player is added before FadeIn, which looks for it on attaching.
    music.AddComponent<platform::AudioPlayer>(platform::MakeMusicSource()).SetVolume(0);
    music.AddComponent<FadeIn>();
    return music;
}

}  // namespace hellhand
