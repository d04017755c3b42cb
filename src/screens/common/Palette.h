#pragma once
// The game's colours: every colour a screen draws with comes from here, by
// what it is for. The engine's house look (platform::ui::color: ink, coal and
// ash on near-black, blood and crimson, ember, gold, bone and dim) is its base
// and is named here too, so a screen needs no other. A colour drawn at a
// lower opacity takes its alpha where it is used: palette::kVeil.WithAlpha(0.8f).
#include <cstdio>
#include <string>

#include "platform/geometry/Math.h"
#include "platform/widgets/Ui.h"

namespace hellhand::palette {

using platform::Color;
using namespace platform::ui::color;  // kInk, kCoal, kAsh, kBlood, kCrimson, kEmber, kGold, kBone,
                                      // kDim, kPoison, kFrost

// ---- light and none
inline constexpr Color kBlack = Color(0, 0, 0);     // shadows and shades
inline constexpr Color kClear = Color(0, 0, 0, 0);  // takes taps, draws nothing
inline constexpr Color kWhite = Color(1, 1, 1);     // a picture as it is drawn; faint glass
inline constexpr Color kHalfLight = Color(0.5f, 0.5f, 0.5f);  // a picture at half its light
inline constexpr Color kSoftLight =
    Color(0.8f, 0.8f, 0.8f);  // the duel's backdrop, a little dimmed
inline constexpr Color kUnlitFrame =
    Color(0.3679245f, 0.3679245f, 0.3679245f);  // a row with nothing to claim

// ---- surfaces
inline constexpr Color kVeil = Color(0.02f, 0.0f, 0.01f);  // behind a panel that covers the screen
inline constexpr Color kWell = Color::Hex(0x150C0F);       // chips, rows and wells sunk into a card
inline constexpr Color kCard = Color::Hex(0x25161B);       // a panel's card
inline constexpr Color kRaised = Color::Hex(0x35242A);     // a raised control not chosen
inline constexpr Color kChosen = Color::Hex(0x5A2A2E);     // the tab chosen among its row
inline constexpr Color kWarning = Color::Hex(0x3A1A12);    // a warning's banner
inline constexpr Color kNotice = Color::Hex(0x1F2A1C);     // a notice of what was done
inline constexpr Color kAlarm = Color::Hex(0x6E1414);      // the bar that says saving fails
inline constexpr Color kTable = Color::Hex(0x173326);      // the duel's felt
inline constexpr Color kTableEdge = Color::Hex(0x0C1D15);  // its darker rim

// ---- the red buttons and the gold edges
inline constexpr Color kPrimary = Color::Hex(0xA52422);      // a main action's face
inline constexpr Color kPrimaryDeep = Color::Hex(0x5C0E10);  // its foot (the gradient's end)
inline constexpr Color kGoldEdge = Color::Hex(0xE7B567);     // its edge, and a shop tile's frame
inline constexpr Color kFocus = Color::Hex(0xF3D27E);        // the chosen slot, tile, level or key

// ---- the maps' marks
inline constexpr Color kEliteMark = Color::Hex(0x3A2A1C);
inline constexpr Color kBossMark = Color::Hex(0x4A1416);
inline constexpr Color kBossName = Color::Hex(0xE0604F);
inline constexpr Color kClearedMark = Color::Hex(0x6B5524);  // a level left behind
inline constexpr Color kRunRing = Color::Hex(0xE0402F);      // the floor of the run under way

// ---- amounts, bars and what changes
inline constexpr Color kFee = Color::Hex(0xCCAE4A);             // a floor's entry fee
inline constexpr Color kGoldAmount = Color(1, 215 / 255.f, 0);  // a price or total in gold
inline constexpr Color kSoulAmount = Color(0, 1, 216 / 255.f);  // ... in soul
inline constexpr Color kShort = Color(180 / 255.f, 0, 0);       // a total the purse cannot pay
inline constexpr Color kProgress = Color::Hex(0xC9962F);        // an achievement's bar
inline constexpr Color kHealth = Color::Hex(0xC0322A);          // the duel's health bars
inline constexpr Color kHealthDeep = Color::Hex(0x6A1212);      // their foot
inline constexpr Color kBetter = Color::Hex(0x7FD14A);          // a stat that would grow
inline constexpr Color kWorse = Color::Hex(0xF05A4A);     // one that would drop, a price not paid
inline constexpr Color kFull = Color::Hex(0x2F4A22);      // owned to capacity: the badge
inline constexpr Color kFullText = Color::Hex(0xCDEBB0);  // ... and its word
inline constexpr Color kPaidTint =
    Color(0.09304912f, 0.3867925f, 0.129767f);  // a crafting price with nothing left to pay
inline constexpr Color kUnpaidTint =
    Color(0.5283019f, 0.02344784f, 0.0f);             // ... with something left to pay
inline constexpr Color kChosenTint = Color(1, 1, 0);  // the stat line chosen to reroll

// ---- the duel's words and flashes
inline constexpr Color kDamage = Color::Hex(0xFF5A4A);       // the player is struck; a blow lands
inline constexpr Color kStrike = Color::Hex(0xFFE2A8);       // the enemy is struck
inline constexpr Color kHeal = Color::Hex(0x9BE07A);         // health won back
inline constexpr Color kGain = Color::Hex(0xA8EC82);         // a floating "+"
inline constexpr Color kLoss = Color::Hex(0xFF8A72);         // a floating "-", a fee not paid
inline constexpr Color kLostHand = Color::Hex(0xFF6A5A);     // "Bust", "You lose"
inline constexpr Color kDealerTotal = Color::Hex(0xE0554A);  // the dealer's points in the log
inline constexpr Color kDealerGlow = Color::Hex(0xFFC766);   // the glow of the dealer's total
inline constexpr Color kBlackjackFlash = Color(1, 0.8f, 0.3f);
inline constexpr Color kReflectFlash = Color(0.55f, 0.8f, 1);
inline constexpr Color kTieTint = Color(0.7f, 0.7f, 0.75f);    // both hold back
inline constexpr Color kFallingTint = Color(1, 0.3f, 0.25f);   // the enemy falls: from this
inline constexpr Color kFallenTint = Color(0.3f, 0.1f, 0.1f);  // ... to this

// "<color=#RRGGBB>": the colour in a text's markup.
inline std::string ColorTag(Color c) {
    auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    char tag[20];
    std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X>", channel(c.r), channel(c.g),
                  channel(c.b));
    return tag;
}

}  // namespace hellhand::palette
