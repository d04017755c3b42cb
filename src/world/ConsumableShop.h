#pragma once
// The consumable shop's rules, without a screen: what a consumable costs and
// in which currency, how many the player may still buy within its capacity
// and their funds, what the buy popup's buttons and total show for a chosen
// amount, and the purchase itself.
//
// Stored counts may come from an imported cloud copy: a negative count is
// counted as none (nothing to drink, and buying must not pay to fill a hole),
// a count above capacity is shown as it stands and leaves no room to buy.
#include <optional>
#include <string>
#include <vector>

#include "progress/UserSave.h"
#include "save/SaveStore.h"
#include "world/CharacterConsInventory.h"
#include "world/Consumable.h"

namespace hellhand {

// The price of one unit and the currency it is paid in.
struct ShopPrice {
    Currency currency = Currency::Gold;
    int amount = 0;
    bool operator==(const ShopPrice&) const = default;
};

// What the buy popup shows for one chosen amount.
struct ShopBuyState {
    int amount = 0;
    int total = 0;  // price x amount
    bool plusEnabled = false;
    bool minusEnabled = false;
    bool buyEnabled = false;
    bool totalShort = false;  // the funds do not pay the total: shown red
    bool operator==(const ShopBuyState&) const = default;
};

class ConsumableShop {
  public:
    // Gold when the consumable has a gold price, otherwise soul when it has a
    // soul price; nothing when it has neither (not for sale).
    static std::optional<ShopPrice> PriceOf(const Consumable& consumable);
    // The profile's gold or soul (or shard).
    static int Funds(const UserSave& profile, Currency currency);

    // A stored count as the shop counts it: negative counts are none.
    static int OwnedCount(int storedAmount);
    // The entry's count: owned "/" capacity, e.g. "2/5".
    static std::string OwnedText(int storedAmount, int maxCapacity);
    // Owned to capacity (or beyond): it cannot be chosen for buying.
    static bool IsFull(int storedAmount, int maxCapacity);
    // The most that can be bought now: the smaller of the room left and what
    // the funds pay for; 0 when nothing can be bought.
    static int MaxBuyAmount(int storedAmount, int maxCapacity, int funds, int price);

    // The popup for `amount` (at least 1): minus from 2 on, plus while one
    // more fits and is paid for, buy and a plain total while the funds pay
    // for this amount.
    static ShopBuyState BuyState(int storedAmount, int maxCapacity, int funds, int price,
                                 int amount);

    // Buys `amount` of the consumable in one write scope: the currency is
    // set to funds - price x amount through the profile's setter, then the
    // amount is added to the inventory (a negative stored count is first set
    // to 0). Refuses, changing nothing, an amount outside 1..MaxBuyAmount or
    // a consumable without a price.
    static bool Buy(UserSave& profile, CharacterConsInventory& inventory,
                    const Consumable& consumable, int amount);

    // One log line for every stored entry the shop cannot take at face
    // value: counts below 0 or above capacity, ids outside 1..12, a second
    // entry for the same id (only the first counts). Nothing is changed.
    static std::vector<std::string> InventoryProblems(const CharacterConsInventory& inventory);
};

}  // namespace hellhand
