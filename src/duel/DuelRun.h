#pragma once
// The run a duel is fought in (a campaign floor or a dungeon run), apart from
// the screen: the saves the duel works on, the level's enemy, and the writes
// of the opening and of giving up. The ending's writes are DuelEnding's.
#include <memory>
#include <string>

#include "save/Enemy.h"

namespace hellhand {

class AchievementSave;
class CampaignSave;
class DungeonSave;
class CharacterEquipment;
class CharacterInventory;
class CharacterConsInventory;

class DuelRun {
  public:
    bool dungeon = false;
    std::shared_ptr<AchievementSave> achiSave;
    std::shared_ptr<CampaignSave> campaignSave;  // a campaign duel only
    std::shared_ptr<DungeonSave> dungeonSave;    // a dungeon duel only
    std::shared_ptr<CharacterEquipment> charEquipment;
    std::shared_ptr<CharacterInventory> charInventory;
    std::shared_ptr<CharacterConsInventory> charConsInventory;

    // The process-wide saves of a campaign or a dungeon duel.
    static DuelRun Load(bool dungeon);
    // Holds the process-wide save objects again: an overlay that fetched a
    // save (the consumable shop) made a new one, and a write through the old
    // object would store stale fields (the write always stores the current one).
    void TakeCurrentSaves();

    // The level's enemy, or null with the reason when the run's stored data
    // cannot give one (a floor or level outside the campaign, a dungeon level
    // past its enemies, an enemy without health).
    std::shared_ptr<Enemy> LevelEnemy(std::string* why) const;
    // The number of the level being fought.
    int LevelId() const;
    // The campaign's floor (0 in a dungeon).
    int FloorId() const;
    // The duel has opened: the level is in progress.
    void MarkOnGoing();
    // Given up (or impossible): the run is over as retired; its earnings stay
    // for the run's menu to settle.
    void Retire();
};

}  // namespace hellhand
