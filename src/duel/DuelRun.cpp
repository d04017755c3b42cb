/*
 * Binds a duel to the stored run it belongs to, either a campaign floor or a dungeon run. Load
 * fills just one of campaignSave and dungeonSave, and the `dungeon` flag tells the other methods
 * which one to use. LevelEnemy checks the stored position before handing out an opponent, while
 * MarkOnGoing and Retire write the level's state back. A missing run save makes those writes do
 * nothing and the level and floor numbers 0.
 */
#include "duel/DuelRun.h"

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementSave.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DungeonSave.h"
#include "world/FloorData.h"

namespace hellhand {

DuelRun DuelRun::Load(bool dungeon) {
    DuelRun run;
    run.dungeon = dungeon;
    run.achiSave = AchievementSave::GetSave();
    if (dungeon)
        run.dungeonSave = DungeonSave::GetSave();
    else
        run.campaignSave = CampaignSave::GetSave();
    run.charEquipment = CharacterEquipment::GetSave();
    run.charInventory = CharacterInventory::GetSave();
    run.charConsInventory = CharacterConsInventory::GetSave();
    return run;
}

void DuelRun::TakeCurrentSaves() {
    // Replaces a pointer only when both sides are set and differ. The run save that Load left null
    // therefore stays null, even if the process holds one of that kind.
    auto take = [](auto& held, const auto& current) {
        if (held && current && held != current) held = current;
    };
    take(achiSave, AchievementSave::Instance());
    take(campaignSave, CampaignSave::Instance());
    take(dungeonSave, DungeonSave::Instance());
    take(charEquipment, CharacterEquipment::Instance());
    take(charInventory, CharacterInventory::Instance());
    take(charConsInventory, CharacterConsInventory::Instance());
}

// `why` is written on every failure without a null check, so callers must pass a valid string; on
// success it is left untouched.
std::shared_ptr<Enemy> DuelRun::LevelEnemy(std::string* why) const {
    std::shared_ptr<Enemy> enemy;
    if (dungeon) {
        if (!dungeonSave) {
            *why = "no dungeon run save";
            return nullptr;
        }
        enemy = dungeonSave->EnemyAtLevel(dungeonSave->currentLevelId);
        if (!enemy) {
            *why = "dungeon level " + std::to_string(dungeonSave->currentLevelId) +
                   " has no enemy among the run's " + std::to_string(dungeonSave->enemies.size());
            return nullptr;
        }
    } else {
        if (!campaignSave) {
            *why = "no campaign save";
            return nullptr;
        }
        // The range check comes before the floor lookup, so FloorData is asked only for a position
        // that RunInRange accepted.
        if (!campaignSave->RunInRange()) {
            *why = "campaign floor " + std::to_string(campaignSave->selectedFloorId) + " level " +
                   std::to_string(campaignSave->selectedLevelId) +
                   " is not a level of the campaign";
            return nullptr;
        }
        Floor floor = FloorData::GetFloor(campaignSave->selectedFloorId);
        // Levels count from 1 and the list from 0, so level 3 reads index 2. A level of 0 would
        // wrap to a huge index, which the size test below rejects.
        const auto idx = static_cast<size_t>(campaignSave->selectedLevelId - 1);
        if (idx >= floor.enemies.size() || !floor.enemies[idx]) {
            *why = "campaign floor " + std::to_string(campaignSave->selectedFloorId) +
                   " has no enemy for level " + std::to_string(campaignSave->selectedLevelId);
            return nullptr;
        }
        enemy = floor.enemies[idx];
    }
    // DuelState::Face copies this health into enemyHp, and DuelRound::Decide ends a duel whose
    // enemy is below 1, so such an enemy could not be fought.
    if (enemy->hp <= 0) {
        *why =
            "the enemy \"" + enemy->name + "\" has no health (" + std::to_string(enemy->hp) + ")";
        return nullptr;
    }
    return enemy;
}

int DuelRun::LevelId() const {
    if (dungeon) return dungeonSave ? dungeonSave->currentLevelId : 0;
    return campaignSave ? campaignSave->selectedLevelId : 0;
}

int DuelRun::FloorId() const {
    return !dungeon && campaignSave ? campaignSave->selectedFloorId : 0;
}

void DuelRun::MarkOnGoing() {
    if (dungeon) {
        if (dungeonSave) dungeonSave->SetLastLevelState(LevelState::OnGoing);
    } else if (campaignSave) {
        campaignSave->SetLastLevelState(LevelState::OnGoing);
    }
}

void DuelRun::Retire() {
    // Declared first so that it stays alive across both setters below.
    platform::WriteScope scope;
    if (dungeon) {
        if (dungeonSave) {
            dungeonSave->SetOngoingRunExist(false);
            dungeonSave->SetLastLevelState(LevelState::Retired);
        }
    } else if (campaignSave) {
        campaignSave->SetOngoingRunExist(false);
        campaignSave->SetLastLevelState(LevelState::Retired);
    }
}

}  // namespace hellhand
