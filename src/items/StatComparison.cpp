/*
 * Works out which shown stats would change if one equipment slot held another item. CompareEquip
 * has WithItem assemble a trial set, calculates the stat table for the present and the trial
 * equipment, and pairs the two by stat type. AfterText and DeltaText then turn each resulting
 * StatChange into display text.
 */
#include "items/StatComparison.h"

#include "items/ItemRows.h"
#include "platform/services/Format.h"
#include "platform/services/Saturating.h"

namespace hellhand {

namespace {

// The equipment as it would be with `candidate` in `slot`.
CharacterEquipment WithItem(const CharacterEquipment& equipment, CharacterEquipment::Slot slot,
                            const Item::Ptr& candidate) {
    // Only the pointers are copied, so both sets share the same items and replacing one pointer
    // leaves the caller's equipment as it was. A further slot would need both a copy line and a
    // case here.
    CharacterEquipment worn;
    worn.leftRing = equipment.leftRing;
    worn.rightRing = equipment.rightRing;
    worn.necklace = equipment.necklace;
    worn.bracelet = equipment.bracelet;
    worn.charm = equipment.charm;
    switch (slot) {
        case CharacterEquipment::Slot::LeftRing:
            worn.leftRing = candidate;
            break;
        case CharacterEquipment::Slot::RightRing:
            worn.rightRing = candidate;
            break;
        case CharacterEquipment::Slot::Necklace:
            worn.necklace = candidate;
            break;
        case CharacterEquipment::Slot::Bracelet:
            worn.bracelet = candidate;
            break;
        case CharacterEquipment::Slot::Charm:
            worn.charm = candidate;
            break;
    }
    return worn;
}

}  // namespace

int StatChange::Delta() const {
    // The subtraction saturates, so extreme stored values cannot overflow int.
    return platform::SatSub(after, before);
}

std::vector<StatChange> StatComparison::CompareEquip(const CharacterEquipment& equipment,
                                                     CharacterEquipment::Slot slot,
                                                     const Item::Ptr& candidate) {
    const auto now = CharacterStats::GetCalculatedStats(equipment);
    const auto then = CharacterStats::GetCalculatedStats(WithItem(equipment, slot, candidate));
    std::vector<StatChange> changes;
    for (const auto& [type, stat] : now) {
        const auto it = then.find(type);
        if (it == then.end()) continue;
        StatChange c;
        c.type = type;
        c.uiText = stat.uiText;
        c.format = stat.format;
        c.before = platform::TruncToInt(stat.value);
        c.after = platform::TruncToInt(it->second.value);
        // Comparing after truncation hides changes the player would not see: 7.2 to 7.9 is 7 both
        // times and is left out, while 7.9 to 8.1 is listed as 7 to 8.
        if (c.before != c.after) changes.push_back(std::move(c));
    }
    return changes;
}

std::string StatComparison::AfterText(const StatChange& change) {
    return FormatStatValue(change.format, change.after);
}

std::string StatComparison::DeltaText(const StatChange& change) {
    const int d = change.Delta();
    // Only a gain needs a sign added, since std::to_string already writes the minus of a loss.
    std::string text = d > 0 ? "+" : "";
    text += std::to_string(d);
    if (change.format.find('%') != std::string::npos) text += "%";
    return text;
}

}  // namespace hellhand
