#include "save/SaveStore.h"

namespace hellhand::save_detail {

void KeepUnreadable(const std::string& key, const std::string& text, const std::string& why) {
    auto& store = platform::Preferences();
    const std::string backup = key + kUnreadableSuffix;
    platform::Log::Error("save: stored " + key + " cannot be read (" + why +
                         "); kept it under " + backup + " and started from the defaults");
    if (store.GetString(backup, "") != text) {
        if (store.SetString(backup, text)) store.Flush();
    }
}

bool WriteText(const std::string& key, const std::string& text) {
    auto& store = platform::Preferences();
    if (!store.SetString(key, text)) {
        platform::Log::Error("save: writing " + key + " failed; it will be written again with the next change");
        return false;
    }
    if (!store.Flush()) {
        platform::Log::Error("save: flushing " + key + " failed");
        return false;
    }
    return true;
}

}  // namespace hellhand::save_detail
