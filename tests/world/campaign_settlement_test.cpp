// The campaign run's rules without a screen: starting a run, what the
// campaign screen settles when it opens, and the settlement of a finished
// run (title, the next floor, the payout, the items, the cleared run).
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "harness/ExpectError.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/CampaignSettlement.h"
#include "world/FloorData.h"
#include "world/TestSaves.h"

namespace {

using namespace hellhand;
using AtOpening = CampaignSettlement::AtOpening;

// Holds the four saves a settlement touches. Tests set up the live objects, run the rule, and then
// check mostly what was stored, because that is what the next start of the game would see.
class CampaignSettlementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto mem = std::make_unique<platform::MemoryPreferences>();
        // The raw pointer is taken before ownership moves to SetPreferences; it is valid until
        // TearDown.
        store = mem.get();
        oldPrefs = platform::SetPreferences(std::move(mem));
        Fresh();
    }
    // An empty store with a new profile and empty saves.
    void Fresh() {
        // The store is emptied before the cached saves are dropped and fetched again, so nothing
        // from an earlier case can be read back. The fixture's pointers are all replaced here, and
        // a copy taken before a call to Fresh would refer to the old objects. The new profile
        // starts with 1000 gold and no soul.
        store->values.clear();
        ResetSaves();
        profile = UserSave::GetFreshSave("Dante");
        run = CampaignSave::Instance();
        inventory = CharacterInventory::Instance();
        achievements = AchievementSave::GetSave();
    }
    // The cached saves are dropped while the memory store is still in place, and only then does
    // the earlier store return.
    void TearDown() override {
        ResetSaves();
        platform::SetPreferences(std::move(oldPrefs));
    }
    static void ResetSaves() {
        UserSave::DeleteObj();
        CampaignSave::DeleteObj();
        AchievementSave::DeleteObj();
        CharacterInventory::DeleteObj();
    }
    // The run as the duel or the screen left it.
    void RunAt(bool ongoing, LevelState state, int floor, int level, int gold = 0, int soul = 0) {
        // The fields are assigned directly, so nothing is stored until Retire or Settle writes.
        // lastFloorId is not touched; a test that depends on it sets it separately.
        run->ongoingRunExists = ongoing;
        run->lastLevelState = state;
        run->selectedFloorId = floor;
        run->selectedLevelId = level;
        run->earnedGold = gold;
        run->earnedSoul = soul;
    }
    CampaignSettlement Settle() {
        // Uses the fixture's live objects, so after Fresh it works on the new ones.
        return CampaignSettlement::Settle(*run, *profile, *inventory, achievements);
    }
    // Parses the stored text into a separate object, so a change that was made in memory but never
    // written shows up as a failure.
    std::shared_ptr<CampaignSave> StoredRun() const {
        return CampaignSave::TryParse(store->GetString("CampaignSave"));
    }
    std::shared_ptr<UserSave> StoredProfile() const {
        return UserSave::TryParse(store->GetString("UserSave"));
    }
    // The achievement for clearing a floor has the id 2000 plus the floor, so floor 2 is looked up
    // as 2002. No stored text, no record, or a record not completed all count as not reported.
    bool FloorClearedReported(int floor) const {
        auto achi = AchievementSave::TryParse(store->GetString("AchievementSave"));
        auto rec = achi ? achi->GetAchievement(2000 + floor) : nullptr;
        return rec && rec->completed;
    }
    // Checks the stored run, not the live one. lastFloorId is left out because it survives the
    // clearing and differs between tests. ASSERT_TRUE leaves only this helper, not the test that
    // called it.
    void ExpectCleared() const {
        auto r = StoredRun();
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ongoingRunExists);
        EXPECT_EQ(r->lastLevelState, LevelState::Fresh);
        EXPECT_EQ(r->selectedFloorId, 0);
        EXPECT_EQ(r->selectedLevelId, 1);
        EXPECT_EQ(r->earnedGold, 0);
        EXPECT_EQ(r->earnedSoul, 0);
        EXPECT_TRUE(r->earnedItems.empty());
    }

    // Not the owner; the store belongs to the preferences service until TearDown swaps it out.
    platform::MemoryPreferences* store = nullptr;
    std::unique_ptr<platform::PreferencesStore> oldPrefs;
    std::shared_ptr<UserSave> profile;
    std::shared_ptr<CampaignSave> run;
    std::shared_ptr<CharacterInventory> inventory;
    std::shared_ptr<AchievementSave> achievements;
};

TEST_F(CampaignSettlementTest, StartingChargesTheFeeOnceAndContinuingChargesNothing) {
    // Floor 1 costs 500, so 1000 gold becomes 500 at the first start. The second start finds the
    // run in progress, and the gold must still be 500.
    profile->SetGold(1000);
    CampaignSettlement::StartRun(*run, *profile, 1);
    EXPECT_EQ(StoredProfile()->gold, 500);
    auto r = StoredRun();
    EXPECT_TRUE(r->ongoingRunExists);
    EXPECT_EQ(r->selectedFloorId, 1);
    EXPECT_EQ(r->selectedLevelId, 1);

    // Between levels the run goes on where it stands.
    run->SetSelectedLevelId(3);
    // Level 3 and 120 gold differ from the values of a new run, so a second start that reset the
    // run would be noticed.
    run->SetEarnedGold(120);
    CampaignSettlement::StartRun(*run, *profile, 1);
    EXPECT_EQ(StoredProfile()->gold, 500);
    EXPECT_EQ(StoredRun()->selectedLevelId, 3);
    EXPECT_EQ(StoredRun()->earnedGold, 120);
}

// The start button's rule and the start itself agree: a new run is refused,
// with nothing written, unless the gold covers the fee (never a debt, and no
// wrapping round for a profile already deep in one).
TEST_F(CampaignSettlementTest, ANewRunStartsOnlyWhenTheGoldCoversTheFee) {
    // The fee is read from the floor data, so the cases stay on the exact limit, fee and fee - 1,
    // if the price changes.
    const int fee = FloorData::GetFloor(2).entryFeeGold;
    struct Case {
        const char* what;
        bool ongoing;
        int gold, floor;
        bool starts;
        int goldAfter;
    };
    // INT_MIN + 100 is there for the arithmetic: taking a fee above 100 from it would go below the
    // range of int, so the rule has to compare before it subtracts. Floor 10 is refused despite
    // plenty of gold, and a run in progress passes even with -5 gold because nothing is charged.
    const Case cases[] = {
        {"exactly the fee", false, fee, 2, true, 0},
        {"one gold short", false, fee - 1, 2, false, fee - 1},
        {"a profile deep in debt", false, INT_MIN + 100, 2, false, INT_MIN + 100},
        {"no floor of the campaign", false, 100000, 10, false, 100000},
        {"a run in progress continues whatever the gold", true, -5, 2, true, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        profile->SetGold(c.gold);
        run->SetOngoingRunExist(c.ongoing);
        // Read after the profile and run have been set up, since those setters write as well; only
        // writes made by the start are compared.
        const int writes = store->writeCount;
        // The refusal line is named only for cases that must be refused; the others pass an empty
        // text.
        hellhand::test::ExpectError refused(
            c.starts ? std::string()
                     : "a run on floor " + std::to_string(c.floor) + " cannot start with " +
                           std::to_string(c.gold) + " gold; refused");
        // CanStart has to be asked first. Once StartRun has succeeded the run is in progress, and
        // the answer would then be about continuing instead of starting.
        EXPECT_EQ(CampaignSettlement::CanStart(*run, *profile, c.floor), c.starts);
        EXPECT_EQ(CampaignSettlement::StartRun(*run, *profile, c.floor), c.starts);
        EXPECT_EQ(StoredProfile()->gold, c.goldAfter);
        // A refused new run stays not in progress, while a run that was already going stays so.
        EXPECT_EQ(StoredRun()->ongoingRunExists, c.starts || c.ongoing);
        if (!c.starts) {
            EXPECT_EQ(store->writeCount, writes) << "a refused start writes nothing";
        }
    }
}

// One stored situation and what the campaign screen must do with it when it opens.
struct OpeningCase {
    const char* what;
    bool ongoing;
    LevelState state;
    int floor, level;
    AtOpening expected;
};

// Joins the fixture with the table below. Each row runs as a test of its own, with its own SetUp,
// so no state passes from one row to the next.
class Opening : public CampaignSettlementTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, WhatTheScreenSettles) {
    const OpeningCase& c = GetParam();
    RunAt(c.ongoing, c.state, c.floor, c.level);
    EXPECT_EQ(CampaignSettlement::WhatToSettle(*run), c.expected) << c.what;
}

// The rows cover a fixed set of rules. A level left OnGoing is retired first, whether or not a run
// is marked as in progress. A run in progress on a floor or level outside the campaign is treated
// the same way. With no run in progress, Won, Lost and Retired are settled as they are. What
// remains needs nothing, including floor 0 with no run, where the selection is not in use.
INSTANTIATE_TEST_SUITE_P(
    Campaign, Opening,
    ::testing::Values(
        OpeningCase{"no run", false, LevelState::Fresh, 0, 1, AtOpening::Nothing},
        OpeningCase{"started, before the first duel", true, LevelState::Fresh, 1, 1,
                    AtOpening::Nothing},
        OpeningCase{"between levels", true, LevelState::Won, 1, 3, AtOpening::Nothing},
        OpeningCase{"won the floor", false, LevelState::Won, 1, 9, AtOpening::Settle},
        OpeningCase{"lost", false, LevelState::Lost, 2, 5, AtOpening::Settle},
        OpeningCase{"retired", false, LevelState::Retired, 1, 3, AtOpening::Settle},
        // A duel left without an ending, or cut between its two defeat writes.
        OpeningCase{"a duel cut off", true, LevelState::OnGoing, 3, 6, AtOpening::RetireAndSettle},
        OpeningCase{"OnGoing without a run", false, LevelState::OnGoing, 1, 4,
                    AtOpening::RetireAndSettle},
        // Stored data naming no level of the campaign is never offered for continuing.
        OpeningCase{"floor 12", true, LevelState::Won, 12, 3, AtOpening::RetireAndSettle},
        OpeningCase{"level 0", true, LevelState::Won, 2, 0, AtOpening::RetireAndSettle},
        OpeningCase{"level 40", true, LevelState::Won, 1, 40, AtOpening::RetireAndSettle},
        OpeningCase{"floor -5", true, LevelState::Won, -5, 1, AtOpening::RetireAndSettle}));

// Winning the boss: the frontier floor opens the next one; a replay opens
// nothing; floor 9 has nothing after it. Every clear is reported.
TEST_F(CampaignSettlementTest, ClearingAFloorUnlocksOnlyFromTheFrontier) {
    struct Case {
        int floor;
        int lastFloor;
        int expectedLast;
    };
    // The first row is the frontier, so floor 2 opens. In the second the player is already at 4
    // and must not be set back to 2. In the third, floor 9 is the last, so the number stays at 9.
    for (const Case c : {Case{1, 1, 2}, Case{1, 4, 4}, Case{9, 9, 9}}) {
        SCOPED_TRACE(std::to_string(c.floor) + "/" + std::to_string(c.lastFloor));
        Fresh();
        profile->gold = 100;
        profile->soul = 5;
        // Set by hand because RunAt leaves the unlocked floor alone.
        run->lastFloorId = c.lastFloor;
        RunAt(false, LevelState::Won, c.floor, 9, 900, 40);
        const CampaignSettlement result = Settle();
        EXPECT_EQ(result.title, FloorData::GetFloor(c.floor).name + " Cleared");
        EXPECT_EQ(result.outcome, LevelState::Won);
        EXPECT_EQ(result.gold, 900);
        EXPECT_EQ(result.soul, 40);
        // Only the row 1/1 changes the last floor, so only there may an unlock be announced.
        EXPECT_EQ(result.floorUnlocked, c.expectedLast != c.lastFloor);
        EXPECT_EQ(StoredRun()->lastFloorId, c.expectedLast);
        ExpectCleared();
        EXPECT_TRUE(FloorClearedReported(c.floor));
        // 100 gold plus the 900 earned, and below it 5 soul plus 40.
        EXPECT_EQ(StoredProfile()->gold, 1000);
        EXPECT_EQ(StoredProfile()->soul, 45);
    }
}

// Losing costs the run but not its earnings: 300 + 700 gold and 0 + 9 soul are paid. The next
// floor stays closed and no clear is reported.
TEST_F(CampaignSettlementTest, ALostRunIsTitledAtItsLevelAndStillPaysOut) {
    profile->gold = 300;
    run->lastFloorId = 2;
    RunAt(false, LevelState::Lost, 2, 5, 700, 9);
    const CampaignSettlement result = Settle();
    EXPECT_EQ(result.title, "You Lost at Level 5 of " + FloorData::GetFloor(2).name);
    EXPECT_EQ(StoredProfile()->gold, 1000);
    EXPECT_EQ(StoredProfile()->soul, 9);
    EXPECT_EQ(StoredRun()->lastFloorId, 2);
    EXPECT_FALSE(FloorClearedReported(2));
    ExpectCleared();
}

TEST_F(CampaignSettlementTest, RetiringAfterLevelTwoIsTitledAtLevelThree) {
    profile->gold = 500;
    // The selection already points to the next level once level 2 is won, so the title names level
    // 3 although that duel was never fought.
    RunAt(true, LevelState::Won, 1, 3, 250, 6);
    // Retire has to come before Settle: it ends the run and stores Retired as the outcome, from
    // which Settle takes its title.
    CampaignSettlement::Retire(*run);
    EXPECT_FALSE(StoredRun()->ongoingRunExists);
    EXPECT_EQ(StoredRun()->lastLevelState, LevelState::Retired);
    const CampaignSettlement result = Settle();
    EXPECT_EQ(result.title, "Retired at Level 3 of " + FloorData::GetFloor(1).name);
    EXPECT_EQ(result.outcome, LevelState::Retired);
    EXPECT_EQ(StoredProfile()->gold, 750);
    EXPECT_EQ(StoredProfile()->soul, 6);
    ExpectCleared();
}

// A duel cut off (the game closed mid-duel) leaves the level OnGoing: the run
// is settled as retired with what it had won, items included, without a
// capacity check.
TEST_F(CampaignSettlementTest, AnAbandonedDuelIsSettledAsRetiredWithItsEarnings) {
    profile->gold = 500;
    profile->soul = 2;
    // Twenty rings are in place beforehand so that the earned one must be added as the 21st, at
    // the end of the list.
    for (int i = 0; i < 20; ++i)
        inventory->rings.push_back(testkit::PlainItem(Item::ItemType::Ring, "old"));
    run->lastFloorId = 3;
    RunAt(true, LevelState::OnGoing, 3, 6, 1310, 17);
    run->earnedItems.push_back(testkit::PlainItem(Item::ItemType::Ring, "Copper Ring of Serpent"));
    run->earnedItems.push_back(nullptr);  // an empty slot of a stored run
    run->earnedItems.push_back(testkit::PlainItem(Item::ItemType::Charm, "Charm of Gluttony"));
    // Checked before Retire, which changes the state this answer depends on.
    ASSERT_EQ(CampaignSettlement::WhatToSettle(*run), AtOpening::RetireAndSettle);
    CampaignSettlement::Retire(*run);
    const CampaignSettlement result = Settle();
    EXPECT_EQ(result.title, "Retired at Level 6 of " + FloorData::GetFloor(3).name);
    // The empty slot between the two items is skipped, and the order of the others is kept.
    ASSERT_EQ(result.items.size(), 2u);
    EXPECT_EQ(result.items[0]->name, "Copper Ring of Serpent");
    EXPECT_EQ(result.items[1]->name, "Charm of Gluttony");
    // 500 + 1310 gold; the soul is 2 + 17.
    EXPECT_EQ(StoredProfile()->gold, 1810);
    EXPECT_EQ(StoredProfile()->soul, 19);
    // Read from the stored text to show that the inventory was written as well as changed in
    // memory.
    auto inv = CharacterInventory::TryParse(store->GetString("CharacterInventory"));
    ASSERT_TRUE(inv);
    ASSERT_EQ(inv->rings.size(), 21u);
    EXPECT_EQ(inv->rings.back()->name, "Copper Ring of Serpent");
    ASSERT_EQ(inv->charms.size(), 1u);
    EXPECT_EQ(StoredRun()->lastFloorId, 3);
    ExpectCleared();
    // Settled once: nothing is left to pay.
    EXPECT_EQ(CampaignSettlement::WhatToSettle(*run), AtOpening::Nothing);
}

// The run flag is already off but the level still says OnGoing. The 80 gold must be paid out and
// not left behind in the stored run.
TEST_F(CampaignSettlementTest, AnOnGoingLevelWithoutARunIsSettledToo) {
    profile->gold = 0;
    RunAt(false, LevelState::OnGoing, 1, 4, 80);
    ASSERT_EQ(CampaignSettlement::WhatToSettle(*run), AtOpening::RetireAndSettle);
    CampaignSettlement::Retire(*run);
    EXPECT_EQ(Settle().title, "Retired at Level 4 of " + FloorData::GetFloor(1).name);
    EXPECT_EQ(StoredProfile()->gold, 80);
    EXPECT_EQ(StoredRun()->earnedGold, 0);
}

// Floor 12 does not exist, so the run cannot be continued, yet its 60 gold is still owed: 100
// becomes 160.
TEST_F(CampaignSettlementTest, ARunOutsideTheCampaignIsImpossibleAndStillPaysOut) {
    profile->gold = 100;
    RunAt(true, LevelState::Won, 12, 3, 60);
    EXPECT_TRUE(CampaignSettlement::Impossible(*run));
    CampaignSettlement::Retire(*run);
    // Impossible concerns runs in progress only. The floor is still 12 here, but Retire has ended
    // the run.
    EXPECT_FALSE(CampaignSettlement::Impossible(*run));  // no longer a run in progress
    Settle();
    EXPECT_EQ(StoredProfile()->gold, 160);
    ExpectCleared();
}

// The payout does not depend on the outcome: a Fresh state yields an empty title, and the 5 gold
// is still added to the 1000 a new profile starts with.
TEST_F(CampaignSettlementTest, AStateWithoutAnOutcomeGivesNoTitle) {
    RunAt(false, LevelState::Fresh, 0, 1, 5);
    const CampaignSettlement result = Settle();
    EXPECT_TRUE(result.title.empty());
    EXPECT_EQ(StoredProfile()->gold, 1005);
}

// A run's earnings come from its duels; a negative amount or an item the
// inventory cannot hold (an imported or damaged save) must neither take from
// the player nor be shown or counted as acquired.
TEST_F(CampaignSettlementTest, EarningsTheProfileOrInventoryCannotTakeArePaidAsNothing) {
    profile->gold = 500;
    profile->soul = 50;
    RunAt(false, LevelState::Lost, 1, 2, -300, -7);
    // The cast makes an item type that no inventory list takes, while the bracelet beside it is
    // ordinary. One bad item must not stop the good one from being handed over.
    run->earnedItems = {testkit::PlainItem(static_cast<Item::ItemType>(8), "Odd"),
                        testkit::PlainItem(Item::ItemType::Bracelet, "Cuff")};
    // Read before the settlement, as the test compares the difference. It rises by one for two
    // items, because the odd one is not counted.
    const int before = achievements->GetAchievement(1001)->progress;
    // Three separate lines are expected from the one Settle call, so all three are declared ahead
    // of it.
    hellhand::test::ExpectError gold("the run holds -300 gold; paid out as 0");
    hellhand::test::ExpectError soul("the run holds -7 soul; paid out as 0");
    hellhand::test::ExpectError odd("unknown item type 8");
    const CampaignSettlement result = Settle();
    EXPECT_EQ(result.gold, 0);
    EXPECT_EQ(result.soul, 0);
    EXPECT_EQ(StoredProfile()->gold, 500);
    EXPECT_EQ(StoredProfile()->soul, 50);
    // The result lists what was really handed over, not what the run held.
    ASSERT_EQ(result.items.size(), 1u);
    EXPECT_EQ(result.items[0]->name, "Cuff");
    EXPECT_EQ(inventory->bracelets.size(), 1u);
    EXPECT_EQ(achievements->GetAchievement(1001)->progress, before + 1);
    ExpectCleared();
}

}  // namespace
