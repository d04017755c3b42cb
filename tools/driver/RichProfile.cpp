/*
 * Fills the store with a ready-made profile by going through the game's own save objects, one kind
 * after another: the user, bags, worn items, potions, keys, two lost runs and finished
 * achievements. Items come from the shared random source, so adding, removing or moving a draw
 * changes all later items for the same seed. The key inventory is also handed to the dungeon
 * start, and the first legendary put in the bags decides which second achievement is finished.
 */
#include "RichProfile.h"

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharmData.h"
#include "items/Item.h"
#include "items/LegendaryData.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DgKeyData.h"
#include "world/DungeonKeyShop.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"

namespace hellhand::driver {

namespace {
// An achievement any play can finish, claimable for gold: "kill" counts.
constexpr int kFinishedAchievement = 1;
}  // namespace

void StoreRichProfile(const std::string& name) {
    platform::WriteScope scope;  // the whole profile lands at once
    auto user = UserSave::GetFreshSave(name);
    user->gold = 250000;
    user->soul = 20000;
    user->shard = 20000;
    user->ApplySaveToStore();

    auto inv = CharacterInventory::GetSave();
    // The two legendaries (rings) come first, so the first ring tile is one.
    Item::Ptr firstLegendary;
    for (int id : {1, 6}) {
        Item::Ptr legendary = LegendaryData::GetLegendary(id);
        if (!legendary) continue;
        if (!firstLegendary) firstLegendary = legendary;
        inv->AddItem(legendary->type, legendary);
    }
    // Up to 18 items: a draw that yields nothing is skipped, not repeated.
    for (int i = 0; i < 18; ++i)
        if (Item::Ptr item = Item::GenerateItem(false)) inv->AddItem(item->type, item);
    for (int act = 1; act <= 3; ++act)
        if (Item::Ptr charm = CharmData::GetCharm(act)) inv->AddItem(Item::ItemType::Charm, charm);

    auto worn = CharacterEquipment::GetSave();
    // The bags get charms 1 to 3 above; the worn one is number 4.
    worn->EquipItem(CharacterEquipment::Slot::Charm, CharmData::GetCharm(4));
    // The generator is not asked for a type, so items are drawn until one fits. After 50 misses
    // the slot stays empty. Misses are dropped, but they still use up random draws.
    for (auto [type, slot] :
         {std::pair{Item::ItemType::Ring, CharacterEquipment::Slot::LeftRing},
          std::pair{Item::ItemType::Necklace, CharacterEquipment::Slot::Necklace}})
        for (int tries = 0; tries < 50; ++tries)
            if (Item::Ptr item = Item::GenerateItem(false); item && item->type == type) {
                worn->EquipItem(slot, item);
                break;
            }

    auto potions = CharacterConsInventory::GetSave();
    for (int id = 1; id <= 12; ++id) potions->ChangeAmount(id, 1);  // within every capacity
    auto keys = KeyInventory::GetSave();
    // Ids 0 to 5 are the six key types.
    for (int id = 0; id <= 5; ++id) keys->ChangeAmount(id, 2);

    // A lost campaign run and a lost dungeon run, each with an item earned:
    // the menus settle them when they next open.
    auto campaign = CampaignSave::GetSave();
    campaign->selectedFloorId = 1;
    campaign->selectedLevelId = 3;
    campaign->lastLevelState = LevelState::Lost;
    campaign->earnedGold = 320;
    campaign->earnedSoul = 4;
    if (Item::Ptr item = Item::GenerateItem(false)) campaign->earnedItems.push_back(item);
    campaign->ApplySaveToStore();
    auto dungeon = DungeonSave::GetSave();
    // Started before the fields below are set, so that the lost result, level and earnings are
    // what ends up in the save, whatever the start put there.
    if (const auto key = DgKeyData::GetKey(DgKey::Type::Trash))
        DungeonKeyShop::StartRun(*key, *dungeon, *keys);  // the free dungeon: its enemies
    dungeon->ongoingRunExists = false;
    dungeon->currentLevelId = 2;
    dungeon->lastLevelState = LevelState::Lost;
    dungeon->earnedGold = 150;
    dungeon->earnedSoul = 2;
    if (Item::Ptr item = Item::GenerateItem(false)) dungeon->earnedItems.push_back(item);
    dungeon->ApplySaveToStore();

    auto achievements = AchievementSave::GetSave();
    std::vector<int> finished{kFinishedAchievement};
    // Without a legendary in the bags there is no id to derive, and just the first achievement is
    // finished.
    if (firstLegendary)
        finished.push_back(Achievement::kLegendaryBase +
                           static_cast<int>(firstLegendary->legendaryId));
    for (int id : finished)
        if (auto achi = achievements->GetAchievement(id)) {
            // Progress is raised to the maximum along with the flag, so the two agree. An id
            // without an achievement is passed over.
            achi->progress = achi->maxProgress;
            achi->completed = true;
            achi->prerequisiteOk = true;
            achi->completionDate = "2026/12/24 20:00:00 0";  // the same store on every run
            achievements->UpdateAchievement(achi);
        }
}

}  // namespace hellhand::driver
