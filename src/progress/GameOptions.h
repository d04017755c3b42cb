#pragma once
// The player's own options, beside the screen's size and mode on the
// settings screen: game speed, music and effects volume, reduced motion and
// larger text. Each lives under
// its own preferences key, apart from the nine save kinds, so exports and
// imports of saves neither carry nor change them. Any screen reads
// GameOptions::Current(); the settings screen changes them with Set().
#include <string>

namespace hellhand {

struct GameOptions {
    // Allowed values; anything else read from the store is treated as absent.
    static constexpr int kSpeeds[] = {1, 2, 4};
    static constexpr int kVolumeStep = 10;  // percent

    int gameSpeed = 1;           // 1, 2 or 4: scales animations and waits, never rules
    int musicVolume = 100;       // percent, 0..100 in steps of 10
    int effectsVolume = 100;     // percent, 0..100 in steps of 10
    bool reducedMotion = false;  // no shakes, no drifting numbers, no sliding panels
    bool largerText = false;     // the small texts of busy screens grow

    static constexpr const char* kGameSpeedKey = "OptionsGameSpeed";
    static constexpr const char* kMusicVolumeKey = "OptionsMusicVolume";
    static constexpr const char* kEffectsVolumeKey = "OptionsEffectsVolume";
    static constexpr const char* kReducedMotionKey = "OptionsReducedMotion";
    static constexpr const char* kLargerTextKey = "OptionsLargerText";

    // Reads every key; a missing key keeps its default, a value that is not
    // one of the allowed ones is logged and also keeps the default.
    static GameOptions Load();
    // Writes every key as one action. False when the store refused.
    bool Save() const;
    // Puts the options in force: the engine's time scale and reduced-motion
    // flag, the music and effects channel volumes.
    void Apply() const;

    // The options in force (defaults until Load/Set).
    static const GameOptions& Current();
    // Makes `options` current, applies and stores them.
    static bool Set(const GameOptions& options);
    // Loads, applies and makes current what is stored (the game's start).
    static void LoadAndApply();

    // A font size for the small texts of busy rows: unchanged normally, with
    // larger text at least kLargerTextMin and a quarter bigger.
    static constexpr float kLargerTextMin = 32;
    float TextSize(float normal) const;

    static bool IsSpeed(int v);
    static bool IsVolume(int v);
    // "1x", "2x", "4x"; "80%".
    static std::string SpeedLabel(int speed);
    static std::string VolumeLabel(int percent);

    bool operator==(const GameOptions&) const = default;
};

}  // namespace hellhand
