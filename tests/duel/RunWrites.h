#pragma once
// Records the campaign run's stored texts, to check what each write changed
// (each action of the duel, rules or screen, is one write of the run).
#include <memory>
#include <string>
#include <vector>

#include "platform/services/Preferences.h"
#include "world/CampaignSave.h"

namespace hellhand::duel_test {

// Keeps every text written under the campaign key, in order.
class RecordingPreferences : public platform::MemoryPreferences {
  public:
    bool SetString(const std::string& key, const std::string& value) override {
        if (key == "CampaignSave") writes.push_back(value);
        return MemoryPreferences::SetString(key, value);
    }
    std::vector<std::string> writes;
};

// What each write changed, from one stored text to the next.
inline std::vector<std::string> Changes(const std::vector<std::string>& writes) {
    std::vector<std::string> out;
    std::shared_ptr<CampaignSave> prev;
    for (const std::string& w : writes) {
        auto cur = CampaignSave::TryParse(w);
        if (!cur) continue;
        if (prev) {
            std::string what;
            if (cur->earnedGold != prev->earnedGold) what += "gold ";
            if (cur->earnedSoul != prev->earnedSoul) what += "soul ";
            if (cur->earnedItems.size() != prev->earnedItems.size()) what += "item ";
            if (cur->lastLevelState != prev->lastLevelState)
                what += "state" + std::to_string(static_cast<int>(cur->lastLevelState)) + " ";
            if (cur->ongoingRunExists != prev->ongoingRunExists)
                what += cur->ongoingRunExists ? "run " : "norun ";
            if (cur->selectedLevelId != prev->selectedLevelId) what += "level ";
            if (what.empty()) what = "same ";
            what.pop_back();
            out.push_back(what);
        }
        prev = cur;
    }
    return out;
}

// The writes of winning level 9 of a floor whose boss has `soul` and whose
// charm is not yet owned: the opening, then the ending as one write (rewards,
// charm, Won, the run's end).
inline std::vector<std::string> BossVictoryWrites(int soul) {
    return {"state1", soul != 0 ? "gold soul item state3 norun" : "gold item state3 norun"};
}

}  // namespace hellhand::duel_test
