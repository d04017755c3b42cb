// The consumable shop overlay over a stand-in screen: the list, the buy
// popup's amounts and red totals, purchases checked against the saves, the
// keys and taps it keeps from the screen below, and stored counts that are
// wrong. Set HELLHAND_SHOTS_DIR to also get screenshots of each state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Scenes.h"
#include "harness/ExpectError.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/common/Palette.h"
#include "screens/common/SceneNames.h"
#include "screens/shop/ConsumableShopMain.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"
#include "world/TestSaves.h"

namespace {

using namespace hellhand;
using namespace hellhand::platform;
using T = Consumable::Type;

constexpr const char* kHost = "ConsShopHostForTests";
// Counts clicks on both host buttons, by tap or key. It lives outside the fixture because the
// scene's callbacks capture nothing, and SetUp zeroes it so each test counts from 0.
int hostClicks = 0;

// Each test opens the shop over the host scene, acts through presses, keys or raw taps, then
// checks three places: the nodes on screen, the text stored in the preferences, and hostClicks for
// input that leaked through.
class ShopScreenTest : public ::testing::Test {
  protected:
    // Old saves go first, so a test starts with no profile or inventory, which the test without a
    // profile depends on.
    void SetUp() override {
        testkit::DeleteEverySave();
        RegisterScenes();
        // A screen under the shop with a button for taps and keys.
        Engine::Get().RegisterScene(kHost, [](Scene& s) {
            // OpenShop passes this same canvas name to ShowOverlay, so the two must change
            // together.
            Node& canvas = s.AddCanvas("MainCanvas");
            ui::Backdrop(canvas);
            Node& b = ui::MakeButton(canvas, "HostBtn", "Under the shop");
            b.SetAnchor(Anchor::Center).SetPosition(0, 0);
            // Return and Escape are also keys the shop answers to, so a press that both screens
            // took would show up in hostClicks.
            b.GetComponent<Button>()
                ->OnClick([] { ++hostClicks; })
                .BindKey(Key::H)
                .BindKey(Key::Return)
                .BindKey(Key::Escape);
            // One under the shop's control bar, which has nothing to press:
            // only the blocker lies over it.
            Node& top = ui::MakeButton(canvas, "HostTopBtn", "Top");
            top.SetAnchor(Anchor::Top).SetPosition(0, -20).SetSize(300, 100);
            top.GetComponent<Button>()->OnClick([] { ++hostClicks; });
        });
        hostClicks = 0;
    }
    // Saves are deleted again here so that tests of other fixtures in the same process don't
    // inherit a purchase.
    void TearDown() override {
        Log::StopCapture();
        testkit::DeleteEverySave();
    }

    // A stored profile and inventory (JSON; empty: a fresh one), then the
    // host screen with the shop opened over it.
    void Open(int gold, int soul, const std::string& inventory = "") {
        // The profile and inventory must be in place before OpenShop, because the tests expect the
        // entries and the control bar to show these values as soon as the shop is open.
        auto p = UserSave::GetFreshSave("Beatrice");
        p->SetGold(gold);
        p->SetSoul(soul);
        CharacterConsInventory::SetSave(inventory);
        OpenShop();
    }
    // Kept apart from Open so that a test can show the shop without creating a profile. A failed
    // ASSERT in here leaves only this helper; the calling test carries on.
    void OpenShop() {
        ASSERT_TRUE(run.Load(kHost));
        ASSERT_TRUE(Engine::Get().ShowOverlay(scenes::kConsShopScreen, "MainCanvas"));
        run.Frame();  // the shop's opening
        ASSERT_NE(Shop(), nullptr);
    }

    // Null both when the node is gone and when it is still found but already marked destroyed, so
    // a test can check for closing without caring which of the two it meets.
    ConsumableShopMain* Shop() const {
        Node* n = run.Find(scenes::kConsShopScreen);
        return n && !n->IsDestroyed() ? n->GetComponent<ConsumableShopMain>() : nullptr;
    }
    // A missing node or one without a Button also gives false. EXPECT_FALSE(Enabled(...))
    // therefore passes for a misspelt name; pair it with a check that finds the node.
    bool Enabled(const std::string& name) const {
        Node* n = run.Find(name);
        auto* b = n ? n->GetComponent<Button>() : nullptr;
        return b && b->interactable;
    }
    // Falls back to Color::Clear() when there is no such text, so a comparison with a palette
    // colour fails instead of crashing.
    Color TextColor(const std::string& name) const {
        Node* n = run.Find(name);
        auto* t = n ? n->GetComponent<Text>() : nullptr;
        return t ? t->color : Color::Clear();
    }
    // The index is the child's position in the entry: 0 owned count, 1 price, 2 icon, 3 name, 4
    // description, 6 gold symbol, 7 soul symbol. Reordering an entry's children breaks these
    // tests.
    Node* EntryChild(int id, int index) const {
        Node* e = run.Find("ShopItem" + std::to_string(id) + "Panel");
        return e ? e->Child(index) : nullptr;
    }
    std::string EntryText(int id, int index) const {
        Node* c = EntryChild(id, index);
        return c ? ShownText(*c) : "<missing>";
    }
    // Searches below the one entry because the frame has the same name in the different entries.
    Color FrameColor(int id) const {
        Node* e = run.Find("ShopItem" + std::to_string(id) + "Panel");
        Node* f = e ? e->FindDescendant("ConsFrameImg") : nullptr;
        auto* img = f ? f->GetComponent<Image>() : nullptr;
        return img ? img->color : Color::Clear();
    }
    // A tap at the canvas point, through hit testing (not aimed at a node).
    void TapAt(Vec2 p) {
        // Press and release go out in separate frames, and the release is a copy of the press, so
        // both land on the same point.
        InputEvent down;
        down.type = InputEvent::Type::PointerDown;
        down.position = p;
        Engine::Get().PostInput(down);
        run.Frame();
        InputEvent up = down;
        up.type = InputEvent::Type::PointerUp;
        Engine::Get().PostInput(up);
        run.Frame();
    }
    void PressKey(platform::Key k) {
        run.KeyPress(k);
        run.Frame();
    }
    // Parses the text in the preferences rather than asking the live object, so a check through it
    // proves that the purchase was really stored.
    static std::shared_ptr<UserSave> StoredProfile() {
        return UserSave::TryParse(Preferences().GetString("UserSave"));
    }
    static std::shared_ptr<CharacterConsInventory> StoredInventory() {
        return CharacterConsInventory::TryParse(Preferences().GetString("CharacterConsInventory"));
    }
    // Does nothing unless the variable is set. The two sizes have the same 9:16 shape, so they
    // show one layout at two resolutions.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("HELLHAND_SHOTS_DIR");
        if (!dir) return;
        EXPECT_TRUE(run.Screenshot(std::string(dir) + "/" + name + "-540x960.png", 540, 960));
        EXPECT_TRUE(run.Screenshot(std::string(dir) + "/" + name + "-1080x1920.png", 1080, 1920));
    }

    // Declared before the runner, so it is constructed first and destroyed last: the store is
    // there for the runner's whole life.
    testkit::MemoryStore store;
    HeadlessRunner run;
};

// Holds all twelve ids, so loading it has nothing to report as lacking. Ids 1 and 6 are at
// capacity, 5 and 9 partly filled, the rest at 0.
const std::string kSomeOwned =
    R"({"consumables":[{"id":1,"amount":1},{"id":2,"amount":0},{"id":3,"amount":0},{"id":4,"amount":0},)"
    R"({"id":5,"amount":2},{"id":6,"amount":5},{"id":7,"amount":0},{"id":8,"amount":0},)"
    R"({"id":9,"amount":3},{"id":10,"amount":0},{"id":11,"amount":0},{"id":12,"amount":0}]})";

}  // namespace

TEST_F(ShopScreenTest, TheListShowsCountsPricesInTheirColoursIconsNamesAndFullEntries) {
    Open(1200, 340, kSomeOwned);
    // `gold` picks the currency, false meaning soul; `full` means the owned count has reached
    // capacity, as in 1/1 or 5/5.
    struct Row {
        int id;
        const char* owned;
        const char* price;
        bool gold;
        bool full;
    };
    const Row rows[] = {
        {1, "1/1", "200", false, true},  {2, "0/1", "200", false, false},
        {4, "0/1", "200", false, false}, {5, "2/5", "200", true, false},
        {6, "5/5", "200", true, true},   {9, "3/5", "500", true, false},
        {12, "0/5", "500", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        // Icon, name and description are compared with the catalogue, while counts and prices are
        // spelt out in the rows. A changed price has to be changed here too.
        const Consumable c = ConsumableData::GetConsumable(static_cast<T>(r.id));
        EXPECT_EQ(EntryText(r.id, 0), r.owned);
        EXPECT_EQ(EntryText(r.id, 1), r.price);
        // Holds the name of the entry's node; the Button is on the entry itself.
        const std::string price = "ShopItem" + std::to_string(r.id) + "Panel";
        EXPECT_EQ(EntryChild(r.id, 1)->GetComponent<Text>()->color,
                  r.gold ? palette::kGoldAmount : palette::kSoulAmount);
        EXPECT_EQ(EntryChild(r.id, 6)->Active(), r.gold);   // gold symbol
        EXPECT_EQ(EntryChild(r.id, 7)->Active(), !r.gold);  // soul symbol
        EXPECT_EQ(EntryChild(r.id, 2)->GetComponent<Image>()->picture, c.iconObj);
        EXPECT_EQ(EntryText(r.id, 3), c.name);
        EXPECT_EQ(EntryText(r.id, 4), c.description);
        // The path limits the lookup to the badge inside this entry.
        EXPECT_EQ(run.IsVisible("ShopItem" + std::to_string(r.id) + "Panel/ConsFullBadge"), r.full);
        EXPECT_EQ(Enabled(price), !r.full);
    }
    EXPECT_EQ(run.TextOf("ConsCBUsernameTxt"), "Beatrice");
    EXPECT_EQ(run.TextOf("ConsCBGoldTxt"), "1200");
    EXPECT_EQ(run.TextOf("ConsCBSoulTxt"), "340");
    EXPECT_EQ(run.TextOf("ConsCBShardTxt"), "0");
    EXPECT_FALSE(run.IsVisible("BuyPanelPopup"));
    Shot("shop-list");
    // The list grows to its twelve entries once its children have their sizes.
    run.Wait(0.6f);
    // Twelve entries must take more than 2400 units, over 200 each on average.
    EXPECT_GT(run.Find("ConsumableContent")->Height(), 12 * 200);
    if (std::getenv("HELLHAND_SHOTS_DIR")) {
        run.Find("ConsShopScroll")->GetComponent<ScrollView>()->SetVerticalNormalizedPosition(0);
        run.Frame();
        Shot("shop-list-end");
    }
}

// With 1000 gold, a price of 200 and none owned, money and capacity both run out at exactly five:
// 5 * 200 = 1000, and 5/5.
TEST_F(ShopScreenTest, FiveHealingPotionsFor1000GoldThroughThePopup) {
    Open(1000, 0);
    ASSERT_TRUE(run.Press("ShopItem5Panel"));
    ASSERT_TRUE(run.IsVisible("BuyPanelPopup"));
    EXPECT_EQ(run.TextOf("BuyConsTitleTxt"), "Potion of Healing");
    EXPECT_EQ(run.TextOf("BuyAmountTxt"), "1");
    EXPECT_EQ(run.TextOf("TotalPriceTxt"), "200");
    EXPECT_EQ(TextColor("TotalPriceTxt"), palette::kGoldAmount);
    EXPECT_TRUE(run.IsVisible("ConsCostGoldIcon"));
    EXPECT_FALSE(run.IsVisible("ConsCostSoulIcon"));
    EXPECT_TRUE(Enabled("BuyAmountIncreaseBtn"));
    // The amount starts at 1, its lowest value, so there is nothing to take away yet.
    EXPECT_FALSE(Enabled("BuyAmountDecreaseBtn"));
    EXPECT_TRUE(Enabled("BuyButton"));
    // The expected alpha is read from the frame itself, so only red, green and blue are really
    // checked.
    EXPECT_EQ(FrameColor(5), Color(1, 1, 1, FrameColor(5).a));

    // Three presses take the amount from 1 to 4; the Right key then makes it 5.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.Press("BuyAmountIncreaseBtn"));
    PressKey(Key::Right);  // the keyboard reaches the same button (left and right step the amount)
    EXPECT_EQ(run.TextOf("BuyAmountTxt"), "5");
    EXPECT_EQ(run.TextOf("TotalPriceTxt"), "1000");
    EXPECT_FALSE(Enabled("BuyAmountIncreaseBtn"));
    EXPECT_TRUE(Enabled("BuyAmountDecreaseBtn"));
    Shot("shop-popup-buyable");
    // Pressing a disabled plus changes nothing.
    ASSERT_TRUE(run.Press("BuyAmountIncreaseBtn"));
    EXPECT_EQ(run.TextOf("BuyAmountTxt"), "5");
    // Down and back up again.
    ASSERT_TRUE(run.Press("BuyAmountDecreaseBtn"));
    // One fewer: 4 * 200 = 800, which also makes room for plus to be enabled again.
    EXPECT_EQ(run.TextOf("TotalPriceTxt"), "800");
    EXPECT_TRUE(Enabled("BuyAmountIncreaseBtn"));
    ASSERT_TRUE(run.Press("BuyAmountIncreaseBtn"));

    PressKey(Key::Return);  // buys
    EXPECT_FALSE(run.IsVisible("BuyPanelPopup"));
    EXPECT_EQ(StoredProfile()->gold, 0);
    EXPECT_EQ(StoredInventory()->GetAmount(5), 5);
    EXPECT_EQ(EntryText(5, 0), "5/5");
    EXPECT_EQ(run.TextOf("ConsCBGoldTxt"), "0");
    EXPECT_FALSE(Enabled("ShopItem5Panel"));
    EXPECT_TRUE(run.IsVisible("ShopItem5Panel/ConsFullBadge"));
    EXPECT_EQ(FrameColor(5), Color(0.5f, 0.5f, 0.5f, FrameColor(5).a));
    // Counts units, not purchases: one press of Return bought five.
    EXPECT_EQ(Shop()->boughtCount, 5);
    // The host binds Return as well, so 0 shows that the buying key stopped at the shop.
    EXPECT_EQ(hostClicks, 0);
    Shot("shop-after-purchase");
}

// The gold would pay for five, so capacity alone disables plus: 4 owned + 1 chosen = 5.
TEST_F(ShopScreenTest, WithFourOwnedThePlusButtonStartsDisabled) {
    auto inv = CharacterConsInventory::SetSave("");
    inv->ChangeAmount(5, 4);
    // Open replaces the stored inventory with the text it is given. Without this argument it would
    // start a fresh one and the four potions would be lost.
    Open(1000, 0, CharacterConsInventory::InstanceText());
    ASSERT_TRUE(run.Press("ShopItem5Panel"));
    EXPECT_TRUE(run.IsVisible("BuyPanelPopup"));
    EXPECT_FALSE(Enabled("BuyAmountIncreaseBtn"));
    EXPECT_TRUE(Enabled("BuyButton"));
}

// Flasks cost soul, and 150 is less than 200; the 5000 gold must not help.
TEST_F(ShopScreenTest, AFlaskWith150SoulShowsARedTotalAndCannotBeBoughtByKeyOrTap) {
    Open(5000, 150);
    ASSERT_TRUE(run.Press("ShopItem1Panel"));
    ASSERT_TRUE(run.IsVisible("BuyPanelPopup"));
    EXPECT_EQ(run.TextOf("TotalPriceTxt"), "200");
    EXPECT_EQ(TextColor("TotalPriceTxt"), palette::kShort);
    EXPECT_TRUE(run.IsVisible("ConsCostSoulIcon"));
    EXPECT_FALSE(run.IsVisible("ConsCostGoldIcon"));
    EXPECT_FALSE(Enabled("BuyButton"));
    EXPECT_FALSE(Enabled("BuyAmountIncreaseBtn"));
    Shot("shop-popup-short");

    // Comparing the whole stored texts catches a change to any field, not just to the currency or
    // the count.
    const std::string profileBefore = Preferences().GetString("UserSave");
    const std::string inventoryBefore = Preferences().GetString("CharacterConsInventory");
    // Press returns true for a disabled button too, so the refusal is proved by the saves below
    // and not by this line.
    ASSERT_TRUE(run.Press("BuyButton"));
    PressKey(Key::Return);
    EXPECT_EQ(Preferences().GetString("UserSave"), profileBefore);
    EXPECT_EQ(Preferences().GetString("CharacterConsInventory"), inventoryBefore);
    EXPECT_EQ(hostClicks, 0);  // Return did not fall through to the screen below

    // Escape closes the popup first, then the shop; the screen below gets neither.
    PressKey(Key::Escape);
    EXPECT_FALSE(run.IsVisible("BuyPanelPopup"));
    ASSERT_NE(Shop(), nullptr);
    PressKey(Key::Escape);
    EXPECT_EQ(Shop(), nullptr);
    EXPECT_EQ(hostClicks, 0);
    // With the shop gone the keys are the screen's again.
    PressKey(Key::H);
    EXPECT_EQ(hostClicks, 1);
}

TEST_F(ShopScreenTest, AnOwnedFlaskCannotBeChosenAgain) {
    auto inv = CharacterConsInventory::SetSave("");
    // Flask 3 has a capacity of 1, so a single one already fills it.
    inv->ChangeAmount(3, 1);
    Open(0, 5000, CharacterConsInventory::InstanceText());
    EXPECT_EQ(EntryText(3, 0), "1/1");
    EXPECT_FALSE(Enabled("ShopItem3Panel"));
    // The result is left unchecked on purpose: what matters is that no popup appears.
    run.Press("ShopItem3Panel");
    EXPECT_FALSE(run.IsVisible("BuyPanelPopup"));
    // Chosen in code the popup stays hidden too, and the last choice goes grey.
    ASSERT_TRUE(run.Press("ShopItem2Panel"));
    ASSERT_TRUE(run.IsVisible("BuyPanelPopup"));
    Shop()->OpenBuyPanelPopup(3);
    EXPECT_FALSE(run.IsVisible("BuyPanelPopup"));
    // Flask 2 was the chosen entry until the refused call, which clears the old choice even though
    // it opens nothing new.
    EXPECT_EQ(FrameColor(2), Color(0.5f, 0.5f, 0.5f, FrameColor(2).a));
    EXPECT_EQ(FrameColor(3), Color(0.5f, 0.5f, 0.5f, FrameColor(3).a));
    // A second flask of another kind is fine.
    ASSERT_TRUE(run.Press("ShopItem2Panel"));
    ASSERT_TRUE(run.Press("BuyButton"));
    // One flask at 200 soul: 5000 - 200 = 4800.
    EXPECT_EQ(StoredProfile()->soul, 4800);
    EXPECT_EQ(StoredInventory()->GetAmount(2), 1);
    EXPECT_EQ(StoredInventory()->GetAmount(3), 1);
}

TEST_F(ShopScreenTest, TapsAndKeysReachOnlyTheShopWhileItIsOpen) {
    Open(1000, 0);
    run.Frame();
    // Both points are taken now and tapped again after the shop has closed, so they must be the
    // host buttons' own centres.
    const Vec2 under = run.Find("HostBtn")->WorldBounds().Center();
    const Vec2 underBar = run.Find("HostTopBtn")->WorldBounds().Center();
    TapAt(underBar);  // only the blocker lies over it
    // Escape, the host's third key, is left out because it would close the shop.
    for (platform::Key k : {Key::H, Key::Return, Key::Space, Key::B}) PressKey(k);
    EXPECT_EQ(hostClicks, 0);
    TapAt(under);  // under the list (the entry there opens its popup)
    EXPECT_EQ(hostClicks, 0);
    // Whether the tap opened a popup depends on which part of the list lies over that point, so
    // both outcomes are accepted here.
    if (run.IsVisible("BuyPanelPopup")) {
        ASSERT_TRUE(run.Press("CloseBuyPanelBtn"));
    }
    // The popup keeps taps off the list as well.
    ASSERT_TRUE(run.Press("ShopItem9Panel"));
    // A tap that reached entry 1 would change the popup's title; the title of item 9 staying put
    // shows that it didn't.
    const Vec2 otherEntry = run.Find("ShopItem1Panel")->WorldBounds().Center();
    TapAt(otherEntry);
    EXPECT_EQ(run.TextOf("BuyConsTitleTxt"), "Elixir of Recklessness");

    ASSERT_TRUE(run.Press("CloseBuyPanelBtn"));
    ASSERT_TRUE(run.Press("CloseConsShopPanelBtn"));
    // Gives the closing shop a frame to go away before the taps.
    run.Frame();
    TapAt(under);
    TapAt(underBar);
    // One click per host button. It also proves that the two points do hit the buttons, so the
    // zeros above were not just misses.
    EXPECT_EQ(hostClicks, 2);
}

TEST_F(ShopScreenTest, TheOpenerIsToldOnceWhenTheShopCloses) {
    Open(1000, 0);
    int calls = 0;
    std::shared_ptr<CharacterConsInventory> handedBack;
    // Runs during closing, while the shop can still be read; the inventory is copied out for the
    // checks that follow.
    Shop()->onClosed = [&](ConsumableShopMain& shop) {
        ++calls;
        handedBack = shop.charConsInventory;
        EXPECT_EQ(shop.boughtCount, 1);
    };
    ASSERT_TRUE(run.Press("ShopItem7Panel"));
    ASSERT_TRUE(run.Press("BuyButton"));
    // The pointer is kept because Shop() returns null once the shop is marked destroyed. Both
    // calls come before the next frame, while the object still exists.
    ConsumableShopMain* shop = Shop();
    shop->CloseConsShopPanel();
    shop->CloseConsShopPanel();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(handedBack);
    // What the opener takes back is the process-wide inventory, with the purchase.
    EXPECT_EQ(handedBack, CharacterConsInventory::Instance());
    EXPECT_EQ(handedBack->GetAmount(7), 1);
    run.Frame();
    EXPECT_EQ(run.Find(scenes::kConsShopScreen), nullptr);
}

TEST_F(ShopScreenTest, WrongStoredCountsAndUnknownIdsNeitherCrashNorCostThePlayer) {
    // Only ids 5, 6 and 7 count as present: 13 and -40 are unknown and the second 7 is a
    // duplicate, so 12 - 3 = 9 are lacking. The expectations stand before Open because loading the
    // save is what reports these errors.
    hellhand::test::ExpectError lacked("lacked 9 of the twelve consumables");
    hellhand::test::ExpectError above(
        "the stored amount 7 of \"Potion of Healing\" is above its capacity 5");
    hellhand::test::ExpectError negative(
        "the stored amount -3 of \"Potion of Regeneration\" is negative");
    hellhand::test::ExpectError unknown("an entry for unknown consumable id 13");
    hellhand::test::ExpectError unknownNegative("an entry for unknown consumable id -40");
    hellhand::test::ExpectError second("a second entry for consumable id 7");
    Open(1000, 0,
         R"({"consumables":[{"id":5,"amount":7},{"id":6,"amount":-3},{"id":13,"amount":2},)"
         R"({"id":-40,"amount":9},{"id":7,"amount":2},{"id":7,"amount":5}]})");
    // Above capacity: shown as stored, full; negative: none.
    EXPECT_EQ(EntryText(5, 0), "7/5");
    EXPECT_FALSE(Enabled("ShopItem5Panel"));
    EXPECT_EQ(EntryText(6, 0), "0/5");
    EXPECT_EQ(EntryText(7, 0), "2/5");  // the first entry counts

    ASSERT_TRUE(run.Press("ShopItem6Panel"));
    ASSERT_TRUE(run.Press("BuyAmountIncreaseBtn"));
    ASSERT_TRUE(run.Press("BuyButton"));
    auto stored = StoredInventory();
    ASSERT_TRUE(stored);
    // The negative count was taken as 0, so two bought gives 2, not -1.
    EXPECT_EQ(stored->GetAmount(6), 2);
    // Buying something else writes the inventory again, and the 7 above capacity must survive that
    // without being cut to 5.
    EXPECT_EQ(stored->GetAmount(5), 7);
    // Two potions at 200 each: 1000 - 400 = 600.
    EXPECT_EQ(StoredProfile()->gold, 600);
    // Unknown entries stay in the save as they came.
    EXPECT_NE(Preferences().GetString("CharacterConsInventory").find(R"({"id":13,"amount":2})"),
              std::string::npos);
    EXPECT_NE(Preferences().GetString("CharacterConsInventory").find(R"({"id":-40,"amount":9})"),
              std::string::npos);
    // An id outside the catalogue asked for in code: no popup.
    hellhand::test::ExpectError thirteen("consumable shop: no consumable with id 13");
    // Ids 0 and 13 lie just outside either end of the catalogue's 1 to 12.
    hellhand::test::ExpectError zero("consumable shop: no consumable with id 0");
    Shop()->OpenBuyPanelPopup(13);
    Shop()->OpenBuyPanelPopup(0);
    EXPECT_FALSE(run.IsVisible("BuyPanelPopup"));
}

TEST_F(ShopScreenTest, WithoutAProfileNothingCanBeBoughtAndNothingIsWritten) {
    // Stores a fresh inventory but no profile, which is why the test calls OpenShop and not Open.
    CharacterConsInventory::SetSave("");
    hellhand::test::ExpectError planted(
        "consumable shop: there is no profile; nothing can be bought");
    OpenShop();
    ASSERT_TRUE(run.Press("ShopItem5Panel"));
    EXPECT_FALSE(Enabled("BuyButton"));
    EXPECT_EQ(TextColor("TotalPriceTxt"), palette::kShort);
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse.
    Shop()->OnBuyButtonClick();
    // The refused purchase must not create a profile as a side effect either.
    EXPECT_FALSE(Preferences().HasKey("UserSave"));
    EXPECT_EQ(StoredInventory()->GetAmount(5), 0);
}
