#pragma once
// The game's music: a drone on A with sparse notes of A minor, a slowly
// sweeping filter and a soft echo. A pure function of the loop position except
// for the filter and echo state, which run on continuously, so the loop point
// has no step in it.
#include <cstdint>
#include <vector>

#include "platform/audio/Audio.h"

namespace hellhand::platform {

class MusicGenerator : public AudioGenerator {
  public:
    static constexpr double kLoopSeconds = 64.0;
    void Generate(float* out, int frames, int sampleRate) override;

  private:
    void Reset(int sampleRate);
    int sampleRate_ = 0;
    int64_t loopFrames_ = 0;
    int64_t position_ = 0;
    // Filter and echo state.
    float lowL_ = 0, lowR_ = 0;
    std::vector<float> echoL_, echoR_;
    size_t echoPosL_ = 0, echoPosR_ = 0;
};

}  // namespace hellhand::platform
