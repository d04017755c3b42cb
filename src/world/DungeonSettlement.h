#pragma once
// The end of a dungeon run: what the dungeon screen must do with the stored
// run when it opens (settle it, recover a duel that never reported its end,
// refuse a run that cannot be played), the result title, and the payout of
// the run's gold, soul and items into the profile and the inventory. Lost and
// retired runs are paid out like won ones.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "items/Item.h"
#include "save/SaveStore.h"
#include "world/DgKey.h"

namespace hellhand {

class AchievementSave;
class CharacterInventory;
class DungeonSave;
class UserSave;

// What a settlement paid out, for the result panel.
struct DungeonResult {
    LevelState state = LevelState::Fresh;
    std::optional<std::string> title;  // nothing: a state without a title of its own
    int gold = 0;                      // paid into the profile
    int soul = 0;
    std::vector<Item::Ptr> items;  // moved into the inventory, in order
};

class DungeonSettlement {
  public:
    enum class Opening {
        Nothing,           // no run, or one between levels
        Settle,            // the run has ended
        RecoverAbandoned,  // a duel left without an ending: settled as retired
        RetireUnplayable,  // a run in progress whose key, level or enemy cannot be right
    };

    // What opening the screen does with the stored run.
    static Opening OnOpening(const DungeonSave& run);
    // Whether the run's key, level and that level's enemy can be played; the
    // reason when not.
    static bool Playable(const DungeonSave& run, std::string* why = nullptr);

    // "You Lost at Level 4 of Dungeon of Agony", "Retired at Level ...",
    // "Dungeon of Agony Cleared"; nothing for any other state.
    static std::optional<std::string> Title(LevelState state, int level, DgKey::Type key);
    // The name a title uses for a key that is no key (an imported save).
    static constexpr const char* kUnknownDungeon = "Unknown Dungeon";

    // The opening's step: settles or recovers as OnOpening says, as one action;
    // nothing when there is nothing to settle.
    static std::optional<DungeonResult> SettleOnOpening(
        DungeonSave& run, UserSave& user, CharacterInventory& inventory,
        const std::shared_ptr<AchievementSave>& achievements);
    // The retire button: the run in progress ends as retired and is settled,
    // as one action. Nothing without a run in progress.
    static std::optional<DungeonResult> Retire(
        DungeonSave& run, UserSave& user, CharacterInventory& inventory,
        const std::shared_ptr<AchievementSave>& achievements);
    // Pays the run out and clears it (the run's state decides only the title).
    static DungeonResult Settle(DungeonSave& run, UserSave& user, CharacterInventory& inventory,
                                const std::shared_ptr<AchievementSave>& achievements);
};

}  // namespace hellhand
