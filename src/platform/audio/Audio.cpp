/*
 * Mixes the registered sources into one stereo float stream and runs the SDL device that plays it.
 * On the audio thread, Callback takes the engine mutex and MixLocked renders each source into a
 * scratch buffer, sums the results and clamps them; Mix takes the same path without needing a
 * device. Volumes, mute, the device id and its state are atomics, while the source list is guarded
 * by the mutex. Opening and closing can each run on a thread held in the engine state, and
 * FinishClose joins both before it shuts the audio subsystem down.
 */
#include "platform/audio/Audio.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/services/Log.h"

namespace hellhand::platform {

namespace {
// Indexed by the AudioChannel value, so a new channel needs a slot here too.
std::atomic<float> gChannelVolume[2] = {1.0f, 1.0f};
}  // namespace

AudioSource::AudioSource(std::unique_ptr<AudioGenerator> generator, AudioChannel channel)
    : channel(channel), generator_(std::move(generator)) {}

void AudioEngine::SetChannelVolume(AudioChannel channel, float volume) {
    gChannelVolume[static_cast<int>(channel)] = std::clamp(volume, 0.0f, 1.0f);
}

float AudioEngine::ChannelVolume(AudioChannel channel) {
    return gChannelVolume[static_cast<int>(channel)];
}

void AudioSource::Render(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    const int n = frames * kAudioChannels;
    const float v = std::clamp(volume.load(), 0.0f, 1.0f) * AudioEngine::ChannelVolume(channel);
    const float target = mute.load() ? 0.0f : v;
    // A negative lastGain_ means no block has been rendered yet: the first one starts at its
    // target gain instead of fading in.
    const float start = lastGain_ < 0.0f ? target : lastGain_;
    lastGain_ = target;
    // In the block right after muting, start is still above zero, so that block falls through and
    // fades out; silence begins with the next one.
    if (!generator_ || (start == 0.0f && target == 0.0f)) {
        // Keep the generator's clock running so unmuting resumes mid-phrase.
        if (generator_) generator_->Generate(out, frames, sampleRate);
        std::fill(out, out + n, 0.0f);
        return;
    }
    generator_->Generate(out, frames, sampleRate);
    for (int f = 0; f < frames; ++f) {
        // Using f + 1 makes the last frame land exactly on target, where the next block starts.
        // From 0 to 1 over 4 frames the gains are 0.25, 0.5, 0.75 and 1.
        const float g =
            start + (target - start) * (static_cast<float>(f + 1) / static_cast<float>(frames));
        for (int c = 0; c < kAudioChannels; ++c) {
            float& s = out[f * kAudioChannels + c];
            s = std::clamp(s * g, -1.0f, 1.0f);
        }
    }
}

namespace {
// Both threads must be joined before this static is destroyed at exit, since destroying a joinable
// std::thread terminates the program.
struct EngineState {
    std::mutex mutex;
    std::vector<std::shared_ptr<AudioSource>> sources;
    std::atomic<SDL_AudioDeviceID> device{0};
    std::atomic<int> sampleRate{48000};
    // True only when Open started the audio subsystem itself, so that closing doesn't shut down
    // one that was already running.
    bool initedSubsystem = false;
    std::thread opener, closer;
};
EngineState& E() {
    static EngineState e;
    return e;
}

// The caller must hold the engine mutex, because the list is walked here while other threads may
// add or remove sources.
void MixLocked(float* out, int frames, int sampleRate,
               const std::vector<std::shared_ptr<AudioSource>>& sources) {
    const int n = frames * kAudioChannels;
    std::fill(out, out + n, 0.0f);
    // Render overwrites its output, so each source needs a buffer apart from the sum. It is kept
    // per thread and reallocates only when a block outgrows its capacity.
    thread_local std::vector<float> scratch;
    scratch.resize(static_cast<size_t>(n));
    for (const auto& src : sources) {
        if (!src) continue;
        src->Render(scratch.data(), frames, sampleRate);
        for (int i = 0; i < n; ++i) out[i] += scratch[static_cast<size_t>(i)];
    }
    // Clamped only after all sources are in: 0.8 + 0.7 gives 1.5, which becomes 1.0.
    for (int i = 0; i < n; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SDLCALL Callback(void*, Uint8* stream, int len) {
    auto& e = E();
    // len is in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * kAudioChannels);
    std::lock_guard<std::mutex> lock(e.mutex);
    MixLocked(reinterpret_cast<float*>(stream), frames, e.sampleRate.load(), e.sources);
}
}  // namespace

namespace {

std::atomic<int> gDeviceState{static_cast<int>(AudioDeviceState::NotTried)};

#if defined(__linux__) && !defined(__ANDROID__)
// ALSA's library prints every failure of a machine without a sound card to
// stderr (eight lines for one missing card). The game says it once, in its
// log and in the settings: ALSA's own printing goes to a handler that keeps
// quiet. SDL loads the same library, so the handler is ALSA's for SDL too.
extern "C" void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return;  // no ALSA here: nothing of it can print either
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(&QuietAlsa);
    // The library stays loaded: the handler must outlive every ALSA call.
}
#else
void SilenceAlsa() {}
#endif

void NoDevice(const std::string& why) {
    gDeviceState = static_cast<int>(AudioDeviceState::Missing);
    // Not a fault of the game: a machine without sound plays silent.
    Log::Info("No sound device found; the game plays without sound (" + why + ")");
}

}  // namespace

AudioDeviceState AudioEngine::DeviceState() {
    return static_cast<AudioDeviceState>(gDeviceState.load());
}

void AudioEngine::PretendDeviceState(AudioDeviceState state) {
    gDeviceState = static_cast<int>(state);
}

bool AudioEngine::Open() {
    auto& e = E();
    if (e.device != 0) return true;
    // Asked once: a machine without sound is told about once.
    if (DeviceState() == AudioDeviceState::Missing) return false;
    // Must come before SDL starts its audio subsystem, which may already make ALSA print.
    SilenceAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            NoDevice(std::string("audio is not available: ") + SDL_GetError());
            return false;
        }
        e.initedSubsystem = true;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = kAudioChannels;
    want.samples = 1024;
    want.callback = Callback;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev == 0) {
        NoDevice(SDL_GetError());
        if (e.initedSubsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            e.initedSubsystem = false;
        }
        return false;
    }
    // Stored while the device is still paused, as SDL opens it, so the callback finds the right
    // rate once playback starts.
    e.sampleRate = have.freq;
    e.device = dev;
    gDeviceState = static_cast<int>(AudioDeviceState::Open);
    SDL_PauseAudioDevice(dev, 0);
    Log::Info("Audio device opened at " + std::to_string(have.freq) + " Hz");
    return true;
}

void AudioEngine::Close() {
    BeginClose();
    FinishClose();
}

void AudioEngine::OpenInBackground() {
    auto& e = E();
    // A finished opener stays joinable until BeginClose or FinishClose joins it, so further calls
    // before that do nothing.
    if (e.opener.joinable() || e.device != 0) return;
    e.opener = std::thread([] {
        Open();
        SDL_TLSCleanup();  // SDL keeps an error text per thread; this thread is not SDL's
    });
}

void AudioEngine::BeginClose() {
    auto& e = E();
    if (e.opener.joinable()) e.opener.join();  // it is quick to finish once started
    if (e.closer.joinable()) return;
    // Swapping in 0 hands the id to one caller only, so the device can't be closed twice; IsOpen
    // is false from here on.
    const SDL_AudioDeviceID dev = e.device.exchange(0);
    if (dev == 0) return;
    SDL_PauseAudioDevice(dev, 1);
    e.closer = std::thread([dev] {
        SDL_CloseAudioDevice(dev);
        SDL_TLSCleanup();
    });
}

void AudioEngine::FinishClose() {
    auto& e = E();
    if (e.opener.joinable()) e.opener.join();
    if (e.closer.joinable()) e.closer.join();
    // Catches a device that BeginClose left open because an earlier closer had not been joined
    // yet.
    if (const SDL_AudioDeviceID dev = e.device.exchange(0)) SDL_CloseAudioDevice(dev);
    // Comes last: the device must be closed, and both threads done with SDL, before the subsystem
    // goes.
    if (e.initedSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        e.initedSubsystem = false;
    }
}

bool AudioEngine::IsOpen() {
    return E().device != 0;
}
int AudioEngine::SampleRate() {
    return E().sampleRate;
}

void AudioEngine::AddSource(std::shared_ptr<AudioSource> source) {
    if (!source) return;
    auto& e = E();
    std::lock_guard<std::mutex> lock(e.mutex);
    // A source listed twice would be rendered twice per block, running its generator at double
    // speed, so a repeated add is ignored.
    if (std::find(e.sources.begin(), e.sources.end(), source) == e.sources.end())
        e.sources.push_back(std::move(source));
}

// Waits for a mix in progress; once this returns, the mixer no longer renders the source. An
// unlisted source changes nothing.
void AudioEngine::RemoveSource(const std::shared_ptr<AudioSource>& source) {
    auto& e = E();
    std::lock_guard<std::mutex> lock(e.mutex);
    e.sources.erase(std::remove(e.sources.begin(), e.sources.end(), source), e.sources.end());
}

size_t AudioEngine::SourceCount() {
    auto& e = E();
    std::lock_guard<std::mutex> lock(e.mutex);
    return e.sources.size();
}

// Advances the same generators and gain ramps as the callback, so blocks rendered here are skipped
// by a device playing at the same time.
void AudioEngine::Mix(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0 || sampleRate <= 0) return;
    auto& e = E();
    std::lock_guard<std::mutex> lock(e.mutex);
    MixLocked(out, frames, sampleRate, e.sources);
}

}  // namespace hellhand::platform
