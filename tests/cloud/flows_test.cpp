// The account, import and export flows against the table backend: each
// request and what it leaves behind, frame by frame.
#include <gtest/gtest.h>

#include "CloudFixture.h"
#include "harness/ExpectError.h"

namespace hellhand::cloudtest {
namespace {

using platform::Json;
using platform::TableHttp;

// An answer that arrived: no error is set and the status keeps its default, which the flows take
// as success.
TableHttp::Answer Ok(std::string body) {
    TableHttp::Answer a;
    a.body = std::move(body);
    return a;
}
// No answer at all, as when the connection fails. An error status is a different case: there the
// server did answer, and the tests set the status instead of the error.
TableHttp::Answer Down() {
    TableHttp::Answer a;
    a.error =
        platform::HttpError{platform::HttpErrorKind::Connect, 0, "Could not connect to server"};
    return a;
}
// Writes are answered with what was written, reads from `reads`.
std::function<TableHttp::Answer(const TableHttp::Request&)> Database(
    std::function<TableHttp::Answer(const std::string& url)> reads) {
    // The reader is copied into the returned function, so the argument may be a temporary. What a
    // test's own lambda captures by reference, such as a counter, still has to outlive the
    // requests.
    return [reads](const TableHttp::Request& r) {
        return r.method == "PUT" ? Ok(r.body) : reads(r.url);
    };
}
// Before an id is used, the flow reads the profile stored under it: "null" means the id is free,
// anything with a profile means it is taken.
bool IsIdCheck(const TableHttp::Request& r) {
    return r.method == "GET" && r.url.ends_with("/UserSave.json");
}
std::string IdIn(const std::string& url) {  // https://db.test/Users/<id>...
    // Skips the six characters of "Users/" and takes the ten of the id. The URL has to contain
    // that part.
    const auto at = url.find("Users/") + 6;
    return url.substr(at, 10);
}

// The smallest node a player can have in the cloud: what creating an account uploads, with no game
// saves. Its members are sorted, as the database returns them.
constexpr const char* kOnlyProfileNode =
    R"({"AccountSave":{"lastMassExportDate":"2024/01/02 03:04:05 +1","lastMassImportDate":"Never","userLastSyncDevice":"Desktop_Box"},"UserSave":{"gold":12,"userId":"ABCDEF0123","userName":"Bo"}})";

// An account record as the game writes it, with its export date.
std::string AccountRecord(const std::string& exported) {
    AccountSave a;
    a.lastMassExportDate = exported;
    return platform::WriteRecord(a);
}

// The frame clock of a screen: 60 frames a second.
struct Frames {
    double now = 0;
    // Advances first and then returns, so the first frame is at 1/60 s and not at 0.
    double Next() { return now += 1.0 / 60; }
};

// ---- account creation

TEST_F(CloudTest, FirstTwoIdsTakenTheThirdIsStoredAndUploaded) {
    auto& table = UseTable();
    int checks = 0;
    // The counter goes up with each read, so reads one and two find a profile and the third finds
    // none.
    table.responder = Database(
        [&](const std::string&) { return Ok(++checks <= 2 ? R"({"userName":"Taken"})" : "null"); });
    auto start = CloudStart::Make();
    start->CreateAccount("Ann");
    EXPECT_FALSE(start->startPanelVisible);  // hidden at once, without waiting
    // Read before any answer is delivered: the profile has its first id from the start, and that
    // is the id checked first.
    const std::string first = UserSave::GetSave()->userId;
    Deliver(10);
    // Three id checks, then the profile, then the account record. Each step waits for the answer
    // to the one before, so several rounds of delivery are needed.
    ASSERT_EQ(table.requests.size(), 5u);
    std::vector<std::string> ids;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(IsIdCheck(table.requests[i]));
        ids.push_back(IdIn(table.requests[i].url));
    }
    EXPECT_EQ(ids[0], first);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    auto profile = UserSave::GetSave();
    EXPECT_EQ(profile->userId, ids[2]);
    EXPECT_EQ(profile->userName, "Ann");
    EXPECT_EQ(table.requests[3].method + " " + table.requests[3].url,
              "PUT https://db.test/Users/" + ids[2] + "/UserSave.json");
    // The uploaded body has to carry the id that was found free, not the first one the profile was
    // created with.
    EXPECT_EQ(Json::parse(table.requests[3].body)["userId"], ids[2]);
    // The account record's user triple is set after the profile upload, then uploaded.
    EXPECT_EQ(table.requests[4].url, "https://db.test/Users/" + ids[2] + "/AccountSave.json");
    auto sent = Json::parse(table.requests[4].body);
    EXPECT_FALSE(sent["userLastSyncDate"].get<std::string>().empty());
    EXPECT_EQ(sent["userLastSyncDevice"], AccountSave::CurrentDeviceText());
    // Only the profile has been uploaded at this point, so the sync date of the achievements stays
    // empty.
    EXPECT_EQ(sent["achievementLastSyncDate"], "");
    EXPECT_EQ(AccountSave::GetSave()->userLastSyncDate, sent["userLastSyncDate"]);
    EXPECT_TRUE(platform::Log::CapturedContains("Posted successfully: "));
    // Covers the two taken ids as well, since those belong to other players.
    for (const auto& id : ids) ExpectIdNotLogged(id);
}

TEST_F(CloudTest, AccountCreationFailuresKeepTheProfileWithoutId) {
    struct Case {
        const char* what;
        std::function<TableHttp::Answer(const TableHttp::Request&)> responder;
        // The number of requests expected in total. With 20 rounds of delivery there is room for
        // more, so an unwanted retry would show.
        std::size_t requests;
        const char* logged;
    };
    // The counts follow from where each flow stops: one failed check gives 1, every id taken gives
    // one check a draw, and a failed upload gives 2, the check and the upload.
    const Case cases[] = {
        {"offline", [](const TableHttp::Request&) { return Down(); }, 1,
         "GetUserSaveFireBase failed: "},
        {"the id check fails",
         [](const TableHttp::Request&) {
             TableHttp::Answer a;
             a.status = 500;
             return a;
         },
         1, "GetUserSaveFireBase failed: HTTP status 500"},
        {"every id is taken",
         Database([](const std::string&) { return Ok(R"({"userName":"Taken"})"); }),
         static_cast<std::size_t>(kMaxIdDraws),
         "GetUserSaveFireBase failed: no free cloud id after 5 draws"},
        {"the profile upload fails",
         [](const TableHttp::Request& r) { return r.method == "GET" ? Ok("null") : Down(); }, 2,
         "PostUserSaveFireBase failed: "},
    };
    for (const auto& c : cases) {
        // Each case gets its own store and log capture, so neither a profile nor a message from
        // the case before can satisfy the checks.
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        ResetAllSaves();
        platform::Log::StartCapture();
        hellhand::test::ExpectError planted(c.logged);
        auto& table = UseTable();
        table.responder = c.responder;
        auto start = CloudStart::Make();
        start->CreateAccount("Ann");
        Deliver(20);
        EXPECT_EQ(table.requests.size(), c.requests) << c.what;
        auto profile = UserSave::GetSave();
        ASSERT_TRUE(profile) << c.what;
        EXPECT_EQ(profile->userName, "Ann") << c.what;
        // The id is cleared because nothing is stored in the cloud under it. The name stays, so
        // the player can go on offline, and a later export draws a new id.
        EXPECT_EQ(profile->userId, "") << c.what;
        EXPECT_EQ(platform::Http().InFlight(), 0u) << c.what;
    }
}

TEST_F(CloudTest, AccountCreationNeedsAName) {
    auto& table = UseTable();
    auto start = CloudStart::Make();
    start->CreateAccount("");
    Deliver();
    EXPECT_TRUE(table.requests.empty());
    EXPECT_FALSE(UserSave::GetSave());
    EXPECT_TRUE(start->startPanelVisible);
}

TEST_F(CloudTest, ALateAnswerDoesNotLandInAnotherProfile) {
    auto& table = UseTable();
    // "Taken" is the answer that would make the flow draw a new id and write it into the current
    // profile, which by then belongs to someone else.
    table.responder = Database([](const std::string&) { return Ok(R"({"userName":"Taken"})"); });
    auto start = CloudStart::Make();
    start->CreateAccount("Ann");
    // The player deletes the local data and imports someone else before the answer comes.
    auto settings = CloudSettings::Make();
    settings->Open();
    settings->DeleteLocalDataButton();
    auto other = UserSave::GetFreshSave("Bo");
    const std::string otherId = other->userId;
    hellhand::test::ExpectError planted("the profile changed while the request was under way");
    Deliver(10);
    // Just the check that was already under way when the profile changed; no second draw follows
    // it.
    EXPECT_EQ(table.requests.size(), 1u);
    EXPECT_EQ(UserSave::GetSave()->userId, otherId);
}

// ---- import on the start panel

TEST_F(CloudTest, StartPanelImportShowsTheCopyThenReplacesTheSaves) {
    auto& table = UseTable();
    table.On("GET", "https://db.test/Users/ABCDEF0123.json", Ok(kOnlyProfileNode));
    auto start = CloudStart::Make();
    // Lowercase, one character short, one too many, and letters past F. The start panel takes the
    // id as given, whereas the settings input turns lowercase into capitals first.
    for (const char* notAnId : {"abcdef0123", "ABCDEF012", "ABCDEF01234", "GHIJKLMNOP"})
        start->ImportButton(notAnId);
    EXPECT_TRUE(table.requests.empty());
    start->ImportButton("ABCDEF0123");
    EXPECT_EQ(start->status, cloud_text::kImporting);
    Deliver();
    ASSERT_TRUE(start->confirmVisible);
    // The node has no campaign, so floors cleared is 0. The date and device come from the copy's
    // own account record.
    EXPECT_EQ(start->confirmText,
              "Replace the saves on this device with the cloud copy?\nCloud ID: ABCDEF0123\nName: "
              "Bo\nGold: 12\nFloors cleared: 0\n"
              "Last exported: 2024/01/02 03:04:05 +1 from Desktop_Box");
    EXPECT_TRUE(start->startPanelVisible);
    EXPECT_FALSE(UserSave::GetSave());  // nothing applied before the confirmation
    start->ConfirmImport();
    EXPECT_FALSE(start->confirmVisible);
    EXPECT_FALSE(start->startPanelVisible);
    EXPECT_TRUE(start->profileChanged);
    EXPECT_EQ(UserSave::GetSave()->userName, "Bo");
    auto& store = platform::Preferences();
    EXPECT_EQ(store.GetString("CharacterConsInventory", "x"),
              "");  // the start panel stores empty text
    // Keys differ from the other absent saves: instead of an empty text, the six default entries
    // are stored.
    EXPECT_EQ(KeyInventory::TryParse(store.GetString("KeyInventory"))->keys.size(), 6u);
    // The time of the import is kept twice, as a preference of this device and in the account
    // record. The rest of that record, such as the device name below, is what the copy held.
    EXPECT_NE(store.GetString(PrefKeys::SettingsLastSaveImport, "Never"), "Never");
    EXPECT_NE(AccountSave::GetSave()->lastMassImportDate, "Never");
    EXPECT_EQ(AccountSave::GetSave()->userLastSyncDevice, "Desktop_Box");
    // The log line gives the size of the answer in bytes, not its contents.
    EXPECT_TRUE(platform::Log::CapturedContains(
        "GetAllSavesCallback successful: " + std::to_string(std::string(kOnlyProfileNode).size())));
}

// Nothing local changes when the import does not go through, whatever the answer.
TEST_F(CloudTest, ImportThatFailsChangesNothing) {
    struct Case {
        const char* what;
        TableHttp::Answer answer;
        const char* status;
        const char* logged;
    };
    TableHttp::Answer s500;
    s500.status = 500;
    // In the last case the profile and campaign are good and one ring has a number for a name; the
    // whole copy is refused for it. An empty copy is no error, so that case expects no logged
    // message.
    const Case cases[] = {
        {"no connection", Down(), cloud_text::kImportUnreachable, "GetAllSavesCallback failed: "},
        {"an error status", s500,
         "Import failed: the cloud answered with an error (HTTP 500). Nothing was changed.",
         "GetAllSavesCallback failed: HTTP status 500"},
        {"no copy", Ok("null"), cloud_text::kNoCopy, nullptr},
        {"not JSON", Ok(R"({"UserSave":{"userName":"Bo")"), cloud_text::kImportUnreadable,
         "GetAllSavesCallback failed: "},
        {"one bad member among good ones",
         Ok(R"({"UserSave":{"userName":"Bo"},"CampaignSave":{"lastFloorId":2},"CharacterInventory":{"rings":[{"name":7}]}})"),
         cloud_text::kImportUnreadable, "CharacterInventory"},
    };
    // Both screens have to give the same status text for the same answer and leave the saves
    // alone.
    for (bool fromSettings : {false, true}) {
        for (const auto& c : cases) {
            platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
            ResetAllSaves();
            platform::Log::StartCapture();
            hellhand::test::ExpectError planted(c.logged);
            MakeRichProfile(4, 10, 11);
            const std::string own = UserSave::GetSave()->userId;
            auto& table = UseTable();
            table.On("GET", "https://db.test/Users/" + own + ".json", c.answer);
            // The settings screen has an account record of its own to ask for. Answering "null"
            // keeps that request from bringing in any data.
            table.On("GET", "https://db.test/Users/" + own + "/AccountSave.json", Ok("null"));
            // The raw store and the saves read through the game are both kept: the first shows a
            // stray key or changed text, the second a change made only in memory.
            const auto before = Store().values;
            const auto saves = SnapshotSaves();
            std::string status;
            bool confirm = false;
            if (fromSettings) {
                auto s = CloudSettings::Make();
                s->Open();
                s->ImportButton();  // an empty input imports the own id
                Deliver(3);
                status = s->status;
                confirm = s->confirmVisible;
            } else {
                auto s = CloudStart::Make();
                s->ImportButton(own);
                Deliver(3);
                status = s->status;
                confirm = s->confirmVisible;
            }
            EXPECT_EQ(status, c.status) << c.what;
            EXPECT_FALSE(confirm) << c.what;
            // The size has to be compared before the loop below, because looking up a missing key
            // with [] adds an empty entry to the map.
            EXPECT_EQ(Store().values.size(), before.size()) << c.what;
            EXPECT_EQ(SnapshotSaves(), saves) << c.what;
            for (const auto& [k, v] : before)
                EXPECT_EQ(Store().values[k].s, v.s) << c.what << ": " << k;
            ExpectIdNotLogged(own);
        }
    }
}

TEST_F(CloudTest, CancelledImportChangesNothing) {
    MakeRichProfile(3, 10, 5);
    auto& table = UseTable();
    table.On("GET", "https://db.test/Users/ABCDEF0123.json", Ok(kOnlyProfileNode));
    const auto saves = SnapshotSaves();
    auto start = CloudStart::Make();
    start->ImportButton("ABCDEF0123");
    Deliver();
    ASSERT_TRUE(start->confirmVisible);
    start->CancelImport();
    start->ConfirmImport();  // a stray confirmation after the cancel does nothing
    EXPECT_EQ(SnapshotSaves(), saves);
    // The fallback comes back, so no import time was recorded for the cancelled import.
    EXPECT_EQ(platform::Preferences().GetString(PrefKeys::SettingsLastSaveImport, "Never"),
              "Never");
}

// ---- the settings screen's cloud section

TEST_F(CloudTest, SettingsWithoutIdFetchesNothing) {
    auto& table = UseTable();
    // Clearing the id gives the state of a player whose account creation did not reach the cloud.
    UserSave::GetFreshSave("Ann")->ResetId(true);  // created offline
    auto s = CloudSettings::Make();
    s->Open();
    s->Update(1);
    Deliver();
    EXPECT_TRUE(table.requests.empty());
    // Without an id there is no record to fetch, so the local one counts as fresh and no panel
    // waits for it.
    EXPECT_TRUE(s->accountSaveIsFresh);
    EXPECT_EQ(s->userIdLabel, "User ID: ");
    EXPECT_FALSE(s->pleaseWaitPanel);
    EXPECT_EQ(
        s->importLabel,
        "Import from Cloud \n<color=#aaaaaa><size=25>(Last time imported: Never)</size></color>");
    EXPECT_EQ(
        s->exportLabel,
        "Export to Cloud \n<color=#aaaaaa><size=25>(Last time exported: Never)</size></color>");
}

TEST_F(CloudTest, SettingsFetchesTheAccountRecordOncePanelsFollow) {
    auto& table = UseTable();
    const std::string id = UserSave::GetFreshSave("Ann")->userId;
    table.On("GET", "https://db.test/Users/" + id + "/AccountSave.json",
             Ok(AccountRecord("2024/05/06 07:08:09 0")));
    auto s = CloudSettings::Make();
    Frames f;
    s->Open();
    // Opening the screen sends nothing yet; the first Update starts the fetch and the panels
    // follow its state from frame to frame.
    s->Update(f.Next());
    EXPECT_TRUE(s->pleaseWaitPanel);
    EXPECT_TRUE(s->accountRefreshReqPending);
    s->Update(f.Next());  // one fetch at a time
    EXPECT_EQ(table.requests.size(), 1u);
    Deliver();
    s->Update(f.Next());
    // Once the record is fresh, further frames do not fetch it again.
    EXPECT_EQ(table.requests.size(), 1u);
    EXPECT_FALSE(s->pleaseWaitPanel);
    EXPECT_FALSE(s->cloudUnavailablePanel);
    EXPECT_TRUE(s->accountSaveIsFresh);
    // The label hides all ten characters, unlike the masked form used in log lines, which leaves
    // the last two readable.
    EXPECT_EQ(s->userIdLabel, "User ID: **********");
    EXPECT_EQ(s->exportLabel,
              "Export to Cloud \n<color=#aaaaaa><size=25>(Last time exported: 2024/05/06 07:08:09 "
              "0)</size></color>");
    EXPECT_EQ(AccountSave::GetSave()->lastMassExportDate, "2024/05/06 07:08:09 0");  // stored
    // The id: shown, hidden again.
    s->ShowHideUserId();
    EXPECT_EQ(s->userIdLabel, "User ID: " + id);
    s->ShowHideUserId();
    EXPECT_EQ(s->userIdLabel, "User ID: **********");
}

TEST_F(CloudTest, FailedAccountFetchShowsUnavailableAndWaitsBeforeTheNext) {
    auto& table = UseTable();
    const std::string id = UserSave::GetFreshSave("Ann")->userId;
    table.On("GET", "https://db.test/Users/" + id + "/AccountSave.json", Down());
    auto s = CloudSettings::Make();
    s->backoff.random = [] { return 0.0; };  // no jitter: the waits as planned
    s->Open();
    // Three failures are planned: the first fetch, the one after the wait of a second, and the one
    // asked for with the retry.
    hellhand::test::ExpectError planted(
        "GetAccountSaveFireBase failed: Could not connect to server", 3);
    Frames f;
    s->Update(f.Next());
    Deliver();
    s->Update(f.Next());
    EXPECT_EQ(table.requests.size(), 1u);
    EXPECT_TRUE(s->cloudUnavailablePanel);
    EXPECT_FALSE(s->pleaseWaitPanel);
    EXPECT_FALSE(s->accountSaveIsFresh);
    EXPECT_EQ(s->cloudUnavailableText, "The cloud could not be reached. Retrying in 1 s");
    EXPECT_TRUE(platform::Log::CapturedContains(
        "GetAccountSaveFireBase failed: Could not connect to server", true));
    // Nothing more within the wait (a second from the failure), however many
    // frames pass; then one fetch.
    while (f.now < 1.0) {
        platform::DeliverHttpCompletions();
        s->Update(f.Next());
    }
    EXPECT_EQ(table.requests.size(), 1u);
    // The failure came in within the first two frames, so the one-second wait ends at about 1.03
    // s. The window from 1.0 to 1.1 s holds that moment and is too short for another fetch, whose
    // wait is 2 s.
    while (f.now < 1.1) {
        platform::DeliverHttpCompletions();
        s->Update(f.Next());
    }
    EXPECT_EQ(table.requests.size(), 2u);
    Deliver();
    s->Update(f.Next());
    EXPECT_EQ(s->cloudUnavailableText, "The cloud could not be reached. Retrying in 2 s");
    // The panel's "try again" fetches at once.
    s->RetryAccountRecord();
    s->Update(f.Next());
    EXPECT_EQ(table.requests.size(), 3u);
    Deliver();
    // Without a network nothing is fetched; the not-connected panel shows.
    platform::DeviceOverride o;
    o.reachability = platform::NetworkReachability::NotReachable;
    platform::Device::SetOverride(o);
    // 600 frames are ten seconds, far longer than the waits of 1 s and 2 s seen so far, so a fetch
    // held back only by the wait would have gone out.
    for (int i = 0; i < 600; ++i) {
        s->Update(f.Next());
        Deliver();
    }
    EXPECT_TRUE(s->notConnectedPanel);
    EXPECT_EQ(table.requests.size(), 3u);
}

TEST_F(CloudTest, ImportButtonFollowsTheIdInput) {
    UseTable();
    struct Case {
        bool ownId;
        const char* typed;
        bool enabled;
        const char* shown;
    };
    // An empty input stands for the player's own id, so it enables the button only when there is
    // one. Typed text is judged by itself: a bad id disables the button even for a player who has
    // an id.
    const Case cases[] = {
        {false, "", false, ""},
        {false, "ABCDEF012", false, "ABCDEF012"},
        {false, "ABCDEF0123", true, "ABCDEF0123"},
        {false, "abcdef0123", true, "ABCDEF0123"},
        {false, "ZZZZZZZZZZ", false, "ZZZZZZZZZZ"},  // ten characters that are no id
        {true, "", true, ""},
        {true, "ZZZZZZZZZZ", false, "ZZZZZZZZZZ"},
        {true, "01234", false, "01234"},
    };
    for (const auto& c : cases) {
        ResetAllSaves();
        platform::Preferences().DeleteAll();
        auto profile = UserSave::GetFreshSave("Ann");
        if (!c.ownId) profile->ResetId(true);
        auto s = CloudSettings::Make();
        s->Open();
        s->UserIdInputOnChange(c.typed);
        EXPECT_EQ(s->importEnabled, c.enabled) << c.typed << " own id " << c.ownId;
        // Lowercase input is shown in capitals, so "abcdef0123" becomes a usable id; the other
        // texts are shown as typed.
        EXPECT_EQ(s->inputText, c.shown);
    }
}

TEST_F(CloudTest, SettingsImportOfANodeWithOnlyProfileAndAccount) {
    auto& table = UseTable();
    MakeRichProfile(3, 10, 8);
    table.On("GET", "https://db.test/Users/ABCDEF0123.json", Ok(kOnlyProfileNode));
    auto s = CloudSettings::Make();
    s->Open();
    s->UserIdInputOnChange("abcdef0123");
    s->ImportButton();
    Deliver();
    ASSERT_TRUE(s->confirmVisible);
    s->ConfirmImport();
    EXPECT_EQ(s->status, cloud_text::kImported);
    // The import puts a new profile object in place, so the screen has to take up the new one;
    // holding on to the old would show and export the replaced player.
    EXPECT_EQ(s->userSave, UserSave::Instance());
    EXPECT_EQ(s->userSave->userId, "ABCDEF0123");
    auto& store = platform::Preferences();
    // This screen stores the twelve default consumables for a copy without any, where the start
    // panel stores an empty text.
    EXPECT_EQ(CharacterConsInventory::TryParse(store.GetString("CharacterConsInventory"))
                  ->consumables.size(),
              12u);
    for (const char* k : {"AchievementSave", "DungeonSave", "CampaignSave", "CharacterEquipment",
                          "CharacterInventory"})
        EXPECT_EQ(store.GetString(k, "x"), "") << k;
    // The label is rebuilt with the time just stored, without the screen being opened again.
    EXPECT_NE(s->importLabel.find("(Last time imported: " +
                                  store.GetString(PrefKeys::SettingsLastSaveImport)),
              std::string::npos);
    EXPECT_NE(AccountSave::GetSave()->lastMassImportDate, "Never");
}

TEST_F(CloudTest, ExportWithAnIdSendsTheEightSavesThenTheAccountRecord) {
    auto& table = UseTable();
    table.responder = Database([](const std::string&) { return Ok("null"); });
    MakeRichProfile(5, 12, 9);
    const std::string id = UserSave::GetSave()->userId;
    auto s = CloudSettings::Make();
    s->Open();
    s->ExportButton();
    EXPECT_EQ(s->status, cloud_text::kExporting);
    Deliver(3);
    // The profile already has a valid id, so no id check is sent: the whole bundle goes first and
    // the account record follows once that has succeeded.
    ASSERT_EQ(table.requests.size(), 2u);
    EXPECT_EQ(table.requests[0].method + " " + table.requests[0].url,
              "PUT https://db.test/Users/" + id + ".json");
    auto sent = Json::parse(table.requests[0].body);
    std::vector<std::string> names;
    for (auto it = sent.begin(); it != sent.end(); ++it) names.push_back(it.key());
    EXPECT_EQ(names, (std::vector<std::string>{"UserSave", "AchievementSave", "DungeonSave",
                                               "CampaignSave", "CharacterConsInventory",
                                               "CharacterEquipment", "CharacterInventory",
                                               "KeyInventory"}));
    EXPECT_EQ(platform::Dump(sent), platform::Dump(s->saveCollection));
    EXPECT_EQ(table.requests[1].url, "https://db.test/Users/" + id + "/AccountSave.json");
    auto account = AccountSave::GetSave();
    // The account record on the device has to match the uploaded one to the letter, or the two
    // would disagree about the last export.
    EXPECT_EQ(platform::WriteRecord(*account), table.requests[1].body);
    EXPECT_NE(account->lastMassExportDate, "Never");
    // One export sets the sync dates together, so they share a single time.
    for (const auto& d :
         {account->userLastSyncDate, account->achievementLastSyncDate,
          account->keyInventoryLastSyncDate, account->characterInventoryLastSyncDate})
        EXPECT_EQ(d, account->userLastSyncDate);
    // Needed beside the loop above, which would also pass if all the dates were empty.
    EXPECT_FALSE(account->userLastSyncDate.empty());
    EXPECT_NE(s->exportLabel.find(account->lastMassExportDate), std::string::npos);
    EXPECT_EQ(s->status, cloud_text::kExported);
    ExpectIdNotLogged(id);
}

TEST_F(CloudTest, ExportWithoutIdDrawsOneAndTheCopyCarriesIt) {
    auto& table = UseTable();
    int checks = 0;
    table.responder = Database(
        [&](const std::string&) { return Ok(++checks == 1 ? R"({"userName":"x"})" : "null"); });
    UserSave::GetFreshSave("Ann")->ResetId(true);
    auto s = CloudSettings::Make();
    s->Open();
    s->Update(1);
    s->ExportButton();
    // Checked before any answer arrives: the profile is given an id as soon as the export starts,
    // and the label hides it at once.
    EXPECT_EQ(s->userIdLabel, "User ID: **********");
    Deliver(6);
    // Two id checks, the bundle and the account record.
    ASSERT_EQ(table.requests.size(), 4u);
    const std::string id = UserSave::GetSave()->userId;
    EXPECT_TRUE(IsCloudIdForm(id));
    EXPECT_NE(IdIn(table.requests[0].url), id);  // the first draw was taken
    EXPECT_EQ(table.requests[2].url, "https://db.test/Users/" + id + ".json");
    // The bundle has to be built after the id is settled. Built earlier, the copy would carry the
    // taken id, and importing it would point the player at someone else's node.
    EXPECT_EQ(Json::parse(table.requests[2].body)["UserSave"]["userId"], id);
    EXPECT_EQ(table.requests[3].url, "https://db.test/Users/" + id + "/AccountSave.json");
}

TEST_F(CloudTest, ProfileWithAnIdOfAnotherFormGetsARealOneOnExport) {
    // An imported profile can carry any text as its id; none of it reaches a URL.
    auto& table = UseTable();
    table.responder = Database([](const std::string&) { return Ok("null"); });
    auto profile = UserSave::GetFreshSave("Ann");
    // Put into a URL as it stands, this text would lead out of the Users part of the database.
    profile->userId = "../../Config";
    UserSave::WriteInstance();
    hellhand::test::ExpectError notFetched("its account record is not fetched");
    // The id is masked in the log as well: its twelve characters become ten stars and the last
    // two, "ig".
    hellhand::test::ExpectError drawn(
        "export: the profile's id **********ig is not a cloud id; drawing a new one");
    auto s = CloudSettings::Make();
    s->Open();
    s->Update(1);  // no account fetch for it either
    EXPECT_TRUE(table.requests.empty());
    EXPECT_TRUE(s->accountSaveIsFresh);
    s->ExportButton();
    Deliver(5);
    const std::string id = UserSave::GetSave()->userId;
    ASSERT_TRUE(IsCloudIdForm(id));
    for (const auto& r : table.requests)
        EXPECT_EQ(r.url.find("Config"), std::string::npos) << r.url;
    // The check of the new id, the bundle and the account record; the old id causes no request of
    // its own.
    ASSERT_EQ(table.requests.size(), 3u);
    EXPECT_EQ(table.requests[1].url, "https://db.test/Users/" + id + ".json");
    EXPECT_EQ(s->status, cloud_text::kExported);
}

TEST_F(CloudTest, FailedExportKeepsTheDates) {
    // With an id the upload is the first request; without one, an id check that succeeds comes
    // before it. Both ways have to end the same when the upload fails.
    for (bool withId : {true, false}) {
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        ResetAllSaves();
        auto& table = UseTable();
        table.responder = [](const TableHttp::Request& r) {
            return r.method == "GET" ? Ok("null") : Down();
        };
        auto profile = UserSave::GetFreshSave("Ann");
        if (!withId) profile->ResetId(true);
        auto s = CloudSettings::Make();
        s->Open();
        hellhand::test::ExpectError planted(
            "PostAllSavesCallback failed: Could not connect to server");
        s->ExportButton();
        Deliver(5);
        EXPECT_EQ(s->status, cloud_text::kExportFailed);
        // The dates are set only after the bundle has arrived, so a failed export does not claim a
        // copy that is not there.
        EXPECT_EQ(AccountSave::GetSave()->lastMassExportDate, "Never");
        EXPECT_EQ(AccountSave::GetSave()->userLastSyncDate, "");
    }
}

TEST_F(CloudTest, ExportRefusesSavesTooLargeForTheCloud) {
    auto& table = UseTable();
    // The name alone is as long as the largest body allowed, so the bundle around it is certain to
    // be over the limit.
    auto profile = UserSave::GetFreshSave(std::string(DatabaseHandler::kMaxBodyBytes, 'A'));
    auto s = CloudSettings::Make();
    s->Open();
    hellhand::test::ExpectError planted("PostAllSavesCallback failed: the data is ");
    s->ExportButton();
    Deliver(3);
    // The size is checked before sending. The status also differs from that of a failed upload,
    // since trying again would not help.
    EXPECT_TRUE(table.requests.empty());
    EXPECT_EQ(s->status, cloud_text::kExportRefused);
}

TEST_F(CloudTest, DeleteLocalDataEmptiesTheStoreAndTellsTheMenu) {
    MakeRichProfile(3, 10, 2);
    UseTable();
    auto s = CloudSettings::Make();
    s->Open();
    s->DeleteLocalDataButton();
    // The flag belongs to the class and not to this screen, so the menu can read it without
    // holding the screen object.
    EXPECT_TRUE(CloudSettings::localDataDeleted);
    EXPECT_TRUE(Store().values.empty());
    EXPECT_FALSE(UserSave::GetSave());
    // Emptying the store is not enough: the saves in memory have to go as well, or the next write
    // would bring the old player's items back.
    EXPECT_TRUE(CharacterInventory::GetSave()->rings.empty());
    EXPECT_EQ(s->userIdLabel, "User ID: ");
    // With the profile gone there is no own id for the empty input to stand for, so the import
    // button is off.
    EXPECT_FALSE(s->importEnabled);
    hellhand::test::ExpectError planted(
        "PostAllSavesCallback failed: there is no profile to export");
    s->ExportButton();  // nothing to export without a profile
    EXPECT_EQ(s->status, cloud_text::kNoProfile);
    // The refused export may not create a profile just to have something to send.
    EXPECT_FALSE(UserSave::GetSave());
}

}  // namespace
}  // namespace hellhand::cloudtest
