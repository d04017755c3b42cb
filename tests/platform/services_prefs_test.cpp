/*
 * Checks the key-value preferences at three levels: the SQLite store, the in-memory store, and the
 * layer behind Preferences() that gathers writes in scopes and holds on to refused ones. Tests of
 * that layer install a store, write through Preferences(), and ask the store directly to see what
 * really arrived. Crash tests fork a writer, end it while it writes, and reopen the file in the
 * parent. Other faults come from a special SQLite file layer whose settings are global, so a test
 * resets them before use.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "harness/ExpectError.h"
#include "platform/services/Clock.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "support/FaultVfs.h"

using namespace hellhand::platform;
namespace fs = std::filesystem;

namespace {
// Owns a fresh directory for one test. Declare it before any store that uses it: locals are
// destroyed in reverse order, so the store closes its file before the directory is removed.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/hellhand-prefs-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string File(const char* name) const { return (path / name).string(); }
};
}  // namespace

TEST(SqlitePreferences, ValuesSurviveReopening) {
    TempDir dir;
    {
        // The inner block closes this store, so the values read further down come from the file
        // and not from an object still in memory.
        auto s = SqlitePreferences::Open(dir.File("prefs.db"));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetString("missing", "def"), "def");
        EXPECT_EQ(s->GetInt("missing", 1), 1);
        ASSERT_TRUE(s->SetString("UserSave", R"({"userName":"Dante"})"));
        ASSERT_TRUE(s->SetInt("AdCountdown", 3));
        // The quote and the SQL words must be kept as plain characters of the key; the same key is
        // read back after reopening.
        ASSERT_TRUE(s->SetString("weird key'; DROP TABLE prefs;--", "still a value"));
        ASSERT_TRUE(s->Flush());
    }
    auto s = SqlitePreferences::Open(dir.File("prefs.db"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->GetString("UserSave"), R"({"userName":"Dante"})");
    EXPECT_EQ(s->GetInt("AdCountdown", 0), 3);
    EXPECT_EQ(s->GetString("weird key'; DROP TABLE prefs;--"), "still a value");
    // A text read as an integer (and the reverse) gives the default.
    EXPECT_EQ(s->GetInt("UserSave", -1), -1);
    // The type counts as well as the key: an integer is not turned into text.
    EXPECT_EQ(s->GetString("AdCountdown", "d"), "d");
    ASSERT_TRUE(s->DeleteAll());
    EXPECT_FALSE(s->HasKey("UserSave"));
}

TEST(SqlitePreferences, AFileThatIsNotADatabaseIsMovedAsideAndKept) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string junk(5000, 'x');
    { std::ofstream(path) << junk; }
    hellhand::test::ExpectError planted("is not a readable store (file is not a database)");
    auto s = SqlitePreferences::Open(path);
    ASSERT_TRUE(s);
    // A path here means that a file was moved. It is asserted first because the next line opens
    // that path.
    ASSERT_FALSE(s->MovedAsideTo().empty());
    std::ifstream kept(s->MovedAsideTo());
    std::string content((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(content, junk);
    // The store opened in place of the junk must take writes at once.
    ASSERT_TRUE(s->SetString("k", "v"));
    EXPECT_EQ(s->GetString("k"), "v");
}

// A process killed at any moment while it writes leaves every key with a
// complete text: the one before or the one after the interrupted write.
TEST(SqlitePreferences, KilledWriterLeavesEveryKeyWhole) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // The padding makes a value larger than one page of SQLite's default size, so a single write
    // touches several pages and a kill can fall between them.
    const std::string pad(10000, 'p');
    {
        auto s = SqlitePreferences::Open(path);
        ASSERT_TRUE(s);
        // Seeding with generation -1 makes sure that each key exists even if the first child is
        // killed before it completes a write.
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(s->SetString("Save" + std::to_string(k),
                                     Dump(Json{{"gen", -1}, {"key", k}, {"pad", pad}})));
    }
    long maxGen = -1;
    for (int round = 0; round < 4; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto s = SqlitePreferences::Open(path);
            // _exit skips the exit handlers and static destructors that the child inherited from
            // the test process. The parent sees a normal exit instead of a signal and fails the
            // round.
            if (!s) _exit(3);
            // The loop has no end of its own; only the parent's kill stops it.
            for (long gen = 0;; ++gen) {
                for (int k = 0; k < 3; ++k) {
                    Json j = {{"gen", gen}, {"key", k}, {"pad", pad}};
                    // No scope is open, so each key is committed by itself and a kill can separate
                    // the generations of the three keys.
                    s->SetString("Save" + std::to_string(k), Dump(j));
                }
            }
        }
        // The delays are 40, 77, 114 and 151 milliseconds, so the kills fall at different points
        // of the writing.
        usleep(static_cast<useconds_t>(40000 + round * 37000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure that the child is gone, and its file locks with it, before the parent
        // opens the store.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early: " << status;

        auto s = SqlitePreferences::Open(path);
        ASSERT_TRUE(s);
        // An interrupted write must be recovered on opening, not mistaken for a broken file.
        EXPECT_TRUE(s->MovedAsideTo().empty());
        long gens[3] = {-1, -1, -1};
        for (int k = 0; k < 3; ++k) {
            std::string text = s->GetString("Save" + std::to_string(k), "");
            ASSERT_FALSE(text.empty()) << "round " << round << " key " << k;
            auto j = ParseJson(text);
            ASSERT_TRUE(j.has_value()) << text.substr(0, 80);
            EXPECT_EQ((*j)["pad"], pad);
            EXPECT_EQ((*j)["key"], k);
            gens[k] = (*j)["gen"].get<long>();
        }
        // Keys are written in order, so at most one generation apart.
        EXPECT_LE(gens[0] - gens[2], 1);
        // A kill between Save0 and Save1 of generation 8 leaves 8, 7, 7; one key later leaves 8,
        // 8, 7.
        EXPECT_GE(gens[0], gens[1]);
        EXPECT_GE(gens[1], gens[2]);
        // The highest generation of the four rounds is kept, so one round that got past its first
        // generation is enough for the last check.
        maxGen = std::max(maxGen, gens[0]);
    }
    // The writer really was killed mid-stream, not before its first write.
    EXPECT_GE(maxGen, 1);
}

TEST(MemoryPreferences, FailingWritesReportFailure) {
    MemoryPreferences m;
    ASSERT_TRUE(m.SetString("a", "1"));
    m.failWrites = true;
    {
        hellhand::test::ExpectError planted("write of 'a' failed");
        EXPECT_FALSE(m.SetString("a", "2"));
    }
    // A refused write leaves the earlier value in this store. Keeping the new value readable is
    // the work of the layer behind Preferences(), tested further down.
    EXPECT_EQ(m.GetString("a"), "1");
}

// ---------------------------------------------------------------- write scopes

namespace {
// Counts the texts each key is given.
class CountingPreferences : public MemoryPreferences {
  public:
    // The count goes up before the base class accepts or refuses the text, so it tells how often
    // the store was asked to write a key.
    bool SetString(const std::string& key, const std::string& value) override {
        ++textWrites[key];
        return MemoryPreferences::SetString(key, value);
    }
    std::map<std::string, int> textWrites;
};

// Installs a store for one test and puts the previous one back.
template <class Store>
struct Installed {
    // Not owning: the store itself is handed to SetPreferences, and this pointer is for use only
    // while the Installed object lives.
    Store* store;
    std::unique_ptr<PreferencesStore> previous;
    // The raw pointer is taken in the initializer, before the body moves the unique_ptr away and
    // leaves it empty.
    explicit Installed(std::unique_ptr<Store> s) : store(s.get()) {
        previous = SetPreferences(std::move(s));
    }
    ~Installed() { SetPreferences(std::move(previous)); }
};
}  // namespace

TEST(WriteScope, GroupsAnActionsWritesIntoOneCommitEachKeyOnceWithItsLatestValue) {
    Installed<CountingPreferences> in(std::make_unique<CountingPreferences>());
    CountingPreferences& mem = *in.store;
    auto& prefs = Preferences();
    ASSERT_TRUE(prefs.SetString("Old", "kept"));
    ASSERT_TRUE(prefs.SetString("Gone", "soon"));
    // The two writes above were committed one by one, so the later checks count from here.
    const int commits = mem.commitCount;
    int built = 0;
    {
        WriteScope outer;
        EXPECT_TRUE(WriteScope::Open());
        prefs.SetString("A", "1");
        prefs.SetString("A", "2");
        prefs.SetInt("N", 3);
        prefs.DeleteKey("Gone");
        // The lambda runs when the outer scope ends, so what it captures must live longer than the
        // scope; built is declared before it for that reason. The second text for the same key
        // replaces the first, which is then never built.
        prefs.SetStringLater("Lazy", [&] { return "built " + std::to_string(++built); });
        prefs.SetStringLater("Lazy", [&] { return "built " + std::to_string(++built); });
        {
            // Closing the inner scope commits nothing. B waits with the rest for the outer one, as
            // the unchanged commit count below shows.
            WriteScope inner;
            prefs.SetString("B", "x");
        }
        // Inside, reads see the action's values; the store has seen nothing.
        EXPECT_EQ(prefs.GetString("A"), "2");
        EXPECT_EQ(prefs.GetInt("N", 0), 3);
        // A pending value follows the same type rule as a stored one: an integer read as text
        // gives the default.
        EXPECT_EQ(prefs.GetString("N", "d"), "d");
        EXPECT_FALSE(prefs.HasKey("Gone"));
        EXPECT_EQ(prefs.GetString("Old"), "kept");
        EXPECT_EQ(prefs.TextSize("A"), 1u);
        EXPECT_EQ(mem.commitCount, commits);
        EXPECT_FALSE(mem.HasKey("A"));
        EXPECT_TRUE(mem.HasKey("Gone"));
        EXPECT_EQ(built, 0);  // nobody asked for it yet
    }
    EXPECT_FALSE(WriteScope::Open());
    EXPECT_EQ(mem.commitCount, commits + 1);
    EXPECT_EQ(mem.GetString("A"), "2");
    // A was set twice in the scope, but the store was given only the last text.
    EXPECT_EQ(mem.textWrites["A"], 1);
    EXPECT_EQ(mem.GetInt("N", 0), 3);
    EXPECT_EQ(mem.GetString("B"), "x");
    EXPECT_FALSE(mem.HasKey("Gone"));
    EXPECT_EQ(mem.GetString("Lazy"), "built 1");  // built once, at the end
    EXPECT_EQ(built, 1);

    // Outside a scope each write is its own commit; a lazy text is built at once.
    prefs.SetStringLater("Lazy", [&] { return "built " + std::to_string(++built); });
    EXPECT_EQ(mem.GetString("Lazy"), "built 2");
    EXPECT_EQ(mem.commitCount, commits + 2);

    // Deleting every key inside a scope hides the store's keys from reads;
    // a key written after it reads back.
    {
        WriteScope s;
        // The order matters: After is written once the deletion is recorded, so it survives the
        // commit while A, B, N, Old and Lazy go.
        prefs.DeleteAll();
        prefs.SetString("After", "1");
        EXPECT_FALSE(prefs.HasKey("A"));
        EXPECT_EQ(prefs.GetString("After"), "1");
        EXPECT_TRUE(mem.HasKey("A"));
    }
    EXPECT_EQ(mem.values.size(), 1u);
    EXPECT_EQ(mem.GetString("After"), "1");
}

TEST(WriteScope, AMoveInsideAScopeReadsAsDoneAndTakesTheValueOfItsTime) {
    Installed<MemoryPreferences> in(std::make_unique<MemoryPreferences>());
    auto& prefs = Preferences();
    prefs.SetString("Save", "broken");
    {
        WriteScope s;
        // The move is only recorded here, yet reads already show the key under its new name.
        EXPECT_TRUE(prefs.MoveKey("Save", "Save.aside"));
        EXPECT_FALSE(prefs.MoveKey("Save", "Save.other"));  // nothing left to move
        EXPECT_FALSE(prefs.HasKey("Save"));
        EXPECT_EQ(prefs.GetString("Save.aside"), "broken");
        prefs.SetString("Save", "fresh");  // after the move: not what it moved
    }
    // Had the move been carried out with the value at commit time, the aside copy would read
    // "fresh" and the broken text would be lost.
    EXPECT_EQ(in.store->GetString("Save.aside"), "broken");
    EXPECT_EQ(in.store->GetString("Save"), "fresh");
}

TEST(WriteScope, ARefusedWriteStaysReadableAndIsWrittenWithTheNextThatGetsThrough) {
    Installed<MemoryPreferences> in(std::make_unique<MemoryPreferences>());
    MemoryPreferences& mem = *in.store;
    auto& prefs = Preferences();
    EXPECT_EQ(SaveProblemNotice(), "");
    mem.failWrites = true;
    mem.failure = "the disk is full";
    {
        hellhand::test::ExpectError refused("write of 'A' failed (store not writable)");
        // The three writes are A, still held from its refusal, and B and C from the scope. They
        // are tried together when the scope ends and again by Flush, hence the count of 2.
        hellhand::test::ExpectError group("a group of 3 writes failed (store not writable)", 2);
        hellhand::test::ExpectError kept("could not be written (the disk is full)");
        // False means not stored yet, not lost: the value is held and can be read below.
        EXPECT_FALSE(prefs.SetString("A", "1"));
        {
            WriteScope s;
            prefs.SetString("B", "2");
            prefs.SetInt("C", 3);
        }
        EXPECT_FALSE(prefs.Flush());
    }
    // The game goes on from memory and the player is told.
    EXPECT_EQ(prefs.GetString("A"), "1");
    EXPECT_EQ(prefs.GetInt("C", 0), 3);
    EXPECT_TRUE(mem.values.empty());
    EXPECT_EQ(UnsavedChanges(), 3u);
    EXPECT_EQ(SaveProblemNotice(), "Progress cannot be saved: the disk is full");

    mem.failWrites = false;
    const int commits = mem.commitCount;
    // The new write takes the held ones along, so four keys arrive in a single commit.
    EXPECT_TRUE(prefs.SetString("D", "4"));
    EXPECT_EQ(mem.commitCount, commits + 1);  // everything held, in one go
    EXPECT_EQ(mem.GetString("A"), "1");
    EXPECT_EQ(mem.GetString("B"), "2");
    EXPECT_EQ(mem.GetInt("C", 0), 3);
    EXPECT_EQ(mem.GetString("D"), "4");
    EXPECT_EQ(UnsavedChanges(), 0u);
    EXPECT_EQ(SaveProblemNotice(), "");
}

// ---------------------------------------------------------------- the real file under faults

namespace {
// Options that send the store's file access through the fault layer. The timeout is how long
// SQLite waits on a lock, and the lock test shortens it.
SqlitePreferences::Options Faulty(int busyMs = 2000) {
    SqlitePreferences::Options o;
    o.vfs = fault_vfs::Name();
    o.busyTimeoutMs = busyMs;
    return o;
}

std::string Gen(long gen, int key, const std::string& pad) {
    return Dump(Json{{"gen", gen}, {"key", key}, {"pad", pad}});
}
}  // namespace

// A scope is one transaction: the process ended at any one of its disk
// writes leaves all three keys at the old generation or all at the new.
TEST(SqlitePreferences, AScopeKilledAtAnyDiskWriteLeavesAllItsKeysOldOrAllNew) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string pad(10000, 'p');
    int completedAt = 0;
    // k is the disk write of the second scope at which the child ends. It grows by one until a
    // child gets through the whole scope and exits with 0; the limit of 400 only keeps a failure
    // from looping on.
    for (int k = 1; k < 400 && !completedAt; ++k) {
        // Each attempt starts from no database. The side files go too, since a leftover log does
        // not belong to the new file.
        std::filesystem::remove(path);
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // After fork the child has its own copy of the fault settings, so nothing it sets here
            // reaches the parent.
            fault_vfs::Get() = {};
            auto s = SqlitePreferences::Open(path, Faulty());
            if (!s) _exit(3);
            SetPreferences(std::move(s));
            {
                // Generation 0 is committed before the fault is armed, so there is a complete old
                // state to fall back to.
                WriteScope scope;
                for (int key = 0; key < 3; ++key)
                    Preferences().SetString("Save" + std::to_string(key), Gen(0, key, pad));
            }
            // Counting from the writes already made leaves out those of opening and of generation
            // 0. With 12 made and k = 3, the child ends at write 15.
            fault_vfs::Get().exitAtWrite = fault_vfs::Get().writes + k;
            {
                WriteScope scope;
                for (int key = 0; key < 3; ++key)
                    Preferences().SetString("Save" + std::to_string(key), Gen(1, key, pad));
            }
            // Leaving through _exit runs no destructors, so the store is not closed in an orderly
            // way even when the scope completed.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "k " << k;
        const int code = WEXITSTATUS(status);
        // Any other code, such as 3 from a failed open, means that the attempt tested nothing.
        ASSERT_TRUE(code == 0 || code == fault_vfs::kExitCode) << "k " << k << " exit " << code;
        if (code == 0) completedAt = k;

        // The parent reopens without the fault layer, as a normal start after a crash would.
        auto s = SqlitePreferences::Open(path);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->MovedAsideTo().empty());
        long gens[3];
        for (int key = 0; key < 3; ++key) {
            auto j = ParseJson(s->GetString("Save" + std::to_string(key), ""));
            ASSERT_TRUE(j.has_value()) << "k " << k << " key " << key;
            EXPECT_EQ((*j)["pad"], pad);
            gens[key] = (*j)["gen"].get<long>();
        }
        EXPECT_TRUE(gens[0] == gens[1] && gens[1] == gens[2])
            << "k " << k << ": " << gens[0] << gens[1] << gens[2];
        // Once the scope has closed, its commit must hold: the old generation is no longer
        // accepted.
        if (code == 0) {
            EXPECT_EQ(gens[0], 1);
        }
    }
    // The scope took several disk writes, each one tried as the last.
    EXPECT_GT(completedAt, 2);
}

TEST(SqlitePreferences, TwoBrokenFilesMovedAsideInTheSameSecondAreBothKept) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // A fixed clock gives both files the same time stamp, which forces the clash of names.
    auto oldClock =
        SetClock(std::make_unique<FixedClock>(DateTime::FromParts(2021, 5, 14, 21, 3, 7), 0));
    std::vector<std::string> kept;
    hellhand::test::ExpectError planted("is not a readable store (file is not a database)", 2);
    // The contents differ in length and letter, so an overwritten or swapped copy would show.
    for (const std::string& junk : {std::string(5000, 'x'), std::string(7000, 'y')}) {
        // The first round leaves a working store under this path; it must go, or the second junk
        // file would sit beside the first one's side files.
        for (const char* side : {"", "-wal", "-shm"}) std::filesystem::remove(path + side);
        { std::ofstream(path) << junk; }
        auto s = SqlitePreferences::Open(path);
        ASSERT_TRUE(s);
        kept.push_back(s->MovedAsideTo());
    }
    SetClock(std::move(oldClock));
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], path + ".unreadable-20210514-210307");
    // The second file gets a counter after the stamp instead of replacing the first.
    EXPECT_EQ(kept[1], path + ".unreadable-20210514-210307-2");
    std::ifstream a(kept[0]), b(kept[1]);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(5000, 'x'));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(b), {}), std::string(7000, 'y'));
}

TEST(SqlitePreferences, ABlobIsReadAsItsTextAndSizesAreKnownWithoutReading) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    auto s = SqlitePreferences::Open(path);
    ASSERT_TRUE(s);
    // 17 MiB of text, whose size must be reported in full.
    const std::string big(17 * 1024 * 1024, 'z');
    ASSERT_TRUE(s->SetString("Big", big));
    ASSERT_TRUE(s->SetInt("Count", 4));
    {
        // What another tool may have written: the text as a blob.
        sqlite3* db = nullptr;
        // A second connection writes to the file while the store has it open, so the store must
        // pick up a row it did not write itself.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(
                db, "INSERT INTO prefs VALUES('Blob', CAST('{\"userName\":\"Dante\"}' AS BLOB));",
                nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    EXPECT_EQ(s->GetString("Blob"), R"({"userName":"Dante"})");
    // The size is that of the text inside the blob: {"userName":"Dante"} has 20 characters.
    EXPECT_EQ(s->TextSize("Blob"), 20u);
    EXPECT_EQ(s->TextSize("Big"), big.size());
    // An integer has no text, so it gives 0 just as a missing key does.
    EXPECT_EQ(s->TextSize("Count"), 0u);
    EXPECT_EQ(s->TextSize("Missing"), 0u);
    // A move keeps the value as it was stored, blob and all.
    ASSERT_TRUE(s->MoveKey("Blob", "Blob.aside"));
    EXPECT_FALSE(s->MoveKey("Blob", "Blob.other"));
    EXPECT_FALSE(s->MoveKey("Big", "Blob.aside"));  // never onto a kept value
    EXPECT_FALSE(s->HasKey("Blob"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The type is asked of the database itself, because GetString returns the same text for a blob
    // and for a text value.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(value) FROM prefs WHERE key='Blob.aside';", -1,
                                 &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "blob");
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Read-only, full and locked stores: the reason is known, reads go on, and
// what was refused is written once the store takes writes again.
TEST(SqlitePreferences, ReadOnlyFullAndLockedStoresSayWhyAndCatchUpLater) {
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
        auto s = SqlitePreferences::Open(path);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->SetString("UserSave", "profile"));
    }
    fault_vfs::Get() = {};
    {
        hellhand::test::ExpectError readOnly(
            "can be read but not written; the game plays from memory");
        hellhand::test::ExpectError refused(
            "write of 'UserSave' failed: attempt to write a readonly");
        // The fault is needed only while opening. The store stays read-only after it is cleared,
        // as the checks below show.
        fault_vfs::Get().readOnlyMain = true;
        auto s = SqlitePreferences::Open(path, Faulty());
        fault_vfs::Get().readOnlyMain = false;
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->ReadOnly());
        EXPECT_EQ(s->WriteProblem(), "the save file is read-only");
        EXPECT_EQ(s->GetString("UserSave"), "profile");
        EXPECT_FALSE(s->SetString("UserSave", "changed"));
        // The refused write above went straight to the store, so the layer holds nothing and its
        // notice comes from the store's own state.
        Installed<SqlitePreferences> in(std::move(s));
        // Known from the start, before any write is tried.
        EXPECT_EQ(SaveProblemNotice(), "Progress cannot be saved: the save file is read-only");
    }
    {
        Installed<SqlitePreferences> in(SqlitePreferences::Open(path, Faulty()));
        ASSERT_TRUE(in.store);
        EXPECT_EQ(SaveProblemNotice(), "");
        fault_vfs::Get().full = true;
        hellhand::test::ExpectError refused("write of 'UserSave' failed: database or disk is full");
        hellhand::test::ExpectError kept("1 change(s) could not be written (the disk is full)");
        EXPECT_FALSE(Preferences().SetString("UserSave", "spent"));
        EXPECT_EQ(in.store->WriteProblem(), "the disk is full");
        EXPECT_EQ(SaveProblemNotice(), "Progress cannot be saved: the disk is full");
        // The two reads differ on purpose: the layer answers with the held value, while the file
        // still has the old one.
        EXPECT_EQ(Preferences().GetString("UserSave"), "spent");
        EXPECT_EQ(in.store->GetString("UserSave"), "profile");
        fault_vfs::Get().full = false;
        // Writing an unrelated key is enough to carry the held UserSave along.
        EXPECT_TRUE(Preferences().SetString("Other", "x"));
        EXPECT_EQ(in.store->GetString("UserSave"), "spent");
        EXPECT_EQ(SaveProblemNotice(), "");
    }
    {
        // With a wait of 20 milliseconds the locked write gives up soon instead of after the
        // default two seconds.
        Installed<SqlitePreferences> in(SqlitePreferences::Open(path, Faulty(20)));
        ASSERT_TRUE(in.store);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once and keeps it until the COMMIT below, so the
        // store's write cannot get in between.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x', 1);", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        hellhand::test::ExpectError refused("write of 'UserSave' failed: database is locked");
        hellhand::test::ExpectError kept(
            "could not be written (the save file is in use by another program)");
        EXPECT_FALSE(Preferences().SetString("UserSave", "locked out"));
        EXPECT_EQ(SaveProblemNotice(),
                  "Progress cannot be saved: the save file is in use by another program");
        // The other connection must let go of its lock before the Flush below can succeed.
        ASSERT_EQ(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        EXPECT_TRUE(Preferences().Flush());  // the next try gets through
        EXPECT_EQ(in.store->GetString("UserSave"), "locked out");
        EXPECT_EQ(SaveProblemNotice(), "");
    }
}
