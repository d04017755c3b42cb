#pragma once
// The bundle: every save kind as one JSON object, the way export sends it and
// import reads it back. The database does not return what was sent byte for
// byte (members sorted, empty lists and objects and nulls gone, trailing
// nulls of a list dropped, a sparse list as an object with integer keys,
// 1.0 as 1); reading takes every one of these forms as the same saves.
#include <optional>
#include <string>

#include "items/CharacterEquipment.h"
#include "items/CharacterInventory.h"
#include "platform/services/Json.h"
#include "progress/AccountSave.h"
#include "progress/AchievementSave.h"
#include "progress/UserSave.h"
#include "world/CampaignSave.h"
#include "world/CharacterConsInventory.h"
#include "world/DungeonSave.h"
#include "world/KeyInventory.h"
#include "world/RunRecords.h"

namespace hellhand {

// A node read from the cloud, every member parsed and checked. A member that
// is absent (or null) is a null pointer.
struct CloudBundle {
    std::shared_ptr<AccountSave> account;
    std::shared_ptr<UserSave> user;
    std::shared_ptr<AchievementSave> achievement;
    std::shared_ptr<DungeonSave> dungeon;
    std::shared_ptr<CampaignSave> campaign;
    std::shared_ptr<CharacterConsInventory> consumables;
    std::shared_ptr<CharacterEquipment> equipment;
    std::shared_ptr<CharacterInventory> inventory;
    std::shared_ptr<KeyInventory> keys;
    // The run records ("RunRecords"); a copy from before they were kept has none.
    std::shared_ptr<CloudRunRecords> records;

    // Reads a node; nothing when it is not a JSON object, holds none of the
    // nine saves, holds what the database would not (DatabaseHandler::
    // DataProblem: a text longer than its rules allow, a key it refuses), or any
    // member does not parse as its kind (its account record: is not of the
    // account's form) — `error` says which and why. Members of other names
    // are ignored.
    static std::optional<CloudBundle> Parse(const std::string& text, std::string* error = nullptr);

    // How an absent consumable inventory is stored: the start panel stores
    // empty text, the settings screen the twelve default entries.
    enum class AbsentConsumables { EmptyText, Defaults };
    // Replaces every local save by its member, inside one write scope. An
    // absent member stores empty text and its kind starts from its defaults
    // (an absent key inventory stores the six default entries); absent run
    // records leave an empty history. False when the store refused a write
    // (logged).
    bool Apply(AbsentConsumables absentConsumables) const;

    // What the player is shown before the copy replaces the local saves.
    struct Summary {
        std::string cloudId;  // the id the copy is imported by, as it is shown
        bool hasProfile = false;
        std::string userName;
        int gold = 0;
        int floorsCleared = 0;
        std::string lastExportDate = "Never";
        std::string lastExportDevice;
    };
    Summary Summarize() const;
};

// The export bundle: the eight saves (not "AccountSave"), each as read by its
// GetSave, in the order "UserSave", "AchievementSave", "DungeonSave",
// "CampaignSave", "CharacterConsInventory", "CharacterEquipment",
// "CharacterInventory", "KeyInventory", then the run records ("RunRecords")
// once there are any. Without a stored profile the "UserSave" member is left
// out.
platform::Json BuildExportBundle();

// An account record as the cloud holds it, when it has the account's form: a
// JSON object of AccountSave's fields only, each a text the database rules
// allow, with both whole-bundle dates (which are never empty: "Never" or a
// date). Anything else (`{}`, a profile, a field of another type) gives
// nothing and `error` says why.
std::shared_ptr<AccountSave> ReadAccountRecord(const platform::Json& j,
                                               std::string* error = nullptr);
std::shared_ptr<AccountSave> ReadAccountRecord(const std::string& text,
                                               std::string* error = nullptr);

// The database's forms of a list back into lists: an object whose keys are
// all list indexes becomes a list with the entries in their places (gaps as
// null). False (with `error`) for data nested deeper than the database holds.
bool NormalizeDatabaseForm(platform::Json& j, std::string* error = nullptr);

// The confirmation text shown before an import replaces the local saves.
// Names, dates and devices from the cloud are one line each, bounded.
std::string ImportConfirmationText(const CloudBundle::Summary& s);

}  // namespace hellhand
