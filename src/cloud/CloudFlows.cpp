#include "cloud/CloudFlows.h"

#include "cloud/CloudId.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/text/RichText.h"

namespace hellhand {

using platform::Log;

bool CloudSettings::localDataDeleted = false;

namespace {

// A date from the cloud or the store fills one line of a button at most.
constexpr std::size_t kDateShown = 40;

// The id of the process-wide profile (empty without one).
std::string CurrentId() {
    return UserSave::Instance()->userId;
}

bool StillAbout(const std::string& id, const char* flow) {
    if (!id.empty() && CurrentId() == id) return true;
    Log::Error(std::string(flow) +
               ": the profile changed while the request was under way; stopped");
    return false;
}

template <class Self, class Method>
auto Bind(const std::shared_ptr<Self>& self, Method m) {
    return [self, m](const std::string& response, const std::optional<CloudError>& e) {
        ((*self).*m)(response, e);
    };
}

void StoreImportDate() {
    auto& store = platform::Preferences();
    store.SetString(PrefKeys::SettingsLastSaveImport, FormatOffsetDate());
    store.Flush();
}

}  // namespace

std::string LogExcerpt(const std::string& response) {
    constexpr std::size_t kKeep = 200;
    if (response.size() <= kKeep) return response;
    return response.substr(0, kKeep) + "... (" + std::to_string(response.size()) + " characters)";
}

// ---- the import both flows share

void CloudImport::GetAllSavesCallback(const std::string& response,
                                      const std::optional<CloudError>& e) {
    if (e) {
        Log::Error("GetAllSavesCallback failed: " + response);
        status = cloud_text::kImportUnreachable;
        return;
    }
    if (IsNullAnswer(response)) {
        status = cloud_text::kNoCopy;
        return;
    }
    std::string why;
    auto bundle = CloudBundle::Parse(response, &why);
    if (!bundle) {
        Log::Error("GetAllSavesCallback failed: the cloud copy does not read as saves: " +
                   MaskCloudIdIn(why, importId_));
        status = cloud_text::kImportUnreadable;
        return;
    }
    Log::Info("GetAllSavesCallback successful: " + std::to_string(response.size()));
    confirmText = ImportConfirmationText(bundle->Summarize());
    pending_ = std::move(bundle);
    confirmVisible = true;
    status.clear();
}

bool CloudImport::ApplyImport(CloudBundle::AbsentConsumables absent) {
    confirmVisible = false;
    if (!pending_) return false;
    {
        platform::WriteScope scope;
        pending_->Apply(absent);
        // The process-wide records are read again from the copy.
        UserSave::GetSave();
        auto account = AccountSave::GetSave();
        StoreImportDate();
        account->SetLastMassImportDate();
    }
    pending_.reset();
    status = cloud_text::kImported;
    return true;
}

void CloudImport::CancelImport() {
    confirmVisible = false;
    pending_.reset();
    status.clear();
}

// ---- start panel

void CloudStart::CreateAccount(const std::string& userName) {
    if (userName.empty()) return;
    auto profile = UserSave::GetFreshSave(userName);
    profileChanged = true;
    creatingId_ = profile->userId;
    idDraws_ = 1;
    AskIdFree();
    startPanelVisible = false;
}

void CloudStart::AskIdFree() {
    DatabaseHandler::GetSaveFile(creatingId_, UserSave::kKey,
                                 Bind(shared_from_this(), &CloudStart::GetUserSaveFireBase));
}

void CloudStart::GetUserSaveFireBase(const std::string& response,
                                     const std::optional<CloudError>& e) {
    if (!StillAbout(creatingId_, "account creation")) return;
    if (e) {
        Log::Error("GetUserSaveFireBase failed: " + response);
        UserSave::Instance()->ResetId(true);
        profileChanged = true;
        return;
    }
    if (!IsNullAnswer(response)) {
        if (idDraws_ >= kMaxIdDraws) {
            Log::Error("GetUserSaveFireBase failed: no free cloud id after " +
                       std::to_string(idDraws_) + " draws");
            UserSave::Instance()->ResetId(true);
            profileChanged = true;
            return;
        }
        ++idDraws_;
        creatingId_ = UserSave::Instance()->ResetId();
        profileChanged = true;
        AskIdFree();
        return;
    }
    DatabaseHandler::PostSaveFile(creatingId_, UserSave::kKey, UserSave::InstanceText(),
                                  Bind(shared_from_this(), &CloudStart::PostUserSaveFireBase));
}

void CloudStart::PostUserSaveFireBase(const std::string& response,
                                      const std::optional<CloudError>& e) {
    if (!StillAbout(creatingId_, "account creation")) return;
    if (e) {
        Log::Error("PostUserSaveFireBase failed: " + response);
        UserSave::Instance()->ResetId(true);
        profileChanged = true;
        return;
    }
    Log::Info("Posted successfully: " + LogExcerpt(MaskCloudIdIn(response, creatingId_)));
    auto account = AccountSave::GetSave();
    account->SetSaveMeta(SaveType::User);
    DatabaseHandler::PostSaveFile(creatingId_, AccountSave::kKey, AccountSave::InstanceText(),
                                  Bind(shared_from_this(), &CloudStart::PostAccountSaveFireBase));
}

void CloudStart::PostAccountSaveFireBase(const std::string& response,
                                         const std::optional<CloudError>& e) {
    if (e)
        Log::Error("PostAccountSaveFireBase failed: " + response);
    else
        Log::Info("Posted successfully: " + LogExcerpt(MaskCloudIdIn(response, creatingId_)));
}

void CloudStart::ImportButton(const std::string& idText) {
    if (!IsCloudIdForm(idText)) return;
    importId_ = idText;
    status = cloud_text::kImporting;
    DatabaseHandler::GetAllSaves(idText,
                                 Bind(shared_from_this(), &CloudStart::GetAllSavesCallback));
}

void CloudStart::ConfirmImport() {
    if (!ApplyImport(CloudBundle::AbsentConsumables::EmptyText)) return;
    profileChanged = true;
    startPanelVisible = false;
}

// ---- settings screen

void CloudSettings::Open() {
    accountSave = AccountSave::GetSave();
    userSave = UserSave::GetSave();
    // The section shows the local record until the cloud's arrives (and
    // while it cannot be fetched).
    FillCloudSaveSettings();
    UserIdInputOnChange("");
}

void CloudSettings::Update() {
    if (platform::Device::Reachability() == platform::NetworkReachability::NotReachable) {
        notConnectedPanel = true;
        return;
    }
    notConnectedPanel = false;
    if (!accountSaveIsFresh && !accountRefreshReqPending) AccountSaveRefresh();
}

void CloudSettings::AccountSaveRefresh() {
    const std::string id = OwnId();
    if (!id.empty() && !IsCloudIdForm(id))
        Log::Error("cloud: the profile's id " + MaskCloudId(id) +
                   " is not a cloud id; its account record is not fetched");
    if (!IsCloudIdForm(id)) {
        FillCloudSaveSettings();
        accountSaveIsFresh = true;
        pleaseWaitPanel = false;
        cloudUnavailablePanel = false;
        return;
    }
    pleaseWaitPanel = true;
    refreshId_ = id;
    accountRefreshReqPending = true;
    DatabaseHandler::GetSaveFile(id, AccountSave::kKey,
                                 Bind(shared_from_this(), &CloudSettings::GetAccountSaveFireBase));
}

void CloudSettings::GetAccountSaveFireBase(const std::string& response,
                                           const std::optional<CloudError>& e) {
    accountRefreshReqPending = false;
    if (CurrentId() != refreshId_)
        return;  // another profile now: the next frame fetches its record
    if (e) {
        Log::Error("GetAccountSaveFireBase failed: " + response);
        pleaseWaitPanel = false;
        cloudUnavailablePanel = true;
        return;
    }
    if (!IsNullAnswer(response)) accountSave = AccountSave::SetSave(response);
    FillCloudSaveSettings();
    accountSaveIsFresh = true;
    pleaseWaitPanel = false;
    cloudUnavailablePanel = false;
}

void CloudSettings::FillCloudSaveSettings() {
    userIdLabel = OwnId().empty() ? "User ID: " : "User ID: **********";
    const std::string imported = platform::Preferences().GetString(
        PrefKeys::SettingsLastSaveImport, PrefKeys::SettingsLastSaveImportDefault);
    importLabel = "Import from Cloud \n<color=#aaaaaa><size=25>(Last time imported: " +
                  platform::EscapeRichText(platform::PlainLine(imported, kDateShown)) +
                  ")</size></color>";
    const std::string exported =
        accountSave ? accountSave->lastMassExportDate : std::string("Never");
    exportLabel = "Export to Cloud \n<color=#aaaaaa><size=25>(Last time exported: " +
                  platform::EscapeRichText(platform::PlainLine(exported, kDateShown)) +
                  ")</size></color>";
    UpdateImportEnabled();
}

void CloudSettings::ShowHideUserId() {
    if (userIdLabel.size() <= 12) return;
    if (userIdLabel.find('*') != std::string::npos)
        userIdLabel = "User ID: " + OwnId();
    else
        userIdLabel = "User ID: **********";
}

void CloudSettings::UserIdInputOnChange(const std::string& text) {
    inputText = ToUpperAscii(text);
    UpdateImportEnabled();
}

void CloudSettings::UpdateImportEnabled() {
    // Ten characters that are not an id would import the own copy instead:
    // only an empty input (own id) or a real id enables the import.
    importEnabled = (inputText.empty() && IsCloudIdForm(OwnId())) || IsCloudIdForm(inputText);
}

void CloudSettings::ImportButton() {
    const std::string id = IsCloudIdForm(inputText) ? inputText : OwnId();
    if (!IsCloudIdForm(id)) return;
    importId_ = id;
    status = cloud_text::kImporting;
    DatabaseHandler::GetAllSaves(id, Bind(shared_from_this(), &CloudSettings::GetAllSavesCallback));
}

void CloudSettings::ConfirmImport() {
    if (!ApplyImport(CloudBundle::AbsentConsumables::Defaults)) return;
    userSave = UserSave::Instance();
    accountSave = AccountSave::Instance();
    FillCloudSaveSettings();
    profileChanged = true;
}

void CloudSettings::ExportButton() {
    saveCollection = BuildExportBundle();
    userSave = UserSave::Instance();  // the reads above made new instances
    if (!saveCollection.contains(UserSave::kKey)) {
        userSave = nullptr;
        Log::Error("PostAllSavesCallback failed: there is no profile to export");
        status = cloud_text::kNoProfile;
        return;
    }
    const std::string why =
        DatabaseHandler::CheckBody(saveCollection, platform::Dump(saveCollection).size(), true);
    if (!why.empty()) {
        Log::Error("PostAllSavesCallback failed: " + why);
        status = cloud_text::kExportRefused;
        return;
    }
    status = cloud_text::kExporting;
    if (IsCloudIdForm(OwnId())) {
        exportId_ = OwnId();
        PostBundle();
        return;
    }
    // An imported profile may carry any text as its id: it gets a real one.
    if (!OwnId().empty())
        Log::Error("export: the profile's id " + MaskCloudId(OwnId()) +
                   " is not a cloud id; drawing a new one");
    idDraws_ = 1;
    exportId_ = userSave->ResetId();
    FillCloudSaveSettings();
    DatabaseHandler::GetSaveFile(exportId_, UserSave::kKey,
                                 Bind(shared_from_this(), &CloudSettings::GetUserSaveFireBase));
}

void CloudSettings::PostBundle() {
    DatabaseHandler::PostAllSavesJson(
        exportId_, saveCollection, Bind(shared_from_this(), &CloudSettings::PostAllSavesCallback));
}

void CloudSettings::GetUserSaveFireBase(const std::string& response,
                                        const std::optional<CloudError>& e) {
    if (!StillAbout(exportId_, "export")) return;
    auto fail = [&](const std::string& line, const char* shown) {
        Log::Error(line);
        UserSave::Instance()->ResetId(true);
        userSave = UserSave::Instance();
        FillCloudSaveSettings();
        status = shown;
    };
    if (e) {
        fail("GetUserSaveFireBase failed: " + response, cloud_text::kExportFailed);
        return;
    }
    if (!IsNullAnswer(response)) {
        if (idDraws_ >= kMaxIdDraws) {
            fail("GetUserSaveFireBase failed: no free cloud id after " + std::to_string(idDraws_) +
                     " draws",
                 cloud_text::kNoFreeId);
            return;
        }
        ++idDraws_;
        exportId_ = UserSave::Instance()->ResetId();
        userSave = UserSave::Instance();
        DatabaseHandler::GetSaveFile(exportId_, UserSave::kKey,
                                     Bind(shared_from_this(), &CloudSettings::GetUserSaveFireBase));
        return;
    }
    // The copy carries the id it is stored under, so a device that imports it
    // exports to the same place.
    if (saveCollection.contains(UserSave::kKey))
        saveCollection[UserSave::kKey]["userId"] = exportId_;
    PostBundle();
}

void CloudSettings::PostAllSavesCallback(const std::string& response,
                                         const std::optional<CloudError>& e) {
    if (e) {
        Log::Error("PostAllSavesCallback failed: " + response);
        status = cloud_text::kExportFailed;
        return;
    }
    Log::Info("Posted successfully: " + LogExcerpt(MaskCloudIdIn(response, exportId_)));
    if (!StillAbout(exportId_, "export")) return;
    {
        platform::WriteScope scope;
        accountSave = AccountSave::GetSave();
        accountSave->SetAllSaveMeta();
        accountSave->SetLastMassExportDate();
    }
    userSave = UserSave::Instance();
    FillCloudSaveSettings();
    DatabaseHandler::PostSaveFile(
        exportId_, AccountSave::kKey, AccountSave::InstanceText(),
        Bind(shared_from_this(), &CloudSettings::PostAccountSaveFireBase));
    status = cloud_text::kExported;
}

void CloudSettings::PostAccountSaveFireBase(const std::string& response,
                                            const std::optional<CloudError>& e) {
    if (e)
        Log::Error("PostAccountSaveFireBase failed: " + response);
    else
        Log::Info("Posted successfully: " + LogExcerpt(MaskCloudIdIn(response, exportId_)));
}

void CloudSettings::DeleteLocalDataButton() {
    auto& store = platform::Preferences();
    store.DeleteAll();
    store.Flush();
    AccountSave::DeleteObj();
    AchievementSave::DeleteObj();
    CampaignSave::DeleteObj();
    CharacterConsInventory::DeleteObj();
    CharacterEquipment::DeleteObj();
    CharacterInventory::DeleteObj();
    DungeonSave::DeleteObj();
    KeyInventory::DeleteObj();
    UserSave::DeleteObj();
    localDataDeleted = true;
    userSave = nullptr;
    accountSave = AccountSave::Instance();
    pending_.reset();
    confirmVisible = false;
    profileChanged = true;
    FillCloudSaveSettings();
    status = cloud_text::kDeleted;
}

}  // namespace hellhand
