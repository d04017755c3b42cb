/*
 * Builds modal yes/no questions and holds back the closing of the game while an imported save is
 * still unwritten. BuildConfirmPanel lays out the card, text and answer buttons, and both the
 * import question and the quit question are made by it. WatchHeldImport hooks the engine: a step
 * at the start of each frame lets HeldImport do its work, and a quit guard puts up the question
 * when HeldImport is still waiting. Guard and question share no variable; they find each other
 * through the name of the canvas.
 */
#include "screens/common/CloudPanels.h"

#include "cloud/CloudFlows.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Input.h"
#include "platform/scene/ModalLayer.h"
#include "platform/scene/Scene.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/Palette.h"

namespace hellhand {

using namespace platform;

Node& BuildConfirmPanel(Node& parent, const ConfirmNames& names, const std::string& title,
                        const std::string& body, const std::string& yesLabel,
                        const std::string& noLabel) {
    Node& m = ModalPanel(parent, names.panel, palette::kVeil.WithAlpha(0.86f));
    // "DeleteConfirmPanel" has "DeleteConfirmCard" and "DeleteConfirmTitleTxt".
    std::string base = names.panel;
    // Cuts the five letters of "Panel", so "DeleteConfirmPanel" (18 letters) gives the base
    // "DeleteConfirm" (13). A name without that ending, or one that is just "Panel", is kept
    // whole.
    if (base.size() > 5 && base.ends_with("Panel")) base.resize(base.size() - 5);
    Node& card = ui::Panel(m, base + "Card", palette::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetSize(940, 900);
    card.GetComponent<Image>()->color = palette::kCard;
    card.GetComponent<Image>()->shadow = 50;
    Node& t =
        ui::Label(card, base + "TitleTxt", title, 52, TextAlign::Center, palette::kGold, true);
    t.SetAnchor(Anchor::Top).SetPosition(0, -56).SetSize(860, 80);
    t.GetComponent<Text>()->shadow = true;
    Node& b = ui::Label(card, names.text, body, 38, TextAlign::Center, palette::kBone);
    b.SetAnchor(Anchor::Top).SetPosition(0, -160).SetSize(860, 520);
    auto& bt = *b.GetComponent<Text>();
    bt.richText = false;  // it shows a name from the cloud as it stands
    // A long body shrinks from 38 towards 28 to fit its box.
    bt.bestFit = true;
    bt.minFontSize = 28;
    Node& no = ui::MakeButton(card, names.no, noLabel, ui::ButtonStyle::Secondary);
    // The two answers sit 440 apart and are 400 wide, which leaves 40 between them.
    no.SetAnchor(Anchor::Bottom).SetPosition(-220, 56).SetSize(400, 136);
    no.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    // The question opens with the ring on the answer that changes nothing:
    // Return gives it, the yes is one arrow away.
    no.GetComponent<Button>()->focusFirst = true;
    if (auto* layer = m.GetComponent<ModalLayer>()) layer->Asks();
    Node& yes = ui::MakeButton(card, names.yes, yesLabel, ui::ButtonStyle::Primary);
    yes.SetAnchor(Anchor::Bottom).SetPosition(220, 56).SetSize(400, 136);
    return m;
}

ConfirmNames ImportConfirmNames(const std::string& prefix) {
    return {prefix + "ImportConfirmPanel", prefix + "ImportConfirmTxt",
            prefix + "ImportConfirmYesBtn", prefix + "ImportConfirmNoBtn"};
}

Node& BuildImportConfirmPanel(Node& parent, const std::string& prefix) {
    return BuildConfirmPanel(parent, ImportConfirmNames(prefix), "IMPORT FROM THE CLOUD", "",
                             "REPLACE", "CANCEL");
}

// The reason is read when the text is built, so a question already open keeps the reason it opened
// with.
std::string HeldImportQuitText() {
    return "The saves imported from the cloud are not written yet (" + HeldImport::Why() +
           "). Quitting now loses them.";
}

namespace {

constexpr const char* kHeldQuitCanvas = "HeldImportQuitCanvas";

// Over every screen's own layers, under the save notice.
constexpr int kHeldQuitSortOrder = 1 << 19;

// The question on the active scene; false when there is no scene to ask on.
bool AskBeforeQuitting() {
    Scene* scene = Engine::Get().ActiveScene();
    if (!scene) return false;
    // A question already showing counts as asked, so a second canvas is not stacked on it.
    if (Node* open = scene->FindCanvas(kHeldQuitCanvas); open && open->Active()) return true;
    Node& canvas = scene->AddCanvas(kHeldQuitCanvas, kHeldQuitSortOrder);
    Node& panel = BuildConfirmPanel(
        canvas,
        {"HeldImportQuitPanel", "HeldImportQuitTxt", "HeldImportQuitYesBtn", "HeldImportQuitNoBtn"},
        "QUIT WITHOUT THE IMPORT?", HeldImportQuitText(), "QUIT", "STAY");
    panel.SetActive(true);
    // A handle, not a reference, is captured: if the canvas is gone when STAY is pressed, Get()
    // gives null and nothing is destroyed twice.
    NodeHandle self = canvas.Handle();
    if (auto* b = panel.FindDescendant<Button>("HeldImportQuitYesBtn"))
        b->OnClick([] { Engine::Get().Quit(); });
    if (auto* b = panel.FindDescendant<Button>("HeldImportQuitNoBtn"))
        b->OnClick([self] {
            if (Node* n = self.Get()) Destroy(n);
        });
    return true;
}

}  // namespace

void WatchHeldImport() {
    // A second run would add another frame hook, and HeldImport would step twice a frame.
    static bool watching = false;
    if (watching) return;
    watching = true;
    Engine& engine = Engine::Get();
    engine.AddFrameStartHook([] { HeldImport::Step(Engine::Get().UnscaledTime()); });
    // True lets the game close, false keeps it open. On the first close with an import waiting, no
    // question is found, one is built and the guard returns false; on the next, the open canvas is
    // found and it returns true.
    engine.quitGuard = [] {
        // A second close while the question shows means it.
        if (!HeldImport::Waiting()) return true;
        Scene* scene = Engine::Get().ActiveScene();
        Node* open = scene ? scene->FindCanvas(kHeldQuitCanvas) : nullptr;
        if (open && open->Active()) return true;
        // Without a scene nobody could answer, so AskBeforeQuitting gives false and the close goes
        // through.
        return !AskBeforeQuitting();
    };
}

}  // namespace hellhand
