/*
 * Builds the bar across the top of a menu, along with the icon and round button it is made of.
 * BuildMenuControlBar lays out one side from the left edge and the other from the right, so a
 * wider canvas widens the space between them. The name starts empty and the amounts start at "0";
 * they are filled in later through their node names. The builders return the new node by
 * reference, so the caller can go on placing it.
 */
#include "screens/menu/MenuControlBar.h"

#include "platform/art/Resources.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"

namespace hellhand {

using namespace platform;
namespace color = ui::color;

// An index without a picture gives an empty Picture instead of a failure, and the icon lets
// presses through to what lies under it.
Node& BuildIcon(Node& parent, std::string name, int index, float size) {
    Node& n = ui::Picture(parent, std::move(name), Resources::LoadPicture("UI/Icons", index).value_or(Picture{}));
    n.SetSize(size, size);
    n.GetComponent<Image>()->raycastTarget = false;
    return n;
}

Node& BuildGlyphButton(Node& parent, std::string name, const char* glyph, float size) {
    Node& b = ui::MakeButton(parent, std::move(name), "", ui::ButtonStyle::Ghost);
    b.SetSize(size, size);
    auto& img = *b.GetComponent<Image>();
    img.shape = Shape::Circle;
    img.color = color::kAsh;
    img.outlineColor = color::kGold.WithAlpha(0.7f);
    img.outlineWidth = 3;
    // The glyph is a label of its own, scaled with the button: a size of 96 gives a font size of
    // 57.6. The button's built-in caption stays empty.
    Node& g = ui::Label(b, "Glyph", glyph, size * 0.6f, TextAlign::Center, color::kGold, true);
    g.Stretch();
    return b;
}

Node& BuildMenuControlBar(Node& canvas, bool withBackButton) {
    Node& bar = ui::Panel(canvas, "ControlBar", color::kCoal, 0);
    bar.SetAnchor(Anchor::StretchTop).SetPosition(0, 0).SetSize(0, 150);
    Node& edge = bar.AddChild("GoldEdge");
    edge.SetAnchor(Anchor::StretchBottom).SetPosition(0, 0).SetSize(0, 4);
    edge.AddComponent<Image>(color::kGold.WithAlpha(0.55f)).raycastTarget = false;

    if (withBackButton) {
        // The bytes are the UTF-8 form of U+2039, the back glyph.
        Node& back = BuildGlyphButton(bar, "BackBtn", "\xE2\x80\xB9", 96);
        back.SetAnchor(Anchor::Left).SetPivot({0, 0.5f}).SetPosition(26, 0);
        if (Node* g = back.FindChild("Glyph")) g->SetPosition(-3, 6);
    } else {
        Node& avatar = bar.AddChild("CBAvatar");
        avatar.SetAnchor(Anchor::Left).SetPosition(28, 0).SetPivot({0, 0.5f}).SetSize(92, 92);
        auto& disc = avatar.AddComponent<Image>(color::kAsh);
        disc.shape = Shape::Circle;
        disc.outlineWidth = 3;
        disc.outlineColor = color::kGold.WithAlpha(0.8f);
        disc.raycastTarget = false;
        BuildIcon(avatar, "CBAvatarIcon", icons::kSkull, 64).SetAnchor(Anchor::Center);
    }

    // The name starts at 134 in both variants, past the back button's end at 122 and the avatar's
    // at 120. It ends at 328 and the chips take 508 + 230 = 738 from the right, so a canvas
    // narrower than 1066 would make them overlap.
    Node& name = ui::Label(bar, "CBUsernameTxt", "", 42, TextAlign::Left, color::kBone, true);
    name.SetAnchor(Anchor::Left).SetPivot({0, 0.5f}).SetPosition(134, 0).SetSize(194, 90);
    name.GetComponent<Text>()->bestFit = true;
    name.GetComponent<Text>()->wrap = false;

    struct Chip {
        const char* name;
        const char* text;
        int icon;
        float right;
    };
    // The last number is the offset of the chip's right edge from the bar's. The steps of 242 are
    // a chip's width of 230 plus a gap of 12.
    const Chip chips[] = {
        {"CBGoldChip", "CBGoldTxt", icons::kGold, -508},
        {"CBSoulChip", "CBSoulTxt", icons::kSoul, -266},
        {"CBShardChip", "CBShardTxt", icons::kShard, -24},
    };
    for (const Chip& c : chips) {
        Node& chip = ui::Panel(bar, c.name, color::kAsh, 38);
        chip.SetAnchor(Anchor::Right).SetPivot({1, 0.5f}).SetPosition(c.right, 0).SetSize(230, 80);
        auto& ci = *chip.GetComponent<Image>();
        ci.shadow = 0;
        ci.outlineWidth = 2;
        ci.outlineColor = color::kGold.WithAlpha(0.35f);
        BuildIcon(chip, std::string(c.name) + "Icon", c.icon, 58).SetAnchor(Anchor::Left).SetPosition(14, 0);
        Node& t = ui::Label(chip, c.text, "0", 40, TextAlign::Right, color::kBone, true);
        // The left inset of 80 clears the icon, which ends at 14 + 58 = 72. Large amounts shrink
        // on one line instead of wrapping.
        t.Stretch(80, 0, 22, 0);
        t.GetComponent<Text>()->bestFit = true;
        t.GetComponent<Text>()->wrap = false;
    }
    return bar;
}

}  // namespace hellhand
