/*
 * Lays out the achievements screen and the two templates it is filled from, a category tile and an
 * achievement row. RegisterAchievementTemplates hands both builders to the template registry by
 * name, and the screen code instantiates them for its data. The texts and bar fills set here are
 * placeholders that the screen overwrites after finding the nodes by name, so renaming a node
 * breaks that link. Places are offsets from an anchor, with negative y going down, and the parts
 * are kept apart by these numbers alone.
 */
#include "screens/achievements/AchievementMainLayout.h"

#include <string>

#include "platform/scene/Input.h"
#include "platform/scene/Templates.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/ControlBar.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"

namespace hellhand {

namespace {

using namespace platform;

// For nodes known to carry a Text, such as those ui::Label returns; the pointer is dereferenced
// unchecked.
Text& TextOf(Node& n) {
    return *n.GetComponent<Text>();
}

// Starts a tile in its closed look; FillCategories then recolours the frame of the open one.
void BuildTile(Node& root) {
    root.SetSize(kCategoryTileWidth, kCategoryTileHeight);
    auto& img = root.AddComponent<Image>(palette::kAsh);
    img.shape = Shape::Rounded;
    img.cornerRadius = 28;
    img.gradientBottom = palette::kCoal;
    img.outlineWidth = 3;
    img.outlineColor = palette::kGold.WithAlpha(0.45f);
    img.shadow = 14;
    root.AddComponent<Button>();

    Node& title = ui::Label(root, "TitleTxt", "", 36, TextAlign::Left, palette::kBone, true);
    title.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(30, -22).SetSize(340, 56);
    // With wrapping off, a long title shrinks to stay on its single line instead of breaking into
    // the count below.
    TextOf(title).bestFit = true;
    TextOf(title).wrap = false;
    Node& count = ui::Label(root, "CountTxt", "0/0", 44, TextAlign::Right, palette::kGold, true);
    count.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-30, -76).SetSize(200, 60);
    Node& bar = ui::MakeBar(root, "Bar", palette::kEmber, 0);
    bar.SetAnchor(Anchor::BottomLeft).SetPivot({0, 0}).SetPosition(30, 30).SetSize(250, 30);

    // The positive offsets push the badge 12 outward past the tile's top right corner.
    // FillCategories hides it when no reward is waiting.
    BuildClaimBadge(root, "UnclaimedMarker", "UnclaimedTxt", 60, 32)
        .SetAnchor(Anchor::TopRight)
        .SetPosition(12, 12);
}

// Builds one currency chip. The chip's name is what FillRow searches for, and "AmountTxt" is
// looked up inside that chip, so the three chips can share the inner name.
Node& Reward(Node& parent, const char* name, int icon) {
    Node& chip = ui::Panel(parent, name, palette::kWell, 26);
    chip.SetSize(214, 64);
    auto& ci = *chip.GetComponent<Image>();
    ci.shadow = 0;
    ci.outlineWidth = 2;
    ci.outlineColor = palette::kGold.WithAlpha(0.3f);
    BuildIcon(chip, std::string(name) + "Icon", icon, 46)
        .SetAnchor(Anchor::Left)
        .SetPosition(14, 0);
    Node& t = ui::Label(chip, "AmountTxt", "0", 32, TextAlign::Right, palette::kBone, true);
    // The left inset clears the icon, which starts at 14 and is 46 wide and so ends at 60. With 16
    // kept on the right, 136 of the 214 remain for the number.
    t.Stretch(62, 0, 16, 0);
    TextOf(t).bestFit = true;
    TextOf(t).wrap = false;
    return chip;
}

// Only the height is fixed here, and the parts are stacked to fit its 260. On the left the
// description ends at 162 and the bar starts at 186; on the right the rewards end at 138 and the
// claim button starts at 150.
void BuildRow(Node& root) {
    root.SetSize(0, kRowHeight);
    auto& frame = root.AddComponent<Image>(palette::kCard);
    frame.shape = Shape::Rounded;
    frame.cornerRadius = 26;
    frame.gradientBottom = palette::kCoal;
    frame.outlineWidth = 3;
    frame.outlineColor = palette::kUnlitFrame;
    frame.shadow = 10;

    Node& title = ui::Label(root, "TitleTxt", "", 40, TextAlign::Left, palette::kGold, true);
    title.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(30, -20).SetSize(580, 56);
    TextOf(title).bestFit = true;
    TextOf(title).wrap = false;
    Node& desc = ui::Label(root, "DescriptionTxt", "", 32, TextAlign::TopLeft, palette::kBone);
    desc.SetAnchor(Anchor::TopLeft).SetPivot({0, 1}).SetPosition(30, -82).SetSize(600, 80);
    TextOf(desc).bestFit = true;
    // Long descriptions shrink to fit the box, but no further than 24, which keeps them readable.
    TextOf(desc).minFontSize = 24;
    Node& date = ui::Label(root, "DateTxt", "", 28, TextAlign::Right, palette::kDim);
    date.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-30, -26).SetSize(300, 44);

    Node& bar = ui::MakeBar(root, "ProgressBar", palette::kProgress, 0);
    bar.SetAnchor(Anchor::BottomLeft).SetPivot({0, 0}).SetPosition(30, 28).SetSize(600, 46);
    Node& pt = ui::Label(bar, "ProgressTxt", "0/0", 30, TextAlign::Center, palette::kBone, true);
    pt.Stretch();
    TextOf(pt).shadow = true;
    TextOf(pt).bestFit = true;
    TextOf(pt).wrap = false;

    Node& rewards = root.AddChild("Rewards");
    // Right-aligned: the group grows to the left with the rewards shown.
    rewards.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-30, -74).SetSize(0, 64);
    // The width starts at 0 and follows the chips shown: two take 214 + 12 + 214 = 440. With the
    // pivot on the right edge, the row's right margin stays the same.
    auto& lg = rewards.AddComponent<LayoutGroup>(LayoutGroup::Kind::Horizontal);
    lg.spacing = 12;
    lg.fitContent = true;
    Reward(rewards, "GoldReward", icons::kGold);
    Reward(rewards, "SoulReward", icons::kSoul);
    Reward(rewards, "ShardReward", icons::kShard);

    Node& claim = ui::MakeButton(root, "ClaimBtn", "CLAIM", ui::ButtonStyle::Primary);
    claim.SetAnchor(Anchor::BottomRight).SetPivot({1, 0}).SetPosition(-30, 22).SetSize(280, 88);
    if (Node* t = claim.FindChild("Text")) TextOf(*t).fontSize = 40;
}

}  // namespace

// Must run before the screen first instantiates a tile or row; RegisterAchievementScreen calls it
// ahead of registering the scene.
void RegisterAchievementTemplates() {
    Templates::Register(kCategoryTileTemplate, BuildTile);
    Templates::Register(kAchievementRowTemplate, BuildRow);
}

void BuildAchievementMenuLayout(Node& canvas) {
    BuildMenuScreenTop(canvas, "AchievementTitleTxt", "ACHIEVEMENTS");

    Node& tiles = canvas.AddChild("CategoryContainer");
    tiles.SetAnchor(Anchor::Top).SetPosition(0, -292).SetSize(1020, 0);
    // Two cells of 500 and a gap of 20 fill the width of 1020. Four categories make two rows, 360
    // high, so the grid ends at 652, just above the heading at 670; a third row would run into it.
    auto& grid = tiles.AddComponent<LayoutGroup>(LayoutGroup::Kind::Grid);
    grid.cellSize = {kCategoryTileWidth, kCategoryTileHeight};
    grid.gridSpacing = {20, 20};
    grid.columns = 2;
    grid.fitContent = true;

    Node& heading =
        ui::Label(canvas, "CategoryTitleTxt", "", 40, TextAlign::Left, palette::kBone, true);
    heading.SetAnchor(Anchor::Top).SetPosition(0, -670).SetSize(1000, 60);
    // What the last claim paid, until the player opens another category.
    Node& paid = ui::Label(canvas, "ClaimPaidTxt", "", 32, TextAlign::Left, palette::kGold, true);
    paid.SetAnchor(Anchor::Top).SetPosition(0, -732).SetSize(1000, 52);
    TextOf(paid).bestFit = true;
    TextOf(paid).wrap = false;

    Node& scroll = ui::MakeScrollView(canvas, "AchievementScroll");
    // The top inset of 790 starts the list below the claim message, which ends at 732 + 52 = 784.
    // Moving a band above means adjusting this number too.
    scroll.Stretch(30, 24, 30, 790);
    if (auto* lg = scroll.Find<LayoutGroup>("Viewport/Content")) {
        lg->spacing = 18;
        lg->padding = {0, 14, 4, 24};
    }

#ifdef HELLHAND_DEVELOPER_BUILD
    // Developer builds only: completes achievement 2 at once.
    Node& dev = ui::MakeButton(canvas, "TestFinishBtn", "DEV: finish 2", ui::ButtonStyle::Ghost);
    dev.SetAnchor(Anchor::TopRight).SetPivot({1, 1}).SetPosition(-24, -672).SetSize(250, 60);
    if (Node* t = dev.FindChild("Text")) TextOf(*t).fontSize = 26;
#endif
}

}  // namespace hellhand
