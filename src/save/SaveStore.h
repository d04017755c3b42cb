#pragma once
// The save pattern. Every piece of state that outlives a screen is one save
// kind: a record with exactly one process-wide instance, stored as compact
// JSON under its own preferences key. A kind derives from SaveKind<Kind> and
// states only its fields (Reflect), its key and where it differs:
//
//   static constexpr const char* kKey = "KeyInventory";
//   static constexpr bool kNothingWhenAbsent = true;     // GetSave gives null
//   static constexpr bool kDefaultsOnEmptySetSave = true; // SetSave("") resets
//   static void OnNothingStored(std::shared_ptr<Kind>& instance);
//   static void AfterRead(Kind& fresh);                   // clean-up of a parsed text
//
// A stored text that cannot be read (it does not parse, is not UTF-8, or is
// larger than kMaxStoredTextBytes and so is never parsed) is logged, moved to
// a key of its own, "<key>.unreadable-<date>-<time>" (with "-2", "-3", ...
// when taken), and the kind starts from its defaults. A failed write is
// logged and reported as false; the in-memory state stays the authority (the
// store keeps the text and reads give it back) and the next write that gets
// through writes it.
//
// Writes go through the store's SetStringLater: inside a platform::WriteScope
// the kind's text is built once, when the scope ends.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/services/Clock.h"
#include "platform/services/Json.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

namespace hellhand {

enum class SaveType {
    User = 0,
    Achievement = 1,
    Dungeon = 2,
    Campaign = 3,
    CharacterConsInv = 4,
    CharacterEquipment = 5,
    CharacterInventory = 6,
    KeyInventory = 7,
};

enum class Currency { Gold = 0, Soul = 1, Shard = 2 };

enum class LevelState { Fresh = 0, OnGoing = 1, Lost = 2, Won = 3, Retired = 4 };

// Plain preference keys kept beside the save kinds.
namespace PrefKeys {
inline constexpr const char* AdBuffer = "AdBuffer";                  // text, default ""
inline constexpr const char* AdCountdown = "AdCountdown";            // integer, default 0
inline constexpr const char* InnerGameMusicOn = "InnerGameMusicOn";  // integer, default 1
inline constexpr const char* SettingsLastSaveImport = "SettingsLastSaveImport";  // text
inline constexpr const char* SettingsLastSaveImportDefault = "Never";
}  // namespace PrefKeys

using platform::FormatOffsetDate;

// Stem of the keys under which unreadable stored texts are kept.
inline constexpr const char* kUnreadableSuffix = ".unreadable";
// A stored text above this size is not parsed: no save of the game comes
// near it, and parsing hundreds of megabytes would stall the game.
inline constexpr std::size_t kMaxStoredTextBytes = 16u * 1024u * 1024u;

// A stored run's earnings are paid out when the run is settled. One below
// zero (a damaged or imported run) would take currency away, even below zero:
// it is logged and read as 0, so a payout never lowers a currency.
void NoNegativeEarning(int& earned, const char* what);

namespace save_detail {
// Hook defaults, found when a kind does not declare its own.
struct NoHooks {
    static constexpr bool kNothingWhenAbsent = false;
    static constexpr bool kDefaultsOnEmptySetSave = false;
    template <class P>
    static void OnNothingStored(P&) {}
    template <class K>
    static void AfterRead(K&) {}
};
// Moves the stored text of the key aside under a key of its own and logs why.
void KeepUnreadable(const std::string& key, const std::string& why);
// The first free "<key>.unreadable-<stamp>[-n]".
std::string FreeUnreadableKey(const std::string& key);
bool ValidUtf8(const std::string& text);
bool WriteText(const std::string& key, std::string (*make)());
}  // namespace save_detail

template <class Derived>
class SaveKind : public save_detail::NoHooks {
  public:
    using Ptr = std::shared_ptr<Derived>;

    // Reads the key on every call. A stored text becomes a new object that is
    // the process-wide instance from then on; earlier objects stay as they were.
    static Ptr GetSave() {
        auto& store = platform::Preferences();
        if (store.TextSize(Derived::kKey) > kMaxStoredTextBytes) {
            save_detail::KeepUnreadable(
                Derived::kKey,
                "it is larger than " + std::to_string(kMaxStoredTextBytes >> 20) + " MB");
            SetInstance(std::make_shared<Derived>());
        } else if (const std::string text = store.GetString(Derived::kKey, ""); !text.empty()) {
            if (Ptr parsed = Parse(text)) {
                SetInstance(parsed);
                return parsed;
            }
            // Unreadable: kept aside, start from the defaults.
            SetInstance(std::make_shared<Derived>());
        }
        if constexpr (Derived::kNothingWhenAbsent) {
            return nullptr;
        } else {
            Derived::OnNothingStored(Instance());
            return Instance();
        }
    }

    // Replaces the instance by the parsed text and writes it. An empty text
    // changes nothing, except for kinds that reset to their default entries.
    // A text that does not parse changes nothing (and is logged).
    static Ptr SetSave(const std::string& text = "") {
        if (text.empty()) {
            if constexpr (Derived::kDefaultsOnEmptySetSave) {
                SetInstance(std::make_shared<Derived>());
                Derived::OnNothingStored(Instance());
                WriteInstance();
            }
            return Instance();
        }
        std::string error;
        Ptr parsed = TryParse(text, &error);
        if (!parsed) {
            platform::Log::Error(std::string("save: text given for ") + Derived::kKey +
                                 " does not parse (" + error + "); nothing changed");
            return Instance();
        }
        SetInstance(parsed);
        WriteInstance();
        return Instance();
    }

    // A fresh default object becomes the instance. Nothing is written.
    static void DeleteObj() { SetInstance(std::make_shared<Derived>()); }

    // The process-wide instance, created on first use.
    static Ptr& Instance() {
        static Ptr instance = std::make_shared<Derived>();
        return instance;
    }

    // Parses a text of this kind without touching the instance or the store.
    static Ptr TryParse(const std::string& text, std::string* error = nullptr) {
        auto fresh = std::make_shared<Derived>();
        if (!platform::ReadRecord(text, *fresh, error)) return nullptr;
        Derived::AfterRead(*fresh);
        return fresh;
    }

    // The stored form of the instance.
    static std::string InstanceText() { return platform::WriteRecord(*Instance()); }

    // Serialises the process-wide instance (whichever object this is called
    // on) and writes it under the key, durable at once (at the end of the
    // write scope inside one). False when the store refused.
    bool ApplySaveToStore() const { return WriteInstance(); }
    static bool WriteInstance() { return save_detail::WriteText(Derived::kKey, &InstanceText); }

  private:
    // A text still to be built from the old instance is built before the
    // instance is replaced.
    static void SetInstance(Ptr p) {
        platform::Preferences().Settle(Derived::kKey);
        Instance() = std::move(p);
    }
    static Ptr Parse(const std::string& text) {
        if (!save_detail::ValidUtf8(text)) {
            save_detail::KeepUnreadable(Derived::kKey, "it is not UTF-8 text");
            return nullptr;
        }
        std::string error;
        Ptr p = TryParse(text, &error);
        if (!p) save_detail::KeepUnreadable(Derived::kKey, error);
        return p;
    }
};

}  // namespace hellhand
