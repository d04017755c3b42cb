#pragma once
// What an item panel lists, as texts: one row per stat line in list order
// (its value, e.g. "+7 " or "+3% ", and its label), then for a charm or a
// legendary one row with the effect text. Every screen that shows an item's
// lines (the character screen's panels, the press-and-hold previews of the
// duel's reward and the dungeon's earned items) builds its rows from these.
#include <string>
#include <vector>

#include "items/Item.h"

namespace hellhand {

struct ItemRow {
    std::string value;  // empty for the effect row
    std::string label;
    bool isEffect = false;
    int statIndex = -1;  // index into item.stats, -1 for the effect row
};

// Replaces every `marker` in `text` with `with` (the item texts' placeholders).
void ReplaceAll(std::string& text, const std::string& marker, const std::string& with);
// A stat format ("+X", "X%") with X replaced by `value`.
std::string FormatStatValue(const std::string& format, int value);
// The line's format with X replaced by its value as a whole number
// (truncated toward zero).
std::string StatValueText(const Stat& line);
// The description with {x1}, {x2}, {x3} replaced by the entries at `stage`
// (0 where an array has none): a charm's effect at that stage.
std::string EffectTextAt(const Item& item, int stage);
// A charm: its effect at its own stage; a legendary: its description as it
// stands; anything else: empty.
std::string ItemEffectText(const Item& item);
std::vector<ItemRow> ItemRows(const Item& item);

}  // namespace hellhand
