#include "cloud/CloudBundle.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "cloud/DatabaseHandler.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/text/RichText.h"
#include "progress/Achievement.h"
#include "world/FloorData.h"

namespace hellhand {

using platform::Json;

namespace {

// Room kept in an export for the run records' lifetime and runs under way,
// the list's brackets, and the member's name.
constexpr std::size_t kRecordsMargin = 60'000;

// A canonical list index: "0", or digits without a leading zero, below 10^9.
bool IndexKey(const std::string& k, long long& out) {
    if (k.empty() || k.size() > 9 || k.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (k.size() > 1 && k[0] == '0') return false;
    out = std::stoll(k);
    return true;
}

bool Normalize(Json& j, int depth, std::string* error) {
    if (depth > DatabaseHandler::kMaxDepth) {
        if (error)
            *error = "the data is nested deeper than " +
                     std::to_string(DatabaseHandler::kMaxDepth) + " levels";
        return false;
    }
    if (j.is_object() && !j.empty()) {
        long long maxIndex = -1;
        bool allIndexes = true;
        for (auto it = j.begin(); it != j.end() && allIndexes; ++it) {
            long long i = 0;
            allIndexes = IndexKey(it.key(), i);
            maxIndex = std::max(maxIndex, i);
        }
        // The database turns a list with gaps into such an object. Its gaps are
        // bounded by its entries; an index far past them is left for the reader,
        // which takes the entries in order, rather than growing a huge list.
        const long long count = static_cast<long long>(j.size());
        if (allIndexes && maxIndex + 1 <= 4 * count + 64) {
            Json list = Json::array();
            for (long long i = 0; i <= maxIndex; ++i) list.push_back(nullptr);
            for (auto it = j.begin(); it != j.end(); ++it)
                list[static_cast<std::size_t>(std::stoll(it.key()))] = std::move(it.value());
            j = std::move(list);
        }
    }
    // The database drops a list's trailing nulls; so does reading, so that
    // both forms give the same entries.
    if (j.is_array())
        while (!j.empty() && j.back().is_null()) j.erase(j.size() - 1);
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Normalize(it.value(), depth + 1, error)) return false;
    } else if (j.is_array()) {
        for (auto& e : j)
            if (!Normalize(e, depth + 1, error)) return false;
    }
    return true;
}

struct NameCollector {
    std::vector<std::string>* names;
    template <class F>
    void operator()(const char* name, F&) {
        names->push_back(name);
    }
};

const std::vector<std::string>& AccountFieldNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        AccountSave probe;
        NameCollector c{&out};
        probe.Reflect(c);
        return out;
    }();
    return names;
}

template <class Kind>
bool ReadMember(const Json& node, std::shared_ptr<Kind>& out, std::string* error) {
    auto it = node.find(Kind::kKey);
    if (it == node.end() || it->is_null()) return true;  // absent
    std::shared_ptr<Kind> fresh;
    std::string why;
    if constexpr (std::is_same_v<Kind, AccountSave>) {
        fresh = ReadAccountRecord(*it, &why);
    } else {
        fresh = std::make_shared<Kind>();
        if (!platform::FromJson(*it, *fresh, &why)) fresh = nullptr;
    }
    if (!fresh) {
        if (error) *error = std::string(Kind::kKey) + " " + why;
        return false;
    }
    Kind::AfterRead(*fresh);
    out = std::move(fresh);
    return true;
}

// A present member becomes the instance and is written; an absent one leaves
// empty text and the kind's defaults.
template <class Kind>
bool ApplyMember(const std::shared_ptr<Kind>& member) {
    // The instance is replaced first because WriteInstance takes no argument and writes whatever
    // is current.
    if (member) {
        Kind::Instance() = member;
        return Kind::WriteInstance();
    }
    Kind::DeleteObj();
    return platform::Preferences().SetString(Kind::kKey, "");
}

template <class Kind>
void AddMember(Json& bundle, const std::shared_ptr<Kind>& save) {
    // A null save adds no key, so ReadMember later sees it as absent.
    if (save) bundle[Kind::kKey] = platform::ToJson(*save);
}

}  // namespace

bool NormalizeDatabaseForm(Json& j, std::string* error) {
    return Normalize(j, 1, error);
}

std::shared_ptr<AccountSave> ReadAccountRecord(const Json& j, std::string* error) {
    auto fail = [&](std::string why) -> std::shared_ptr<AccountSave> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (!j.is_object()) return fail(std::string("is ") + j.type_name() + ", not an account record");
    const auto& names = AccountFieldNames();
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(names.begin(), names.end(), it.key()) == names.end())
            return fail("has a member '" + platform::Excerpt(it.key(), 40) +
                        "' that an account record does not have");
    for (const auto& name : names) {
        auto it = j.find(name);
        if (it == j.end()) {
            if (name == "lastMassImportDate" || name == "lastMassExportDate")
                return fail("has no " + name);
            continue;  // an empty text the database may leave out
        }
        if (!it->is_string())
            return fail("has " + name + " as " + it->type_name() + ", not a text");
    }
    if (std::string why = DatabaseHandler::DataProblem(j); !why.empty())
        return fail("holds " + why);
    auto record = std::make_shared<AccountSave>();
    std::string why;
    if (!platform::FromJson(j, *record, &why)) return fail(why);
    return record;
}

std::shared_ptr<AccountSave> ReadAccountRecord(const std::string& text, std::string* error) {
    std::string why;
    auto j = platform::ParseJson(text, &why);
    if (!j) {
        if (error) *error = "is " + why;
        return nullptr;
    }
    return ReadAccountRecord(*j, error);
}

std::optional<CloudBundle> CloudBundle::Parse(const std::string& text, std::string* error) {
    auto j = platform::ParseJson(text, error);
    if (!j) return std::nullopt;
    if (!j->is_object()) {
        if (error)
            *error =
                std::string("the cloud copy is ") + j->type_name() + ", not an object of saves";
        return std::nullopt;
    }
    if (!NormalizeDatabaseForm(*j, error)) return std::nullopt;
    // Nothing the database would not hold (a text longer than the rules
    // allow, a key it refuses) reaches a screen or a log line.
    if (std::string why = DatabaseHandler::DataProblem(*j); !why.empty()) {
        if (error) *error = "the cloud copy holds " + why;
        return std::nullopt;
    }
    CloudBundle b;
    if (!ReadMember(*j, b.account, error) || !ReadMember(*j, b.user, error) ||
        !ReadMember(*j, b.achievement, error) || !ReadMember(*j, b.dungeon, error) ||
        !ReadMember(*j, b.campaign, error) || !ReadMember(*j, b.consumables, error) ||
        !ReadMember(*j, b.equipment, error) || !ReadMember(*j, b.inventory, error) ||
        !ReadMember(*j, b.keys, error) || !ReadMember(*j, b.records, error))
        return std::nullopt;
    if (!b.account && !b.user && !b.achievement && !b.dungeon && !b.campaign && !b.consumables &&
        !b.equipment && !b.inventory && !b.keys) {
        if (error) *error = "the cloud copy holds none of the saves";
        return std::nullopt;
    }
    return b;
}

bool CloudBundle::Apply(AbsentConsumables absentConsumables) const {
    platform::WriteScope scope;
    bool ok = true;
    ok &= ApplyMember(account);
    ok &= ApplyMember(user);
    ok &= ApplyMember(achievement);
    ok &= ApplyMember(dungeon);
    ok &= ApplyMember(campaign);
    if (consumables || absentConsumables == AbsentConsumables::EmptyText) {
        ok &= ApplyMember(consumables);
    } else {
        CharacterConsInventory::SetSave();
        ok &= platform::Preferences().HasKey(CharacterConsInventory::kKey);
    }
    ok &= ApplyMember(equipment);
    ok &= ApplyMember(inventory);
    if (keys) {
        ok &= ApplyMember(keys);
    } else {
        KeyInventory::SetSave();
        ok &= platform::Preferences().HasKey(KeyInventory::kKey);
    }
    RunHistory::Import(records.get());
    if (!ok) platform::Log::Error("cloud: the store refused some of the imported saves");
    return ok;
}

CloudBundle::Summary CloudBundle::Summarize() const {
    Summary s;
    if (user) {
        s.hasProfile = true;
        s.userName = user->userName;
        s.gold = user->gold;
    }
    // Every floor below the highest open one is cleared; the last floor has
    // none above it, so its own achievement says whether it fell too.
    if (campaign) {
        const int open = std::clamp(campaign->lastFloorId, 1, FloorData::kFloorCount);
        s.floorsCleared = open - 1;
        // (The copy's own list: GetAchievement looks in the one in force.)
        if (open == FloorData::kFloorCount && achievement)
            for (const auto& a : achievement->achievements)
                if (a && a->id == Achievement::kFloorClearBase + FloorData::kFloorCount &&
                    a->completed)
                    s.floorsCleared = FloorData::kFloorCount;
    }
    if (account) {
        s.lastExportDate =
            account->lastMassExportDate.empty() ? "Never" : account->lastMassExportDate;
        s.lastExportDevice = account->userLastSyncDevice;
    }
    return s;
}

Json BuildExportBundle() {
    Json bundle = Json::object();
    AddMember(bundle, UserSave::GetSave());
    AddMember(bundle, AchievementSave::GetSave());
    AddMember(bundle, DungeonSave::GetSave());
    AddMember(bundle, CampaignSave::GetSave());
    AddMember(bundle, CharacterConsInventory::GetSave());
    AddMember(bundle, CharacterEquipment::GetSave());
    AddMember(bundle, CharacterInventory::GetSave());
    AddMember(bundle, KeyInventory::GetSave());
    // The run records take what room the saves leave in a body the database
    // takes (the lifetime and the runs under way are small beside the runs).
    const std::size_t used = platform::Dump(bundle).size() + kRecordsMargin;
    const std::size_t room =
        used < DatabaseHandler::kMaxBodyBytes ? DatabaseHandler::kMaxBodyBytes - used : 0;
    CloudRunRecords records = RunHistory::Export(room);
    if (records.lifetime.runCount > 0 || !records.runsUnderWay.empty())
        bundle[CloudRunRecords::kKey] = platform::ToJson(records);
    return bundle;
}

std::string ImportConfirmationText(const CloudBundle::Summary& s) {
    using platform::PlainLine;
    std::string t = "Replace the saves on this device with the cloud copy?\n";
    if (!s.cloudId.empty()) t += "Cloud ID: " + PlainLine(s.cloudId, 20) + "\n";
    if (s.hasProfile)
        t += "Name: " + PlainLine(s.userName, 40) + "\nGold: " + std::to_string(s.gold) + "\n";
    else
        t += "The cloud copy holds no profile.\n";
    t += "Floors cleared: " + std::to_string(s.floorsCleared) + "\n";
    t += "Last exported: " + PlainLine(s.lastExportDate, 40);
    if (!s.lastExportDevice.empty()) t += " from " + PlainLine(s.lastExportDevice, 60);
    return t;
}

}  // namespace hellhand
