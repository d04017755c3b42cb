#pragma once
// Pieces the screens' layouts are built from, so that every screen draws them
// alike: a picture of "UI/Icons", a disc, a round glyph button, the badge of
// rewards to claim, a modal panel's dimmed cover, the top of the card that
// settles a run, and the question before a run is given up.
#include <string>

#include "gameart/GameArt.h"
#include "platform/scene/Node.h"
#include "platform/widgets/Image.h"

namespace hellhand {

// The top of a menu screen reached from the main menu: its backdrop, the
// control bar with the back button, and the screen's title, `title` in the
// text `titleName`.
platform::Node& BuildMenuScreenTop(platform::Node& canvas, std::string titleName,
                                   std::string title);

// A picture of "UI/Icons" (0 gold, 1 soul, 2 shard, 8 star, 10 close, 11 check ...),
// size x size, that lets taps through.
platform::Node& BuildIcon(platform::Node& parent, std::string name, int index, float size);

// Short names of the game art's "UI/Icons" indices.
namespace icons {
inline constexpr int kGold = gameart::kIconGold, kSoul = gameart::kIconSoul,
                     kShard = gameart::kIconShard, kShield = gameart::kIconShield,
                     kStar = gameart::kIconStar, kSkull = gameart::kIconSkull;
}

// A round image of colour `c` on `n` (a halo, a dot, a marker) that lets taps through.
platform::Image& AddDisc(platform::Node& n, platform::Color c, float shadow = 0);

// A round ghost button with a glyph ("\u2039" back, "\u2715" close ...) in child "Glyph".
platform::Node& BuildGlyphButton(platform::Node& parent, std::string name, const char* glyph,
                                 float size = 112);

// A panel over the whole screen, a modal layer: while it shows, keys and taps
// reach only it. Its dimmer (`dimmer`, by default "<name>Dimmer") darkens the
// screen below and takes the presses meant for it. Starts hidden.
platform::Node& ModalPanel(platform::Node& parent, const std::string& name, platform::Color dim,
                           const std::string& dimmer = {});

// A red round badge of `size` with the count of rewards waiting to be claimed
// ("0", `fontSize` high, in child `textName`). Starts hidden.
platform::Node& BuildClaimBadge(platform::Node& parent, std::string name, std::string textName,
                                float size, float fontSize);

// How the top of a settling card differs between the campaign and the dungeons.
struct PayoutLayout {
    const char* goldText;  // names of the amounts' texts
    const char* soulText;
    float rowsY;              // the gold row's y; the soul row sits 110 below it
    float amountLeft;         // the amounts' margin from their row's left edge
    float titleMinFont;       // how far the title may shrink to fit
    float amountMinFont = 0;  // if set, the amounts shrink to fit on one line, down to it
};

// The top of the card that settles a run, on `card`: "ResultIconHalo" with
// "ResultIcon" (the star), "ResultTitleLbl" (empty, shrinking to fit), "PAID
// OUT FROM THE RUN" ("ResultEarnedLbl"), then "GoldRow" and "SoulRow", each
// with its icon ("<row>Icon") and its amount ("+0").
void BuildPayoutTop(platform::Node& card, const PayoutLayout& layout);

// The question before a run is given up, as the campaign and the dungeons ask
// it, on `modal` (a ModalPanel): "RetireCard" with its shield, "Retire from
// this run?", `body` (what retiring costs there, in a box `bodyHeight` high),
// "RetireCancelBtn" (KEEP GOING) and "RetireConfirmBtn" (RETIRE).
platform::Node& BuildRetireCard(platform::Node& modal, const char* body, float bodyHeight);

}  // namespace hellhand
