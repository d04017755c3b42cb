#pragma once
// The dungeon screen ("DungeonMenu"): the key list with its buy popup, the
// chosen key's dungeon with its start button or the map of the run in
// progress with continue and retire, and the settlement of a finished run.
// The rules (prices, which key is spent, titles, payout) are in
// world/DungeonKeyShop.h and world/DungeonSettlement.h; this controller shows
// what they decide.
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/Node.h"
#include "screens/common/ScreenController.h"
#include "world/DgKey.h"
#include "world/DungeonKeyShop.h"

namespace hellhand {

class AchievementSave;
class CharacterInventory;
class DungeonSave;
class KeyInventory;
class UserSave;
struct DungeonResult;

namespace platform {
class Node;
}

class DungeonMenuMain : public ScreenController {
  public:
    static constexpr float kRunItemTile = 125, kResultItemTile = 180;

    DungeonMenuMain();

    // The opening: fetch the saves, settle or recover the last run, fill the
    // key list and the right-hand panel.
    void Start() override;
    void Update(float dt) override;

    void FillShop();
    void FillRightPanel();
    void FillNewKeyPanel(int keyId);
    void FillOngoingRunPanel();
    void OpenBuyPanelPopup(int keyId);
    void OnClickBuyAmountIncrease();
    void OnClickBuyAmountDecrease();
    void OnBuyButtonClick();
    void CloseBuyPanelBtn();
    // Starts or continues a run with `selectedDg`, then changes to the duel.
    void OnStartButtonClick();
    // Ends the run in progress as retired and settles it (after the player confirmed).
    void RetireBtnClick();
    // Settles the ended run and shows the result panel.
    void DungeonEndingChecks();
    void InventoryCapacityController();

    std::shared_ptr<UserSave> userSave;
    std::shared_ptr<KeyInventory> keyInventory;
    std::shared_ptr<DungeonSave> dungeonSave;
    std::shared_ptr<CharacterInventory> charInventory;
    std::shared_ptr<AchievementSave> achiSave;
    std::shared_ptr<DgKey> selectedDg;   // the key whose dungeon the right-hand panel shows
    std::shared_ptr<DgKey> selectedKey;  // the key of the buy popup
    int buyAmount = 0;

  private:
    void BindButtons();
    void ShowResult(const DungeonResult& result);
    void ShowBuyOffer();
    void ShowRetireConfirm(bool show);
    void FillEnemyMap(platform::Node& list);
    void BindMapRows();
    void BindMarker(platform::Node& marker, long long index);
    void ScrollMapTo(platform::Node& list, int level);
    void AddItemTile(platform::Node& strip, const std::shared_ptr<class Item>& item, float side);

    std::optional<KeyOffer> offer_;
    // The enemy map: its list, the pooled markers and the first row they show.
    platform::NodeHandle mapList_;
    std::vector<platform::NodeHandle> mapPool_;
    int mapPoolRows_ = 0;
    long long mapFirstRow_ = -1;
};

// Registers the "DungeonMenu" scene (and the enemy marker template).
void RegisterDungeonMenuScene();

}  // namespace hellhand
