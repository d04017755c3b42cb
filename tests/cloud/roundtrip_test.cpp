// The whole flows against real servers: export from one data folder, import
// into a fresh one through the real peer; and every fault server against
// account creation, import and export.
#include <gtest/gtest.h>

#include <filesystem>

#include "CloudFixture.h"
#include "harness/ExpectError.h"

namespace hellhand::cloudtest {
namespace {

namespace fs = std::filesystem;

class DataFolders : public CloudTest {
  protected:
    void SetUp() override {
        CloudTest::SetUp();
        root = fs::temp_directory_path() /
               ("hellhand-cloud-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        CloudTest::TearDown();
        fs::remove_all(root);
    }
    // Opens the store of a data folder, as the game does at start, with no
    // save in memory from before.
    void OpenFolder(const std::string& name) {
        fs::create_directories(root / name);
        auto store = platform::SqlitePreferences::Open((root / name / "prefs.db").string());
        ASSERT_TRUE(store);
        platform::SetPreferences(std::move(store));
        ResetAllSaves();
    }
    fs::path root;
};

TEST_F(DataFolders, RoundTripThroughThePeerGivesBackEverySave) {
    PeerProcess peer;
    START_PEER_OR_SKIP(peer);
    UseCurl(peer.Url());

    OpenFolder("phone");
    MakeRichProfile(40, 60, 21);
    MakeRunHistory(60);  // three pages of runs, and the campaign run under way
    // Lists the database drops: an empty inventory list, an empty earned list,
    // an item without stat lines.
    CharacterInventory::GetSave()->necklaces.clear();
    CharacterInventory::WriteInstance();
    CampaignSave::GetSave()->earnedItems.clear();
    CampaignSave::WriteInstance();
    auto bare = Item::GenerateItem();
    bare->stats.clear();
    bare->x1 = {};
    CharacterInventory::GetSave()->rings.push_back(bare);
    CharacterInventory::WriteInstance();
    const std::string id = UserSave::GetSave()->userId;

    auto exporter = CloudSettings::Make();
    exporter->Open();
    exporter->ExportButton();
    ASSERT_GE(DeliverUntilIdle(), 0);
    ASSERT_EQ(exporter->status, cloud_text::kExported);
    auto exported = SnapshotSaves();

    OpenFolder("desktop");
    auto importer = CloudStart::Make();
    importer->ImportButton(id);
    ASSERT_GE(DeliverUntilIdle(), 0);
    ASSERT_TRUE(importer->confirmVisible) << importer->status;
    EXPECT_NE(
        importer->confirmText.find(
            "Name: Ann \"Quickdraw\" Łukasz ♠\nGold: 987654\nFloors cleared: 3\nLast exported: " +
            AccountSave::TryParse(exported["AccountSave"])->lastMassExportDate + " from " +
            AccountSave::CurrentDeviceText()),
        std::string::npos)
        << importer->confirmText;
    importer->ConfirmImport();
    auto imported = SnapshotSaves();

    // Import stamps its own date on the account record; every other field and
    // every other save kind is the same.
    auto a = AccountSave::TryParse(imported["AccountSave"]);
    ASSERT_TRUE(a);
    EXPECT_NE(a->lastMassImportDate, "Never");
    a->lastMassImportDate = AccountSave::TryParse(exported["AccountSave"])->lastMassImportDate;
    imported["AccountSave"] = platform::WriteRecord(*a);
    for (const auto& [kind, text] : exported) EXPECT_EQ(imported[kind], text) << kind;
    EXPECT_TRUE(CharacterInventory::GetSave()->necklaces.empty());
    EXPECT_TRUE(CharacterInventory::GetSave()->rings.back()->stats.empty());
    EXPECT_EQ(DungeonSave::GetSave()->enemies.size(), 60u);
    EXPECT_EQ(RunHistory::Count(), 60);
    EXPECT_EQ(RunHistory::Newest(1).at(0).number, 60);
    EXPECT_TRUE(CampaignRunLog::GetSave()->inDuel);

    // The copy survives a restart of the importing device.
    ResetAllSaves();
    OpenFolder("desktop");
    EXPECT_EQ(UserSave::GetSave()->userId, id);
    EXPECT_EQ(platform::WriteRecord(*CharacterInventory::GetSave()),
              exported["CharacterInventory"]);
    EXPECT_EQ(SnapshotSaves()["RunRecords"], exported["RunRecords"]);
    ExpectIdNotLogged(id);
}

// A copy exported before the game kept run records: it imports as before,
// and the device's own history gives way to an empty one, as every other
// save gives way to the copy's.
TEST_F(DataFolders, AnOlderCopyWithoutRunRecordsImportsWithAnEmptyHistory) {
    PeerProcess peer;
    START_PEER_OR_SKIP(peer);
    UseCurl(peer.Url());

    OpenFolder("old-phone");
    MakeRichProfile(10, 12, 5);
    const std::string id = UserSave::GetSave()->userId;
    platform::Json old = BuildExportBundle();
    ASSERT_FALSE(old.contains("RunRecords"));
    old["AccountSave"] = platform::ToJson(*AccountSave::GetSave());
    bool sent = false;
    DatabaseHandler::PostAllSaves(
        id, platform::Dump(old),
        [&](const std::string&, const std::optional<CloudError>& e) { sent = !e; });
    ASSERT_GE(DeliverUntilIdle(), 0);
    ASSERT_TRUE(sent);
    auto before = SnapshotSaves();

    OpenFolder("desktop");
    MakeRunHistory(30);
    ASSERT_EQ(RunHistory::Count(), 30);
    auto importer = CloudStart::Make();
    importer->ImportButton(id);
    ASSERT_GE(DeliverUntilIdle(), 0);
    ASSERT_TRUE(importer->confirmVisible) << importer->status;
    importer->ConfirmImport();
    EXPECT_EQ(importer->status, cloud_text::kImported);

    EXPECT_EQ(RunHistory::Count(), 0);
    EXPECT_TRUE(RunHistory::Newest(10).empty());
    EXPECT_EQ(LifetimeRecords::GetSave()->runCount, 0);
    EXPECT_TRUE(CampaignRunLog::GetSave()->startDate.empty());
    for (int slot = 0; slot < RunHistory::kPageSlots; ++slot)
        EXPECT_FALSE(platform::Preferences().HasKey(RunHistory::PageKey(slot))) << slot;
    auto after = SnapshotSaves();
    for (const char* kind : {"UserSave", "CampaignSave", "DungeonSave", "CharacterInventory"})
        EXPECT_EQ(after[kind], before[kind]) << kind;
    EXPECT_EQ(after["RunRecords"], before["RunRecords"]);  // both empty histories
}

TEST_F(DataFolders, AccountCreationAgainstThePeerRegistersTheProfile) {
    PeerProcess peer;
    START_PEER_OR_SKIP(peer);
    UseCurl(peer.Url());
    OpenFolder("phone");
    auto start = CloudStart::Make();
    start->CreateAccount("Ann");
    ASSERT_GE(DeliverUntilIdle(), 0);
    const std::string id = UserSave::GetSave()->userId;
    ASSERT_TRUE(IsCloudIdForm(id));
    std::string node;
    DatabaseHandler::GetAllSaves(
        id, [&](const std::string& t, const std::optional<CloudError>&) { node = t; });
    ASSERT_GE(DeliverUntilIdle(), 0);
    auto j = platform::Json::parse(node);
    EXPECT_EQ(j["UserSave"]["userId"], id);
    EXPECT_EQ(j["UserSave"]["userName"], "Ann");
    EXPECT_FALSE(j["AccountSave"]["userLastSyncDate"].get<std::string>().empty());
}

// Every fault server against every flow: the handler runs once, nothing local
// changes (account creation keeps the profile without id), nothing crashes,
// and the player is told what happened.
class FlowFaults : public DataFolders, public ::testing::WithParamInterface<Fault> {};

// What the import, the export and account creation say to each server.
struct Told {
    std::string import, exported, account;
};
Told TellsOf(Fault f) {
    const std::string unreachable = "the cloud could not be reached";
    const std::string tooLarge = "the cloud's answer was too large";
    switch (f) {
        case Fault::Status500:
            return {ImportFailedText("the cloud answered with an error (HTTP 500)"),
                    "Export failed: the cloud answered with an error (HTTP 500).",
                    "the cloud answered with an error (HTTP 500)"};
        case Fault::Status401:
            return {ImportFailedText("the cloud refused access (permission denied)"),
                    "Export failed: the cloud refused access (permission denied).",
                    "the cloud refused access (permission denied)"};
        case Fault::Hang:
        case Fault::CloseMidBody:
            return {cloud_text::kImportUnreachable, cloud_text::kExportFailed, unreachable};
        case Fault::Malformed:
        case Fault::NonNullAlways:
            return {cloud_text::kImportUnreadable, cloud_text::kExported,
                    "no free cloud ID was found"};
        case Fault::Huge:
        case Fault::HugeDeclared:
            return {ImportFailedText(tooLarge), "Export failed: " + tooLarge + ".", tooLarge};
        case Fault::Serve:
            break;
    }
    return {};
}

TEST_P(FlowFaults, ChangeNothingLocally) {
    const Told told = TellsOf(GetParam());
    FaultServer server(GetParam());
    UseCurl(server.Url(), 1000);
    // Every flow below fails and says why (the server decides which words).
    hellhand::test::ExpectError imports("GetAllSavesCallback failed: ", 2);
    hellhand::test::ExpectError failures(" failed: ", hellhand::test::ExpectError::MayCome);
    hellhand::test::ExpectError account("text given for AccountSave does not parse",
                                        hellhand::test::ExpectError::MayCome);
    OpenFolder("phone");
    MakeRichProfile(8, 20, 31);
    const std::string id = UserSave::GetSave()->userId;
    platform::Preferences().SetString(PrefKeys::SettingsLastSaveImport, "2020/01/01 00:00:00 0");
    const auto before = SnapshotSaves();

    // Import from the settings (own id) and from the start panel.
    auto settings = CloudSettings::Make();
    settings->Open();
    settings->ImportButton();
    ASSERT_GE(DeliverUntilIdle(), 0);
    EXPECT_FALSE(settings->confirmVisible);
    EXPECT_EQ(settings->status, told.import);
    auto start = CloudStart::Make();
    start->ImportButton(id);
    ASSERT_GE(DeliverUntilIdle(), 0);
    EXPECT_FALSE(start->confirmVisible);
    EXPECT_EQ(start->status, told.import);
    EXPECT_EQ(SnapshotSaves(), before);
    EXPECT_EQ(platform::Preferences().GetString(PrefKeys::SettingsLastSaveImport),
              "2020/01/01 00:00:00 0");

    // Export to the own id: on failure the dates stay.
    settings->ExportButton();
    ASSERT_GE(DeliverUntilIdle(), 0);
    // Malformed and NonNullAlways answer a write with 200: the export counts as done.
    EXPECT_EQ(settings->status, told.exported);
    if (told.exported != cloud_text::kExported) {
        EXPECT_EQ(SnapshotSaves(), before);
    }

    // The account record fetch: a failure shows the cloud-unavailable panel.
    auto fresh = CloudSettings::Make();
    fresh->Open();
    fresh->Update(1);
    ASSERT_GE(DeliverUntilIdle(), 0);
    EXPECT_FALSE(fresh->pleaseWaitPanel);
    EXPECT_NE(fresh->cloudUnavailablePanel, fresh->accountSaveIsFresh);

    // Account creation: the profile stays, without an id.
    platform::Preferences().DeleteAll();
    ResetAllSaves();
    const int requestsBefore = server.Requests();
    auto creator = CloudStart::Make();
    creator->CreateAccount("Bo");
    ASSERT_GE(DeliverUntilIdle(), 0);
    ASSERT_TRUE(UserSave::GetSave());
    EXPECT_EQ(UserSave::GetSave()->userName, "Bo");
    EXPECT_EQ(UserSave::GetSave()->userId, "");
    EXPECT_TRUE(creator->accountFailedVisible);
    EXPECT_NE(creator->accountFailedText.find(told.account), std::string::npos)
        << creator->accountFailedText;
    // A server that claims every id gets a bounded number of id checks.
    const int checks = server.Requests() - requestsBefore;
    if (GetParam() == Fault::NonNullAlways || GetParam() == Fault::Malformed) {
        EXPECT_EQ(checks, kMaxIdDraws);
    } else {
        EXPECT_EQ(checks, 1);
    }
    EXPECT_EQ(platform::Http().InFlight(), 0u);
}

std::string FaultName(const ::testing::TestParamInfo<Fault>& info) {
    static const char* const names[] = {"Status500", "Status401", "Hang",         "CloseMidBody",
                                        "Malformed", "Huge",      "HugeDeclared", "NonNullAlways"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Servers, FlowFaults,
                         ::testing::Values(Fault::Status500, Fault::Status401, Fault::Hang,
                                           Fault::CloseMidBody, Fault::Malformed, Fault::Huge,
                                           Fault::HugeDeclared, Fault::NonNullAlways),
                         FaultName);

}  // namespace
}  // namespace hellhand::cloudtest
