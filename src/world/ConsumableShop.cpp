/*
 * Works out prices, buying limits and popup state from plain numbers, and carries out the purchase
 * on the profile and the inventory. A price names its currency, the currency selects the funds,
 * and the funds together with the stored count and the capacity give the largest amount on offer.
 * Buy repeats that calculation from the objects it is given instead of relying on a popup state
 * worked out earlier, and writes only after both refusals are passed. Negative stored counts go
 * through one clamp, so display, limits and purchase agree on them.
 */
#include "world/ConsumableShop.h"

#include <algorithm>
#include <set>

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Saturating.h"
#include "world/ConsumableData.h"

namespace hellhand {

using platform::SatMul;
using platform::SatSub;

std::optional<ShopPrice> ConsumableShop::PriceOf(const Consumable& consumable) {
    // Gold wins when both costs are set. A cost of 0 or below counts as unset, so a returned price
    // is above 0.
    if (consumable.goldCost > 0) return ShopPrice{Currency::Gold, consumable.goldCost};
    if (consumable.soulCost > 0) return ShopPrice{Currency::Soul, consumable.soulCost};
    return std::nullopt;
}

int ConsumableShop::Funds(const UserSave& profile, Currency currency) {
    switch (currency) {
        case Currency::Gold:
            return profile.gold;
        case Currency::Soul:
            return profile.soul;
        case Currency::Shard:
            return profile.shard;
    }
    return 0;
}

int ConsumableShop::OwnedCount(int storedAmount) {
    return std::max(storedAmount, 0);
}

std::string ConsumableShop::OwnedText(int storedAmount, int maxCapacity) {
    return std::to_string(OwnedCount(storedAmount)) + "/" + std::to_string(maxCapacity);
}

bool ConsumableShop::IsFull(int storedAmount, int maxCapacity) {
    return OwnedCount(storedAmount) >= maxCapacity;
}

int ConsumableShop::MaxBuyAmount(int storedAmount, int maxCapacity, int funds, int price) {
    if (price <= 0 || funds <= 0) return 0;
    const int room = SatSub(maxCapacity, OwnedCount(storedAmount));
    // With 2 owned of 5, funds 1250 and price 500, room is 3 and the funds pay for 2, so the
    // answer is 2. A count above capacity makes room negative, which the outer max turns into 0.
    return std::max(0, std::min(room, funds / price));
}

ShopBuyState ConsumableShop::BuyState(int storedAmount, int maxCapacity, int funds, int price,
                                      int amount) {
    const int owned = OwnedCount(storedAmount);
    ShopBuyState s;
    s.amount = amount;
    // The product stops at the int limit instead of wrapping to a small or negative total that the
    // funds would seem to cover.
    s.total = SatMul(price, amount);
    s.minusEnabled = amount > 1;
    s.buyEnabled = funds >= s.total;
    s.totalShort = !s.buyEnabled;
    // One more must fit under the capacity and be paid for.
    s.plusEnabled = platform::SatAdd(owned, amount) < maxCapacity &&
                    funds >= SatMul(price, platform::SatAdd(amount, 1));
    return s;
}

bool ConsumableShop::Buy(UserSave& profile, CharacterConsInventory& inventory,
                         const Consumable& consumable, int amount) {
    const std::optional<ShopPrice> price = PriceOf(consumable);
    if (!price) {
        platform::Log::Error("consumable shop: \"" + consumable.name +
                             "\" has no price; nothing bought");
        return false;
    }
    const int funds = Funds(profile, price->currency);
    const int stored = inventory.GetAmount(consumable.id);
    const int most = MaxBuyAmount(stored, consumable.maxCapacity, funds, price->amount);
    if (amount < 1 || amount > most) {
        platform::Log::Error("consumable shop: " + std::to_string(amount) + " of \"" +
                             consumable.name + "\" cannot be bought (at most " +
                             std::to_string(most) + "); nothing bought");
        return false;
    }

    // The profile and the inventory change together or not at all.
    platform::WriteScope scope;
    // Since amount is at most funds / price, the product cannot exceed the funds: 1250 - 500 x 2
    // leaves 250.
    const int rest = SatSub(funds, SatMul(price->amount, amount));
    // PriceOf yields gold or soul but no shard, so the other branch is soul.
    if (price->currency == Currency::Gold)
        profile.SetGold(rest);
    else
        profile.SetSoul(rest);
    // The limit was worked out as if a negative count were 0, so the entry must match before the
    // addition: buying 2 on a stored -3 ends at 2, not -1.
    if (stored < 0) {
        // The first entry is the one GetAmount and ChangeAmount use.
        for (auto& entry : inventory.consumables)
            if (entry.id == consumable.id) {
                entry.amount = 0;
                break;
            }
    }
    inventory.ChangeAmount(consumable.id, amount);
    return true;
}

std::vector<std::string> ConsumableShop::InventoryProblems(
    const CharacterConsInventory& inventory) {
    std::vector<std::string> lines;
    std::set<int> seen;
    for (const auto& entry : inventory.consumables) {
        const std::string amount = std::to_string(entry.amount);
        if (entry.id < 1 || entry.id > ConsumableData::kCount) {
            lines.push_back(
                "consumable shop: the stored inventory has an entry for unknown consumable id " +
                std::to_string(entry.id) + " (amount " + amount + "); kept and not shown");
            continue;
        }
        // Unknown ids were skipped above, so only ids 1 to 12 enter the set. A repeated id is
        // reported without checking its amount against the capacity.
        if (!seen.insert(entry.id).second) {
            lines.push_back(
                "consumable shop: the stored inventory has a second entry for consumable id " +
                std::to_string(entry.id) + " (amount " + amount + "); only the first counts");
            continue;
        }
        const Consumable c = ConsumableData::GetConsumable(static_cast<Consumable::Type>(entry.id));
        if (entry.amount < 0)
            lines.push_back("consumable shop: the stored amount " + amount + " of \"" + c.name +
                            "\" is negative; counted as 0, a purchase sets it right");
        else if (entry.amount > c.maxCapacity)
            lines.push_back("consumable shop: the stored amount " + amount + " of \"" + c.name +
                            "\" is above its capacity " + std::to_string(c.maxCapacity) +
                            "; shown as it stands, no more can be bought");
    }
    return lines;
}

}  // namespace hellhand
