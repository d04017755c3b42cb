// The synthesised music and the mixer, rendered without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Audio.h"

using namespace hellhand::platform;

namespace {
constexpr int kRate = 48000;

std::vector<float> Render(AudioSource& s, int frames) {
    // The 123 is far outside the valid range, so a sample that Render fails to write is caught by
    // the range and silence checks.
    std::vector<float> out(static_cast<size_t>(frames * kAudioChannels), 123.0f);
    s.Render(out.data(), frames, kRate);
    return out;
}

float Peak(const std::vector<float>& v) {
    float p = 0;
    for (float x : v) p = std::max(p, std::fabs(x));
    return p;
}
}  // namespace

TEST(AudioMusic, PlaysQuietlyAndStaysInRange) {
    auto music = MakeMusicSource();
    const auto out = Render(*music, kRate * 4);
    for (float x : out) {
        ASSERT_TRUE(std::isfinite(x));
        ASSERT_LE(std::fabs(x), 1.0f);
    }
    const float peak = Peak(out);
    EXPECT_GT(peak, 0.02f) << "the music should be audible";
    EXPECT_LT(peak, 0.6f) << "the music should stay quiet under the game";
}

TEST(AudioMusic, VolumeZeroAndMuteAreSilent) {
    auto a = MakeMusicSource();
    a->volume = 0.0f;
    // The volume is set before the first render, so there is no earlier level to ramp down from
    // and even the first sample must be 0.
    for (float x : Render(*a, 4096)) ASSERT_EQ(x, 0.0f);
    auto b = MakeMusicSource();
    b->mute = true;
    for (float x : Render(*b, 4096)) ASSERT_EQ(x, 0.0f);
    // Unmuting brings it back.
    b->mute = false;
    // This block, about 85 ms, is thrown away so that the peak is measured once the level has come
    // up.
    Render(*b, 4096);  // ramps up
    EXPECT_GT(Peak(Render(*b, kRate)), 0.01f);
}

TEST(AudioMusic, VolumeScalesTheSignal) {
    auto full = MakeMusicSource();
    auto half = MakeMusicSource();
    half->volume = 0.5f;
    const auto a = Render(*full, kRate), b = Render(*half, kRate);
    // Both sources start from the beginning and render the same notes, so they can be compared
    // sample by sample; every 97th is enough.
    for (size_t i = 0; i < a.size(); i += 97) EXPECT_NEAR(b[i], a[i] * 0.5f, 1e-5f);
}

TEST(AudioMusic, LoopPointHasNoClick) {
    auto music = MakeMusicSource();
    // A low rate keeps a whole loop cheap to render; the loop is in seconds.
    constexpr int kLowRate = 8000;
    // Converts the loop length to frames at the low rate, dropping any fraction of a frame.
    const int loop = static_cast<int>(MusicLoopSeconds() * kLowRate);
    // Render the whole loop plus a little, and compare the step across the
    // loop point with the steepest step anywhere else in the loop.
    std::vector<float> out(static_cast<size_t>((loop + 2048) * kAudioChannels));
    music->Render(out.data(), loop + 2048, kLowRate);
    float worst = 0;
    // Starts at 1 because a step needs the frame before it, and stops short of the loop point so
    // that a click there cannot raise the limit it is measured against.
    for (int f = 1; f < loop - 1; ++f)
        for (int ch = 0; ch < kAudioChannels; ++ch)
            worst =
                std::max(worst, std::fabs(out[static_cast<size_t>(f * kAudioChannels + ch)] -
                                          out[static_cast<size_t>((f - 1) * kAudioChannels + ch)]));
    for (int ch = 0; ch < kAudioChannels; ++ch) {
        // The step from the last frame of the loop to the first frame of its repeat. It may exceed
        // the steepest ordinary step by 5 percent, plus a tiny amount for rounding.
        const float step = std::fabs(out[static_cast<size_t>(loop * kAudioChannels + ch)] -
                                     out[static_cast<size_t>((loop - 1) * kAudioChannels + ch)]);
        EXPECT_LE(step, worst * 1.05f + 1e-6f);
    }
}

TEST(AudioMusic, MixerSumsSourcesAndForgetsRemovedOnes) {
    auto a = MakeMusicSource();
    auto b = MakeMusicSource();
    // The mixer's list is static and shared by the whole program, so the test needs it empty at
    // the start and takes both sources out again at the end.
    ASSERT_EQ(AudioEngine::SourceCount(), 0u);
    AudioEngine::AddSource(a);
    AudioEngine::AddSource(a);  // once only
    EXPECT_EQ(AudioEngine::SourceCount(), 1u);
    AudioEngine::AddSource(b);
    std::vector<float> mix(2048 * kAudioChannels);
    AudioEngine::Mix(mix.data(), 2048, kRate);
    EXPECT_GT(Peak(mix), 0.0f);
    for (float x : mix) ASSERT_LE(std::fabs(x), 1.0f);
    a->mute = true;
    b->mute = true;
    AudioEngine::Mix(mix.data(), 2048, kRate);  // ramps down
    // The block before still holds the fade from the audible level, so silence is only expected
    // from this second one.
    AudioEngine::Mix(mix.data(), 2048, kRate);
    EXPECT_EQ(Peak(mix), 0.0f);
    AudioEngine::RemoveSource(a);
    AudioEngine::RemoveSource(b);
    EXPECT_EQ(AudioEngine::SourceCount(), 0u);
    AudioEngine::Mix(mix.data(), 2048, kRate);
    EXPECT_EQ(Peak(mix), 0.0f);
}
