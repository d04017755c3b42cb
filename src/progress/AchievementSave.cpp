/*
 * Keeps the stored achievement list usable and lets single records be found and replaced in it.
 * When nothing is stored the list is filled from the catalogue; a parsed list instead passes
 * through AfterRead, which compares it with the catalogue but adds no record. Lookups and updates
 * then work on the process-wide instance, matching by id and stopping at the first hit. An update
 * changes the list in memory before it writes, so a refused write still leaves the new record in
 * place.
 */
#include "progress/AchievementSave.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/services/Log.h"

namespace hellhand {

namespace {

// Looked up anew on each call, because a read of the store can replace the instance and a kept
// reference would then miss the new list.
AchievementList& Records() {
    return AchievementSave::Instance()->achievements;
}

// Keeps log lines short: 12 ids give the first ten followed by ", ...".
std::string IdSample(const std::vector<int>& ids) {
    std::string out;
    const std::size_t shown = std::min<std::size_t>(ids.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) out += (i ? ", " : "") + std::to_string(ids[i]);
    if (ids.size() > shown) out += ", ...";
    return out;
}

}  // namespace

// Also reached after an unreadable text, once the instance has been reset to an empty default.
void AchievementSave::OnNothingStored(std::shared_ptr<AchievementSave>& instance) {
    instance->achievements = AchievementBaseData::GetAchievements();
}

void AchievementSave::AfterRead(AchievementSave& fresh) {
    auto& list = fresh.achievements;
    const auto empties = std::count(list.begin(), list.end(), nullptr);
    if (empties > 0) {
        // A null entry carries no record; nothing is lost by dropping it, and
        // every lookup can then rely on real records.
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        platform::Log::Error("achievements: stored list had " + std::to_string(empties) +
                             " empty entries; dropped them");
    }

    // Built once, on the first parsed list, and reused afterwards.
    static const std::set<int> known = [] {
        std::set<int> ids;
        for (const auto& a : AchievementBaseData::GetAchievements()) ids.insert(a->id);
        return ids;
    }();
    std::set<int> seen;
    std::vector<int> unknown, repeated, missing;
    for (const auto& a : list) {
        // The insert fails for an id already seen, so an id stored three times is listed twice
        // here.
        if (!seen.insert(a->id).second) repeated.push_back(a->id);
        if (!known.count(a->id)) unknown.push_back(a->id);
    }
    for (int id : known)
        if (!seen.count(id)) missing.push_back(id);

    if (!missing.empty())
        platform::Log::Error("achievements: stored list lacks " + std::to_string(missing.size()) +
                             " ids (" + IdSample(missing) + "); events for them are skipped");
    if (!unknown.empty())
        platform::Log::Error("achievements: stored list holds " + std::to_string(unknown.size()) +
                             " unknown ids (" + IdSample(unknown) +
                             "); kept as stored, no event advances them");
    if (!repeated.empty())
        platform::Log::Error("achievements: stored list repeats ids (" + IdSample(repeated) +
                             "); only the first record of each is used");
}

std::shared_ptr<Achievement> AchievementSave::GetAchievement(int achiId) const {
    for (const auto& a : Records())
        if (a && a->id == achiId) return a;
    return nullptr;
}

bool AchievementSave::UpdateAchievement(const std::shared_ptr<Achievement>& achi) {
    if (!achi) return false;
    for (auto& a : Records()) {
        if (a && a->id == achi->id) {
            // Swaps the pointer, not the contents: holders of the former record keep it unchanged.
            // Passing the list's own record after editing it simply writes the edit.
            a = achi;
            return ApplySaveToStore();
        }
    }
    return false;
}

bool AchievementSave::BulkUpdateAchievements(const AchievementList& achis) {
    auto& list = Records();
    for (const auto& achi : achis) {
        if (!achi) continue;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const auto& a) { return a && a->id == achi->id; });
        // Two records in `achis` with the same id land in the same slot, so the later one wins.
        if (it != list.end()) *it = achi;
    }
    return ApplySaveToStore();
}

}  // namespace hellhand
