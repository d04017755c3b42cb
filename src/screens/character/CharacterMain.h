#pragma once
// The character screen ("CharacterMenu"): the five slots, the calculated
// stats, the inventory of the chosen slot, the item panels with equip and
// unequip (and, on the inventory panel, what wearing the item would change),
// and the crafting bench: stat rerolls, charm upgrades, legendary unlocks and
// disenchanting by a two-second hold.
//
// Other screens open it by name: CustomSceneManager::ChangeScene(
// scenes::kCharacterMenu). Its back control returns to the main menu.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharacterStats.h"
#include "items/Item.h"
#include "platform/art/Resources.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Tasks.h"
#include "screens/common/ScreenController.h"

namespace hellhand {

class AchievementSave;
class UserSave;

class CharacterMain : public ScreenController {
  public:
    CharacterMain();

    // Which item panel an operation works on; also the craft buttons' panelType.
    enum class ItemPanel { Inventory = 0, Equipment = 1 };

    // ---- screen fields
    std::shared_ptr<CharacterInventory> charInventory;
    std::shared_ptr<CharacterEquipment> charEquipment;
    std::shared_ptr<UserSave> userSave;
    std::shared_ptr<AchievementSave> achiSave;
    Item::Ptr selectedItemFromInv;
    CharacterEquipment::Slot selectedEquipmentSlot = CharacterEquipment::Slot::LeftRing;
    std::vector<platform::NodeHandle> activeInvStatRows;
    std::vector<platform::NodeHandle> activeEqpStatRows;
    std::vector<platform::Picture> emptyItemSprites;

    // ---- crafting fields
    std::optional<Stat> selectedStatFromItem;
    int selectedStatIndex = -1;  // where the chosen line stands in its item
    std::vector<Item::StatType> possibleStats;
    std::optional<Stat> rerollResultStat;
    std::optional<Stat> decidedRegularRerollStat;

    // The opening: the four saves, the control bar, the empty-slot pictures,
    // the slots and the stat list.
    void Start() override;
    // The disenchant check.
    void Update(float dt) override;

    // ---- slots, stats, grid, item panels
    void LoadEquipItems();
    void UpdateStats();
    void ChangeInventoryContext(const std::string& slotName = "leftRing");
    void EquipmentItemPanelShower(const std::string& slotName);
    // A slot control: both of the above with the slot's name.
    void SlotPress(const std::string& slotName);
    void InventoryItemClick(const Item::Ptr& obj);
    void CreateStatRowsForUI(ItemPanel panelToAdd, const Item& item);
    void ItemEquip();
    void ItemUnEquip();

    // ---- crafting
    void OpenCraftingPanel(int panelType);
    void RegularCraftingPanelHandler(int panelType);
    void FillPossibleStatsList(const Item& selectedItem,
                               std::optional<Item::StatType> selectedStat = std::nullopt);
    void SelectItemStat(int statIndex, ItemPanel relatedPanel);
    void ChangeHighlightedStat(ItemPanel relatedPanel, const Stat* stat = nullptr);
    void SetInteractableStatRowsForUI(ItemPanel relatedPanel, bool interactable);
    void RegularEnchantBtnClick();
    void SelectRegularCraftOption(bool keepStat);
    void RegularAcceptEnchantBtnClick();
    void CharmCraftingPanelHandler(const Item::Ptr& item);
    void CharmUpgradeBtnClick();
    void LegendaryCraftingPanelHandler(const Item::Ptr& item);
    void LegendaryUnlockBtnClick();
    void CraftingPanelCloseEvent();
    void ItemDisenchant();

    // ---- keys and the way back
    // Moves the keyboard's tile focus by `step` tiles (clamped to the grid)
    // and opens the item it lands on.
    void MoveTileFocus(int step);
    void BackBtnClick();
    void CloseInventoryItemPanel();
    void CloseEquipmentItemPanel();

    // Binds the grid's tiles to the items on the rows in sight (and one on
    // either side) and places them; run at every layout pass.
    void BindGridRows();

    // The tile showing `item` in the grid, or null (also when it is out of sight).
    platform::Node* TileOf(const Item::Ptr& item) const;
    // The tile showing item `index`, or null when it is out of sight.
    platform::Node* TileNode(int index) const;
    // The item shown by tile `index`, or null.
    Item::Ptr TileItem(int index) const;
    // The items of the grid (not the tiles built: only those in sight have one).
    int TileCount() const { return static_cast<int>(gridItems_.size()); }
    int FocusedTile() const { return focusedTile_; }
    // The index of the item the grid tile `node` shows, or -1.
    int TileIndexOf(const platform::Node* node) const;
    const std::string& GridSlotName() const { return gridSlotName_; }

  private:
    platform::Node* PanelNode(ItemPanel panel) const;
    // The rows' parent of a scroll view made by the layout.
    platform::Node* ContentOf(const char* scrollView) const;
    std::vector<platform::NodeHandle>& RowsOf(ItemPanel panel);
    // The item panel `panel` shows: the chosen inventory item or the slot's.
    Item::Ptr ItemOf(ItemPanel panel) const;
    Item::Ptr TargetItem() const;
    // The panel whose item the crafting panel works on.
    ItemPanel TargetPanel() const;
    void BindControls();
    void ShowCraftVariant(const char* variant);
    void SetSlotPicture(CharacterEquipment::Slot slot, const Item::Ptr& item);
    void HighlightSelectedSlot();
    void HighlightTile(int index);
    platform::Node& MakeGridTile(platform::Node& grid);
    void LookOfTile(platform::Node& tile, int index) const;
    static void PlaceTile(platform::Node& tile, int index, platform::Vec2 size);
    void ScrollToTile(int index);
    void FillComparison();
    void UpdateEquipButton();
    // The equip button shows and can be pressed (what Return on a tile asks).
    bool EquipOffered() const;
    void StoreEnchantedItem(const Item::Ptr& item);
    void RefreshControlBar();
    void SetKeyNavigation(bool on);
    void Report(int enchantmentType);

    bool rowsPressable_[2] = {false, false};
    std::vector<Item::Ptr> gridItems_;
    std::vector<platform::NodeHandle> gridTiles_;  // the tiles in sight; item i on tile i % size
    std::vector<int> tileShows_;                   // the item each tile shows, -1 none
    bool binding_ = false;
    std::string gridSlotName_;
    int focusedTile_ = -1;
    platform::TaskHandle statFit_, rangeFit_;
    platform::NodeHandle hint_, invPanel_, eqpPanel_;
    bool invWide_ = false;  // the bag's item panel stands alone, over the whole width
};

// The disenchant button: a two-second hold disenchants the inventory item,
// with the button's fill showing the progress. Releasing earlier cancels.
class CharacterMainOnHoldDisenc : public platform::Behaviour {
  public:
    CharacterMainOnHoldDisenc() { receivesPointer = true; }

    bool mouseDown = false;
    float timeMouseDown = 0;
    platform::NodeHandle disencBtnFill;
    // Raised when a hold completes; the screen clears it and disenchants.
    static inline bool disenchantExecuted = false;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void Update(float dt) override;
    void DisenchantItem(bool active);

  private:
    void SetFill(float amount);
};

// Registers the "CharacterMenu" scene.
void RegisterCharacterScene();

}  // namespace hellhand
