/*
 * Runs the dungeon screen: it settles a finished run on opening, offers keys to choose, buy and
 * start with, and shows the run in progress with its loot and enemy map. Start loads the saves
 * first, because the fill methods and click handlers read them through pointers. The
 * ongoingRunExists flag of the dungeon save decides which right-hand panel shows and whether the
 * key cards respond. selectedDg is the key that Start or Continue plays, while selectedKey and
 * offer_ belong to the buy popup, so buying one key need not disturb the choice of another.
 * Handlers change a save or an offer first and then call the fill methods, which redraw from that
 * state.
 */
#include "screens/dungeon/DungeonMenuMain.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "gameart/GameArt.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/animation/Animator.h"
#include "platform/art/Resources.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/EnsureProfile.h"
#include "screens/common/FadeIn.h"
#include "screens/common/FindOnScreen.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/Palette.h"
#include "screens/common/SceneNames.h"
#include "screens/common/UIUpdater.h"
#include "screens/dungeon/DungeonMenuLayout.h"
#include "world/DgKeyData.h"
#include "world/DungeonPanels.h"
#include "world/DungeonSave.h"
#include "world/DungeonSettlement.h"
#include "world/KeyInventory.h"
#include "world/LootRoom.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Color;
using platform::Log;
using platform::Node;

// Distance from the top of one marker row to the top of the next: 150 + 12 = 162.
constexpr float kMarkerRow = kMarkerH + kMapGapY;

// The result is the first part of child names in the marker template; BindMarker appends
// "MainImage", "Crossed" or "Highlighter" to it, so these spellings must match the template's.
const char* MarkerPrefix(const std::shared_ptr<Enemy>& e) {
    if (e && e->type == EnemyType::MiniBoss) return "Miniboss";
    if (e && e->type == EnemyType::Boss) return "Boss";
    return "Standart";  // also a missing enemy or a type outside the three (logged when read)
}

}  // namespace

DungeonMenuMain::DungeonMenuMain() : ScreenController(scenes::kDungeonMenu) {}

// The order matters: the settlement may change the run and the funds, so it comes before the
// panels are filled. The control bar drawn here shows the funds before any payout, and ShowResult
// draws it again afterwards.
void DungeonMenuMain::Start() {
    // 1. The saves this screen works on, and the control bar.
    userSave = EnsureProfile();
    keyInventory = KeyInventory::GetSave();
    dungeonSave = DungeonSave::GetSave();
    charInventory = CharacterInventory::GetSave();
    achiSave = AchievementSave::GetSave();
    BindButtons();
    UIUpdater::UpdateControlBar(*userSave);

    // 2. Settle the last run, or recover one whose duel never reported its end.
    if (auto result =
            DungeonSettlement::SettleOnOpening(*dungeonSave, *userSave, *charInventory, achiSave))
        ShowResult(*result);

    // 3.
    FillShop();
    // Fills the shop once more after selectedDg is set, which moves the selection frame to the
    // right card.
    FillRightPanel();
}

// Card nodes are named by key number, such as "Key2Panel" and "Key2BuyBtn". The lambdas copy t,
// since the loop variable is gone by the time a click arrives. Key 0 is the free one and gets no
// buy button.
void DungeonMenuMain::BindButtons() {
    for (int t = 0; t < DgKey::kTypeCount; ++t) {
        const std::string n = std::to_string(t);
        OnClick(Find("Key" + n + "Panel"), [this, t] { FillNewKeyPanel(t); });
        if (t > 0) OnClick(Find("Key" + n + "BuyBtn"), [this, t] { OpenBuyPanelPopup(t); });
    }
    // The key is looked up at the click, not at binding, because this one button serves whichever
    // key the panel shows.
    OnClick(Find("KeyBuyBtn"), [this] {
        if (selectedDg) OpenBuyPanelPopup(static_cast<int>(selectedDg->type));
    });
    OnClick(Find("StartBtn"), [this] { OnStartButtonClick(); });
    // Continue shares the handler of Start; FillOngoingRunPanel has by then set selectedDg to the
    // key of the run.
    OnClick(Find("ContinueBtn"), [this] { OnStartButtonClick(); });
    OnClick(Find("RetireBtn"), [this] { ShowRetireConfirm(true); });
    OnClick(Find("RetireCancelBtn"), [this] { ShowRetireConfirm(false); });
    OnClick(Find("RetireConfirmBtn"), [this] {
        // Closed before the run is retired, so the confirmation is gone when the result panel pops
        // up.
        ShowRetireConfirm(false);
        RetireBtnClick();
    });
    OnClick(Find("BuyAmountIncreaseBtn"), [this] { OnClickBuyAmountIncrease(); });
    OnClick(Find("BuyAmountDecreaseBtn"), [this] { OnClickBuyAmountDecrease(); });
    OnClick(Find("BuyButton"), [this] { OnBuyButtonClick(); });
    OnClick(Find("BuyCloseBtn"), [this] { CloseBuyPanelBtn(); });
    OnClick(Find("ResultOkBtn"), [this] { SetActive(Find("DungeonResultPanel"), false); });
    OnClick(Find("BackBtn"), [] { CustomSceneManager::ChangeScene(scenes::kMainMenu); });
}

// Redraws the cards from the saves and selectedDg without changing either. Call it after a change
// to the owned amounts, the run flag or the chosen key, or the cards show old values.
void DungeonMenuMain::FillShop() {
    const bool running = dungeonSave->ongoingRunExists;
    for (int t = 0; t < DgKey::kTypeCount; ++t) {
        const auto key = DgKeyData::GetKey(static_cast<DgKey::Type>(t));
        Node* card = Find("Key" + std::to_string(t) + "Panel");
        if (!key || !card) continue;
        // The free key has no amount to show.
        SetActive(FindIn(card, "KeyAmountBadge"), t > 0);
        if (t > 0)
            SetLabel(FindIn(card, "KeyAmountTxt"),
                     "x" + std::to_string(keyInventory->GetAmount(t)));
        if (key->iconObj) SetPicture(FindIn(card, "KeyImage"), key->iconObj);
        SetLabel(FindIn(card, "KeyNameTxt"), key->name);
        if (t > 0) {
            // A positive soul price wins over the gold price: with soulCost 5 and goldCost 300 the
            // card shows 5 and the soul icon.
            const bool soul = key->soulCost > 0;
            SetLabel(FindIn(card, "KeyPriceTxt"),
                     std::to_string(soul ? key->soulCost : key->goldCost));
            SetPicture(FindIn(card, "KeyPriceIcon"),
                       platform::Resources::LoadPicture(
                           "UI/Icons", soul ? gameart::kIconSoul : gameart::kIconGold));
        }
        // A key is chosen only while no run is in progress.
        SetInteractable(card, !running);
        SetActive(FindIn(card, "KeySelectedFrame"),
                  selectedDg && static_cast<int>(selectedDg->type) == t);
    }
}

// Without a run the choice goes back to the Trash key, so calling this drops a key the player had
// picked before.
void DungeonMenuMain::FillRightPanel() {
    if (dungeonSave->ongoingRunExists) {
        SetActive(Find("OngoingRunPanel"), true);
        SetActive(Find("NewKeyPanel"), false);
        FillOngoingRunPanel();
    } else {
        FillNewKeyPanel(static_cast<int>(DgKey::Type::Trash));
        SetActive(Find("OngoingRunPanel"), false);
        SetActive(Find("NewKeyPanel"), true);
    }
}

// Chooses a key and shows its details. An unknown id returns before selectedDg is touched, so the
// earlier choice stays. keyId serves both as the enum value and as the index into the key
// inventory. FillShop at the end does not call back into this method.
void DungeonMenuMain::FillNewKeyPanel(int keyId) {
    auto key = DgKeyData::GetKey(static_cast<DgKey::Type>(keyId));
    if (!key) {
        Log::Error("DungeonMenu: there is no key " + std::to_string(keyId));
        return;
    }
    Node* panel = Find("NewKeyPanel");
    // 1.
    selectedDg = key;
    if (key->iconObj) SetPicture(FindIn(panel, "KeyIcon"), key->iconObj);
    SetLabel(FindIn(panel, "KeyNameTxt"), key->name);
    SetLabel(FindIn(panel, "KeyDescTxt"), key->description);

    // 2. The enemy groups.
    const EnemyGroups groups = DungeonPanels::GroupsOf(*key);
    Node* enemies = FindIn(panel, "EnemiesPanel");
    const std::pair<const char*, int> counts[] = {
        {"Normal", groups.normal}, {"Elite", groups.elite}, {"Boss", groups.boss}};
    for (const auto& [name, count] : counts) {
        Node* group = FindIn(enemies, name);
        // Shown again first, because the key viewed before may have hidden this group with a count
        // of 0.
        SetActive(group, true);
        // An unknown make-up puts the placeholder in all three groups and hides none, whatever the
        // counts say.
        if (groups.unknown) {
            SetLabel(FindIn(group, "CountTxt"), DungeonPanels::kUnknownCount);
        } else {
            SetLabel(FindIn(group, "CountTxt"), std::to_string(count));
            if (count == 0) SetActive(group, false);
        }
    }

    // 3. Start, and what it takes.
    const bool free = key->type == DgKey::Type::Trash;
    const int owned = keyInventory->GetAmount(keyId);
    SetLabel(FindIn(panel, "KeyOwnedTxt"),
             free ? "No key needed"
                  : "You own " + std::to_string(owned) + (owned == 1 ? " key" : " keys"));
    SetActive(FindIn(panel, "KeyBuyBtn"), !free);
    SetInteractable(Find("StartBtn"), DungeonKeyShop::CanStart(key->type, *keyInventory));

    // 4.
    SetActive(panel, true);
    InventoryCapacityController();
    FillShop();  // the chosen key's frame
}

// Shows the saved run and makes its key selectedDg, which Continue needs. It does not show the
// panel itself; FillRightPanel does that before calling.
void DungeonMenuMain::FillOngoingRunPanel() {
    const DungeonSave& run = *dungeonSave;
    auto key = DgKeyData::GetKey(run.currentKeyId);
    if (!key) {
        // The opening settles such a run; nothing here may read past it.
        Log::Error("DungeonMenu: the run's key " +
                   std::to_string(static_cast<int>(run.currentKeyId)) + " is no dungeon key");
        return;
    }
    Node* panel = Find("OngoingRunPanel");
    // 1.
    selectedDg = key;
    SetLabel(FindIn(panel, "DgNameTxt"), key->name);
    SetLabel(FindIn(panel, "DgDescTxt"), key->description);
    // For level 12 of a run with 40 enemies the text is "Level 12 of 40"; an endless run names no
    // total.
    const std::string level = "Level " + std::to_string(run.currentLevelId);
    SetLabel(FindIn(panel, "DgLevelTxt"),
             key->type == DgKey::Type::Endless
                 ? level + "  \xC2\xB7  endless"
                 : level + " of " + std::to_string(run.enemies.size()));
    SetLabel(FindIn(panel, "GoldDgTxt"), std::to_string(run.earnedGold));
    SetLabel(FindIn(panel, "SoulDgTxt"), std::to_string(run.earnedSoul));
    SetLabel(FindIn(panel, "DgRewardMultiplierTxt"),
             DungeonPanels::RewardMultiplierText(run.currentRewardPercent));

    // 2. The items won so far.
    Node* strip = FindIn(FindIn(panel, "ItemStrip"), "Scroll View/Viewport/DroppedItemsPanel");
    if (strip) {
        // The panel can be filled more than once, so the old tiles go first; otherwise the items
        // would appear twice.
        DestroyChildren(strip);
        for (const auto& item : run.earnedItems)
            if (item) AddItemTile(*strip, item, kRunItemTile);
    }
    SetActive(FindIn(panel, "NoItemsTxt"), run.earnedItems.empty());

    // 3. The enemy map.
    if (Node* map = FindIn(FindIn(panel, "EnemyMap"), "Scroll View/Viewport/EnemiesPanel")) {
        // The map must be filled before it is scrolled: filling sets the list height that limits
        // the scroll, and the new markers get their levels only from the binding at the end of
        // ScrollMapTo.
        FillEnemyMap(*map);
        ScrollMapTo(*map, run.currentLevelId);
    }

    // 4.
    if (strip) UIUpdater::AutoSetScrollerWidth(strip);
    InventoryCapacityController();
    FillShop();
}

// The map holds one marker per level, but only the rows in sight (and one on
// either side) are built; scrolling binds them to other levels, so a run of
// any length costs the same few dozen markers.
void DungeonMenuMain::FillEnemyMap(Node& list) {
    DestroyChildren(&list);
    mapList_ = list.Handle();
    mapPool_.clear();
    // No clamped first row is ever -1, so the next BindMapRows cannot take its early return and
    // leave the new markers unbound.
    mapFirstRow_ = -1;
    const long long levels = static_cast<long long>(dungeonSave->enemies.size());
    // Rounds up, so a part-filled last row counts: 20 levels give 28 / 9 = 3 rows.
    const long long rows = (levels + kMapColumns - 1) / kMapColumns;
    // Three rows need 20 + 450 + 24 = 494. The max keeps an empty list from subtracting a gap.
    list.SetHeight(
        static_cast<float>(2 * kMapPad + rows * kMarkerH + std::max(0LL, rows - 1) * kMapGapY));
    Node* viewport = list.Parent();
    const float view = viewport && viewport->Height() > 0 ? viewport->Height() : 2 * kMarkerRow;
    // The two extra rows cover the one kept above the view and the one that shows when the view
    // starts inside a row. A view 500 high gives 4 + 2 = 6 rows, or 54 markers. A viewport without
    // a height yet is taken as two rows.
    mapPoolRows_ = static_cast<int>(std::ceil(view / kMarkerRow)) + 2;
    // A short run gets no spare markers: 20 levels build 20, even where the window has room for
    // 54.
    const long long pool =
        std::min<long long>(levels, static_cast<long long>(mapPoolRows_) * kMapColumns);
    for (long long i = 0; i < pool; ++i) {
        Node* marker = platform::Instantiate(kEnemyMarkerTemplate, list);
        if (!marker) break;  // the template is missing: logged by Instantiate
        // BindMapRows places markers from the list's top left corner, with y going negative
        // downwards.
        marker->SetAnchor(platform::Anchor::TopLeft);
        mapPool_.push_back(marker->Handle());
    }
}

// Gives the pooled markers to the rows around the scroll position. It is cheap to call each frame,
// because it stops as soon as the first row of the window is the one already bound.
void DungeonMenuMain::BindMapRows() {
    Node* list = mapList_.Get();
    if (!list || mapPool_.empty()) return;
    const long long levels = static_cast<long long>(dungeonSave->enemies.size());
    const long long rows = (levels + kMapColumns - 1) / kMapColumns;
    // The first row of the window: one above the first row in sight.
    const float scrolled = std::max(0.f, list->rect.anchoredPosition.y - kMapPad);
    // A scroll offset of 500 gives 490 / 162 = 3 whole rows passed, so the window starts at row 2.
    // The offset is held at 0 or more above, so the cast rounds down.
    long long first = static_cast<long long>(scrolled / kMarkerRow) - 1;
    // At the end of the list the window stops with its last row on the last row of the map: 12
    // rows and 6 pooled rows give a highest start of 6. The inner max keeps the upper bound from
    // falling below 0, which std::clamp does not allow.
    first = std::clamp<long long>(first, 0, std::max(0LL, rows - mapPoolRows_));
    if (first == mapFirstRow_) return;
    mapFirstRow_ = first;
    // A run shorter than a row sits in the middle; longer ones fill rows from the left.
    const long long perRow = std::min<long long>(levels, kMapColumns);
    // Four levels take 4 * 100 + 3 * 10 = 430, which leaves a margin of 285 on a list 1000 wide. A
    // full row takes 980 and leaves 10.
    const float rowWidth =
        static_cast<float>(perRow) * kMarkerW + static_cast<float>(perRow - 1) * kMapGapX;
    const float left =
        std::max(0.f, (list->Width() > 0 ? list->Width() : kMapWidth) - rowWidth) / 2;
    for (size_t k = 0; k < mapPool_.size(); ++k) {
        Node* marker = mapPool_[k].Get();
        if (!marker) continue;
        // Slot k always holds the k-th level of the window. With first = 2 and k = 5 the index is
        // 23, which is row 2, column 5, placed at x = 10 + 5 * 110 = 560 and y = -(10 + 2 * 162) =
        // -334 on a list 1000 wide.
        const long long index = first * kMapColumns + static_cast<long long>(k);
        // Happens when the window ends in a part-filled row: with 100 levels and a window of 54
        // starting at row 6, the last 8 slots have no level and are hidden.
        if (index >= levels) {
            marker->SetActive(false);
            continue;
        }
        const long long row = index / kMapColumns, col = index % kMapColumns;
        // The slot may have been hidden by an earlier window.
        marker->SetActive(true);
        marker->SetPosition(left + static_cast<float>(col) * (kMarkerW + kMapGapX),
                            -(kMapPad + static_cast<float>(row) * kMarkerRow));
        BindMarker(*marker, index);
    }
}

// index counts from 0, while the label and currentLevelId count from 1. A marker still carries the
// look of the level it showed before, so every kind's picture and overlay, and the alpha, are
// reset before the new state is applied.
void DungeonMenuMain::BindMarker(Node& marker, long long index) {
    const auto& enemy = dungeonSave->enemies[static_cast<size_t>(index)];
    const std::string prefix = MarkerPrefix(enemy);
    for (const char* p : {"Standart", "Miniboss", "Boss"}) {
        const std::string kind = p;
        SetActive(marker.FindChild(kind + "MainImage"), kind == prefix);
        SetActive(marker.FindChild(kind + "Crossed"), false);
        SetActive(marker.FindChild(kind + "Highlighter"), false);
    }
    SetLabel(marker.FindChild("LevelTxt"), std::to_string(index + 1));
    // Undoes the fading a crossed-out level left on this marker.
    marker.alpha = 1;
    switch (DungeonPanels::MarkerAt(index, dungeonSave->currentLevelId)) {
        case DungeonPanels::Marker::Crossed:
            SetActive(marker.FindChild(prefix + "Crossed"), true);
            marker.alpha = 0.62f;
            break;
        case DungeonPanels::Marker::Highlighted:
            SetActive(marker.FindChild(prefix + "Highlighter"), true);
            break;
        case DungeonPanels::Marker::Ahead:
            break;
    }
}

// Polls the scroll position each frame and does nothing while the map is hidden or gone.
void DungeonMenuMain::Update(float) {
    // Keeps the map's markers on the rows in sight while it scrolls.
    if (Node* list = mapList_.Get(); list && list->ActiveInHierarchy()) BindMapRows();
}

// Expects the list inside a viewport inside a ScrollView; without that, or with a level below 1,
// the map starts at the top.
void DungeonMenuMain::ScrollMapTo(Node& list, int level) {
    Node* viewport = list.Parent();
    Node* scroll = viewport ? viewport->Parent() : nullptr;
    auto* sv = scroll ? scroll->GetComponent<platform::ScrollView>() : nullptr;
    if (sv && level >= 1) {
        // The row before the current one stays in sight, as a reminder of the road behind.
        const long long row = (static_cast<long long>(level) - 1) / kMapColumns;
        // Level 30 is in row 29 / 9 = 3, so the list scrolls to 2 * 162 = 324 and row 2 is the
        // first in sight. Levels 1 to 18 stay at the top.
        const float want = static_cast<float>(std::max(0LL, row - 1)) * kMarkerRow;
        // A list shorter than its viewport gives 0, so it does not scroll at all.
        const float range = std::max(0.f, list.Height() - viewport->Height());
        // Movement left over from an earlier drag would otherwise carry the list off the position
        // set next.
        sv->StopMovement();
        list.rect.anchoredPosition.y = std::clamp(want, 0.f, range);
    } else {
        list.rect.anchoredPosition.y = 0;
    }
    // Binds at once instead of waiting for Update, as freshly made markers have no level yet.
    BindMapRows();
}

// The item is dereferenced, so it must not be null. Without a preview panel on the screen the tile
// still shows its picture.
void DungeonMenuMain::AddItemTile(Node& strip, const std::shared_ptr<Item>& item, float side) {
    Node& tile = BuildDungeonItemTile(strip, side);
    SetPicture(tile.FindChild("ItemImg"),
               Item::GetSprite(item->spriteSheetPath, item->spriteIndex));
    if (Node* preview = Find("itemPreviewPanel")) AttachItemPreview(tile, item, *preview);
}

// offer_ is replaced before it is checked, so a key that is not for sale leaves no offer behind
// and the popup's handlers do nothing. selectedKey changes only once there is an offer.
void DungeonMenuMain::OpenBuyPanelPopup(int keyId) {
    auto key = DgKeyData::GetKey(static_cast<DgKey::Type>(keyId));
    if (!key) {
        Log::Error("DungeonMenu: there is no key " + std::to_string(keyId) + " to buy");
        return;
    }
    offer_ = DungeonKeyShop::OpenOffer(*key, *userSave);
    if (!offer_) {
        // The free key is never sold; an empty popup would only mislead.
        Log::Error("DungeonMenu: the key \"" + key->name + "\" is not for sale");
        return;
    }
    selectedKey = key;
    Node* panel = Find("BuyPanel");
    SetLabel(FindIn(panel, "BuyKeyNameTxt"), key->name);
    if (key->iconObj) SetPicture(FindIn(panel, "BuyKeyIcon"), key->iconObj);
    ShowBuyOffer();
    Pop(panel);
}

// Draws the popup from offer_ alone; the handlers change the offer and then call this. The offer
// decides which buttons work, and its totalRed flag sets both the price colour and the note that
// the funds do not cover one key.
void DungeonMenuMain::ShowBuyOffer() {
    if (!offer_) return;
    const KeyOffer& o = *offer_;
    buyAmount = o.amount;
    const bool soul = o.currency == Currency::Soul;
    SetActive(Find("CostGoldIcon"), !soul);
    SetActive(Find("CostSoulIcon"), soul);
    SetLabel(Find("BuyAmountTxt"), std::to_string(o.amount));
    if (Node* total = Find("TotalPriceTxt")) {
        SetLabel(total, std::to_string(o.total));
        if (auto* t = total->GetComponent<platform::Text>())
            t->color = o.totalRed ? palette::kShort : palette::kGoldAmount;
    }
    SetInteractable(Find("BuyAmountIncreaseBtn"), o.plusEnabled);
    SetInteractable(Find("BuyAmountDecreaseBtn"), o.minusEnabled);
    SetInteractable(Find("BuyButton"), o.buyEnabled);
    const std::string funds = "You have " + std::to_string(DungeonKeyShop::Funds(o, *userSave)) +
                              (soul ? " soul" : " gold");
    if (Node* f = Find("BuyFundsTxt")) {
        SetLabel(f, o.totalRed ? funds + ": not enough for one key" : funds);
        if (auto* t = f->GetComponent<platform::Text>())
            t->color = o.totalRed ? palette::kEmber : palette::kDim;
    }
}

// The new amount and its limits are worked out by DungeonKeyShop, which needs the funds to raise
// the amount but not to lower it. Redrawing then updates the price and the buttons.
void DungeonMenuMain::OnClickBuyAmountIncrease() {
    if (!offer_) return;
    DungeonKeyShop::Increase(*offer_, *userSave);
    ShowBuyOffer();
}

void DungeonMenuMain::OnClickBuyAmountDecrease() {
    if (!offer_) return;
    DungeonKeyShop::Decrease(*offer_);
    ShowBuyOffer();
}

// A refused purchase keeps the popup open with a fresh offer, so the amount picked before is
// dropped. A successful one redraws the amounts and funds before closing.
void DungeonMenuMain::OnBuyButtonClick() {
    if (!offer_ || !selectedKey) return;
    if (!DungeonKeyShop::Buy(*offer_, *userSave, *keyInventory)) {
        // The funds changed under the popup: show what they buy now.
        offer_ = DungeonKeyShop::OpenOffer(*selectedKey, *userSave);
        ShowBuyOffer();
        return;
    }
    const int bought = static_cast<int>(selectedKey->type);
    FillShop();
    UIUpdater::UpdateControlBar(*userSave);
    CloseBuyPanelBtn();
    // Skipped during a run: FillNewKeyPanel would show its panel beside the run's and put the
    // bought key in selectedDg, which Continue uses.
    if (!dungeonSave->ongoingRunExists) FillNewKeyPanel(bought);
}

// Clearing the offer turns the plus, minus and buy handlers into no-ops until the popup is opened
// again.
void DungeonMenuMain::CloseBuyPanelBtn() {
    SetActive(Find("BuyPanel"), false);
    offer_.reset();
}

// If the run cannot start, the player stays here and both sides are redrawn from the saves.
void DungeonMenuMain::OnStartButtonClick() {
    if (!selectedDg) {
        Log::Error("DungeonMenu: start pressed without a key chosen");
        return;
    }
    if (!DungeonKeyShop::StartRun(*selectedDg, *dungeonSave, *keyInventory)) {
        FillShop();
        FillRightPanel();
        return;
    }
    // Set before the scene change, so the game scene can already read it.
    CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Dungeon;
    CustomSceneManager::ChangeScene(scenes::kGameScene);
}

// The panels are refilled even when there is no result to show. Once the run flag is cleared, the
// right side returns to the key choice.
void DungeonMenuMain::RetireBtnClick() {
    if (auto result = DungeonSettlement::Retire(*dungeonSave, *userSave, *charInventory, achiSave))
        ShowResult(*result);
    FillShop();
    FillRightPanel();
}

// Settle returns a plain result, so there is no empty case to test as in Start and RetireBtnClick.
// The shop and the right panel are not redrawn here.
void DungeonMenuMain::DungeonEndingChecks() {
    ShowResult(DungeonSettlement::Settle(*dungeonSave, *userSave, *charInventory, achiSave));
}

// Displays a result that has already been paid out and changes no save, so showing it grants
// nothing again. The control bar refresh brings the new totals into view.
void DungeonMenuMain::ShowResult(const DungeonResult& r) {
    // 1.
    Node* panel = Find("DungeonResultPanel");
    Pop(panel);
    SetLabel(FindIn(panel, "GoldDgTxt"), "+" + std::to_string(r.gold));
    SetLabel(FindIn(panel, "SoulDgTxt"), "+" + std::to_string(r.soul));
    // 2.
    if (r.title) SetLabel(FindIn(panel, "ResultTitleLbl"), *r.title);
    // Any state other than Won or Lost gets the shield.
    const int icon = r.state == LevelState::Won    ? gameart::kIconStar
                     : r.state == LevelState::Lost ? gameart::kIconSkull
                                                   : gameart::kIconShield;
    SetPicture(FindIn(panel, "ResultIcon"), platform::Resources::LoadPicture("UI/Icons", icon));
    // 4. (the payout itself was made by the settlement)
    Node* holder = FindIn(panel, "ResultItems");
    Node* strip = FindIn(holder, "Scroll View/Viewport/EndingDroppedItemsPanel");
    if (strip) {
        DestroyChildren(strip);
        for (const auto& item : r.items) AddItemTile(*strip, item, kResultItemTile);
        // A few items sit in the middle of the card; many scroll across its width.
        const float n = static_cast<float>(r.items.size());
        // Three items ask for 16 + 3 tiles + 2 gaps of 16. The width is held between 200 and 880,
        // so an empty strip still takes 200.
        holder->SetWidth(
            std::clamp(16 + n * kResultItemTile + std::max(0.f, n - 1) * 16, 200.f, 880.f));
    }
    SetActive(FindIn(panel, "ResultNoItemsTxt"), r.items.empty());
    SetActive(FindIn(panel, "ResultHoldHintTxt"), !r.items.empty());
    // 5.
    UIUpdater::UpdateControlBar(*userSave);
    if (strip) UIUpdater::AutoSetScrollerWidth(strip);
}

// Only switches the notice for a full item list; it does not stop a run from starting.
void DungeonMenuMain::InventoryCapacityController() {
    SetActive(Find("InventoryControlTxt"), LootRoom::AnyListFull(*charInventory));
}

// Opening needs a run to retire, while closing always works.
void DungeonMenuMain::ShowRetireConfirm(bool show) {
    if (show && !dungeonSave->ongoingRunExists) return;
    SetActive(Find("RetireConfirmPanel"), show);
}

// The marker template is registered along with the scene because FillEnemyMap creates markers by
// its name; without it the map stays empty.
void RegisterDungeonMenuScene() {
    RegisterEnemyMarkerTemplate();
    platform::Engine::Get().RegisterScene(scenes::kDungeonMenu, [](platform::Scene& scene) {
        Node& canvas = scene.AddCanvas("MainCanvas");
        BuildDungeonMenuLayout(canvas);
        AddFadingInMusic(canvas);
        // Added after the layout, since the controller finds its nodes by name.
        canvas.AddComponent<DungeonMenuMain>();
    });
}

}  // namespace hellhand
