#pragma once
// Buying dungeon keys and spending them on a run: the buy popup's state (amount,
// total, which buttons can be pressed) and the writes of a purchase and of a
// run's start. The dungeon screen shows what these return.
#include <optional>

#include "save/SaveStore.h"
#include "world/DgKey.h"

namespace hellhand {

class UserSave;
class KeyInventory;
class DungeonSave;

// The buy popup for one key.
struct KeyOffer {
    DgKey::Type type = DgKey::Type::Trash;
    Currency currency = Currency::Gold;
    int price = 0;   // of one key
    int amount = 0;  // 0 when the funds do not cover one key
    int total = 0;   // price x amount, but the price of one while the amount is 0
    bool plusEnabled = false;
    bool minusEnabled = false;
    bool buyEnabled = false;
    bool totalRed = false;  // the funds do not cover one key

    bool operator==(const KeyOffer&) const = default;
};

class DungeonKeyShop {
  public:
    static constexpr int kAverageWeight = 50;
    static constexpr int kWeightPrecision = 15;

    // The popup as it opens. Nothing for a key sold for neither currency (the
    // free key) or for both (none is): there is nothing to buy.
    static std::optional<KeyOffer> OpenOffer(const DgKey& key, const UserSave& user);
    // One more key; the plus button goes off once the funds do not cover the next.
    static void Increase(KeyOffer& offer, const UserSave& user);
    // One key less; the minus button goes off at one.
    static void Decrease(KeyOffer& offer);
    // The player's funds in the offer's currency.
    static int Funds(const KeyOffer& offer, const UserSave& user);

    // Pays price x amount and adds the keys, as one action. Refused (false, an
    // error line, nothing written) when the amount is not positive or the
    // funds no longer cover it.
    static bool Buy(const KeyOffer& offer, UserSave& user, KeyInventory& keys);

    // Whether a new run can start with this key: the free key always, any
    // other only while one is owned (a negative stored amount owns none).
    static bool CanStart(DgKey::Type type, const KeyInventory& keys);

    // The start button. With a run in progress it continues that run: no key
    // is spent and the enemies are kept (`key` must then be the run's own key).
    // Otherwise the key's enemies are generated and, unless it is the free key,
    // one key is spent. False (and nothing written) when a new run is asked
    // for a key that is not owned.
    static bool StartRun(const DgKey& key, DungeonSave& run, KeyInventory& keys);
};

}  // namespace hellhand
