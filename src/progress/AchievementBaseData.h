#pragma once
// The fixed catalogue of the game's 83 achievements.
#include <memory>
#include <vector>

#include "progress/Achievement.h"

namespace hellhand {

using AchievementList = std::vector<std::shared_ptr<Achievement>>;

class AchievementBaseData {
  public:
    // A new list of new records: Combat, ItemConsumable, General, Legendary,
    // each group in ascending id order.
    static AchievementList GetAchievements();

    static constexpr int kCount = 83;

  private:
    static AchievementList& AddCombat(AchievementList& list);
    static AchievementList& AddItemConsumable(AchievementList& list);
    static AchievementList& AddGeneral(AchievementList& list);
    static AchievementList& AddLegendary(AchievementList& list);
};

}  // namespace hellhand
