// Consumables and legendary effects on the duel screen: drinking through the
// bar and what it stores, the buff panel, its dialog and dispel, the lock,
// the effect icons, the press-and-hold panels with their timing (and the
// desktop's right click and hover), the shop opened from the bar, and the
// dropped item's preview. The rules themselves are tests/duel/buff_test.cpp
// and legendary_test.cpp. Screenshots of each state go to the build's
// "screens/" folder.
#include <filesystem>

#include "DuelScene.h"
#include "harness/ExpectError.h"
#include "items/LegendaryData.h"
#include "platform/scene/Templates.h"
#include "screens/common/GeneralOnHoldItems.h"
#include "screens/common/SceneNames.h"
#include "screens/duel/InnerGameOnHold.h"
#include "screens/shop/ConsumableShopMain.h"

namespace hellhand {
namespace {

using namespace duel_test;
using LN = Item::LegendaryName;
using CT = Consumable::Type;

// Fixture for consumables and worn legendaries. A test first writes the stock and the equipment
// with Own and Wear, then opens the duel with OpenAtBet, and afterwards compares two views of the
// result: the bar's nodes through Count and Locked, and the saved preferences through Stored. A
// drink that changed the label but not the save shows up as a difference between the two.
class DuelEffectsTest : public DuelTest {
  protected:
    // ChangeAmount takes a difference, so the wanted total is turned into one: with 2 held,
    // Own(id, 5) passes 3 and Own(id, 0) passes -2. Nothing is clamped here, which the bad-stock
    // test needs to plant -3 and 40.
    void Own(CT id, int amount) {
        auto inv = CharacterConsInventory::GetSave();
        inv->ChangeAmount(static_cast<int>(id), amount - inv->GetAmount(static_cast<int>(id)));
    }
    // Stage 1 is what makes a legendary take effect in these tests; one left at stage 0 shows no
    // icon, as the necklace in the icon test does.
    static Item::Ptr Unlocked(LN id) {
        Item::Ptr item = LegendaryData::GetLegendary(static_cast<int>(id));
        item->stage = 1;
        return item;
    }
    // Sets four slots at once and empties those left out, so a test's equipment does not depend on
    // what was worn before. Mind the order: bracelet and necklace come before the right ring. The
    // charm slot is not touched.
    void Wear(Item::Ptr leftRing, Item::Ptr bracelet = nullptr, Item::Ptr necklace = nullptr,
              Item::Ptr rightRing = nullptr) {
        auto eq = CharacterEquipment::GetSave();
        eq->leftRing = std::move(leftRing);
        eq->rightRing = std::move(rightRing);
        eq->bracelet = std::move(bracelet);
        eq->necklace = std::move(necklace);
        eq->ApplySaveToStore();
    }
    // Parses the preference text afresh instead of asking the inventory in memory, so it proves
    // that a change was really written. A result of -1 means that no save could be parsed.
    int Stored(CT id) {
        auto s = CharacterConsInventory::TryParse(
            platform::Preferences().GetString("CharacterConsInventory", ""));
        return s ? s->GetAmount(static_cast<int>(id)) : -1;
    }
    // Finds the amount label by position, the first child of the panel's second child, so
    // rearranging the panel's children breaks it. A missing panel gives an empty text, which
    // matches no expected number.
    std::string Count(int id) {
        platform::Node* panel = Run().Find("GameConsItem" + std::to_string(id) + "Panel");
        return panel ? platform::ShownText(*panel->Child(1)->Child(0)) : "";
    }
    // Two signs together make a lock: the button refuses input and the passive image is shown. The
    // image alone is not enough, because a potion with none left is dimmed while its button stays
    // enabled. A missing panel answers false.
    bool Locked(int id) {
        platform::Node* panel = Run().Find("GameConsItem" + std::to_string(id) + "Panel");
        return panel && !panel->GetComponent<platform::Button>()->interactable &&
               panel->FindDescendant("GameConsPassiveImage")->ActiveInHierarchy();
    }
    // True tells that the press was made, not that something was drunk: pressing a locked flask
    // returns true as well. Tests therefore look at Count, Stored or the buff panel afterwards.
    bool Press(int consId) {
        return Run().Press("GameConsItem" + std::to_string(consId) + "Panel");
    }
    // Saves the same moment twice, the second time at 540 by 960. A failing ASSERT_TRUE leaves
    // just this function, so the calling test is marked as failed but runs on.
    void Shot(const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(HELLHAND_BINARY_DIR) / "screens";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(Run().Screenshot((dir / ("effects_" + name + ".png")).string())) << name;
        ASSERT_TRUE(Run().Screenshot((dir / ("effects_" + name + "_540.png")).string(), 540, 960))
            << name;
    }
    // Stock and equipment are set before this call, so that the opening duel reads them. If Open
    // fails, the wait for the bet button is skipped and the result is false.
    bool OpenAtBet() {
        return Open() && Until([this] { return Enabled("BetBtn"); });
    }
};

// Follows one buff from drink to dispel: id 8 starts it, id 4 is refused by the lock, id 5 heals
// in spite of it, and the dispel takes the bonus back and frees the bar.
TEST_F(DuelEffectsTest, APotionDrunkFromTheBarRunsItsBuffLocksTheOthersAndIsStored) {
    CampaignRun(2, 3, 2);
    Own(CT::HitChance, 2);
    Own(CT::PercentLifeProt, 1);
    Own(CT::RestoreHealth, 3);
    ASSERT_TRUE(OpenAtBet());
    EXPECT_EQ(Count(8), "2");
    EXPECT_EQ(Count(4), "1");
    EXPECT_EQ(Count(1), "0");
    Shot("bar_with_counts");

    ASSERT_TRUE(Press(8));
    // One drink moves the label and the save from 2 to 1, costs 20 toxicity and lifts the hit
    // chance to 100. The dispel further down has to bring it back to 90.
    EXPECT_EQ(Count(8), "1");
    EXPECT_EQ(Stored(CT::HitChance), 1);
    EXPECT_EQ(Text("PlayerToxicityTxt"), "20/100");
    EXPECT_FLOAT_EQ(State().hitChance, 100);
    EXPECT_TRUE(Run().IsVisible("BuffPanel"));
    EXPECT_EQ(Text("BuffRoundsTxt"), "3");
    EXPECT_TRUE(Locked(4));
    EXPECT_TRUE(Enabled("GameConsItem5Panel"));  // healing is never locked
    Shot("buff_running");

    // A locked flask does not drink; healing does, while the buff runs.
    ASSERT_TRUE(Press(4));
    EXPECT_EQ(Count(4), "1");
    // Health is lowered first so that the healing has something to restore: 900 goes back to 1000,
    // and its 20 toxicity joins the 20 of the first potion to make 40.
    State().stamina = 900;
    ASSERT_TRUE(Press(5));
    EXPECT_EQ(Text("PlayerHpTxt"), "1000/1000");
    EXPECT_EQ(Text("PlayerToxicityTxt"), "40/100");

    // The buff dialog between rounds, then the dispel.
    ASSERT_TRUE(Run().Press("BuffPanel"));
    ASSERT_TRUE(Run().IsVisible("buffDialogPanel"));
    EXPECT_EQ(Text("BuffNameTxt"), "Potion of Truestrike");
    EXPECT_EQ(Text("BuffDurationTxt"), "3 out of 3 turns remaining");
    Run().Wait(0.2f);
    Shot("buff_dialog");
    // The table waits while the dialog is open.
    Run().KeyPress(platform::Key::B);
    EXPECT_TRUE(Enabled("BetBtn"));
    // Unlike closing the dialog, this ends the buff itself, so the panel, the lock and the raised
    // hit chance have to go together.
    ASSERT_TRUE(Run().Press("GameConsBuffRemoveBtn"));
    EXPECT_FALSE(Run().IsVisible("buffDialogPanel"));
    EXPECT_FALSE(Run().IsVisible("BuffPanel"));
    EXPECT_FALSE(Locked(4));
    EXPECT_FLOAT_EQ(State().hitChance, 90);
    // Read from the store, not from memory. The potion count stands at 2 because ids 8 and 5 were
    // drunk; the refused press on id 4 must not add a third.
    auto achi = AchievementSave::TryParse(platform::Preferences().GetString("AchievementSave", ""));
    ASSERT_TRUE(achi);
    EXPECT_EQ(StoredProgress(achi, 1013), 1);  // a dispel
    EXPECT_EQ(StoredProgress(achi, 1007), 2);  // two potions
}

// The buff starts with 2 rounds on its label. Losing enough health within them turns it into a
// second stage instead of letting it run out, with 3 rounds, another picture and 100 more mastery.
TEST_F(DuelEffectsTest, TheBuffTicksAfterEachRoundAndTheRetaliationShowsItsSecondPicture) {
    CampaignRun(2, 3, 2);
    Own(CT::PercentLifeProt, 1);
    ASSERT_TRUE(OpenAtBet());
    State().currentEnemy->damage = 150;
    State().enemyDmg = 150;
    ASSERT_TRUE(Press(4));
    EXPECT_EQ(Text("BuffRoundsTxt"), "2");
    // The image is looked up once and read again after the rounds, so the second stage has to
    // change the picture on this same component; replacing the node would leave the pointer stale.
    auto* icon = Run().Find("BuffIcon")->GetComponent<platform::Image>();
    EXPECT_EQ(icon->picture, *platform::Resources::LoadPicture("Potions", 3));
    // Two lost hands of 150 (dealer 20 against 16): 30% of the health within two rounds.
    for (int round = 0; round < 2; ++round) {
        // The first two cards go to the player and the next two to the dealer: 10 and 6 make 16,
        // 10 and K make 20. Deck and rolls are set again in both passes, so the second hand is
        // lost in the same way.
        StackDeck({Id("maca", "10"), Id("kupa", "6"), Id("sinek", "10"), Id("karo", "K")});
        ScriptRolls({99, 99});
        ASSERT_TRUE(Run().Press("BetBtn"));
        ASSERT_TRUE(UntilPlayerTurn());
        ASSERT_TRUE(Run().Press("StandBtn"));
        ASSERT_TRUE(UntilRoundOver());
    }
    EXPECT_EQ(State().buff.buffStage, 2);
    EXPECT_EQ(Text("BuffRoundsTxt"), "3");
    EXPECT_EQ(icon->picture, *platform::Resources::LoadPicture("Potions/Stage2", 0));
    EXPECT_FLOAT_EQ(State().mastery, State().Calculated(CharacterStats::StatType::Mastery) + 100);
    EXPECT_TRUE(Locked(6));
    Run().Wait(1.0f);
    Shot("retaliation_stage2");
    ASSERT_TRUE(Run().Press("BuffPanel"));
    EXPECT_EQ(Text("BuffNameTxt"), "Retaliation Flask Buff");
    // Closing leaves the buff running, so its panel must still be there, in contrast to the remove
    // button.
    ASSERT_TRUE(Run().Press("BuffDialogCloseBtn"));
    EXPECT_FALSE(Run().IsVisible("buffDialogPanel"));
    EXPECT_TRUE(Run().IsVisible("BuffPanel"));
}

// One length of press with its outcome. In both cases panelShown and drunk are opposites, since a
// press either shows the details or drinks.
struct HoldCase {
    const char* what;
    float seconds;
    bool panelShown, drunk;
};

class ConsumableHold : public DuelEffectsTest, public ::testing::WithParamInterface<HoldCase> {};

// Steps through the hold frame by frame instead of waiting once, so that it catches the frame in
// which the panel first appears and can check both its time and the state of the fill.
TEST_P(ConsumableHold, AShortPressDrinksALongOneOnlyShowsTheDetails) {
    const HoldCase& c = GetParam();
    CampaignRun(2, 3, 2);
    Own(CT::RegenHealth, 2);
    ASSERT_TRUE(OpenAtBet());
    platform::Node* button = Run().Find("GameConsItem6Panel");
    ASSERT_TRUE(Run().Down(*button));
    bool sawPanel = false;
    float fillAtPanel = -1;
    // The small tolerance absorbs rounding in the summed frame times. With frames of 0.1 s, a hold
    // of 0.6 s starts at 0.1 and needs five more; a sum of 0.59999 would otherwise add a sixth.
    for (float t = Run().frameTime; t < c.seconds - 1e-4f;) {  // the press's frame counts
        Run().Frame();
        t += Run().frameTime;
        if (Run().IsVisible("consDetailsPanel") && !sawPanel) {
            sawPanel = true;
            EXPECT_GT(t, 0.5f - 1e-3f) << "not before half a second";
            // Taken in the panel's first frame, because that is the moment at which the fill
            // should be nearly complete. The starting value of -1 cannot pass for a real fill.
            fillAtPanel = button->FindDescendant<platform::Image>("GameConsIconFill")->fillAmount;
        }
    }
    EXPECT_EQ(sawPanel, c.panelShown);
    if (sawPanel) {
        EXPECT_EQ(Text("ConsDetailsName"), "Potion of Regeneration");
        EXPECT_EQ(Text("ConsDetailsDescription"),
                  "Regenerates health of the imbiber for 75 every turn for 4 turns");
        EXPECT_GT(fillAtPanel, 0.9f);  // filling since a quarter second
        Shot("hold_consumable");
    }
    // The release settles the outcome: after a short press it drinks, after a long one it just
    // hides the panel. Of the 2 flasks owned, 1 or 2 are left.
    ASSERT_TRUE(Run().Up(*button));
    EXPECT_FALSE(Run().IsVisible("consDetailsPanel"));
    EXPECT_EQ(Stored(CT::RegenHealth), c.drunk ? 1 : 2);
    EXPECT_EQ(Run().IsVisible("BuffPanel"), c.drunk);
    if (!c.drunk) {
        // A long press leaves the button as it was: the next tap drinks.
        Run().Frame();
        EXPECT_TRUE(Enabled("GameConsItem6Panel"));
        ASSERT_TRUE(Press(6));
        EXPECT_EQ(Stored(CT::RegenHealth), 1);
    }
}

// The two lengths lie on either side of the half second at which the panel opens, 0.1 s away from
// it, so a shifted threshold fails one of them.
INSTANTIATE_TEST_SUITE_P(Timing, ConsumableHold,
                         ::testing::Values(HoldCase{"held 0.4 s is a tap", 0.4f, false, true},
                                           HoldCase{"held 0.6 s shows the panel and is no tap",
                                                    0.6f, true, false}),
                         CaseName{});

// A release that simply switched the button back on would undo a lock. Both orders are tried: the
// lock in place before the press, and the lock arriving while the button is held.
TEST_F(DuelEffectsTest, ALongPressNeverUnlocksALockedButton) {
    CampaignRun(2, 3, 2);
    Own(CT::AllResist, 1);
    Own(CT::HitChance, 1);
    ASSERT_TRUE(OpenAtBet());
    ASSERT_TRUE(Press(7));  // a buff runs: 8 is locked
    ASSERT_TRUE(Run().Hold("GameConsItem8Panel", 0.6f));
    Run().Frame();
    EXPECT_TRUE(Locked(8));
    // Even a long press started before the lock leaves it locked once released.
    Game().GameConsBuffRemoveClick();
    EXPECT_FALSE(Locked(8));
    platform::Node* b8 = Run().Find("GameConsItem8Panel");
    // Down and Up are sent separately here, unlike the single Hold above, to leave room for the
    // lock between them.
    ASSERT_TRUE(Run().Down(*b8));
    Run().Wait(0.6f);
    Game().ActivateOwnedConsItems(false);  // the lock arrives while held
    ASSERT_TRUE(Run().Up(*b8));
    Run().Frame();
    EXPECT_TRUE(Locked(8));
    // The press goes through but the one flask must stay in the save, which shows that the lock is
    // real and not just drawn.
    ASSERT_TRUE(Press(8));
    EXPECT_EQ(Stored(CT::HitChance), 1);
}

// Asking about a potion works even when it is both locked and not owned, as id 1 is here; the
// details then say 0 of 1.
TEST_F(DuelEffectsTest, ALockedButtonStillShowsItsDetails) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(OpenAtBet());
    Game().ActivateOwnedConsItems(false);
    platform::Node* button = Run().Find("GameConsItem1Panel");
    ASSERT_TRUE(Run().Down(*button));
    Run().Wait(0.55f);
    EXPECT_TRUE(Run().IsVisible("consDetailsPanel"));
    EXPECT_EQ(Text("ConsDetailsName"), "Flask of Revival");
    EXPECT_EQ(Text("ConsDetailsInfo"), "Toxicity +50   Owned 0/1");
    ASSERT_TRUE(Run().Up(*button));
}

// The mouse has two ways to the panel: a right click opens it at once, a hover after half a
// second. Moving the pointer away closes it in both cases, and the stock stays as it was.
TEST_F(DuelEffectsTest, OnADesktopARightClickOrAHalfSecondHoverShowsTheSamePanel) {
    CampaignRun(2, 3, 2);
    Own(CT::ToxicHealth, 1);  // a button in view: the mouse reaches it
    Wear(Unlocked(LN::HeroicResolve));
    ASSERT_TRUE(OpenAtBet());
    platform::Node* button = Run().Find("GameConsItem3Panel");
    ASSERT_TRUE(Run().RightClick(*button));
    EXPECT_TRUE(Run().IsVisible("consDetailsPanel"));
    EXPECT_EQ(Text("ConsDetailsName"), "Flask of Toxic Life");
    EXPECT_EQ(Stored(CT::ToxicHealth), 1);  // asking drinks nothing
    Run().Hover(nullptr);
    EXPECT_FALSE(Run().IsVisible("consDetailsPanel"));

    Run().Hover(button);
    // The two waits straddle the delay: after 0.3 s nothing may show, and after 0.3 + 0.25 = 0.55
    // s the panel must be there.
    Run().Wait(0.3f);
    EXPECT_FALSE(Run().IsVisible("consDetailsPanel"));
    Run().Wait(0.25f);
    EXPECT_TRUE(Run().IsVisible("consDetailsPanel"));
    Run().Hover(nullptr);
    EXPECT_FALSE(Run().IsVisible("consDetailsPanel"));

    platform::Node* ring = Run().Find("LeftRingLegEffectFrame");
    // The legendary panel is checked one frame after the click and one frame after the pointer
    // leaves; the consumable panel above is checked directly.
    ASSERT_TRUE(Run().RightClick(*ring));
    Run().Frame();
    EXPECT_TRUE(Run().IsVisible("legEffectDetailPanel"));
    EXPECT_EQ(Text("LegEffectDetailName"), "Heroic Resolve");
    Run().Hover(nullptr);
    Run().Frame();
    EXPECT_FALSE(Run().IsVisible("legEffectDetailPanel"));
    EXPECT_EQ(Stored(CT::ToxicHealth), 1);
}

// Each slot has two nodes: the frame tells that an unlocked legendary is worn, the effect inside
// it that the legendary is switched on right now. The three worn items cover on, waiting and
// locked, and the right ring is left empty.
TEST_F(DuelEffectsTest, WornLegendariesShowTheirIconsAndTheirLiveDetailsWhileHeld) {
    CampaignRun(2, 3, 2);
    Item::Ptr locked =
        LegendaryData::GetLegendary(static_cast<int>(LN::MomentumOfBattle));  // stage 0
    Wear(Unlocked(LN::HeroicResolve), Unlocked(LN::VampiricFrenzy), locked);
    ASSERT_TRUE(OpenAtBet());
    EXPECT_TRUE(Run().IsVisible("LegEffectsPanel"));
    EXPECT_TRUE(Run().IsVisible("LeftRingLegEffect"));  // Heroic Resolve switched on at the opening
    EXPECT_TRUE(Run().IsVisible("BraceletLegEffectFrame"));   // Frenzy is worn...
    EXPECT_FALSE(Run().IsVisible("BraceletLegEffect"));       // ...but waits for a streak
    EXPECT_FALSE(Run().IsVisible("NecklaceLegEffectFrame"));  // locked: no effect, no icon
    EXPECT_FALSE(Run().IsVisible("RightRingLegEffectFrame"));
    // The change is named on screen (15% of the calculated mastery).
    const int bonus =
        static_cast<int>(State().Calculated(CharacterStats::StatType::Mastery) * 15 / 100);
    // The bonus is cut to a whole number, so a calculated mastery of 130 would give 19, not 19.5.
    // Several floats may be on screen, so all children are searched; without the EffectFloats node
    // the flag stays false and the check fails.
    bool named = false;
    if (platform::Node* floats = Run().Find("EffectFloats"))
        for (int i = 0; i < floats->ChildCount(); ++i)
            named = named || platform::ShownText(*floats->Child(i)) ==
                                 "+" + std::to_string(bonus) + " mastery";
    EXPECT_TRUE(named);
    Shot("legendary_icons");

    platform::Node* ring = Run().Find("LeftRingLegEffectFrame");
    ASSERT_TRUE(Run().Down(*ring));
    Run().Frame();
    EXPECT_TRUE(Run().IsVisible("legEffectDetailPanel"));
    EXPECT_EQ(Text("LegEffectDetailName"), "Heroic Resolve");
    EXPECT_EQ(Text("LegEffectDetailDescription"),
              "Mastery increased by " + std::to_string(bonus) + " (Enemy health is above 75%)");
    Shot("hold_legendary");
    ASSERT_TRUE(Run().Up(*ring));
    Run().Frame();
    EXPECT_FALSE(Run().IsVisible("legEffectDetailPanel"));

    // An icon kind outside 1 to 4 does nothing.
    auto& odd = ring->AddComponent<InnerGameOnHoldLegs>();
    // Calls the handlers directly on a second component of the ring. Each kind is released again,
    // so that no held state carries over to the next.
    for (int kind : {0, 5}) {
        odd.descKind = kind;
        odd.OnPointerDown();
        Run().Frame();
        EXPECT_FALSE(Run().IsVisible("legEffectDetailPanel")) << kind;
        odd.OnPointerUp();
    }
}

// Fills all four slots with effects that are on from the start, then plays one won round to see
// the ring's damage arrive in the state and in the enemy's health text.
TEST_F(DuelEffectsTest, AFullSetShowsFourIconsAndTheirChangesAfterARound) {
    CampaignRun(2, 3, 2);
    Wear(Unlocked(LN::HeroicResolve), Unlocked(LN::ReservoirOfBlood), Unlocked(LN::HoardersLuck),
         Unlocked(LN::RingOfRadiance));
    ASSERT_TRUE(OpenAtBet());
    for (const char* slot : {"LeftRing", "RightRing", "Bracelet", "Necklace"})
        EXPECT_TRUE(Run().IsVisible(std::string(slot) + "LegEffect"))
            << slot;  // each on at the opening
    // Taken before the round, as the expected health is worked out from it.
    const int before = State().enemyHp;
    // The player gets 10 and 9 for 19, the dealer 10 and 7 for 17, so standing wins and the blow
    // lands on the enemy.
    StackDeck({Id("maca", "10"), Id("kupa", "9"), Id("sinek", "10"), Id("karo", "7")});
    ScriptRolls({0});
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    ASSERT_TRUE(Run().Press("StandBtn"));
    ASSERT_TRUE(UntilRoundOver());
    // The ring burned the enemy after the blow (resistance to its element, from the ring's lines).
    const int burn = static_cast<int>(State().ResistanceToEnemy());
    // The logged damage holds the blow without the burn, and both are cut to whole numbers before
    // they are subtracted: 12.7 and 5.6 would take 12 + 5 = 17, not 18.
    EXPECT_EQ(State().enemyHp,
              before - static_cast<int>(State().roundsLog.back().damageGiven) - burn);
    EXPECT_EQ(Text("EnemyHpTxt"), EnemyHpShown(State().enemyHp));
    Run().Wait(0.3f);
    Shot("legendary_icons_full");
}

// With no icons to show, the log frame must keep its full height of 620 and not leave room for an
// empty row.
TEST_F(DuelEffectsTest, WithoutLegendariesTheRoundsLogKeepsItsPlace) {
    CampaignRun(2, 3, 2);
    ASSERT_TRUE(OpenAtBet());
    EXPECT_FALSE(Run().IsVisible("LegEffectsPanel"));
    EXPECT_FLOAT_EQ(Run().Find("CombatLogFrame")->rect.sizeDelta.y, 620);
}

TEST_F(DuelEffectsTest, HoldingTheDealersCornerShowsTheDealersCards) {
    CampaignRun(2, 3, 2);
    // The player holds 10 and 6; the dealer has the 9 face down and the 8 face up. The panel must
    // say 8 and not 17, or it would give the hole card away.
    StackDeck({Id("maca", "10"), Id("kupa", "6"), Id("sinek", "9"), Id("karo", "8")});
    ASSERT_TRUE(OpenAtBet());
    ASSERT_TRUE(Run().Press("BetBtn"));
    ASSERT_TRUE(UntilPlayerTurn());
    Run().Wait(0.4f);
    platform::Node* corner = Run().Find("DealerCardsBtn");
    ASSERT_TRUE(Run().Down(*corner));
    EXPECT_TRUE(Run().IsVisible("EnemyCardsHoldPanel"));
    EXPECT_EQ(Text("EnemyCardsHoldTxt"), "Dealer shows 8 Points");
    EXPECT_EQ(Text("EnemyCardsHoldPlayerTxt"), "You hold 16 Points");
    // Two cards are on the dealer's side, so the second place is shown and the third stays hidden.
    EXPECT_TRUE(Run().IsVisible("EnemyCardsHoldCard2"));
    EXPECT_FALSE(Run().IsVisible("EnemyCardsHoldCard3"));
    // The hole card stays face down.
    EXPECT_EQ(Run().Find("EnemyCardsHoldCard1")->GetComponent<platform::Image>()->picture,
              *platform::Resources::LoadPicture("CardBack", 0));
    Shot("hold_dealer_cards");
    ASSERT_TRUE(Run().Up(*corner));
    EXPECT_FALSE(Run().IsVisible("EnemyCardsHoldPanel"));
}

TEST_F(DuelEffectsTest, TheShopOpenedFromTheBarHandsItsPurchaseToTheDuel) {
    // The shop needs a profile to pay from, and the gold is set to a known 5000 for the sum at the
    // end.
    UserSave::GetFreshSave("Beatrice");
    UserSave::Instance()->SetGold(5000);
    CampaignRun(2, 3, 2);
    Own(CT::RestoreHealth, 1);
    ASSERT_TRUE(OpenAtBet());
    ASSERT_TRUE(Run().Press("GameConsShopBtn"));
    Run().Frame();
    platform::Node* shopNode = Run().Find(scenes::kConsShopScreen);
    ASSERT_TRUE(shopNode && !shopNode->IsDestroyed());
    ASSERT_TRUE(Run().Press("ShopItem6Panel"));
    Run().Wait(0.2f);
    Shot("shop_from_duel_popup");
    ASSERT_TRUE(Run().Press("BuyButton"));
    Run().Wait(0.2f);
    Shot("shop_from_duel");
    // Escape closes the shop; the bar then has to show the bought flask without the duel being
    // opened again.
    Run().KeyPress(platform::Key::Escape);
    Run().Frames(2);
    EXPECT_EQ(Count(6), "1");
    // Drinking now writes over nothing that was bought (a healing that is not
    // wasted: it asks nothing).
    State().stamina = 100;
    // This drink makes the duel save its stock. Had it kept the stock from before the shop, the
    // save would lose the bought flask, so the count of id 6 is checked right after.
    ASSERT_TRUE(Press(5));
    EXPECT_EQ(Stored(CT::RegenHealth), 1);
    EXPECT_EQ(Stored(CT::RestoreHealth), 0);
    ASSERT_TRUE(Press(6));
    EXPECT_EQ(Stored(CT::RegenHealth), 0);
    auto profile = UserSave::TryParse(platform::Preferences().GetString("UserSave", ""));
    ASSERT_TRUE(profile);
    // One purchase at 200 from 5000 leaves 4800; the drinks cost no gold.
    EXPECT_EQ(profile->gold, 4800);
}

TEST_F(DuelEffectsTest, TheDroppedItemShowsItsPreviewWhileHeld) {
    hellhand::test::ExpectError noProfile("loot: no profile stored", 1);  // the fixture stores none
    ASSERT_TRUE(WinTheBossWithADrop());
    platform::Node* drop = Run().Find("DroppedItemImage");
    ASSERT_TRUE(Run().Down(*drop));
    Run().Wait(0.35f);  // a tap shows its details instead (duel_answers_screen_test)
    EXPECT_TRUE(Run().IsVisible("itemPreviewPanel"));
    EXPECT_FALSE(Text(kItemPreviewNameTxt).empty());
    // The preview has to name the very item that lies in the drop, whichever it is, so the two
    // labels are compared with each other.
    EXPECT_EQ(Text(kItemPreviewNameTxt),
              platform::ShownText(*drop->FindDescendant("DroppedNameTxt")));
    Run().Wait(0.2f);
    Shot("item_preview");
    ASSERT_TRUE(Run().Up(*drop));
    Run().Frame();
    EXPECT_FALSE(Run().IsVisible("itemPreviewPanel"));
    EXPECT_FALSE(Run().IsVisible("DroppedItemDetailsPanel"));  // the hold was the look
}

// Plants four kinds of bad data and expects each to be logged and the duel to open all the same: a
// negative amount, one above capacity, an unknown consumable and an unknown legendary.
TEST_F(DuelEffectsTest, BadStoredStockAndEquipmentShowNothingFalseAndDrinkNothing) {
    CampaignRun(2, 3, 2);
    Own(CT::RegenHealth, -3);
    Own(CT::AllResist, 40);  // capacity 5
    auto inv = CharacterConsInventory::GetSave();
    // Pushed into the list directly and then saved, so that the unknown id is already in the store
    // when the duel opens.
    inv->consumables.push_back({77, 9});
    inv->ApplySaveToStore();
    // And a ring whose legendary id no catalogue knows.
    Item::Ptr odd = Unlocked(LN::FlawlessMirror);
    // The ring is unlocked, so its unknown id is the one reason left for it to have no icon.
    odd->legendaryId = static_cast<LN>(31);
    Wear(odd);
    // The expectations are created before the duel opens, because the errors come while the stored
    // data is read.
    hellhand::test::ExpectError negative("the stored consumables hold -3 of id 6");
    hellhand::test::ExpectError above("the stored consumables hold 40 of id 7, above its capacity");
    hellhand::test::ExpectError unknown("the stored consumables hold an unknown id 77");
    hellhand::test::ExpectError unknownLegendary("has the unknown id 31; it has no effect");
    ASSERT_TRUE(OpenAtBet());
    EXPECT_FALSE(Run().IsVisible("LegEffectsPanel"));
    EXPECT_EQ(Count(6), "0");
    EXPECT_EQ(Count(7), "40");
    // A negative amount is shown as 0 and cannot be drunk, and the save keeps its -3: nothing is
    // quietly corrected.
    ASSERT_TRUE(Press(6));
    EXPECT_FALSE(Run().IsVisible("BuffPanel"));
    EXPECT_EQ(Stored(CT::RegenHealth), -3);
    hellhand::test::ExpectError drink77("no consumable with id 77 to drink");
    hellhand::test::ExpectError drink0("no consumable with id 0 to drink");
    // Called on the screen directly, with ids that stand for no consumable; both must log an error
    // and start no buff.
    Game().GameConsumableClick(77);
    Game().GameConsumableClick(0);
    EXPECT_FALSE(Run().IsVisible("BuffPanel"));
    // Stock above the capacity can still be used, and a drink takes one away, 40 to 39, without
    // cutting it to 5.
    ASSERT_TRUE(Press(7));
    EXPECT_EQ(Count(7), "39");
}

// Healing is never locked, but with none left it looks as undrinkable as a
// locked flask (so does any potion none is owned of); the lock rule stays.
TEST_F(DuelEffectsTest, APotionNoneIsLeftOfLooksUndrinkableWhateverItsLock) {
    CampaignRun(2, 3, 2);
    Own(CT::HitChance, 1);
    Own(CT::RestoreHealth, 1);
    ASSERT_TRUE(OpenAtBet());
    // Looks at the passive image alone, where Locked also asks for a disabled button. The
    // difference between the two is what this test is about.
    auto dimmed = [this](int id) {
        platform::Node* panel = Run().Find("GameConsItem" + std::to_string(id) + "Panel");
        return panel && panel->FindDescendant("GameConsPassiveImage")->ActiveInHierarchy();
    };
    EXPECT_FALSE(dimmed(5));
    EXPECT_FALSE(dimmed(8));
    EXPECT_EQ(Count(1), "0");
    EXPECT_TRUE(dimmed(1));
    // No buff runs yet, so even a potion none is owned of keeps an enabled button under its dimmed
    // look.
    EXPECT_TRUE(Enabled("GameConsItem1Panel"));
    State().stamina = 900;
    ASSERT_TRUE(Press(5));
    EXPECT_EQ(Count(5), "0");
    EXPECT_TRUE(dimmed(5));
    EXPECT_TRUE(Enabled("GameConsItem5Panel"));  // healing is still never locked
    ASSERT_TRUE(Press(8));                       // the buff locks the others
    // Id 4 is not owned either, so it was dimmed before; the buff adds the disabled button that
    // makes it count as locked.
    EXPECT_TRUE(Locked(4));
    EXPECT_TRUE(dimmed(5));
    EXPECT_TRUE(Enabled("GameConsItem5Panel"));
}

}  // namespace
}  // namespace hellhand
