// The control bars: the profile's name and currencies, found by name in the
// active scene. Screens without a shard text simply have none to fill.
#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/text/RichText.h"
#include "platform/widgets/Text.h"
#include "progress/UserSave.h"
#include "screens/common/UIUpdater.h"

namespace hellhand {

namespace {

// A typed name has at most 20 characters; one from elsewhere is cut after a few more.
constexpr std::size_t kNameShown = 24;

struct BarNames {
    const char* userName;
    const char* gold;
    const char* soul;
    const char* shard;
};

// False when the scene has no such text.
bool SetText(const char* name, const std::string& text) {
    platform::Node* node = platform::Engine::Get().Find(name);
    if (!node) return false;
    auto* widget = node->GetComponentInChildren<platform::Text>();
    if (!widget) return false;
    widget->SetText(text);
    return true;
}

void FillBar(const BarNames& names, const UserSave& userSave) {
    // Name, gold and soul belong on every bar; a missing one is a layout fault worth a line.
    const std::pair<const char*, std::string> required[] = {
        // A stored or imported name is one line of what the bar has room for.
        {names.userName, platform::PlainLine(userSave.userName, kNameShown)},
        {names.gold, std::to_string(userSave.gold)},
        {names.soul, std::to_string(userSave.soul)},
    };
    for (const auto& [name, text] : required)
        if (!SetText(name, text))
            platform::Log::Error(std::string("control bar: the scene has no text \"") + name +
                                 "\"");
    SetText(names.shard, std::to_string(userSave.shard));
}

}  // namespace

void UIUpdater::UpdateControlBar(const UserSave& userSave) {
    FillBar({"CBUsernameTxt", "CBGoldTxt", "CBSoulTxt", "CBShardTxt"}, userSave);
}

void UIUpdater::UpdateConsControlBar(const UserSave& userSave) {
    FillBar({"ConsCBUsernameTxt", "ConsCBGoldTxt", "ConsCBSoulTxt", "ConsCBShardTxt"}, userSave);
}

}  // namespace hellhand
