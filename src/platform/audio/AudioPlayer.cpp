/*
 * Keeps the source mixed for exactly the component's lifetime; a null source is replaced first, so
 * source_ can always be dereferenced.
 */
#include "platform/audio/AudioPlayer.h"

namespace hellhand::platform {

AudioPlayer::AudioPlayer(std::shared_ptr<AudioSource> source) : source_(std::move(source)) {
    if (!source_) source_ = std::make_shared<AudioSource>(nullptr);
    AudioEngine::AddSource(source_);
}

AudioPlayer::~AudioPlayer() {
    AudioEngine::RemoveSource(source_);
}

}  // namespace hellhand::platform
