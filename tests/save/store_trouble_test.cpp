// What the player meets when the store is in trouble, on the real screens: a
// read-only or full store, a profile stored as a blob, a run with negative
// earnings, a settlement of thousands of items.
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Text.h"
#include "save/FaultVfs.h"
#include "save/GameActions.h"
#include "screens/common/SaveNotice.h"

namespace hellhand {
namespace {

using namespace actions;
using platform::HeadlessRunner;
namespace fs = std::filesystem;

class StoreTrouble : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/hellhand-trouble-XXXXXX";
        dir_ = mkdtemp(tmpl);
        path_ = (dir_ / "prefs.db").string();
        fault_vfs::Get() = {};
        RegisterScenes();
        FreshProcess();
        platform::Log::StartCapture();
    }
    void TearDown() override {
        platform::Log::StopCapture();
        runner_.reset();
        fault_vfs::Get() = {};
        FreshProcess();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The store file with a profile of that much gold, closed again.
    void MakeStoreFile(int gold) {
        platform::SetPreferences(platform::SqlitePreferences::Open(path_));
        StoreProfile(gold);
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        FreshProcess();
    }
    platform::SqlitePreferences* OpenFaulty() {
        platform::SqlitePreferences::Options o;
        o.vfs = fault_vfs::Name();
        auto s = platform::SqlitePreferences::Open(path_, o);
        auto* raw = s.get();
        platform::SetPreferences(std::move(s));
        return raw;
    }
    // What the store file itself holds for a save kind (read as the next start would).
    template <class Kind>
    std::shared_ptr<Kind> OnDisk() {
        auto s = platform::SqlitePreferences::Open(path_);
        return s ? testkit::StoredIn<Kind>(*s) : nullptr;
    }
    // The stored profile's value in the file replaced by these bytes, as a blob.
    void StoreProfileBlob(const std::string& bytes) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE prefs SET value=?1 WHERE key='UserSave';", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        sqlite3_bind_blob(st, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    HeadlessRunner& Run() {
        if (!runner_) runner_ = std::make_unique<HeadlessRunner>();
        return *runner_;
    }
    // The notice on the open scene: its text, or empty when it is not shown.
    std::string Notice() {
        auto* scene = platform::Engine::Get().ActiveScene();
        platform::Node* canvas = scene ? scene->FindCanvas(kSaveNoticeCanvas) : nullptr;
        if (!canvas || !canvas->ActiveInHierarchy()) return "";
        // Above every other canvas, and large enough to read.
        auto* mine = canvas->GetComponent<platform::Canvas>();
        for (const auto& c : scene->Root().Children()) {
            if (c.get() != canvas) {
                EXPECT_LT(c->GetComponent<platform::Canvas>()->sortOrder, mine->sortOrder);
            }
        }
        auto* text = canvas->FindDescendant<platform::Text>(kSaveNoticeText);
        if (!text) {
            return "(no text)";
        }
        EXPECT_GE(text->fontSize, 24);
        EXPECT_GE(text->minFontSize, 24);
        return text->GetText();
    }

    fs::path dir_;
    std::string path_;
    // The test's stores replace this one; the one from before the test comes back after it.
    testkit::MemoryStore prefs_;
    testkit::FixedTime time_;
    std::unique_ptr<HeadlessRunner> runner_;
};

TEST_F(StoreTrouble, AReadOnlyStoreLetsADuelStartAndShowsTheNotice) {
    MakeStoreFile(1000);
    fault_vfs::Get().readOnlyMain = true;
    ASSERT_TRUE(OpenFaulty());
    ASSERT_TRUE(Run().Load("StoryMenu"));
    EXPECT_EQ(Notice(), "Progress cannot be saved: the save file is read-only");
    EXPECT_EQ(Run().TextOf("CBGoldTxt"), "1000");
    ASSERT_TRUE(Run().Press("Floor1Btn"));
    ASSERT_TRUE(Run().Press("FloorStartBtn"));
    Run().Frames(3);
    // The duel is on, from memory: the fee is paid and the level under way.
    ASSERT_EQ(platform::Engine::Get().ActiveSceneName(), "GameScene");
    ASSERT_NE(TheDuel::Get(), nullptr);
    EXPECT_NE(Run().Find("BetBtn"), nullptr);
    auto run = CampaignSave::GetSave();
    EXPECT_TRUE(run->ongoingRunExists);
    EXPECT_EQ(run->lastLevelState, LevelState::OnGoing);
    EXPECT_EQ(UserSave::GetSave()->gold, 500);
    EXPECT_EQ(Notice(), "Progress cannot be saved: the save file is read-only");
    // Nothing reached the file.
    EXPECT_EQ(OnDisk<UserSave>()->gold, 1000);
}

TEST_F(StoreTrouble, AFullDiskShowsTheNoticeUntilAWriteGetsThroughWithTheCurrentState) {
    MakeStoreFile(1000);
    ASSERT_TRUE(OpenFaulty());
    ASSERT_TRUE(Run().Load("StoryMenu"));
    EXPECT_EQ(Notice(), "");
    fault_vfs::Get().full = true;
    ASSERT_TRUE(Run().Press("Floor1Btn"));
    ASSERT_TRUE(Run().Press("FloorStartBtn"));
    Run().Frames(3);
    ASSERT_EQ(platform::Engine::Get().ActiveSceneName(), "GameScene");
    EXPECT_EQ(Notice(), "Progress cannot be saved: the disk is full");
    EXPECT_EQ(OnDisk<UserSave>()->gold, 1000);
    EXPECT_EQ(OnDisk<CampaignSave>(), nullptr);

    // Room again: the next action (giving up) writes all that happened.
    fault_vfs::Get().full = false;
    TheDuel::Get()->GameSceneClose();
    EXPECT_EQ(OnDisk<UserSave>()->gold, 500);
    auto run = OnDisk<CampaignSave>();
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->ongoingRunExists);
    EXPECT_EQ(run->lastLevelState, LevelState::Retired);
    EXPECT_EQ(run->selectedFloorId, 1);
    Run().Frames(2);  // back on the map, which settles the run
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Run().TextOf("ResultTitleLbl"), "Retired at Level 1 of Limbo");
    EXPECT_EQ(OnDisk<CampaignSave>()->selectedFloorId, 0);
}

TEST_F(StoreTrouble, AStoreThatCannotBeOpenedPlaysFromMemoryAndSaysWhy) {
    // A file where the folder should go: the folder cannot be made (a
    // read-only parent would do the same, but not for root).
    std::ofstream(dir_ / "no-such") << "a file";
    platform::SetDataFolder((dir_ / "no-such" / "deeper").string());
    EXPECT_FALSE(platform::OpenDefaultPreferences());
    platform::SetDataFolder("");
    ASSERT_TRUE(Run().Load("StoryMenu"));
    EXPECT_EQ(Notice(), "Progress cannot be saved: the save folder cannot be made");
    // A first start plays on under a fresh profile, held in memory.
    EXPECT_EQ(Run().TextOf("CBGoldTxt"), "1000");
    ASSERT_TRUE(Run().Press("Floor1Btn"));
    ASSERT_TRUE(Run().Press("FloorStartBtn"));
    Run().Frames(2);
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), "GameScene");
    EXPECT_EQ(UserSave::GetSave()->gold, 500);
}

TEST_F(StoreTrouble, AProfileStoredAsABlobIsReadAsItsText) {
    MakeStoreFile(1000);
    ASSERT_NO_FATAL_FAILURE(
        StoreProfileBlob(R"({"userName":"Dante","userId":"0A1B2C3D4E","gold":4321,"soul":7})"));
    platform::SetPreferences(platform::SqlitePreferences::Open(path_));
    ASSERT_TRUE(Run().Load("StoryMenu"));
    auto user = UserSave::GetSave();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userName, "Dante");
    EXPECT_EQ(user->userId, "0A1B2C3D4E");
    EXPECT_EQ(Run().TextOf("CBGoldTxt"), "4321");
    EXPECT_FALSE(platform::Log::CapturedContains("creating one", false));
}

TEST_F(StoreTrouble, ABlobThatIsNotTextIsKeptAsItIsAndNeverReplacedUnseen) {
    MakeStoreFile(1000);
    const std::string bytes("\x89PNG\r\n\x1A\n\0\0\xFF", 11);
    ASSERT_NO_FATAL_FAILURE(StoreProfileBlob(bytes));
    platform::SetPreferences(platform::SqlitePreferences::Open(path_));
    ASSERT_TRUE(Run().Load("StoryMenu"));  // no profile readable: a new one
    EXPECT_TRUE(
        platform::Log::CapturedContains("UserSave cannot be read (it is not UTF-8 text)", true));
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  db, "SELECT key, value FROM prefs WHERE key LIKE 'UserSave.unreadable-%';", -1,
                  &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_type(st, 1), SQLITE_BLOB);
    EXPECT_EQ(std::string(static_cast<const char*>(sqlite3_column_blob(st, 1)),
                          static_cast<size_t>(sqlite3_column_bytes(st, 1))),
              bytes);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(StoreTrouble, NegativeStoredEarningsPayNothing) {
    struct Case {
        int gold, soul;
    };
    for (Case c : {Case{INT_MIN, -5}, Case{-1, 30}, Case{250, INT_MIN}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.soul) + " soul");
        FreshProcess();
        runner_.reset();
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        StoreProfile(3874, 10);
        StoreRun([&](CampaignSave& r) {
            r.selectedFloorId = 1;
            r.selectedLevelId = 4;
            r.lastLevelState = LevelState::Lost;
            r.earnedGold = c.gold;
            r.earnedSoul = c.soul;
        });
        ASSERT_TRUE(Run().Load("StoryMenu"));
        auto user = UserSave::GetSave();
        EXPECT_EQ(user->gold, 3874 + std::max(0, c.gold));
        EXPECT_EQ(user->soul, 10 + std::max(0, c.soul));
        EXPECT_EQ(Run().TextOf("GoldFloorTxt"), "+" + std::to_string(std::max(0, c.gold)));
        EXPECT_TRUE(platform::Log::CapturedContains("below zero; the run pays none of it", true));
        // A floor can still be started.
        ASSERT_TRUE(Run().Press("ResultOkBtn"));
        ASSERT_TRUE(Run().Press("Floor1Btn"));
        auto* start = Run().Find("FloorStartBtn")->GetComponent<platform::Button>();
        EXPECT_TRUE(start->interactable);
    }
    EXPECT_EQ(DungeonSave::TryParse(R"({"earnedGold":-2147483648,"earnedSoul":-9})")->earnedGold,
              0);
    EXPECT_EQ(DungeonSave::TryParse(R"({"earnedGold":-2147483648,"earnedSoul":-9})")->earnedSoul,
              0);
}

// Counts the texts written per key and the durable writes.
class CountingStore : public platform::MemoryPreferences {
  public:
    bool SetString(const std::string& key, const std::string& value) override {
        ++texts[key];
        return MemoryPreferences::SetString(key, value);
    }
    std::map<std::string, int> texts;
};

TEST_F(StoreTrouble, ASettlementOfThousandsOfItemsWritesTheInventoryOnce) {
    auto s = std::make_unique<CountingStore>();
    CountingStore* store = s.get();
    platform::SetPreferences(std::move(s));
    StoreProfile(1000);
    constexpr int kItems = 2000;
    StoreRun([](CampaignSave& r) {
        r.selectedFloorId = 1;
        r.selectedLevelId = 9;
        r.lastLevelState = LevelState::Won;
        r.earnedGold = 10;
        for (int i = 0; i < kItems; ++i)
            r.earnedItems.push_back(
                Ring("Ring " + std::to_string(i), static_cast<Item::ItemType>(i % 3)));
    });
    store->texts.clear();
    const int commits = store->commitCount;
    ASSERT_TRUE(Run().Load("StoryMenu"));
    EXPECT_EQ(store->commitCount, commits + 1);
    EXPECT_EQ(store->texts["CharacterInventory"], 1);
    EXPECT_EQ(store->texts["CampaignSave"], 1);
    auto inv = CharacterInventory::TryParse(store->GetString("CharacterInventory"));
    ASSERT_TRUE(inv);
    EXPECT_EQ(inv->rings.size() + inv->necklaces.size() + inv->bracelets.size(),
              static_cast<size_t>(kItems));
    EXPECT_TRUE(CampaignSave::TryParse(store->GetString("CampaignSave"))->earnedItems.empty());
}

}  // namespace
}  // namespace hellhand
