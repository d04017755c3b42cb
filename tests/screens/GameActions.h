/*
 * Lists game actions as pairs of closures: a prepare step that stores saves, opens scenes and sets
 * up services, and an act step that carries on in the scene prepare left open or loads one itself.
 * Saves, engine, random source and game type are reached through statics, so what one action
 * leaves behind reaches the next unless FreshProcess clears it. CuttingStore refuses writes from a
 * chosen point on. Snapshot and Differences compare the stored keys, while Seen holds the state as
 * the game reads it back.
 */
#pragma once
// The game's multi-save actions, each from a prepared state, for the tests
// that cut the store off in the middle of them: a session with fresh saves,
// the real scenes headless, a seeded random source and a fixed clock.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Scenes.h"
#include "cloud/CloudFlows.h"
#include "cloud/DatabaseHandler.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharmData.h"
#include "items/Item.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/scene/Engine.h"
#include "platform/services/Device.h"
#include "platform/services/Http.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "progress/UserSave.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/SceneNames.h"
#include "screens/duel/InnerGame.h"
#include "world/CampaignSave.h"
#include "world/DgKeyData.h"
#include "world/DungeonKeyShop.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"
#include "world/RunRecords.h"
#include "world/TestSaves.h"

namespace hellhand {

// The open duel, and its outcome decided the way a test may.
struct TheDuel {
    // Looks the duel up anew on each call, so no pointer outlives a scene change. The result is
    // null when there is no GUICanvas or it carries no InnerGame.
    static InnerGame* Get() {
        auto* canvas = platform::Engine::Get().Find("GUICanvas");
        return canvas ? canvas->GetComponent<InnerGame>() : nullptr;
    }
    // Only sets the numbers that decide the duel. Nothing ends until the caller runs GameEnding on
    // the same InnerGame.
    static void Decide(InnerGame& g, bool won) {
        DuelState& s = g.State();
        if (won) {
            s.enemyHp = 0;
            // Rounds already logged are dropped, so a won duel has exactly the four built below,
            // whatever was played before: orders 0 to 3 with results Hit, Blackjack, Hit, Hit.
            s.roundsLog.clear();
            for (int i = 0; i < 4; ++i) {
                RoundInfo r;
                r.order = i;
                r.resultType =
                    i == 1 ? RoundInfo::ResultType::Blackjack : RoundInfo::ResultType::Hit;
                s.roundsLog.push_back(r);
            }
        } else {
            s.stamina = 0;
        }
    }
};

namespace actions {

using Snapshot = std::map<std::string, platform::MemoryPreferences::Value>;

// A memory store that stops taking writes once `limit` durable writes have
// been made: what the disk holds when the game is killed right after the
// limit-th write, or when the disk fills up at that moment.
class CuttingStore : public platform::MemoryPreferences {
  public:
    // Compared with commitCount itself, not with the writes made since the limit was set, so a
    // limit set after some writes must count those too. With limit 2 the store refuses once
    // commitCount is 2; with limit 0 it refuses from the start; a negative limit never cuts.
    int limit = -1;  // no cut
    bool Cut() const { return limit >= 0 && commitCount >= limit; }
    // Uses the same test as the write methods, so the reported problem appears exactly when writes
    // begin to be refused.
    std::string WriteProblem() const override { return Cut() ? "the disk is full" : std::string(); }
    bool SetString(const std::string& k, const std::string& v) override {
        // The cut is tested first, and the short circuit keeps a refused write from reaching the
        // base class: it returns false and the stored value stays as it was. The other single-key
        // writes below follow the same pattern.
        return !Cut() && MemoryPreferences::SetString(k, v);
    }
    bool SetInt(const std::string& k, int v) override {
        return !Cut() && MemoryPreferences::SetInt(k, v);
    }
    bool DeleteKey(const std::string& k) override {
        return !Cut() && MemoryPreferences::DeleteKey(k);
    }
    bool DeleteAll() override { return !Cut() && MemoryPreferences::DeleteAll(); }
    bool MoveKey(const std::string& f, const std::string& t) override {
        return !Cut() && MemoryPreferences::MoveKey(f, t);
    }
    // A batch is accepted or refused as a whole. With limit 3 and commitCount 2, a batch of five
    // changes is let through complete; with commitCount 3 none of it is passed on.
    bool Apply(const std::vector<platform::PrefChange>& changes) override {
        if (Cut()) return false;
        const int keep = limit;
        // The limit is lifted while the base class works, so that if it calls back into the
        // overrides above, they cannot refuse a change halfway through the batch.
        limit = -1;  // one durable write, whole
        const bool ok = MemoryPreferences::Apply(changes);
        // Put back whether or not the batch succeeded; otherwise the store would never cut again.
        limit = keep;
        return ok;
    }
};

// Every save kind and the engine back to a fresh process.
inline void FreshProcess() {
    // Resets what is static or global and would otherwise survive from one action to the next. It
    // neither installs a store nor creates a runner; those are the caller's part.
    platform::Engine::Get().Reset();
    testkit::DeleteEverySave();
    platform::Rng().ClearScript();
    // A fixed seed gives random choices the same sequence on each run, so a run that is cut off
    // can be compared with one that is not.
    platform::Rng().Seed(4242);
    // The dungeon duel below switches this static to Dungeon; without the reset, a campaign duel
    // opened afterwards would still count as a dungeon one.
    CustomSceneManager::ongoingGameType = CustomSceneManager::OngoingGameType::Story;
}

// Makes a ring only by default: the settlement actions pass Necklace or Bracelet to get other
// kinds of item from the same helper.
inline Item::Ptr Ring(const std::string& name, Item::ItemType type = Item::ItemType::Ring) {
    return testkit::PlainItem(type, name);
}

using testkit::StoreProfile;

// A campaign save shaped by `edit`, stored.
template <class F>
void StoreRun(F edit) {
    // A failed ASSERT returns from this function only. The failure is recorded, but the calling
    // prepare step goes on with its next line.
    ASSERT_TRUE(testkit::StoreSave<CampaignSave>(edit));
}

// One action: what it is, the state it starts from, and the action itself.
struct Action {
    std::string name;
    // Everything done here belongs to the starting state. Presses that merely open a dialog are
    // therefore made here, leaving the confirming press to act.
    std::function<void(platform::HeadlessRunner&)> prepare;
    // Needs the runner that prepare used, because many of these steps press buttons in the scene
    // prepare left open.
    std::function<void(platform::HeadlessRunner&)> act;
};

// Checks the active scene as well as the duel itself, so a load that ends up in another scene
// fails here and not later in the action.
inline void OpenDuel(platform::HeadlessRunner& run) {
    ASSERT_TRUE(run.Load("GameScene"));
    ASSERT_NE(TheDuel::Get(), nullptr);
    ASSERT_EQ(platform::Engine::Get().ActiveSceneName(), "GameScene");
}

// Every multi-save action of the game there is so far.
inline std::vector<Action> AllActions() {
    using platform::HeadlessRunner;
    std::vector<Action> out;
    out.push_back({"start of a campaign run",
                   [](HeadlessRunner& run) {
                       StoreProfile(1000, 5);
                       ASSERT_TRUE(run.Load("StoryMenu"));
                       ASSERT_TRUE(run.Press("Floor1Btn"));
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Press("FloorStartBtn")); }});
    out.push_back({"duel opening (with the phone's advert counter)",
                   [](HeadlessRunner&) {
                       // Set before the duel opens in act, so that the opening itself runs as on a
                       // phone.
                       platform::Device::PretendPhone();
                       StoreProfile(800);
                       StoreRun([](CampaignSave& c) {
                           c.lastFloorId = 2;
                           c.selectedFloorId = 2;
                           c.selectedLevelId = 3;
                           c.ongoingRunExists = true;
                           c.earnedGold = 120;
                       });
                   },
                   [](HeadlessRunner& run) { OpenDuel(run); }});
    // Returns a prepare step. The captures are by value because floor, level and lastFloor are
    // gone by the time the step runs, long after this call has returned. The duel is opened inside
    // prepare, so the writes of opening it do not fall into act.
    auto duelAt = [](int floor, int level, int lastFloor) {
        return [=](HeadlessRunner& run) {
            StoreProfile(800, 3, 2);
            StoreRun([=](CampaignSave& c) {
                c.lastFloorId = lastFloor;
                c.selectedFloorId = floor;
                c.selectedLevelId = level;
                c.ongoingRunExists = true;
                c.earnedGold = 250;
                c.earnedSoul = 7;
                c.earnedItems = {Ring("Kept Ring")};
            });
            OpenDuel(run);
        };
    };
    // The open duel decided, and its ending run.
    auto ending = [](bool won) {
        // The duel is looked up when the step runs, since no duel exists while the list is being
        // built. The dereference relies on prepare having gone through OpenDuel, which asserts
        // that the duel is there.
        return [won](HeadlessRunner&) {
            InnerGame& g = *TheDuel::Get();
            TheDuel::Decide(g, won);
            g.GameEnding();
        };
    };
    // The boss of floor 3 as the furthest floor: a legendary is forced and
    // the floor's charm drops, so every kind of ending write happens.
    out.push_back({"duel ending: the floor's boss beaten", duelAt(3, 9, 3), ending(true)});
    // This win, the loss and the giving up below share one starting state, floor 2 level 4 with
    // floor 2 as the furthest, so they differ only in how the duel ends.
    out.push_back({"duel ending: a level won, on to the next", duelAt(2, 4, 2), ending(true)});
    out.push_back({"duel ending: lost", duelAt(2, 4, 2), ending(false)});
    // Decide is not called here: the duel is closed while its outcome is still open.
    out.push_back({"duel given up", duelAt(2, 4, 2),
                   [](HeadlessRunner&) { TheDuel::Get()->GameSceneClose(); }});
    out.push_back({"campaign settlement of a cleared floor",
                   [](HeadlessRunner&) {
                       StoreProfile(3874, 10, 1);
                       StoreRun([](CampaignSave& c) {
                           c.lastFloorId = 1;
                           c.selectedFloorId = 1;
                           c.selectedLevelId = 9;
                           // Won on level 9, the boss's level, marks the floor as cleared. The
                           // settlement then happens while StoryMenu loads, which is why the load
                           // is the act and not part of prepare.
                           c.lastLevelState = LevelState::Won;
                           c.earnedGold = 700;
                           c.earnedSoul = 45;
                           // One item of each of four kinds, ring, necklace, bracelet and charm,
                           // so the settlement has to move more than one type.
                           c.earnedItems = {Ring("Ring A"),
                                            Ring("Necklace B", Item::ItemType::Necklace),
                                            Ring("Bracelet C", Item::ItemType::Bracelet),
                                            CharmData::GetCharm(1)};
                       });
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Load("StoryMenu")); }});
    out.push_back({"campaign recovery of a duel left without an ending",
                   [](HeadlessRunner&) {
                       StoreProfile(500);
                       StoreRun([](CampaignSave& c) {
                           c.selectedFloorId = 1;
                           c.selectedLevelId = 5;
                           c.ongoingRunExists = true;
                           // OnGoing on a run that still exists is what a duel without an ending
                           // leaves behind. The retiring action below stores Won instead, and
                           // there the run is still standing after the same load, ready for
                           // RetireBtn.
                           c.lastLevelState = LevelState::OnGoing;
                           c.earnedGold = 400;
                           c.earnedSoul = 12;
                           c.earnedItems = {Ring("Ring D"), Ring("Ring E")};
                       });
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Load("StoryMenu")); }});
    out.push_back({"retiring a run from the map",
                   [](HeadlessRunner& run) {
                       StoreProfile(900);
                       StoreRun([](CampaignSave& c) {
                           c.selectedFloorId = 1;
                           c.selectedLevelId = 4;
                           c.ongoingRunExists = true;
                           c.lastLevelState = LevelState::Won;
                           c.earnedGold = 300;
                           c.earnedItems = {Ring("Ring F")};
                       });
                       ASSERT_TRUE(run.Load("StoryMenu"));
                       ASSERT_TRUE(run.Press("RetireBtn"));
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Press("RetireConfirmBtn")); }});

    // The dungeon screen and the duel in a dungeon.
    auto keys = [](int type, int amount) {
        auto inv = KeyInventory::GetSave();
        inv->ChangeAmount(type, amount);
    };
    // The key is added first, because StartRun is handed the key inventory and is asserted to
    // succeed. The gold and the item are added after the start, as earnings of the run that now
    // exists.
    auto dungeonRun = [keys](DgKey::Type type) {
        keys(static_cast<int>(type), 1);
        auto key = DgKeyData::GetKey(type);
        auto run = DungeonSave::GetSave();
        ASSERT_TRUE(DungeonKeyShop::StartRun(*key, *run, *KeyInventory::GetSave()));
        run->SetEarnedGold(90);
        run->AddEarnedItem(Ring("Dungeon Ring"));
    };
    out.push_back({"buying dungeon keys",
                   [](HeadlessRunner& run) {
                       StoreProfile(5000, 300);
                       ASSERT_TRUE(run.Load("DungeonMenu"));
                       ASSERT_TRUE(run.Press("Key2BuyBtn"));
                       // Raises the amount above the one the dialog opens with, so the purchase
                       // covers more than the default.
                       ASSERT_TRUE(run.Press("BuyAmountIncreaseBtn"));
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Press("BuyButton")); }});
    out.push_back({"start of a dungeon run",
                   [keys](HeadlessRunner& run) {
                       StoreProfile(700);
                       // Type 1 matches the Key1Panel pressed below, and the keys are granted
                       // before the menu loads so that it opens with them.
                       keys(1, 2);
                       ASSERT_TRUE(run.Load("DungeonMenu"));
                       ASSERT_TRUE(run.Press("Key1Panel"));
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Press("StartBtn")); }});
    out.push_back({"duel ending in a dungeon: a boss beaten",
                   [dungeonRun](HeadlessRunner& run) {
                       StoreProfile(700, 4);
                       dungeonRun(DgKey::Type::Boss);
                       // Has to be set before OpenDuel, since the duel scene is loaded under
                       // whichever game type is current.
                       CustomSceneManager::ongoingGameType =
                           CustomSceneManager::OngoingGameType::Dungeon;
                       OpenDuel(run);
                   },
                   ending(true)});
    out.push_back({"dungeon settlement of a lost run",
                   [dungeonRun](HeadlessRunner&) {
                       StoreProfile(1200, 8, 3);
                       dungeonRun(DgKey::Type::Short);
                       // Adds to what dungeonRun stored, then closes the run as lost. The
                       // settlement at the next load of DungeonMenu thus starts from 90 gold, 25
                       // soul, a ring and a necklace.
                       auto run = DungeonSave::GetSave();
                       run->SetEarnedSoul(25);
                       run->AddEarnedItem(Ring("Dungeon Necklace", Item::ItemType::Necklace));
                       run->SetOngoingRunExist(false);
                       run->SetLastLevelState(LevelState::Lost);
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Load("DungeonMenu")); }});
    out.push_back({"retiring a dungeon run",
                   [dungeonRun](HeadlessRunner& run) {
                       StoreProfile(1200);
                       dungeonRun(DgKey::Type::Normal);
                       ASSERT_TRUE(run.Load("DungeonMenu"));
                       ASSERT_TRUE(run.Press("RetireBtn"));
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Press("RetireConfirmBtn")); }});
    out.push_back({"buying potions in the duel",
                   [duelAt](HeadlessRunner& run) {
                       duelAt(2, 4, 2)(run);
                       TheDuel::Get()->OpenConsShopPanel();
                       run.Frames(2);
                       ASSERT_TRUE(run.Press("ShopItem5Panel"));
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Press("BuyButton")); }});

    // The character screen: the equipment and the bags change together.
    auto character = [](HeadlessRunner& run) {
        StoreProfile(1000, 0, 10);
        auto eq = CharacterEquipment::GetSave();
        // Charm 5 is worn while charm 7 lies in the bags, so unequipping adds to a bag that
        // already holds a charm.
        eq->EquipItem(CharacterEquipment::Slot::Charm, CharmData::GetCharm(5));
        auto inv = CharacterInventory::GetSave();
        for (const char* name : {"Ring G", "Ring H"}) {
            auto ring = Ring(name);
            Stat line;
            line.type = Item::StatType::Mastery;
            line.value = 5;
            ring->stats.push_back(line);
            inv->AddItem(Item::ItemType::Ring, ring);
        }
        inv->AddItem(Item::ItemType::Charm, CharmData::GetCharm(7));
        ASSERT_TRUE(run.Load(scenes::kCharacterMenu));
        run.Wait(0.6f);
    };
    // The first ring of the bags picked for the left ring's place.
    auto ringPicked = [character](HeadlessRunner& run) {
        character(run);
        ASSERT_TRUE(run.Press("leftRing"));
        ASSERT_TRUE(run.Press("InvTile0"));
    };
    out.push_back({"unequipping the charm",
                   [character](HeadlessRunner& run) {
                       character(run);
                       ASSERT_TRUE(run.Press("charm"));
                   },
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Press("UnequipBtn")); }});
    // Equipping and disenchanting start from the same picked ring and differ only in the last
    // button.
    out.push_back({"equipping a ring", ringPicked,
                   [](HeadlessRunner& run) { ASSERT_TRUE(run.Press("EquipBtn")); }});
    out.push_back({"disenchanting a ring", ringPicked, [](HeadlessRunner& run) {
                       // This button is held, not pressed. The extra frame afterwards keeps work
                       // left for the next frame inside the act.
                       ASSERT_TRUE(run.Hold("DisenchantBtn", 2.1f));
                       run.Frames(1);
                   }});

    // Importing the cloud copy over the local saves, from the settings.
    auto settings = std::make_shared<std::shared_ptr<CloudSettings>>();
    // Prepare and act are separate closures, so they share these two cells through pointers:
    // prepare fills them, act reads them, and they stay alive with the list after this function
    // returns.
    auto url = std::make_shared<std::string>();
    out.push_back({"importing the cloud copy",
                   [settings, url](HeadlessRunner&) {
                       StoreProfile(2500, 40, 6);
                       StoreRun([](CampaignSave& c) {
                           c.lastFloorId = 3;
                           c.earnedItems = {Ring("Local Ring")};
                       });
                       // The cloud copy below must carry the id of the profile just stored, and
                       // the request paths are built from it too.
                       const std::string id = UserSave::GetSave()->userId;
                       auto table = std::make_unique<platform::TableHttp>();
                       platform::TableHttp::Answer node;
                       // Differs visibly from the local saves, with furthest floor 5 against 3 and
                       // a Cloud Ring against the Local Ring, so a mix of both copies can be told
                       // apart.
                       node.body =
                           R"({"AccountSave":{"lastMassExportDate":"2024/01/02 03:04:05 +1",)"
                           R"("lastMassImportDate":"Never"},)"
                           R"("UserSave":{"gold":12,"soul":3,"userId":")" +
                           id +
                           R"(","userName":"Bo"},)"
                           R"("CampaignSave":{"lastFloorId":5},)"
                           R"("CharacterInventory":{"rings":[{"name":"Cloud Ring","type":0}]},)"
                           R"("KeyInventory":{"keys":[{"id":0,"amount":0},{"id":1,"amount":4},)"
                           R"({"id":2,"amount":0},{"id":3,"amount":0},{"id":4,"amount":0},)"
                           R"({"id":5,"amount":0}]}})";
                       table->On("GET", "https://db.test/Users/" + id + ".json", node);
                       platform::TableHttp::Answer none;
                       none.body = "null";
                       table->On("GET", "https://db.test/Users/" + id + "/AccountSave.json", none);
                       // Ownership passes on here, so the answers have to be registered before
                       // this line.
                       platform::SetHttp(std::move(table));
                       *url = DatabaseHandler::databaseURL;
                       // The answers are matched by full address, so the base must be the one they
                       // were registered under. The previous base was kept just above, and act
                       // puts it back.
                       DatabaseHandler::databaseURL = "https://db.test/";
                       *settings = CloudSettings::Make();
                       (*settings)->Open();
                       (*settings)->ImportButton();  // the own id
                       // Delivered in several rounds, because handling one answer can send the
                       // next request. By the end the confirmation must be showing, or act would
                       // have nothing to confirm.
                       for (int i = 0; i < 3; ++i) platform::DeliverHttpCompletions();
                       ASSERT_TRUE((*settings)->confirmVisible) << (*settings)->status;
                   },
                   [settings, url](HeadlessRunner&) {
                       (*settings)->ConfirmImport();
                       // Empties the shared cell, releasing the settings before their HTTP service
                       // is taken away. The clean-up is part of act, so once this action is
                       // prepared its act must run too.
                       settings->reset();
                       platform::SetHttp(nullptr);
                       DatabaseHandler::databaseURL = *url;
                   }});
    return out;
}

// What the player would see of the state: the currencies, the inventory and
// the run, as the game reads them back.
struct Seen {
    int gold = 0, soul = 0, shard = 0;
    std::string inventory, run, dungeon, keys, potions;
    std::string records;  // the run records: the lifetime and the newest runs
    // Compares each field in full, and a field added later joins the comparison by itself;
    // Describe has to be extended by hand.
    bool operator==(const Seen&) const = default;
};

// Long texts are shortened for the message only. Two inventories that first differ at character
// 250 are unequal, yet print the same here.
inline std::string Describe(const Seen& s) {
    return "gold " + std::to_string(s.gold) + ", soul " + std::to_string(s.soul) + ", shard " +
           std::to_string(s.shard) + ", inventory " + s.inventory.substr(0, 200) + ", run " +
           s.run.substr(0, 300) + ", dungeon " + s.dungeon.substr(0, 200) + ", keys " + s.keys +
           ", potions " + s.potions + ", records " + s.records.substr(0, 300);
}

// Lets gtest print a readable state when a comparison fails. It must stay in the namespace of Seen
// to be found.
inline std::ostream& operator<<(std::ostream& o, const Seen& s) {
    return o << Describe(s);
}

// Which keys two snapshots disagree on.
inline std::string Differences(const Snapshot& a, const Snapshot& b) {
    // For a = {x:1, y:2} and b = {y:3, z:4} the result is "x y z ": x is missing from b, y has
    // changed, z is missing from a.
    std::string out;
    for (const auto& [k, v] : a)
        if (!b.count(k) || !(b.at(k) == v)) out += k + " ";
    // Looks only for keys absent from the first snapshot; changed values were listed by the loop
    // above and would otherwise appear twice.
    for (const auto& [k, v] : b)
        if (!a.count(k)) out += k + " ";
    return out.empty() ? "none" : out;
}

}  // namespace actions
}  // namespace hellhand
