/*
 * Exercises the stored dungeon run: its defaults, its setters, its growth in endless dungeons and
 * its loading from damaged text. The tests work on one shared instance that is read from the
 * preferences store under the key "DungeonSave", and they compare the instance, its text form and
 * the stored text with each other. Setters write at once, while assigning a field directly changes
 * only memory until ApplySaveToStore is called. Dropping the instance and calling GetSave again
 * stands in for a restart. The fixture swaps in a memory store first, so the real preferences are
 * out of reach during a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "harness/ExpectError.h"
#include "items/Item.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"
#include "world/DgKeyData.h"
#include "world/DungeonSave.h"
#include "world/EnemyData.h"

using namespace hellhand;
using namespace hellhand::platform;

namespace {
// An empty in-memory store and a fresh instance for each test.
class DungeonSaveTest : public ::testing::Test {
  protected:
    // The raw pointer is taken before the move, because m is empty afterwards. The shared instance
    // is dropped so that no run from an earlier test is left in it, and the fixed seed makes the
    // enemy draws repeatable.
    void SetUp() override {
        auto m = std::make_unique<MemoryPreferences>();
        mem = m.get();
        old = SetPreferences(std::move(m));
        DungeonSave::DeleteObj();
        Rng().ClearScript();
        Rng().Seed(11);
    }
    // Undoes SetUp. The shared instance and the random script outlive a single test, so both are
    // cleared here, and the earlier store goes back in last. After that mem must not be used,
    // since the store it points to no longer belongs to the test.
    void TearDown() override {
        Log::StopCapture();
        Rng().ClearScript();
        DungeonSave::DeleteObj();
        SetPreferences(std::move(old));
    }
    // Reads the text from the store itself, so a setter that changed only the instance would be
    // noticed.
    std::string Stored() { return mem->GetString("DungeonSave"); }

    // Builds an item with one stat. The value 2.5 has an exact binary form, so it can be compared
    // with plain equality after a trip through text.
    static std::shared_ptr<Item> SomeItem(const char* name) {
        auto item = std::make_shared<Item>();
        item->name = name;
        item->type = Item::ItemType::Bracelet;
        item->stats.push_back(Stat{});
        item->stats.back().type = Item::StatType::LifeSteal;
        item->stats.back().value = 2.5f;
        return item;
    }

    // Not owned: the memory store belongs to the preferences service once SetUp has handed it
    // over. It is kept for counting writes and planting texts.
    MemoryPreferences* mem = nullptr;
    std::unique_ptr<PreferencesStore> old;
};

// The exact text of a run that has not begun. It is compared as a string, so field order and
// spacing count too, and a new field in the save has to be added here. The level starts at 1 and
// the reward percent at 100, not at zero.
constexpr const char* kFreshText =
    R"({"lastLevelState":0,"ongoingRunExists":false,"currentKeyId":0,"currentLevelId":1,)"
    R"("currentRewardPercent":100,"enemies":[],"earnedGold":0,"earnedSoul":0,"earnedItems":[]})";
}  // namespace

TEST_F(DungeonSaveTest, NothingStoredGivesTheDefaultsWithoutWriting) {
    auto s = DungeonSave::GetSave();
    ASSERT_TRUE(s);
    EXPECT_EQ(s, DungeonSave::Instance());
    // Reading must not create the entry: a store without a run stays without one until the first
    // setter.
    EXPECT_FALSE(mem->HasKey("DungeonSave"));
    EXPECT_EQ(DungeonSave::InstanceText(), kFreshText);
}

TEST_F(DungeonSaveTest, EveryOperationWritesAtOnceAndTheRunReloadsEqual) {
    auto s = DungeonSave::GetSave();
    struct Step {
        const char* what;
        std::function<void()> run;
        std::function<bool()> holds;
    };
    // Each row pairs a setter with a check of the field it changes. The lambdas hold s by
    // reference, so they must run while s still points to the same save. A new setter that writes
    // the save belongs in this list.
    const Step steps[] = {
        {"SetSelectedKeyId", [&] { s->SetSelectedKeyId(DgKey::Type::Short); },
         [&] { return s->currentKeyId == DgKey::Type::Short; }},
        {"SetEnemies", [&] { s->SetEnemies(*DgKeyData::GetKey(DgKey::Type::Short), 50, 15); },
         [&] { return s->enemies.size() == 6; }},
        {"SetOngoingRunExist", [&] { s->SetOngoingRunExist(true); },
         [&] { return s->ongoingRunExists; }},
        {"SetLastLevelState", [&] { s->SetLastLevelState(LevelState::Won); },
         [&] { return s->lastLevelState == LevelState::Won; }},
        {"SetCurrentLevelId", [&] { s->SetCurrentLevelId(3); },
         [&] { return s->currentLevelId == 3; }},
        {"SetEarnedGold", [&] { s->SetEarnedGold(740); }, [&] { return s->earnedGold == 740; }},
        {"SetEarnedSoul", [&] { s->SetEarnedSoul(25); }, [&] { return s->earnedSoul == 25; }},
        {"SetCurrentRewardPercent", [&] { s->SetCurrentRewardPercent(150); },
         [&] { return s->currentRewardPercent == 150; }},
        {"AddEarnedItem", [&] { s->AddEarnedItem(SomeItem("Band of Ash")); },
         [&] { return s->earnedItems.size() == 1; }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The count is taken anew for each step, so the check below demands exactly one write per
        // setter: none would lose the change at a crash, and two would store an intermediate
        // state.
        const int writes = mem->writeCount;
        step.run();
        EXPECT_TRUE(step.holds());
        EXPECT_EQ(mem->writeCount, writes + 1);
        EXPECT_EQ(Stored(), DungeonSave::InstanceText());
    }

    // A later start finds the same run, templates included.
    const std::string text = Stored();
    // Without this the reload could be answered from memory; now GetSave has only the stored text
    // to work from.
    DungeonSave::DeleteObj();
    auto a = DungeonSave::GetSave();
    auto b = DungeonSave::GetSave();
    ASSERT_TRUE(a && b);
    // Every GetSave builds a new object and makes it the shared instance. A pointer from an
    // earlier call, like a here, is no longer the one that Instance returns.
    EXPECT_NE(a, b);
    EXPECT_EQ(b, DungeonSave::Instance());
    EXPECT_EQ(DungeonSave::InstanceText(), text);
    ASSERT_EQ(b->enemies.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(b->enemies[i]);
        // Compares the enemies by value, because the two loads hold separate objects.
        EXPECT_EQ(*b->enemies[i], *a->enemies[i]);
        // The stored text carries only the template's name; a portrait shows that the name led
        // back to a usable template.
        EXPECT_FALSE(b->enemies[i]->charPrefab.empty());
        EXPECT_TRUE(b->enemies[i]->Portrait());
    }
    ASSERT_EQ(b->earnedItems.size(), 1u);
    EXPECT_EQ(b->earnedItems[0]->name, "Band of Ash");
    EXPECT_EQ(b->earnedItems[0]->stats.at(0).value, 2.5f);
}

TEST_F(DungeonSaveTest, EnemiesAreStoredWithEveryFieldAndTheirTemplateName) {
    auto s = DungeonSave::GetSave();
    // Assigning the field bypasses SetEnemies and stores nothing, hence the explicit
    // ApplySaveToStore on the next line.
    s->enemies = {EnemyData::GetEnemy(1, EnemyType::Standart)};
    s->ApplySaveToStore();
    // The searched text runs from the opening bracket of the list to its closing one, so an extra
    // field or a second enemy would break the match. The type and the element are stored as
    // numbers, the weight keeps its decimal, and the template is stored by name.
    EXPECT_NE(
        Stored().find(
            R"("enemies":[{"name":"Flame Imp","gold":150,"soul":0,"damage":50,"hp":500,)"
            R"("itemDropChance":1,"weight":31.0,"type":0,"damageType":1,"charPrefab":"Enemies/Imp"}])"),
        std::string::npos)
        << Stored();
}

TEST_F(DungeonSaveTest, ClearCurrentRunReturnsToNoRun) {
    auto s = DungeonSave::GetSave();
    // Every field in kFreshText is moved off its default below, so a field that ClearCurrentRun
    // forgot would show up in the text comparison.
    s->SetSelectedKeyId(DgKey::Type::Long);
    s->SetEnemies(*DgKeyData::GetKey(DgKey::Type::Long), 50, 15);
    s->SetOngoingRunExist(true);
    s->SetLastLevelState(LevelState::Lost);
    s->SetCurrentLevelId(4);
    s->SetEarnedGold(900);
    s->SetEarnedSoul(30);
    s->SetCurrentRewardPercent(200);
    auto item = SomeItem("Kept elsewhere");
    s->AddEarnedItem(item);
    auto items = s->earnedItems;  // what the settlement moved into the inventory

    // Clearing must be a single write. With several, a stop in between could leave a half-cleared
    // run in the store.
    const int writes = mem->writeCount;
    s->ClearCurrentRun();
    EXPECT_EQ(mem->writeCount, writes + 1);
    EXPECT_EQ(Stored(), kFreshText);
    EXPECT_TRUE(s->earnedItems.empty());
    EXPECT_EQ(items.front(), item);  // the moved items live on with their new owner
}

TEST_F(DungeonSaveTest, EndlessRunAfterThreeWinsHoldsTwentyFourEnemies) {
    auto s = DungeonSave::GetSave();
    auto endless = DgKeyData::GetKey(DgKey::Type::Endless);
    s->SetSelectedKeyId(DgKey::Type::Endless);
    s->SetEnemies(*endless, 50, 15);
    s->SetOngoingRunExist(true);
    // Copies the list of pointers, not the enemies, so the later comparison can tell whether the
    // very same objects are still in place.
    const auto firstBlock = s->enemies;
    for (int win = 0; win < 3; ++win) {
        s->SetLastLevelState(LevelState::Won);
        s->SetCurrentLevelId(s->currentLevelId + 1);
        if (win == 0) {
            // The new block starts its own counters: its first ordinary enemy
            // is a random draw (43), not a balancing pick after level 5.
            Rng().ScriptInts({43});
        }
        // Appends one block of six for each win: 6 enemies become 12, then 18, then 24, while the
        // current level only moves from 1 to 4.
        s->ExpandEnemies(static_cast<int>(endless->enemyTypes.size()), 50, 15);
        if (win == 0) {
            ASSERT_EQ(s->enemies.size(), 12u);
            // Index 6 is level 7, the first of the second block. The Endless pattern starts with
            // an ordinary enemy, so the scripted 43 decides which one it is.
            EXPECT_EQ(*s->enemies[6], *EnemyData::GetEnemy(43, EnemyType::Standart));
        }
    }
    EXPECT_EQ(s->currentLevelId, 4);
    ASSERT_EQ(s->enemies.size(), 24u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(s->enemies[i], firstBlock[i]) << "the run's start is kept";
    for (size_t i = 0; i < 24; ++i) {
        ASSERT_TRUE(s->enemies[i]);
        // The pattern repeats every six levels: level 12 has index 11, and 11 % 6 = 5 is the boss
        // slot.
        EXPECT_EQ(s->enemies[i]->type, endless->enemyTypes[i % 6]) << "level " << i + 1;
    }
    DungeonSave::DeleteObj();
    // The growth must have reached the store as well, or a restart would find a shorter run.
    EXPECT_EQ(DungeonSave::GetSave()->enemies.size(), 24u);
}

TEST_F(DungeonSaveTest, ExpandEnemiesLogsEveryEnemy) {
    auto s = DungeonSave::GetSave();
    s->SetSelectedKeyId(DgKey::Type::Endless);
    s->SetEnemies(*DgKeyData::GetKey(DgKey::Type::Endless), 50, 15);
    // Capture starts after SetEnemies, so the lines found below come from ExpandEnemies alone.
    Log::StartCapture();
    s->ExpandEnemies(6, 50, 15);
    // Runs over all 12 enemies: the log lists the whole run, the first block included, with levels
    // counted from 1. The weight is cut to a whole number, so 31.0 is looked for as 31.
    for (size_t i = 0; i < s->enemies.size(); ++i) {
        const auto& e = *s->enemies[i];
        EXPECT_TRUE(Log::CapturedContains("ExpandEnemies: level " + std::to_string(i + 1) + ": " +
                                          e.name + ", weight " +
                                          std::to_string(static_cast<int>(e.weight))))
            << i;
    }
    EXPECT_FALSE(Log::CapturedContains("ExpandEnemies", true));
}

TEST_F(DungeonSaveTest, ExpandEnemiesOutsideItsContract) {
    auto s = DungeonSave::GetSave();
    s->SetSelectedKeyId(DgKey::Type::Endless);
    s->SetEnemies(*DgKeyData::GetKey(DgKey::Type::Endless), 50, 15);
    hellhand::test::ExpectError length("asked for 2 enemies, the key's block has 6");
    hellhand::test::ExpectError noKey("the run's key 9 is no dungeon key");
    // A length that is not the block's: the whole block still goes on.
    s->ExpandEnemies(2, 50, 15);
    // The requested 2 does not shorten the block: 6 + 6 = 12, not 8.
    EXPECT_EQ(s->enemies.size(), 12u);

    // A run whose key is no key cannot grow.
    s->currentKeyId = static_cast<DgKey::Type>(9);
    // Counted after the key was set by hand, which writes nothing itself. A refused growth must
    // leave both the list and the store as they were.
    const int writes = mem->writeCount;
    s->ExpandEnemies(6, 50, 15);
    EXPECT_EQ(s->enemies.size(), 12u);
    EXPECT_EQ(mem->writeCount, writes);
}

TEST_F(DungeonSaveTest, NullItemIsRefused) {
    auto s = DungeonSave::GetSave();
    hellhand::test::ExpectError planted("DungeonSave.AddEarnedItem: no item given");
    s->AddEarnedItem(nullptr);
    EXPECT_TRUE(s->earnedItems.empty());
    // Loading writes nothing either, so the store stays untouched for the whole test.
    EXPECT_EQ(mem->writeCount, 0);
}

TEST_F(DungeonSaveTest, EnemyAtLevelStaysInsideTheRun) {
    auto s = DungeonSave::GetSave();
    EXPECT_FALSE(s->EnemyAtLevel(1));
    s->SetEnemies(*DgKeyData::GetKey(DgKey::Type::Trash), 50, 15);
    // Levels count from 1 and the list from 0, so level 1 is enemies[0] and level 6 is enemies[5].
    EXPECT_EQ(s->EnemyAtLevel(1), s->enemies[0]);
    EXPECT_EQ(s->EnemyAtLevel(6), s->enemies[5]);
    // 0 and 7 are the nearest levels outside a run of six. The smallest int is included because
    // level - 1 would overflow for it.
    for (int level : {0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()})
        EXPECT_FALSE(s->EnemyAtLevel(level)) << level;
}

TEST_F(DungeonSaveTest, ImpossibleStoredRunsLoadWithAnErrorLine) {
    // Builds the JSON of one enemy; extra goes in before the closing brace and therefore has to
    // start with a comma when it is not empty.
    auto enemy = [](const std::string& extra) {
        return std::string(R"({"name":"Flame Imp","damage":50,"hp":500,"weight":31)") + extra + "}";
    };
    const std::string six = enemy(R"(,"charPrefab":"Enemies/Imp")");
    std::string sixEnemies = "[" + six;
    for (int i = 0; i < 5; ++i) sixEnemies += "," + six;
    sixEnemies += "]";
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
        std::function<void(const DungeonSave&)> check;
    };
    // These texts all parse, but describe runs that cannot be played. Loading reports them and
    // mostly keeps the odd value as it is, so users of the save have to ask KeyInRange,
    // LevelInRange or EnemyAtLevel first.
    const Case cases[] = {
        {"key above the six",
         R"({"ongoingRunExists":true,"currentKeyId":9,"enemies":)" + sixEnemies + "}",
         "stored key 9 is no dungeon key",
         [](const DungeonSave& s) {
             // The number is kept, not replaced by a valid key, so later code can still see that
             // this run has none.
             EXPECT_EQ(static_cast<int>(s.currentKeyId), 9);
             EXPECT_FALSE(s.KeyInRange());
             EXPECT_FALSE(DgKeyData::GetKey(s.currentKeyId));
         }},
        {"negative key", R"({"currentKeyId":-3})", "stored key -3 is no dungeon key",
         [](const DungeonSave& s) { EXPECT_FALSE(s.KeyInRange()); }},
        {"level past the enemies",
         R"({"ongoingRunExists":true,"currentLevelId":99,"enemies":)" + sixEnemies + "}",
         "stored level 99 lies outside the run's 6 enemies",
         [](const DungeonSave& s) {
             EXPECT_EQ(s.currentLevelId, 99);
             EXPECT_FALSE(s.LevelInRange());
             EXPECT_FALSE(s.EnemyAtLevel(s.currentLevelId));
         }},
        {"level zero",
         R"({"ongoingRunExists":true,"currentLevelId":0,"enemies":)" + sixEnemies + "}",
         "stored level 0 lies outside",
         [](const DungeonSave& s) { EXPECT_FALSE(s.LevelInRange()); }},
        {"run without enemies", R"({"ongoingRunExists":true,"currentLevelId":2})",
         "stored level 2 lies outside",
         [](const DungeonSave& s) { EXPECT_FALSE(s.EnemyAtLevel(2)); }},
        {"unknown template",
         R"({"enemies":[)" + enemy(R"(,"charPrefab":"Enemies/Gargoyle")") + "]}",
         "enemy of level 1 (Flame Imp) names no known template 'Enemies/Gargoyle'",
         [](const DungeonSave& s) {
             ASSERT_EQ(s.enemies.size(), 1u);
             // Only the unknown template name is emptied; the enemy's other values survive, as the
             // damage of 50 shows.
             EXPECT_EQ(s.enemies[0]->charPrefab, "");
             EXPECT_EQ(s.enemies[0]->damage, 50);
             EXPECT_FALSE(s.enemies[0]->Portrait());
         }},
        {"no template at all", R"({"enemies":[)" + enemy("") + "]}", "names no known template ''",
         [](const DungeonSave& s) { EXPECT_EQ(s.enemies.at(0)->name, "Flame Imp"); }},
        {"missing enemy", R"({"enemies":[)" + six + R"(,null]})", "enemy of level 2 is missing",
         [](const DungeonSave& s) {
             // A missing enemy keeps its slot, unlike an empty item slot. Removing it would shift
             // each later enemy down one level.
             ASSERT_EQ(s.enemies.size(), 2u);
             EXPECT_FALSE(s.enemies[1]);
         }},
        {"enemy type outside the three",
         R"({"enemies":[)" + enemy(R"(,"type":7,"charPrefab":"Enemies/Imp")") + "]}",
         "has enemy type 7, which does not exist",
         [](const DungeonSave& s) {
             // An enemy type without a rule of its own still gets a weight, namely 1.
             EXPECT_EQ(EnemyData::CalculateEnemyWeight(*s.enemies.at(0)), 1);
         }},
        {"element outside the five",
         R"({"enemies":[)" + enemy(R"(,"damageType":12,"charPrefab":"Enemies/Imp")") + "]}",
         "has element 12, which does not exist",
         [](const DungeonSave& s) { EXPECT_FALSE(s.enemies.at(0)->Portrait()); }},
        // Settlement hands every earned item to the inventory by its type: an
        // empty slot holds nothing the player won.
        {"empty earned item slots", R"({"earnedGold":7,"earnedItems":[null,{"name":"kept"},null]})",
         "2 empty earned item slot(s)",
         [](const DungeonSave& s) {
             // Of the three slots the two nulls go and the named item moves to the front; the gold
             // beside them is unaffected.
             ASSERT_EQ(s.earnedItems.size(), 1u);
             ASSERT_TRUE(s.earnedItems[0]);
             EXPECT_EQ(s.earnedItems[0]->name, "kept");
             EXPECT_EQ(s.earnedGold, 7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Plants the text behind the save's back. The GetSave below reads the store again even
        // though an instance from the previous row exists.
        mem->SetString("DungeonSave", c.text);
        hellhand::test::ExpectError planted(c.logged);
        auto s = DungeonSave::GetSave();
        ASSERT_TRUE(s);
        // A readable text, however odd its content, must not be put aside as unreadable.
        EXPECT_TRUE(mem->TextsUnder("DungeonSave.unreadable").empty());
        // An ASSERT that fails inside a check leaves only that lambda, so the remaining rows still
        // run.
        c.check(*s);
    }

    // The cloud import path cleans the same way, and stores the cleaned text.
    hellhand::test::ExpectError planted("1 empty earned item slot(s)");
    auto set = DungeonSave::SetSave(R"({"earnedItems":[null]})");
    ASSERT_TRUE(set);
    EXPECT_TRUE(set->earnedItems.empty());
    // The stored list must be [] and not [null], so the next load has nothing left to clean.
    EXPECT_NE(Stored().find(R"("earnedItems":[])"), std::string::npos) << Stored();
}

TEST_F(DungeonSaveTest, UnreadableStoredTextIsKeptAndTheRunStartsFresh) {
    // Covers broken syntax, a wrong type for a list, a number and a template name, a number too
    // large for a 32-bit int, and a top level that is an array instead of an object.
    const char* texts[] = {
        "{not json",
        R"({"enemies":"six of them"})",
        R"({"currentLevelId":"three"})",
        R"({"enemies":[{"charPrefab":{"instanceID":12345}}]})",
        R"({"earnedGold":99999999999})",
        "[]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        mem->SetString("DungeonSave", text);
        hellhand::test::ExpectError planted("DungeonSave");
        auto s = DungeonSave::GetSave();
        ASSERT_TRUE(s);
        EXPECT_EQ(DungeonSave::InstanceText(), kFreshText);
        // The same store serves all rows, so the check looks at the last text put aside, not at
        // how many there are.
        EXPECT_EQ(mem->TextsUnder("DungeonSave.unreadable").back(), text);
    }
    // SetSave with such a text changes nothing.
    auto before = DungeonSave::Instance();
    hellhand::test::ExpectError planted("text given for DungeonSave does not parse");
    // Compares pointers: a refused text leaves the very same instance in place instead of swapping
    // in a fresh run.
    EXPECT_EQ(DungeonSave::SetSave("{oops"), before);
}
