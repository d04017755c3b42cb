// The character screen: opening, slots, stat list, inventory grid, item
// panels, equip and unequip, keys. The crafting bench is in
// CharacterMainCrafting.cpp.
#include "screens/character/CharacterMain.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "items/Crafting.h"
#include "items/EquipmentSlots.h"
#include "items/ItemRows.h"
#include "items/StatComparison.h"
#include "items/StoreAudit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Format.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/PointerHandler.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/character/CharacterMainLayout.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/EnsureProfile.h"
#include "screens/common/FindOnScreen.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/Palette.h"
#include "screens/common/PlayerWords.h"
#include "screens/common/SceneNames.h"
#include "screens/common/UIUpdater.h"

namespace hellhand {

namespace {

using platform::Button;
using platform::Color;
using platform::Log;
using platform::Node;
using platform::Text;
using platform::TextAlign;
namespace ui = platform::ui;
namespace L = character_layout;

// A hold this long on a tile or a slot shows the item preview; a tap opens
// the item panel instead.
constexpr float kPreviewAfter = 0.35f;
// The value width is also the label's right inset in CreateStatRowsForUI (140 + 12), so changing
// it moves both and a long label never runs under its number.
constexpr float kItemRowHeight = 56, kItemValueWidth = 140;

const Color kTileEdge = palette::kGold.WithAlpha(0.5f);
const Color kLegendaryEdge = palette::kEmber.WithAlpha(0.9f);

// Tells the screen when the keyboard's focus comes onto its node (a tile:
// the item it shows opens, wherever the focus came from).
class FocusHook : public platform::Component {
  public:
    // May be left empty; ShowFocused checks it before calling.
    std::function<void()> onFocus;
    // Losing the focus is ignored on purpose: the item that was opened stays open when the focus
    // moves on to a button or a slot.
    void ShowFocused(bool on) override {
        if (on && onFocus) onFocus();
    }
};

// The name of a tile that shows nothing (out of sight, waiting to be bound).
constexpr const char* kSpareTile = "InvTileSpare";

// Keeps the grid's tiles on the rows in sight and where a grid layout of
// every item would put them, at every layout pass (after the scroll moved).
class GridWindow : public platform::Component {
  public:
    // Null between AddComponent and the assignment in ChangeInventoryContext, so ApplyLayout has
    // to check it.
    CharacterMain* screen = nullptr;
    void ApplyLayout() override {
        if (screen) screen->BindGridRows();
    }
};

// Null while no node has the keyboard's focus; callers treat that as a case of its own, not as an
// error.
Node* KeyboardFocus() {
    return platform::Engine::Get().KeyboardFocus();
}

// Both ring slots share one list and so one title. ChangeInventoryContext also lower-cases the
// result for its empty message, for example "No rings in your bags yet", so each title has to read
// well in that sentence.
const char* ListTitle(Item::ItemType type) {
    switch (type) {
        case Item::ItemType::Ring:
            return "RINGS";
        case Item::ItemType::Necklace:
            return "NECKLACES";
        case Item::ItemType::Bracelet:
            return "BRACELETS";
        case Item::ItemType::Charm:
            return "CHARMS";
    }
    return "INVENTORY";
}

const char* SlotTitle(CharacterEquipment::Slot slot) {
    switch (slot) {
        case CharacterEquipment::Slot::LeftRing:
            return "LEFT RING";
        case CharacterEquipment::Slot::RightRing:
            return "RIGHT RING";
        case CharacterEquipment::Slot::Necklace:
            return "NECKLACE";
        case CharacterEquipment::Slot::Bracelet:
            return "BRACELET";
        case CharacterEquipment::Slot::Charm:
            return "CHARM";
    }
    return "";
}

// The type is checked for being a known one first, so an item from a save with a strange type
// value fits no slot. ItemEquip, the equip button and the comparison all ask here, which keeps
// their answers the same.
bool Fits(const Item& item, CharacterEquipment::Slot slot) {
    return Item::KnownType(item.type) && item.type == EquipmentSlots::Of(slot).itemType;
}

}  // namespace

CharacterMain::CharacterMain() : ScreenController(scenes::kCharacterMenu) {}

// Relies on the inner node names of a scroll view. Callers check the result for null, so a screen
// built without that list simply skips filling it.
Node* CharacterMain::ContentOf(const char* scrollView) const {
    return FindIn(Find(scrollView), "Viewport/Content");
}

Node* CharacterMain::PanelNode(ItemPanel panel) const {
    return Find(panel == ItemPanel::Inventory ? "InvItemPanel" : "EqpItemPanel");
}

// Returns a reference because CreateStatRowsForUI replaces the stored handles through it; a copy
// would leave the old rows on record.
std::vector<platform::NodeHandle>& CharacterMain::RowsOf(ItemPanel panel) {
    return panel == ItemPanel::Inventory ? activeInvStatRows : activeEqpStatRows;
}

void CharacterMain::Start() {
    achiSave = AchievementSave::GetSave();
    userSave = EnsureProfile();  // opened straight (a test, a tool) on a device without one
    charInventory = CharacterInventory::GetSave();
    charEquipment = CharacterEquipment::GetSave();
    CharacterMainOnHoldDisenc::disenchantExecuted = false;  // a flag left by another visit

    // Imported saves may hold anything; say what, repair what can be repaired
    // without a loss, and show the rest.
    const StoreAuditResult audit = StoreAudit::Check(*charEquipment, *charInventory);
    // Written back only when the audit altered the bags, so opening the screen with a sound save
    // does not rewrite them here.
    if (audit.inventoryChanged) charInventory->ApplySaveToStore();

    UIUpdater::UpdateControlBar(*userSave);
    // Looked at every frame; found once (the grid can hold hundreds of nodes).
    hint_ = Keep("BottomHintTxt");
    // These are handles, resolved with Get() at each use and checked for null, not raw node
    // pointers.
    invPanel_ = Keep("InvItemPanel");
    eqpPanel_ = Keep("EqpItemPanel");
    emptyItemSprites = platform::Resources::LoadAll("Items/EmptyItems");
    BindControls();
    // Must come after BindControls: SetSlotPicture hands the worn item to the hold preview that
    // BindControls adds to each slot, and skips that step without a word if the preview is not
    // there yet.
    LoadEquipItems();
    UpdateStats();
}

void CharacterMain::BindControls() {
    for (const auto& s : EquipmentSlots::All()) {
        Node* slot = Find(s.name);
        if (!slot) continue;
        // Added with no item yet. SetSlotPicture fills it in and clears it again whenever the
        // slot's content changes.
        auto& preview = slot->AddComponent<GeneralOnHoldItems>();
        preview.showAfter = kPreviewAfter;
        if (Node* panel = Find("itemPreviewPanel")) preview.itemPreviewPanel = panel->Handle();
        // Copied so that the click handler owns its slot name and does not depend on the loop
        // variable.
        const std::string name = s.name;
        // Letting go after a long hold also arrives as a click. Without this check, looking at the
        // preview would also open the item panel and switch the grid.
        OnClick(slot, [this, name, &preview] {
            if (!preview.ShownThisPress()) SlotPress(name);
        });
    }
    OnClick(Find("BackBtn"), [this] { BackBtnClick(); });
    OnClick(Find("InvItemCloseBtn"), [this] { CloseInventoryItemPanel(); });
    OnClick(Find("EqpItemCloseBtn"), [this] { CloseEquipmentItemPanel(); });
    // The argument says which panel asked for the bench: 0 for the item from the bags, 1 for the
    // worn one.
    OnClick(Find("InvCraftBtn"), [this] { OpenCraftingPanel(0); });
    OnClick(Find("EqpCraftBtn"), [this] { OpenCraftingPanel(1); });
    OnClick(Find("EquipBtn"), [this] { ItemEquip(); });
    OnClick(Find("UnequipBtn"), [this] { ItemUnEquip(); });
    OnClick(Find("CurrentStatBtn"), [this] { SelectRegularCraftOption(true); });
    OnClick(Find("NewStatBtn"), [this] { SelectRegularCraftOption(false); });
    OnClick(Find("RerollBtn"), [this] { RegularEnchantBtnClick(); });
    OnClick(Find("AcceptBtn"), [this] { RegularAcceptEnchantBtnClick(); });
    OnClick(Find("CharmUpgradeBtn"), [this] { CharmUpgradeBtnClick(); });
    OnClick(Find("LegUnlockBtn"), [this] { LegendaryUnlockBtnClick(); });
    // Closing is two steps, hiding the panel and then running CraftingPanelCloseEvent. Every other
    // place here that closes the bench does the same pair in the same order.
    OnClick(Find("CraftingCloseBtn"), [this] {
        SetActive(Find("CraftingPanel"), false);
        CraftingPanelCloseEvent();
    });
    if (Node* dis = Find("DisenchantBtn")) {
        // Nothing is disenchanted from this button directly: Update watches the static flag
        // disenchantExecuted and calls ItemDisenchant when it finds it set.
        auto& hold = dis->AddComponent<CharacterMainOnHoldDisenc>();
        if (Node* fill = FindIn(dis, "DisencFill")) hold.disencBtnFill = fill->Handle();
    }

    // Keys. The grid's own moves answer the arrows and Tab while the focus is
    // in the grid (or not shown yet); at the grid's top and bottom edges the
    // engine's focus takes over and leaves for the slots or the panels.
    auto gridKeys = [this](int step) {
        // Builds the condition that decides whether an arrow or Tab belongs to the grid. A false
        // result leaves the key to the engine's own focus movement.
        return [this, step] {
            Node* f = KeyboardFocus();
            // With no focus shown, the key is taken if no slot has been picked yet, because
            // MoveTileFocus then picks the first one, or if there are tiles to enter. A picked
            // slot with an empty list lets the key go.
            if (!f) return gridSlotName_.empty() || TileCount() > 0;
            const int at = TileIndexOf(f);
            // The focus is on something other than a bound tile, such as a slot or a panel button,
            // so the grid keeps out of it.
            if (at < 0) return false;
            if (step == -L::kGridColumns) return at - L::kGridColumns >= 0;
            // Compares rows, not indexes. With 5 columns and 12 tiles, down from tile 7 is taken
            // (row 1 of 0 to 2) though tile 12 does not exist, and from tile 10 it is not, as row
            // 2 is the last.
            if (step == L::kGridColumns)
                return at / L::kGridColumns < (TileCount() - 1) / L::kGridColumns;
            // Side steps are always taken, since MoveTileFocus wraps them round at both ends of
            // the list.
            return true;
        };
    };
    // The steps here must match those given to MoveTileFocus below; otherwise a key would be
    // allowed by the rule for one direction and move in another.
    const std::pair<const char*, int> moves[] = {{"NavLeftKey", -1},
                                                 {"NavRightKey", 1},
                                                 {"NavUpKey", -L::kGridColumns},
                                                 {"NavDownKey", L::kGridColumns}};
    for (const auto& [name, step] : moves)
        if (Node* n = Find(name))
            if (auto* key = n->GetComponent<ScreenKey>()) key->when = gridKeys(step);
    OnClick(Find("NavLeftKey"), [this] { MoveTileFocus(-1); });
    OnClick(Find("NavRightKey"), [this] { MoveTileFocus(1); });
    OnClick(Find("NavUpKey"), [this] { MoveTileFocus(-L::kGridColumns); });
    OnClick(Find("NavDownKey"), [this] { MoveTileFocus(L::kGridColumns); });
    // The key does not go through the button, so the button's state has to be asked for; otherwise
    // the key could equip while the panel is hidden.
    OnClick(Find("NavEquipKey"), [this] {
        if (EquipOffered()) ItemEquip();
    });
    const auto& slots = EquipmentSlots::All();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Number keys follow the order of EquipmentSlots::All(), counted from 1, so reordering
        // that table also changes which key opens which slot.
        const std::string key = "Slot" + std::to_string(i + 1) + "Key";
        const std::string name = slots[i].name;
        OnClick(Find(key), [this, name] { SlotPress(name); });
    }
}

// Does three unrelated jobs each frame: the hint, the width of the bag's panel, and a disenchant
// asked for by the hold button. The last one ends early on most frames, so new per-frame work
// belongs above that return.
void CharacterMain::Update(float dt) {
    (void)dt;
    // The hint under the item panels shows only while neither is open.
    if (Node* hint = hint_.Get()) {
        Node* inv = invPanel_.Get();
        Node* eqp = eqpPanel_.Get();
        hint->SetActive(!(inv && inv->Active()) && !(eqp && eqp->Active()));
    }
    // The bag's item panel alone takes the whole width, the worn one's half
    // too: its lines wrap less, so its comparison shows instead of being cut.
    {
        Node* inv = invPanel_.Get();
        Node* eqp = eqpPanel_.Get();
        // Worked out from the panels' state on every frame, so the many places that open or close
        // a panel need not know about the width.
        const bool wide = inv && inv->Active() && !(eqp && eqp->Active());
        // The resizing below runs only when the answer changes. invWide_ is updated only while the
        // panel node exists, so it keeps describing the width actually set.
        if (inv && wide != invWide_) {
            invWide_ = wide;
            inv->SetWidth(wide ? L::kWidePanelWidth : L::kPanelWidth);
            // Its buttons stay where they stand on the half panel, under the
            // lines they act on, so the keys move between them as before.
            const float shift = wide ? -(L::kWidePanelWidth - L::kPanelWidth) / 2 : 0;
            // Positions are computed from the fixed half-panel values and not from where the
            // buttons are now, so switching back and forth never adds up. If the wide panel were
            // 400 wider, the shift would be -200 and InvCraftBtn would go from -120 to -320.
            for (auto [name, x] : {std::pair{"InvCraftBtn", -120.f}, std::pair{"EquipBtn", 120.f},
                                   std::pair{"DisenchantBtn", 0.f}})
                if (Node* b = inv->FindChild(name))
                    b->SetPosition(x + shift, b->rect.anchoredPosition.y);
            // The content parts do not follow the panel's width by themselves here, so each is set
            // to the panel's width less the same 37 in both states.
            if (Node* content = inv->Find("InvItemBody/Viewport/Content"))
                for (const char* part : {"ItemRows", "CompareTitleTxt", "CompareList"})
                    if (Node* n = content->FindChild(part))
                        n->SetWidth((wide ? L::kWidePanelWidth : L::kPanelWidth) - 37);
        }
    }
    if (!CharacterMainOnHoldDisenc::disenchantExecuted) return;
    // Lowered before the work starts, so one completed hold disenchants one item and the next
    // frame does not repeat it.
    CharacterMainOnHoldDisenc::disenchantExecuted = false;
    SetActive(Find("CraftingPanel"), false);
    SetActive(Find("RegularCraftPanel"), false);
    // The bench is closed before the item goes, so it is not left open on an item that no longer
    // exists.
    CraftingPanelCloseEvent();
    ItemDisenchant();
}

// ---- slots and stats

void CharacterMain::SetSlotPicture(CharacterEquipment::Slot slot, const Item::Ptr& item) {
    // A null item and an item without a name both mean an empty slot, for the picture and for the
    // hold preview alike.
    const auto& info = EquipmentSlots::Of(slot);
    const std::string imgName = std::string(info.name) + "Img";
    Node* img = Find(imgName);
    auto* image = img ? img->GetComponent<platform::Image>() : nullptr;
    if (image) {
        if (item && !item->name.empty()) {
            // If the empty-slot pictures did not load or are too few, this range check leaves the
            // present picture standing instead of reading past the end.
            image->SetPicture(Item::GetSprite(item->spriteSheetPath, item->spriteIndex));
        } else if (info.emptyPicture < static_cast<int>(emptyItemSprites.size())) {
            image->SetPicture(emptyItemSprites[static_cast<std::size_t>(info.emptyPicture)]);
        }
    }
    if (Node* slotNode = Find(info.name))
        if (auto* preview = slotNode->GetComponent<GeneralOnHoldItems>())
            preview->item = item && !item->name.empty() ? item : nullptr;
}

// Touches only the filled slots; the empty ones keep the picture the layout gave them. It is meant
// for opening the screen, as it would not clear a slot that has just been emptied.
void CharacterMain::LoadEquipItems() {
    for (const auto& s : EquipmentSlots::All()) {
        const Item::Ptr item = charEquipment->GetItem(s.slot);
        if (item && !item->name.empty()) SetSlotPicture(s.slot, item);
    }
}

// Throws all rows away and builds them again from what is worn, so it has to be called after the
// equipment has changed, as ItemEquip and ItemUnEquip do.
void CharacterMain::UpdateStats() {
    Node* list = ContentOf("StatsScroll");
    if (!list) return;
    DestroyChildren(list);
    int i = 0;
    for (const auto& [type, stat] : CharacterStats::GetCalculatedStats(*charEquipment)) {
        (void)type;
        Node& row = list->AddChild("StatRow" + std::to_string(i++));
        row.SetSize(400, L::kStatRowHeight);
        ui::Label(row, "StatLabelTxt", stat.uiText, 27, TextAlign::Left, palette::kBone)
            .Stretch(6, 0, 130, 0);
        // The fraction is cut off, not rounded, before formatting: 12.9 is shown as 12.
        Node& v = ui::Label(row, "StatValueTxt",
                            FormatStatValue(stat.format, platform::TruncToInt(stat.value)), 29,
                            TextAlign::Right, palette::kGold, true);
        v.Stretch(200, 0, 10, 0);
        // Rows have a fixed height, so a long value must stay on one line or it would run into the
        // next row.
        v.GetComponent<Text>()->wrap = false;
    }
    statFit_ = UIUpdater::AutoSetScrollerHeight(list);
}

// ---- the inventory grid
//
// A bag may hold thousands of items, but only the rows in sight (and one on
// either side) have tiles; scrolling binds them to other items. Item i is
// always shown by tile i % pool, so a tile that stays in sight keeps its item
// (and the focus ring with it) while the window slides.

void CharacterMain::ChangeInventoryContext(const std::string& slotName) {
    // Rebuilds the grid for one slot. It also serves as the refresh after an equip or unequip,
    // called again with the same slot name.
    Node* grid = ContentOf("InventoryScroll");
    if (!grid) return;
    DestroyChildren(grid);
    gridItems_.clear();
    // gridTiles_ and tileShows_ run in parallel, one entry per tile, and are cleared together. The
    // handles would otherwise point at the tiles just destroyed.
    gridTiles_.clear();
    tileShows_.clear();
    // An index into the old item list means nothing in the new one; it is found again further down
    // if the open item is still listed.
    focusedTile_ = -1;

    const auto info = EquipmentSlots::ByName(slotName);
    if (!info) {
        Log::Error("CharacterMenu: no slot named \"" + slotName + "\"; the grid stays empty");
        SetActive(Find("InvEmptyTxt"), true);
        return;
    }
    // Has to be read before gridSlotName_ is overwritten on the lines below, or it would always be
    // true and the list would never scroll back to its top.
    const bool sameSlot = gridSlotName_ == slotName;
    selectedEquipmentSlot = info->slot;
    gridSlotName_ = slotName;

    // Sorts the bags' own charm list, not a copy, and does so before the items are taken over, as
    // their order here becomes the order of the tiles.
    if (info->itemType == Item::ItemType::Charm) charInventory->SortCharmsByFloor();
    // Null entries are dropped, so a tile index is a position in gridItems_ and may differ from
    // the position in the bags' list.
    for (const Item::Ptr& item : *charInventory->ListOf(info->itemType))
        if (item) gridItems_.push_back(item);
    // DestroyChildren removes the tiles but not the components of the grid node itself, so without
    // this check every rebuild would add another GridWindow.
    if (!grid->GetComponent<GridWindow>()) grid->AddComponent<GridWindow>().screen = this;

    SetText(Find("InvTitleTxt"), ListTitle(info->itemType));
    const std::size_t n = gridItems_.size();
    if (Node* count = Find("InvCountTxt"))
        SetText(count, std::to_string(n) + (n == 1 ? " item" : " items"));
    if (Node* none = Find("InvEmptyTxt")) {
        std::string what = ListTitle(info->itemType);
        // The character goes through unsigned char because tolower is undefined for negative
        // values other than EOF.
        std::transform(what.begin(), what.end(), what.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        SetText(none, "No " + what + " in your bags yet");
        none->SetActive(n == 0);
    }
    // Names are compared, not item types, so going from the left ring slot to the right one starts
    // at the top too. A refresh of the same slot keeps the player's place in the list.
    if (!sameSlot)
        if (Node* scroll = Find("InventoryScroll"))
            if (auto* sv = scroll->GetComponent<platform::ScrollView>()) sv->ScrollToTop();
    HighlightSelectedSlot();
    // The open inventory panel keeps its tile lit after a rebuild.
    Node* invPanel = Find("InvItemPanel");
    // An item that is not in this list leaves focusedTile_ at -1, so no tile is lit for it.
    if (invPanel && invPanel->Active() && selectedItemFromInv) {
        const auto at = std::find(gridItems_.begin(), gridItems_.end(), selectedItemFromInv);
        if (at != gridItems_.end()) focusedTile_ = static_cast<int>(at - gridItems_.begin());
    }
    // Binds at once instead of waiting for the next layout pass, so callers can look up tiles as
    // soon as this returns.
    BindGridRows();
}

Node& CharacterMain::MakeGridTile(Node& grid) {
    // A tile is made without an item and will show many in turn. Its handlers therefore look up
    // the item at the moment of the press; capturing one here would open the wrong item after a
    // scroll.
    Node& tile = BuildInventoryTile(grid, kSpareTile);
    // Stays null when the screen has no preview panel; a tap then always opens the item.
    GeneralOnHoldItems* preview = nullptr;
    if (Node* previewPanel = Find("itemPreviewPanel")) {
        preview = &AttachItemPreview(tile, nullptr, *previewPanel);
        preview->showAfter = kPreviewAfter;
    }
    tile.GetComponent<Button>()->OnClick([this, preview, self = tile.Handle()] {
        // A spare tile gives index -1, which TileItem turns into null, so a press on it ends at
        // the next line.
        const Item::Ptr item = TileItem(TileIndexOf(self.Get()));
        if (!item || (preview && preview->ShownThisPress())) return;
        // Return on the tile the focus ring is on equips the item it shows.
        if (KeyboardFocus() == self.Get() && selectedItemFromInv == item && EquipOffered()) {
            // ItemEquip rebuilds the grid and clears the selection but leaves
            // selectedEquipmentSlot alone, so the slot can still be looked up afterwards.
            ItemEquip();
            // The focus goes to the slot the item went into.
            platform::Engine::Get().SetKeyboardFocus(
                Find(EquipmentSlots::Of(selectedEquipmentSlot).name));
            return;
        }
        InventoryItemClick(item);
    });
    tile.AddComponent<FocusHook>().onFocus = [this, self = tile.Handle()] {
        const Item::Ptr item = TileItem(TileIndexOf(self.Get()));
        Node* inv = invPanel_.Get();
        // MoveTileFocus opens the item before it moves the focus. Without this condition the panel
        // would be filled a second time and any scrolling in it reset.
        if (item && (selectedItemFromInv != item || !(inv && inv->Active())))
            InventoryItemClick(item);
    };
    // Hidden until BindGridRows gives it an item and a place.
    tile.SetActive(false);
    return tile;
}

// The index must be a valid one into gridItems_; both callers rule out spare tiles first.
void CharacterMain::LookOfTile(Node& tile, int index) const {
    auto* frame = tile.GetComponent<platform::Image>();
    if (!frame) return;
    const bool on = index == focusedTile_;
    const bool legendary =
        gridItems_[static_cast<std::size_t>(index)]->tier == Item::TierType::Legendary;
    frame->outlineWidth = on ? 7.f : 3.f;
    // Being the open item outranks being legendary, so a legendary tile loses its own edge colour
    // while it is lit.
    frame->outlineColor = on ? palette::kFocus : (legendary ? kLegendaryEdge : kTileEdge);
}

// Slides the pool of tiles over the item list: it sizes the grid, works out which rows are needed,
// rebinds the tiles whose item changed and places them all. It can be called at any time and
// repeating it changes nothing.
void CharacterMain::BindGridRows() {
    Node* grid = ContentOf("InventoryScroll");
    // Resizing the grid and switching tiles on and off can ask for layout, which comes back here
    // through GridWindow; the flag makes such a nested call return at once.
    if (!grid || binding_) return;
    binding_ = true;
    const int n = TileCount();
    const int cols = L::kGridColumns;
    // Rounds up, so a part-filled last row counts: 12 items in 5 columns give (12 + 4) / 5 = 3
    // rows.
    const int rows = (n + cols - 1) / cols;
    const float step = L::kTile + L::kTileGap;
    // As tall as a grid layout of every item: the scroll range stays the same.
    grid->SetHeight(L::kGridPadding + L::kGridPadding + static_cast<float>(rows) * L::kTile +
                    static_cast<float>(std::max(0, rows - 1)) * L::kTileGap);

    // The window: the rows in sight and one on either side.
    const Node* viewport = grid->Parent();
    // Before the first layout the viewport may have no height yet; four rows are assumed until a
    // later pass knows better.
    const float view = viewport && viewport->Height() > 0 ? viewport->Height() : 4 * step;
    // The extra 3 cover a row cut at the top edge and one spare row on either side. With a step of
    // 100 and a view of 350 that is 4 + 3 = 7 rows. The cap keeps the conversion to int within
    // range for an absurd height.
    const int windowRows = static_cast<int>(std::ceil(std::min(view, 1e5f) / step)) + 3;
    const int pool = std::min(n, windowRows * cols);
    // The pool grows and never shrinks here; a smaller view just leaves more rows bound than it
    // needs.
    if (pool > static_cast<int>(gridTiles_.size())) {
        // A first showing or a taller view: more tiles, each bound anew.
        while (static_cast<int>(gridTiles_.size()) < pool)
            gridTiles_.push_back(MakeGridTile(*grid).Handle());
        // Every tile is marked unbound because a new pool size changes which tile shows what: item
        // 22 sits on tile 2 in a pool of 20 but on tile 22 in a pool of 25.
        tileShows_.assign(gridTiles_.size(), -1);
    }
    const int size = static_cast<int>(gridTiles_.size());
    // The content's y is the distance scrolled down. Taking off the padding makes row 0 start at
    // 0, and the clamp holds the window still while the list is pulled beyond either end.
    const float scrolled = std::clamp(grid->rect.anchoredPosition.y - L::kGridPadding, 0.f,
                                      static_cast<float>(rows) * step);
    // Starts one row above the first in sight. The upper limit makes the window end at the last
    // row: with 20 rows and 35 tiles in 5 columns it never starts beyond row 13.
    const int firstRow = std::clamp(static_cast<int>(scrolled / step) - 1, 0,
                                    std::max(0, rows - (size + cols - 1) / cols));
    const int from = firstRow * cols, to = std::min(n, from + size);

    Node* focus = KeyboardFocus();
    bool focusLost = false;
    for (int k = 0; k < size; ++k) {
        Node* tile = gridTiles_[static_cast<std::size_t>(k)].Get();
        int& shows = tileShows_[static_cast<std::size_t>(k)];
        if (!tile) continue;
        int want = -1;
        // With 20 tiles, from 15 and 33 items, tile 3 gives -12, then 8, so item 23. Tile 13 gives
        // 18, so item 33, which does not exist, and the tile is put aside. The size is added
        // before the second remainder because C++ keeps the minus sign. An empty list skips all
        // this and every tile becomes spare.
        if (to > from) {
            // The index in [from, to) that this tile shows: the one equal to k modulo size.
            const int i = from + ((k - from % size) % size + size) % size;
            if (i < to) want = i;
        }
        // Pictures, names and previews are set only when the item changes, which keeps the work
        // small in passes where nothing scrolled.
        if (want != shows) {
            focusLost = focusLost || tile == focus;
            shows = want;
            if (want < 0) {
                // The old name goes too, so that a search for an item's tile by name cannot find a
                // hidden one.
                tile->SetName(kSpareTile);
                tile->SetActive(false);
            } else {
                const Item::Ptr& item = gridItems_[static_cast<std::size_t>(want)];
                // Numbered by the item and not by the pool, so the name stays right for whichever
                // tile happens to show it.
                tile->SetName("InvTile" + std::to_string(want));
                tile->SetActive(true);
                if (Node* pic = tile->FindChild("ItemImg"))
                    pic->GetComponent<platform::Image>()->SetPicture(
                        Item::GetSprite(item->spriteSheetPath, item->spriteIndex));
                if (auto* preview = tile->GetComponent<GeneralOnHoldItems>()) preview->item = item;
            }
        }
        // Look and place are redone even for an unchanged tile, because the lit item or the grid's
        // size may have changed since the last pass.
        if (shows >= 0) {
            LookOfTile(*tile, shows);
            PlaceTile(*tile, shows, grid->Size());
        }
    }
    // The ring never stays on a tile that now shows another item.
    if (focusLost) platform::Engine::Get().SetKeyboardFocus(nullptr);
    // No path returns between setting the flag and this line; a new early return in between would
    // stop the grid from ever binding again.
    binding_ = false;
}

void CharacterMain::PlaceTile(Node& tile, int index, platform::Vec2 size) {
    // The sums of a grid layout of every item, centred, so the pixels are the same.
    const int cols = L::kGridColumns;
    // Items fill a row from left to right and then go on to the next: with 5 columns, item 7 is at
    // column 2 of row 1.
    const int col = index % cols, row = index / cols;
    const float innerW = size.x - L::kGridPadding - L::kGridPadding;
    const float rowW = cols * L::kTile + (cols - 1) * L::kTileGap;
    // Room left over is split evenly on both sides. In a grid too narrow for a full row the max
    // keeps the first column at the padding instead of pushing it out to the left.
    const float startX = L::kGridPadding + std::max(0.f, innerW - rowW) * 0.5f;
    const float x0 = startX + col * (L::kTile + L::kTileGap);
    // Here y is counted upwards from the grid's bottom edge. With a height of 620, padding 10,
    // tiles of 100 and gaps of 20, row 0 gets 510 and row 1 gets 390.
    const float y0 = size.y - L::kGridPadding - (row + 1) * L::kTile - row * L::kTileGap;
    const float w = L::kTile, h = L::kTile;
    auto& r = tile.rect;
    // Turns the wanted size into one relative to the anchors: what they already span of the grid
    // is taken off. With both anchors at one point it is simply the tile's size.
    r.sizeDelta = {w - size.x * (r.anchorMax.x - r.anchorMin.x),
                   h - size.y * (r.anchorMax.y - r.anchorMin.y)};
    // The position is that of the tile's pivot measured from the matching point between its
    // anchors, so the result is right for whatever anchors and pivot the tile was built with.
    r.anchoredPosition = {
        x0 + w * r.pivot.x - size.x * platform::Lerp(r.anchorMin.x, r.anchorMax.x, r.pivot.x),
        y0 + h * r.pivot.y - size.y * platform::Lerp(r.anchorMin.y, r.anchorMax.y, r.pivot.y)};
}

// Null for a valid item too, when its row is outside the bound window. To be sure of a tile, call
// ScrollToTile and BindGridRows first, as MoveTileFocus does.
Node* CharacterMain::TileNode(int index) const {
    const int size = static_cast<int>(gridTiles_.size());
    if (index < 0 || index >= TileCount() || size == 0) return nullptr;
    const auto k = static_cast<std::size_t>(index % size);
    return tileShows_[k] == index ? gridTiles_[k].Get() : nullptr;
}

// Compares pointers, so two items with equal values stay distinct. Null means either not listed or
// not bound to a tile at present.
Node* CharacterMain::TileOf(const Item::Ptr& item) const {
    const auto at = std::find(gridItems_.begin(), gridItems_.end(), item);
    if (at == gridItems_.end()) return nullptr;
    return TileNode(static_cast<int>(at - gridItems_.begin()));
}

// Accepts any index and returns null outside the list, so the -1 from TileIndexOf can be passed
// straight in.
Item::Ptr CharacterMain::TileItem(int index) const {
    if (index < 0 || index >= TileCount()) return nullptr;
    return gridItems_[static_cast<std::size_t>(index)];
}

void CharacterMain::HighlightSelectedSlot() {
    for (const auto& s : EquipmentSlots::All()) {
        Node* slot = Find(s.name);
        auto* frame = slot ? slot->GetComponent<platform::Image>() : nullptr;
        if (!frame) continue;
        // selectedEquipmentSlot always holds some slot, even before one is picked; the empty grid
        // name is what tells that none has been chosen.
        const bool on = !gridSlotName_.empty() && s.slot == selectedEquipmentSlot;
        frame->outlineWidth = on ? 6.f : 3.f;
        frame->outlineColor = on ? palette::kFocus : palette::kGold.WithAlpha(0.55f);
    }
}

void CharacterMain::HighlightTile(int index) {
    // Stored even if no tile shows that item now; BindGridRows lights it when it scrolls into
    // view. Passing -1 puts every tile back to its plain edge.
    focusedTile_ = index;
    for (std::size_t k = 0; k < gridTiles_.size(); ++k)
        if (Node* tile = gridTiles_[k].Get(); tile && tileShows_[k] >= 0)
            LookOfTile(*tile, tileShows_[k]);
}

void CharacterMain::ScrollToTile(int index) {
    // Moves the list only as far as needed and not at all if the row is already in full view. With
    // padding 10, tiles of 100, gaps of 20 and a view of 400, row 5 spans 610 to 720, so an offset
    // of 0 becomes 320.
    Node* scroll = Find("InventoryScroll");
    auto* sv = scroll ? scroll->GetComponent<platform::ScrollView>() : nullptr;
    Node* viewport = sv ? sv->Viewport() : nullptr;
    Node* content = sv ? sv->Content() : nullptr;
    if (!viewport || !content || index < 0) return;
    const int row = index / L::kGridColumns;
    const float top = L::kGridPadding + static_cast<float>(row) * (L::kTile + L::kTileGap);
    const float bottom = top + L::kTile + L::kGridPadding;  // the frame's edge too
    // A reference, so the assignments below move the content itself.
    float& offset = content->rect.anchoredPosition.y;
    const float view = viewport->Height();
    if (top - L::kGridPadding < offset)
        offset = std::max(0.f, top - L::kGridPadding);
    else if (bottom > offset + view)
        offset = bottom - view;
    // Ends any glide still running from a drag, which would carry the tile out of view again.
    sv->StopMovement();
}

// ---- item panels

void CharacterMain::CreateStatRowsForUI(ItemPanel panelToAdd, const Item& item) {
    auto& rows = RowsOf(panelToAdd);
    // The old rows go before the container is looked up, so the stored handles never describe an
    // earlier item.
    ClearItemRows(rows);
    Node* panel = PanelNode(panelToAdd);
    Node* container = FindIn(panel, kItemRowContainer);
    if (!container) return;
    const int which = static_cast<int>(panelToAdd);
    // Whether rows can be pressed is read at the press and not when the row is made, so the
    // crafting code can switch it without building the rows again.
    rows = FillItemRows(*container, item, [this, panelToAdd, which](int statIndex) {
        if (rowsPressable_[which]) SelectItemStat(statIndex, panelToAdd);
    });
    // The panels are half the screen wide: tighter rows than the full-width
    // preview, and a backing for each stat row, lit while it can be pressed.
    for (auto& h : rows) {
        Node* row = h.Get();
        // FillItemRows may return rows of other kinds; those keep their own size and get no
        // button.
        if (!row || row->Name() != "StatRow") continue;
        row->SetSize(row->Size().x, kItemRowHeight);
        if (Node* value = row->FindChild("ValueTxt")) {
            value->SetSize(kItemValueWidth, 0);
            value->GetComponent<Text>()->fontSize = 36;
        }
        if (Node* label = row->FindChild("LabelTxt")) {
            label->Stretch(kItemValueWidth + 12, 0, 8, 0);
            auto* t = label->GetComponent<Text>();
            t->fontSize = 34;
            // One line that shrinks to fit, because the row height is fixed and a wrapped label
            // would spill over its neighbours.
            t->wrap = false;
            t->bestFit = true;
        }
        auto& bg = row->AddComponent<platform::Image>(palette::kClear);
        bg.shape = platform::Shape::Rounded;
        bg.cornerRadius = 16;
        // A focus stop while the line can be chosen: Return chooses it as a tap does.
        auto& key = row->AddComponent<Button>();
        // Off at first, so a plain list of stats adds no focus stops.
        key.interactable = false;
        // Passes the press on to the row's own pointer handler, so key and tap share one path. The
        // focus check limits this to the row the keyboard is on.
        key.OnClick([self = row->Handle()] {
            Node* r = self.Get();
            if (r && KeyboardFocus() == r)
                if (auto* tap = r->GetComponent<platform::PointerHandler>()) tap->PressEnded();
        });
    }
    // The new rows all start unpressable; this brings them into line with the state the panel was
    // already in.
    SetInteractableStatRowsForUI(panelToAdd, rowsPressable_[which]);
}

void CharacterMain::EquipmentItemPanelShower(const std::string& slotName) {
    const auto info = EquipmentSlots::ByName(slotName);
    if (!info) {
        Log::Error("CharacterMenu: no slot named \"" + slotName + "\"");
        return;
    }
    const Item::Ptr item = charEquipment->GetItem(info->slot);
    // The equip button must not put an item into a slot of another type.
    if (selectedItemFromInv && selectedItemFromInv->type != info->itemType)
        CloseInventoryItemPanel();
    Node* panel = Find("EqpItemPanel");
    // Picking an empty slot hides the panel, so it does not go on showing the item of the slot
    // picked before.
    if (!item || item->name.empty()) {
        SetActive(panel, false);
        return;
    }
    SetActive(panel, true);
    SetText(Find("EqpItemNameTxt"), StoredTitle(item->name));
    SetText(Find("EqpItemTagTxt"), std::string("WORN - ") + SlotTitle(info->slot));
    CreateStatRowsForUI(ItemPanel::Equipment, *item);
    // Items with no crafting variant cannot be taken to the bench; InventoryItemClick applies the
    // same rule to its own button.
    SetInteractable(Find("EqpCraftBtn"), Crafting::VariantOf(*item) != Crafting::Variant::None);
    SetInteractable(Find("UnequipBtn"), true);
    if (Node* body = Find("EqpItemBody"))
        if (auto* sv = body->GetComponent<platform::ScrollView>()) sv->ScrollToTop();
}

void CharacterMain::SlotPress(const std::string& slotName) {
    // Comes first because it closes a bag item of another type, which the rebuild would otherwise
    // treat as still open. It does not set selectedEquipmentSlot; the next call does.
    EquipmentItemPanelShower(slotName);
    ChangeInventoryContext(slotName);
    // A ring chosen for one ring slot compares against the other once that is picked.
    Node* invPanel = Find("InvItemPanel");
    if (invPanel && invPanel->Active() && selectedItemFromInv) {
        // Both calls read selectedEquipmentSlot, so they must stay after ChangeInventoryContext.
        FillComparison();
        UpdateEquipButton();
    }
}

void CharacterMain::InventoryItemClick(const Item::Ptr& obj) {
    if (!obj) return;
    Node* panel = Find("InvItemPanel");
    SetActive(panel, true);
    SetText(Find("InvItemNameTxt"), StoredTitle(obj->name));
    CreateStatRowsForUI(ItemPanel::Inventory, *obj);
    // Set before the equip button and the comparison are updated, as both work from the selection
    // and not from the argument.
    selectedItemFromInv = obj;

    Node* dis = Find("DisenchantBtn");
    const bool disenchantable = Crafting::CanDisenchant(*obj);
    SetActive(dis, disenchantable);
    if (dis) {
        // A hold begun on another item never carries over to this one.
        if (auto* hold = dis->GetComponent<CharacterMainOnHoldDisenc>()) hold->OnPointerUp();
        SetText(dis->FindChild("DisencValueTxt"),
                "+" + std::to_string(Crafting::DisenchantShards(*obj)));
    }
    // Set again for every item, since the panel is reused and would otherwise keep the state of
    // the last one.
    SetInteractable(Find("InvCraftBtn"), Crafting::VariantOf(*obj) != Crafting::Variant::None);
    UpdateEquipButton();
    FillComparison();
    if (Node* body = Find("InvItemBody"))
        if (auto* sv = body->GetComponent<platform::ScrollView>()) sv->ScrollToTop();

    const auto at = std::find(gridItems_.begin(), gridItems_.end(), obj);
    // An item missing from the current grid gives -1, which just unlights the previous tile.
    HighlightTile(at == gridItems_.end() ? -1 : static_cast<int>(at - gridItems_.begin()));
}

bool CharacterMain::EquipOffered() const {
    Node* equip = Find("EquipBtn");
    const Button* b = equip ? equip->GetComponent<Button>() : nullptr;
    // The button stays interactable while its panel is hidden, so both have to be checked before a
    // key may stand in for it.
    return b && b->interactable && equip->ActiveInHierarchy();
}

void CharacterMain::UpdateEquipButton() {
    // The null check comes first, as Fits needs a real item.
    SetInteractable(Find("EquipBtn"),
                    selectedItemFromInv && Fits(*selectedItemFromInv, selectedEquipmentSlot));
}

void CharacterMain::FillComparison() {
    Node* list = Find("CompareList");
    Node* title = Find("CompareTitleTxt");
    if (!list) return;
    // Emptied before the fit is tested, so no rows from an earlier item remain in the hidden list.
    DestroyChildren(list);
    const bool fits = selectedItemFromInv && Fits(*selectedItemFromInv, selectedEquipmentSlot);
    SetActive(list, fits);
    SetActive(title, fits);
    if (!fits) return;
    SetText(title, std::string("IF WORN AS ") + SlotTitle(selectedEquipmentSlot));
    // Worked out for the selected slot in particular, so the same ring can give different lines
    // for the left and the right hand.
    const auto changes =
        StatComparison::CompareEquip(*charEquipment, selectedEquipmentSlot, selectedItemFromInv);
    // Says so in words, because a title with nothing below it would look like a failure to load.
    if (changes.empty()) {
        Node& row = list->AddChild("CompareRow");
        row.SetSize(480, L::kCompareRowHeight);
        ui::Label(row, "CompareLabelTxt", "No change to your stats", 28, TextAlign::Left,
                  palette::kDim)
            .Stretch(8, 0, 8, 0);
        return;
    }
    for (const StatChange& c : changes) {
        Node& row = list->AddChild("CompareRow");
        row.SetSize(480, L::kCompareRowHeight);
        ui::Label(row, "CompareLabelTxt", c.uiText, 28, TextAlign::Left, palette::kBone)
            .Stretch(8, 0, 220, 0);
        Node& after = ui::Label(row, "CompareValueTxt", StatComparison::AfterText(c), 28,
                                TextAlign::Right, palette::kDim);
        // In the 480 wide row this column runs from 250 to 370, and the change starts at 370, so
        // the two numbers never overlap. The insets of all three labels have to be changed
        // together.
        after.Stretch(250, 0, 110, 0);
        after.GetComponent<Text>()->wrap = false;
        Node& delta =
            ui::Label(row, "CompareDeltaTxt", StatComparison::DeltaText(c), 30, TextAlign::Right,
                      c.Better() ? palette::kBetter : palette::kWorse, true);
        delta.Stretch(370, 0, 8, 0);
        delta.GetComponent<Text>()->wrap = false;
        delta.GetComponent<Text>()->bestFit = true;
    }
}

void CharacterMain::CloseInventoryItemPanel() {
    Node* panel = Find("InvItemPanel");
    // While the bag's panel is open the bench is taken to be working on its item, so it closes
    // along with it.
    if (Node* craft = Find("CraftingPanel"); craft && craft->Active() && panel && panel->Active()) {
        craft->SetActive(false);
        CraftingPanelCloseEvent();
    }
    SetActive(panel, false);
    // Cleared only after the bench has closed. From here on the equip button's handler finds no
    // item and does nothing.
    selectedItemFromInv = nullptr;
    HighlightTile(-1);
}

void CharacterMain::CloseEquipmentItemPanel() {
    Node* panel = Find("EqpItemPanel");
    Node* inv = Find("InvItemPanel");
    // Leaves the bench alone if the bag's panel is open too, since it then counts as belonging to
    // that item.
    if (Node* craft = Find("CraftingPanel"); craft && craft->Active() && !(inv && inv->Active())) {
        craft->SetActive(false);
        CraftingPanelCloseEvent();
    }
    SetActive(panel, false);
}

// ---- equip and unequip

void CharacterMain::ItemEquip() {
    // A copy of the pointer, needed because the selection is cleared below while the item is still
    // to be shown in the slot.
    const Item::Ptr item = selectedItemFromInv;
    if (!item) return;
    const auto& info = EquipmentSlots::Of(selectedEquipmentSlot);
    // Checked again although the button is disabled for a misfit, because a key or a tile can lead
    // here too.
    if (!Fits(*item, selectedEquipmentSlot)) {
        Log::Error("CharacterMenu: " + item->name + " does not fit the " + info.name +
                   " slot; not equipped");
        return;
    }
    std::vector<Item::Ptr>* list = charInventory->ListOf(item->type);
    if (!list || std::find(list->begin(), list->end(), item) == list->end()) {
        // Equipping an item that is not in the bags would make a second one.
        Log::Error("CharacterMenu: " + item->name + " is no longer in the inventory; not equipped");
        CloseInventoryItemPanel();
        return;
    }
    platform::WriteScope scope;  // inventory and equipment change together
    SetActive(Find("InvItemPanel"), false);
    SetActive(Find("EqpItemPanel"), false);
    // The item leaves the bags before it is worn and the old one comes off before the new one goes
    // on, so no item is held in two places and the old one is not overwritten.
    charInventory->RemoveItem(item->type, item);
    const Item::Ptr previous = charEquipment->UnequipItem(selectedEquipmentSlot);
    charEquipment->EquipItem(selectedEquipmentSlot, item);
    if (previous)
        charInventory->AddItem(EquipmentSlots::HomeListOf(*previous, selectedEquipmentSlot),
                               previous);
    selectedItemFromInv = nullptr;

    SetSlotPicture(selectedEquipmentSlot, item);
    // The same slot name as before, so the list is refreshed in place and keeps its scroll
    // position.
    ChangeInventoryContext(info.name);
    UpdateStats();
}

void CharacterMain::ItemUnEquip() {
    const auto& info = EquipmentSlots::Of(selectedEquipmentSlot);
    platform::WriteScope scope;
    SetActive(Find("EqpItemPanel"), false);
    // An empty slot gives null; nothing is then added to the bags and the rest merely redraws the
    // empty state.
    const Item::Ptr previous = charEquipment->UnequipItem(selectedEquipmentSlot);
    if (previous)
        charInventory->AddItem(EquipmentSlots::HomeListOf(*previous, selectedEquipmentSlot),
                               previous);
    SetSlotPicture(selectedEquipmentSlot, nullptr);
    ChangeInventoryContext(info.name);
    UpdateStats();
    // An open bag item was being compared with the one just taken off. ItemEquip needs no such
    // step, as it closes that panel.
    if (Node* inv = Find("InvItemPanel"); inv && inv->Active()) FillComparison();
}

// ---- keys and the way back

void CharacterMain::MoveTileFocus(int step) {
    if (gridSlotName_.empty()) {
        SlotPress(EquipmentSlots::All()[0].name);  // the first key press picks the first slot
        return;
    }
    const int n = TileCount();
    // Without tiles there is nowhere to go, and the wrap below would give -1.
    if (n == 0) return;
    // From the tile the focus ring is on, else the one open.
    const int from = KeyboardFocus() ? TileIndexOf(KeyboardFocus()) : focusedTile_;
    // The first tile is the target when no tile has the focus or is open.
    int target = 0;
    if (from >= 0) {
        target = from + step;
        // Tab and the side keys run on past the row ends; down into a shorter
        // last row lands on its last tile.
        if (target < 0) target = std::abs(step) == 1 ? n - 1 : from;
        // With 5 columns and 12 tiles, right from 11 gives 12 and wraps to 0. Down from 8 gives
        // 13, and as row 1 is above the last row it lands on 11. Down from 10, already in the last
        // row, stays at 10.
        if (target >= n)
            target = std::abs(step) == 1
                         ? 0
                         : (from / L::kGridColumns < (n - 1) / L::kGridColumns ? n - 1 : from);
    }
    // The item is opened before the focus moves, so the tile's focus hook finds it open already
    // and does not fill the panel again.
    InventoryItemClick(TileItem(target));
    ScrollToTile(target);
    BindGridRows();  // the tile comes into sight now, for the focus to land on
    if (Node* tile = TileNode(target)) platform::Engine::Get().SetKeyboardFocus(tile);
}

// Gives the index of the item the tile shows, not its place in the pool. The null check matters,
// since a handle whose node is gone would otherwise match a null argument.
int CharacterMain::TileIndexOf(const Node* node) const {
    for (std::size_t k = 0; k < gridTiles_.size(); ++k)
        if (node && gridTiles_[k].Get() == node) return tileShows_[k];
    return -1;
}

void CharacterMain::BackBtnClick() {
    CustomSceneManager::ChangeScene(scenes::kMainMenu);
}

void CharacterMain::SetKeyNavigation(bool on) {
    SetActive(Find("KeyNav"), on);
}

void CharacterMain::RefreshControlBar() {
    UIUpdater::UpdateControlBar(*userSave);
}

// ---- registration

void RegisterCharacterScene() {
    // The layout has to be built before the component is added, as CharacterMain looks up its
    // nodes by name in Start.
    platform::Engine::Get().RegisterScene(scenes::kCharacterMenu, [](platform::Scene& scene) {
        Node& canvas = scene.AddCanvas("MainCanvas");
        BuildCharacterMenuLayout(canvas);
        canvas.AddComponent<CharacterMain>();
    });
}

}  // namespace hellhand
