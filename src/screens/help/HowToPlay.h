#pragma once
// The "How to play" page's words, node-free: the hand's rules as the duel
// plays them, what a blow does, what every stat and currency does, and how a
// duel and a run pay. The numbers that the game keeps in tables (the base
// stats and their labels, the vengeance multiplier, the Potion of Healing)
// are read from those tables, so the page and the game cannot drift apart;
// the rules' other numbers are checked against the rules by the page's tests.
#include <string>
#include <vector>

namespace hellhand {

struct HelpSection {
    std::string title;
    std::vector<std::string> paragraphs;
};

std::vector<HelpSection> HowToPlaySections();

}  // namespace hellhand
