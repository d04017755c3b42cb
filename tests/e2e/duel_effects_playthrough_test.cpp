// A duel with a legendary worn, played through hellhand-driver: a potion is
// drunk from the bar and its buff dispelled, a flask is bought in the shop
// opened from the bar and drunk, the hold panels and a right click are
// looked at, and the duel is played out. The stored saves are checked after
// each step, as the next start of the game would read them.
//
// The player's data is seeded as an imported cloud copy would leave it: a
// profile with gold and soul, Limbo cleared, Heroic Resolve unlocked on the
// left ring, two Potions of Regeneration.
#include <gtest/gtest.h>

#include <string>

#include "e2e/DriverSession.h"
#include "items/CharacterEquipment.h"
#include "items/LegendaryData.h"
#include "platform/services/Preferences.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"

namespace {

using namespace hh_e2e;
using namespace hellhand;

void Seed(const fs::path& dir) {
    auto store = OpenStoreFile(dir);
    ASSERT_TRUE(store);
    UserSave profile;
    profile.userName = "Dante";
    profile.gold = 5000;
    profile.soul = 1000;
    store->SetString(UserSave::kKey, platform::WriteRecord(profile));
    CampaignSave campaign;
    campaign.lastFloorId = 2;
    campaign.selectedFloorId = 2;
    campaign.selectedLevelId = 1;
    store->SetString(CampaignSave::kKey, platform::WriteRecord(campaign));
    CharacterEquipment equipment;
    equipment.leftRing =
        LegendaryData::GetLegendary(static_cast<int>(Item::LegendaryName::HeroicResolve));
    equipment.leftRing->stage = 1;
    store->SetString(CharacterEquipment::kKey, platform::WriteRecord(equipment));
    CharacterConsInventory inventory;
    for (int id = 1; id <= 12; ++id) inventory.consumables.push_back({id, id == 6 ? 2 : 0});
    store->SetString(CharacterConsInventory::kKey, platform::WriteRecord(inventory));
    store->Flush();
}

int Owned(const fs::path& dir, int id) {
    auto inv = StoredSave<CharacterConsInventory>(dir);
    return inv ? inv->GetAmount(id) : -1;
}

int Progress(const fs::path& dir, int achiId) {
    auto achi = StoredSave<AchievementSave>(dir);
    if (!achi) return -1;
    for (const auto& a :
         achi->achievements)  // the save's own lookups read the process-wide instance
        if (a && a->id == achiId) return a->progress;
    return -1;
}

TEST(DuelEffectsPlayThrough, APotionAndAFlaskWithALegendaryWornAndTheSavesAfterEachStep) {
    const fs::path dir = FreshDir("duel-effects");
    Seed(dir);
    DriverSession d(dir, 11);
    ASSERT_TRUE(d.Started()) << DriverPath();
    const std::string out = dir.string();

    d.Send("scene StoryMenu");
    d.Send("wait 0.6");
    d.Send("press Floor2Btn");
    d.Send("wait 0.6");
    d.Send("press FloorStartBtn");
    d.Send("frames 2");
    d.Send("wait 1.0");
    auto s = d.Look();
    ASSERT_TRUE(s && s->scene == "GameScene") << d.Log();
    // The legendary's icon: Heroic Resolve is on at the opening.
    EXPECT_TRUE(s->Has("LeftRingLegEffect"));
    EXPECT_FALSE(s->Has("RightRingLegEffectFrame"));
    EXPECT_EQ(s->Text("PlayerToxicityTxt"), "0/100");
    d.Send("screenshot " + out + "/duel-opened.png");

    // A hold of 0.6 s shows the potion's details and drinks nothing.
    d.Send("down GameConsItem6Panel");
    d.Send("wait 0.6");
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_EQ(s->Text("ConsDetailsName"), "Potion of Regeneration");
    d.Send("screenshot " + out + "/hold-potion.png");
    d.Send("up GameConsItem6Panel");
    d.Send("frames 2");
    EXPECT_EQ(Owned(dir, 6), 2);

    // The potion: one fewer stored, toxicity, the buff.
    d.Send("press GameConsItem6Panel");
    d.Send("expect-text PlayerToxicityTxt 20/100");
    d.Send("expect-visible BuffPanel");
    d.Send("expect-text BuffRoundsTxt 4");
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_FALSE(s->Enabled("GameConsItem2Panel"));  // locked while the buff runs
    EXPECT_EQ(Owned(dir, 6), 1);
    EXPECT_EQ(Progress(dir, 1007), 1);
    d.Send("screenshot " + out + "/potion-buff.png");

    // The legendary's details on a right click.
    d.Send("rightclick LeftRingLegEffectFrame");
    d.Send("frames 2");
    d.Send("expect-text LegEffectDetailName \"Heroic Resolve\"");
    d.Send("screenshot " + out + "/legendary-details.png");
    d.Send("hover -");
    d.Send("frames 2");
    d.Send("expect-hidden legEffectDetailPanel");

    // The buff dialog and the dispel.
    d.Send("press BuffPanel");
    d.Send("expect-text BuffNameTxt \"Potion of Regeneration\"");
    d.Send("expect-text BuffDurationTxt \"4 out of 4 turns remaining\"");
    d.Send("screenshot " + out + "/buff-dialog.png");
    d.Send("press GameConsBuffRemoveBtn");
    d.Send("expect-hidden BuffPanel");
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_TRUE(s->Enabled("GameConsItem2Panel"));
    EXPECT_EQ(Progress(dir, 1013), 1);
    EXPECT_EQ(Owned(dir, 6), 1);  // a dispel gives nothing back

    // The shop from the bar: a Flask of Undying for 200 soul.
    d.Send("press GameConsShopBtn");
    d.Send("frames 2");
    d.Send("press ShopItem2Panel");
    d.Send("press BuyButton");
    d.Send("wait 0.3");
    d.Send("screenshot " + out + "/shop-from-duel.png");
    d.Send("key Escape");
    d.Send("frames 2");
    s = d.Look();
    ASSERT_TRUE(s && !s->Has("ConsShopScreen")) << d.Log();
    EXPECT_EQ(Owned(dir, 2), 1);
    auto profile = StoredSave<UserSave>(dir);
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->soul, 800);

    // The flask: the purchase is drunk, not written over.
    d.Send("press GameConsItem2Panel");
    d.Send("expect-text PlayerToxicityTxt 70/100");
    d.Send("expect-text BuffRoundsTxt 3");
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    EXPECT_EQ(Owned(dir, 2), 0);
    EXPECT_EQ(Owned(dir, 6), 1);
    EXPECT_EQ(Progress(dir, 1004), 1);
    d.Send("screenshot " + out + "/flask-buff.png");

    // The duel played out; the flask's buff ticks down with the rounds.
    Player player(d);
    auto end = player.PlayDuel();
    ASSERT_TRUE(end) << d.Log();
    d.Send("screenshot " + out + "/ending.png");
    EXPECT_GE(player.rounds, 1);
    auto run = StoredSave<CampaignSave>(dir);
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->lastLevelState == LevelState::Won || run->lastLevelState == LevelState::Lost);
    EXPECT_EQ(Owned(dir, 2), 0);
    EXPECT_EQ(Owned(dir, 6), 1);
    EXPECT_EQ(StoredSave<UserSave>(dir)->soul,
              800);  // the duel's rewards go to the run, not the profile
    EXPECT_EQ(end->TextIn("OwnedConsItem6Panel", "OwnedConsCountTxt"), "1/5");
    d.Send("press BackToMenuBtn");
    EXPECT_EQ(d.Finish(), 0) << d.Log();
    std::ofstream(dir / "duel_effects_playthrough.hhs") << d.Script();
}

}  // namespace
