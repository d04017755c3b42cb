/*
 * Keeps builders in one program-wide map keyed by full template name, and runs the matching one on
 * a newly added child node.
 */
#include "platform/scene/Templates.h"

#include <map>

#include "platform/services/Log.h"

namespace hellhand::platform {

namespace {
// Built on first call, so registration works even during static initialisation; std::less<> lets
// find take a string_view without making a string.
std::map<std::string, TemplateBuilder, std::less<>>& Registry() {
    static std::map<std::string, TemplateBuilder, std::less<>> r;
    return r;
}
}  // namespace

// Registering a name again replaces its earlier builder.
void Templates::Register(std::string name, TemplateBuilder builder) {
    Registry()[std::move(name)] = std::move(builder);
}

bool Templates::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

// Sorted by name, since the map iterates in key order.
std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

Node* Templates::Instantiate(std::string_view name, Node& parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Instantiate: unknown template '" + std::string(name) + "'");
        return nullptr;
    }
    std::string_view leaf = name;
    if (auto slash = leaf.rfind('/'); slash != std::string_view::npos)
        leaf = leaf.substr(slash + 1);
    Node& root = parent.AddChild(std::string(leaf));
    it->second(root);
    return &root;
}

}  // namespace hellhand::platform
