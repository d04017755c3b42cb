#pragma once
// The menus' short sound effects, synthesised like the music: a soft tick
// when a control is pressed and a coin chime when a reward is paid. They play
// on the effects channel, so the effects volume of the options governs them.
#include <memory>

#include "platform/audio/Audio.h"

namespace hellhand {

class UiSounds {
  public:
    enum class Sound { Tick = 0, Chime = 1 };
    // Queues the sound; the audio thread starts it in its next block.
    static void Play(Sound sound);
    // The one effects source (created and handed to the mixer on first use).
    static const std::shared_ptr<platform::AudioSource>& Source();
};

}  // namespace hellhand
