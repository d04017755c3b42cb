// The duel's input does what it shows: Escape and Back close only the
// topmost thing (a details panel opened by a right click before the give-up
// question), hover details appear beside what is hovered without dimming or
// covering the table (held ones dim it, the finger being on the element),
// and after a hand the focus ring rests on the bet, which Return places.
#include "DuelScene.h"
#include "items/LegendaryData.h"

namespace hellhand {
namespace {

using CT = Consumable::Type;
using duel_test::Id;
using duel_test::ScriptRolls;
using duel_test::StackDeck;

class InputTest : public DuelTest {
  protected:
    void SetUp() override {
        DuelTest::SetUp();
        CampaignRun(2, 3, 2);
    }
    bool OpenAtBet() {
        return Open() && Until([this] { return Enabled("BetBtn"); });
    }
    // The details card and how dark its cover is.
    platform::Rect Card(const char* panel) {
        return Run().Find(panel)->FindChild(std::string(panel) + "Card")->WorldBounds();
    }
    float Shade(const char* panel) {
        return Run().Find(panel)->GetComponent<platform::Image>()->color.a;
    }
    static bool Overlap(const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    bool CoversTable(const platform::Rect& card) {
        for (const char* part : {"TableFelt", "PlayerTableCloth", "ActionBar"})
            if (Overlap(card, Run().Find(part)->WorldBounds())) return true;
        return false;
    }
};

TEST_F(InputTest, EscapeClosesARightClickedPanelBeforeAskingToGiveUp) {
    auto eq = CharacterEquipment::GetSave();
    Item::Ptr ring =
        LegendaryData::GetLegendary(static_cast<int>(Item::LegendaryName::BehemothsWeakness));
    ring->stage = 1;
    eq->leftRing = ring;
    eq->ApplySaveToStore();
    ASSERT_TRUE(OpenAtBet());
    for (const char* element : {"GameConsItem2Panel", "LeftRingLegEffectFrame", "DealerCardsBtn"}) {
        SCOPED_TRACE(element);
        const char* panel = element[0] == 'G'   ? "consDetailsPanel"
                            : element[0] == 'L' ? "legEffectDetailPanel"
                                                : "EnemyCardsHoldPanel";
        ASSERT_TRUE(Run().RightClick(*Run().Find(element)));
        Run().Frame();
        ASSERT_TRUE(Run().IsVisible(panel));
        Run().KeyPress(platform::Key::Escape);
        Run().Frame();
        EXPECT_FALSE(Run().IsVisible(panel));
        EXPECT_FALSE(Run().IsVisible("GiveUpConfirmPanel"));  // only the panel closed
        Run().KeyPress(platform::Key::Back);                  // the next one asks
        EXPECT_TRUE(Run().IsVisible("GiveUpConfirmPanel"));
        Run().KeyPress(platform::Key::Escape);
        EXPECT_FALSE(Run().IsVisible("GiveUpConfirmPanel"));
        Run().Hover(nullptr);
    }
}

TEST_F(InputTest, HoverDetailsShowBesideWhatIsHoveredAndLeaveTheTableInView) {
    ASSERT_TRUE(OpenAtBet());
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    for (int id : {1, 4}) {
        const std::string name = "GameConsItem" + std::to_string(id) + "Panel";
        SCOPED_TRACE(name);
        platform::Node* potion = Run().Find(name);
        Run().Hover(potion);
        Run().Wait(0.6f);
        ASSERT_TRUE(Run().IsVisible("consDetailsPanel"));
        EXPECT_EQ(Shade("consDetailsPanel"), 0.0f);  // the table is not dimmed
        const platform::Rect card = Card("consDetailsPanel"), p = potion->WorldBounds();
        EXPECT_FALSE(CoversTable(card));
        EXPECT_LE(card.x + card.w, p.x + 1);  // beside it, on the side with room
        EXPECT_FALSE(Overlap(card, p));
        Run().Hover(nullptr);
        Run().Frame();
        EXPECT_FALSE(Run().IsVisible("consDetailsPanel"));
    }
    // The dealer's corner lies on the table: its details above it.
    Run().Hover(Run().Find("DealerCardsBtn"));
    Run().Wait(0.6f);
    ASSERT_TRUE(Run().IsVisible("EnemyCardsHoldPanel"));
    EXPECT_EQ(Shade("EnemyCardsHoldPanel"), 0.0f);
    EXPECT_FALSE(CoversTable(Card("EnemyCardsHoldPanel")));
    Run().Hover(nullptr);
    // Held, the panel stands over the table and dims it.
    platform::Node* potion = Run().Find("GameConsItem1Panel");
    ASSERT_TRUE(Run().Down(*potion));
    Run().Wait(0.6f);
    ASSERT_TRUE(Run().IsVisible("consDetailsPanel"));
    EXPECT_GT(Shade("consDetailsPanel"), 0.3f);
    EXPECT_NEAR(Card("consDetailsPanel").Center().x, 540, 1);
    ASSERT_TRUE(Run().Up(*potion));
}

TEST_F(InputTest, AfterAHandTheRingRestsOnTheBetThatReturnPlaces) {
    const std::vector<int> deck = {Id("maca", "10"), Id("kupa", "7"), Id("sinek", "10"),
                                   Id("karo", "9")};
    StackDeck(deck);
    StackDeck(deck);
    StackDeck({});
    ScriptRolls({99, 99});
    ScriptRolls({99, 99});
    ASSERT_TRUE(OpenAtBet());
    State().currentEnemy->hp = State().enemyHp = 100000;
    State().maxStamina = State().stamina = 100000;
    auto& engine = platform::Engine::Get();
    Run().KeyPress(platform::Key::Down);  // the ring shows, on the bet
    EXPECT_EQ(engine.KeyboardFocus(), Run().Find("BetBtn"));
    Run().KeyPress(platform::Key::Left);
    ASSERT_EQ(engine.KeyboardFocus(), Run().Find("VengeanceBtn"));
    Run().KeyPress(platform::Key::Return);  // a vengeance bet with the ring
    EXPECT_TRUE(Game().Flow().Vengeance());
    ASSERT_TRUE(UntilPlayerTurn());
    EXPECT_EQ(engine.KeyboardFocus(), Run().Find("StandBtn"));
    Run().KeyPress(platform::Key::Return);
    ASSERT_TRUE(UntilRoundOver());
    Run().Frame();
    EXPECT_EQ(engine.KeyboardFocus(), Run().Find("BetBtn"));
    Run().KeyPress(platform::Key::Return);
    EXPECT_FALSE(State().playerHand.empty());
    EXPECT_FALSE(Game().Flow().Vengeance());  // the plain bet the ring was on
}

}  // namespace
}  // namespace hellhand
