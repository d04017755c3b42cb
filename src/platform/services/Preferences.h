#pragma once
// Persistent key-value preferences store: texts and integers by key.
//
// Outside a WriteScope every Set is durable when it returns true. A write the
// store refuses (read-only, full, locked) is kept in memory: reads see it, the
// game goes on, the player sees a notice (SaveProblemNotice), and the next
// write that gets through writes it too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hellhand::platform {

// One change of a group written as one transaction (PreferencesStore::Apply).
struct PrefChange {
    enum class Op { SetText, SetInt, Erase, EraseAll, Move };
    Op op = Op::SetText;
    std::string key;   // Move: the key moved from
    std::string text;  // SetText: the text; Move: the key moved to
    int number = 0;    // SetInt
};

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

    // Bytes of the text stored under the key (0 when there is none), so that
    // a huge text can be turned away without reading it.
    virtual std::size_t TextSize(const std::string& key) { return GetString(key).size(); }
    // Moves the value stored under `from` to `to` as it is. False when `to`
    // is taken, `from` holds nothing, or the store refused.
    virtual bool MoveKey(const std::string& from, const std::string& to);
    // Writes the changes in order as one transaction: all of them or none.
    // (This default applies them one by one; real backends override it.)
    virtual bool Apply(const std::vector<PrefChange>& changes);
    // Why writes cannot be made, in the player's words ("the disk is full"):
    // after a failed write, or from the start for a store opened read-only.
    // Empty when nothing is known to be wrong.
    virtual std::string WriteProblem() const { return {}; }

    // A text written only when it is needed: inside a WriteScope, once when
    // the outermost scope closes (or when the key is read); outside, at once.
    // So a settlement that adds a thousand items builds the inventory's text
    // once, not a thousand times. What is written is what `make` gives then:
    // the save as the action left it.
    virtual bool SetStringLater(const std::string& key, std::function<std::string()> make) {
        return SetString(key, make());
    }
    // Builds the pending text of the key now (before what it is made from changes).
    virtual void Settle(const std::string& /*key*/) {}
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
    bool MoveKey(const std::string& from, const std::string& to) override;
    // All or nothing: refused as a whole while failWrites is set.
    bool Apply(const std::vector<PrefChange>& changes) override;
    std::string WriteProblem() const override { return failWrites ? failure : std::string(); }
    // The texts of every key that starts with the prefix, in key order.
    std::vector<std::string> TextsUnder(const std::string& prefix) const;

    bool failWrites = false;
    std::string failure = "the store cannot be written";  // what WriteProblem says while failing
    int writeCount = 0;                                   // keys written
    int commitCount = 0;  // durable writes: a single Set, or one Apply
    struct Value {
        bool isInt = false;
        int i = 0;
        std::string s;
        bool operator==(const Value&) const = default;
    };
    std::map<std::string, Value> values;
};

// The real backend: one SQLite file, WAL journal, synchronous=FULL, one
// transaction per write (or per group of writes).
class SqlitePreferences : public PreferencesStore {
  public:
    struct Options {
        const char* vfs = nullptr;  // SQLite VFS by name; null for the default
        int busyTimeoutMs = 2000;   // how long to wait for another program's lock
    };
    // Opens or creates the file. A file that is not a database is moved aside
    // to "<path>.unreadable-<date>-<time>" (with "-2", "-3", ... when that
    // name is taken) and a fresh store is started. A file that can be read but
    // not written is opened read-only (WriteProblem says so).
    static std::unique_ptr<SqlitePreferences> Open(const std::string& path);
    static std::unique_ptr<SqlitePreferences> Open(const std::string& path, const Options& options);
    // Why the last Open returned null, in the player's words.
    static const std::string& LastOpenProblem();
    ~SqlitePreferences() override;

    std::string GetString(const std::string& key, const std::string& def = "") override;
    int GetInt(const std::string& key, int def = 0) override;
    bool HasKey(const std::string& key) override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool SetInt(const std::string& key, int value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Flush() override;
    std::size_t TextSize(const std::string& key) override;
    bool MoveKey(const std::string& from, const std::string& to) override;
    bool Apply(const std::vector<PrefChange>& changes) override;
    std::string WriteProblem() const override;

    // Watches the durable writes of every SQLite store (the kill trials'
    // driver cuts the process at chosen ones). Called with the write's number
    // (from 1, counted in this process) and the keys it writes: before the
    // write starts (`inside` false) and, for a group, once all its writes are
    // made and only their commit is left (`inside` true).
    using CommitHook =
        std::function<void(int number, bool inside, const std::vector<std::string>& keys)>;
    static void SetCommitHook(CommitHook hook);

    const std::string& Path() const { return path_; }
    // Where a broken file was moved by Open, or empty.
    const std::string& MovedAsideTo() const { return movedAside_; }
    bool ReadOnly() const { return readOnly_; }

    struct Impl;  // SQLite handles; defined in the .cpp

  private:
    explicit SqlitePreferences(std::unique_ptr<Impl> impl, std::string path);
    bool Failed(int rc, const std::string& what);
    void Succeeded();
    std::unique_ptr<Impl> impl_;
    std::string path_;
    std::string movedAside_;
    bool readOnly_ = false;
    int lastFailure_ = 0;  // SQLite code of the last failed write, 0 after a success
    int busyTimeoutMs_ = 2000;
};

// One game action's writes as one unit. Open a scope at the start of an
// action that writes several saves (a settlement, a purchase, a run's start);
// while any scope is open, writes to the process-wide store are grouped, and
// when the outermost scope closes they are written in one transaction, each
// key once with its latest value. A kill at any moment then leaves the state
// before the action or after it. Reads inside the scope see the grouped
// values. Scopes nest; outside any scope every write is durable at once.
class WriteScope {
  public:
    WriteScope();
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;
    // True while a scope is open.
    static bool Open();
};

// The process-wide store the game uses (it groups writes for WriteScope and
// keeps refused writes in memory). Until a store is installed, an in-memory
// store serves (so nothing crashes, but nothing persists).
PreferencesStore& Preferences();
// The installed store itself, past the writes held in memory (tests and
// tools that look at what the store holds).
PreferencesStore& InstalledPreferences();
// Installs a store; returns the previous one. Writes still held in memory
// for the previous store are dropped with it.
std::unique_ptr<PreferencesStore> SetPreferences(std::unique_ptr<PreferencesStore> store);
// Opens "<DataFolder()>prefs.db" and installs it. When the folder or the file
// cannot hold a store, the game plays from memory and the notice says why.
bool OpenDefaultPreferences();

// Empty while saving works; otherwise the line players see:
// "Progress cannot be saved: <why>".
std::string SaveProblemNotice();
// Copies kept aside (a store file or a save text that could not be read)
// that the player has not been told of yet: one sentence each, saying where
// the old copy is. The screens show them until the player closes them
// (SaveNotice); nothing stored changes by that.
void TellKeptAside(std::string sentence);
const std::vector<std::string>& KeptAsideNews();
void KeptAsideNewsSeen();
// How many changes are held in memory because the store refused them.
std::size_t UnsavedChanges();

// "yyyyMMdd-HHmmss" of the local clock: the stamp in the names of copies
// kept aside (broken store files, unreadable texts).
std::string KeepAsideStamp();

}  // namespace hellhand::platform
