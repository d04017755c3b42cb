#pragma once
// The achievements screen ("AchievementMenu"): one tile per category with its
// completion count and a marker for rewards waiting, the active achievements
// of the chosen category with progress and rewards, and the claim that pays
// a completed achievement's reward into the profile.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Node.h"
#include "progress/Achievement.h"
#include "progress/AchievementClaim.h"
#include "screens/common/ScreenController.h"

namespace hellhand {

class AchievementSave;
class UserSave;

class AchievementMain : public ScreenController {
  public:
    AchievementMain();

    void Start() override;

    void FillCategories();
    void OpenCategoryAchis(AchievementCategories category);
    void ClaimAchiRewards(const std::shared_ptr<Achievement>& achi, platform::Node* relatedAchiObj);
    // A developer control: completes one achievement at once.
    void TestFinishAnAchi(int achiId = 2);

    std::shared_ptr<UserSave> userSave;
    std::shared_ptr<AchievementSave> achiSave;
    // In the order the categories were first met in the list.
    std::vector<AchievementClaim::CategoryCount> categories;
    AchievementCategories openCategory = AchievementCategories::Combat;

    // The row's node name in the list.
    static std::string RowName(int achiId);
    static std::string TileName(AchievementCategories category);
    // What a claim paid, as the screen says it: "Claimed Looter I: +150 shards".
    static std::string PaidText(const std::string& title, const AchievementClaim::Paid& paid);

  private:
    void FillRow(platform::Node& row, const std::shared_ptr<Achievement>& achi);
    void RefreshRows();
};

// Registers the "AchievementMenu" scene and its tile and row templates.
void RegisterAchievementScreen();

}  // namespace hellhand
