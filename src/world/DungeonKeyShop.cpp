#include "world/DungeonKeyShop.h"

#include <string>

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Saturating.h"
#include "progress/UserSave.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"
#include "world/RunRecords.h"

namespace hellhand {

namespace {
using platform::Log;
using platform::SatMul;

int TypeNumber(DgKey::Type t) {
    return static_cast<int>(t);
}

// Whether the funds cover `count` keys, in 64 bits: a product saturated at the
// int limit would be "covered" by a fortune at that limit.
bool Covers(int funds, int price, long long count) {
    return funds >= static_cast<long long>(price) * count;
}
}  // namespace

int DungeonKeyShop::Funds(const KeyOffer& offer, const UserSave& user) {
    return offer.currency == Currency::Soul ? user.soul : user.gold;
}

std::optional<KeyOffer> DungeonKeyShop::OpenOffer(const DgKey& key, const UserSave& user) {
    KeyOffer o;
    o.type = key.type;
    if (key.goldCost > 0 && key.soulCost <= 0) {
        o.currency = Currency::Gold;
        o.price = key.goldCost;
    } else if (key.soulCost > 0 && key.goldCost <= 0) {
        o.currency = Currency::Soul;
        o.price = key.soulCost;
    } else {
        return std::nullopt;
    }
    const int funds = Funds(o, user);
    o.minusEnabled = false;
    o.total = o.price;
    if (funds >= o.price) {
        o.plusEnabled = Covers(funds, o.price, 2);
        o.buyEnabled = true;
        o.totalRed = false;
        o.amount = 1;
    } else {
        o.plusEnabled = false;
        o.buyEnabled = false;
        o.totalRed = true;
        o.amount = 0;
    }
    return o;
}

void DungeonKeyShop::Increase(KeyOffer& o, const UserSave& user) {
    // Its button is off then; a stray call must not raise the amount past the funds.
    if (!o.plusEnabled) return;
    o.minusEnabled = true;
    o.amount = platform::SatAdd(o.amount, 1);
    o.total = SatMul(o.price, o.amount);
    if (!Covers(Funds(o, user), o.price, static_cast<long long>(o.amount) + 1))
        o.plusEnabled = false;
}

void DungeonKeyShop::Decrease(KeyOffer& o) {
    if (o.amount <= 1) return;
    o.plusEnabled = true;
    o.amount -= 1;
    o.total = SatMul(o.price, o.amount);
    if (o.amount == 1) o.minusEnabled = false;
}

bool DungeonKeyShop::Buy(const KeyOffer& o, UserSave& user, KeyInventory& keys) {
    const int funds = Funds(o, user);
    if (o.amount <= 0 || o.price <= 0) {
        Log::Error("key shop: nothing to buy (amount " + std::to_string(o.amount) + ")");
        return false;
    }
    // The popup's buttons keep the amount within the funds; the funds can
    // still have changed under an open popup, and a purchase must never make
    // a debt.
    if (!Covers(funds, o.price, o.amount)) {
        const long long cost = static_cast<long long>(o.price) * o.amount;
        Log::Error("key shop: " + std::to_string(o.amount) + " key(s) of type " +
                   std::to_string(TypeNumber(o.type)) + " cost " + std::to_string(cost) +
                   ", the player has " + std::to_string(funds) + "; refused");
        return false;
    }
    const int cost = o.price * o.amount;  // covered by the funds, so within range
    platform::WriteScope scope;
    if (o.currency == Currency::Soul)
        user.SetSoul(funds - cost);
    else
        user.SetGold(funds - cost);
    keys.ChangeAmount(TypeNumber(o.type), o.amount);
    return true;
}

bool DungeonKeyShop::CanStart(DgKey::Type type, const KeyInventory& keys) {
    if (type == DgKey::Type::Trash) return true;
    return DgKey::KnownType(type) && keys.GetAmount(TypeNumber(type)) > 0;
}

bool DungeonKeyShop::StartRun(const DgKey& key, DungeonSave& run, KeyInventory& keys) {
    if (run.ongoingRunExists) {
        if (key.type != run.currentKeyId) {
            Log::Error("dungeon: continue asked with key " + std::to_string(TypeNumber(key.type)) +
                       " for a run of key " + std::to_string(TypeNumber(run.currentKeyId)) +
                       "; refused");
            return false;
        }
        platform::WriteScope scope;
        run.SetSelectedKeyId(key.type);
        run.SetOngoingRunExist(true);
        return true;
    }
    if (!CanStart(key.type, keys)) {
        Log::Error("dungeon: no key of type " + std::to_string(TypeNumber(key.type)) +
                   " to open a run with; refused");
        return false;
    }
    platform::WriteScope scope;
    // A settled run leaves level 1 at 100 percent; an imported save may not,
    // and a new run must not begin half-way down or at another's multiplier.
    if (run.currentLevelId != 1 || run.currentRewardPercent != 100) {
        Log::Error("dungeon: no run in progress but the save is at level " +
                   std::to_string(run.currentLevelId) + ", " +
                   std::to_string(run.currentRewardPercent) +
                   " percent; the new run starts at level 1, 100");
        run.SetCurrentLevelId(1);
        run.SetCurrentRewardPercent(100);
    }
    run.SetSelectedKeyId(key.type);
    run.SetEnemies(key, kAverageWeight, kWeightPrecision);
    if (key.type != DgKey::Type::Trash) keys.ChangeAmount(TypeNumber(key.type), -1);
    run.SetOngoingRunExist(true);
    RunHistory::BeginRun(RunRecord::Kind::Dungeon, 0, key.type);
    return true;
}

}  // namespace hellhand
