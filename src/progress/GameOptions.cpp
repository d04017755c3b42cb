/*
 * Holds one set of options in memory for the whole process and moves it between the preferences
 * store, the engine and the audio channels. At the start the stored values are read over the
 * defaults and put in force. A later change is corrected, made current, applied and only then
 * written, so it takes effect even when the write fails.
 */
#include "progress/GameOptions.h"

#include <algorithm>
#include <climits>

#include "platform/audio/Audio.h"
#include "platform/scene/Engine.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

namespace hellhand {

namespace {

GameOptions& CurrentOptions() {
    // Built with the defaults on the first call, so it can be used at any point of the start-up,
    // whatever order other statics are built in.
    static GameOptions current;
    return current;
}

// The stored integer, or nothing (with an error line) when the key holds
// something that is not an allowed value.
template <class Check>
bool ReadInt(const char* key, Check allowed, int& out) {
    auto& store = platform::Preferences();
    if (!store.HasKey(key)) return false;
    // The key is known to exist, so INT_MIN coming back marks a value that is not an integer. A
    // stored INT_MIN is refused along with it.
    const int v = store.GetInt(key, INT_MIN);
    if (v == INT_MIN || !allowed(v)) {
        const std::string shown =
            v == INT_MIN ? platform::Fmt("\"{0}\"", store.GetString(key, "")) : std::to_string(v);
        platform::Log::Error(std::string("options: stored ") + key + " " + shown +
                             " is not an allowed value; the default is used");
        return false;
    }
    // Written only on success; after any failure the caller's variable still holds its default.
    out = v;
    return true;
}

bool IsFlag(int v) {
    return v == 0 || v == 1;
}

}  // namespace

bool GameOptions::IsSpeed(int v) {
    return std::find(std::begin(kSpeeds), std::end(kSpeeds), v) != std::end(kSpeeds);
}

bool GameOptions::IsVolume(int v) {
    return v >= 0 && v <= 100 && v % kVolumeStep == 0;
}

std::string GameOptions::SpeedLabel(int speed) {
    return std::to_string(speed) + "x";
}

std::string GameOptions::VolumeLabel(int percent) {
    return std::to_string(percent) + "%";
}

GameOptions GameOptions::Load() {
    GameOptions o;
    ReadInt(kGameSpeedKey, IsSpeed, o.gameSpeed);
    ReadInt(kMusicVolumeKey, IsVolume, o.musicVolume);
    ReadInt(kEffectsVolumeKey, IsVolume, o.effectsVolume);
    int flag = 0;
    // The flag is used only when the read succeeded, so a value left from the previous key cannot
    // leak into this option.
    if (ReadInt(kReducedMotionKey, IsFlag, flag)) o.reducedMotion = flag == 1;
    if (ReadInt(kLargerTextKey, IsFlag, flag)) o.largerText = flag == 1;
    return o;
}

bool GameOptions::Save() const {
    auto& store = platform::Preferences();
    // Lives until the function returns and groups the five writes below into one action.
    platform::WriteScope action;
    bool ok = store.SetInt(kGameSpeedKey, gameSpeed);
    // The write stands before "&& ok" on purpose: the other way round, one failed write would skip
    // all the later ones.
    ok = store.SetInt(kMusicVolumeKey, musicVolume) && ok;
    ok = store.SetInt(kEffectsVolumeKey, effectsVolume) && ok;
    ok = store.SetInt(kReducedMotionKey, reducedMotion ? 1 : 0) && ok;
    ok = store.SetInt(kLargerTextKey, largerText ? 1 : 0) && ok;
    return ok;
}

void GameOptions::Apply() const {
    auto& engine = platform::Engine::Get();
    // Save and Load do not pass through Set, so a speed outside the list is caught here too and
    // runs as 1.
    engine.timeScale = static_cast<float>(IsSpeed(gameSpeed) ? gameSpeed : 1);
    engine.reducedMotion = reducedMotion;
    platform::AudioEngine::SetChannelVolume(
        platform::AudioChannel::Music,
        static_cast<float>(std::clamp(musicVolume, 0, 100)) / 100.0f);
    platform::AudioEngine::SetChannelVolume(
        platform::AudioChannel::Effects,
        static_cast<float>(std::clamp(effectsVolume, 0, 100)) / 100.0f);
}

const GameOptions& GameOptions::Current() {
    return CurrentOptions();
}

bool GameOptions::Set(const GameOptions& options) {
    GameOptions clean = options;
    if (!IsSpeed(clean.gameSpeed)) clean.gameSpeed = 1;
    clean.musicVolume = std::clamp(clean.musicVolume, 0, 100);
    clean.effectsVolume = std::clamp(clean.effectsVolume, 0, 100);
    CurrentOptions() = clean;
    clean.Apply();
    return clean.Save();
}

void GameOptions::LoadAndApply() {
    CurrentOptions() = Load();
    CurrentOptions().Apply();
}

float GameOptions::TextSize(float normal) const {
    if (!largerText) return normal;
    // The minimum decides for small fonts: 20 grows to 25 and is raised to 32, while 28 becomes
    // 35.
    return std::max(kLargerTextMin, normal * 1.25f);
}

}  // namespace hellhand
