#pragma once
// How a screen's controller finds its nodes: one typed lookup by name (or
// slash path), giving the node itself (T = Node) or one of its components,
// e.g. FindOnScreen<Button>(...). A node the controller asks for and the
// layout lacks is a fault of the layout: an error line names it.
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/services/Log.h"

namespace hellhand {

enum class FindScope {
    Scene,  // anywhere in the scene of `from` (a screen with several canvases)
    Below,  // below `from` (an overlay, which may share the scene with another screen); a
            // slash path starts at a child of `from`
};

// `who` opens the error line, e.g. "StoryMenu: the screen".
template <class T = platform::Node>
T* FindOnScreen(const platform::Node& from, FindScope scope, std::string_view name,
                std::string_view who) {
    platform::Node* n = nullptr;
    if (scope == FindScope::Below) {
        n = name.find('/') != std::string_view::npos ? from.Find(name) : from.FindDescendant(name);
    } else if (platform::Scene* scene = from.GetScene()) {
        n = scene->Find(name);
    }
    if (!n) {
        platform::Log::Error(std::string(who) + " has no \"" + std::string(name) + "\"");
        return nullptr;
    }
    if constexpr (std::is_same_v<T, platform::Node>)
        return n;
    else
        return n->GetComponent<T>();
}

}  // namespace hellhand
