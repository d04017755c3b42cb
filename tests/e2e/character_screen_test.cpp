// The character screen after a real run, through hellhand-driver: floor 1 is
// played until a ring and two more random items have dropped, the run is
// retired (its items go to the bags), the character screen opens, the ring is
// equipped (stat list and stored equipment checked), two items are
// disenchanted (a hold each) and the ring's line is rerolled with the shards.
//
// Every state is screenshot at 1080x1920; the recorded script is then replayed
// by the driver at 540x960 (same seed, fresh data folder) for the phone shots.
// Both land in e2e/character/shots/ in the build tree, and the script in
// e2e/character/character_screen.hhs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "e2e/DriverSession.h"
#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "items/CharacterStats.h"
#include "platform/services/Format.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/DialogData.h"

namespace {

using namespace hh_e2e;
using hellhand::CampaignSave;
using hellhand::CharacterEquipment;
using hellhand::CharacterInventory;
using hellhand::CharacterStats;
using hellhand::Item;
using hellhand::UserSave;

constexpr unsigned kSeed = 35;  // a ring and two more items come within two runs of Limbo

unsigned Seed() {
    const char* env = std::getenv("HELLHAND_E2E_SEED");
    return env && *env ? static_cast<unsigned>(std::strtoul(env, nullptr, 10)) : kSeed;
}

// The text of the child `child` of the first shown node named `parent`.
std::string ChildText(const Screen& s, const std::string& parent, const std::string& child) {
    const Json* p = FindNode(s.tree, parent);
    if (!p || !p->contains("children")) return {};
    for (const Json& c : (*p)["children"])
        if (c.contains("name") && c["name"] == child && c.contains("text"))
            return c["text"].get<std::string>();
    return {};
}

bool IsRegular(const Item::Ptr& i) {
    return i && i->tier == Item::TierType::Regular && i->type != Item::ItemType::Charm;
}

// Rings and other random items in the bags plus those the run still holds.
struct Haul {
    int rings = 0, regular = 0;
};
Haul Count(const fs::path& dir) {
    Haul h;
    auto add = [&h](const std::vector<Item::Ptr>& list) {
        for (const auto& i : list)
            if (IsRegular(i)) {
                ++h.regular;
                if (i->type == Item::ItemType::Ring) ++h.rings;
            }
    };
    if (auto inv = StoredSave<CharacterInventory>(dir)) {
        add(inv->rings);
        add(inv->necklaces);
        add(inv->bracelets);
    }
    if (auto run = StoredSave<CampaignSave>(dir)) add(run->earnedItems);
    return h;
}

void Tap(DriverSession& d, int lines) {
    for (int i = 0; i < lines; ++i) {
        d.Send("press DialogScreen");
        d.Send("wait 0.3");
    }
}

// From the map with a closed result panel: floor 1 again.
void StartFloor1(DriverSession& d) {
    d.Send("press Floor1Btn");
    d.Send("wait 0.6");
    d.Send("press FloorStartBtn");
    d.Send("frames 2");
    d.Send("wait 1.5");
}

// Plays floor 1 until the bags and the run together hold a ring and two more
// random items, and the run's items are in the bags. False if that never came.
bool WinARing(DriverSession& d, const fs::path& dir, std::string* why) {
    Player player(d);
    for (int duel = 0; duel < 60; ++duel) {
        auto end = player.PlayDuel();
        if (!end || end->scene != "GameScene") {
            *why = "a duel did not end on its screen";
            return false;
        }
        auto run = StoredSave<CampaignSave>(dir);
        const bool enough = Count(dir).rings >= 1 && Count(dir).regular >= 3;
        const bool ongoing = run && run->ongoingRunExists;
        if (ongoing && !enough) {
            d.Send("press NextLvlBtn");
            d.Send("frames 2");
            d.Send("wait 0.5");
            continue;
        }
        // Back to the map: a retired, lost or finished run is settled there.
        const bool bossDown = !ongoing && run && run->lastLevelState == hellhand::LevelState::Won;
        d.Send("press BackToMenuBtn");
        d.Send("frames 2");
        d.Send("wait 0.8");
        if (bossDown) {
            Tap(d,
                hellhand::DialogData::SequenceLength(1, hellhand::DialogData::DialogType::Outro));
            d.Send("frames 2");
            d.Send("wait 0.8");
        }
        if (ongoing) {  // enough: retire, and the run pays out
            d.Send("press RetireBtn");
            d.Send("press RetireConfirmBtn");
            d.Send("wait 0.6");
        }
        d.Send("press ResultOkBtn");
        d.Send("wait 0.3");
        // The driver reads commands as they come; the saves are read once it has done these.
        if (!d.Look()) {
            *why = "the settlement stopped the driver";
            return false;
        }
        if (enough) return true;
        auto profile = StoredSave<UserSave>(dir);
        if (!profile || profile->gold < 500) {
            *why = "out of gold for Limbo's fee";
            return false;
        }
        StartFloor1(d);
    }
    *why = "no ring and two more items in 60 duels";
    return false;
}

TEST(CharacterScreenDriver, WinARingEquipItDisenchantAndReroll) {
    const unsigned seed = Seed();
    const fs::path dir =
        FreshDir(seed == kSeed ? "character" : "character-" + std::to_string(seed));
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    auto shot = [&](const std::string& state) {
        return "screenshot " + (shots / (state + "-1080x1920.png")).string();
    };
    DriverSession d(dir, seed);
    ASSERT_TRUE(d.Started()) << DriverPath();
    // Whatever happens, the commands sent so far can be replayed.
    struct KeepScript {
        DriverSession& d;
        fs::path file;
        ~KeepScript() { std::ofstream(file) << d.Script(); }
    } keep{d, dir / "character_screen.hhs"};

    std::ifstream opening(std::string(HELLHAND_SOURCE_DIR) + "/tests/e2e/floor1_open.hhs");
    ASSERT_TRUE(opening);
    for (std::string line; std::getline(opening, line);) {
        if (line.rfind("screenshot", 0) == 0) continue;  // the campaign's own test takes those
        d.Send(line);
    }
    std::string why;
    ASSERT_TRUE(WinARing(d, dir, &why)) << why << " with seed " << seed << "\n" << d.Log();

    // The bags now hold the run's items.
    auto inv = StoredSave<CharacterInventory>(dir);
    ASSERT_TRUE(inv);
    ASSERT_FALSE(inv->rings.empty());
    const auto ring = std::find_if(inv->rings.begin(), inv->rings.end(), IsRegular);
    ASSERT_NE(ring, inv->rings.end());
    const int ringTile = static_cast<int>(ring - inv->rings.begin());
    const std::string ringName = (*ring)->name;

    // ---- the character screen
    d.Send("scene CharacterMenu");
    d.Send("wait 0.6");
    d.Send(shot("01-open"));
    d.Send("press leftRing");
    d.Send("wait 0.6");
    d.Send(shot("02-rings"));
    d.Send("press InvTile" + std::to_string(ringTile));
    d.Send("expect-text InvItemNameTxt \"" + ringName + "\"");
    d.Send("expect-visible CompareList");
    d.Send(shot("03-ring-panel-compare"));
    d.Send("press EquipBtn");
    d.Send("wait 0.6");
    d.Send(shot("04-ring-equipped"));

    auto s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    auto eq = StoredSave<CharacterEquipment>(dir);
    ASSERT_TRUE(eq && eq->leftRing);
    EXPECT_EQ(eq->leftRing->name, ringName);
    // It left the bags (by identity: one fewer ring, the others in their order).
    auto after = StoredSave<CharacterInventory>(dir);
    ASSERT_TRUE(after);
    ASSERT_EQ(after->rings.size() + 1, inv->rings.size());
    for (std::size_t i = 0, j = 0; i < inv->rings.size(); ++i) {
        if (static_cast<int>(i) == ringTile) continue;
        EXPECT_EQ(after->rings[j++]->name, inv->rings[i]->name) << i;
    }
    // The stat list is the stored equipment's calculated table.
    int row = 0;
    for (const auto& [type, stat] : CharacterStats::GetCalculatedStats(*eq)) {
        std::string value = stat.format;
        value.replace(value.find('X'), 1,
                      std::to_string(hellhand::platform::TruncToInt(stat.value)));
        EXPECT_EQ(ChildText(*s, "StatRow" + std::to_string(row), "StatValueTxt"), value)
            << stat.uiText;
        ++row;
    }
    EXPECT_EQ(row, 14);
    bool moved = false;
    for (const auto& [type, stat] : CharacterStats::GetCalculatedStats(*eq))
        moved = moved || stat.value != CharacterStats::GetBaseStats()[type].value;
    EXPECT_TRUE(moved) << "the ring changed no stat";

    // ---- two random items disenchanted, one hold each
    const int shardsBefore = StoredSave<UserSave>(dir)->shard;
    for (int k = 0; k < 2; ++k) {
        inv = StoredSave<CharacterInventory>(dir);
        const char* slot = nullptr;
        int tile = -1;
        const std::pair<const char*, std::vector<Item::Ptr>*> lists[] = {
            {"leftRing", &inv->rings},
            {"necklace", &inv->necklaces},
            {"bracelet", &inv->bracelets}};
        for (const auto& [name, list] : lists) {
            const auto it = std::find_if(list->begin(), list->end(), IsRegular);
            if (it != list->end()) {
                slot = name;
                tile = static_cast<int>(it - list->begin());
                break;
            }
        }
        ASSERT_TRUE(slot) << "nothing left to disenchant";
        d.Send(std::string("press ") + slot);
        d.Send("press InvTile" + std::to_string(tile));
        d.Send("expect-visible DisenchantBtn");
        d.Send("down DisenchantBtn");
        d.Send("wait 1");
        if (k == 0) d.Send(shot("05-disenchant-mid-hold"));
        d.Send("wait 1.1");
        d.Send("up DisenchantBtn");
        d.Send("frames 2");
        if (k == 0) d.Send(shot("06-disenchanted"));
        s = d.Look();
        ASSERT_TRUE(s) << d.Log();
        EXPECT_EQ(StoredSave<UserSave>(dir)->shard, shardsBefore + 50 * (k + 1));
        EXPECT_EQ(s->Text("CBShardTxt"), std::to_string(shardsBefore + 50 * (k + 1)));
        EXPECT_FALSE(s->Has("InvItemPanel"));
    }

    // ---- the worn ring's first line rerolled for 100 shards
    eq = StoredSave<CharacterEquipment>(dir);
    const auto oldLines = eq->leftRing->stats;
    d.Send("press leftRing");
    d.Send("press EqpCraftBtn");
    d.Send("wait 0.6");
    d.Send(shot("07-reroll-opened"));
    d.Send("press EqpItemPanel/EqpItemBody/Viewport/Content/ItemRows/StatRow");
    d.Send("wait 0.6");
    d.Send(shot("08-reroll-line-chosen"));
    d.Send("press RerollBtn");
    d.Send("press NewStatBtn");
    d.Send(shot("09-rerolled"));
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    const std::string newLine = s->Text("NewStatTxt");
    d.Send("press AcceptBtn");
    d.Send("wait 0.6");
    d.Send(shot("10-reroll-accepted"));
    s = d.Look();
    ASSERT_TRUE(s) << d.Log();
    eq = StoredSave<CharacterEquipment>(dir);
    ASSERT_TRUE(eq && eq->leftRing);
    EXPECT_EQ(StoredSave<UserSave>(dir)->shard, shardsBefore + 100 - 100);
    EXPECT_EQ(eq->leftRing->stats.size(), oldLines.size());
    EXPECT_NE(eq->leftRing->stats, oldLines) << "the new line " << newLine << " was not stored";
    EXPECT_EQ(s->Text("CurrentStatTxt"), newLine);
    EXPECT_EQ(d.GameLog().find("[ERROR] CharacterMenu"), std::string::npos) << d.GameLog();

    const std::string script = d.Script();
    ASSERT_EQ(d.Finish(), 0) << d.Log();

    // ---- the same play at the phone size: a replay of the recorded script
    std::string replay;
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("dump ", 0) == 0) continue;
        const std::string big = "-1080x1920.png";
        if (const auto at = line.find(big); at != std::string::npos)
            line = line.substr(0, at) + "-540x960.png";
        replay += line + "\n";
    }
    std::ofstream(dir / "character_screen_540x960.hhs") << replay;
    const fs::path phoneData = dir / "phone-data";
    fs::remove_all(phoneData);
    const std::string cmd = DriverPath() + " --seed " + std::to_string(seed) + " --data " +
                            phoneData.string() + " --size 540x960 " +
                            (dir / "character_screen_540x960.hhs").string() + " > " +
                            (dir / "replay.log").string() + " 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "replay failed; see " << (dir / "replay.log");
    for (const char* state :
         {"01-open", "04-ring-equipped", "05-disenchant-mid-hold", "09-rerolled"})
        EXPECT_TRUE(fs::exists(shots / (std::string(state) + "-540x960.png"))) << state;
    std::cout << "character screen after " << ringName << "; shots in " << shots << "\n";
}

}  // namespace
