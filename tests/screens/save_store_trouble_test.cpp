// What the player meets when the store is in trouble, on the real screens: a
// read-only or full store, a profile stored as a blob, a run with negative
// earnings, a settlement of thousands of items.
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "harness/ExpectError.h"
#include "platform/scene/Canvas.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "screens/GameActions.h"
#include "screens/common/SaveNotice.h"
#include "support/FaultVfs.h"

namespace hellhand {
namespace {

using namespace actions;
using platform::HeadlessRunner;
namespace fs = std::filesystem;

// Each test runs on a real prefs.db in a folder of its own. The usual order is to write the file
// through a clean store, set the faults, declare the expected errors, install the store under test
// and only then load a scene. Results are read twice: on the screens and in GetSave for what the
// game believes, and through a second connection for what really reached the file.
class StoreTrouble : public ::testing::Test {
  protected:
    // Faults are cleared before anything opens a store, because the fault settings are shared by
    // the whole process and would otherwise carry over from one test to the next. Log capture
    // starts last, so a search of the captured log covers the test body and not this set-up.
    void SetUp() override {
        char tmpl[] = "/tmp/hellhand-trouble-XXXXXX";
        dir_ = mkdtemp(tmpl);
        path_ = (dir_ / "prefs.db").string();
        fault_vfs::Get() = {};
        RegisterScenes();
        FreshProcess();
        platform::Log::StartCapture();
    }
    // The runner goes first, while the store and scenes it ran on are still in place. The fault
    // settings, the kept-aside news and the data folder are process-wide, so each is put back
    // here; the folder is deleted last.
    void TearDown() override {
        platform::Log::StopCapture();
        runner_.reset();
        fault_vfs::MakeDefault(false);
        fault_vfs::Get() = {};
        platform::KeptAsideNewsSeen();
        platform::SetDataFolder("");
        FreshProcess();
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // The store file with a profile of that much gold, closed again.
    void MakeStoreFile(int gold) {
        // This opens without the fault VFS, so faults set on that VFS do not touch the seed.
        // Putting a memory store in its place lets go of the file, and FreshProcess follows so
        // that the test reads the profile from the file rather than from something still held.
        platform::SetPreferences(platform::SqlitePreferences::Open(path_));
        StoreProfile(gold);
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        FreshProcess();
    }
    // Names the fault VFS for this one connection, so OnDisk can read the same file without the
    // faults. The installed preferences own the store; the returned pointer is only borrowed and
    // ends with the next SetPreferences. It is null when Open gives no store, which is why callers
    // assert on it.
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
        // A separate connection sees only committed data, so a value still waiting in memory does
        // not show up here. The result is null when the file cannot be opened, and tests also
        // expect null for a kind that was never written.
        auto s = platform::SqlitePreferences::Open(path_);
        return s ? testkit::StoredIn<Kind>(*s) : nullptr;
    }
    // The stored profile's value in the file replaced by these bytes, as a blob.
    void StoreProfileBlob(const std::string& bytes) {
        // Goes straight to SQLite, since the store's own SetString writes text. The UPDATE needs
        // an existing UserSave row: without one it would still end in SQLITE_DONE and change
        // nothing, so MakeStoreFile must run first. The assertions only leave this helper, so
        // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE prefs SET value=?1 WHERE key='UserSave';", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        // Binding as a blob sets the storage type of the value whatever the bytes are.
        // SQLITE_STATIC makes no copy, which holds because the bytes outlive the statement.
        sqlite3_bind_blob(st, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    // Made on first use, so a test can install its store before the engine runs. After
    // runner_.reset() the next call starts a new one.
    HeadlessRunner& Run() {
        if (!runner_) runner_ = std::make_unique<HeadlessRunner>();
        return *runner_;
    }
    // The notice on the open scene: its text, or empty when it is not shown.
    std::string Notice() {
        // An empty result covers no scene, no canvas and an inactive canvas alike. The layout
        // checks run on each call that finds the notice shown, so tests that only compare the text
        // also check that it can be seen.
        auto* scene = platform::Engine::Get().ActiveScene();
        platform::Node* canvas = scene ? scene->FindCanvas(kSaveNoticeCanvas) : nullptr;
        if (!canvas || !canvas->ActiveInHierarchy()) return "";
        // Above every other canvas, and large enough to read.
        auto* mine = canvas->GetComponent<platform::Canvas>();
        // Every direct child of the root must carry a Canvas, as its sort order is read without a
        // check. The comparison is strict: a canvas with the same order as the notice fails too.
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
        // The minimum is checked as well as the size, so a text that shrinks to fit its box still
        // stays at 24 or more.
        EXPECT_GE(text->minFontSize, 24);
        return text->GetText();
    }

    // The panel that says where copies were kept: its text, or empty when it is not shown.
    std::string KeptAside() {
        auto* scene = platform::Engine::Get().ActiveScene();
        platform::Node* canvas = scene ? scene->FindCanvas(kKeptAsideCanvas) : nullptr;
        if (!canvas || !canvas->ActiveInHierarchy()) return "";
        auto* text = canvas->FindDescendant<platform::Text>(kKeptAsideText);
        EXPECT_GE(text->minFontSize, 24);
        // With rich text off, a folder name containing angle brackets is shown as written instead
        // of being taken as a tag, so the player can copy the path.
        EXPECT_FALSE(text->richText);
        return text ? text->GetText() : "(no text)";
    }
    // Every key of the store file with its value, as a text.
    std::map<std::string, std::string> FileRows() {
        // Gives a snapshot that two calls can compare as whole maps, so an added, removed or
        // altered row shows up. If the table cannot be read the map stays empty, and finalizing
        // the null statement does nothing.
        std::map<std::string, std::string> rows;
        sqlite3* db = nullptr;
        // Read-only, so taking the snapshot neither creates a missing file nor changes the data it
        // is meant to check.
        EXPECT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                // SQLite returns a null pointer for a value of zero length, hence the fallback
                // below. The length comes from the column, so zero bytes inside a value are kept.
                const void* v = sqlite3_column_blob(st, 1);
                rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    std::string(v ? static_cast<const char*>(v) : "",
                                static_cast<size_t>(sqlite3_column_bytes(st, 1)));
            }
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }
    // Binary mode keeps the bytes exact for the comparison. A file that cannot be opened gives an
    // empty string, not an error.
    static std::string Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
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
    // Set before the store opens, so the store meets a read-only file from its very first access.
    fault_vfs::Get().readOnlyMain = true;
    test::ExpectError readOnly("can be read but not written; the game plays from memory");
    test::ExpectError refused("in a group of writes failed: attempt to write a readonly database");
    ASSERT_TRUE(OpenFaulty());
    ASSERT_TRUE(Run().Load("StoryMenu"));
    EXPECT_EQ(Notice(), "Progress cannot be saved: the save file is read-only");
    EXPECT_EQ(Run().TextOf("CBGoldTxt"), "1000");
    ASSERT_TRUE(Run().Press("Floor1Btn"));
    ASSERT_TRUE(Run().Press("FloorStartBtn"));
    // Pressing the start button only asks for the new scene; it is loaded as frames run.
    Run().Frames(3);
    // The duel is on, from memory: the fee is paid and the level under way.
    ASSERT_EQ(platform::Engine::Get().ActiveSceneName(), "GameScene");
    ASSERT_NE(TheDuel::Get(), nullptr);
    EXPECT_NE(Run().Find("BetBtn"), nullptr);
    auto run = CampaignSave::GetSave();
    EXPECT_TRUE(run->ongoingRunExists);
    EXPECT_EQ(run->lastLevelState, LevelState::OnGoing);
    // The start costs 500 of the 1000 gold. The game sees 500 in memory, while the file read below
    // must still say 1000.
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
    // The store opened healthy, so the notice was empty until here. The fault begins in
    // mid-session, and the first write to meet it is the one that starts the duel.
    fault_vfs::Get().full = true;
    test::ExpectError failed("commit of a group of writes failed: database or disk is full");
    test::ExpectError kept("could not be written (the disk is full)");
    ASSERT_TRUE(Run().Press("Floor1Btn"));
    ASSERT_TRUE(Run().Press("FloorStartBtn"));
    Run().Frames(3);
    ASSERT_EQ(platform::Engine::Get().ActiveSceneName(), "GameScene");
    EXPECT_EQ(Notice(), "Progress cannot be saved: the disk is full");
    EXPECT_EQ(OnDisk<UserSave>()->gold, 1000);
    // No run had been stored before, so a null here, together with the unchanged 1000 gold, shows
    // that neither half of the failed group reached the file.
    EXPECT_EQ(OnDisk<CampaignSave>(), nullptr);

    // Room again: the next action (giving up) writes all that happened.
    fault_vfs::Get().full = false;
    // Giving up changes only the run, yet the file must then also hold the 500 gold from the
    // earlier failed write. This shows that the pending values are written along with the new
    // ones.
    TheDuel::Get()->GameSceneClose();
    EXPECT_EQ(OnDisk<UserSave>()->gold, 500);
    auto run = OnDisk<CampaignSave>();
    ASSERT_TRUE(run);
    EXPECT_FALSE(run->ongoingRunExists);
    EXPECT_EQ(run->lastLevelState, LevelState::Retired);
    // The floor is still 1 because the run is stored but not yet settled. The map settles it in
    // the frames below, and the stored floor then becomes 0.
    EXPECT_EQ(run->selectedFloorId, 1);
    Run().Frames(2);  // back on the map, which settles the run
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Run().TextOf("ResultTitleLbl"), "Retired at Level 1 of Limbo");
    EXPECT_EQ(OnDisk<CampaignSave>()->selectedFloorId, 0);
}

TEST_F(StoreTrouble, AFullDiskAtStartStillShowsTheSavesAndWritesThemOnceThereIsRoom) {
    MakeStoreFile(60000);
    // No room for the journal's shared index, nor for any write.
    fault_vfs::Get().shmFull = true;
    fault_vfs::Get().full = true;
    hellhand::test::ExpectError noIndex("opened without its shared journal index (disk I/O error)");
    hellhand::test::ExpectError failed(
        "commit of a group of writes failed: database or disk is full");
    ASSERT_TRUE(OpenFaulty());
    ASSERT_TRUE(Run().Load("StoryMenu"));
    EXPECT_EQ(Notice(), "Progress cannot be saved: the disk is full");
    EXPECT_EQ(Run().TextOf("CBGoldTxt"), "60000");  // the player's own profile, not a first start
    ASSERT_TRUE(Run().Press("Floor1Btn"));
    ASSERT_TRUE(Run().Press("FloorStartBtn"));
    Run().Frames(3);
    ASSERT_EQ(platform::Engine::Get().ActiveSceneName(), "GameScene");
    EXPECT_EQ(UserSave::GetSave()->gold, 59500);
    EXPECT_EQ(Notice(), "Progress cannot be saved: the disk is full");

    // Room again: the next action writes all that happened, and the notice goes.
    fault_vfs::Get().full = false;
    TheDuel::Get()->GameSceneClose();
    Run().Frames(2);
    EXPECT_EQ(Notice(), "");
    // The store that opened without its shared index lets go of the file first, and the index
    // fault is lifted after that, so OnDisk opens the file alone and under normal conditions. It
    // must find 60000 - 500 = 59500.
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    fault_vfs::Get().shmFull = false;
    EXPECT_EQ(OnDisk<UserSave>()->gold, 59500);
    EXPECT_FALSE(OnDisk<CampaignSave>()->ongoingRunExists);
}

TEST_F(StoreTrouble, AFirstStartOnAFullDiskPlaysFromMemoryAndMakesTheStoreOnceThereIsRoom) {
    // OpenDefaultPreferences takes no VFS name, so the fault VFS has to be the default for the
    // whole process here. The data folder is the test's own, which makes the store's file the same
    // as path_.
    fault_vfs::MakeDefault(true);
    fault_vfs::Get().full = true;
    platform::SetDataFolder(dir_.string());
    hellhand::test::ExpectError cannotOpen("prefs.db: database or disk is full");
    hellhand::test::ExpectError inMemory("saves are kept in memory until the store can be made");
    hellhand::test::ExpectError kept("save: writing UserSave failed; kept in memory");
    // False means that no store file could be opened, not that the game stops: the scene below
    // loads and shows a new profile with 1000 gold.
    EXPECT_FALSE(platform::OpenDefaultPreferences());
    ASSERT_TRUE(Run().Load("StoryMenu"));
    EXPECT_EQ(Notice(), "Progress cannot be saved: the disk is full");
    EXPECT_EQ(Run().TextOf("CBGoldTxt"), "1000");
    // There is room from here on, but nothing reopens the store by hand. The writes of the duel
    // start are what create the file.
    fault_vfs::Get().full = false;
    ASSERT_TRUE(Run().Press("Floor1Btn"));
    ASSERT_TRUE(Run().Press("FloorStartBtn"));
    Run().Frames(3);
    EXPECT_EQ(Notice(), "");
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    // The default VFS is put back before OnDisk opens the file, so this reading does not depend on
    // the fault layer. The new profile of 1000 gold has paid the 500 fee.
    fault_vfs::MakeDefault(false);
    auto profile = OnDisk<UserSave>();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->gold, 500);
    EXPECT_TRUE(OnDisk<CampaignSave>()->ongoingRunExists);
}

// Both files are valid SQLite databases, so a check that the file opens is not enough. The second
// even has a table named prefs, and only its columns tell it apart from the game's own.
TEST_F(StoreTrouble, AnotherProgramsDatabaseIsKeptAsideUntouchedAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        const char* schema;
    } cases[] = {
        {"other tables",
         "CREATE TABLE scores(name TEXT, points INTEGER);"
         "INSERT INTO scores VALUES('Virgil', 9);"},
        {"a prefs table of other columns",
         "CREATE TABLE prefs(id INTEGER, data BLOB);"
         "INSERT INTO prefs VALUES(1, x'00ff');"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder, because the first case leaves both a fresh store and a file kept
        // aside, and the second must start from its own planted database alone.
        for (const auto& e : fs::directory_iterator(dir_)) fs::remove_all(e.path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Taken after the planting connection has closed and before the game opens the file, so
        // any byte the game writes to it would show in the comparison.
        const std::string original = Bytes(path_);

        platform::SetDataFolder(dir_.string());
        hellhand::test::ExpectError planted(
            "is not a readable store (it is another program's database");
        ASSERT_TRUE(platform::OpenDefaultPreferences());
        // The store is installed behind the general interface. The cast proves that a real file
        // store is in use and not the memory one, and gives access to the new name of the old
        // file.
        auto* store = dynamic_cast<platform::SqlitePreferences*>(&platform::InstalledPreferences());
        ASSERT_TRUE(store);
        const std::string aside = store->MovedAsideTo();
        ASSERT_NE(aside.find("prefs.db.unreadable-"), std::string::npos);
        EXPECT_EQ(Bytes(aside), original);  // nothing was written to it
        EXPECT_FALSE(store->HasKey("UserSave"));
        ASSERT_TRUE(Run().Load("MainMenu"));
        EXPECT_TRUE(Run().IsVisible("StartAccountPanel"));  // a first start, on a store of its own
        EXPECT_NE(KeptAside().find("kept as " + aside + "."), std::string::npos) << KeptAside();
        // The scene goes before its store, the news is marked as seen so the next case shows only
        // its own, and the file is let go before the folder is emptied.
        runner_.reset();
        platform::KeptAsideNewsSeen();
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    }
}

TEST_F(StoreTrouble, ThePlayerIsToldOnceWhereACopyWasKeptAndNothingStoredChangesByIt) {
    // A broken store file: the new one starts, the old file is named.
    std::ofstream(path_) << "not a database at all, but the player's old file";
    hellhand::test::ExpectError brokenFile("is not a readable store (file is not a database)");
    hellhand::test::ExpectError brokenText(
        "stored CharacterInventory cannot be read (not valid JSON)");
    platform::SetDataFolder(dir_.string());
    ASSERT_TRUE(platform::OpenDefaultPreferences());
    // And an unreadable text in the new one.
    StoreProfile(1000);
    // A well-formed store with one bad value: the text is stored without complaint and is found
    // unreadable only when the inventory is parsed.
    platform::InstalledPreferences().SetString("CharacterInventory", "{not json");
    ASSERT_TRUE(Run().Load("MainMenu"));
    // The inventory is read on the character screen: both copies are named there.
    ASSERT_TRUE(Run().Load("CharacterMenu"));
    Run().Frame();
    const std::string told = KeptAside();
    EXPECT_NE(told.find("The save file could not be read as this game's, so a new one was "
                        "started. The old file is kept as " +
                        path_ + ".unreadable-"),
              std::string::npos)
        << told;
    EXPECT_NE(told.find("Your saved inventory could not be read and starts afresh. The old copy "
                        "is kept in the save file under the name CharacterInventory.unreadable-"),
              std::string::npos)
        << told;
    // It lies over the screen: keys and taps reach only it.
    EXPECT_EQ(platform::Engine::Get().TopLayer()->Name(), kKeptAsidePanel);
    // The snapshot is taken while the panel is open. Equal rows after OK show that closing it
    // writes nothing, not even a mark that the player was told.
    const auto rows = FileRows();
    ASSERT_TRUE(Run().Press(kKeptAsideOkBtn));
    EXPECT_EQ(KeptAside(), "");
    EXPECT_EQ(FileRows(), rows);
    // Told once: other screens and later frames do not show it again.
    ASSERT_TRUE(Run().Load("StoryMenu"));
    Run().Frames(3);
    EXPECT_EQ(KeptAside(), "");
    // Escape closes it as well.
    platform::TellKeptAside("A test copy is kept somewhere.");
    Run().Frame();
    EXPECT_EQ(KeptAside(), "A test copy is kept somewhere.");
    // The key must be used up by the panel: the scene name below would differ if Escape also
    // reached the map and left it.
    Run().KeyPress(platform::Key::Escape);
    EXPECT_EQ(KeptAside(), "");
    EXPECT_EQ(platform::Engine::Get().ActiveSceneName(), "StoryMenu");
}

TEST_F(StoreTrouble, AStoreThatCannotBeOpenedPlaysFromMemoryAndSaysWhy) {
    // A file where the folder should go: the folder cannot be made (a
    // read-only parent would do the same, but not for root).
    std::ofstream(dir_ / "no-such") << "a file";
    // The path runs through a regular file, so making the folder fails whatever rights the test
    // has.
    platform::SetDataFolder((dir_ / "no-such" / "deeper").string());
    test::ExpectError noFolder("no usable data folder; saves will not persist this session");
    test::ExpectError kept("save: writing UserSave failed; kept in memory");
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
    // The blob replaces the profile of 1000 gold with one of 4321, so the gold on screen tells
    // which of the two was read.
    ASSERT_NO_FATAL_FAILURE(
        StoreProfileBlob(R"({"userName":"Dante","userId":"0A1B2C3D4E","gold":4321,"soul":7})"));
    platform::SetPreferences(platform::SqlitePreferences::Open(path_));
    ASSERT_TRUE(Run().Load("StoryMenu"));
    auto user = UserSave::GetSave();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->userName, "Dante");
    EXPECT_EQ(user->userId, "0A1B2C3D4E");
    EXPECT_EQ(Run().TextOf("CBGoldTxt"), "4321");
    // No profile was created, so the name and gold above come from the blob and not from a new
    // save.
    EXPECT_FALSE(platform::Log::CapturedContains("creating one", false));
}

TEST_F(StoreTrouble, ABlobThatIsNotTextIsKeptAsItIsAndNeverReplacedUnseen) {
    MakeStoreFile(1000);
    // The length is given because the two zero bytes would otherwise end the string early. The
    // first byte, 0x89, cannot begin a UTF-8 character, so the value fails as text at once.
    const std::string bytes("\x89PNG\r\n\x1A\n\0\0\xFF", 11);
    ASSERT_NO_FATAL_FAILURE(StoreProfileBlob(bytes));
    platform::SetPreferences(platform::SqlitePreferences::Open(path_));
    {
        // The inner block limits this expectation to the loading of the scene, where the profile
        // is first read.
        test::ExpectError planted("UserSave cannot be read (it is not UTF-8 text)");
        ASSERT_TRUE(Run().Load("StoryMenu"));  // no profile readable: a new one
    }
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(
                  db, "SELECT key, value FROM prefs WHERE key LIKE 'UserSave.unreadable-%';", -1,
                  &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The copy must still have the blob type as well as the same bytes; a copy made through a text
    // value could lose either.
    EXPECT_EQ(sqlite3_column_type(st, 1), SQLITE_BLOB);
    EXPECT_EQ(std::string(static_cast<const char*>(sqlite3_column_blob(st, 1)),
                          static_cast<size_t>(sqlite3_column_bytes(st, 1))),
              bytes);
    // A second row would mean that the same value was put aside more than once.
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(StoreTrouble, NegativeStoredEarningsPayNothing) {
    struct Case {
        int gold, soul;
    };
    // Each amount is cut at zero on its own, so one bad value does not cost the player the other.
    // From 3874 gold and 10 soul, the second case ends at 3874 and 40, the third at 4124 and 10.
    // INT_MIN is used because it has no positive counterpart in an int.
    for (Case c : {Case{INT_MIN, -5}, Case{-1, 30}, Case{250, INT_MIN}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.soul) + " soul");
        // Each case gets a new process state, runner and memory store; otherwise the profile paid
        // by the case before would be counted in.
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
        test::ExpectError planted("below zero; the run pays none of it");
        ASSERT_TRUE(Run().Load("StoryMenu"));
        auto user = UserSave::GetSave();
        EXPECT_EQ(user->gold, 3874 + std::max(0, c.gold));
        EXPECT_EQ(user->soul, 10 + std::max(0, c.soul));
        // A negative amount is shown as "+0", in line with what was paid.
        EXPECT_EQ(Run().TextOf("GoldFloorTxt"), "+" + std::to_string(std::max(0, c.gold)));
        // A floor can still be started.
        ASSERT_TRUE(Run().Press("ResultOkBtn"));
        ASSERT_TRUE(Run().Press("Floor1Btn"));
        auto* start = Run().Find("FloorStartBtn")->GetComponent<platform::Button>();
        EXPECT_TRUE(start->interactable);
    }
    // Two of each message, because the same text is parsed twice below and each parse reports both
    // fields.
    hellhand::test::ExpectError gold("stored DungeonSave earnedGold is -2147483648, below zero", 2);
    hellhand::test::ExpectError soul("stored DungeonSave earnedSoul is -9, below zero", 2);
    EXPECT_EQ(DungeonSave::TryParse(R"({"earnedGold":-2147483648,"earnedSoul":-9})")->earnedGold,
              0);
    EXPECT_EQ(DungeonSave::TryParse(R"({"earnedGold":-2147483648,"earnedSoul":-9})")->earnedSoul,
              0);
}

// Counts the texts written per key and the durable writes.
class CountingStore : public platform::MemoryPreferences {
  public:
    // Counts the call before passing it on, so a write that the base store refuses is counted too.
    bool SetString(const std::string& key, const std::string& value) override {
        ++texts[key];
        return MemoryPreferences::SetString(key, value);
    }
    std::map<std::string, int> texts;
};

TEST_F(StoreTrouble, ASettlementOfThousandsOfItemsWritesTheInventoryOnce) {
    auto s = std::make_unique<CountingStore>();
    // The installed preferences own the store. This pointer stays good because the test installs
    // no other store after it.
    CountingStore* store = s.get();
    platform::SetPreferences(std::move(s));
    StoreProfile(1000);
    constexpr int kItems = 2000;
    StoreRun([](CampaignSave& r) {
        r.selectedFloorId = 1;
        r.selectedLevelId = 9;
        r.lastLevelState = LevelState::Won;
        r.earnedGold = 10;
        // The type cycles through three values, so the 2000 items split into 667, 667 and 666. The
        // sum over the three lists below shows that none is lost or doubled.
        for (int i = 0; i < kItems; ++i)
            r.earnedItems.push_back(
                Ring("Ring " + std::to_string(i), static_cast<Item::ItemType>(i % 3)));
    });
    // Seeding the profile and run has already written texts and made commits. Clearing the one and
    // noting the other leaves only the settlement to be counted.
    store->texts.clear();
    const int commits = store->commitCount;
    ASSERT_TRUE(Run().Load("StoryMenu"));
    // The inventory with its new items and the run with its emptied list land in one commit. Were
    // they apart, a stop between them could lose the items or pay them again.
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
