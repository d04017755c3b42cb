#pragma once
// One line of a story dialog: who speaks, how it is shown and over what.
#include <string>

namespace hellhand {

struct Dialog {
    enum class Owner { You = 0, Narrator = 1, Virgil = 2, Lucifer = 3 };
    // Drifting: narration in the narrator panel. TextBox: speech with name and portrait.
    enum class DialogStyle { Drifting = 0, TextBox = 1 };

    std::string text;
    Owner owner = Owner::Narrator;
    std::string ownerName;  // empty for narration
    // Template resource names. The portrait template's child "MonsterImg"
    // supplies the picture; empty for narration.
    std::string ownerObject;
    std::string backgroundObject;
    bool ownerObjectHighlighted = false;  // full brightness, or dimmed
    DialogStyle dialogStyle = DialogStyle::Drifting;

    bool operator==(const Dialog&) const = default;
};

}  // namespace hellhand
