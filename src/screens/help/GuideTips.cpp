/*
 * Keeps the set of tips already shown as one integer, a bit per tip, and holds the words of each.
 * Load reads that integer from the preferences and checks its range; MarkSeen and SkipAll change
 * it in memory and hand it to Store, which writes it out. Two loaded copies do not see each
 * other's changes, and the last Store wins.
 */
#include "screens/help/GuideTips.h"

#include <climits>

#include "platform/services/Log.h"
#include "platform/services/Preferences.h"

namespace hellhand {

GuideTips GuideTips::Load() {
    GuideTips t;
    auto& store = platform::Preferences();
    if (!store.HasKey(kKey)) return t;
    // INT_MIN lies outside the accepted range, so a read that falls back to it ends in the error
    // branch. With six tips kAll is 63: 5 (Bet and Double) passes, 64 does not.
    const int v = store.GetInt(kKey, INT_MIN);
    if (v < 0 || v > kAll) {
        platform::Log::Error(std::string("tips: stored ") + kKey + " \"" +
                             store.GetString(kKey, "") +
                             "\" is not a set of tips; they show again");
        return t;
    }
    t.bits_ = v;
    return t;
}

void GuideTips::Store() {
    auto& store = platform::Preferences();
    store.SetInt(kKey, bits_);
    store.Flush();
}

void GuideTips::MarkSeen(GuideTip tip) {
    // A tip already seen costs no write. Otherwise its bit is added to the rest: with Bet seen
    // (1), marking Double (4) stores 5.
    if (Seen(tip)) return;
    bits_ |= Bit(tip);
    Store();
}

void GuideTips::SkipAll() {
    if (AllSeen()) return;
    // The same value as marking all six tips one by one, so AllSeen holds either way.
    bits_ = kAll;
    Store();
}

const char* GuideTips::Title(GuideTip tip) {
    switch (tip) {
        case GuideTip::Bet:
            return "Your first hand";
        case GuideTip::HitStand:
            return "Hit or stand";
        case GuideTip::Double:
            return "Double";
        case GuideTip::Vengeance:
            return "Vengeance";
        case GuideTip::Potion:
            return "Potions";
        case GuideTip::Item:
            return "An item!";
    }
    // Reached only by a value outside the enum.
    return "";
}

const char* GuideTips::Text(GuideTip tip) {
    switch (tip) {
        case GuideTip::Bet:
            return "Bet deals two cards to you and two to the dealer. Come closer to 21 than he "
                   "does without going over: win the hand and you strike the enemy, lose it and "
                   "it strikes you. Under each bet: what a won hand deals and a lost one costs.";
        case GuideTip::HitStand:
            return "Hit takes another card; over 21 you are bust. Stand lets the dealer play: he "
                   "draws until he has 17 or more. Your total is on the badge, both ways while an "
                   "ace counts 11.";
        case GuideTip::Double:
            return "As your first move you may double: one more card and you stand, and both "
                   "your blow and the enemy's count twice this hand.";
        case GuideTip::Vengeance:
            return "After a lost hand Vengeance glows: a bet with both blows doubled for the "
                   "hand. Strike back harder, and risk a harder blow.";
        case GuideTip::Potion:
            return "Tap a potion to drink it between hands; it adds toxicity. Hold it (or "
                   "right-click it) to read what it does. One with rounds locks the others "
                   "while it runs.";
        case GuideTip::Item:
            return "Hold or tap it to read its stats. It joins your inventory when this run "
                   "ends; wear it on the character screen.";
    }
    return "";
}

}  // namespace hellhand
