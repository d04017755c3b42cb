// The menus' sound effects play on the effects channel: audible after a
// press, silent at an effects volume of 0, untouched by the music volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/Audio.h"
#include "screens/common/UiSounds.h"

namespace {

using namespace hellhand;
using namespace hellhand::platform;

float Peak(UiSounds::Sound sound) {
    std::vector<float> buf(2 * 4800);
    UiSounds::Source()->Render(buf.data(), 4800,
                               48000);  // a quiet block: a volume change has ramped in
    UiSounds::Play(sound);
    float peak = 0;
    for (int block = 0; block < 3; ++block) {
        UiSounds::Source()->Render(buf.data(), 4800, 48000);
        for (float s : buf) peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

TEST(SettingsSounds, EffectsFollowTheEffectsVolumeOnly) {
    // Presses of earlier tests in this process wait for the next block (no
    // device renders here): play them out, or a coin's tail joins the first peak.
    std::vector<float> drain(2 * 4800);
    for (int i = 0; i < 20; ++i) UiSounds::Source()->Render(drain.data(), 4800, 48000);
    EXPECT_EQ(UiSounds::Source()->channel, AudioChannel::Effects);
    AudioEngine::SetChannelVolume(AudioChannel::Effects, 1);
    AudioEngine::SetChannelVolume(AudioChannel::Music, 0);
    const float tick = Peak(UiSounds::Sound::Tick);
    const float chime = Peak(UiSounds::Sound::Chime);
    EXPECT_GT(tick, 0.05f);
    EXPECT_GT(chime, 0.05f);
    // Silence between sounds: nothing plays without a press.
    std::vector<float> buf(2 * 4800);
    for (int i = 0; i < 10; ++i) UiSounds::Source()->Render(buf.data(), 4800, 48000);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](float v) { return v == 0.0f; }));

    AudioEngine::SetChannelVolume(AudioChannel::Effects, 0.5f);
    EXPECT_NEAR(Peak(UiSounds::Sound::Tick), tick * 0.5f, tick * 0.05f);
    AudioEngine::SetChannelVolume(AudioChannel::Effects, 0);
    EXPECT_EQ(Peak(UiSounds::Sound::Tick), 0.0f);
    AudioEngine::SetChannelVolume(AudioChannel::Effects, 1);
    AudioEngine::SetChannelVolume(AudioChannel::Music, 1);
}

}  // namespace
