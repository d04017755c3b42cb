#pragma once
// The player's copy of the achievement catalogue, with progress. A stored
// list is used exactly as stored: ids it lacks stay missing (lookups find
// nothing) and its texts and rewards win over the catalogue's.
#include <memory>

#include "progress/AchievementBaseData.h"
#include "save/SaveStore.h"

namespace hellhand {

class AchievementSave : public SaveKind<AchievementSave> {
  public:
    AchievementList achievements;

    template <class V>
    void Reflect(V& v) {
        v("achievements", achievements);
    }

    static constexpr const char* kKey = "AchievementSave";
    // Nothing stored: a fresh copy of the catalogue, not written until a hook runs.
    static void OnNothingStored(std::shared_ptr<AchievementSave>& instance);
    // Drops empty entries of a stored list and logs ids it lacks, repeats or
    // does not know; everything else is kept as stored.
    static void AfterRead(AchievementSave& fresh);

    // These act on the process-wide instance, whichever object they are called on.

    // The list's own first record with that id (changing it changes the list), or null.
    std::shared_ptr<Achievement> GetAchievement(int achiId) const;
    // Puts `achi` in place of the first record with its id and writes; no such
    // record: nothing is written. False when nothing was written or the store refused.
    bool UpdateAchievement(const std::shared_ptr<Achievement>& achi);
    // The same for every record of `achis` in order (records without a match
    // are dropped), then one write, also when nothing matched.
    bool BulkUpdateAchievements(const AchievementList& achis);
};

}  // namespace hellhand
