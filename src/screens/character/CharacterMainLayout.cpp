/*
 * Builds the character screen's node tree in its portrait form and re-places parts of it when the
 * scene turns to landscape. BuildCharacterMenuLayout drives it: fixed panels go on the canvas
 * first, then the hidden item panels and bench, then the preview, and ArrangeCharacterMenu is
 * registered with the scene at the end. Nodes are found again by name or path, so the names given
 * while building must match those used when arranging. One shared GridScroll carries the grid's
 * portrait scroll offset across a turn.
 */
#include "screens/character/CharacterMainLayout.h"

#include <memory>
#include <string>

#include "items/EquipmentSlots.h"
#include "platform/art/Resources.h"
#include "platform/scene/Input.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/ControlBar.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"

namespace hellhand {

namespace {

using namespace platform;
namespace L = character_layout;

// "UI/Icons" picture indices.
constexpr int kIconGold = 0, kIconSoul = 1, kIconShard = 2, kIconLock = 7, kIconClose = 10;

// Vertical bands of the canvas, from the top edge.
constexpr float kBarHeight = kControlBarHeight;
// The bands are chained by hand with gaps of 12: the slots end at 162 + 276 = 438 and the middle
// starts at 450; the middle ends at 990 and the panels start at 1002. Growing one band means
// moving those below it.
constexpr float kSlotsTop = 162, kSlotsHeight = 276;
constexpr float kMiddleTop = 450, kMiddleHeight = 540;
constexpr float kPanelsTop = 1002, kPanelsHeight = 904;
// The bench covers the slots, stats and grid but leaves the item panels in view, since its hint
// asks for a press on a line of the item below. Whatever the bar's height, the bench ends at 4 +
// 1002 - 12 = 994, which is 8 above the panels.
constexpr float kCraftTop = kBarHeight + 4, kCraftHeight = kPanelsTop - kBarHeight - 12;

// The node must carry a Text component, as labels and a button's caption child do here; the
// pointer is dereferenced without a test.
Text& TextOf(Node& n) {
    return *n.GetComponent<Text>();
}

Node& Icon(Node& parent, std::string name, int index, float size) {
    return BuildIcon(parent, std::move(name), index, size);
}

// Offsets run right and up from the anchor, so a place below the top edge has a negative y. The
// heading takes 18 to 62 from the top, and the lists under one start at 64 or 66 to clear it.
Node& Heading(Node& parent, std::string name, std::string text) {
    Node& h = ui::Label(parent, std::move(name), std::move(text), 30, TextAlign::Left,
                        palette::kGold, true);
    h.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(28, -18).SetSize(500, 44);
    return h;
}

// Both item panels and the bench close through this, so the keys and a press end in the same
// button. With its margin it fills a 98 by 98 corner that titles must leave free: the bench's
// regular title ends at 34 + 900 = 934 of 1056, short of 958.
Node& CloseButton(Node& parent, std::string name) {
    Node& b = ui::MakeButton(parent, std::move(name), "", ui::ButtonStyle::Ghost);
    b.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-14, -14).SetSize(84, 84);
    b.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    Icon(b, "CloseIcon", kIconClose, 50).SetAnchor(Anchor::Center);
    return b;
}

// Why the bench's button cannot be pressed now ("Needs 60 more shards"),
// empty while it can.
Node& WhyText(Node& parent, std::string name) {
    Node& t = ui::Label(parent, std::move(name), "", 30, TextAlign::Center, palette::kEmber, true);
    TextOf(t).bestFit = true;
    return t;
}

// A text on an amount with its currency icon to the left.
Node& Price(Node& parent, std::string name, int icon) {
    // The name is copied, not moved, because the icon's name is made from it afterwards:
    // "CharmSoulPriceTxt" yields "CharmSoulPriceTxtIcon". The icon is a child of the text, so
    // moving or hiding the price takes it along.
    Node& t = ui::Label(parent, name, "0", 40, TextAlign::Left, palette::kBone, true);
    t.SetSize(220, 64);
    TextOf(t).wrap = false;
    Icon(t, name + "Icon", icon, 52).SetAnchor(Anchor::Left).SetPosition(-58, 0);
    return t;
}

// A vertical scroll view; its rows go into "Viewport/Content" (the scroll
// view finds its content by that name).
Node& List(Node& parent, std::string name, float spacing) {
    Node& sv = ui::MakeScrollView(parent, std::move(name), true);
    Node* content = sv.Find("Viewport/Content");
    // Relies on the scroll view coming with a content node that already has a LayoutGroup; only
    // the spacing and padding are changed here, so rows added later are placed by that group.
    auto* lg = content->GetComponent<LayoutGroup>();
    lg->spacing = spacing;
    lg->padding = {8, 18, 6, 6};
    return sv;
}

// ---- the five slots

void BuildSlots(Node& canvas) {
    Node& panel = ui::Panel(canvas, "EquipPanel", palette::kCoal, 34, true);
    panel.SetAnchor(Anchor::Top).SetPosition(0, -kSlotsTop).SetSize(1044, kSlotsHeight);
    Heading(panel, "EquipTitleTxt", "EQUIPPED");

    // Paired with EquipmentSlots::All() by index, so the two must keep the same order and All()
    // may hold no more than five slots. Adding or reordering slots means editing this list as
    // well.
    const char* captions[] = {"Left Ring", "Right Ring", "Necklace", "Bracelet", "Charm"};
    const auto& slots = EquipmentSlots::All();
    const auto empty = Resources::LoadAll("Items/EmptyItems");
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& s = slots[i];
        // Steps of 202 put the centres at -404, -202, 0, 202 and 404, symmetric about the panel's
        // middle. Frames 164 wide then stand 38 apart, and captions 196 wide still leave 6 between
        // them.
        const float x = -404 + static_cast<float>(i) * 202;
        // The slot's own name is the node's name, and ArrangeCharacterMenu rebuilds the path
        // "EquipPanel/" + name from it. The caption hangs on the panel rather than on the slot, so
        // it has to be moved separately there.
        Node& slot = ui::Panel(panel, s.name, palette::kAsh, 26);
        slot.SetAnchor(Anchor::Top).SetPosition(x, -64).SetSize(164, 164);
        auto& frame = *slot.GetComponent<Image>();
        frame.outlineWidth = 3;
        frame.outlineColor = palette::kGold.WithAlpha(0.55f);
        frame.shadow = 12;
        slot.AddComponent<Button>().focusFirst =
            i == 0;  // where the keyboard starts when the grid is empty
        const int pic = s.emptyPicture;
        // An index beyond the loaded pictures gives an empty Picture instead of reading past the
        // list, and the image node exists either way.
        Node& img =
            ui::Picture(slot, std::string(s.name) + "Img",
                        pic < static_cast<int>(empty.size()) ? empty[static_cast<std::size_t>(pic)]
                                                             : Picture{});
        img.Stretch(14, 14, 14, 14);
        // The picture lies over nearly the whole slot; taking it out of hit testing lets a press
        // reach the slot's Button.
        img.GetComponent<Image>()->raycastTarget = false;
        Node& cap = ui::Label(panel, std::string(s.name) + "Caption", captions[i], 27,
                              TextAlign::Center, palette::kDim);
        cap.SetAnchor(Anchor::Top).SetPosition(x, -234).SetSize(196, 36);
        TextOf(cap).bestFit = true;
    }
}

// ---- stat list and inventory grid

void BuildStatsAndGrid(Node& canvas) {
    Node& stats = ui::Panel(canvas, "StatsPanel", palette::kCoal, 30, true);
    stats.SetAnchor(Anchor::TopLeft)
        .SetPivot({0, 1})
        .SetPosition(18, -kMiddleTop)
        .SetSize(428, kMiddleHeight);
    Heading(stats, "StatsTitleTxt", "STATS");
    Node& list = List(stats, "StatsScroll", 0);
    // The insets are left, bottom, right, top, the order ItemBody's named bottom argument also
    // shows.
    list.Stretch(14, 12, 14, 64);

    Node& inv = ui::Panel(canvas, "InventoryPanel", palette::kCoal, 30, true);
    inv.SetAnchor(Anchor::TopRight)
        .SetPivot({1, 1})
        .SetPosition(-18, -kMiddleTop)
        .SetSize(600, kMiddleHeight);
    Heading(inv, "InvTitleTxt", "INVENTORY");
    Node& count = ui::Label(inv, "InvCountTxt", "", 28, TextAlign::Right, palette::kDim);
    count.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-28, -20).SetSize(260, 40);

    Node& grid = ui::MakeScrollView(inv, "InventoryScroll", true);
    // Top and bottom insets add up to 10 + 66 = 76. kLandGridView subtracts the same 76 to get the
    // landscape view height, so change both together.
    grid.Stretch(8, 10, 8, 66);
    // The controller places the tiles itself (kGridColumns centred columns of
    // kTile cells): only the rows in sight have tiles.
    Node* content = grid.Find("Viewport/Content");
    // Left in place, the layout group would arrange the tiles by its own rules and undo the
    // positions the controller gives them.
    content->RemoveComponent(*content->GetComponent<LayoutGroup>());

    // A child of the panel, not of the scroll content, so the message neither scrolls nor counts
    // among the tiles.
    Node& none = ui::Label(inv, "InvEmptyTxt", "Press a slot above to see the items that fit it",
                           32, TextAlign::Center, palette::kDim);
    none.SetAnchor(Anchor::Center).SetPosition(0, -20).SetSize(520, 200);
}

// ---- item panels

// An item panel ("<prefix>Panel") with its tag, the item's name and its close control.
Node& ItemPanel(Node& canvas, const std::string& prefix, std::string tagText, bool left) {
    // The flag mirrors anchor, pivot and margin sign together, so each panel hangs 18 in from its
    // own side and grows inward when widened. Prefix "InvItem" names the parts "InvItemPanel",
    // "InvItemTagTxt", "InvItemNameTxt" and "InvItemCloseBtn"; the two prefixes keep the panels'
    // nodes apart.
    Node& panel = ui::Panel(canvas, prefix + "Panel", palette::kCard, 34, true);
    panel.SetAnchor(left ? Anchor::TopLeft : Anchor::TopRight)
        .SetPivot({left ? 0.f : 1.f, 1})
        .SetPosition(left ? 18.f : -18.f, -kPanelsTop)
        .SetSize(L::kPanelWidth, kPanelsHeight);
    panel.GetComponent<Image>()->shadow = 30;
    Node& tag = ui::Label(panel, prefix + "TagTxt", std::move(tagText), 26, TextAlign::Left,
                          palette::kDim, true);
    tag.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(28, -20).SetSize(380, 36);
    Node& name =
        ui::Label(panel, prefix + "NameTxt", "", 40, TextAlign::TopLeft, palette::kGold, true);
    name.SetAnchor(Anchor::StretchTop).SetPivot({0.5f, 1}).SetPosition(-30, -58).SetSize(-88, 90);
    // A long item name shrinks to fit its box, from 40 down to 28 and no smaller.
    TextOf(name).bestFit = true;
    TextOf(name).minFontSize = 28;
    CloseButton(panel, prefix + "CloseBtn");
    return panel;
}

// The scrolling body of an item panel: its rows ("ItemRows", rows go before
// its fixed last element) and, on the inventory panel, the comparison.
Node& ItemBody(Node& panel, const std::string& prefix, float bottom) {
    // The bottom argument is the strip kept free for the buttons. The bag's panel passes 236, as
    // its upper buttons reach 124 + 100 = 224; the worn panel passes 140, as its buttons reach 24
    // + 100 = 124.
    Node& body = ui::MakeScrollView(panel, prefix + "Body", true);
    body.Stretch(14, bottom, 14, 146);
    Node* content = body.Find("Viewport/Content");
    content->GetComponent<LayoutGroup>()->spacing = 10;
    Node& rows = BuildItemRowContainer(*content);
    // The height of 10 is only a start: with fitContent the container follows its rows. The
    // content node is returned rather than the rows, so a caller can put more below them in the
    // same scroll.
    rows.SetSize(480, 10);
    rows.GetComponent<LayoutGroup>()->fitContent = true;
    return *content;
}

// Adds a comparison under the item's rows and two tiers of buttons. Counted from the bottom,
// disenchanting takes 20 to 112, craft and equip 124 to 224, and the scrolling body starts at 236;
// a taller button means moving what is above it.
void BuildInventoryItemPanel(Node& canvas) {
    Node& panel = ItemPanel(canvas, "InvItem", "IN YOUR BAGS", true);

    Node& content = ItemBody(panel, "InvItem", 236);
    Node& title =
        ui::Label(content, "CompareTitleTxt", "IF WORN", 28, TextAlign::Left, palette::kDim, true);
    title.SetSize(480, 44);
    Node& compare = content.AddChild("CompareList");
    compare.SetSize(480, 10);
    auto& cl = compare.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    cl.fitContent = true;
    cl.controlChildWidth = true;
    cl.spacing = 2;

    Node& craft = ui::MakeButton(panel, "InvCraftBtn", "CRAFT", ui::ButtonStyle::Secondary);
    craft.SetAnchor(Anchor::Bottom).SetPosition(-120, 124).SetSize(226, 100);
    Node& equip = ui::MakeButton(panel, "EquipBtn", "EQUIP", ui::ButtonStyle::Primary);
    equip.SetAnchor(Anchor::Bottom).SetPosition(120, 124).SetSize(226, 100);

    // Disenchanting takes a two-second hold; the fill shows how far it is.
    Node& dis = ui::MakeButton(panel, "DisenchantBtn", "", ui::ButtonStyle::Ghost);
    dis.SetAnchor(Anchor::Bottom).SetPosition(0, 20).SetSize(472, 92);
    Node& fill = dis.AddChild("DisencFill");
    fill.Stretch(4, 4, 4, 4);
    // The fill is added after the button's caption, so it is moved to the front of the child order
    // and the caption placed right after it. Otherwise the growing fill would be drawn over the
    // words.
    fill.SetSiblingIndex(0);
    auto& fi = fill.AddComponent<Image>(palette::kCrimson.WithAlpha(0.85f));
    fi.shape = Shape::Rounded;
    fi.cornerRadius = 26;
    fi.gradientBottom = palette::kPrimaryDeep.WithAlpha(0.85f);
    fi.fillMethod = FillMethod::Horizontal;
    fi.fillOrigin = FillOrigin::Left;
    fi.SetFillAmount(0);
    fi.raycastTarget = false;
    // The button was made with an empty caption, yet its "Text" child must exist: it is
    // dereferenced directly and only now gets its words. The right inset of 150 holds them back
    // from the shard amount and icon.
    Node& label = *dis.FindChild("Text");
    label.SetSiblingIndex(1);
    TextOf(label).fontSize = 32;
    TextOf(label).SetText("HOLD TO DISENCHANT");
    label.Stretch(20, 6, 150, 6);
    Node& pay = ui::Label(dis, "DisencValueTxt", "+0", 34, TextAlign::Right, palette::kBone, true);
    pay.SetAnchor(Anchor::Right).SetPivot({1, 0.5f}).SetPosition(-70, 0).SetSize(110, 60);
    Icon(dis, "DisencShardIcon", kIconShard, 48)
        .SetAnchor(Anchor::Right)
        .SetPivot({1, 0.5f})
        .SetPosition(-16, 0);

    panel.SetActive(false);
}

void BuildEquipmentItemPanel(Node& canvas) {
    Node& panel = ItemPanel(canvas, "EqpItem", "WORN", false);
    // The returned content is not needed, since a worn item has no comparison to add below its
    // rows.
    ItemBody(panel, "EqpItem", 140);

    Node& craft = ui::MakeButton(panel, "EqpCraftBtn", "CRAFT", ui::ButtonStyle::Secondary);
    craft.SetAnchor(Anchor::Bottom).SetPosition(-120, 24).SetSize(226, 100);
    Node& unequip = ui::MakeButton(panel, "UnequipBtn", "UNEQUIP", ui::ButtonStyle::Primary);
    unequip.SetAnchor(Anchor::Bottom).SetPosition(120, 24).SetSize(226, 100);
    // The longest caption of the two keeps clear of its button's edges.
    for (Node* b : {&craft, &unequip})
        if (Node* t = b->FindChild("Text")) {
            t->Stretch(30, 14, 30, 14);
            TextOf(*t).fontSize = 40;
        }
    panel.SetActive(false);
}

// ---- crafting panel

void BuildRegularVariant(Node& craft) {
    // One of three bench contents, each filling the whole bench and starting inactive. They
    // overlap completely, so one at a time can be shown.
    Node& v = craft.AddChild("RegularCraftPanel");
    v.Stretch();
    Node& title = ui::Label(v, "CraftTitleTxt", "", 46, TextAlign::Left, palette::kGold, true);
    title.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(34, -26).SetSize(900, 64);
    TextOf(title).bestFit = true;
    Node& hint = ui::Label(v, "CraftHintTxt", "Press a line of the item below to reroll it", 30,
                           TextAlign::Left, palette::kDim);
    hint.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(34, -94).SetSize(900, 44);

    Node& rangeBox = ui::Panel(v, "RangeBox", palette::kWell, 24);
    rangeBox.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(24, -152).SetSize(500, 664);
    rangeBox.GetComponent<Image>()->shadow = 0;
    Heading(rangeBox, "RangeTitleTxt", "A REROLL MAY GIVE");
    Node& list = List(rangeBox, "RangeScroll", 0);
    list.Stretch(10, 10, 10, 66);

    // Right column: what is rerolled, what came out, and the actions.
    const float x = 268;
    // With a centre at 528 + 268 = 796 and a width of 450, the column spans 571 to 1021 of the
    // bench's 1056. The range box ends at 24 + 500 = 524, which leaves 47 between the two.
    Node& curCap = ui::Label(v, "CurrentStatCaption", "CURRENT LINE", 26, TextAlign::Center,
                             palette::kDim, true);
    curCap.SetAnchor(Anchor::Top).SetPosition(x, -156).SetSize(450, 36);
    Node& cur = ui::MakeButton(v, "CurrentStatBtn", "Select Stat", ui::ButtonStyle::Secondary);
    cur.SetAnchor(Anchor::Top).SetPosition(x, -196).SetSize(450, 104);
    // The caption child is renamed so the two line buttons and the reroll button can be told apart
    // by text name. From here on a search for "Text" under this button finds nothing, hence the
    // new name in the next lookup.
    cur.FindChild("Text")->SetName("CurrentStatTxt");
    TextOf(*cur.FindChild("CurrentStatTxt")).fontSize = 38;

    Node& arrow =
        ui::Label(v, "CraftArrowTxt", "\u25BC", 40, TextAlign::Center, palette::kEmber, true);
    arrow.SetAnchor(Anchor::Top).SetPosition(x, -306).SetSize(100, 56);

    Node& newCap =
        ui::Label(v, "NewStatCaption", "NEW LINE", 26, TextAlign::Center, palette::kDim, true);
    newCap.SetAnchor(Anchor::Top).SetPosition(x, -364).SetSize(450, 36);
    Node& neu = ui::MakeButton(v, "NewStatBtn", "???", ui::ButtonStyle::Secondary);
    neu.GetComponent<Button>()->focusFirst = true;  // once a reroll came out, the keys go to it
    neu.SetAnchor(Anchor::Top).SetPosition(x, -404).SetSize(450, 104);
    neu.FindChild("Text")->SetName("NewStatTxt");
    TextOf(*neu.FindChild("NewStatTxt")).fontSize = 38;

    Node& reroll = ui::MakeButton(v, "RerollBtn", "Enchant 100", ui::ButtonStyle::Primary);
    reroll.SetAnchor(Anchor::Top).SetPosition(x, -560).SetSize(450, 116);
    reroll.FindChild("Text")->SetName("RerollTxt");
    // The caption keeps clear of the shard icon at its right.
    reroll.FindChild("RerollTxt")->Stretch(28, 12, 104, 12);
    TextOf(*reroll.FindChild("RerollTxt")).fontSize = 40;
    Icon(reroll, "RerollShardIcon", kIconShard, 52).SetAnchor(Anchor::Right).SetPosition(-56, 0);
    // Accept has exactly the reroll button's place and size: the two are successive steps of one
    // action, before and after a new line came out, and cannot be used side by side.
    Node& accept = ui::MakeButton(v, "AcceptBtn", "ACCEPT", ui::ButtonStyle::Primary);
    accept.SetAnchor(Anchor::Top).SetPosition(x, -560).SetSize(450, 116);
    Node& choose =
        ui::Label(v, "ChooseHintTxt", "Keep the current line or take the new one, then accept", 27,
                  TextAlign::Center, palette::kDim);
    choose.SetAnchor(Anchor::Top).SetPosition(x, -690).SetSize(450, 80);
    // Why the reroll cannot be paid, where the choice hint stands after one.
    WhyText(v, "RerollWhyTxt").SetAnchor(Anchor::Top).SetPosition(x, -690).SetSize(450, 80);
    v.SetActive(false);
}

void BuildCharmVariant(Node& craft) {
    Node& v = craft.AddChild("CharmCraftPanel");
    v.Stretch();
    Node& halo = ui::Panel(v, "CharmIconFrame", palette::kAsh, 30);
    halo.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(34, -30).SetSize(170, 170);
    Node& icon = ui::Picture(halo, "CharmIconImg", Picture{});
    icon.Stretch(12, 12, 12, 12);
    Node& title = ui::Label(v, "CharmTitleTxt", "", 46, TextAlign::Left, palette::kGold, true);
    title.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(230, -46).SetSize(720, 70);
    TextOf(title).bestFit = true;
    Node& sub = ui::Label(v, "CharmSubTxt", "Charm upgrade", 30, TextAlign::Left, palette::kDim);
    sub.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(230, -122).SetSize(720, 44);

    Node& ft = ui::Panel(v, "CharmFromToPanel", palette::kBlood, 26);
    // Tells what the charm is now above the arrow and what it becomes below it. The box keeps 20
    // free at both ends: the upper text covers 20 to 130 from the top, the lower one the same from
    // the bottom.
    ft.SetAnchor(Anchor::Top).SetPosition(0, -226).SetSize(1000, 350);
    ft.GetComponent<Image>()->shadow = 0;
    Node& from = ui::Label(ft, "CharmFromTxt", "", 34, TextAlign::Center, palette::kBone);
    from.SetAnchor(Anchor::Top).SetPosition(0, -20).SetSize(940, 110);
    TextOf(from).bestFit = true;
    Node& arrow =
        ui::Label(ft, "CharmDownArrow", "\u25BC", 40, TextAlign::Center, palette::kEmber, true);
    arrow.SetAnchor(Anchor::Center).SetPosition(0, 0).SetSize(100, 60);
    Node& to = ui::Label(ft, "CharmToTxt", "", 34, TextAlign::Center, palette::kGold, true);
    to.SetAnchor(Anchor::Bottom).SetPosition(0, 20).SetSize(940, 110);
    TextOf(to).bestFit = true;
    // Covers 40 to 100, inside the band of the upper text, so it is readable only while that text
    // is empty or hidden.
    Node& max = ui::Label(ft, "CharmMaxTxt", "This charm has reached its last stage", 34,
                          TextAlign::Center, palette::kBone, true);
    max.SetAnchor(Anchor::Top).SetPosition(0, -40).SetSize(940, 60);

    // A bare node that groups the two prices, so they can be placed or hidden as one.
    Node& prices = v.AddChild("CharmPrices");
    prices.SetAnchor(Anchor::Top).SetPosition(0, -600).SetSize(1000, 70);
    Price(prices, "CharmShardPriceTxt", kIconShard).SetAnchor(Anchor::Center).SetPosition(-110, 0);
    Price(prices, "CharmSoulPriceTxt", kIconSoul).SetAnchor(Anchor::Center).SetPosition(230, 0);
    Node& up = ui::MakeButton(v, "CharmUpgradeBtn", "UPGRADE", ui::ButtonStyle::Primary);
    up.GetComponent<Button>()->focusFirst = true;
    up.SetAnchor(Anchor::Bottom).SetPosition(0, 26).SetSize(520, 116);
    // Starts at 150 from the bottom, 8 above the button's top at 26 + 116 = 142. Both hang from
    // the bottom edge and so move together when the bench gets taller in landscape.
    WhyText(v, "CharmWhyTxt").SetAnchor(Anchor::Bottom).SetPosition(0, 150).SetSize(1000, 50);
    v.SetActive(false);
}

void BuildLegendaryVariant(Node& craft) {
    Node& v = craft.AddChild("LegendaryCraftPanel");
    v.Stretch();
    Node& halo = ui::Panel(v, "LegIconFrame", palette::kAsh, 30);
    halo.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(34, -30).SetSize(170, 170);
    halo.GetComponent<Image>()->outlineWidth = 3;
    halo.GetComponent<Image>()->outlineColor = palette::kEmber;
    Node& icon = ui::Picture(halo, "LegIconImg", Picture{});
    icon.Stretch(12, 12, 12, 12);
    Node& title = ui::Label(v, "LegTitleTxt", "", 46, TextAlign::Left, palette::kEmber, true);
    title.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(230, -46).SetSize(720, 70);
    TextOf(title).bestFit = true;
    Node& sub = ui::Label(v, "LegSubTxt", "Legendary power", 30, TextAlign::Left, palette::kDim);
    sub.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(230, -122).SetSize(720, 44);
    Node& desc = ui::Label(v, "LegDescTxt", "", 34, TextAlign::Top, palette::kBone);
    desc.SetAnchor(Anchor::Top).SetPosition(0, -222).SetSize(980, 150);
    TextOf(desc).bestFit = true;

    // The bar starts empty at 0, and its text below stays blank until progress is filled in.
    Node& progress = ui::MakeBar(v, "LegProgressBar", palette::kEmber, 0);
    progress.SetAnchor(Anchor::Top).SetPosition(0, -392).SetSize(900, 40);
    Node& ptxt = ui::Label(v, "LegProgressTxt", "", 30, TextAlign::Center, palette::kDim);
    ptxt.SetAnchor(Anchor::Top).SetPosition(0, -440).SetSize(980, 80);
    TextOf(ptxt).bestFit = true;

    Node& pp = ui::Panel(v, "LegPricePanel", palette::kBlood, 26);
    pp.SetAnchor(Anchor::Top).SetPosition(0, -532).SetSize(1000, 100);
    pp.GetComponent<Image>()->shadow = 0;
    Node& gold = Price(pp, "LegGoldPriceTxt", kIconGold);
    gold.SetAnchor(Anchor::Center).SetPosition(-170, 0);
    // Price names its icon after the text, here "LegGoldPriceTxtIcon". The search must use that
    // derived name before the shorter one is set; the shard icon below goes the same way.
    gold.FindChild("LegGoldPriceTxtIcon")->SetName("LegGoldIcon");
    Node& shard = Price(pp, "LegShardPriceTxt", kIconShard);
    shard.SetAnchor(Anchor::Center).SetPosition(170, 0);
    shard.FindChild("LegShardPriceTxtIcon")->SetName("LegShardIcon");
    Node& lock = Icon(pp, "LegUnlockIcon", kIconLock, 64);
    lock.SetAnchor(Anchor::Left).SetPosition(60, 0);
    // Stretched across the same panel as the prices and the lock, so it replaces them rather than
    // joining them.
    Node& max = ui::Label(pp, "LegMaxTxt", "Its power is unlocked", 36, TextAlign::Center,
                          palette::kBone, true);
    max.Stretch(20, 0, 20, 0);

    Node& unlock = ui::MakeButton(v, "LegUnlockBtn", "UNLOCK", ui::ButtonStyle::Primary);
    unlock.GetComponent<Button>()->focusFirst = true;
    unlock.SetAnchor(Anchor::Bottom).SetPosition(0, 26).SetSize(520, 116);
    WhyText(v, "LegWhyTxt").SetAnchor(Anchor::Bottom).SetPosition(0, 150).SetSize(1000, 50);
    v.SetActive(false);
}

// Bench and variants each start inactive, so opening the bench takes two steps: activating the
// panel and activating the one variant that suits the item.
void BuildCraftingPanel(Node& canvas) {
    Node& craft = ui::Panel(canvas, "CraftingPanel", palette::kCard, 40, true);
    craft.SetAnchor(Anchor::Top).SetPosition(0, -kCraftTop).SetSize(1056, kCraftHeight);
    craft.GetComponent<Image>()->shadow = 40;
    BuildRegularVariant(craft);
    BuildCharmVariant(craft);
    BuildLegendaryVariant(craft);
    // Hung on the bench itself and added after the variants, so one control serves whichever is
    // shown. BenchLayer::Back searches the bench's own children for this name.
    CloseButton(craft, "CraftingCloseBtn");
    craft.SetActive(false);
}

// Keys without a visible control of their own: moving between tiles,
// equipping, picking a slot. Their buttons have no picture and no size; the
// screen switches the whole group off while a panel covers the grid.
void BuildKeyNavigation(Node& canvas) {
    Node& nav = canvas.AddChild("KeyNav");
    nav.SetSize(0, 0);
    struct Binding {
        const char* name;
        // Two places per action, with Key::Unknown filling an unused one and skipped when binding.
        // Only "NavRightKey" uses both, so Tab steps on like the right arrow.
        Key keys[2];
    };
    const Binding bindings[] = {
        {"NavLeftKey", {Key::Left, Key::Unknown}},    {"NavRightKey", {Key::Right, Key::Tab}},
        {"NavUpKey", {Key::Up, Key::Unknown}},        {"NavDownKey", {Key::Down, Key::Unknown}},
        {"NavEquipKey", {Key::Return, Key::Unknown}}, {"Slot1Key", {Key::Num1, Key::Unknown}},
        {"Slot2Key", {Key::Num2, Key::Unknown}},      {"Slot3Key", {Key::Num3, Key::Unknown}},
        {"Slot4Key", {Key::Num4, Key::Unknown}},      {"Slot5Key", {Key::Num5, Key::Unknown}},
    };
    for (const Binding& b : bindings) {
        Node& n = nav.AddChild(b.name);
        n.SetSize(0, 0);
        auto& button = n.AddComponent<ScreenKey>();
        button.navigable = false;  // keys only: never a focus stop
        for (Key k : b.keys)
            if (k != Key::Unknown) button.BindKey(k);
    }
}

// ---- a desktop window

// Wider than tall: the worn slots, narrower, over the bag's grid on the left;
// the item panels and the bench on the right at their own size, where the
// stats and the hint stand while no panel covers them.
constexpr float kLandLeftX = 18, kLandLeftW = 822;
// The left column spans 18 to 840 and the right one 858 to 1902, which leaves 18 between them and
// 18 to the edge of a canvas 1920 wide.
constexpr float kLandRightX = 858, kLandRightW = 1044;
constexpr float kLandTop = kSlotsTop, kLandBottom = 1062;
// Five slots take 4 * 158 + 140 = 772 of the 822 available, with 18 between neighbours.
constexpr float kLandSlotsHeight = 256, kLandSlot = 140, kLandSlotStep = 158;
constexpr float kLandGridTop = kLandTop + kLandSlotsHeight + 12;

// The grid's scroll in portrait, kept while the landscape grid (taller) may
// hold every row and so has to stand at its top.
struct GridScroll {
    float portraitOffset = 0;
};

// Only landscape writes positions. Portrait relies on the rectangles set while building being back
// in place and just mends the grid's scroll and the bag panel's width. Results of Rearrange are
// used unchecked, so its paths must name nodes that were built; the grid's content and the item
// panels are tested.
void ArrangeCharacterMenu(Scene& s, Orientation o, GridScroll& kept) {
    Node* content = s.Find("InventoryScroll/Viewport/Content");
    if (o == Orientation::Landscape) {
        // Read before the panels are resized, because the taller grid may bring the content back
        // to its top and the portrait offset would be lost.
        if (content) kept.portraitOffset = content->rect.anchoredPosition.y;
        const float height = kLandBottom - kLandTop;
        s.Rearrange("EquipPanel")
            ->SetAnchor(Anchor::TopLeft)
            .SetPivot({0, 1})
            .SetPosition(kLandLeftX, -kLandTop)
            .SetSize(kLandLeftW, kLandSlotsHeight);
        const auto& slots = EquipmentSlots::All();
        for (std::size_t i = 0; i < slots.size(); ++i) {
            // Counting from the middle slot gives -316, -158, 0, 158 and 316. The 2 assumes five
            // slots; another count would put the row off centre.
            const float x = (static_cast<float>(i) - 2) * kLandSlotStep;
            const std::string name = slots[i].name;
            s.Rearrange("EquipPanel/" + name)->SetPosition(x, -64).SetSize(kLandSlot, kLandSlot);
            s.Rearrange("EquipPanel/" + name + "Caption")
                ->SetPosition(x, -64 - kLandSlot - 8)
                .SetSize(kLandSlotStep - 4, 36);
        }
        s.Rearrange("InventoryPanel")
            ->SetAnchor(Anchor::TopLeft)
            .SetPivot({0, 1})
            .SetPosition(kLandLeftX, -kLandGridTop)
            .SetSize(kLandLeftW, kLandBottom - kLandGridTop);
        // Anchor and pivot stay those from building, top left, so position and size are enough.
        // The height is 1062 - 162 = 900.
        s.Rearrange("StatsPanel")
            ->SetPosition(kLandRightX, -kLandTop)
            .SetSize(L::kPanelWidth, height);
        // Fills what the stats leave of the right column, starting 40 past them and ending at 858
        // + 1044 - 20 = 1882. Its top lies half of its height of 300 above the stats' middle: 162
        // + 450 - 150 = 462, so both share the centre at 612.
        s.Rearrange("BottomHintTxt")
            ->SetAnchor(Anchor::TopLeft)
            .SetPivot({0, 1})
            .SetPosition(kLandRightX + L::kPanelWidth + 40, -kLandTop - height / 2 + 150)
            .SetSize(kLandRightW - L::kPanelWidth - 60, 300);
        s.Rearrange("ItemPanels/InvItemPanel")->SetPosition(kLandRightX, -kLandTop);
        s.Rearrange("ItemPanels/EqpItemPanel")->SetPosition(-18, -kLandTop);
        // The bench is still anchored at the top centre, so the column's middle, 858 + 522 = 1380,
        // is given relative to 960: x = 420. It ends 12 above the bottom of a canvas 1080 high,
        // which makes it 74 taller than in portrait.
        s.Rearrange("ItemPanels/CraftingPanel")
            ->SetPosition(kLandRightX + kLandRightW / 2 - 960, -kCraftTop)
            .SetSize(1056, 1080 - kCraftTop - 12);
    }
    // Back in portrait the rows in sight are those seen before the turn,
    // unless the player could scroll the landscape grid and did.
    constexpr float kLandGridView = kLandBottom - kLandGridTop - 76;
    // The landscape view is 1062 - 430 - 76 = 556 high, the portrait one 540 - 76 = 464. Content
    // 500 high scrolls by up to 36 in portrait but fits in landscape and stands at 0, so the kept
    // offset is put back. Content 900 high scrolls in both, so a 0 there is the player's own
    // position and stays.
    if (o == Orientation::Portrait && content && content->rect.anchoredPosition.y == 0 &&
        content->Height() <= kLandGridView)
        content->rect.anchoredPosition.y = kept.portraitOffset;
    // The bag's panel keeps the width its controller gave it for what is
    // open, whichever rectangle came back.
    Node* inv = s.Find("ItemPanels/InvItemPanel");
    Node* eqp = s.Find("ItemPanels/EqpItemPanel");
    // The bag's panel is wide only while it is open alone; with the worn panel open too, or while
    // closed, it has the normal width that leaves room for both side by side.
    if (inv && eqp)
        inv->SetWidth(inv->Active() && !eqp->Active() ? L::kWidePanelWidth : L::kPanelWidth);
}

}  // namespace

// Sends a back request through the bench's own close button, so both ways of closing run the same
// click handlers. Returns false, leaving the request unhandled, when the bench is gone or has no
// such button.
bool BenchLayer::Back() {
    Node* b = bench.Get();
    Node* close = b ? b->FindChild("CraftingCloseBtn") : nullptr;
    auto* button = close ? close->GetComponent<Button>() : nullptr;
    if (!button) return false;
    button->Click();
    return true;
}

// Makes one grid cell with an empty picture for the caller to fill. It sets no position, because
// the grid has no layout group and the controller places tiles itself. The picture is out of hit
// testing, so presses land on the tile's Button.
Node& BuildInventoryTile(Node& parent, const std::string& name) {
    Node& tile = ui::Panel(parent, name, palette::kAsh, 24);
    tile.SetSize(L::kTile, L::kTile);
    auto& frame = *tile.GetComponent<Image>();
    frame.outlineWidth = 3;
    frame.outlineColor = palette::kGold.WithAlpha(0.5f);
    frame.shadow = 8;
    tile.AddComponent<Button>();
    Node& pic = ui::Picture(tile, "ItemImg", Picture{});
    pic.Stretch(12, 12, 12, 12);
    pic.GetComponent<Image>()->raycastTarget = false;
    return tile;
}

// Expects a canvas on which these names are not yet taken. The order matters for what covers what:
// the backdrop comes first, the panels after the things they hide, and the preview after them.
void BuildCharacterMenuLayout(Node& canvas) {
    ui::Backdrop(canvas, "Backdrop");
    BuildKeyNavigation(canvas);
    // The way back to the main menu (Escape too, when no panel is open).
    BuildControlBar(canvas, {.start = ControlBarStart::BackButton});
    BuildSlots(canvas);
    BuildStatsAndGrid(canvas);
    Node& hint = ui::Label(
        canvas, "BottomHintTxt",
        "Press an item to see its lines and what it would change.\nHold an item to look at it.", 32,
        TextAlign::Center, palette::kDim);
    hint.SetAnchor(Anchor::Top).SetPosition(0, -kPanelsTop - 300).SetSize(960, 200);
    // The panels share a node as big as the canvas, so they stand where they
    // would on the canvas itself.
    Node& panels = canvas.AddChild("ItemPanels");
    panels.Stretch();
    BuildEquipmentItemPanel(panels);
    BuildInventoryItemPanel(panels);
    // Built after the item panels because in landscape it shares their column, spanning 852 to
    // 1908 over their 858 to 1902, and has to lie on top.
    BuildCraftingPanel(panels);
    // The layer gets a handle rather than a pointer, and Back tests what the handle yields before
    // using it.
    if (Node* bench = panels.FindChild("CraftingPanel"))
        panels.AddComponent<BenchLayer>().bench = bench->Handle();
    BuildItemPreviewPanel(canvas, "itemPreviewPanel");
    if (Scene* scene = canvas.GetScene()) {
        // The callback owns the offset through the shared pointer, so it outlives this function
        // and is the same object at each turn. Without a scene nothing is registered and the
        // canvas keeps its portrait form.
        auto kept = std::make_shared<GridScroll>();
        scene->OnArrange([kept](Scene& s, Orientation o) { ArrangeCharacterMenu(s, o, *kept); });
    }
}

}  // namespace hellhand
