#pragma once
// Visual templates: named functions that build a subtree. Instantiate makes
// a root node under the parent (named after the template's last path
// segment, e.g. "Imp" for "Enemies/Imp"; the builder may rename it), lets the
// builder fill it, and returns it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Node.h"

namespace hellhand::platform {

using TemplateBuilder = std::function<void(Node& root)>;

class Templates {
  public:
    static void Register(std::string name, TemplateBuilder builder);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
    // nullptr (and an error line) for an unknown template.
    static Node* Instantiate(std::string_view name, Node& parent);
};

inline Node* Instantiate(std::string_view name, Node& parent) {
    return Templates::Instantiate(name, parent);
}

}  // namespace hellhand::platform
