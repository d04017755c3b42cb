/*
 * Decides what a stored run needs when the screen opens, and closes runs. OnOpening sorts the run
 * by its last level state and its in-progress flag, and SettleOnOpening acts on the answer. A run
 * that was cut off, cannot be played or is given up is first marked as retired, then takes the
 * same path through Settle as one that ended by itself. Settle pays out, records and clears, in
 * that order, because the clear wipes what the first two read.
 */
#include "world/DungeonSettlement.h"

#include <string>

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "world/DgKeyData.h"
#include "world/DungeonSave.h"
#include "world/RunPayout.h"
#include "world/RunRecords.h"

namespace hellhand {

namespace {
using platform::Log;

// Each of the two setters writes the store, so callers open a WriteScope first to keep both in one
// action with the settlement.
void EndAsRetired(DungeonSave& run) {
    run.SetOngoingRunExist(false);
    run.SetLastLevelState(LevelState::Retired);
}
}  // namespace

// The order of the tests matters: once the level is in range, a null enemy can only mean an empty
// slot, and `hp` is read only from an enemy that exists. The first failure gives the reason, and
// an empty reason means playable.
bool DungeonSettlement::Playable(const DungeonSave& run, std::string* why) {
    std::string reason;
    if (!run.KeyInRange()) {
        reason =
            "its key " + std::to_string(static_cast<int>(run.currentKeyId)) + " is no dungeon key";
    } else if (!run.LevelInRange()) {
        reason = "its level " + std::to_string(run.currentLevelId) + " lies outside its " +
                 std::to_string(run.enemies.size()) + " enemies";
    } else if (auto e = run.EnemyAtLevel(run.currentLevelId); !e) {
        reason = "level " + std::to_string(run.currentLevelId) + " has no enemy";
    } else if (e->hp <= 0) {
        reason = "the enemy of level " + std::to_string(run.currentLevelId) + " has no health";
    }
    if (why) *why = reason;
    return reason.empty();
}

DungeonSettlement::Opening DungeonSettlement::OnOpening(const DungeonSave& run) {
    const LevelState s = run.lastLevelState;
    // A duel writes "no run" before the loss or the retirement, so either of
    // those ends the run whatever the flag says.
    if (s == LevelState::Lost || s == LevelState::Retired) return Opening::Settle;
    // A won level with the flag still set is a run between levels, so it goes on to the
    // playability test below.
    if (s == LevelState::Won && !run.ongoingRunExists) return Opening::Settle;
    // In a duel when the game stopped; without the flag, a duel cut off
    // between its two ending writes.
    if (s == LevelState::OnGoing) return Opening::RecoverAbandoned;
    // The flag has to be tested as well: a cleared run has no enemy at level 1, so Playable alone
    // would reject it on each opening.
    if (run.ongoingRunExists && !Playable(run)) return Opening::RetireUnplayable;
    return Opening::Nothing;
}

std::optional<std::string> DungeonSettlement::Title(LevelState state, int level, DgKey::Type key) {
    const auto k = DgKeyData::GetKey(key);
    return RunPayout::Title(state, level, k ? k->dungeonName : kUnknownDungeon);
}

DungeonResult DungeonSettlement::Settle(DungeonSave& run, UserSave& user,
                                        CharacterInventory& inventory,
                                        const std::shared_ptr<AchievementSave>& achievements) {
    platform::WriteScope scope;
    DungeonResult r;
    r.state = run.lastLevelState;
    r.title = Title(run.lastLevelState, run.currentLevelId, run.currentKeyId);
    RunPayout paid = RunPayout::PayOut(run.earnedGold, run.earnedSoul, run.earnedItems, user,
                                       inventory, achievements, "dungeon settlement");
    r.gold = paid.gold;
    r.soul = paid.soul;
    r.items = std::move(paid.items);

    // The run goes into the records with the settlement that ends it.
    RunEnd end;
    end.kind = RunRecord::Kind::Dungeon;
    end.keyType = run.currentKeyId;
    const auto key = DgKeyData::GetKey(run.currentKeyId);
    end.place = key ? key->dungeonName : kUnknownDungeon;
    end.state = run.lastLevelState;
    end.level = run.currentLevelId;
    // The endless run's list grows by blocks, so its size is no final length and 0 is recorded
    // instead. Other keys get one enemy per level, so the size is the total.
    end.levelsTotal =
        run.currentKeyId == DgKey::Type::Endless ? 0 : static_cast<int>(run.enemies.size());
    end.gold = r.gold;
    end.soul = r.soul;
    // Counted from `r`, since the items have already been moved out of `paid`.
    end.items = static_cast<int>(r.items.size());
    RunHistory::Finish(end);

    run.ClearCurrentRun();
    return r;
}

std::optional<DungeonResult> DungeonSettlement::SettleOnOpening(
    DungeonSave& run, UserSave& user, CharacterInventory& inventory,
    const std::shared_ptr<AchievementSave>& achievements) {
    std::string why;
    switch (OnOpening(run)) {
        case Opening::Nothing:
            return std::nullopt;
        case Opening::Settle:
            return Settle(run, user, inventory, achievements);
        case Opening::RecoverAbandoned: {
            // Opened before the run is marked and held until Settle returns, so the marking and
            // the payout belong to one action.
            platform::WriteScope scope;
            EndAsRetired(run);
            return Settle(run, user, inventory, achievements);
        }
        case Opening::RetireUnplayable: {
            // Asked a second time only for the reason, which OnOpening does not pass on.
            Playable(run, &why);
            Log::Error("DungeonMenu: the run in progress cannot be played (" + why +
                       "); it is settled as retired");
            platform::WriteScope scope;
            EndAsRetired(run);
            return Settle(run, user, inventory, achievements);
        }
    }
    return std::nullopt;
}

std::optional<DungeonResult> DungeonSettlement::Retire(
    DungeonSave& run, UserSave& user, CharacterInventory& inventory,
    const std::shared_ptr<AchievementSave>& achievements) {
    // Settle clears this flag, so a second press after a settlement stops here and pays nothing
    // again.
    if (!run.ongoingRunExists) {
        Log::Error("DungeonMenu: retire pressed without a run in progress; nothing to do");
        return std::nullopt;
    }
    platform::WriteScope scope;
    EndAsRetired(run);
    return Settle(run, user, inventory, achievements);
}

}  // namespace hellhand
