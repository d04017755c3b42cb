/*
 * Creates the player's profile, manages its cloud id and changes its currencies. The three
 * currency setters share one helper that reports a gain to the achievements and then stores the
 * amount. A changed id or a new profile is written at once through the process-wide instance.
 */
#include "progress/UserSave.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>

#include "platform/services/Random.h"
#include "platform/services/Saturating.h"
#include "progress/AchievementEventSystem.h"
#include "progress/AchievementSave.h"

namespace hellhand {

namespace {

// Reports a gain before the new amount is stored.
void Store(UserSave& save, int& field, int value, Currency currency) {
    // Going from 100 to 150 reports 50; going down to 80 reports nothing. The old amount must
    // still be in `field` here, and the saturating subtraction keeps an extreme difference from
    // overflowing.
    if (value > field)
        AchievementEventSystem::CurrencyCollected(AchievementSave::GetSave(), currency,
                                                  platform::SatSub(value, field), false);
    field = value;
    save.ApplySaveToStore();
}

}  // namespace

std::string UserSave::NewCloudId() {
    std::string id;
    for (char c : platform::Rng().NewGuid()) {
        // The first dash comes after eight digits, before the id is full: "1a2b3c4d-5e6f-..."
        // becomes "1A2B3C4D5E".
        if (c == '-') continue;
        id += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (id.size() == kCloudIdLength) break;
    }
    return id;
}

bool UserSave::IsCloudId(const std::string& id) {
    // Lower-case digits are refused, which matches the upper-casing in NewCloudId.
    return id.size() == kCloudIdLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
           });
}

std::shared_ptr<UserSave> UserSave::GetFreshSave(const std::string& userName) {
    auto fresh = std::make_shared<UserSave>();
    fresh->userName = userName;
    fresh->userId = NewCloudId();
    Instance() = fresh;
    WriteInstance();
    return fresh;
}

std::string UserSave::ResetId(bool emptyField) {
    UserSave& profile = *Instance();
    profile.userId = emptyField ? std::string() : NewCloudId();
    WriteInstance();
    return profile.userId;
}

void UserSave::SetGold(int value) {
    Store(*this, gold, value, Currency::Gold);
}
void UserSave::SetSoul(int value) {
    Store(*this, soul, value, Currency::Soul);
}
void UserSave::SetShard(int value) {
    Store(*this, shard, value, Currency::Shard);
}

void UserSave::SetLegendaryPityDropTimer(int value) {
    legendaryPityDropTimer = value;
    ApplySaveToStore();
}

}  // namespace hellhand
