// The player's options: stored each under its own key (never among the save
// kinds), read back with bad values treated as absent, and put in force on
// the engine and the audio channels.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "harness/ExpectError.h"
#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/GameOptions.h"

namespace {

using namespace hellhand;
using namespace hellhand::platform;

// Each test runs against an in-memory store put in place of the process-wide one, with the log
// captured. GameOptions::Set writes to that store and Load reads it back, while Apply changes the
// shared engine and audio channels. Because that state outlives a test, TearDown puts defaults in
// force before it hands the previous store back.
class GameOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto m = std::make_unique<MemoryPreferences>();
        mem = m.get();
        // SetPreferences takes ownership of the new store and returns the one it replaces, which
        // old holds until TearDown. From here mem is only a borrowed pointer, valid while the
        // test's store is installed.
        old = SetPreferences(std::move(m));
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        // Both calls come before the old store returns: Set writes its options to the current
        // preferences, so done later it would leave the defaults in the store from before the
        // test.
        GameOptions{}.Apply();
        GameOptions::Set(GameOptions{});
        SetPreferences(std::move(old));
    }
    MemoryPreferences* mem = nullptr;
    std::unique_ptr<PreferencesStore> old;
};

TEST_F(GameOptionsTest, NothingStoredGivesTheDefaults) {
    const GameOptions o = GameOptions::Load();
    EXPECT_EQ(o, GameOptions{});
    EXPECT_EQ(o.gameSpeed, 1);
    EXPECT_EQ(o.musicVolume, 100);
    EXPECT_FALSE(o.reducedMotion);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(GameOptionsTest, SetStoresEveryOptionUnderItsOwnKeyOnly) {
    GameOptions o;
    o.gameSpeed = 4;
    o.musicVolume = 30;
    o.effectsVolume = 0;
    o.reducedMotion = true;
    o.largerText = true;
    ASSERT_TRUE(GameOptions::Set(o));
    EXPECT_EQ(GameOptions::Load(), o);
    EXPECT_EQ(GameOptions::Current(), o);
    // Five plain keys, none of the nine save kinds: exports and imports never see them.
    ASSERT_EQ(mem->values.size(), 5u);
    for (const auto& [key, value] : mem->values) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(key.rfind("Options", 0), 0u) << key;
        EXPECT_TRUE(value.isInt) << key;
    }
}

TEST_F(GameOptionsTest, StoredValuesThatAreNotAllowedAreLoggedAndTreatedAsAbsent) {
    struct Case {
        const char* key;
        bool asText;
        int value;
        const char* text;
    };
    // The text counts only where asText is true, the number only where it is false. Being within 0
    // to 100 is not enough for a volume: 55 is refused, while 30 and 40 load in other tests.
    const Case cases[] = {
        {GameOptions::kGameSpeedKey, false, 3, ""},
        {GameOptions::kGameSpeedKey, false, 0, ""},
        {GameOptions::kGameSpeedKey, true, 0, "fast"},
        {GameOptions::kMusicVolumeKey, false, 105, ""},
        {GameOptions::kMusicVolumeKey, false, -10, ""},
        {GameOptions::kMusicVolumeKey, false, 55, ""},
        {GameOptions::kEffectsVolumeKey, false, INT_MAX, ""},
        {GameOptions::kReducedMotionKey, false, 2, ""},
        {GameOptions::kLargerTextKey, true, 0, "yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) +
                     (c.asText ? std::string(" = ") + c.text : " = " + std::to_string(c.value)));
        // Cleared each time so that a bad value from an earlier case cannot cause this case's
        // error.
        mem->values.clear();
        if (c.asText)
            mem->SetString(c.key, c.text);
        else
            mem->SetInt(c.key, c.value);
        hellhand::test::ExpectError planted(std::string("options: stored ") + c.key);
        EXPECT_EQ(GameOptions::Load(), GameOptions{});
    }
    // A bad key spoils only itself.
    mem->values.clear();
    // Speed 7 falls back to the default 1, while the music volume 40 beside it still loads.
    mem->SetInt(GameOptions::kGameSpeedKey, 7);
    mem->SetInt(GameOptions::kMusicVolumeKey, 40);
    hellhand::test::ExpectError planted(
        "options: stored OptionsGameSpeed 7 is not an allowed value");
    const GameOptions o = GameOptions::Load();
    EXPECT_EQ(o.gameSpeed, 1);
    EXPECT_EQ(o.musicVolume, 40);
}

TEST_F(GameOptionsTest, ApplyPutsSpeedMotionAndVolumesInForce) {
    GameOptions o;
    o.gameSpeed = 2;
    o.reducedMotion = true;
    o.musicVolume = 40;
    o.effectsVolume = 70;
    o.Apply();
    EXPECT_FLOAT_EQ(Engine::Get().timeScale, 2);
    EXPECT_TRUE(Engine::Get().reducedMotion);
    EXPECT_FLOAT_EQ(AudioEngine::ChannelVolume(AudioChannel::Music), 0.4f);
    EXPECT_FLOAT_EQ(AudioEngine::ChannelVolume(AudioChannel::Effects), 0.7f);

    // A source is scaled by its channel: music at 40 % plays at 40 % of its own volume.
    struct Ones : AudioGenerator {
        void Generate(float* out, int frames, int) override {
            for (int i = 0; i < frames * kAudioChannels; ++i) out[i] = 0.5f;
        }
    };
    AudioSource music(std::make_unique<Ones>(), AudioChannel::Music);
    AudioSource effect(std::make_unique<Ones>(), AudioChannel::Effects);
    // Room for 64 frames of two samples each; buf[127] is the last sample, read once the block is
    // done.
    float buf[2 * 64];
    music.Render(buf, 64, 48000);
    EXPECT_NEAR(buf[127], 0.5f * 0.4f, 1e-6);
    effect.Render(buf, 64, 48000);
    EXPECT_NEAR(buf[127], 0.5f * 0.7f, 1e-6);
    // Only the effects volume changes. The first block after it may still hold sound, so silence
    // is checked on the second.
    GameOptions silent = o;
    silent.effectsVolume = 0;
    silent.Apply();
    effect.Render(buf, 64, 48000);  // ramps down over this block
    effect.Render(buf, 64, 48000);
    for (float s : buf) EXPECT_EQ(s, 0.0f);
}

TEST_F(GameOptionsTest, LargerTextGrowsSmallPrintToAtLeastThirtyTwo) {
    GameOptions o;
    EXPECT_EQ(o.TextSize(24), 24);
    o.largerText = true;
    // 20 and 24 are both lifted to the minimum, while 40 grows by a quarter to 50. A quarter more
    // would bring 24 only to 30, below that minimum.
    EXPECT_EQ(o.TextSize(20), GameOptions::kLargerTextMin);
    EXPECT_EQ(o.TextSize(24), GameOptions::kLargerTextMin);
    EXPECT_EQ(o.TextSize(40), 50);
}

}  // namespace
