/*
 * Synthesises the menus' sounds inside the audio callback. Play raises a counter for the sound;
 * Generate takes and clears the counters at the start of each block, starts voices and mixes them,
 * so the voices themselves are touched only there. Play has to go through Source first, because
 * that call creates the generator and sets the pointer Play uses.
 */
#include "screens/common/UiSounds.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace hellhand {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A few voices of decaying partials; triggers arrive through atomics so the
// frame thread never waits for the audio thread.
class EffectsGenerator : public platform::AudioGenerator {
  public:
    std::array<std::atomic<int>, 2> requests{};

    void Generate(float* out, int frames, int sampleRate) override {
        for (int k = 0; k < 2; ++k) {
            // exchange takes the count and resets it in one step. Several requests since the last
            // block start a single voice: three quick presses give one tick.
            const int n = requests[static_cast<std::size_t>(k)].exchange(0);
            if (n > 0) Start(static_cast<UiSounds::Sound>(k));
        }
        const double dt = 1.0 / (sampleRate > 0 ? sampleRate : 48000);
        for (int f = 0; f < frames; ++f) {
            double s = 0;
            for (Voice& v : voices_) {
                if (v.left <= 0) continue;
                // The second factor ramps up over the first 2 ms, 0.5 at 1 ms, so a voice starts
                // from zero without a click.
                const double env = std::exp(-v.t / v.decay) * std::min(1.0, v.t / 0.002);
                for (int p = 0; p < 2; ++p)
                    s += v.gain[p] * env * std::sin(kTwoPi * v.freq[p] * v.t);
                v.t += dt;
                v.left -= dt;
            }
            // tanh keeps the sum within -1 to 1: six chimes at full gain could reach 6 x 0.32 =
            // 1.92, which comes out as about 0.96.
            const float sample = static_cast<float>(std::tanh(s));
            out[f * platform::kAudioChannels] = sample;
            out[f * platform::kAudioChannels + 1] = sample;
        }
    }

  private:
    struct Voice {
        double freq[2] = {0, 0};
        double gain[2] = {0, 0};
        double decay = 0.05, t = 0, left = 0;
    };
    void Start(UiSounds::Sound sound) {
        // Voices are reused in turn: a seventh start replaces the first, even if it is still
        // sounding.
        Voice& v = voices_[next_];
        next_ = (next_ + 1) % voices_.size();
        v = Voice{};
        if (sound == UiSounds::Sound::Tick) {
            v.freq[0] = 1046.5;  // C6, a short wooden tick
            v.freq[1] = 2093.0;
            v.gain[0] = 0.22;
            v.gain[1] = 0.06;
            v.decay = 0.018;
            // By 0.12 s the envelope has fallen to exp(-0.12 / 0.018), about 0.001, so the cut is
            // not heard.
            v.left = 0.12;
        } else {
            v.freq[0] = 1318.5;  // E6 and B6: a coin
            v.freq[1] = 1975.5;
            v.gain[0] = 0.20;
            v.gain[1] = 0.12;
            v.decay = 0.16;
            v.left = 0.9;
        }
    }
    std::array<Voice, 6> voices_{};
    std::size_t next_ = 0;
};

EffectsGenerator*& Generator() {
    static EffectsGenerator* g = nullptr;
    return g;
}

}  // namespace

const std::shared_ptr<platform::AudioSource>& UiSounds::Source() {
    static const std::shared_ptr<platform::AudioSource> source = [] {
        auto gen = std::make_unique<EffectsGenerator>();
        Generator() = gen.get();
        auto s = std::make_shared<platform::AudioSource>(std::move(gen),
                                                         platform::AudioChannel::Effects);
        platform::AudioEngine::AddSource(s);
        return s;
    }();
    return source;
}

void UiSounds::Play(Sound sound) {
    Source();
    Generator()->requests[static_cast<std::size_t>(sound)].fetch_add(1);
}

}  // namespace hellhand
