#pragma once
// The account, import and export flows, without nodes: the main menu's start
// panel (CloudStart, behind Main) and the settings screen's cloud section
// (CloudSettings, behind SettingsMain) keep what their screens show here and
// mirror it onto nodes every frame. Their operations keep the screens' names.
//
// A flow's request handlers hold the flow object (shared), so a flow ends
// properly even when its screen closed meanwhile; each handler first checks
// that the profile is still the one the request was made for, and stops
// (logged) when it is not, so a late answer never lands in another profile.
//
// Time comes in from the screens (seconds of the frame clock), so the waits
// below follow the frames a test or the driver runs, not the wall clock.
#include <memory>
#include <optional>
#include <string>

#include "cloud/CloudBackoff.h"
#include "cloud/CloudBundle.h"
#include "cloud/DatabaseHandler.h"

namespace hellhand {

namespace cloud_text {
inline constexpr const char* kNoCopy = "No cloud copy was found for this id. Nothing was changed.";
inline constexpr const char* kImportUnreachable =
    "Import failed: the cloud could not be reached. Nothing was changed.";
inline constexpr const char* kImportUnreadable =
    "Import failed: the cloud copy could not be read. Nothing was changed.";
inline constexpr const char* kImporting = "Importing from the cloud...";
inline constexpr const char* kImported = "Imported from the cloud.";
inline constexpr const char* kExporting = "Exporting to the cloud...";
inline constexpr const char* kExported = "Exported to the cloud.";
inline constexpr const char* kExportFailed = "Export failed: the cloud could not be reached.";
inline constexpr const char* kExportRefused =
    "Export failed: the saves are too large for the cloud.";
inline constexpr const char* kNoProfile = "There is no profile to export.";
inline constexpr const char* kNoFreeId = "Export failed: no free cloud id was found.";
inline constexpr const char* kDeleted = "Local data deleted.";
inline constexpr const char* kNotConnected =
    "Not connected to internet. Importing from cloud or saving to cloud requires a connection";
// A build without a database.
inline constexpr const char* kNotSetUp = "Cloud copy not set up in this build";
// The account record cannot be fetched: while the request hangs, and when
// the cloud refuses it (nothing is tried again until the player asks).
inline constexpr const char* kStillWaiting = "The cloud is not answering. Still waiting for it...";
inline constexpr const char* kRecordRefused =
    "The cloud refused access to your record (permission denied).";
}  // namespace cloud_text

// What went wrong with a request, as the player is told.
enum class CloudFailure {
    Unreachable,  // no connection, time-out, TLS, cut off
    Refused,      // 401 or 403: the database's rules said no
    ServerError,  // any other error status
    TooLarge,     // the answer is over the client's cap
    NotSent,      // refused before sending (no database, a body it would not store)
};
CloudFailure FailureOf(const CloudError& e);
// "the cloud could not be reached", "the cloud refused access (permission
// denied)", "the cloud answered with an error (HTTP 500)", "the cloud's answer
// was too large"; a request never sent says why in its own words.
std::string FailureWords(const CloudError& e);
// "Import failed: <words>. Nothing was changed." / "Export failed: <words>."
std::string ImportFailedText(const std::string& words);
std::string ExportFailedText(const std::string& words);
// "Imported, but it cannot be saved yet (<why>). It is written as soon as the
// device takes writes again."
std::string ImportedNotSavedText(const std::string& why);

// Ids drawn for one account before giving up: a random 10-digit id is taken
// by chance practically never, so only a server that claims every id (a
// fault) runs out of draws.
inline constexpr int kMaxIdDraws = 5;

// A long answer is logged by its start and its length.
std::string LogExcerpt(const std::string& response);

// An import whose saves the store has not taken yet (another program holds
// the save file, the disk is full): the saves are in force in memory and are
// written the moment the store takes writes again. Process-wide, because the
// screen that imported may be gone by then.
class HeldImport {
  public:
    // The import was applied but the store still holds changes in memory.
    static void Hold(double now);
    static bool Waiting();
    // Why the store refuses, in the player's words.
    static std::string Why();
    // Every frame: tries the store again now and then (after 1, 2, 4, 8 s,
    // then every 10 s: each refused try may wait briefly for a lock), and
    // lets go once nothing is held any more.
    static void Step(double now);
    // Tests.
    static void Reset();
};

// The import that both flows below offer: the cloud copy fetched, the
// confirmation that shows what it holds, and the player's answer.
class CloudImport {
  public:
    std::string status;           // a line of feedback, empty for none
    bool confirmVisible = false;  // the import confirmation
    std::string confirmText;

    // The confirmation's Cancel.
    void CancelImport();

    void GetAllSavesCallback(const std::string& response,
                             const std::optional<CloudError>& e = std::nullopt);

  protected:
    // The confirmation's Replace: the fetched copy replaces the local saves,
    // under the id it was fetched by, and the import's date is kept, in one
    // write scope. False when nothing was fetched.
    bool ApplyImport(CloudBundle::AbsentConsumables absent);
    // The frame step's part of the import: the line changes once held saves
    // are written.
    void StepImport(double now);

    double now_ = 0;                      // the frame clock, as last given
    std::string importId_;                // the id the import is about
    bool ownCopy_ = false;                // importing the profile's own id
    std::optional<CloudBundle> pending_;  // fetched, waiting for the confirmation
};

// The start panel: create an account or import one.
class CloudStart : public std::enable_shared_from_this<CloudStart>, public CloudImport {
  public:
    static std::shared_ptr<CloudStart> Make() {
        return std::shared_ptr<CloudStart>(new CloudStart());
    }

    // What the panel shows, with the import's status and confirmation.
    bool startPanelVisible = true;
    bool profileChanged =
        false;  // the control bar should show the profile again (the screen clears it)
    // Creating the cloud account failed: the profile stays on this device
    // without an id, and the menu offers to try again.
    bool accountFailedVisible = false;
    std::string accountFailedText;

    // The per-frame step (the frame clock in seconds).
    void Update(double now);

    void CreateAccount(const std::string& userName);
    // The account failure's "try again": a new id, asked for and registered.
    void RetryAccount();
    // The account failure's "later": the profile stays local.
    void DismissAccountFailure();
    void ImportButton(const std::string& idText);
    // The import confirmation's Replace.
    void ConfirmImport();

    void GetUserSaveFireBase(const std::string& response,
                             const std::optional<CloudError>& e = std::nullopt);
    void PostUserSaveFireBase(const std::string& response,
                              const std::optional<CloudError>& e = std::nullopt);
    void PostAccountSaveFireBase(const std::string& response,
                                 const std::optional<CloudError>& e = std::nullopt);

  private:
    CloudStart() = default;
    void Register();
    void AskIdFree();
    void AccountFailed(const std::string& line, const std::string& words);
    std::string creatingId_;  // the id account creation is about
    int idDraws_ = 0;
};

// The settings screen's cloud section.
class CloudSettings : public std::enable_shared_from_this<CloudSettings>, public CloudImport {
  public:
    static std::shared_ptr<CloudSettings> Make() {
        return std::shared_ptr<CloudSettings>(new CloudSettings());
    }

    std::shared_ptr<AccountSave> accountSave;
    std::shared_ptr<UserSave> userSave;  // the process-wide profile, null when none is stored
    bool accountSaveIsFresh = false;
    bool accountRefreshReqPending = false;
    platform::Json saveCollection = platform::Json::object();
    // Set when the local data was deleted; the main menu consumes it.
    static bool localDataDeleted;

    // What the section shows, with the import's (and the export's) status and
    // the import's confirmation.
    bool notSetUpPanel = false;  // no database in this build: nothing is sent
    bool notConnectedPanel = false;
    bool cloudUnavailablePanel = false;
    std::string cloudUnavailableText;  // why, and when it is tried again
    bool retryVisible = false;         // the panel's "try again"
    bool pleaseWaitPanel = false;
    std::string userIdLabel;
    std::string importLabel;
    std::string exportLabel;
    std::string inputText;  // the id input, upper case
    bool importEnabled = false;
    bool exportEnabled = false;
    bool profileChanged = false;  // the control bar should show the profile again

    // A fetch that has not answered after this long shows the
    // cloud-unavailable panel instead of the please-wait one; it goes on.
    static constexpr double kHangSeconds = 4;

    // The section's start when the screen opens: the texts from the local
    // records, the id input empty.
    void Open();
    // The per-frame step (the frame clock in seconds).
    void Update(double now);

    void ImportButton();
    void ExportButton();
    void DeleteLocalDataButton();
    void ShowHideUserId();
    void UserIdInputOnChange(const std::string& text);
    void AccountSaveRefresh();
    void FillCloudSaveSettings();
    // The import confirmation's Replace.
    void ConfirmImport();
    // The cloud-unavailable panel's "try again": the account record is
    // fetched at once, also after a refusal.
    void RetryAccountRecord();

    void GetAccountSaveFireBase(const std::string& response,
                                const std::optional<CloudError>& e = std::nullopt);
    void GetUserSaveFireBase(const std::string& response,
                             const std::optional<CloudError>& e = std::nullopt);
    void PostAllSavesCallback(const std::string& response,
                              const std::optional<CloudError>& e = std::nullopt);
    void PostAccountSaveFireBase(const std::string& response,
                                 const std::optional<CloudError>& e = std::nullopt);

    // The account record fetch's waits after failures.
    CloudBackoff backoff;

  private:
    CloudSettings() = default;
    std::string OwnId() const { return userSave ? userSave->userId : std::string(); }
    void UpdateImportEnabled();
    void PostBundle();
    void RecordFetchFailed(const std::string& words, bool refused);
    void ShowUnavailable();
    std::string refreshId_;       // the id the pending account fetch is about
    double refreshStarted_ = 0;   // when it was sent
    std::string unavailableWhy_;  // what the last failed fetch met, in the player's words
    std::string exportId_;        // the id the export is about
    int idDraws_ = 0;
};

}  // namespace hellhand
