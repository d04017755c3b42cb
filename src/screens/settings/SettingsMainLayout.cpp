#include "screens/settings/SettingsMainLayout.h"

#include <string>

#include "platform/scene/ModalLayer.h"
#include "platform/scene/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/Ui.h"
#include "screens/menu/MenuControlBar.h"

namespace hellhand {

namespace {

using namespace platform;
namespace color = ui::color;

Text& TextOf(Node& n) { return *n.GetComponent<Text>(); }

// A row of the settings list: a fixed height, the list's full width.
Node& Row(Node& rows, const char* name, float height) {
    Node& r = rows.AddChild(name);
    r.SetAnchor(Anchor::Top).SetSize(0, height);
    return r;
}

Node& Caption(Node& row, std::string name, const char* text, float y) {
    Node& c = ui::Label(row, std::move(name), text, 40, TextAlign::Left, color::kBone, true);
    c.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(24, y).SetSize(560, 60);
    return c;
}

Node& Hint(Node& row, std::string name, const char* text, float y, float width = 600) {
    Node& h = ui::Label(row, std::move(name), text, 28, TextAlign::Left, color::kDim);
    h.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(24, y).SetSize(width, 44);
    TextOf(h).bestFit = true;
    TextOf(h).wrap = false;
    return h;
}

Node& Section(Node& rows, const char* name, const char* title) {
    Node& r = Row(rows, name, 84);
    Node& t = ui::Label(r, std::string(name) + "Txt", title, 30, TextAlign::BottomLeft, color::kGold, true);
    t.Stretch(24, 14, 24, 0);
    Node& rule = r.AddChild("Rule");
    rule.SetAnchor(Anchor::StretchBottom).SetPosition(0, 4).SetSize(-24, 2);
    rule.AddComponent<Image>(color::kGold.WithAlpha(0.3f)).raycastTarget = false;
    return r;
}

void ScreenRow(Node& rows) {
    Node& row = Row(rows, "ScreenSettingsRow", 380);
    Node& head = ui::Label(row, "ScreenSectionTxt", "SCREEN", 30, TextAlign::BottomLeft, color::kGold, true);
    head.SetAnchor(Anchor::StretchTop).SetPosition(0, 0).SetSize(-48, 70);
    Node& rule = row.AddChild("Rule");
    rule.SetAnchor(Anchor::StretchTop).SetPosition(0, -74).SetSize(-24, 2);
    rule.AddComponent<Image>(color::kGold.WithAlpha(0.3f)).raycastTarget = false;

    Caption(row, "ResolutionCaption", "Resolution", -112);
    Node& dd = ui::MakeDropdown(row, "ResolutionDropdown", {});
    dd.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-24, -96).SetSize(440, 104);

    Node& windowed = ui::MakeToggle(row, "WindowedToggle", "Windowed", true);
    windowed.SetAnchor(Anchor::StretchTop).SetPosition(0, -236).SetSize(-48, 110);
    if (Node* l = windowed.FindChild("Label")) TextOf(*l).bold = true;
}

void SpeedRow(Node& rows) {
    Node& row = Row(rows, "GameSpeedRow", 200);
    Caption(row, "GameSpeedCaption", "Game speed", -20);
    Hint(row, "GameSpeedHint", "Deals, results and panels", -84, 460);
    const char* names[] = {"GameSpeed1xBtn", "GameSpeed2xBtn", "GameSpeed4xBtn"};
    const char* labels[] = {"1x", "2x", "4x"};
    for (int i = 0; i < 3; ++i) {
        Node& b = ui::MakeButton(row, names[i], labels[i], ui::ButtonStyle::Secondary);
        b.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-24 - (2 - i) * 138.f, -30).SetSize(124, 110);
        if (Node* t = b.FindChild("Text")) TextOf(*t).fontSize = 42;
    }
}

void VolumeRow(Node& rows, const char* prefix, const char* caption) {
    const std::string p = prefix;
    Node& row = Row(rows, (p + "VolumeRow").c_str(), 150);
    Caption(row, p + "VolumeCaption", caption, -44);
    Node& down = BuildGlyphButton(row, p + "VolumeDownBtn", "\xE2\x88\x92", 104);
    down.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-300, -22);
    Node& value = ui::Label(row, p + "VolumeTxt", "100%", 44, TextAlign::Center, color::kBone, true);
    value.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-134, -34).SetSize(160, 80);
    Node& up = BuildGlyphButton(row, p + "VolumeUpBtn", "+", 104);
    up.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-24, -22);
}

void ToggleRow(Node& rows, const char* rowName, const char* toggleName, const char* label, const char* hint) {
    Node& row = Row(rows, rowName, 170);
    Node& t = ui::MakeToggle(row, toggleName, label, false);
    t.SetAnchor(Anchor::StretchTop).SetPosition(0, -6).SetSize(-48, 100);
    if (Node* l = t.FindChild("Label")) TextOf(*l).bold = true;
    // The state in words too, not by colour alone.
    Node& state = ui::Label(t, std::string(toggleName) + "StateTxt", "Off", 32, TextAlign::Right, color::kDim, true);
    state.SetAnchor(Anchor::Right).SetPivot({1, 0.5f}).SetPosition(-176, 0).SetSize(110, 60);
    Hint(row, std::string(toggleName) + "Hint", hint, -106);
}

void NotConnectedRow(Node& rows) {
    Node& row = Row(rows, "NotConnectedPanel", 130);
    Node& offline = ui::Panel(row, "NotConnectedBanner", Color::Hex(0x3A1A12), 24);
    offline.Stretch(24, 10, 24, 0);
    offline.GetComponent<Image>()->outlineWidth = 2;
    offline.GetComponent<Image>()->outlineColor = color::kEmber.WithAlpha(0.7f);
    offline.GetComponent<Image>()->shadow = 0;
    Node& ot = ui::Label(offline, "NotConnectedTxt", "Not connected to the internet: the cloud copy needs a connection",
                         30, TextAlign::Center, color::kEmber, true);
    ot.Stretch(24, 8, 24, 8);
    TextOf(ot).bestFit = true;
    TextOf(ot).minFontSize = 26;
    row.SetActive(false);
}

}  // namespace

void BuildSettingsLayout(Node& root) {
    root.Stretch();
    root.AddComponent<platform::ModalLayer>();  // keys, taps and the focus stay in the overlay
    Node& dim = root.AddChild("SettingsDimmer");
    dim.Stretch();
    dim.AddComponent<Image>(Color(0.02f, 0.0f, 0.01f, 0.8f));  // presses stop here, not on the menu below

    Node& card = ui::Panel(root, "SettingsCard", color::kCoal, 44, true);
    card.Stretch(36, 60, 36, 60);
    card.GetComponent<Image>()->color = Color::Hex(0x25161B);
    card.GetComponent<Image>()->shadow = 50;

    Node& title = ui::Label(card, "SettingsTitleTxt", "SETTINGS", 64, TextAlign::Left, color::kGold, true);
    title.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(56, -48).SetSize(700, 96);
    TextOf(title).shadow = true;
    Node& close = BuildGlyphButton(card, "SettingsCloseBtn", "\xE2\x9C\x95", 112);
    close.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-40, -40);
    close.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);

    Node& scroll = ui::MakeScrollView(card, "SettingsScroll");
    scroll.Stretch(32, 40, 32, 180);
    Node* rows = scroll.Find("Viewport/Content");
    auto* lg = rows->GetComponent<LayoutGroup>();
    lg->spacing = 10;
    lg->padding = {0, 16, 0, 24};

    NotConnectedRow(*rows);  // shown only while the network cannot be reached
    ScreenRow(*rows);
    Section(*rows, "GameSection", "GAME");
    SpeedRow(*rows);
    Section(*rows, "SoundSection", "SOUND");
    VolumeRow(*rows, "Music", "Music");
    VolumeRow(*rows, "Effects", "Effects");
    Section(*rows, "ComfortSection", "COMFORT");
    ToggleRow(*rows, "ReducedMotionRow", "ReducedMotionToggle", "Reduced motion",
              "No shakes, drifting numbers or sliding panels");
    ToggleRow(*rows, "LargerTextRow", "LargerTextToggle", "Larger text", "Bigger round log, potion counts and item rows");

    // The cloud section's place: the cloud flows put their rows in here.
    Node& cloud = rows->AddChild("CloudSection");
    cloud.SetAnchor(Anchor::Top).SetSize(0, 0);
    auto& cl = cloud.AddComponent<LayoutGroup>(LayoutGroup::Kind::Vertical);
    cl.fitContent = true;
    cl.controlChildWidth = true;
    cl.spacing = 10;

}

}  // namespace hellhand
