// The "How to play" page: its words against the rules they describe (every
// stat by its label and base value; the dealer's rule, the hit chance, the
// reflect, the toxicity's price, the blackjack and streak bonuses played by
// the rules themselves), and the page opened from the main menu and from the
// duel, where Close or Escape closes only it.
#include <algorithm>

#include "DuelScene.h"
#include "MenuFixture.h"
#include "duel/ConsumableEffects.h"
#include "duel/DuelEnding.h"
#include "duel/DuelRound.h"
#include "duel/HandResolution.h"
#include "items/ItemRows.h"
#include "platform/services/Format.h"
#include "platform/widgets/ScrollView.h"
#include "screens/help/HowToPlay.h"

namespace hellhand {
namespace {

using RT = RoundInfo::ResultType;
using duel_test::ScriptRolls;

std::string Page() {
    std::string all;
    for (const HelpSection& s : HowToPlaySections()) {
        all += s.title + "\n";
        for (const std::string& p : s.paragraphs) all += p + "\n";
    }
    return all;
}

bool Says(const std::string& page, const std::string& words) {
    return page.find(words) != std::string::npos;
}

TEST(HowToPlayWords, NameEveryStatWithItsBaseValue) {
    const std::string page = Page();
    for (const auto& [type, stat] : CharacterStats::GetBaseStats()) {
        EXPECT_TRUE(Says(page, stat.uiText)) << stat.uiText;
        // Every stat but the five resistances (named together) carries its start.
        if (type < Item::StatType::ColdResist) {
            const std::string start =
                FormatStatValue(stat.format, platform::TruncToInt(stat.value)) + " to start";
            EXPECT_TRUE(Says(page, stat.uiText + " (" + start + ")")) << stat.uiText;
        }
    }
    for (const char* currency : {"Gold", "Soul", "Shards", "Toxicity"})
        EXPECT_TRUE(Says(page, currency)) << currency;
}

// A claim of the page, and the rules playing it out.
class HowToPlayRules : public DuelTest {
  protected:
    DuelState Table() {
        DuelState s;
        auto enemy = std::make_shared<Enemy>();
        enemy->hp = 100000;
        enemy->damage = 50;
        enemy->gold = 150;
        s.Face(enemy);
        s.maxStamina = s.stamina = 1000;
        s.mastery = 100;
        s.critDamage = 150;
        return s;
    }
    static std::vector<RoundInfo> Log(std::initializer_list<RT> results) {
        std::vector<RoundInfo> log;
        int order = 0;
        for (RT r : results) {
            RoundInfo i;
            i.order = ++order;
            i.resultType = r;
            log.push_back(i);
        }
        return log;
    }
    const std::string page = Page();
};

TEST_F(HowToPlayRules, TheDealerDrawsOnSixteenAndStandsOnSeventeenOrFiveCards) {
    ASSERT_TRUE(Says(page, "draws while he has 16 or less and fewer than five cards"));
    DuelState s = Table();
    s.enemyHand.resize(2);
    s.enemyPoints = 16;
    EXPECT_TRUE(DuelRound::DealerDraws(s));
    s.enemyPoints = 17;
    EXPECT_FALSE(DuelRound::DealerDraws(s));
    s.enemyHand.resize(5);
    s.enemyPoints = 14;
    EXPECT_FALSE(DuelRound::DealerDraws(s));
}

TEST_F(HowToPlayRules, AWonHandLandsAtOrUnderTheHitChanceAndABlackjackNeverMisses) {
    ASSERT_TRUE(Says(page, "at 90%, 91 rolls in 100 land"));
    for (auto [roll, lands] : {std::pair{90, true}, {91, false}}) {
        DuelState s = Table();
        s.hitChance = 90;
        ScriptRolls({roll});
        HandResolution::Resolve(s, false);
        EXPECT_EQ(s.roundInfo.resultType, lands ? RT::Hit : RT::Missed) << roll;
    }
    ASSERT_TRUE(Says(page, "a critical hit that never misses"));
    DuelState s = Table();
    s.hitChance = 0;
    DuelRound::Blackjack(s);
    ScriptRolls({99});
    HandResolution::Resolve(s, false);
    EXPECT_EQ(s.roundInfo.resultType, RT::Blackjack);
    EXPECT_EQ(s.roundInfo.damageGiven, 150);  // critical damage 150% of mastery 100
}

TEST_F(HowToPlayRules, AReflectSendsHalfTheBlowBack) {
    ASSERT_TRUE(Says(page, "send half the blow back to it, you taking the other half"));
    DuelState s = Table();
    s.reflectChance = 100;
    ScriptRolls({0, 99});
    HandResolution::Resolve(s, true);
    EXPECT_EQ(s.roundInfo.resultType, RT::Reflected);
    EXPECT_EQ(s.roundInfo.damageGiven, 25);
    EXPECT_EQ(s.stamina, 975);
}

TEST_F(HowToPlayRules, EveryToxicityPointPastOneHundredCostsTenHealth) {
    ASSERT_TRUE(Says(page, "Past 100, every point over costs 10 health"));
    DuelState s = Table();
    s.toxicity = 90;
    auto inventory = CharacterConsInventory::GetSave();
    inventory->ChangeAmount(static_cast<int>(Consumable::Type::MasteryBoost), 1);  // toxicity 30
    const DrinkResult r = ConsumableEffects::Drink(
        s, static_cast<int>(Consumable::Type::MasteryBoost), *inventory, nullptr);
    ASSERT_TRUE(r.drunk);
    EXPECT_EQ(s.toxicity, 100);
    EXPECT_EQ(s.stamina, 1000 - 20 * 10);
}

TEST_F(HowToPlayRules, BlackjacksAndStreaksOfThreePayBonusGold) {
    ASSERT_TRUE(Says(page, "10% of its gold again for every blackjack"));
    ASSERT_TRUE(Says(page, "Three or more won hands in a row pay a streak bonus"));
    ASSERT_TRUE(Says(page, "draws, dodges and misses neither break nor extend it"));
    struct Case {
        std::initializer_list<RT> log;
        int streak, blackjackBonus;
    };
    for (const Case& c : {Case{{RT::Blackjack}, 0, 15}, Case{{RT::Hit, RT::Hit}, 0, 0},
                          Case{{RT::Hit, RT::Hit, RT::Hit}, 3, 0},
                          Case{{RT::Hit, RT::Draw, RT::Dodged, RT::Missed, RT::Hit, RT::Hit}, 3, 0},
                          Case{{RT::Hit, RT::Hit, RT::GotHit, RT::Hit}, 0, 0}}) {
        DuelState s = Table();
        s.roundsLog = Log(c.log);
        const EndingBonuses b = DuelEnding::Bonuses(s);
        EXPECT_EQ(b.bestStreak, c.streak) << c.log.size();
        EXPECT_EQ(b.blackjackBonus, c.blackjackBonus) << c.log.size();
        EXPECT_EQ(b.streakBonus > 0, c.streak >= 3) << c.log.size();
    }
}

TEST_F(HowToPlayRules, VengeanceAndADoubleEachDoubleBothBlows) {
    ASSERT_TRUE(Says(page, "count 2 times for that hand (4 times with a double)"));
    DuelState s = Table();
    DuelRound::Bet(s, true);
    DuelRound::Double(s);
    EXPECT_EQ(s.enemyDmg, 4 * 50);
    EXPECT_EQ(s.mastery + s.primeMasteryBonus, 4 * 100);
}

// The page from the duel: Escape closes only the page (the give-up question
// stays shut), and the table's keys wait while it is open.
TEST_F(DuelTest, HowToPlayOpensOverTheDuelAndEscapeClosesOnlyIt) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Run().Press("HowToPlayBtn"));
    Run().Wait(0.3f);
    ASSERT_TRUE(Run().IsVisible("HowToPlayCard"));
    EXPECT_EQ(Text("HelpHeading1"), "The hand");
    EXPECT_FALSE(Run().Press("BetBtn"));  // under the page
    Run().KeyPress(platform::Key::B);
    EXPECT_TRUE(State().playerHand.empty());
    Run().KeyPress(platform::Key::Escape);
    Run().Wait(0.3f);
    EXPECT_FALSE(Run().IsVisible("HowToPlayCard"));
    EXPECT_FALSE(Run().IsVisible("GiveUpConfirmPanel"));
    ASSERT_TRUE(Run().Press("BetBtn"));
    EXPECT_FALSE(State().playerHand.empty());
}

}  // namespace
}  // namespace hellhand

namespace hh_menus {
namespace {

// The page from the main menu: every section in it, reachable by keys, and
// Escape closes the page (not the menu's quit question).
TEST_F(MenuTest, HowToPlayOpensFromTheMainMenuAndEscapeClosesOnlyIt) {
    UserSave::GetFreshSave("Dante");
    ASSERT_TRUE(run->Load("MainMenu"));
    run->Frames(2);
    ASSERT_TRUE(run->Press("HowToPlayBtn"));
    run->Wait(0.3f);
    ASSERT_TRUE(run->IsVisible("HowToPlayCard"));
    const auto sections = HowToPlaySections();
    for (size_t i = 0; i < sections.size(); ++i)
        EXPECT_EQ(run->TextOf(("HelpHeading" + std::to_string(i + 1)).c_str()), sections[i].title);
    // The page scrolls to its end by keys.
    auto* scroll = run->Find("HowToPlayScroll")->GetComponent<ScrollView>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    run->KeyPress(Key::End);
    run->Wait(0.5f);
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.01f);
    run->KeyPress(Key::Escape);
    run->Wait(0.3f);
    EXPECT_FALSE(run->IsVisible("HowToPlayCard"));
    EXPECT_FALSE(run->IsVisible("QuitConfirmPanel"));
    EXPECT_TRUE(run->IsVisible("StoryBtn"));
}

}  // namespace
}  // namespace hh_menus
