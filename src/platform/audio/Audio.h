#pragma once
// Audio: sources with volume and mute, mixed in the SDL audio callback. The
// music is synthesised here (no sound files). Everything renders without a
// device, so tests and tools can listen to the samples.
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace hellhand::platform {

// Samples are float, stereo interleaved: a frame is two samples (left, right).
constexpr int kAudioChannels = 2;

class AudioGenerator {
  public:
    virtual ~AudioGenerator() = default;
    // Writes frames * kAudioChannels samples in [-1, 1].
    virtual void Generate(float* out, int frames, int sampleRate) = 0;
};

// The player's two volume controls: every source belongs to one channel and
// is scaled by that channel's volume on top of its own.
enum class AudioChannel { Music = 0, Effects = 1 };

class AudioSource {
  public:
    explicit AudioSource(std::unique_ptr<AudioGenerator> generator,
                         AudioChannel channel = AudioChannel::Music);

    // Set from the frame thread, read by the audio thread.
    std::atomic<float> volume{1.0f};
    std::atomic<bool> mute{false};
    const AudioChannel channel;

    // Writes (does not add) frames * kAudioChannels samples: the generator's
    // output scaled by volume and the channel's volume, or silence when muted. Gain changes are
    // ramped over the block so a volume switch does not click.
    void Render(float* out, int frames, int sampleRate);

  private:
    std::unique_ptr<AudioGenerator> generator_;
    float lastGain_ = -1.0f;
};

// Whether a sound device was found: not yet asked, open, or none (the game
// plays silent and the settings say so).
enum class AudioDeviceState { NotTried, Open, Missing };

class AudioEngine {
  public:
    // Opens the default device (float stereo). False, with one line in the
    // log ("No sound device found ..."), when there is none; the game then
    // runs silent. The sound system's own complaints stay off the console.
    static bool Open();
    static void Close();
    // Open() on a thread of its own, so the window never waits for the sound
    // system (which can take a tenth of a second to answer, or to fail).
    static void OpenInBackground();
    // Closing in two steps: BeginClose stops the device on a thread of its own
    // (SDL waits there for the mixing thread to finish its buffer) while the
    // caller tears the window down; FinishClose waits for both threads and
    // releases the sound system (the main thread, before SDL_Quit).
    static void BeginClose();
    static void FinishClose();
    static bool IsOpen();
    static AudioDeviceState DeviceState();
    // Tests: answer as a machine with (or without) a sound device.
    static void PretendDeviceState(AudioDeviceState state);
    static int SampleRate();

    // 0..1 (clamped), 1 until set; applies to every source of the channel at once.
    static void SetChannelVolume(AudioChannel channel, float volume);
    static float ChannelVolume(AudioChannel channel);

    static void AddSource(std::shared_ptr<AudioSource> source);
    static void RemoveSource(const std::shared_ptr<AudioSource>& source);
    static size_t SourceCount();

    // What the callback does: sums every source and clamps to [-1, 1].
    static void Mix(float* out, int frames, int sampleRate);
};

// A dark, quiet, slowly evolving loop: a low drone with sparse minor-key notes.
std::shared_ptr<AudioSource> MakeMusicSource();

// The music's loop length in seconds; the generator repeats seamlessly after it.
double MusicLoopSeconds();

}  // namespace hellhand::platform
