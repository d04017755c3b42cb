#pragma once
// What the duel's rule and scene tests share: card ids, scripted rolls,
// rounds logs, a stored campaign run, stored achievement progress.
#include <cctype>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/services/Random.h"
#include "progress/AchievementSave.h"
#include "save/RoundInfo.h"
#include "world/CampaignSave.h"

namespace hellhand::duel_test {

// A table case's name for the test list: its description in CamelCase letters and digits.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string name;
        bool up = true;
        for (const char* c = info.param.what; *c; ++c) {
            const auto ch = static_cast<unsigned char>(*c);
            if (std::isalnum(ch)) {
                name += up ? static_cast<char>(std::toupper(ch)) : *c;
                up = false;
            } else {
                up = true;
            }
        }
        return name + "_" + std::to_string(info.index);
    }
};

// The stored progress of an achievement, read from the stored list itself
// (the save's own lookups work on the process-wide instance).
inline int StoredProgress(const std::shared_ptr<AchievementSave>& stored, int achiId) {
    if (!stored) return -1;
    for (const auto& a : stored->achievements)
        if (a && a->id == achiId) return a->progress;
    return -1;
}

// Card id in the deck's construction order, e.g. Id("kupa", "A") == 13.
inline int Id(const std::string& suit, const std::string& rank) {
    static const char* suits[] = {"kupa", "maca", "sinek", "karo"};
    static const char* ranks[] = {"K", "Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2", "A"};
    int s = 0, r = 0;
    for (int i = 0; i < 4; ++i)
        if (suit == suits[i]) s = i;
    for (int i = 0; i < 13; ++i)
        if (rank == ranks[i]) r = i;
    return s * 13 + r + 1;
}

// The next random integers drawn (r1, r2 of a hand, a drop roll).
inline void ScriptRolls(std::initializer_list<int> rolls) {
    for (int r : rolls) platform::Rng().ScriptInts({r});
}

// A rounds log of these results, numbered from 1.
inline std::vector<RoundInfo> Log(std::initializer_list<RoundInfo::ResultType> results) {
    std::vector<RoundInfo> log;
    int order = 0;
    for (RoundInfo::ResultType r : results) {
        RoundInfo info;
        info.order = ++order;
        info.resultType = r;
        log.push_back(info);
    }
    return log;
}

// A campaign run standing at `floor`/`level`, stored as the campaign screen leaves it.
inline void StoreCampaignRun(int floor, int level, int lastFloor) {
    auto c = CampaignSave::Instance();
    c->lastFloorId = lastFloor;
    c->selectedFloorId = floor;
    c->selectedLevelId = level;
    c->ongoingRunExists = true;
    c->lastLevelState = LevelState::Fresh;
    c->ApplySaveToStore();
}

}  // namespace hellhand::duel_test
