/*
 * Builds the node tree of the settings overlay and gives its parts their starting look, without
 * attaching click handlers or reading a stored setting. BuildSettingsLayout adds a dimmer, then
 * the card with its title, close button and scroll list, then the modal panels over them. The list
 * is filled from top to bottom by small row builders that share Row, Caption and Hint. Texts such
 * as "100%", "Off" and "SHOW" are only starting values. The nodes are told apart by name, so
 * renaming one here means changing the code that looks it up.
 */
#include "screens/settings/SettingsMainLayout.h"

#include <string>

#include "cloud/CloudFlows.h"
#include "platform/scene/Input.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Ui.h"
#include "screens/common/CloudPanels.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"
#include "screens/settings/SettingsMain.h"

namespace hellhand {

namespace {

using namespace platform;

// Dereferences the component without a check, so pass only a node known to carry a Text. The
// callers test a FindChild result for null before handing it over.
Text& TextOf(Node& n) {
    return *n.GetComponent<Text>();
}

// A row of the settings list: a fixed height, the list's full width.
Node& Row(Node& rows, const char* name, float height) {
    // The width is 0 because the list that holds the row sets it; the height is what counts. The
    // builders place their parts by fixed offsets inside that height, so a taller part needs a
    // larger height in the call too.
    Node& r = rows.AddChild(name);
    r.SetAnchor(Anchor::Top).SetSize(0, height);
    return r;
}

// The pivot {0, 1} makes the position that of the caption's top left corner, and y runs down from
// the row's top as a negative number: -20 with the height of 60 covers 20 to 80 below the top.
Node& Caption(Node& row, std::string name, const char* text, float y) {
    Node& c = ui::Label(row, std::move(name), text, 40, TextAlign::Left, palette::kBone, true);
    c.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(24, y).SetSize(560, 60);
    return c;
}

// Best fit without wrapping keeps the hint on one line and shrinks its font when the text is wider
// than `width`. A caller with controls at the right therefore passes a smaller width, and one with
// the row to itself a larger one.
Node& Hint(Node& row, std::string name, const char* text, float y, float width = 600) {
    Node& h = ui::Label(row, std::move(name), text, 28, TextAlign::Left, palette::kDim);
    h.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(24, y).SetSize(width, 44);
    TextOf(h).bestFit = true;
    TextOf(h).wrap = false;
    return h;
}

// The title's box ends 14 above the row's bottom and the rule lies from 4 to 6 above it, so the
// two never touch. The title's node is named after the row: "GameSection" gives "GameSectionTxt".
Node& Section(Node& rows, const char* name, const char* title) {
    Node& r = Row(rows, name, 84);
    Node& t = ui::Label(r, std::string(name) + "Txt", title, 30, TextAlign::BottomLeft,
                        palette::kGold, true);
    t.Stretch(24, 14, 24, 0);
    Node& rule = r.AddChild("Rule");
    rule.SetAnchor(Anchor::StretchBottom).SetPosition(0, 4).SetSize(-24, 2);
    // The rule is decoration and must not catch presses meant for the list.
    rule.AddComponent<Image>(palette::kGold.WithAlpha(0.3f)).raycastTarget = false;
    return r;
}

// The heading is built inside this row instead of by Section, so hiding the one row hides its
// heading as well. The parts stack by fixed offsets from the top: heading to 70, rule at 74,
// dropdown 96 to 200, toggle 236 to 346, status 356 to 420, which the height of 430 just holds.
void ScreenRow(Node& rows) {
    Node& row = Row(rows, "ScreenSettingsRow", 430);
    Node& head = ui::Label(row, "ScreenSectionTxt", "SCREEN", 30, TextAlign::BottomLeft,
                           palette::kGold, true);
    head.SetAnchor(Anchor::StretchTop).SetPosition(0, 0).SetSize(-48, 70);
    Node& rule = row.AddChild("Rule");
    rule.SetAnchor(Anchor::StretchTop).SetPosition(0, -74).SetSize(-24, 2);
    rule.AddComponent<Image>(palette::kGold.WithAlpha(0.3f)).raycastTarget = false;

    Caption(row, "ResolutionCaption", "Resolution", -112);
    // The option list starts empty, because the resolutions are known only at run time.
    Node& dd = ui::MakeDropdown(row, "ResolutionDropdown", {});
    dd.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-24, -96).SetSize(440, 104);
    // The keyboard starts on the first option (the speed where a phone hides this row).
    dd.GetComponent<platform::Dropdown>()->focusFirst = true;

    Node& windowed = ui::MakeToggle(row, "WindowedToggle", "Windowed", true);
    windowed.SetAnchor(Anchor::StretchTop).SetPosition(0, -236).SetSize(-48, 110);
    if (Node* l = windowed.FindChild("Label")) TextOf(*l).bold = true;
    // What a size or mode change did when it could not be had as asked.
    Node& status =
        ui::Label(row, "ScreenStatusTxt", "", 28, TextAlign::Left, palette::kEmber, true);
    status.SetAnchor(Anchor::StretchTop).SetPosition(0, -356).SetSize(-48, 64);
    // The messages differ in length while the box is fixed, so the font gives way.
    TextOf(status).bestFit = true;
}

void SpeedRow(Node& rows) {
    Node& row = Row(rows, "GameSpeedRow", 200);
    Caption(row, "GameSpeedCaption", "Game speed", -20);
    // Narrower than the default width: the buttons reach 424 in from the right edge of the same
    // row.
    Hint(row, "GameSpeedHint", "Deals, results and panels", -84, 460);
    const char* names[] = {"GameSpeed1xBtn", "GameSpeed2xBtn", "GameSpeed4xBtn"};
    const char* labels[] = {"1x", "2x", "4x"};
    for (int i = 0; i < 3; ++i) {
        Node& b = ui::MakeButton(row, names[i], labels[i], ui::ButtonStyle::Secondary);
        // Counts from the right edge inwards: i = 0 gives -24 - 2 * 138 = -300, i = 1 gives -162
        // and i = 2 gives -24. With a width of 124 in steps of 138, neighbours are 14 apart.
        b.SetAnchor(Anchor::TopRight)
            .SetPivot({1, 1})
            .SetPosition(-24 - (2 - i) * 138.f, -30)
            .SetSize(124, 110);
        if (Node* t = b.FindChild("Text")) TextOf(*t).fontSize = 42;
        b.GetComponent<Button>()->focusFirst = true;
    }
}

// The prefix names the row and its parts, so "Music" gives "MusicVolumeRow", "MusicVolumeDownBtn",
// "MusicVolumeTxt" and "MusicVolumeUpBtn". Two rows with the same prefix could not be told apart
// by name.
void VolumeRow(Node& rows, const char* prefix, const char* caption) {
    const std::string p = prefix;
    Node& row = Row(rows, (p + "VolumeRow").c_str(), 150);
    Caption(row, p + "VolumeCaption", caption, -44);
    // From the right edge inwards, the up button takes 24 to 128, the value 134 to 294 and the
    // down button 300 to 404, with gaps of 6. The caption, the buttons and the value have
    // different heights, and their y offsets put the middle of each at 74 below the row's top.
    Node& down = BuildGlyphButton(row, p + "VolumeDownBtn", "\xE2\x88\x92", 104);
    down.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-300, -22);
    Node& value =
        ui::Label(row, p + "VolumeTxt", "100%", 44, TextAlign::Center, palette::kBone, true);
    value.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-134, -34).SetSize(160, 80);
    Node& up = BuildGlyphButton(row, p + "VolumeUpBtn", "+", 104);
    up.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-24, -22);
}

void ToggleRow(Node& rows, const char* rowName, const char* toggleName, const char* label,
               const char* hint) {
    // The toggle covers 6 to 106 below the top and the hint starts right there, ending at 150 in
    // the row's 170. The names of the state text and the hint come from the toggle's name, not the
    // row's: "LargerTextToggle" gives "LargerTextToggleStateTxt".
    Node& row = Row(rows, rowName, 170);
    Node& t = ui::MakeToggle(row, toggleName, label, false);
    t.SetAnchor(Anchor::StretchTop).SetPosition(0, -6).SetSize(-48, 100);
    if (Node* l = t.FindChild("Label")) TextOf(*l).bold = true;
    // The state in words too, not by colour alone.
    Node& state = ui::Label(t, std::string(toggleName) + "StateTxt", "Off", 32, TextAlign::Right,
                            palette::kDim, true);
    state.SetAnchor(Anchor::Right).SetPivot({1, 0.5f}).SetPosition(-176, 0).SetSize(110, 60);
    Hint(row, std::string(toggleName) + "Hint", hint, -106);
}

// A banner row: a warning in ember on a dark panel (and room for a button at
// its right, `buttonRoom` wide).
Node& BannerRow(Node& rows, const char* name, const char* textName, const char* text,
                float height = 130, float buttonRoom = 0) {
    Node& row = Row(rows, name, height);
    Node& banner = ui::Panel(row, std::string(name) + "Banner", palette::kWarning, 24);
    // The margin of 10 is at the bottom, so a row of 130 holds a banner of 120.
    banner.Stretch(24, 10, 24, 0);
    banner.GetComponent<Image>()->outlineWidth = 2;
    banner.GetComponent<Image>()->outlineColor = palette::kEmber.WithAlpha(0.7f);
    banner.GetComponent<Image>()->shadow = 0;
    Node& t = ui::Label(banner, textName, text, 30, TextAlign::Center, palette::kEmber, true);
    // The room for a button is taken from the text's right side only. With 250 the text ends 274
    // from the banner's edge, while the retry button reaches 16 + 240 = 256, which leaves 18
    // between them.
    t.Stretch(24, 8, 24 + buttonRoom, 8);
    TextOf(t).bestFit = true;
    TextOf(t).minFontSize = 26;
    // Banners start hidden. The row is returned, not the banner in it, so that switching it takes
    // the margin along.
    row.SetActive(false);
    return row;
}

// A full-width button row whose label has a smaller second line.
Node& WideButtonRow(Node& rows, const char* rowName, const char* buttonName, const char* label,
                    ui::ButtonStyle style, float height) {
    // The row is 20 higher than its button, which sits 10 below the top: a height of 150 makes a
    // row of 170 with 10 free above and below.
    Node& row = Row(rows, rowName, height + 20);
    Node& b = ui::MakeButton(row, buttonName, label, style);
    b.SetAnchor(Anchor::StretchTop).SetPosition(0, -10).SetSize(-48, height);
    if (Node* t = b.FindChild("Text")) {
        TextOf(*t).fontSize = 40;
        TextOf(*t).bestFit = false;  // the second line keeps its own size
        TextOf(*t).richText = true;  // grey and smaller; outside dates in it are escaped
    }
    return row;
}

// The cloud copy: the id, import, export and deleting the local data.
void CloudRows(Node& cloud) {
    // The calls run in the order the rows have on the screen, since the list places its children
    // in the order they were added. The banners come first, above the controls they explain.
    Section(cloud, "CloudSectionHead", "CLOUD COPY");
    BannerRow(cloud, "NotConnectedPanel", "NotConnectedTxt",
              "Not connected to the internet: the cloud copy needs a connection");
    BannerRow(cloud, "CloudNotSetUpPanel", "CloudNotSetUpTxt", cloud_text::kNotSetUp);
    // Why the account record could not be read, when it is tried again, and
    // a way to try at once.
    Node& unavailable = BannerRow(cloud, "CloudUnavailablePanel", "CloudUnavailableTxt",
                                  "The cloud could not be reached.", 170, 250);
    // BannerRow names its banner after the row plus "Banner". The lookup is dereferenced
    // unchecked, so the row's name and this string have to change together.
    Node& retry = ui::MakeButton(*unavailable.FindChild("CloudUnavailablePanelBanner"),
                                 "CloudRetryBtn", "TRY AGAIN", ui::ButtonStyle::Secondary);
    retry.SetAnchor(Anchor::Right).SetPivot({1, 0.5f}).SetPosition(-16, 0).SetSize(240, 104);
    if (Node* t = retry.FindChild("Text")) TextOf(*t).fontSize = 32;

    Node& idRow = Row(cloud, "UserIdRow", 120);
    Node& id =
        ui::Label(idRow, "UserIdTxt", "User ID: ", 40, TextAlign::Left, palette::kBone, true);
    id.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(24, -20).SetSize(640, 80);
    // The ID stays on one line in a smaller font if need be, and with rich text off, characters in
    // it that look like markup are shown as they are.
    TextOf(id).bestFit = true;
    TextOf(id).wrap = false;
    TextOf(id).richText = false;
    Node& showHide = ui::MakeButton(idRow, "ShowHideUserIdBtn", "SHOW", ui::ButtonStyle::Secondary);
    showHide.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-24, -12).SetSize(220, 96);
    if (Node* t = showHide.FindChild("Text")) TextOf(*t).fontSize = 36;

    // The hint fills the first 44 and the field covers 60 to 172, so the row of 200 leaves 28
    // before the import button's row.
    Node& inputRow = Row(cloud, "CloudIdRow", 200);
    Hint(inputRow, "CloudIdHint",
         "Import another player's saves by their ID, or leave it empty for your own", 0, 896);
    Node& input = ui::MakeInputField(inputRow, "CloudIdInput", "Cloud ID (empty: your own)");
    input.SetAnchor(Anchor::StretchTop).SetPosition(0, -60).SetSize(-48, 112);

    WideButtonRow(cloud, "CloudImportRow", "CloudImportBtn", "Import from Cloud",
                  ui::ButtonStyle::Secondary, 150);
    WideButtonRow(cloud, "CloudExportRow", "CloudExportBtn", "Export to Cloud",
                  ui::ButtonStyle::Secondary, 150);

    // What the last import or export did.
    Node& statusRow = Row(cloud, "CloudStatusRow", 130);
    Node& status =
        ui::Label(statusRow, "CloudStatusTxt", "", 32, TextAlign::Center, palette::kBone, true);
    status.Stretch(24, 4, 24, 4);
    TextOf(status).bestFit = true;
    TextOf(status).minFontSize = 26;
    // Hidden while there is nothing to report, so that no empty band shows between the export and
    // delete buttons.
    statusRow.SetActive(false);

    Node& del = WideButtonRow(cloud, "DeleteLocalDataRow", "DeleteLocalDataBtn",
                              "Delete local data", ui::ButtonStyle::Ghost, 120);
    // The outline and label are recoloured after the button is made, to set this one apart from
    // import and export, which keep their style's colours.
    if (Node* b = del.FindChild("DeleteLocalDataBtn")) {
        b->GetComponent<Image>()->outlineColor = palette::kCrimson.WithAlpha(0.9f);
        if (Node* t = b->FindChild("Text")) TextOf(*t).color = palette::kCrimson;
    }
    Node& hintRow = Row(cloud, "DeleteLocalDataHintRow", 60);
    // The y of 0 is right here because the hint has a row of its own, unlike the hints that sit
    // under a caption or a toggle.
    Hint(hintRow, "DeleteLocalDataHint", "Every save on this device goes; the cloud copy stays", 0,
         896);
}

// While the account record is fetched: over the whole screen, with a way out.
void PleaseWaitPanel(Node& root) {
    Node& m = ModalPanel(root, "PleaseWaitPanel", palette::kVeil.WithAlpha(0.7f));
    Node& card = ui::Panel(m, "PleaseWaitCard", palette::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetSize(800, 460);
    card.GetComponent<Image>()->color = palette::kCard;
    card.GetComponent<Image>()->shadow = 50;
    ui::Label(card, "PleaseWaitTxt", "Please wait...", 56, TextAlign::Center, palette::kGold, true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -60)
        .SetSize(720, 80);
    ui::Label(card, "PleaseWaitHint", "Reading your cloud record", 34, TextAlign::Center,
              palette::kBone)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -160)
        .SetSize(720, 60);
    Node& close =
        ui::MakeButton(card, "PleaseWaitCloseBtn", "CLOSE SETTINGS", ui::ButtonStyle::Ghost);
    close.SetAnchor(Anchor::Bottom).SetPosition(0, 50).SetSize(480, 120);
    // The overlay's own close button has the same two keys. They are bound again here because this
    // panel lies over that button, and the player must still be able to leave by key while
    // waiting.
    close.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
}

}  // namespace

// Order matters: children added later are drawn over earlier ones, so the dimmer comes first, then
// the card, and the modal panels last. The root is stretched to fill whatever it is placed under.
void BuildSettingsLayout(Node& root) {
    root.Stretch();
    root.AddComponent<platform::ModalLayer>();  // keys, taps and the focus stay in the overlay
    Node& dim = root.AddChild("SettingsDimmer");
    dim.Stretch();
    dim.AddComponent<Image>(
        palette::kVeil.WithAlpha(0.8f));  // presses stop here, not on the menu below

    Node& card = ui::Panel(root, "SettingsCard", palette::kCoal, 44, true);
    card.Stretch(36, 60, 36, 60);
    card.GetComponent<Image>()->color = palette::kCard;
    card.GetComponent<Image>()->shadow = 50;

    Node& title =
        ui::Label(card, "SettingsTitleTxt", "SETTINGS", 64, TextAlign::Left, palette::kGold, true);
    title.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(56, -48).SetSize(700, 96);
    TextOf(title).shadow = true;
    Node& close = BuildGlyphButton(card, "SettingsCloseBtn", "\xE2\x9C\x95", 112);
    close.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-40, -40);
    close.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);

    Node& scroll = ui::MakeScrollView(card, "SettingsScroll");
    // The 180 is the inset at the top. It clears the title, which ends at 48 + 96 = 144, and the
    // close button, which ends at 40 + 112 = 152.
    scroll.Stretch(32, 40, 32, 180);
    // The path and the LayoutGroup on its last node are expected from MakeScrollView; neither
    // pointer is checked before use.
    Node* rows = scroll.Find("Viewport/Content");
    auto* lg = rows->GetComponent<LayoutGroup>();
    lg->spacing = 10;
    lg->padding = {0, 16, 0, 24};

    ScreenRow(*rows);
    Section(*rows, "GameSection", "GAME");
    SpeedRow(*rows);
    Section(*rows, "SoundSection", "SOUND");
    VolumeRow(*rows, "Music", "Music");
    VolumeRow(*rows, "Effects", "Effects");
    // Shown when the machine has no sound device: the volumes then change nothing heard.
    BannerRow(*rows, "NoSoundRow", "NoSoundTxt", SettingsMain::kNoSoundText, 110);
    Section(*rows, "ComfortSection", "COMFORT");
    ToggleRow(*rows, "ReducedMotionRow", "ReducedMotionToggle", "Reduced motion",
              "No shakes, drifting numbers or sliding panels");
    ToggleRow(*rows, "LargerTextRow", "LargerTextToggle", "Larger text",
              "Bigger round log, potion counts and item rows");

    // The cloud section: a list of its own that sizes itself.
    Node& cloud = rows->AddChild("CloudSection");
    // Both sizes start at 0: the outer list sets the width, and fitContent below makes the height
    // follow the rows. Without it the section would keep a height of 0 and the list could not
    // scroll down to its end.
    cloud.SetAnchor(Anchor::Top).SetSize(0, 0);
    auto& cl = cloud.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    cl.fitContent = true;
    cl.controlChildWidth = true;
    // The same spacing as the outer list, so that the nested rows look like a continuation of it.
    cl.spacing = 10;
    CloudRows(cloud);

    // Over everything, each modal while shown.
    PleaseWaitPanel(root);
    BuildImportConfirmPanel(root, "Settings");
    // The strings after the node names are the title, the body, then the label of the yes button
    // and that of the no button. Swapping the last two would put "KEEP" on the button that
    // deletes.
    BuildConfirmPanel(
        root,
        {"DeleteConfirmPanel", "DeleteConfirmTxt", "DeleteConfirmYesBtn", "DeleteConfirmNoBtn"},
        "DELETE LOCAL DATA?",
        "Every save on this device is deleted: the profile, items, runs and achievements.\n"
        "The cloud copy is not touched.",
        "DELETE", "KEEP");
}

}  // namespace hellhand
