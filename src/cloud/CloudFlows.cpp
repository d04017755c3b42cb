/*
 * Moves a profile's saves between this device and the cloud as chains of callbacks: a button sends
 * a request, and its handler either sends the next one or leaves text and flags for the screen to
 * show. Account creation asks whether an id is free, then posts the user record, then the account
 * record. An export posts one bundle under the profile's id, drawing a free id first when the
 * profile has no valid one. An import parks the parsed copy in pending_ until the player confirms.
 * Update supplies the clock that the waits and retries measure against, so it has to run every
 * frame.
 */
#include "cloud/CloudFlows.h"

#include <algorithm>
#include <cctype>

#include "cloud/CloudId.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Preferences.h"
#include "platform/text/RichText.h"

namespace hellhand {

using platform::HttpErrorKind;
using platform::Log;

// Static, so the flag outlasts the settings flow that set it.
bool CloudSettings::localDataDeleted = false;

namespace {

// A date from the cloud or the store fills one line of a button at most.
constexpr std::size_t kDateShown = 26;

// The id of the process-wide profile (empty without one).
std::string CurrentId() {
    return UserSave::Instance()->userId;
}

// An empty id counts as a mismatch even when the profile's id is empty too; otherwise an answer
// could be taken for any profile that has no id.
bool StillAbout(const std::string& id, const char* flow) {
    if (!id.empty() && CurrentId() == id) return true;
    Log::Error(std::string(flow) +
               ": the profile changed while the request was under way; stopped");
    return false;
}

// The lambda owns a shared_ptr to the flow, so the flow must itself be held by a shared_ptr, which
// the Make functions ensure. Method is deduced apart from Self because GetAllSavesCallback belongs
// to the base CloudImport, and a pointer to it has the base's type even when written as
// CloudStart's.
template <class Self, class Method>
auto Bind(const std::shared_ptr<Self>& self, Method m) {
    return [self, m](const std::string& response, const std::optional<CloudError>& e) {
        ((*self).*m)(response, e);
    };
}

// This date is a preference of its own, apart from the one SetLastMassImportDate puts in the
// account record. FillCloudSaveSettings reads this one for the import label.
void StoreImportDate() {
    auto& store = platform::Preferences();
    store.SetString(PrefKeys::SettingsLastSaveImport, FormatOffsetDate());
    store.Flush();
}

// The status line a refused upload gets: its own words for the two reasons
// the game refuses before sending, the cloud's otherwise.
std::string ExportFailure(const std::string& response, const CloudError& e) {
    if (e.kind == HttpErrorKind::Refused && !DatabaseHandler::Configured())
        return cloud_text::kNotSetUp;
    // The match is on the wording of the refusal text, so that phrase has to stay the same where
    // the refusal is worded, or the player gets the general failure line.
    if (e.kind == HttpErrorKind::Refused && response.find("upload not sent") != std::string::npos)
        return cloud_text::kExportRefused;
    return ExportFailedText(FailureWords(e));
}

// The held import, process-wide.
struct Held {
    bool waiting = false;
    // A time on the frame clock, the same one Step receives.
    double nextTry = 0;
    // Flushes tried since Hold; the wait before the next one grows with it.
    int tries = 0;
};
// A function-local static, built on first use, so it does not depend on the order in which globals
// are initialised.
Held& H() {
    static Held h;
    return h;
}

}  // namespace

// ---- failures in the player's words

CloudFailure FailureOf(const CloudError& e) {
    // The transport kinds leave the switch and end in the final return, so an error kind without a
    // case of its own is also told as unreachable.
    switch (e.kind) {
        case HttpErrorKind::Refused:
            return CloudFailure::NotSent;
        case HttpErrorKind::Status:
            // Only these two statuses count as a refusal, and that matters beyond the wording:
            // GetAccountSaveFireBase passes it to the backoff as refused. A 404 or a 500 is a
            // ServerError and is retried on a timer.
            return e.status == 401 || e.status == 403 ? CloudFailure::Refused
                                                      : CloudFailure::ServerError;
        case HttpErrorKind::TooLarge:
            return CloudFailure::TooLarge;
        case HttpErrorKind::Connect:
        case HttpErrorKind::Timeout:
        case HttpErrorKind::Tls:
        case HttpErrorKind::Transport:
            break;
    }
    return CloudFailure::Unreachable;
}

std::string FailureWords(const CloudError& e) {
    switch (FailureOf(e)) {
        case CloudFailure::Refused:
            return "the cloud refused access (permission denied)";
        case CloudFailure::ServerError:
            return "the cloud answered with an error (HTTP " + std::to_string(e.status) + ")";
        case CloudFailure::TooLarge:
            return "the cloud's answer was too large";
        case CloudFailure::NotSent:
            // A request can stay unsent for two reasons, and the missing database is told apart
            // here because trying again cannot help then.
            return DatabaseHandler::Configured() ? "the request was not sent"
                                                 : "no cloud database is set up in this build";
        case CloudFailure::Unreachable:
            break;
    }
    return "the cloud could not be reached";
}

std::string ImportFailedText(const std::string& words) {
    return "Import failed: " + words + ". Nothing was changed.";
}

std::string ExportFailedText(const std::string& words) {
    return "Export failed: " + words + ".";
}

std::string ImportedNotSavedText(const std::string& why) {
    return "Imported, but it cannot be saved yet (" + why +
           "). It is written as soon as the device takes writes again.";
}

std::string LogExcerpt(const std::string& response) {
    return platform::Excerpt(response);
}

// ---- an import the store has not taken yet

void HeldImport::Hold(double now) {
    // The first retry comes one second after the import, and a second import that is held starts
    // the waits afresh.
    H() = {true, now + 1, 0};
    Log::Error("cloud: the imported saves cannot be written yet (" + Why() +
               "); they are in force and are written once the store takes writes");
}

bool HeldImport::Waiting() {
    return H().waiting;
}

std::string HeldImport::Why() {
    std::string why = platform::Preferences().WriteProblem();
    return why.empty() ? "the save file cannot be written" : why;
}

void HeldImport::Step(double now) {
    Held& h = H();
    if (!h.waiting) return;
    // Any other write may have carried the import into the store meanwhile.
    if (platform::UnsavedChanges() > 0 && now >= h.nextTry) {
        // Flushes only when changes are pending and the wait is over, so a store that keeps
        // refusing is not asked again on every frame.
        platform::Preferences().Flush();
        ++h.tries;
        // Held at 100 s, the flushes fall at 101, 103, 107, 115 and 125 s, then every 10 s: after
        // the fourth try 1 << 4 gives 16, which is cut to 10. Capping the shift at 4 also keeps it
        // from overflowing however long the store refuses.
        h.nextTry = now + std::min(10.0, static_cast<double>(1 << std::min(h.tries, 4)));
    }
    // While a write scope is open its writes may not be finished, so an unsaved count of zero is
    // not taken as the end until the scope has closed.
    if (platform::UnsavedChanges() == 0 && !platform::WriteScope::Open()) {
        h.waiting = false;
        Log::Info("cloud: the imported saves are written now");
    }
}

void HeldImport::Reset() {
    H() = {};
}

// ---- the import both flows share

void CloudImport::GetAllSavesCallback(const std::string& response,
                                      const std::optional<CloudError>& e) {
    if (e) {
        Log::Error("GetAllSavesCallback failed: " + LogExcerpt(response));
        status = ImportFailedText(FailureWords(*e));
        return;
    }
    // A null answer is a successful request for a node that does not exist, so it gets its own
    // line and not the failure text.
    if (IsNullAnswer(response)) {
        status = cloud_text::kNoCopy;
        return;
    }
    std::string why;
    auto bundle = CloudBundle::Parse(response, &why);
    if (!bundle) {
        // The parser's reason may quote the id, so it is masked before it reaches the log.
        Log::Error("GetAllSavesCallback failed: the cloud copy does not read as saves: " +
                   LogExcerpt(MaskCloudIdIn(why, importId_)));
        // Too long a text is said as it is; anything else is unreadable.
        status = why.starts_with("the cloud copy holds a text ")
                     ? ImportFailedText(why)
                     : std::string(cloud_text::kImportUnreadable);
        return;
    }
    Log::Info("GetAllSavesCallback successful: " + std::to_string(response.size()));
    // The copy is imported under the id it was asked for, whatever id its
    // profile names: a node that names another player's id must not make
    // this device export over that player's copy.
    if (bundle->user && bundle->user->userId != importId_) {
        Log::Error("GetAllSavesCallback: the cloud copy names the id " +
                   MaskCloudId(bundle->user->userId) + "; it is imported under " +
                   MaskCloudId(importId_));
        bundle->user->userId = importId_;
    }
    CloudBundle::Summary summary = bundle->Summarize();
    // The profile's own id is masked, as on the settings screen. Another id is shown whole, so the
    // player can compare it with what was typed.
    summary.cloudId = ownCopy_ ? MaskCloudId(importId_) + " (your own)" : importId_;
    confirmText = ImportConfirmationText(summary);
    // Nothing local has changed up to here; the copy waits for ApplyImport or CancelImport, and a
    // later fetch replaces it.
    pending_ = std::move(bundle);
    confirmVisible = true;
    status.clear();
}

// Closes the confirmation whatever happens, and clears pending_ after use, so a second
// confirmation returns false and cannot apply the same copy twice.
bool CloudImport::ApplyImport(CloudBundle::AbsentConsumables absent) {
    confirmVisible = false;
    if (!pending_) return false;
    {
        // The copy and both import dates are written within this one scope. The block has to end
        // before UnsavedChanges is asked below, because the answer should tell whether the store
        // took the finished import.
        platform::WriteScope scope;
        pending_->Apply(absent);
        // The process-wide records are read again from the copy.
        UserSave::GetSave();
        // Fetched after Apply, so the import date goes into the imported account record and not
        // into the one it replaced.
        auto account = AccountSave::GetSave();
        StoreImportDate();
        account->SetLastMassImportDate();
    }
    pending_.reset();
    if (platform::UnsavedChanges() > 0) {
        HeldImport::Hold(now_);
        status = ImportedNotSavedText(HeldImport::Why());
    } else {
        status = cloud_text::kImported;
    }
    return true;
}

void CloudImport::StepImport(double now) {
    // ApplyImport has no time of its own and hands this value to HeldImport::Hold.
    now_ = now;
    HeldImport::Step(now);
    // The prefix has to match the start of ImportedNotSavedText. Testing it leaves alone any other
    // line that has replaced the message meanwhile, such as an export's.
    if (!HeldImport::Waiting() && status.starts_with("Imported, but"))
        status = cloud_text::kImported;
}

void CloudImport::CancelImport() {
    confirmVisible = false;
    pending_.reset();
    status.clear();
}

// ---- start panel

void CloudStart::Update(double now) {
    StepImport(now);
}

// The local profile exists before anything is sent, so the player can go on whatever the cloud
// answers.
void CloudStart::CreateAccount(const std::string& userName) {
    if (userName.empty()) return;
    auto profile = UserSave::GetFreshSave(userName);
    profileChanged = true;
    startPanelVisible = false;
    if (!DatabaseHandler::Configured()) {
        // Nothing to register with: the profile is local, as if offline.
        Log::Info("account creation: " + std::string(cloud_text::kNotSetUp) +
                  "; the profile stays on this device");
        // With true, ResetId leaves the profile without a cloud id; without an argument it draws
        // and returns a new one.
        profile->ResetId(true);
        return;
    }
    // Each later answer is checked against this id before it may touch the profile.
    creatingId_ = profile->userId;
    Register();
}

void CloudStart::Register() {
    // The id the profile already has counts as the first draw. With kMaxIdDraws at 5, at most five
    // ids are asked about, and the fifth one found taken ends the attempt.
    idDraws_ = 1;
    accountFailedVisible = false;
    AskIdFree();
}

// The failure removed the profile's id, so a retry has to draw a new one before it can register.
void CloudStart::RetryAccount() {
    accountFailedVisible = false;
    if (!DatabaseHandler::Configured() || !UserSave::Instance()) return;
    creatingId_ = UserSave::Instance()->ResetId();
    profileChanged = true;
    Register();
}

void CloudStart::DismissAccountFailure() {
    accountFailedVisible = false;
}

// The line goes to the log and the words go to the player. Removing the id also means that a late
// answer about creatingId_ no longer matches the profile and is dropped by StillAbout.
void CloudStart::AccountFailed(const std::string& line, const std::string& words) {
    Log::Error(line);
    UserSave::Instance()->ResetId(true);
    profileChanged = true;
    accountFailedText = "Creating your cloud account failed: " + words +
                        ".\nYour profile is kept on this device, without a cloud ID.";
    accountFailedVisible = true;
}

void CloudStart::AskIdFree() {
    DatabaseHandler::GetSaveFile(creatingId_, UserSave::kKey,
                                 Bind(shared_from_this(), &CloudStart::GetUserSaveFireBase));
}

void CloudStart::GetUserSaveFireBase(const std::string& response,
                                     const std::optional<CloudError>& e) {
    if (!StillAbout(creatingId_, "account creation")) return;
    if (e) {
        AccountFailed("GetUserSaveFireBase failed: " + LogExcerpt(response), FailureWords(*e));
        return;
    }
    // Anything but null under this id means that another profile is stored there. Posting would
    // overwrite it, so a new id is drawn and the question is asked again.
    if (!IsNullAnswer(response)) {
        if (idDraws_ >= kMaxIdDraws) {
            AccountFailed("GetUserSaveFireBase failed: no free cloud id after " +
                              std::to_string(idDraws_) + " draws",
                          "no free cloud ID was found");
            return;
        }
        ++idDraws_;
        creatingId_ = UserSave::Instance()->ResetId();
        profileChanged = true;
        AskIdFree();
        return;
    }
    // The text is taken now and not when the flow began, so it carries the id that was finally
    // found free.
    DatabaseHandler::PostSaveFile(creatingId_, UserSave::kKey, UserSave::InstanceText(),
                                  Bind(shared_from_this(), &CloudStart::PostUserSaveFireBase));
}

void CloudStart::PostUserSaveFireBase(const std::string& response,
                                      const std::optional<CloudError>& e) {
    if (!StillAbout(creatingId_, "account creation")) return;
    if (e) {
        AccountFailed("PostUserSaveFireBase failed: " + LogExcerpt(response), FailureWords(*e));
        return;
    }
    Log::Info("Posted successfully: " + LogExcerpt(MaskCloudIdIn(response, creatingId_)));
    auto account = AccountSave::GetSave();
    // The metadata is set before InstanceText is read below, so the posted account record already
    // includes it.
    account->SetSaveMeta(SaveType::User);
    DatabaseHandler::PostSaveFile(creatingId_, AccountSave::kKey, AccountSave::InstanceText(),
                                  Bind(shared_from_this(), &CloudStart::PostAccountSaveFireBase));
}

// By now the user record is stored, so a failure here is only logged: the account stands and the
// profile keeps its id. No local data is touched, which is why the profile is not checked.
void CloudStart::PostAccountSaveFireBase(const std::string& response,
                                         const std::optional<CloudError>& e) {
    if (e)
        Log::Error("PostAccountSaveFireBase failed: " + LogExcerpt(response));
    else
        Log::Info("Posted successfully: " + LogExcerpt(MaskCloudIdIn(response, creatingId_)));
}

void CloudStart::ImportButton(const std::string& idText) {
    // Text that is not an id is ignored without a message and leaves the current status as it was.
    if (!IsCloudIdForm(idText)) return;
    if (!DatabaseHandler::Configured()) {
        status = cloud_text::kNotSetUp;
        return;
    }
    importId_ = idText;
    // This flow never marks a copy as the player's own, so the confirmation shows the id in full.
    ownCopy_ = false;
    status = cloud_text::kImporting;
    DatabaseHandler::GetAllSaves(idText,
                                 Bind(shared_from_this(), &CloudStart::GetAllSavesCallback));
}

void CloudStart::ConfirmImport() {
    // Consumables missing from the copy are handled as EmptyText here, whereas the settings screen
    // asks for Defaults.
    if (!ApplyImport(CloudBundle::AbsentConsumables::EmptyText)) return;
    profileChanged = true;
    startPanelVisible = false;
}

// ---- settings screen

void CloudSettings::Open() {
    accountSave = AccountSave::GetSave();
    userSave = UserSave::GetSave();
    // Set before the labels are filled, because FillCloudSaveSettings derives both button states
    // from it.
    notSetUpPanel = !DatabaseHandler::Configured();
    // The section shows the local record until the cloud's arrives (and
    // while it cannot be fetched).
    FillCloudSaveSettings();
    UserIdInputOnChange("");
}

void CloudSettings::Update(double now) {
    // Comes before the early returns, so held saves are still written without a database or a
    // connection, and now_ is current for everything below.
    StepImport(now);
    if (notSetUpPanel) return;  // no database: nothing is ever sent
    if (platform::Device::Reachability() == platform::NetworkReachability::NotReachable) {
        notConnectedPanel = true;
        return;
    }
    notConnectedPanel = false;
    // Three conditions keep this from sending a request every frame: the record is not fetched
    // yet, no fetch is under way, and the backoff's wait is over.
    if (!accountSaveIsFresh && !accountRefreshReqPending && backoff.Due(now)) AccountSaveRefresh();
    // A fetch that hangs gives the screen back; its answer still counts when it comes.
    if (accountRefreshReqPending && pleaseWaitPanel && now - refreshStarted_ >= kHangSeconds) {
        pleaseWaitPanel = false;
        ShowUnavailable();
    }
    // Rebuilt every frame so that the countdown in the text keeps moving.
    if (cloudUnavailablePanel) ShowUnavailable();
}

// Three states are told apart: a fetch under way, a refusal that waits for the player, and a timed
// wait. Only the last two offer the retry button, as pressing it during a fetch would start
// nothing new.
void CloudSettings::ShowUnavailable() {
    cloudUnavailablePanel = true;
    if (accountRefreshReqPending) {
        // A retry under way keeps saying what the last one met, until it hangs too.
        const bool hangs = now_ - refreshStarted_ >= kHangSeconds;
        cloudUnavailableText = hangs || unavailableWhy_.empty()
                                   ? std::string(cloud_text::kStillWaiting)
                                   : unavailableWhy_ + " Retrying now...";
        retryVisible = false;
    } else if (backoff.WaitsForPlayer()) {
        cloudUnavailableText = cloud_text::kRecordRefused;
        retryVisible = true;
    } else {
        // At least 1, so the text never says it retries in 0 s.
        const int left = std::max(1, backoff.SecondsLeft(now_));
        cloudUnavailableText = unavailableWhy_ + " Retrying in " + std::to_string(left) + " s";
        retryVisible = true;
    }
}

void CloudSettings::AccountSaveRefresh() {
    const std::string id = OwnId();
    if (!id.empty() && !IsCloudIdForm(id))
        Log::Error("cloud: the profile's id " + MaskCloudId(id) +
                   " is not a cloud id; its account record is not fetched");
    if (!IsCloudIdForm(id) || notSetUpPanel) {
        FillCloudSaveSettings();
        // Without a usable id there is nothing to fetch, so the local record counts as fresh;
        // otherwise Update would come back here again and again.
        accountSaveIsFresh = true;
        pleaseWaitPanel = false;
        cloudUnavailablePanel = false;
        return;
    }
    // The first fetch covers the screen; later ones go on behind the
    // cloud-unavailable panel, which keeps saying what happens.
    if (!cloudUnavailablePanel) pleaseWaitPanel = true;
    refreshId_ = id;
    refreshStarted_ = now_;
    // Set before ShowUnavailable, which picks its text by this flag, and before the request, so
    // that the handler is the one to clear it.
    accountRefreshReqPending = true;
    if (cloudUnavailablePanel) ShowUnavailable();
    DatabaseHandler::GetSaveFile(id, AccountSave::kKey,
                                 Bind(shared_from_this(), &CloudSettings::GetAccountSaveFireBase));
}

void CloudSettings::RetryAccountRecord() {
    // Sends nothing itself; it only ends the wait, and the next Update that finds a connection
    // starts the fetch.
    backoff.PlayerActed();
}

void CloudSettings::RecordFetchFailed(const std::string& words, bool refused) {
    // Comes before ShowUnavailable, which reads the backoff for the countdown or the wait for the
    // player.
    backoff.Failed(now_, refused);
    pleaseWaitPanel = false;
    // "the cloud could not be reached" -> "The cloud could not be reached."
    unavailableWhy_ = words;
    if (!unavailableWhy_.empty()) unavailableWhy_[0] = static_cast<char>(std::toupper(words[0]));
    unavailableWhy_ += ".";
    ShowUnavailable();
}

void CloudSettings::GetAccountSaveFireBase(const std::string& response,
                                           const std::optional<CloudError>& e) {
    // Cleared before the profile check: if it stayed set for an answer about an earlier profile,
    // Update would never fetch the current one's record.
    accountRefreshReqPending = false;
    if (CurrentId() != refreshId_)
        return;  // another profile now: the next frame fetches its record
    if (e) {
        Log::Error("GetAccountSaveFireBase failed: " + LogExcerpt(response));
        RecordFetchFailed(FailureWords(*e), FailureOf(*e) == CloudFailure::Refused);
        return;
    }
    // A null answer means the cloud has no account record yet. That counts as success: the local
    // record stays and the retries end.
    if (!IsNullAnswer(response)) {
        // Only a record of the account's form replaces the local one.
        std::string why;
        auto record = ReadAccountRecord(response, &why);
        if (!record) {
            Log::Error("GetAccountSaveFireBase failed: the cloud's account record " +
                       LogExcerpt(MaskCloudIdIn(why, refreshId_)) + "; the local one stays");
            RecordFetchFailed("the cloud's account record could not be read", false);
            return;
        }
        // The process-wide record is replaced first, since WriteInstance writes whatever that is;
        // the screen's pointer then follows it.
        AccountSave::Instance() = record;
        AccountSave::WriteInstance();
        accountSave = record;
    }
    backoff.Succeeded();
    FillCloudSaveSettings();
    accountSaveIsFresh = true;
    pleaseWaitPanel = false;
    cloudUnavailablePanel = false;
    retryVisible = false;
}

void CloudSettings::FillCloudSaveSettings() {
    // The mask has ten characters whatever the id's length, so it gives nothing away.
    userIdLabel = OwnId().empty() ? "User ID: " : "User ID: **********";
    const std::string imported = platform::Preferences().GetString(
        PrefKeys::SettingsLastSaveImport, PrefKeys::SettingsLastSaveImportDefault);
    // The date may come from a store or a cloud copy, so any markup in it is escaped. It is cut to
    // length first, because a cut made after escaping could split an escape.
    importLabel = "Import from Cloud \n<color=#aaaaaa><size=25>(Last time imported: " +
                  platform::EscapeRichText(platform::PlainLine(imported, kDateShown)) +
                  ")</size></color>";
    const std::string exported =
        accountSave ? accountSave->lastMassExportDate : std::string("Never");
    exportLabel = "Export to Cloud \n<color=#aaaaaa><size=25>(Last time exported: " +
                  platform::EscapeRichText(platform::PlainLine(exported, kDateShown)) +
                  ")</size></color>";
    exportEnabled = !notSetUpPanel;
    UpdateImportEnabled();
}

void CloudSettings::ShowHideUserId() {
    // The bare prefix has 9 characters and the masked label 19, so a label this short has no id
    // worth toggling.
    if (userIdLabel.size() <= 12) return;
    if (userIdLabel.find('*') != std::string::npos)
        userIdLabel = "User ID: " + platform::PlainLine(OwnId(), 20);
    else
        userIdLabel = "User ID: **********";
}

void CloudSettings::UserIdInputOnChange(const std::string& text) {
    inputText = ToUpperAscii(text);
    UpdateImportEnabled();
}

// Runs after each change of the input and after each refill of the labels, since the result
// depends on the typed text, the profile's own id and the database.
void CloudSettings::UpdateImportEnabled() {
    // Ten characters that are not an id would import the own copy instead:
    // only an empty input (own id) or a real id enables the import.
    importEnabled = !notSetUpPanel &&
                    ((inputText.empty() && IsCloudIdForm(OwnId())) || IsCloudIdForm(inputText));
}

void CloudSettings::ImportButton() {
    if (notSetUpPanel) return;
    const std::string id = IsCloudIdForm(inputText) ? inputText : OwnId();
    if (!IsCloudIdForm(id)) return;
    importId_ = id;
    // Typing one's own id counts as the own copy too, so the confirmation masks it.
    ownCopy_ = id == OwnId();
    status = cloud_text::kImporting;
    DatabaseHandler::GetAllSaves(id, Bind(shared_from_this(), &CloudSettings::GetAllSavesCallback));
}

void CloudSettings::ConfirmImport() {
    if (!ApplyImport(CloudBundle::AbsentConsumables::Defaults)) return;
    // The import replaced the process-wide records. The screen's pointers have to follow before
    // the labels are filled, or the old id and dates would be shown.
    userSave = UserSave::Instance();
    accountSave = AccountSave::Instance();
    FillCloudSaveSettings();
    profileChanged = true;
}

void CloudSettings::ExportButton() {
    if (notSetUpPanel) {
        status = cloud_text::kNotSetUp;
        return;
    }
    saveCollection = BuildExportBundle();
    userSave = UserSave::Instance();  // the reads above made new instances
    if (!saveCollection.contains(UserSave::kKey)) {
        userSave = nullptr;
        Log::Error("PostAllSavesCallback failed: there is no profile to export");
        status = cloud_text::kNoProfile;
        return;
    }
    // The size is checked before anything is sent and before an id is drawn, so saves that are too
    // large leave the profile's id untouched.
    const std::string why =
        DatabaseHandler::CheckBody(saveCollection, platform::Dump(saveCollection).size(), true);
    if (!why.empty()) {
        Log::Error("PostAllSavesCallback failed: " + why);
        status = cloud_text::kExportRefused;
        return;
    }
    status = cloud_text::kExporting;
    // A profile with a valid id skips the question whether it is free: the copy already under it
    // is the one to be replaced.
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
    // The bundle was built before this draw and still holds the old id; PostBundle puts the new
    // one in.
    exportId_ = userSave->ResetId();
    FillCloudSaveSettings();
    DatabaseHandler::GetSaveFile(exportId_, UserSave::kKey,
                                 Bind(shared_from_this(), &CloudSettings::GetUserSaveFireBase));
}

void CloudSettings::PostBundle() {
    // The copy carries the id it is stored under (the database's rules
    // refuse any other), so a device that imports it exports to the same place.
    if (saveCollection.contains(UserSave::kKey))
        saveCollection[UserSave::kKey]["userId"] = exportId_;
    DatabaseHandler::PostAllSavesJson(
        exportId_, saveCollection, Bind(shared_from_this(), &CloudSettings::PostAllSavesCallback));
}

void CloudSettings::GetUserSaveFireBase(const std::string& response,
                                        const std::optional<CloudError>& e) {
    if (!StillAbout(exportId_, "export")) return;
    // Takes the log line and the player's line. It removes the drawn id, so the next export starts
    // again from a new draw, and refreshes the labels to match.
    auto fail = [&](const std::string& line, const std::string& shown) {
        Log::Error(line);
        UserSave::Instance()->ResetId(true);
        userSave = UserSave::Instance();
        FillCloudSaveSettings();
        status = shown;
    };
    if (e) {
        fail("GetUserSaveFireBase failed: " + LogExcerpt(response), ExportFailure(response, *e));
        return;
    }
    if (!IsNullAnswer(response)) {
        // Same count as in account creation: the id drawn in ExportButton is the first, and a
        // fifth one found taken ends the export.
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
    PostBundle();
}

void CloudSettings::PostAllSavesCallback(const std::string& response,
                                         const std::optional<CloudError>& e) {
    if (e) {
        Log::Error("PostAllSavesCallback failed: " + LogExcerpt(response));
        status = ExportFailure(response, *e);
        return;
    }
    // Logged before the profile check, because the upload did succeed even if another profile is
    // in force by now; only the local record depends on that check.
    Log::Info("Posted successfully: " + LogExcerpt(MaskCloudIdIn(response, exportId_)));
    if (!StillAbout(exportId_, "export")) return;
    {
        platform::WriteScope scope;
        // The metadata and export date are set only once the upload has succeeded, so the uploaded
        // bundle lacks them. That is why the account record is posted once more below.
        accountSave = AccountSave::GetSave();
        accountSave->SetAllSaveMeta();
        accountSave->SetLastMassExportDate();
    }
    userSave = UserSave::Instance();
    FillCloudSaveSettings();
    DatabaseHandler::PostSaveFile(
        exportId_, AccountSave::kKey, AccountSave::InstanceText(),
        Bind(shared_from_this(), &CloudSettings::PostAccountSaveFireBase));
    // The bundle is stored already, so the export counts as done without waiting for the account
    // record's answer.
    status = cloud_text::kExported;
}

void CloudSettings::PostAccountSaveFireBase(const std::string& response,
                                            const std::optional<CloudError>& e) {
    if (e)
        Log::Error("PostAccountSaveFireBase failed: " + LogExcerpt(response));
    else
        Log::Info("Posted successfully: " + LogExcerpt(MaskCloudIdIn(response, exportId_)));
}

void CloudSettings::DeleteLocalDataButton() {
    auto& store = platform::Preferences();
    store.DeleteAll();
    // The emptied store is written out before the objects in memory are dropped.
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
    // With no profile OwnId is empty, so the label loses its id and an import needs a typed one.
    userSave = nullptr;
    accountSave = AccountSave::Instance();
    // Drops a copy still waiting for confirmation, so it cannot be applied over the emptied saves.
    pending_.reset();
    confirmVisible = false;
    profileChanged = true;
    FillCloudSaveSettings();
    status = cloud_text::kDeleted;
}

}  // namespace hellhand
