// The cloud copy trusts nothing that comes back: against the real peer and
// against misbehaving servers, a node that names another player's id, texts
// too long for the database rules, account records of the wrong form, a
// failing or hanging server over a minute of frames, a store that is locked
// during the import, every floor cleared, a large inventory, and a build
// without a database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CloudFixture.h"
#include "cloud/DatabaseRules.h"
#include "harness/ExpectError.h"
#include "platform/text/RichText.h"
#include "progress/Achievement.h"

namespace hellhand::cloudtest {
namespace {

namespace fs = std::filesystem;
using platform::Json;

// The settings' frame step over `seconds` of frame time (60 frames a second),
// the answers delivered between frames as the frame loop does; a frame with a
// request under way gives the network a moment, as the driver's frames do.
// Frames of the settings screen on the test's own clock. A request in flight
// is waited for (up to 5 s) before the next frame, so answers land within a
// frame however busy the machine is and the counts of requests per minute
// depend only on the backoff.
void RunFrames(CloudSettings& s, double& now, double seconds) {
    const double end = now + seconds;
    while (now < end) {
        for (int waits = 0; waits < 250 && platform::Http().InFlight() > 0; ++waits) {
            platform::Http().WaitForActivity(20);
            platform::DeliverHttpCompletions();
        }
        platform::DeliverHttpCompletions();
        s.Update(now += 1.0 / 60);
    }
}

// No log line quotes more than a bounded part of what came from outside.
void ExpectLogLinesBounded() {
    for (const auto& l : platform::Log::Captured())
        EXPECT_LE(l.text.size(), 600u) << platform::Excerpt(l.text, 300);
}

class Trust : public CloudTest {
  protected:
    void SetUp() override {
        CloudTest::SetUp();
        HeldImport::Reset();
    }
    void TearDown() override {
        HeldImport::Reset();
        CloudTest::TearDown();
    }

    // A raw request to a server, past DatabaseHandler's checks.
    platform::HttpResponse Raw(const std::string& method, const std::string& url,
                               const std::string& body = "") {
        platform::HttpResponse got;
        got.error = platform::HttpError{platform::HttpErrorKind::Transport, 0, "no answer"};
        auto h = [&](const platform::HttpResponse& r) { got = r; };
        if (method == "GET")
            platform::Http().Get(url, h);
        else
            platform::Http().Put(url, body, h);
        EXPECT_GE(DeliverUntilIdle(), 0);
        return got;
    }
    void Put(const PeerProcess& peer, const std::string& path, const std::string& body) {
        auto r = Raw("PUT", peer.Url() + path, body);
        ASSERT_TRUE(r.Ok()) << path << ": " << (r.error ? r.error->message : "");
    }
    std::string Get(const PeerProcess& peer, const std::string& path) {
        auto r = Raw("GET", peer.Url() + path);
        EXPECT_TRUE(r.Ok()) << (r.error ? r.error->message : "");
        return r.body;
    }
};

// ---- 1. a node that names another player's id

TEST_F(Trust, ANodeNamingAnotherIdIsImportedUnderTheTypedIdAndTheVictimIsLeftAlone) {
    PeerProcess peer;
    START_PEER_OR_SKIP(peer);
    UseCurl(peer.Url());
    const std::string attacker = "A77ACCE500", victim = "B0B0B0B0B0";
    // The victim's own honest copy, and the attacker's node naming the victim's id.
    Put(peer, "Users/" + victim + ".json",
        R"({"UserSave":{"userId":"B0B0B0B0B0","userName":"Beatrice","gold":50}})");
    Put(peer, "Users/" + attacker + ".json",
        R"({"UserSave":{"userId":"B0B0B0B0B0","userName":"Free gold inside","gold":999999}})");
    const std::string victimBefore = Get(peer, "Users/" + victim + ".json");
    test::ExpectError named("the cloud copy names the id ********B0");

    auto start = CloudStart::Make();
    start->ImportButton(attacker);
    ASSERT_GE(DeliverUntilIdle(), 0);
    ASSERT_TRUE(start->confirmVisible) << start->status;
    // The preview says which id the copy is imported under.
    EXPECT_NE(start->confirmText.find("Cloud ID: " + attacker + "\n"), std::string::npos)
        << start->confirmText;
    start->ConfirmImport();
    EXPECT_EQ(UserSave::GetSave()->userId, attacker);
    EXPECT_EQ(UserSave::GetSave()->gold, 999999);

    // The next export goes back where the copy came from, and only there.
    auto settings = CloudSettings::Make();
    settings->Open();
    settings->ExportButton();
    ASSERT_GE(DeliverUntilIdle(), 0);
    EXPECT_EQ(settings->status, cloud_text::kExported);
    EXPECT_EQ(Get(peer, "Users/" + victim + ".json"), victimBefore);
    EXPECT_EQ(Json::parse(Get(peer, "Users/" + attacker + "/UserSave.json"))["userId"], attacker);
    EXPECT_TRUE(platform::Log::CapturedContains("it is imported under ********00", true));
    ExpectIdNotLogged(attacker);
    ExpectIdNotLogged(victim);
}

// The rules file refuses such a node. The peer applies rules on its database
// protocol (its REST interface does not), so the writes go through the
// firebase client it is pinned with.
TEST_F(Trust, ThePeerWithTheRulesRefusesAProfileUnderAnotherId) {
    PeerProcess peer({std::string(HELLHAND_SOURCE_DIR) + "/database.rules.json", 0});
    START_PEER_OR_SKIP(peer);
    MakeRichProfile(12, 20, 41);
    const std::string id = UserSave::GetSave()->userId;
    Json bundle = BuildExportBundle();
    Json foreign = bundle;
    foreign["UserSave"]["userId"] = "B0B0B0B0B0";
    Json noId = bundle["UserSave"];
    noId.erase("userId");
    struct Case {
        const char* what;
        std::string path;
        Json data;
        bool allowed;
    };
    const std::string user = "Users/" + id;
    const std::vector<Case> cases = {
        {"the export of a rich profile", user, bundle, true},
        {"the same naming another id", user, foreign, false},
        {"the profile alone", user + "/UserSave", bundle["UserSave"], true},
        {"the profile naming another id", user + "/UserSave", foreign["UserSave"], false},
        {"only its id, changed", user + "/UserSave/userId", "B0B0B0B0B0", false},
        {"a profile without an id", user + "/UserSave", noId, false},
        {"the account record", user + "/AccountSave", platform::ToJson(*AccountSave::GetSave()),
         true},
    };
    Json list = Json::array();
    for (const auto& c : cases) list.push_back({{"path", c.path}, {"data", c.data}});
    const std::string dir = ::testing::TempDir();
    const std::string casesFile = dir + "/peer-rules-" + std::to_string(::getpid()) + ".json";
    const std::string outFile = dir + "/peer-rules-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(casesFile) << list.dump();
    const std::string cmd = "'" + FindNode() + "' '" + std::string(HELLHAND_SOURCE_DIR) +
                            "/tests/cloud/peer_rules_check.js' '" + HELLHAND_CLOUD_PEER_DIR + "' " +
                            std::to_string(peer.Port()) + " '" + casesFile + "' > '" + outFile +
                            "' 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(outFile);
    std::stringstream out;
    out << in.rdbuf();
    std::remove(casesFile.c_str());
    std::remove(outFile.c_str());
    ASSERT_EQ(rc, 0) << out.str();
    std::string line;
    for (const auto& c : cases) {
        ASSERT_TRUE(std::getline(out, line)) << out.str();
        EXPECT_EQ(line, c.allowed ? "allowed" : "denied") << c.what;
    }
    // What the peer holds is the honest profile.
    UseCurl(peer.Url());
    EXPECT_EQ(Json::parse(Get(peer, user + "/UserSave.json"))["userId"], id);
}

// ---- 2. texts too long for the rules never reach a screen or the log

TEST_F(Trust, TextsLongerThanTheRulesAllowAreRefusedWithAClearLine) {
    PeerProcess peer({"", 16'000'000});
    START_PEER_OR_SKIP(peer);
    UseCurl(peer.Url());
    MakeRichProfile(3, 10, 5);
    const auto saves = SnapshotSaves();
    struct Case {
        const char* what;
        std::string node;
        std::string status;  // empty: the preview shows
    };
    const std::string megabyte(1 << 20, 'n');
    const std::vector<Case> cases = {
        {"a 1 MB name", R"({"UserSave":{"userId":"C0FFEE0001","userName":")" + megabyte + "\"}}",
         "Import failed: the cloud copy holds a text of 1,048,576 characters (at most 2,000). "
         "Nothing was changed."},
        {"a 1 MB export date",
         R"({"UserSave":{"userId":"C0FFEE0001","userName":"Bo"},"AccountSave":{"lastMassImportDate":"Never","lastMassExportDate":")" +
             megabyte + "\"}}",
         "Import failed: the cloud copy holds a text of 1,048,576 characters (at most 2,000). "
         "Nothing was changed."},
        {"an item name of 2,001 characters",
         R"({"CharacterInventory":{"rings":[{"name":")" + std::string(2001, 'r') + "\"}]}}",
         "Import failed: the cloud copy holds a text of 2,001 characters (at most 2,000). Nothing "
         "was changed."},
        {"a name of exactly 2,000 characters",
         R"({"UserSave":{"userId":"C0FFEE0001","userName":")" + std::string(2000, 'n') + "\"}}",
         ""},
    };
    test::ExpectError refused(
        "GetAllSavesCallback failed: the cloud copy does not read as saves: the cloud copy holds "
        "a text of ",
        3);
    for (const auto& c : cases) {
        platform::Log::StartCapture();
        Put(peer, "Users/C0FFEE0001.json", c.node);
        auto start = CloudStart::Make();
        start->ImportButton("C0FFEE0001");
        ASSERT_GE(DeliverUntilIdle(), 0);
        if (c.status.empty()) {
            EXPECT_TRUE(start->confirmVisible) << c.what << ": " << start->status;
            // Even a name the rules allow shows as one bounded line.
            EXPECT_LT(start->confirmText.size(), 400u) << c.what;
        } else {
            EXPECT_FALSE(start->confirmVisible) << c.what;
            EXPECT_EQ(start->status, c.status) << c.what;
        }
        EXPECT_EQ(SnapshotSaves(), saves) << c.what;
        ExpectLogLinesBounded();
    }
}

// A list sent as an object with a 7,000,000-character key: no database holds
// such a key, so a server that sends one is not the database.
TEST_F(Trust, ASevenMegabyteKeyIsRefusedAndLoggedShort) {
    const std::string key(7'000'000, 'k');
    FaultServer server(Fault::Serve,
                       R"({"CharacterInventory":{"rings":{")" + key + R"(":{"name":"x"}}}})");
    UseCurl(server.Url());
    MakeRichProfile(3, 10, 6);
    const auto saves = SnapshotSaves();
    test::ExpectError refused("the cloud copy holds a key of 7,000,000 bytes (at most 768)");
    auto settings = CloudSettings::Make();
    settings->Open();
    settings->ImportButton();
    ASSERT_GE(DeliverUntilIdle(), 0);
    EXPECT_EQ(settings->status, cloud_text::kImportUnreadable);
    EXPECT_FALSE(settings->confirmVisible);
    EXPECT_EQ(SnapshotSaves(), saves);
    EXPECT_TRUE(platform::Log::CapturedContains("a key of 7,000,000 bytes (at most 768)", true));
    ExpectLogLinesBounded();
}

// ---- 3. the account refresh takes only a record of the account's form

TEST_F(Trust, TheAccountRefreshTakesOnlyARecordOfItsForm) {
    // Records the peer holds as they were written, and answers exactly as
    // given from a server that is not the database (the database itself
    // never answers `{}`: it drops empty objects).
    PeerProcess peer({"", 16'000'000});
    START_PEER_OR_SKIP(peer);
    AccountSave good;
    good.lastMassExportDate = "2024/05/06 07:08:09 +2";
    good.userLastSyncDevice = "Desktop_Box";
    struct Case {
        const char* what;
        std::string record;
        bool viaPeer;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"an empty object", "{}", false, false},
        {"a profile", R"({"userName":"Mallory","userId":"0000000000","gold":999999})", true, false},
        {"a known field of another type",
         R"({"lastMassImportDate":"Never","lastMassExportDate":12})", true, false},
        {"a known field and an unknown one",
         R"({"lastMassImportDate":"Never","lastMassExportDate":"x","admin":"true"})", true, false},
        {"without its export date", R"({"lastMassImportDate":"Never"})", true, false},
        {"a list", R"(["Never","Never"])", true, false},
        {"a text", R"("Never")", true, false},
        {"not JSON", R"({"lastMassImportDate":"Nev)", false, false},
        {"a 1 MB date",
         R"({"lastMassImportDate":"Never","lastMassExportDate":")" + std::string(1 << 20, '9') +
             "\"}",
         true, false},
        {"a record as the game writes it", platform::WriteRecord(good), true, true},
        {"one without its empty texts",
         R"({"lastMassImportDate":"Never","lastMassExportDate":"2024/05/06 07:08:09 +2"})", false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ExpectError refused("GetAccountSaveFireBase failed: the cloud's account record ",
                                  c.taken ? 0 : 1);
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        ResetAllSaves();
        platform::Log::StartCapture();
        const std::string id = UserSave::GetFreshSave("Ann")->userId;
        auto local = AccountSave::GetSave();
        local->lastMassExportDate = "2023/01/01 00:00:00 0";
        local->userLastSyncDate = "2023/01/01 00:00:00 0";
        AccountSave::WriteInstance();
        const std::string localText = platform::Preferences().GetString("AccountSave");
        std::unique_ptr<FaultServer> served;
        if (c.viaPeer) {
            UseCurl(peer.Url());
            Put(peer, "Users/" + id + "/AccountSave.json", c.record);
        } else {
            served = std::make_unique<FaultServer>(Fault::Serve, c.record);
            UseCurl(served->Url());
        }

        auto s = CloudSettings::Make();
        s->backoff.random = [] { return 0.0; };
        s->Open();
        double now = 0;
        RunFrames(*s, now, 0.5);
        if (c.taken) {
            EXPECT_TRUE(s->accountSaveIsFresh) << c.what;
            EXPECT_FALSE(s->cloudUnavailablePanel) << c.what;
            EXPECT_EQ(AccountSave::GetSave()->lastMassExportDate, "2024/05/06 07:08:09 +2")
                << c.what;
        } else {
            EXPECT_FALSE(s->accountSaveIsFresh) << c.what;
            EXPECT_TRUE(s->cloudUnavailablePanel) << c.what;
            EXPECT_EQ(s->cloudUnavailableText,
                      "The cloud's account record could not be read. Retrying in 1 s")
                << c.what;
            EXPECT_EQ(platform::Preferences().GetString("AccountSave"), localText) << c.what;
            EXPECT_EQ(AccountSave::GetSave()->lastMassExportDate, "2023/01/01 00:00:00 0");
            EXPECT_NE(s->exportLabel.find("2023/01/01 00:00:00 0"), std::string::npos) << c.what;
            EXPECT_TRUE(platform::Log::CapturedContains("GetAccountSaveFireBase failed: ", true))
                << c.what;
        }
        ExpectLogLinesBounded();
        ExpectIdNotLogged(id);
        platform::SetHttp(nullptr);
    }
}

// ---- 4. failing servers get a few requests a minute, and a hang gives the screen back

TEST_F(Trust, AFailingServerGetsAFewRequestsAMinuteAndARefusalNoneUntilThePlayerAsks) {
    struct Case {
        Fault fault;
        int most;   // requests in the first minute, at most
        int least;  // and at least
        std::string text;
    };
    const Case cases[] = {
        {Fault::Status500, 7, 6, "The cloud answered with an error (HTTP 500). Retrying in "},
        {Fault::CloseMidBody, 7, 6, "The cloud could not be reached. Retrying in "},
        {Fault::Malformed, 7, 6, "The cloud's account record could not be read. Retrying in "},
        {Fault::Status401, 1, 1, cloud_text::kRecordRefused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        test::ExpectError failed("GetAccountSaveFireBase failed: ", c.least);
        platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
        ResetAllSaves();
        platform::Log::StartCapture();
        FaultServer server(c.fault);
        UseCurl(server.Url(), 5'000);
        UserSave::GetFreshSave("Ann");
        auto s = CloudSettings::Make();
        s->Open();
        double now = 0;
        RunFrames(*s, now, 60);
        EXPECT_LE(server.Requests(), c.most) << c.text;
        EXPECT_GE(server.Requests(), c.least) << c.text;
        EXPECT_TRUE(s->cloudUnavailablePanel);
        EXPECT_TRUE(s->cloudUnavailableText.starts_with(c.text)) << s->cloudUnavailableText;
        EXPECT_TRUE(s->retryVisible);
        // A second minute: one or two more at most (none after a refusal).
        const int firstMinute = server.Requests();
        RunFrames(*s, now, 60);
        EXPECT_LE(server.Requests() - firstMinute, c.fault == Fault::Status401 ? 0 : 2);
        // The player's "try again" goes at once.
        const int before = server.Requests();
        s->RetryAccountRecord();
        RunFrames(*s, now, 0.2);
        EXPECT_EQ(server.Requests(), before + 1) << c.text;
        EXPECT_EQ(platform::Http().InFlight(), 0u);
    }
}

TEST_F(Trust, AHangingFetchGivesTheScreenBackWithinFiveSecondsAndGoesOn) {
    // A server that never answers: the please-wait panel covers the screen
    // only until the fetch has hung for four seconds.
    FaultServer server(Fault::Hang);
    UseCurl(server.Url(), 2'000);
    test::ExpectError gaveUp("GetAccountSaveFireBase failed: Operation timed out");
    UserSave::GetFreshSave("Ann");
    auto s = CloudSettings::Make();
    s->backoff.random = [] { return 0.0; };
    s->Open();
    s->Update(0);
    EXPECT_TRUE(s->pleaseWaitPanel);
    double seenAt = -1;
    for (double now = 0; now < 5 && seenAt < 0;) {
        s->Update(now += 1.0 / 60);
        if (s->cloudUnavailablePanel) seenAt = now;
    }
    ASSERT_GT(seenAt, 0);
    EXPECT_LT(seenAt, 5.0);
    EXPECT_FALSE(s->pleaseWaitPanel);
    EXPECT_EQ(s->cloudUnavailableText, cloud_text::kStillWaiting);
    EXPECT_TRUE(s->accountRefreshReqPending);  // the request goes on meanwhile
    EXPECT_EQ(platform::Http().InFlight(), 1u);
    // When the client gives up, it says so and waits before the next.
    ASSERT_GE(DeliverUntilIdle(10), 0);
    s->Update(seenAt + 0.1);
    EXPECT_EQ(s->cloudUnavailableText, "The cloud could not be reached. Retrying in 1 s");
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(Trust, ALateAnswerStillCountsAfterThePanelCameUp) {
    auto& table = UseTable();
    const std::string id = UserSave::GetFreshSave("Ann")->userId;
    AccountSave cloud;
    cloud.lastMassExportDate = "2024/05/06 07:08:09 +2";
    platform::TableHttp::Answer late;
    late.body = platform::WriteRecord(cloud);
    late.frames = 400;  // more than six seconds of frames
    table.On("GET", "https://db.test/Users/" + id + "/AccountSave.json", late);
    auto s = CloudSettings::Make();
    s->Open();
    double now = 0;
    for (int frame = 0; frame < 300; ++frame) {
        platform::DeliverHttpCompletions();
        s->Update(now += 1.0 / 60);
    }
    EXPECT_TRUE(s->cloudUnavailablePanel);
    EXPECT_FALSE(s->pleaseWaitPanel);
    for (int frame = 0; frame < 120; ++frame) {
        platform::DeliverHttpCompletions();
        s->Update(now += 1.0 / 60);
    }
    EXPECT_EQ(table.requests.size(), 1u);
    EXPECT_TRUE(s->accountSaveIsFresh);
    EXPECT_FALSE(s->cloudUnavailablePanel);
    EXPECT_NE(s->exportLabel.find("2024/05/06 07:08:09 +2"), std::string::npos);
}

// ---- 5. an import the store cannot take yet

TEST_F(Trust, ReplaceWhileTheStoreIsLockedSaysSoAndWritesTheMomentItCan) {
    PeerProcess peer;
    START_PEER_OR_SKIP(peer);
    UseCurl(peer.Url());
    const fs::path dir =
        fs::temp_directory_path() / ("hellhand-held-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    platform::SqlitePreferences::Options fast;
    fast.busyTimeoutMs = 20;
    platform::SetPreferences(platform::SqlitePreferences::Open(path, fast));
    ResetAllSaves();
    MakeRichProfile(3, 10, 7);
    Put(peer, "Users/C0FFEE0002.json",
        R"({"UserSave":{"userId":"C0FFEE0002","userName":"Carla","gold":4321}})");
    auto s = CloudSettings::Make();
    s->Open();
    s->UserIdInputOnChange("C0FFEE0002");
    s->ImportButton();
    ASSERT_GE(DeliverUntilIdle(), 0);
    ASSERT_TRUE(s->confirmVisible) << s->status;

    // Another program holds the save file while the player presses Replace.
    auto other = std::make_unique<StoreHeldByAnotherProgram>(path);
    s->ConfirmImport();
    EXPECT_EQ(s->status, ImportedNotSavedText(StoreHeldByAnotherProgram::kWhy));
    EXPECT_TRUE(HeldImport::Waiting());
    EXPECT_EQ(UserSave::GetSave()->userName, "Carla");  // in force in memory
    auto stored = [&] {
        return platform::InstalledPreferences().GetString("UserSave").find("Carla") !=
               std::string::npos;
    };
    EXPECT_FALSE(stored());
    double now = 0;
    for (int frame = 0; frame < 120; ++frame) s->Update(now += 1.0 / 60);
    EXPECT_FALSE(stored());
    EXPECT_TRUE(HeldImport::Waiting());

    // The other program lets go: the import is written within the next try.
    other->Release();
    for (int frame = 0; frame < 60 * 5 && HeldImport::Waiting(); ++frame)
        s->Update(now += 1.0 / 60);
    EXPECT_FALSE(HeldImport::Waiting());
    EXPECT_TRUE(stored());
    EXPECT_EQ(platform::InstalledPreferences().GetString(PrefKeys::SettingsLastSaveImport),
              platform::Preferences().GetString(PrefKeys::SettingsLastSaveImport));
    s->Update(now += 1.0 / 60);
    EXPECT_EQ(s->status, cloud_text::kImported);
    platform::SetPreferences(nullptr);
    fs::remove_all(dir);
}

// ---- 5 and 7: every floor cleared, 2,500 items, through a peer that takes them

class LargeCopy : public Trust {
  protected:
    // A player who has cleared all nine floors, with an inventory of 2,500 items.
    static void MakeFinishedPlayer() {
        MakeRichProfile(2500, 10, 77);
        auto campaign = CampaignSave::GetSave();
        campaign->lastFloorId = 9;
        campaign->ongoingRunExists = false;
        CampaignSave::WriteInstance();
        auto ach = AchievementSave::GetSave();
        for (int floor = 1; floor <= 9; ++floor)
            if (auto a = ach->GetAchievement(Achievement::kFloorClearBase + floor)) {
                a->completed = true;
                a->progress = a->maxProgress;
            }
        AchievementSave::WriteInstance();
    }
};

TEST_F(LargeCopy, AnInventoryOf2500ItemsGoesOutAndComesBackWhole) {
    PeerProcess peer({"", 16'000'000});
    START_PEER_OR_SKIP(peer);
    UseCurl(peer.Url());
    MakeFinishedPlayer();
    const std::string id = UserSave::GetSave()->userId;
    const std::size_t bytes = platform::Dump(BuildExportBundle()).size();
    EXPECT_GT(bytes, 1'000'000u);  // more than the old cap, and than the bare peer takes
    RecordProperty("bundleBytes", std::to_string(bytes));
    EXPECT_LT(bytes, DatabaseHandler::kMaxBodyBytes);
    const auto exported = SnapshotSaves();

    auto s = CloudSettings::Make();
    s->Open();
    s->ExportButton();
    ASSERT_GE(DeliverUntilIdle(60), 0);
    ASSERT_EQ(s->status, cloud_text::kExported);

    // A fresh device imports it: the preview counts all nine floors.
    platform::SetPreferences(std::make_unique<platform::MemoryPreferences>());
    ResetAllSaves();
    auto start = CloudStart::Make();
    start->ImportButton(id);
    ASSERT_GE(DeliverUntilIdle(60), 0);
    ASSERT_TRUE(start->confirmVisible) << start->status;
    EXPECT_NE(start->confirmText.find("\nFloors cleared: 9\n"), std::string::npos)
        << start->confirmText;
    start->ConfirmImport();
    auto back = SnapshotSaves();
    for (const char* kind : {"UserSave", "CharacterInventory", "CharacterEquipment", "CampaignSave",
                             "AchievementSave", "DungeonSave"})
        EXPECT_EQ(back[kind], exported.at(kind)) << kind;
    const auto inv = CharacterInventory::GetSave();
    EXPECT_EQ(
        inv->rings.size() + inv->necklaces.size() + inv->bracelets.size() + inv->charms.size(),
        2500u);
}

TEST_F(LargeCopy, APeerThatDropsTheBodyChangesNothingAndTheImportStaysWhole) {
    // The peer as it ships cuts the connection past 1,000,000 characters: the
    // export fails as any lost connection does, and nothing changes on either side.
    PeerProcess peer;
    START_PEER_OR_SKIP(peer);
    UseCurl(peer.Url());
    MakeFinishedPlayer();
    const std::string id = UserSave::GetSave()->userId;
    Put(peer, "Users/" + id + ".json",
        R"({"UserSave":{"userId":")" + id + R"(","userName":"Old copy","gold":5}})");
    const std::string before = Get(peer, "Users/" + id + ".json");
    const auto saves = SnapshotSaves();
    test::ExpectError cut("PostAllSavesCallback failed: ");
    auto s = CloudSettings::Make();
    s->Open();
    s->ExportButton();
    ASSERT_GE(DeliverUntilIdle(60), 0);
    EXPECT_EQ(s->status, cloud_text::kExportFailed);
    EXPECT_EQ(Get(peer, "Users/" + id + ".json"), before);
    EXPECT_EQ(SnapshotSaves(), saves);
    EXPECT_EQ(AccountSave::GetSave()->lastMassExportDate, "Never");
}

TEST_F(Trust, TheFloorsClearedCountTheLastFloorToo) {
    struct Case {
        int lastFloorId;
        bool lastCleared;  // the ninth floor's achievement
        int shown;
    };
    const Case cases[] = {{1, false, 0}, {4, false, 3}, {9, false, 8},
                          {9, true, 9},  {42, true, 9}, {-3, false, 0}};
    // Copies that hold one achievement, and floors outside the nine.
    test::ExpectError partial("achievements: stored list lacks", test::ExpectError::MayCome);
    test::ExpectError outside("is not a floor 1 to 9", 2);
    for (const auto& c : cases) {
        Json node = {{"CampaignSave", {{"lastFloorId", c.lastFloorId}}}};
        if (c.lastCleared)
            node["AchievementSave"] = {
                {"achievements",
                 {{{"id", Achievement::kFloorClearBase + 9}, {"completed", true}}}}};
        auto b = CloudBundle::Parse(node.dump());
        ASSERT_TRUE(b) << node.dump();
        EXPECT_EQ(b->Summarize().floorsCleared, c.shown) << node.dump();
    }
}

// ---- 6. no database in the build

TEST_F(Trust, WithoutADatabaseNothingIsSentAnywhere) {
    auto& table = UseTable();
    DatabaseHandler::databaseURL.clear();
    ASSERT_FALSE(DatabaseHandler::Configured());
    auto start = CloudStart::Make();
    start->CreateAccount("Ann");
    start->ImportButton("C0FFEE1234");
    EXPECT_EQ(start->status, cloud_text::kNotSetUp);
    EXPECT_FALSE(start->accountFailedVisible);
    ASSERT_TRUE(UserSave::GetSave());
    EXPECT_EQ(UserSave::GetSave()->userId, "");  // local, as if created offline
    UserSave::Instance()->ResetId();             // an id from an earlier build
    auto s = CloudSettings::Make();
    s->Open();
    double now = 0;
    RunFrames(*s, now, 5);
    EXPECT_TRUE(s->notSetUpPanel);
    EXPECT_FALSE(s->pleaseWaitPanel);
    EXPECT_FALSE(s->importEnabled);
    EXPECT_FALSE(s->exportEnabled);
    s->ImportButton();
    s->ExportButton();
    EXPECT_EQ(s->status, cloud_text::kNotSetUp);
    // Not even a call made directly gets out.
    test::ExpectError notSent("cloud: request not sent: no cloud database is set up in this build");
    int calls = 0;
    DatabaseHandler::GetAllSaves(
        UserSave::GetSave()->userId, [&](const std::string& r, const std::optional<CloudError>& e) {
            ++calls;
            EXPECT_TRUE(e);
            EXPECT_NE(r.find("no cloud database is set up"), std::string::npos);
        });
    Deliver(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(table.requests.empty());
}

// ---- 5. account creation that fails offers to try again

TEST_F(Trust, AFailedAccountCreationSaysWhyAndTryingAgainRegisters) {
    PeerProcess peer;
    START_PEER_OR_SKIP(peer);
    {
        FaultServer down(Fault::Status500);
        UseCurl(down.Url());
        test::ExpectError failed("GetUserSaveFireBase failed: HTTP status 500");
        auto start = CloudStart::Make();
        start->CreateAccount("Ann");
        ASSERT_GE(DeliverUntilIdle(), 0);
        EXPECT_FALSE(start->startPanelVisible);
        ASSERT_TRUE(start->accountFailedVisible);
        EXPECT_EQ(start->accountFailedText,
                  "Creating your cloud account failed: the cloud answered with an error (HTTP "
                  "500).\nYour profile is kept on this device, without a cloud ID.");
        EXPECT_EQ(UserSave::GetSave()->userId, "");
        // The cloud is back: trying again registers a new id.
        UseCurl(peer.Url());
        start->RetryAccount();
        EXPECT_FALSE(start->accountFailedVisible);
        ASSERT_GE(DeliverUntilIdle(), 0);
        EXPECT_FALSE(start->accountFailedVisible);
    }
    const std::string id = UserSave::GetSave()->userId;
    ASSERT_TRUE(IsCloudIdForm(id));
    EXPECT_EQ(Json::parse(Get(peer, "Users/" + id + "/UserSave.json"))["userName"], "Ann");
    EXPECT_EQ(UserSave::GetSave()->userName, "Ann");
}

}  // namespace
}  // namespace hellhand::cloudtest
