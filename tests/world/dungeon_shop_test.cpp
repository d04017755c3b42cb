// The key shop's popup, purchases and the start of a run, without a screen.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "harness/ExpectError.h"
#include "world/DungeonKeyShop.h"
#include "world/DungeonMenuFixture.h"

namespace {

using namespace hh_test;

class DungeonShopTest : public DungeonMenuRulesTest {};

// Opens an offer that the test expects to exist. EXPECT_TRUE is used because ASSERT_TRUE can't
// return from a function with a result. When the shop gives no offer, an empty KeyOffer comes
// back, so the caller's own checks fail without reading an empty optional.
KeyOffer Offer(DgKey::Type type, const UserSave& user) {
    auto o = DungeonKeyShop::OpenOffer(*DgKeyData::GetKey(type), user);
    EXPECT_TRUE(o) << static_cast<int>(type);
    return o.value_or(KeyOffer{});
}

// Walks an offer through button presses and checks its whole state after each one. The prices
// follow from the totals: Short 500 gold, Normal 1000, Long 2000, Boss 250 soul. With 1200 gold,
// two Short keys cost 1000 and a third would need 1500, so plus goes off at 2.
TEST_F(DungeonShopTest, ThePopupAsItOpensAndAsTheAmountChanges) {
    struct Step {
        // The empty string presses nothing, so the first step of a case checks the offer just as
        // it opened.
        const char* press;  // "", "+" or "-"
        // When not even one key is affordable the amount is 0, yet total still shows the price of
        // one key, as with 300 gold against 1000.
        int amount, total;
        // Plus is on while one more key is affordable, minus above an amount of 1, and buy from 1
        // upward. Red marks a price the player can't pay, so in these cases it goes with amount 0.
        bool plus, minus, buy, red;
    };
    struct Case {
        const char* what;
        DgKey::Type key;
        // Both balances are set in each case, so a key priced in one currency can't be bought with
        // the other: 1000000 gold doesn't help with a Boss key when there are 100 soul.
        int gold, soul;
        Currency currency;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"1200 gold, the Short key",
         DgKey::Type::Short,
         1200,
         0,
         Currency::Gold,
         {{"", 1, 500, true, false, true, false},
          {"+", 2, 1000, false, true, true, false},
          {"+", 2, 1000, false, true, true, false},  // plus is off: nothing more
          {"-", 1, 500, true, false, true, false},
          {"-", 1, 500, true, false, true, false}}},  // never below one
        {"300 gold, the Normal key",
         DgKey::Type::Normal,
         300,
         0,
         Currency::Gold,
         {{"", 0, 1000, false, false, false, true}, {"+", 0, 1000, false, false, false, true}}},
        {"exactly one Short key",
         DgKey::Type::Short,
         500,
         0,
         Currency::Gold,
         {{"", 1, 500, false, false, true, false}}},
        {"the Boss key is priced in soul",
         DgKey::Type::Boss,
         0,
         800,
         Currency::Soul,
         {{"", 1, 250, true, false, true, false},
          {"+", 2, 500, true, true, true, false},
          {"+", 3, 750, false, true, true, false}}},
        {"soul, not gold, buys the Boss key",
         DgKey::Type::Boss,
         1000000,
         100,
         Currency::Soul,
         {{"", 0, 250, false, false, false, true}}},
        {"a debt (imported profile)",
         DgKey::Type::Long,
         -4000,
         0,
         Currency::Gold,
         {{"", 0, 2000, false, false, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->gold = c.gold;
        user->soul = c.soul;
        KeyOffer o = Offer(c.key, *user);
        EXPECT_EQ(o.currency, c.currency);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::string("after '") + s.press + "'");
            // The press is sent even when the button is off, so Increase and Decrease must
            // themselves leave the offer unchanged at the limits.
            if (std::string(s.press) == "+") DungeonKeyShop::Increase(o, *user);
            if (std::string(s.press) == "-") DungeonKeyShop::Decrease(o);
            EXPECT_EQ(o.amount, s.amount);
            EXPECT_EQ(o.total, s.total);
            EXPECT_EQ(o.plusEnabled, s.plus);
            EXPECT_EQ(o.minusEnabled, s.minus);
            EXPECT_EQ(o.buyEnabled, s.buy);
            EXPECT_EQ(o.totalRed, s.red);
        }
    }
}

// A key has an offer only when it has one price in one currency. Trash has none, and a key priced
// in both gold and soul is turned down too.
TEST_F(DungeonShopTest, TheFreeKeyIsNotForSale) {
    EXPECT_FALSE(DungeonKeyShop::OpenOffer(*DgKeyData::GetKey(DgKey::Type::Trash), *user));
    // A copy of the catalogue's key, which already costs 500 gold. Giving it a soul price as well
    // makes the currency ambiguous.
    DgKey both = *DgKeyData::GetKey(DgKey::Type::Short);
    both.soulCost = 10;
    EXPECT_FALSE(DungeonKeyShop::OpenOffer(both, *user));
}

// The largest affordable amount is 2147483647 / 5000 = 429496 keys for 2147480000 gold. The next
// key would bring the total to 2147485000, beyond an int, so the check for plus must not compute
// that sum in int.
TEST_F(DungeonShopTest, AFortuneAtTheIntegerLimitStopsThePlusButtonWithoutOverflow) {
    user->gold = INT_MAX;
    KeyOffer o = Offer(DgKey::Type::Endless, *user);
    int presses = 0;
    // The cap on presses ends the loop if plus never goes off, so the test fails instead of
    // hanging.
    while (o.plusEnabled && presses < 1000000) {
        DungeonKeyShop::Increase(o, *user);
        ++presses;
    }
    EXPECT_EQ(o.amount, INT_MAX / 5000);
    EXPECT_EQ(o.total, 5000 * (INT_MAX / 5000));
    EXPECT_LE(o.total, user->gold);
}

// Buy takes the total from the offer's currency only, adds the keys and stores both saves. Two
// Short keys from 1200 gold leave 200 and don't touch the 40 soul; 5000 gold for one Endless key
// leaves exactly 0.
TEST_F(DungeonShopTest, BuyingPaysAndAddsTheKeys) {
    struct Case {
        const char* what;
        DgKey::Type key;
        int gold, soul, plusPresses;
        int goldAfter, soulAfter, keysAfter;
    };
    const Case cases[] = {
        {"two Short keys from 1200 gold", DgKey::Type::Short, 1200, 40, 1, 200, 40, 2},
        {"two Boss keys from 600 soul", DgKey::Type::Boss, 900, 600, 1, 900, 100, 2},
        {"one Endless key, all the gold", DgKey::Type::Endless, 5000, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->gold = c.gold;
        user->soul = c.soul;
        // The amount is read before the purchase, so the checks measure what was added whatever
        // the inventory held.
        const int before = keys->GetAmount(static_cast<int>(c.key));
        KeyOffer o = Offer(c.key, *user);
        for (int i = 0; i < c.plusPresses; ++i) DungeonKeyShop::Increase(o, *user);
        ASSERT_TRUE(DungeonKeyShop::Buy(o, *user, *keys));
        EXPECT_EQ(user->gold, c.goldAfter);
        EXPECT_EQ(user->soul, c.soulAfter);
        EXPECT_EQ(keys->GetAmount(static_cast<int>(c.key)), before + c.keysAfter);
        // As the next start of the game finds them.
        EXPECT_EQ(Stored<UserSave>()->gold, c.goldAfter);
        EXPECT_EQ(Stored<UserSave>()->soul, c.soulAfter);
        EXPECT_EQ(Stored<KeyInventory>()->GetAmount(static_cast<int>(c.key)), before + c.keysAfter);
    }
}

// Buy checks the funds again and doesn't rely on the state the offer was opened with. The offer is
// for two Short keys at 1000, but only 700 gold is left when it is confirmed.
TEST_F(DungeonShopTest, APurchaseTheFundsNoLongerCoverIsRefused) {
    user->gold = 1200;
    KeyOffer o = Offer(DgKey::Type::Short, *user);
    DungeonKeyShop::Increase(o, *user);
    user->SetGold(700);  // spent elsewhere while the popup was open
    // Counted after SetGold, so a write made by that call can't be mistaken for one made by Buy.
    const int writes = mem->writeCount;
    {
        // The inner block ends this expectation before the second one below begins, so each
        // refusal is matched with its own message.
        hellhand::test::ExpectError planted(
            "2 key(s) of type 1 cost 1000, the player has 700; refused");
        EXPECT_FALSE(DungeonKeyShop::Buy(o, *user, *keys));
    }
    EXPECT_EQ(mem->writeCount, writes);
    EXPECT_EQ(user->gold, 700);
    EXPECT_EQ(keys->GetAmount(1), 0);

    user->SetGold(300);
    // With 300 gold the Normal key opens at amount 0. Buy has to refuse it by itself, since the
    // test calls it without regard to buyEnabled.
    KeyOffer none = Offer(DgKey::Type::Normal, *user);
    hellhand::test::ExpectError planted("key shop: nothing to buy (amount 0)");
    EXPECT_FALSE(DungeonKeyShop::Buy(none, *user, *keys));
    EXPECT_EQ(keys->GetAmount(2), 0);
}

// Starts a run with each kind of key and compares the result in memory with what was stored. A
// start costs one key, except with Trash, and a refused start changes neither the keys nor the
// run.
TEST_F(DungeonShopTest, StartingARunSpendsTheRightKey) {
    struct Case {
        const char* what;
        DgKey::Type key;
        int owned;  // of that key, before the start
        bool starts;
        int ownedAfter;
        size_t enemies;
    };
    const Case cases[] = {
        {"Trash spends no key", DgKey::Type::Trash, 0, true, 0, 6},
        {"Short with 2 keys leaves 1", DgKey::Type::Short, 2, true, 1, 6},
        {"Long with 1 key leaves none", DgKey::Type::Long, 1, true, 0, 18},
        {"Boss", DgKey::Type::Boss, 3, true, 2, 9},
        {"Normal without a key is refused", DgKey::Type::Normal, 0, false, 0, 0},
        {"a negative stored amount owns no key", DgKey::Type::Endless, -3, false, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the run of the previous case would still be in progress and StartRun would
        // continue it instead of spending a key.
        run->ClearCurrentRun();
        const int id = static_cast<int>(c.key);
        // ChangeAmount adds a difference, so the amount held now is subtracted first: from 0 to an
        // owned amount of -3 the change is -3.
        keys->ChangeAmount(id, c.owned - keys->GetAmount(id));
        const int writes = mem->writeCount;
        hellhand::test::ExpectError refused(c.starts ? std::string()
                                                     : "no key of type " + std::to_string(id) +
                                                           " to open a run with; refused");
        // CanStart and StartRun must give the same answer. CanStart is asked first, because a
        // start with the last key leaves none to ask about.
        EXPECT_EQ(DungeonKeyShop::CanStart(c.key, *keys), c.starts);
        EXPECT_EQ(DungeonKeyShop::StartRun(*DgKeyData::GetKey(c.key), *run, *keys), c.starts);
        EXPECT_EQ(keys->GetAmount(id), c.ownedAfter);
        EXPECT_EQ(run->enemies.size(), c.enemies);
        EXPECT_EQ(run->ongoingRunExists, c.starts);
        if (!c.starts) {
            EXPECT_EQ(mem->writeCount, writes) << "a refused start writes nothing";
            // A refused start has stored no run, so the checks on the stored save below don't
            // apply.
            continue;
        }
        auto stored = Stored<DungeonSave>();
        EXPECT_EQ(stored->currentKeyId, c.key);
        EXPECT_TRUE(stored->ongoingRunExists);
        EXPECT_EQ(stored->currentLevelId, 1);
        EXPECT_EQ(stored->enemies.size(), c.enemies);
        EXPECT_EQ(Stored<KeyInventory>()->GetAmount(id), c.ownedAfter);
        // Every level's enemy is of the key's type for that level.
        auto key = DgKeyData::GetKey(c.key);
        for (size_t i = 0; i < stored->enemies.size(); ++i)
            EXPECT_EQ(stored->enemies[i]->type, key->enemyTypes[i]);
    }
}

// While a run is in progress StartRun continues it: no key is spent, and level, earned gold and
// enemies stay as they were. Drawing new enemies here would change the fights halfway through a
// run.
TEST_F(DungeonShopTest, ContinuingSpendsNothingAndKeepsTheEnemies) {
    keys->ChangeAmount(3, 2);
    RunOf(DgKey::Type::Long, 4, LevelState::Won, true);
    run->SetEarnedGold(640);
    const auto enemies = run->enemies;
    ASSERT_TRUE(DungeonKeyShop::StartRun(*DgKeyData::GetKey(DgKey::Type::Long), *run, *keys));
    EXPECT_EQ(keys->GetAmount(3), 2);
    EXPECT_EQ(run->enemies, enemies);  // the very same records
    EXPECT_EQ(run->currentLevelId, 4);
    EXPECT_EQ(run->earnedGold, 640);
    EXPECT_TRUE(run->ongoingRunExists);
    EXPECT_EQ(Stored<DungeonSave>()->enemies.size(), 18u);

    // Another key cannot continue this run.
    hellhand::test::ExpectError planted("continue asked with key 1 for a run of key 3; refused");
    EXPECT_FALSE(DungeonKeyShop::StartRun(*DgKeyData::GetKey(DgKey::Type::Short), *run, *keys));
    EXPECT_EQ(run->currentKeyId, DgKey::Type::Long);
    EXPECT_EQ(run->enemies, enemies);
}

// Level 7 and 300 percent without a run in progress contradict each other. StartRun reports this
// but still starts, with the level back at 1 and the reward at 100 percent. The Trash key keeps
// key amounts out of the test.
TEST_F(DungeonShopTest, ANewRunOnAnUnsettledSaveStartsAtLevelOne) {
    run->currentLevelId = 7;
    run->currentRewardPercent = 300;
    run->ApplySaveToStore();
    hellhand::test::ExpectError planted(
        "no run in progress but the save is at level 7, 300 percent");
    ASSERT_TRUE(DungeonKeyShop::StartRun(*DgKeyData::GetKey(DgKey::Type::Trash), *run, *keys));
    EXPECT_EQ(Stored<DungeonSave>()->currentLevelId, 1);
    EXPECT_EQ(Stored<DungeonSave>()->currentRewardPercent, 100);
}

}  // namespace

namespace {

// Negative amounts become 0 when the inventory is loaded. If -3 were kept, a bought key would
// raise it only to -2, and the player would have paid without being able to start.
TEST_F(DungeonShopTest, ANegativeStoredKeyAmountReadsAsNoKeySoABoughtKeyCounts) {
    mem->SetString("KeyInventory",
                   R"({"keys":[{"id":0,"amount":0},{"id":1,"amount":-3},{"id":2,"amount":2},)"
                   R"({"id":3,"amount":0},{"id":4,"amount":0},{"id":5,"amount":-2147483648}]})");
    // Drops the object loaded earlier, so GetSave has to read the text planted above. The
    // fixture's keys member is then pointed at the new object.
    KeyInventory::DeleteObj();
    {
        hellhand::test::ExpectError one("stored amount -3 of key type 1 is negative; read as 0");
        hellhand::test::ExpectError five("stored amount -2147483648 of key type 5 is negative");
        keys = KeyInventory::GetSave();
    }
    EXPECT_EQ(keys->GetAmount(1), 0);
    EXPECT_EQ(keys->GetAmount(2), 2);
    EXPECT_EQ(keys->GetAmount(5), 0);
    EXPECT_FALSE(DungeonKeyShop::CanStart(DgKey::Type::Short, *keys));

    user->gold = 500;
    KeyOffer o = Offer(DgKey::Type::Short, *user);
    ASSERT_TRUE(DungeonKeyShop::Buy(o, *user, *keys));
    EXPECT_EQ(keys->GetAmount(1), 1);
    EXPECT_TRUE(DungeonKeyShop::CanStart(DgKey::Type::Short, *keys));
}

}  // namespace
