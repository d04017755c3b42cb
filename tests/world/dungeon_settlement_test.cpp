// The end of a dungeon run without a screen: what the opening does with the
// stored run, the titles, the payout and the panels' texts.
#include <gtest/gtest.h>

#include <climits>

#include "harness/ExpectError.h"
#include "world/DungeonMenuFixture.h"
#include "world/DungeonPanels.h"
#include "world/DungeonSettlement.h"

namespace {

using namespace hh_test;
using Opening = DungeonSettlement::Opening;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class DungeonSettlementTest : public DungeonMenuRulesTest {};

TEST_F(DungeonSettlementTest, WhatTheOpeningDoesWithTheStoredRun) {
    struct Case {
        const char* what;
        bool ongoing;
        LevelState state;
        int level;      // of a Short run (six levels)
        int keyNumber;  // 1 = Short
        Opening expected;
    };
    // The flag alone does not decide. Won with the flag set is a pause between levels, while Won
    // without it is a finished run to be paid. Lost is settled whatever the flag says, and OnGoing
    // counts as an abandoned duel with either flag. A run in progress is also checked for being
    // playable, so a bad key or level turns Nothing into RetireUnplayable.
    const Case cases[] = {
        {"no run", false, LevelState::Fresh, 1, 0, Opening::Nothing},
        {"started, before the first duel", true, LevelState::Fresh, 1, 1, Opening::Nothing},
        {"between levels", true, LevelState::Won, 3, 1, Opening::Nothing},
        {"won the last level", false, LevelState::Won, 6, 1, Opening::Settle},
        {"lost", false, LevelState::Lost, 4, 1, Opening::Settle},
        {"retired", false, LevelState::Retired, 2, 1, Opening::Settle},
        {"left in the middle of a duel", true, LevelState::OnGoing, 2, 1,
         Opening::RecoverAbandoned},
        {"cut between the defeat's two writes", false, LevelState::OnGoing, 2, 1,
         Opening::RecoverAbandoned},
        {"lost, yet flagged in progress (imported)", true, LevelState::Lost, 4, 1, Opening::Settle},
        {"in progress with a key that is no key", true, LevelState::Won, 2, 9,
         Opening::RetireUnplayable},
        {"in progress past its last enemy", true, LevelState::Won, 99, 1,
         Opening::RetireUnplayable},
        {"in progress at level 0", true, LevelState::Fresh, 0, 1, Opening::RetireUnplayable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The run is built as a Short one and only its key number is replaced afterwards. The six
        // enemies stay, so key 9 is the only thing wrong with its row.
        RunOf(DgKey::Type::Short, c.level, c.state, c.ongoing);
        run->currentKeyId = static_cast<DgKey::Type>(c.keyNumber);
        EXPECT_EQ(DungeonSettlement::OnOpening(*run), c.expected);
    }

    // A run without enemies, and one whose current enemy has no health.
    RunOf(DgKey::Type::Short, 1, LevelState::Fresh, true);
    // Level 1 is valid in itself, but with 0 enemies there is no level that could be played.
    run->enemies.clear();
    std::string why;
    EXPECT_FALSE(DungeonSettlement::Playable(*run, &why));
    EXPECT_EQ(why, "its level 1 lies outside its 0 enemies");
    RunOf(DgKey::Type::Short, 2, LevelState::Won, true);
    // The enemy is copied and its pointer replaced, so the missing health reaches no other holder
    // of the same object. Index 1 is level 2, the run's current level.
    auto broken = std::make_shared<Enemy>(*run->enemies[1]);
    broken->hp = 0;
    run->enemies[1] = broken;
    EXPECT_EQ(DungeonSettlement::OnOpening(*run), Opening::RetireUnplayable);
    EXPECT_FALSE(DungeonSettlement::Playable(*run, &why));
    EXPECT_EQ(why, "the enemy of level 2 has no health");
}

TEST_F(DungeonSettlementTest, Titles) {
    struct Case {
        LevelState state;
        int level;
        int key;
        const char* title;  // nullptr: the title is left as it is
    };
    // Lost and Retired name the level, Won does not. Level 1013 is written without a thousands
    // separator, and a key that does not exist still gets a title, with "Unknown Dungeon" in place
    // of the name.
    const Case cases[] = {
        {LevelState::Lost, 4, 3, "You Lost at Level 4 of Dungeon of Agony"},
        {LevelState::Retired, 3, 0, "Retired at Level 3 of Depths Entrance"},
        {LevelState::Won, 6, 1, "Dungeon of Pain Cleared"},
        {LevelState::Lost, 1013, 5, "You Lost at Level 1013 of Vorlan of Despair"},
        {LevelState::Retired, 2, 9, "Retired at Level 2 of Unknown Dungeon"},
        {LevelState::Fresh, 1, 1, nullptr},
        {LevelState::OnGoing, 1, 1, nullptr},
        {static_cast<LevelState>(17), 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        auto t = DungeonSettlement::Title(c.state, c.level, static_cast<DgKey::Type>(c.key));
        if (c.title) {
            ASSERT_TRUE(t) << c.title;
            EXPECT_EQ(*t, c.title);
        } else {
            // The message after << is evaluated only when the expectation fails, that is when t
            // holds a title, so *t never reads an empty optional.
            EXPECT_FALSE(t) << *t;
        }
    }
}

TEST_F(DungeonSettlementTest, ALostLongRunIsPaidOutItemsAndAllAndCleared) {
    RunOf(DgKey::Type::Long, 4, LevelState::Lost, false);
    // Set to 200 to show that settling does not multiply again: 900 gold must arrive as 900, not
    // as 1800.
    run->currentRewardPercent = 200;
    run->earnedGold = 900;
    run->earnedSoul = 30;
    auto ring = MakeItem(Item::ItemType::Ring, "Ember Band");
    auto necklace = MakeItem(Item::ItemType::Necklace, "Ash Chain");
    run->earnedItems = {ring, necklace};
    // The fields above were assigned directly, so they are not in the store until this call.
    run->ApplySaveToStore();
    user->SetGold(1000);
    // Both counters are read after SetGold, so the differences checked below contain only what the
    // settlement adds.
    const int acquiredBefore = Progress(1001);
    const int goldAchiBefore = Progress(2010);

    auto r = DungeonSettlement::SettleOnOpening(*run, *user, *inventory, achievements);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, LevelState::Lost);
    ASSERT_TRUE(r->title);
    EXPECT_EQ(*r->title, "You Lost at Level 4 of Dungeon of Agony");
    EXPECT_EQ(r->gold, 900);  // the percent was applied by the duels; the run pays what it holds
    EXPECT_EQ(r->soul, 30);
    // The result keeps its own list of items, which the result panel can still show after the run
    // itself has been emptied.
    ASSERT_EQ(r->items.size(), 2u);
    EXPECT_EQ(r->items[0], ring);

    // 1000 + 900 = 1900.
    EXPECT_EQ(user->gold, 1900);
    EXPECT_EQ(user->soul, 30);
    ASSERT_EQ(inventory->rings.size(), 1u);
    EXPECT_EQ(inventory->rings[0], ring);  // moved, not copied
    ASSERT_EQ(inventory->necklaces.size(), 1u);
    EXPECT_EQ(Progress(1001), acquiredBefore + 2);
    EXPECT_EQ(Progress(2010), goldAchiBefore + 900) << "the payout counts as gold collected";

    // Stored as the next start finds it: paid, in the inventory, no run.
    EXPECT_EQ(Stored<UserSave>()->gold, 1900);
    EXPECT_EQ(Stored<UserSave>()->soul, 30);
    EXPECT_EQ(Stored<CharacterInventory>()->rings.size(), 1u);
    // The cleared run has to be in the store too; otherwise the next start would find the same
    // loss and pay for it again.
    auto stored = Stored<DungeonSave>();
    EXPECT_FALSE(stored->ongoingRunExists);
    EXPECT_EQ(stored->lastLevelState, LevelState::Fresh);
    EXPECT_EQ(stored->earnedGold, 0);
    EXPECT_TRUE(stored->enemies.empty());
    EXPECT_TRUE(stored->earnedItems.empty());
    EXPECT_EQ(stored->currentRewardPercent, 100);

    // Settled once: opening again finds nothing to do.
    EXPECT_FALSE(DungeonSettlement::SettleOnOpening(*run, *user, *inventory, achievements));
    // The first settlement set the run back to Fresh, so the second call returned no result and
    // the gold stayed at 1900.
    EXPECT_EQ(user->gold, 1900);
}

TEST_F(DungeonSettlementTest, RecoveryAndRetirementEndTheRunAsRetired) {
    struct Case {
        const char* what;
        bool ongoing;
        LevelState state;
        int level;
        int key;
        bool retireButton;
        const char* title;
        const char* logged;  // an error line, or nullptr
    };
    // Whatever state was stored, the outcome is Retired. The retire button's row is an ordinary
    // pause between levels, which an opening would leave alone, so it has to go through Retire.
    // The two unplayable rows also log why the run could not continue.
    const Case cases[] = {
        {"a duel that never ended", true, LevelState::OnGoing, 3, 1, false,
         "Retired at Level 3 of Dungeon of Pain", nullptr},
        {"a duel cut before its loss was written", false, LevelState::OnGoing, 5, 2, false,
         "Retired at Level 5 of Dungeon of Sorrow", nullptr},
        {"the retire button", true, LevelState::Won, 2, 4, true,
         "Retired at Level 2 of Dungeon of Titan", nullptr},
        {"a key that is no key", true, LevelState::Won, 2, 9, false,
         "Retired at Level 2 of Unknown Dungeon", "its key 9 is no dungeon key"},
        {"a level past the run's enemies", true, LevelState::Won, 40, 1, false,
         "Retired at Level 40 of Dungeon of Pain", "its level 40 lies outside its 6 enemies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOf(DgKey::Type::Short, c.level, c.state, c.ongoing);
        // Only the key number changes; the enemies are still the six of a Short run, which is why
        // level 40 is reported against 6 enemies.
        run->currentKeyId = static_cast<DgKey::Type>(c.key);
        run->earnedGold = 120;
        run->earnedSoul = 4;
        run->ApplySaveToStore();
        // Read again for each row, because the player keeps what the rows before have paid.
        const int gold = user->gold, soul = user->soul;
        // Rows without an error line pass nullptr here.
        hellhand::test::ExpectError planted(c.logged);
        auto r = c.retireButton
                     ? DungeonSettlement::Retire(*run, *user, *inventory, achievements)
                     : DungeonSettlement::SettleOnOpening(*run, *user, *inventory, achievements);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->state, LevelState::Retired);
        EXPECT_EQ(r->title.value_or(""), c.title);
        EXPECT_EQ(user->gold, gold + 120) << "earnings reached are kept";
        EXPECT_EQ(user->soul, soul + 4);
        EXPECT_FALSE(Stored<DungeonSave>()->ongoingRunExists);
        EXPECT_EQ(Stored<DungeonSave>()->lastLevelState, LevelState::Fresh);
    }

    // Without a run in progress there is nothing to retire.
    const int writes = mem->writeCount;
    hellhand::test::ExpectError planted("retire pressed without a run in progress");
    EXPECT_FALSE(DungeonSettlement::Retire(*run, *user, *inventory, achievements));
    EXPECT_EQ(mem->writeCount, writes);
}

TEST_F(DungeonSettlementTest, StoredEarningsOutsideWhatARunCanHold) {
    struct Case {
        const char* what;
        int gold, soul;  // the player's
        int earnedGold, earnedSoul;
        int paidGold, paidSoul;
        int goldAfter, soulAfter;
    };
    hellhand::test::ExpectError gold("the run holds -300 gold; paid out as 0");
    hellhand::test::ExpectError soul("the run holds -7 soul; paid out as 0");
    // In the second row INT_MAX - 10 + 100 would overflow, so the player's gold stops at INT_MAX,
    // yet the result still reports the full 100. In the third row the debt is set against the
    // payout: -200 + 350 = 150. Negative earnings count as 0 and are not taken from the player.
    const Case cases[] = {
        {"negative earnings take nothing", 500, 50, -300, -7, 0, 0, 500, 50},
        {"a sum past the integer limit stops there", INT_MAX - 10, 5, 100, INT_MAX, 100, INT_MAX,
         INT_MAX, INT_MAX},
        {"a player in debt is paid all the same", -200, 0, 350, 0, 350, 0, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunOf(DgKey::Type::Trash, 2, LevelState::Lost, false);
        run->earnedGold = c.earnedGold;
        run->earnedSoul = c.earnedSoul;
        // Assigned directly to put the player at values such as a debt or just below the integer
        // limit, without going through SetGold.
        user->gold = c.gold;
        user->soul = c.soul;
        auto r = DungeonSettlement::SettleOnOpening(*run, *user, *inventory, achievements);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->gold, c.paidGold);
        EXPECT_EQ(r->soul, c.paidSoul);
        EXPECT_EQ(user->gold, c.goldAfter);
        EXPECT_EQ(user->soul, c.soulAfter);
    }
}

TEST_F(DungeonSettlementTest, AnItemOfNoKnownTypeIsNotCountedAsAcquired) {
    RunOf(DgKey::Type::Trash, 6, LevelState::Won, false);
    // Type 8 has no list in the inventory. The odd item comes first, so the bracelet behind it
    // also shows that one refused item does not stop the rest.
    run->earnedItems = {MakeItem(static_cast<Item::ItemType>(8), "Odd"),
                        MakeItem(Item::ItemType::Bracelet, "Cuff")};
    const int before = Progress(1001);
    hellhand::test::ExpectError planted("unknown item type 8");
    auto r = DungeonSettlement::SettleOnOpening(*run, *user, *inventory, achievements);
    ASSERT_TRUE(r);
    // The refused item is missing from the result as well, so the result, the inventory and the
    // achievement agree on one item.
    ASSERT_EQ(r->items.size(), 1u);
    EXPECT_EQ(r->items[0]->name, "Cuff");
    EXPECT_EQ(inventory->bracelets.size(), 1u);
    EXPECT_EQ(Progress(1001), before + 1);
}

TEST_F(DungeonSettlementTest, EnemyGroupsOfEachKey) {
    struct Case {
        DgKey::Type key;
        EnemyGroups groups;
    };
    // The numbers are ordinary, elite and boss levels, followed by the endless flag. Normal is
    // SMSMSB twice, and one such block has 3, 2 and 1, which gives 6, 4 and 2. Endless reports
    // zeros with the flag set, although its block has enemies, because its total has no end.
    const Case cases[] = {
        {DgKey::Type::Trash, {6, 0, 0, false}},  {DgKey::Type::Short, {3, 2, 1, false}},
        {DgKey::Type::Normal, {6, 4, 2, false}}, {DgKey::Type::Long, {9, 6, 3, false}},
        {DgKey::Type::Boss, {0, 6, 3, false}},   {DgKey::Type::Endless, {0, 0, 0, true}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DungeonPanels::GroupsOf(*DgKeyData::GetKey(c.key)), c.groups)
            << static_cast<int>(c.key);
}

TEST_F(DungeonSettlementTest, RewardMultiplierLine) {
    // The percent is shown as hundredths with two decimals: 7 becomes 0.07 and 123456 becomes
    // 1,234.56, with a comma between the thousands.
    const std::pair<int, const char*> cases[] = {
        {100, "x1.00"}, {150, "x1.50"}, {250, "x2.50"},
        {0, "x0.00"},   {7, "x0.07"},   {123456, "x1,234.56"},
    };
    for (const auto& [percent, shown] : cases)
        EXPECT_EQ(
            DungeonPanels::RewardMultiplierText(percent),
            std::string("Current Reward Multiplier is <color=#ffff00ff>") + shown + "</color>")
            << percent;
}

TEST_F(DungeonSettlementTest, AnEndlessRunAfterThreeWinsShowsThreeCrossedAndTheFourthHighlighted) {
    // The run as three won endless duels leave it.
    RunOf(DgKey::Type::Endless, 1, LevelState::Fresh, true);
    // Each win moves the level up by one and adds six enemies, which ends at level 4 with 24
    // enemies.
    for (int win = 0; win < 3; ++win) {
        run->SetLastLevelState(LevelState::Won);
        run->SetCurrentLevelId(run->currentLevelId + 1);
        run->ExpandEnemies(6, 50, 15);
    }
    ASSERT_EQ(run->enemies.size(), 24u);
    int crossed = 0, highlighted = 0, ahead = 0, highlightedAt = -1;
    for (size_t i = 0; i < run->enemies.size(); ++i) {
        // The marker index starts at 0 and the level at 1, so level 4 highlights index 3. Indexes
        // 0 to 2 are crossed and 4 to 23 lie ahead: 3 + 1 + 20 = 24.
        switch (DungeonPanels::MarkerAt(static_cast<long long>(i), run->currentLevelId)) {
            case DungeonPanels::Marker::Crossed:
                ++crossed;
                EXPECT_LT(i, 3u);
                break;
            case DungeonPanels::Marker::Highlighted:
                ++highlighted;
                // Keeps the position as well as the count, since a single highlight on the wrong
                // enemy would pass the count alone.
                highlightedAt = static_cast<int>(i);
                break;
            case DungeonPanels::Marker::Ahead:
                ++ahead;
                break;
        }
    }
    EXPECT_EQ(crossed, 3);
    EXPECT_EQ(highlighted, 1);
    EXPECT_EQ(highlightedAt, 3);
    EXPECT_EQ(ahead, 20);
    // Won with the flag still set, and level 4 lies inside the 24 enemies, so the run simply waits
    // for its next duel.
    EXPECT_EQ(DungeonSettlement::OnOpening(*run), Opening::Nothing);
    // A level far outside the list crosses every marker and highlights none.
    EXPECT_EQ(DungeonPanels::MarkerAt(23, INT_MAX), DungeonPanels::Marker::Crossed);
    // For INT_MIN, level - 1 does not fit in an int; the first marker must still count as ahead
    // and not wrap round to crossed.
    EXPECT_EQ(DungeonPanels::MarkerAt(0, INT_MIN), DungeonPanels::Marker::Ahead);
}

}  // namespace
