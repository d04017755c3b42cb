// Every action of the duel answers: a drink that would mostly be wasted (or
// cost health past 100 toxicity) asks first, and Keep it drinks nothing;
// closing the window mid-duel asks first and says the run will be retired;
// a dropped item tapped shows its details until closed; a streak that paid
// nothing says from how many wins one pays; and the potion bar shows when
// more potions lie beyond its ends and brings a bought one into view.
#include "DuelScene.h"
#include "harness/ExpectError.h"
#include "platform/widgets/ScrollView.h"
#include "screens/common/SceneNames.h"
#include "screens/duel/HandForecast.h"
#include "world/ConsumableData.h"

namespace hellhand {
namespace {

using CT = Consumable::Type;
using duel_test::Id;
using duel_test::ScriptRolls;
using duel_test::StackDeck;

class AnswersTest : public DuelTest {
  protected:
    void Own(CT id, int amount) {
        auto inv = CharacterConsInventory::GetSave();
        inv->ChangeAmount(static_cast<int>(id), amount - inv->GetAmount(static_cast<int>(id)));
    }
    // What the store holds.
    int Owned(CT id) {
        auto s = CharacterConsInventory::TryParse(
            platform::Preferences().GetString("CharacterConsInventory", ""));
        return s ? s->GetAmount(static_cast<int>(id)) : -1;
    }
    bool OpenAtBet() {
        return Open() && Until([this] { return Enabled("BetBtn"); });
    }
    bool Asked() { return Run().IsVisible("DrinkConfirmPanel"); }
};

struct WarningCase {
    const char* what;
    CT cons;
    float stamina, maxStamina, toxicity;
    const char* says;  // "" when the drink needs no question
};

class DrinkWarnings : public ::testing::TestWithParam<WarningCase> {};

TEST_P(DrinkWarnings, AskOnlyWhenMostOfTheDrinkWouldBeWastedOrCostHealth) {
    const WarningCase& c = GetParam();
    DuelState s;
    s.stamina = c.stamina;
    s.maxStamina = c.maxStamina;
    s.toxicity = c.toxicity;
    EXPECT_EQ(DrinkWarning(s, ConsumableData::GetConsumable(c.cons)), c.says) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Drinks, DrinkWarnings,
    ::testing::Values(
        WarningCase{"healing at 925/1000 heals 75 of 200", CT::RestoreHealth, 925, 1000, 0,
                    "You are at 925/1000: it would heal 75 of its 200."},
        WarningCase{"healing at full health", CT::RestoreHealth, 1000, 1000, 0,
                    "You are at 1000/1000: it would heal 0 of its 200."},
        WarningCase{"healing that heals exactly half asks nothing", CT::RestoreHealth, 900, 1000, 0,
                    ""},
        WarningCase{"healing at 500/1000 asks nothing", CT::RestoreHealth, 500, 1000, 0, ""},
        WarningCase{"toxic life at 60 toxicity adds 400 of 1000", CT::ToxicHealth, 1000, 1000, 60,
                    "Toxicity is 60/100: it would add only 400 health, where at 0 toxicity it "
                    "adds 1000."},
        WarningCase{"toxic life at 50 toxicity asks nothing", CT::ToxicHealth, 1000, 1000, 50, ""},
        WarningCase{"an elixir at 90 toxicity costs 200 health", CT::MasteryBoost, 500, 1000, 90,
                    "Toxicity is 90/100: this drink adds 30, and the 20 points past 100 cost 200 "
                    "health."},
        WarningCase{"an elixir at 70 toxicity asks nothing", CT::MasteryBoost, 500, 1000, 70, ""},
        WarningCase{"healing over 100 toxicity is asked about its health price", CT::RestoreHealth,
                    300, 1000, 95,
                    "Toxicity is 95/100: this drink adds 20, and the 15 points past 100 cost 150 "
                    "health."}));

TEST_F(AnswersTest, AWastedHealingAsksFirstAndKeepItDrinksNothing) {
    CampaignRun(2, 3, 2);
    Own(CT::RestoreHealth, 2);
    ASSERT_TRUE(OpenAtBet());
    State().stamina = 925;
    State().maxStamina = 1000;
    ASSERT_TRUE(Run().Press("GameConsItem5Panel"));
    ASSERT_TRUE(Asked());
    EXPECT_EQ(Text("DrinkConfirmTitleTxt"), "Drink the Potion of Healing?");
    EXPECT_EQ(Text("DrinkConfirmBodyTxt"), "You are at 925/1000: it would heal 75 of its 200.");
    // The question opens on its safe choice; the table waits under it.
    platform::Engine::Get().SetKeyboardFocus(nullptr);
    Run().KeyPress(platform::Key::Down);
    EXPECT_EQ(platform::Engine::Get().KeyboardFocus(), Run().Find("DrinkCancelBtn"));
    EXPECT_FALSE(Run().Press("BetBtn"));
    Run().KeyPress(platform::Key::Escape);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Owned(CT::RestoreHealth), 2);
    EXPECT_EQ(State().stamina, 925);
    EXPECT_FALSE(Run().IsVisible("GiveUpConfirmPanel"));  // Escape closed only the question
    // Asked again, Drink drinks it.
    ASSERT_TRUE(Run().Press("GameConsItem5Panel"));
    ASSERT_TRUE(Run().Press("DrinkConfirmBtn"));
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Owned(CT::RestoreHealth), 1);
    EXPECT_EQ(State().stamina, 1000);
    // A healing that is not wasted drinks at once.
    State().stamina = 300;
    ASSERT_TRUE(Run().Press("GameConsItem5Panel"));
    EXPECT_FALSE(Asked());
    EXPECT_EQ(Owned(CT::RestoreHealth), 0);
}

TEST_F(AnswersTest, ClosingTheWindowMidDuelAsksFirstAndSaysTheRunIsRetired) {
    CampaignRun(1, 2);  // Limbo's fee: 500 gold
    ASSERT_TRUE(OpenAtBet());
    auto& engine = platform::Engine::Get();
    EXPECT_FALSE(engine.RequestQuit());
    EXPECT_FALSE(engine.QuitRequested());
    ASSERT_TRUE(Run().IsVisible("CloseConfirmPanel"));
    EXPECT_EQ(Text("CloseConfirmBodyTxt"),
              "This duel is not over. Closing the game now retires the run: its entry fee of "
              "500 gold is not returned. What the run has earned so far is paid out when you "
              "next open the map.");
    // Keep playing (Escape): nothing changed, the duel goes on.
    Run().KeyPress(platform::Key::Escape);
    EXPECT_FALSE(Run().IsVisible("CloseConfirmPanel"));
    EXPECT_EQ(CampaignSave::GetSave()->lastLevelState, LevelState::OnGoing);
    ASSERT_TRUE(Run().Press("BetBtn"));
    // Mid-hand too; a second close while the question is up closes.
    EXPECT_FALSE(engine.RequestQuit());
    EXPECT_TRUE(engine.RequestQuit());
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(AnswersTest, CloseTheGameRetiresTheRunAndQuits) {
    CampaignRun(1, 2);
    ASSERT_TRUE(OpenAtBet());
    EXPECT_FALSE(platform::Engine::Get().RequestQuit());
    ASSERT_TRUE(Run().Press("CloseConfirmBtn"));
    EXPECT_TRUE(platform::Engine::Get().QuitRequested());
    auto run = CampaignSave::GetSave();
    EXPECT_EQ(run->lastLevelState, LevelState::Retired);
    EXPECT_FALSE(run->ongoingRunExists);
}

TEST_F(AnswersTest, ADecidedDuelClosesWithoutAQuestion) {
    StackDeck({Id("maca", "A"), Id("kupa", "K"), Id("sinek", "9"), Id("karo", "7")});
    StackDeck({});
    ScriptRolls({0});
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(OpenAtBet());
    State().enemyHp = 10;
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilEnding());
    EXPECT_TRUE(platform::Engine::Get().RequestQuit());  // the run's saves are written
}

TEST_F(AnswersTest, ATappedDropShowsItsDetailsUntilClosed) {
    hellhand::test::ExpectError noProfile("loot: no profile stored", 1);
    ASSERT_TRUE(WinTheBossWithADrop());
    ASSERT_TRUE(Run().Press("DroppedItemImage"));
    ASSERT_TRUE(Run().IsVisible("DroppedItemDetailsPanel"));
    EXPECT_EQ(
        Text("DroppedItemDetailsNameTxt"),
        platform::ShownText(*Run().Find("DroppedItemImage")->FindDescendant("DroppedNameTxt")));
    EXPECT_GT(Run().Find("DroppedItemDetailsPanel")->FindDescendant("ItemRows")->ChildCount(), 1);
    // Escape closes the details, and only them: the ending stays.
    Run().KeyPress(platform::Key::Escape);
    EXPECT_FALSE(Run().IsVisible("DroppedItemDetailsPanel"));
    EXPECT_TRUE(Run().IsVisible("endGamePanel"));
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), scenes::kGameScene);
}

TEST_F(AnswersTest, AStreakThatPaidNothingSaysFromHowManyWinsOnePays) {
    for (int hits : {2, 3}) {
        SCOPED_TRACE(hits);
        testkit::DeleteEverySave();
        CampaignRun(2, 3, 2);
        ASSERT_TRUE(Open());
        for (int i = 0; i < hits; ++i) {
            RoundInfo r;
            r.order = i + 1;
            r.resultType = RoundInfo::ResultType::Hit;
            State().roundsLog.push_back(r);
        }
        State().currentEnemy->itemDropChance = 0;
        State().enemyHp = 0;
        Game().GameEnding();
        ASSERT_TRUE(Run().IsVisible("endGamePanel"));
        EXPECT_EQ(Text("MaxStreakBonusTxt").rfind(hits < 3 ? "+0 (0x)" : "+", 0), 0u);
        EXPECT_EQ(Run().IsVisible("StreakHintTxt"), hits < 3);
        EXPECT_EQ(Text("StreakHintTxt"), "A streak pays from three won hands in a row");
    }
}

TEST_F(AnswersTest, TheBarShowsItsEndsAndABoughtPotionComesIntoView) {
    UserSave::GetFreshSave("Beatrice");
    UserSave::Instance()->SetGold(5000);
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(OpenAtBet());
    Run().Wait(0.6f);  // the bar has fitted its twelve slots
    // At the top: more below, nothing above.
    EXPECT_TRUE(Run().IsVisible("GameConsMoreBelowBtn"));
    EXPECT_FALSE(Run().IsVisible("GameConsMoreAboveBtn"));
    ASSERT_TRUE(Run().Press("GameConsMoreBelowBtn"));
    Run().Wait(0.5f);
    EXPECT_TRUE(Run().IsVisible("GameConsMoreAboveBtn"));
    ASSERT_TRUE(Run().Press("GameConsMoreAboveBtn"));
    Run().Wait(0.5f);
    EXPECT_FALSE(Run().IsVisible("GameConsMoreAboveBtn"));
    // The last potion of the list, bought from the bar's shop, shows on the bar.
    auto inView = [this](const char* name) {
        const platform::Rect p = Run().Find(name)->WorldBounds();
        const platform::Rect v = Run().Find("GameConsScroll")->WorldBounds();
        return p.y >= v.y - 1 && p.y + p.h <= v.y + v.h + 1;
    };
    EXPECT_FALSE(inView("GameConsItem12Panel"));
    ASSERT_TRUE(Run().Press("GameConsShopBtn"));
    Run().Frame();
    ASSERT_TRUE(Run().Press("ShopItem12Panel"));
    ASSERT_TRUE(Run().Press("BuyButton"));
    Run().KeyPress(platform::Key::Escape);
    Run().Frames(3);
    EXPECT_EQ(Owned(CT::PercentDamage), 1);
    EXPECT_TRUE(inView("GameConsItem12Panel"));
}

}  // namespace
}  // namespace hellhand
