#pragma once
// One achievement: its texts, goal, reward and the player's progress. The
// same record is the catalogue entry and the stored entry of AchievementSave.
#include <string>

namespace hellhand {

enum class AchievementCategories { Combat = 0, ItemConsumable = 1, General = 2, Legendary = 3 };

struct Achievement {
    int id = 0;
    std::string title;
    std::string description;
    int rewardGold = 0;
    int rewardSoul = 0;
    int rewardShard = 0;
    int progress = 0;
    int maxProgress = 0;
    AchievementCategories category = AchievementCategories::Combat;
    bool claimed = false;
    bool completed = false;
    bool prerequisiteOk = false;  // active: can progress and is listed
    std::string completionDate = kNeverCompletedDate;

    static constexpr const char* kNeverCompletedDate = "01/01/2000 +3";

    Achievement() = default;
    explicit Achievement(int id) : id(id) {}

    template <class V>
    void Reflect(V& v) {
        v("id", id);
        v("title", title);
        v("description", description);
        v("rewardGold", rewardGold);
        v("rewardSoul", rewardSoul);
        v("rewardShard", rewardShard);
        v("progress", progress);
        v("maxProgress", maxProgress);
        v("category", category);
        v("claimed", claimed);
        v("completed", completed);
        v("prerequisiteOk", prerequisiteOk);
        v("completionDate", completionDate);
    }

    bool operator==(const Achievement&) const = default;

    // Id conventions other code relies on.
    static constexpr int kFloorClearBase = 2000;  // floor n (1..9) clears achievement 2000 + n
    static constexpr int kFloorCount = 9;
    static constexpr int kLegendaryBase =
        3000;  // legendary n (1..12) belongs to achievement 3000 + n
    static constexpr int kLegendaryCount = 12;
};

}  // namespace hellhand
