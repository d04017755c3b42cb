#pragma once
// The consumable shop overlay ("ConsShopScreen"), over the main menu or the
// duel: the twelve consumables with their prices and owned counts, and a buy
// popup that sells them for gold or soul within capacity and funds. The
// rules (prices, amounts, totals, the purchase) are ConsumableShop's; this
// controller applies them to the overlay's nodes.
//
// The overlay is modal: a full-screen blocker takes every tap and a key
// catcher every key its own buttons do not use. Escape closes the popup,
// then the shop; Return buys.
#include <functional>
#include <memory>
#include <string>

#include "platform/geometry/Math.h"
#include "save/SaveStore.h"
#include "screens/common/ScreenController.h"
#include "world/Consumable.h"

namespace hellhand {

class CharacterConsInventory;
class UserSave;

namespace platform {
class Node;
}

class ConsumableShopMain : public ScreenController {
  public:
    // The opening: fetch the inventory and the profile, fill the shop's
    // control bar, FillShop.
    ConsumableShopMain();
    void Start() override;

    void FillShop();
    // Each entry, with its id 1 to 12.
    void OpenBuyPanelPopup(int consId);
    void OnClickBuyAmountIncrease();
    void OnClickBuyAmountDecrease();
    void OnBuyButtonClick();
    // The popup's close button; also run after a purchase.
    void CloseBuyPanelBtn();
    // The overlay's close button: refreshes what lies under it, then removes the overlay.
    void CloseConsShopPanel();
    // Over a duel: the duel's list of owned consumables ("OwnedConsPanel").
    void FillOwnedConsItems();

    // The saves fetched at the opening. Fetching made them the process-wide
    // instances, so an opener that holds its own pointers takes these back
    // when the shop closes (see onClosed).
    std::shared_ptr<CharacterConsInventory> charConsInventory;
    std::shared_ptr<UserSave> userSave;
    // The consumable last chosen for buying (id 0: none yet) and the popup's amount.
    Consumable lastSelectedPot;
    int buyAmount = 1;
    // Units bought while the shop was open.
    int boughtCount = 0;

    // Set by the opener: runs once in CloseConsShopPanel, after the shop's own
    // refresh and before the overlay goes. The duel takes the saves back and
    // refreshes its consumable bar here.
    std::function<void(ConsumableShopMain&)> onClosed;

    bool Closed() const { return closed_; }

  private:
    platform::Node* Entry(int consId) const;
    void BindButtons();
    void FillEntry(int consId);
    void SetFrameLit(int consId, bool lit);
    // Applies the popup's buttons and total for buyAmount.
    void ShowBuyState();
    int Owned(int consId) const;
    int Funds(Currency currency) const;

    bool closed_ = false;
};

// Registers the overlay template "ConsShopScreen".
void RegisterConsShopScreen();

}  // namespace hellhand
