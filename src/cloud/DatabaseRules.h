#pragma once
// The production database's access rules, made from the save records
// themselves so they cannot drift from what export sends: reads and writes
// only under "Users/" + an id of the cloud id form, only of the nine save
// names and the run records, with their known fields, each of its type,
// texts and lists of bounded length, and a profile only under its own id.
// database.rules.json in the repository is this text (a test checks).
#include <string>

#include "platform/services/Json.h"

namespace hellhand {

struct DatabaseRuleLimits {
    static constexpr int kMaxTextLength = 2000;
    static constexpr int kMaxListIndexDigits = 4;  // at most 10,000 entries a list
};

platform::Json DatabaseRules();
// The rules file's text: two-space indented, a final line break.
std::string DatabaseRulesText();

}  // namespace hellhand
