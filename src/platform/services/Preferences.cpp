#include "platform/services/Preferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/services/Clock.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"

namespace hellhand::platform {

// ---------------------------------------------------------------- defaults

bool PreferencesStore::MoveKey(const std::string& from, const std::string& to) {
    // The two HasKey tests also make a move onto the same key return false, because the target
    // then exists. A move never overwrites.
    if (!HasKey(from) || HasKey(to)) return false;
    // The copy is written before the old key is deleted, and && skips the delete when that write
    // fails. A refused write therefore leaves the value under its old name.
    return SetString(to, GetString(from)) && DeleteKey(from);
}

bool PreferencesStore::Apply(const std::vector<PrefChange>& changes) {
    bool ok = true;
    for (const PrefChange& c : changes) {
        switch (c.op) {
            case PrefChange::Op::SetText:
                ok = SetString(c.key, c.text) && ok;
                break;
            case PrefChange::Op::SetInt:
                ok = SetInt(c.key, c.number) && ok;
                break;
            case PrefChange::Op::Erase:
                ok = DeleteKey(c.key) && ok;
                break;
            case PrefChange::Op::EraseAll:
                ok = DeleteAll() && ok;
                break;
            case PrefChange::Op::Move:
                if (HasKey(c.key) && !HasKey(c.text)) ok = MoveKey(c.key, c.text) && ok;
                break;
        }
    }
    return ok;
}

std::string KeepAsideStamp() {
    const DateTime t = GetClock().LocalNow();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(),
                  t.Hour(), t.Minute(), t.Second());
    return buf;
}

// ---------------------------------------------------------------- memory

std::string MemoryPreferences::GetString(const std::string& key, const std::string& def) {
    // A key holding an integer answers def, not the number as text; GetInt is just as strict the
    // other way. SqlitePreferences follows the same rule, so both stores answer alike.
    auto it = values.find(key);
    if (it == values.end() || it->second.isInt) return def;
    return it->second.s;
}

int MemoryPreferences::GetInt(const std::string& key, int def) {
    auto it = values.find(key);
    if (it == values.end() || !it->second.isInt) return def;
    return it->second.i;
}

bool MemoryPreferences::HasKey(const std::string& key) {
    return values.count(key) != 0;
}

std::vector<std::string> MemoryPreferences::TextsUnder(const std::string& prefix) const {
    std::vector<std::string> out;
    for (auto it = values.lower_bound(prefix);
         it != values.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(it->second.isInt ? std::to_string(it->second.i) : it->second.s);
    return out;
}

namespace {
// Returns false so that a refusing operation can log and leave in a single return statement.
bool RefuseWrite(const std::string& what) {
    Log::Error("preferences: " + what + " failed (store not writable)");
    return false;
}
}  // namespace

bool MemoryPreferences::SetString(const std::string& key, const std::string& value) {
    // The refusal comes before the counters and the map are touched, so a failed write leaves no
    // trace in either.
    if (failWrites) return RefuseWrite("write of '" + key + "'");
    // writeCount goes up only for values set, while commitCount also goes up for deletes, clears
    // and moves.
    ++writeCount;
    ++commitCount;
    values[key] = Value{false, 0, value};
    return true;
}

bool MemoryPreferences::SetInt(const std::string& key, int value) {
    if (failWrites) return RefuseWrite("write of '" + key + "'");
    ++writeCount;
    ++commitCount;
    values[key] = Value{true, value, {}};
    return true;
}

bool MemoryPreferences::DeleteKey(const std::string& key) {
    if (failWrites) return RefuseWrite("delete of '" + key + "'");
    ++commitCount;
    // Erasing a missing key still counts as success, as it does in SQLite, where a DELETE that
    // matches no row is no error.
    values.erase(key);
    return true;
}

bool MemoryPreferences::DeleteAll() {
    if (failWrites) return RefuseWrite("delete of every key");
    ++commitCount;
    values.clear();
    return true;
}

bool MemoryPreferences::MoveKey(const std::string& from, const std::string& to) {
    auto it = values.find(from);
    // An impossible move is turned down before failWrites is looked at, so it returns false
    // without logging a failed write.
    if (it == values.end() || values.count(to)) return false;
    if (failWrites) return RefuseWrite("move of '" + from + "'");
    ++commitCount;
    // The value is taken out first because erase invalidates the iterator it is read through.
    Value v = std::move(it->second);
    values.erase(it);
    values[to] = std::move(v);
    return true;
}

bool MemoryPreferences::Apply(const std::vector<PrefChange>& changes) {
    if (failWrites) return RefuseWrite("a group of " + std::to_string(changes.size()) + " writes");
    // Through the single-key operations, so subclasses that watch writes see
    // them, but counted as one durable write.
    const int commits = commitCount;
    PreferencesStore::Apply(changes);
    // The single-key operations each raised commitCount, so it is set back to the starting count
    // plus one. Three sets starting from 4 bring it to 7, and it ends at 5, while writeCount keeps
    // all three. An empty group also counts as one commit.
    commitCount = commits + 1;
    return true;
}

// ---------------------------------------------------------------- sqlite

struct SqlitePreferences::Impl {
    // The connection and its prepared statements live and die together. The statements are shared
    // by the store's methods, so each use has to reset its statement and clear its bindings before
    // the next one.
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    sqlite3_stmt* delAll = nullptr;
    sqlite3_stmt* rowid = nullptr;
    sqlite3_stmt* move = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;

    ~Impl() {
        for (sqlite3_stmt* s : {get, put, del, delAll, rowid, move, begin, commit, rollback})
            sqlite3_finalize(s);
        if (db) sqlite3_close(db);
    }
};

namespace {

// A new store gets pages large enough that a save of a few kilobytes sits on
// one page: a write is then one page in the journal, not a chain of overflow
// pages plus the free-list pages they come from and go back to.
constexpr int kNewStorePageSize = 16384;
// Counted in pages: with 16384-byte pages, 128 frames let the journal reach about 2 MiB before it
// is moved into the main file.
constexpr int kJournalFrames = 128;

// One text for the whole process, since a failed Open returns no object that could carry the
// reason. The next Open clears it, so a caller that needs the text longer has to copy it.
std::string& OpenProblem() {
    static std::string p;
    return p;
}

// What a failure code means for the player.
std::string ProblemOf(int code) {
    switch (code & 0xff) {
        case SQLITE_READONLY:
            return "the save file is read-only";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the save file is in use by another program";
        case SQLITE_IOERR:
            return "the disk reported an error";
        case SQLITE_CANTOPEN:
            return "the save file cannot be opened";
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return "the save file may not be written";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "the save file is damaged";
        default:
            return "the save file cannot be written";
    }
}

bool Exec(sqlite3* db, const char* sql, std::string* err = nullptr) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        // SQLite may fail without giving a message, so the generic text for the code stands in.
        // The message belongs to SQLite's allocator and has to go back through sqlite3_free, which
        // accepts null.
        if (err) *err = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// The single text a pragma answers, or empty.
std::string PragmaText(sqlite3* db, const char* sql, int* rcOut = nullptr) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        // Only the first row is read. Text from a column is valid only until the statement is
        // stepped, reset or finalized, so it is copied into out here.
        if (rc == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (rc == SQLITE_ROW) rc = SQLITE_OK;
    }
    // rcOut is written only on failure, so the caller must set it to SQLITE_OK beforehand. The
    // code is read before finalize, while it still belongs to this statement.
    if (rc != SQLITE_OK && rcOut) *rcOut = sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    return out;
}

bool Prepare(SqlitePreferences::Impl& impl) {
    struct S {
        sqlite3_stmt** st;
        const char* sql;
    };
    // An update in place keeps the row and its key's index entry, so a write
    // touches the row's page only.
    for (S s :
         {S{&impl.get, "SELECT value FROM prefs WHERE key=?1;"},
          S{&impl.put,
            "INSERT INTO prefs(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
            "value=excluded.value;"},
          S{&impl.del, "DELETE FROM prefs WHERE key=?1;"}, S{&impl.delAll, "DELETE FROM prefs;"},
          S{&impl.rowid, "SELECT rowid FROM prefs WHERE key=?1;"},
          S{&impl.move,
            "UPDATE prefs SET key=?2 WHERE key=?1 AND NOT EXISTS (SELECT 1 FROM prefs WHERE "
            "key=?2);"},
          S{&impl.begin, "BEGIN IMMEDIATE;"}, S{&impl.commit, "COMMIT;"},
          S{&impl.rollback, "ROLLBACK;"}}) {
        if (sqlite3_prepare_v3(impl.db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.st, nullptr) !=
            SQLITE_OK)
            return false;
    }
    return true;
}

// A URI that opens the file read-only without its journal's shared memory
// (for a WAL store in a folder where that cannot be created).
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        // These characters would end the path or start an escape inside a URI, so they become
        // percent codes: "a#b.db" turns into "file:a%23b.db?immutable=1". The unsigned loop
        // variable keeps bytes of 0x80 and above from comparing as less than 0x20.
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

// What the file holds when it is a database but not the game's store
// (another program's file under our name), or empty when it is ours or new.
std::string ForeignSchema(sqlite3* db, int& code) {
    sqlite3_stmt* st = nullptr;
    code = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type='table';", -1, &st,
                              nullptr);
    std::string tables;
    bool prefs = false;
    if (code == SQLITE_OK) {
        while ((code = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* n = sqlite3_column_text(st, 0);
            const std::string name = n ? reinterpret_cast<const char*>(n) : "";
            prefs = prefs || name == "prefs";
            if (tables.size() < 200) tables += (tables.empty() ? "" : ", ") + name;
        }
        if (code == SQLITE_DONE) code = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (code != SQLITE_OK) {
        code = sqlite3_extended_errcode(db);
        return {};
    }
    if (tables.empty()) return {};  // a new, empty file
    if (prefs) {
        // Ours only with the columns the game reads and writes.
        std::string columns;
        code = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs');", -1, &st,
                                  nullptr);
        if (code == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                const auto* n = sqlite3_column_text(st, 0);
                columns += (columns.empty() ? "" : ",") +
                           std::string(n ? reinterpret_cast<const char*>(n) : "");
            }
        sqlite3_finalize(st);
        code = SQLITE_OK;
        if (columns == "key,value") return {};
        return "a table prefs with the columns " + columns;
    }
    return "the tables " + tables;
}

// Opens and prepares a store; on failure returns null and the SQLite code.
// `exclusive` keeps the journal's index in memory instead of a shared file
// beside the store, for a disk too full to hold that file: the game is the
// only one on its folder anyway.
std::unique_ptr<SqlitePreferences::Impl> TryOpen(const std::string& path,
                                                 const SqlitePreferences::Options& o,
                                                 bool immutable, int& code, std::string& err,
                                                 bool exclusive = false) {
    auto impl = std::make_unique<SqlitePreferences::Impl>();
    const std::string name = immutable ? ImmutableUri(path) : path;
    const int flags = immutable ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                                : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    code = sqlite3_open_v2(name.c_str(), &impl->db, flags | SQLITE_OPEN_FULLMUTEX, o.vfs);
    if (code != SQLITE_OK) {
        err = impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(code);
        return nullptr;
    }
    sqlite3_extended_result_codes(impl->db, 1);
    sqlite3_busy_timeout(impl->db, o.busyTimeoutMs);
    const bool readOnly = sqlite3_db_readonly(impl->db, "main") == 1;
    if (exclusive && !Exec(impl->db, "PRAGMA locking_mode=EXCLUSIVE;", &err)) {
        code = sqlite3_extended_errcode(impl->db);
        return nullptr;
    }
    // The first statement that reads the file tells whether it is a database,
    // and, before anything is written to it, whether it is the game's.
    if (std::string foreign = ForeignSchema(impl->db, code); !foreign.empty()) {
        err = "it is another program's database, holding " + foreign;
        code = SQLITE_NOTADB;
        return nullptr;
    } else if (code != SQLITE_OK) {
        err = sqlite3_errmsg(impl->db);
        return nullptr;
    }
    if (!immutable && !readOnly) {
        const std::string pages = "PRAGMA page_size=" + std::to_string(kNewStorePageSize) + ";";
        if (!Exec(impl->db, pages.c_str(), &err)) {  // applies only to a file still empty
            code = sqlite3_extended_errcode(impl->db);
            return nullptr;
        }
    }
    const char* setup =
        immutable ? "SELECT count(*) FROM sqlite_schema;"
                  : "PRAGMA journal_mode=WAL;"
                    "PRAGMA synchronous=FULL;"
                    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value);";
    if (!Exec(impl->db, setup, &err)) {
        code = sqlite3_extended_errcode(impl->db);
        return nullptr;
    }
    // A header that reads but a body that does not is just as broken.
    int rc = SQLITE_OK;
    const std::string verdict = PragmaText(impl->db, "PRAGMA quick_check;", &rc);
    if (rc != SQLITE_OK || verdict != "ok") {
        code = rc != SQLITE_OK ? rc : SQLITE_CORRUPT;
        err = "integrity check failed: " +
              (verdict.empty() ? std::string(sqlite3_errstr(code)) : verdict);
        return nullptr;
    }
    if (!Prepare(*impl)) {
        code = sqlite3_extended_errcode(impl->db);
        err = sqlite3_errmsg(impl->db);
        return nullptr;
    }
    if (!immutable && !readOnly) {
        // The journal is moved into the file every kJournalFrames writes, so it
        // stays small and is written over in place rather than grown (a
        // growing file costs a metadata sync on every commit); and it is kept
        // between sessions at that size for the same reason.
        const std::string frames =
            "PRAGMA wal_autocheckpoint=" + std::to_string(kJournalFrames) + ";";
        Exec(impl->db, frames.c_str());
        int keep = 1;
        sqlite3_file_control(impl->db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    }
    code = SQLITE_OK;
    return impl;
}

bool Exists(const std::string& p) {
    std::error_code ec;
    // With an error_code the call does not throw, and a path that cannot be examined counts as
    // absent.
    return std::filesystem::exists(p, ec);
}

// "<path>.unreadable-<stamp>", or with "-2", "-3", ... when a file (or its
// journal) already has that name: no move ever replaces an earlier one.
std::string FreeAsideName(const std::string& path) {
    const std::string base = path + ".unreadable-" + KeepAsideStamp();
    std::string name = base;
    for (int n = 2; Exists(name) || Exists(name + "-wal") || Exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::unique_ptr<Impl> impl, std::string path)
    : impl_(std::move(impl)), path_(std::move(path)) {}

// Defined here, where Impl is a complete type, because unique_ptr has to see its destructor to
// delete it.
SqlitePreferences::~SqlitePreferences() = default;

const std::string& SqlitePreferences::LastOpenProblem() {
    return OpenProblem();
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path) {
    return Open(path, Options{});
}

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path,
                                                           const Options& options) {
    OpenProblem().clear();
    int code = 0;
    std::string err;
    auto impl = TryOpen(path, options, false, code, err);
    std::string moved;
    const int primary = code & 0xff;
    if (!impl && (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT)) {
        // Keep the broken file for whoever wants to look at it; never delete it.
        impl.reset();
        moved = FreeAsideName(path);
        std::error_code ec;
        std::filesystem::rename(path, moved, ec);
        if (!ec) {
            for (const char* side : {"-wal", "-shm"}) {
                std::error_code ec2;
                if (Exists(path + side)) std::filesystem::rename(path + side, moved + side, ec2);
            }
        }
        if (ec) {
            Log::Error("preferences: " + path + " is not a readable store (" + err +
                       ") and could not be moved aside: " + ec.message());
            OpenProblem() = "the save file is damaged and cannot be moved aside";
            return nullptr;
        }
        Log::Error("preferences: " + path + " is not a readable store (" + err + "); moved it to " +
                   moved + " and started a fresh one");
        impl = TryOpen(path, options, false, code, err);
    }
    int startProblem = 0;
    const int why = code & 0xff;
    if (!impl && (why == SQLITE_IOERR || why == SQLITE_FULL || why == SQLITE_CANTOPEN) &&
        Exists(path)) {
        // The store is there but its journal's side files cannot be made (a
        // full disk): read it with the journal's index in memory, so the
        // player's saves show, and let the writes find out when there is room.
        int code2 = 0;
        std::string err2;
        impl = TryOpen(path, options, false, code2, err2, true);
        if (impl) {
            Log::Error("preferences: " + path + " opened without its shared journal index (" + err +
                       "); saving is tried again with every change");
            startProblem =
                code == SQLITE_IOERR_SHMSIZE || code == SQLITE_IOERR_SHMOPEN ? SQLITE_FULL : code;
        }
    }
    bool immutable = false;
    if (!impl && (code & 0xff) == SQLITE_READONLY && Exists(path)) {
        // A read-only file in a folder where the journal's side files cannot
        // be made: still readable as it stands, as long as no journal holds
        // changes that the file alone lacks.
        std::error_code ec;
        const auto walSize = std::filesystem::file_size(path + "-wal", ec);
        if (ec || walSize == 0) {
            int code2 = 0;
            std::string err2;
            impl = TryOpen(path, options, true, code2, err2);
            immutable = impl != nullptr;
        }
    }
    if (!impl) {
        Log::Error("preferences: cannot open " + path + ": " + err);
        OpenProblem() = ProblemOf(code);
        return nullptr;
    }
    auto store = std::unique_ptr<SqlitePreferences>(new SqlitePreferences(std::move(impl), path));
    store->movedAside_ = moved;
    store->busyTimeoutMs_ = options.busyTimeoutMs;
    store->readOnly_ = immutable || sqlite3_db_readonly(store->impl_->db, "main") == 1;
    store->lastFailure_ = startProblem;  // the notice shows until a write gets through
    if (store->readOnly_)
        Log::Error("preferences: " + path +
                   " can be read but not written; the game plays from memory");
    return store;
}

namespace {
SqlitePreferences::CommitHook& Hook() {
    static SqlitePreferences::CommitHook hook;
    return hook;
}
int& CommitNumber() {
    static int n = 0;
    return n;
}
// Before a durable write: its number, and the hook told.
int BeforeWrite(const std::vector<std::string>& keys) {
    const int n = ++CommitNumber();
    if (Hook()) Hook()(n, false, keys);
    return n;
}
}  // namespace

void SqlitePreferences::SetCommitHook(CommitHook hook) {
    Hook() = std::move(hook);
}

// While another program holds the store, each later try waits only briefly:
// the game must not stall on every action for the whole timeout.
constexpr int kBusyRetryMs = 50;

void SqlitePreferences::Succeeded() {
    // Failed shortened the busy timeout after a lock. The first write that gets through restores
    // the configured one, so a single later clash is again waited out in full.
    if ((lastFailure_ & 0xff) == SQLITE_BUSY || (lastFailure_ & 0xff) == SQLITE_LOCKED)
        sqlite3_busy_timeout(impl_->db, busyTimeoutMs_);
    lastFailure_ = 0;
}

bool SqlitePreferences::Failed(int rc, const std::string& what) {
    // Zero in lastFailure_ means no failure, so a result that is no error code, such as
    // SQLITE_DONE, is stored as SQLITE_ERROR. Otherwise WriteProblem could come back empty after a
    // failed write.
    lastFailure_ = rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_ERROR : rc;
    if ((lastFailure_ & 0xff) == SQLITE_BUSY || (lastFailure_ & 0xff) == SQLITE_LOCKED)
        sqlite3_busy_timeout(impl_->db, std::min(busyTimeoutMs_, kBusyRetryMs));
    Log::Error("preferences: " + what + " failed: " + sqlite3_errstr(lastFailure_));
    return false;
}

std::string SqlitePreferences::WriteProblem() const {
    // Being read-only lasts as long as the store, so it is reported even when no write has been
    // tried yet.
    if (readOnly_) return ProblemOf(SQLITE_READONLY);
    return lastFailure_ ? ProblemOf(lastFailure_) : std::string();
}

namespace {
void BindKey(sqlite3_stmt* st, int index, const std::string& key) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the string must outlive
    // the step that follows. The explicit length keeps any zero bytes inside the key.
    sqlite3_bind_text(st, index, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Runs a prepared statement that returns no rows.
int Run(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    // The reset is needed after a failure too, or the statement could not be used again. Clearing
    // the bindings drops the pointers into the caller's strings.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}
}  // namespace

std::string SqlitePreferences::GetString(const std::string& key, const std::string& def) {
    sqlite3_stmt* st = impl_->get;
    BindKey(st, 1, key);
    std::string out = def;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        // Some tools store texts as blobs; the bytes are the text either way
        // (the reader decides whether they make sense).
        const int type = sqlite3_column_type(st, 0);
        if (type == SQLITE_TEXT) {
            const unsigned char* p = sqlite3_column_text(st, 0);
            out.assign(reinterpret_cast<const char*>(p),
                       static_cast<size_t>(sqlite3_column_bytes(st, 0)));
        } else if (type == SQLITE_BLOB) {
            const void* p = sqlite3_column_blob(st, 0);
            const int n = sqlite3_column_bytes(st, 0);
            out.assign(p ? static_cast<const char*>(p) : "", static_cast<size_t>(n));
        }
    } else if (rc != SQLITE_DONE) {
        Log::Error("preferences: read of '" + key + "' failed: " + sqlite3_errmsg(impl_->db));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return out;
}

int SqlitePreferences::GetInt(const std::string& key, int def) {
    sqlite3_stmt* st = impl_->get;
    BindKey(st, 1, key);
    int out = def;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(st, 0);
        // SQLite integers have 64 bits. A value that does not fit, such as 2147483648, answers def
        // instead of being cut down.
        if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return out;
}

bool SqlitePreferences::HasKey(const std::string& key) {
    sqlite3_stmt* st = impl_->get;
    BindKey(st, 1, key);
    // Only the row's existence counts, whatever type its value has. A failed read looks the same
    // as a missing key.
    bool has = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return has;
}

std::size_t SqlitePreferences::TextSize(const std::string& key) {
    // Opening a blob handle needs the rowid, which is separate from the text key, so it is looked
    // up first and copied out before the reset.
    sqlite3_stmt* st = impl_->rowid;
    BindKey(st, 1, key);
    sqlite3_int64 row = 0;
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) row = sqlite3_column_int64(st, 0);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (!found) return 0;
    // A blob handle knows the length from the record header: the text itself
    // is not read.
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(impl_->db, "main", "prefs", "value", row, 0, &blob) != SQLITE_OK) {
        sqlite3_blob_close(blob);
        return 0;  // an integer or null: no text
    }
    const int n = sqlite3_blob_bytes(blob);
    sqlite3_blob_close(blob);
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

bool SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    BeforeWrite({key});
    sqlite3_stmt* st = impl_->put;
    BindKey(st, 1, key);
    sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (int rc = Run(st); rc != SQLITE_DONE) return Failed(rc, "write of '" + key + "'");
    Succeeded();
    return true;
}

bool SqlitePreferences::SetInt(const std::string& key, int value) {
    BeforeWrite({key});
    sqlite3_stmt* st = impl_->put;
    BindKey(st, 1, key);
    sqlite3_bind_int(st, 2, value);
    if (int rc = Run(st); rc != SQLITE_DONE) return Failed(rc, "write of '" + key + "'");
    Succeeded();
    return true;
}

bool SqlitePreferences::DeleteKey(const std::string& key) {
    BeforeWrite({key});
    sqlite3_stmt* st = impl_->del;
    BindKey(st, 1, key);
    if (int rc = Run(st); rc != SQLITE_DONE) return Failed(rc, "delete of '" + key + "'");
    Succeeded();
    return true;
}

bool SqlitePreferences::DeleteAll() {
    BeforeWrite({"*"});
    if (int rc = Run(impl_->delAll); rc != SQLITE_DONE) return Failed(rc, "delete of every key");
    Succeeded();
    return true;
}

bool SqlitePreferences::MoveKey(const std::string& from, const std::string& to) {
    BeforeWrite({from, to});
    sqlite3_stmt* st = impl_->move;
    BindKey(st, 1, from);
    BindKey(st, 2, to);
    if (int rc = Run(st); rc != SQLITE_DONE)
        return Failed(rc, "move of '" + from + "' to '" + to + "'");
    Succeeded();
    return sqlite3_changes(impl_->db) == 1;
}

bool SqlitePreferences::Apply(const std::vector<PrefChange>& changes) {
    if (changes.empty()) return true;
    std::vector<std::string> keys;
    for (const PrefChange& c : changes)
        keys.push_back(c.op == PrefChange::Op::EraseAll ? "*" : c.key);
    const int number = BeforeWrite(keys);
    if (int rc = Run(impl_->begin); rc != SQLITE_DONE)
        return Failed(rc, "start of a group of writes");
    auto fail = [&](int rc, const std::string& what) {
        Failed(rc, what);
        const int code = lastFailure_;
        if (!sqlite3_get_autocommit(impl_->db)) Run(impl_->rollback);
        lastFailure_ = code;
        return false;
    };
    for (const PrefChange& c : changes) {
        sqlite3_stmt* st = nullptr;
        switch (c.op) {
            case PrefChange::Op::SetText:
                st = impl_->put;
                BindKey(st, 1, c.key);
                sqlite3_bind_text(st, 2, c.text.data(), static_cast<int>(c.text.size()),
                                  SQLITE_STATIC);
                break;
            case PrefChange::Op::SetInt:
                st = impl_->put;
                BindKey(st, 1, c.key);
                sqlite3_bind_int(st, 2, c.number);
                break;
            case PrefChange::Op::Erase:
                st = impl_->del;
                BindKey(st, 1, c.key);
                break;
            case PrefChange::Op::EraseAll:
                st = impl_->delAll;
                break;
            case PrefChange::Op::Move:
                st = impl_->move;
                BindKey(st, 1, c.key);
                BindKey(st, 2, c.text);
                break;
        }
        if (int rc = Run(st); rc != SQLITE_DONE)
            return fail(rc, "write of '" + c.key + "' in a group of writes");
    }
    if (Hook()) Hook()(number, true, keys);
    if (int rc = Run(impl_->commit); rc != SQLITE_DONE)
        return fail(rc, "commit of a group of writes");
    Succeeded();
    return true;
}

bool SqlitePreferences::Flush() {
    if (readOnly_) return false;
    // Each write is its own durable transaction; moving the journal into the
    // main file keeps the WAL small.
    int rc =
        sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Log::Error(std::string("preferences: flush failed: ") + sqlite3_errmsg(impl_->db));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- process-wide

namespace {

// Stands in for a store that could not be opened: nothing to read, every
// write refused, and the reason for the notice. Where there was no store
// file at all (a first start on a full disk) every write tries to make it
// again, so saving starts once there is room: nothing stored can be lost by
// that, and the game is the only one on its folder.
class UnavailablePreferences : public PreferencesStore {
  public:
    explicit UnavailablePreferences(std::string why, std::string retryPath = {})
        : why_(std::move(why)), retryPath_(std::move(retryPath)) {}
    std::string GetString(const std::string& k, const std::string& def) override {
        return inner_ ? inner_->GetString(k, def) : def;
    }
    int GetInt(const std::string& k, int def) override {
        return inner_ ? inner_->GetInt(k, def) : def;
    }
    bool HasKey(const std::string& k) override { return inner_ && inner_->HasKey(k); }
    std::size_t TextSize(const std::string& k) override { return inner_ ? inner_->TextSize(k) : 0; }
    bool SetString(const std::string& k, const std::string& v) override {
        return Made() && inner_->SetString(k, v);
    }
    bool SetInt(const std::string& k, int v) override { return Made() && inner_->SetInt(k, v); }
    bool DeleteKey(const std::string& k) override { return Made() && inner_->DeleteKey(k); }
    bool DeleteAll() override { return Made() && inner_->DeleteAll(); }
    bool Flush() override { return inner_ && inner_->Flush(); }
    bool MoveKey(const std::string& f, const std::string& t) override {
        return Made() && inner_->MoveKey(f, t);
    }
    bool Apply(const std::vector<PrefChange>& c) override { return Made() && inner_->Apply(c); }
    std::string WriteProblem() const override { return inner_ ? inner_->WriteProblem() : why_; }

  private:
    bool Made() {
        if (inner_) return true;
        if (retryPath_.empty()) return false;
        inner_ = SqlitePreferences::Open(retryPath_);
        if (inner_) Log::Info("preferences: the store " + retryPath_ + " could be made now");
        return inner_ != nullptr;
    }
    std::string why_;
    std::string retryPath_;
    std::unique_ptr<SqlitePreferences> inner_;
};

// What the game talks to. It holds the writes of an open WriteScope, and the
// writes the store refused, in one queue of changes not yet durable (refused
// ones first); reads look there before asking the store. A write outside a
// scope, or the end of the outermost scope, tries to make the whole queue
// durable in one go.
class GroupingPreferences : public PreferencesStore {
  public:
    // Starts as a memory store, so calls made before SetPreferences have somewhere to go.
    std::unique_ptr<PreferencesStore> backend = std::make_unique<MemoryPreferences>();
    // Number of WriteScope objects alive. Above zero, writes are only queued and report true,
    // which then means accepted and not yet durable.
    int depth = 0;
    std::string problem;  // why saving fails; empty while it works

    std::string GetString(const std::string& key, const std::string& def) override {
        Look l = Find(key, queue_.size());
        switch (l.hit) {
            case Hit::Text:
                return *l.text;
            case Hit::Int:
            case Hit::Absent:
                return def;
            case Hit::None:
                break;
        }
        return backend->GetString(l.backendKey, def);
    }
    int GetInt(const std::string& key, int def) override {
        Look l = Find(key, queue_.size());
        switch (l.hit) {
            case Hit::Int:
                return l.number;
            case Hit::Text:
            case Hit::Absent:
                return def;
            case Hit::None:
                break;
        }
        return backend->GetInt(l.backendKey, def);
    }
    bool HasKey(const std::string& key) override {
        Look l = Find(key, queue_.size());
        if (l.hit == Hit::None) return backend->HasKey(l.backendKey);
        return l.hit != Hit::Absent;
    }
    std::size_t TextSize(const std::string& key) override {
        Look l = Find(key, queue_.size());
        switch (l.hit) {
            case Hit::Text:
                return l.text->size();
            case Hit::Int:
            case Hit::Absent:
                return 0;
            case Hit::None:
                break;
        }
        return backend->TextSize(l.backendKey);
    }

    bool SetString(const std::string& key, const std::string& value) override {
        PrefChange c{PrefChange::Op::SetText, key, value, 0};
        return Write(Entry{std::move(c), nullptr});
    }
    bool SetStringLater(const std::string& key, std::function<std::string()> make) override {
        if (depth == 0) return SetString(key, make());
        return Write(Entry{PrefChange{PrefChange::Op::SetText, key, {}, 0}, std::move(make)});
    }
    bool SetInt(const std::string& key, int value) override {
        return Write(Entry{PrefChange{PrefChange::Op::SetInt, key, {}, value}, nullptr});
    }
    bool DeleteKey(const std::string& key) override {
        return Write(Entry{PrefChange{PrefChange::Op::Erase, key, {}, 0}, nullptr});
    }
    bool DeleteAll() override {
        return Write(Entry{PrefChange{PrefChange::Op::EraseAll, {}, {}, 0}, nullptr});
    }
    bool MoveKey(const std::string& from, const std::string& to) override {
        if (!HasKey(from) || HasKey(to)) return false;
        return Write(Entry{PrefChange{PrefChange::Op::Move, from, to, 0}, nullptr});
    }
    bool Apply(const std::vector<PrefChange>& changes) override {
        for (const PrefChange& c : changes) Push(Entry{c, nullptr});
        return depth > 0 || Commit();
    }
    bool Flush() override {
        if (depth > 0) return true;  // the scope's end writes
        const bool written = Commit();
        return backend->Flush() && written;
    }
    std::string WriteProblem() const override { return problem; }

    void Settle(const std::string& key) override {
        // Builds the newest queued text for the key now instead of at commit time. This matters
        // when the data that make reads is about to change.
        for (std::size_t i = queue_.size(); i-- > 0;) {
            if (queue_[i].change.op == PrefChange::Op::SetText && queue_[i].change.key == key) {
                Materialize(queue_[i]);
                return;
            }
        }
    }

    // Makes every queued change durable in one transaction; false (and the
    // queue kept, so reads still see it) when the store refuses.
    bool Commit() {
        if (queue_.empty()) return true;
        for (Entry& e : queue_) Materialize(e);
        bool ok;
        if (queue_.size() == 1 && queue_[0].change.op != PrefChange::Op::Move) {
            const PrefChange& c = queue_[0].change;
            switch (c.op) {
                case PrefChange::Op::SetText:
                    ok = backend->SetString(c.key, c.text);
                    break;
                case PrefChange::Op::SetInt:
                    ok = backend->SetInt(c.key, c.number);
                    break;
                case PrefChange::Op::Erase:
                    ok = backend->DeleteKey(c.key);
                    break;
                default:
                    ok = backend->DeleteAll();
                    break;
            }
        } else {
            std::vector<PrefChange> changes;
            changes.reserve(queue_.size());
            for (Entry& e : queue_) changes.push_back(std::move(e.change));
            ok = backend->Apply(changes);
            if (!ok)
                for (std::size_t i = 0; i < queue_.size(); ++i)
                    queue_[i].change = std::move(changes[i]);
        }
        if (ok) {
            if (!problem.empty())
                Log::Info("preferences: saving works again; " + std::to_string(queue_.size()) +
                          " change(s) held in memory are written");
            queue_.clear();
            problem.clear();
            return true;
        }
        std::string why = backend->WriteProblem();
        if (why.empty()) why = "the save file cannot be written";
        if (why != problem)
            Log::Error("preferences: " + std::to_string(queue_.size()) +
                       " change(s) could not be written (" + why +
                       "); the game goes on from memory and retries with the next write");
        problem = why;
        return false;
    }

    void Reset(std::string why) {
        queue_.clear();
        problem = std::move(why);
    }
    std::size_t Queued() const { return queue_.size(); }

  private:
    struct Entry {
        PrefChange change;
        std::function<std::string()> make;  // builds change.text when it is needed
    };
    enum class Hit { None, Absent, Text, Int };
    struct Look {
        Hit hit = Hit::None;
        const std::string* text = nullptr;  // Hit::Text: valid until the queue changes
        int number = 0;
        std::string backendKey;  // Hit::None: where the store has the value
    };

    static void Materialize(Entry& e) {
        if (!e.make) return;
        // The function is taken out and cleared before it is called, so it runs at most once. It
        // must not write to this store: e refers to an entry inside queue_, and a push could move
        // or remove it.
        auto make = std::move(e.make);
        e.make = nullptr;
        e.change.text = make();
    }

    // The newest queued word on the key among queue_[0, end).
    Look Find(const std::string& key, std::size_t end) {
        for (std::size_t i = end; i-- > 0;) {
            Entry& e = queue_[i];
            const PrefChange& c = e.change;
            switch (c.op) {
                case PrefChange::Op::EraseAll:
                    return Look{Hit::Absent, nullptr, 0, {}};
                case PrefChange::Op::SetText:
                    if (c.key == key) {
                        Materialize(e);
                        return Look{Hit::Text, &e.change.text, 0, {}};
                    }
                    break;
                case PrefChange::Op::SetInt:
                    if (c.key == key) return Look{Hit::Int, nullptr, c.number, {}};
                    break;
                case PrefChange::Op::Erase:
                    if (c.key == key) return Look{Hit::Absent, nullptr, 0, {}};
                    break;
                case PrefChange::Op::Move:
                    if (c.key == key) return Look{Hit::Absent, nullptr, 0, {}};
                    if (c.text == key) return Find(c.key, i);  // what was under `from` then
                    break;
            }
        }
        return Look{Hit::None, nullptr, 0, key};
    }

    // Queues a change, dropping the key's earlier queued value (each key is
    // written once, with its latest value). A move of the key in between
    // keeps the earlier value: it is what the move takes.
    void Push(Entry e) {
        const PrefChange& c = e.change;
        if (c.op == PrefChange::Op::EraseAll) {
            // Clearing first means an EraseAll can only be the oldest entry in the queue.
            queue_.clear();
        } else if (c.op != PrefChange::Op::Move) {
            // Setting hp to 3 and then to 5 leaves just the 5. An Erase replaces an earlier value
            // in the same way but stays queued itself, since the store may still hold the key.
            for (std::size_t i = queue_.size(); i-- > 0;) {
                const PrefChange& q = queue_[i].change;
                if (q.op == PrefChange::Op::EraseAll) break;
                if (q.op == PrefChange::Op::Move) {
                    // A move that names the key, as source or target, ends the search, because the
                    // earlier value has to be in place when that move runs. Moves of other keys
                    // are stepped over.
                    if (q.key == c.key || q.text == c.key) break;
                    continue;
                }
                if (q.key == c.key) {
                    queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
        }
        queue_.push_back(std::move(e));
    }

    bool Write(Entry e) {
        Push(std::move(e));
        // False means the store refused the write, not that it is lost: the change stays queued
        // for the next commit.
        return depth > 0 || Commit();
    }

    std::vector<Entry> queue_;
};

GroupingPreferences& Front() {
    static GroupingPreferences front;
    return front;
}

}  // namespace

PreferencesStore& Preferences() {
    return Front();
}

PreferencesStore& InstalledPreferences() {
    return *Front().backend;
}

WriteScope::WriteScope() {
    ++Front().depth;
}

WriteScope::~WriteScope() {
    // Nested scopes only count down, and the outermost one commits. A destructor cannot return the
    // result, so a failure shows up through SaveProblemNotice and UnsavedChanges.
    if (--Front().depth == 0) Front().Commit();
}

bool WriteScope::Open() {
    return Front().depth > 0;
}

// Installs a backend and returns the previous one to the caller, who then owns it. Null installs
// an empty memory store.
std::unique_ptr<PreferencesStore> SetPreferences(std::unique_ptr<PreferencesStore> store) {
    if (!store) store = std::make_unique<MemoryPreferences>();
    GroupingPreferences& f = Front();
    std::swap(f.backend, store);
    // Runs after the swap, so the reason comes from the new backend, and a read-only store is
    // reported before its first write. Changes still queued for the old backend are dropped, not
    // carried over.
    f.Reset(f.backend->WriteProblem());
    return store;
}

bool OpenDefaultPreferences() {
    const std::string& folder = DataFolder();
    if (folder.empty() || !MakeFolders(folder)) {
        Log::Error("preferences: no usable data folder; saves will not persist this session");
        SetPreferences(std::make_unique<UnavailablePreferences>(
            folder.empty() ? "there is no folder to save in" : "the save folder cannot be made"));
        return false;
    }
    const std::string path = folder + "prefs.db";
    std::error_code ec;
    const bool none = !Exists(path) || std::filesystem::file_size(path, ec) == 0;
    auto store = SqlitePreferences::Open(path);
    if (!store) {
        Log::Error(none ? "preferences: saves are kept in memory until the store can be made"
                        : "preferences: saves will not persist this session");
        if (none && Exists(path) && std::filesystem::file_size(path, ec) == 0)
            std::filesystem::remove(path, ec);  // the empty file the failed try left
        SetPreferences(std::make_unique<UnavailablePreferences>(
            SqlitePreferences::LastOpenProblem(), none ? path : std::string()));
        return false;
    }
    if (!store->MovedAsideTo().empty())
        TellKeptAside(
            "The save file could not be read as this game's, so a new one was started. "
            "The old file is kept as " +
            store->MovedAsideTo() + ".");
    SetPreferences(std::move(store));
    return true;
}

namespace {
std::vector<std::string>& KeptAside() {
    static std::vector<std::string> news;
    return news;
}
}  // namespace

void TellKeptAside(std::string sentence) {
    // Bounded: a path or a key name from outside goes into it.
    constexpr std::size_t kMaxSentence = 400, kMaxNews = 12;
    if (sentence.size() > kMaxSentence) sentence = sentence.substr(0, kMaxSentence - 3) + "...";
    auto& news = KeptAside();
    if (news.size() < kMaxNews && std::find(news.begin(), news.end(), sentence) == news.end())
        news.push_back(std::move(sentence));
}

const std::vector<std::string>& KeptAsideNews() {
    return KeptAside();
}

void KeptAsideNewsSeen() {
    KeptAside().clear();
}

std::string SaveProblemNotice() {
    const std::string& p = Front().problem;
    return p.empty() ? std::string() : "Progress cannot be saved: " + p;
}

std::size_t UnsavedChanges() {
    return Front().depth > 0 ? 0 : Front().Queued();
}

}  // namespace hellhand::platform
