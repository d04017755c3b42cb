/*
 * Turns an item's stat lines and description into the texts a panel shows. ItemRows builds one row
 * per stat line through StatValueText and takes the effect text from ItemEffectText, and both lead
 * to ReplaceAll, which fills placeholders in a copy of the stored text, so the item keeps its
 * patterns.
 */
#include "items/ItemRows.h"

#include "platform/services/Format.h"

namespace hellhand {

void ReplaceAll(std::string& text, const std::string& marker, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the marker is
    // not expanded again. The marker must not be empty, because an empty one matches at every
    // position.
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
}

std::string FormatStatValue(const std::string& format, int value) {
    std::string text = format;
    ReplaceAll(text, "X", std::to_string(value));
    return text;
}

std::string StatValueText(const Stat& line) {
    return FormatStatValue(line.format, platform::TruncToInt(line.value));
}

std::string EffectTextAt(const Item& item, int stage) {
    std::string text = item.description;
    ReplaceAll(text, "{x1}", std::to_string(Item::EntryAt(item.x1, stage)));
    ReplaceAll(text, "{x2}", std::to_string(Item::EntryAt(item.x2, stage)));
    ReplaceAll(text, "{x3}", std::to_string(Item::EntryAt(item.x3, stage)));
    return text;
}

std::string ItemEffectText(const Item& item) {
    // Charms are tested first, so a charm of legendary tier still gets its placeholders filled.
    if (item.type == Item::ItemType::Charm) return EffectTextAt(item, item.stage);
    if (item.tier == Item::TierType::Legendary) return item.description;
    return {};
}

std::vector<ItemRow> ItemRows(const Item& item) {
    std::vector<ItemRow> rows;
    rows.reserve(item.stats.size() + 1);
    for (std::size_t i = 0; i < item.stats.size(); ++i)
        rows.push_back(
            {StatValueText(item.stats[i]), item.stats[i].uiText, false, static_cast<int>(i)});
    if (item.type == Item::ItemType::Charm || item.tier == Item::TierType::Legendary)
        rows.push_back({"", ItemEffectText(item), true, -1});
    return rows;
}

}  // namespace hellhand
