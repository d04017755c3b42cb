/*
 * Turns keys into names and names back into keys. Letters and digits are worked out by their
 * distance from Key::A and Key::Num0; the other keys come from one table that both directions
 * search, so the name KeyName gives for a key reads back as that key.
 */
#include "platform/scene/Input.h"

#include <array>
#include <cctype>
#include <string>

namespace hellhand::platform {

namespace {
struct KeyNameEntry {
    Key key;
    const char* name;
};
constexpr std::array kNames{
    KeyNameEntry{Key::Return, "Return"}, KeyNameEntry{Key::Escape, "Escape"},
    KeyNameEntry{Key::Space, "Space"},   KeyNameEntry{Key::Backspace, "Backspace"},
    KeyNameEntry{Key::Tab, "Tab"},       KeyNameEntry{Key::Delete, "Delete"},
    KeyNameEntry{Key::Left, "Left"},     KeyNameEntry{Key::Right, "Right"},
    KeyNameEntry{Key::Up, "Up"},         KeyNameEntry{Key::Down, "Down"},
    KeyNameEntry{Key::Home, "Home"},     KeyNameEntry{Key::End, "End"},
    KeyNameEntry{Key::PageUp, "PageUp"}, KeyNameEntry{Key::PageDown, "PageDown"},
    KeyNameEntry{Key::Back, "Back"},     KeyNameEntry{Key::F1, "F1"},
    KeyNameEntry{Key::F2, "F2"},         KeyNameEntry{Key::F3, "F3"},
    KeyNameEntry{Key::F4, "F4"},         KeyNameEntry{Key::F5, "F5"},
    KeyNameEntry{Key::F6, "F6"},         KeyNameEntry{Key::F7, "F7"},
    KeyNameEntry{Key::F8, "F8"},         KeyNameEntry{Key::F9, "F9"},
    KeyNameEntry{Key::F10, "F10"},       KeyNameEntry{Key::F11, "F11"},
    KeyNameEntry{Key::F12, "F12"},
};
// Single letters and digits are contiguous in the enumeration.
const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::string kDigits = "0123456789";

// The casts matter: std::tolower is undefined for a negative char, which a byte of UTF-8 text can
// be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// Key::C lies two past Key::A, so it gives the one-character view at offset 2, "C". Such a view is
// not null-terminated (its data runs on as "CDEF..."), so callers must respect its size.
std::string_view KeyName(Key key) {
    int k = static_cast<int>(key);
    if (k >= static_cast<int>(Key::A) && k <= static_cast<int>(Key::Z))
        return std::string_view(kLetters).substr(static_cast<size_t>(k - static_cast<int>(Key::A)),
                                                 1);
    if (k >= static_cast<int>(Key::Num0) && k <= static_cast<int>(Key::Num9))
        return std::string_view(kDigits).substr(
            static_cast<size_t>(k - static_cast<int>(Key::Num0)), 1);
    for (const auto& e : kNames)
        if (e.key == key) return e.name;
    return "Unknown";
}

Key KeyFromName(std::string_view name) {
    // A lone 'c' becomes 'C' and then Key::A + 2. A single character that is neither letter nor
    // digit matches nothing in the table either and ends as Key::Unknown.
    if (name.size() == 1) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
        if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
    }
    for (const auto& e : kNames)
        if (SameIgnoringCase(e.name, name)) return e.key;
    // Spellings accepted on input only; KeyName answers "Return" and "Escape" for these keys.
    if (SameIgnoringCase(name, "Enter")) return Key::Return;
    if (SameIgnoringCase(name, "Esc")) return Key::Escape;
    return Key::Unknown;
}

}  // namespace hellhand::platform
