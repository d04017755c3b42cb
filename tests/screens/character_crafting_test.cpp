// The crafting bench on the character screen: rerolls, charm upgrades,
// legendary unlocks and the two-second disenchant, with what they store and
// report.
#include <climits>

#include "harness/ExpectError.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "progress/Achievement.h"
#include "screens/character_fixture.h"

namespace hh_character {
namespace {

using IT = Item::ItemType;

// Plays the crafting bench from a seeded save to the saves it leaves behind. A test stores a
// profile and items, opens the screen, selects a slot and an item, opens the bench with that
// panel's craft button and then presses its controls; the saves must be stored before Open, so
// that the screen finds them. Scripted random numbers make a reroll predictable. Reading the
// stored saves between steps separates what is paid at once from what waits for the accept. The
// fixture further down reuses these helpers to go through the bench with keys alone.
class CharacterCraftingTest : public CharacterScreenTest {
  protected:
    // Also false for a missing node or a node without a Button, so a false result alone does not
    // tell that the control is there.
    bool Enabled(const std::string& node) const {
        Node* n = run.Find(node);
        auto* b = n ? n->GetComponent<Button>() : nullptr;
        return b && b->interactable;
    }
    // Presses stat row `index` of an item panel.
    bool PressStatRow(const char* panel, int index) {
        // The panel must exist. Rows already destroyed can still be in the child list after a
        // rebuild, so they are skipped, and index counts live stat rows from 0: on the four-line
        // ring, index 2 is Hit Chance.
        Node* rows = run.Find(panel)->FindDescendant("ItemRows");
        int seen = 0;
        for (int i = 0; rows && i < rows->ChildCount(); ++i) {
            Node* r = rows->Child(i);
            if (r->IsDestroyed() || r->Name() != "StatRow") continue;
            // Returns the outcome of the press without a check, unlike Press, so a test may also
            // try a row that should not respond.
            if (seen++ == index) return run.Press(*r);
        }
        ADD_FAILURE() << "no stat row " << index << " in " << panel;
        return false;
    }
    int RangeRows() const {
        Node* content = run.Find("RangeScroll")->Find("Viewport/Content");
        int n = 0;
        for (int i = 0; i < content->ChildCount(); ++i)
            if (!content->Child(i)->IsDestroyed()) ++n;
        return n;
    }
    // A ring with Mastery, Stamina, Hit Chance and Gold Drops.
    static Item::Ptr FourLineRing(const std::string& name = "Four Line Ring", int sprite = 0) {
        // Builds a new ring on each call, so a test can compare stored stats with a second,
        // untouched copy. Hit Chance has to stay third, since the tests choose it by index 2 and
        // the scripted reroll counts on the type list that follows from it.
        return Ring(name,
                    {Line(ST::Mastery, 7), Line(ST::Stamina, 60), Line(ST::HitChance, 2),
                     Line(ST::GoldDrop, 4)},
                    sprite);
    }
    void OpenRingInBench() {
        Press("leftRing");
        PressTile(0);
        Press("InvCraftBtn");
    }
    // Rerolls the chosen line into a scripted Fire Resist +3.
    void RerollIntoFire() {
        // The list after choosing Hit Chance: Crit, Hit, Reflect, Dodge, Item, Life, Cold, Fire,
        // ...
        Rng().ScriptInts({7});
        // The integer picks the type, counted from 0, so 7 is the eighth entry, Fire Resist; the
        // float is the rolled value, and 3.5 shows as +3%. Both must be scripted before the press
        // that uses them.
        Rng().ScriptFloats({3.5f});
        Press("RerollBtn");
    }
    void CompleteAchievement(int id) {
        auto save = AchievementSave::GetSave();
        auto achi = save->GetAchievement(id);
        ASSERT_TRUE(achi) << id;
        achi->progress = achi->maxProgress;
        achi->completed = true;
        save->UpdateAchievement(achi);
        // Drops the live object so that the next screen reads the completed achievement from the
        // store. The ASSERT above ends this helper, not the calling test.
        AchievementSave::DeleteObj();
    }
};

TEST_F(CharacterCraftingTest, TheRangeListHoldsTenTypesThenElevenOnceALineIsChosen) {
    StoreProfile(1000, 0, 500);
    StoreInventory({FourLineRing()});
    Open();
    OpenRingInBench();
    ASSERT_TRUE(run.IsVisible("RegularCraftPanel"));
    EXPECT_EQ(run.TextOf("CraftTitleTxt"), "Four Line Ring");
    // The ring's own four types are left out of the list. Choosing a line brings that line's type
    // back, which makes 11.
    EXPECT_EQ(RangeRows(), 10);
    EXPECT_EQ(run.TextOf("CurrentStatTxt"), "Select Stat");
    EXPECT_EQ(run.TextOf("NewStatTxt"), "???");
    EXPECT_FALSE(run.IsVisible("RerollBtn"));
    EXPECT_FALSE(run.IsVisible("AcceptBtn"));
    EXPECT_FALSE(run.IsVisible("EqpItemPanel"));
    // An open bench locks the equip and craft buttons of the panel, so the item cannot be worn or
    // reopened while it is being worked on.
    EXPECT_FALSE(Enabled("EquipBtn"));
    EXPECT_FALSE(Enabled("InvCraftBtn"));

    PressStatRow("InvItemPanel", 2);
    EXPECT_EQ(RangeRows(), 11);
    EXPECT_EQ(run.TextOf("CurrentStatTxt"), "+2%  Hit Chance");
    EXPECT_EQ(run.TextOf("RerollTxt"), "Enchant 100");
    EXPECT_TRUE(run.IsVisible("RerollBtn"));
    EXPECT_TRUE(Enabled("RerollBtn"));
    // The chosen row is lit yellow, the others white.
    Node* rows = run.Find("InvItemPanel")->FindDescendant("ItemRows");
    EXPECT_EQ(rows->Child(2)->FindChild("LabelTxt")->GetComponent<Text>()->color,
              (Color{1, 1, 0, 1}));
    EXPECT_EQ(rows->Child(0)->FindChild("LabelTxt")->GetComponent<Text>()->color,
              (Color{1, 1, 1, 1}));
}

TEST_F(CharacterCraftingTest, ARerollSpendsTheShardsAtOnceAndAfterAcceptTheButtonWaitsForMore) {
    StoreProfile(1000, 0, 150);
    StoreInventory({FourLineRing(), Ring("Other Ring", {Line(ST::Mastery, 4)})});
    Open();
    OpenRingInBench();
    PressStatRow("InvItemPanel", 2);
    RerollIntoFire();
    // 150 minus 100: paid by the reroll itself, before either result is chosen.
    EXPECT_EQ(run.TextOf("CBShardTxt"), "50");
    EXPECT_EQ(StoredProfile()->shard, 50);
    EXPECT_EQ(run.TextOf("NewStatTxt"), "+3%  Fire Resist");
    EXPECT_TRUE(Enabled("CurrentStatBtn"));
    EXPECT_TRUE(Enabled("NewStatBtn"));
    EXPECT_FALSE(run.IsVisible("RerollBtn"));
    EXPECT_TRUE(run.IsVisible("AcceptBtn"));
    EXPECT_FALSE(Enabled("AcceptBtn"));
    // After the reroll the rows cannot be pressed until the accept.
    PressStatRow("InvItemPanel", 0);
    EXPECT_EQ(run.TextOf("CurrentStatTxt"), "+2%  Hit Chance");

    Press("NewStatBtn");
    EXPECT_TRUE(Enabled("AcceptBtn"));
    Press("AcceptBtn");
    auto inv = StoredInventory();
    ASSERT_EQ(inv->rings.size(), 2u);
    EXPECT_EQ(inv->rings.back()->name, "Four Line Ring");  // moved to the end
    std::vector<ST> types;
    for (const auto& l : inv->rings.back()->stats) types.push_back(l.type);
    // The chosen line is removed and the new one is added at the end, not put in its place; Gold
    // Drops moves up to third.
    EXPECT_EQ(types, (std::vector<ST>{ST::Mastery, ST::Stamina, ST::GoldDrop, ST::FireResist}));
    EXPECT_EQ(StoredProgress(1019), 1);
    // Ready for another reroll of the new line, which 50 shards do not pay.
    EXPECT_EQ(run.TextOf("CurrentStatTxt"), "+3%  Fire Resist");
    EXPECT_TRUE(run.IsVisible("RerollBtn"));
    // 50 shards are left and the price is 100, which is also where the 50 in the text below comes
    // from.
    EXPECT_FALSE(Enabled("RerollBtn"));
    EXPECT_FALSE(Enabled("CurrentStatBtn"));
    EXPECT_FALSE(Enabled("NewStatBtn"));
    // ... and says why under the button.
    EXPECT_TRUE(run.IsVisible("RerollWhyTxt"));
    EXPECT_EQ(run.TextOf("RerollWhyTxt"), "Needs 50 more shards");
    EXPECT_EQ(StatValue(ST::Mastery), "100");  // not worn: the stat list is unchanged
}

TEST_F(CharacterCraftingTest, KeepingTheOldLineStillReportsAndStillCosts) {
    // Exactly the price of one reroll: 100 is enough, and leaves 0.
    StoreProfile(1000, 0, 100);
    StoreInventory({FourLineRing()});
    Open();
    OpenRingInBench();
    PressStatRow("InvItemPanel", 2);
    RerollIntoFire();
    Press("CurrentStatBtn");
    Press("AcceptBtn");
    auto inv = StoredInventory();
    ASSERT_EQ(inv->rings.size(), 1u);
    // With the old line kept, the order of the lines stays as it was too, unlike after taking the
    // new one.
    EXPECT_EQ(inv->rings[0]->stats, FourLineRing()->stats);
    EXPECT_EQ(StoredProfile()->shard, 0);
    EXPECT_EQ(StoredProgress(1019), 1);
}

TEST_F(CharacterCraftingTest, ClosingAfterARerollDropsTheResultButNotTheCost) {
    StoreProfile(1000, 0, 300);
    StoreInventory({FourLineRing()});
    Open();
    OpenRingInBench();
    PressStatRow("InvItemPanel", 2);
    RerollIntoFire();
    Press("CraftingCloseBtn");
    EXPECT_FALSE(run.IsVisible("CraftingPanel"));
    EXPECT_TRUE(Enabled("EquipBtn"));
    EXPECT_TRUE(Enabled("InvCraftBtn"));
    // 300 minus 100. The shards were spent at the reroll, and closing does not give them back.
    EXPECT_EQ(StoredProfile()->shard, 200);
    EXPECT_EQ(Screen().selectedItemFromInv->stats, FourLineRing()->stats);
    // Progress on 1019 comes with the accept and not with the reroll, so closing early leaves it
    // at 0.
    EXPECT_EQ(StoredProgress(1019), 0);
}

TEST_F(CharacterCraftingTest, AWornItemIsRerolledInItsSlotAndTheStatListFollows) {
    StoreProfile(1000, 0, 100);
    StoreEquipment([](CharacterEquipment& e) { e.leftRing = FourLineRing(); });
    Open();
    Press("leftRing");
    Press("EqpCraftBtn");
    EXPECT_FALSE(Enabled("UnequipBtn"));
    PressStatRow("EqpItemPanel", 2);
    RerollIntoFire();
    Press("NewStatBtn");
    Press("AcceptBtn");
    auto eq = StoredEquipment();
    // The worn item stays in its slot, while an inventory item moves to the end of its list.
    ASSERT_TRUE(eq->leftRing);
    EXPECT_EQ(eq->leftRing->stats.back().type, ST::FireResist);
    EXPECT_EQ(StatValue(ST::FireResist), "3%");
    // The ring's 2% no longer counts once the line is replaced.
    EXPECT_EQ(StatValue(ST::HitChance), "90%");
    Press("CraftingCloseBtn");
    EXPECT_TRUE(Enabled("UnequipBtn"));
}

TEST_F(CharacterCraftingTest, TilesAfterAnEnchantedItemMovedToTheEndOpenTheItemTheyShow) {
    StoreProfile(1000, 0, 100);
    StoreInventory({FourLineRing("Ring A", 3), Ring("Ring B", {Line(ST::Mastery, 4)}, 5),
                    Ring("Ring C", {Line(ST::Stamina, 44)}, 7)});
    Open();
    OpenRingInBench();
    PressStatRow("InvItemPanel", 2);
    RerollIntoFire();
    Press("NewStatBtn");
    Press("AcceptBtn");
    Press("CraftingCloseBtn");
    const std::vector<std::string> order = Names(StoredInventory()->rings);
    EXPECT_EQ(order, (std::vector<std::string>{"Ring B", "Ring C", "Ring A"}));
    const int sprites[] = {5, 7, 3};
    for (int i = 0; i < 3; ++i) {
        Node* pic = run.Find("InvTile" + std::to_string(i) + "/ItemImg");
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->GetComponent<Image>()->picture, (Picture{"Items/Rings", sprites[i]})) << i;
        // Picture and opened item are checked separately: after the move, tiles that kept old
        // indices could show one ring and open another.
        PressTile(i);
        EXPECT_EQ(run.TextOf("InvItemNameTxt"), order[static_cast<std::size_t>(i)]) << i;
    }
}

TEST_F(CharacterCraftingTest, ACharmUpgradeReportsOnlyWhenItReachesTheLastStage) {
    StoreProfile(1000, 1000, 1000);
    StoreInventory({}, {}, {}, {CharmData::GetCharm(2)});  // shards 150, 500; souls 100, 300
    Open();
    Press("charm");
    PressTile(0);
    Press("InvCraftBtn");
    ASSERT_TRUE(run.IsVisible("CharmCraftPanel"));
    EXPECT_EQ(run.TextOf("CharmFromTxt"), "Increases stamina by %4");
    EXPECT_EQ(run.TextOf("CharmToTxt"), "Increases stamina by %7");
    EXPECT_EQ(run.TextOf("CharmShardPriceTxt"), "150");
    EXPECT_EQ(run.TextOf("CharmSoulPriceTxt"), "100");
    EXPECT_TRUE(Enabled("CharmUpgradeBtn"));

    Press("CharmUpgradeBtn");
    // Stages count from 0, so a charm with three stages goes from 0 over 1 to the last, 2.
    EXPECT_EQ(StoredInventory()->charms[0]->stage, 1);
    EXPECT_EQ(StoredProgress(1016), 0);
    EXPECT_EQ(run.TextOf("CharmShardPriceTxt"), "500");
    EXPECT_EQ(RowTexts("InvItemPanel").back(), "Increases stamina by %7");

    Press("CharmUpgradeBtn");
    EXPECT_EQ(StoredInventory()->charms[0]->stage, 2);
    EXPECT_EQ(StoredProgress(1016), 1);
    auto profile = StoredProfile();
    EXPECT_EQ(profile->shard, 1000 - 150 - 500);
    EXPECT_EQ(profile->soul, 1000 - 100 - 300);
    EXPECT_EQ(run.TextOf("CBSoulTxt"), "600");
    // The last stage: nothing more to buy.
    EXPECT_TRUE(run.IsVisible("CharmMaxTxt"));
    EXPECT_FALSE(run.IsVisible("CharmDownArrow"));
    EXPECT_FALSE(run.IsVisible("CharmShardPriceTxt"));
    EXPECT_FALSE(run.IsVisible("CharmFromTxt"));
    EXPECT_EQ(run.TextOf("CharmToTxt"), "Increases stamina by %10");
    EXPECT_FALSE(Enabled("CharmUpgradeBtn"));
}

TEST_F(CharacterCraftingTest, ACharmStoredAtAStageOutsideItsArraysOpensTheBenchAsMaxedOrRefused) {
    // A stage past the end counts as the last one; a stage below 0 is shown as the first but
    // refused. INT_MAX and INT_MIN are in the list because adding 1 to the one or subtracting 1
    // from the other would overflow.
    struct Case {
        int stage;
        const char* caption;
        bool maxed;
    } cases[] = {{INT_MAX, "Charm upgrade - stage 3 of 3", true},
                 {-1, "Charm upgrade - stage 1 of 3", false},
                 {INT_MIN, "Charm upgrade - stage 1 of 3", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        auto charm = CharmData::GetCharm(2);
        charm->stage = c.stage;
        hellhand::test::ExpectError outside("is at stage " + std::to_string(c.stage) +
                                            ", outside its arrays");
        hellhand::test::ExpectError refused(
            c.maxed
                ? std::string()
                : "cannot be upgraded: stage " + std::to_string(c.stage) + " is below the first");
        // Far more than either upgrade costs, so the price cannot be what disables the button.
        StoreProfile(100000, 100000, 100000);
        StoreInventory({}, {}, {}, {charm});
        Open();
        Press("charm");
        PressTile(0);
        Press("InvCraftBtn");
        ASSERT_TRUE(run.IsVisible("CharmCraftPanel"));
        EXPECT_EQ(run.TextOf("CharmSubTxt"), c.caption);
        EXPECT_EQ(run.IsVisible("CharmMaxTxt"), c.maxed);
        EXPECT_FALSE(Enabled("CharmUpgradeBtn"));
        Press("CharmUpgradeBtn");
        // The odd stage is still stored as it was: neither opening the bench nor the press changes
        // it.
        EXPECT_EQ(StoredInventory()->charms[0]->stage, c.stage);
        EXPECT_EQ(StoredProfile()->shard, 100000);
    }
}

TEST_F(CharacterCraftingTest, AnUpgradeThePurseCannotPayStaysDisabled) {
    // The first upgrade costs 150 shards and 100 souls. The shards suffice and 99 souls fall short
    // by 1, so one missing currency is enough to block it; the text takes the singular.
    StoreProfile(1000, 99, 1000);
    StoreEquipment([](CharacterEquipment& e) { e.charm = CharmData::GetCharm(2); });
    Open();
    Press("charm");
    Press("EqpCraftBtn");
    EXPECT_FALSE(Enabled("CharmUpgradeBtn"));
    EXPECT_EQ(run.TextOf("CharmWhyTxt"), "Needs 1 more soul");
    Press("CharmUpgradeBtn");
    EXPECT_EQ(StoredProfile()->soul, 99);
}

TEST_F(CharacterCraftingTest, ALockedLegendaryUnlocksOnlyOnceItsAchievementIsCompleted) {
    // Enough gold and shards for the prices below, so the achievement is what holds the unlock
    // back.
    StoreProfile(100000, 0, 100000);
    StoreEquipment([](CharacterEquipment& e) { e.rightRing = LegendaryData::GetLegendary(3); });
    Open();
    Press("rightRing");
    Press("EqpCraftBtn");
    ASSERT_TRUE(run.IsVisible("LegendaryCraftPanel"));
    EXPECT_EQ(run.TextOf("LegGoldPriceTxt"), "1000");
    EXPECT_EQ(run.TextOf("LegShardPriceTxt"), "250");
    EXPECT_FALSE(Enabled("LegUnlockBtn"));
    EXPECT_EQ(run.TextOf("LegWhyTxt"), "Complete its achievement first");
    Press("LegUnlockBtn");
    EXPECT_EQ(StoredEquipment()->rightRing->stage, 0);

    CompleteAchievement(Achievement::kLegendaryBase + 3);
    // Reopened so that the screen starts with the completed achievement; the item has to be
    // selected again.
    Open();
    Press("rightRing");
    Press("EqpCraftBtn");
    EXPECT_TRUE(Enabled("LegUnlockBtn"));
    Press("LegUnlockBtn");
    EXPECT_EQ(StoredEquipment()->rightRing->stage, 1);
    auto profile = StoredProfile();
    EXPECT_EQ(profile->gold, 100000 - 1000);
    EXPECT_EQ(profile->shard, 100000 - 250);
    EXPECT_EQ(StoredProgress(1025), 1);
    EXPECT_TRUE(run.IsVisible("LegMaxTxt"));
    EXPECT_FALSE(run.IsVisible("LegGoldPriceTxt"));
    EXPECT_FALSE(run.IsVisible("LegUnlockIcon"));
    EXPECT_FALSE(Enabled("LegUnlockBtn"));
}

TEST_F(CharacterCraftingTest, DisenchantingNeedsTheWholeTwoSecondHold) {
    // The held times lie 0.1 s on either side of the two seconds.
    struct Case {
        float held;
        bool disenchanted;
    } cases[] = {{1.9f, false}, {2.1f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        StoreProfile(1000, 0, 10);
        StoreInventory({Ring("Doomed Ring", {Line(ST::Mastery, 5)}),
                        Ring("Kept Ring", {Line(ST::Mastery, 4)})});
        // Both the live object and the stored key are removed, so that progress on 1010 starts
        // from 0 in each case.
        AchievementSave::DeleteObj();
        mem->DeleteKey(AchievementSave::kKey);
        Open();
        Press("leftRing");
        PressTile(0);
        ASSERT_TRUE(run.Hold("DisenchantBtn", c.held));
        run.Frames(1);
        const auto inv = StoredInventory();
        EXPECT_EQ(inv->rings.size(), c.disenchanted ? 1u : 2u);
        // The ring's shardValue of 50 comes on top of the 10 in the purse.
        EXPECT_EQ(StoredProfile()->shard, c.disenchanted ? 60 : 10);
        EXPECT_EQ(StoredProgress(1010), c.disenchanted ? 1 : 0);
        EXPECT_EQ(run.IsVisible("InvItemPanel"), !c.disenchanted);
        EXPECT_EQ(Screen().TileCount(), c.disenchanted ? 1 : 2);
        EXPECT_FLOAT_EQ(run.Find("DisencFill")->GetComponent<Image>()->fillAmount, 0.0f);
    }
}

TEST_F(CharacterCraftingTest, TheFillShowsHowFarTheHoldHasGone) {
    StoreProfile(1000, 0, 0);
    StoreInventory({Ring("Ring", {Line(ST::Mastery, 5)})});
    Open();
    Press("leftRing");
    PressTile(0);
    Node* dis = run.Find("DisenchantBtn");
    ASSERT_TRUE(run.Down(*dis));
    run.Wait(1.0f - run.frameTime);
    // One second of two is half the fill; the tolerance of 0.01 stands for 0.02 s of holding.
    EXPECT_NEAR(run.Find("DisencFill")->GetComponent<Image>()->fillAmount, 0.5f, 0.01f);
    ASSERT_TRUE(run.Up(*dis));
    // Letting go early empties the fill at once, and the ring is kept.
    EXPECT_FLOAT_EQ(run.Find("DisencFill")->GetComponent<Image>()->fillAmount, 0.0f);
    EXPECT_EQ(StoredInventory()->rings.size(), 1u);
}

}  // namespace
}  // namespace hh_character

namespace hh_character {
namespace {

// The bench with keys only: the focus ring reaches the craft button from the
// grid, the open bench (with the item it works on) is a modal layer, its lines
// and buttons are focus stops, and closing it gives the grid its keys back.
class CharacterBenchKeysTest : public CharacterCraftingTest {
  protected:
    // Null when nothing has the focus; FocusName turns that into a text, so a failure message can
    // print it.
    Node* Focus() const { return Engine::Get().KeyboardFocus(); }
    std::string FocusName() const { return Focus() ? Focus()->Name() : "(none)"; }
    // Presses `key` until the ring is on `name` (at most ten times).
    bool MoveTo(Key key, const std::string& name) {
        // Checks before pressing, so it sends no key when the focus is already there. Names may
        // repeat: with StatRow it stops at the first such row it meets.
        for (int i = 0; i < 10 && FocusName() != name; ++i) run.KeyPress(key);
        return FocusName() == name;
    }
};

TEST_F(CharacterBenchKeysTest, ARerollFromTheGridToTheAcceptWithKeysOnly) {
    StoreProfile(1000, 0, 500);
    StoreInventory({FourLineRing(), Ring("Other", {Line(ST::Mastery, 5)})});
    Open();
    run.KeyPress(Key::Right);  // the first slot's rings
    run.KeyPress(Key::Right);  // the first ring opens under the ring
    ASSERT_EQ(run.TextOf("InvItemNameTxt"), "Four Line Ring");
    run.KeyPress(Key::Down);  // the grid's only row: the focus leaves for the panel below
    ASSERT_EQ(Screen().TileIndexOf(Focus()), -1) << FocusName();
    ASSERT_TRUE(MoveTo(Key::Down, "EquipBtn")) << FocusName();
    run.KeyPress(Key::Left);
    ASSERT_EQ(FocusName(), "InvCraftBtn");
    run.KeyPress(Key::Return);
    ASSERT_TRUE(run.IsVisible("RegularCraftPanel"));
    run.Wait(0.3f);

    // The bench and its item take the keys: the ring starts on the item's
    // first line and never reaches the grid, the slots or the way back below.
    EXPECT_EQ(Engine::Get().TopLayer(), run.Find("ItemPanels"));
    EXPECT_EQ(FocusName(), "StatRow");
    EXPECT_FALSE(Engine::Get().Reachable(*run.Find("leftRing")));
    // Twelve Tabs walk through the layer's stops; a stop outside it would fail Reachable or turn
    // out to be a grid tile.
    for (int i = 0; i < 12; ++i) {
        run.KeyPress(Key::Tab);
        ASSERT_TRUE(Focus());
        EXPECT_TRUE(Engine::Get().Reachable(*Focus())) << FocusName();
        EXPECT_EQ(Screen().TileIndexOf(Focus()), -1) << FocusName();
    }
    // The third line (Hit Chance) with Return, as a tap chooses it.
    ASSERT_TRUE(MoveTo(Key::Tab, "StatRow"));  // the first line: Tab goes in the order of building
    run.KeyPress(Key::Down);
    run.KeyPress(Key::Down);
    run.KeyPress(Key::Return);
    EXPECT_EQ(run.TextOf("CurrentStatTxt"), "+2%  Hit Chance");
    ASSERT_TRUE(MoveTo(Key::Up, "RerollBtn")) << FocusName();
    // Scripted here and not through RerollIntoFire, which presses the button itself and would
    // bypass the keys.
    Rng().ScriptInts({7});
    Rng().ScriptFloats({3.5f});
    run.KeyPress(Key::Return);
    EXPECT_EQ(run.TextOf("NewStatTxt"), "+3%  Fire Resist");
    // The focus is read a frame after the button it was on has disappeared, which gives it time to
    // move.
    run.Frames(1);
    EXPECT_EQ(FocusName(),
              "NewStatBtn");  // the reroll's button went; the ring goes to what came out
    run.KeyPress(Key::Return);
    ASSERT_TRUE(MoveTo(Key::Down, "AcceptBtn")) << FocusName();
    run.KeyPress(Key::Return);
    auto inv = StoredInventory();
    ASSERT_EQ(inv->rings.size(), 2u);
    EXPECT_EQ(inv->rings.back()->stats.back().type, ST::FireResist);

    // Escape closes the bench; the grid answers the arrows again.
    run.KeyPress(Key::Escape);
    EXPECT_FALSE(run.IsVisible("CraftingPanel"));
    // With no top layer left, the nodes behind the bench can be reached again.
    EXPECT_EQ(Engine::Get().TopLayer(), nullptr);
    run.KeyPress(Key::Right);
    EXPECT_GE(Screen().TileIndexOf(Focus()), 0) << FocusName();
}

}  // namespace
}  // namespace hh_character
