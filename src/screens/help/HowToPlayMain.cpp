/*
 * Runs the rules page as an overlay made from a template. Registration ties the layout to its
 * controller and must come before OpenHowToPlay, which otherwise logs an error and returns null.
 * Start then fills in the text and wires the ways out, which all lead to CloseHowToPlay.
 */
#include "screens/help/HowToPlayMain.h"

#include "platform/scene/Engine.h"
#include "platform/scene/ModalLayer.h"
#include "platform/scene/Templates.h"
#include "platform/services/Log.h"
#include "platform/widgets/Button.h"
#include "screens/common/KeyFocus.h"
#include "screens/help/HowToPlay.h"

namespace hellhand {

using platform::Node;

// Defined in HowToPlayLayout.cpp; the two signatures must stay the same or the link fails.
void AddHelpSection(Node& list, const std::string& title,
                    const std::vector<std::string>& paragraphs, int index);

void HowToPlayMain::Start() {
    if (Node* list = Find("HowToPlayContent")) {
        int i = 0;
        for (const HelpSection& s : HowToPlaySections())
            AddHelpSection(*list, s.title, s.paragraphs, ++i);
    }
    Node* close = Find("HowToPlayCloseBtn");
    OnClick(close, [this] { CloseHowToPlay(); });
    if (auto* layer = GetNode().GetComponent<platform::ModalLayer>())
        layer->OnBack([this] { CloseHowToPlay(); });
    FocusStartControl(close);
}

void HowToPlayMain::CloseHowToPlay() {
    // The button and the back action both end here; a second call must not destroy the page or
    // tell the caller again.
    if (closed_) return;
    closed_ = true;
    // Taken out first, because onClosed belongs to the component that goes with the node.
    auto done = std::move(onClosed);
    platform::Destroy(&GetNode());
    if (done) done();
}

HowToPlayMain* OpenHowToPlay(Node& canvas) {
    Node* page = platform::Templates::Has(HowToPlayMain::kTemplateName)
                     ? platform::Instantiate(HowToPlayMain::kTemplateName, canvas)
                     : nullptr;
    if (!page) {
        platform::Log::Error(std::string("HowToPlay: there is no \"") +
                             HowToPlayMain::kTemplateName + "\" template");
        return nullptr;
    }
    page->SetScale(1);
    return page->GetComponent<HowToPlayMain>();
}

void RegisterHowToPlayScreen() {
    platform::Templates::Register(HowToPlayMain::kTemplateName, [](Node& root) {
        BuildHowToPlayLayout(root);
        root.AddComponent<HowToPlayMain>();
    });
}

}  // namespace hellhand
