// Random loot and legendary drops: members of Item defined with the runs,
// since a drop counts on the profile's pity counter and lands in a run save,
// both of which sit above the item model.
#include <algorithm>
#include <array>
#include <vector>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/Item.h"
#include "items/LegendaryData.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/DungeonSave.h"
#include "world/LootRoom.h"

namespace hellhand {

namespace {

constexpr std::array<const char*, 5> kColours = {"Black", "White", "Copper", "Silver", "Gold"};
constexpr std::array<const char*, 11> kNouns = {"Sun",    "Moon",    "Light",   "Darkness",
                                                "Dragon", "Serpent", "Boulder", "Fire",
                                                "Snow",   "Storm",   "Plague"};

// The fixed traits of one kind of random loot. More lines go with a lower weight per line: a ring
// has 4 at 1.0, a necklace 6 at 0.6.
struct LootKind {
    Item::ItemType type;
    size_t lines;
    float weight;
    const char* noun;  // " Ring of " etc.
    const char* sheet;
    // Upper bound of the picture index, which is drawn from 0 up to but not including it, so 24
    // means pictures 0 to 23.
    int pictures;
};

constexpr std::array<LootKind, 3> kKinds = {{
    {Item::ItemType::Ring, 4, 1.0f, " Ring of ", "Items/Rings", 24},
    {Item::ItemType::Necklace, 6, 0.6f, " Necklace of ", "Items/Necklaces", 12},
    {Item::ItemType::Bracelet, 5, 0.8f, " Bracelet of ", "Items/Bracelets", 12},
}};

}  // namespace

// Makes either a legendary or a regular item. A miss raises the profile's counter by one, and a
// counter at kPityLimit forces the legendary path, so after kPityLimit misses from 0 the next call
// takes it. Without a profile only the roll or the flag can.
Item::Ptr Item::GenerateItem(bool forceLegendary) {
    auto& rng = platform::Rng();
    auto user = UserSave::GetSave();
    if (!user) platform::Log::Error("loot: no profile stored; the legendary counter is not kept");
    const int pity = user ? user->legendaryPityDropTimer : 0;

    // The roll is drawn on every call so the order of draws never depends on the flag.
    const int roll = rng.Range(1, kPityLimit + 1);
    // A counter above the limit can only come from outside; it counts as reached
    // rather than climbing on forever.
    if (forceLegendary || roll == kPityLimit || pity >= kPityLimit) {
        // The counter is cleared before the pick and stays cleared when every legendary is already
        // held; the call then goes on to a regular item, so the result is never null.
        if (user) user->SetLegendaryPityDropTimer(0);
        if (Ptr legendary = PickALegendary()) return legendary;
    } else if (user) {
        user->SetLegendaryPityDropTimer(pity + 1);
    }

    const LootKind& kind = kKinds[static_cast<size_t>(rng.Range(0, 3))];
    std::vector<StatType> pool;
    for (int t = 0; t < kStatTypeCount; ++t) pool.push_back(static_cast<StatType>(t));

    auto item = std::make_shared<Item>();
    item->tier = TierType::Regular;
    item->shardValue = 50;
    item->rerollCost = 100;
    item->objPath = "ItemPrefab";

    // A necklace has two given lines, Mastery and Stamina. They leave the pool so the draw cannot
    // repeat them, and four more lines make up its six.
    if (kind.type == ItemType::Necklace) {
        item->stats.push_back(Stat(StatType::Mastery, kind.weight));
        item->stats.push_back(Stat(StatType::Stamina, kind.weight));
        std::erase(pool, StatType::Stamina);
        std::erase(pool, StatType::Mastery);
    }
    while (item->stats.size() < kind.lines) {
        const int at = rng.Range(0, static_cast<int>(pool.size()));
        const StatType type = pool[static_cast<size_t>(at)];
        pool.erase(pool.begin() + at);  // no type twice on one item
        item->statWeight = kind.weight;
        item->stats.push_back(Stat(type, kind.weight));
    }

    const char* colour =
        kColours[static_cast<size_t>(rng.Range(0, static_cast<int>(kColours.size())))];
    const char* noun = kNouns[static_cast<size_t>(rng.Range(0, static_cast<int>(kNouns.size())))];
    // The middle part brings its own spaces, as in Silver Ring of Storm.
    item->name = std::string(colour) + kind.noun + noun;
    item->spriteIndex = rng.Range(0, kind.pictures);
    item->spriteSheetPath = kind.sheet;
    item->type = kind.type;
    // Puts the lines in the order of their stat, whatever order they were drawn in; equal ones
    // keep the order of the draw.
    std::stable_sort(item->stats.begin(), item->stats.end(),
                     [](const Stat& a, const Stat& b) { return a.order < b.order; });
    return item;
}

// Draws among the legendaries the player neither stores nor wears, so none is given twice while
// held. Null means that all are held, and GenerateItem falls back to a regular item.
Item::Ptr Item::PickALegendary() {
    std::vector<int> candidates;
    for (int id = 1; id <= LegendaryData::GetLegendaryCount(); ++id) candidates.push_back(id);

    auto inventory = CharacterInventory::GetSave();
    auto equipment = CharacterEquipment::GetSave();
    std::vector<const Item*> held;
    for (const auto* list : {&inventory->rings, &inventory->bracelets, &inventory->necklaces})
        for (const auto& item : *list)
            if (item) held.push_back(item.get());
    for (const Ptr* slot :
         {&equipment->bracelet, &equipment->leftRing, &equipment->rightRing, &equipment->necklace})
        if (*slot) held.push_back(slot->get());

    for (const Item* item : held)
        if (item->tier == TierType::Legendary)
            std::erase(candidates, static_cast<int>(item->legendaryId));

    if (candidates.empty()) return nullptr;
    const int at = platform::Rng().Range(0, static_cast<int>(candidates.size()));
    return LegendaryData::GetLegendary(candidates[static_cast<size_t>(at)]);
}

bool Item::InventoryHasRoomFor(const Item& item) {
    return LootRoom::HasRoomFor(*CharacterInventory::GetSave(), item.type);
}

// True only when the item was handed to the run save. A null item, a full list of its type or a
// charm gives false and leaves the run save as it was.
bool Item::SaveItemToCampaign(const Ptr& item, CampaignSave& campaignSave) {
    if (!item || !InventoryHasRoomFor(*item)) return false;
    campaignSave.AddEarnedItem(item);
    return true;
}

bool Item::SaveItemToDungeon(const Ptr& item, DungeonSave& dungeonSave) {
    if (!item || !InventoryHasRoomFor(*item)) return false;
    dungeonSave.AddEarnedItem(item);
    return true;
}

}  // namespace hellhand
