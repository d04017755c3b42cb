/*
 * Builds the node tree of the main menu under one canvas: emblem and title, buttons, control bar,
 * start panel and the confirmations. BuildMainMenuLayout runs the builders in turn, and each adds
 * named nodes with their size, place, colours and first texts. No state is kept here between
 * calls; a node passes from builder to builder only as a parent reference. Texts that depend on
 * the running game start empty, and the parts that belong to a later state, such as the advert
 * clock, the notice and the start panel's warning, start inactive. Nodes are found again by name,
 * so a name changed here must also change where it is looked up.
 */
#include "screens/menu/MainLayout.h"

#include <string>

#include "platform/art/Resources.h"
#include "platform/scene/Input.h"
#include "platform/scene/ModalLayer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/CloudPanels.h"
#include "screens/common/ControlBar.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"
#include "screens/menu/Main.h"

namespace hellhand {

namespace {

using namespace platform;

// The node must already carry a Text: the pointer is dereferenced without a check. Callers pass
// labels made by ui::Label or the "Text" child of a button.
Text& TextOf(Node& n) {
    return *n.GetComponent<Text>();
}

// Adds a square picture and returns its node, so that the caller can chain anchor and position. A
// picture that fails to load becomes an empty Picture, and the node still exists with its name and
// size.
Node& PictureOf(Node& parent, std::string name, const char* set, int index, float size) {
    Node& n = ui::Picture(parent, std::move(name),
                          Resources::LoadPicture(set, index).value_or(Picture{}));
    n.SetSize(size, size);
    // Pictures here are decoration, often on top of a button; as a raycast target one would take
    // the pointer in place of what lies under it.
    n.GetComponent<Image>()->raycastTarget = false;
    return n;
}

// Halo and emblem share a centre: with offsets measured from the top edge, 190 + 470 / 2 and 225 +
// 400 / 2 both give 425. Resizing or moving one means adjusting the other.
void BuildTitle(Node& canvas) {
    Node& halo = canvas.AddChild("MenuEmblemHalo");
    halo.SetAnchor(Anchor::Top).SetPosition(0, -190).SetSize(470, 470);
    auto& hi = halo.AddComponent<Image>(palette::kEmber.WithAlpha(0.10f));
    hi.shape = Shape::Circle;
    hi.softEdge = 60;
    hi.raycastTarget = false;
    PictureOf(canvas, "MenuEmblem", "UI/Floors", 8, 400)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -225);

    Node& title =
        ui::Label(canvas, "MenuTitleTxt", "HELLHAND", 124, TextAlign::Center, palette::kGold, true);
    title.SetAnchor(Anchor::Top).SetPosition(0, -650).SetSize(1000, 150);
    TextOf(title).shadow = true;
    Node& sub = ui::Label(canvas, "MenuSubtitleTxt", "Nine circles. One hand at a time.", 38,
                          TextAlign::Center, palette::kDim);
    sub.SetAnchor(Anchor::Top).SetPosition(0, -800).SetSize(1000, 60);
}

// A wide menu button with a picture at its left.
Node& NavButton(Node& parent, const char* name, const char* label, const char* set, int index,
                float x, float y, float w, float h, ui::ButtonStyle style) {
    // Icon and label inset scale with the height h. At h = 160 the icon is 96 wide and starts at
    // 19.2, so it ends at 115.2, and the label area starts at 124.8, just clear of it.
    Node& b = ui::MakeButton(parent, name, label, style);
    b.SetAnchor(Anchor::Top).SetPosition(x, y).SetSize(w, h);
    if (Node* t = b.FindChild("Text")) {
        t->Stretch(h * 0.78f, 6, 20, 6);
        TextOf(*t).alignment = TextAlign::Center;
        TextOf(*t).fontSize = 44;
    }
    PictureOf(b, std::string(name) + "Icon", set, index, h * 0.6f)
        .SetAnchor(Anchor::Left)
        .SetPosition(h * 0.12f, 0);
    return b;
}

// The container is stretched over the canvas, so anchors inside it measure from the canvas edges.
// The notice and the version are children of the canvas itself, not of this container.
void BuildNavigation(Node& canvas) {
    Node& nav = canvas.AddChild("MenuNavigation");
    nav.Stretch();

    Node& story = ui::MakeButton(nav, "StoryBtn", "CAMPAIGN", ui::ButtonStyle::Primary);
    story.SetAnchor(Anchor::Top).SetPosition(0, -900).SetSize(900, 180);
    story.GetComponent<Button>()->focusFirst = true;  // the keyboard starts on the way down
    if (Node* t = story.FindChild("Text")) {
        TextOf(*t).fontSize = 62;
        t->Stretch(170, 40, 40, 8);
    }
    PictureOf(story, "StoryBtnIcon", "UI/Floors", 0, 132)
        .SetAnchor(Anchor::Left)
        .SetPosition(40, 0);
    Node& storySub = ui::Label(story, "StorySubTxt", "Descend the nine circles", 30,
                               TextAlign::Center, palette::kBone.WithAlpha(0.8f));
    // The negative width means the parent's width less 210: 900 - 210 = 690. Shifted right by 65,
    // the line keeps 170 free at the left for the picture and 40 at the right, the same insets as
    // the button's main label.
    storySub.SetAnchor(Anchor::StretchBottom).SetPosition(65, 22).SetSize(-210, 44);

    // Two columns that together are as wide as the campaign button: 438 wide around -231 and 231,
    // they cover -450 to -12 and 12 to 450, with a gap of 24. Rows step by 184, which is the
    // height of 160 plus the same gap.
    constexpr float kW = 438, kH = 160, kLeft = -231, kRight = 231;
    NavButton(nav, "DungeonBtn", "DUNGEONS", "Keys", 2, kLeft, -1110, kW, kH,
              ui::ButtonStyle::Secondary);
    NavButton(nav, "CharacterBtn", "CHARACTER", "Items/Rings", 5, kRight, -1110, kW, kH,
              ui::ButtonStyle::Secondary);
    // The reference is kept because the claim badge hangs on this button, pushed 14 outwards past
    // its top right corner.
    Node& ach = NavButton(nav, "AchievementBtn", "ACHIEVEMENTS", "UI/Icons", icons::kStar, kLeft,
                          -1294, kW, kH, ui::ButtonStyle::Secondary);
    NavButton(nav, "ShopBtn", "SHOP", "Potions", 0, kRight, -1294, kW, kH,
              ui::ButtonStyle::Secondary);

    // The count of rewards waiting to be claimed.
    BuildClaimBadge(ach, "AchievementBadge", "AchievementBadgeTxt", 64, 34)
        .SetAnchor(Anchor::TopRight)
        .SetPosition(14, 14);

    // Every run's record and the lifetime figures.
    NavButton(nav, "RecordsBtn", "RECORDS", "UI/Icons", gameart::kIconChart, kLeft, -1478, kW, kH,
              ui::ButtonStyle::Secondary);
    Node& settings = ui::MakeButton(nav, "SettingsBtn", "SETTINGS", ui::ButtonStyle::Ghost);
    // Lower than RECORDS beside it, so it starts 15 further down to share the middle line: 1493 +
    // 65 and 1478 + 80 are both 1558.
    settings.SetAnchor(Anchor::Top).SetPosition(kRight, -1493).SetSize(kW, 130);
    if (Node* t = settings.FindChild("Text")) TextOf(*t).fontSize = 42;

    // The rewarded video (phones only).
    Node& ad = ui::MakeButton(nav, "AdBtn", "", ui::ButtonStyle::Ghost);
    ad.SetAnchor(Anchor::Top).SetPosition(0, -1662).SetSize(kW, 130);
    ad.GetComponent<Image>()->outlineColor = palette::kEmber.WithAlpha(0.8f);
    // The button has two faces on one node: this offer text, and the label with the running clock.
    // The button's own label is left blank so that it doesn't show through either.
    Node& notActive = ui::Label(ad, "AdNotActiveTxt", Main::kAdOfferText, 32, TextAlign::Center,
                                palette::kBone, true);
    notActive.Stretch(16, 6, 16, 6);
    TextOf(notActive).bestFit = true;
    Node& clockLabel =
        ui::Label(ad, "AdClockLabelTxt", "Ad-free for", 28, TextAlign::Center, palette::kDim, true);
    clockLabel.SetAnchor(Anchor::StretchTop).SetPosition(0, -12).SetSize(0, 40);
    Node& clock =
        ui::Label(ad, "AdClockTxt", "00:00:00", 52, TextAlign::Center, palette::kGold, true);
    clock.SetAnchor(Anchor::StretchBottom).SetPosition(0, 10).SetSize(0, 70);
    // The button starts on the offer; the clock and its label have to be switched together, and
    // against the offer text.
    clockLabel.SetActive(false);
    clock.SetActive(false);

    Node& quit = ui::MakeButton(nav, "QuitBtn", "QUIT", ui::ButtonStyle::Ghost);
    // With the pivot in its own lower left corner, the button sits exactly 40 from both canvas
    // edges.
    quit.SetAnchor(Anchor::BottomLeft).SetPivot({0, 0}).SetPosition(40, 40).SetSize(220, 96);
    if (Node* t = quit.FindChild("Text")) TextOf(*t).fontSize = 34;

    // The rules of the hand and what every stat does.
    Node& help = ui::MakeButton(nav, "HowToPlayBtn", "HOW TO PLAY", ui::ButtonStyle::Ghost);
    help.SetAnchor(Anchor::Bottom).SetPosition(0, 40).SetSize(360, 96);
    if (Node* t = help.FindChild("Text")) TextOf(*t).fontSize = 34;

    // What an import from the start panel did, once the menu shows again:
    // in the gap between the last row of buttons and QUIT.
    Node& notice = ui::Panel(canvas, "MenuNoticePanel", palette::kNotice, 24);
    // The bottom buttons reach up to 40 + 96 = 136, so the notice starts 21 above them and ends at
    // 261.
    notice.SetAnchor(Anchor::Bottom).SetPosition(0, 157).SetSize(900, 104);
    notice.GetComponent<Image>()->outlineWidth = 2;
    notice.GetComponent<Image>()->outlineColor = palette::kGold.WithAlpha(0.6f);
    notice.GetComponent<Image>()->shadow = 0;
    // The notice only informs, so it lets the pointer through.
    notice.GetComponent<Image>()->raycastTarget = false;
    Node& nt = ui::Label(notice, "MenuNoticeTxt", "", 32, TextAlign::Center, palette::kBone, true);
    nt.Stretch(24, 6, 24, 6);
    TextOf(nt).bestFit = true;
    notice.SetActive(false);

    Node& version = ui::Label(canvas, "VersionTxt", "", 30, TextAlign::Right, palette::kDim);
    version.SetAnchor(Anchor::BottomRight).SetPivot({1, 0}).SetPosition(-40, 56).SetSize(400, 50);
}

// Gives the start panel and the quit question the same veil. The returned node is the parent for
// the dialog's card.
Node& Modal(Node& canvas, const char* name, const char* dimmer) {
    return ModalPanel(canvas, name, palette::kVeil.WithAlpha(0.82f), dimmer);
}

// The card is a fixed stack 1480 high, with offsets counted down from its top: first the new name,
// then below the divider the import. Making one part taller means moving those below it.
void BuildStartPanel(Node& canvas) {
    Node& m = Modal(canvas, "StartAccountPanel", "StartDimmer");
    Node& card = ui::Panel(m, "StartCard", palette::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetPosition(0, 30).SetSize(960, 1480);
    card.GetComponent<Image>()->color = palette::kCard;
    card.GetComponent<Image>()->shadow = 50;

    PictureOf(card, "StartEmblem", "UI/Floors", 0, 200).SetAnchor(Anchor::Top).SetPosition(0, -40);
    Node& title = ui::Label(card, "StartTitleTxt", "Who descends?", 66, TextAlign::Center,
                            palette::kGold, true);
    title.SetAnchor(Anchor::Top).SetPosition(0, -250).SetSize(880, 90);
    TextOf(title).shadow = true;
    ui::Label(card, "StartBodyTxt", "Name the soul who will walk the nine circles.", 36,
              TextAlign::Center, palette::kBone)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -346)
        .SetSize(860, 60);

    ui::Label(card, "UserNameCaption", "NAME", 30, TextAlign::Left, palette::kGold, true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -430)
        .SetSize(820, 44);
    Node& name = ui::MakeInputField(card, "UserNameInput", "Your name");
    name.SetAnchor(Anchor::Top).SetPosition(0, -478).SetSize(820, 112);
    Node& create = ui::MakeButton(card, "CreateAccountBtn", "BEGIN", ui::ButtonStyle::Primary);
    create.SetAnchor(Anchor::Top).SetPosition(0, -620).SetSize(620, 140);

    Node& rule = card.AddChild("StartDivider");
    rule.SetAnchor(Anchor::Top).SetPosition(0, -810).SetSize(820, 3);
    rule.AddComponent<Image>(palette::kGold.WithAlpha(0.3f)).raycastTarget = false;
    ui::Label(card, "ImportCaption", "Played before? Bring your saves from the cloud", 32,
              TextAlign::Center, palette::kDim)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -836)
        .SetSize(860, 50);
    Node& id = ui::MakeInputField(card, "UserIdInput", "Cloud ID (10 of 0-9, A-F)");
    id.SetAnchor(Anchor::Top).SetPosition(0, -900).SetSize(820, 112);
    Node& import =
        ui::MakeButton(card, "ImportBtn", "IMPORT FROM CLOUD", ui::ButtonStyle::Secondary);
    import.SetAnchor(Anchor::Top).SetPosition(0, -1040).SetSize(620, 130);
    // What the import is doing, or why it changed nothing.
    Node& status =
        ui::Label(card, "StartStatusTxt", "", 32, TextAlign::Center, palette::kBone, true);
    // This line ends at 1186 + 96 = 1282. The warning is placed from the bottom and starts at 1480
    // - 36 - 130 = 1314, so both can show at once without overlapping.
    status.SetAnchor(Anchor::Top).SetPosition(0, -1186).SetSize(860, 96);
    TextOf(status).bestFit = true;
    // Longer messages may shrink from 32 to fit the box, but not below 26.
    TextOf(status).minFontSize = 26;

    Node& warn = ui::Panel(card, "StartAccountWarningPanel", palette::kWarning, 24);
    warn.SetAnchor(Anchor::Bottom).SetPosition(0, 36).SetSize(880, 130);
    warn.GetComponent<Image>()->outlineWidth = 2;
    warn.GetComponent<Image>()->outlineColor = palette::kEmber.WithAlpha(0.7f);
    warn.GetComponent<Image>()->shadow = 0;
    Node& wt =
        ui::Label(warn, "StartAccountWarningTxt", "", 30, TextAlign::Center, palette::kEmber, true);
    wt.Stretch(24, 8, 24, 8);
    TextOf(wt).bestFit = true;
    TextOf(wt).minFontSize = 26;
    // Hidden and empty until there is something to warn about.
    warn.SetActive(false);
}

void BuildQuitConfirm(Node& canvas) {
    Node& m = Modal(canvas, "QuitConfirmPanel", "QuitDimmer");
    Node& card = ui::Panel(m, "QuitCard", palette::kCoal, 44, true);
    card.SetAnchor(Anchor::Center).SetSize(900, 520);
    card.GetComponent<Image>()->color = palette::kCard;
    ui::Label(card, "QuitTitleTxt", "Leave the game?", 60, TextAlign::Center, palette::kGold, true)
        .SetAnchor(Anchor::Top)
        .SetPosition(0, -60)
        .SetSize(820, 90);
    Node& body =
        ui::Label(card, "QuitBodyTxt", Main::kQuitBodyText, 36, TextAlign::Center, palette::kBone);
    body.SetAnchor(Anchor::Top).SetPosition(0, -170).SetSize(820, 140);
    // The body can be swapped for a longer text while an import still waits for the store, so it
    // may shrink from 36 down to 28.
    TextOf(body).bestFit = true;
    TextOf(body).minFontSize = 28;
    Node& stay = ui::MakeButton(card, "QuitCancelBtn", "STAY", ui::ButtonStyle::Secondary);
    // The two answers mirror each other: 380 wide around -210 and 210, which leaves 40 between
    // them and 50 to each side of the card.
    stay.SetAnchor(Anchor::Bottom).SetPosition(-210, 56).SetSize(380, 136);
    // Both keys that dismiss a dialog answer STAY, so pressing one by reflex doesn't leave the
    // game.
    stay.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    stay.GetComponent<Button>()->focusFirst = true;  // the question opens on staying
    // The layer is looked up rather than assumed, so the question is still built when the modal
    // node carries none.
    if (auto* layer = m.GetComponent<platform::ModalLayer>()) layer->Asks();
    Node& quit = ui::MakeButton(card, "QuitConfirmBtn", "QUIT", ui::ButtonStyle::Primary);
    quit.SetAnchor(Anchor::Bottom).SetPosition(210, 56).SetSize(380, 136);
}

}  // namespace

// Child order matters: the backdrop goes in first, and the modals follow the menu and control bar
// they have to cover. Call it once for a canvas, as nothing here looks for nodes already built.
void BuildMainMenuLayout(Node& canvas) {
    ui::Backdrop(canvas, "Backdrop");
    BuildTitle(canvas);
    BuildNavigation(canvas);
    BuildControlBar(canvas);
    BuildStartPanel(canvas);
    // Comes after the start panel because it is opened from there and has to lie over it.
    BuildImportConfirmPanel(canvas, "Start");
    // Creating the cloud account failed after the start panel went.
    BuildConfirmPanel(
        canvas, {"AccountFailedPanel", "AccountFailedTxt", "AccountRetryBtn", "AccountLaterBtn"},
        "NO CLOUD ACCOUNT YET", "", "TRY AGAIN", "LATER");
    BuildQuitConfirm(canvas);
}

}  // namespace hellhand
