/*
 * Adds an earned item to the campaign save unless it is null or lacks inventory room.
 */
#include "items/Item.h"
#include "world/CampaignSave.h"

namespace hellhand {

bool Item::SaveItemToCampaign(const Ptr& item, CampaignSave& campaignSave) {
    if (!item || !InventoryHasRoomFor(*item)) return false;
    campaignSave.AddEarnedItem(item);
    return true;
}

}  // namespace hellhand
