// Every state of the character screen rendered at the phone size and the full
// canvas, for a person to look at: build/<preset>/character-shots/*.png.
#include <filesystem>

#include "platform/widgets/Image.h"
#include "progress/Achievement.h"
#include "screens/character_fixture.h"

namespace hh_character {
namespace {

// Adds only picture taking to CharacterScreenTest. A test brings the screen into a state and then
// calls Snap, which renders whatever stands there at that moment.
class CharacterShotsTest : public CharacterScreenTest {
  protected:
    void Snap(const std::string& state) {
        const std::string dir = std::string(HELLHAND_BINARY_DIR) + "/character-shots";
        std::filesystem::create_directories(dir);
        // The same state is rendered twice, both at 9:16, the second at twice the width and
        // height.
        for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
            const std::string file =
                dir + "/" + state + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
            EXPECT_TRUE(run.Screenshot(file, w, h)) << file;
            // The size floor catches a picture with next to nothing in it. file_size throws when
            // the file does not exist, so a shot that was never written stops the test here.
            EXPECT_GT(std::filesystem::file_size(file), 10000u) << file;
        }
    }
};

// One open screen is carried through all twelve shots, so the order matters: each step starts from
// the panels the last one left, and a bench is closed before the next is opened.
TEST_F(CharacterShotsTest, EveryStateAtBothSizes) {
    StoreProfile(2400, 900, 450);
    std::vector<Item::Ptr> rings;
    for (int i = 0; i < 8; ++i)
        rings.push_back(Ring("Iron Band of the " + std::string(i % 2 ? "Wolf" : "Crow"),
                             {Line(ST::Mastery, 5.f + i % 4), Line(ST::Stamina, 60),
                              Line(ST::HitChance, 2), Line(ST::GoldDrop, 4)},
                             i * 3));
    auto hair = CharmData::GetCharm(2);
    hair->stage = 1;
    auto legendary = LegendaryData::GetLegendary(3);
    auto unlocked = LegendaryData::GetLegendary(7);
    unlocked->stage = 1;
    StoreInventory(rings,
                   {Regular(Item::ItemType::Necklace, "Bone Necklace",
                            {Line(ST::Mastery, 5), Line(ST::Stamina, 50)}, 2)},
                   {unlocked}, {hair, CharmData::GetCharm(1)});
    StoreEquipment([&](CharacterEquipment& e) {
        e.leftRing =
            Ring("Copper Ring of the Serpent", {Line(ST::Mastery, 7), Line(ST::DodgeChance, 3)}, 4);
        e.rightRing = legendary;
        auto maxed = CharmData::GetCharm(5);
        maxed->stage = 2;
        e.charm = maxed;
    });
    {
        // The index 3 matches the GetLegendary(3) worn as the right ring, whose bench is shot as
        // 10. The block keeps save and achi from being used after DeleteObj().
        auto save = AchievementSave::GetSave();
        auto achi = save->GetAchievement(Achievement::kLegendaryBase + 3);
        achi->progress = 4;
        save->UpdateAchievement(achi);
        AchievementSave::DeleteObj();
    }
    Open();
    Snap("01-open");

    Press("leftRing");
    run.Wait(0.6f);
    EXPECT_EQ(Screen().TileCount(), 8);
    Snap("02-slot-and-grid");

    // Ring 1 has Mastery 5 + 1 % 4 = 6 against 7 on the worn ring, and Stamina the worn one lacks,
    // so the comparison has both a loss (-1) and a gain (+60) to show.
    PressTile(1);
    EXPECT_TRUE(run.IsVisible("CompareList"));
    Snap("03-item-panels-compare");

    Press("InvCraftBtn");
    run.Wait(0.6f);
    EXPECT_TRUE(run.IsVisible("RegularCraftPanel"));
    Snap("04-reroll-opened");

    // Other panels hold an ItemRows node too, so the search starts from InvItemPanel.
    Node* rows = run.Find("InvItemPanel")->FindDescendant("ItemRows");
    ASSERT_TRUE(run.Press(*rows->Child(2)));
    run.Wait(0.6f);
    EXPECT_TRUE(run.IsVisible("RerollBtn"));
    Snap("05-reroll-line-chosen");

    Press("RerollBtn");
    Press("NewStatBtn");
    EXPECT_TRUE(run.IsVisible("AcceptBtn"));
    Snap("06-rerolled");
    Press("CraftingCloseBtn");

    Node* dis = run.Find("DisenchantBtn");
    // The shot has to fall between Down and Up, while the button is still held.
    ASSERT_TRUE(run.Down(*dis));
    run.Wait(1.0f);
    Snap("07-disenchant-mid-hold");
    ASSERT_TRUE(run.Up(*dis));

    Press("charm");
    // Charms are listed by floor, not in stored order, so GetCharm(1) takes tile 0 and this one
    // tile 1.
    PressTile(1);  // Hair of the Seductress, stage 1
    Press("InvCraftBtn");
    EXPECT_TRUE(run.IsVisible("CharmCraftPanel"));
    Snap("08-charm-upgrade");
    Press("CraftingCloseBtn");
    Press("InvItemCloseBtn");
    Press("charm");        // the bench hid the worn charm's panel; the slot shows it again
    Press("EqpCraftBtn");  // the worn charm, at its last stage
    EXPECT_TRUE(run.IsVisible("CharmMaxTxt"));
    Snap("09-charm-maxed");
    Press("CraftingCloseBtn");

    Press("rightRing");
    Press("EqpCraftBtn");
    EXPECT_TRUE(run.IsVisible("LegendaryCraftPanel"));
    Snap("10-legendary-locked");
    Press("CraftingCloseBtn");
    Press("bracelet");
    PressTile(0);
    Press("InvCraftBtn");
    EXPECT_TRUE(run.IsVisible("LegMaxTxt"));
    Snap("11-legendary-unlocked");
    Press("CraftingCloseBtn");

    Press("leftRing");
    // Tile names are reused for every slot: InvTile0 was the bracelet a moment ago, so it is
    // looked up only after leftRing is pressed.
    Node* tile = run.Find("InvTile0");
    ASSERT_TRUE(run.Down(*tile));
    run.Wait(0.5f);
    EXPECT_TRUE(run.IsVisible("itemPreviewPanel"));
    Snap("12-hold-preview");
    ASSERT_TRUE(run.Up(*tile));
}

// A bag of 600 rings scrolled by the keys to the last row, where only the
// rows in sight have tiles: the grid looks as it does at its top.
TEST_F(CharacterShotsTest, ABigBagScrolledToItsEnd) {
    StoreProfile(2400, 900, 450);
    std::vector<Item::Ptr> rings;
    for (int i = 0; i < 600; ++i)
        rings.push_back(Ring("Ring " + std::to_string(i), {Line(ST::Mastery, 5)}, i % 24));
    StoreInventory(rings);
    Open();
    Press("leftRing");
    run.Wait(0.6f);
    // The first press lands on tile 0 and the other 199 go down a row of three each: 199 * 3 =
    // 597, the first tile of the last row.
    for (int i = 0; i < 200; ++i) run.KeyPress(Key::Down);
    run.Wait(0.6f);
    EXPECT_EQ(Screen().FocusedTile(), 597);
    // A tile out of sight may have no node, so this shows that the grid scrolled along with the
    // focus.
    EXPECT_TRUE(Screen().TileNode(597));
    Snap("10-big-bag-last-row");
}

}  // namespace
}  // namespace hh_character
