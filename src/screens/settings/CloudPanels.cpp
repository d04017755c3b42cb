/*
 * Builds modal yes/no question cards. BuildConfirmPanel lays out the card, title, body and two
 * buttons from the names and texts it is given, and BuildImportConfirmPanel feeds it the names
 * ImportConfirmNames makes from a screen's prefix. No click handler is bound here: the screen
 * finds the nodes by these names, so both sides must spell them alike.
 */
#include "screens/settings/CloudPanels.h"

#include "platform/scene/Input.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

namespace hellhand {

using namespace platform;
namespace color = ui::color;

Node& BuildConfirmPanel(Node& parent, const ConfirmNames& names, const std::string& title,
                        const std::string& body, const std::string& yesLabel,
                        const std::string& noLabel) {
    Node& m = ModalPanel(parent, names.panel, Color(0.02f, 0.0f, 0.01f, 0.86f));
    // "DeleteConfirmPanel" has "DeleteConfirmCard" and "DeleteConfirmTitleTxt".
    std::string base = names.panel;
    // The size check keeps a name that is just "Panel" from shrinking to nothing. A name without
    // that ending stays whole, so "Quit" would give "QuitCard".
    if (base.size() > 5 && base.ends_with("Panel")) base.resize(base.size() - 5);
    Node& card = ui::Panel(m, base + "Card", color::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetSize(940, 900);
    card.GetComponent<Image>()->color = Color::Hex(0x25161B);
    card.GetComponent<Image>()->shadow = 50;
    Node& t = ui::Label(card, base + "TitleTxt", title, 52, TextAlign::Center, color::kGold, true);
    t.SetAnchor(Anchor::Top).SetPosition(0, -56).SetSize(860, 80);
    t.GetComponent<Text>()->shadow = true;
    Node& b = ui::Label(card, names.text, body, 38, TextAlign::Center, color::kBone);
    b.SetAnchor(Anchor::Top).SetPosition(0, -160).SetSize(860, 520);
    auto& bt = *b.GetComponent<Text>();
    bt.richText = false;  // it shows a name from the cloud as it stands
    bt.bestFit = true;
    bt.minFontSize = 28;
    Node& no = ui::MakeButton(card, names.no, noLabel, ui::ButtonStyle::Secondary);
    no.SetAnchor(Anchor::Bottom).SetPosition(-220, 56).SetSize(400, 136);
    // Escape and Back answer no, and Return answers yes.
    no.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    Node& yes = ui::MakeButton(card, names.yes, yesLabel, ui::ButtonStyle::Primary);
    yes.SetAnchor(Anchor::Bottom).SetPosition(220, 56).SetSize(400, 136);
    yes.GetComponent<Button>()->BindKey(Key::Return);
    return m;
}

ConfirmNames ImportConfirmNames(const std::string& prefix) {
    return {prefix + "ImportConfirmPanel", prefix + "ImportConfirmTxt",
            prefix + "ImportConfirmYesBtn", prefix + "ImportConfirmNoBtn"};
}

Node& BuildImportConfirmPanel(Node& parent, const std::string& prefix) {
    // The body starts empty because the question depends on the import; for the prefix "Settings",
    // SettingsMain::MirrorCloudSettings writes it into "SettingsImportConfirmTxt".
    return BuildConfirmPanel(parent, ImportConfirmNames(prefix), "IMPORT FROM THE CLOUD", "",
                             "REPLACE", "CANCEL");
}

}  // namespace hellhand
