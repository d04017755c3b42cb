/*
 * Polls the preferences store at the start of each frame and makes the active scene match it, with
 * a strip for failing saves and a panel for copies kept aside. Each canvas is built the first time
 * it is needed in a scene, then found by name and switched on or off. No node is remembered
 * between frames, so a newly opened scene gets its own canvases on the next refresh. Closing the
 * panel marks the news as seen in the store, which is what the next refresh reads.
 */
#include "screens/common/SaveNotice.h"

#include <string>

#include "platform/scene/Engine.h"
#include "platform/scene/ModalLayer.h"
#include "platform/services/Preferences.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"

namespace hellhand {

namespace {

using platform::Node;

// Above every canvas and overlay a screen may open.
constexpr int kNoticeSortOrder = 1 << 20;
// Thin enough to leave the control bar's numbers and the duel's top row
// readable beneath it.
constexpr float kBarHeight = 52, kTextSize = 26;

// Called when the scene has no such canvas yet. The label starts empty, and RefreshSaveNotice
// fills it in the same pass.
Node& BuildNotice(platform::Scene& scene) {
    Node& canvas = scene.AddCanvas(kSaveNoticeCanvas, kNoticeSortOrder);
    canvas.blocksRaycasts = false;  // taps go on to the screen below
    Node& bar = platform::ui::Panel(canvas, "SaveNoticeBar", palette::kAlarm, 0);
    // On a stretched axis the size is added to the parent's, so a width of 0 spans the whole
    // canvas. The label's -32 below leaves 16 free at either side.
    bar.SetAnchor(platform::Anchor::StretchTop).SetPosition(0, 0).SetSize(0, kBarHeight);
    Node& label = platform::ui::Label(bar, kSaveNoticeText, "", kTextSize,
                                      platform::TextAlign::Center, palette::kBone, true);
    label.SetAnchor(platform::Anchor::Stretch).SetPosition(0, 0).SetSize(-32, 0);
    if (auto* t = label.GetComponent<platform::Text>()) {
        t->bestFit = true;
        t->minFontSize = 24;  // never below what a player can read
    }
    return canvas;
}

// Below the strip (which stays readable), above every screen and overlay.
constexpr int kKeptAsideSortOrder = kNoticeSortOrder - 1;

void CloseKeptAside() {
    // Hiding the canvas alone would not last: RefreshKeptAside shows it again on the next frame
    // for as long as there is news.
    platform::KeptAsideNewsSeen();
    if (platform::Scene* scene = platform::Engine::Get().ActiveScene())
        if (Node* canvas = scene->FindCanvas(kKeptAsideCanvas)) canvas->SetActive(false);
}

Node& BuildKeptAside(platform::Scene& scene) {
    namespace ui = platform::ui;
    Node& canvas = scene.AddCanvas(kKeptAsideCanvas, kKeptAsideSortOrder);
    Node& modal = ModalPanel(canvas, kKeptAsidePanel, palette::kBlack.WithAlpha(0.7f));
    // ModalPanel hands back a hidden panel. Here the canvas is what gets shown and hidden, so the
    // panel inside is switched on once and left on.
    modal.SetActive(true);
    if (auto* layer = modal.GetComponent<platform::ModalLayer>()) layer->OnBack(CloseKeptAside);
    Node& card = ui::Panel(modal, "KeptAsideCard", palette::kCoal, 28, true);
    card.SetAnchor(platform::Anchor::Center).SetPosition(0, 0).SetSize(940, 780);
    ui::Label(card, "KeptAsideTitleTxt", "Saves kept aside", ui::size::kHeading,
              platform::TextAlign::Center, palette::kGold, true)
        .SetAnchor(platform::Anchor::Top)
        .SetPosition(0, -50)
        .SetSize(860, 90);
    Node& body = ui::Label(card, kKeptAsideText, "", 36, platform::TextAlign::Top);
    // Within the 940 x 780 card this gives a box of 860 x 420, moved down by 20. It runs from 200
    // to 620 below the card's top, clear of the title, which ends at 140.
    body.SetAnchor(platform::Anchor::Stretch).SetPosition(0, -20).SetSize(-80, -360);
    if (auto* t = body.GetComponent<platform::Text>()) {
        t->richText = false;  // paths and key names are shown as they are
        t->bestFit = true;
        t->minFontSize = 24;
    }
    Node& ok = ui::MakeButton(card, kKeptAsideOkBtn, "OK");
    ok.SetAnchor(platform::Anchor::Bottom).SetPosition(0, 60);
    if (auto* b = ok.GetComponent<platform::Button>())
        b->OnClick(CloseKeptAside).BindKey(platform::Key::Return);
    return canvas;
}

// The copies kept aside, until the player closes the panel.
void RefreshKeptAside(platform::Scene& scene) {
    const auto& news = platform::KeptAsideNews();
    Node* canvas = scene.FindCanvas(kKeptAsideCanvas);
    // No news builds nothing: a canvas is hidden if the scene has one, and otherwise the scene
    // stays as it is.
    if (news.empty()) {
        if (canvas && canvas->Active()) canvas->SetActive(false);
        return;
    }
    if (!canvas) canvas = &BuildKeptAside(scene);
    if (!canvas->Active()) canvas->SetActive(true);
    std::string text;
    // Entries are parted by a blank line, with none before the first: "a" and "b" give "a", an
    // empty line, then "b".
    for (const std::string& n : news) text += (text.empty() ? "" : "\n\n") + n;
    auto* t = canvas->FindDescendant<platform::Text>(kKeptAsideText);
    // This runs every frame, so the text is set only when it differs from what is shown.
    if (t && t->GetText() != text) t->SetText(text);
}

}  // namespace

void RefreshSaveNotice() {
    platform::Scene* scene = platform::Engine::Get().ActiveScene();
    if (!scene) return;
    // Must come before the early return below, or the panel would be neither shown nor hidden
    // while saving works.
    RefreshKeptAside(*scene);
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
    // A second hook would repeat the whole refresh in every frame. One is enough for all scenes,
    // as the refresh looks up the active scene each time.
    if (installed) return;
    installed = true;
    platform::Engine::Get().AddFrameStartHook(RefreshSaveNotice);
}

}  // namespace hellhand
