// The character screen headless: slots, stat list, grid, item panels, equip
// and unequip, the comparison, the preview, keys and imported bad data.
#include <algorithm>

#include "harness/ExpectError.h"
#include "platform/scene/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "screens/character_fixture.h"

namespace hh_character {
namespace {

using IT = Item::ItemType;

// A missing node, or one without an Image, gives a default Picture instead of a null dereference,
// so a comparison with a named picture fails and prints both sides.
Picture PictureOf(const HeadlessRunner& run, const std::string& node) {
    Node* n = run.Find(node);
    auto* img = n ? n->GetComponent<Image>() : nullptr;
    return img ? img->picture : Picture{};
}

// False stands for three cases: no such node, no Button on it, or a button that is there but
// disabled. An EXPECT_TRUE on the result therefore also proves that the button exists, while an
// EXPECT_FALSE does not.
bool Interactable(const HeadlessRunner& run, const std::string& node) {
    Node* n = run.Find(node);
    auto* b = n ? n->GetComponent<Button>() : nullptr;
    return b && b->interactable;
}

TEST_F(CharacterScreenTest, OpensOnTheBaseStatsEmptySlotPicturesAndAnEmptyGrid) {
    StoreProfile(1234, 56, 78);
    Open();
    EXPECT_EQ(run.TextOf("CBUsernameTxt"), "Dante");
    EXPECT_EQ(run.TextOf("CBGoldTxt"), "1234");
    EXPECT_EQ(run.TextOf("CBShardTxt"), "78");
    EXPECT_EQ(StatValue(ST::Mastery), "100");
    EXPECT_EQ(StatValue(ST::Stamina), "1000");
    EXPECT_EQ(StatValue(ST::CritDamage), "150%");
    EXPECT_EQ(StatValue(ST::PhysicalResist), "0%");
    EXPECT_EQ(run.TextOf("StatRow13/StatLabelTxt"), "Physical Resist");
    const struct {
        const char* slot;
        int picture;
    } empty[] = {{"leftRingImg", 0},
                 {"rightRingImg", 0},
                 {"necklaceImg", 2},
                 {"braceletImg", 3},
                 {"charmImg", 1}};
    for (const auto& e : empty)
        EXPECT_EQ(PictureOf(run, e.slot), (Picture{"Items/EmptyItems", e.picture})) << e.slot;
    EXPECT_EQ(Screen().TileCount(), 0);
    EXPECT_TRUE(run.IsVisible("InvEmptyTxt"));
    EXPECT_FALSE(run.IsVisible("InvItemPanel"));
    EXPECT_FALSE(run.IsVisible("EqpItemPanel"));
}

TEST_F(CharacterScreenTest, ARingSwapSendsTheOldRingToTheEndAndChangesTheStatsByTheDifference) {
    StoreProfile(1000, 0, 0);
    // The worn ring's 7 Mastery on the base of 100 gives the 107 checked after opening. Its 3
    // Dodge Chance has no counterpart on the new ring, so that stat has to fall back to 0% after
    // the swap.
    StoreEquipment([](CharacterEquipment& e) {
        e.leftRing = Ring("Old Ring", {Line(ST::Mastery, 7), Line(ST::DodgeChance, 3)}, 1);
    });
    // New Ring is tile 0 and Spare Ring tile 1. Equipping takes New Ring out, Spare Ring moves up
    // to 0 and Old Ring is appended, which gives the order Spare, Old in the store and in the
    // grid.
    StoreInventory({Ring("New Ring", {Line(ST::Mastery, 5), Line(ST::Stamina, 60)}, 9),
                    Ring("Spare Ring", {Line(ST::HitChance, 2)}, 2)});
    Open();
    EXPECT_EQ(StatValue(ST::Mastery), "107");
    EXPECT_EQ(PictureOf(run, "leftRingImg"), (Picture{"Items/Rings", 1}));

    Press("leftRing");
    ASSERT_EQ(Screen().TileCount(), 2);
    PressTile(0);
    EXPECT_EQ(run.TextOf("InvItemNameTxt"), "New Ring");
    Press("EquipBtn");

    EXPECT_FALSE(run.IsVisible("InvItemPanel"));
    EXPECT_FALSE(run.IsVisible("EqpItemPanel"));
    // The swap takes off 7 and adds 5: 107 - 7 + 5 = 105. Stamina gains the new ring's 60 on top
    // of 1000. A screen that added the new lines without removing the old ones would show 112
    // here.
    EXPECT_EQ(StatValue(ST::Mastery), "105");
    EXPECT_EQ(StatValue(ST::Stamina), "1060");
    EXPECT_EQ(StatValue(ST::DodgeChance), "0%");
    EXPECT_EQ(PictureOf(run, "leftRingImg"), (Picture{"Items/Rings", 9}));
    auto eq = StoredEquipment();
    auto inv = StoredInventory();
    // These are ASSERTs because the lines below dereference the results; an EXPECT would go on
    // into a null pointer.
    ASSERT_TRUE(eq && inv);
    ASSERT_TRUE(eq->leftRing);
    EXPECT_EQ(eq->leftRing->name, "New Ring");
    EXPECT_EQ(Names(inv->rings), (std::vector<std::string>{"Spare Ring", "Old Ring"}));
    // The grid shows the lists as they now stand.
    ASSERT_EQ(Screen().TileCount(), 2);
    EXPECT_EQ(Screen().TileItem(1)->name, "Old Ring");
}

TEST_F(CharacterScreenTest, UnequippingTheCharmShowsItsEmptyPictureAndCharmsComeByFloor) {
    StoreProfile(1000, 0, 0);
    StoreEquipment([](CharacterEquipment& e) { e.charm = CharmData::GetCharm(5); });
    StoreInventory({}, {}, {}, {CharmData::GetCharm(7), CharmData::GetCharm(2)});
    Open();
    Press("charm");
    EXPECT_TRUE(run.IsVisible("EqpItemPanel"));
    EXPECT_EQ(run.TextOf("EqpItemNameTxt"), CharmData::GetCharm(5)->name);
    Press("UnequipBtn");
    EXPECT_EQ(PictureOf(run, "charmImg"), (Picture{"Items/EmptyItems", 1}));
    EXPECT_FALSE(run.IsVisible("EqpItemPanel"));
    std::vector<int> floors;
    for (int i = 0; i < Screen().TileCount(); ++i)
        floors.push_back(Screen().TileItem(i)->relatedFloor);
    EXPECT_EQ(floors, (std::vector<int>{2, 5, 7}));
    auto inv = StoredInventory();
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->charms.size(), 3u);
    // One action, one write: what is stored is the inventory as the action left it, sorted.
    EXPECT_EQ(inv->charms.back()->relatedFloor, 7);
    auto eq = StoredEquipment();
    EXPECT_FALSE(eq->charm && !eq->charm->name.empty());
    EXPECT_EQ(StatValue(ST::Mastery), "100");
}

TEST_F(CharacterScreenTest, ASlotOfAnotherTypeHidesTheChosenInventoryItem) {
    StoreProfile(1000, 0, 0);
    StoreInventory({Ring("Ring A", {Line(ST::Mastery, 5)})}, {},
                   {Regular(IT::Bracelet, "Bracelet A", {})});
    Open();
    Press("bracelet");
    PressTile(0);
    ASSERT_TRUE(run.IsVisible("InvItemPanel"));
    Press("necklace");
    EXPECT_FALSE(run.IsVisible("InvItemPanel"));

    // A ring stays chosen across the two ring slots and compares against the other one.
    Press("leftRing");
    PressTile(0);
    EXPECT_EQ(run.TextOf("CompareTitleTxt"), "IF WORN AS LEFT RING");
    Press("rightRing");
    EXPECT_TRUE(run.IsVisible("InvItemPanel"));
    EXPECT_EQ(run.TextOf("CompareTitleTxt"), "IF WORN AS RIGHT RING");
    Press("EquipBtn");
    auto eq = StoredEquipment();
    ASSERT_TRUE(eq->rightRing);
    EXPECT_EQ(eq->rightRing->name, "Ring A");
    EXPECT_FALSE(eq->leftRing && !eq->leftRing->name.empty());
}

TEST_F(CharacterScreenTest, PressingAnEmptySlotHidesTheEquipmentPanel) {
    StoreProfile(1000, 0, 0);
    StoreEquipment(
        [](CharacterEquipment& e) { e.leftRing = Ring("Worn", {Line(ST::Mastery, 4)}); });
    Open();
    Press("leftRing");
    EXPECT_TRUE(run.IsVisible("EqpItemPanel"));
    EXPECT_EQ(RowTexts("EqpItemPanel"), (std::vector<std::string>{"Mastery"}));
    Press("rightRing");
    EXPECT_FALSE(run.IsVisible("EqpItemPanel"));
}

TEST_F(CharacterScreenTest,
       ItemPanelsListTheLinesThenTheEffectAndOfferDisenchantOnlyForRandomItems) {
    StoreProfile(1000, 0, 0);
    auto charm = CharmData::GetCharm(2);
    charm->stage = 1;
    auto legendary = LegendaryData::GetLegendary(4);
    legendary->type = IT::Ring;
    StoreInventory({Ring("Plain Ring", {Line(ST::Mastery, 5), Line(ST::FireResist, 3)}), legendary},
                   {}, {}, {charm});
    Open();

    Press("charm");
    PressTile(0);
    auto rows = RowTexts("InvItemPanel");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "Increases stamina by %7");
    EXPECT_EQ(rows.size(), charm->stats.size() + 1);
    EXPECT_FALSE(run.IsVisible("DisenchantBtn"));

    Press("leftRing");
    PressTile(0);
    EXPECT_EQ(RowTexts("InvItemPanel"), (std::vector<std::string>{"Mastery", "Fire Resist"}));
    EXPECT_TRUE(run.IsVisible("DisenchantBtn"));
    EXPECT_EQ(run.TextOf("DisencValueTxt"), "+50");

    PressTile(1);
    rows = RowTexts("InvItemPanel");
    ASSERT_EQ(rows.size(), legendary->stats.size() + 1);
    EXPECT_EQ(rows.back(), legendary->description);
    EXPECT_FALSE(run.IsVisible("DisenchantBtn"));
}

TEST_F(CharacterScreenTest, TheComparisonShowsEachChangeInGreenOrRedBesideTheRows) {
    StoreProfile(1000, 0, 0);
    StoreEquipment([](CharacterEquipment& e) {
        e.leftRing = Ring("Worn", {Line(ST::Mastery, 7), Line(ST::DodgeChance, 3)});
    });
    StoreInventory({Ring("Candidate", {Line(ST::Mastery, 5), Line(ST::Stamina, 60)})});
    Open();
    Press("leftRing");
    PressTile(0);
    Node* list = run.Find("CompareList");
    ASSERT_TRUE(list);
    std::vector<std::string> shown;
    std::vector<bool> green;
    for (int i = 0; i < list->ChildCount(); ++i) {
        Node* row = list->Child(i);
        if (row->IsDestroyed()) continue;
        shown.push_back(ShownText(*row->FindChild("CompareLabelTxt")) + " " +
                        ShownText(*row->FindChild("CompareValueTxt")) + " " +
                        ShownText(*row->FindChild("CompareDeltaTxt")));
        green.push_back(row->FindChild("CompareDeltaTxt")->GetComponent<Text>()->color.g > 0.7f);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Mastery 105 -2", "Stamina 1060 +60",
                                               "Dodge Chance 0% -3%"}));
    EXPECT_EQ(green, (std::vector<bool>{false, true, false}));
    // The item's own rows stay as they are.
    EXPECT_EQ(RowTexts("InvItemPanel"), (std::vector<std::string>{"Mastery", "Stamina"}));
}

TEST_F(CharacterScreenTest, AHoldShowsThePreviewOnceAndATapOpensThePanelInstead) {
    StoreProfile(1000, 0, 0);
    StoreInventory({Ring("Held Ring", {Line(ST::Mastery, 5), Line(ST::Stamina, 50)})});
    Open();
    Press("leftRing");
    // The same pointer serves all three presses below, which relies on the grid keeping its tiles
    // while the panel and the preview open and close.
    Node* tile = run.Find("InvTile0");
    ASSERT_TRUE(tile);
    // The panel is looked up again on each call, and a missing panel or row list counts as zero
    // rows. Destroyed children and the "ItemRowsEnd" node are left out, so the result is the
    // number of item lines: two for Held Ring.
    auto previewRows = [&] {
        Node* panel = run.Find("itemPreviewPanel");
        Node* rows = panel ? panel->FindDescendant("ItemRows") : nullptr;
        int n = 0;
        for (int i = 0; rows && i < rows->ChildCount(); ++i)
            if (!rows->Child(i)->IsDestroyed() && rows->Child(i)->Name() != "ItemRowsEnd") ++n;
        return n;
    };

    // A quick tap: no preview, the item panel opens.
    ASSERT_TRUE(run.Down(*tile));
    EXPECT_FALSE(run.IsVisible("itemPreviewPanel"));
    ASSERT_TRUE(run.Up(*tile));
    run.Frames(1);
    EXPECT_EQ(previewRows(), 0);
    EXPECT_TRUE(run.IsVisible("InvItemPanel"));
    Press("InvItemCloseBtn");

    // A hold: the preview with the rows once; the release hides it and opens nothing.
    ASSERT_TRUE(run.Down(*tile));
    // Half a second with the pointer down is enough to count as a hold. The tap above is released
    // with no wait in between, and that difference alone decides between preview and item panel.
    run.Wait(0.5f);
    EXPECT_TRUE(run.IsVisible("itemPreviewPanel"));
    EXPECT_EQ(run.TextOf("ItemPreviewNameTxt"), "Held Ring");
    EXPECT_EQ(previewRows(), 2);
    ASSERT_TRUE(run.Up(*tile));
    run.Frames(1);
    EXPECT_FALSE(run.IsVisible("itemPreviewPanel"));
    EXPECT_EQ(previewRows(), 0);
    EXPECT_FALSE(run.IsVisible("InvItemPanel"));

    // Again: still two rows, not four.
    ASSERT_TRUE(run.Down(*tile));
    run.Wait(0.5f);
    // Rows from the first hold that were not cleared would be counted together with the new ones
    // and give four.
    EXPECT_EQ(previewRows(), 2);
    ASSERT_TRUE(run.Up(*tile));
}

TEST_F(CharacterScreenTest, ArrowsAndTabMoveBetweenTilesReturnEquipsEscapeClosesThenLeaves) {
    StoreProfile(1000, 0, 0);
    std::vector<Item::Ptr> rings;
    for (int i = 0; i < 5; ++i)
        rings.push_back(Ring("Ring " + std::to_string(i), {Line(ST::Mastery, 4 + i)}, i));
    StoreInventory(rings);
    Open();
    run.KeyPress(Key::Right);  // before any slot: the first slot opens
    EXPECT_EQ(Screen().GridSlotName(), "leftRing");
    EXPECT_EQ(Screen().FocusedTile(), -1);

    // The focus ring goes with the open tile: one focus, not two.
    auto ringOnTile = [&](int index) {
        return Engine::Get().KeyboardFocus() == run.Find("InvTile" + std::to_string(index));
    };
    const struct {
        Key key;
        int focused;
    } steps[] = {
        {Key::Right, 0}, {Key::Right, 1}, {Key::Down, 4}, {Key::Left, 3},
        {Key::Tab, 4},   {Key::Tab, 0},   {Key::Left, 4}, {Key::Up, 1},
        {Key::Right, 2}, {Key::Down, 4},   // into the shorter last row
        {Key::Right, 0}, {Key::Right, 1},  // Tab and the side keys wrap
    };
    for (const auto& s : steps) {
        run.KeyPress(s.key);
        EXPECT_EQ(Screen().FocusedTile(), s.focused) << KeyName(s.key);
        EXPECT_TRUE(ringOnTile(s.focused)) << KeyName(s.key);
        EXPECT_EQ(run.TextOf("InvItemNameTxt"), "Ring " + std::to_string(s.focused))
            << KeyName(s.key);
    }
    // At the grid's top edge the focus leaves for the slots above, and comes
    // back down onto a tile, which opens; at the bottom edge it leaves for
    // the item panel's buttons.
    run.KeyPress(Key::Up);
    Node* above = Engine::Get().KeyboardFocus();
    ASSERT_TRUE(above);
    EXPECT_EQ(above->Parent(), run.Find("EquipPanel"));
    EXPECT_EQ(Screen().FocusedTile(), 1);  // the open item stays open
    run.KeyPress(Key::Down);
    const int back = Screen().FocusedTile();
    ASSERT_GE(back, 0);
    EXPECT_LT(back, 3);
    EXPECT_TRUE(ringOnTile(back));
    EXPECT_EQ(run.TextOf("InvItemNameTxt"), "Ring " + std::to_string(back));
    run.KeyPress(Key::Down);
    run.KeyPress(Key::Down);
    Node* below = Engine::Get().KeyboardFocus();
    ASSERT_TRUE(below);
    EXPECT_EQ(Screen().TileIndexOf(below), -1) << below->Name();
    EXPECT_TRUE(below->Parent() == run.Find("InvItemPanel") ||
                below->Parent() == run.Find("EqpItemPanel"))
        << below->Name();
    // Up again into the grid (the panel alone is as wide as the screen: what
    // stands above its control may be either row), then to the item to equip.
    run.KeyPress(Key::Up);
    ASSERT_GE(Screen().TileIndexOf(Engine::Get().KeyboardFocus()), 0)
        << Engine::Get().KeyboardFocus()->Name() << " from " << below->Name();
    for (int i = 0; i < 5 && Screen().FocusedTile() != 1; ++i)
        run.KeyPress(Screen().FocusedTile() % 3 > 1 ? Key::Left : Key::Right);
    EXPECT_TRUE(ringOnTile(1));
    run.KeyPress(Key::Return);
    auto eq = StoredEquipment();
    ASSERT_TRUE(eq && eq->leftRing);
    EXPECT_EQ(eq->leftRing->name, "Ring 1");
    EXPECT_EQ(StatValue(ST::Mastery), "105");

    // Escape closes the topmost panel first, and leaves the screen when none is open.
    run.KeyPress(Key::Num1);  // the left ring slot: its worn ring's panel
    run.KeyPress(Key::Right);
    ASSERT_TRUE(run.IsVisible("InvItemPanel"));
    ASSERT_TRUE(run.IsVisible("EqpItemPanel"));
    run.KeyPress(Key::Escape);
    EXPECT_FALSE(run.IsVisible("InvItemPanel"));
    EXPECT_TRUE(run.IsVisible("EqpItemPanel"));
    run.KeyPress(Key::Escape);
    EXPECT_FALSE(run.IsVisible("EqpItemPanel"));
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kCharacterMenu);
    run.KeyPress(Key::Escape);
    run.Frames(1);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);
}

TEST_F(CharacterScreenTest, TheWheelScrollsAFullGridAndKeysScrollToTheFocusedTile) {
    StoreProfile(1000, 0, 0);
    std::vector<Item::Ptr> rings;
    for (int i = 0; i < 30; ++i)
        rings.push_back(Ring("Ring " + std::to_string(i), {Line(ST::Mastery, 5)}, i % 24));
    StoreInventory(rings);
    Open();
    Press("leftRing");
    run.Frames(2);
    auto* sv = run.Find("InventoryScroll")->GetComponent<ScrollView>();
    ASSERT_TRUE(sv);
    EXPECT_FLOAT_EQ(sv->VerticalNormalizedPosition(), 1.0f);
    InputEvent wheel;
    wheel.type = InputEvent::Type::Wheel;
    wheel.position = run.Find("InventoryScroll")->WorldBounds().Center();
    wheel.wheel = {0, -3};
    Engine::Get().PostInput(wheel);
    run.Frames(30);
    EXPECT_LT(sv->VerticalNormalizedPosition(), 1.0f);

    sv->ScrollToTop();
    run.Frames(1);
    for (int i = 0; i < 10; ++i) run.KeyPress(Key::Down);  // down to the last row
    EXPECT_EQ(Screen().FocusedTile(), 27);
    run.Frames(2);
    auto inView = [&](int index) {
        Node* node = Screen().TileNode(index);  // out of sight, a tile may not be built at all
        if (!node) return false;
        const Rect tile = node->WorldBounds();
        const Rect view = sv->Viewport()->WorldBounds();
        return tile.y >= view.y - 0.5f && tile.y + tile.h <= view.y + view.h + 0.5f;
    };
    EXPECT_TRUE(inView(27));
    EXPECT_FALSE(inView(0));
    for (int i = 0; i < 10; ++i) run.KeyPress(Key::Up);
    EXPECT_EQ(Screen().FocusedTile(), 0);
    run.Frames(2);
    EXPECT_TRUE(inView(0));
}

// Only the rows in sight have tiles; wherever the grid is scrolled, every
// row the view shows has its tiles, named by the item they show and standing
// where a grid of all items would put them.
TEST_F(CharacterScreenTest, ABigBagBuildsOnlyTheTilesInSightWhereverItScrolls) {
    StoreProfile(1000, 0, 0);
    constexpr int kRings = 200;
    std::vector<Item::Ptr> rings;
    for (int i = 0; i < kRings; ++i)
        rings.push_back(Ring("Ring " + std::to_string(i), {Line(ST::Mastery, 5)}, i % 24));
    StoreInventory(rings);
    Open();
    Press("leftRing");
    run.Frames(2);
    ASSERT_EQ(Screen().TileCount(), kRings);
    auto* sv = run.Find("InventoryScroll")->GetComponent<ScrollView>();
    ASSERT_TRUE(sv && sv->Content() && sv->Viewport());
    const float step = character_layout::kTile + character_layout::kTileGap;

    for (const float at : {1.0f, 0.63f, 0.2f, 0.0f}) {
        SCOPED_TRACE(at);
        sv->SetVerticalNormalizedPosition(at);
        run.Frames(2);
        const Rect view = sv->Viewport()->WorldBounds();
        std::vector<std::pair<int, Rect>> built;
        for (const auto& c : sv->Content()->Children()) {
            if (!c->Active() || c->IsDestroyed()) continue;
            const std::string name = c->Name();
            ASSERT_EQ(name.rfind("InvTile", 0), 0u) << name;
            const int index = std::stoi(name.substr(7));
            EXPECT_EQ(Screen().TileNode(index), c.get());
            EXPECT_EQ(Screen().TileItem(index)->name, "Ring " + std::to_string(index));
            built.emplace_back(index, c->WorldBounds());
        }
        ASSERT_FALSE(built.empty());
        EXPECT_LE(built.size(), 30u);  // a few rows, not two hundred tiles
        std::sort(built.begin(), built.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        // Consecutive items, each where the grid puts it against the first one.
        const auto& [first, firstBox] = built.front();
        EXPECT_EQ(built.back().first - first + 1, static_cast<int>(built.size()));
        float low = firstBox.y, high = firstBox.y + firstBox.h;
        for (const auto& [index, box] : built) {
            const int rows = index / 3 - first / 3, cols = index % 3 - first % 3;
            EXPECT_NEAR(std::abs(box.y - firstBox.y), static_cast<float>(rows) * step, 0.5f)
                << index;
            EXPECT_NEAR(box.x - firstBox.x, static_cast<float>(cols) * step, 0.5f) << index;
            low = std::min(low, box.y);
            high = std::max(high, box.y + box.h);
        }
        // Nothing in the view without its tile: the built rows reach past both
        // edges (at the grid's ends, to its padding).
        const float pad = character_layout::kGridPadding + 0.5f;
        EXPECT_LE(low, view.y + pad);
        EXPECT_GE(high, view.y + view.h - pad);
    }

    // Keys run down to the last row and back up, the ring on the tile of the
    // item open. The first press lands on the first tile.
    sv->ScrollToTop();
    run.Frames(1);
    const int lastRow = (kRings - 1) / 3;
    for (int i = 0; i <= lastRow; ++i) run.KeyPress(Key::Down);
    ASSERT_EQ(Screen().FocusedTile(), 3 * lastRow);
    ASSERT_TRUE(Screen().TileNode(3 * lastRow));
    EXPECT_EQ(Engine::Get().KeyboardFocus(), Screen().TileNode(3 * lastRow));
    EXPECT_EQ(Screen().selectedItemFromInv->name, "Ring " + std::to_string(3 * lastRow));
    EXPECT_FALSE(Screen().TileNode(0));
    for (int i = 0; i < lastRow; ++i) run.KeyPress(Key::Up);
    ASSERT_EQ(Screen().FocusedTile(), 0);
    EXPECT_EQ(Engine::Get().KeyboardFocus(), Screen().TileNode(0));
    EXPECT_FALSE(Screen().TileNode(3 * lastRow));

    // A tap on a tile far down opens the item it shows.
    ASSERT_TRUE(PressTile(150));
    EXPECT_EQ(Screen().selectedItemFromInv->name, "Ring 150");
}

TEST_F(CharacterScreenTest, BackReturnsToTheMainMenu) {
    Open();
    Press("BackBtn");
    run.Frames(1);
    EXPECT_EQ(Engine::Get().ActiveSceneName(), scenes::kMainMenu);
}

// An imported copy with everything a stored text can get wrong.
TEST_F(CharacterScreenTest, ImportedBadDataOpensLogsAndLosesNothing) {
    StoreProfile(1000, 0, 0);
    std::vector<Item::Ptr> rings;
    for (int i = 0; i < 40; ++i)
        rings.push_back(Ring("Ring " + std::to_string(i), {Line(ST::Mastery, 5)}, i % 24));
    auto misfiled = Regular(IT::Necklace, "Misfiled Necklace", {Line(ST::Stamina, 40)});
    rings.insert(rings.begin() + 3, misfiled);
    auto unknown = Regular(static_cast<IT>(7), "Odd Bracelet", {Line(ST::FireResist, 2)});
    auto badTier = Regular(IT::Necklace, "Odd Necklace", {Line(ST::Mastery, 4)});
    badTier->tier = static_cast<Item::TierType>(5);
    auto farCharm = CharmData::GetCharm(2);
    farCharm->stage = 9;
    auto twin = Ring("Twin Ring", {Line(ST::HitChance, 2)});
    auto twinCopy = Ring("Twin Ring", {Line(ST::HitChance, 2)});
    rings.push_back(twinCopy);
    StoreEquipment([&](CharacterEquipment& e) { e.leftRing = twin; });
    StoreInventory(rings, {badTier}, {unknown}, {farCharm});
    // A null entry as only a hand-made text holds it.
    std::string text = mem->GetString(CharacterInventory::kKey, "");
    text.replace(text.find("\"bracelets\":["), 13, "\"bracelets\":[null,");
    mem->SetString(CharacterInventory::kKey, text);

    hellhand::test::ExpectError unknownType(
        "\"Odd Bracelet\" in bracelets[0] has the unknown type 7");
    hellhand::test::ExpectError unknownTier(
        "\"Odd Necklace\" in necklaces[0] has the unknown tier 5");
    hellhand::test::ExpectError stage("is at stage 9");
    hellhand::test::ExpectError copy("\"Twin Ring\" in rings[40] is an exact copy");
    hellhand::test::ExpectError wrongList("\"Misfiled Necklace\" was filed under rings");
    hellhand::test::ExpectError empty("inventory: dropped 1 empty entries");
    Open();

    // Every item is still there, the misfiled one in its own list.
    auto inv = StoredInventory();
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->rings.size(), 41u);
    EXPECT_EQ(Names(inv->necklaces),
              (std::vector<std::string>{"Odd Necklace", "Misfiled Necklace"}));
    EXPECT_EQ(Names(inv->bracelets), (std::vector<std::string>{"Odd Bracelet"}));
    EXPECT_EQ(inv->charms.size(), 1u);

    Press("leftRing");
    EXPECT_EQ(Screen().TileCount(), 41);
    EXPECT_EQ(run.TextOf("InvCountTxt"), "41 items");
    PressTile(40);  // the last tile of a grid taller than its view
    EXPECT_EQ(run.TextOf("InvItemNameTxt"), "Twin Ring");

    // What the screen cannot place is shown but offers nothing.
    Press("bracelet");
    ASSERT_EQ(Screen().TileCount(), 1);
    PressTile(0);
    EXPECT_EQ(run.TextOf("InvItemNameTxt"), "Odd Bracelet");
    EXPECT_FALSE(Interactable(run, "EquipBtn"));
    EXPECT_FALSE(Interactable(run, "InvCraftBtn"));
    EXPECT_FALSE(run.IsVisible("DisenchantBtn"));
    Press("necklace");
    PressTile(0);
    EXPECT_TRUE(Interactable(run, "EquipBtn"));  // a bad tier still counts its lines when worn
    EXPECT_FALSE(Interactable(run, "InvCraftBtn"));
    EXPECT_FALSE(run.IsVisible("DisenchantBtn"));
    Press("charm");
    PressTile(0);
    EXPECT_EQ(RowTexts("InvItemPanel").back(), "Increases stamina by %0");

    // The twins stay two items: equipping the inventory copy sends the worn one back.
    Press("leftRing");
    PressTile(40);
    Press("EquipBtn");
    inv = StoredInventory();
    auto eq = StoredEquipment();
    EXPECT_EQ(inv->rings.size(), 41u);
    EXPECT_EQ(eq->leftRing->name, "Twin Ring");
    EXPECT_EQ(inv->rings.back()->name, "Twin Ring");
}

// A stored name is one line wherever it is a title: a line break, a tab or a
// line separator in it (a hand-edited or imported save) shows as a space, and
// a name longer than any the game gives ends with an ellipsis. The saves keep
// the name as it was.
TEST_F(CharacterScreenTest, StoredNamesWithLineBreaksShowOnOneLineInEveryTitle) {
    struct Case {
        std::string stored, shown;
    };
    const Case cases[] = {
        {"Ring of\nLies", "Ring of Lies"},
        {"Ring\r\nof\tLies", "Ring  of Lies"},
        {"Ring\xE2\x80\xA8of Lies", "Ring of Lies"},
        {std::string(60, 'W'), std::string(48, 'W') + "\xE2\x80\xA6"},
        {"Plain Ring", "Plain Ring"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        StoreProfile(1000, 0, 0);
        auto worn = Ring(c.stored, {Line(ST::Mastery, 5)});
        auto bagged = Ring(c.stored, {Line(ST::Stamina, 50)});
        bagged->stats[0].uiText = c.stored;  // a line's words are stored with it too
        auto legendary = LegendaryData::GetLegendary(3);
        legendary->name = c.stored;
        auto charm = CharmData::GetCharm(2);
        charm->name = c.stored;
        StoreEquipment([&](CharacterEquipment& e) {
            e.leftRing = worn;
            e.rightRing = legendary;
            e.charm = charm;
        });
        StoreInventory({bagged});

        Open();
        Press("leftRing");
        EXPECT_EQ(run.TextOf("EqpItemNameTxt"), c.shown);
        PressTile(0);
        EXPECT_EQ(run.TextOf("InvItemNameTxt"), c.shown);
        EXPECT_EQ(RowTexts("InvItemPanel"), std::vector<std::string>{c.shown});
        Press("InvCraftBtn");
        EXPECT_EQ(run.TextOf("CraftTitleTxt"), c.shown);
        // The bench still finds the chosen line by its words.
        Node* row = run.Find("InvItemPanel")->FindDescendant("StatRow");
        ASSERT_TRUE(row);
        ASSERT_TRUE(run.Press(*row));
        Node* label = row->FindChild("LabelTxt");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->GetComponent<Text>()->color, (Color{1, 1, 0, 1}));

        Open();
        Press("leftRing");
        ASSERT_TRUE(run.Down(*run.Find("InvTile0")));
        run.Wait(0.5f);
        EXPECT_EQ(run.TextOf("ItemPreviewNameTxt"), c.shown);
        ASSERT_TRUE(run.Up(*run.Find("InvTile0")));

        Open();
        Press("rightRing");
        Press("EqpCraftBtn");
        EXPECT_EQ(run.TextOf("LegTitleTxt"), c.shown);

        Open();
        Press("charm");
        Press("EqpCraftBtn");
        EXPECT_EQ(run.TextOf("CharmTitleTxt"), c.shown);

        EXPECT_EQ(StoredEquipment()->leftRing->name, c.stored);
        EXPECT_EQ(StoredInventory()->rings[0]->stats[0].uiText, c.stored);
    }
}

}  // namespace
}  // namespace hh_character
