#include "platform/audio/MusicGenerator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hellhand::platform {
namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Every drone partial makes a whole number of cycles per loop (f * 64 s is an
// integer), so the drone is exactly periodic.
struct Partial {
    double freq;
    float amp;
    double lfoPeriod;  // seconds, divides the loop
    double lfoPhase;
    float pan;  // -1 left .. 1 right
};
constexpr Partial kDrone[] = {
    {55.0, 0.090f, 32.0, 0.00, 0.0f},                 // A1
    {55.0625, 0.055f, 16.0, 0.25, -0.4f},             // slow beat against it
    {82.5, 0.035f, 64.0, 0.50, 0.3f},                 // E2
    {110.0, 0.030f, 21.333333333333333, 0.1, -0.2f},  // A2
    {164.875, 0.012f, 12.8, 0.7, 0.5f},  // E3, a hair flat: beats slowly with the fifth's harmonic
    {130.8125, 0.010f, 64.0, 0.85, -0.5f},  // C3, the minor third, barely there
};

struct Note {
    double start;  // seconds into the loop
    double freq;
    float amp;
    float pan;
    double length;  // seconds to near silence
};
// Two phrases and a varied answer; sparse, low, in A minor.
constexpr double A3 = 220.0, C4 = 261.6256, D4 = 293.6648, E4 = 329.6276, F4 = 349.2282,
                 G4 = 391.9954, E3 = 164.8138, G3 = 195.9977, F3 = 174.6141, A4 = 440.0;
constexpr Note kNotes[] = {
    {1.0, A3, 0.060f, -0.3f, 7.0},  {5.0, E4, 0.040f, 0.4f, 6.0},   {9.5, C4, 0.045f, -0.1f, 6.5},
    {13.0, D4, 0.040f, 0.3f, 6.0},  {15.5, C4, 0.030f, 0.0f, 5.0},  {20.0, E3, 0.055f, -0.4f, 8.0},
    {26.0, A3, 0.050f, 0.2f, 7.0},  {30.0, G3, 0.045f, -0.2f, 6.5}, {33.0, F4, 0.030f, 0.5f, 6.0},
    {36.5, E4, 0.040f, 0.1f, 7.0},  {42.0, A4, 0.022f, -0.5f, 6.0}, {44.0, G4, 0.028f, 0.3f, 6.0},
    {47.0, E4, 0.035f, -0.1f, 7.0}, {52.0, F3, 0.050f, 0.2f, 7.5},  {56.5, E3, 0.050f, -0.3f, 8.0},
    {61.0, C4, 0.030f, 0.4f, 6.0},
};

float NoteVoice(double tau, const Note& n) {
    if (tau < 0.0 || tau >= n.length) return 0.0f;
    // Slow swell in, long exponential fall, forced to zero at the end.
    const double attack = 0.9;
    double env = tau < attack ? std::sin(0.5 * std::numbers::pi * tau / attack)
                              : std::exp(-(tau - attack) * 0.75);
    const double tail = n.length - tau;
    if (tail < 1.0) env *= tail;
    const double ph = kTwoPi * n.freq * tau;
    const double tone = std::sin(ph) + 0.28 * std::sin(2.0 * ph + 0.4) +
                        0.08 * std::sin(3.0 * ph + 1.1) +
                        0.05 * std::sin(ph * 1.002);  // a faint chorus
    return static_cast<float>(env * tone) * n.amp;
}
}  // namespace

void MusicGenerator::Reset(int sampleRate) {
    sampleRate_ = sampleRate;
    loopFrames_ = static_cast<int64_t>(std::llround(kLoopSeconds * sampleRate));
    position_ = 0;
    lowL_ = lowR_ = 0.0f;
    echoL_.assign(static_cast<size_t>(sampleRate * 0.77), 0.0f);
    echoR_.assign(static_cast<size_t>(sampleRate * 1.13), 0.0f);
    echoPosL_ = echoPosR_ = 0;
}

void MusicGenerator::Generate(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    if (sampleRate <= 0) {
        std::fill(out, out + frames * kAudioChannels, 0.0f);
        return;
    }
    if (sampleRate != sampleRate_) Reset(sampleRate);
    const double sr = sampleRate;
    for (int f = 0; f < frames; ++f) {
        const double t = static_cast<double>(position_) / sr;
        float droneL = 0.0f, droneR = 0.0f;
        for (const Partial& p : kDrone) {
            const double lfo = 0.6 + 0.4 * std::sin(kTwoPi * (t / p.lfoPeriod + p.lfoPhase));
            const float s =
                static_cast<float>(std::sin(kTwoPi * std::fmod(p.freq * t, 1.0)) * lfo) * p.amp;
            droneL += s * (1.0f - p.pan) * 0.5f;
            droneR += s * (1.0f + p.pan) * 0.5f;
        }
        float notesL = 0.0f, notesR = 0.0f;
        for (const Note& n : kNotes) {
            // A note that runs past the loop end is heard at the start too.
            double tau = t - n.start;
            if (tau < 0.0) tau += kLoopSeconds;
            const float v = NoteVoice(tau, n);
            notesL += v * (1.0f - n.pan) * 0.5f;
            notesR += v * (1.0f + n.pan) * 0.5f;
        }
        // The filter opens and closes once per loop.
        const double cutoff = 700.0 + 900.0 * (0.5 + 0.5 * std::sin(kTwoPi * t / kLoopSeconds));
        const float a = static_cast<float>(1.0 - std::exp(-kTwoPi * cutoff / sr));
        lowL_ += a * (notesL - lowL_);
        lowR_ += a * (notesR - lowR_);

        // Cross-fed echo, darker on each pass.
        float& eL = echoL_[echoPosL_];
        float& eR = echoR_[echoPosR_];
        const float outEchoL = eL, outEchoR = eR;
        eL = lowL_ + outEchoR * 0.38f;
        eR = lowR_ + outEchoL * 0.38f;
        echoPosL_ = (echoPosL_ + 1) % echoL_.size();
        echoPosR_ = (echoPosR_ + 1) % echoR_.size();

        float l = droneL + lowL_ + outEchoL * 0.45f;
        float r = droneR + lowR_ + outEchoR * 0.45f;
        out[f * kAudioChannels] = std::clamp(l, -1.0f, 1.0f);
        out[f * kAudioChannels + 1] = std::clamp(r, -1.0f, 1.0f);

        if (++position_ >= loopFrames_) position_ = 0;
    }
}

std::shared_ptr<AudioSource> MakeMusicSource() {
    auto src = std::make_shared<AudioSource>(std::make_unique<MusicGenerator>());
    return src;
}

double MusicLoopSeconds() {
    return MusicGenerator::kLoopSeconds;
}

}  // namespace hellhand::platform
