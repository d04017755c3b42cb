/*
 * Prepares achievements for display and pays out their rewards. Usable filters the raw list first,
 * and both the category counts and the rows are built from its result, so they agree on which
 * records exist. StateOf decides what can be claimed, and Claim relies on it before it marks the
 * record, credits the profile and stores the achievement.
 */
#include "progress/AchievementClaim.h"

#include <algorithm>
#include <set>

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Saturating.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"

namespace hellhand {

// An empty result means the category is unknown, and IsCategory depends on that. A new category
// needs a title here, or Usable drops its records.
std::string AchievementClaim::CategoryTitle(AchievementCategories category) {
    switch (category) {
        case AchievementCategories::Combat:
            return "Combat";
        case AchievementCategories::ItemConsumable:
            return "Items & Consumables";
        case AchievementCategories::General:
            return "General";
        case AchievementCategories::Legendary:
            return "Legendaries";
    }
    return {};
}

bool AchievementClaim::IsCategory(AchievementCategories category) {
    return !CategoryTitle(category).empty();
}

// Keeps the list's order and shares the records rather than copying them. Null entries are skipped
// without a log line.
AchievementList AchievementClaim::Usable(const AchievementList& list, bool log) {
    AchievementList out;
    std::set<int> seen;
    for (const auto& a : list) {
        if (!a) continue;
        if (!IsCategory(a->category)) {
            if (log)
                platform::Log::Error("achievements screen: achievement " + std::to_string(a->id) +
                                     " has the unknown category " +
                                     std::to_string(static_cast<int>(a->category)) +
                                     "; it is not shown");
            continue;
        }
        // Checked after the category, so a record with an unknown category does not use up its id
        // for a later valid one.
        if (!seen.insert(a->id).second) {
            if (log)
                platform::Log::Error("achievements screen: achievement " + std::to_string(a->id) +
                                     " is listed again; only its first record is shown");
            continue;
        }
        out.push_back(a);
    }
    return out;
}

// Categories come out in order of first appearance. Here maxProgress counts records and progress
// the completed ones, including those whose prerequisite is not met: three records with two
// completed and one of these claimed give 2 of 3 and, outside Legendary, one unclaimed.
std::vector<AchievementClaim::CategoryCount> AchievementClaim::CountCategories(
    const AchievementList& list) {
    std::vector<CategoryCount> out;
    for (const auto& a : Usable(list)) {
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const CategoryCount& c) { return c.category == a->category; });
        if (it == out.end()) {
            out.push_back({a->category, CategoryTitle(a->category), 0, 0, 0});
            // push_back may move the elements, so the iterator is taken anew.
            it = out.end() - 1;
        }
        ++it->maxProgress;
        if (a->completed) {
            ++it->progress;
            if (!a->claimed && a->category != AchievementCategories::Legendary)
                ++it->unclaimedCount;
        }
    }
    return out;
}

// Unlike the counts, the rows leave out achievements whose prerequisite is not met.
AchievementList AchievementClaim::RowsOf(const AchievementList& list,
                                         AchievementCategories category) {
    AchievementList out;
    for (const auto& a : Usable(list))
        if (a->category == category && a->prerequisiteOk) out.push_back(a);
    return out;
}

// Legendary achievements have no claim step, even when completed; CountCategories leaves them out
// of unclaimedCount to match.
AchievementClaim::ClaimState AchievementClaim::StateOf(const Achievement& achi) {
    if (achi.category == AchievementCategories::Legendary || !achi.completed)
        return ClaimState::None;
    return achi.claimed ? ClaimState::Claimed : ClaimState::Claimable;
}

std::string AchievementClaim::DateText(const Achievement& achi) {
    // Keeps the date and drops the offset: "01/01/2000 +3" becomes "01/01/2000". A shorter string
    // is returned whole.
    return achi.completed ? achi.completionDate.substr(0, 10) : std::string();
}

std::string AchievementClaim::ProgressText(int progress, int maxProgress) {
    return std::to_string(progress) + "/" + std::to_string(maxProgress);
}

float AchievementClaim::Fill(int progress, int maxProgress) {
    // A goal of zero or less shows as full, which also avoids dividing by zero.
    if (maxProgress <= 0) return 1.0f;
    // Progress beyond the goal stays at a full bar: 12 of 10 gives 1.2, clamped to 1.
    return std::clamp(static_cast<float>(static_cast<double>(progress) / maxProgress), 0.0f, 1.0f);
}

AchievementClaim::Paid AchievementClaim::Claim(UserSave& profile,
                                               const std::shared_ptr<Achievement>& achi) {
    Paid paid;
    // Also stops a second payment, since a claimed record is no longer Claimable.
    if (!achi || StateOf(*achi) != ClaimState::Claimable) {
        platform::Log::Error("achievements screen: achievement " +
                             std::to_string(achi ? achi->id : 0) +
                             " is not claimable; nothing paid");
        return paid;
    }
    // The profile and the achievement save change together or not at all.
    platform::WriteScope action;
    achi->claimed = true;
    // SatAdd stops at the type's limit instead of wrapping round. paid holds the reward itself,
    // not the difference in the balance.
    if (achi->rewardGold > 0) {
        profile.SetGold(platform::SatAdd(profile.gold, achi->rewardGold));
        paid.gold = achi->rewardGold;
    }
    if (achi->rewardSoul > 0) {
        profile.SetSoul(platform::SatAdd(profile.soul, achi->rewardSoul));
        paid.soul = achi->rewardSoul;
    }
    if (achi->rewardShard > 0) {
        profile.SetShard(platform::SatAdd(profile.shard, achi->rewardShard));
        paid.shard = achi->rewardShard;
    }
    // Last, so the claimed mark is what stays stored even when a currency
    // report read the achievement save again in between.
    AchievementSave().UpdateAchievement(achi);
    paid.claimed = true;
    return paid;
}

// Clears claimed too, so a finished achievement outside Legendary can be claimed again. An id that
// is not found returns false and stores nothing.
bool AchievementClaim::FinishForTest(int achiId) {
    auto achi = AchievementSave().GetAchievement(achiId);
    if (!achi) return false;
    achi->completed = true;
    achi->progress = achi->maxProgress;
    achi->completionDate = platform::FormatOffsetDate();
    achi->claimed = false;
    AchievementSave().UpdateAchievement(achi);
    return true;
}

}  // namespace hellhand
