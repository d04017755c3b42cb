/*
 * Handles stored save data that cannot be used as it is, and the writing of new text. A value that
 * cannot be read is moved to a free backup key, and both the player and the log are told, so the
 * save kind can start from its defaults without destroying the old copy. Smaller helpers reset
 * negative earnings to zero and check that a text is well-formed UTF-8.
 */
#include "save/SaveStore.h"

namespace hellhand {

void NoNegativeEarning(int& earned, const char* what) {
    if (earned >= 0) return;
    platform::Log::Error(std::string("save: stored ") + what + " is " + std::to_string(earned) +
                         ", below zero; the run pays none of it");
    earned = 0;
}

}  // namespace hellhand

namespace hellhand::save_detail {

std::string FreeUnreadableKey(const std::string& key) {
    auto& store = platform::Preferences();
    const std::string base = key + kUnreadableSuffix + "-" + platform::KeepAsideStamp();
    std::string name = base;
    // The first backup has no number; if its name is taken, "-2", "-3" and so on are tried, so an
    // earlier backup is never overwritten.
    for (int n = 2; store.HasKey(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

namespace {
// The player's words for what a key holds.
std::string WhatIsKept(const std::string& key) {
    static const std::pair<const char*, const char*> words[] = {
        {"UserSave", "profile"},
        {"AchievementSave", "achievements"},
        {"DungeonSave", "dungeon run"},
        {"CampaignSave", "campaign progress"},
        {"CharacterConsInventory", "potions"},
        {"CharacterEquipment", "equipment"},
        {"CharacterInventory", "inventory"},
        {"KeyInventory", "dungeon keys"},
        {"AccountSave", "cloud account record"},
    };
    for (const auto& [k, w] : words)
        if (key == k) return w;
    // The run records' keys ("RunRecords", "RunRecords.Runs3", ...).
    if (key.rfind("RunRecords", 0) == 0) return "run records";
    // A key without a wording of its own is shown to the player as it stands.
    return key;
}
}  // namespace

void KeepUnreadable(const std::string& key, const std::string& why) {
    // Moved, not copied: the key then reads as empty, so the same text is
    // never kept twice and a later write of the kind cannot replace it.
    const std::string backup = FreeUnreadableKey(key);
    // Told before the move is tried, so the player gets the message whether or not the store
    // accepts it now.
    platform::TellKeptAside("Your saved " + WhatIsKept(key) +
                            " could not be read and starts afresh. The old copy is kept in the "
                            "save file under the name " +
                            backup + ".");
    if (platform::Preferences().MoveKey(key, backup)) {
        platform::Log::Error("save: stored " + key + " cannot be read (" + why +
                             "); kept it under " + backup + " and started from the defaults");
    } else {
        platform::Log::Error("save: stored " + key + " cannot be read (" + why +
                             "); started from the defaults; it is moved to " + backup +
                             " with the next write that gets through");
    }
}

bool ValidUtf8(const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        int extra;
        unsigned min;
        if (c < 0x80) {
            ++p;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // The minimum is the smallest code point that needs this many bytes. It exposes
            // overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
            extra = 1, min = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2, min = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3, min = 0x10000;
        } else {
            return false;
        }
        // All the continuation bytes must lie before the end, or the loop below would read past
        // the text: a three-byte lead with only two bytes left, itself included, stops here.
        if (end - p <= extra) return false;
        // Keeps the payload bits of the lead byte: five, four or three for one, two or three
        // further bytes. For C3 A9 that is 3, and the loop makes it 3 * 64 + 41 = 233, which is
        // U+00E9.
        unsigned cp = c & (0x3Fu >> extra);
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3Fu);
        }
        // Overlong forms, surrogates and values past Unicode are not text.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        p += extra + 1;
    }
    return true;
}

// The text comes from a plain function pointer, which cannot carry captured state, so the function
// has to find what it writes by itself.
bool WriteText(const std::string& key, std::string (*make)()) {
    if (!platform::Preferences().SetStringLater(key, make)) {
        platform::Log::Error(
            "save: writing " + key +
            " failed; kept in memory, written with the next write that gets through");
        return false;
    }
    return true;
}

}  // namespace hellhand::save_detail
