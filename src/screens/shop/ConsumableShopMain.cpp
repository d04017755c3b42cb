/*
 * Runs the consumable shop: fills the entries from the player's inventory and profile, opens the
 * buy popup for a tapped entry, carries out the purchase and tells the opener when the shop
 * closes. The popup's state is the chosen consumable and the amount, and ShowBuyState redraws the
 * popup from these two whenever one changes. ConsumableShop makes the decisions about price,
 * limits and the purchase itself; the code here shows its answers. After a purchase the entry and
 * the control bar are refreshed at once, while the screen beneath is brought up to date on
 * closing.
 */
#include "screens/shop/ConsumableShopMain.h"

#include <optional>
#include <string>
#include <tuple>

#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/UserSave.h"
#include "screens/common/FindOnScreen.h"
#include "screens/common/Palette.h"
#include "screens/common/UIUpdater.h"
#include "screens/shop/ConsumableShopLayout.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"
#include "world/ConsumableShop.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Color;
using platform::Image;
using platform::Log;
using platform::Node;
using platform::Text;

// A popup button, with its label faded while it is off.
void SetButton(Node* n, Node* label, bool enabled, Color on) {
    SetInteractable(n, enabled);
    SetTextColor(label, enabled ? on : palette::kDim.WithAlpha(0.6f));
}

const char* CurrencyName(Currency c) {
    switch (c) {
        case Currency::Gold:
            return "gold";
        case Currency::Soul:
            return "soul";
        case Currency::Shard:
            return "shards";
    }
    // Reached only by a value outside the enumerators; the text around it then simply lacks a
    // currency.
    return "";
}

void SetIcon(Node* n, const Consumable& c) {
    // Without a valid picture the node keeps what it has, so nothing is cleared here.
    if (c.iconObj.Valid()) SetPicture(n, c.iconObj);
}

// Ids run from 1 to kCount with both ends included. 0 is therefore unknown, which lets it mean
// that nothing is chosen.
bool KnownId(int consId) {
    return consId >= 1 && consId <= ConsumableData::kCount;
}

// An unknown id gives a default Consumable instead of a failure, so a caller that must tell the
// two apart has to ask KnownId itself, as OpenBuyPanelPopup does. The cast relies on the
// enumerators having the same numbers as the ids.
Consumable Lookup(int consId) {
    return KnownId(consId) ? ConsumableData::GetConsumable(static_cast<Consumable::Type>(consId))
                           : Consumable{};
}

const char* TierName(Consumable::TierType tier) {
    switch (tier) {
        case Consumable::TierType::Potion:
            return "POTION";
        case Consumable::TierType::Elixir:
            return "ELIXIR";
        case Consumable::TierType::Flask:
            return "FLASK";
    }
    return "";
}

}  // namespace

ConsumableShopMain::ConsumableShopMain()
    : ScreenController(scenes::kConsShopScreen, ScreenKind::Overlay) {}

// Gives null for an id out of range, which FillEntry and SetFrameLit rely on to do nothing.
Node* ConsumableShopMain::Entry(int consId) const {
    return KnownId(consId) ? Find("ShopItem" + std::to_string(consId) + "Panel") : nullptr;
}

// The stored number as it stands, or 0 without an inventory. Where a count is needed for a sum,
// ShowBuyState passes it through ConsumableShop::OwnedCount first.
int ConsumableShopMain::Owned(int consId) const {
    return charConsInventory ? charConsInventory->GetAmount(consId) : 0;
}

int ConsumableShopMain::Funds(Currency currency) const {
    // Without a profile there is nothing to pay with.
    return userSave ? ConsumableShop::Funds(*userSave, currency) : 0;
}

void ConsumableShopMain::Start() {
    // Both saves are fetched before anything is filled, because Owned and Funds read them. Without
    // a profile the shop still opens and can be looked through, but the funds are 0 and
    // OnBuyButtonClick returns early.
    charConsInventory = CharacterConsInventory::GetSave();
    userSave = UserSave::GetSave();
    for (const std::string& line : ConsumableShop::InventoryProblems(*charConsInventory))
        Log::Error(line);
    if (userSave)
        UIUpdater::UpdateConsControlBar(*userSave);
    else
        Log::Error("consumable shop: there is no profile; nothing can be bought");
    BindButtons();
    FillShop();
}

void ConsumableShopMain::BindButtons() {
    // The id is captured by value, so each entry's handler keeps its own number after the loop has
    // moved on.
    for (int id = 1; id <= ConsumableData::kCount; ++id)
        OnClick(Entry(id), [this, id] { OpenBuyPanelPopup(id); });
    const std::pair<const char*, void (ConsumableShopMain::*)()> bindings[] = {
        {"BuyAmountIncreaseBtn", &ConsumableShopMain::OnClickBuyAmountIncrease},
        {"BuyAmountDecreaseBtn", &ConsumableShopMain::OnClickBuyAmountDecrease},
        {"BuyButton", &ConsumableShopMain::OnBuyButtonClick},
        {"CloseBuyPanelBtn", &ConsumableShopMain::CloseBuyPanelBtn},
        {"CloseConsShopPanelBtn", &ConsumableShopMain::CloseConsShopPanel},
    };
    // The copy `op = op` takes the method pointer out of the table, which is gone by the time a
    // button is clicked.
    for (const auto& [name, op] : bindings) OnClick(Find(name), [this, op = op] { (this->*op)(); });
}

void ConsumableShopMain::FillShop() {
    for (int id = 1; id <= ConsumableData::kCount; ++id) FillEntry(id);
    // Comes after the entries are filled, so that the height is taken from the finished list.
    UIUpdater::AutoSetScrollerHeight(Find("ConsumableContent"));
}

// Called for each entry at the start and again for the one just bought, so the kind, the badge and
// the button are set for both cases, not just switched on.
void ConsumableShopMain::FillEntry(int consId) {
    Node* e = Entry(consId);
    if (!e) return;
    const Consumable c = Lookup(consId);
    const int stored = Owned(consId);
    // 1. The owned count.
    SetText(e->Child(shop_ui::kOwnedChild), ConsumableShop::OwnedText(stored, c.maxCapacity));
    // 2. The price, in its currency's colour with its symbol; neither price: left alone.
    Node* price = e->Child(shop_ui::kPriceChild);
    // Gold is tested first, so a consumable with both costs would show the gold one. With goldCost
    // 0 and soulCost 40 the entry shows 40 in the soul colour beside the soul symbol.
    if (c.goldCost > 0) {
        SetText(price, std::to_string(c.goldCost));
        SetTextColor(price, palette::kGoldAmount);
        SetActive(e->Child(shop_ui::kGoldSymbolChild), true);
        SetActive(e->Child(shop_ui::kSoulSymbolChild), false);
    } else if (c.soulCost > 0) {
        SetText(price, std::to_string(c.soulCost));
        SetTextColor(price, palette::kSoulAmount);
        SetActive(e->Child(shop_ui::kGoldSymbolChild), false);
        SetActive(e->Child(shop_ui::kSoulSymbolChild), true);
    }
    // 3. Icon, name, description.
    SetIcon(e->Child(shop_ui::kIconChild), c);
    SetText(e->Child(shop_ui::kNameChild), c.name);
    SetText(e->Child(shop_ui::kDescriptionChild), c.description);
    // Owned to capacity: the entry cannot be chosen, and says why.
    const bool full = ConsumableShop::IsFull(stored, c.maxCapacity);
    SetText(e->Child(shop_ui::kTierChild), TierName(c.tier));
    SetActive(e->Child(shop_ui::kTierChild), !full);
    SetActive(e->Child(shop_ui::kFullBadgeChild), full);
    SetInteractable(e, !full);
}

void ConsumableShopMain::SetFrameLit(int consId, bool lit) {
    Node* e = Entry(consId);
    auto* img = FindIn<Image>(e, "ConsFrameImg");
    if (!img) return;
    // The factor scales the edge colour: 1.0 leaves the gold as it is and 0.5 halves each colour
    // channel. The fill keeps its own alpha, so a fill that is transparent stays so.
    const float c = lit ? 1.0f : 0.5f;
    img->color = Color(c, c, c, img->color.a);
    img->outlineColor = palette::kGoldEdge * Color(c, c, c, 1);
}

void ConsumableShopMain::OpenBuyPanelPopup(int consId) {
    // 1. The entry chosen before goes grey.
    if (lastSelectedPot.id != 0) SetFrameLit(lastSelectedPot.id, false);
    // 2. Owned to capacity (or unknown, or not for sale): no popup.
    Node* popup = Find("BuyPanelPopup");
    const Consumable c = Lookup(consId);
    const int stored = Owned(consId);
    if (!KnownId(consId) || ConsumableShop::IsFull(stored, c.maxCapacity) ||
        !ConsumableShop::PriceOf(c)) {
        if (!KnownId(consId))
            Log::Error("consumable shop: no consumable with id " + std::to_string(consId));
        // A popup left from an earlier choice is closed too, so it cannot stay open for an entry
        // that was not the one tapped. The earlier choice itself is kept.
        SetActive(popup, false);
        return;
    }
    // 3.
    SetFrameLit(consId, true);
    // Each opening starts again at one, whatever amount was set for the last entry.
    buyAmount = 1;
    SetActive(popup, true);
    SetText(Find("BuyConsTitleTxt"), c.name);
    SetIcon(Find("BuyConsIconImg"), c);
    SetText(Find("BuyConsOwnedTxt"), "Owned " + ConsumableShop::OwnedText(stored, c.maxCapacity));
    // Has to be set before ShowBuyState, which takes the price, the capacity and the owned count
    // from it.
    lastSelectedPot = c;
    // 4.-6. Currency, colours, the buttons and the price of one.
    ShowBuyState();
}

// The one place where the amount, the total, the buttons and the hint are drawn. It runs on
// opening, after each step of the amount and after a purchase that failed, and returns at once if
// the chosen item has no price.
void ConsumableShopMain::ShowBuyState() {
    const std::optional<ShopPrice> price = ConsumableShop::PriceOf(lastSelectedPot);
    if (!price) return;
    const ShopBuyState s =
        ConsumableShop::BuyState(Owned(lastSelectedPot.id), lastSelectedPot.maxCapacity,
                                 Funds(price->currency), price->amount, buyAmount);
    SetText(Find("BuyAmountTxt"), std::to_string(s.amount));
    Node* total = Find("TotalPriceTxt");
    SetText(total, std::to_string(s.total));
    const bool gold = price->currency == Currency::Gold;
    // Being short of funds comes before the currency, so a total that cannot be paid has the same
    // colour for gold and for soul.
    SetTextColor(total, s.totalShort ? palette::kShort
                        : gold       ? palette::kGoldAmount
                                     : palette::kSoulAmount);
    SetActive(Find("ConsCostGoldIcon"), gold);
    SetActive(Find("ConsCostSoulIcon"), !gold);
    for (const auto& [button, label, enabled, on] :
         {std::tuple{"BuyButton", "BuyLabelTxt", s.buyEnabled, palette::kGold},
          std::tuple{"BuyAmountIncreaseBtn", "Text", s.plusEnabled, palette::kBone},
          std::tuple{"BuyAmountDecreaseBtn", "Text", s.minusEnabled, palette::kBone}}) {
        Node* b = Find(button);
        // The label is looked for inside its button, because plus and minus both have a child
        // called "Text" and a search of the whole shop could not tell them apart.
        SetButton(b, FindIn(b, label), enabled, on);
    }
    // Say why a button is off.
    const int owned = ConsumableShop::OwnedCount(Owned(lastSelectedPot.id));
    Node* hint = Find("BuyHintTxt");
    // Stays empty when nothing is in the way, which also clears an older hint.
    std::string why;
    // The order ranks the reasons: a total that cannot be paid comes first, then capacity, then
    // funds for one more. With a capacity of 5 and 3 owned, an amount of 2 gives 3 + 2 >= 5, hence
    // "No room for more"; if plus is already off at an amount of 1, then 4 < 5 and the funds are
    // the reason.
    if (s.totalShort)
        why = std::string("Not enough ") + CurrencyName(price->currency);
    else if (!s.plusEnabled && owned + s.amount >= lastSelectedPot.maxCapacity)
        why = "No room for more";
    else if (!s.plusEnabled)
        why = std::string("Not enough ") + CurrencyName(price->currency) + " for more";
    SetText(hint, why);
    SetTextColor(hint, s.totalShort ? palette::kShort : palette::kDim);
}

void ConsumableShopMain::OnClickBuyAmountIncrease() {
    const std::optional<ShopPrice> price = ConsumableShop::PriceOf(lastSelectedPot);
    if (!price) return;
    // Worked out afresh at each click from the current funds and inventory, so no stored limit can
    // go stale.
    const int most =
        ConsumableShop::MaxBuyAmount(Owned(lastSelectedPot.id), lastSelectedPot.maxCapacity,
                                     Funds(price->currency), price->amount);
    if (buyAmount >= most) return;  // the button is disabled there already
    buyAmount += 1;
    ShowBuyState();
}

void ConsumableShopMain::OnClickBuyAmountDecrease() {
    // The amount never goes below one here.
    if (buyAmount <= 1) return;
    buyAmount -= 1;
    ShowBuyState();
}

void ConsumableShopMain::OnBuyButtonClick() {
    if (lastSelectedPot.id == 0 || !userSave || !charConsInventory) return;
    // When the purchase is refused the popup stays open and is redrawn, so the player sees the
    // current state. The lines after this block run only for a purchase that went through.
    if (!ConsumableShop::Buy(*userSave, *charConsInventory, lastSelectedPot, buyAmount)) {
        ShowBuyState();
        return;
    }
    boughtCount += buyAmount;
    // Reads the inventory again, so an entry that has just reached its capacity gets its badge and
    // can no longer be chosen.
    FillEntry(lastSelectedPot.id);
    UIUpdater::UpdateConsControlBar(*userSave);
    CloseBuyPanelBtn();
}

// Serves the close button and the end of a purchase alike. The chosen item is not reset, so the
// next opening dims its frame once more, which changes nothing.
void ConsumableShopMain::CloseBuyPanelBtn() {
    SetActive(Find("BuyPanelPopup"), false);
    if (lastSelectedPot.id != 0) SetFrameLit(lastSelectedPot.id, false);
}

void ConsumableShopMain::CloseConsShopPanel() {
    // A second call, such as a key press and a tap together, must not notify the opener twice or
    // destroy the node again.
    if (closed_) return;
    closed_ = true;
    const std::string& under = platform::Engine::Get().ActiveSceneName();
    // Only the scene beneath is refreshed: the owned items in the game, the control bar on the
    // main menu. In another scene nothing is updated.
    if (under == scenes::kGameScene)
        FillOwnedConsItems();
    else if (under == scenes::kMainMenu && userSave)
        UIUpdater::UpdateControlBar(*userSave);
    if (onClosed) {
        // Called once; the opener's callback may capture what it likes.
        auto notify = std::move(onClosed);
        onClosed = nullptr;
        // The opener receives this controller while its node still exists, which is why the node
        // is destroyed after the callback and not before.
        notify(*this);
    }
    platform::Destroy(&GetNode());
}

void ConsumableShopMain::FillOwnedConsItems() {
    auto& engine = platform::Engine::Get();
    for (int id = 1; id <= ConsumableData::kCount; ++id) {
        // Searches through the engine and not with the shop's own Find, because these panels
        // belong to the scene beneath. A panel that is not there is skipped.
        Node* panel = engine.Find("OwnedConsItem" + std::to_string(id) + "Panel");
        if (!panel) continue;
        const Consumable c = Lookup(id);
        // The children are taken by position: 0 is the count, 1 the picture and 2 the name.
        // Changing their order in that scene would put the texts in the wrong places.
        SetText(panel->Child(0), ConsumableShop::OwnedText(Owned(id), c.maxCapacity));
        SetIcon(panel->Child(1), c);
        SetText(panel->Child(2), c.name);
    }
    if (Node* list = engine.Find("OwnedConsPanel")) UIUpdater::AutoSetScrollerWidth(list);
}

void RegisterConsShopScreen() {
    platform::Templates::Register(scenes::kConsShopScreen, [](Node& root) {
        // The nodes have to exist before the controller is added, as its Start looks them up to
        // bind and fill them.
        BuildConsShopScreenLayout(root);
        root.AddComponent<ConsumableShopMain>();
    });
}

}  // namespace hellhand
