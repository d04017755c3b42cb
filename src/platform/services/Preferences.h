#pragma once
// Persistent key-value preferences store: texts and integers by key.
// Every Set is durable when it returns true; a false return means nothing
// changed on disk (and an error line was logged).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace hellhand::platform {

class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual std::string GetString(const std::string& key, const std::string& def = "") = 0;
    virtual int GetInt(const std::string& key, int def = 0) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool SetInt(const std::string& key, int value) = 0;
    virtual bool DeleteKey(const std::string& key) = 0;
    virtual bool DeleteAll() = 0;
    // Writes are already durable; Flush also checkpoints the journal.
    virtual bool Flush() = 0;
};

// Test backend: a map in memory. `failWrites` makes every write fail, as a
// full disk or a read-only store would.
class MemoryPreferences : public PreferencesStore {
public:
    std::string GetString(const std::string& key, const std::string& def = "") override;
    int GetInt(const std::string& key, int def = 0) override;
    bool HasKey(const std::string& key) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool SetInt(const std::string& key, int value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Flush() override { return !failWrites; }

    bool failWrites = false;
    int writeCount = 0;
    struct Value {
        bool isInt = false;
        int i = 0;
        std::string s;
    };
    std::map<std::string, Value> values;
};

// The real backend: one SQLite file, WAL journal, synchronous=FULL, one
// transaction per write.
class SqlitePreferences : public PreferencesStore {
public:
    // Opens or creates the file. A file that is not a database is moved aside
    // to "<path>.unreadable-<time>" and a fresh store is started.
    static std::unique_ptr<SqlitePreferences> Open(const std::string& path);
    ~SqlitePreferences() override;

    std::string GetString(const std::string& key, const std::string& def = "") override;
    int GetInt(const std::string& key, int def = 0) override;
    bool HasKey(const std::string& key) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool SetInt(const std::string& key, int value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Flush() override;

    const std::string& Path() const { return path_; }
    // Where a broken file was moved by Open, or empty.
    const std::string& MovedAsideTo() const { return movedAside_; }

    struct Impl;  // SQLite handles; defined in the .cpp

private:
    explicit SqlitePreferences(std::unique_ptr<Impl> impl, std::string path);
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::string movedAside_;
};

// One game action's writes as one unit. Open a scope at the start of an
// action that writes several saves (a settlement, a purchase, a run's start);
// while any scope is open, writes to the process-wide store are grouped, and
// when the outermost scope closes they are written in one transaction, each
// key once with its latest value. A kill at any moment then leaves the state
// before the action or after it. Scopes nest; outside any scope every write
// is durable at once, as before.
class WriteScope {
public:
    WriteScope();
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
};

// The process-wide store the game uses. Until one is installed, an in-memory
// store serves (so nothing crashes, but nothing persists).
PreferencesStore& Preferences();
// Installs a store; returns the previous one.
std::unique_ptr<PreferencesStore> SetPreferences(std::unique_ptr<PreferencesStore> store);
// Opens "<DataFolder()>prefs.db" and installs it; falls back to memory (with an
// error line) when the folder cannot hold a store.
bool OpenDefaultPreferences();

}  // namespace hellhand::platform
