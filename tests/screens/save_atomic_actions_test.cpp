// Every multi-save action of the game, cut off after each of its writes:
// the store then holds the state before the action or the state after it,
// the game started again reads one of the two (gold, soul, shards, items and
// the run never doubled or lost), and a store that takes writes again later
// catches up with what the player did meanwhile.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "harness/ExpectError.h"
#include "platform/services/Log.h"
#include "screens/GameActions.h"
#include "support/FaultVfs.h"
#include "world/CharacterConsInventory.h"

namespace hellhand {
namespace {

using namespace actions;
using platform::HeadlessRunner;
namespace fs = std::filesystem;

class ActionCuts : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterScenes();
        platform::Log::StartCapture();
    }
    void TearDown() override {
        platform::Log::StopCapture();
        platform::Device::ResetOverride();
        FreshProcess();
    }

    struct Outcome {
        Snapshot before, after, caughtUp;
        int commits = 0;
    };

    // The action on a fresh process and store; once it starts the store takes
    // `cut` more durable writes (all, for -1). Then the store takes writes
    // again and the next one is made (caughtUp).
    Outcome Run(const Action& a, int cut) {
        FreshProcess();
        auto s = std::make_unique<CuttingStore>();
        CuttingStore* store = s.get();
        platform::SetPreferences(std::move(s));
        Outcome o;
        {
            HeadlessRunner run;
            a.prepare(run);
            o.before = store->values;
            const int start = store->commitCount;
            if (cut >= 0) store->limit = start + cut;
            a.act(run);
            o.commits = store->commitCount - start;
            o.after = store->values;
            store->limit = -1;
            platform::Preferences().Flush();
            o.caughtUp = store->values;
        }
        platform::Device::ResetOverride();
        return o;
    }

    // The game started again on what the store held: what it reads back,
    // and (open) what it shows once the campaign screen has opened and
    // settled whatever was due.
    Seen Restart(const Snapshot& disk, bool open) {
        FreshProcess();
        auto s = std::make_unique<platform::MemoryPreferences>();
        s->values = disk;
        platform::SetPreferences(std::move(s));
        HeadlessRunner run;
        if (open) {
            EXPECT_TRUE(run.Load("StoryMenu"));
        }
        Seen seen;
        if (auto user = UserSave::GetSave()) {
            seen.gold = user->gold;
            seen.soul = user->soul;
            seen.shard = user->shard;
        }
        CharacterInventory::GetSave();
        seen.inventory = CharacterInventory::InstanceText();
        CampaignSave::GetSave();
        seen.run = CampaignSave::InstanceText();
        DungeonSave::GetSave();
        seen.dungeon = DungeonSave::InstanceText();
        KeyInventory::GetSave();
        seen.keys = KeyInventory::InstanceText();
        CharacterConsInventory::GetSave();
        seen.potions = CharacterConsInventory::InstanceText();
        // Every run recorded once: restarted before its settlement reached the
        // disk, the opening records it; after, there is nothing left to record.
        LifetimeRecords::GetSave();
        seen.records = LifetimeRecords::InstanceText();
        for (const RunRecord& r : RunHistory::Newest(RunHistory::kHistoryRuns)) {
            seen.records += '\n';
            seen.records += platform::WriteRecord(r);
        }
        return seen;
    }

    // Each run installs its own store; the one from before the test comes back after it.
    testkit::MemoryStore prefs_;
    testkit::FixedTime time_;
};

TEST_F(ActionCuts, EveryActionLeavesBeforeOrAfterWhereverTheStoreIsCut) {
    for (const Action& a : AllActions()) {
        SCOPED_TRACE(a.name);
        const Outcome whole = Run(a, -1);
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_GE(whole.commits, 1);
        ASSERT_NE(whole.before, whole.after) << "the action changed nothing";
        const Seen seenBefore = Restart(whole.before, false),
                   seenAfter = Restart(whole.after, false);
        const Seen openBefore = Restart(whole.before, true), openAfter = Restart(whole.after, true);
        for (int k = 0; k <= whole.commits; ++k) {
            SCOPED_TRACE("store cut after " + std::to_string(k) + " of " +
                         std::to_string(whole.commits) + " writes");
            // A cut store says so, and the game goes on from memory.
            test::ExpectError cutShort("could not be written (the disk is full)",
                                       k < whole.commits ? 1 : test::ExpectError::MayCome);
            // An import cut short says the same of the copy it holds.
            test::ExpectError heldImport("the imported saves cannot be written yet",
                                         test::ExpectError::MayCome);
            const Outcome cut = Run(a, k);
            const bool isBefore = cut.after == whole.before, isAfter = cut.after == whole.after;
            EXPECT_TRUE(isBefore || isAfter)
                << "differs from before in: " << Differences(cut.after, whole.before)
                << "; from after in: " << Differences(cut.after, whole.after);
            const Seen seen = Restart(cut.after, false);
            EXPECT_TRUE(seen == seenBefore || seen == seenAfter) << Describe(seen);
            const Seen opened = Restart(cut.after, true);
            EXPECT_EQ(opened, isBefore ? openBefore : openAfter) << Describe(opened);
            // The game went on from memory; the first write that got through
            // afterwards wrote everything the player had done.
            EXPECT_EQ(cut.caughtUp, whole.after)
                << "differs in: " << Differences(cut.caughtUp, whole.after);
        }
    }
}

// The same with the real store file, the process ended at each disk write
// (page, journal frame, sync) of the action, as a kill -9 would end it.
Snapshot ReadStoreFile(const std::string& path) {
    Snapshot out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs;", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            platform::MemoryPreferences::Value v;
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (sqlite3_column_type(st, 1) == SQLITE_INTEGER) {
                v.isInt = true;
                v.i = sqlite3_column_int(st, 1);
            } else {
                const auto* p = sqlite3_column_text(st, 1);
                v.s.assign(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(sqlite3_column_bytes(st, 1)));
            }
            out[key] = v;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

TEST_F(ActionCuts, KilledAtAnyDiskWriteTheStoreFileHoldsBeforeOrAfter) {
    char tmpl[] = "/tmp/hellhand-cuts-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const std::string path = (dir / "prefs.db").string();
    for (const Action& a : AllActions()) {
        if (a.name != "campaign settlement of a cleared floor" &&
            a.name != "duel ending: the floor's boss beaten" &&
            a.name != "start of a campaign run" && a.name != "start of a dungeon run" &&
            a.name != "dungeon settlement of a lost run")
            continue;
        SCOPED_TRACE(a.name);
        const Outcome whole = Run(a, -1);
        ASSERT_NE(whole.before, whole.after);
        int completedAt = 0;
        for (int k = 1; k < 500 && !completedAt; ++k) {
            SCOPED_TRACE("killed at disk write " + std::to_string(k));
            for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FreshProcess();
                fault_vfs::Get() = {};
                platform::SqlitePreferences::Options o;
                o.vfs = fault_vfs::Name();
                auto store = platform::SqlitePreferences::Open(path, o);
                if (!store) _exit(3);
                platform::SetPreferences(std::move(store));
                HeadlessRunner run;
                a.prepare(run);
                if (testing::Test::HasFailure()) _exit(4);
                fault_vfs::Get().exitAtWrite = fault_vfs::Get().writes + k;
                a.act(run);
                _exit(0);
            }
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            const int code = WEXITSTATUS(status);
            ASSERT_TRUE(code == 0 || code == fault_vfs::kExitCode) << "exit " << code;
            if (code == 0) completedAt = k;
            const Snapshot disk = ReadStoreFile(path);
            EXPECT_TRUE(disk == whole.before || disk == whole.after)
                << "differs from before in: " << Differences(disk, whole.before)
                << "; from after in: " << Differences(disk, whole.after);
            if (code == 0) {
                EXPECT_EQ(disk, whole.after);
            }
        }
        EXPECT_GT(completedAt, 2) << "the action took no disk writes to cut";
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace hellhand
