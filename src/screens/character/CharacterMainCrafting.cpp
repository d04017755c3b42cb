// The character screen's crafting bench: stat rerolls, charm upgrades,
// legendary unlocks, and disenchanting by a two-second hold. The rules
// (what is offered, what it costs) are in items/Crafting.h.
#include <algorithm>
#include <string>

#include "items/Crafting.h"
#include "items/EquipmentSlots.h"
#include "items/ItemRows.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Saturating.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/Achievement.h"
#include "progress/AchievementEventSystem.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/character/CharacterMain.h"
#include "screens/character/CharacterMainLayout.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/Palette.h"
#include "screens/common/PlayerWords.h"
#include "screens/common/UIUpdater.h"

namespace hellhand {

namespace {

using platform::Color;
using platform::Log;
using platform::Node;
namespace ui = platform::ui;
namespace L = character_layout;

// The price panels' tints: green once there is nothing more to buy, red while there is.
constexpr Color kDoneTint = palette::kPaidTint.WithAlpha(0.3921569f);
constexpr Color kOpenTint = palette::kUnpaidTint.WithAlpha(0.3921569f);

// Clears the gradient's bottom colour as well as setting the main one, so the panel shows the tint
// alone and not a blend with what the layout gave it.
void Tint(Node* n, Color c) {
    if (auto* img = ComponentOf<platform::Image>(n)) {
        img->color = c;
        img->gradientBottom.reset();
    }
}

void SetItemPicture(Node* n, const Item& item) {
    SetPicture(n, Item::GetSprite(item.spriteSheetPath, item.spriteIndex));
}

// A price the player cannot pay shows in red.
void PriceColour(Node* n, bool affordable) {
    SetTextColor(n, affordable ? palette::kBone : palette::kWorse);
}

// Marks the stat button the player chose to keep.
void MarkChoice(Node* button, bool chosen) {
    // Both states are set in full, 7 wide in the focus colour or 3 wide in faint gold, so calling
    // this with false undoes an earlier choice.
    if (auto* img = ComponentOf<platform::Image>(button)) {
        img->outlineWidth = chosen ? 7.f : 3.f;
        img->outlineColor = chosen ? palette::kFocus : palette::kGold.WithAlpha(0.7f);
    }
}

// The legendary's achievement as the unlock rules read it; not found when the
// achievement save lacks it.
Crafting::AchievementProgress LegendaryProgress(const std::shared_ptr<AchievementSave>& achiSave,
                                                const Item& item) {
    Crafting::AchievementProgress progress;
    // An achievement's id is the legendary base plus the item's legendary id. The saturating add
    // keeps an extreme id from overflowing the int.
    const int id =
        platform::SatAdd(Achievement::kLegendaryBase, static_cast<int>(item.legendaryId));
    // With no save loaded, or no such entry in it, the struct goes back with its defaults, and it
    // is left to the unlock rules to judge that case.
    if (auto achi = achiSave ? achiSave->GetAchievement(id) : nullptr) {
        progress.found = true;
        progress.completed = achi->completed;
        progress.progress = achi->progress;
        progress.maxProgress = achi->maxProgress;
        progress.description = achi->description;
    }
    return progress;
}

}  // namespace

// Can return null for either panel, when no inventory item is chosen or the selected slot is
// empty, so callers test the result before using it.
Item::Ptr CharacterMain::ItemOf(ItemPanel panel) const {
    return panel == ItemPanel::Inventory ? selectedItemFromInv
                                         : charEquipment->GetItem(selectedEquipmentSlot);
}

Item::Ptr CharacterMain::TargetItem() const {
    return ItemOf(TargetPanel());
}

// The target is not stored but read from the screen: a visible inventory panel wins, and anything
// else means the equipment panel. This is why opening the bench hides the panel that is not being
// worked on. Showing or hiding InvItemPanel while the bench is open changes which item the buttons
// act on.
CharacterMain::ItemPanel CharacterMain::TargetPanel() const {
    Node* inv = Find("InvItemPanel");
    return inv && inv->Active() ? ItemPanel::Inventory : ItemPanel::Equipment;
}

// Shows the bench with exactly one of its three variants; the name passed must match one in the
// list, or all three end up hidden. Key navigation goes off here and comes back in
// CraftingPanelCloseEvent, so the two belong together.
void CharacterMain::ShowCraftVariant(const char* variant) {
    SetActive(Find("CraftingPanel"), true);
    for (const char* v : {"RegularCraftPanel", "CharmCraftPanel", "LegendaryCraftPanel"})
        SetActive(Find(v), std::string(v) == variant);
    SetKeyNavigation(false);
}

void CharacterMain::Report(int enchantmentType) {
    AchievementEventSystem::ItemEnchanted(
        achiSave, static_cast<AchievementEventSystem::ItemEnchantmentType>(enchantmentType));
}

// Puts an item that was already changed in place back into the store it came from. The store is
// chosen through TargetPanel, so the item panel must still be in the state it had when the item
// was fetched.
void CharacterMain::StoreEnchantedItem(const Item::Ptr& item) {
    if (TargetPanel() == ItemPanel::Inventory) {
        // A changed item goes to the end of its list, as new items do.
        charInventory->RemoveItem(item->type, item);
        charInventory->AddItem(item->type, item);
        // The grid is refilled for the selected slot, because the item has just moved to another
        // place in its list.
        ChangeInventoryContext(EquipmentSlots::Of(selectedEquipmentSlot).name);
    } else {
        charEquipment->UpdateItem(selectedEquipmentSlot, item);
    }
}

// ---- opening the bench

void CharacterMain::OpenCraftingPanel(int panelType) {
    // The number comes from a button, so it is checked before the cast; after this line the panel
    // is one of the two enum values.
    if (panelType != 0 && panelType != 1) return;
    const auto panel = static_cast<ItemPanel>(panelType);
    const Item::Ptr item = ItemOf(panel);
    if (!item) return;
    const ItemPanel other =
        panel == ItemPanel::Inventory ? ItemPanel::Equipment : ItemPanel::Inventory;
    // Charms and legendaries have the other item panel hidden here, before their handler runs,
    // while the reroll handler hides it itself. An item with no variant leaves both panels as they
    // are and only logs.
    switch (Crafting::VariantOf(*item)) {
        case Crafting::Variant::Charm:
            SetActive(PanelNode(other), false);
            CharmCraftingPanelHandler(item);
            break;
        case Crafting::Variant::Legendary:
            SetActive(PanelNode(other), false);
            LegendaryCraftingPanelHandler(item);
            break;
        case Crafting::Variant::Regular:
            RegularCraftingPanelHandler(panelType);
            break;
        case Crafting::Variant::None:
            Log::Error("CharacterMenu: " + item->name +
                       " is of an unknown type or tier; nothing to craft");
            break;
    }
}

// ---- stat reroll

void CharacterMain::RegularCraftingPanelHandler(int panelType) {
    // Takes the panel number as it comes, without the range check that OpenCraftingPanel makes
    // before calling.
    const auto panel = static_cast<ItemPanel>(panelType);
    const Item::Ptr item = ItemOf(panel);
    if (!item) return;
    const bool inv = panel == ItemPanel::Inventory;
    // 1.
    SetInteractable(Find(inv ? "InvCraftBtn" : "EqpCraftBtn"), false);
    ShowCraftVariant("RegularCraftPanel");
    // Everything chosen or rolled for an earlier item is dropped first. Otherwise a leftover
    // result could be accepted into the item that is opened now.
    selectedStatFromItem.reset();
    selectedStatIndex = -1;
    rerollResultStat.reset();
    decidedRegularRerollStat.reset();
    SetText(Find("CraftTitleTxt"), StoredTitle(item->name));
    // 2.
    SetActive(PanelNode(inv ? ItemPanel::Equipment : ItemPanel::Inventory), false);
    // 3.
    FillPossibleStatsList(*item);
    // 4.
    SetInteractableStatRowsForUI(panel, true);
    // The item must stay where it is while the bench works on it, so equipping or unequipping is
    // blocked until CraftingPanelCloseEvent restores the button.
    SetInteractable(Find(inv ? "EquipBtn" : "UnequipBtn"), false);
    // 5.
    SetText(Find("CurrentStatTxt"), "Select Stat");
    SetText(Find("NewStatTxt"), "???");
    SetInteractable(Find("CurrentStatBtn"), false);
    SetInteractable(Find("NewStatBtn"), false);
    MarkChoice(Find("CurrentStatBtn"), false);
    MarkChoice(Find("NewStatBtn"), false);
    // Neither button has a purpose yet: SelectItemStat brings up the reroll button once a line is
    // chosen, and RegularEnchantBtnClick swaps it for the accept button.
    SetActive(Find("RerollBtn"), false);
    SetActive(Find("AcceptBtn"), false);
    SetActive(Find("CraftHintTxt"), true);
    SetActive(Find("ChooseHintTxt"), false);
    SetActive(Find("RerollWhyTxt"), false);
}

// Rebuilds the list of stats a reroll may give, with their ranges. It runs without a stat when the
// bench opens and again with the type of the line the player picks.
void CharacterMain::FillPossibleStatsList(const Item& selectedItem,
                                          std::optional<Item::StatType> selectedStat) {
    Node* list = ContentOf("RangeScroll");
    if (!list) return;
    DestroyChildren(list);
    // The list is kept in the member because RegularEnchantBtnClick rolls from this same vector,
    // so what the player reads is what the roll draws on.
    possibleStats = Crafting::PossibleStats(selectedItem, selectedStat);
    const auto base = CharacterStats::GetBaseStats();
    for (Item::StatType type : possibleStats) {
        Node& row = list->AddChild("RangeRow");
        row.SetSize(460, L::kRangeRowHeight);
        const auto it = base.find(type);
        // A type missing from the base stats still gets its row and range, with an empty label.
        ui::Label(row, "RangeLabelTxt", it != base.end() ? it->second.uiText : "", 30,
                  platform::TextAlign::Left, palette::kBone)
            .Stretch(10, 0, 150, 0);
        Node& range =
            ui::Label(row, "RangeValueTxt", Crafting::RangeText(type, selectedItem.statWeight), 30,
                      platform::TextAlign::Right, palette::kGold, true);
        range.Stretch(300, 0, 14, 0);
        range.GetComponent<platform::Text>()->wrap = false;
    }
    // The fit is started after the rows are added, since it works on the list's content, and its
    // handle is kept in the screen.
    rangeFit_ = UIUpdater::AutoSetScrollerHeight(list);
}

void CharacterMain::SelectItemStat(int statIndex, ItemPanel relatedPanel) {
    const Item::Ptr item = ItemOf(relatedPanel);
    if (!item || statIndex < 0 || static_cast<std::size_t>(statIndex) >= item->stats.size()) return;
    // 1.
    const Stat stat = item->stats[static_cast<std::size_t>(statIndex)];
    // Both the value and the position are kept. The value is what the player may choose to keep,
    // and the position tells ApplyReroll which line to replace, even when two lines look alike.
    selectedStatFromItem = stat;
    selectedStatIndex = statIndex;
    FillPossibleStatsList(*item, stat.type);
    // 2.
    ChangeHighlightedStat(relatedPanel, &stat);
    // 3.
    SetText(Find("CurrentStatTxt"), Crafting::StatCaption(stat));
    // 4.
    SetText(Find("RerollTxt"), Crafting::RerollCaption(*item));
    SetActive(Find("AcceptBtn"), false);
    SetActive(Find("RerollBtn"), true);
    SetText(Find("NewStatTxt"), "???");
    // 5.
    const bool canPay = Crafting::CanReroll(*item, userSave->shard);
    // The same test is made again in RegularEnchantBtnClick, so this only sets how the button
    // looks and whether it can be pressed.
    SetInteractable(Find("RerollBtn"), canPay);
    // A reroll the shards do not pay says why.
    SetText(Find("RerollWhyTxt"),
            canPay ? ""
                   : Crafting::Shortfall({{item->rerollCost, userSave->shard, "shard", "shards"}}));
    SetActive(Find("RerollWhyTxt"), !canPay);
}

// Colours the row of the given stat and returns the others to white; a null stat clears the whole
// panel. Rows are matched by their label text and not by index, so two lines with the same label
// would both light up.
void CharacterMain::ChangeHighlightedStat(ItemPanel relatedPanel, const Stat* stat) {
    for (auto& h : RowsOf(relatedPanel)) {
        Node* row = h.Get();
        // The list can hold handles to nodes that are gone and rows that are not stat lines; both
        // are passed over.
        if (!row || row->Name() != "StatRow") continue;
        Node* label = row->FindChild("LabelTxt");
        auto* labelText = label ? label->GetComponent<platform::Text>() : nullptr;
        // The label is compared with the text after StoredTitle, so rows must be labelled through
        // the same function for the match to work.
        const bool on = stat && labelText && labelText->GetText() == StoredTitle(stat->uiText);
        for (const char* part : {"LabelTxt", "ValueTxt"})
            if (Node* n = row->FindChild(part))
                if (auto* t = n->GetComponent<platform::Text>())
                    t->color = on ? palette::kChosenTint : palette::kWhite;
    }
}

void CharacterMain::SetInteractableStatRowsForUI(ItemPanel relatedPanel, bool interactable) {
    // The enum values 0 and 1 are the indexes of this two-element array, so a new panel kind would
    // need a larger array.
    rowsPressable_[static_cast<int>(relatedPanel)] = interactable;
    // Pressable rows wear a backing, so the player sees they can be chosen.
    for (auto& h : RowsOf(relatedPanel))
        if (Node* row = h.Get(); row && row->Name() == "StatRow") {
            if (auto* key = row->GetComponent<platform::Button>()) {
                key->interactable = interactable;
                key->focusFirst =
                    interactable;  // the bench opens with the keys on the item's lines
            }
            if (auto* bg = row->GetComponent<platform::Image>()) {
                bg->color = interactable ? palette::kAsh : palette::kClear;
                bg->outlineWidth = interactable ? 2.f : 0.f;
                bg->outlineColor = palette::kGold.WithAlpha(0.35f);
            }
        }
}

// Pays for one roll and shows its result beside the current line. The item itself is not touched
// here; it changes only when the player picks a side and RegularAcceptEnchantBtnClick applies it.
void CharacterMain::RegularEnchantBtnClick() {
    const Item::Ptr item = TargetItem();
    if (!item || !selectedStatFromItem || !Crafting::CanReroll(*item, userSave->shard)) return;
    // 1. The shards are spent here, whatever the player keeps afterwards.
    userSave->SetShard(platform::SatSub(userSave->shard, item->rerollCost));
    RefreshControlBar();
    // 2.
    rerollResultStat = Crafting::RollReroll(*item, possibleStats);
    if (!rerollResultStat) {
        Log::Error("CharacterMenu: no stat type left to reroll " + item->name + " into");
        return;
    }
    // 3.
    SetText(Find("NewStatTxt"), Crafting::StatCaption(*rerollResultStat));
    SetInteractable(Find("CurrentStatBtn"), true);
    SetInteractable(Find("NewStatBtn"), true);
    SetActive(Find("RerollBtn"), false);
    SetActive(Find("AcceptBtn"), true);
    // Accepting stays blocked until SelectRegularCraftOption records which of the two stats to
    // take.
    SetInteractable(Find("AcceptBtn"), false);
    SetActive(Find("CraftHintTxt"), false);
    SetActive(Find("ChooseHintTxt"), true);
    SetActive(Find("RerollWhyTxt"), false);
    // 4.
    SetInteractableStatRowsForUI(ItemPanel::Inventory, false);
    // With the rows of both panels locked, the player cannot pick another line between the roll
    // and the accept, which would pair the result with the wrong position.
    SetInteractableStatRowsForUI(ItemPanel::Equipment, false);
}

void CharacterMain::SelectRegularCraftOption(bool keepStat) {
    // Keeping the old stat is also a decision: it goes through the same accept step, which then
    // writes the line's own value back. Either choice can be changed until the accept button is
    // pressed.
    decidedRegularRerollStat = keepStat ? selectedStatFromItem : rerollResultStat;
    MarkChoice(Find("CurrentStatBtn"), keepStat);
    MarkChoice(Find("NewStatBtn"), !keepStat);
    SetInteractable(Find("AcceptBtn"), decidedRegularRerollStat.has_value());
}

void CharacterMain::RegularAcceptEnchantBtnClick() {
    const Item::Ptr item = TargetItem();
    if (!item || !selectedStatFromItem || !decidedRegularRerollStat) return;
    // Read before the item is stored and the lists are refreshed, because TargetPanel answers from
    // what is visible at the moment it is asked.
    const ItemPanel panel = TargetPanel();
    // A copy, since the member is cleared further down while the value is still needed for the
    // search.
    const Stat decided = *decidedRegularRerollStat;
    platform::WriteScope scope;  // the item's list (or slot) and the achievements
    // 1.
    if (!Crafting::ApplyReroll(*item, selectedStatIndex, decided))
        Log::Error("CharacterMenu: " + item->name + " has no line " +
                   std::to_string(selectedStatIndex) + " any more; nothing replaced");
    // 2.
    StoreEnchantedItem(item);
    // 3.
    CreateStatRowsForUI(panel, *item);
    // Finds the decided stat again in the item so that it becomes the selected line for another
    // roll. With lines A, B, C and position 1 replaced by D, the loop stops at 1 and D is
    // selected. The first equal line wins, and with no match the -1 makes SelectItemStat return at
    // once.
    int at = -1;
    for (std::size_t i = 0; i < item->stats.size(); ++i)
        if (item->stats[i] == decided) {
            at = static_cast<int>(i);
            break;
        }
    SelectItemStat(at, panel);
    // 4.
    SetInteractableStatRowsForUI(panel, true);
    Report(static_cast<int>(AchievementEventSystem::ItemEnchantmentType::StatReroll));
    SetInteractable(Find("CurrentStatBtn"), false);
    SetInteractable(Find("NewStatBtn"), false);
    MarkChoice(Find("CurrentStatBtn"), false);
    MarkChoice(Find("NewStatBtn"), false);
    SetActive(Find("CraftHintTxt"), true);
    SetActive(Find("ChooseHintTxt"), false);
    // With both cleared, a further accept does nothing until there has been a new roll and a new
    // choice.
    decidedRegularRerollStat.reset();
    rerollResultStat.reset();
    UpdateStats();
    // The comparison belongs to the inventory panel, so it is refreshed only when the item came
    // from there.
    if (panel == ItemPanel::Inventory) FillComparison();
}

// ---- charm upgrade

void CharacterMain::CharmCraftingPanelHandler(const Item::Ptr& item) {
    if (!item) return;
    // 1.
    ShowCraftVariant("CharmCraftPanel");
    SetInteractable(Find("CharmUpgradeBtn"), true);
    SetItemPicture(Find("CharmIconImg"), *item);
    SetText(Find("CharmTitleTxt"), StoredTitle(item->name));
    // The view holds the costs, captions and flags worked out from the item and the current purse.
    // The handler is run again after an upgrade, so it must set each widget for both the maxed and
    // the open state.
    const auto view = Crafting::CharmUpgrade(*item, userSave->shard, userSave->soul);
    SetText(Find("CharmSubTxt"), Crafting::CharmStageCaption(item->stage));
    if (view.maxed) {
        // 2.
        SetActive(Find("CharmMaxTxt"), true);
        SetActive(Find("CharmDownArrow"), false);
        SetActive(Find("CharmShardPriceTxt"), false);
        SetActive(Find("CharmSoulPriceTxt"), false);
        SetActive(Find("CharmFromTxt"), false);
        SetInteractable(Find("CharmUpgradeBtn"), false);
        SetText(Find("CharmWhyTxt"), "");
        SetText(Find("CharmToTxt"), view.toText);
        Tint(Find("CharmFromToPanel"), kDoneTint);
        return;
    }
    // 3.
    if (!view.offered)
        Log::Error("CharacterMenu: charm " + item->name + " cannot be upgraded: " + view.problem);
    // A charm that is not offered has been logged above; it shows "-" for both prices, in red, and
    // no shortfall text.
    SetInteractable(Find("CharmUpgradeBtn"), view.enabled);
    SetText(Find("CharmWhyTxt"),
            view.enabled || !view.offered
                ? ""
                : Crafting::Shortfall({{view.shardCost, userSave->shard, "shard", "shards"},
                                       {view.soulCost, userSave->soul, "soul", "souls"}}));
    SetActive(Find("CharmMaxTxt"), false);
    // The panel is shared by all charms, so what the maxed branch hides has to be shown again
    // here.
    for (const char* n : {"CharmDownArrow", "CharmShardPriceTxt", "CharmSoulPriceTxt",
                          "CharmFromTxt", "CharmToTxt"})
        SetActive(Find(n), true);
    SetText(Find("CharmFromTxt"), view.fromText);
    SetText(Find("CharmToTxt"), view.toText);
    SetText(Find("CharmShardPriceTxt"), view.offered ? std::to_string(view.shardCost) : "-");
    SetText(Find("CharmSoulPriceTxt"), view.offered ? std::to_string(view.soulCost) : "-");
    // Having exactly the price is enough: at a cost of 5, a purse of 5 shows the normal colour and
    // a purse of 4 shows red. The two currencies are coloured separately, so the player sees which
    // one is short.
    PriceColour(Find("CharmShardPriceTxt"), view.offered && userSave->shard >= view.shardCost);
    PriceColour(Find("CharmSoulPriceTxt"), view.offered && userSave->soul >= view.soulCost);
    Tint(Find("CharmFromToPanel"), kOpenTint);
}

void CharacterMain::CharmUpgradeBtnClick() {
    const Item::Ptr item = TargetItem();
    if (!item || Crafting::VariantOf(*item) != Crafting::Variant::Charm) return;
    // Worked out afresh at the click instead of relying on the button's state, so the upgrade is
    // checked against the purse and stage of this moment.
    const auto view = Crafting::CharmUpgrade(*item, userSave->shard, userSave->soul);
    if (!view.enabled) return;
    const ItemPanel panel = TargetPanel();
    platform::WriteScope scope;  // the profile, the item's store and the achievements
    // 1.
    userSave->SetShard(platform::SatSub(userSave->shard, view.shardCost));
    userSave->SetSoul(platform::SatSub(userSave->soul, view.soulCost));
    // The stage goes up only after both costs are taken from the view made for the old stage.
    item->UpgradeCharmStage();
    // 2.
    StoreEnchantedItem(item);
    // 3.
    if (Node* shown = PanelNode(panel); shown && shown->Active()) CreateStatRowsForUI(panel, *item);
    // The stage tested here is already the new one, and not each stage has to count for the
    // achievements.
    if (Crafting::CharmUpgradeReports(item->stage))
        Report(static_cast<int>(AchievementEventSystem::ItemEnchantmentType::CharmUpgrade));
    RefreshControlBar();
    UpdateStats();
    if (panel == ItemPanel::Inventory) FillComparison();
    // Drawn again last, with the reduced purse and the new stage, so the bench offers the next
    // step or turns to its maxed look.
    CharmCraftingPanelHandler(item);
}

// ---- legendary unlock

void CharacterMain::LegendaryCraftingPanelHandler(const Item::Ptr& item) {
    if (!item) return;
    // 1.
    ShowCraftVariant("LegendaryCraftPanel");
    SetItemPicture(Find("LegIconImg"), *item);
    SetText(Find("LegTitleTxt"), StoredTitle(item->name));
    SetText(Find("LegDescTxt"), item->description);
    // 2.
    const Crafting::AchievementProgress progress = LegendaryProgress(achiSave, *item);
    const auto view = Crafting::LegendaryUnlock(*item, userSave->shard, userSave->gold, progress);
    // The fill is a child of the bar; if either is absent the step is skipped and the text below
    // still shows the progress.
    if (Node* bar = Find("LegProgressBar"))
        if (auto* fill = bar->FindChild("Fill")
                             ? bar->FindChild("Fill")->GetComponent<platform::Image>()
                             : nullptr)
            fill->SetFillAmount(view.progressFill);
    SetText(Find("LegProgressTxt"), view.progressText);
    if (view.unlocked) {
        // 3.
        SetText(Find("LegSubTxt"), "Legendary power - unlocked");
        SetActive(Find("LegMaxTxt"), true);
        SetActive(Find("LegGoldPriceTxt"), false);  // its icon goes with it
        SetActive(Find("LegShardPriceTxt"), false);
        SetActive(Find("LegUnlockIcon"), false);
        SetInteractable(Find("LegUnlockBtn"), false);
        SetText(Find("LegWhyTxt"), "");
        Tint(Find("LegPricePanel"), kDoneTint);
        return;
    }
    // 4.
    if (!view.problem.empty())
        Log::Error("CharacterMenu: legendary " + item->name +
                   " cannot be unlocked: " + view.problem);
    SetActive(Find("LegMaxTxt"), false);
    for (const char* n :
         {"LegGoldPriceTxt", "LegShardPriceTxt", "LegUnlockIcon", "LegGoldIcon", "LegShardIcon"})
        SetActive(Find(n), true);
    SetInteractable(Find("LegUnlockBtn"), view.enabled);
    // A locked unlock says what it waits for: the achievement, then the purse.
    std::string why;
    // The reason is built only for an unlock that is offered but blocked. If the achievement is
    // open and the purse is short, both parts are joined with "; "; if the purse is enough, only
    // the achievement is named. Once it is completed, only the shortfall remains.
    if (!view.enabled && view.offered) {
        const std::string purse =
            Crafting::Shortfall({{view.goldCost, userSave->gold, "gold", "gold"},
                                 {view.shardCost, userSave->shard, "shard", "shards"}});
        why = progress.completed ? purse
                                 : "Complete its achievement first" +
                                       (purse.empty() ? std::string() : "; " + purse);
    }
    SetText(Find("LegWhyTxt"), why);
    SetText(Find("LegGoldPriceTxt"), view.offered ? std::to_string(view.goldCost) : "-");
    SetText(Find("LegShardPriceTxt"), view.offered ? std::to_string(view.shardCost) : "-");
    PriceColour(Find("LegGoldPriceTxt"), view.offered && userSave->gold >= view.goldCost);
    PriceColour(Find("LegShardPriceTxt"), view.offered && userSave->shard >= view.shardCost);
    SetText(Find("LegSubTxt"), progress.completed
                                   ? "Legendary power - ready to unlock"
                                   : "Legendary power - complete its achievement to unlock");
    Tint(Find("LegPricePanel"), kOpenTint);
}

void CharacterMain::LegendaryUnlockBtnClick() {
    const Item::Ptr item = TargetItem();
    if (!item || Crafting::VariantOf(*item) != Crafting::Variant::Legendary) return;
    // As with charms, the conditions are checked again at the click, the achievement included, and
    // the costs charged are the ones from this view.
    const auto view = Crafting::LegendaryUnlock(*item, userSave->shard, userSave->gold,
                                                LegendaryProgress(achiSave, *item));
    if (!view.enabled) return;
    const ItemPanel panel = TargetPanel();
    platform::WriteScope scope;
    // 1.
    userSave->SetShard(platform::SatSub(userSave->shard, view.shardCost));
    userSave->SetGold(platform::SatSub(userSave->gold, view.goldCost));
    // Stage 1 records the unlock on the item itself, so it has to be set before the item is stored
    // and before the panel is drawn again.
    item->stage = 1;
    // 2.
    StoreEnchantedItem(item);
    // 3.
    if (Node* shown = PanelNode(panel); shown && shown->Active()) CreateStatRowsForUI(panel, *item);
    Report(static_cast<int>(AchievementEventSystem::ItemEnchantmentType::LegendaryUnlock));
    RefreshControlBar();
    UpdateStats();
    LegendaryCraftingPanelHandler(item);
}

// ---- closing

void CharacterMain::CraftingPanelCloseEvent() {
    // Both panels are locked without asking which one was in use, which also takes the backing off
    // the rows.
    SetInteractableStatRowsForUI(ItemPanel::Inventory, false);
    SetInteractableStatRowsForUI(ItemPanel::Equipment, false);
    for (const char* v : {"CharmCraftPanel", "RegularCraftPanel", "LegendaryCraftPanel"})
        SetActive(Find(v), false);
    // The same visibility test as in TargetPanel decides which item panel gets its buttons back.
    // The craft button returns only if there is an item and it has a craft variant.
    Node* inv = Find("InvItemPanel");
    if (inv && inv->Active()) {
        ChangeHighlightedStat(ItemPanel::Inventory, nullptr);
        SetInteractable(Find("InvCraftBtn"),
                        selectedItemFromInv &&
                            Crafting::VariantOf(*selectedItemFromInv) != Crafting::Variant::None);
        // The equip button is not simply switched on, as the unequip button is below; its own rule
        // decides again, since the item may have changed on the bench.
        UpdateEquipButton();
    } else {
        ChangeHighlightedStat(ItemPanel::Equipment, nullptr);
        const Item::Ptr worn = charEquipment->GetItem(selectedEquipmentSlot);
        SetInteractable(Find("EqpCraftBtn"),
                        worn && Crafting::VariantOf(*worn) != Crafting::Variant::None);
        SetInteractable(Find("UnequipBtn"), true);
    }
    // An unaccepted reroll is dropped with the panel; its shards are spent.
    selectedStatFromItem.reset();
    selectedStatIndex = -1;
    rerollResultStat.reset();
    decidedRegularRerollStat.reset();
    SetKeyNavigation(true);
}

// ---- disenchanting

void CharacterMain::ItemDisenchant() {
    // A copy of the pointer keeps the item alive to the end of the function, after the list and
    // the selection have let go of it. The panel closes even when the checks below refuse the
    // item.
    const Item::Ptr item = selectedItemFromInv;
    SetActive(Find("InvItemPanel"), false);
    if (!item || !Crafting::CanDisenchant(*item)) return;
    std::vector<Item::Ptr>* list = charInventory->ListOf(item->type);
    if (!list || std::find(list->begin(), list->end(), item) == list->end()) {
        // Paying for an item that is not in the bags would mint shards.
        Log::Error("CharacterMenu: " + item->name +
                   " is no longer in the inventory; not disenchanted");
        return;
    }
    platform::WriteScope scope;  // the profile, the inventory and the achievements
    // The shards are worked out from the item and added with saturation, so a very full purse
    // stops at the limit instead of wrapping.
    userSave->SetShard(platform::SatAdd(userSave->shard, Crafting::DisenchantShards(*item)));
    charInventory->RemoveItem(item->type, item);
    // The selection is cleared before the grid is refilled, so nothing on the screen goes on using
    // the removed item as the chosen one.
    selectedItemFromInv = nullptr;
    ChangeInventoryContext(EquipmentSlots::Of(selectedEquipmentSlot).name);
    RefreshControlBar();
    Report(static_cast<int>(AchievementEventSystem::ItemEnchantmentType::Disenchant));
}

void CharacterMainOnHoldDisenc::OnPointerDown() {
    // Each press counts from zero, so several short presses do not add up to a hold. The fill node
    // is looked up on the first press and kept for later ones.
    timeMouseDown = 0;
    mouseDown = true;
    if (!disencBtnFill)
        if (Node* fill = GetNode().FindDescendant("DisencFill")) disencBtnFill = fill->Handle();
}

void CharacterMainOnHoldDisenc::OnPointerUp() {
    timeMouseDown = 0;
    mouseDown = false;
    SetFill(0);
}

// Counts time only while the pointer is down. The fill grows by half of its width per second, so
// one second shows 0.5 and two seconds show it full, in step with the hold time.
void CharacterMainOnHoldDisenc::Update(float dt) {
    if (!mouseDown) return;
    timeMouseDown += dt;
    if (auto* img = disencBtnFill ? disencBtnFill->GetComponent<platform::Image>() : nullptr)
        img->SetFillAmount(img->fillAmount + 0.5f * dt);
    if (timeMouseDown > Crafting::kDisenchantHoldSeconds) {
        SetFill(0);
        // Passing false ends the hold, so a pointer that stays down does not raise the flag again
        // on the next update.
        DisenchantItem(false);
    }
}

// Raises the flag whatever the argument is; the argument only says whether the hold goes on. The
// item is not touched here: the flag is static, and the screen reads it in its own update.
void CharacterMainOnHoldDisenc::DisenchantItem(bool active) {
    timeMouseDown = 0;
    mouseDown = active;
    disenchantExecuted = true;
}

void CharacterMainOnHoldDisenc::SetFill(float amount) {
    // Before the first press there is no fill handle yet, and the call then does nothing.
    if (auto* img = disencBtnFill ? disencBtnFill->GetComponent<platform::Image>() : nullptr)
        img->SetFillAmount(amount);
}

}  // namespace hellhand
