#include "screens/common/SaveNotice.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

namespace hellhand {

namespace {

using platform::Node;

// Above every canvas and overlay a screen may open.
constexpr int kNoticeSortOrder = 1 << 20;
// Thin enough to leave the control bar's numbers and the duel's top row
// readable beneath it.
constexpr float kBarHeight = 52, kTextSize = 26;

Node& BuildNotice(platform::Scene& scene) {
    Node& canvas = scene.AddCanvas(kSaveNoticeCanvas, kNoticeSortOrder);
    canvas.blocksRaycasts = false;  // taps go on to the screen below
    Node& bar = platform::ui::Panel(canvas, "SaveNoticeBar", platform::Color::Hex(0x6E1414), 0);
    bar.SetAnchor(platform::Anchor::StretchTop).SetPosition(0, 0).SetSize(0, kBarHeight);
    Node& label =
        platform::ui::Label(bar, kSaveNoticeText, "", kTextSize, platform::TextAlign::Center,
                            platform::ui::color::kBone, true);
    label.SetAnchor(platform::Anchor::Stretch).SetPosition(0, 0).SetSize(-32, 0);
    if (auto* t = label.GetComponent<platform::Text>()) {
        t->bestFit = true;
        t->minFontSize = 24;  // never below what a player can read
    }
    return canvas;
}

}  // namespace

void RefreshSaveNotice() {
    platform::Scene* scene = platform::Engine::Get().ActiveScene();
    if (!scene) return;
    const std::string notice = platform::SaveProblemNotice();
    Node* canvas = scene->FindCanvas(kSaveNoticeCanvas);
    if (notice.empty()) {
        if (canvas && canvas->Active()) canvas->SetActive(false);
        return;
    }
    if (!canvas) canvas = &BuildNotice(*scene);
    if (!canvas->Active()) canvas->SetActive(true);
    auto* t = canvas->FindDescendant<platform::Text>(kSaveNoticeText);
    if (t && t->GetText() != notice) t->SetText(notice);
}

void InstallSaveNotice() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    platform::Engine::Get().AddFrameStartHook(RefreshSaveNotice);
}

}  // namespace hellhand
