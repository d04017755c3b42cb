/*
 * Builds the bar across the top of a screen and the round back button that can stand at its left
 * end. BuildControlBar works from left to right: the start control chosen by the look, the profile
 * name, then three currency pills made by one loop from a small table. The name starts empty and
 * the amounts start at "0", since the bar only creates the nodes and others fill them by name. The
 * look's prefix therefore has to match what those others search for.
 */
#include "screens/common/ControlBar.h"

#include <string>

#include "platform/scene/Keys.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Ui.h"
#include "screens/common/LayoutParts.h"
#include "screens/common/Palette.h"

namespace hellhand {

using namespace platform;

Node& BuildControlBar(Node& parent, const ControlBarLook& look) {
    // Held as a std::string because the names below are joined with +, which two C strings do not
    // allow.
    const std::string p = look.prefix;
    Node& bar = ui::Panel(parent, look.barName, palette::kCoal, 0);
    bar.SetAnchor(Anchor::StretchTop).SetPosition(0, 0).SetSize(0, kControlBarHeight);
    bar.GetComponent<Image>()->raycastTarget = look.takesTaps;
    Node& edge = bar.AddChild("GoldEdge");
    edge.SetAnchor(Anchor::StretchBottom).SetPosition(0, 0).SetSize(0, 4);
    edge.AddComponent<Image>(palette::kGold.WithAlpha(0.55f)).raycastTarget = false;

    // ControlBarStart::Empty matches neither branch, so the left end stays free.
    if (look.start == ControlBarStart::BackButton) {
        BuildBackButton(bar);
    } else if (look.start == ControlBarStart::Avatar) {
        Node& avatar = bar.AddChild(p + "Avatar");
        avatar.SetAnchor(Anchor::Left).SetPosition(28, 0).SetSize(92, 92);
        auto& disc = avatar.AddComponent<Image>(palette::kAsh);
        disc.shape = Shape::Circle;
        disc.outlineWidth = 3;
        disc.outlineColor = palette::kGold.WithAlpha(0.8f);
        disc.raycastTarget = false;
        BuildIcon(avatar, p + "AvatarIcon", icons::kSkull, 64).SetAnchor(Anchor::Center);
    }

    Node& name = ui::Label(bar, p + "UsernameTxt", "", 42, TextAlign::Left, palette::kBone, true);
    // The name runs from 134 to 328, clear of the avatar, which ends at 28 + 92 = 120.
    name.SetAnchor(Anchor::Left).SetPosition(134, 0).SetSize(194, 90);
    name.GetComponent<Text>()->bestFit = true;
    name.GetComponent<Text>()->wrap = false;

    struct Chip {
        const char* currency;
        int icon;
        float right;
    };
    // Neighbouring pills are 242 apart and 230 wide, leaving 12 between them; a wider pill needs
    // new offsets here.
    const Chip chips[] = {
        {"Gold", icons::kGold, -508},
        {"Soul", icons::kSoul, -266},
        {"Shard", icons::kShard, -24},
    };
    for (const Chip& c : chips) {
        // With the prefix "CB" the first pass makes "CBGoldChip", "CBGoldChipIcon" and
        // "CBGoldTxt"; the amount's name leaves out "Chip".
        const std::string chipName = p + c.currency + "Chip";
        Node& chip = ui::Panel(bar, chipName, palette::kAsh, 38);
        chip.SetAnchor(Anchor::Right).SetPosition(c.right, 0).SetSize(230, 80);
        auto& ci = *chip.GetComponent<Image>();
        ci.shadow = 0;
        ci.outlineWidth = 2;
        ci.outlineColor = palette::kGold.WithAlpha(0.35f);
        // The pills follow the bar's setting, or they would still stop taps on a bar that lets
        // them through.
        ci.raycastTarget = look.takesTaps;
        BuildIcon(chip, chipName + "Icon", c.icon, 58).SetAnchor(Anchor::Left).SetPosition(14, 0);
        Node& t = ui::Label(chip, p + c.currency + "Txt", "0", 40, TextAlign::Right, palette::kBone,
                            true);
        // The icon ends at 14 + 58 = 72, so a left inset of 80 leaves 8 free.
        t.Stretch(80, 0, 22, 0);  // the amount keeps clear of its icon
        auto& amount = *t.GetComponent<Text>();
        amount.bestFit = true;
        amount.minFontSize = 24;  // an amount never shrinks below what a player can read
        amount.wrap = false;
    }
    return bar;
}

Node& BuildBackButton(Node& parent, std::string name) {
    Node& back = BuildGlyphButton(parent, std::move(name), "\xE2\x80\xB9", 96);  // ‹
    // Measured from the parent's top with the pivot at half height, -75 puts the button's middle
    // on the bar's middle line, whether the parent is the bar or a whole canvas.
    back.SetAnchor(Anchor::TopLeft).SetPivot({0, 0.5f}).SetPosition(26, -kControlBarHeight / 2);
    if (Node* g = back.FindChild("Glyph")) {
        g->SetPosition(0, 8);                    // the glyph's middle, not its box's
        g->GetComponent<Text>()->fontSize = 84;  // the chevron reads at a phone's size too
    }
    back.GetComponent<Button>()->BindKey(Key::Escape).BindKey(Key::Back);
    return back;
}

}  // namespace hellhand
