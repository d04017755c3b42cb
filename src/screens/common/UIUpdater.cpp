#include "screens/common/UIUpdater.h"

#include "platform/services/Log.h"
#include "platform/widgets/LayoutGroup.h"

namespace hellhand {

namespace {

using platform::LayoutGroup;
using platform::NodeHandle;

// Waits half a second so freshly created children have their sizes, then
// sizes the list to padding + children + (n - 1) spacings (every child
// counts, as the list's screens fill it).
platform::Task Fit(NodeHandle list, bool vertical) {
    co_await platform::Wait(0.5f);
    platform::Node* n = list.Get();
    if (!n) co_return;
    auto* lg = n->GetComponent<LayoutGroup>();
    if (!lg) {
        platform::Log::Error("UIUpdater: \"" + n->Name() + "\" has no layout group to fit");
        co_return;
    }
    float size =
        vertical ? lg->padding.top + lg->padding.bottom : lg->padding.left + lg->padding.right;
    for (int i = 0; i < n->ChildCount(); ++i) {
        platform::Node* c = n->Child(i);
        size += (vertical ? c->Height() : c->Width()) + lg->spacing;
    }
    size -= lg->spacing;
    if (vertical)
        n->SetHeight(size);
    else
        n->SetWidth(size);
}

platform::TaskHandle Start(platform::Node* contentParent, bool vertical) {
    if (!contentParent) {
        platform::Log::Error("UIUpdater: no list to fit");
        return {};
    }
    return platform::StartTask(Fit(contentParent->Handle(), vertical), contentParent);
}

}  // namespace

platform::TaskHandle UIUpdater::AutoSetScrollerHeight(platform::Node* contentParent) {
    return Start(contentParent, true);
}

platform::TaskHandle UIUpdater::AutoSetScrollerWidth(platform::Node* contentParent) {
    return Start(contentParent, false);
}

}  // namespace hellhand
