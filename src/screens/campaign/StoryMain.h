#pragma once
// The campaign screen ("StoryMenu"): the map of the nine floors, the floor
// information panel with start, continue and retire, and the settlement of
// a finished run (won, lost, retired, or a duel that never reported its end).
#include <memory>
#include <string>

#include "screens/common/ScreenController.h"

namespace hellhand {

class AchievementSave;
class CampaignSave;
class UserSave;
class CharacterInventory;

class StoryMain : public ScreenController {
  public:
    StoryMain();

    // The opening: fetch the saves, open the panel of the run's floor,
    // settle or recover the last run, lay out the map.
    void Start() override;

    void FloorBtnClick(int floorNumber);
    // Starts or continues the run on the floor of the open panel, then changes to the duel.
    void StartBtnClick();
    void RetireBtnClick();
    void HideUnhideFloorStuff(int ongoingRunFloor = -1);
    void FloorEndingChecks();
    void InventoryCapacityController();

    int currentFloor = 0;
    std::shared_ptr<AchievementSave> achiSave;
    std::shared_ptr<CampaignSave> campaignSave;
    std::shared_ptr<UserSave> userSave;
    std::shared_ptr<CharacterInventory> charInventory;

  private:
    void BindButtons();
    void ShowRetireConfirm(bool show);
    void CloseResultPanel();
    void AddItemIcon(platform::Node& strip, const class Item& item);
    // Why a floor cannot be picked (sealed, or another floor's run under way), in the map's notice.
    void ExplainFloor(int floorNumber);
    std::string FeeShortText(int floorNumber) const;
    void ShowNotice(const std::string& text);
    int noticeCount_ = 0;
};

// Registers the "StoryMenu" scene.
void RegisterStoryMenuScene();
// The campaign's screens: "StoryMenu" and the dialog overlay template "DialogScreen".
void RegisterCampaignScreens();

}  // namespace hellhand
