// The consumable shop's rules without a screen: prices by currency, how many
// can be bought within capacity and funds, the popup's buttons and red
// total, the purchase and what it writes, and stored counts that are wrong.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "harness/ExpectError.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CharacterConsInventory.h"
#include "world/ConsumableData.h"
#include "world/ConsumableShop.h"

using namespace hellhand;
using namespace hellhand::platform;
using T = Consumable::Type;

namespace {

// Returns the record by value, so a test can alter its copy without touching the shop's data.
Consumable Get(T type) {
    return ConsumableData::GetConsumable(type);
}

}  // namespace

TEST(ConsumableShopRules, FlasksCostSoulPotionsAndElixirsGoldNothingElseIsForSale) {
    struct Case {
        T type;
        Currency currency;
        int price;
    };
    // The price follows from the record alone: a soul cost gives a price in soul, a gold cost one
    // in gold. The two 500 rows show that gold prices differ between consumables.
    const Case cases[] = {
        {T::ExtraLife, Currency::Soul, 200},     {T::PercentLifeProt, Currency::Soul, 200},
        {T::RestoreHealth, Currency::Gold, 200}, {T::HitChance, Currency::Gold, 200},
        {T::MasteryBoost, Currency::Gold, 500},  {T::PercentDamage, Currency::Gold, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(ConsumableShop::PriceOf(Get(c.type)), (ShopPrice{c.currency, c.price}));
    }
    // A default-made record has no cost in either currency, so the result is an empty optional and
    // not a price of 0.
    EXPECT_FALSE(ConsumableShop::PriceOf(Consumable{}).has_value());
    // A gold price wins where a record had both.
    Consumable both = Get(T::RestoreHealth);
    // The gold cost of 200 is still set in this copy, so the record now has both.
    both.soulCost = 50;
    EXPECT_EQ(ConsumableShop::PriceOf(both), (ShopPrice{Currency::Gold, 200}));
}

// BuyState gets plain numbers, so the popup's rules can be tried without a profile or an
// inventory.
TEST(ConsumableShopRules, PopupButtonsAndTotalFollowCapacityAndFunds) {
    struct Case {
        const char* what;
        int owned, capacity, funds, price, amount;
        ShopBuyState expected;  // amount, total, plus, minus, buy, short
    };
    // The total is price times amount. Plus is on while one more still fits both the room and the
    // funds, and minus is on above 1. With 150 soul against a price of 200 the amount stays at 1
    // and the total is shown as short, with buying off. With 2 of 5 owned and 1500 gold at 500
    // each, three can be bought, so at 2 both buttons are on.
    const Case cases[] = {
        {"1000 gold, no healing: opens at 1 for 200, plus on",
         0,
         5,
         1000,
         200,
         1,
         {1, 200, true, false, true, false}},
        {"... four presses later: 5 for 1000, plus off",
         0,
         5,
         1000,
         200,
         5,
         {5, 1000, false, true, true, false}},
        {"... at 4 one more still fits and is paid",
         0,
         5,
         1000,
         200,
         4,
         {4, 800, true, true, true, false}},
        {"4 healing owned: plus starts off",
         4,
         5,
         1000,
         200,
         1,
         {1, 200, false, false, true, false}},
        {"150 soul, a flask: red 200, no buy",
         0,
         1,
         150,
         200,
         1,
         {1, 200, false, false, false, true}},
        {"a flask with soul enough: capacity 1 keeps plus off",
         0,
         1,
         5000,
         200,
         1,
         {1, 200, false, false, true, false}},
        {"399 gold pays one, not two", 0, 5, 399, 200, 1, {1, 200, false, false, true, false}},
        {"exactly the price", 0, 5, 200, 200, 1, {1, 200, false, false, true, false}},
        {"elixirs at 500", 2, 5, 1500, 500, 2, {2, 1000, true, true, true, false}},
        {"a negative stored count is none", -3, 5, 1000, 200, 4, {4, 800, true, true, true, false}},
        {"in debt (an imported profile)", 0, 5, -50, 200, 1, {1, 200, false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ConsumableShop::BuyState(c.owned, c.capacity, c.funds, c.price, c.amount),
                  c.expected);
    }
}

// The result is the smaller of the free room and the funds divided by the price, rounded down. 999
// gold at 200 pays for 4 although there is room for 5; with 4 of 5 owned, 1000 gold still buys
// only 1.
TEST(ConsumableShopRules, MostThatCanBeBoughtIsTheSmallerOfRoomAndFunds) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        int owned, capacity, funds, price, most;
    };
    // The row with kMin needs the negative count treated as 0 before the subtraction, since 5 -
    // kMin does not fit in an int. Negative funds give 0, never a negative amount.
    const Case cases[] = {
        {0, 5, 1000, 200, 5},
        {0, 5, 999, 200, 4},
        {4, 5, 1000, 200, 1},
        {5, 5, 1000, 200, 0},
        // above capacity: no room, not a negative amount
        {7, 5, 1000, 200, 0},
        {-3, 5, 1000, 200, 5},
        {kMin, 5, kMax, 200, 5},
        {0, 1, 150, 200, 0},
        {0, 1, 200, 200, 1},
        // no price: nothing for sale (and no division by zero)
        {0, 5, 1000, 0, 0},
        {0, 5, -1000, 200, 0},
        {0, 5, kMax, 500, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + "/" + std::to_string(c.capacity) + " with " +
                     std::to_string(c.funds));
        EXPECT_EQ(ConsumableShop::MaxBuyAmount(c.owned, c.capacity, c.funds, c.price), c.most);
    }
}

// The two ends are treated differently: a count above the capacity is shown unchanged and counts
// as full, while a negative one is shown as 0 and is not full.
TEST(ConsumableShopRules, OwnedTextAndFullness) {
    struct Case {
        int stored, capacity;
        const char* text;
        bool full;
    };
    const Case cases[] = {
        {2, 5, "2/5", false},
        {5, 5, "5/5", true},
        {0, 1, "0/1", false},
        {1, 1, "1/1", true},
        // shown as it stands: the duel can drink all seven
        {7, 5, "7/5", true},
        {-3, 5, "0/5", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ConsumableShop::OwnedText(c.stored, c.capacity), c.text);
        EXPECT_EQ(ConsumableShop::IsFull(c.stored, c.capacity), c.full);
    }
}

namespace {

// Gives each purchase a new profile and inventory over an in-memory store. Buy works on the live
// objects; the Stored helpers then show what it wrote.
class ShopPurchase : public ::testing::Test {
  protected:
    // The store is swapped first, so the profile and inventory created below belong to the memory
    // store and not to the one in use before. A new profile has 1000 gold, which several tests
    // rely on without setting it.
    void SetUp() override {
        oldPrefs = SetPreferences(std::make_unique<MemoryPreferences>());
        UserSave::DeleteObj();
        AchievementSave::DeleteObj();
        profile = UserSave::GetFreshSave("Beatrice");
        inventory = CharacterConsInventory::SetSave("");
    }
    // The cached saves go before the earlier store returns, so the next test cannot pick up
    // objects made here.
    void TearDown() override {
        UserSave::DeleteObj();
        CharacterConsInventory::DeleteObj();
        AchievementSave::DeleteObj();
        SetPreferences(std::move(oldPrefs));
    }
    // What a later start reads back.
    static std::shared_ptr<UserSave> StoredProfile() {
        // Parses the stored text again instead of returning the live object, so a purchase that
        // was not written would be noticed.
        return UserSave::TryParse(Preferences().GetString("UserSave"));
    }
    static std::shared_ptr<CharacterConsInventory> StoredInventory() {
        return CharacterConsInventory::TryParse(Preferences().GetString("CharacterConsInventory"));
    }

    std::unique_ptr<PreferencesStore> oldPrefs;
    std::shared_ptr<UserSave> profile;
    std::shared_ptr<CharacterConsInventory> inventory;
};

}  // namespace

TEST_F(ShopPurchase, FiveHealingPotionsFor1000GoldAreStoredWithTheGoldSpent) {
    profile->SetGold(1000);
    // Five at 200 each take exactly the 1000 gold, and five is also the full capacity, so both
    // limits are met at once.
    ASSERT_TRUE(ConsumableShop::Buy(*profile, *inventory, Get(T::RestoreHealth), 5));
    EXPECT_EQ(profile->gold, 0);
    // Amounts are looked up by the number of the consumable's type; RestoreHealth is 5.
    EXPECT_EQ(inventory->GetAmount(5), 5);
    // Both pointers are checked before the lines below use them.
    ASSERT_TRUE(StoredProfile() && StoredInventory());
    EXPECT_EQ(StoredProfile()->gold, 0);
    EXPECT_EQ(StoredInventory()->GetAmount(5), 5);
    // Spending is no gain: nothing reaches the achievements.
    EXPECT_FALSE(Preferences().HasKey("AchievementSave"));
}

TEST_F(ShopPurchase, AFlaskIsPaidInSoulAndLeavesGoldAlone) {
    profile->SetSoul(450);  // a gain, reported
    // Taken after the gain, so the comparison at the end sees only what the purchase might add.
    const std::string achievementsBefore = Preferences().GetString("AchievementSave");
    ASSERT_TRUE(ConsumableShop::Buy(*profile, *inventory, Get(T::PercentLifeProt), 1));
    // 450 soul less the 200 for one flask. The gold is still the 1000 of a new profile.
    EXPECT_EQ(StoredProfile()->soul, 250);
    EXPECT_EQ(StoredProfile()->gold, 1000);
    EXPECT_EQ(StoredInventory()->GetAmount(4), 1);
    EXPECT_EQ(Preferences().GetString("AchievementSave"), achievementsBefore);
}

// Buy checks the amount itself and does not depend on the popup having switched its buttons off. A
// refusal leaves both stored texts exactly as they were.
TEST_F(ShopPurchase, AnAmountTheButtonsWouldNotAllowChangesNothing) {
    struct Case {
        const char* what;
        T type;
        int gold, soul, owned, amount;
    };
    // Each row breaks one limit: 2 owned plus 4 is 6, above the capacity of 5; two elixirs cost
    // 1000 against 999 gold; a flask has room for 1 only; and 150 soul is less than 200, however
    // much gold there is.
    const Case cases[] = {
        {"zero", T::RestoreHealth, 1000, 0, 0, 0},
        {"negative (would pay the player)", T::RestoreHealth, 1000, 0, 0, -2},
        {"past capacity", T::RestoreHealth, 5000, 0, 2, 4},
        {"more than the gold pays", T::MasteryBoost, 999, 0, 0, 2},
        {"a second flask", T::ExtraLife, 0, 1000, 1, 1},
        {"a flask without soul", T::OneHealth, 100000, 150, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile->SetGold(c.gold);
        profile->SetSoul(c.soul);
        inventory = CharacterConsInventory::SetSave("");
        inventory->ChangeAmount(static_cast<int>(c.type), c.owned);
        // The texts are taken after the case has been set up, because the setters above write too.
        const std::string profileBefore = Preferences().GetString("UserSave");
        const std::string inventoryBefore = Preferences().GetString("CharacterConsInventory");
        hellhand::test::ExpectError refused(std::to_string(c.amount) + " of \"" + Get(c.type).name +
                                            "\" cannot be bought");
        EXPECT_FALSE(ConsumableShop::Buy(*profile, *inventory, Get(c.type), c.amount));
        EXPECT_EQ(Preferences().GetString("UserSave"), profileBefore);
        EXPECT_EQ(Preferences().GetString("CharacterConsInventory"), inventoryBefore);
    }
}

// The purchase starts from 0 and not from -3: adding 2 to the stored count would leave -1, and the
// player would have paid 400 gold for nothing.
TEST_F(ShopPurchase, ANegativeStoredCountIsSetRightSoThePlayerGetsWhatTheyPaidFor) {
    // Of the ids 1 to 12 only 6 is in the text, so 11 are lacking; 13 is not one of the twelve.
    // The line is expected from the loading below.
    hellhand::test::ExpectError lacked("lacked 11 of the twelve consumables");
    inventory = CharacterConsInventory::SetSave(
        R"({"consumables":[{"id":6,"amount":-3},{"id":6,"amount":4},{"id":13,"amount":2}]})");
    ASSERT_TRUE(ConsumableShop::Buy(*profile, *inventory, Get(T::RegenHealth), 2));
    auto stored = StoredInventory();
    ASSERT_TRUE(stored);
    // The first entry for id 6 is the one that counts: it was -3 and is now 2. Two at 200 each
    // bring the gold from 1000 to 600.
    EXPECT_EQ(stored->GetAmount(6), 2);
    EXPECT_EQ(StoredProfile()->gold, 600);
    // The rest of the stored list is kept as it was.
    ASSERT_GE(stored->consumables.size(), 3u);
    // The second entry for id 6 and the unknown id 13 keep their places and amounts, so a purchase
    // does not tidy up data it has no use for.
    EXPECT_EQ(stored->consumables[1].amount, 4);
    EXPECT_EQ(stored->consumables[2].id, 13);
    EXPECT_EQ(stored->consumables[2].amount, 2);
}

TEST(ConsumableShopRules, StoredEntriesTheShopCannotTakeAtFaceValueAreNamed) {
    CharacterConsInventory inv;
    // Seven entries, of which the last two are in order and must yield no line. The second entry
    // for id 5 is reported for being a repeat, although its amount of 1 would be fine.
    inv.consumables = {{5, 7}, {6, -3}, {13, 2}, {0, 1}, {5, 1}, {7, 2}, {1, 1}};
    const std::vector<std::string> lines = ConsumableShop::InventoryProblems(inv);
    const char* expected[] = {
        "amount 7 of \"Potion of Healing\" is above its capacity 5",
        "amount -3 of \"Potion of Regeneration\" is negative",
        "unknown consumable id 13 (amount 2)",
        "unknown consumable id 0 (amount 1)",
        "second entry for consumable id 5 (amount 1)",
    };
    // The sizes must match before the loop, which uses one index for both lists. The lines come in
    // the order of the entries.
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos);
    }

    CharacterConsInventory clean;
    // Ids 1 to 4 hold 1 and the others 5, so each entry is exactly at its capacity. Being full is
    // not a problem to report; only going above it is.
    for (int id = 1; id <= 12; ++id) clean.consumables.push_back({id, id <= 4 ? 1 : 5});
    EXPECT_TRUE(ConsumableShop::InventoryProblems(clean).empty());
}
