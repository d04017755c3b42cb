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
#include <memory>
#include <optional>
#include <string>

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
}  // namespace cloud_text

// Ids drawn for one account before giving up: a random 10-digit id is taken
// by chance practically never, so only a server that claims every id (a
// fault) runs out of draws.
inline constexpr int kMaxIdDraws = 5;

// A long answer is logged by its start and its length.
std::string LogExcerpt(const std::string& response);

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
    // and the import's date is kept, in one write scope. False when nothing
    // was fetched.
    bool ApplyImport(CloudBundle::AbsentConsumables absent);

    std::string importId_;                // the id the import is about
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

    void CreateAccount(const std::string& userName);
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
    void AskIdFree();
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
    bool notConnectedPanel = false;
    bool cloudUnavailablePanel = false;
    bool pleaseWaitPanel = false;
    std::string userIdLabel;
    std::string importLabel;
    std::string exportLabel;
    std::string inputText;  // the id input, upper case
    bool importEnabled = false;
    bool profileChanged = false;  // the control bar should show the profile again

    // The section's start when the screen opens: the texts from the local
    // records, the id input empty.
    void Open();
    // The per-frame step.
    void Update();

    void ImportButton();
    void ExportButton();
    void DeleteLocalDataButton();
    void ShowHideUserId();
    void UserIdInputOnChange(const std::string& text);
    void AccountSaveRefresh();
    void FillCloudSaveSettings();
    // The import confirmation's Replace.
    void ConfirmImport();

    void GetAccountSaveFireBase(const std::string& response,
                                const std::optional<CloudError>& e = std::nullopt);
    void GetUserSaveFireBase(const std::string& response,
                             const std::optional<CloudError>& e = std::nullopt);
    void PostAllSavesCallback(const std::string& response,
                              const std::optional<CloudError>& e = std::nullopt);
    void PostAccountSaveFireBase(const std::string& response,
                                 const std::optional<CloudError>& e = std::nullopt);

  private:
    CloudSettings() = default;
    std::string OwnId() const { return userSave ? userSave->userId : std::string(); }
    void UpdateImportEnabled();
    void PostBundle();
    std::string refreshId_;  // the id the pending account fetch is about
    std::string exportId_;   // the id the export is about
    int idDraws_ = 0;
};

}  // namespace hellhand
