#pragma once
// What the achievements screen shows and does, without its nodes: the
// category counts of its tiles, the rows of a category, a row's claim state,
// and the claim that pays a reward into the profile.
#include <memory>
#include <string>
#include <vector>

#include "progress/AchievementBaseData.h"

namespace hellhand {

class UserSave;

class AchievementClaim {
  public:
    struct CategoryCount {
        AchievementCategories category = AchievementCategories::Combat;
        std::string title;
        int progress = 0;        // completed achievements
        int maxProgress = 0;     // achievements of the category, inactive ones included
        int unclaimedCount = 0;  // completed and not claimed (never kept for Legendary)
    };

    enum class ClaimState { None, Claimable, Claimed };

    // "Combat", "Items & Consumables", "General", "Legendaries"; empty for a
    // value outside the four.
    static std::string CategoryTitle(AchievementCategories category);
    static bool IsCategory(AchievementCategories category);

    // The records the screen works with, in list order: the first record of
    // each id. Repeats (a second record would be a second claim of the same
    // reward) and records of an unknown category are left out, with one
    // error line each when `log` is set.
    static AchievementList Usable(const AchievementList& list, bool log = false);

    // One entry per category in the order of first appearance.
    static std::vector<CategoryCount> CountCategories(const AchievementList& list);
    // The active records of one category, in list order.
    static AchievementList RowsOf(const AchievementList& list, AchievementCategories category);

    // None for Legendary ones and for those not completed.
    static ClaimState StateOf(const Achievement& achi);
    // The date part of the completion date when completed, otherwise empty.
    static std::string DateText(const Achievement& achi);
    // progress + "/" + maxProgress.
    static std::string ProgressText(int progress, int maxProgress);
    // progress / maxProgress within [0, 1]; a goal of 0 or less reads as done.
    static float Fill(int progress, int maxProgress);

    struct Paid {
        bool claimed = false;
        int gold = 0, soul = 0, shard = 0;
    };
    // Claims a claimable record: marks it claimed, pays its positive rewards
    // through the profile's setters (which report the gains to the currency
    // achievements), then stores the claimed record last - all as one
    // action. `profile` is the process-wide profile. Anything not claimable
    // is refused and nothing changes.
    static Paid Claim(UserSave& profile, const std::shared_ptr<Achievement>& achi);

    // Developer control: completes the achievement at once (progress at its
    // goal, date of now, not claimed) and stores it. False for an unknown id.
    static bool FinishForTest(int achiId);
};

}  // namespace hellhand
