#pragma once
// The "How to play" page, an overlay over the main menu or the duel: the
// hand's rules as the game plays them and what every stat and currency does
// (the words: HowToPlay.h). It scrolls (drag, the wheel, Page Up/Down, the
// arrows); Close, Escape or Back leaves it, and what it covered goes on.
#include <functional>

#include "platform/scene/Node.h"
#include "screens/common/ScreenController.h"

namespace hellhand {

class HowToPlayMain : public ScreenController {
  public:
    static constexpr const char* kTemplateName = scenes::kHowToPlayScreen;

    HowToPlayMain() : ScreenController(kTemplateName, ScreenKind::Overlay) {}

    void Start() override;
    void CloseHowToPlay();
    // Told once the page has closed (the duel puts its focus back).
    std::function<void()> onClosed;

  private:
    bool closed_ = false;
};

// Opens the page over the named canvas of the active scene; null when it
// cannot be built (logged).
HowToPlayMain* OpenHowToPlay(platform::Node& canvas);

// Registers the overlay's template.
void RegisterHowToPlayScreen();
// The page's nodes under `root`: the dimmed cover, the card with its title,
// the scrolling sections ("HowToPlayContent") and the close button.
void BuildHowToPlayLayout(platform::Node& root);

}  // namespace hellhand
