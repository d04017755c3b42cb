#pragma once
// The player's profile: name, cloud id, the three currencies and the pity
// counter of legendary drops. Currency gains are reported to the achievement
// hooks before they are stored.
#include <memory>
#include <string>

#include "save/SaveStore.h"

namespace hellhand {

class UserSave : public SaveKind<UserSave> {
  public:
    std::string userName = "John Doe";
    std::string userId;  // cloud id: 10 characters of 0-9A-F, empty while local only
    int gold = 1000;
    int soul = 0;
    int shard = 0;
    int legendaryPityDropTimer = 0;  // drops in a row without a legendary item

    template <class V>
    void Reflect(V& v) {
        v("userName", userName);
        v("userId", userId);
        v("gold", gold);
        v("soul", soul);
        v("shard", shard);
        v("legendaryPityDropTimer", legendaryPityDropTimer);
    }

    static constexpr const char* kKey = "UserSave";
    // No stored profile means no account yet: GetSave gives nothing.
    static constexpr bool kNothingWhenAbsent = true;
    static constexpr std::size_t kCloudIdLength = 10;

    // A fresh profile with that name and a new cloud id becomes the
    // process-wide instance, is written and returned.
    static std::shared_ptr<UserSave> GetFreshSave(const std::string& userName);

    // On the process-wide instance: clears the cloud id (emptyField) or
    // replaces it by a new one; writes and returns the resulting id.
    std::string ResetId(bool emptyField = false);

    // Each reports an increase to the achievement hooks first, then stores.
    void SetGold(int value);
    void SetSoul(int value);
    void SetShard(int value);
    void SetLegendaryPityDropTimer(int value);

    // A new cloud id: the first 10 hex digits of a random identifier, upper case.
    static std::string NewCloudId();
    // True for a text of exactly 10 characters of 0-9 and A-F.
    static bool IsCloudId(const std::string& id);
};

}  // namespace hellhand
