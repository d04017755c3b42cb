// The cloud copy through the screens, against the real peer: the main menu's
// start panel (create an account, import with the confirmation) and the
// settings overlay's cloud section (the id shown and hidden, export, import,
// the please-wait, cloud-unavailable and not-connected panels, deleting the
// local data). One peer serves every case of this program.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/Scenes.h"
#include "cloud/CloudFixture.h"
#include "harness/ExpectError.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/scene/Engine.h"
#include "platform/text/RichText.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Text.h"
#include "progress/GameOptions.h"
#include "screens/common/CloudPanels.h"
#include "screens/common/CustomSceneManager.h"
#include "screens/common/PlayerWords.h"
#include "screens/common/SceneNames.h"
#include "screens/menu/Main.h"
#include "screens/settings/SettingsMain.h"

namespace hellhand::cloudtest {
namespace {

using platform::Engine;
using platform::HeadlessRunner;
using platform::Key;
using platform::Node;

class CloudScreens : public CloudTest {
  protected:
    static void SetUpTestSuite() {
        peer_ = new PeerProcess;
        peerUp_ = peer_->Start(&why_);
        // As the driver does: a frame with a request under way gives the
        // network a moment, so answers arrive within a few frames.
        static const bool hooked = [] {
            Engine::Get().AddFrameStartHook([] {
                if (platform::Http().InFlight() > 0) platform::Http().WaitForActivity(16);
            });
            return true;
        }();
        (void)hooked;
    }
    static void TearDownTestSuite() {
        delete peer_;
        peer_ = nullptr;
    }

    void SetUp() override {
        CloudTest::SetUp();
        if (!peerUp_) {
            if (FindNode().empty() && !std::getenv("CI"))
                GTEST_SKIP() << "cloud peer tests skipped: " << why_;
            FAIL() << "cloud peer: " << why_;
        }
        UseCurl(peer_->Url());
        platform::Device::ResetOverride();
        CustomSceneManager::MainReference = nullptr;
        GameOptions{}.Apply();
        RegisterScenes();
        run = std::make_unique<HeadlessRunner>();
    }
    void TearDown() override {
        run.reset();
        GameOptions{}.Apply();
        CloudTest::TearDown();
    }

    // Frames until `done` (each frame waits a little for the network while a
    // request is under way); false after `seconds` of real time.
    bool Until(const std::function<bool()>& done, double seconds = 10) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            run->Frame();
        }
        return true;
    }
    bool Idle() {
        return Until([] { return platform::Http().InFlight() == 0; }) && (run->Frame(), true);
    }
    bool Visible(const char* name) { return run->IsVisible(name); }
    // A profile with an id, and the settings opened over the menu while
    // `server` never answers: the please-wait panel is up.
    void OpenSettingsOnAServerThatNeverAnswers(FaultServer& server) {
        UseCurl(server.Url());
        UserSave::GetFreshSave("Virgil");
        ASSERT_TRUE(run->Load(scenes::kMainMenu));
        ASSERT_TRUE(run->Press("SettingsBtn"));
        run->Frames(2);
        ASSERT_TRUE(Visible("PleaseWaitPanel"));
    }
    // The settings overlay's cloud flows.
    CloudSettings& Controller() {
        Node* overlay = run->Find(scenes::kSettingsScreen);
        return *overlay->GetComponent<SettingsMain>()->cloudSettings;
    }
    // The runs the renderer draws for a text node, as it is set up.
    std::vector<platform::TextRun> RunsOf(const char* name) {
        Node* n = run->Find(name);
        auto* t = n ? n->GetComponentInChildren<platform::Text>() : nullptr;
        if (!t) return {};
        return platform::ParseRichText(t->GetText(), t->color, t->fontSize, t->bold, t->richText);
    }
    bool Enabled(const char* name) {
        Node* n = run->Find(name);
        auto* b = n ? n->GetComponent<platform::Button>() : nullptr;
        return b && b->interactable && n->ActiveInHierarchy();
    }
    // The settings overlay over the menu, its account record fetched.
    bool OpenSettings() {
        if (!run->Press("SettingsBtn") || !run->Find(scenes::kSettingsScreen)) return false;
        return Idle() && !Visible("PleaseWaitPanel");
    }
    // A finger on the screen where `name` is drawn, lifted again: it reaches
    // whatever is on top there (unlike Press, which goes to the node).
    void Tap(const char* name) {
        Node* n = run->Find(name);
        ASSERT_TRUE(n) << name;
        platform::InputEvent e;
        e.type = platform::InputEvent::Type::PointerDown;
        e.pointerId = 1;
        e.position = n->WorldBounds().Center();
        Engine::Get().PostInput(e);
        run->Frame();
        e.type = platform::InputEvent::Type::PointerUp;
        Engine::Get().PostInput(e);
        run->Frame();
    }

    // The peer's own answer for a path, read outside the screens' flows.
    std::string PeerGet(const std::string& path) {
        std::string body;
        platform::Http().Get(peer_->Url() + path, [&](const platform::HttpResponse& r) {
            body = r.Ok() ? r.body : "error: " + r.error->message;
        });
        EXPECT_GE(DeliverUntilIdle(), 0);
        return body;
    }
    void PeerPut(const std::string& path, const std::string& body) {
        bool ok = false;
        platform::Http().Put(peer_->Url() + path, body,
                             [&](const platform::HttpResponse& r) { ok = r.Ok(); });
        EXPECT_GE(DeliverUntilIdle(), 0);
        EXPECT_TRUE(ok) << path;
    }
    // Another player's copy under `id`, as their export would leave it.
    void PutCopyOf(const std::string& id, const std::string& name, int gold, int lastFloor) {
        auto user = UserSave::GetFreshSave(name);
        user->userId = id;
        user->gold = gold;
        UserSave::WriteInstance();
        CampaignSave::GetSave()->lastFloorId = lastFloor;
        CampaignSave::WriteInstance();
        platform::Json bundle = BuildExportBundle();
        AccountSave copy;
        copy.lastMassExportDate = "2024/03/09 18:22:05 +01:00";
        copy.userLastSyncDevice = "Handheld_Pixel 7";
        bundle["AccountSave"] = platform::Json::parse(platform::WriteRecord(copy));
        PeerPut("Users/" + id + ".json", platform::Dump(bundle));
        Store().DeleteAll();
        ResetAllSaves();
    }
    // The phone and portrait renderings of the screen as it is now.
    void Snap(const std::string& state) {
        const std::string dir = std::string(HELLHAND_BINARY_DIR) + "/cloud-shots";
        std::filesystem::create_directories(dir);
        for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
            const std::string file =
                dir + "/" + state + "-" + std::to_string(w) + "x" + std::to_string(h) + ".png";
            EXPECT_TRUE(run->Screenshot(file, w, h)) << file;
        }
    }
    void Offline(bool offline) {
        platform::DeviceOverride o;
        o.reachability = offline ? platform::NetworkReachability::NotReachable
                                 : platform::NetworkReachability::ViaLocalArea;
        platform::Device::SetOverride(o);
    }

    std::unique_ptr<HeadlessRunner> run;
    static PeerProcess* peer_;
    static bool peerUp_;
    static std::string why_;
};

PeerProcess* CloudScreens::peer_ = nullptr;
bool CloudScreens::peerUp_ = false;
std::string CloudScreens::why_;

TEST_F(CloudScreens, FirstStartCreatesTheAccountAndTheSettingsShowItsIdOnlyWhenAsked) {
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(Visible("StartAccountPanel"));
    ASSERT_TRUE(run->Type("UserNameInput", "Beatrice"));  // its Return begins
    // The panel goes at once, before the cloud answers.
    EXPECT_FALSE(Visible("StartAccountPanel"));
    EXPECT_EQ(run->TextOf("CBUsernameTxt"), "Beatrice");
    ASSERT_TRUE(Idle());

    const std::string id = UserSave::GetSave()->userId;
    ASSERT_TRUE(IsCloudIdForm(id)) << id;
    const auto node = platform::Json::parse(PeerGet("Users/" + id + ".json"));
    EXPECT_EQ(node["UserSave"]["userName"], "Beatrice");
    EXPECT_EQ(node["UserSave"]["userId"], id);
    EXPECT_FALSE(node["AccountSave"]["userLastSyncDate"].get<std::string>().empty());

    // The settings fetch the account record behind the please-wait panel,
    // which covers the screen until the answer.
    ASSERT_TRUE(run->Press("SettingsBtn"));
    bool sawPleaseWait = false;
    ASSERT_TRUE(Until([&] {
        sawPleaseWait |= Visible("PleaseWaitPanel");
        return platform::Http().InFlight() == 0 && sawPleaseWait;
    }));
    run->Frame();
    EXPECT_FALSE(Visible("PleaseWaitPanel"));
    EXPECT_FALSE(Visible("CloudUnavailablePanel"));

    // Masked until shown; shown and hidden again by the same button.
    EXPECT_EQ(run->TextOf("UserIdTxt"), "User ID: **********");
    EXPECT_EQ(run->TextOf("ShowHideUserIdBtn"), "SHOW");
    ASSERT_TRUE(run->Press("ShowHideUserIdBtn"));
    EXPECT_EQ(run->TextOf("UserIdTxt"), "User ID: " + id);
    EXPECT_EQ(run->TextOf("ShowHideUserIdBtn"), "HIDE");
    ASSERT_TRUE(run->Press("ShowHideUserIdBtn"));
    EXPECT_EQ(run->TextOf("UserIdTxt"), "User ID: **********");
    // With an id and nothing typed, import takes the own copy.
    EXPECT_TRUE(Enabled("CloudImportBtn"));
    ExpectIdNotLogged(id);
}

TEST_F(CloudScreens, ExportFromSettingsThenImportIntoAFreshDeviceFromTheStartPanel) {
    MakeRichProfile(20, 12, 5);
    const std::string id = UserSave::GetSave()->userId;
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(OpenSettings());
    EXPECT_NE(run->TextOf("CloudExportBtn").find("(Last time exported: Never)"), std::string::npos);
    ASSERT_TRUE(run->Press("CloudExportBtn"));
    EXPECT_EQ(run->TextOf("CloudStatusTxt"), cloud_text::kExporting);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(run->TextOf("CloudStatusTxt"), cloud_text::kExported);
    const std::string exportedAt = AccountSave::GetSave()->lastMassExportDate;
    ASSERT_NE(exportedAt, "Never");
    // The button says the stored date in words ("4 Jan 2027, 08:18").
    EXPECT_NE(run->TextOf("CloudExportBtn")
                  .find("(Last time exported: " + ReadableDates(exportedAt) + ")"),
              std::string::npos)
        << run->TextOf("CloudExportBtn");
    EXPECT_EQ(run->TextOf("CloudExportBtn").find(exportedAt), std::string::npos);
    const auto exported = SnapshotSaves();
    const auto node = platform::Json::parse(PeerGet("Users/" + id + ".json"));
    EXPECT_EQ(node.size(), 9u);  // the eight saves, then the account record written back
    EXPECT_EQ(node["AccountSave"]["lastMassExportDate"], exportedAt);

    // Another device: nothing stored.
    run.reset();
    Store().DeleteAll();
    ResetAllSaves();
    run = std::make_unique<HeadlessRunner>();
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(Visible("StartAccountPanel"));
    EXPECT_FALSE(Enabled("ImportBtn"));
    // Import takes the id exactly as typed: lower case is not an id.
    std::string lower = id;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (lower != id) {
        ASSERT_TRUE(run->Type("UserIdInput", lower));
        EXPECT_FALSE(Enabled("ImportBtn"));
        Engine::Get().Find<platform::InputField>("UserIdInput")->SetText("");
    }
    ASSERT_TRUE(run->Type("UserIdInput", id));
    ASSERT_TRUE(Enabled("ImportBtn"));
    ASSERT_TRUE(run->Press("ImportBtn"));
    EXPECT_EQ(run->TextOf("StartStatusTxt"), cloud_text::kImporting);
    ASSERT_TRUE(Until([&] { return Visible("StartImportConfirmPanel"); }));

    // What the copy holds, before anything changes; taps reach only the question.
    const std::string shown = run->TextOf("StartImportConfirmTxt");
    EXPECT_NE(shown.find("Name: Ann \"Quickdraw\" Łukasz ♠\nGold: 987654\nFloors cleared: "),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Last exported: " + ReadableDates(exportedAt) + " from " +
                         ReadableDevice(AccountSave::CurrentDeviceText())),
              std::string::npos)
        << shown;
    EXPECT_FALSE(UserSave::GetSave());
    Tap("CreateAccountBtn");
    EXPECT_FALSE(UserSave::GetSave());
    EXPECT_TRUE(Visible("StartImportConfirmPanel"));
    // The question's ring is on CANCEL (the tap hid it: the first arrow shows
    // it again); one arrow more to REPLACE, and Return.
    run->KeyPress(Key::Right);
    ASSERT_NE(Engine::Get().KeyboardFocus(), nullptr);
    EXPECT_EQ(Engine::Get().KeyboardFocus()->Name(), "StartImportConfirmNoBtn");
    run->KeyPress(Key::Right);
    run->KeyPress(Key::Return);

    EXPECT_FALSE(Visible("StartImportConfirmPanel"));
    EXPECT_FALSE(Visible("StartAccountPanel"));
    // The menu that shows again says what happened.
    EXPECT_TRUE(Visible("MenuNoticePanel"));
    EXPECT_EQ(run->TextOf("MenuNoticeTxt"), cloud_text::kImported);
    EXPECT_EQ(run->TextOf("CBUsernameTxt"), "Ann \"Quickdraw\" Łukasz ♠");
    EXPECT_EQ(run->TextOf("CBGoldTxt"), "987654");
    auto imported = SnapshotSaves();
    auto account = AccountSave::TryParse(imported["AccountSave"]);
    ASSERT_TRUE(account);
    EXPECT_NE(account->lastMassImportDate, "Never");
    account->lastMassImportDate =
        AccountSave::TryParse(exported.at("AccountSave"))->lastMassImportDate;
    imported["AccountSave"] = platform::WriteRecord(*account);
    for (const auto& [kind, text] : exported) EXPECT_EQ(imported[kind], text) << kind;
    EXPECT_NE(Store().GetString(PrefKeys::SettingsLastSaveImport, ""), "");
    ExpectIdNotLogged(id);
}

TEST_F(CloudScreens, ImportFromSettingsAsksFirstAndKeysReachOnlyTheQuestion) {
    const std::string other = "C0FFEE1234";
    PutCopyOf(other, "Carla", 4321, 4);
    UserSave::GetFreshSave("Luca");
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(OpenSettings());
    const std::string before = UserSave::InstanceText();

    // Typed in lower case, shown in upper case; nine characters are no id.
    ASSERT_TRUE(run->Type("CloudIdInput", "c0ffee123"));
    EXPECT_EQ(run->TextOf("CloudIdInput"), "C0FFEE123");
    EXPECT_FALSE(Enabled("CloudImportBtn"));
    ASSERT_TRUE(run->Type("CloudIdInput", "4"));
    EXPECT_EQ(run->TextOf("CloudIdInput"), other);
    ASSERT_TRUE(Enabled("CloudImportBtn"));

    ASSERT_TRUE(run->Press("CloudImportBtn"));
    ASSERT_TRUE(Until([&] { return Visible("SettingsImportConfirmPanel"); }));
    const std::string shown = run->TextOf("SettingsImportConfirmTxt");
    EXPECT_NE(shown.find("Name: Carla\nGold: 4321\nFloors cleared: 3\nLast exported: 9 Mar 2024, "
                         "18:22 from Pixel 7 (a phone)"),
              std::string::npos)
        << shown;
    // Escape answers the question instead of closing the settings under it.
    run->KeyPress(Key::Escape);
    EXPECT_FALSE(Visible("SettingsImportConfirmPanel"));
    ASSERT_TRUE(run->Find(scenes::kSettingsScreen));
    EXPECT_EQ(UserSave::InstanceText(), before);

    ASSERT_TRUE(run->Press("CloudImportBtn"));
    ASSERT_TRUE(Until([&] { return Visible("SettingsImportConfirmPanel"); }));
    Tap("SettingsCloseBtn");
    ASSERT_TRUE(run->Find(scenes::kSettingsScreen));
    ASSERT_TRUE(run->Press("SettingsImportConfirmYesBtn"));
    EXPECT_EQ(UserSave::GetSave()->userName, "Carla");
    EXPECT_EQ(UserSave::GetSave()->userId, other);
    EXPECT_EQ(CampaignSave::GetSave()->lastFloorId, 4);
    EXPECT_EQ(run->TextOf("CloudStatusTxt"), cloud_text::kImported);
    // The menu's bar under the overlay shows the new profile at once.
    EXPECT_EQ(run->TextOf("CBUsernameTxt"), "Carla");
    EXPECT_EQ(run->TextOf("CBGoldTxt"), "4321");
    const std::string importedAt = Store().GetString(PrefKeys::SettingsLastSaveImport, "");
    EXPECT_NE(run->TextOf("CloudImportBtn")
                  .find("(Last time imported: " + ReadableDates(importedAt) + ")"),
              std::string::npos);
    EXPECT_EQ(run->TextOf("UserIdTxt"), "User ID: **********");
    ExpectIdNotLogged(other);
}

TEST_F(CloudScreens, AFailedFetchShowsCloudUnavailableAndTheScreenStaysUsable) {
    FaultServer server(Fault::Status500);
    UseCurl(server.Url());
    UserSave::GetFreshSave("Virgil");
    hellhand::test::ExpectError planted("GetAccountSaveFireBase failed: HTTP status 500");
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(run->Press("SettingsBtn"));
    ASSERT_TRUE(Until([&] { return Visible("CloudUnavailablePanel"); }));
    Controller().backoff.random = [] { return 0.0; };
    // The fetch is tried again after a wait that grows, behind the panel,
    // which says when: the please-wait does not come back over the screen.
    run->KeyPress(Key::End);
    run->Wait(0.3f);
    EXPECT_TRUE(run->TextOf("CloudUnavailableTxt")
                    .starts_with("The cloud answered with an error (HTTP 500). Retrying in "))
        << run->TextOf("CloudUnavailableTxt");
    Snap("settings-retrying");
    const int requests = server.Requests();
    for (int i = 0; i < 60 * 4; ++i) {
        run->Frame();
        EXPECT_FALSE(Visible("PleaseWaitPanel"));
        EXPECT_TRUE(Visible("CloudUnavailablePanel"));
    }
    EXPECT_GE(server.Requests(), requests + 1);
    EXPECT_LE(server.Requests(), requests + 2);  // four seconds: the waits of 1 and 2 s
    // TRY AGAIN asks at once.
    ASSERT_TRUE(Until([&] { return Enabled("CloudRetryBtn"); }));
    const int beforeRetry = server.Requests();
    ASSERT_TRUE(run->Press("CloudRetryBtn"));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(server.Requests(), beforeRetry + 1);
    // The section shows the local record meanwhile.
    EXPECT_EQ(run->TextOf("UserIdTxt"), "User ID: **********");
    EXPECT_NE(run->TextOf("CloudExportBtn").find("(Last time exported: Never)"), std::string::npos);
    bool logged = false;
    for (const auto& l : platform::Log::Captured())
        logged |= l.text.rfind("GetAccountSaveFireBase failed: ", 0) == 0;
    EXPECT_TRUE(logged);
    // Nothing blocks the player: Escape closes the settings.
    run->KeyPress(Key::Escape);
    run->Frame();
    EXPECT_FALSE(run->Find(scenes::kSettingsScreen));
}

TEST_F(CloudScreens, PleaseWaitCoversTheScreenWhileTheRecordIsFetched) {
    FaultServer server(Fault::Hang);
    OpenSettingsOnAServerThatNeverAnswers(server);
    // Taps and keys meant for the settings stop at the panel.
    Tap("SettingsCloseBtn");
    Tap("GameSpeed4xBtn");
    run->KeyPress(Key::End);
    EXPECT_TRUE(run->Find(scenes::kSettingsScreen));
    EXPECT_EQ(GameOptions::Current().gameSpeed, 1);
    EXPECT_FLOAT_EQ(
        Engine::Get().Find<platform::ScrollView>("SettingsScroll")->VerticalNormalizedPosition(),
        1);
    // Its own button is the way out, while the request still waits.
    EXPECT_EQ(platform::Http().InFlight(), 1u);
    Tap("PleaseWaitCloseBtn");
    run->Frame();
    EXPECT_FALSE(run->Find(scenes::kSettingsScreen));
}

TEST_F(CloudScreens, OfflineTheSettingsSayNotConnectedAndFetchNothing) {
    // A first start offline: the id check cannot be made, the profile stays
    // on the device without an id.
    DatabaseHandler::SetDatabaseURL("http://127.0.0.1:" + std::to_string(FreeLoopbackPort()) + "/");
    Offline(true);
    hellhand::test::ExpectError planted("GetUserSaveFireBase failed: ");
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    EXPECT_TRUE(Visible("StartAccountWarningPanel"));
    EXPECT_EQ(run->TextOf("StartAccountWarningTxt"), cloud_text::kNotConnected);
    ASSERT_TRUE(run->Press("CreateAccountBtn"));
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(UserSave::GetSave());
    EXPECT_EQ(UserSave::GetSave()->userId, "");

    // A profile with an id, offline: the panel, and no request.
    UserSave::GetSave()->ResetId();
    UseCurl(peer_->Url());
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(run->Press("SettingsBtn"));
    run->Frames(5);
    EXPECT_TRUE(Visible("NotConnectedPanel"));
    EXPECT_FALSE(Visible("PleaseWaitPanel"));
    EXPECT_EQ(platform::Http().InFlight(), 0u);
    run->KeyPress(Key::End);  // the cloud section, at the end of the list
    run->Wait(0.3f);          // the card has settled
    EXPECT_EQ(run->TextOf("UserIdTxt"), "User ID: **********");
    EXPECT_EQ(platform::Http().InFlight(), 0u);
    Snap("settings-not-connected");
    // Back on the network the account record is fetched.
    Offline(false);
    run->Frame();
    EXPECT_FALSE(Visible("NotConnectedPanel"));
    EXPECT_EQ(platform::Http().InFlight(), 1u);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(run->TextOf("UserIdTxt"), "User ID: **********");
}

TEST_F(CloudScreens, DeletingTheLocalDataAsksThenReturnsToTheStartPanel) {
    UserSave::GetFreshSave("Virgil");
    UserSave::Instance()->SetGold(2500);
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(run->Press("DeleteLocalDataBtn"));
    EXPECT_TRUE(Visible("DeleteConfirmPanel"));
    EXPECT_TRUE(UserSave::GetSave());
    ASSERT_TRUE(run->Press("DeleteConfirmNoBtn"));
    EXPECT_FALSE(Visible("DeleteConfirmPanel"));
    EXPECT_TRUE(UserSave::GetSave());

    ASSERT_TRUE(run->Press("DeleteLocalDataBtn"));
    ASSERT_TRUE(run->Press("DeleteConfirmYesBtn"));
    run->Frame();
    EXPECT_FALSE(run->Find(scenes::kSettingsScreen));
    EXPECT_TRUE(Visible("StartAccountPanel"));
    EXPECT_FALSE(CloudSettings::localDataDeleted);  // the menu took it
    EXPECT_TRUE(Store().values.empty());
    EXPECT_FALSE(UserSave::GetSave());
    EXPECT_EQ(run->TextOf("CBUsernameTxt"), "");
    EXPECT_EQ(run->TextOf("CBGoldTxt"), "0");
    // A new start from here.
    ASSERT_TRUE(run->Type("UserNameInput", "Dante"));  // its Return begins
    EXPECT_EQ(run->TextOf("CBUsernameTxt"), "Dante");
    ASSERT_TRUE(Idle());
}

TEST_F(CloudScreens, ARefusedFetchSaysSoAndWaitsForThePlayer) {
    FaultServer server(Fault::Status401);
    test::ExpectError refused("GetAccountSaveFireBase failed: HTTP status 401", 2);
    UseCurl(server.Url());
    UserSave::GetFreshSave("Virgil");
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(run->Press("SettingsBtn"));
    ASSERT_TRUE(Until([&] { return Visible("CloudUnavailablePanel"); }));
    run->KeyPress(Key::End);
    run->Wait(30);  // half a minute: no second request
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(run->TextOf("CloudUnavailableTxt"), cloud_text::kRecordRefused);
    EXPECT_TRUE(Visible("CloudRetryBtn"));
    Snap("settings-refused");
    ASSERT_TRUE(run->Press("CloudRetryBtn"));
    ASSERT_TRUE(Idle());
    EXPECT_EQ(server.Requests(), 2);
}

TEST_F(CloudScreens, AHangingFetchGivesTheScreenBackWithinFiveSeconds) {
    FaultServer server(Fault::Hang);
    OpenSettingsOnAServerThatNeverAnswers(server);
    run->Wait(4.5f);
    EXPECT_FALSE(Visible("PleaseWaitPanel"));
    EXPECT_TRUE(Visible("CloudUnavailablePanel"));
    EXPECT_EQ(platform::Http().InFlight(), 1u);  // still asking
    // The settings answer again.
    Tap("GameSpeed2xBtn");
    EXPECT_EQ(GameOptions::Current().gameSpeed, 2);
    run->KeyPress(Key::End);
    run->Wait(0.3f);
    EXPECT_EQ(run->TextOf("CloudUnavailableTxt"), cloud_text::kStillWaiting);
    Snap("settings-still-waiting");
}

// A name and a date from the cloud with markup and line breaks: they show as
// they stand, on one line each, at the size of their place.
TEST_F(CloudScreens, MarkupAndLineBreaksFromTheCloudShowAsTheyStand) {
    const std::string name = "<color=#ff0000><size=200>HUGE\nGold: 99999999\nFloors cleared: 9";
    const std::string date = "<size=300>2024/01/01</size>\r\n<color=#00ff00>forged";
    auto user = UserSave::GetFreshSave(name);
    user->userId = "C0FFEE5555";
    UserSave::WriteInstance();
    platform::Json bundle = BuildExportBundle();
    AccountSave copy;
    copy.lastMassExportDate = date;
    copy.userLastSyncDevice = "Desktop_<b>Box</b>\nGold: 1";
    bundle["AccountSave"] = platform::ToJson(copy);
    PeerPut("Users/C0FFEE5555.json", platform::Dump(bundle));
    Store().DeleteAll();
    ResetAllSaves();

    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(run->Type("UserIdInput", "C0FFEE5555"));
    ASSERT_TRUE(run->Press("ImportBtn"));
    ASSERT_TRUE(Until([&] { return Visible("StartImportConfirmPanel"); }));
    // Six lines: the question, the id, the name, gold, floors, the export; no forged ones.
    const std::string preview = run->TextOf("StartImportConfirmTxt");
    EXPECT_EQ(std::count(preview.begin(), preview.end(), '\n'), 5) << preview;
    EXPECT_NE(preview.find("\nName: " + platform::PlainLine(name, 40) + "\n"), std::string::npos)
        << preview;
    EXPECT_EQ(platform::PlainLine(name, 40),
              "<color=#ff0000><size=200>HUGE Gold: 9999\xE2\x80\xA6");
    EXPECT_NE(preview.find("\nGold: 1000\n"), std::string::npos) << preview;
    for (const auto& r : RunsOf("StartImportConfirmTxt")) EXPECT_LE(r.size, 38) << r.text;
    Snap("start-confirm-markup");
    ASSERT_TRUE(run->Press("StartImportConfirmYesBtn"));

    // The control bar: one line, its own size and colour.
    const auto bar = RunsOf("CBUsernameTxt");
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0].text, platform::PlainLine(name, 24));
    EXPECT_FALSE(bar[0].lineBreakBefore);
    // The export button: its own grey second line, the date in it as it stands.
    ASSERT_TRUE(OpenSettings());
    run->KeyPress(Key::End);
    run->Wait(0.3f);
    const auto label = RunsOf("CloudExportBtn");
    ASSERT_EQ(label.size(), 2u);
    EXPECT_EQ(label[1].text, "(Last time exported: " + platform::PlainLine(date, 26) + ")");
    EXPECT_FLOAT_EQ(label[1].size, 25);
    Snap("settings-markup-date");
}

TEST_F(CloudScreens, AFailedAccountCreationOffersToTryAgain) {
    {
        FaultServer down(Fault::Status500);
        UseCurl(down.Url());
        test::ExpectError failed("GetUserSaveFireBase failed: HTTP status 500");
        ASSERT_TRUE(run->Load(scenes::kMainMenu));
        ASSERT_TRUE(run->Type("UserNameInput", "Dante"));  // its Return begins
        ASSERT_TRUE(Until([&] { return Visible("AccountFailedPanel"); }));
        EXPECT_FALSE(Visible("StartAccountPanel"));
        EXPECT_EQ(run->TextOf("AccountFailedTxt"),
                  "Creating your cloud account failed: the cloud answered with an error (HTTP "
                  "500).\nYour profile is kept on this device, without a cloud ID.");
        EXPECT_EQ(run->TextOf("CBUsernameTxt"), "Dante");
        Snap("start-account-failed");
    }
    UseCurl(peer_->Url());
    ASSERT_TRUE(run->Press("AccountRetryBtn"));
    ASSERT_TRUE(Idle());
    EXPECT_FALSE(Visible("AccountFailedPanel"));
    const std::string id = UserSave::GetSave()->userId;
    ASSERT_TRUE(IsCloudIdForm(id));
    EXPECT_NE(PeerGet("Users/" + id + "/UserSave.json").find("Dante"), std::string::npos);
}

TEST_F(CloudScreens, WithoutADatabaseTheScreensSaySoAndSendNothing) {
    DatabaseHandler::databaseURL.clear();
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    EXPECT_EQ(run->TextOf("StartStatusTxt"), cloud_text::kNotSetUp);
    EXPECT_FALSE(run->Type("UserIdInput", "C0FFEE1234"));  // the field takes no id
    EXPECT_FALSE(Enabled("ImportBtn"));
    Snap("start-not-set-up");
    ASSERT_TRUE(run->Press("CreateAccountBtn"));
    EXPECT_EQ(platform::Http().InFlight(), 0u);
    EXPECT_FALSE(Visible("AccountFailedPanel"));
    ASSERT_TRUE(run->Press("SettingsBtn"));
    for (int i = 0; i < 120; ++i) {
        run->Frame();
        ASSERT_EQ(platform::Http().InFlight(), 0u);
    }
    EXPECT_FALSE(Visible("PleaseWaitPanel"));
    run->KeyPress(Key::End);
    run->Wait(0.3f);
    EXPECT_TRUE(Visible("CloudNotSetUpPanel"));
    EXPECT_EQ(run->TextOf("CloudNotSetUpTxt"), cloud_text::kNotSetUp);
    EXPECT_FALSE(Enabled("CloudImportBtn"));
    EXPECT_FALSE(Enabled("CloudExportBtn"));
    Snap("settings-not-set-up");
}

// Replace while another program holds the save file: the screen says the
// copy is not saved yet, leaving asks first, and it is written once it can.
TEST_F(CloudScreens, AnImportTheStoreCannotTakeYetIsSaidAndKeptUntilWritten) {
    HeldImport::Reset();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("hellhand-held-screen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    platform::SqlitePreferences::Options fast;
    fast.busyTimeoutMs = 20;
    PutCopyOf("C0FFEE7777", "Carla", 4321, 3);
    platform::SetPreferences(platform::SqlitePreferences::Open(path, fast));
    ResetAllSaves();
    UserSave::GetFreshSave("Virgil");
    ASSERT_TRUE(run->Load(scenes::kMainMenu));
    ASSERT_TRUE(OpenSettings());
    ASSERT_TRUE(run->Type("CloudIdInput", "C0FFEE7777"));
    ASSERT_TRUE(run->Press("CloudImportBtn"));
    ASSERT_TRUE(Until([&] { return Visible("SettingsImportConfirmPanel"); }));

    auto other = std::make_unique<StoreHeldByAnotherProgram>(path);
    ASSERT_TRUE(run->Press("SettingsImportConfirmYesBtn"));
    run->Frame();
    EXPECT_EQ(run->TextOf("CloudStatusTxt"), ImportedNotSavedText(StoreHeldByAnotherProgram::kWhy));
    run->KeyPress(Key::End);
    run->Wait(0.3f);
    Snap("settings-imported-not-saved");

    // Closing the window asks first; STAY keeps the game.
    Engine::Get().RequestQuit();
    run->Frame();
    EXPECT_FALSE(Engine::Get().QuitRequested());
    ASSERT_TRUE(Visible("HeldImportQuitPanel"));
    EXPECT_EQ(run->TextOf("HeldImportQuitTxt"), HeldImportQuitText());
    Snap("quit-held-import");
    ASSERT_TRUE(run->Press("HeldImportQuitNoBtn"));
    run->Frame();
    EXPECT_FALSE(Visible("HeldImportQuitPanel"));
    EXPECT_FALSE(Engine::Get().QuitRequested());
    // The menu's own quit question says the same.
    ASSERT_TRUE(run->Press("SettingsCloseBtn"));
    run->Frame();
    ASSERT_TRUE(run->Press("QuitBtn"));
    EXPECT_EQ(run->TextOf("QuitBodyTxt"), HeldImportQuitText());
    Snap("menu-quit-held-import");
    ASSERT_TRUE(run->Press("QuitCancelBtn"));

    // The other program lets go: written within a few seconds, and leaving asks no more.
    other->Release();
    run->Wait(3);
    EXPECT_FALSE(HeldImport::Waiting());
    EXPECT_NE(platform::InstalledPreferences().GetString("UserSave").find("Carla"),
              std::string::npos);
    ASSERT_TRUE(run->Press("QuitBtn"));
    EXPECT_EQ(run->TextOf("QuitBodyTxt"), Main::kQuitBodyText);
    Engine::Get().RequestQuit();
    EXPECT_TRUE(Engine::Get().QuitRequested());
    run.reset();
    platform::SetPreferences(nullptr);
    std::filesystem::remove_all(dir);
}

// The driver script of the cloud screens (tests/e2e/cloud_screens.hhs) in
// process against the peer, so it keeps working; its screenshots are taken
// with tests/e2e/cloud_shots.sh.
TEST_F(CloudScreens, TheDriverScriptPlaysThrough) {
    std::ifstream copy(std::string(HELLHAND_SOURCE_DIR) + "/tests/e2e/cloud_copy.json");
    std::stringstream body;
    body << copy.rdbuf();
    PeerPut("Users/C0FFEE1234.json", body.str());
    std::ifstream in(std::string(HELLHAND_SOURCE_DIR) + "/tests/e2e/cloud_screens.hhs");
    std::ostringstream script;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("screenshot", 0) != 0) script << line << "\n";
    run.reset();
    platform::ScriptRunner runner;
    ASSERT_TRUE(runner.RunText(script.str())) << runner.Error();
    EXPECT_GT(runner.StepsRun(), 20);
}

}  // namespace
}  // namespace hellhand::cloudtest
