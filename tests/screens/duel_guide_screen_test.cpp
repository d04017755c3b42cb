// A newcomer's first duels teach as they are played: the tips at the bet, at
// hit and stand, at the first double (a later hand), after a lost hand
// (vengeance), with the first potion and the first item, each once and
// remembered under a key of its own (no save kind changes); they never block
// the table (taking the action reads them), a story dialog hides them for a
// while, and Skip tips ends them all.
#include "DuelScene.h"
#include "harness/ExpectError.h"
#include "screens/help/GuideTips.h"

namespace hellhand {
namespace {

using CT = Consumable::Type;
using duel_test::Id;
using duel_test::ScriptRolls;
using duel_test::StackDeck;

class GuideTest : public DuelTest {
  protected:
    bool TipShows() { return Run().IsVisible("GuideTipCard"); }
    std::string Tip() { return TipShows() ? Text("GuideTipTitleTxt") : std::string(); }
    int Stored() { return platform::Preferences().GetInt(GuideTips::kKey, -1); }
    void Sturdy() {
        State().currentEnemy->hp = State().enemyHp = 100000;
        State().maxStamina = State().stamina = 100000;
    }
    bool OpenAtBet() {
        if (!Open()) return false;
        Run().Frames(2);
        return Until([this] { return Enabled("BetBtn"); });
    }
};

TEST_F(GuideTest, EachTipComesAtItsMomentOnceAndTheActionReadsIt) {
    CampaignRun(2, 3, 2);
    // Hand 1: 16 hit 5, stand, lost to 19 (hit, stand). Hand 2: 11 (double),
    // then lost. Hand 3: after the lost hand, vengeance.
    StackDeck(
        {Id("maca", "10"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "9"), Id("kupa", "2")});
    StackDeck(
        {Id("maca", "6"), Id("kupa", "5"), Id("sinek", "10"), Id("karo", "9"), Id("kupa", "3")});
    StackDeck({});
    ScriptRolls({99, 99});
    ScriptRolls({99, 99});
    ASSERT_TRUE(OpenAtBet());
    Sturdy();
    Run().Frame();
    EXPECT_EQ(Tip(), "Your first hand");
    EXPECT_TRUE(Run().IsVisible("GuideRing"));
    // The tip blocks nothing: the bet goes through, and reads it.
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    Run().Frame();
    EXPECT_EQ(Tip(), "Hit or stand");
    EXPECT_EQ(Stored() & (1 << 0), 1);  // the bet's tip is remembered
    ASSERT_TRUE(Run().Press("HitBtn"));
    ASSERT_TRUE(Until([this] { return Enabled("StandBtn"); }));
    Run().Frame();
    EXPECT_EQ(Tip(), "");  // no double after a hit, and hit and stand is read
    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(UntilRoundOver());
    Run().Frame();
    EXPECT_EQ(Tip(), "Vengeance");  // the hand was lost
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    Run().Frame();
    EXPECT_EQ(Tip(), "Double");  // the first decision of a later hand
    ASSERT_TRUE(Run().Press("GuideTipOkBtn"));
    EXPECT_FALSE(TipShows());
    EXPECT_EQ(Stored(), 0b1111);
    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(UntilRoundOver());
    Run().Frame();
    EXPECT_EQ(Tip(), "");  // each once
    // No save kind carries the tips.
    for (const char* kind : {"UserSave", "CampaignSave", "AchievementSave"})
        EXPECT_EQ(platform::Preferences().GetString(kind, "").find("Guide"), std::string::npos);
}

TEST_F(GuideTest, ThePotionTipComesWithTheFirstPotionAndSeenTipsStaySeen) {
    CampaignRun(2, 3, 2);
    platform::Preferences().SetInt(GuideTips::kKey, 0b001111);  // an earlier duel taught the hand
    ASSERT_TRUE(OpenAtBet());
    Run().Frame();
    EXPECT_FALSE(TipShows());
    auto inv = CharacterConsInventory::GetSave();
    inv->ChangeAmount(static_cast<int>(CT::AllResist), 2);
    ASSERT_TRUE(OpenAtBet());
    Run().Frame();
    EXPECT_EQ(Tip(), "Potions");
    // The ring shows the potion itself.
    const platform::Rect ring = Run().Find("GuideRing")->WorldBounds();
    EXPECT_TRUE(ring.Contains(Run().Find("GameConsItem7Panel")->WorldBounds().Center()));
    ASSERT_TRUE(Run().Press("GameConsItem7Panel"));  // drinking reads it
    Run().Frame();
    EXPECT_FALSE(TipShows());
    EXPECT_EQ(Stored(), 0b011111);
}

TEST_F(GuideTest, AStoryDialogHidesTheTipUntilItIsGoneAndSkipEndsThemAll) {
    CampaignRun(1, 1);  // the intro over the table
    ASSERT_TRUE(Open());
    Run().Frames(3);
    ASSERT_GT(Run().Find("MainCanvas")->ChildCount(), 0);
    EXPECT_FALSE(TipShows());
    for (int line = 0; line < 12 && Run().IsVisible("DialogScreen"); ++line) {
        ASSERT_TRUE(Run().Press("DialogScreen"));
        Run().Wait(0.35f);
    }
    ASSERT_TRUE(Until([this] { return TipShows(); }));
    EXPECT_EQ(Tip(), "Your first hand");
    EXPECT_EQ(Stored(), -1);  // shown, not yet read
    ASSERT_TRUE(Run().Press("GuideTipSkipBtn"));
    EXPECT_FALSE(TipShows());
    EXPECT_FALSE(Run().IsVisible("GuideRing"));
    EXPECT_EQ(Stored(), 0b111111);
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    Run().Frame();
    EXPECT_FALSE(TipShows());
}

TEST_F(GuideTest, TheFirstItemsTipIsOnTheVictoryPanel) {
    platform::Preferences().SetInt(GuideTips::kKey, 0b011111);
    hellhand::test::ExpectError noProfile("loot: no profile stored", 1);
    ASSERT_TRUE(WinTheBossWithADrop());
    Run().Frame();
    ASSERT_TRUE(Run().IsVisible("DropTipCard"));
    EXPECT_EQ(Text("DropTipTitleTxt"), "An item!");
    ASSERT_TRUE(Run().Press("DropTipOkBtn"));  // reachable over the ending
    EXPECT_FALSE(Run().IsVisible("DropTipCard"));
    EXPECT_EQ(Stored(), 0b111111);
}

TEST_F(GuideTest, AStoredValueTheGameNeverWritesShowsTheTipsAgain) {
    CampaignRun(2, 3, 2);
    platform::Preferences().SetString(GuideTips::kKey, "lots");
    hellhand::test::ExpectError bad("is not a set of tips", 1);
    ASSERT_TRUE(OpenAtBet());
    Run().Frame();
    EXPECT_EQ(Tip(), "Your first hand");
}

}  // namespace
}  // namespace hellhand
