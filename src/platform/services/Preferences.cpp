#include "platform/services/Preferences.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"

namespace hellhand::platform {

// ---------------------------------------------------------------- memory

std::string MemoryPreferences::GetString(const std::string& key, const std::string& def) {
    auto it = values.find(key);
    if (it == values.end() || it->second.isInt) return def;
    return it->second.s;
}

int MemoryPreferences::GetInt(const std::string& key, int def) {
    auto it = values.find(key);
    if (it == values.end() || !it->second.isInt) return def;
    return it->second.i;
}

bool MemoryPreferences::HasKey(const std::string& key) { return values.count(key) != 0; }

bool MemoryPreferences::SetString(const std::string& key, const std::string& value) {
    if (failWrites) {
        Log::Error("preferences: write of '" + key + "' failed (store not writable)");
        return false;
    }
    ++writeCount;
    values[key] = Value{false, 0, value};
    return true;
}

bool MemoryPreferences::SetInt(const std::string& key, int value) {
    if (failWrites) {
        Log::Error("preferences: write of '" + key + "' failed (store not writable)");
        return false;
    }
    ++writeCount;
    values[key] = Value{true, value, {}};
    return true;
}

bool MemoryPreferences::DeleteKey(const std::string& key) {
    if (failWrites) return false;
    values.erase(key);
    return true;
}

bool MemoryPreferences::DeleteAll() {
    if (failWrites) return false;
    values.clear();
    return true;
}

// ---------------------------------------------------------------- sqlite

struct SqlitePreferences::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;

    ~Impl() {
        sqlite3_finalize(get);
        sqlite3_finalize(put);
        sqlite3_finalize(del);
        if (db) sqlite3_close(db);
    }
};

namespace {

bool Exec(sqlite3* db, const char* sql, std::string* err = nullptr) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (err) *err = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Opens and prepares a store; on failure returns null and the SQLite code.
std::unique_ptr<SqlitePreferences::Impl> TryOpen(const std::string& path, int& code,
                                                 std::string& err) {
    auto impl = std::make_unique<SqlitePreferences::Impl>();
    code = sqlite3_open_v2(path.c_str(), &impl->db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                           nullptr);
    if (code != SQLITE_OK) {
        err = impl->db ? sqlite3_errmsg(impl->db) : sqlite3_errstr(code);
        return nullptr;
    }
    sqlite3_busy_timeout(impl->db, 2000);
    // The first statement that reads the file tells whether it is a database.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value);";
    if (!Exec(impl->db, setup, &err)) {
        code = sqlite3_errcode(impl->db);
        return nullptr;
    }
    // A header that reads but a body that does not is just as broken.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(impl->db, "PRAGMA quick_check;", -1, &check, nullptr) == SQLITE_OK) {
        int rc = sqlite3_step(check);
        std::string verdict;
        if (rc == SQLITE_ROW && sqlite3_column_text(check, 0))
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
        if (rc != SQLITE_ROW || verdict != "ok") {
            code = SQLITE_CORRUPT;
            err = "integrity check failed: " + verdict;
            return nullptr;
        }
    }
    if (sqlite3_prepare_v2(impl->db, "SELECT value FROM prefs WHERE key=?1;", -1, &impl->get,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(impl->db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2);",
                           -1, &impl->put, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(impl->db, "DELETE FROM prefs WHERE key=?1;", -1, &impl->del,
                           nullptr) != SQLITE_OK) {
        code = sqlite3_errcode(impl->db);
        err = sqlite3_errmsg(impl->db);
        return nullptr;
    }
    return impl;
}
}  // namespace

SqlitePreferences::SqlitePreferences(std::unique_ptr<Impl> impl, std::string path)
    : impl_(std::move(impl)), path_(std::move(path)) {}

SqlitePreferences::~SqlitePreferences() = default;

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const std::string& path) {
    int code = 0;
    std::string err;
    auto impl = TryOpen(path, code, err);
    std::string moved;
    if (!impl && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)) {
        // Keep the broken file for whoever wants to look at it; never delete it.
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        moved = path + ".unreadable-" + std::to_string(stamp);
        std::error_code ec;
        std::filesystem::rename(path, moved, ec);
        for (const char* side : {"-wal", "-shm"}) {
            std::error_code ec2;
            if (std::filesystem::exists(path + side, ec2))
                std::filesystem::rename(path + side, moved + side, ec2);
        }
        if (ec) {
            Log::Error("preferences: " + path + " is not a readable store (" + err +
                       ") and could not be moved aside: " + ec.message());
            return nullptr;
        }
        Log::Error("preferences: " + path + " is not a readable store (" + err +
                   "); moved it to " + moved + " and started a fresh one");
        impl = TryOpen(path, code, err);
    }
    if (!impl) {
        Log::Error("preferences: cannot open " + path + ": " + err);
        return nullptr;
    }
    auto store = std::unique_ptr<SqlitePreferences>(new SqlitePreferences(std::move(impl), path));
    store->movedAside_ = moved;
    return store;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& def) {
    sqlite3_stmt* st = impl_->get;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string out = def;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT) {
        const unsigned char* p = sqlite3_column_text(st, 0);
        int n = sqlite3_column_bytes(st, 0);
        out.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
    } else if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("preferences: read of '" + key + "' failed: " + sqlite3_errmsg(impl_->db));
    }
    sqlite3_reset(st);
    return out;
}

int SqlitePreferences::GetInt(const std::string& key, int def) {
    sqlite3_stmt* st = impl_->get;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int out = def;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(st, 0);
        if (v >= INT32_MIN && v <= INT32_MAX) out = static_cast<int>(v);
    }
    sqlite3_reset(st);
    return out;
}

bool SqlitePreferences::HasKey(const std::string& key) {
    sqlite3_stmt* st = impl_->get;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bool has = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return has;
}

namespace {
// One durable write: the key bound first, the value by `bindValue`.
template <class Bind>
bool Put(SqlitePreferences::Impl& impl, const std::string& key, Bind bindValue) {
    sqlite3_stmt* st = impl.put;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bindValue(st);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        Log::Error("preferences: write of '" + key + "' failed: " + sqlite3_errmsg(impl.db));
        return false;
    }
    return true;
}
}  // namespace

bool SqlitePreferences::SetString(const std::string& key, const std::string& value) {
    return Put(*impl_, key, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    });
}

bool SqlitePreferences::SetInt(const std::string& key, int value) {
    return Put(*impl_, key, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 2, value); });
}

bool SqlitePreferences::DeleteKey(const std::string& key) {
    sqlite3_stmt* st = impl_->del;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
        Log::Error("preferences: delete of '" + key + "' failed: " + sqlite3_errmsg(impl_->db));
        return false;
    }
    return true;
}

bool SqlitePreferences::DeleteAll() {
    std::string err;
    if (!Exec(impl_->db, "DELETE FROM prefs;", &err)) {
        Log::Error("preferences: delete of every key failed: " + err);
        return false;
    }
    return true;
}

bool SqlitePreferences::Flush() {
    // Each write is its own durable transaction; moving the journal into the
    // main file keeps the WAL small.
    int rc = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                       nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) {
        Log::Error(std::string("preferences: flush failed: ") + sqlite3_errmsg(impl_->db));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- process-wide

namespace {
std::unique_ptr<PreferencesStore>& Current() {
    static std::unique_ptr<PreferencesStore> s = std::make_unique<MemoryPreferences>();
    return s;
}
}  // namespace

PreferencesStore& Preferences() { return *Current(); }

// Grouping is not in place yet: every write inside a scope is still durable on
// its own.
WriteScope::WriteScope() = default;
WriteScope::~WriteScope() = default;

std::unique_ptr<PreferencesStore> SetPreferences(std::unique_ptr<PreferencesStore> store) {
    if (!store) store = std::make_unique<MemoryPreferences>();
    std::swap(Current(), store);
    return store;
}

bool OpenDefaultPreferences() {
    const std::string& folder = DataFolder();
    if (folder.empty() || !MakeFolders(folder)) {
        Log::Error("preferences: no usable data folder; saves will not persist this session");
        return false;
    }
    auto store = SqlitePreferences::Open(folder + "prefs.db");
    if (!store) {
        Log::Error("preferences: saves will not persist this session");
        return false;
    }
    SetPreferences(std::move(store));
    return true;
}

}  // namespace hellhand::platform
