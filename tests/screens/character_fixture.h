#pragma once
// The character screen driven headless: an in-memory store seeded with a
// profile, equipment and inventory, the scene loaded through the engine, and
// small helpers to make items with known lines and read the stored saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharmData.h"
#include "items/LegendaryData.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "platform/widgets/ScrollView.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "screens/character/CharacterMain.h"
#include "screens/character/CharacterMainLayout.h"
#include "screens/common/SceneNames.h"
#include "world/SavesFixture.h"

namespace hh_character {

using namespace hellhand;
using namespace hellhand::platform;
using ST = Item::StatType;

// A line of `type` with exactly `value` (the constructor's roll is replaced).
inline Stat Line(ST type, float value, float weight = 1) {
    Stat s(type, weight);
    s.value = value;
    return s;
}

// A random-loot ring, necklace or bracelet with the given lines.
inline Item::Ptr Regular(Item::ItemType type, const std::string& name, std::vector<Stat> lines,
                         int sprite = 0) {
    auto item = testkit::PlainItem(type, name, sprite);
    item->tier = Item::TierType::Regular;
    item->shardValue = 50;
    item->rerollCost = 100;
    item->statWeight =
        type == Item::ItemType::Ring ? 1.0f : (type == Item::ItemType::Bracelet ? 0.8f : 0.6f);
    item->stats = std::move(lines);
    return item;
}

inline Item::Ptr Ring(const std::string& name, std::vector<Stat> lines, int sprite = 0) {
    return Regular(Item::ItemType::Ring, name, std::move(lines), sprite);
}

class CharacterScreenTest : public testkit::SavesTest {
  protected:
    void SetUp() override {
        SavesTest::SetUp();
        Rng().Seed(77);
        RegisterCharacterScene();
        StandInScenes({scenes::kMainMenu});
        CharacterMainOnHoldDisenc::disenchantExecuted = false;
    }

    // A stored profile with these currencies.
    static void StoreProfile(int gold, int soul, int shard) {
        testkit::StoreProfile(gold, soul, shard);
    }
    // Stores the saves as another screen would have left them; the screen reads them back.
    void StoreInventory(std::vector<Item::Ptr> rings, std::vector<Item::Ptr> necklaces = {},
                        std::vector<Item::Ptr> bracelets = {}, std::vector<Item::Ptr> charms = {}) {
        testkit::StoreSave<CharacterInventory>([&](CharacterInventory& inv) {
            inv.rings = std::move(rings);
            inv.necklaces = std::move(necklaces);
            inv.bracelets = std::move(bracelets);
            inv.charms = std::move(charms);
        });
    }
    template <class F>
    void StoreEquipment(F edit) {
        testkit::StoreSave<CharacterEquipment>(edit);
    }

    void Open() {
        ASSERT_TRUE(run.Load(scenes::kCharacterMenu)) << run.Error();
        run.Wait(0.6f);  // the lists' fitting routine
    }
    CharacterMain& Screen() const {
        return *Engine::Get().ActiveScene()->Find("MainCanvas")->GetComponent<CharacterMain>();
    }
    bool Press(const std::string& name) {
        const bool ok = run.Press(name);
        EXPECT_TRUE(ok) << run.Error();
        return ok;
    }
    // Presses tile `index` of the grid, scrolled into sight first as a player
    // would: only the rows in sight have tiles.
    bool PressTile(int index) {
        if (!Engine::Get().ActiveScene()->Find("InvTile" + std::to_string(index))) {
            Node* scroll = run.Find("InventoryScroll");
            auto* sv = scroll ? scroll->GetComponent<ScrollView>() : nullptr;
            if (sv && sv->Content() && sv->Viewport()) {
                namespace L = character_layout;
                const float top =
                    static_cast<float>(index / L::kGridColumns) * (L::kTile + L::kTileGap);
                const float range =
                    std::max(0.f, sv->Content()->Height() - sv->Viewport()->Height());
                sv->StopMovement();
                sv->Content()->rect.anchoredPosition.y = std::min(top, range);
                run.Frames(1);
            }
        }
        return Press("InvTile" + std::to_string(index));
    }

    // The stat list's value text of stat row `i` (enumeration order).
    std::string StatValue(ST type) const {
        return run.TextOf("StatRow" + std::to_string(static_cast<int>(type)) + "/StatValueTxt");
    }

    std::shared_ptr<CharacterEquipment> StoredEquipment() const {
        return mem.Stored<CharacterEquipment>();
    }
    std::shared_ptr<CharacterInventory> StoredInventory() const {
        return mem.Stored<CharacterInventory>();
    }
    std::shared_ptr<UserSave> StoredProfile() const { return mem.Stored<UserSave>(); }
    int StoredProgress(int achievementId) const {
        auto save = mem.Stored<AchievementSave>();
        if (!save) return 0;
        for (const auto& a : save->achievements)
            if (a && a->id == achievementId) return a->progress;
        return 0;
    }
    // Names of the stored list's items, in order.
    static std::vector<std::string> Names(const std::vector<Item::Ptr>& list) {
        std::vector<std::string> out;
        for (const auto& i : list) out.push_back(i ? i->name : "<null>");
        return out;
    }
    // Rows of a panel's row container that are not the fixed last element.
    std::vector<std::string> RowTexts(const char* panel) const {
        std::vector<std::string> out;
        Node* p = run.Find(panel);
        Node* rows = p ? p->FindDescendant("ItemRows") : nullptr;
        for (int i = 0; rows && i < rows->ChildCount(); ++i) {
            Node* r = rows->Child(i);
            if (r->IsDestroyed() || r->Name() == "ItemRowsEnd") continue;
            // A stat row's label is its last child; the effect row is its own text.
            Node* last = r->Child(r->ChildCount() - 1);
            out.push_back(ShownText(last ? *last : *r));
        }
        return out;
    }

    // Where screenshots go (the build tree).
    static std::string Shot(const std::string& name) {
        return std::string(HELLHAND_BINARY_DIR) + "/character-" + name + ".png";
    }

    testkit::MemoryStore mem;
    HeadlessRunner run;
};

}  // namespace hh_character
