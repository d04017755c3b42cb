// The "How to play" page: a card over the whole screen, its sections in a
// list that scrolls, the close button at its foot.
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/Palette.h"
#include "screens/help/HowToPlayMain.h"

namespace hellhand {

using namespace platform;
using namespace platform::ui::color;
namespace ui = platform::ui;

void BuildHowToPlayLayout(Node& root) {
    root.Stretch();
    // Over any screen: taps and keys stay on the page while it is open.
    Node& cover = root.AddChild("HowToPlayCover");
    cover.Stretch();
    cover.AddComponent<Image>(palette::kVeil.WithAlpha(0.94f)).shape = Shape::Rect;
    root.AddComponent<ModalLayer>();

    Node& card = ui::Panel(root, "HowToPlayCard", kCoal, 40, true);
    card.SetAnchor(Anchor::Center).SetSize(1010, 1820);
    ui::Label(card, "HowToPlayTitle", "HOW TO PLAY", ui::size::kHeading, TextAlign::Center, kGold,
              true)
        .SetAnchor(Anchor::StretchTop)
        .SetPosition(0, -34)
        .SetSize(-60, 80);

    Node& scroll = ui::MakeScrollView(card, "HowToPlayScroll", true);
    scroll.Stretch(30, 190, 30, 130);
    Node* content = scroll.Find("Viewport/Content");
    Node& list = content->AddChild("HowToPlayContent");
    list.SetSize(930, 10);
    auto& lg = list.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    lg.spacing = 14;
    lg.padding = {8, 34, 8, 30};  // left, right (clear of the scroll bar), top, bottom
    lg.controlChildWidth = true;
    lg.fitContent = true;

    Node& close = ui::MakeButton(card, "HowToPlayCloseBtn", "Close", ui::ButtonStyle::Primary);
    close.SetAnchor(Anchor::Bottom).SetPosition(0, 34).SetSize(480, 130);
    close.GetComponent<Button>()->focusFirst = true;
}

// A section's heading and its paragraphs, each wrapped to the list's width.
void AddHelpSection(Node& list, const std::string& title,
                    const std::vector<std::string>& paragraphs, int index) {
    const std::string at = std::to_string(index);
    Node& heading = ui::Label(list, "HelpHeading" + at, title, 44, TextAlign::Left, kGold, true);
    heading.SetSize(900, 70);
    int n = 0;
    for (const std::string& p : paragraphs) {
        Node& t = ui::Label(list, "HelpText" + at + "_" + std::to_string(++n), p, 32,
                            TextAlign::TopLeft, kBone);
        t.SetSize(900, 40);
        if (auto* tx = t.GetComponent<Text>()) {
            tx->wrap = true;
            tx->fitHeight = true;
            tx->lineSpacing = 1.05f;
        }
    }
}

}  // namespace hellhand
